#pragma once
// The registry of joined channels and the nicks seen in them.
#include "core/text/comma_text.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

// The nick entries of one channel, in order, found without regard to
// letter case. Every entry has a one-byte tag from a case-blind hash, and
// finding an entry lets memchr scan the tags, comparing text only where a
// tag matches: for channels of a few hundred nicks that beats keeping a
// hash table, and appending costs no allocation per entry. A removed entry
// is only marked; the list closes up when it is read or half of it is
// marked, so removals shift no texts one by one. The list's comma text is
// kept from one read to the next while entries are only added, as in a
// NAMES burst that is read after every reply: a read then costs what was
// added since, not the whole list.
class TUser {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    // Nicks as the server wrote them in NAMES replies ("@op", "+v", "bob")
    // or bare nicks from JOIN lines. May hold duplicates.
    const StringList& Nicks() const;
    size_t Count() const { return entries_.size() - removed_; }

    // The first entry equal to text (letter case ignored), as an index for
    // Remove; npos when there is none.
    size_t Find(std::string_view text) const;
    void Append(std::string_view entry);
    void Remove(size_t index);
    // The entry at an index Find gave.
    const std::string& Entry(size_t index) const { return entries_[index]; }
    void Replace(size_t index, std::string_view entry);
    void Clear();
    // The entries as comma text, except that a list of one empty entry
    // gives the empty text.
    const std::string& CommaText() const;

private:
    void CloseUp() const;
    // An entry already in the comma text changes.
    void Unwrite(size_t index) const;
    void ForgetText() const;

    // Closing up changes no entry, so a reader may do it.
    mutable StringList entries_;
    mutable std::string tags_; // one per entry; 0 marks a removed entry
    mutable size_t removed_ = 0;
    // The comma text of the entries before written_ (removed ones left out),
    // how many it holds, and the last of them with where it begins, so that
    // removing that one (the empty entry a reply's final blank leaves, which
    // the next read drops) only shortens the text.
    mutable std::string text_;
    mutable size_t written_ = 0;
    mutable size_t textCount_ = 0;
    mutable size_t lastWritten_ = npos;
    mutable size_t lastStart_ = 0;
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
    // The entry found as RemoveNick finds it takes the new nick, its "@" or
    // "+" kept.
    void RenameNick(std::string_view oldNick, std::string_view newNick);
    // Appends the entries of one NAMES reply (separated by blanks). A list
    // that was empty starts with one empty entry, which GetNames drops.
    void MergeNames(std::string_view names);
    // Drops the first empty entry and returns the list as comma text.
    std::string GetNames();

    // An end of NAMES completes the list; the next NAMES reply then starts
    // it afresh, so users who left meanwhile are not brought back.
    void EndNames() { namesEnded_ = true; }

private:
    size_t FindNick(std::string_view nick);

    bool namesEnded_ = false;
    std::string probe_;        // "@" + nick and "+" + nick for RemoveNick
    std::vector<size_t> cuts_; // where MergeNames cuts its text
};

} // namespace vantalo
