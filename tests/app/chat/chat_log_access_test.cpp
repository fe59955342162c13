// The chat log for screen readers, the keyboard and the mouse: its
// accessibility interfaces queried in-process, keyboard selection, copy as
// text and HTML, triple click, dragging past the edges, and a line arriving
// in the middle of a drag.
#include "app/chat/chat_log_accessible.h"
#include "app/chat/rich_edit_url.h"
#include "support/qt_print.h"
#include "support/test_prompts.h"
#include "support/wait_until.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace vantalo {
namespace {

// Drives a real, shown chat log with key and mouse events and through Qt's accessibility
// interface, then checks the selection, the clipboard and the scroll position. Each test fills the
// log itself, and most checks rest on character positions counted over the whole text, with one
// line break between lines. Tests that use points depend on the window being laid out, so the
// fixture shows it and waits before the test starts.
class ChatLogAccess : public ::testing::Test {
protected:
    void SetUp() override {
        log.SetPrompts(&prompts);
        log.SetColors(clBlack, 0x00758C94);
        // Kept small so that the 40 or 60 lines of the drag tests overflow the view and leave room
        // to scroll.
        log.resize(320, 140);
        log.show();
        // A fatal failure in SetUp skips the test body, so no test measures positions in a window
        // that was not shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    }
    void Fill(int lines) {
        for (int i = 0; i < lines; ++i) log.AddRichLine("line " + std::to_string(i));
    }
    QWidget* view() { return log.viewport(); }
    void Move(const QPoint& to) {
        // A move changes no button, so the first button argument is NoButton; the left one is
        // passed as held, which makes this a drag. The point may lie outside the view, and the
        // event is handled before sendEvent returns.
        QMouseEvent move(QEvent::MouseMove, to, view()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(view(), &move);
    }

    // Declared before the log, which gets a pointer to it, so it is destroyed after the log.
    TestPrompts prompts;
    TRichEditURL log;
};

TEST_F(ChatLogAccess, ScreenReadersGetAReadOnlyTextWithLinesPlacesAndTheSelection) {
    log.AddRichLine("<b>[Ann]</b> hello");
    log.AddRichLine("<pcol=clRed>[Bob]</pcol> hi there");
    log.AddRichLine("third");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&log);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::EditableText);
    EXPECT_TRUE(a->state().readOnly);
    EXPECT_TRUE(a->state().multiLine);
    EXPECT_EQ(a->text(QAccessible::Name), "Chat log");
    QAccessibleTextInterface* t = a->textInterface();
    ASSERT_NE(t, nullptr);

    // The offsets used below count from here: the first line takes 0 to 10 and its break 11, the
    // second 12 to 25 and its break 26, and the third starts at 27.
    const QString all = "[Ann] hello\n[Bob] hi there\nthird";
    EXPECT_EQ(t->characterCount(), all.size());
    EXPECT_EQ(t->text(0, t->characterCount()), all);
    EXPECT_EQ(t->text(6, 17), "hello\n[Bob]");
    int start = -1, end = -1;
    // Offset 15 lies in the second line. The range returned, 12 to 27, includes the line break;
    // the last line has none, so "third" comes back without one.
    EXPECT_EQ(t->textAtOffset(15, QAccessible::LineBoundary, &start, &end), "[Bob] hi there\n");
    EXPECT_EQ(start, 12);
    EXPECT_EQ(end, 27);
    EXPECT_EQ(t->textBeforeOffset(15, QAccessible::LineBoundary, &start, &end), "[Ann] hello\n");
    EXPECT_EQ(t->textAfterOffset(15, QAccessible::LineBoundary, &start, &end), "third");
    // Offset 13 is the B; the brackets are not part of the word.
    EXPECT_EQ(t->textAtOffset(13, QAccessible::WordBoundary, &start, &end), "Bob");

