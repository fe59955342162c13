#include "core/irc/RizizuChannels.h"

#include "core/text/ansi_case.h"

#include <algorithm>

namespace vantalo {

namespace {

StringList::iterator FindEntry(StringList& list, std::string_view entry) {
    return std::find_if(list.begin(), list.end(),
                        [&](const std::string& e) { return SameTextAnsi(e, entry); });
}

} // namespace

void TChannels::AddNick(std::string_view nick) {
    if (FindEntry(Users.Nicks, nick) == Users.Nicks.end()) Users.Nicks.emplace_back(nick);
}

void TChannels::RemoveNick(std::string_view nick) {
    StringList& list = Users.Nicks;
    auto it = FindEntry(list, nick);
    if (it == list.end()) it = FindEntry(list, "@" + std::string(nick));
    if (it == list.end()) it = FindEntry(list, "+" + std::string(nick));
    if (it != list.end()) list.erase(it);
}

void TChannels::MergeNames(std::string_view names) {
    // The list's text, a comma and the reply's text, read back as one list:
    // the reply's entries follow the old ones; an empty list yields a
    // leading empty entry and an empty reply a trailing one.
    std::string text(names);
    std::replace(text.begin(), text.end(), ' ', ',');
    StringList reply = ReadCommaText(text);
    StringList& list = Users.Nicks;
    if (list.empty()) list.emplace_back();
    if (reply.empty()) {
        list.emplace_back();
        return;
    }
    list.insert(list.end(), std::make_move_iterator(reply.begin()),
                std::make_move_iterator(reply.end()));
}

std::string TChannels::GetNames() {
    StringList& list = Users.Nicks;
    auto it = std::find_if(list.begin(), list.end(), [](const std::string& e) { return e.empty(); });
    if (it != list.end()) list.erase(it);
    return WriteCommaText(list);
}

} // namespace vantalo
