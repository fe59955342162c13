/*
 * Turns a list of strings into one line of text and back. The writer quotes just the items that
 * need it and doubles the quotes inside them. The reader moves a single index through the text,
 * taking one item per round and then the separator after it.
 */
#include "core/text/comma_text.h"

namespace vantalo {

namespace {

bool IsBlankCode(unsigned char c) { return c >= 1 && c <= 32; }

bool NeedsQuotes(std::string_view item) {
    for (unsigned char c : item)
        if (IsBlankCode(c) || c == '"' || c == ',') return true;
    return false;
}

} // namespace

void AppendCommaItem(std::string& out, std::string_view item) {
    if (!NeedsQuotes(item)) {
        out += item;
        return;
    }
    out += '"';
    for (char c : item) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string WriteCommaText(const StringList& items) {
    // An empty list writes an empty text, so a list of one empty item needs a form of its own to
    // read back as one item.
    if (items.size() == 1 && items[0].empty()) return "\"\"";
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        AppendCommaItem(out, items[i]);
    }
    return out;
}

StringList ReadCommaText(std::string_view text) {
    StringList items;
    // The text ends at a NUL byte, as a C string would.
    text = text.substr(0, text.find('\0'));
    size_t i = 0;
    const size_t n = text.size();
    auto skipBlanks = [&] {
        while (i < n && IsBlankCode(static_cast<unsigned char>(text[i]))) ++i;
    };
    skipBlanks();
    while (i < n) {
        std::string item;
        if (text[i] == '"') {
            ++i;
            while (i < n) {
                if (text[i] == '"') {
                    // Inside quotes a doubled quote is one literal quote and a single one closes
                    // the item. Without a closing quote the item runs to the end of the text.
                    if (i + 1 < n && text[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            size_t start = i;
            while (i < n && text[i] != ',' && static_cast<unsigned char>(text[i]) > 32) ++i;
            item.assign(text.substr(start, i - start));
        }
        items.push_back(std::move(item));
        skipBlanks();
        if (i < n && text[i] == ',') {
            // A comma as the last character stands for one more, empty item: "a," reads as "a" and
            // "".
            if (i + 1 == n) items.emplace_back();
            ++i;
            skipBlanks();
        }
    }
    return items;
}

} // namespace vantalo