    // Where a character is drawn, and which character is at a point.
    for (int offset : {0, 8, 14, 29}) {
        const QRect r = t->characterRect(offset);
        ASSERT_FALSE(r.isEmpty()) << offset;
        // The point is moved a quarter of the width left of the centre, clearly into the
        // character's left half, so rounding to the nearest gap between characters cannot give the
        // next offset.
        EXPECT_EQ(t->offsetAtPoint(r.center() - QPoint(r.width() / 4, 0)), offset);
    }
    int from = 0, to = 0;
    EXPECT_NE(t->attributes(14, &from, &to).indexOf("color:rgb(255,0,0)"), -1);
    // The red run begins at the bracket, offset 12, although the question was asked about offset
    // 14.
    EXPECT_EQ(from, 12);

    // The selection both ways.
    t->setSelection(0, 6, 11);
    EXPECT_EQ(log.SelectedText(), "hello");
    EXPECT_EQ(t->selectionCount(), 1);
    t->selection(0, &from, &to);
    EXPECT_EQ(std::pair(from, to), std::pair(6, 11));
    t->removeSelection(0);
    EXPECT_EQ(t->selectionCount(), 0);
}

// What each new line tells a screen reader (Qt hands the event on only when
// an accessibility bridge runs, which an offscreen test has not).
TEST_F(ChatLogAccess, EachNewLineIsAnnouncedAsInsertedText) {
    log.AddRichLine("<b>one</b>");
    EXPECT_EQ(LineInsertion(log, 0), (std::pair<int, QString>{0, "one"}));
    log.AddRichLine("two");
    // The line break belongs to the line that arrives after it: the second insertion starts at 3,
    // right behind "one", and brings four characters.
    EXPECT_EQ(LineInsertion(log, 1), (std::pair<int, QString>{3, "\ntwo"}));
    // The event lands exactly where the text interface has the new text.
    QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(&log)->textInterface();
    EXPECT_EQ(t->text(3, 7), "\ntwo");
}

TEST_F(ChatLogAccess, ShiftKeysSelectAndCopyGivesTextAndHtml) {
    log.AddRichLine("<pcol=clRed>red</pcol> and <b>bold</b>");
    log.AddRichLine("second line");
    log.AddRichLine("third line");
    log.setFocus();
    // An empty selection places the caret. Position 4 stays the fixed end through all the Shift
    // keys below, while the other end moves.
    log.SetSelection(4, 4); // after "red "
    QTest::keyClick(&log, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(log.SelectedText(), "and bold");
    QTest::keyClick(&log, Qt::Key_Down, Qt::ShiftModifier);
    // Down keeps the caret's horizontal place, so where it lands in the second line depends on the
    // font. The first 15 characters, "and bold\nsecond", are all that is compared.
    EXPECT_EQ(log.SelectedText().left(15), "and bold\nsecond");
    QTest::keyClick(&log, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(log.SelectedText(), "and bold\n");
    QTest::keyClick(&log, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(log.SelectedText(), "and bold");
    QTest::keyClick(&log, Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier);
    // The caret has passed over the fixed end, so the selection now runs from 0 to 4, in front of
    // it.
    EXPECT_EQ(log.SelectedText(), "red ");
    QTest::keyClick(&log, Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(log.SelectedText(), "and bold\nsecond line\nthird line");

    log.SetSelection(0, 12);
    QTest::keyClick(&log, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), "red and bold");
    const QString html = copied->html();
    EXPECT_NE(html.indexOf("color:#ff0000;\">red</span>"), -1) << html.toStdString();
    EXPECT_NE(html.indexOf("font-weight:bold;\">bold</span>"), -1) << html.toStdString();
}

TEST_F(ChatLogAccess, APrintableKeyGoesToTheInputLineWithTheFocus) {
    QWidget window;
    auto* chat = new TRichEditURL(&window);
    auto* input = new QLineEdit(&window);
    chat->setGeometry(0, 0, 200, 100);
    input->setGeometry(0, 100, 200, 20);
    chat->SetTypingTarget(input);
    chat->AddRichLine("a line");
    window.show();
    // Focus is reported for the active window alone, so the window is made active before the focus
    // checks.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    chat->setFocus();
    QTest::keyClick(chat, Qt::Key_H);
    EXPECT_EQ(QApplication::focusWidget(), input);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I);
    // Both letters must be there: the key that moved the focus is passed on to the input line, not
    // used up by the move.
    EXPECT_EQ(input->text(), "hi");
    // Keys that do something in the log stay there.
    chat->setFocus();
    QTest::keyClick(chat, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(input->text(), "hi");
    EXPECT_TRUE(chat->HasSelection());
    EXPECT_EQ(QApplication::focusWidget(), chat);
}

TEST_F(ChatLogAccess, TripleClickSelectsTheLineAndSelectionsArePrimary) {
    log.AddRichLine("first line here");
    log.AddRichLine("second line here");
    // The first line has 15 characters and a break, so the second starts at 16 and position 20 is
    // the n of "second".
    const QPoint at = log.PositionRect(20).center();
    QTest::mouseDClick(view(), Qt::LeftButton, {}, at);
    EXPECT_EQ(log.SelectedText(), "second");
    // A single click at the same place right after the double click counts as the third one and
    // widens the selection from the word to the line.
    QTest::mouseClick(view(), Qt::LeftButton, {}, at);
    EXPECT_EQ(log.SelectedText(), "second line here");
    // The selection clipboard exists on some platforms only, so the check is skipped elsewhere.
    if (QApplication::clipboard()->supportsSelection())
        EXPECT_EQ(QApplication::clipboard()->text(QClipboard::Selection), "second line here");
}

// Today's fault: a line arriving while the user drags made the selection run
// from the pointer to the end of the log.
TEST_F(ChatLogAccess, ALineArrivingDuringADragKeepsTheLogStillUntilRelease) {
    Fill(40);
    QScrollBar* bar = log.verticalScrollBar();
    // Starting five steps above the bottom makes a jump to the new line visible in the bar's
    // value.
    bar->setValue(bar->maximum() - 5);
    const int held = bar->value();
    const long first = log.PositionAt(QPoint(10, 20));
    const QPoint from(10, 20), to(60, 60);
    // Both ends are measured before the drag begins, at the scroll position that must still hold
    // when they are compared.
    const long last = log.PositionAt(to);
    QTest::mousePress(view(), Qt::LeftButton, {}, from);
    // The drag has to be under way before the line arrives; the second move then shows whether the
    // pointer still maps to the same text.
    Move(QPoint(30, 40));
    log.AddRichLine("arrives now");
    Move(to);
    EXPECT_EQ(bar->value(), held);
    const QString dragged = log.SelectedText();
    EXPECT_EQ(log.SelectionStart(), first);
    EXPECT_EQ(log.SelectionEnd(), last) << dragged.toStdString();
    QTest::mouseRelease(view(), Qt::LeftButton, {}, to);
    EXPECT_EQ(log.SelectedText(), dragged);
    EXPECT_EQ(bar->value(), bar->maximum()) << "the log follows the new lines again";
}

TEST_F(ChatLogAccess, DraggingPastTheTopKeepsScrollingWhileTheButtonIsHeld) {
    Fill(60);
    QScrollBar* bar = log.verticalScrollBar();
    const int start = bar->value();
    QTest::mousePress(view(), Qt::LeftButton, {}, QPoint(10, 30));
    Move(QPoint(10, -20)); // above the view, then still
    // No further move is sent, so the scrolling has to go on by itself while the button is held.
    // Waiting for five steps tells it apart from one step caused by the move.
    ASSERT_TRUE(test::WaitUntil([&] { return bar->value() <= start - 5; }, 5000));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, QPoint(10, -20));
    const int stopped = bar->value();
    // Lets events run for a while, so that scrolling which went on after the release would show in
    // the bar's value.
    test::Spin(200);
    EXPECT_EQ(bar->value(), stopped);
    // More than five line breaks in the selection prove that it grew along with the scrolling.
    EXPECT_GT(log.SelectedText().count('\n'), 5);
}

} // namespace
} // namespace vantalo
