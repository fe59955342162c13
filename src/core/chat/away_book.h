#pragma once
// The bookkeeping of away mode: the flag and reason, the two counters, the
// away log and the nicks that already got the automatic reply. Everything
// lives for one away period; coming back empties it. The window shows this
// state and sends what the book asks for.
#include "core/chat/colors.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vantalo {

class AwayBook {
public:
    enum class Change { WentAway, ReasonChanged, CameBack };

    bool Away() const { return away_; }
    const std::string& Reason() const { return reason_; }
    int Highlights() const { return highlights_; }
    int Messages() const { return messages_; }
    const std::vector<std::string>& Log() const { return log_; }
    // Nicks sent the automatic reply in this away period, in order.
    const std::vector<std::string>& Replied() const { return replied_; }

    // Going away (an empty reason becomes "No reason specified"), changing
    // the reason (a non-empty reason while away) or coming back (an empty
    // reason while away).
    Change GoAway(std::string_view reason);

    // A highlight or a private message while away: counts it, logs the line
    // and returns the automatic reply ("Away: " + reason) when one is due:
    // replies are on and the nick has had none in this away period.
    // Does nothing and returns nothing when not away.
    std::optional<std::string> Highlight(std::string_view nick, std::string logLine, bool reply);
    std::optional<std::string> Message(std::string_view nick, std::string logLine, bool reply);

    // The chat lines of a change (TS the timestamp prefix; the reason as
    // given, or the new away reason).
    static std::string WentAwayLine(std::string_view ts, std::string_view reason);
    static std::string ReasonChangedLine(std::string_view ts, std::string_view reason);
    static std::string CameBackLine(std::string_view ts);
    // The announcements: the CTCP body for the channel and the echo line.
    static std::string AwayAnnounceBody(std::string_view reason);
    static std::string AwayAnnounceLine(std::string_view ts, TColor colActions,
                                        std::string_view nick, std::string_view reason);
    static std::string ResumeAnnounceBody();
    static std::string ResumeAnnounceLine(std::string_view ts, TColor colActions,
                                          std::string_view nick);

    static constexpr const char* kNoReason = "No reason specified";

private:
    std::optional<std::string> ReplyOnce(std::string_view nick, bool reply);

    bool away_ = false;
    std::string reason_;
    int highlights_ = 0;
    int messages_ = 0;
    std::vector<std::string> log_;
    std::vector<std::string> replied_;
    // The case keys of replied_: whether a sender was answered costs the
    // same for the first sender as for the ten-thousandth.
    std::unordered_set<std::string> repliedKeys_;
};

} // namespace vantalo
