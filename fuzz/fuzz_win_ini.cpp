// The win.ini reader: any file gives the default or a text taken from one of
// its lines, at most 2047 characters long, and names match in either case.
#include "core/settings/win_ini.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Flips ASCII letters only and keeps other bytes and the length: "NetSettings" becomes
// "nETsETTINGS".
std::string SwapCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The process id keeps fuzzers running side by side from overwriting each other's file. The path
// is built once and reused by later inputs.
const std::string& Path() {
    static const std::string path = "/tmp/fuzz_win_ini." + std::to_string(getpid()) + ".ini";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // "section|key\n" then the file.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // "a|b\nx" gives section "a", key "b" and file "x". Without a newline the file is empty;
    // without a bar the whole head is the key and the section is "NetSettings".
    size_t nl = text.find('\n');
    std::string_view head = nl == std::string_view::npos ? text : text.substr(0, nl);
    std::string_view file = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    size_t bar = head.find('|');
    std::string section(bar == std::string_view::npos ? "NetSettings" : head.substr(0, bar));
    std::string key(bar == std::string_view::npos ? head : head.substr(bar + 1));

    // Binary mode keeps the bytes as they are, and the close below flushes them before the reader
    // opens the file.
    FILE* f = std::fopen(Path().c_str(), "wb");
    if (!f)
        std::abort();
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);

    const std::string def = "\x01none";
    std::string got = vantalo::ReadProfileString(Path(), section, key, def);
    if (got != def) {
        // An empty result passes the search, because an empty string is found at position 0.
        if (got.size() > 2047 || got.find('\n') != std::string::npos ||
            file.find(got) == std::string_view::npos)
            std::abort();
    }
    if (vantalo::ReadProfileString(Path(), SwapCase(section), SwapCase(key), def) != got)
        std::abort();
    std::remove(Path().c_str());
    return 0;
}
