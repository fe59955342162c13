/*
 * Gives each test a connected chat whose surroundings are all under its control. A test pushes
 * server lines in with Feed or user input with Type, then collects results with Sent and TakeLog,
 * which both empty what they return. The links' callbacks record into plain fields, or answer from
 * fields the test sets beforehand. The paced variant adds a clock that the test must advance
 * before queued lines go out.
 */
#pragma once
// The chat's event handlers, input line and away mode around the real engine,
// with server lines fed straight in and what goes out read off the engine's
// socket; the chat log's lines are kept as they are handed to it.
#include "app/chat/away.h"
#include "app/chat/chat_events.h"
#include "app/chat/input_line.h"
#include "app/chat/mainform.h"
#include "app/chat/spoken_lines.h"
#include "app/chat/messagesform.h"
#include "app/chat/rich_edit_url.h"
#include "app/platform/tray.h"
#include "app/platform/wire.h"
#include "app/settings/color_box.h"
#include "app/settings/preferform.h"
#include "app/program/program.h"
#include "core/chat/colors.h"
#include "core/chat/input_command.h"
#include "core/settings/settings_store.h"
#include "support/qt_print.h"
#include "support/recording_line_socket.h"
#include "support/test_prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantalo::test {

using Lines = std::vector<std::string>;

// Field order matters: shared must precede irc, and program, settings and irc must precede links,
// because their initialisers use them. Destruction runs in reverse, so input and events go before
// the away object they were built on.
class ChatTest : public ::testing::Test {
protected:
    // Paced: the engine's send queue waits for shared->clock to move on.
    explicit ChatTest(bool paced = false)
        : program(prompts), settings(store, prompts), irc(test::RecordingPlatform(shared, paced)) {
        irc.IrcOptions.MyNick = "Bob";
        // Connecting makes the engine create its socket, which registers itself as
        // shared->current. RaiseConnected then marks it open, as Send refuses bytes until then.
        irc.Connect();
        socket().RaiseConnected();
        irc.SetPhase(TRizizu::LinePhase::Main);
        // Drops the lines sent while connecting, so they don't turn up in a test's first Sent().
        socket().TakeLines();
        irc.OnBgException = [this](LineSocket*, const std::exception& e, bool&) {
            failures.push_back(e.what());
        };
        settings.OnError = [this](const QString& message, const QString&) {
            links.AddRichLine(links.TimestampPrefix() + toWire(message));
        };
        links.Confirm = [this](const std::string& question) {
            questions.push_back(question);
            return confirmAnswer;
        };
        links.NickRejected = [this](const std::string& message) { rejected.push_back(message); };
        // These parts replace the main window's own, away bar included.
        main().DetachChat();
        // A copy, because each deleted child removes itself from the panel's own list during the
        // walk.
        const QObjectList bar = main().pnAway->children();
        qDeleteAll(bar);
        away = std::make_unique<TAwayMode>(links, messages);
        events = std::make_unique<TChatEvents>(links, *away);
        events->Attach(irc);
        input = std::make_unique<TInputLine>(links, *away);
    }
    // The body runs before any field is destroyed, so events and irc are both still alive here.
    ~ChatTest() override { events->Detach(irc); }

    // Don't keep the reference across a reconnect: current follows the newest socket and is null
    // once that one is destroyed.
    RecordingLineSocket& socket() { return *shared->current; }
    void Feed(std::string_view line) { socket().RaiseLine(line); }
    std::vector<std::string> Sent() { return socket().TakeLines(); }
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
    std::string C(ColorBox* box) { return MarkupColor(box->selected()); }
    void Type(const QString& text) {
        main().Memo1->setText(text);
        QTest::keyClick(main().Memo1, Qt::Key_Return);
    }
    TfrmMain& main() { return program.frmMain(); }
    TTrayIcon& tray() { return main().CoolTrayIcon1(); }

    TestPrompts prompts;
    TProgram program;
    SettingsStore store;
    TfrmSettings settings;
    TfrmMessages messages;
    TRichEditURL chatLog;
    std::shared_ptr<RecordingLineSocket::Shared> shared =
        std::make_shared<RecordingLineSocket::Shared>();
    TRizizu irc;
    std::vector<std::string> log;
    std::vector<std::string> failures;
    std::string logonUser = "Bob";
    int refreshes = 0;
    // If left empty, calling it throws std::bad_function_call, which the link below logs as a
    // failed fetch.
    std::function<std::string(const std::string&)> fetch;
    std::vector<std::string> questions;
    bool confirmAnswer = true;
    std::vector<std::string> rejected;
    ChatLinks links{
        main(),
        settings,
        irc,
        [this](const std::string& line) {
            log.push_back(line);
            chatLog.AddRichLine(line);
        },
        [] { return std::string("<TS> "); },
        [] { return std::string("[T] "); },
        [this] { return logonUser; },
        [] { return std::string("#Chan"); },
        [this] { ++refreshes; },
        [] { return std::string("pages.example"); },
        // The page comes later; a failed fetch reports instead of calling back.
        [this](const std::string& url, std::function<void(const std::string&)> done) {
            // An exception thrown by done is logged as a failed fetch too, since done runs inside
            // the try.
            try {
                done(fetch(url));
            } catch (const std::exception& e) {
                log.push_back(std::string("fetch failed: ") + e.what());
            }
        },
        {},
        {},
        {},
    };
    std::unique_ptr<TAwayMode> away;
    std::unique_ptr<TChatEvents> events;
    std::unique_ptr<TInputLine> input;
};

class PacedChatTest : public ChatTest {
protected:
    // Moves the clock from 1000 to 61000, firing timers that fall due on the way before the test
    // body starts.
    PacedChatTest() : ChatTest(true) { shared->clock.Advance(60000); }
    // Moves the clock on and lets the input line feed the next pasted line.
    Lines After(std::int64_t ms) {
        // Timers fire inside Advance at their own due times: from 61000, After(500) runs one due
        // at 61400 with the clock reading 61400, then stops at 61500.
        shared->clock.Advance(ms);
        QCoreApplication::processEvents();
        return Sent();
    }
};

} // namespace vantalo::test
