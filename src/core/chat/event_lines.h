#pragma once
// The chat log lines of the IRC events, as mark-up, and the small rules the
// event handlers share: the highlight test, nickname list matching and the
// server replies that are shown as errors. TS is the timestamp prefix the
// caller made (it may be empty).
#include "core/chat/colors.h"
#include "core/text/text_encoding.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

using sv = std::string_view;

// True when the log-on user name occurs anywhere in the content, letter
// case of any script ignored; an empty name never matches. Both are bytes
// read under the TextEncoding setting.
bool IsHighlight(sv logonUser, sv content, TextEncoding setting = kDefaultTextEncoding);

// Whether a nickname list (buddies, ignored, already answered) holds the
// nick as a whole entry, letter case of any script ignored.
bool NickListHas(const std::vector<std::string>& list, sv nick,
                 TextEncoding setting = kDefaultTextEncoding);

std::string ChannelMessageLine(sv ts, TColor colText1, sv nick, sv content);
std::string ActionLine(sv ts, TColor colActions, sv nick, sv content);
std::string PrivateMessageLine(sv ts, TColor colPrivate, sv nick, sv content);
std::string JoinLine(sv ts, TColor colJoins, sv nick);
std::string PartLine(sv ts, TColor colParts, sv nick);
std::string QuitLine(sv ts, TColor colQuits, sv nick, sv reason);
std::string KickLine(sv ts, TColor colQuits, sv kicked, sv kicker, sv reason);
std::string NickChangeLine(sv ts, TColor colJoins, sv oldNick, sv newNick);
std::string TopicLine(sv ts, sv channel, sv nick, sv topic);
std::string ModeLine(sv ts, sv nick, sv destination, sv mode);
std::string InviteLine(sv ts, sv nick, sv channel);
std::string NoSuchNickLine(sv ts);
std::string ServerErrorLine(sv ts, sv errorString);

// Away log lines (PTS is the plain timestamp).
std::string AwayHighlightLogLine(sv pts, sv nick, sv content);
std::string AwayActionLogLine(sv pts, sv nick, sv content);
std::string AwayMessageLogLine(sv pts, sv nick, sv content);

// A raw server line that is an error reply no other rule of the chat window
// handles (400 to 599 less 401, 403, 432, 433, 437 and 461 for JOIN): the
// text to show after "IRC Error: ", that is the reply's parameters after
// the target nick with the trailing mark dropped. Nothing for other lines.
std::optional<std::string> UnhandledErrorReply(sv rawLine);

} // namespace vantalo
