#include "core/chat/markup.h"

#include "core/chat/irc_format.h"
#include "core/text/name_value.h"

#include <array>

namespace vantalo {

namespace {

struct Escape {
    char letter;
    std::string_view tag;
};

constexpr std::array<Escape, 9> kEscapes{{
    {'r', "<pcol=clRed>"},
    {'b', "<pcol=clAqua>"},
    {'g', "<pcol=clLime>"},
    {'k', "<pcol=clGray>"},
    {'n', "<pcol=clMedGray>"},
    {'p', "<pcol=$00FCB6F4>"},
    {'w', "<pcol=clWhite>"},
    {'y', "<pcol=clYellow>"},
    {'m', "<pcol=clMoneyGreen>"},
}};

// ColorName values get "cl" put in front before they are looked up; ColorValue ones are read as
// written.
enum class TagKind { StyleOn, StyleOff, ColorReset, ColorName, ColorValue };

// A text ending in "=" is only the front of its tag: a value and ">" follow. Colour tags leave
// style at 0.
struct Tag {
    std::string_view text;
    TagKind kind;
    std::uint8_t style;
};

// Order of trial.
constexpr std::array<Tag, 12> kTags{{
    {"<b>", TagKind::StyleOn, fsBold},
    {"</b>", TagKind::StyleOff, fsBold},
    {"<i>", TagKind::StyleOn, fsItalic},
    {"</i>", TagKind::StyleOff, fsItalic},
    {"<u>", TagKind::StyleOn, fsUnderline},
    {"</u>", TagKind::StyleOff, fsUnderline},
    {"<s>", TagKind::StyleOn, fsStrikeOut},
    {"</s>", TagKind::StyleOff, fsStrikeOut},
    {"</color>", TagKind::ColorReset, 0},
    {"<color=", TagKind::ColorName, 0},
    {"</pcol>", TagKind::ColorReset, 0},
    {"<pcol=", TagKind::ColorValue, 0},
}};

char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && SameTextAscii(s.substr(0, prefix.size()), prefix);
}

void AppendPlain(MarkupLine& out, std::string_view text, TColor color, std::uint8_t style,
                 TColor background) {
    if (text.empty()) return;
    const std::size_t start = out.text.size();
    out.text.append(text);
    if (!out.runs.empty()) {
        MarkupRun& last = out.runs.back();
        if (last.color == color && last.style == style && last.background == background) {
            last.length += text.size();
            return;
        }
    }
    out.runs.push_back({start, text.size(), color, style, background});
}

// Text between tags: its formatting codes are read here, on top of the
// mark-up's colour and styles, and leave those as they were.
void AppendRun(MarkupLine& out, std::string_view text, TColor color, std::uint8_t style,
               IrcFormat& format, FormatCodes codes) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && !IsFormatCode(text[end])) ++end;
        if (codes == FormatCodes::Show)
            AppendPlain(out, text.substr(at, end - at), format.color.value_or(color),
                        static_cast<std::uint8_t>(style | format.style),
                        format.background.value_or(clDefault));
        else
            AppendPlain(out, text.substr(at, end - at), color, style, clDefault);
        if (end < text.size()) end += ReadFormatCode(text.substr(end), format);
        at = end;
    }
}

} // namespace

std::string ReplaceEscapes(std::string_view line) {
    std::string s(line);
    // One pass for each letter. The inserted tags hold no backslash and begin with "<", so a pass
    // cannot create an escape for a later one.
    for (const Escape& e : kEscapes) {
        if (s.find('\\') == std::string::npos) break;
        std::string next;
        next.reserve(s.size() + 16);
        std::size_t i = 0;
        while (i < s.size()) {
            // A backslash at the end of the line, or before a letter outside the table, is copied
            // as text.
            if (s[i] == '\\' && i + 1 < s.size() && LowerChar(s[i + 1]) == e.letter) {
                next.append(e.tag);
                i += 2;
            } else {
                next += s[i++];
            }
        }
        s.swap(next);
    }
    return s;
}

MarkupLine ParseMarkup(std::string_view line, TColor currentColor, FormatCodes codes) {
    std::string expanded;
    if (line.find('\\') != std::string_view::npos) {
        expanded = ReplaceEscapes(line);
        line = expanded;
    }

    MarkupLine out;
    out.text.reserve(line.size());
    std::uint8_t style = 0;
    TColor color = currentColor;
    IrcFormat format;
    std::string_view rest = line;

    while (!rest.empty()) {
        if (rest[0] == '<') {
            bool matched = false;
            for (const Tag& tag : kTags) {
                if (rest.empty() || !StartsWithNoCase(rest, tag.text)) continue;
                matched = true;
                rest.remove_prefix(tag.text.size());
                switch (tag.kind) {
                case TagKind::StyleOn:
                    style |= tag.style;
                    break;
                case TagKind::StyleOff:
                    style &= static_cast<std::uint8_t>(~tag.style);
                    break;
                case TagKind::ColorReset:
                    color = clDefault;
                    break;
                case TagKind::ColorName:
                case TagKind::ColorValue: {
                    // The value runs to the first ">"; that and one more
                    // character go. Without a ">" the value is empty and the
                    // character after the tag is dropped.
                    const std::size_t close = rest.find('>');
                    const std::string_view value =
                        close == std::string_view::npos ? std::string_view() : rest.substr(0, close);
                    rest.remove_prefix(value.size());
                    if (!rest.empty()) rest.remove_prefix(1);
                    std::optional<TColor> c;
                    if (tag.kind == TagKind::ColorName)
                        c = ColorFromText("cl" + std::string(value));
                    else
                        c = ColorFromText(value);
                    color = c.value_or(clDefault);
                    break;
                }
                }
            }
            if (matched) continue;
            // No tag: the "<" is text, up to the next "<".
            const std::size_t next = rest.find('<', 1);
            const std::size_t n = next == std::string_view::npos ? rest.size() : next;
            AppendRun(out, rest.substr(0, n), color, style, format, codes);
            rest.remove_prefix(n);
        } else {
            const std::size_t next = rest.find('<');
            const std::size_t n = next == std::string_view::npos ? rest.size() : next;
            AppendRun(out, rest.substr(0, n), color, style, format, codes);
            rest.remove_prefix(n);
        }
    }
    out.endColor = color;
    return out;
}

} // namespace vantalo
