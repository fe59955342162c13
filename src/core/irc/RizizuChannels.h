#pragma once
// The registry of joined channels and the nicks seen in them.
#include "core/text/comma_text.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace vantalo {

class TUser {
public:
    // Nicks as the server wrote them in NAMES replies ("@op", "+v", "bob")
    // or bare nicks from JOIN lines. May hold duplicates.
    StringList Nicks;
};

// One channel (the plural name is historical).
class TChannels {
public:
    explicit TChannels(std::string name) : Name(std::move(name)) {}

    std::string Name;
    TUser Users;

    // Appends nick unless an entry equal to it (letter case ignored) is there.
    void AddNick(std::string_view nick);
    // Removes the entry nick, else "@" + nick, else "+" + nick.
    void RemoveNick(std::string_view nick);
    // Appends the entries of one NAMES reply (separated by blanks). A list
    // that was empty starts with one empty entry, which GetNames drops.
    void MergeNames(std::string_view names);
    // Drops the first empty entry and returns the list as comma text.
    std::string GetNames();

private:
    // Entries by lower-cased text, with their counts, so that joins and
    // parts in a big channel need no walk through the list. Rebuilt when
    // the list was changed from outside.
    void SyncIndex();
    void Indexed(const std::string& entry, int delta);
    std::unordered_map<std::string, int> index_;
    size_t indexedEntries_ = 0;
};

} // namespace vantalo
