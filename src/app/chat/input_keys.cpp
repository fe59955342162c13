/*
 * Carries out the keys of the input line: KeyPress routes Tab to the nick completion and the
 * arrows to the history, and its result says whether the key is used up. Return is stored in the
 * history yet reported as unhandled, so the caller must still send the text. Completion works on
 * the text split at the cursor.
 */
#include "app/chat/input_keys.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vantalo {

TInputKeys::TInputKeys(QLineEdit& memo, std::function<std::vector<std::string>()> nicks)
    : memo_(memo), nicks_(std::move(nicks)) {}

bool TInputKeys::KeyPress(const QKeyEvent& event) {
    // Return sends whatever modifier keys are held.
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        Entered(memo_.text());
        return false;
    }
    // Ctrl+Tab and the like stay the desktop's.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (event.key()) {
    case Qt::Key_Tab:
        // Shift+Tab may arrive as Tab with Shift held or as Backtab; both step backward.
        Complete(event.modifiers() & Qt::ShiftModifier);
        return true;
    case Qt::Key_Backtab:
        Complete(true);
        return true;
    case Qt::Key_Up:
        Older();
        return true;
    case Qt::Key_Down:
        Newer();
        return true;
    default:
        return false;
    }
}

void TInputKeys::Complete(bool backward) {
    const QString text = memo_.text();
    const int cursor = memo_.cursorPosition();
    const std::string before = text.left(cursor).toStdString();
    const std::string after = text.mid(cursor).toStdString();
    const auto edit = completion_.Complete(before, after, nicks_, backward);
    if (edit) SetBefore(QString::fromStdString(edit->before));
}

void TInputKeys::SetBefore(const QString& before) {
    const QString text = memo_.text();
    const int cursor = memo_.cursorPosition();
    int same = 0;
    while (same < cursor && same < before.size() && text[same] == before[same]) ++same;
    // Only the part that differs is replaced, and the text after the cursor stays. With "hi bo"
    // and a new "hi Bob", same is 3: "bo" is selected and "Bob" takes its place.
    memo_.setSelection(same, cursor - same);
    memo_.insert(before.mid(same));
}

void TInputKeys::Older() {
    if (const auto line = history_.Older(memo_.text().toStdString()))
        memo_.setText(QString::fromStdString(*line));
}

void TInputKeys::Newer() {
    if (const auto line = history_.Newer()) memo_.setText(QString::fromStdString(*line));
}

void TInputKeys::Entered(const QString& text) { history_.Add(text.toStdString()); }

} // namespace vantalo
