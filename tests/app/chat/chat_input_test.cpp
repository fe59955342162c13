// The input line through the chat's handlers and the real engine: typed
// lines and commands, pastes at the send queue's pace, and nothing shown as
// said without a connection.
#include "support/chat_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace vantalo {
namespace {

using test::ChatTest;
using test::Lines;
using test::PacedChatTest;

TEST_F(PacedChatTest, APasteAsksOnceThenGoesAtThePaceUntilCancelled) {
    QString text;
    for (int i = 1; i <= 40; ++i) text += QStringLiteral("line %1\n").arg(i);

    confirmAnswer = false;
    Type(text);
    EXPECT_EQ(questions, Lines{"Send 40 lines to #Chan?"});
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(main().Memo1->text(), text) << "declined, the text stays";

    confirmAnswer = true;
    Type(text);
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(Sent(), (Lines{"PRIVMSG #Chan :line 1", "PRIVMSG #Chan :line 2",
                             "PRIVMSG #Chan :line 3", "PRIVMSG #Chan :line 4"}));
    // Each line shows as said when it leaves, not when it is handed on:
    // line 5 waits in the send queue.
    const std::string text1 = C(settings.colText1);
    auto said = [&](const char* text) { return "<TS> <pcol=" + text1 + "><b>[Bob] " + text + "</b></pcol>"; };
    EXPECT_EQ(TakeLog(), (Lines{said("line 1"), said("line 2"), said("line 3"), said("line 4")}));
    EXPECT_EQ(main().StatusText(2), QStringLiteral("36 lines waiting (Esc cancels)"));
    EXPECT_EQ(After(3000), Lines{"PRIVMSG #Chan :line 5"});
    EXPECT_EQ(TakeLog(), Lines{said("line 5")});
    EXPECT_EQ(After(2300), Lines{"PRIVMSG #Chan :line 6"});
    EXPECT_EQ(main().StatusText(2), QStringLiteral("34 lines waiting (Esc cancels)"));

    // A line typed meanwhile goes after the pasted line already handed on,
    // not after the rest of the paste.
    TakeLog();
    Type(QStringLiteral("typed"));
    EXPECT_EQ(After(2300), (Lines{"PRIVMSG #Chan :line 7", "PRIVMSG #Chan :typed"}));

    // Line 8 is in the send queue when Escape is pressed: it was never
    // shown, and it is counted among the lines not sent.
    QTest::keyClick(main().Memo1, Qt::Key_Escape);
    EXPECT_EQ(main().StatusText(2), QString());
    EXPECT_EQ(TakeLog(), (Lines{said("line 7"), said("typed"), "<TS> Not sent: 33 lines."}));
    shared->clock.RunOut();
    QCoreApplication::processEvents();
    EXPECT_EQ(Sent(), Lines{});
}

// Without a connection nothing typed is shown as said or dropped: the chat
// says so and the text stays; lines waiting when the connection closes are
// counted as not sent.
TEST_F(PacedChatTest, NothingTypedIsShownAsSaidWithoutAConnection) {
    irc.SetPhase(TRizizu::LinePhase::Registration); // the log-on has not ended
    for (const char* typed : {"hello", "/me waves", "/msg Ann hi", "a\nb\nc\nd\ne"}) {
        Type(QString::fromLatin1(typed));
        EXPECT_EQ(Sent(), Lines{}) << typed;
        EXPECT_EQ(TakeLog(),
                  Lines{"<TS> Not sent: there is no connection. The text stays in the input line."})
            << typed;
        EXPECT_EQ(main().Memo1->text(), QString::fromLatin1(typed));
    }
    EXPECT_TRUE(questions.empty()) << "no question for a paste that cannot go";

    irc.SetPhase(TRizizu::LinePhase::Main);
    QString text;
    for (int i = 1; i <= 8; ++i) text += QStringLiteral("line %1\n").arg(i);
    Type(text);
    EXPECT_EQ(Sent().size(), 4u);
    EXPECT_EQ(TakeLog().size(), 4u);
    socket().RaiseClosed(); // line 5 waits in the queue, 6 to 8 in the paste
    QCoreApplication::processEvents();
    const Lines log = TakeLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "<TS> Not sent, the connection closed: 4 lines.");
    for (const std::string& line : log) EXPECT_EQ(line.find("line 5"), std::string::npos) << line;
    EXPECT_EQ(input->WaitingLines(), 0);

