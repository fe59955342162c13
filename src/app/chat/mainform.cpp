#include "app/chat/mainform.h"

#include "app/lobby/hostform.h"
#include "app/lobby/joinform.h"
#include "app/lobby/loginform.h"
#include "app/platform/app_pictures.h"
#include "app/platform/application.h"
#include "app/platform/plain_text.h"
#include "app/platform/prompts.h"
#include "app/platform/screen_fit.h"
#include "app/platform/tahoma.h"
#include "app/platform/tray.h"
#include "app/platform/wire.h"
#include "app/settings/aboutform.h"
#include "app/program/forms.h"
#include "app/chat/rich_edit_url.h"
#include "app/chat/away.h"
#include "app/chat/chanlistform.h"
#include "app/chat/chat_events.h"
#include "app/chat/chat_links.h"
#include "app/chat/chat_presenter.h"
#include "app/chat/input_line.h"
#include "app/chat/keyboard_paths.h"
#include "app/chat/nickdock.h"
#include "app/chat/spoken_lines.h"
#include "app/chat/status_hints.h"
#include "app/lobby/gamedock.h"
#include "app/lobby/game_site.h"
#include "app/lobby/join_game.h"
#include "app/docking/docking.h"
#include "app/docking/window_menu.h"
#include "app/platform/lobby_http_client.h"
#include "app/platform/qt_irc_platform.h"
#include "app/settings/color_box.h"
#include "app/settings/preferform.h"
#include "core/chat/markup.h"
#include "core/app/version.h"
#include "core/chat/colors.h"
#include "core/irc/engine_settings.h"
#include "core/settings/registry_data.h"
#include "core/settings/settings_values.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextEdit>
#include <QThread>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdio>
#include <utility>
#include <variant>

namespace vantalo {

namespace {

// Cuts everything up to the last "::", so a::b::C gives C; a name without a qualifier comes back
// whole.
QString ShortTypeName(QString name) {
    const int sep = name.lastIndexOf(QLatin1String("::"));
    return sep >= 0 ? name.mid(sep + 2) : name;
}

} // namespace

TfrmMain::TfrmMain(Forms& forms, QWidget* parent)
    : QMainWindow(parent), irc(QtIrcPlatform()), forms_(forms) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vantalo"));
    setWindowIcon(AppIcon());
    setFont(TahomaFont(8));
    resize(kDesignWidth, kDesignHeight);
    setMinimumWidth(kMinWidth);
    // Only the close sequence ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    // Menu and away bar sit above the dock panels.
    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    menu_ = new QMenuBar(top);
    menu_->setObjectName(QStringLiteral("MainMenu1"));
    menu_->setAccessibleName(QStringLiteral("Main menu"));
    topLayout->addWidget(menu_);
    pnAway = new QWidget(top);
    pnAway->setObjectName(QStringLiteral("pnAway"));
    pnAway->setFixedHeight(23);
    pnAway->hide();
    topLayout->addWidget(pnAway);
    setMenuWidget(top);
    spoken_ = new SpokenLines(this);
    spoken_->SetMode(DefaultReadAloud());

