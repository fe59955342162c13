#pragma once
// Which program opens links of a URL scheme, so a link nobody handles can
// be reported instead of vanishing; and the shell's "open" for a link.
// Linux: the desktop's MIME application rules (mimeapps.list defaults, then
// added associations, then any entry that lists the type). Windows: the
// scheme's class in the registry (AssocQueryString).
#include <QString>

#include <string>

namespace vantalo {

// Linux: the desktop entry's file name (for example
// "vantalo-open-link.desktop") that handles "x-scheme-handler/<scheme>";
// Windows: the handler program's path. Empty when none does.
QString SchemeHandler(const QString& scheme);

// Whether the handler is Vantalo's own for "wa://" links: it starts the game
// from the settings, so it cannot help when no game program is set.
bool IsOwnLinkHandler(const QString& handler);
inline constexpr const char* kOwnLinkHandler = "vantalo-open-link.desktop";

// Hands the link, exactly as it is, to the program that opens its scheme
// (xdg-open through QDesktopServices; ShellExecuteW on Windows).
bool OpenWithShell(const std::string& link);

} // namespace vantalo
