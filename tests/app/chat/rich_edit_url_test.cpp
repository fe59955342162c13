// The chat log widget: runs after AddRichLine, autoscroll, scrolling,
// selection, links, find, save.
#include "app/chat/rich_edit_url.h"
#include "app/chat/find_dialog.h"
#include "app/platform/wire.h"
#include "support/qt_print.h"
#include "support/rtf_reader.h"
#include "support/test_prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QClipboard>
#include <gtest/gtest.h>

namespace vantalo {
namespace {

using test::ReadRtf;

// One run of a log line in a form the tests can read: the style bits of a TRichEditURL::Run are
// unpacked into separate bools, so a check can name the one look it is about.
struct LogRun {
    QString text;
    QColor color;
    bool bold, italic, underline, strike;
    int size;
};

// Copies the runs of the newest line. The log must hold at least one line, since the index is
// LineCount() - 1, so callers add a line first.
std::vector<LogRun> LastLine(const TRichEditURL& log) {
    std::vector<LogRun> out;
    for (const TRichEditURL::Run& r : log.LineRuns(log.LineCount() - 1))
        out.push_back({r.text, r.color, bool(r.style & fsBold), bool(r.style & fsItalic),
                       bool(r.style & fsUnderline), bool(r.style & fsStrikeOut), r.size});
    return out;
}

// The number the widget takes holds blue, green and red from high to low, while QColor takes red
// first. So 0x75, 0x8C, 0x94 is turned round to 0x94, 0x8C, 0x75.
const QColor kText2(0x94, 0x8C, 0x75); // $00758C94

class ChatLog : public ::testing::Test {
protected:
    // The prompts object stands in for the message and file dialogs, so no test waits for a user.
    // The second colour is the one text gets when no tag gives another. The small size makes a few
    // dozen lines enough to need scrolling.
    void SetUp() override {
        log.SetPrompts(&prompts);
        log.SetColors(clBlack, 0x00758C94);
        log.resize(300, 120);
    }
    // The numbers start at 0 on each call, so a second Fill in the same test repeats the texts of
    // the first.
    void Fill(int lines) {
        for (int i = 0; i < lines; ++i) log.AddRichLine("line " + std::to_string(i));
    }
    // Declared before the log, which is given a pointer to it: members are destroyed in reverse
    // order, so the prompts outlive the log.
    TestPrompts prompts;
    TRichEditURL log;
};

TEST_F(ChatLog, AppendsStyledColouredRuns) {
    log.SetFontSizeText("10");
    log.AddRichLine("<pcol=$00758C94>[09:05:03]</pcol> <pcol=clLime>[nick] <b>bold</b> "
                    "<i><u>iu</u></i> <s>gone</s></pcol>");
    // Seven runs: stamp, nick, "bold", a blank, "iu", a blank, "gone". The blanks at 3 and 5 are
    // runs of their own because they lack the style of their neighbours.
    const auto runs = LastLine(log);
    // The blank after the timestamp looks the same, so it joins the stamp.
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0].text, "[09:05:03] ");
    EXPECT_EQ(runs[0].color, kText2);
    EXPECT_EQ(runs[1].text, "[nick] ");
    EXPECT_EQ(runs[1].color, QColor(Qt::green));
    EXPECT_FALSE(runs[1].bold);
    EXPECT_EQ(runs[2].text, "bold");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[4].text, "iu");
    EXPECT_TRUE(runs[4].italic && runs[4].underline && !runs[4].bold);
    EXPECT_EQ(runs[4].color, QColor(Qt::green));
    EXPECT_EQ(runs[6].text, "gone");
    EXPECT_TRUE(runs[6].strike);
    for (const LogRun& r : runs) EXPECT_EQ(r.size, 10) << r.text.toStdString();
    // Every colour tag in the line was closed, so the colour carried to the next line is back at
    // the default.
    EXPECT_EQ(log.CurrentColor(), clDefault);
}

