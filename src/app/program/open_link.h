#pragma once
// "vantalo --open-link wa://...": the desktop hands Vantalo a game link (a
// "Join" link of a web page or another program); the game is started from
// the settings and the program ends, without logging on.
#include <QString>
#include <QStringList>

#include <optional>

namespace vantalo {

class GameLauncher;
class Prompts;

inline constexpr const char* kOpenLinkOption = "--open-link";

// The link after "--open-link" (or "--open-link=LINK"); an empty text when
// the option has none; nothing when the option is absent.
std::optional<QString> OpenLinkArgument(const QStringList& arguments);

// Starts the game program of the settings (VANTALO_CONFIG_DIR moves them)
// with the link, a Windows program through WineCommand. Never hands the
// link back to the desktop, whose handler may be this very program. A
// failure is shown in a message box and on standard error. The exit code.
int OpenLink(const QString& link, Prompts& prompts, GameLauncher& launcher);

} // namespace vantalo
