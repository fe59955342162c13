#pragma once
// What the chat does when the server refuses a nick the program asked for
// by itself. In use (433): it asks for the nick with "-Vantalo" added, at
// most kMaxRetries times in a row. Every retry fits the server's nick
// length: the one it announced (005 NICKLEN), the one it showed by naming
// a retry cut short, or, when it only refused a retry as erroneous (432),
// a shorter guess. A retry too long for that length is cut, and later ones
// end in their number ("Irma-Vant", "Irma-Van2"); it gives up when the
// retries are spent or when even the nick and "-" and one letter do not
// fit.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantalo {

class TNickRetry {
public:
    static constexpr int kMaxRetries = 3;
    static constexpr const char* kSuffix = "-Vantalo";
    // The length servers have long allowed at least: the first guess when a
    // server refuses a retry as too long without saying its length.
    static constexpr std::size_t kGuessedLength = 9;

    // The server says a nick is in use. asked: the nick the program asked
    // for, when no retry is under way; rejected: the nick the "433" reply
    // names; limit: the nick length the server announced (0: none). The
    // nick to ask for next, or nothing: give up (the retry then starts over).
    std::optional<std::string> Next(std::string_view asked, std::string_view rejected,
                                    std::size_t limit = 0);

    // The server refused a nick as erroneous ("432"). When it is the nick
    // this retry asked for last, the server's nicks are shorter: the same
    // retry shortened. Nothing when the nick is not the retry's own (the
    // user's choice: the caller tells the user) or no shorter retry fits.
    std::optional<std::string> Refused(std::string_view rejected, std::size_t limit = 0);

    // The nick is the one this retry asked for last.
    bool AskedLast(std::string_view nick) const;

    // A nick was accepted: the next refusal starts a new retry.
    void Reset();

    // The nick asked for before the first refusal of the retry (the user's
    // choice), as the message of giving up names it.
    const std::string& First() const { return first_; }

    // The nick of retry number `retry` (from 1) on a server of nicks of at
    // most `limit` characters (0: no limit known); nothing when none fits.
    static std::optional<std::string> Candidate(std::string_view first, int retry,
                                                std::size_t limit);

private:
    std::optional<std::string> Ask(std::size_t announced);
    std::optional<std::string> GiveUp();

    int retries_ = 0;
    std::size_t learned_ = 0; // a nick length the server showed in this retry
    std::string first_;
    std::string base_;  // the user's nick as the server wrote it
    std::string asked_; // the nick asked for last in this retry
};

// The message of giving up.
std::string NickRejectedText(std::string_view nick);

} // namespace vantalo
