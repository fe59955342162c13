// Escape in an open drop-down list of the log-on and settings dialogs closes
// the list only, also when the platform delivers the press once more (Qt's
// Wayland plug-in repeats it to the dialog once the list is gone); Escape on
// the dialog itself still closes the dialog. ctest runs these on the
// offscreen platform and on Wayland under a headless weston.
#include "app/lobby/loginform.h"
#include "app/platform/application.h"
#include "app/program/program.h"
#include "app/settings/color_box.h"
#include "app/settings/preferform.h"
#include "support/test_prompts.h"
#include "support/wait_until.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace vantalo {
namespace {

// How the press of the list's Escape comes again after the list closed.
enum class Echo { None, Repeat, SamePress };

// A key as the platform hands it to the dialog's window: the window routes
// it to an open list itself, as it does for a real keyboard.
void Key(QWidget& dialog, QEvent::Type type, ulong time, bool repeat = false) {
    QKeyEvent key(type, Qt::Key_Escape, Qt::NoModifier, QString(), repeat);
    key.setTimestamp(time);
    QApplication::sendEvent(dialog.windowHandle(), &key);
}

class PopupEscape : public ::testing::Test {
protected:
    PopupEscape() : program(prompts) {
        program.forms().EndProgram = [this] { ++ended; };
    }
    ~PopupEscape() override {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        VantaloApplication::Instance()->installEventFilter(
            &VantaloApplication::Instance()->PopupEscape());
    }

    TfrmLogin& login() { return program.frmLogin(); }
    TfrmSettings& settings() { return *program.forms().frmSettings; }

    void Show(QWidget& dialog) {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // Opens the list, presses Escape in it, lets the echo come, releases.
    void EscapeInList(QWidget& dialog, QComboBox& box, Echo echo) {
        box.setFocus();
        box.showPopup();
        ASSERT_TRUE(test::WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }))
            << box.objectName().toStdString();
        QTest::qWait(50);
        const ulong t = ++time;
        Key(dialog, QEvent::KeyPress, t);
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << box.objectName().toStdString();
        if (echo == Echo::Repeat) {
            Key(dialog, QEvent::KeyRelease, t, true);
            Key(dialog, QEvent::KeyPress, t, true);
        } else if (echo == Echo::SamePress) {
            Key(dialog, QEvent::KeyPress, t);
        }
        Key(dialog, QEvent::KeyRelease, ++time);
    }

    // Escape pressed on the dialog itself, with no list open.
    void EscapeOnDialog(QWidget& dialog) {
        const ulong t = ++time;
        Key(dialog, QEvent::KeyPress, t);
        Key(dialog, QEvent::KeyRelease, t + 1);
        time = t + 1;
    }

    TestPrompts prompts;
    TProgram program;
    int ended = 0;
    ulong time = 1000;
};

TEST_F(PopupEscape, LogOnDialogListsCloseAloneAndEscapeStillCloses) {
    Show(login());
    QTest::mouseClick(login().Button3, Qt::LeftButton); // "Options >>": flag and rank
    for (Echo echo : {Echo::None, Echo::Repeat, Echo::SamePress}) {
        for (QComboBox* box : {login().cbflag, login().cbrank, login().cbchan, login().cbServer}) {
            EscapeInList(login(), *box, echo);
            EXPECT_TRUE(login().isVisible()) << box->objectName().toStdString() << int(echo);
            EXPECT_EQ(ended, 0) << box->objectName().toStdString() << int(echo);
        }
    }
    EscapeOnDialog(login());
    EXPECT_EQ(ended, 1);
}

TEST_F(PopupEscape, SettingsDialogListsCloseAloneAndEscapeStillCloses) {
    Show(settings());
    QList<QComboBox*> boxes = settings().findChildren<QComboBox*>();
    ASSERT_FALSE(boxes.isEmpty());
    for (QComboBox* box : boxes) {
        // Each list on its own page: the page control shows the box's tab.
        QWidget* page = box;
        while (page && settings().PageControl1->indexOf(page) < 0) page = page->parentWidget();
        ASSERT_NE(page, nullptr) << box->objectName().toStdString();
        settings().PageControl1->setCurrentWidget(page);
        for (Echo echo : {Echo::Repeat, Echo::SamePress}) {
            EscapeInList(settings(), *box, echo);
            ASSERT_TRUE(settings().isVisible()) << box->objectName().toStdString() << int(echo);
        }
    }
    EscapeOnDialog(settings());
    EXPECT_FALSE(settings().isVisible());
}

// The echo is what closes a dialog: without the filter the same steps lose
// the log-on dialog, and with it the program.
TEST_F(PopupEscape, WithoutTheFilterTheEchoClosesTheDialog) {
    VantaloApplication::Instance()->removeEventFilter(&VantaloApplication::Instance()->PopupEscape());
    Show(login());
    EscapeInList(login(), *login().cbchan, Echo::Repeat);
    EXPECT_EQ(ended, 1);
}

} // namespace
} // namespace vantalo
