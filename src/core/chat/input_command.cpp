#include "core/chat/input_command.h"

#include "core/chat/words.h"
#include "core/text/comma_text.h"
#include "core/text/name_value.h"

namespace vantalo {

InputCommand ParseInputCommand(std::string_view text) {
    using Kind = InputCommand::Kind;
    TWords words(text);
    InputCommand cmd;
    cmd.text = std::string(text);
    cmd.rest1 = words.WordsFrom(1);
    cmd.w1 = words.Word(1);
    cmd.rest2 = words.WordsFrom(2);
    cmd.w0 = words.Word(0);
    const std::string w0 = LowerAscii(cmd.w0);
    static constexpr struct {
        const char* word;
        Kind kind;
    } kTable[] = {{"/me", Kind::Me},        {"/quote", Kind::Quote},
                  {"/msg", Kind::Msg},      {"/away", Kind::Away},
                  {"/sex", Kind::PageFetch}, {"/buddymsg", Kind::BuddyMsg},
                  {"/reconnect", Kind::Reconnect}, {"/help", Kind::Help}};
    for (const auto& entry : kTable) {
        if (w0 == entry.word) {
            cmd.kind = entry.kind;
            return cmd;
        }
    }
    cmd.kind = !w0.empty() && w0[0] == '/' ? Kind::Unknown : Kind::Message;
    return cmd;
}

// "a\r\nb" yields "a" and "b": the empty piece between CR and LF is dropped, so both kinds of line
// end work. A text of nothing but breaks gives an empty list, unlike an empty text, which gives
// one entry.
std::vector<std::string> SplitInputLines(std::string_view text) {
    if (text.find_first_of("\r\n") == std::string_view::npos) return {std::string(text)};
    std::vector<std::string> lines;
    std::size_t start = 0;
    // start may equal the size after a final break, which gives one last empty piece; the next
    // step moves it past the end and stops the loop.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // A line of blanks is no message either.
        if (line.find_first_not_of(" \t") != std::string_view::npos) lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

std::string ActionBody(std::string_view rest1) {
    return "ACTION " + std::string(rest1) + "\x01";
}

std::string BuddyTarget(const std::vector<std::string>& buddies) {
    return WriteCommaText(StringList(buddies.begin(), buddies.end()));
}

// An IRC message ends at CR or LF, so a break left inside would cut it in two. No blank takes its
// place: "ab\r\ncd" becomes "abcd".
std::string WithoutLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

std::string PageMessage(std::string_view page) { return WithoutLineBreaks(page); }

std::string PageFetchUrl(std::string_view host) {
    // Without this an empty host would give an address with no host in it; the empty result lets
    // the caller tell.
    if (host.empty()) return {};
    return "http://" + std::string(host) + "/sex/";
}

// The whole "[nick] text" is bold, which sets own messages apart from those of ChannelMessageLine.
std::string OwnMessageLine(std::string_view ts, TColor colText1, std::string_view nick,
                           std::string_view text) {
    return std::string(ts) + "<pcol=" + MarkupColor(colText1) + "><b>[" + std::string(nick) +
           "] " + std::string(text) + "</b></pcol>";
}

std::string OwnActionLine(std::string_view ts, TColor colActions, std::string_view nick,
                          std::string_view rest1) {
    return std::string(ts) + "<pcol=" + MarkupColor(colActions) + "><i>* <b>" +
           std::string(nick) + " " + std::string(rest1) + "</i></b></pcol>";
}

std::string QuoteEchoLine(std::string_view ts, std::string_view rest1) {
    return std::string(ts) + "Command to server: " + std::string(rest1);
}

std::string PrivateEchoLine(std::string_view ts, TColor colPrivate, std::string_view target,
                            std::string_view text) {
    return std::string(ts) + "<pcol=" + MarkupColor(colPrivate) + ">-> <b>[" +
           std::string(target) + "] " + std::string(text) + "</pcol></b>";
}

// A fixed label stands where PrivateEchoLine names the target, so the line does not grow with the
// list.
std::string BuddyEchoLine(std::string_view ts, TColor colPrivate, std::string_view text) {
    return std::string(ts) + "<pcol=" + MarkupColor(colPrivate) + ">-> <b>[*All buddies*] " +
           std::string(text) + "</b></pcol>";
}

std::string UnknownCommandLine(std::string_view ts, std::string_view command) {
    return std::string(ts) + "Unknown command: " + std::string(command);
}

std::vector<std::string> HelpLines(std::string_view ts) {
    static constexpr const char* kUses[] = {
        "Commands of the input line (a line without one goes to the channel):",
        "/me <text> - an action in the channel: * nick text",
        "/msg <nick or channel> <text> - a private message",
        "/buddymsg <text> - one message to every buddy",
        "/away [reason] - marks you as away; with no reason while away, back again",
        "/quote <line> - a raw line to the server",
        "/reconnect - logs on again at once",
        "/help - this list",
    };
    std::vector<std::string> lines;
    for (const char* use : kUses) lines.push_back(std::string(ts) + use);
    return lines;
}

// There is no singular form, because the question is meant for counts above kPasteAskAbove.
std::string PasteQuestion(std::size_t lines, std::string_view channel) {
    return "Send " + std::to_string(lines) + " lines to " + std::string(channel) + "?";
}

// 0 gives "", 1 gives "1 line waiting (Esc cancels)" and 2 gives "2 lines waiting (Esc cancels)".
std::string WaitingLinesStatus(std::size_t lines) {
    if (lines == 0) return {};
    return std::to_string(lines) + (lines == 1 ? " line" : " lines") + " waiting (Esc cancels)";
}

std::string NoConnectionLine(std::string_view ts) {
    return std::string(ts) + "Not sent: there is no connection. The text stays in the input line.";
}

std::string RawLineTooLongLine(std::string_view ts, std::size_t bytes, std::size_t most) {
    return std::string(ts) + "Not sent: the line is " + std::to_string(bytes) +
           " bytes long, and a server takes at most " + std::to_string(most) +
           ". The text stays in the input line.";
}

std::string LostLinesLine(std::string_view ts, std::size_t lines) {
    return std::string(ts) + "Not sent, the connection closed: " + std::to_string(lines) +
           (lines == 1 ? " line." : " lines.");
}

// Worded apart from LostLinesLine, so that the log shows whether the lines were cancelled or the
// connection closed.
std::string CancelledLinesLine(std::string_view ts, std::size_t lines) {
    return std::string(ts) + "Not sent: " + std::to_string(lines) + (lines == 1 ? " line." : " lines.");
}

} // namespace vantalo
