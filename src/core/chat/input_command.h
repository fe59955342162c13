#pragma once
// The input line's text read as a command: the first word, lowered, picks
// one of the slash commands; anything else is a message to the channel.
// Also the echo lines the chat log shows for what was sent.
#include "core/chat/colors.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

struct InputCommand {
    enum class Kind { Message, Me, Quote, Msg, Away, PageFetch, BuddyMsg, Reconnect, Help, Unknown };
    Kind kind = Kind::Message;
    std::string text;  // the whole input as typed (Message)
    std::string w0;    // word 0 as typed (the name of an unknown command)
    std::string rest1; // the words from word 1 on, joined by single blanks
    std::string w1;    // word 1 (the target of "/msg")
    std::string rest2; // the words from word 2 on
};

InputCommand ParseInputCommand(std::string_view text);

// Pasted line breaks: the non-empty lines of the text, each to be handled
// as if typed alone. A text without a line break is returned unchanged
// (an empty text too: it is an empty message).
std::vector<std::string> SplitInputLines(std::string_view text);

// A paste of more lines than this asks once before anything goes; the
// lines then go one by one at the send queue's pace, and Escape in the
// input line cancels what still waits.
inline constexpr std::size_t kPasteAskAbove = 3;
std::string PasteQuestion(std::size_t lines, std::string_view channel); // "Send 40 lines to #c?"
std::string WaitingLinesStatus(std::size_t lines); // the status bar; "" when none wait
std::string CancelledLinesLine(std::string_view ts, std::size_t lines);
// A typed line while there is no connection (before the log-on ends, while
// a reconnect waits): not sent, and it stays in the input line.
std::string NoConnectionLine(std::string_view ts);
// A raw line ("/quote") longer than a server takes: not sent, and it stays
// in the input line.
std::string RawLineTooLongLine(std::string_view ts, std::size_t bytes, std::size_t most);
// Lines that waited to be sent when the connection closed.
std::string LostLinesLine(std::string_view ts, std::size_t lines);

// CTCP bodies and targets.
std::string ActionBody(std::string_view rest1); // "ACTION " + rest1 + 0x01
std::string BuddyTarget(const std::vector<std::string>& buddies); // comma text
// The text with CR and LF left out.
std::string WithoutLineBreaks(std::string_view text);
// The fetched page as one message: CR and LF left out.
std::string PageMessage(std::string_view page);
// The page's address on the configured host (empty host: empty address).
std::string PageFetchUrl(std::string_view host);

// Echo lines.
std::string OwnMessageLine(std::string_view ts, TColor colText1, std::string_view nick,
                           std::string_view text);
std::string OwnActionLine(std::string_view ts, TColor colActions, std::string_view nick,
                          std::string_view rest1);
std::string QuoteEchoLine(std::string_view ts, std::string_view rest1);
std::string PrivateEchoLine(std::string_view ts, TColor colPrivate, std::string_view target,
                            std::string_view text);
std::string BuddyEchoLine(std::string_view ts, TColor colPrivate, std::string_view text);
// "Unknown command: /foo", the command as typed.
std::string UnknownCommandLine(std::string_view ts, std::string_view command);
// "/help": the commands and their use, one chat line each. The page-fetching
// command is not among them: it shows nowhere.
std::vector<std::string> HelpLines(std::string_view ts);

} // namespace vantalo
