#pragma once
// Every stored setting of the program, its default, the load at the first
// showing of the log-on dialog and the four writers.
//
// While the program runs each setting lives in a control; this struct is
// only the carrier between the store and those controls. The loader fills
// one from the store and the windows copy it into their controls; before a
// writer runs, the window fills the fields that writer stores from its
// controls. Field names are the stored value names; the comment names the
// window and control the value lives in.
#include "core/chat/colors.h"
#include "core/lobby/lobby_settings.h"
#include "core/settings/registry_data.h"
#include "core/text/comma_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantalo {

enum class WindowStateValue { Normal, Minimized, Maximized };

struct SettingsValues {
    // --- log-on dialog TfrmLogin; writer L (WriteLogon) ---
    std::string Username;   // eduser (text); empty after loading: win.ini PlayerName
    std::string Channel;    // cbchan (text of the box)
    int Flag = 0;           // cbflag (item index; out of range means no selection)
    int Rank = 0;           // cbrank (item index)
    bool AutoLogin = false; // CheckBox2 "Auto-login"; also the check mark of TfrmMain's
                            // menu item Autologin1 (writer M writes the menu item's mark)
    // cbServer's items; nullopt: not stored, keep the dialog's built-in entries.
    std::optional<StringList> ServerList;
    std::string Server; // cbServer (text of the box)

    // --- settings dialog TfrmSettings; writer S (WriteSettings) ---
    TColor colBackground = 0;                 // colBackground
    TColor colText1 = 14074262;               // colText1
    TColor colText2 = 7703700;                // colText2
    TColor colPrivate = 7335633;              // colPrivate
    TColor colActions = 10794749;             // colActions
    TColor colJoins = 13559276;               // colJoins
    TColor colParts = 14475461;               // colParts
    TColor colQuits = 11523313;               // colQuits
    bool EnableTimestamps = true;             // cbTimeStamps "Timestamps"
    bool ShowJoins = true;                    // cbJoins
    bool ShowParts = true;                    // cbParts
    bool ShowQuits = true;                    // cbQuits
    std::string TimeStampFormat = "hh:nn:ss"; // edTimeStamp
    std::string BuddySound;                   // edsndBuddy
    std::string HiLiteSound;                  // edsndHiLite
    std::string MsgSound;                     // edsndMsg
    std::string HostAwayText;                 // edHostGameAway
    std::string JoinAwayText;                 // edJoinGameAway
    bool JoinGameAway = false;                // cbJoinGameAway
    bool HostGameAnn = true;                  // cbHostGameAnn
    bool AwayAnnounce = false;                // cbAwayAnnounce
    bool HostGameAway = false;                // cbHostGameAway
    bool GetIP = true;                        // cbGetIP
    bool ResumeAnnounce = false;              // cbResumeAnnounce
    bool SendAwayPriv = false;                // cbSendAwayPriv
    bool SendAwayHiLite = false;              // cbSendAwayHiLite
    StringList Buddies;                       // lbBuddies (also written by C)
    std::string FntSize = "8";                // edFntSize (text of the box)
    bool Blink = false;                       // cbBlink
    std::string Waexe;                        // edExe
    bool DisableScroll = false;               // cbDisableScroll
    bool AutoReconnect = true;                // cbAutoReconnect
    std::string TextEncoding = "windows-1252"; // cbTextEncoding (text of the box)
    std::int32_t ChatLogLines = 50000;         // edLogLines (lines the chat log keeps)
    // cbReadAloud: -1 not chosen (the important lines with a screen reader,
    // nothing without), 0 nothing, 1 private messages and highlights, 2 every line.
    std::int32_t ReadAloud = -1;
    bool Notifications = true;                 // cbNotifications "Desktop notifications"
    bool StripCodes = false;                   // cbStripCodes "Strip colour codes"

    // --- main window TfrmMain; writer C (WriteClose) ---
    std::int32_t Pos1 = 469;                                 // height
    std::optional<std::int32_t> Pos2;                        // top; nullopt: centred
    std::optional<std::int32_t> Pos3;                        // left; nullopt: centred
    std::int32_t Pos4 = 702;                                 // width
    WindowStateValue WindowState = WindowStateValue::Normal; // applied when shown

    // --- lobby values without a control; each loads when it exists ---
    // Written by C only while absent, so a fresh file lists them for editing
    // by hand and an edit is never replaced by a later close.
    LobbySettings Lobby;
};

// One value that could not be loaded. The error line for the chat log is
// the program-wide form with `message` and `typeName`; ErrorText() adds the
// value's name so the user can find it.
struct SettingsLoadError {
    std::string valueName;
    std::string message; // e.g. "'x' is not a valid boolean value"
    std::string typeName = "EConvertError";
    std::string ErrorText() const { return message + " (setting " + valueName + ")"; }
    // The value as it was stored, and the stored form of the default that
    // took its place (no type: none to store, as for a missing position).
    RegEntry failed;
    RegEntry replacement;
};

struct SettingsLoadResult {
    SettingsValues values;
    std::vector<SettingsLoadError> errors; // in load order
    bool usernameStored = false;           // the Username group was present
};

// Loads every group whose test value exists. A value that fails to convert
// is reported and keeps its default; loading goes on with the next value.
// Failed values that exist in the store are marked so the writers leave them
// alone while the default is still in place. An empty user name is then
// filled from win.ini's PlayerName (`winIniPath`; app/platform/settings_locations.h
// says where it is).
SettingsLoadResult LoadSettings(SettingsStore& store, const std::string& winIniPath);

// Stores the replacement of each value that failed to load, unless the
// value has been changed since (by a writer or by hand), so a bad value is
// reported once and does not come back at every start.
void ReplaceFailedValues(SettingsStore& store, const std::vector<SettingsLoadError>& errors);

// Writer L: Username, Channel, ServerList, Server, Flag, Rank, AutoLogin
// (all text). Throws on the first failing write (the dialog shows
// "Cannot access registry.").
void WriteLogon(SettingsStore& store, const SettingsValues& v);
// Writer S, in its order (colours as integers, the rest as text).
void WriteSettings(SettingsStore& store, const SettingsValues& v);
// Writer M: AutoLogin from the menu item's new check mark.
void WriteAutoLogin(SettingsStore& store, bool checked);
// Writer C: unless v.WindowState is Maximized, Pos1..Pos4 and Buddies;
// then WindowState; then each lobby value of v.Lobby that is not stored yet.
// Pos2/Pos3 must be filled (nullopt writes 0).
void WriteClose(SettingsStore& store, const SettingsValues& v);

const char* WindowStateText(WindowStateValue s); // "Maximized", "Minimized", "Normal"

} // namespace vantalo
