/*
 * Checks that a form created for a main window appears in that window's dock handler, refuses to
 * close, and leaves the handler when deleted.
 */
#include "app/docking/docking.h"
#include "support/qt_print.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <gtest/gtest.h>

using namespace vantalo;

TEST(DockableForm, RegistersAndRefusesToClose) {
    QMainWindow main;
    auto* games = new TDockableForm("Games", "frmdkGmList", &main);
    EXPECT_EQ(games->windowTitle(), "Games");
    EXPECT_EQ(games->objectName(), "frmdkGmList");
    ASSERT_EQ(GetDockHandler(&main)->Forms().size(), 1u);
    EXPECT_EQ(GetDockHandler(&main)->Forms()[0], games);
    EXPECT_FALSE(games->features() & QDockWidget::DockWidgetClosable);

    // Both are shown first, so that isVisible() after the refused close has something to prove.
    main.show();
    games->show();
    EXPECT_FALSE(games->close());
    EXPECT_TRUE(games->isVisible());

    delete games;
    EXPECT_TRUE(GetDockHandler(&main)->Forms().empty());
}