    // The dock panels surround the chat log; the input line lies below them.
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    dockSite_ = new QMainWindow(central);
    dockSite_->setObjectName(QStringLiteral("DockSite"));
    dockSite_->setWindowFlags(Qt::Widget);
    dockSite_->setDockNestingEnabled(true);
    rechat = new TRichEditURL(dockSite_);
    rechat->setObjectName(QStringLiteral("rechat"));
    rechat->setAccessibleName(QStringLiteral("Chat log"));
    rechat->setAccessibleDescription(QString::fromLatin1(kHintChat));
    rechat->SetPrompts(&forms_.prompts);
    rechat->OnURLClick = [this](TRichEditURL*, const QString& url) { rechatURLClick(url); };
    rechat->OnLinkHover = [this](const QString& target) {
        SetStatusText(1, target.isEmpty() ? QString::fromLatin1(kHintChat) : ShortenedText(target));
    };
    // Find went on past an end: said in the status bar and read aloud.
    rechat->OnNote = [this](const QString& note) {
        SetStatusText(1, note);
        Speak(note, false);
    };
    dockSite_->setCentralWidget(rechat);
    layout->addWidget(dockSite_, 1);
    Memo1 = new QLineEdit(central);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("Message field"));
    Memo1->setAccessibleDescription(QString::fromLatin1(kHintInput));
    Memo1->setFixedHeight(22);
    {
        // Its own look until the colour settings are applied on showing.
        QPalette p = Memo1->palette();
        p.setColor(QPalette::Base, Qt::black);
        p.setColor(QPalette::Text, Qt::yellow);
        Memo1->setPalette(p);
        Memo1->setFont(TahomaFont(8));
    }
    layout->addWidget(Memo1);
    setCentralWidget(central);

    lbIgnore = new QListWidget(this);
    lbIgnore->setObjectName(QStringLiteral("lbIgnore"));
    lbIgnore->hide();
    lbIgnoreAway = new QListWidget(this);
    lbIgnoreAway->setObjectName(QStringLiteral("lbIgnoreAway"));
    lbIgnoreAway->hide();

    tmrGames.setObjectName(QStringLiteral("tmrGames"));
    tmrGames.setInterval(10000);
    tmrWhoCompat.setObjectName(QStringLiteral("tmrWhoCompat"));
    tmrWhoCompat.setInterval(30000);
    connect(&tmrGames, &QTimer::timeout, this, [this] {
        if (gmList_) gmList_->tmrGamesTimer();
    });
    connect(&tmrWhoCompat, &QTimer::timeout, this, [this] {
        if (nickList_) nickList_->tmrWhoCompatTimer();
    });

    ApplyProgramEngineSettings(irc);
    // Long lines are cut where the text, read as the setting says, allows.
    irc.TextEncodingSetting = [] { return WireEncoding(); };
    irc.Loaded();
    http_ = std::make_unique<LobbyHttpClient>(LobbyHttpClient::Profile::Main);
    http_->setTimeoutSeconds(forms_.sites.lobby.HttpTimeout);
    presenter_ = std::make_unique<TChatPresenter>(forms_, *this);
    presenter_->Attach(irc);
    presenter_->RefreshGames = [this] { RefreshGames(); };

    tray_ = new TTrayIcon(this);
    tray_->setObjectName(QStringLiteral("CoolTrayIcon1"));
    tray_->OnClick = [this] { CoolTrayIcon1Click(); };
    tray_->OnQuit = [this] { close(); };

    BuildMenu();
    BuildStatusBar();

    rechat->viewport()->setMouseTracking(true);
    rechat->viewport()->installEventFilter(this);
    Memo1->setMouseTracking(true);
    Memo1->installEventFilter(this);

    FormCreate();
}

TfrmMain::~TfrmMain() {
    // FormDestroy: the hook must not outlive the chat log it writes to.
    if (auto* app = VantaloApplication::Instance()) app->SetErrorHook(nullptr);
    // Must run while the widgets and the engine still exist: TInputLine's destructor clears
    // irc.OnSendQueue and writes to the status bar.
    DetachChat();
    // The engine's events point into the presenter and the tool windows,
    // which go first.
    irc.OnNames = nullptr;
    irc.OnWho = nullptr;
    irc.OnConnect = nullptr;
    irc.OnDisconnect = nullptr;
    irc.OnMOTD = nullptr;
    irc.AfterJoined = nullptr;
    irc.OnQuoteServer = nullptr;
    irc.BeforeQuit = nullptr;
}

void TfrmMain::FormCreate() {
    if (auto* app = VantaloApplication::Instance())
        app->SetErrorHook(
            [this](const QString& message, const QString& type) { ShowError(message, type); });
    Away = false;
    const auto panels = CreateDockPanels(dockSite_);
    for (int i = 0; i < 4; ++i) dockPanels_[i] = panels[i];
    dockHandler_ = GetDockHandler(dockSite_);
    dockHandler_->OnLayoutError = [this](const std::string& line) {
        AddRichLine(TimestampPrefix() + line);
    };
    CreateToolWindows();
    windowMenu_ = new TWindowMenu(window_, *dockHandler_);
    // Keys go from the log to the input line; F6 walks the parts.
    rechat->SetTypingTarget(Memo1);
    new TKeyboardPaths(this, rechat,
                       std::vector<QWidget*>{Memo1, rechat, nickList_->lvNicks, gmList_->lvGames});
    try {
        LoadLayoutFromRegistry();
    } catch (const std::exception& e) {
        // Start-up goes on with what could be restored.
        ShowError(fromWire(e.what()), QStringLiteral("TfrmMain"));
    }
    dockHandler_->ArrangePanels();
    // The log-on comes first: a floating tool window (or tab group) of the
    // stored layout shows with the main window, not before it.
    for (QDockWidget* form : dockSite_->findChildren<QDockWidget*>()) {
        QWidget* window = form->window();
        if (window == this || window->isHidden()) continue;
        heldBack_.emplace_back(window);
        window->hide();
    }
}

