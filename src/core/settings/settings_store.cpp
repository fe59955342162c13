/*
 * Holds the settings as a vector of keys in memory, next to a list of the changes not yet saved.
 * Open fills the memory from the backing or the file and drops pending changes, so it belongs
 * before the first Put. Put and PutIfAbsent hand a new value to Record, which updates both the
 * memory and the list. Save then replays the list onto a fresh read of the file, or sends it entry
 * by entry to the backing. When Open could not get at the old data it fills refuseSave_, and Save
 * throws that text instead of writing.
 */
#include "core/settings/settings_store.h"

#include "core/text/name_value.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vantalo {

namespace {

namespace fs = std::filesystem;

// A bare file name has no parent, so "settings.reg" gives "." and "conf/settings.reg" gives
// "conf". Save needs a folder it can really open.
std::string Dirname(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string SystemMessage(int err) {
    return std::strerror(err);
}

// mkdir -p; the folders made here are the user's only.
std::error_code MakeDirs(const fs::path& dir) {
    std::error_code ec;
    if (dir.empty() || fs::is_directory(dir, ec))
        return {};
    // Parents come first because create_directory makes one level only. The second test ends the
    // recursion at a root such as "/", whose parent is itself.
    if (dir.has_parent_path() && dir.parent_path() != dir)
        if (std::error_code up = MakeDirs(dir.parent_path()))
            return up;
    // False without an error means that something of that name was already there, so a folder is
    // accepted and anything else is reported. The permissions are set only on a folder made by
    // this call, not on one that existed.
    if (fs::create_directory(dir, ec))
        fs::permissions(dir, fs::perms::owner_all, ec);
    else if (!ec && !fs::is_directory(dir, ec))
        ec = std::make_error_code(std::errc::not_a_directory);
    return ec;
}

// Looks at the name itself rather than at a link's target, so a dangling link also counts as
// taken.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Returns false with errno still set by the failed write, which Save reads for its message. Empty
// data succeeds without a write.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // One call takes at most 1 MiB, which keeps the size within the unsigned count. A short
        // write is normal: the loop goes on with what is left.
        const auto n = write(fd, data.data(), static_cast<unsigned>(std::min<size_t>(data.size(), 1 << 20)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Down to the disk before the rename makes it the settings file.
bool SyncFile(int fd) {
#ifdef _WIN32
    return _commit(fd) == 0;
#else
    return fsync(fd) == 0;
#endif
}

// The whole file into `text`: 0, or the errno of the failure (ENOENT: none).
int ReadWhole(const std::string& path, std::string& text) {
    // Binary mode keeps the bytes as they are on disk, without line end translation on Windows.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return errno;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    // Taken before fclose, which may change errno. A stream error with errno 0 becomes EIO,
    // because 0 would tell the caller that the read succeeded.
    const int err = std::ferror(f) ? (errno ? errno : EIO) : 0;
    std::fclose(f);
    return err;
}

// The pointer leads into the vector, so it is good only until a key is added or removed. Null
// means that there is no such key.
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

// Handles three cases: the value exists and gets the new type and bytes, the key exists and gets
// one more value, or neither exists and both are added. Works on the store's memory and on the
// freshly read file alike.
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
        // Taken after the push_back, since growing the vector may move its elements.
        k = &keys.back();
    }
    k->values.push_back(entry);
}

// Strips backslashes at both ends and leaves inner ones: "\Software\Vantalo\" becomes
// "Software\Vantalo". A key of separators only becomes empty.
std::string StripSeparators(std::string_view key) {
    while (!key.empty() && key.front() == '\\')
        key.remove_prefix(1);
    while (!key.empty() && key.back() == '\\')
        key.remove_suffix(1);
    return std::string(key);
}

} // namespace

SettingsStore::SettingsStore(std::string filePath) : path_(std::move(filePath)) {}

SettingsStore::SettingsStore(std::unique_ptr<SettingsBacking> backing)
    : backing_(std::move(backing)) {}

std::vector<std::string> SettingsStore::Open() {
    // State from an earlier Open goes first, an earlier refusal included, so a second Open can
    // allow saving again.
    keys_.clear();
    changes_.clear();
    keptAside_.clear();
    refuseSave_.clear();
    if (backing_) {
        try {
            keys_ = backing_->ReadAll();
            return {};
        } catch (const RegistryError& e) {
            // Half a store must not be written back over the whole one.
            keys_.clear();
            refuseSave_ = e.what();
            return {refuseSave_ + ". Default settings are used and nothing will be saved in this "
                                  "session."};
        }
    }
    if (path_.empty())
        return {};

    std::string text;
    if (int err = ReadWhole(path_, text)) {
        // No file yet is the normal first start: the store stays empty, saving stays allowed and
        // the first save creates the file.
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
        // Tries ".corrupt", then ".corrupt.1", ".corrupt.2" and so on, so that damaged files kept
        // earlier are not replaced.
        for (int i = 1; Exists(aside); ++i)
            aside = path_ + ".corrupt." + std::to_string(i);
        std::string line = "The settings file " + path_ + " is damaged (" + e.what() + ")";
        std::error_code ec;
        fs::rename(path_, aside, ec);
        // With the damaged file moved away its name is free, so a later save starts from an empty
        // file and refuseSave_ stays empty.
        if (!ec) {
            keptAside_ = aside;
            return {line + "; it was kept as " + aside + " and default settings are used."};
        }
        refuseSave_ = "The damaged settings file " + path_ +
                      " could not be moved aside: " + ec.message();
        return {line + "; it could not be moved aside (" + ec.message() +
                "), so default settings are used and nothing will be saved in this session."};
    }
}

// "\Software\Vantalo" gives "HKEY_CURRENT_USER\Software\Vantalo"; an empty key or "\" gives the
// root alone.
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

// The result points into keys_, so a later Put or Open may invalidate it.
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
    // Compared with the memory, not with the file, so an equal value does not undo an edit made by
    // hand since Open.
    if (!now || now->type != type || now->bytes != bytes)
        Record(key, {std::string(name), type, std::move(bytes)}, false);
    // Also runs when this value did not change: changes left over from a failed save or an
    // abandoned Batch get another try here.
    if (batchDepth_ == 0 && !changes_.empty())
        Save();
}

