/*
 * Converts settings between RegData, which may hold a text or an integer, and the typed bytes kept
 * in a SettingsStore. SetRegistryData settles the registry type, converts through StoredForm and
 * puts the result; GetRegistryData goes the other way. The DataTo functions then read a datum as
 * the type a caller wants, with StrToInt and StrToBool doing the parsing. Text that does not fit
 * throws ConvertError, while a type that cannot be written throws RegistryError.
 */
#include "core/settings/registry_data.h"

#include "core/text/name_value.h"

#include <algorithm>

namespace vantalo {

namespace {

// The system's text for error 1013.
constexpr const char* kCantWrite = "The configuration registry key could not be written.";

// Reads four bytes without checking the length, so the caller must do that. FF FF FF FF gives -1.
std::int32_t DwordValue(const std::string& bytes) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v * 256 + static_cast<unsigned char>(bytes[i]);
    return static_cast<std::int32_t>(v);
}

std::string DwordBytes(std::int32_t value) {
    // Shifting is done on the unsigned value, so -2 becomes FE FF FF FF.
    auto v = static_cast<std::uint32_t>(value);
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// A decimal number, as a float may be written: sign, digits, point,
// digits, exponent. Returns false when the text is not one.
bool ReadNumber(std::string_view s, bool& isZero) {
    // Only scans the text and computes no value, so long numbers cannot overflow. isZero depends
    // on the digits before the exponent: "0.0e5" is zero, "0.01" is not. It means nothing when the
    // result is false.
    s = TrimBlanks(s);
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    bool digits = false;
    isZero = true;
    while (i < s.size() && IsDigit(s[i])) {
        digits = true;
        if (s[i] != '0')
            isZero = false;
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            digits = true;
            if (s[i] != '0')
                isZero = false;
            ++i;
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    if (!digits)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (i >= s.size() || !IsDigit(s[i]))
            return false;
        while (i < s.size() && IsDigit(s[i]))
            ++i;
    }
    return i == s.size();
}

} // namespace

std::int32_t StrToInt(std::string_view text) {
    // Always throws; the return type only lets callers write "return fail()". The message quotes
    // the text as given, leading blanks included.
    auto fail = [&]() -> std::int32_t {
        throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
    };
    std::string_view s = text;
    // Leading blanks are skipped, but a trailing one fails below as a character that is not a
    // digit.
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (s.starts_with("$")) {
        base = 16;
        s.remove_prefix(1);
    } else if (s.starts_with("0x") || s.starts_with("0X")) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty())
        return fail();
    std::uint64_t v = 0;
    for (char c : s) {
        int d = IsDigit(c)                             ? c - '0'
                : (base == 16 && c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (base == 16 && c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                       : -1;
        if (d < 0)
            return fail();
        v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        // Testing after each digit keeps v below 2^32 before the next multiplication, so the
        // 64-bit value cannot wrap however long the text is.
        if (v > 0xFFFFFFFFull)
            return fail();
    }
    if (base == 10) {
        // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is
        // refused.
        if (negative ? v > 0x80000000ull : v > 0x7FFFFFFFull)
            return fail();
        // The sign is applied in 64 bits because 2147483648 does not fit a 32-bit signed integer.
        return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(v)
                                                  : static_cast<std::int64_t>(v));
    }
    // Hex spells out the 32 bits, as a system colour "$FF00000F" does.
    auto bits = static_cast<std::uint32_t>(v);
    // Unsigned subtraction wraps as two's complement: "-$1" becomes FFFFFFFF, that is -1, the same
    // as "$FFFFFFFF".
    if (negative)
        bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

bool StrToBool(std::string_view s) {
    if (SameTextAscii(s, "True"))
        return true;
    if (SameTextAscii(s, "False"))
        return false;
    bool zero = false;
    // Any number other than zero is true, so "-2" and "0.5" are true and "0.0" is false.
    if (ReadNumber(s, zero))
        return !zero;
    throw ConvertError("'" + std::string(s) + "' is not a valid boolean value");
}

std::string DataToText(const RegData& d) {
    if (auto* s = std::get_if<std::string>(&d))
        return *s;
    if (auto* i = std::get_if<std::int32_t>(&d))
        return std::to_string(*i);
    return {};
}

// An integer is returned as it is and a text goes through StrToInt, which may throw; a datum
// holding neither counts as 0.
std::int32_t DataToInteger(const RegData& d) {
    if (auto* i = std::get_if<std::int32_t>(&d))
        return *i;
    if (auto* s = std::get_if<std::string>(&d))
        return StrToInt(*s);
    return 0;
}

bool DataToBoolean(const RegData& d) {
    // An integer takes the way through text as well: 5 becomes "5" and then true. A datum with
    // neither text nor integer becomes an empty text, which is not a boolean and throws.
    return StrToBool(DataToText(d));
}

int DataToIndex(const RegData& d) {
    // A picker position is written in decimal only: "$1F", "0x10" or a
    // leading blank is not one, though each reads as an integer elsewhere.
    const std::string text = DataToText(d);
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit))
        throw ConvertError("'" + text + "' is not a valid integer value");
    // The sign is still in the text here, and StrToInt applies the 32-bit limits, so a long run of
    // digits also ends in ConvertError.
    return StrToInt(text);
}

