#pragma once
// The settings dialog. Its controls are the program's live preferences:
// other windows read them at the moment of use. "OK" stores them (writer S)
// and applies the base colours; closing by the title bar keeps the edits in
// force without storing them. It also owns the program's one sound player.
#include "app/platform/sound_player.h"
#include "core/settings/settings_values.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace vantalo {

class ColorBox;

// The range of "Lines kept in the chat log".
inline constexpr int kMinLogLines = 100;
inline constexpr int kMaxLogLines = 10000000;

class Prompts;
class SettingsStore;

class TfrmSettings : public QDialog {
    Q_OBJECT
  public:
    TfrmSettings(SettingsStore& store, Prompts& prompts, QWidget* parent = nullptr);

    // Copies the fields this dialog holds from/to a settings carrier.
    void setValues(const SettingsValues& v);
    void getValues(SettingsValues& v) const;

    // The shared player: every notification sound of the program goes here.
    SoundPlayer mp;

    // Applies the background and base text colours to the chat log, input
    // line, user list and game list; the main window assigns it.
    std::function<void()> SetColors;
    // Error lines for the chat log (a failed save, a sound that cannot
    // play): the message and the type name of the part that failed.
    std::function<void(const QString& message, const QString& typeName)> OnError;

    // "Colors"
    QTabWidget* PageControl1;
    ColorBox* colBackground;
    ColorBox* colText1;
    ColorBox* colText2;
    ColorBox* colPrivate;
    ColorBox* colActions;
    ColorBox* colJoins;
    ColorBox* colParts;
    ColorBox* colQuits;
    // "Buddies"
    QListWidget* lbBuddies;
    QPushButton* Button9; // Add
    QPushButton* Button8; // Delete
    // "Display"
    QCheckBox* cbTimeStamps;
    QLineEdit* edTimeStamp;
    QCheckBox* cbJoins;
    QCheckBox* cbParts;
    QCheckBox* cbQuits;
    QComboBox* edFntSize;
    QCheckBox* cbBlink;
    QCheckBox* cbNotifications;
    QCheckBox* cbDisableScroll;
    QCheckBox* cbStripCodes;
    QCheckBox* cbAutoReconnect;
    // "Lines kept in the chat log: ": the oldest lines go past it.
    QSpinBox* edLogLines;
    // "Text encoding": the code page of text that is not UTF-8, and of what
    // is sent (the names of TextEncodingName; a change applies at once).
    QComboBox* cbTextEncoding;
    // "Read aloud": what a screen reader says of the chat without the focus
    // moving (ReadAloud: nothing, private messages and highlights, every
    // line); the note says when no screen reader listens.
    QComboBox* cbReadAloud;
    QLabel* lblReadAloudNote;
    // The choice as it applies now: the player's, or the default.
    int ReadAloudChoice() const;
    // "Sounds": field, test ">" and browse "..." for buddy, highlight, message
    QLineEdit* edsndBuddy;
    QLineEdit* edsndHiLite;
    QLineEdit* edsndMsg;
    QPushButton* Button2;
    QPushButton* Button6;
    QPushButton* Button7;
    QPushButton* Button5;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button10; // Stop sounds
    // "Games"
    QCheckBox* cbHostGameAnn;
    QCheckBox* cbHostGameAway;
    QLineEdit* edHostGameAway;
    QCheckBox* cbGetIP;
    QCheckBox* cbJoinGameAway;
    QLineEdit* edJoinGameAway;
    QLineEdit* edExe;
    QPushButton* Button11;
    // "Away"
    QCheckBox* cbAwayAnnounce;
    QCheckBox* cbResumeAnnounce;
    QCheckBox* cbSendAwayPriv;
    QCheckBox* cbSendAwayHiLite;

    QPushButton* Button1; // OK

    // Handlers, public so the program and tests can run them as the user would.
    void Button1Click();
    void Button9Click();
    void Button8Click();
    void TestSound(QLineEdit* field);   // ">"
    void BrowseSound(QLineEdit* field); // "..."
    void Button10Click();
    void Button11Click();
    void mpNotify();

  protected:
    void showEvent(QShowEvent* event) override; // FormShow

  private:
    void buildColors();
    void buildBuddies();
    void buildDisplay();
    void buildSounds();
    void buildGames();
    void buildAway();
    void reportError(const QString& message, const QObject& source);
    void ShowReadAloudNote();

    SettingsStore& store_;
    // The player chose what is read aloud (else the default applies and
    // -1 is stored).
    bool readAloudChosen_ = false;
    Prompts& prompts_;
};

} // namespace vantalo
