/*
 * Walks the numbered directories under procRoot and gathers up to three names per process: the
 * target of "exe", the first word of "cmdline" and "comm". Each process fills its own small list,
 * where empty and repeated names are dropped, before that list is appended to the result. A
 * process may end at any moment during the walk, so an unreadable file or link simply adds no
 * name.
 */
#include "app/platform/process_list.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace vantalo {

namespace {

namespace fs = std::filesystem;

// A few hundred bytes are plenty for a name; /proc files can be huge.
std::string ReadHead(const fs::path& file, std::size_t limit = 4096) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    // Reads up to the limit without asking for a size, as /proc files report none; gcount then
    // cuts the buffer to what came.
    std::string text(limit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(limit));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

bool IsPid(const std::string& name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void AddOnce(std::vector<std::string>& names, std::string name) {
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(std::move(name));
}

// An ended process whose parent has not collected it yet still shows its
// name; "Z" in stat's state field (after the name in parentheses).
bool IsZombie(const fs::path& dir) {
    const std::string stat = ReadHead(dir / "stat", 512);
    // The last parenthesis counts, since a name may hold one: in "42 (a) b) Z 1" the state is two
    // characters after the second.
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

} // namespace

std::vector<std::string> GetProcessList(const std::string& procRoot) {
    std::vector<std::string> list;
    std::error_code ec;
    for (fs::directory_iterator it(procRoot, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string pid = it->path().filename().string();
        if (!IsPid(pid) || IsZombie(it->path()))
            continue;
        // Repeats are dropped per process, so two processes with one path both put it in the
        // result.
        std::vector<std::string> names;

        std::error_code linkError;
        fs::path exe = fs::read_symlink(it->path() / "exe", linkError);
        if (!linkError)
            AddOnce(names, exe.string());

        std::string cmdline = ReadHead(it->path() / "cmdline");
        // Arguments are separated by NUL; without one, find gives npos and substr keeps the whole
        // text.
        AddOnce(names, cmdline.substr(0, cmdline.find('\0')));

        std::string comm = ReadHead(it->path() / "comm", 64);
        while (!comm.empty() && (comm.back() == '\n' || comm.back() == '\0'))
            comm.pop_back();
        AddOnce(names, comm);

        std::move(names.begin(), names.end(), std::back_inserter(list));
    }
    return list;
}

} // namespace vantalo