// Both Links structs are filled by position, so the order of the entries must match their fields.
// The lambdas look up the log-on dialog, settings and game site when called, since each of these
// may still be null while the windows are built.
void TfrmMain::CreateToolWindows() {
    gmList_ = new TfrmdkGmList(
        dockSite_,
        TfrmdkGmList::Links{
            *http_,
            [this] {
                return forms_.frmLogin ? fromWire(forms_.frmLogin->ServerText()) : QString();
            },
            [this] { return forms_.frmLogin ? fromWire(forms_.frmLogin->Channel()) : QString(); },
            [this](const std::string& line) { AddRichLine(line); },
            [this] { return TimestampPrefix(); },
            [this] {
                // White serves until AttachSettings and again after DetachChat.
                return MarkupColor(settings_ ? settings_->colText1->selected() : clWhite);
            },
            [this](const GameRow& row) {
                if (forms_.gameSite)
                    JoinListedGame(*forms_.gameSite, ListedGame{row.Hoster, row.Address, row.Id},
                                   gmList_);
            },
            [this] { Host1Click(); },
            [this] { lbGamesMouseMove(); },
        });
    nickList_ = new TfrmdkNickList(
        dockSite_,
        TfrmdkNickList::Links{
            irc,
            nullptr, // the settings dialog's buddy list, handed over by AttachSettings
            *lbIgnore,
            *Memo1,
            [this] { return forms_.frmLogin ? fromWire(forms_.frmLogin->Channel()) : QString(); },
            [this](const QString& caption) { setWindowTitle(caption); },
            [this] { lbnicksMouseMove(); },
        });
    AttachEngineToUsers();
}

// These callbacks use nickList_ unchecked, so they are attached once it exists and cleared in the
// destructor.
void TfrmMain::AttachEngineToUsers() {
    irc.OnNames = [this](sv nicks, sv channel, bool end) { nickList_->ircNames(nicks, channel, end); };
    irc.OnWho = [this](sv c, sv n, sv u, sv h, sv name, sv s, sv st, sv o, bool end) {
        nickList_->ircWho(c, n, u, h, name, s, st, o, end);
    };
}

ChatLinks TfrmMain::MakeChatLinks(TfrmSettings& settings) {
    ChatLinks links{
        *this,
        settings,
        irc,
        [this](const std::string& line) { AddRichLine(line); },
        [this] { return TimestampPrefix(); },
        [this] { return PlainTimestamp(); },
        [this] { return forms_.frmLogin ? forms_.frmLogin->UserName() : std::string(); },
        [this] { return forms_.frmLogin ? forms_.frmLogin->Channel() : std::string(); },
        [this] { RefreshGames(); },
        [this] { return forms_.sites.lobby.PageFetchHost; },
        [this](const std::string& url, std::function<void(const std::string&)> done) {
            http_->get(url, this, [this, done](const HttpOutcome& page) {
                try {
                    done(page.get().body.toStdString());
                } catch (const std::exception& e) {
                    ShowError(fromWire(e.what()), QStringLiteral("TInputLine"));
                }
            });
        },
        {},
        [this](const std::string& question) {
            return forms_.prompts.confirm(this, QStringLiteral("Vantalo"), fromWire(question));
        },
        [this](const std::string& message) { presenter_->NickRefused(fromWire(message)); },
        [this] { presenter_->reconnect.Now(); },
    };
    TfrmdkNickList* users = nickList_;
    links.users.HasUser = [users](sv nick) { return users->HasUser(nick); };
    links.users.AddUser = [users](sv nick) { users->AddUser(nick); };
    links.users.RemoveUser = [users](sv nick) { users->RemoveUser(nick); };
    links.users.RenameUser = [users](sv oldNick, sv newNick) { users->RenameUser(oldNick, newNick); };
    links.users.Whois311 = [users](sv line) { users->Whois311(line); };
    links.users.OwnWhoisEnded = [users] { return users->OwnWhoisEnded(); };
    links.users.Spoke = [users](sv nick) { users->Spoke(nick); };
    links.users.CompletionNicks = [users] { return users->CompletionNicks(); };
    return links;
}

