#include "app/platform/desktop_notifier.h"

#include "app/platform/plain_text.h"

namespace vantalo {

QString NotificationBody(const QString& text, qsizetype maxChars) {
    QString start = text.size() > maxChars ? text.left(maxChars) + QChar(0x2026) : text;
    // A cut inside a surrogate pair would leave half a character.
    if (text.size() > maxChars && start.size() >= 2 && start[start.size() - 2].isHighSurrogate())
        start.remove(start.size() - 2, 1);
    return EscapeNotificationMarkup(start);
}

} // namespace vantalo
