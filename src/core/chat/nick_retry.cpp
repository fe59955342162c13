#include "core/chat/nick_retry.h"

#include "core/text/ansi_case.h"

namespace vantalo {

namespace {

bool StartsWithText(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && SameTextAnsi(text.substr(0, start.size()), start);
}

} // namespace

std::optional<std::string> TNickRetry::Next(std::string_view asked, std::string_view rejected) {
    // The refusal of a nick this retry did not ask for (nor cut short)
    // answers another request: a new retry.
    if (retries_ > 0 && !rejected.empty() && !StartsWithText(asked_, rejected)) {
        retries_ = 0;
        asked_.clear();
    }
    if (retries_ == 0) first_ = std::string(asked);
    const std::string_view expected = retries_ == 0 ? asked : std::string_view(asked_);
    if (rejected.empty() || !SameTextAnsi(rejected, expected) || retries_ >= kMaxRetries) {
        retries_ = 0;
        asked_.clear();
        return std::nullopt;
    }
    ++retries_;
    asked_ = std::string(rejected) + kSuffix;
    return asked_;
}

void TNickRetry::Reset() {
    retries_ = 0;
    asked_.clear();
    first_.clear();
}

std::string NickRejectedText(std::string_view nick) {
    return "The server rejected the nick " + std::string(nick) + "; choose another.";
}

} // namespace vantalo
