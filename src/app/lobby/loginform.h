#pragma once
// The log-on dialog: the first window, the application's main window, and
// afterwards (hidden) the keeper of the current lobby choices.
#include "core/settings/settings_values.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantalo {

struct Forms;
class LobbyHttpClient;
struct LogonAnswer;

class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    // Outer window heights of the two layouts; the client area is the outer
    // height less the title bar and borders.
    static constexpr int kCollapsedHeight = 282;
    static constexpr int kExpandedHeight = 378;
    static constexpr int kFrameHeight = 30;
    static constexpr int kClientWidth = 302;
    // Added below when the note on a held-back auto-login shows.
    static constexpr int kHeldBackHeight = 48;

    explicit TfrmLogin(Forms& forms, QWidget* parent = nullptr);
    ~TfrmLogin() override;

    // Controls, under the names the rest of the program knows them by.
    QLabel* Image1 = nullptr;
    QComboBox* cbServer = nullptr;
    QPushButton* Button4 = nullptr; // Update
    QLineEdit* eduser = nullptr;
    QComboBox* cbchan = nullptr;
    QLabel* lblFlag = nullptr;
    QComboBox* cbflag = nullptr;
    QLabel* lblRank = nullptr;
    QComboBox* cbrank = nullptr;
    QCheckBox* CheckBox2 = nullptr; // Auto-login
    QPushButton* Button1 = nullptr; // OK
    QPushButton* Button2 = nullptr; // Cancel
    QPushButton* Button3 = nullptr; // Options
    QFrame* bvlButtons = nullptr;
    QLabel* lblHeldBack = nullptr;  // why auto-login did not start
    QTimer Timer1;                  // auto-login, one shot

    // Set when created, cleared at the end of the first complete showing.
    bool FirstShow = true;
    bool OptionsShown() const { return optionsShown_; }
    // The outer height of the current layout.
    int OuterHeight() const { return height() + kFrameHeight; }

    // The lobby choices, as wire text.
    std::string ServerText() const;
    std::string Channel() const;
    void SetChannel(const std::string& channel);
    std::string UserName() const;
    int FlagIndex() const;
    int RankIndex() const;

    // Handlers.
    void Button1Click(); // OK: the log-on
    void Button2Click(); // Cancel
    void Button3Click(); // Options
    void Button4Click(); // Update: the server list
    void Image1Click();
    void Timer1Timer();

    // Asks the lobby for the IRC server and starts connecting the main
    // window's engine once the answer is in; then `done` gets an empty
    // text, or the text to show when the lobby cannot be reached or refuses.
    // With `stillWanted` returning false by the time the answer is in,
    // nothing connects (and `done` gets an empty text).
    void ConnectThroughLobby(std::function<void(const std::string& failure)> done,
                             std::function<bool()> stillWanted = {});

    // Whether a lobby request of this dialog is under way.
    bool Busy() const { return busy_; }
    // The log-on client.
    LobbyHttpClient& http() { return *http_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void SetLayout(bool expanded);
    void LogOn();
    void Connect(const LogonAnswer& parsed);
    void LoadSettings();
    void SaveLogon();
    void ShowMessageLater(const QString& text);

    Forms& forms_;
    std::unique_ptr<LobbyHttpClient> http_;
    bool optionsShown_ = false;
    bool busy_ = false;
    // Values that did not load at the first showing; the next save replaces them.
    std::vector<SettingsLoadError> failedValues_;
};

} // namespace vantalo
