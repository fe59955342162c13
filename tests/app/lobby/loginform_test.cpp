// The log-on dialog's controls and layouts.
#include "app/lobby/loginform.h"
#include "app/program/program.h"
#include "support/qt_print.h"
#include "support/test_prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vantalo {
namespace {

// Builds the program but does not call its Start(), so the dialog is tested alone. The two
// replaced hooks only record that the program was ended or an address opened.
class LoginFormTest : public ::testing::Test {
protected:
    LoginFormTest() : program(prompts) {
        program.forms().EndProgram = [this] { ++ended; };
        program.forms().OpenUrl = [this](const std::string& url) { opened.push_back(url); };
    }
    TfrmLogin& login() { return program.frmLogin(); }

    // Has to stay above program: members are built in declaration order, and the constructor hands
    // prompts to program.
    TestPrompts prompts;
    TProgram program;
    int ended = 0;
    std::vector<std::string> opened;
};

QStringList Items(QComboBox* cb) {
    QStringList out;
    for (int i = 0; i < cb->count(); ++i) out << cb->itemText(i);
    return out;
}

TEST_F(LoginFormTest, ControlsAndChoices) {
    login().show();
    EXPECT_EQ(login().windowTitle(), QStringLiteral("Log On to Wormnet"));
    EXPECT_EQ(login().width(), 302);
    EXPECT_EQ(Items(login().cbchan),
              (QStringList{"#AnythingGoes", "#PartyTime", "#RopersHeaven", "#Team17"}));
    QStringList servers{QString::fromStdString(program.forms().sites.loopbackHost),
                        QString::fromStdString(program.forms().sites.mainServer)};
    // The box lists its servers sorted, so the two configured hosts are sorted before the
    // comparison.
    servers.sort();
    EXPECT_EQ(Items(login().cbServer), servers);
    EXPECT_EQ(login().cbflag->count(), 62); // 0 to 60 and 61 too
    EXPECT_EQ(login().cbrank->count(), 13);
    EXPECT_EQ(login().cbServer->geometry(), QRect(88, 112, 145, 21));
}

TEST_F(LoginFormTest, OptionsSwitchBetweenTheTwoLayouts) {
    login().show();
    // The two layouts differ by one step of 96 pixels: 378 - 282 for the height and 316 - 220 for
    // the top of the three buttons.
    struct Layout {
        int outerHeight, buttonsTop;
        bool optionsShown;
        const char* caption;
    } expected[] = {
        {282, 220, false, "Options >>"},
        {378, 316, true, "Options <<"},
        {282, 220, false, "Options >>"},
    };
    // Each pass checks first and clicks afterwards, so the click of pass 0 leads to the second row
    // and that of pass 1 back to the short layout. The click of the last pass is not checked.
    for (int step = 0; step < 3; ++step) {
        const Layout& e = expected[step];
        EXPECT_EQ(login().OuterHeight(), e.outerHeight) << step;
        for (QPushButton* b : {login().Button1, login().Button2, login().Button3})
            EXPECT_EQ(b->y(), e.buttonsTop) << step;
        EXPECT_EQ(login().OptionsShown(), e.optionsShown) << step;
        EXPECT_EQ(login().cbflag->isVisible(), e.optionsShown) << step;
        EXPECT_EQ(login().cbrank->isVisible(), e.optionsShown) << step;
        EXPECT_EQ(login().Button3->text(), QString::fromLatin1(e.caption)) << step;
        // The check box never moves; the short layout merely cuts it off.
        EXPECT_EQ(login().CheckBox2->geometry().topLeft(), QPoint(15, 272));
        QTest::mouseClick(login().Button3, Qt::LeftButton);
    }
}

TEST_F(LoginFormTest, CancelEndsTheProgram) {
    login().show();
    QTest::mouseClick(login().Button2, Qt::LeftButton);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(login().isVisible());
}

TEST_F(LoginFormTest, EmptyUserOrServerDoesNothing) {
    login().show();
    // A server is filled in, so the empty user name alone has to stop the log-on, without a
    // message box.
    login().cbServer->setEditText(QStringLiteral("localhost"));
    login().eduser->clear();
    QTest::mouseClick(login().Button1, Qt::LeftButton);
    EXPECT_TRUE(prompts.asked.isEmpty());
    EXPECT_TRUE(login().isVisible());
}

TEST_F(LoginFormTest, BannerClickOpensTheProductSite) {
    login().show();
    QTest::mouseClick(login().Image1, Qt::LeftButton);
    // An assertion, because opened[0] must not be read when the click opened nothing.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], program.forms().sites.lobby.ProductWebSite);
}

} // namespace
} // namespace vantalo
