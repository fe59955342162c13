#pragma once
// Which desktop entry opens links of a URL scheme, by the desktop's MIME
// application rules (mimeapps.list defaults, then added associations, then
// any entry that lists the type), so a link nobody handles can be reported
// instead of vanishing.
#include <QString>

namespace vantalo {

// The desktop entry's file name (for example "vantalo-open-link.desktop")
// that handles "x-scheme-handler/<scheme>", or empty when none does.
QString SchemeHandler(const QString& scheme);

// Vantalo's own entry for "wa://" links: it starts the game from the
// settings, so it cannot help when no game program is set.
inline constexpr const char* kOwnLinkHandler = "vantalo-open-link.desktop";

} // namespace vantalo
