#pragma once
// How many automatic CTCP answers go out: a flood of requests (a thousand
// in a second is easy to send) must not turn into a flood of answers. At
// most one answer per sender in PerSenderMs and MaxAnswers in WindowMs
// overall; the rest are dropped silently, as mature clients do.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantalo {

class TCtcpAnswerLimit {
public:
    std::int64_t PerSenderMs = 10000;
    std::int64_t WindowMs = 60000;
    size_t MaxAnswers = 3;

    // True when an answer to nick may go at now; it is then counted.
    bool Allow(std::string_view nick, std::int64_t now);

private:
    std::deque<std::int64_t> answers_;                        // times of the recent answers
    std::vector<std::pair<std::string, std::int64_t>> senders_; // nick, its last answer
};

} // namespace vantalo
