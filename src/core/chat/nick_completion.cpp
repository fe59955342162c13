/*
 * Keeps the nicks of recent speakers in order, merges them with the user list into one candidate
 * list, and steps through the matches on repeated Tabs. All comparing is done on CaseKey results,
 * while the nicks themselves keep their spelling for output. Complete either moves along the
 * matches it stored or starts a new search; both ways end in Show, which records the text that the
 * next call must find unchanged for the cycle to go on.
 */
#include "core/chat/nick_completion.h"

#include "core/text/case_fold.h"

#include <algorithm>
#include <unordered_set>

namespace vantalo {

namespace {

// Channel status marks a user list row may keep before the nick; no nick
// begins with one of them.
std::string_view WithoutStatusMark(std::string_view nick) {
    // Strips every leading mark, so "@+Irma" gives "Irma"; a row of marks alone gives an empty
    // view. The result points into the argument, which must outlive it.
    const std::size_t start = nick.find_first_not_of("@+%&~");
    return start == std::string_view::npos ? std::string_view() : nick.substr(start);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

void TRecentSpeakers::Spoke(std::string_view nick, TextEncoding encoding) {
    if (nick.empty()) return;
    std::string key = CaseKey(nick, encoding);
    // Dropping the old entry before inserting at the front keeps one entry per key.
    std::erase_if(speakers_, [&](const Speaker& s) { return s.key == key; });
    speakers_.insert(speakers_.begin(), Speaker{std::string(nick), std::move(key)});
    // The newest stands at the front, so the cut takes the oldest.
    if (speakers_.size() > keep_) speakers_.resize(keep_);
}

void TRecentSpeakers::Renamed(std::string_view oldNick, std::string_view newNick,
                              TextEncoding encoding) {
    const std::string oldKey = CaseKey(oldNick, encoding);
    const auto spoke = [&](const Speaker& s) { return s.key == oldKey; };
    // A user who has not spoken gets no entry by changing nick.
    if (std::none_of(speakers_.begin(), speakers_.end(), spoke)) return;
    // When only the letter case changes the keys are equal, and erasing by the new key would
    // remove the very entry that is looked up and overwritten below.
    std::string newKey = CaseKey(newNick, encoding);
    // The new nick may have spoken before under it: one entry, at the old place.
    if (newKey != oldKey) std::erase_if(speakers_, [&](const Speaker& s) { return s.key == newKey; });
    *std::find_if(speakers_.begin(), speakers_.end(), spoke) =
        Speaker{std::string(newNick), std::move(newKey)};
}

void TRecentSpeakers::Left(std::string_view nick, TextEncoding encoding) {
    const std::string key = CaseKey(nick, encoding);
    std::erase_if(speakers_, [&](const Speaker& s) { return s.key == key; });
}

std::vector<std::string> TRecentSpeakers::Nicks() const {
    std::vector<std::string> nicks;
    nicks.reserve(speakers_.size());
    for (const Speaker& s : speakers_) nicks.push_back(s.nick);
    return nicks;
}

std::vector<std::string> CompletionCandidates(const std::vector<std::string>& listed,
                                              const std::vector<std::string>& recentFirst,
                                              TextEncoding encoding) {
    // Parallel to listed: keys[i] belongs to listed[i], which lets a match in keys serve as a row
    // number.
    std::vector<std::string> keys;
    keys.reserve(listed.size());
    for (const std::string& nick : listed) keys.push_back(CaseKey(WithoutStatusMark(nick), encoding));
    std::unordered_set<std::string> offered;
    std::vector<std::string> out;
    auto offer = [&](std::size_t row) {
        // insert reports false for a key already offered, so the second pass over all rows skips
        // the speakers.
        if (keys[row].empty() || !offered.insert(keys[row]).second) return;
        out.push_back(DecodeText(WithoutStatusMark(listed[row]), encoding));
    };
    for (const std::string& speaker : recentFirst) {
        const std::string key = CaseKey(speaker, encoding);
        const auto it = std::find(keys.begin(), keys.end(), key);
        // A speaker no longer in the list is passed over.
        if (it != keys.end()) offer(static_cast<std::size_t>(it - keys.begin()));
    }
    for (std::size_t row = 0; row < listed.size(); ++row) offer(row);
    return out;
}

std::optional<CompletionEdit> TNickCompletion::Complete(std::string_view before,
                                                        std::string_view after,
                                                        const Candidates& candidates,
                                                        bool backward) {
    if (cycling_ && before == shown_ && after == after_ && !matches_.empty()) {
        const std::size_t n = matches_.size();
        // Adding n before subtracting keeps the unsigned index from wrapping: with three matches,
        // back from 0 gives (0 + 3 - 1) % 3 = 2.
        index_ = backward ? (index_ + n - 1) % n : (index_ + 1) % n;
        return Show();
    }
    // Cleared first, so that a search without matches leaves no cycle to continue.
    cycling_ = false;
    std::size_t start = before.size();
    while (start > 0 && !IsBlank(before[start - 1])) --start;
    const std::string word = CaseKey(before.substr(start), TextEncoding::Utf8);
    matches_.clear();
    if (candidates)
        for (std::string& nick : candidates())
            if (CaseKey(nick, TextEncoding::Utf8).starts_with(word)) matches_.push_back(std::move(nick));
    if (matches_.empty()) return std::nullopt;
    lead_ = std::string(before.substr(0, start));
    after_ = std::string(after);
    index_ = backward ? matches_.size() - 1 : 0;
    cycling_ = true;
    return Show();
}

CompletionEdit TNickCompletion::Show() {
    // A nick that starts the line is addressed; one blank follows it
    // otherwise, unless the text after the cursor brings its own.
    std::string suffix = lead_.empty() ? ", " : " ";
    // Before " hello" the suffix ", " becomes "," and " " becomes empty.
    if (!after_.empty() && IsBlank(after_.front())) suffix.pop_back();
    shown_ = lead_ + matches_[index_] + suffix;
    return CompletionEdit{shown_, after_};
}

} // namespace vantalo
