#include "core/text/ansi_case.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace vantalo {

namespace {

struct CaseTables {
    std::array<unsigned char, 256> lower{};
    std::array<unsigned char, 256> upper{};
};

constexpr CaseTables MakeTables() {
    CaseTables t;
    for (int i = 0; i < 256; ++i) t.lower[i] = t.upper[i] = static_cast<unsigned char>(i);
    auto pair = [&t](int up, int low) {
        t.lower[up] = static_cast<unsigned char>(low);
        t.upper[low] = static_cast<unsigned char>(up);
    };
    for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7) pair(c, c + 32); // 0xD7 is the multiplication sign
    pair(0x8A, 0x9A); // Š š
    pair(0x8C, 0x9C); // Œ œ
    pair(0x8E, 0x9E); // Ž ž
    pair(0x9F, 0xFF); // Ÿ ÿ
    return t;
}

constexpr CaseTables kTables = MakeTables();

constexpr const CaseTables& Tables() { return kTables; }

} // namespace

char LowerAnsiChar(char c) {
    return static_cast<char>(Tables().lower[static_cast<unsigned char>(c)]);
}

std::string LowerAnsi(std::string_view s) {
    const auto& t = Tables().lower;
    std::string out(s);
    for (char& c : out) c = static_cast<char>(t[static_cast<unsigned char>(c)]);
    return out;
}

std::string UpperAnsi(std::string_view s) {
    const auto& t = Tables().upper;
    std::string out(s);
    for (char& c : out) c = static_cast<char>(t[static_cast<unsigned char>(c)]);
    return out;
}

bool SameTextAnsi(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto& t = Tables().lower;
    for (size_t i = 0; i < a.size(); ++i)
        if (t[static_cast<unsigned char>(a[i])] != t[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

size_t HashTextAnsi(std::string_view s) {
    // The two letters of every case pair of the code page differ only in
    // bits 4 to 6 (0x20 for most, 0x10 for Š Œ Ž, 0x60 for Ÿ), so with those
    // bits set in every byte case pairs read alike, eight bytes at a time.
    constexpr std::uint64_t kCaseBits = 0x7070707070707070ull;
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = s.size() * kMix;
    auto mix = [&h](std::uint64_t word) {
        h = (h ^ (word | kCaseBits)) * kMix;
        h ^= h >> 29;
    };
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        mix(word);
    }
    if (i < s.size()) {
        std::uint64_t word = 0;
        for (size_t k = 0; i + k < s.size(); ++k)
            word |= std::uint64_t{static_cast<unsigned char>(s[i + k])} << (8 * k);
        mix(word);
    }
    return static_cast<size_t>(h);
}

int CompareTextAnsi(std::string_view a, std::string_view b) {
    const auto& t = Tables().lower;
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        int x = t[static_cast<unsigned char>(a[i])];
        int y = t[static_cast<unsigned char>(b[i])];
        if (x != y) return x - y;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace vantalo
