#pragma once
// Keys of the input line beside Return: Tab and Shift+Tab complete the nick
// before the cursor (the focus stays; F6 moves between the parts), Up and
// Down bring back the lines typed this session.
#include "core/chat/input_history.h"
#include "core/chat/nick_completion.h"

#include <functional>
#include <string>
#include <vector>

class QKeyEvent;
class QString;
class QLineEdit;

namespace vantalo {

class TInputKeys {
public:
    // `nicks`: what Tab offers (UTF-8), asked when a completion starts.
    TInputKeys(QLineEdit& memo, std::function<std::vector<std::string>()> nicks);

    // A key pressed in the input line: true when it was handled here. Return
    // is noted for Up and Down and left to the caller.
    bool KeyPress(const QKeyEvent& event);

    void Complete(bool backward);
    void Older();
    void Newer();
    // The text the input line holds when Return is pressed.
    void Entered(const QString& text);

private:
    // Replaces the text before the cursor, as one step of the line's undo.
    void SetBefore(const QString& before);

    QLineEdit& memo_;
    std::function<std::vector<std::string>()> nicks_;
    TNickCompletion completion_;
    TInputHistory history_;
};

} // namespace vantalo