TEST_F(ChatLog, WindowsCodePageTextShowsAsWritten) {
    // The literal is split after \xDF because a hex escape takes every hex digit that follows, and
    // the "e" would become part of it. The bytes DF, 80 and E9 are ß, € and é in Windows-1252.
    log.AddRichLine("Stra\xDF" "e \x80 5 \xE9t\xE9");
    EXPECT_EQ(log.LineText(log.LineCount() - 1), QString::fromUtf8("Straße € 5 été"));
}

TEST_F(ChatLog, OneParagraphPerLineAndEmptyLinesCount) {
    log.AddRichLine("one");
    log.AddRichLine("");
    log.AddRichLine("three");
    EXPECT_EQ(log.LineCount(), 3);
    EXPECT_EQ(log.toPlainText(), "one\n\nthree");
}

TEST_F(ChatLog, FontSizeThatIsNoWholeNumberUsesTheBaseSize) {
    // A whole number is not enough: 0, -3 and 100000 also fall back to 8, and so does 12 with a
    // blank before it.
    for (const char* bad : {"", "abc", "9.5", "-3", "0", "100000", " 12"}) {
        log.SetFontSizeText(bad);
        log.AddRichLine("x");
        EXPECT_EQ(LastLine(log)[0].size, 8) << bad;
    }
}

TEST_F(ChatLog, ColourCarriesOverUntilTheLogIsCleared) {
    // The tag is left open on purpose: the next line has to start in red without naming a colour,
    // and its \g then begins a second run in lime.
    log.AddRichLine("<pcol=clRed>red, not closed");
    log.AddRichLine("still red\\gnow lime");
    auto runs = LastLine(log);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, QColor(Qt::red));
    EXPECT_EQ(runs[1].color, QColor(Qt::green));

    // Clearing drops the carried colour along with the text. Otherwise the next line would come
    // out in the lime that the last one ended with.
    log.ClearLog();
    EXPECT_TRUE(log.IsEmpty());
    log.AddRichLine("default again");
    EXPECT_EQ(LastLine(log)[0].color, kText2);
    EXPECT_EQ(log.LineCount(), 1);

    // A new Text 2 colour applies to new lines.
    log.SetColors(clBlack, clWhite);
    // A colour name that is not known gives the Text 2 colour, here the white set just before and
    // not the black passed as the first colour.
    log.AddRichLine("<pcol=bogus>white");
    EXPECT_EQ(LastLine(log)[0].color, QColor(Qt::white));
}

TEST_F(ChatLog, AutoscrollFollowsTheEnd) {
    log.show();
    Fill(200);
    QScrollBar* bar = log.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());

    // A selection is replaced by the insertion point at the end.
    log.SetSelection(3, 8);
    // The view is moved to the top by hand, so only AddRichLine can have brought it back to the
    // end.
    bar->setValue(0);
    log.AddRichLine("more");
    EXPECT_FALSE(log.HasSelection());
    EXPECT_EQ(log.SelectionPosition(), log.TextLength());
    EXPECT_EQ(bar->value(), bar->maximum());
}

