/*
 * Presents the chat log to assistive technology as read-only, multi-line text and announces its
 * changes. Once InstallChatLogAccessibility has run, Qt gets a ChatLogAccessible for a log widget
 * from the factory, and that object answers queries straight from the widget without keeping a
 * copy. Offsets count characters from the start of the log, with one for each line break between
 * lines; queries and announcements must agree on that. The Announce methods do nothing unless
 * AssistiveTechnologyListening is true.
 */
#include "app/chat/chat_log_accessible.h"

#include "app/chat/rich_edit_url.h"
#include "core/chat/markup.h"

#include <QScrollBar>

#include <algorithm>

namespace vantalo {

namespace {

// Whether assistive technology listens: the platform's word, or what the
// last activation change said (a platform may report only that).
bool g_listening = false;

// Qt calls this when assistive technology is switched on or off; it feeds the flag above.
class ListeningWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override { g_listening = active; }
};

bool Listening() { return AssistiveTechnologyListening(); }

// Qt offers class names to the installed factories, and a null result lets it go on to another
// one. The string has to match the widget's meta-object name, namespace included, or the log falls
// back to a plain widget interface.
QAccessibleInterface* ChatLogFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("vantalo::TRichEditURL") && object && object->isWidgetType())
        if (auto* log = qobject_cast<TRichEditURL*>(object)) return new ChatLogAccessible(log);
    return nullptr;
}

} // namespace

bool AssistiveTechnologyListening() { return g_listening || QAccessible::isActive(); }

// The static initialiser runs once, so repeated calls install nothing twice. The watch is static
// as well because Qt keeps the pointer to it.
void InstallChatLogAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(ChatLogFactory);
        static ListeningWatch watch;
        QAccessible::installActivationObserver(&watch);
        return true;
    }();
    (void)installed;
}

ChatLogAccessible::ChatLogAccessible(TRichEditURL* log)
    : QAccessibleWidget(log, QAccessible::EditableText) {}

// The cast holds because the constructor accepts nothing but a TRichEditURL.
TRichEditURL* ChatLogAccessible::log() const { return static_cast<TRichEditURL*>(widget()); }

// Qt finds the text methods through this call. The cast to the text interface must come before the
// conversion to void*, since that base may lie at another address within the object than this.
void* ChatLogAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ChatLogAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    s.selectableText = true;
    s.focusable = true;
    return s;
}

// The value is the whole log as plain text. A name set on the widget wins; "Chat log" fills in
// when there is none.
QString ChatLogAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return log()->toPlainText();
    QString s = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && s.isEmpty()) s = QStringLiteral("Chat log");
    return s;
}

void ChatLogAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !log()->HasSelection()) return;
    *startOffset = static_cast<int>(log()->SelectionStart());
    *endOffset = static_cast<int>(log()->SelectionEnd());
}

int ChatLogAccessible::selectionCount() const { return log()->HasSelection() ? 1 : 0; }

// There is at most one selection, so adding one simply sets it, and index 0 is the one the other
// selection methods accept.
void ChatLogAccessible::addSelection(int startOffset, int endOffset) {
    log()->SetSelection(startOffset, endOffset);
}

// Collapses the selection onto the cursor, so cursorPosition gives the same offset before and
// after.
void ChatLogAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) log()->SetSelection(log()->SelectionPosition(), log()->SelectionPosition());
}

void ChatLogAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) log()->SetSelection(startOffset, endOffset);
}

int ChatLogAccessible::cursorPosition() const { return static_cast<int>(log()->SelectionPosition()); }

void ChatLogAccessible::setCursorPosition(int position) { log()->SetCaretFromAssistant(position); }

// Both offsets are clamped to the log, and a negative end means up to the end. With lines "ab" and
// "cd", the range 1 to 4 takes "b" and the break from the first line and "c" from the second.
QString ChatLogAccessible::text(int startOffset, int endOffset) const {
    const int count = characterCount();
    startOffset = std::clamp(startOffset, 0, count);
    endOffset = endOffset < 0 ? count : std::clamp(endOffset, startOffset, count);
    if (startOffset == endOffset) return {};
    // Only the lines the range touches are read.
    QString out;
    const int first = log()->LineAt(startOffset);
    for (int line = first; line >= 0 && line < log()->LineCount(); ++line) {
        const long lineStart = log()->LineStartPosition(line);
        if (lineStart >= endOffset) break;
        QString text = log()->LineText(line);
        // Every line but the last carries a break, which keeps the pieces in step with
        // LineStartPosition.
        if (line + 1 < log()->LineCount()) text += QLatin1Char('\n');
        const long from = std::max<long>(startOffset, lineStart) - lineStart;
        const long to = std::min<long>(endOffset, lineStart + text.size()) - lineStart;
        out += text.mid(from, to - from);
    }
    return out;
}

// Gives the line's range without its break: for "ab" and "cd", offset 4 yields 3 to 5. An offset
// outside the log is clamped to its nearest end. An empty log returns false and leaves the outputs
// untouched, so callers set them beforehand.
bool ChatLogAccessible::LineRange(int offset, int* start, int* end) const {
    if (log()->IsEmpty()) return false;
    const int line = log()->LineAt(std::clamp<long>(offset, 0, log()->TextLength()));
    *start = static_cast<int>(log()->LineStartPosition(line));
    *end = *start + static_cast<int>(log()->LineText(line).size());
    return true;
}

