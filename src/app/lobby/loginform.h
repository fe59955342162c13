#pragma once
// The log-on dialog: the first window, the application's main window, and
// afterwards (hidden) the keeper of the current lobby choices.
#include <QDialog>
#include <QTimer>

#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantalo {

struct Forms;
class LobbyHttpClient;

class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    // Outer window heights of the two layouts; the client area is the outer
    // height less the title bar and borders.
    static constexpr int kCollapsedHeight = 282;
    static constexpr int kExpandedHeight = 378;
    static constexpr int kFrameHeight = 30;
    static constexpr int kClientWidth = 302;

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
    // window's engine. Throws, with the text to show, when the lobby cannot
    // be reached or refuses.
    void ConnectThroughLobby();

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
    void LoadSettings();
    void SaveLogon();

    Forms& forms_;
    std::unique_ptr<LobbyHttpClient> http_;
    bool optionsShown_ = false;
    bool busy_ = false;
};

} // namespace vantalo