// The name is left empty because SetRegistryData hands it to the store separately. Existing must
// be replaced by a real kind beforehand; here it throws.
RegEntry StoredForm(const RegData& value, RegDataKind kind) {
    switch (kind) {
    case RegDataKind::Text:
        return {{}, kRegSz, DataToText(value)};
    case RegDataKind::ExpandText:
        return {{}, kRegExpandSz, DataToText(value)};
    case RegDataKind::Binary:
        return {{}, kRegBinary, DataToText(value)};
    case RegDataKind::Integer:
        return {{}, kRegDword, DwordBytes(DataToInteger(value))};
    case RegDataKind::Existing:
        break;
    }
    throw RegistryError(kCantWrite);
}

void SetRegistryData(SettingsStore& store, std::string_view key, const RegData& value,
                     RegDataKind kind, std::string_view name) {
    // Existing keeps the type the value already has. With no such value, or one of a type not
    // listed, it throws before the store is touched.
    if (kind == RegDataKind::Existing) {
        const RegEntry* old = store.Find(key, name);
        std::uint32_t type = old ? old->type : kRegNone;
        switch (type) {
        case kRegSz:
            kind = RegDataKind::Text;
            break;
        case kRegExpandSz:
            kind = RegDataKind::ExpandText;
            break;
        case kRegDword:
            kind = RegDataKind::Integer;
            break;
        case kRegBinary:
            kind = RegDataKind::Binary;
            break;
        default:
            throw RegistryError(kCantWrite);
        }
    }
    // Conversion comes before Put, so a ConvertError leaves the old value in place.
    RegEntry e = StoredForm(value, kind);
    store.Put(key, name, e.type, std::move(e.bytes));
}

// A missing value, an unlisted type and a dword of the wrong length all give the same default
// datum.
RegData GetRegistryData(const SettingsStore& store, std::string_view key, std::string_view name) {
    const RegEntry* e = store.Find(key, name);
    if (!e)
        return {};
    switch (e->type) {
    case kRegSz:
    case kRegExpandSz: {
        // Text ends at its first NUL, though the store may hold more: "ab", NUL, "cd" is returned
        // as "ab". Binary data below is returned whole.
        size_t nul = e->bytes.find('\0');
        return nul == std::string::npos ? e->bytes : e->bytes.substr(0, nul);
    }
    case kRegDword:
        if (e->bytes.size() == 4)
            return DwordValue(e->bytes);
        return {};
    case kRegBinary:
        return e->bytes;
    default:
        return {};
    }
}

} // namespace vantalo
