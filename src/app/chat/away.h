#pragma once
// Away mode in the main window: GoAway, the away bar with its links and
// counters, the away log dialog, the automatic replies and the game list
// polling interval. The rules live in AwayBook; this shows them.
#include "app/chat/chat_links.h"
#include "core/chat/away_book.h"

#include <QObject>

#include <string_view>

class QLabel;

namespace vantalo {

class TfrmMessages;

class TAwayMode : public QObject {
    Q_OBJECT
public:
    // Fills the main window's away bar (pnAway) with its texts and links.
    TAwayMode(ChatLinks links, TfrmMessages& log, QObject* parent = nullptr);

    // Going away, changing the reason, coming back (empty reason while away).
    void GoAway(std::string_view reason);

    // Called by the event handlers while away: count, log, reply once.
    void Highlight(std::string_view nick, std::string logLine);
    void Message(std::string_view nick, std::string logLine);

    const AwayBook& Book() const { return book_; }

    // The away bar's labels: counts, and the links.
    QLabel* lblHiLites = nullptr;
    QLabel* lblMsgs = nullptr;
    QLabel* Label2 = nullptr; // "Click here to go back."
    QLabel* Label3 = nullptr; // "Highlights:"
    QLabel* Label4 = nullptr; // "Messages:"
    void Label2Click();
    void Label3Click();

private:
    void BuildBar();
    void Reply(std::string_view nick, const std::optional<std::string>& text);
    void ShowState(); // counters, reply list, away flag

    ChatLinks links_;
    TfrmMessages& log_;
    AwayBook book_;
};

} // namespace vantalo
