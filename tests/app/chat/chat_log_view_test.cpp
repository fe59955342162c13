// The chat log's view: the last line is always reachable and the scroll bar
// shows whenever the text is taller than the view; the colour and
// formatting codes of other IRC programs drawn (or stripped) and saved; the
// zoom keys and Ctrl with the wheel.
#include "app/chat/mainform.h"
#include "app/chat/rich_edit_url.h"
#include "app/program/program.h"
#include "app/platform/wire.h"
#include "core/settings/registry_data.h"
#include "core/settings/settings_store.h"
#include "app/settings/color_box.h"
#include "app/settings/preferform.h"
#include "core/chat/event_lines.h"
#include "support/qt_print.h"
#include "support/rtf_reader.h"
#include "support/test_prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWheelEvent>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace vantalo {
namespace {

// Lines of several lengths: some wrap to two or three rows.
std::string NthLine(int i) {
    std::string line =
        "<pcol=clLime>[nick" + std::to_string(i) + "]</pcol> line " + std::to_string(i);
    if (i % 3 == 1)
        for (int w = 0; w < 40; ++w)
            line += " word" + std::to_string(w);
    if (i % 7 == 5)
        line = "<b>" + line + " " + std::string(300, 'x') + "</b>";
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

// A first line taller than the view: scrolled from its start to its end.
TEST(LastLineTallerThanTheView, ScrollsFromItsStartToItsEnd) {
    TestPrompts prompts;
    TRichEditURL log;
    log.SetPrompts(&prompts);
    log.resize(200, 80);
    log.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    log.AddRichLine(NthLine(1) + NthLine(1));
    ExpectReachable(log, QStringLiteral("one tall line"));
    log.AddRichLine(NthLine(0));
    ExpectReachable(log, QStringLiteral("and a short one"));
}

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

class ChatLogInTheWindow : public ::testing::Test {
protected:
    ChatLogInTheWindow() : program(prompts) {
        program.forms().EndProgram = [] {};
        main().resize(700, 500);
        main().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main()));
        settings().colText1->setSelected(clLime);
    }
    TfrmMain& main() { return program.frmMain(); }
    TRichEditURL& log() { return *main().rechat; }
    TfrmSettings& settings() { return *program.forms().frmSettings; }
    // How many pixels of a colour the log draws inside a rectangle.
    int PixelsOf(const QRect& rect, const QColor& color) {
        log().viewport()->repaint();
        const QImage image = log().viewport()->grab().toImage();
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.valid(x, y) && QColor(image.pixel(x, y)) == color)
                    ++n;
        return n;
    }
    QRect RunRect(int line, const QString& text) {
        const long at = log().LineStartPosition(line) + log().LineText(line).indexOf(text);
        return log().PositionRect(at).united(log().PositionRect(at + text.size() - 1));
    }

    TestPrompts prompts;
    TProgram program;
};

const char kColoured[] = "\x02" "bold\x02 \x03" "0,4white on red\x0F \x16" "rev\x16 \x1F" "under";

TEST_F(ChatLogInTheWindow, ColourCodesAreDrawnAsColoursAndStylesOrStripped) {
    main().AddRichLine(ChannelMessageLine("", clLime, "ann", kColoured));
    struct Want {
        QString text;
        QColor color, background; // background invalid: the log's
        std::uint8_t style;
    };
    const QColor lime(0, 255, 0), black(0, 0, 0), white(255, 255, 255), red(255, 0, 0);
    const std::vector<Want> want{
        {"[ann] ", lime, {}, 0},
        {"bold", lime, {}, fsBold},
        {" ", lime, {}, 0},
        {"white on red", white, red, 0},
        {" ", lime, {}, 0},
        {"rev", black, lime, fsReverse}, // the log's black on the text colour
        {" ", lime, {}, 0},
        {"under", lime, {}, fsUnderline},
    };
    const auto runs = log().LineRuns(0);
    ASSERT_EQ(runs.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(runs[i].text, want[i].text);
        EXPECT_EQ(runs[i].color, want[i].color) << want[i].text.toStdString();
        EXPECT_EQ(runs[i].background, want[i].background) << want[i].text.toStdString();
        EXPECT_EQ(runs[i].style, want[i].style) << want[i].text.toStdString();
    }
    // Drawn so: the red and the lime fill behind their runs, none elsewhere.
    const QRect onRed = RunRect(0, QStringLiteral("white on red"));
    const QRect reversed = RunRect(0, QStringLiteral("rev"));
    EXPECT_GT(PixelsOf(onRed, red), onRed.width() * onRed.height() / 2);
    EXPECT_GT(PixelsOf(onRed, white), 0);
    EXPECT_GT(PixelsOf(reversed, lime), reversed.width() * reversed.height() / 2);
    EXPECT_EQ(PixelsOf(RunRect(0, QStringLiteral("bold")), red), 0);

    // Stripped: the same text, in the line's own colour, no styles.
    settings().cbStripCodes->setChecked(true);
    main().AddRichLine(ChannelMessageLine("", clLime, "ann", kColoured));
    EXPECT_EQ(log().LineText(1), log().LineText(0));
    EXPECT_EQ(log().LineText(1), QStringLiteral("[ann] bold white on red rev under"));
    const auto plain = log().LineRuns(1);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].color, lime);
    EXPECT_FALSE(plain[0].background.isValid());
    EXPECT_EQ(plain[0].style, 0);
    // The first line stays as it was drawn.
    EXPECT_EQ(log().LineRuns(0).size(), want.size());

    // The saved rich text keeps what is shown.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chat.rtf"));
    log().SaveToFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto paras = test::ReadRtf(file.readAll().toStdString());
    ASSERT_GE(paras.size(), 2u);
    ASSERT_EQ(paras[0].size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(QString::fromStdString(paras[0][i].text), want[i].text);
        EXPECT_EQ(paras[0][i].color, want[i].color) << want[i].text.toStdString();
        EXPECT_EQ(paras[0][i].highlight, want[i].background) << want[i].text.toStdString();
        EXPECT_EQ(paras[0][i].bold, bool(want[i].style & fsBold));
        EXPECT_EQ(paras[0][i].underline, bool(want[i].style & fsUnderline));
    }
    ASSERT_EQ(paras[1].size(), 1u);
    EXPECT_FALSE(paras[1][0].highlight.isValid());
}

