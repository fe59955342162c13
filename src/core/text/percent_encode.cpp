/*
 * Escapes byte by byte without decoding characters, so a UTF-8 character outside ASCII becomes one
 * escape per byte unless alsoKept holds its bytes.
 */
#include "core/text/percent_encode.h"

namespace vantalo {

std::string PercentEncode(std::string_view value, std::string_view alsoKept) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        // Unsigned, so the shift below yields 0 to 15 for bytes above 127 too: 0xE9 gives "%E9".
        auto c = static_cast<unsigned char>(ch);
        bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '.' || c == '_' || c == '~' ||
                    alsoKept.find(ch) != std::string_view::npos;
        if (kept) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

} // namespace vantalo