// Starts the part of the chat that depends on preferences. The order matters: settings_ and the
// buddy list come first, then away_, because events_ and input_ are both given a reference to it.
// Before a second call DetachChat has to run, or the old input line's destructor would clear the
// OnSendQueue callback the new one has just set.
void TfrmMain::AttachSettings(TfrmSettings& settings, TfrmMessages& messages) {
    settings_ = &settings;
    settings.SetColors = [this] { SetColors(); };
    settings.OnError = [this](const QString& message, const QString& typeName) {
        ShowError(message, typeName);
    };
    nickList_->AttachBuddies(*settings.lbBuddies);

    const ChatLinks links = MakeChatLinks(settings);
    away_ = std::make_unique<TAwayMode>(links, messages);
    events_ = std::make_unique<TChatEvents>(links, *away_);
    events_->Attach(irc);
    input_ = std::make_unique<TInputLine>(links, *away_);
}

// Undoes AttachSettings from the end: input_ and events_ go before away_, to which they were given
// a reference. With settings_ cleared, later log lines and timestamps work without the dialog.
// When nothing was attached, the resets have no effect.
void TfrmMain::DetachChat() {
    tmrGames.stop();
    tmrWhoCompat.stop();
    if (events_) events_->Detach(irc);
    input_.reset();
    events_.reset();
    away_.reset();
    settings_ = nullptr;
}

void TfrmMain::GoAway(const std::string& reason) {
    if (away_) away_->GoAway(reason);
}

void TfrmMain::RefreshGames() {
    if (gmList_) gmList_->Refresh();
}

void TfrmMain::LoadLayoutFromRegistry() {
    dockHandler_->LoadLayoutFromRegistry(forms_.store, kSettingsKey);
    // The default layout fills in when the load left LayoutLoaded false; if the load throws, this
    // line is passed by and FormCreate reports the error.
    if (!dockHandler_->LayoutLoaded) dockHandler_->ApplyDefaultLayout();
}

void TfrmMain::SaveLayoutToRegistry() {
    dockHandler_->SaveLayoutToRegistry(forms_.store, kSettingsKey);
}

void TfrmMain::AddRichLine(const std::string& markup) {
    // The line reads the font size, autoscroll and default colour settings
    // as they are now.
    if (settings_) {
        rechat->SetFontSizeText(toWire(settings_->edFntSize->currentText()));
        rechat->SetDisableAutoscroll(settings_->cbDisableScroll->isChecked());
        rechat->SetStripFormatCodes(settings_->cbStripCodes->isChecked());
        rechat->SetMaxLines(settings_->edLogLines->value());
        const TColor text2 = settings_->colText2->selected();
        if (text2 != rechat->DefaultColor()) rechat->SetColors(rechat->Background(), text2);
    }
    rechat->AddRichLine(markup);
    ApplyReadAloud();
    spoken_->Line(SpokenText(markup));
}

void TfrmMain::AddSpokenLine(const std::string& markup) {
    AddRichLine(markup);
    // Passed with true, as AddRichLine has given the same text to Line as well; the find note
    // passes false, being absent from the log.
    spoken_->Important(SpokenText(markup), true);
}

void TfrmMain::Speak(const QString& text, bool lineToo) {
    ApplyReadAloud();
    spoken_->Important(text, lineToo);
}

void TfrmMain::ApplyReadAloud() {
    // Read from the settings dialog when used, as every preference is.
    if (settings_) spoken_->SetMode(static_cast<ReadAloud>(settings_->ReadAloudChoice()));
}

QString TfrmMain::SpokenText(const std::string& markup) const {
    // The line as shown, without the time it came.
    const std::string ts = TimestampPrefix();
    // With ts "[12:05] ", the markup "[12:05] hello" gives "hello"; a line that does not begin
    // with the current prefix is kept whole. body views markup's own memory, so no text is copied.
    const std::string_view body = !ts.empty() && markup.starts_with(ts)
                                      ? std::string_view(markup).substr(ts.size())
                                      : std::string_view(markup);
    return fromWire(ParseMarkup(body).text);
}