TEST_F(ChatLogInTheWindow, ZoomKeysAndCtrlWheelResizeEveryLineButNotTheFontSizeSetting) {
    const auto storedSize = [&] {
        const RegEntry* e = program.store().Find(kSettingsKey, "FntSize");
        return e ? e->bytes : std::string("(none)");
    };
    const std::string sizeBefore = storedSize();
    for (int i = 0; i < 30; ++i) main().AddRichLine(NthLine(i));
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    main().Memo1->setFocus();
    QScrollBar* bar = log().verticalScrollBar();
    const long last = log().TextLength() - 1;
    // The row of the newest line, and of the first line with the log
    // scrolled to its top.
    const auto rows = [&] {
        const int bottom = log().PositionRect(last).height();
        const int bottomEdge = log().PositionRect(last).bottom();
        EXPECT_LT(bottomEdge, log().viewport()->height()) << "the end stays in view";
        bar->setValue(bar->minimum());
        const int top = log().PositionRect(0).height();
        bar->setValue(bar->maximum());
        return std::pair{bottom, top};
    };
    const auto [bottom, top] = rows();
    ASSERT_GT(bottom, 0);
    const auto key = [&](Qt::Key k) { QTest::keyClick(main().Memo1, k, Qt::ControlModifier); };
    const auto wheel = [&](int notches) {
        const QPointF at(50, 50);
        QWheelEvent e(at, log().viewport()->mapToGlobal(at), {}, {0, notches * 120}, Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(log().viewport(), &e);
    };

    struct Step {
        std::function<void()> act;
        int zoom;
        int grows; // +1 taller than at first, -1 smaller, 0 the same
    };
    const std::vector<Step> steps{
        {[&] { key(Qt::Key_Plus); }, 110, +1},  {[&] { key(Qt::Key_Equal); }, 125, +1},
        {[&] { key(Qt::Key_Minus); }, 110, +1}, {[&] { key(Qt::Key_Minus); }, 100, 0},
        {[&] { key(Qt::Key_Minus); }, 90, -1},  {[&] { key(Qt::Key_0); }, 100, 0},
        {[&] { wheel(2); }, 125, +1},           {[&] { wheel(-3); }, 90, -1},
        {[&] { key(Qt::Key_0); }, 100, 0},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].act();
        EXPECT_EQ(log().Zoom(), steps[i].zoom) << "step " << i;
        const auto [b, t] = rows();
        const auto compare = [](int now, int was) { return now > was ? 1 : now < was ? -1 : 0; };
        EXPECT_EQ(compare(b, bottom), steps[i].grows) << "step " << i;
        EXPECT_EQ(compare(t, top), steps[i].grows) << "step " << i;
    }

    // A line that comes while zoomed is drawn zoomed as well.
    key(Qt::Key_Plus);
    key(Qt::Key_Plus);
    main().AddRichLine(NthLine(30)); // as short as the last one before
    EXPECT_GT(log().PositionRect(log().TextLength() - 1).height(), bottom);
    // The font size stays the setting's, in the lines and in the file.
    EXPECT_EQ(settings().edFntSize->currentText(), QStringLiteral("8"));
    EXPECT_EQ(log().LineRuns(log().LineCount() - 1).front().size, 8);
    EXPECT_EQ(storedSize(), sizeBefore);
}

} // namespace
} // namespace vantalo
