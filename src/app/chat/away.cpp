/*
 * Shows and drives away mode in the main window. GoAway hands the reason to the AwayBook and acts
 * on the change it reports: chat lines, the bar, the game timer and the optional announcements.
 * Highlight and Message pass incoming lines to the same book, add them to the log dialog and send
 * the automatic reply the book returns, if there is one. ShowState copies the book's state to the
 * widgets and must run after a change to the book, or the counters and the away flag go stale.
 */
#include "app/chat/away.h"

#include "app/chat/mainform.h"
#include "app/chat/messagesform.h"
#include "app/platform/wire.h"
#include "app/settings/color_box.h"
#include "app/settings/preferform.h"
#include "core/irc/rizizu.h"

#include <QCheckBox>
#include <QBrush>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

#include <functional>

namespace vantalo {

namespace {

// An underlined label in the link colour that runs a handler when clicked.
class LinkLabel : public QLabel {
public:
    LinkLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
        : QLabel(text, parent), onClick_(std::move(onClick)) {
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, QColor(53, 21, 147));
        setPalette(p);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Acts on release and only while the pointer is still on the label, so dragging off before
    // letting go cancels the click. An empty handler is ignored.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            onClick_)
            onClick_();
    }

private:
    std::function<void()> onClick_;
};

} // namespace

// BuildBar reads links_.main, so it runs in the body, after the members are set.
TAwayMode::TAwayMode(ChatLinks links, TfrmMessages& log, QObject* parent)
    : QObject(parent), links_(std::move(links)), log_(log) {
    BuildBar();
}

void TAwayMode::BuildBar() {
    QWidget* bar = links_.main.pnAway;
    // Pale yellow at the top to white at the bottom, stretched over the strip.
    QLinearGradient gradient(0, 0, 0, 1);
    // In ObjectMode the coordinates 0 to 1 span the painted widget; read as pixels, the whole fade
    // would fit in the first row.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, QColor(255, 255, 224));
    gradient.setColorAt(1, QColor(255, 255, 255));
    QPalette p = bar->palette();
    p.setBrush(QPalette::Window, QBrush(gradient));
    p.setColor(QPalette::WindowText, Qt::black);
    bar->setPalette(p);
    // A child widget does not paint its Window brush by itself, so without this the gradient would
    // not show.
    bar->setAutoFillBackground(true);

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(4);
    auto* text = new QLabel(QStringLiteral("You are currently marked as away."), bar);
    text->setObjectName(QStringLiteral("Label1"));
    Label2 = new LinkLabel(QStringLiteral("Click here to go back."), bar, [this] { Label2Click(); });
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new LinkLabel(QStringLiteral("Highlights:"), bar, [this] { Label3Click(); });
    Label3->setObjectName(QStringLiteral("Label3"));
    lblHiLites = new QLabel(QStringLiteral("0"), bar);
    lblHiLites->setObjectName(QStringLiteral("lblHiLites"));
    // Both counters lead to the same log, so this link shares Label3's handler.
    Label4 = new LinkLabel(QStringLiteral("Messages:"), bar, [this] { Label3Click(); });
    Label4->setObjectName(QStringLiteral("Label4"));
    lblMsgs = new QLabel(QStringLiteral("0"), bar);
    lblMsgs->setObjectName(QStringLiteral("lblMsgs"));
    layout->addWidget(text);
    layout->addWidget(Label2);
    layout->addStretch(1);
    layout->addWidget(Label3);
    layout->addWidget(lblHiLites);
    layout->addSpacing(8);
    layout->addWidget(Label4);
    layout->addWidget(lblMsgs);
}

