#pragma once
// The chat log as assistive technology sees it: a read-only multi-line text
// with its lines, character places, the selection and a text-inserted event
// for every new line, so a screen reader can read the log and speak what
// arrives. The log paints itself, so without this it would be an empty box.
#include <QAccessibleWidget>
#include <QString>

#include <utility>

namespace vantalo {

class TRichEditURL;

class ChatLogAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ChatLogAccessible(TRichEditURL* log);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    // QAccessibleTextInterface: offsets count characters of the log's plain
    // text, lines joined by "\n".
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    TRichEditURL* log() const;
    // The line holding an offset as [start, end) (end before its "\n").
    bool LineRange(int offset, int* start, int* end) const;
};

// What a new line of the log inserts into its text: the offset and the
// text (the line break before it included).
std::pair<int, QString> LineInsertion(const TRichEditURL& log, int line);

// Whether assistive technology listens: the platform's word, or what the
// last activation change said (a platform may report only that). Known
// once InstallChatLogAccessibility ran.
bool AssistiveTechnologyListening();

// Makes QAccessible build a ChatLogAccessible for every chat log; once.
void InstallChatLogAccessibility();

} // namespace vantalo
