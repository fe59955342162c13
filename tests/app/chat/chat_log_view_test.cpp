// The chat log's view at any size: the last line is always reachable and
// the scroll bar shows whenever the text is taller than the view.
#include "app/chat/mainform.h"
#include "app/chat/rich_edit_url.h"
#include "app/program/program.h"
#include "support/qt_print.h"
#include "support/test_prompts.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace vantalo {
namespace {

// Lines of several lengths: some wrap to two or three rows.
std::string NthLine(int i) {
    std::string line = "<pcol=clLime>[nick" + std::to_string(i) + "]</pcol> line " + std::to_string(i);
    if (i % 3 == 1)
        for (int w = 0; w < 40; ++w) line += " word" + std::to_string(w);
    if (i % 7 == 5) line = "<b>" + line + " " + std::string(300, 'x') + "</b>";
    return line;
}

// Whether the whole text of the log, first line to last, is inside the view
// and its margins (as wide as above the first line) as it is scrolled now.
bool AllInView(const TRichEditURL& log) {
    const QRect first = log.PositionRect(0);
    const QRect last = log.PositionRect(log.TextLength() - 1);
    const int height = log.viewport()->height();
    return !first.isEmpty() && !last.isEmpty() && first.top() >= 0 &&
           last.bottom() < height - first.top();
}

// After every line: at the end the last row is wholly in view; at the
// scroll bar's minimum the first one is; and the bar shows exactly when the
// view cannot hold everything at once.
void ExpectReachable(TRichEditURL& log, const QString& where) {
    // The scroll bar shows or hides from the event loop, and the view
    // narrows or widens with it.
    QCoreApplication::processEvents();
    QScrollBar* bar = log.verticalScrollBar();
    const int height = log.viewport()->height();
    ASSERT_EQ(bar->value(), bar->maximum()) << where.toStdString();
    const QRect last = log.PositionRect(log.TextLength() - 1);
    ASSERT_FALSE(last.isEmpty()) << where.toStdString();
    EXPECT_LT(last.bottom(), height) << where.toStdString() << ": the newest row is cut";
    EXPECT_GE(last.top(), 0) << where.toStdString();

    bar->setValue(bar->minimum());
    const QRect first = log.PositionRect(0);
    EXPECT_GE(first.top(), 0) << where.toStdString();
    const bool fits = AllInView(log);
    EXPECT_EQ(bar->isVisible(), !fits) << where.toStdString();
    EXPECT_EQ(bar->minimum() < bar->maximum(), !fits) << where.toStdString();
    bar->setValue(bar->maximum());
}

class LastLine : public ::testing::TestWithParam<QSize> {};

TEST_P(LastLine, IsWhollyInViewAndTheScrollBarShowsWhenNeeded) {
    TestPrompts prompts;
    TRichEditURL log;
    log.SetPrompts(&prompts);
    log.resize(GetParam());
    log.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    for (int i = 0; i < 70; ++i) {
        log.AddRichLine(NthLine(i));
        ExpectReachable(log, QStringLiteral("%1 lines at %2x%3")
                                 .arg(i + 1)
                                 .arg(GetParam().width())
                                 .arg(GetParam().height()));
        if (testing::Test::HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LastLine,
                         ::testing::Values(QSize(300, 120), QSize(300, 97), QSize(420, 233),
                                           QSize(640, 401), QSize(900, 800), QSize(900, 860),
                                           QSize(160, 60)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

// The same in the main window at the sizes where the newest line was seen
// cut in half.
TEST(LastLineInTheMainWindow, IsReachableAtTheSizesOnceSeenCut) {
    TestPrompts prompts;
    TProgram program(prompts);
    program.forms().EndProgram = [] {};
    TfrmMain& main = program.frmMain();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    for (const QSize size : {QSize(1150, 860), QSize(1150, 800), QSize(1150, 611)}) {
        main.resize(size);
        QTest::qWait(0);
        main.rechat->ClearLog();
        for (int i = 0; i < 60; ++i) {
            main.AddRichLine(NthLine(i));
            ExpectReachable(*main.rechat, QStringLiteral("%1 lines at %2x%3")
                                              .arg(i + 1)
                                              .arg(size.width())
                                              .arg(size.height()));
            if (testing::Test::HasFailure()) return;
        }
    }
}

} // namespace
} // namespace vantalo
