#include "app/platform/desktop_notifier.h"

namespace vantalo {

QString NotificationBody(const QString& text, qsizetype maxChars) {
    QString start = text.size() > maxChars ? text.left(maxChars) + QChar(0x2026) : text;
    // A cut inside a surrogate pair would leave half a character.
    if (text.size() > maxChars && start.size() >= 2 && start[start.size() - 2].isHighSurrogate())
        start.remove(start.size() - 2, 1);
    QString escaped;
    escaped.reserve(start.size());
    for (QChar c : start) {
        switch (c.unicode()) {
        case '&': escaped += QStringLiteral("&amp;"); break;
        case '<': escaped += QStringLiteral("&lt;"); break;
        case '>': escaped += QStringLiteral("&gt;"); break;
        case '"': escaped += QStringLiteral("&quot;"); break;
        case '\'': escaped += QStringLiteral("&#39;"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

} // namespace vantalo
