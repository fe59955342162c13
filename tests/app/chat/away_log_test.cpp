// The away log dialog, offscreen, with lines wider and more than it shows.
#include "app/chat/messagesform.h"
#include "support/qt_print.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace vantalo {
namespace {

QString LongLine(int i) {
    return QStringLiteral("[12:00:%1] Ann messaged you: ").arg(i, 2, 10, QLatin1Char('0')) +
           QString(300, QLatin1Char('x'));
}

TEST(AwayLog, OpensAtTheOldestLineScrolledToTheLeft) {
    TfrmMessages messages;
    for (int i = 0; i < 30; ++i) messages.AddLine(LongLine(i));
    QPlainTextEdit* memo = messages.Memo1;
    QScrollBar* across = memo->horizontalScrollBar();
    QScrollBar* down = memo->verticalScrollBar();
    auto topLine = [memo] { return memo->cursorForPosition(QPoint(2, 2)).block().text(); };

    messages.ShowLog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&messages));
    QCoreApplication::processEvents();
    ASSERT_GT(across->maximum(), 0);
    ASSERT_GT(down->maximum(), 0);
    EXPECT_EQ(across->value(), 0);
    EXPECT_EQ(down->value(), 0);
    EXPECT_EQ(topLine(), LongLine(0));

    // Open, it stays where the reader is while lines come.
    down->setValue(3);
    across->setValue(50);
    messages.AddLine(LongLine(30));
    messages.ShowLog();
    QCoreApplication::processEvents();
    EXPECT_EQ(down->value(), 3);
    EXPECT_EQ(across->value(), 50);

    // Opened again later, it starts at the start again.
    messages.close();
    messages.AddLine(LongLine(31));
    messages.ShowLog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&messages));
    QCoreApplication::processEvents();
    EXPECT_EQ(across->value(), 0);
    EXPECT_EQ(down->value(), 0);
    EXPECT_EQ(topLine(), LongLine(0));
}

} // namespace
} // namespace vantalo