// The caret: where each key puts it, a selection with Shift, and that a key
// move keeps the caret in view.
TEST_F(ChatLog, KeysMoveTheCaret) {
    log.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    Fill(30); // "line 0" .. "line 29", 6 or 7 characters each
    const QString text = log.toPlainText();
    const long last = text.lastIndexOf("line 29"), prev = text.lastIndexOf("line 28");
    ASSERT_EQ(log.SelectionPosition(), log.TextLength()) << "new lines leave the caret at the end";
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        long from, to;
    } cases[] = {
        {Qt::Key_Left, {}, log.TextLength(), log.TextLength() - 1},
        {Qt::Key_Home, {}, log.TextLength(), last},
        {Qt::Key_End, {}, prev, prev + 7},
        {Qt::Key_Up, {}, last, prev},
        {Qt::Key_Down, {}, prev + 2, last + 2},
        {Qt::Key_Right, {}, last, last + 1},
        {Qt::Key_Right, Qt::ControlModifier, last, last + 5},
        {Qt::Key_Left, Qt::ControlModifier, last + 3, last},
        {Qt::Key_Left, Qt::ControlModifier, last, prev + 5},
        {Qt::Key_Home, Qt::ControlModifier, last, 0},
        {Qt::Key_End, Qt::ControlModifier, 0, log.TextLength()},
        {Qt::Key_Up, {}, 2, 0},
        {Qt::Key_Down, {}, last + 2, log.TextLength()},
    };
    for (const Case& c : cases) {
        // Equal ends make a bare caret, so each case starts without a selection and does not
        // depend on the one before.
        log.SetSelection(c.from, c.from);
        QTest::keyClick(&log, c.key, c.mods);
        EXPECT_EQ(log.SelectionPosition(), c.to) << "key " << c.key << " from " << c.from;
        EXPECT_FALSE(log.HasSelection());
    }
    // Page Up goes about a page of rows up and shows the caret's line.
    log.SetSelection(log.TextLength(), log.TextLength());
    QTest::keyClick(&log, Qt::Key_PageUp);
    // The number of lines between the caret and the last line. These lines are too short to wrap,
    // so lines and rows are the same here.
    const int rows = log.LineCount() - 1 - log.LineAt(log.SelectionPosition());
    EXPECT_GT(rows, 2);
    EXPECT_FALSE(log.PositionRect(log.SelectionPosition()).isEmpty());
    // Ctrl+Home shows the first line; Shift selects from where the caret was.
    QTest::keyClick(&log, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_FALSE(log.PositionRect(0).isEmpty());
    QTest::keyClick(&log, Qt::Key_Down, Qt::ShiftModifier);
    // Down from offset 0 lands at the start of the second line, so the line break is selected too:
    // 7 characters.
    EXPECT_EQ(log.SelectedText(), "line 0\n");
}

