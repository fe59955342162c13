#pragma once
// The settings store: keys of typed named values, kept in one REGEDIT4 file
// (Vantalo.reg) or, on Windows, in the registry itself (a SettingsBacking). Every change is written to disk at once, atomically; a
// Batch gathers the writes of one save into one file write. A save reads the
// file afresh and puts only the values the program changed into it, so what
// the user edits in the file meanwhile survives.
#include "core/settings/reg_file.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

// A failed store write; what() is the message for the user.
class RegistryError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where the values live when they are not in a file: the registry of the
// current user on Windows. Keys are full paths ("HKEY_CURRENT_USER\...").
class SettingsBacking {
  public:
    virtual ~SettingsBacking() = default;
    // For messages: "the registry key ...".
    virtual std::string Name() const = 0;
    // Every key below the root, the root first. Throws RegistryError.
    virtual std::vector<RegKey> ReadAll() const = 0;
    // Whether the value is there now (written by someone else meanwhile).
    virtual bool Has(const std::string& key, const std::string& name) const = 0;
    // Sets one value, creating its key. Throws RegistryError.
    virtual void Write(const std::string& key, const RegEntry& entry) = 0;
};

class SettingsStore {
  public:
    // The root every key path is relative to.
    static constexpr std::string_view kRoot = "HKEY_CURRENT_USER";

    // A store in memory only (tests); nothing is ever written to disk.
    SettingsStore() = default;
    // A store kept in the file at `filePath`; call Open() to read it.
    explicit SettingsStore(std::string filePath);
    // A store kept in the backing; Open() reads it, a save writes only the
    // values the program changed.
    explicit SettingsStore(std::unique_ptr<SettingsBacking> backing);

    // Reads the file. A missing file gives an empty store. A file that cannot
    // be parsed is renamed aside (never overwritten) and the store starts
    // empty; a file that cannot be read is left alone and saving is refused so
    // it is not overwritten. Returns the error lines to show the user.
    std::vector<std::string> Open();

    const std::string& filePath() const { return path_; }
    // The name the unparsable file was kept under, empty when none.
    const std::string& keptAsidePath() const { return keptAside_; }

    // Key paths are relative to kRoot ("\Software\Vantalo"); leading and
    // trailing separators are ignored; keys and value names match without
    // regard to letter case.
    bool KeyExists(std::string_view key) const;
    const RegEntry* Find(std::string_view key, std::string_view name) const;
    // Sets a value (creating the key) and saves, unless a Batch is open. A
    // value put as it already is counts as no change. Throws RegistryError
    // when the file cannot be written; the value then stays set in memory and
    // goes out with the next successful save.
    void Put(std::string_view key, std::string_view name, std::uint32_t type, std::string bytes);
    // Like Put, for a value only the user edits: set only where neither the
    // store nor, at the save, the file has it.
    void PutIfAbsent(std::string_view key, std::string_view name, std::uint32_t type,
                     std::string bytes);

    // Writes the pending changes into the file as it is now: read afresh,
    // changed, written to a temporary file, fsynced and renamed over it.
    void Save();

    // Gathers writes; Commit() saves once. Leaving without Commit() (an
    // error on the way) keeps the values in memory for the next save.
    class Batch {
      public:
        explicit Batch(SettingsStore& store) : store_(store) { ++store_.batchDepth_; }
        ~Batch() {
            if (!done_)
                --store_.batchDepth_;
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        void Commit() {
            done_ = true;
            if (--store_.batchDepth_ == 0 && !store_.changes_.empty())
                store_.Save();
        }

      private:
        SettingsStore& store_;
        bool done_ = false;
    };

    // The whole store as REGEDIT4 text.
    std::string Text() const { return WriteRegFile(keys_); }

  private:
    // A value the program set since the last save.
    struct Change {
        std::string key; // full path
        RegEntry entry;
        bool ifAbsent = false;
    };

    std::string FullPath(std::string_view key) const;
    const RegKey* FindKey(std::string_view key) const;
    void Record(std::string_view key, RegEntry entry, bool ifAbsent);
    // The file as it is now; throws RegistryError when it cannot be read.
    std::vector<RegKey> ReadCurrentFile() const;

    std::string path_;
    std::unique_ptr<SettingsBacking> backing_;
    std::string keptAside_;
    std::vector<RegKey> keys_;
    std::vector<Change> changes_;
    int batchDepth_ = 0;
    std::string refuseSave_; // why saving is refused, empty when allowed
};

} // namespace vantalo
