/*
 * Turns IRC events into finished lines of text and decides which server errors still need a line
 * of their own. Callers pass the timestamp prefix ready-made, and a colour where the event has
 * one; the line builders put these and the event's words in a fixed order and glue them with one
 * helper. Chat lines carry colour and bold tags, while away log lines have the format codes taken
 * out. No state is kept between calls.
 */
#include "core/chat/event_lines.h"

#include "core/chat/irc_format.h"
#include "core/chat/words.h"
#include "core/text/ansi_case.h"
#include "core/text/case_fold.h"
#include "core/text/name_value.h"

namespace vantalo {

namespace {

// Adds up the sizes first so that the text is allocated once. The parts are views, often of
// temporaries such as MarkupColor's result; these live until the caller's whole expression ends,
// so the views must not be kept beyond the call.
std::string Join(std::initializer_list<sv> parts) {
    std::size_t size = 0;
    for (sv p : parts) size += p.size();
    std::string out;
    out.reserve(size);
    for (sv p : parts) out += p;
    return out;
}

} // namespace

bool IsHighlight(sv logonUser, sv content, TextEncoding setting) {
    return ContainsTextAnyCase(content, logonUser, setting);
}

bool NickListHas(const std::vector<std::string>& list, sv nick, TextEncoding setting) {
    for (const auto& entry : list)
        if (SameTextAnyCase(entry, nick, setting)) return true;
    return false;
}

std::string ChannelMessageLine(sv ts, TColor colText1, sv nick, sv content) {
    return Join({ts, "<pcol=", MarkupColor(colText1), ">[", nick, "] ", content, "</pcol>"});
}

std::string ActionLine(sv ts, TColor colActions, sv nick, sv content) {
    return Join({ts, "<pcol=", MarkupColor(colActions), "><i>* ", nick, " ", content, "</i></pcol>"});
}

std::string PrivateMessageLine(sv ts, TColor colPrivate, sv nick, sv content) {
    return Join({ts, "<pcol=", MarkupColor(colPrivate), "><- [", nick, "] ", content, "</pcol>"});
}

std::string JoinLine(sv ts, TColor colJoins, sv nick) {
    // The tags overlap instead of nesting: bold ends after the label, while the colour runs on
    // over the nick.
    return Join({ts, "<b><pcol=", MarkupColor(colJoins), ">Join: </b>", nick, ".</pcol>"});
}

std::string PartLine(sv ts, TColor colParts, sv nick) {
    return Join({ts, "<b><pcol=", MarkupColor(colParts), ">Part: </b>", nick, "</pcol>"});
}

std::string QuitLine(sv ts, TColor colQuits, sv nick, sv reason) {
    // An empty reason leaves out the brackets too: "Quit: bob", but "Quit: bob (bye)" with a
    // reason.
    const std::string r = reason.empty() ? std::string() : Join({" (", EndFormatCodes(reason), ")"});
    return Join({ts, "<b><pcol=", MarkupColor(colQuits), ">Quit: </b>", nick, r, "</pcol>"});
}

std::string KickLine(sv ts, TColor colQuits, sv kicked, sv kicker, sv reason) {
    // Bold runs to the end of the line: there is no closing tag.
    return Join({ts, "<b><pcol=", MarkupColor(colQuits), "> Kick: ", kicked, " was kicked by ",
                 kicker, " (", EndFormatCodes(reason), ")</pcol>"});
}

std::string NickChangeLine(sv ts, TColor colJoins, sv oldNick, sv newNick) {
    return Join(
        {ts, "<b><pcol=", MarkupColor(colJoins), ">Nick: </b>", oldNick, " -> ", newNick, ".</pcol>"});
}

std::string TopicLine(sv ts, sv channel, sv nick, sv topic) {
    // An empty nick means nobody is named as the one who set the topic.
    if (nick.empty()) return Join({ts, "Topic is: [", channel, "] ", topic});
    return Join({ts, nick, " changes topic: [", channel, "] ", topic});
}

std::string ModeLine(sv ts, sv nick, sv destination, sv mode) {
    return Join({ts, nick, " sets mode: [", destination, "] ", mode});
}

std::string InviteLine(sv ts, sv nick, sv channel) {
    return Join({ts, nick, " invites you to join ", channel});
}

std::string NoSuchNickLine(sv ts) { return Join({ts, "No such nick/channel."}); }

std::string ServerErrorLine(sv ts, sv errorString) { return Join({ts, "IRC Error: ", errorString}); }

// The away log is plain text: colour codes would show as control glyphs.
std::string AwayHighlightLogLine(sv pts, sv nick, sv content) {
    return Join({pts, nick, " highlighted you: ", StripFormatCodes(content)});
}

std::string AwayActionLogLine(sv pts, sv nick, sv content) {
    return Join({pts, nick, " highlighted you: * ", StripFormatCodes(content)});
}

std::string AwayMessageLogLine(sv pts, sv nick, sv content) {
    return Join({pts, nick, " messaged you: ", StripFormatCodes(content)});
}

// Gives the text to show for an error reply, or nothing when the line is no error or is dealt with
// elsewhere. ":srv 404 me #chan :Cannot send" gives "#chan Cannot send".
std::optional<std::string> UnhandledErrorReply(sv rawLine) {
    TWords words(rawLine);
    const std::string reply = words.Word(1);
    if (reply.size() != 3) return std::nullopt;
    // Three plain digits guarantee that stoi below neither throws nor accepts a sign, as it would
    // in "+40".
    for (char c : reply)
        if (c < '0' || c > '9') return std::nullopt;
    const int code = std::stoi(reply);
    if (code < 400 || code > 599) return std::nullopt;
    switch (code) {
    case 401: // no such nick: its own line
    case 403: // no such channel, 437, 461 JOIN: the channel list
    case 437:
    case 432: // erroneous nickname: its own box
    case 433: // nick in use: the engine renames
        return std::nullopt;
    case 461:
        // The engine sends "Join" and servers echo the word as it was sent.
        if (SameTextAscii(words.Word(3), "JOIN")) return std::nullopt;
        break;
    default:
        break;
    }
    // The parameters after prefix, number and target, the trailing mark
    // (" :") dropped.
    sv rest = rawLine;
    // Each pass drops one word and the blanks after it. A line that ends too early leaves nothing,
    // so ":srv 404 me" comes out as the bare "404".
    for (int skip = 3; skip > 0; --skip) {
        const auto blank = rest.find(' ');
        if (blank == sv::npos) {
            rest = {};
            break;
        }
        rest.remove_prefix(blank + 1);
        while (!rest.empty() && rest[0] == ' ') rest.remove_prefix(1);
    }
    std::string text;
    // Tested before the search for " :", which would otherwise cut inside a text that itself holds
    // one: ":a :b" must give "a :b".
    if (!rest.empty() && rest[0] == ':') {
        text = rest.substr(1);
    } else if (const auto mark = rest.find(" :"); mark != sv::npos) {
        text = Join({rest.substr(0, mark), " ", rest.substr(mark + 2)});
    } else {
        text = rest;
    }
    // Trimming comes before the empty test, so a text of only blanks or line ends also falls back
    // to the number.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (text.empty()) return reply;
    return text;
}

} // namespace vantalo
