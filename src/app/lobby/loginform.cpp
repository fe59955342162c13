/*
 * Runs the log-on dialog: it collects server, user, channel, flag and rank, asks the lobby server
 * for the IRC connection data and starts the connection with it. The first showing fills the
 * fields from the stored settings and may start an automatic log-on through a short timer, which
 * takes the same path as a click on OK. From there control goes through LogOn, ConnectThroughLobby
 * and Connect, and after success the main window is shown and the choices are saved. Lobby answers
 * arrive later through callbacks, and busy_ keeps a log-on and a server list update from
 * overlapping. Closing the dialog ends the program.
 */
#include "app/lobby/loginform.h"

#include "app/chat/chat_presenter.h"
#include "app/chat/mainform.h"
#include "app/lobby/picture_combo_box.h"
#include "app/platform/app_pictures.h"
#include "app/platform/drawn_icon.h"
#include "app/platform/lobby_http_client.h"
#include "app/platform/lobby_requests.h"
#include "app/platform/prompts.h"
#include "app/platform/settings_locations.h"
#include "app/platform/tahoma.h"
#include "app/platform/wire.h"
#include "app/program/forms.h"
#include "app/settings/preferform.h"
#include "core/lobby/lobby_answers.h"
#include "core/lobby/picture_names.h"
#include "core/lobby/user_descriptor.h"
#include "core/settings/settings_store.h"
#include "core/settings/settings_values.h"

#if __has_include("app/lobby/pictures.h")
#include "app/lobby/pictures.h"
// Chooses the real FlagIcon and RankIcon below. Without the header the build still works, with
// numbers drawn in place of the pictures.
#define VANTALO_HAVE_LOBBY_PICTURES 1
#endif

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace vantalo {

namespace {

constexpr int kFieldLeft = 88;
constexpr int kFieldWidth = 145;
constexpr int kFieldHeight = 21;
constexpr int kLabelLeft = 16;
constexpr int kFlagsOffered = 62; // 0 to 61: the whole numbering

#ifdef VANTALO_HAVE_LOBBY_PICTURES
QIcon FlagPicture(int flag) { return FlagIcon(flag); }
QIcon RankPicture(int rank) { return RankIcon(rank); }
#else
// Stand-ins until the lobby picture sets are in.
QIcon NumberPicture(int n, QSize size, QColor back, QColor fore) {
    // A fresh pixmap has undefined contents, so it is filled before the number is drawn on it.
    QPixmap pm(size);
    pm.fill(back);
    QPainter g(&pm);
    g.setPen(fore);
    g.drawText(pm.rect(), Qt::AlignCenter, QString::number(n));
    return QIcon(pm);
}
QIcon FlagPicture(int flag) { return NumberPicture(flag, {20, 16}, Qt::lightGray, Qt::black); }
QIcon RankPicture(int rank) { return NumberPicture(rank, {48, 18}, Qt::black, Qt::yellow); }
#endif

QLabel* FieldLabel(QWidget* parent, const QString& text, int top) {
    auto* l = new QLabel(text, parent);
    // The 3 pixels bring the text level with the field beside it. The width is 88 - 16 - 4 = 68,
    // so a label ends at x = 84, 4 pixels short of the field.
    l->setGeometry(kLabelLeft, top + 3, kFieldLeft - kLabelLeft - 4, 16);
    return l;
}

// The label names its field, for the keyboard and for screen readers.
QLabel* NameField(QLabel* label, QWidget* field) {
    label->setBuddy(field);
    field->setAccessibleName(label->text());
    return label;
}

QComboBox* EditableSortedCombo(QWidget* parent, const QString& name, int top) {
    auto* cb = new QComboBox(parent);
    cb->setObjectName(name);
    cb->setEditable(true);
    cb->setInsertPolicy(QComboBox::InsertAlphabetically);
    cb->setGeometry(kFieldLeft, top, kFieldWidth, kFieldHeight);
    return cb;
}

QFrame* Separator(QWidget* parent, int top) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, top, TfrmLogin::kClientWidth, 2);
    return line;
}

