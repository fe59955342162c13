#include "core/irc/ctcp_answer_limit.h"

#include "core/text/ansi_case.h"

#include <algorithm>

namespace vantalo {

bool TCtcpAnswerLimit::Allow(std::string_view nick, std::int64_t now) {
    while (!answers_.empty() && now - answers_.front() >= WindowMs) answers_.pop_front();
    // Only answered senders are kept, so this list stays as short as the
    // overall limit keeps it.
    std::erase_if(senders_, [&](const auto& s) { return now - s.second >= PerSenderMs; });
    if (answers_.size() >= MaxAnswers) return false;
    if (std::any_of(senders_.begin(), senders_.end(),
                    [&](const auto& s) { return SameTextAnsi(s.first, nick); }))
        return false;
    answers_.push_back(now);
    senders_.emplace_back(std::string(nick), now);
    return true;
}

} // namespace vantalo
