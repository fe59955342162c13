/*
 * Keeps one row per user beside an index from folded nick to the first row and the number of rows
 * carrying it, and reads flag and rank pictures out of WHO and WHOIS texts. A refill goes in two
 * steps: PlanRefill parses the nick text without changing anything, and ApplyRefill turns that
 * plan into rows, so the rows must not change in between. Each edit of a single row clears
 * pristine_, which makes the next refill rebuild everything instead of appending. Row numbers are
 * not range-checked here.
 */
#include "core/chat/user_list.h"

#include "core/chat/words.h"
#include "core/lobby/picture_names.h"
#include "core/text/comma_text.h"
#include "core/text/ansi_case.h"
#include "core/text/case_fold.h"
#include "core/text/utf8.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdint>

namespace vantalo {

namespace {

// Nicks of any script match without regard to case (UTF-8 read as such,
// other bytes as Windows-1252 letters).
std::string NickKey(std::string_view nick) {
    if (IsAscii(nick)) return LowerAnsi(nick);
    return CaseKey(nick, TextEncoding::Utf8);
}

} // namespace

namespace {

// A whole decimal number with an optional sign; anything else gives the default.
int64_t WholeNumber(std::string_view word, int64_t fallback) {
    // from_chars accepts no plus sign, so one is dropped first. "+-5" keeps its plus and therefore
    // fails.
    if (word.size() > 1 && word.front() == '+' && word[1] != '-') word.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The number must use up the whole word: "12a" gives the fallback, as does a value too large
    // for int.
    if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return fallback;
    return value;
}

std::string WithoutFirst(std::string_view text, char c) {
    std::string out(text);
    if (auto at = out.find(c); at != std::string::npos) out.erase(at, 1);
    return out;
}

FlagRank ReadFlagRank(std::string_view flagWord, std::string_view rankWord) {
    const int64_t flag = WholeNumber(WithoutFirst(flagWord, ':'), kUserNoFlag);
    // Rank word "5" gives picture 67. An unreadable one counts as 12 and gives 74, the unknown
    // rank. The sum is made in 64 bits so that it cannot overflow.
    const int64_t rank = WholeNumber(rankWord, 12) + kUserRankBase;
    // Out-of-range pictures fall back later; only keep the sum inside int.
    return {static_cast<int>(flag), static_cast<int>(std::min<int64_t>(rank, INT32_MAX))};
}

bool HasQuoteOrNul(std::string_view text) {
    // The length is given because a view made from the bare literal would end before the NUL.
    return text.find_first_of(std::string_view("\"\0", 2)) != std::string_view::npos;
}

// Whether a refill text only adds entries to the one the rows were built
// from; then the tail after it parses to exactly the added entries. An old
// text with a quote could leave its end inside an unclosed item, and one
// with a NUL ends there.
bool ExtendsFill(std::string_view old, bool oldQuoted, std::string_view text, size_t& tailStart) {
    // An empty old text is turned away here, which also keeps back() below valid.
    if (old.empty() || oldQuoted) return false;
    if (text.size() <= old.size() || text.compare(0, old.size(), old) != 0) return false;
    if (old.back() == ',') {
        // The old text's trailing empty entry made no row.
        tailStart = old.size();
        return true;
    }
    // Without a comma right after the old text its last nick has changed, not gained a neighbour:
    // "a,b" to "a,bc" needs a rebuild.
    if (text[old.size()] != ',' || text.size() == old.size() + 1) return false;
    tailStart = old.size() + 1;
    return true;
}

} // namespace

FlagRank FlagRankFromWho(std::string_view name) {
    const TWords words(name);
    return ReadFlagRank(words.Word(0), words.Word(1));
}

WhoisUser FlagRankFromWhois(std::string_view line) {
    const TWords words(line);
    // In ":srv 311 me Bob user host * :48 5 UK" word 3 is "Bob", word 7 ":48" and word 8 "5",
    // giving flag 48 and picture 67.
    return {words.Word(3), ReadFlagRank(words.Word(7), words.Word(8))};
}

FlagRank ClampFlagRank(int flag, int rankPicture) {
    FlagRank r{flag, rankPicture};
    // Buddy (75) and ignored (76) also lie above the limit and become the unknown rank, so
    // clamping a row's picture after marking it would lose the mark.
    if (r.Rank > kUserNoRank || r.Rank < 0) r.Rank = kUserNoRank;
    if (r.Flag > 61 || r.Flag < 0) r.Flag = kUserNoFlag;
    return r;
}

std::string_view RankPictureName(int rankPicture) {
    if (rankPicture == kUserBuddy) return "Buddy";
    if (rankPicture == kUserIgnored) return "Ignored";
    if (rankPicture >= 0 && rankPicture < kUserRankBase) return FlagName(rankPicture);
    return RankName(rankPicture - kUserRankBase);
}

std::string UserRowText(const UserRow& row) {
    std::string text = row.Nick;
    text += ", ";
    text += FlagName(row.Flag);
    text += ", ";
    text += RankPictureName(row.Rank);
    return text;
}

UserList::RefillPlan UserList::PlanRefill(std::string_view channelNicks) const {
    RefillPlan plan;
    std::string_view parse = channelNicks;
    size_t tail = 0;
    // The same text again keeps all rows and adds nothing; the plan's Text stays empty, so the
    // stored text does not grow.
    if (pristine_ && channelNicks == lastFill_) {
        plan.Keep = Count();
        plan.Extends = true;
        parse = {};
    } else if (pristine_ && ExtendsFill(lastFill_, lastFillQuoted_, channelNicks, tail)) {
        plan.Keep = Count();
        plan.Extends = true;
        // Text keeps the joining comma that the parse skips: "a,b" followed by "a,b,c" stores ",c"
        // but parses "c". Appending Text then gives back exactly the full refill text.
        plan.Text.assign(channelNicks.substr(lastFill_.size()));
        parse = channelNicks.substr(tail);
    } else {
        plan.Text.assign(channelNicks);
    }
    for (std::string& item : ReadCommaText(parse)) {
        // The first "@" is the operator mark; other marks ("+") stay.
        if (auto at = item.find('@'); at != std::string::npos) item.erase(at, 1);
        // This also drops an item that was nothing but "@".
        if (!item.empty()) plan.Nicks.push_back(std::move(item));
    }
    return plan;
}

void UserList::ApplyRefill(RefillPlan plan) {
    assert(plan.Keep == 0 || plan.Keep == Count());
    // A plan keeps all rows or none, so rows and index are cleared together and never trimmed.
    if (plan.Keep != Count()) {
        rows_.clear();
        index_.clear();
    }
    rows_.reserve(rows_.size() + plan.Nicks.size());
    for (std::string& nick : plan.Nicks) {
        rows_.push_back(UserRow{std::move(nick)});
        // The row must be in place first, since indexAppend reads the nick from it.
        indexAppend(Count() - 1);
    }
    if (plan.Extends) {
        lastFill_ += plan.Text;
        // Only the added part is scanned; a quote found earlier stays in force until a rebuild.
        lastFillQuoted_ = lastFillQuoted_ || HasQuoteOrNul(plan.Text);
    } else {
        lastFill_ = std::move(plan.Text);
        lastFillQuoted_ = HasQuoteOrNul(lastFill_);
    }
    pristine_ = true;
}

int UserList::Find(std::string_view nick) const {
    if (nick.empty()) return -1;
    auto it = index_.find(NickKey(nick));
    return it == index_.end() ? -1 : it->second.First;
}

int UserList::Add(std::string_view nick) {
    touch();
    rows_.push_back(UserRow{std::string(nick)});
    indexAppend(Count() - 1);
    return Count() - 1;
}

void UserList::Remove(int row) {
    touch();
    // The key is taken before the erase, while the row still holds its nick.
    const std::string key = NickKey(rows_[row].Nick);
    bool rescan = false;
    if (!key.empty()) {
        auto it = index_.find(key);
        if (--it->second.Count == 0)
            index_.erase(it);
        else
            rescan = it->second.First == row;
    }
    rows_.erase(rows_.begin() + row);
    // Rows behind the removed one move up by one, so a First of 5 becomes 4 when row 2 goes.
    for (auto& [k, entry] : index_)
        if (entry.First > row) --entry.First;
    if (rescan) {
        Key& entry = index_[key];
        // With the nick in rows 1 and 4, removing row 1 leaves First at 1; the scan starts there,
        // because the next row has moved into that place, and finds the other at 3.
        for (int j = row; j < Count(); ++j)
            if (NickKey(rows_[j].Nick) == key) {
                entry.First = j;
                break;
            }
    }
}

void UserList::Rename(int row, std::string_view nick) {
    touch();
    std::string oldKey = NickKey(rows_[row].Nick);
    rows_[row].Nick.assign(nick);
    std::string newKey = NickKey(nick);
    // A change of case alone leaves the key, and so the index, as it was.
    if (oldKey == newKey) return;
    if (!oldKey.empty()) indexDrop(oldKey, row);
    if (!newKey.empty()) {
        auto [it, added] = index_.try_emplace(std::move(newKey), Key{row, 1});
        if (!added) {
            ++it->second.Count;
            // The renamed row may stand before the present first: row 2 taking a nick first seen
            // in row 5 becomes its First.
            if (row < it->second.First) it->second.First = row;
        }
    }
}

void UserList::SetFlag(int row, int flag) {
    // A changed picture counts as an edit too, so the next refill resets the row to the unknown
    // pictures instead of keeping it.
    touch();
    rows_[row].Flag = flag;
}

void UserList::SetRank(int row, int rankPicture) {
    touch();
    rows_[row].Rank = rankPicture;
}

void UserList::indexAppend(int row) {
    const std::string& nick = rows_[row].Nick;
    if (nick.empty()) return;
    auto [it, added] = index_.try_emplace(NickKey(nick), Key{row, 1});
    // First stays, because an appended row comes after all others with that nick.
    if (!added) ++it->second.Count;
}

// Forgets that a row (which stays where it is) carries the key.
void UserList::indexDrop(const std::string& key, int row) {
    auto it = index_.find(key);
    if (--it->second.Count == 0) {
        index_.erase(it);
        return;
    }
    if (it->second.First != row) return;
    // First was the lowest row with the key, so only later rows can take its place.
    for (int j = row + 1; j < Count(); ++j)
        if (NickKey(rows_[j].Nick) == key) {
            it->second.First = j;
            return;
        }
}

} // namespace vantalo
