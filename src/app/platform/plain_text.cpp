/*
 * Makes outside text show literally where tags might be read, by escaping it, and cuts text too
 * long for one line.
 */
#include "app/platform/plain_text.h"

#include <QTextDocument>

namespace vantalo {

QString PlainToolTip(const QString& text) {
    // Returned unescaped: Qt shows such text as plain, so entities would be visible.
    if (!Qt::mightBeRichText(text)) return text;
    // Escaped inside a block of our own: the tags show as text, and line
    // breaks and runs of blanks stay as they were.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

QString PlainToolTipRows(const QString& text, qsizetype rowChars) {
    if (text.size() <= rowChars) return PlainToolTip(text);
    QString rows;
    for (qsizetype at = 0; at < text.size(); at += rowChars) {
        if (at > 0) rows += QStringLiteral("<br>");
        // Cut before escaping, so no entity is split: 200 characters at 80 give rows of 80, 80 and
        // 40.
        rows += text.mid(at, rowChars).toHtmlEscaped();
    }
    return QStringLiteral("<p style=\"white-space:pre\">") + rows + QStringLiteral("</p>");
}

QString EscapeNotificationMarkup(const QString& text) {
    QString escaped = text;
    // The ampersand goes first; later it would escape the entities written for the angle brackets.
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    escaped.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    escaped.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return escaped;
}

QString BalloonText(const QString& text) {
#ifdef Q_OS_WIN
    return text;
#else
    return EscapeNotificationMarkup(text);
#endif
}

QString ShortenedText(const QString& text, qsizetype keep) {
    if (text.size() <= keep) return text;
    // The note comes on top of keep: 2500 characters become the first 2000 plus the note.
    return text.left(keep) + QStringLiteral("... (%1 characters in all)").arg(text.size());
}

} // namespace vantalo
