#pragma once
// The direct-address dialog: the user composes a game link by hand, to join
// a host by address or to host without the lobby.
#include <QDialog>

#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantalo {

struct GameSite;
struct DirectLinkFields;
class TumValidEdit;

class TfrmJoinGame : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kClientWidth = 289;
    static constexpr int kClientHeight = 286;

    explicit TfrmJoinGame(GameSite& site, QWidget* parent = nullptr);
    ~TfrmJoinGame() override;

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr; // host
    QLabel* Label2 = nullptr;
    TumValidEdit* Edit2 = nullptr; // port
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label3 = nullptr;
    TumValidEdit* Edit3 = nullptr; // game ID
    QLabel* Label4 = nullptr;
    QLineEdit* Edit4 = nullptr; // scheme
    QLabel* Label5 = nullptr;
    QLineEdit* Edit5 = nullptr;     // the link, for copying
    QPushButton* Button3 = nullptr; // Copy
    QPushButton* Button1 = nullptr; // Go
    QPushButton* Button2 = nullptr; // Close

    void updatelink();
    void Edit1Change() { updatelink(); }
    void Button1Click(); // Go
    void Button2Click(); // Close
    void Button3Click(); // Copy
    void Edit2Click();   // click into the port field

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    DirectLinkFields Fields() const;

    GameSite& site_;
};

} // namespace vantalo
