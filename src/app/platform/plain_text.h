#pragma once
// Outside text (what servers, the lobby and other players send) in places
// that Qt would read as mark-up when it looks like some: tooltips and
// notification balloons. Labels and message boxes take Qt::PlainText instead.
#include <QString>

namespace vantalo {

// A tooltip that shows the text as it is, whatever tags it holds.
QString PlainToolTip(const QString& text);
// The same for a text without blanks to wrap at (a link's target): in rows
// of at most `rowChars` characters, so the whole of it shows on the screen.
QString PlainToolTipRows(const QString& text, qsizetype rowChars = 80);

// A balloon's text as the desktop gets it. Desktop notification services
// on Linux read a balloon's body as mark-up (tags, links), so there the
// text is escaped; Windows shows it as it is.
QString BalloonText(const QString& text);
// The escape itself: &, < and >, the characters such services read as
// mark-up (quote entities are not read by all of them and would show).
QString EscapeNotificationMarkup(const QString& text);

// A long text for a one-line place (a link target in the status bar):
// at most `keep` characters, the cut said at the end.
QString ShortenedText(const QString& text, qsizetype keep = 2000);

} // namespace vantalo
