#pragma once
// The main window: the frame of the chat. It arranges the tool windows around
// the chat log, owns the timers of the chat, installs the program-wide error
// hook, minimises to the tray and runs the close sequence (mainform.cpp);
// its menu, status bar and menu handlers are in mainform_menu.cpp.
#include "core/chat/timestamp.h"
#include "core/irc/rizizu.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QTextEdit;

namespace vantalo {

struct Forms;
class LobbyHttpClient;
class TAwayMode;
class TChatEvents;
class TChatPresenter;
class TDockHandler;
class TDockPanel;
class TfrmdkGmList;
class TfrmdkNickList;
class TfrmMessages;
class TfrmSettings;
class TInputLine;
class TRichEditURL;
class TTrayIcon;
class TWindowMenu;
struct ChatLinks;
class SpokenLines;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 702;
    static constexpr int kDesignHeight = 469;
    static constexpr int kMinWidth = 419;

    explicit TfrmMain(Forms& forms, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Called once the settings dialog and the away log exist: the settings
    // dialog's controls are the colour, timestamp, sound and buddy settings
    // the chat reads. Sets up the chat's event handlers, the input line and
    // away mode.
    void AttachSettings(TfrmSettings& settings, TfrmMessages& messages);
    // Undoes AttachSettings before the settings dialog and the away log go:
    // the engine's events no longer reach the chat, the timers stop.
    void DetachChat();

    // The IRC engine and the main lobby client, owned here.
    TRizizu irc;
    LobbyHttpClient& http() { return *http_; }
    // The chat presentation of the engine's events.
    TChatPresenter& presenter() { return *presenter_; }
    // The clock of the timestamps.
    Clock clock = LocalNow;

    // The chat log: every producer of chat text hands a mark-up line here.
    void AddRichLine(const std::string& markup);
    // A line the player should hear even with the focus elsewhere (the
    // result of the player's own action): in the log and read aloud.
    void AddSpokenLine(const std::string& markup);
    // News for the screen reader alone (a private message, a highlight, a
    // buddy). lineToo: the news is also a chat line.
    void Speak(const QString& text, bool lineToo);
    // What reads the chat aloud (see spoken_lines.h).
    SpokenLines& Spoken() { return *spoken_; }
    // The chat log as plain text.
    QString ChatText() const;
    // The coloured timestamp that starts most chat lines ("" when off).
    std::string TimestampPrefix() const;
    // The same time as "[" time "] " without mark-up (the away log).
    std::string PlainTimestamp() const;
    // Going away with a reason, or coming back (empty reason while away).
    void GoAway(const std::string& reason);
    // One game list refresh at once (waits for a running request).
    void RefreshGames();
    // The error hook's line for a failure no handler caught.
    void ShowError(const QString& message, const QString& typeName);
    // A click on an address in the chat log: the desktop opens it.
    void rechatURLClick(const QString& url);

    // Controls and parts, under the names the rest of the program uses.
    QWidget* pnAway = nullptr;      // away bar, hidden unless away
    TRichEditURL* rechat = nullptr; // the chat log
    QLineEdit* Memo1 = nullptr;     // the input line
    QListWidget* lbIgnore = nullptr;     // hidden: ignored nicks
    QListWidget* lbIgnoreAway = nullptr; // hidden: nicks already sent the away text
    QTimer tmrGames;                // game list poll
    QTimer tmrWhoCompat;            // WHO refresh
    bool Away = false;

    // The window whose dock areas hold the tool windows (around the chat log).
    QMainWindow* DockSite() const { return dockSite_; }
    TDockHandler& DockHandler() { return *dockHandler_; }
    // DockPanel1 right, DockPanel2 top, DockPanel3 left, DockPanel4 bottom.
    TDockPanel* DockPanel(int number) const { return dockPanels_[number - 1]; }
    TTrayIcon& CoolTrayIcon1() { return *tray_; }
    // The tool windows "Games" and "Users", owned by this window.
    TfrmdkGmList* frmdkGmList() const { return gmList_; }
    TfrmdkNickList* frmdkNickList() const { return nickList_; }
    // The chat's parts, there once AttachSettings ran.
    TAwayMode* awayMode() const { return away_.get(); }
    TChatEvents* chatEvents() const { return events_.get(); }
    TInputLine* inputLine() const { return input_.get(); }

    // Status bar: panel 0 the connection state, panel 1 the hints, panel 2
    // the user's lines waiting in the send queue (hidden while empty).
    void SetStatusText(int panel, const QString& text);
    QString StatusText(int panel) const;

    // Main menu.
    QAction* Savechatlog1 = nullptr;
    QAction* Reconnect1 = nullptr; // log on again at once
    QAction* Exit1 = nullptr;
    QAction* Channellist1 = nullptr;
    QAction* Autologin1 = nullptr;
    QAction* Settings1 = nullptr;
    QAction* Joinhost1 = nullptr;
    QAction* Host1 = nullptr;
    QAction* Help1 = nullptr;
    QAction* About1 = nullptr;
    QMenuBar* MainMenu1() const { return menu_; }
    // "Window": the tool windows shown, docked back, the layout reset.
    TWindowMenu* WindowMenu() const { return windowMenu_; }

    // Hints forwarded by the tool windows.
    void lbnicksMouseMove();
    void lbGamesMouseMove();

    // Applies the background and base text colours of the settings dialog.
    void SetColors();
    // The stored geometry and state, applied by the first showing.
    void SetStoredGeometry(int height, int top, int left, int width);
    void SetStoredState(Qt::WindowState state) { storedState_ = state; }

    // The docking layout in the settings key (value dockData).
    void LoadLayoutFromRegistry();
    void SaveLayoutToRegistry();

    // Handlers.
    void Channellist1Click();
    void Host1Click();          // shows the host dialog
    void JoindirectIP1Click();  // shows the direct-address dialog
    void Settings1Click();
    void Autologin1Click();
    void Help1Click();
    void About1Click();
    void CoolTrayIcon1Click();
    void CoolTrayIcon1MinimizeToTray();

    // Whether the window went to the tray rather than the task bar.
    bool InTray() const { return inTray_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyReadAloud();
    QString SpokenText(const std::string& markup) const;
    void FormCreate();
    void FormShow();
    void ShowHeldBack();
    bool FormCloseQuery();
    void BuildMenu();
    void BuildStatusBar();
    void CreateToolWindows();
    void AttachEngineToUsers();
    ChatLinks MakeChatLinks(TfrmSettings& settings);

    void WriteWindowSettings();

    Forms& forms_;
    TfrmSettings* settings_ = nullptr;
    std::unique_ptr<LobbyHttpClient> http_;
    std::unique_ptr<TChatPresenter> presenter_;
    TfrmdkGmList* gmList_ = nullptr;
    TfrmdkNickList* nickList_ = nullptr;
    std::unique_ptr<TAwayMode> away_;
    std::unique_ptr<TChatEvents> events_;
    std::unique_ptr<TInputLine> input_;
    QMenuBar* menu_ = nullptr;
    QMenu* window_ = nullptr; // filled once the tool windows exist
    TWindowMenu* windowMenu_ = nullptr;
    SpokenLines* spoken_ = nullptr;
    QMainWindow* dockSite_ = nullptr;
    TDockHandler* dockHandler_ = nullptr;
    TDockPanel* dockPanels_[4] = {nullptr, nullptr, nullptr, nullptr};
    Qt::WindowState storedState_ = Qt::WindowNoState;
    QLabel* panels_[3] = {nullptr, nullptr, nullptr};
    TTrayIcon* tray_ = nullptr;
    bool inTray_ = false;
    bool firstShow_ = true;
    bool quitting_ = false; // the close sequence waits for the lobby
    // Floating tool windows of the stored layout wait for the first showing.
    std::vector<QPointer<QWidget>> heldBack_;
};

} // namespace vantalo
