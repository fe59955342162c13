#include "core/chat/rtf_writer.h"

#include <cstdio>

namespace vantalo {

namespace {

void AppendEscaped(std::string& out, std::string_view name) {
    for (unsigned char c : name) {
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x80) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\'%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
}

} // namespace

RtfWriter::RtfWriter(std::string fontName, int defaultPointSize)
    : fontName_(std::move(fontName)), defaultSize_(defaultPointSize > 0 ? defaultPointSize : 8) {}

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
                       int pointSize) {
    if (text.empty()) return;
    if (pointSize <= 0) pointSize = defaultSize_;
    if (!haveFormat_ || rgb != rgb_ || style != style_ || pointSize != size_) {
        body_ += "\\plain\\f0\\fs" + std::to_string(pointSize * 2) + "\\cf" +
                 std::to_string(ColorIndex(rgb));
        if (style & fsBold) body_ += "\\b";
        if (style & fsItalic) body_ += "\\i";
        if (style & fsUnderline) body_ += "\\ul";
        if (style & fsStrikeOut) body_ += "\\strike";
        body_ += ' ';
        haveFormat_ = true;
        rgb_ = rgb;
        style_ = style;
        size_ = pointSize;
    }
    for (unsigned char c : text) {
        switch (c) {
        case '\\': body_ += "\\\\"; break;
        case '{': body_ += "\\{"; break;
        case '}': body_ += "\\}"; break;
        case '\t': body_ += "\\tab "; break;
        case '\n': EndParagraph(); break;
        case '\r': break;
        default:
            if (c < 0x20 || c >= 0x80) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\'%02x", c);
                body_ += buf;
            } else {
                body_ += static_cast<char>(c);
            }
        }
    }
}

void RtfWriter::EndParagraph() { body_ += "\\par\n"; }

std::string RtfWriter::Finish() const {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 ";
    AppendEscaped(out, fontName_);
    out += ";}}\n{\\colortbl ;" + colorTable_ + "}\n";
    out += "\\viewkind4\\uc1\\pard\\plain\\f0\\fs" + std::to_string(defaultSize_ * 2) + "\n";
    out += body_;
    out += "}\n";
    return out;
}

} // namespace vantalo
