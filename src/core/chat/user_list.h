#pragma once
// The rows of the user list: one per user of the channel, in the order they
// were added, each with a flag and a rank picture number. Beside the rows an
// index by lower-cased nick answers "which is the first row of this nick"
// without scanning, so a WHO burst over thousands of users stays linear.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vantalo {

// Picture numbers of the user list: 0-61 flags, 62 + rank for ranks 0 to 11,
// then the unknown rank, buddy and ignored.
inline constexpr int kUserNoFlag = 49;
inline constexpr int kUserRankBase = 62;
inline constexpr int kUserNoRank = 74;
inline constexpr int kUserBuddy = 75;
inline constexpr int kUserIgnored = 76;

struct UserRow {
    std::string Nick;
    int Flag = kUserNoFlag;
    int Rank = kUserNoRank; // picture number shown in the rank column
};

// Flag and rank picture read from a lobby user descriptor.
struct FlagRank {
    int Flag = kUserNoFlag;
    int Rank = kUserNoRank;
    bool operator==(const FlagRank&) const = default;
};

// From the real-name field of a WHO reply ("48 5 UK Vantalo2"): word 0 less
// its first ":" is the flag, word 1 the rank; what is not a whole number
// gives the unknown flag or rank.
FlagRank FlagRankFromWho(std::string_view name);

// A WHOIS user reply (raw "311" line): the nick (word 3) and the flag and
// rank from words 7 and 8. Empty nick when the line has too few words.
struct WhoisUser {
    std::string Nick;
    FlagRank Pictures;
};
WhoisUser FlagRankFromWhois(std::string_view line);

// A flag outside 0..61 shows the unknown flag; a rank picture outside 0..74
// the unknown rank.
FlagRank ClampFlagRank(int flag, int rankPicture);

// What the rank column's picture says: the rank's name, "Buddy" or
// "Ignored" (a picture below the ranks is a flag, and says its country).
std::string_view RankPictureName(int rankPicture);

// A row read out: "nick, country, rank picture's name", the nick as wire
// bytes, e.g. "Bob, United Kingdom, Buddy".
std::string UserRowText(const UserRow& row);

class UserList {
public:
    int Count() const { return static_cast<int>(rows_.size()); }
    const UserRow& Row(int row) const { return rows_[row]; }
    const std::vector<UserRow>& Rows() const { return rows_; }

    // A refill from the engine's nick list (comma text): every entry less its
    // first "@" becomes a row with the unknown pictures; empty entries (a
    // NAMES reply ending in a blank leaves one) are not rows. Keep is the
    // number of leading rows that stay as they are; the plan's nicks replace
    // the rows from there on. During a NAMES burst the nick list only grows,
    // so a refill of untouched rows appends instead of rebuilding.
    struct RefillPlan {
        int Keep = 0;
        std::vector<std::string> Nicks;
        // The refill text; when Extends, only what follows the text the
        // rows were built from, so a NAMES burst costs each reply, not the list.
        std::string Text;
        bool Extends = false;
    };
    RefillPlan PlanRefill(std::string_view channelNicks) const;
    void ApplyRefill(RefillPlan plan);
    void Refill(std::string_view channelNicks) { ApplyRefill(PlanRefill(channelNicks)); }

    // The first row whose nick equals the text without regard to case, or -1.
    // An empty text finds nothing.
    int Find(std::string_view nick) const;

    // Appends a row with the unknown pictures (no test for an existing row).
    int Add(std::string_view nick);
    void Remove(int row);
    void Rename(int row, std::string_view nick);
    void SetFlag(int row, int flag);
    void SetRank(int row, int rankPicture);

private:
    struct Key {
        int First = 0;
        int Count = 0;
    };
    void indexAppend(int row);
    void indexDrop(const std::string& key, int row);
    void touch() { pristine_ = false; }

    std::vector<UserRow> rows_;
    std::unordered_map<std::string, Key> index_;
    // The text of the last refill, while no row was changed since, and
    // whether it holds a quote or a NUL (then no text counts as extending it).
    std::string lastFill_;
    bool lastFillQuoted_ = false;
    bool pristine_ = false;
};

} // namespace vantalo