void TAwayMode::GoAway(std::string_view reason) {
    TfrmMain& main = links_.main;
    TfrmSettings& settings = links_.settings;
    const std::string own = links_.irc.IrcOptions.MyNick;
    switch (book_.GoAway(reason)) {
    case AwayBook::Change::WentAway:
        links_.AddRichLine(AwayBook::WentAwayLine(links_.TimestampPrefix(), book_.Reason()));
        ShowState();
        main.pnAway->show();
        // The timer slows to once a minute while away and goes back to every 10 seconds on return.
        main.tmrGames.setInterval(60000);
        if (settings.cbAwayAnnounce->isChecked()) {
            // An IRC server does not echo a client's own message, so the announcement is also
            // added to the local chat.
            links_.irc.CtcpRequest(links_.CurrentChannel(),
                                   AwayBook::AwayAnnounceBody(book_.Reason()));
            links_.AddRichLine(AwayBook::AwayAnnounceLine(
                links_.TimestampPrefix(), settings.colActions->selected(), own, book_.Reason()));
        }
        break;
    // Only a line is printed here: the bar, the counters, the log and the timer stay as they are,
    // and no announcement goes out.
    case AwayBook::Change::ReasonChanged:
        links_.AddRichLine(AwayBook::ReasonChangedLine(links_.TimestampPrefix(), reason));
        break;
    case AwayBook::Change::CameBack:
        links_.AddRichLine(AwayBook::CameBackLine(links_.TimestampPrefix()));
        ShowState();
        log_.Clear();
        main.pnAway->hide();
        main.tmrGames.setInterval(10000);
        // The timer's next tick is up to 10 seconds off, so the game list is refreshed at once.
        // The hook may be unset.
        if (links_.RefreshGames) links_.RefreshGames();
        if (settings.cbResumeAnnounce->isChecked()) {
            links_.irc.CtcpRequest(links_.CurrentChannel(), AwayBook::ResumeAnnounceBody());
            links_.AddRichLine(AwayBook::ResumeAnnounceLine(links_.TimestampPrefix(),
                                                          settings.colActions->selected(), own));
        }
        break;
    }
}

void TAwayMode::ShowState() {
    TfrmMain& main = links_.main;
    main.Away = book_.Away();
    lblHiLites->setText(QString::number(book_.Highlights()));
    lblMsgs->setText(QString::number(book_.Messages()));
    // The reply list follows the book: a new away period starts it empty,
    // and each reply adds its one nick (never the whole list per message).
    QListWidget* replied = main.lbIgnoreAway;
    // With 3 rows shown and 4 nicks in the book, only nicks[3] is added; with 3 rows and an empty
    // book, the list is cleared. This relies on the book adding nicks at the end or starting over.
    const auto& nicks = book_.Replied();
    if (static_cast<std::size_t>(replied->count()) > nicks.size()) replied->clear();
    for (auto i = static_cast<std::size_t>(replied->count()); i < nicks.size(); ++i)
        replied->addItem(fromWire(nicks[i]));
}

// No text means the book decided against a reply. The TAutomaticLines object is a named local so
// that it lives until PrivateMessage has returned; a temporary would be gone before the send.
void TAwayMode::Reply(std::string_view nick, const std::optional<std::string>& text) {
    if (!text) return;
    TAutomaticLines automatic(links_.irc);
    links_.irc.PrivateMessage(nick, *text);
}

// The text is converted first because logLine is moved into the book afterwards. The line is
// logged and counted whether or not a reply follows, and the reply goes out last, once the display
// is up to date.
void TAwayMode::Highlight(std::string_view nick, std::string logLine) {
    if (!book_.Away()) return;
    const QString line = fromWire(logLine);
    const auto reply =
        book_.Highlight(nick, std::move(logLine), links_.settings.cbSendAwayHiLite->isChecked());
    log_.AddLine(line);
    ShowState();
    Reply(nick, reply);
}

// Takes the same path as Highlight, but with its own checkbox, so replies to private messages can
// be switched apart from replies to highlights.
void TAwayMode::Message(std::string_view nick, std::string logLine) {
    if (!book_.Away()) return;
    const QString line = fromWire(logLine);
    const auto reply =
        book_.Message(nick, std::move(logLine), links_.settings.cbSendAwayPriv->isChecked());
    log_.AddLine(line);
    ShowState();
    Reply(nick, reply);
}

// An empty reason while away means coming back, and the bar holding this link is shown only while
// away.
void TAwayMode::Label2Click() { GoAway({}); }

void TAwayMode::Label3Click() { log_.ShowLog(); }

} // namespace vantalo
