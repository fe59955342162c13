/*
 * Sends what the user typed or pasted and keeps count of what still waits. eventFilter passes a
 * key to keys_ first and then acts on Return and Escape; Memo1KeyDown runs a short text at once
 * through RunLine and puts a long one into paste_. FeedPaste then empties paste_ step by step,
 * driven by the engine's OnSendQueue event. Lines dropped on the way raise lost_, which ReportLost
 * turns into one chat line.
 */
#include "app/chat/input_line.h"

#include "app/chat/away.h"
#include "app/chat/mainform.h"
#include "app/platform/wire.h"
#include "app/settings/color_box.h"
#include "app/settings/preferform.h"
#include "core/chat/input_command.h"
#include "core/chat/input_line_run.h"
#include "core/irc/rizizu.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace vantalo {

// keys_ is built from links_, since the parameter has been moved from by then; links_ is declared
// before keys_ and so is ready.
TInputLine::TInputLine(ChatLinks links, TAwayMode& away, QObject* parent)
    : QObject(parent), links_(std::move(links)), away_(away),
      self_(std::make_shared<TInputLine*>(this)),
      keys_(*links_.main.Memo1, links_.users.CompletionNicks) {
    links_.main.Memo1->installEventFilter(this);
    // Fed from the event loop, not from inside the engine's send: a line
    // that fails (the page fetch) then reaches the error line instead of
    // ending the connection.
    links_.irc.OnSendQueue = [this](int, int) {
        // With this object as context, a call still queued when it is destroyed is never run.
        QMetaObject::invokeMethod(
            this,
            [this] {
                FeedPaste();
                ShowWaiting();
            },
            Qt::QueuedConnection);
    };
}

TInputLine::~TInputLine() {
    links_.irc.OnSendQueue = nullptr;
    links_.main.SetStatusText(2, {});
}

bool TInputLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == links_.main.Memo1 && event->type() == QEvent::KeyPress) {
        // Must come before Memo1KeyDown: it stores the text in the history on Return and returns
        // false, and the line is cleared afterwards.
        if (keys_.KeyPress(*static_cast<QKeyEvent*>(event))) return true;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Memo1KeyDown();
            return true;
        }
        if (key == Qt::Key_Escape && WaitingLines() > 0) {
            CancelWaiting();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

int TInputLine::WaitingLines() const {
    return static_cast<int>(paste_.size()) + links_.irc.WaitingLines(TSendPriority::Typed);
}

void TInputLine::CancelWaiting() {
    const std::size_t pasted = paste_.size();
    paste_.clear();
    const std::size_t dropped = pasted + static_cast<std::size_t>(links_.irc.CancelTypedLines());
    // The cancelled lines were told dropped: they are counted here.
    lost_ = 0;
    if (dropped > 0) links_.AddRichLine(CancelledLinesLine(TS(), dropped));
    ShowWaiting();
}

bool TInputLine::CanSend() const {
    const TRizizu& irc = links_.irc;
    return irc.IsConnected() && (irc.IsWelcomed() || irc.Phase() == TRizizu::LinePhase::Main);
}

void TInputLine::FeedPaste() {
    // The connection closed under a paste: what waits is lost with it.
    if (!paste_.empty() && !CanSend()) {
        lost_ += paste_.size();
        paste_.clear();
    }
    // A line that has to wait in the engine ends the loop until the next OnSendQueue event; one
    // that queues nothing lets the next go at once.
    while (!paste_.empty() && links_.irc.WaitingLines(TSendPriority::Typed) == 0) {
        // Taken off paste_ before it runs, so a line that throws is not tried again, while those
        // behind it stay.
        const std::string line = std::move(paste_.front());
        paste_.pop_front();
        RunLine(line);
    }
    ReportLost();
}

void TInputLine::ReportLost() {
    if (lost_ == 0) return;
    links_.AddRichLine(LostLinesLine(TS(), std::exchange(lost_, 0)));
}

void TInputLine::ShowWaiting() {
    links_.main.SetStatusText(2, fromWire(WaitingLinesStatus(WaitingLines())));
}

std::string TInputLine::TS() const { return links_.TimestampPrefix(); }

void TInputLine::Memo1KeyDown() {
    QLineEdit* memo = links_.main.Memo1;
    std::vector<std::string> lines = SplitInputLines(toWire(memo->text()));
    if (lines.size() > kPasteAskAbove) {
        if (!CanSend()) {
            links_.AddRichLine(NoConnectionLine(TS()));
            return;
        }
        // Declined, the text stays in the input line.
        if (links_.Confirm && !links_.Confirm(PasteQuestion(lines.size(), links_.CurrentChannel())))
            return;
        memo->clear();
        // Added at the end: with two lines of an earlier paste still waiting, the new ones go
        // third and later.
        paste_.insert(paste_.end(), std::make_move_iterator(lines.begin()),
                      std::make_move_iterator(lines.end()));
        FeedPaste();
        ShowWaiting();
        return;
    }
    // A failing line (the page fetch) throws to the error line and leaves
    // the input as it was; so does a line that found no connection.
    if (RunLine(toWire(memo->text()))) memo->clear();
    ShowWaiting();
}

// The hooks are filled anew for each call, so a change of nick or colour counts from the next line
// on.
bool TInputLine::RunLine(const std::string& text) {
    TfrmSettings& settings = links_.settings;
    InputLineHooks hooks;
    hooks.OwnNick = links_.irc.IrcOptions.MyNick;
    hooks.colText1 = settings.colText1->selected();
    hooks.colActions = settings.colActions->selected();
    hooks.colPrivate = settings.colPrivate->selected();
    hooks.CurrentChannel = links_.CurrentChannel;
    hooks.Buddies = [&settings] {
        std::vector<std::string> buddies;
        for (int i = 0; i < settings.lbBuddies->count(); ++i)
            buddies.push_back(toWire(settings.lbBuddies->item(i)->text()));
        return buddies;
    };
    // Echoes come when lines leave, maybe after this object is gone.
    std::weak_ptr<TInputLine*> self = self_;
    // self_ holds the pointer, so lock() fails once this object is gone: a late echo is then
    // dropped, Timestamp gives an empty text and CanSend answers false.
    hooks.AddRichLine = [self](const std::string& markup) {
        if (auto alive = self.lock()) (*alive)->links_.AddRichLine(markup);
    };
    hooks.Timestamp = [self] {
        auto alive = self.lock();
        return alive ? (*alive)->TS() : std::string();
    };
    hooks.CanSend = [self] {
        auto alive = self.lock();
        return alive && (*alive)->CanSend();
    };
    hooks.NotSent = [self] {
        // Counted, not said: ten lines dropped before the next FeedPaste make one message with the
        // number ten.
        if (auto alive = self.lock()) ++(*alive)->lost_;
    };
    hooks.GoAway = [this](std::string_view reason) { away_.GoAway(reason); };
    hooks.PageFetchHost = links_.PageFetchHost;
    hooks.FetchPage = links_.FetchPage;
    hooks.Reconnect = links_.Reconnect;
    return RunInputLine(links_.irc, hooks, text);
}

} // namespace vantalo
