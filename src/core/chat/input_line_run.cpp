#include "core/chat/input_line_run.h"

#include "core/chat/input_command.h"
#include "core/irc/rizizu.h"

#include <stdexcept>

namespace vantalo {

namespace {

void RunOneLine(TRizizu& irc, const InputLineHooks& hooks, std::string_view text) {
    using Kind = InputCommand::Kind;
    const InputCommand cmd = ParseInputCommand(text);
    auto ts = [&] { return hooks.Timestamp ? hooks.Timestamp() : std::string(); };
    auto echo = [&](const std::string& markup) {
        if (hooks.AddRichLine) hooks.AddRichLine(markup);
    };
    // The channel and the buddies come from settings, which a hand-edited
    // file may have given line breaks.
    auto channel = [&] {
        return WithoutLineBreaks(hooks.CurrentChannel ? hooks.CurrentChannel() : std::string());
    };
    switch (cmd.kind) {
    case Kind::Me:
        irc.CtcpRequest(channel(), ActionBody(cmd.rest1));
        echo(OwnActionLine(ts(), hooks.colActions, hooks.OwnNick, cmd.rest1));
        break;
    case Kind::Quote:
        irc.Quote(cmd.rest1);
        echo(QuoteEchoLine(ts(), cmd.rest1));
        break;
    case Kind::Msg:
        irc.PrivateMessage(cmd.w1, cmd.rest2);
        echo(PrivateEchoLine(ts(), hooks.colPrivate, cmd.w1, cmd.rest2));
        break;
    case Kind::Away:
        if (hooks.GoAway) hooks.GoAway(cmd.rest1);
        break;
    case Kind::PageFetch: {
        const std::string host = hooks.PageFetchHost ? hooks.PageFetchHost() : std::string();
        if (host.empty() || !hooks.FetchPage)
            throw std::runtime_error("No page host is set (PageFetchHost).");
        // Nothing goes out when the page cannot be fetched. The channel is
        // the one of the moment the command was given.
        hooks.FetchPage(PageFetchUrl(host), [&irc, target = channel(), ts = hooks.Timestamp,
                                             add = hooks.AddRichLine, nick = hooks.OwnNick,
                                             color = hooks.colText1](const std::string& fetched) {
            const std::string page = PageMessage(fetched);
            irc.PrivateMessage(target, page);
            if (add) add(OwnMessageLine(ts ? ts() : std::string(), color, nick, page));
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
        irc.PrivateMessage(BuddyTarget(buddies), cmd.rest1);
        echo(BuddyEchoLine(ts(), hooks.colPrivate, cmd.rest1));
        break;
    }
    case Kind::Unknown:
        echo(UnknownCommandLine(ts()));
        break;
    case Kind::Message:
        irc.PrivateMessage(channel(), cmd.text);
        echo(OwnMessageLine(ts(), hooks.colText1, hooks.OwnNick, cmd.text));
        break;
    }
}

} // namespace

void RunInputLine(TRizizu& irc, const InputLineHooks& hooks, std::string_view text) {
    for (const std::string& line : SplitInputLines(text))
        RunOneLine(irc, hooks, line);
}

} // namespace vantalo
