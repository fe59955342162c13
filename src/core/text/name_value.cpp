/*
 * Treats a string list as a small table of "name=value" items. Reading and writing both go through
 * FindItem, so they agree on which item a name means: the first match.
 */
#include "core/text/name_value.h"

#include <algorithm>

namespace vantalo {

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto low = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
               return low(x) == low(y);
           });
}

namespace {

// Items without "=" are passed over. The name ends at the first "=", so a value may itself contain
// "=".
StringList::iterator FindItem(StringList& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const std::string& item) {
        size_t eq = item.find('=');
        return eq != std::string::npos && SameTextAscii(std::string_view(item).substr(0, eq), name);
    });
}

} // namespace

std::string GetValue(const StringList& list, std::string_view name) {
    // The cast only lets both callers share one finder; the list is not changed here.
    auto it = FindItem(const_cast<StringList&>(list), name);
    if (it == list.end()) return {};
    return it->substr(it->find('=') + 1);
}

void SetValue(StringList& list, std::string_view name, std::string_view value) {
    auto it = FindItem(list, name);
    if (value.empty()) {
        if (it != list.end()) list.erase(it);
        return;
    }
    // The item is rebuilt whole, so a replacement keeps its place in the list but takes the
    // caller's spelling of the name.
    std::string item = std::string(name) + "=" + std::string(value);
    if (it != list.end())
        *it = std::move(item);
    else
        list.push_back(std::move(item));
}

} // namespace vantalo
