#pragma once
// A bare main window with the dock panels and two stand-in tool windows
// ("Games", "Users"), for the docking tests.
#include "app/docking/docking.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vantalo::test {

class DockedMainWindowTest : public ::testing::Test {
protected:
    // The window and its tool windows, not yet shown.
    void Build() {
        main.setCentralWidget(new QTextEdit);
        main.resize(760, 560);
        panels = CreateDockPanels(&main);
        games = new TDockableForm("Games", "frmdkGmList", &main);
        games->setWidget(new QLabel("games"));
        users = new TDockableForm("Users", "frmdkNickList", &main);
        users->setWidget(new QLabel("users"));
        handler = GetDockHandler(&main);
        handler->OnLayoutError = [this](const std::string& line) { errors.push_back(line); };
    }

    void Settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QTest::qWait(5);
        }
    }

    // A stored layout is loaded the way the main window does it at start.
    void Restore(const std::optional<std::string>& stored) {
        handler->LoadStoredLayout(stored);
        if (!handler->LayoutLoaded)
            handler->ApplyDefaultLayout();
        handler->ArrangePanels();
        Settle();
    }

    bool DockedIn(TDockableForm* form, Qt::DockWidgetArea area) {
        return !form->isWindow() && form->parentWidget() == &main &&
               main.dockWidgetArea(form) == area;
    }

    QMainWindow main;
    std::array<TDockPanel*, 4> panels{};
    TDockableForm* games = nullptr;
    TDockableForm* users = nullptr;
    TDockHandler* handler = nullptr;
    std::vector<std::string> errors;
};

} // namespace vantalo::test
