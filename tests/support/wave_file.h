#pragma once
// Sound files for the tests that play them.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace vantalo::test {

// A silent mono 16-bit wave file of `ms` milliseconds.
inline void WriteWav(const std::filesystem::path& p, int ms) {
    const std::uint32_t rate = 8000, samples = rate * ms / 1000, data = samples * 2;
    std::ofstream out(p, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + data);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(data);
    out << std::string(data, '\0');
}

} // namespace vantalo::test