// Swaps the list without losing what the user typed. The text is read first because clear() and
// the new items change the edit field. Adding to an empty combo box makes an item current, and
// setCurrentIndex(-1) empties the field again, so the text has to be put back last. It need not
// occur in the new list.
void SetSortedItems(QComboBox* cb, const QStringList& items) {
    const QString text = cb->currentText();
    cb->clear();
    cb->addItems(items);
    cb->model()->sort(0);
    cb->setCurrentIndex(-1);
    cb->setEditText(text);
}

// Push buttons in a QDialog are auto-default from the start and would take over the Enter key when
// focused. That is switched off here, and the constructor turns it on again for OK alone.
QPushButton* Button(QWidget* parent, const QString& name, const QString& text, int left,
                    int top) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setGeometry(left, top, 75, 25);
    return b;
}

} // namespace

TfrmLogin::TfrmLogin(Forms& forms, QWidget* parent)
    : QDialog(parent), forms_(forms),
      http_(std::make_unique<LobbyHttpClient>(LobbyHttpClient::Profile::Logon)) {
    http_->setTimeoutSeconds(forms_.sites.lobby.HttpTimeout);
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Log On to Wormnet"));
    setWindowIcon(AppIcon());
    setFont(TahomaFont(8));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    // Closing it is the end of the program, so it stays a window of its own.
    setAttribute(Qt::WA_QuitOnClose, false);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    ShowDrawnPicture(*Image1, LoginBanner);
    Image1->setAccessibleName(QStringLiteral("Vantalo"));
    Image1->setAccessibleDescription(QStringLiteral("Opens the Vantalo web site."));
    Image1->setGeometry(0, 0, 302, 100);
    Image1->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter() turns a mouse release on the banner into
    // Image1Click().
    Image1->installEventFilter(this);
    Separator(this, 102);

    auto* serverLabel = FieldLabel(this, QStringLiteral("Server"), 112);
    cbServer = EditableSortedCombo(this, QStringLiteral("cbServer"), 112);
    NameField(serverLabel, cbServer);
    // Enter means OK here; the list holds the lobby's servers, not each text typed.
    cbServer->setInsertPolicy(QComboBox::NoInsert);
    cbServer->addItem(fromWire(forms_.sites.loopbackHost));
    cbServer->addItem(fromWire(forms_.sites.mainServer));
    cbServer->model()->sort(0);
    // Nothing is preselected: the field stays empty until the settings or the user fill it, and
    // Button1Click() does nothing while it is empty.
    cbServer->setCurrentIndex(-1);
    cbServer->setEditText(QString());
    Button4 = Button(this, QStringLiteral("Button4"), QStringLiteral("Update"), 242, 112);
    Button4->setGeometry(242, 111, 52, 23);
    Button4->setAccessibleDescription(QStringLiteral("Updates the server list."));

    auto* userLabel = FieldLabel(this, QStringLiteral("User name"), 144);
    eduser = new QLineEdit(this);
    NameField(userLabel, eduser);
    eduser->setObjectName(QStringLiteral("eduser"));
    eduser->setGeometry(kFieldLeft, 144, kFieldWidth, kFieldHeight);

    auto* channelLabel = FieldLabel(this, QStringLiteral("Channel"), 176);
    cbchan = EditableSortedCombo(this, QStringLiteral("cbchan"), 176);
    NameField(channelLabel, cbchan);
    for (const char* c : {"#AnythingGoes", "#PartyTime", "#RopersHeaven", "#Team17"})
        cbchan->addItem(QString::fromLatin1(c));
    cbchan->model()->sort(0);
    cbchan->setCurrentIndex(-1);
    cbchan->setEditText(QString());

    lblFlag = FieldLabel(this, QStringLiteral("Flag"), 208);
    cbflag = new QComboBox(this);
    cbflag->setObjectName(QStringLiteral("cbflag"));
    NameField(lblFlag, cbflag);
    cbflag->setGeometry(kFieldLeft, 208, kFieldWidth, kFieldHeight + 1);
    cbflag->setIconSize({20, 16});
    cbflag->setStyleSheet(QStringLiteral("QComboBox, QComboBox QAbstractItemView "
                                         "{ background: white; color: black; }"));
    // The position in this list is the flag number itself: FlagIndex() returns it and SaveLogon()
    // stores it. Unlike the server and channel lists, this one must not be sorted or have entries
    // inserted.
    for (int i = 0; i < kFlagsOffered; ++i)
        cbflag->addItem(FlagPicture(i), QString::fromLatin1(FlagName(i)));

    lblRank = FieldLabel(this, QStringLiteral("Rank"), 240);
    cbrank = new PictureComboBox(this);
    cbrank->setObjectName(QStringLiteral("cbrank"));
    NameField(lblRank, cbrank);
    cbrank->setGeometry(kFieldLeft, 240, kFieldWidth, kFieldHeight + 2);
    cbrank->setIconSize({48, 18});
    cbrank->setStyleSheet(QStringLiteral("QComboBox, QComboBox QAbstractItemView "
                                         "{ background: black; color: white; }"));
    // As with the flags, the position is the rank number, so the order has to stay.
    for (int i = 0; i < kRankCount; ++i)
        cbrank->addItem(RankPicture(i), QString::fromLatin1(RankName(i)));

    CheckBox2 = new QCheckBox(QStringLiteral("Auto-login"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setGeometry(15, 272, 120, 17);

    // The line and the buttons start at their collapsed positions, in the space of the flag row.
    // SetLayout() moves them down before it shows that row.
    bvlButtons = Separator(this, 208);
    Button1 = Button(this, QStringLiteral("Button1"), QStringLiteral("OK"), 60, 220);
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    Button2 = Button(this, QStringLiteral("Button2"), QStringLiteral("Cancel"), 140, 220);
    Button3 = Button(this, QStringLiteral("Button3"), QStringLiteral("Options >>"), 220, 220);

    lblHeldBack = new QLabel(this);
    lblHeldBack->setObjectName(QStringLiteral("lblHeldBack"));
    lblHeldBack->setWordWrap(true);
    lblHeldBack->hide();

    Timer1.setObjectName(QStringLiteral("Timer1"));
    // Started from within showEvent(), so the automatic log-on runs from the event loop after the
    // show handler has returned.
    Timer1.setInterval(1);
    Timer1.setSingleShot(true);

    connect(Button1, &QPushButton::clicked, this, &TfrmLogin::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmLogin::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmLogin::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TfrmLogin::Button4Click);
    connect(&Timer1, &QTimer::timeout, this, &TfrmLogin::Timer1Timer);

    SetLayout(false);
    cbServer->setFocus();
}

TfrmLogin::~TfrmLogin() = default;

std::string TfrmLogin::ServerText() const { return toWire(cbServer->currentText()); }
std::string TfrmLogin::Channel() const { return toWire(cbchan->currentText()); }
void TfrmLogin::SetChannel(const std::string& channel) { cbchan->setEditText(fromWire(channel)); }
std::string TfrmLogin::UserName() const { return toWire(eduser->text()); }
// This is -1 when nothing is chosen, for instance after a stored flag out of range. Connect() and
// SaveLogon() pass that on unchanged.
int TfrmLogin::FlagIndex() const { return cbflag->currentIndex(); }
int TfrmLogin::RankIndex() const { return cbrank->currentIndex(); }

// Switches between the short and the full dialog. Both heights include the window frame, which is
// taken off again because setFixedSize() wants the client size. Expanding moves the line from 208
// to 304 and the buttons from 220 to 316, 96 pixels each, to make room for flag and rank. The note
// counts by isHidden(), not isVisible(), because a child of a dialog not yet on screen is never
// visible even when it is meant to show.
void TfrmLogin::SetLayout(bool expanded) {
    const int outer = expanded ? kExpandedHeight : kCollapsedHeight;
    const int buttonsTop = expanded ? 316 : 220;
    // The note on a held-back auto-login goes below everything else.
    const int note = lblHeldBack->isHidden() ? 0 : kHeldBackHeight;
    lblHeldBack->setGeometry(8, outer - kFrameHeight + 2, kClientWidth - 16, kHeldBackHeight - 6);
    setFixedSize(kClientWidth, outer - kFrameHeight + note);
    bvlButtons->move(0, expanded ? 304 : 208);
    for (QPushButton* b : {Button1, Button2, Button3}) b->move(b->x(), buttonsTop);
    for (QWidget* w : std::initializer_list<QWidget*>{lblFlag, cbflag, lblRank, cbrank})
        w->setVisible(expanded);
    Button3->setText(expanded ? QStringLiteral("Options <<") : QStringLiteral("Options >>"));
    optionsShown_ = expanded;
}

void TfrmLogin::Button3Click() { SetLayout(!optionsShown_); }

void TfrmLogin::Button2Click() { close(); }

// Esc arrives here. QDialog's own reject() would just hide the dialog and leave the program
// running without a window, so it is sent through closeEvent() like Cancel. The base closeEvent()
// calls reject() in turn, which is why the override does not hand the event on to it.
void TfrmLogin::reject() { close(); }

void TfrmLogin::closeEvent(QCloseEvent* event) {
    // The log-on dialog is the application's main window: closing it ends
    // the program, and nothing is saved.
    event->accept();
    if (forms_.EndProgram) forms_.EndProgram();
}

void TfrmLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfrmLogin::FormShow() {
    // The dialog can be shown again after a failed log-on; loading again would overwrite what the
    // user has changed since.
    if (!FirstShow) return;
    SetLayout(false);
    LoadSettings();
}

void TfrmLogin::LoadSettings() {
    TfrmMain& main = *forms_.frmMain;
    // The qualifier is needed: the member function of the same name hides the free one.
    SettingsLoadResult loaded = vantalo::LoadSettings(forms_.store, WinIniPath());
    const SettingsValues& v = loaded.values;
    // Before any stored or win.ini text is read: it may be in the code page.
    SetWireEncoding(TextEncodingFromName(v.TextEncoding).value_or(kDefaultTextEncoding));

    eduser->setText(fromWire(v.Username));
    // Without a stored user name the channel field is left as it is.
    if (loaded.usernameStored) cbchan->setEditText(fromWire(v.Channel));
    // A stored number outside the list selects nothing. With 62 flags, 61 is accepted, while 62 or
    // -5 gives -1.
    cbflag->setCurrentIndex(v.Flag >= 0 && v.Flag < cbflag->count() ? v.Flag : -1);
    cbrank->setCurrentIndex(v.Rank >= 0 && v.Rank < cbrank->count() ? v.Rank : -1);
    CheckBox2->setChecked(v.AutoLogin);
    main.Autologin1->setChecked(v.AutoLogin);
    // With no stored list, the two servers from the constructor stay and the stored server is not
    // applied either.
    if (v.ServerList) {
        QStringList servers;
        for (const std::string& s : *v.ServerList) servers << fromWire(s);
        SetSortedItems(cbServer, servers);
        cbServer->setEditText(fromWire(v.Server));
    }
    // A lobby named in the environment (the local lobby of `make run`) is
    // offered and chosen.
    if (const QString lobby = qEnvironmentVariable("VANTALO_LOBBY").trimmed(); !lobby.isEmpty()) {
        // The new list is copied out in full before SetSortedItems() clears the combo box. A lobby
        // added here is an ordinary entry from then on, so SaveLogon() stores it with the others.
        if (cbServer->findText(lobby) < 0) {
            QStringList servers{lobby};
            for (int i = 0; i < cbServer->count(); ++i) servers << cbServer->itemText(i);
            SetSortedItems(cbServer, servers);
        }
        cbServer->setEditText(lobby);
    }
    if (forms_.frmSettings) forms_.frmSettings->setValues(v);
    // Pos2 is the vertical and Pos3 the horizontal position; when one is missing, the window keeps
    // its present coordinate.
    main.SetStoredGeometry(v.Pos1, v.Pos2.value_or(main.y()), v.Pos3.value_or(main.x()), v.Pos4);
    switch (v.WindowState) {
    case WindowStateValue::Maximized: main.SetStoredState(Qt::WindowMaximized); break;
    case WindowStateValue::Minimized: main.SetStoredState(Qt::WindowMinimized); break;
    case WindowStateValue::Normal: main.SetStoredState(Qt::WindowNoState); break;
    }

    // Loaded once: a later showing (after a rejected nick) keeps what the
    // user changed since. A value that did not load is reported once and
    // nothing logs on by itself; the next save stores the current choice.
    FirstShow = false;
    QStringList failed;
    for (const SettingsLoadError& e : loaded.errors) {
        main.ShowError(fromWire(e.ErrorText()), fromWire(e.typeName));
        failed << fromWire(e.valueName);
    }
    // Kept for SaveLogon(), which replaces these values in the store at the next successful
    // log-on.
    failedValues_ = loaded.errors;
    if (!CheckBox2->isChecked()) return;
    if (loaded.errors.empty()) {
        Timer1.start();
        return;
    }
    // Held back this once: the user should see what was replaced. The next
    // save stores the replacements, so the next start logs on by itself.
    lblHeldBack->setText(
        QStringLiteral("Auto-login waits this time: %1 could not be read from the settings "
                       "file and %2 replaced. Press OK to log on.")
            .arg(failed.join(QStringLiteral(", ")),
                 failed.size() == 1 ? QStringLiteral("is") : QStringLiteral("are")));
    // The note must be shown before SetLayout() runs, since the layout adds its height only when
    // the label is not hidden.
    lblHeldBack->show();
    SetLayout(optionsShown_);
}

bool TfrmLogin::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends the handling of this release; other events go on to the base class.
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Image1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmLogin::Image1Click() {
    if (forms_.OpenUrl) forms_.OpenUrl(forms_.sites.lobby.ProductWebSite);
}

void TfrmLogin::Timer1Timer() {
    Timer1.stop();
    // The same checks as for a click apply, so an automatic log-on with an empty user name or
    // server quietly does nothing.
    Button1Click();
}

void TfrmLogin::Button1Click() {
    // busy_ is shared with Button4Click(): both send their requests through http_, and a second
    // click is dropped, not queued.
    if (busy_) return;
    if (eduser->text().isEmpty() || cbServer->currentText().isEmpty()) return;
    LogOn();
}

void TfrmLogin::ShowMessageLater(const QString& text) {
    // Lobby answers never run a nested event loop: the box comes once the
    // answer's handler has returned.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            forms_.prompts.message(this, QStringLiteral("Vantalo"), text, Prompts::Icon::Error);
        },
        Qt::QueuedConnection);
}