QString TfrmMain::ChatText() const { return rechat->toPlainText(); }

namespace {

TimestampSettings TimestampsOf(const TfrmSettings* settings) {
    TimestampSettings ts;
    if (settings) {
        ts.enabled = settings->cbTimeStamps->isChecked();
        ts.format = toWire(settings->edTimeStamp->text());
        ts.color = settings->colText2->selected();
    }
    return ts;
}

} // namespace

std::string TfrmMain::TimestampPrefix() const {
    // The qualifier reaches the free function, which the member of the same name would otherwise
    // hide.
    return vantalo::TimestampPrefix(TimestampsOf(settings_), clock);
}

std::string TfrmMain::PlainTimestamp() const {
    return vantalo::PlainTimestamp(TimestampsOf(settings_), clock);
}

void TfrmMain::SetColors() {
    if (!settings_) return;
    const TColor background = settings_->colBackground->selected();
    const TColor text2 = settings_->colText2->selected();
    const QColor back = ToQColor(background, clBlack);
    const QColor text = ToQColor(text2, clSilver);
    // Game list, chat log, input line, user list.
    if (gmList_) gmList_->SetColors(back, text);
    rechat->SetColors(background, text2);
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, text);
    Memo1->setPalette(p);
    if (nickList_) nickList_->SetColors(back, text);
}

// The parameters come in the order in which WriteWindowSettings fills Pos1 to Pos4: 480, 40, 60,
// 640 means 480 high, at y 40 and x 60, and 640 wide.
void TfrmMain::SetStoredGeometry(int height, int top, int left, int width) {
    // The first showing centres the window, so only the size shows.
    setGeometry(left, top, width, height);
}

void TfrmMain::rechatURLClick(const QString& url) {
    // The desktop may refuse (no handler, a link too long for it): one line.
    if (!TRichEditURL::OpenURL(url))
        AddRichLine(TimestampPrefix() + "The link could not be opened: " +
                    toWire(ShortenedText(TRichEditURL::LinkTargetText(url))));
}

void TfrmMain::ShowError(const QString& message, const QString& typeName) {
    AddRichLine(TimestampPrefix() + "Vantalo error: " + toWire(message) + " [" +
                toWire(ShortTypeName(typeName)) + "]");
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        // Over an address the panel shows where it goes (OnLinkHover).
        if (watched == rechat->viewport()) {
            if (!rechat->HoveringLink()) SetStatusText(1, QString::fromLatin1(kHintChat));
        }
        else if (watched == Memo1) SetStatusText(1, QString::fromLatin1(kHintInput));
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::lbnicksMouseMove() { SetStatusText(1, QString::fromLatin1(kHintUsers)); }
void TfrmMain::lbGamesMouseMove() { SetStatusText(1, QString::fromLatin1(kHintGames)); }

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous()) return;
    if (firstShow_) {
        firstShow_ = false;
        // A size saved on a bigger screen or at a smaller scale factor would
        // put the title bar and the menu off the screen.
        CenterAndFitWindow(this);
        if (storedState_ != Qt::WindowNoState) setWindowState(storedState_);
        // Some desktops give the frame only once the window is on the screen
        // (Wayland's title bar drawn by Qt): fitted again with it.
        QMetaObject::invokeMethod(
            this, [this] { FitWindowToScreens(this); }, Qt::QueuedConnection);
    }
    // After this window is on the screen: a tool window's own window is made
    // when it shows, and the desktop takes its parent then (on Wayland only
    // a parent already shown counts). One made earlier, at the layout's
    // load, is given its parent here.
    if (!heldBack_.empty())
        QMetaObject::invokeMethod(this, &TfrmMain::ShowHeldBack, Qt::QueuedConnection);
    FormShow();
}

void TfrmMain::ShowHeldBack() {
    if (!isVisible()) return; // hidden again at once: they wait for the next showing
    const std::vector<QPointer<QWidget>> windows = std::exchange(heldBack_, {});
    for (const QPointer<QWidget>& window : windows) {
        if (!window) continue;
        if (QWindow* handle = window->windowHandle(); handle && windowHandle())
            handle->setTransientParent(windowHandle());
        window->show();
        // Now with its frame: placed when the layout was read, before the
        // desktop said how much the frame adds.
        FitWindowToScreens(window);
    }
}

