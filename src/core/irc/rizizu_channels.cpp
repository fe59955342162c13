#include "core/irc/rizizu_channels.h"

#include "core/text/ansi_case.h"

#include <algorithm>
#include <cstring>

namespace vantalo {

namespace {

// Never 0, which marks a removed entry.
char EntryTag(std::string_view entry) {
    const auto tag = static_cast<unsigned char>(HashTextAnsi(entry) >> 56);
    return static_cast<char>(tag == 0 ? 1 : tag);
}

} // namespace

// ---- TUser ------------------------------------------------------------

const StringList& TUser::Nicks() const {
    CloseUp();
    return entries_;
}

size_t TUser::Find(std::string_view text) const {
    const char tag = EntryTag(text);
    const char* tags = tags_.data();
    const size_t size = tags_.size();
    for (size_t i = 0; i < size; ++i) {
        const void* hit = std::memchr(tags + i, tag, size - i);
        if (!hit) break;
        i = static_cast<const char*>(hit) - tags;
        if (SameTextAnsi(entries_[i], text)) return i;
    }
    return npos;
}

void TUser::Append(std::string_view entry) {
    entries_.emplace_back(entry);
    tags_ += EntryTag(entry);
}

void TUser::Remove(size_t index) {
    if (index >= entries_.size() || tags_[index] == 0) return;
    Unwrite(index);
    tags_[index] = 0;
    entries_[index].clear();
    if (++removed_ * 2 > entries_.size()) CloseUp();
}

void TUser::Replace(size_t index, std::string_view entry) {
    if (index >= entries_.size() || tags_[index] == 0) return;
    Unwrite(index);
    entries_[index].assign(entry);
    tags_[index] = EntryTag(entry);
}

void TUser::Clear() {
    entries_.clear();
    tags_.clear();
    removed_ = 0;
    ForgetText();
}

const std::string& TUser::CommaText() const {
    for (; written_ < entries_.size(); ++written_) {
        if (tags_[written_] == 0) continue;
        if (textCount_++ > 0) text_ += ',';
        lastWritten_ = written_;
        lastStart_ = text_.size();
        AppendCommaItem(text_, entries_[written_]);
    }
    return text_;
}

void TUser::Unwrite(size_t index) const {
    if (index >= written_) return;
    if (index == lastWritten_) {
        text_.resize(lastStart_ > 0 ? lastStart_ - 1 : 0); // with its comma
        --textCount_;
        lastWritten_ = npos;
        written_ = index; // a replaced entry is written again
        return;
    }
    ForgetText();
}

void TUser::ForgetText() const {
    text_.clear();
    written_ = 0;
    textCount_ = 0;
    lastWritten_ = npos;
}

void TUser::CloseUp() const {
    if (removed_ == 0) return;
    size_t kept = 0;
    size_t keptWritten = 0, keptLast = npos;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (i == written_) keptWritten = kept;
        if (i == lastWritten_) keptLast = kept;
        if (tags_[i] == 0) continue;
        if (kept != i) {
            entries_[kept] = std::move(entries_[i]);
            tags_[kept] = tags_[i];
        }
        ++kept;
    }
    // The comma text stays: it holds the same entries at their new places.
    written_ = written_ >= entries_.size() ? kept : keptWritten;
    lastWritten_ = keptLast;
    entries_.resize(kept);
    tags_.resize(kept);
    removed_ = 0;
}

// ---- TChannels --------------------------------------------------------

void TChannels::AddNick(std::string_view nick) {
    if (Users.Find(nick) == TUser::npos) Users.Append(nick);
}

size_t TChannels::FindNick(std::string_view nick) {
    // The bare nick, else "@" + nick, else "+" + nick.
    size_t at = Users.Find(nick);
    if (at == TUser::npos) {
        probe_.assign(1, '@').append(nick);
        at = Users.Find(probe_);
        if (at == TUser::npos) {
            probe_[0] = '+';
            at = Users.Find(probe_);
        }
    }
    return at;
}

void TChannels::RemoveNick(std::string_view nick) { Users.Remove(FindNick(nick)); }

void TChannels::RenameNick(std::string_view oldNick, std::string_view newNick) {
    const size_t at = FindNick(oldNick);
    if (at == TUser::npos) return;
    const std::string& entry = Users.Entry(at);
    std::string renamed;
    if (!entry.empty() && (entry[0] == '@' || entry[0] == '+') && entry.size() != oldNick.size())
        renamed.assign(1, entry[0]);
    renamed.append(newNick);
    Users.Replace(at, renamed);
}

void TChannels::MergeNames(std::string_view names) {
    if (namesEnded_) {
        Users.Clear();
        namesEnded_ = false;
    }
    // The list's text, a comma and the reply's text, read back as one list:
    // the reply's entries follow the old ones; an empty list yields a
    // leading empty entry and an empty reply a trailing one.
    if (Users.Count() == 0) Users.Append({});
    // Names as servers send them (no quotes, no control characters) read
    // back as the text cut at blanks and commas.
    cuts_.clear();
    bool plain = true;
    for (size_t i = 0; i < names.size() && plain; ++i) {
        const auto c = static_cast<unsigned char>(names[i]);
        if (c == ' ' || c == ',') cuts_.push_back(i);
        else plain = c > 32 && c != '"';
    }
    if (plain) {
        size_t start = 0;
        for (size_t cut : cuts_) {
            Users.Append(names.substr(start, cut - start));
            start = cut + 1;
        }
        Users.Append(names.substr(start));
        return;
    }
    std::string text(names);
    std::replace(text.begin(), text.end(), ' ', ',');
    StringList reply = ReadCommaText(text);
    if (reply.empty()) reply.emplace_back();
    for (const std::string& entry : reply) Users.Append(entry);
}

std::string TChannels::GetNames() {
    Users.Remove(Users.Find({}));
    const std::string& text = Users.CommaText();
    // Comma text writes a list of one empty entry as two quotes.
    if (text.empty() && Users.Count() == 1) return "\"\"";
    return text;
}

} // namespace vantalo
