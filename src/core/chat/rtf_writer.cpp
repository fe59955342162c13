/*
 * Builds an RTF document in two strings that grow together: the body, and the colour table its
 * runs refer to by number. AddRun writes formatting only where it differs from the run before,
 * then passes the text through ForEachRtfChar, which escapes what RTF reserves or the code page
 * lacks. The colour table must stand before the body but is complete only after the last run, so
 * Finish puts the parts together at the end.
 */
#include "core/chat/rtf_writer.h"

#include "core/text/code_pages.h"
#include "core/text/utf8.h"

#include <cstdio>

namespace vantalo {

namespace {

void AppendHexByte(std::string& out, unsigned byte) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\'%02x", byte & 0xFF);
    out += buf;
}

// A character beyond ASCII: its Windows-1252 byte where the document's code
// page has it, else a Unicode escape (two for a character past U+FFFF)
// with "?" (\'3f) for readers that know none.
void AppendChar(std::string& out, char32_t c) {
    const int byte = CodePageByte(CodePage::Windows1252, c);
    if (byte >= 0) {
        AppendHexByte(out, static_cast<unsigned>(byte));
        return;
    }
    auto escape = [&out](unsigned unit) {
        // The fallback as a hex escape: some readers take a bare "?" for
        // the control word's end and skip the character after it.
        out += "\\u" + std::to_string(static_cast<int>(static_cast<std::int16_t>(unit))) + "\\'3f";
    };
    if (c < 0x10000) {
        escape(static_cast<unsigned>(c));
    } else {
        c -= 0x10000;
        escape(0xD800 + static_cast<unsigned>(c >> 10));
        escape(0xDC00 + static_cast<unsigned>(c & 0x3FF));
    }
}

// Text in UTF-8 (a stray byte counts as its Windows-1252 character).
template <typename Ascii> void ForEachRtfChar(std::string_view text, std::string& out, Ascii ascii) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto b = static_cast<unsigned char>(text[at]);
        char32_t c = 0;
        // ASCII goes to the caller's function, since a font name and body text treat control
        // characters differently; the rest is encoded the same way for both.
        if (b < 0x80) {
            ascii(static_cast<char>(b));
            ++at;
        } else if (NextCodePoint(text, at, c)) {
            AppendChar(out, c);
        } else {
            AppendChar(out, CodePageChar(CodePage::Windows1252, b));
        }
    }
}

void AppendEscaped(std::string& out, std::string_view name) {
    ForEachRtfChar(name, out, [&out](char c) {
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            AppendHexByte(out, static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    });
}

} // namespace

RtfWriter::RtfWriter(std::string fontName, int defaultPointSize)
    : fontName_(std::move(fontName)), defaultSize_(defaultPointSize > 0 ? defaultPointSize : 8) {}

// Gives a colour its place in the table, adding it on first use. Entries are appended in the order
// the numbers are given out, so the two must change together.
int RtfWriter::ColorIndex(std::uint32_t rgb) {
    rgb &= 0xFFFFFF;
    auto it = colorIndex_.find(rgb);
    if (it != colorIndex_.end()) return it->second;
    const int index = static_cast<int>(colorIndex_.size()) + 1; // 0 is "auto"
    colorIndex_.emplace(rgb, index);
    char buf[48];
    std::snprintf(buf, sizeof buf, "\\red%u\\green%u\\blue%u;", (rgb >> 16) & 0xFF,
                  (rgb >> 8) & 0xFF, rgb & 0xFF);
    colorTable_ += buf;
    return index;
}

void RtfWriter::AddRun(std::string_view text, std::uint32_t rgb, std::uint8_t style,
                       int pointSize, std::uint32_t background) {
    if (text.empty()) return;
    if (pointSize <= 0) pointSize = defaultSize_;
    // The mask would turn kNoBackground into 0, which is black, a real background.
    if (background != kNoBackground) background &= 0xFFFFFF;
    // haveFormat_ makes the first run write its format even when it equals the initial field
    // values.
    if (!haveFormat_ || rgb != rgb_ || style != style_ || pointSize != size_ ||
        background != background_) {
        // \plain clears the previous run's character formatting, so only styles that are on need
        // writing. \fs counts half points: size 8 gives \fs16.
        body_ += "\\plain\\f0\\fs" + std::to_string(pointSize * 2) + "\\cf" +
                 std::to_string(ColorIndex(rgb));
        if (background != kNoBackground) {
            // Rich edit controls read \highlight, other readers \cb.
            const std::string index = std::to_string(ColorIndex(background));
            body_ += "\\highlight" + index + "\\cb" + index;
        }
        if (style & fsBold) body_ += "\\b";
        if (style & fsItalic) body_ += "\\i";
        if (style & fsUnderline) body_ += "\\ul";
        if (style & fsStrikeOut) body_ += "\\strike";
        // The blank ends the last control word and is not shown. Without it the text "23" after
        // \cf1 would read as \cf123.
        body_ += ' ';
        haveFormat_ = true;
        rgb_ = rgb;
        background_ = background;
        style_ = style;
        size_ = pointSize;
    }
    ForEachRtfChar(text, body_, [this](char c) {
        switch (c) {
        case '\\': body_ += "\\\\"; break;
        case '{': body_ += "\\{"; break;
        case '}': body_ += "\\}"; break;
        case '\t': body_ += "\\tab "; break;
        // The format stays in force across \par, so the rest of the run needs no new one.
        case '\n': EndParagraph(); break;
        // Dropped, so that "\r\n" ends one paragraph and not two.
        case '\r': break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) AppendHexByte(body_, static_cast<unsigned char>(c));
            else body_ += c;
        }
    });
}

void RtfWriter::EndParagraph() { body_ += "\\par\n"; }

std::string RtfWriter::Finish() const {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 ";
    AppendEscaped(out, fontName_);
    // The lone ";" is entry 0, the automatic colour, which is why ColorIndex counts from 1.
    out += ";}}\n{\\colortbl ;" + colorTable_ + "}\n";
    out += "\\viewkind4\\uc1\\pard\\plain\\f0\\fs" + std::to_string(defaultSize_ * 2) + "\n";
    out += body_;
    out += "}\n";
    return out;
}

} // namespace vantalo