// Runs at each show made by the program, not just the first, so the steps here must bear
// repeating; starting a running timer merely restarts its interval.
void TfrmMain::FormShow() {
    tmrGames.start();
    // tmrWhoCompat is not started for the main server, nor without a log-on dialog.
    if (forms_.frmLogin && forms_.frmLogin->ServerText() != forms_.sites.mainServer)
        tmrWhoCompat.start();
    if (forms_.frmLogin) forms_.frmLogin->hide();
    SetColors();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // Ignored until the whole sequence ran: a failing step leaves the window
    // open and the program running.
    event->ignore();
    // quitting_ turns away a second close while the hosted game's closing is still under way.
    if (quitting_ || !FormCloseQuery()) return;
    quitting_ = true;
    // A game still listed would stay in the lobby with nobody hosting it:
    // its close request goes first, with a short time-out of its own, and
    // the event loop (the IRC link with it) goes on meanwhile.
    auto end = [this] {
        irc.Quit("Vantalo " + VersionText());
        if (forms_.EndProgram) forms_.EndProgram();
    };
    if (forms_.frmHost) forms_.frmHost->CloseHostedGame(end);
    else end();
}

bool TfrmMain::FormCloseQuery() {
    if (!forms_.prompts.confirm(this, QStringLiteral("Vantalo"),
                                QStringLiteral("Do you really want to quit?")))
        return false;
    // One file write for the layout and the window. When it fails the user
    // is told once and still leaves: there is no other way out (the log-on
    // dialog is hidden), and a retry would fail the same way. The chat log
    // goes with the program, so the message box says it too.
    try {
        SettingsStore::Batch batch(forms_.store);
        SaveLayoutToRegistry();
        WriteWindowSettings();
        // Commit has to follow both writers and stay inside the try, so that its failure is
        // reported below too.
        batch.Commit();
    } catch (const std::exception& e) {
        const QString text = fromWire(e.what()) + QStringLiteral("; the settings were not saved.");
        ShowError(text, QStringLiteral("TfrmMain"));
        std::fprintf(stderr, "vantalo: %s\n", text.toLocal8Bit().constData());
        forms_.prompts.message(this, QStringLiteral("Vantalo"), text, Prompts::Icon::Error);
    }
    return true;
}

void TfrmMain::WriteWindowSettings() {
    SettingsValues v;
    // Taken first, so the window fields set below replace what getValues may have put there.
    if (settings_) settings_->getValues(v);
    // Qt keeps the maximized flag on a window minimized from that state, so with this test first
    // such a window is stored as Maximized.
    if (isMaximized()) v.WindowState = WindowStateValue::Maximized;
    else if (isMinimized() || inTray_) v.WindowState = WindowStateValue::Minimized;
    else v.WindowState = WindowStateValue::Normal;
    v.Pos1 = height();
    v.Pos2 = y();
    v.Pos3 = x();
    v.Pos4 = width();
    WriteClose(forms_.store, v);
}

void TfrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    // Queued: showMinimized() makes the window visible again after this event.
    if ((windowState() & Qt::WindowMinimized) && tray_->TrayAvailable())
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Checked again because the window may have been restored since, or already hidden
                // by an earlier queued call.
                if (isMinimized() && isVisible()) CoolTrayIcon1MinimizeToTray();
            },
            Qt::QueuedConnection);
}

void TfrmMain::CoolTrayIcon1MinimizeToTray() {
    // The icon must be up before its balloon can show.
    tray_->SetVisible(true);
    tray_->ShowBalloon(QStringLiteral("Vantalo has been minimized to the tray."));
    // WriteWindowSettings reads this to store a window hidden in the tray as minimized, unless it
    // was maximized.
    inTray_ = true;
    hide();
}

void TfrmMain::CoolTrayIcon1Click() {
    tray_->SetVisible(false);
    tray_->ResetPicture();
    tray_->StopBlink();
    inTray_ = false;
    // Clears just the minimized bit, so a maximized window comes back maximized; done before
    // show(), whose event runs FormShow again.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

} // namespace vantalo