void TfrmLogin::LogOn() {
    // Set before the request and cleared first thing in the callback, so OK and Update work again
    // after a failure too.
    busy_ = true;
    TfrmMain& main = *forms_.frmMain;
    // A log-on of the user's own ends any attempt to get the last one back.
    main.presenter().reconnect.Stop();
    ConnectThroughLobby([this](const std::string& failure) {
        busy_ = false;
        // An empty text means Connect() returned without throwing. LogOn() passes no stillWanted,
        // so here it cannot stand for an abandoned attempt.
        if (!failure.empty()) {
            // The chat log is not shown yet: say it where the user looks.
            ShowMessageLater(fromWire(failure));
            return;
        }
        TfrmMain& main = *forms_.frmMain;
        main.setWindowTitle(QStringLiteral("Vantalo - ") + cbchan->currentText());
        main.show();
        // Saved last, once the connection has been started: a rejected server is not stored, and a
        // failing store brings up a message but does not undo the log-on.
        SaveLogon();
    });
}

// Asks the lobby for the connection data and connects with it. The call returns before the answer
// is in, so both callbacks are captured by value. An error carried by the answer is thrown by
// get(), inside the try block, and reaches done as text just like an error from Connect().
void TfrmLogin::ConnectThroughLobby(std::function<void(const std::string& failure)> done,
                                    std::function<bool()> stillWanted) {
    RequestLogon(*http_, ServerText(), this, [this, done, stillWanted](
                                                 const Outcome<LogonAnswer>& answer) {
        std::string failure;
        try {
            // Asked when the answer arrives, as the wish may have passed while waiting. It comes
            // before get(), so an abandoned attempt reports no error either. done then receives
            // the same empty text as after success, and a caller that passes stillWanted has to
            // tell the two apart itself.
            if (stillWanted && !stillWanted()) {
                if (done) done({});
                return;
            }
            Connect(answer.get());
        } catch (const HttpError& e) {
            // A server that is up but answered too much, or never answered:
            // say what happened.
            failure = e.kind() == HttpError::Kind::TooLarge || e.kind() == HttpError::Kind::Timeout
                          ? std::string(e.what())
                          : std::string("Error contacting server. This server or your "
                                        "network is down.");
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (done) done(failure);
    });
}

// Carries the lobby's answer into the IRC options, which must be complete before irc.Connect(). A
// channel named by the lobby replaces the user's in the field, so the window title and the saved
// settings show it too.
void TfrmLogin::Connect(const LogonAnswer& parsed) {
    if (parsed.Channel) SetChannel(*parsed.Channel);
    TfrmMain& main = *forms_.frmMain;
    main.irc.IrcOptions.MyNick = UserName();
    main.irc.IrcOptions.ServerHost = parsed.Host;
    // Port 0 means the lobby named none, and the port already in the options stays.
    if (parsed.Port != 0) main.irc.IrcOptions.ServerPort = std::to_string(parsed.Port);
    main.irc.IrcOptions.UserName = UserDescriptor(FlagIndex(), RankIndex());
    // The configured password steps in only when the answer has none at all; one that is present
    // but empty is used as it is.
    main.irc.IrcOptions.Password = parsed.Password.value_or(forms_.sites.lobby.IRCPassword);
    main.presenter().ConnectionStarting();
    main.irc.Connect();
}

void TfrmLogin::SaveLogon() {
    SettingsValues v;
    v.Username = toStored(eduser->text());
    v.Channel = toStored(cbchan->currentText());
    StringList servers;
    // A server that was merely typed is not among the items, because the combo box inserts nothing
    // by itself. It is stored as the current server but does not join the list.
    for (int i = 0; i < cbServer->count(); ++i) servers.push_back(toStored(cbServer->itemText(i)));
    v.ServerList = servers;
    v.Server = toStored(cbServer->currentText());
    v.Flag = FlagIndex();
    v.Rank = RankIndex();
    v.AutoLogin = CheckBox2->isChecked();
    try {
        // Values that did not load go back to what the program uses now.
        SettingsStore::Batch batch(forms_.store);
        ReplaceFailedValues(forms_.store, failedValues_);
        WriteLogon(forms_.store, v);
        batch.Commit();
        // Reached only after a successful commit. If anything before it throws, the list survives
        // and the next log-on tries the replacement again.
        failedValues_.clear();
    } catch (const std::exception&) {
        ShowMessageLater(QStringLiteral("Cannot access registry."));
    }
}

void TfrmLogin::Button4Click() {
    if (busy_) return;
    busy_ = true;
    RequestServerList(
        *http_, forms_.sites.lobby.ServerListURL, this,
        [this](const Outcome<std::vector<std::string>>& list) {
            // Cleared before any way out of the handler, or a failed update would block OK and
            // Update for good.
            busy_ = false;
            QStringList servers;
            try {
                for (const std::string& s : list.get()) servers << fromWire(s);
            } catch (const std::exception&) {
                // reported below like an empty list
            }
            // An empty list would leave nothing to choose from: keep the old choices.
            if (servers.isEmpty()) {
                ShowMessageLater(QStringLiteral("Could not get serverlist."));
                return;
            }
            // The text in the field stays as typed, even when the new list does not contain that
            // server.
            SetSortedItems(cbServer, servers);
        });
}

} // namespace vantalo
