#pragma once
// The input line (Memo1) under the chat log: Return sends its text to the
// channel or carries out a slash command, and echoes what was sent, since
// the server does not send the user's own messages back.
#include "app/chat/chat_links.h"

#include <QObject>

#include <string>

class QLineEdit;

namespace vantalo {

class TAwayMode;

class TInputLine : public QObject {
    Q_OBJECT
public:
    // Watches the main window's input line for Return.
    TInputLine(ChatLinks links, TAwayMode& away, QObject* parent = nullptr);

    // Return, whatever modifier keys are held. Pasted line breaks: each
    // non-empty line is handled as if typed alone.
    void Memo1KeyDown();

    // One line as typed (a text with line breaks runs as its lines); throws
    // when it failed (the page fetch).
    void RunLine(const std::string& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string TS() const;

    ChatLinks links_;
    TAwayMode& away_;
};

} // namespace vantalo
