#include "app/chat/input_line.h"

#include "app/chat/away.h"
#include "app/chat/mainform.h"
#include "app/platform/wire.h"
#include "app/settings/color_box.h"
#include "app/settings/preferform.h"
#include "core/chat/input_line_run.h"
#include "core/irc/rizizu.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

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
    // A failing line (the page fetch) throws to the error line and leaves
    // the input as it was.
    RunLine(toWire(memo->text()));
    memo->clear();
}

void TInputLine::RunLine(const std::string& text) {
    TfrmSettings& settings = links_.settings;
    InputLineHooks hooks;
    hooks.OwnNick = links_.irc.IrcOptions.MyNick;
    hooks.colText1 = settings.colText1->selected();
    hooks.colActions = settings.colActions->selected();
    hooks.colPrivate = settings.colPrivate->selected();
    hooks.Timestamp = [this] { return TS(); };
    hooks.CurrentChannel = links_.CurrentChannel;
    hooks.Buddies = [&settings] {
        std::vector<std::string> buddies;
        for (int i = 0; i < settings.lbBuddies->count(); ++i)
            buddies.push_back(toWire(settings.lbBuddies->item(i)->text()));
        return buddies;
    };
    hooks.AddRichLine = links_.AddRichLine;
    hooks.GoAway = [this](std::string_view reason) { away_.GoAway(reason); };
    hooks.PageFetchHost = links_.PageFetchHost;
    hooks.FetchPage = links_.FetchPage;
    RunInputLine(links_.irc, hooks, text);
}

} // namespace vantalo