    // While the reconnect waits, a typed line stays in the input line.
    Type(QStringLiteral("are you there?"));
    EXPECT_EQ(TakeLog(),
              Lines{"<TS> Not sent: there is no connection. The text stays in the input line."});
    EXPECT_EQ(main().Memo1->text(), QStringLiteral("are you there?"));
}

TEST_F(ChatTest, InputLineCommandsSendAndEcho) {
    settings.lbBuddies->addItem(QStringLiteral("Ann"));
    settings.lbBuddies->addItem(QStringLiteral("Cid"));
    const std::string text1 = C(settings.colText1), act = C(settings.colActions),
                      priv = C(settings.colPrivate);
    struct Case {
        const char* typed;
        Lines sent;
        Lines shown;
    } cases[] = {
        {"  hello   world ", {"PRIVMSG #Chan :  hello   world "},
         {"<TS> <pcol=" + text1 + "><b>[Bob]   hello   world </b></pcol>"}},
        {"", {"PRIVMSG #Chan :"}, {"<TS> <pcol=" + text1 + "><b>[Bob] </b></pcol>"}},
        {"/ME waves  hi", {"PRIVMSG #Chan :\x01" "ACTION waves hi\x01"},
         {"<TS> <pcol=" + act + "><i>* <b>Bob waves hi</i></b></pcol>"}},
        {" /Quote MODE #Chan +i", {"MODE #Chan +i"}, {"<TS> Command to server: MODE #Chan +i"}},
        {"/msg Ann  how\tare you", {"PRIVMSG Ann :how are you"},
         {"<TS> <pcol=" + priv + ">-> <b>[Ann] how are you</pcol></b>"}},
        {"/BuddyMsg game?", {"PRIVMSG Ann,Cid :game?"},
         {"<TS> <pcol=" + priv + ">-> <b>[*All buddies*] game?</b></pcol>"}},
        {"/join #x", {}, {"<TS> Unknown command: /join"}},
        {"/", {}, {"<TS> Unknown command: /"}},
        {"/Help", {}, HelpLines("<TS> ")},
        // Pasted lines: each its own message, echoed like one.
        {"one\r\n\r\n/me two\nthree\n",
         {"PRIVMSG #Chan :one", "PRIVMSG #Chan :\x01" "ACTION two\x01", "PRIVMSG #Chan :three"},
         {"<TS> <pcol=" + text1 + "><b>[Bob] one</b></pcol>",
          "<TS> <pcol=" + act + "><i>* <b>Bob two</i></b></pcol>",
          "<TS> <pcol=" + text1 + "><b>[Bob] three</b></pcol>"}},
    };
    for (const auto& c : cases) {
        Type(QString::fromLatin1(c.typed));
        EXPECT_EQ(Sent(), c.sent) << c.typed;
        EXPECT_EQ(TakeLog(), c.shown) << c.typed;
        EXPECT_TRUE(main().Memo1->text().isEmpty());
    }
}

TEST_F(ChatTest, PastingIntoTheInputLineSendsEachLine) {
    QApplication::clipboard()->setText(QStringLiteral("first line\nsecond line"));
    main().Memo1->clear();
    main().Memo1->paste();
    QTest::keyClick(main().Memo1, Qt::Key_Enter, Qt::ShiftModifier);
    EXPECT_EQ(Sent(), (Lines{"PRIVMSG #Chan :first line", "PRIVMSG #Chan :second line"}));
}

TEST_F(ChatTest, PageFetchSendsThePageAsOneLineOrNothingWhenItFails) {
    std::string asked;
    fetch = [&](const std::string& url) {
        asked = url;
        return std::string("line one\r\nline two\n");
    };
    input->RunLine("/sex");
    EXPECT_EQ(asked, "http://pages.example/sex/");
    EXPECT_EQ(Sent(), Lines{"PRIVMSG #Chan :line oneline two"});
    TakeLog();

    fetch = [](const std::string&) -> std::string { throw std::runtime_error("Connection refused"); };
    main().Memo1->setText(QStringLiteral("/sex"));
    input->Memo1KeyDown();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(TakeLog(), Lines{"fetch failed: Connection refused"});
}

} // namespace
} // namespace vantalo
