// The chat log against what other players send to mislead or drown the
// player: links whose text hides where they go, text in the background
// colour, floods of lines, links the desktop cannot open.
#include "app/chat/find_dialog.h"
#include "app/chat/mainform.h"
#include "app/chat/rich_edit_url.h"
#include "app/program/program.h"
#include "app/settings/preferform.h"
#include "support/qt_print.h"
#include "support/test_prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace vantalo {
namespace {

class ChatLogHostileTest : public ::testing::Test {
protected:
    ChatLogHostileTest() : program(prompts) {
        program.forms().EndProgram = [] {};
        main().resize(700, 500);
        main().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main()));
    }
    TfrmMain& main() { return program.frmMain(); }
    TRichEditURL& log() { return *main().rechat; }
    TfrmSettings& settings() { return *program.forms().frmSettings; }

    void MoveTo(const QPoint& at) {
        QMouseEvent move(QEvent::MouseMove, at, log().viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(log().viewport(), &move);
    }
    // Pixels of the drawn log inside a rectangle that differ from its background.
    int InkIn(const QRect& rect) {
        log().viewport()->repaint();
        const QImage image = log().viewport()->grab().toImage();
        const QRgb background = image.pixel(image.width() - 2, image.height() - 2);
        int ink = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.valid(x, y) && image.pixel(x, y) != background) ++ink;
        return ink;
    }
    QRect RangeRect(long start, long length) {
        return log().PositionRect(start).united(log().PositionRect(start + length - 1));
    }

    TestPrompts prompts;
    TProgram program;
};

TEST_F(ChatLogHostileTest, ALinkShowsItsWholeTargetAndNoPartOfItIsHidden) {
    // Part of the address in the log's own background colour (black), and
    // a link of underscores in it over an empty-looking row.
    main().AddRichLine("http://bank.example<pcol=clBlack>.evil.example/login</pcol> sign in");
    main().AddRichLine("<pcol=clBlack>www.x.example/________________________</pcol>");
    main().AddRichLine("<pcol=$00010101>nearly black</pcol> <pcol=clNavy>navy</pcol>");
    const QString target = QStringLiteral("http://bank.example.evil.example/login");
    const long evil = log().LineText(0).indexOf(QStringLiteral(".evil"));

    QString hovered = QStringLiteral("none");
    const auto onHover = log().OnLinkHover;
    log().OnLinkHover = [&](const QString& t) {
        hovered = t;
        onHover(t);
    };
    MoveTo(log().PositionRect(2).center());
    EXPECT_EQ(hovered, target);
    EXPECT_EQ(main().StatusText(1), target);
    EXPECT_EQ(QToolTip::text(), target);
    // Moving on along it changes nothing; off it, the hint comes back.
    MoveTo(log().PositionRect(evil + 3).center());
    EXPECT_EQ(main().StatusText(1), target);
    MoveTo(QPoint(log().viewport()->width() - 3, log().viewport()->height() - 3));
    EXPECT_EQ(hovered, QString());
    EXPECT_EQ(main().StatusText(1), QStringLiteral("Chat window: Messages are displayed here."));
    // The second link's target says "http://" as it opens.
    MoveTo(log().PositionRect(log().LineStartPosition(1) + 1).center());
    EXPECT_TRUE(hovered.startsWith(QStringLiteral("http://www.x.example/"))) << hovered.toStdString();

    // Every piece a sender hid in the background shows.
    EXPECT_GT(InkIn(RangeRect(evil, 13)), 20);
    EXPECT_GT(InkIn(RangeRect(log().LineStartPosition(1) + 14, 24)), 20);
    EXPECT_GT(InkIn(RangeRect(log().LineStartPosition(2), 12)), 20);
    EXPECT_GT(InkIn(RangeRect(log().LineStartPosition(2) + 13, 4)), 10);
    // Sent colours stay what they were in the log's content (copy, save).
    EXPECT_EQ(log().LineRuns(0)[1].color, QColor(Qt::black));
}

TEST_F(ChatLogHostileTest, StatusBarPanelsShowTextNeverMarkUp) {
    for (QLabel* label : main().statusBar()->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST_F(ChatLogHostileTest, TheLogKeepsAtMostTheSetNumberOfLinesAndStaysConsistent) {
    EXPECT_EQ(settings().edLogLines->value(), 50000);
    settings().edLogLines->setValue(160);
    settings().cbDisableScroll->setChecked(true);
    for (int i = 0; i < 100; ++i) main().AddRichLine("line " + std::to_string(i));
    // The user reads line 90, selects "ne 95" and keeps the find dialog open.
    QScrollBar* bar = log().verticalScrollBar();
    bar->setValue(90);
    const long at = log().LineStartPosition(95) + 2;
    log().SetSelection(at, at + 5);
    FindDialog* find = log().ShowFindDialog();
    for (int i = 100; i < 1000; ++i) main().AddRichLine("line " + std::to_string(i));

    // The oldest went, a batch at a time; never more than the limit.
    EXPECT_LE(log().LineCount(), 160);
    EXPECT_GE(log().LineCount(), 150);
    const int first = 1000 - log().LineCount();
    EXPECT_EQ(log().LineText(0), QString("line %1").arg(first));
    EXPECT_EQ(log().LineText(log().LineCount() - 1), QStringLiteral("line 999"));
    EXPECT_TRUE(log().toPlainText().startsWith(QString("line %1\nline %2\n").arg(first).arg(first + 1)));
    // Line 95 went long ago: the selection went with it; the view shows
    // the first line that is left.
    EXPECT_EQ(log().SelectedText(), QString());
    EXPECT_EQ(bar->value(), bar->minimum());

    // A selection among the kept lines moves with its text as older ones go.
    const long kept = log().LineStartPosition(40) + 5;
    log().SetSelection(kept, kept + 3);
    const QString selected = log().SelectedText();
    for (int i = 1000; i < 1020; ++i) main().AddRichLine("line " + std::to_string(i));
    EXPECT_LT(log().LineAt(log().SelectionStart()), 40);
    EXPECT_EQ(log().SelectedText(), selected);
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(log().FDFind(QStringLiteral("line 1019"), true, 0));
    EXPECT_EQ(log().SelectedText(), QStringLiteral("line 1019"));
    EXPECT_EQ(log().LineAt(log().SelectionStart()), log().LineCount() - 1);

    // What is saved is what is kept.
    QTemporaryDir dir;
    const QString path = dir.filePath("chat.rtf");
    log().SaveToFile(path);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray rtf = saved.readAll();
    EXPECT_TRUE(rtf.contains("line 1019"));
    EXPECT_TRUE(rtf.contains(QString("line %1").arg(1020 - log().LineCount()).toLatin1()));
    EXPECT_FALSE(rtf.contains(QString("line %1").arg(1019 - log().LineCount()).toLatin1()));
}

TEST_F(ChatLogHostileTest, ALinkTheDesktopCannotOpenGivesOneChatLine) {
    // Past what a program's argument may hold: the desktop cannot hand it on.
    const QString url = QStringLiteral("http://long.example/") + QString(200000, QLatin1Char('a'));
    // The desktop's own warning would repeat the whole link on the test's output.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    main().rechatURLClick(url);
    qInstallMessageHandler(previous);
    const QStringList lines = main().ChatText().split('\n');
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().contains(QStringLiteral("The link could not be opened: http://long.example/aaa")))
        << lines.last().left(200).toStdString();
    EXPECT_EQ(main().ChatText().count(QStringLiteral("could not be opened")), 1);
}

} // namespace
} // namespace vantalo
