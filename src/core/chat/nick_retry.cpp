#include "core/chat/nick_retry.h"

#include "core/text/ansi_case.h"

#include <algorithm>

namespace vantalo {

namespace {

bool StartsWithText(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && SameTextAnsi(text.substr(0, start.size()), start);
}

// The stricter of two lengths, 0 standing for none.
std::size_t Stricter(std::size_t a, std::size_t b) {
    if (a == 0) return b;
    if (b == 0) return a;
    return std::min(a, b);
}

} // namespace

std::optional<std::string> TNickRetry::Candidate(std::string_view first, int retry,
                                                 std::size_t limit) {
    std::string whole(first);
    for (int i = 0; i < retry; ++i) whole += kSuffix;
    if (limit == 0 || whole.size() <= limit) return whole;
    // The nick stays whole, with "-" and at least one more character.
    if (first.size() + 2 > limit) return std::nullopt;
    std::string cut = std::string(first) + kSuffix;
    if (retry == 1) return cut.substr(0, limit);
    return cut.substr(0, limit - 1) + std::to_string(retry % 10);
}

std::optional<std::string> TNickRetry::GiveUp() {
    retries_ = 0;
    learned_ = 0;
    asked_.clear();
    return std::nullopt;
}

std::optional<std::string> TNickRetry::Ask(std::size_t announced) {
    if (retries_ >= kMaxRetries) return GiveUp();
    ++retries_;
    auto nick = Candidate(base_, retries_, Stricter(announced, learned_));
    if (!nick) return GiveUp();
    asked_ = *nick;
    return nick;
}

std::optional<std::string> TNickRetry::Next(std::string_view asked, std::string_view rejected,
                                            std::size_t limit) {
    // The refusal of a nick this retry did not ask for (nor cut short)
    // answers another request: a new retry.
    if (retries_ > 0 && !rejected.empty() && !StartsWithText(asked_, rejected)) GiveUp();
    if (retries_ == 0) {
        first_ = std::string(asked);
        learned_ = 0;
    }
    const std::string_view expected = retries_ == 0 ? asked : std::string_view(asked_);
    if (rejected.empty()) return GiveUp();
    if (!SameTextAnsi(rejected, expected)) {
        // Cut short to the server's length, and that one is taken too. The
        // user's own nick cut short leaves no room for any retry.
        if (retries_ == 0 || !StartsWithText(expected, rejected)) return GiveUp();
        learned_ = Stricter(learned_, rejected.size());
    }
    if (retries_ == 0) base_ = std::string(rejected);
    return Ask(limit);
}

bool TNickRetry::AskedLast(std::string_view nick) const {
    return retries_ > 0 && SameTextAnsi(nick, asked_);
}

std::optional<std::string> TNickRetry::Refused(std::string_view rejected, std::size_t limit) {
    if (!AskedLast(rejected)) return std::nullopt;
    // Too long, most likely: a length the server did not say, below this one.
    const std::size_t guess = std::min(rejected.size() - std::min<std::size_t>(rejected.size(), 1),
                                       std::max(kGuessedLength, base_.size() + 2));
    learned_ = Stricter(Stricter(learned_, limit), guess);
    auto nick = Candidate(base_, retries_, learned_);
    if (!nick || SameTextAnsi(*nick, rejected)) return GiveUp();
    asked_ = *nick;
    return nick;
}

void TNickRetry::Reset() {
    retries_ = 0;
    learned_ = 0;
    asked_.clear();
    first_.clear();
    base_.clear();
}

std::string NickRejectedText(std::string_view nick) {
    return "The server rejected the nick " + std::string(nick) + "; choose another.";
}

} // namespace vantalo
