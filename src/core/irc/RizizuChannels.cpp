#include "core/irc/RizizuChannels.h"

#include "core/text/ansi_case.h"

#include <algorithm>

namespace vantalo {

void TChannels::SyncIndex() {
    if (indexedEntries_ == Users.Nicks.size()) return;
    index_.clear();
    indexedEntries_ = 0;
    for (const std::string& e : Users.Nicks) Indexed(e, +1);
}

void TChannels::Indexed(const std::string& entry, int delta) {
    std::string key = LowerAnsi(entry);
    auto it = index_.find(key);
    if (it == index_.end()) {
        if (delta > 0) index_.emplace(std::move(key), delta);
    } else if ((it->second += delta) <= 0) {
        index_.erase(it);
    }
    indexedEntries_ += delta;
}

void TChannels::AddNick(std::string_view nick) {
    SyncIndex();
    if (index_.count(LowerAnsi(nick))) return;
    Users.Nicks.emplace_back(nick);
    Indexed(Users.Nicks.back(), +1);
}

void TChannels::RemoveNick(std::string_view nick) {
    SyncIndex();
    // The bare nick, else "@" + nick, else "+" + nick.
    std::string wanted = LowerAnsi(nick);
    if (!index_.count(wanted)) {
        wanted.insert(0, 1, '@');
        if (!index_.count(wanted)) {
            wanted[0] = '+';
            if (!index_.count(wanted)) return;
        }
    }
    StringList& list = Users.Nicks;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->size() == wanted.size() && SameTextAnsi(*it, wanted)) {
            Indexed(*it, -1);
            list.erase(it);
            return;
        }
    }
}

void TChannels::MergeNames(std::string_view names) {
    // The list's text, a comma and the reply's text, read back as one list:
    // the reply's entries follow the old ones; an empty list yields a
    // leading empty entry and an empty reply a trailing one.
    SyncIndex();
    std::string text(names);
    std::replace(text.begin(), text.end(), ' ', ',');
    StringList reply = ReadCommaText(text);
    StringList& list = Users.Nicks;
    if (list.empty()) {
        list.emplace_back();
        Indexed(list.back(), +1);
    }
    if (reply.empty()) reply.emplace_back();
    for (std::string& entry : reply) {
        list.push_back(std::move(entry));
        Indexed(list.back(), +1);
    }
}

std::string TChannels::GetNames() {
    StringList& list = Users.Nicks;
    SyncIndex();
    auto it = std::find_if(list.begin(), list.end(), [](const std::string& e) { return e.empty(); });
    if (it != list.end()) {
        Indexed(*it, -1);
        list.erase(it);
    }
    return WriteCommaText(list);
}

} // namespace vantalo