// While the player reads with the caret (or a selection made by keys), new
// lines come below without moving caret, selection or view; with the caret
// back at the end, or after a click, new lines are followed again.
TEST_F(ChatLog, NewLinesLeaveAReadersCaretAndSelection) {
    log.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    Fill(100);
    QScrollBar* bar = log.verticalScrollBar();
    // Twenty rows are more than the view holds, so the caret drags the view away from the end. The
    // assertion on the bar below makes sure of that, as otherwise an unmoved view would prove
    // nothing.
    for (int i = 0; i < 20; ++i) QTest::keyClick(&log, Qt::Key_Up);
    const long caret = log.SelectionPosition();
    const int place = bar->value();
    ASSERT_LT(place, bar->maximum());
    Fill(10);
    EXPECT_EQ(log.SelectionPosition(), caret);
    EXPECT_EQ(bar->value(), place);

    QTest::keyClick(&log, Qt::Key_Up, Qt::ShiftModifier);
    // Both ends are kept apart, not as start and end, because Shift+Up leaves the position before
    // the anchor and new lines must not turn the selection round.
    const long anchor = log.SelectionAnchor(), position = log.SelectionPosition();
    ASSERT_TRUE(log.HasSelection());
    Fill(10);
    EXPECT_EQ(log.SelectionAnchor(), anchor);
    EXPECT_EQ(log.SelectionPosition(), position);
    EXPECT_EQ(bar->value(), place);

    // Ctrl+End: at the end again, the log follows.
    QTest::keyClick(&log, Qt::Key_End, Qt::ControlModifier);
    log.AddRichLine("follow");
    EXPECT_EQ(log.SelectionPosition(), log.TextLength());
    EXPECT_EQ(bar->value(), bar->maximum());

    // A click puts the caret, but the log goes on following (as for a
    // mouse user before), and the click's place is not kept.
    QTest::keyClick(&log, Qt::Key_Up);
    // The Up key just before made the log hold still for a reader again, so it is the click that
    // has to bring the following back. The assertion after it checks that the click did land
    // before the end.
    QTest::mouseClick(log.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_LT(log.SelectionPosition(), log.TextLength());
    log.AddRichLine("followed");
    EXPECT_EQ(log.SelectionPosition(), log.TextLength());
    EXPECT_EQ(bar->value(), bar->maximum());
}

// The caret is drawn while the log has the focus, and not without it.
TEST(ChatLogCaret, ShowsWithTheFocus) {
    // A window with a second widget is needed so that the focus has somewhere else to go. The
    // window owns both children.
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* log = new TRichEditURL(&window);
    log->setGeometry(0, 30, 300, 120);
    window.resize(320, 160);
    window.show();
    // The window must be active, not just shown, because a widget in an inactive window does not
    // get the keyboard focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    log->AddRichLine("some text here");
    log->SetSelection(4, 4);
    const QRect at = log->PositionRect(4);
    const QColor caret = log->palette().color(QPalette::Text);
    // Counts the pixels in the exact text colour in three columns around the caret's place,
    // leaving out the top and bottom rows. Letters can have that colour too, so the count only
    // means something beside another count taken at the same place.
    const auto caretPixels = [&] {
        const QImage image = log->viewport()->grab().toImage();
        int lit = 0;
        for (int y = at.top() + 1; y < at.bottom(); ++y)
            for (int x = at.left() - 1; x <= at.left() + 1; ++x)
                if (image.pixelColor(x, y) == caret) ++lit;
        return lit;
    };
    other->setFocus();
    const int unfocused = caretPixels();
    log->setFocus();
    // The text is the same in both pictures, so the extra pixels come from the caret. A margin of
    // 3 keeps a stray pixel from passing as one.
    EXPECT_GT(caretPixels(), unfocused + 3);
}

TEST_F(ChatLog, DisabledAutoscrollKeepsPlaceAndSelection) {
    log.show();
    Fill(200);
    // Switched off only after the lines are in, so the log has already scrolled and the bar has
    // its range.
    log.SetDisableAutoscroll(true);
    QScrollBar* bar = log.verticalScrollBar();
    log.SetSelection(10, 20);
    // A third of the range is well away from both ends, so a jump in either direction would show.
    bar->setValue(bar->maximum() / 3);
    const int place = bar->value();
    // The character under a fixed point tells whether the text itself stayed, which the number on
    // the bar alone would not.
    const long topLeft = log.PositionAt(QPoint(5, 5));
    Fill(50);
    EXPECT_EQ(bar->value(), place);
    EXPECT_EQ(log.PositionAt(QPoint(5, 5)), topLeft);
    EXPECT_EQ(log.SelectionAnchor(), 10);
    EXPECT_EQ(log.SelectionPosition(), 20);

    // A selection that reaches the end does not grow with new lines.
    const long endBefore = log.TextLength();
    // The selection ends at the text's old length. It must keep that number, not stay tied to the
    // end of the text.
    log.SetSelection(5, endBefore);
    bar->setValue(place);
    log.AddRichLine("after");
    EXPECT_EQ(log.SelectionPosition(), endBefore);
    EXPECT_EQ(bar->value(), place);
}

TEST_F(ChatLog, ScrollBarCountsLinesAndTheViewShowsThem) {
    log.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    Fill(1000);
    QScrollBar* bar = log.verticalScrollBar();
    // The bar counts lines, not pixels: its value is the index of the line at the bottom of the
    // view, so 1000 lines give 999 as the last value.
    EXPECT_EQ(bar->maximum(), 999);
    EXPECT_EQ(bar->value(), 999);
    ASSERT_GT(bar->minimum(), 0);
    const QString text = log.toPlainText();
    const auto lineAt = [&](int y) {
        const long at = log.PositionAt(QPoint(8, y));
        return at < 0 ? -1 : int(text.left(at).count('\n'));
    };
    const int bottom = log.viewport()->height() - 8;
    struct Case {
        int value;
        int top, bottom; // lines shown there, -1: not checked
    } cases[] = {{999, -1, 999}, {500, -1, 500}, {bar->minimum(), 0, -1}};
    for (const Case& c : cases) {
        bar->setValue(c.value);
        if (c.top >= 0) {
            EXPECT_EQ(lineAt(6), c.top) << c.value;
        }
        if (c.bottom >= 0) {
            EXPECT_EQ(lineAt(bottom), c.bottom) << c.value;
        }
    }
    // A line longer than the view is wide wraps; the end of the log stays in view.
    bar->setValue(bar->maximum());
    log.AddRichLine(std::string(2000, 'w') + " end");
    EXPECT_EQ(log.PositionAt(QPoint(log.viewport()->width() / 2, bottom)) / 100,
              (log.TextLength() - 10) / 100);
}

TEST_F(ChatLog, MouseSelectsAcrossLinesAndCopies) {
    log.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    log.AddRichLine("<b>first</b> line");
    log.AddRichLine("second line");
    QWidget* view = log.viewport();
    // "first line" and its break take offsets 0 to 10, so 2 is the "r" and 17 the end of "second".
    // The small shift puts the point just inside the character.
    const QPoint from = log.PositionRect(2).topLeft() + QPoint(1, 2);
    const QPoint to = log.PositionRect(17).topLeft() + QPoint(1, 2);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    // The event has no changed button but the left one held down, which is what makes the move a
    // drag.
    QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    EXPECT_EQ(log.SelectedText(), "rst line\nsecond");
    QTest::keyClick(&log, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "rst line\nsecond");

    // Offset 13 is the "c" of "second", so the double click has to spread to both ends of the
    // word.
    QTest::mouseDClick(view, Qt::LeftButton, {}, log.PositionRect(13).center());
    EXPECT_EQ(log.SelectedText(), "second");
    QTest::keyClick(&log, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(log.SelectedText(), log.toPlainText());
}

// A line taller than the view: the steps of the scroll bar, the keys and
// the wheel pass through it row by row, top first when coming down onto it,
// and find brings the row of a hit into view.
TEST_F(ChatLog, ALineTallerThanTheViewScrollsRowByRow) {
    log.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    Fill(20);
    std::string tall = "start";
    for (int i = 0; i < 300; ++i) tall += " w" + std::to_string(i);
    log.AddRichLine(tall + " end");
    log.AddRichLine("after");
    const QString text = log.toPlainText();
    const long start = text.indexOf("start");
    QScrollBar* bar = log.verticalScrollBar();
    const int top = 6, bottom = log.viewport()->height() - 8;
    const auto at = [&](int y) { return log.PositionAt(QPoint(10, y)); };
    const auto key = [&](Qt::Key k) { QTest::keyClick(&log, k); };

    // Up walks the caret through the tall line row by row, each row in view.
    long was = log.SelectionPosition();
    int steps = 0;
    bool topShown = false;
    while (log.LineAt(log.SelectionPosition()) >= 20 && steps++ < 400) {
        key(Qt::Key_Up);
        const QRect row = log.PositionRect(log.SelectionPosition());
        ASSERT_FALSE(row.isEmpty());
        EXPECT_GE(row.top(), 0);
        EXPECT_LE(row.bottom(), log.viewport()->height());
        EXPECT_LT(log.SelectionPosition(), was);
        was = log.SelectionPosition();
        // Remembers whether the start of the tall line was ever at the top of the view. The slack
        // of 10 characters is there because the probe is 10 pixels in from the left.
        topShown = topShown || at(top) <= start + 10;
    }
    EXPECT_EQ(log.LineAt(log.SelectionPosition()), 19);
    EXPECT_GT(steps, 5) << "the tall line has rows";
    EXPECT_TRUE(topShown);

    key(Qt::Key_Down); // coming down onto it: its start first
    // The bar stays at 20 for as long as the view moves inside this line, so the steps after this
    // are told apart by the character at the top.
    ASSERT_EQ(bar->value(), 20);
    EXPECT_LE(at(top), start + 10);
    key(Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), 20);
    EXPECT_GT(at(top), start + 10);

    // The wheel takes the same steps.
    QWheelEvent wheel(QPointF(50, 50), log.viewport()->mapToGlobal(QPointF(50, 50)), {}, {0, 120},
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    const long beforeWheel = at(top);
    // A delta of +120 is one notch away from the user and scrolls towards the start, so the offset
    // at the top gets smaller while the bar stays at 20.
    QApplication::sendEvent(log.viewport(), &wheel);
    EXPECT_EQ(bar->value(), 20);
    EXPECT_LT(at(top), beforeWheel);

    // Dragging the bar to the end shows the end of the log.
    bar->setValue(bar->maximum());
    EXPECT_EQ(at(bottom), text.lastIndexOf("after") + 1);
    // Find brings a hit near the line's start into view.
    log.SetSelection(0, 0);
    ASSERT_TRUE(log.FDFind("w3", true, foWholeWord));
    // The view was at the end of the log and the hit is only 15 characters into the tall line, so
    // showing the line alone would not do: its first rows have to be brought in.
    const QRect hit = log.PositionRect(log.SelectionStart());
    EXPECT_FALSE(hit.isEmpty());
    EXPECT_GE(hit.top(), 0);
    EXPECT_LE(hit.bottom(), log.viewport()->height());
}

// A selection over several lines is drawn as one piece: past the end of each
// line it goes on from, to the right edge; a selection inside one line is
// drawn over its text only.
TEST_F(ChatLog, SelectionIsDrawnAcrossLineEnds) {
    log.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    log.AddRichLine("first line");
    log.AddRichLine("");
    log.AddRichLine("third line");
    log.AddRichLine("fourth");
    const QColor highlight = log.palette().color(QPalette::Active, QPalette::Highlight);
    // Reads one pixel near the right edge, beyond these short texts, in the row of the given
    // position. It has the highlight colour only if the selection is painted past the text.
    const auto rightOfLine = [&](long position) {
        const QImage image = log.viewport()->grab().toImage();
        return image.pixelColor(log.viewport()->width() - 6, log.PositionRect(position).center().y());
    };
    // The lines start at offsets 0, 11, 12 and 23. The selection runs over the ends of the first
    // two and stops at 15 inside the third, so only the first two are painted to the edge.
    log.SetSelection(6, 15); // "line", the empty line, "third"
    EXPECT_EQ(rightOfLine(0), highlight);
    EXPECT_EQ(rightOfLine(11), highlight);
    EXPECT_NE(rightOfLine(12), highlight);
    EXPECT_NE(rightOfLine(24), highlight);
    log.SetSelection(12, 17); // within "third line"
    EXPECT_NE(rightOfLine(12), highlight);
}

TEST_F(ChatLog, AddressesAreLinksThatRaiseOnURLClick) {
    log.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    QString clicked, selectedThen;
    // The selected text is copied inside the handler, because a look at it after the click could
    // not tell whether it was selected before or after the call.
    log.OnURLClick = [&](TRichEditURL* sender, const QString& url) {
        EXPECT_EQ(sender, &log);
        clicked = url;
        selectedThen = sender->SelectedText();
    };
    log.AddRichLine("see <b>http://exa</b>mple.com/a?b=1, or mail me@example.org.");
    const auto runs = LastLine(log);
    QStringList hrefs;
    for (const TRichEditURL::Run& r : log.LineRuns(log.LineCount() - 1)) hrefs << r.href;
    const QString url = "http://example.com/a?b=1";
    // The bold tag ends inside the address, which splits it into two runs, and both carry the
    // whole address so that either half opens it. The comma and the full stop after the addresses
    // are not part of them.
    EXPECT_EQ(hrefs, QStringList({"", url, url, "", "me@example.org", ""}));
    EXPECT_TRUE(runs[1].bold);
    EXPECT_TRUE(runs[1].underline);
    EXPECT_FALSE(runs[0].underline);

    // "see " takes 4 characters, so offset 6 is inside the link.
    const QPoint p = log.PositionRect(6).center();
    QTest::mouseClick(log.viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(clicked, "http://example.com/a?b=1");
    // The link's text is selected before the handler runs, and stays so.
    EXPECT_EQ(selectedThen, url);
    EXPECT_EQ(log.SelectedText(), url);

    // Emptied first, so that the address left from the click above is not taken for a new one.
    clicked.clear();
    QTest::mouseClick(log.viewport(), Qt::RightButton, {}, p);
    QTest::mouseClick(log.viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(clicked, "");

    // An error in the handler goes no further.
    log.OnURLClick = [](TRichEditURL*, const QString&) { throw std::runtime_error("boom"); };
    // There is nothing to compare here: the test fails if the exception comes out of the click.
    QTest::mouseClick(log.viewport(), Qt::LeftButton, {}, p);
}

TEST_F(ChatLog, FindsDownUpWithCaseAndWholeWord) {
    log.AddRichLine("Alpha beta alphabet");
    log.AddRichLine("gamma ALPHA");
    // Start and end are used in place of anchor and position, so the checks do not depend on which
    // end the caret is at.
    const auto sel = [&] {
        return std::pair(log.SelectionStart(), log.SelectionEnd());
    };
    // The caret at the end where new lines put it: the first Find finds
    // from the top.
    ASSERT_EQ(log.SelectionPosition(), log.TextLength());
    EXPECT_TRUE(log.FDFind("alpha", true, 0));
    EXPECT_EQ(sel(), std::pair(0L, 5L));
    EXPECT_TRUE(log.FDFind("alpha", true, 0));
    // The next hit is the first part of "alphabet", since without the whole word option a match
    // may lie inside a word.
    EXPECT_EQ(sel(), std::pair(11L, 16L));
    EXPECT_TRUE(log.FDFind("alpha", true, foWholeWord));
    EXPECT_EQ(sel(), std::pair(26L, 31L));
    EXPECT_TRUE(log.FDFind("alpha", false, foMatchCase));
    EXPECT_EQ(sel(), std::pair(11L, 16L));
    EXPECT_TRUE(prompts.asked.isEmpty());

    // Past the end the search goes on from the top and says so; upward
    // from the start, from the end.
    QStringList notes;
    log.OnNote = [&](const QString& note) { notes << note; };
    log.SetSelection(26, 31);
    // The search starts after the last hit at 26 to 31, so nothing is left below and it has to
    // wrap to the "Alpha" at 0.
    EXPECT_TRUE(log.FDFind("alpha", true, foWholeWord));
    EXPECT_EQ(sel(), std::pair(0L, 5L));
    log.SetSelection(0, 0);
    // Coming from the end, "ALPHA" at 26 is met first but differs in case, so the hit is the
    // "alpha" of "alphabet" at 11.
    EXPECT_TRUE(log.FDFind("alpha", false, foMatchCase));
    EXPECT_EQ(sel(), std::pair(11L, 16L));
    EXPECT_EQ(notes, (QStringList{"Passed the end of the chat log; found from the top.",
                                  "Passed the top of the chat log; found from the end."}));
    EXPECT_TRUE(prompts.asked.isEmpty());

    // Not in the log at all: the box, and the selection stays.
    EXPECT_FALSE(log.FDFind("delta", true, 0));
    EXPECT_EQ(sel(), std::pair(11L, 16L));
    // Exactly one box in the whole test: the hits, wrapped or not, have asked nothing.
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].kind, "message");
    EXPECT_EQ(prompts.asked[0].text, "\"delta\" could not be found.");
}

TEST_F(ChatLog, FindDialogSearchesWithItsOptions) {
    log.AddRichLine("one two One");
    // New lines leave the caret at the end; from the start the first search goes over the whole
    // text.
    log.SetSelection(0, 0);
    FindDialog* fd = log.ShowFindDialog();
    ASSERT_NE(fd, nullptr);
    EXPECT_FALSE(fd->isModal());
    EXPECT_FALSE(fd->findNextButton()->isEnabled());
    fd->findEdit()->setText("One");
    fd->matchCaseBox()->setChecked(true);
    QTest::mouseClick(fd->findNextButton(), Qt::LeftButton);
    // With the case matched, the "one" at 0 is passed over. Upwards without it, the same word
    // finds the one at 0.
    EXPECT_EQ(log.SelectionStart(), 8);
    fd->upButton()->setChecked(true);
    fd->matchCaseBox()->setChecked(false);
    EXPECT_TRUE(fd->FindNext());
    EXPECT_EQ(log.SelectionStart(), 0);
    // A second call gives the dialog that is already there and does not open another.
    EXPECT_EQ(log.ShowFindDialog(), fd);
    fd->close();
}

TEST_F(ChatLog, ContextMenuCopiesSelectsAllAndClears) {
    log.AddRichLine("<pcol=clRed>text");
    // Without a parent nobody else deletes the menu, so the caller owns it.
    std::unique_ptr<QMenu> menu(log.CreateLogMenu(nullptr));
    QStringList names;
    for (QAction* a : menu->actions()) names << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(names, QStringList({"&Copy", "-", "Select &All", "C&lear", "-", "&Find..."}));
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
    // The indexes count the separators too: 2 is Select All and 3 is Clear.
    menu->actions()[2]->trigger();
    EXPECT_EQ(log.SelectedText(), "text");
    EXPECT_TRUE(std::unique_ptr<QMenu>(log.CreateLogMenu(nullptr))->actions()[0]->isEnabled());
    menu->actions()[3]->trigger();
    EXPECT_TRUE(log.IsEmpty());
    // The line left its red open, so this shows that the menu's Clear resets the carried colour as
    // well.
    EXPECT_EQ(log.CurrentColor(), clDefault);
}

TEST_F(ChatLog, SavesRichTextWithColoursStylesAndSizes) {
    log.SetFontSizeText("12");
    log.AddRichLine("<pcol=clRed><b>Bold red</b></pcol> plain {braces} \\\\ back");
    log.SetFontSizeText("");
    log.AddRichLine("<i><u>under</u></i> <s>struck</s> Stra\xDF" "e \x80");
    log.AddRichLine("");

    QTemporaryDir dir;
    const QString path = dir.filePath("chat.rtf");
    // The answer has no extension, yet the file is looked for as chat.rtf: saving has to add it.
    prompts.fileAnswers.push_back(dir.filePath("chat"));
    ASSERT_TRUE(log.SaveChatLog());
    ASSERT_EQ(prompts.asked.back().kind, "save");
    EXPECT_EQ(prompts.asked.back().caption, "Save chat log");

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string rtf = file.readAll().toStdString();
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    // The unsigned type matters: where char is signed, a byte from 0x80 up would be negative and
    // pass the check.
    for (unsigned char ch : rtf) EXPECT_LT(ch, 0x80) << "raw byte beyond ASCII";

    const auto paras = ReadRtf(rtf);
    ASSERT_GE(paras.size(), 3u);
    ASSERT_EQ(paras[0].size(), 2u);
    EXPECT_EQ(paras[0][0].text, "Bold red");
    EXPECT_EQ(paras[0][0].color, QColor(Qt::red));
    EXPECT_TRUE(paras[0][0].bold);
    EXPECT_EQ(paras[0][0].halfPoints, 24);
    // The source has two backslashes and a pair of braces, signs that RTF uses itself. They come
    // back unchanged only if they were escaped in the file.
    EXPECT_EQ(paras[0][1].text, " plain {braces} \\\\ back");
    EXPECT_EQ(paras[0][1].color, kText2);
    EXPECT_FALSE(paras[0][1].bold);

    // The runs are "under", a blank, "struck" and the rest. An empty size text was set before this
    // line, so its size is the base of 8, or 16 half points.
    ASSERT_EQ(paras[1].size(), 4u);
    EXPECT_EQ(paras[1][0].text, "under");
    EXPECT_TRUE(paras[1][0].italic && paras[1][0].underline);
    EXPECT_EQ(paras[1][0].halfPoints, 16);
    EXPECT_EQ(paras[1][2].text, "struck");
    EXPECT_TRUE(paras[1][2].strike);
    EXPECT_EQ(paras[1][3].text, " Straße €");
    EXPECT_TRUE(paras[2].empty());

    // Replacing an existing file needs no question.
    log.AddRichLine("again");
    // This time the name has its extension, and it is used as it is.
    prompts.fileAnswers.push_back(path);
    ASSERT_TRUE(log.SaveChatLog());
    // The whole log is written again, so the three earlier paragraphs come first and the new line
    // is at index 3.
    EXPECT_EQ(ReadRtf([&] {
                  QFile f(path);
                  f.open(QIODevice::ReadOnly);
                  return f.readAll().toStdString();
              }())[3][0].text,
              "again");

    // Cancelled: nothing written; an unwritable place: an error with a message.
    EXPECT_FALSE(log.SaveChatLog());
    // The folder does not exist. SaveToFile does not create it but throws, and that is left to the
    // caller.
    EXPECT_THROW(log.SaveToFile(dir.filePath("missing/dir/chat.rtf")), std::runtime_error);
}

} // namespace
} // namespace vantalo
