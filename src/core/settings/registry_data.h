#pragma once
// The two store operations every setting passes through, and the
// conversions of what they read.
#include "core/settings/settings_store.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace vantalo {

// What GetRegistryData gives: empty, a text or an integer.
using RegData = std::variant<std::monostate, std::string, std::int32_t>;

// The kind a value is written as.
enum class RegDataKind {
    Existing = 0, // the kind the value already has
    Text = 1,
    ExpandText = 2,
    Integer = 3,
    Binary = 4, // the bytes of the text form
};

// The settings key.
inline constexpr std::string_view kSettingsKey = "\\Software\\Vantalo";

// A text that does not convert; what() is the user's message.
class ConvertError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes one value. Throws RegistryError when the store cannot be written,
// or with kind Existing when the value has none of the four kinds (absent
// included); throws ConvertError when a text given for an integer is not one.
void SetRegistryData(SettingsStore& store, std::string_view key, const RegData& value,
                     RegDataKind kind, std::string_view name);

// Reads one value: texts (not expanded), integers, binary as a text of its
// bytes; an absent key or value, or another kind, gives empty. Never throws.
RegData GetRegistryData(const SettingsStore& store, std::string_view key, std::string_view name);

// The value as it would be stored by SetRegistryData (for comparisons).
RegEntry StoredForm(const RegData& value, RegDataKind kind);

// Conversions of what was read.
std::string DataToText(const RegData& d);     // integer: decimal; empty: ""
std::int32_t DataToInteger(const RegData& d); // text must read as an integer; empty: 0
bool DataToBoolean(const RegData& d);         // through boolean text
int DataToIndex(const RegData& d);            // through index text

// Text conversions with the program's messages:
// "'%s' is not a valid integer value" and "'%s' is not a valid boolean value".
std::int32_t StrToInt(std::string_view s);
bool StrToBool(std::string_view s);
// Booleans are stored as "-1" and "0".
inline std::string BoolToStr(bool b) {
    return b ? "-1" : "0";
}

} // namespace vantalo
