#include "app/chat/input_line.h"

#include "app/chat/away.h"
#include "app/chat/mainform.h"
#include "app/platform/wire.h"
#include "app/settings/color_box.h"
#include "app/settings/preferform.h"
#include "core/chat/input_command.h"
#include "core/irc/rizizu.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <stdexcept>

namespace vantalo {

TInputLine::TInputLine(ChatLinks links, TAwayMode& away, QObject* parent)
    : QObject(parent), links_(std::move(links)), away_(away) {
    links_.main.Memo1->installEventFilter(this);
}

bool TInputLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == links_.main.Memo1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Memo1KeyDown();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

std::string TInputLine::TS() const { return links_.TimestampPrefix(); }

void TInputLine::Memo1KeyDown() {
    QLineEdit* memo = links_.main.Memo1;
    const std::vector<std::string> lines = SplitInputLines(toWire(memo->text()));
    // A failing line (the page fetch) throws to the error line and leaves
    // the input as it was.
    for (const auto& line : lines) RunLine(line);
    memo->clear();
}

void TInputLine::RunLine(const std::string& text) {
    using Kind = InputCommand::Kind;
    TRizizu& irc = links_.irc;
    TfrmSettings& settings = links_.settings;
    const InputCommand cmd = ParseInputCommand(text);
    const std::string own = irc.IrcOptions.MyNick;
    switch (cmd.kind) {
    case Kind::Me:
        irc.CtcpRequest(links_.CurrentChannel(), ActionBody(cmd.rest1));
        links_.AddRichLine(OwnActionLine(TS(), settings.colActions->selected(), own, cmd.rest1));
        break;
    case Kind::Quote:
        irc.Quote(cmd.rest1);
        links_.AddRichLine(QuoteEchoLine(TS(), cmd.rest1));
        break;
    case Kind::Msg:
        irc.PrivateMessage(cmd.w1, cmd.rest2);
        links_.AddRichLine(PrivateEchoLine(TS(), settings.colPrivate->selected(), cmd.w1, cmd.rest2));
        break;
    case Kind::Away:
        away_.GoAway(cmd.rest1);
        break;
    case Kind::PageFetch: {
        const std::string host = links_.PageFetchHost ? links_.PageFetchHost() : std::string();
        if (host.empty() || !links_.FetchPage)
            throw std::runtime_error("No page host is set (PageFetchHost).");
        // Nothing goes out when the page cannot be fetched: the fetch throws.
        const std::string page = PageMessage(links_.FetchPage(PageFetchUrl(host)));
        irc.PrivateMessage(links_.CurrentChannel(), page);
        links_.AddRichLine(OwnMessageLine(TS(), settings.colText1->selected(), own, page));
        break;
    }
    case Kind::BuddyMsg: {
        std::vector<std::string> buddies;
        for (int i = 0; i < settings.lbBuddies->count(); ++i)
            buddies.push_back(toWire(settings.lbBuddies->item(i)->text()));
        irc.PrivateMessage(BuddyTarget(buddies), cmd.rest1);
        links_.AddRichLine(BuddyEchoLine(TS(), settings.colPrivate->selected(), cmd.rest1));
        break;
    }
    case Kind::Unknown:
        links_.AddRichLine(UnknownCommandLine(TS()));
        break;
    case Kind::Message:
        irc.PrivateMessage(links_.CurrentChannel(), cmd.text);
        links_.AddRichLine(OwnMessageLine(TS(), settings.colText1->selected(), own, cmd.text));
        break;
    }
}

} // namespace vantalo
