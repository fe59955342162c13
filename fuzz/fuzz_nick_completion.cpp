// Tab completion over any nicks the server lists and any typed text: the
// text after the cursor never changes, the text before it keeps what stood
// before the word and ends in an offered nick and its blank or ", ".
// Input: the text before the cursor, NUL, the text after it, NUL, the
// listed nicks separated by blanks, NUL, the speakers separated by blanks.
#include "core/chat/nick_completion.h"
#include "core/text/text_encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace vantalo;

namespace {

std::string_view Field(std::string_view& rest) {
    const size_t end = rest.find('\0');
    const std::string_view field = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return field;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) words.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // Typed text is UTF-8 as the input line gives it.
    const std::string before = DecodeText(Field(rest), TextEncoding::Utf8);
    const std::string after = DecodeText(Field(rest), TextEncoding::Utf8);
    const std::vector<std::string> listed = Words(Field(rest));
    const std::vector<std::string> spoke = Words(Field(rest));

    TRecentSpeakers speakers(8);
    for (const std::string& nick : spoke) speakers.Spoke(nick, TextEncoding::Windows1251);
    if (!listed.empty() && !spoke.empty()) speakers.Renamed(spoke.front(), listed.front(), TextEncoding::Utf8);
    const std::vector<std::string> offered =
        CompletionCandidates(listed, speakers.Nicks(), TextEncoding::Windows1251);
    if (offered.size() > listed.size()) std::abort();

    TNickCompletion completion;
    std::string shown = before;
    const size_t word = shown.find_last_of(" \t") == std::string::npos ? 0 : shown.find_last_of(" \t") + 1;
    const std::string lead = shown.substr(0, word);
    for (int press = 0; press < 4; ++press) {
        const auto edit = completion.Complete(shown, after, [&] { return offered; }, press == 2);
        if (!edit) break;
        if (edit->after != after || edit->before.rfind(lead, 0) != 0) std::abort();
        std::string nick = edit->before.substr(lead.size());
        const std::string suffix = lead.empty() ? ", " : " ";
        if (nick.ends_with(suffix)) nick.resize(nick.size() - suffix.size());
        else if (nick.ends_with(suffix.substr(0, suffix.size() - 1))) nick.resize(nick.size() - suffix.size() + 1);
        else std::abort();
        if (std::find(offered.begin(), offered.end(), nick) == offered.end()) std::abort();
        shown = edit->before;
    }
    return 0;
}
