/*
 * Looks up one key in a single forward pass over the file, which is opened afresh on each call.
 * Every line is trimmed first; a header line then switches matching on or off, and the first
 * matching key under a matching header ends the search.
 */
#include "core/settings/win_ini.h"

#include "core/text/name_value.h"

#include <fstream>

namespace vantalo {

namespace {

constexpr size_t kMaxValue = 2047;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::string ReadProfileString(const std::string& file, std::string_view section,
                              std::string_view key, std::string_view def) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::string(def);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        std::string_view s = Trim(line);
        if (s.empty() || s[0] == ';')
            continue;
        if (s[0] == '[') {
            size_t close = s.find(']');
            // For "[Game]" close is 5, so substr(1, 4) yields "Game". A header without "]" matches
            // nothing and still ends the section before it.
            inSection = close != std::string_view::npos &&
                        SameTextAscii(Trim(s.substr(1, close - 1)), section);
            continue;
        }
        if (!inSection)
            continue;
        size_t eq = s.find('=');
        if (eq == std::string_view::npos || !SameTextAscii(Trim(s.substr(0, eq)), key))
            continue;
        std::string_view value = Trim(s.substr(eq + 1));
        // The size check keeps a lone quote from counting as both ends of a pair. Blanks inside
        // the quotes survive, since trimming came first.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return std::string(value.substr(0, kMaxValue));
    }
    return std::string(def);
}

} // namespace vantalo
