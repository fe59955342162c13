#include "core/chat/input_line_run.h"

#include "core/chat/input_command.h"
#include "core/irc/message_split.h"
#include "core/irc/rizizu.h"

#include <stdexcept>

namespace vantalo {

namespace {

bool SendsLine(InputCommand::Kind kind) {
    using Kind = InputCommand::Kind;
    return kind != Kind::Away && kind != Kind::Unknown && kind != Kind::Reconnect &&
           kind != Kind::Help;
}

using EchoMarkup = std::function<std::string(const std::string& ts, std::string_view text)>;

// The echo of each line the engine is asked to send next: built from the
// text the line carries (one part of a long message) and shown when the
// line is written, with that time; a line dropped unsent is told.
TPartSent EchoWhenSent(const InputLineHooks& hooks, EchoMarkup markup) {
    return [hooks, markup = std::move(markup)](bool sent, std::string_view text) {
        if (!sent) {
            if (hooks.NotSent) hooks.NotSent();
            return;
        }
        if (hooks.AddRichLine)
            hooks.AddRichLine(markup(hooks.Timestamp ? hooks.Timestamp() : std::string(), text));
    };
}

bool RunOneLine(TRizizu& irc, const InputLineHooks& hooks, std::string_view text) {
    using Kind = InputCommand::Kind;
    const InputCommand cmd = ParseInputCommand(text);
    auto ts = [&] { return hooks.Timestamp ? hooks.Timestamp() : std::string(); };
    auto echo = [&](const std::string& markup) {
        if (hooks.AddRichLine) hooks.AddRichLine(markup);
    };
    if (SendsLine(cmd.kind) && hooks.CanSend && !hooks.CanSend()) {
        echo(NoConnectionLine(ts()));
        return false;
    }
    auto whenSent = [&hooks](EchoMarkup markup) { return EchoWhenSent(hooks, std::move(markup)); };
    // The channel and the buddies come from settings, which a hand-edited
    // file may have given line breaks.
    auto channel = [&] {
        return WithoutLineBreaks(hooks.CurrentChannel ? hooks.CurrentChannel() : std::string());
    };
    switch (cmd.kind) {
    case Kind::Me: {
        TWhenSent done(irc, whenSent([c = hooks.colActions, nick = hooks.OwnNick](
                                         const std::string& t, std::string_view part) {
                           return OwnActionLine(t, c, nick, part);
                       }));
        irc.CtcpRequest(channel(), ActionBody(cmd.rest1));
        break;
    }
    case Kind::Quote: {
        // A raw line cannot be cut into parts: the server would end the link.
        if (cmd.rest1.size() > kIrcLineLimit - 2) {
            echo(RawLineTooLongLine(ts(), cmd.rest1.size(), kIrcLineLimit - 2));
            return false;
        }
        TWhenSent done(irc, whenSent([rest = cmd.rest1](const std::string& t, std::string_view) {
                           return QuoteEchoLine(t, rest);
                       }));
        irc.Quote(cmd.rest1);
        break;
    }
    case Kind::Msg: {
        TWhenSent done(irc, whenSent([c = hooks.colPrivate, to = cmd.w1](const std::string& t,
                                                                        std::string_view part) {
                           return PrivateEchoLine(t, c, to, part);
                       }));
        irc.PrivateMessage(cmd.w1, cmd.rest2);
        break;
    }
    case Kind::Away:
        if (hooks.GoAway) hooks.GoAway(cmd.rest1);
        break;
    case Kind::PageFetch: {
        const std::string host = hooks.PageFetchHost ? hooks.PageFetchHost() : std::string();
        if (host.empty() || !hooks.FetchPage)
            throw std::runtime_error("No page host is set (PageFetchHost).");
        // Nothing goes out when the page cannot be fetched. The channel is
        // the one of the moment the command was given; the connection is
        // asked again when the page comes.
        hooks.FetchPage(PageFetchUrl(host), [&irc, target = channel(), hooks](const std::string& fetched) {
            const std::string page = PageMessage(fetched);
            if (hooks.CanSend && !hooks.CanSend()) {
                if (hooks.AddRichLine)
                    hooks.AddRichLine(NoConnectionLine(hooks.Timestamp ? hooks.Timestamp() : std::string()));
                return;
            }
            TWhenSent done(irc, EchoWhenSent(hooks, [c = hooks.colText1, nick = hooks.OwnNick](
                                                        const std::string& t, std::string_view part) {
                               return OwnMessageLine(t, c, nick, part);
                           }));
            irc.PrivateMessage(target, page);
        });
        break;
    }
    case Kind::Reconnect:
        if (hooks.Reconnect) hooks.Reconnect();
        break;
    case Kind::BuddyMsg: {
        std::vector<std::string> buddies;
        if (hooks.Buddies)
            for (const std::string& nick : hooks.Buddies()) buddies.push_back(WithoutLineBreaks(nick));
        TWhenSent done(irc, whenSent([c = hooks.colPrivate](const std::string& t, std::string_view part) {
                           return BuddyEchoLine(t, c, part);
                       }));
        irc.PrivateMessage(BuddyTarget(buddies), cmd.rest1);
        break;
    }
    case Kind::Help:
        for (const std::string& line : HelpLines(ts())) echo(line);
        break;
    case Kind::Unknown:
        echo(UnknownCommandLine(ts(), cmd.w0));
        break;
    case Kind::Message: {
        TWhenSent done(irc, whenSent([c = hooks.colText1, nick = hooks.OwnNick](
                                         const std::string& t, std::string_view part) {
                           return OwnMessageLine(t, c, nick, part);
                       }));
        irc.PrivateMessage(channel(), cmd.text);
        break;
    }
    }
    return true;
}

} // namespace

bool RunInputLine(TRizizu& irc, const InputLineHooks& hooks, std::string_view text) {
    // Stops at the first refused line. If the connection goes before the second of three lines,
    // the first is already with the engine, the other two are not, and the result is false.
    for (const std::string& line : SplitInputLines(text))
        if (!RunOneLine(irc, hooks, line)) return false;
    return true;
}

} // namespace vantalo
