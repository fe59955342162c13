/*
 * Walks the RTF once, keeping the current look in one state that '{' saves and '}' restores. Text
 * gathers in a byte buffer that a flush turns into a run with the look of that moment, so the
 * buffer is flushed before the look changes. The font table gives no text, and the colour table
 * fills the list that later colour words index.
 */
#pragma once
// A small reader of the rich text the chat log saves, for the tests.
#include "app/platform/wire.h"

#include <QColor>

#include <cctype>
#include <string>
#include <vector>

namespace vantalo::test {

// Paragraphs of runs with their looks.
struct RtfRun {
    std::string text; // UTF-8
    QColor color;
    bool bold = false, italic = false, underline = false, strike = false;
    int halfPoints = 0;
    QColor highlight; // invalid: none
};

inline std::vector<std::vector<RtfRun>> ReadRtf(const std::string& rtf) {
    // Each \par opens another paragraph, so text that ends in \par leaves an empty last one.
    std::vector<std::vector<RtfRun>> paras(1);
    std::vector<QColor> colors;
    RtfRun state;
    std::vector<RtfRun> stack;
    std::vector<int> skipDepth;
    int depth = 0;
    bool inColorTable = false;
    int r = 0, g = 0, b = 0;
    std::string bytes; // Windows-1252 text of the current run
    auto flush = [&] {
        if (bytes.empty()) return;
        RtfRun run = state;
        run.text = fromWire(bytes).toStdString();
        paras.back().push_back(run);
        bytes.clear();
    };
    for (std::size_t i = 0; i < rtf.size();) {
        const char c = rtf[i];
        if (c == '{') {
            flush();
            stack.push_back(state);
            ++depth;
            ++i;
        } else if (c == '}') {
            flush();
            state = stack.back();
            stack.pop_back();
            // Skipping ends only at the brace of the group that began it: in {\rtf1{\fonttbl{\f0
            // Arial;}}} it starts at depth 2, and the brace closing depth 3 leaves it on.
            if (!skipDepth.empty() && skipDepth.back() == depth) skipDepth.pop_back();
            if (inColorTable && depth == 2) inColorTable = false;
            --depth;
            ++i;
        } else if (c == '\\') {
            ++i;
            if (rtf[i] == '\\' || rtf[i] == '{' || rtf[i] == '}') {
                if (skipDepth.empty()) bytes += rtf[i];
                ++i;
                continue;
            }
            if (rtf[i] == '\'') {
                if (skipDepth.empty())
                    bytes += char(std::stoi(rtf.substr(i + 1, 2), nullptr, 16));
                i += 3;
                continue;
            }
            std::size_t start = i;
            while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i]))) ++i;
            const std::string word = rtf.substr(start, i - start);
            std::size_t numStart = i;
            if (i < rtf.size() && rtf[i] == '-') ++i;
            while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i]))) ++i;
            const bool hasNum = i > numStart;
            // A bare word counts as 1, so \b turns bold on as \b1 does, and \b0 turns it off.
            const int num = hasNum ? std::stoi(rtf.substr(numStart, i - numStart)) : 1;
            // One blank after a word belongs to the word; a second one is text.
            if (i < rtf.size() && rtf[i] == ' ') ++i;
            if (word == "fonttbl") skipDepth.push_back(depth);
            if (word == "colortbl") inColorTable = true;
            if (!skipDepth.empty()) continue;
            if (inColorTable) {
                if (word == "red") r = num;
                if (word == "green") g = num;
                if (word == "blue") b = num;
                continue;
            }
            // Words not handled below flush too, so neighbouring runs can have the same look.
            flush();
            // Colour numbers count from 1: \cf2 takes colors[1], \cf0 goes back to the invalid
            // colour, and a number past the table throws.
            if (word == "par") paras.emplace_back();
            else if (word == "plain") state = RtfRun{};
            else if (word == "cf") state.color = num > 0 ? colors.at(num - 1) : QColor();
            else if (word == "highlight") state.highlight = num > 0 ? colors.at(num - 1) : QColor();
            else if (word == "b") state.bold = num != 0;
            else if (word == "i") state.italic = num != 0;
            else if (word == "ul") state.underline = true;
            else if (word == "ulnone") state.underline = false;
            else if (word == "strike") state.strike = num != 0;
            else if (word == "fs") state.halfPoints = num;
            else if (word == "tab") bytes += '\t';
        } else if (inColorTable) {
            // The ';' before the first \red stands for the default colour and is not stored, so in
            // {\colortbl;\red255\green0\blue0;} red becomes colors[0], which \cf1 finds.
            if (c == ';' && depth == 2 && rtf.find("\\red", 0) < i) {
                colors.emplace_back(r, g, b);
            }
            ++i;
        } else {
            if (c != '\r' && c != '\n' && skipDepth.empty() && depth > 0) bytes += c;
            ++i;
        }
    }
    return paras;
}

} // namespace vantalo::test