// Lines and paragraphs are the same here, and other boundaries go to Qt's own version. The outputs
// start at -1, which stays when there is no text. For "ab" and "cd", offset 1 gives 0 to 3, break
// included, while offset 4 gives 3 to 5, as no break follows the last line.
QString ChatLogAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType type,
                                        int* startOffset, int* endOffset) const {
    if (type != QAccessible::LineBoundary && type != QAccessible::ParagraphBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
    *startOffset = *endOffset = -1;
    int start = 0, end = 0;
    if (!LineRange(offset, &start, &end)) return {};
    // A line includes its line break, as text views report it.
    if (end < characterCount()) ++end;
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
}

QString ChatLogAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType type,
                                            int* startOffset, int* endOffset) const {
    if (type != QAccessible::LineBoundary && type != QAccessible::ParagraphBoundary)
        return QAccessibleTextInterface::textBeforeOffset(offset, type, startOffset, endOffset);
    *startOffset = *endOffset = -1;
    int start = 0, end = 0;
    if (!LineRange(offset, &start, &end) || start == 0) return {};
    // One before the line's start is the break that ends the previous line, so the lookup lands
    // there: from offset 4 in "ab" and "cd" it asks for offset 2.
    return textAtOffset(start - 1, type, startOffset, endOffset);
}

QString ChatLogAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType type,
                                           int* startOffset, int* endOffset) const {
    if (type != QAccessible::LineBoundary && type != QAccessible::ParagraphBoundary)
        return QAccessibleTextInterface::textAfterOffset(offset, type, startOffset, endOffset);
    *startOffset = *endOffset = -1;
    int start = 0, end = 0;
    if (!LineRange(offset, &start, &end) || end >= characterCount()) return {};
    // The end is the offset of the break, so one further is the start of the next line: from
    // offset 1 in "ab" and "cd", end is 2 and the lookup uses 3.
    return textAtOffset(end + 1, type, startOffset, endOffset);
}

int ChatLogAccessible::characterCount() const { return static_cast<int>(log()->TextLength()); }

// Qt expects screen coordinates, so the viewport's position is mapped and the size kept.
// offsetAtPoint goes the opposite way and answers -1 outside the viewport.
QRect ChatLogAccessible::characterRect(int offset) const {
    const QRect at = log()->PositionRect(offset);
    if (at.isEmpty()) return {};
    return QRect(log()->viewport()->mapToGlobal(at.topLeft()), at.size());
}

int ChatLogAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint inView = log()->viewport()->mapFromGlobal(point);
    if (!log()->viewport()->rect().contains(inView)) return -1;
    return static_cast<int>(log()->PositionAt(inView));
}

void ChatLogAccessible::scrollToSubstring(int startIndex, int) { log()->EnsureVisible(startIndex); }

QString ChatLogAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // The run under the offset: its colour and style.
    *startOffset = *endOffset = offset;
    int start = 0, end = 0;
    if (!LineRange(offset, &start, &end)) return {};
    long at = start;
    // Walks the runs until one ends beyond the offset. On a line starting at 10 with runs "ab" and
    // "cde", offset 12 is past the first run, which ends at 12, and yields 12 to 15. An offset on
    // the break or at the end of the log matches no run and returns no attributes.
    for (const TRichEditURL::Run& run : log()->LineRuns(log()->LineAt(offset))) {
        const long runEnd = at + run.text.size();
        if (offset < runEnd) {
            *startOffset = static_cast<int>(at);
            *endOffset = static_cast<int>(runEnd);
            QString a = QStringLiteral("color:rgb(%1,%2,%3);")
                            .arg(run.color.red())
                            .arg(run.color.green())
                            .arg(run.color.blue());
            if (run.background.isValid())
                a += QStringLiteral("background-color:rgb(%1,%2,%3);")
                         .arg(run.background.red())
                         .arg(run.background.green())
                         .arg(run.background.blue());
            if (run.style & fsBold) a += QStringLiteral("font-weight:bold;");
            if (run.style & fsItalic) a += QStringLiteral("font-style:italic;");
            if (run.style & fsUnderline) a += QStringLiteral("text-underline-style:solid;");
            if (run.style & fsStrikeOut) a += QStringLiteral("text-line-through-type:single;");
            return a;
        }
        at = runEnd;
    }
    return {};
}

// The log's announcements, next to the interface they speak through.

std::pair<int, QString> LineInsertion(const TRichEditURL& log, int line) {
    // The new line and the break before it.
    QString text = log.LineText(line);
    // For "cd" added below "ab" the line starts at 3, but the break before it is new too, so the
    // insertion is reported at 2 with the break in front. The first line has no break to add.
    int at = static_cast<int>(log.LineStartPosition(line));
    if (line > 0) {
        text.prepend(QLatin1Char('\n'));
        --at;
    }
    return {at, text};
}

// The line must already be in the log, as its text and position are read from there. Testing for a
// listener first spares that work when nobody is listening.
void TRichEditURL::AnnounceLine(int line) {
    if (!Listening() || line < 0) return;
    const auto [at, text] = LineInsertion(*this, line);
    QAccessibleTextInsertEvent inserted(this, at, text);
    QAccessible::updateAccessibility(&inserted);
}

void TRichEditURL::AnnounceCaret() {
    if (!Listening()) return;
    QAccessibleTextCursorEvent moved(this, static_cast<int>(SelectionPosition()));
    QAccessible::updateAccessibility(&moved);
}

void TRichEditURL::AnnounceSelection() {
    if (!Listening()) return;
    QAccessibleTextSelectionEvent changed(this, static_cast<int>(SelectionStart()),
                                          static_cast<int>(SelectionEnd()));
    // The event's constructor takes the selection's end as the cursor; this replaces it with the
    // log's real position, which can be the start when selecting backwards.
    changed.setCursorPosition(static_cast<int>(SelectionPosition()));
    QAccessible::updateAccessibility(&changed);
}

} // namespace vantalo
