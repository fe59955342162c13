// Name-value lists: setting a name makes it read back and touches no other
// item; removing takes exactly one item; a nested list survives comma text.
#include "core/text/comma_text.h"
#include "core/text/name_value.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string Without(std::string_view s, std::string_view drop) {
    std::string out;
    for (char c : s)
        if (drop.find(c) == std::string_view::npos)
            out += c;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantalo;
    // "name|value|list": a name holds no "=", and no part holds a NUL, which
    // comma text cannot carry.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t a = text.find('|');
    size_t b = a == std::string_view::npos ? a : text.find('|', a + 1);
    if (b == std::string_view::npos)
        return 0;
    const std::string name = Without(text.substr(0, a), std::string_view("=\0", 2));
    const std::string value = Without(text.substr(a + 1, b - a - 1), std::string_view("\0", 1));
    const StringList list = ReadCommaText(text.substr(b + 1));

    StringList set = list;
    SetValue(set, name, value);
    if (!value.empty()) {
        if (GetValue(set, name) != value || GetValue(set, LowerAscii(name)) != value)
            std::abort();
        // Stored and read again, as the layout does with nested lists.
        if (GetValue(ReadCommaText(WriteCommaText(set)), name) != value)
            std::abort();
    }
    // At most one item changes: replaced in place, appended or removed.
    size_t k = 0;
    while (k < list.size() && k < set.size() && list[k] == set[k])
        ++k;
    auto rest = [](const StringList& l, size_t from) {
        return StringList(l.begin() + static_cast<long>(std::min(from, l.size())), l.end());
    };
    bool oneChange = set.size() == list.size() ? rest(list, k + 1) == rest(set, k + 1)
                     : set.size() == list.size() + 1
                         ? k == list.size() && set.back() == name + "=" + value
                     : set.size() + 1 == list.size() ? rest(list, k + 1) == rest(set, k)
                                                     : false;
    if (!oneChange || (value.empty() && set.size() > list.size()))
        std::abort();
    return 0;
}
