#pragma once
// Rich text (RTF) of the chat log: paragraphs of runs with colour, style and
// size. Text comes in UTF-8 and keeps every script: the document's code page
// is Windows-1252, other characters are Unicode escapes.
#include "core/chat/markup.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vantalo {

class RtfWriter {
public:
    // `fontName` (UTF-8) is the one font of the document; sizes are in points.
    explicit RtfWriter(std::string fontName = "Tahoma", int defaultPointSize = 8);

    // A run of text; `rgb` and `background` are 0x00RRGGBB, `style`
    // FontStyle bits (reverse is for the caller to resolve). Line breaks
    // inside the text end paragraphs.
    static constexpr std::uint32_t kNoBackground = 0xFF000000u;
    void AddRun(std::string_view text, std::uint32_t rgb, std::uint8_t style, int pointSize,
                std::uint32_t background = kNoBackground);
    void EndParagraph();

    // The whole document.
    std::string Finish() const;

private:
    int ColorIndex(std::uint32_t rgb);

    std::string fontName_;
    int defaultSize_;
    std::string body_;
    std::map<std::uint32_t, int> colorIndex_;
    std::string colorTable_;
    bool haveFormat_ = false;
    std::uint32_t rgb_ = 0;
    std::uint32_t background_ = kNoBackground;
    std::uint8_t style_ = 0;
    int size_ = 0;
};

} // namespace vantalo
