/*
 * Keeps away mode as one flag plus data that belongs to a single away period. GoAway sets the flag
 * and, on return, empties the data. While the flag is set, Highlight and Message count an event,
 * log its line and let ReplyOnce decide whether the nick is due an answer; while it is clear they
 * change nothing. The static functions just build strings and read no state, so a caller may use
 * them before or after the change they describe.
 */
#include "core/chat/away_book.h"

#include "core/chat/event_lines.h"
#include "core/text/case_fold.h"

namespace vantalo {

// From the present state, "" goes away with kNoReason; a following "lunch" swaps the reason but
// keeps counters, log and answered nicks; a following "" comes back.
AwayBook::Change AwayBook::GoAway(std::string_view reason) {
    if (!away_) {
        reason_ = reason.empty() ? std::string(kNoReason) : std::string(reason);
        away_ = true;
        return Change::WentAway;
    }
    if (!reason.empty()) {
        reason_ = std::string(reason);
        return Change::ReasonChanged;
    }
    // The data is dropped with the flag so the next period starts from zero. replied_ and
    // repliedKeys_ must be cleared together, or a nick missing from the list would still count as
    // answered.
    away_ = false;
    reason_.clear();
    highlights_ = 0;
    messages_ = 0;
    log_.clear();
    replied_.clear();
    repliedKeys_.clear();
    return Change::CameBack;
}

std::optional<std::string> AwayBook::ReplyOnce(std::string_view nick, bool reply) {
    // With replies off the test stops before the insert, so the nick is not used up and can still
    // be answered later in the period. The insert reports false for a key already held.
    if (!reply || !repliedKeys_.insert(CaseKey(nick, kDefaultTextEncoding)).second)
        return std::nullopt;
    replied_.emplace_back(nick);
    return "Away: " + reason_;
}

std::optional<std::string> AwayBook::Highlight(std::string_view nick, std::string logLine,
                                               bool reply) {
    if (!away_) return std::nullopt;
    ++highlights_;
    log_.push_back(std::move(logLine));
    return ReplyOnce(nick, reply);
}

std::optional<std::string> AwayBook::Message(std::string_view nick, std::string logLine,
                                             bool reply) {
    if (!away_) return std::nullopt;
    auto answer = ReplyOnce(nick, reply);
    ++messages_;
    log_.push_back(std::move(logLine));
    return answer;
}

std::string AwayBook::WentAwayLine(std::string_view ts, std::string_view reason) {
    return std::string(ts) + "You have been marked as being away: " + std::string(reason);
}

std::string AwayBook::ReasonChangedLine(std::string_view ts, std::string_view reason) {
    return std::string(ts) + "Away reason changed to: " + std::string(reason);
}

std::string AwayBook::CameBackLine(std::string_view ts) {
    return std::string(ts) + "You are not marked as being away any longer.";
}

std::string AwayBook::AwayAnnounceBody(std::string_view reason) {
    return "ACTION is away (" + std::string(reason) + ")\x01";
}

std::string AwayBook::AwayAnnounceLine(std::string_view ts, TColor colActions,
                                       std::string_view nick, std::string_view reason) {
    return std::string(ts) + "<pcol=" + MarkupColor(colActions) + "><i>* " + std::string(nick) +
           " is going away (" + std::string(reason) + ")</i></pcol>";
}

std::string AwayBook::ResumeAnnounceBody() {
    return "ACTION is no longer marked as being away.\x01";
}

std::string AwayBook::ResumeAnnounceLine(std::string_view ts, TColor colActions,
                                         std::string_view nick) {
    return std::string(ts) + "<pcol=" + MarkupColor(colActions) + "><i>* " + std::string(nick) +
           " is no longer marked as being away.</i></pcol>";
}

} // namespace vantalo
