#pragma once
// Tab in the input line: the word before the cursor is completed to a nick
// of the user list, letter case ignored in any script. Those who spoke last
// come first, then the rest in the list's order; Tab again gives the next
// (Shift+Tab the previous). A nick that begins the line is followed by
// ", ", one elsewhere by " ".
#include "core/text/text_encoding.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

// Who spoke in the channel, most recent first; a few dozen are enough to
// order completions.
class TRecentSpeakers {
public:
    explicit TRecentSpeakers(std::size_t keep = 100) : keep_(keep) {}

    void Spoke(std::string_view nick, TextEncoding encoding);
    void Renamed(std::string_view oldNick, std::string_view newNick, TextEncoding encoding);
    void Left(std::string_view nick, TextEncoding encoding);
    // Wire nicks, most recent first.
    std::vector<std::string> Nicks() const;

private:
    struct Speaker {
        std::string nick;
        std::string key; // CaseKey of the nick
    };
    std::size_t keep_;
    std::vector<Speaker> speakers_;
};

// The nicks Tab offers, in UTF-8: the listed users who spoke, most recent
// first, then the other listed users in the list's order. A status mark
// before a listed nick ("+", "@"...) is no part of the nick; a nick listed
// twice is offered once.
std::vector<std::string> CompletionCandidates(const std::vector<std::string>& listed,
                                              const std::vector<std::string>& recentFirst,
                                              TextEncoding encoding);

// The input line's text either side of the cursor, in UTF-8.
struct CompletionEdit {
    std::string before;
    std::string after;
    bool operator==(const CompletionEdit&) const = default;
};

class TNickCompletion {
public:
    // Asked only when a new completion starts; a cycle keeps its matches.
    using Candidates = std::function<std::vector<std::string>()>;

    // The text after one Tab (backward: Shift+Tab). A Tab on the text the
    // last one left gives the next match, after the last the first again.
    // Nothing when no nick begins with the word (an empty word: any nick).
    std::optional<CompletionEdit> Complete(std::string_view before, std::string_view after,
                                           const Candidates& candidates, bool backward = false);

private:
    CompletionEdit Show();

    bool cycling_ = false;
    std::string lead_;  // the text before the completed word
    std::string after_;
    std::vector<std::string> matches_;
    std::size_t index_ = 0;
    std::string shown_; // the text before the cursor the last Tab left
};

} // namespace vantalo
