#pragma once
// The input line (Memo1) under the chat log: Return sends its text to the
// channel or carries out a slash command, and echoes what was sent, since
// the server does not send the user's own messages back. A long paste asks
// first, then goes at the send queue's pace; Escape cancels what waits.
// A line shows as said only when it leaves for the server; without a
// connection nothing is sent and the text stays in the input line.
#include "app/chat/chat_links.h"
#include "app/chat/input_keys.h"

#include <QObject>

#include <deque>
#include <memory>
#include <string>

class QLineEdit;

namespace vantalo {

class TAwayMode;

class TInputLine : public QObject {
    Q_OBJECT
public:
    // Watches the main window's input line for Return.
    TInputLine(ChatLinks links, TAwayMode& away, QObject* parent = nullptr);
    ~TInputLine() override;

    // Return, whatever modifier keys are held. Pasted line breaks: each
    // non-empty line is handled as if typed alone; more than a few lines
    // ask once, and then go one at a time as the send queue takes them.
    void Memo1KeyDown();

    // Escape: the user's lines that still wait are not sent.
    void CancelWaiting();
    // The user's lines waiting: pasted ones not yet handed on, and typed
    // ones in the engine's send queue.
    int WaitingLines() const;

    // One line as typed (a text with line breaks runs as its lines); throws
    // when it failed (the page fetch). False: there is no connection, the
    // chat said so and nothing went.
    bool RunLine(const std::string& text);

    // Whether typed lines can go: connected and welcomed by the server.
    bool CanSend() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string TS() const;
    // Hands the next pasted line on once no typed line waits in the queue,
    // so each is echoed as it goes and lines typed meanwhile need not wait
    // for the whole paste.
    void FeedPaste();
    void ShowWaiting();
    // Says how many lines were lost with the connection, once.
    void ReportLost();

    ChatLinks links_;
    TAwayMode& away_;
    std::deque<std::string> paste_;
    // Lines handed to the engine and dropped unsent since the last report.
    std::size_t lost_ = 0;
    // Echoes and drops of lines still queued reach this object only while
    // it lives.
    std::shared_ptr<TInputLine*> self_;
    // Tab completion and the lines typed this session.
    TInputKeys keys_;
};

} // namespace vantalo