void SettingsStore::PutIfAbsent(std::string_view key, std::string_view name, std::uint32_t type,
                                std::string bytes) {
    // This checks the memory only. The true passed to Record makes Save repeat the check against
    // the file or the backing.
    if (!Find(key, name))
        Record(key, {std::string(name), type, std::move(bytes)}, true);
    if (batchDepth_ == 0 && !changes_.empty())
        Save();
}

void SettingsStore::Record(std::string_view key, RegEntry entry, bool ifAbsent) {
    const std::string full = FullPath(key);
    // Must come before the entry is moved into the change list below.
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
        // A parse failure becomes a RegistryError, so callers of Save have one type to catch.
        return ParseRegFile(text);
    } catch (const RegFileError& e) {
        // Damaged by hand while the program ran: leave it for the user.
        throw RegistryError("The settings file " + path_ + " is damaged (" + e.what() + ")");
    }
}

void SettingsStore::Save() {
    if (backing_) {
        if (!refuseSave_.empty())
            throw RegistryError(refuseSave_);
        // One value at a time, as the registry takes them; what is written
        // stays written when a later value fails, and the rest is tried again
        // at the next save.
        while (!changes_.empty()) {
            // The reference is valid until the erase below. If Write throws, the change is still
            // at the front and the next save begins with it.
            const Change& c = changes_.front();
            if (!c.ifAbsent || !backing_->Has(c.key, c.entry.name))
                backing_->Write(c.key, c.entry);
            // A conditional change whose value turned out to be there is dropped too; the memory
            // keeps the program's value.
            changes_.erase(changes_.begin());
        }
        return;
    }
    // A memory store has nowhere to write, so the list is just emptied and does not grow.
    if (path_.empty()) {
        changes_.clear();
        return;
    }
    if (!refuseSave_.empty())
        throw RegistryError(refuseSave_);
    // Only what the program changed goes in; the rest stays as the file has
    // it now, edits by hand included.
    std::vector<RegKey> merged = ReadCurrentFile();
    // The merge goes into a local copy. keys_ is not refreshed from it, so edits made by hand
    // reach the program at the next Open.
    for (const Change& c : changes_)
        if (!c.ifAbsent || !FindEntryIn(merged, c.key, c.entry.name))
            SetEntryIn(merged, c.key, c.entry);
    std::string dir = Dirname(path_);
    if (std::error_code ec = MakeDirs(dir))
        throw RegistryError("Cannot create the settings folder " + dir + ": " + ec.message());
    // The temporary file lies beside the real one, so the rename stays within one file system.
    // mkstemp replaces the X's in place, and tmp then holds the actual name.
    std::string tmp = path_ + ".XXXXXX";
    int fd = mkstemp(tmp.data()); // the user's only, and (on Windows) binary
    if (fd < 0)
        throw RegistryError("Cannot write the settings file " + path_ + ": " +
                            SystemMessage(errno));
    std::string text = WriteRegFile(merged);
    if (!WriteAll(fd, text) || !SyncFile(fd)) {
        // Saved first, because close and remove may overwrite errno.
        int err = errno;
        close(fd);
        std::remove(tmp.c_str());
        throw RegistryError("Cannot write the settings file " + path_ + ": " + SystemMessage(err));
    }
    // Some write errors show up only at close, so it is checked while the old file is still
    // untouched.
    if (close(fd) != 0) {
        int err = errno;
        std::remove(tmp.c_str());
        throw RegistryError("Cannot write the settings file " + path_ + ": " + SystemMessage(err));
    }
    // Replaces the old file in one step, on Windows too.
    std::error_code renamed;
    fs::rename(tmp, path_, renamed);
    if (renamed) {
        std::remove(tmp.c_str());
        throw RegistryError("Cannot write the settings file " + path_ + ": " + renamed.message());
    }
#ifndef _WIN32
    // Make the rename itself durable.
    int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new file is already in place, so a failure here is not reported.
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
#endif
    // Reached only after the rename succeeded. Any throw above leaves the changes pending for the
    // next save.
    changes_.clear();
}

} // namespace vantalo
