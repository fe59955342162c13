#pragma once
// The desktop's own notifications: on Linux the freedesktop notification
// service on the session bus (org.freedesktop.Notifications), which every
// common desktop runs. On Windows the tray balloon is the desktop's
// notification, and the program shows that already, so nothing more is sent.
#include <QString>

namespace vantalo {

// Sends a notification: `summary` names the sender and what happened,
// `body` is text as received (made safe here: the services read mark-up).
// Returns at once; without a notification service nothing shows.
void DesktopNotify(const QString& summary, const QString& body);

// The body as the service gets it: the start of the text (at most
// maxChars characters, the cut marked with an ellipsis), with <, >, &
// and quotes escaped.
QString NotificationBody(const QString& text, qsizetype maxChars = 100);

} // namespace vantalo
