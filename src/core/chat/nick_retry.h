#pragma once
// What the chat does when the server says a nick is in use: it asks for the
// nick with "-Vantalo" added, at most kMaxRetries times in a row. It gives
// up when they are spent, or at once when the server names a nick other
// than the one asked for: it cut the nick to its length limit, so no suffix
// can ever help (asking on would send NICK lines for ever).
#include <optional>
#include <string>
#include <string_view>

namespace vantalo {

class TNickRetry {
public:
    static constexpr int kMaxRetries = 3;
    static constexpr const char* kSuffix = "-Vantalo";

    // asked: the nick the program asked for, when no retry is under way;
    // rejected: the nick the server's "433" reply names. The nick to ask
    // for next, or nothing: give up (the retry then starts over).
    std::optional<std::string> Next(std::string_view asked, std::string_view rejected);

    // A nick was accepted: the next refusal starts a new retry.
    void Reset();

    // The nick asked for before the first refusal of the retry (the user's
    // choice), as the message of giving up names it.
    const std::string& First() const { return first_; }

private:
    int retries_ = 0;
    std::string first_;
    std::string asked_; // the nick asked for last in this retry
};

// The message of giving up.
std::string NickRejectedText(std::string_view nick);

} // namespace vantalo
