#include "core/settings/settings_store.h"

#include "core/text/name_value.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantalo {

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string Dirname(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string SystemMessage(int err) {
    return std::strerror(err);
}

// mkdir -p
bool MakeDirs(const std::string& dir) {
    if (dir.empty() || dir == "/" || dir == ".")
        return true;
    struct stat st;
    if (stat(dir.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    if (!MakeDirs(Dirname(dir)))
        return false;
    return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The whole file into `text`: 0, or the errno of the failure (ENOENT: none).
int ReadWhole(const std::string& path, std::string& text) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    char buf[65536];
    while (true) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int err = errno;
            close(fd);
            return err;
        }
        if (n == 0)
            break;
        text.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    return 0;
}

RegKey* FindKeyIn(std::vector<RegKey>& keys, std::string_view fullPath) {
    auto it = std::find_if(keys.begin(), keys.end(),
                           [&](const RegKey& k) { return SameTextAscii(k.path, fullPath); });
    return it == keys.end() ? nullptr : &*it;
}

RegEntry* FindEntryIn(std::vector<RegKey>& keys, std::string_view fullPath,
                      std::string_view name) {
    RegKey* k = FindKeyIn(keys, fullPath);
    if (!k)
        return nullptr;
    auto it = std::find_if(k->values.begin(), k->values.end(),
                           [&](const RegEntry& e) { return SameTextAscii(e.name, name); });
    return it == k->values.end() ? nullptr : &*it;
}

void SetEntryIn(std::vector<RegKey>& keys, const std::string& fullPath, const RegEntry& entry) {
    if (RegEntry* e = FindEntryIn(keys, fullPath, entry.name)) {
        // Like the registry, an existing value keeps the spelling of its name.
        e->type = entry.type;
        e->bytes = entry.bytes;
        return;
    }
    RegKey* k = FindKeyIn(keys, fullPath);
    if (!k) {
        keys.push_back({fullPath, {}});
        k = &keys.back();
    }
    k->values.push_back(entry);
}

std::string StripSeparators(std::string_view key) {
    while (!key.empty() && key.front() == '\\')
        key.remove_prefix(1);
    while (!key.empty() && key.back() == '\\')
        key.remove_suffix(1);
    return std::string(key);
}

} // namespace

SettingsStore::SettingsStore(std::string filePath) : path_(std::move(filePath)) {}

std::string SettingsStore::DefaultPath() {
    std::string dir = Env("VANTALO_CONFIG_DIR");
    if (dir.empty()) {
        std::string base = Env("XDG_CONFIG_HOME");
        if (base.empty())
            base = Env("HOME") + "/.config";
        dir = base + "/Vantalo";
    }
    return dir + "/Vantalo.reg";
}

std::vector<std::string> SettingsStore::Open() {
    keys_.clear();
    changes_.clear();
    keptAside_.clear();
    refuseSave_.clear();
    if (path_.empty())
        return {};

    std::string text;
    if (int err = ReadWhole(path_, text)) {
        if (err == ENOENT)
            return {};
        refuseSave_ = "The settings file " + path_ + " could not be read: " + SystemMessage(err);
        return {refuseSave_ + ". Settings will not be saved in this session."};
    }

    try {
        keys_ = ParseRegFile(text);
        return {};
    } catch (const RegFileError& e) {
        keys_.clear();
        // Keep the damaged file for the user; pick a name not yet taken.
        std::string aside = path_ + ".corrupt";
        for (int i = 1; Exists(aside); ++i)
            aside = path_ + ".corrupt." + std::to_string(i);
        std::string line = "The settings file " + path_ + " is damaged (" + e.what() + ")";
        if (rename(path_.c_str(), aside.c_str()) == 0) {
            keptAside_ = aside;
            return {line + "; it was kept as " + aside + " and default settings are used."};
        }
        refuseSave_ = "The damaged settings file " + path_ +
                      " could not be moved aside: " + SystemMessage(errno);
        return {line + "; it could not be moved aside (" + SystemMessage(errno) +
                "), so default settings are used and nothing will be saved in this session."};
    }
}

std::string SettingsStore::FullPath(std::string_view key) const {
    std::string rel = StripSeparators(key);
    std::string full(kRoot);
    if (!rel.empty())
        full += "\\" + rel;
    return full;
}

const RegKey* SettingsStore::FindKey(std::string_view key) const {
    std::string full = FullPath(key);
    auto it = std::find_if(keys_.begin(), keys_.end(),
                           [&](const RegKey& k) { return SameTextAscii(k.path, full); });
    return it == keys_.end() ? nullptr : &*it;
}

bool SettingsStore::KeyExists(std::string_view key) const {
    return FindKey(key) != nullptr;
}

const RegEntry* SettingsStore::Find(std::string_view key, std::string_view name) const {
    const RegKey* k = FindKey(key);
    if (!k)
        return nullptr;
    auto it = std::find_if(k->values.begin(), k->values.end(),
                           [&](const RegEntry& e) { return SameTextAscii(e.name, name); });
    return it == k->values.end() ? nullptr : &*it;
}

void SettingsStore::Put(std::string_view key, std::string_view name, std::uint32_t type,
                        std::string bytes) {
    const RegEntry* now = Find(key, name);
    if (!now || now->type != type || now->bytes != bytes)
        Record(key, {std::string(name), type, std::move(bytes)}, false);
    if (batchDepth_ == 0 && !changes_.empty())
        Save();
}

void SettingsStore::PutIfAbsent(std::string_view key, std::string_view name, std::uint32_t type,
                                std::string bytes) {
    if (!Find(key, name))
        Record(key, {std::string(name), type, std::move(bytes)}, true);
    if (batchDepth_ == 0 && !changes_.empty())
        Save();
}

void SettingsStore::Record(std::string_view key, RegEntry entry, bool ifAbsent) {
    const std::string full = FullPath(key);
    SetEntryIn(keys_, full, entry);
    auto same = std::find_if(changes_.begin(), changes_.end(), [&](const Change& c) {
        return SameTextAscii(c.key, full) && SameTextAscii(c.entry.name, entry.name);
    });
    if (same == changes_.end())
        changes_.push_back({full, std::move(entry), ifAbsent});
    else
        *same = {full, std::move(entry), ifAbsent && same->ifAbsent};
}

std::vector<RegKey> SettingsStore::ReadCurrentFile() const {
    std::string text;
    if (int err = ReadWhole(path_, text)) {
        if (err == ENOENT)
            return {};
        throw RegistryError("The settings file " + path_ + " could not be read: " +
                            SystemMessage(err));
    }
    try {
        return ParseRegFile(text);
    } catch (const RegFileError& e) {
        // Damaged by hand while the program ran: leave it for the user.
        throw RegistryError("The settings file " + path_ + " is damaged (" + e.what() + ")");
    }
}

void SettingsStore::Save() {
    if (path_.empty()) {
        changes_.clear();
        return;
    }
    if (!refuseSave_.empty())
        throw RegistryError(refuseSave_);
    // Only what the program changed goes in; the rest stays as the file has
    // it now, edits by hand included.
    std::vector<RegKey> merged = ReadCurrentFile();
    for (const Change& c : changes_)
        if (!c.ifAbsent || !FindEntryIn(merged, c.key, c.entry.name))
            SetEntryIn(merged, c.key, c.entry);
    std::string dir = Dirname(path_);
    if (!MakeDirs(dir))
        throw RegistryError("Cannot create the settings folder " + dir + ": " +
                            SystemMessage(errno));
    std::string tmp = path_ + ".XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0)
        throw RegistryError("Cannot write the settings file " + path_ + ": " +
                            SystemMessage(errno));
    std::string text = WriteRegFile(merged);
    if (!WriteAll(fd, text) || fsync(fd) != 0) {
        int err = errno;
        close(fd);
        unlink(tmp.c_str());
        throw RegistryError("Cannot write the settings file " + path_ + ": " + SystemMessage(err));
    }
    if (close(fd) != 0 || rename(tmp.c_str(), path_.c_str()) != 0) {
        int err = errno;
        unlink(tmp.c_str());
        throw RegistryError("Cannot write the settings file " + path_ + ": " + SystemMessage(err));
    }
    // Make the rename itself durable.
    int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    changes_.clear();
}

} // namespace vantalo
