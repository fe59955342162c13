#pragma once
// A new empty folder under the system's temporary folder, for core tests
// (the app tests have QTemporaryDir). Plain C++, so it builds for Windows too.
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace vantalo::test {

inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path dir = base / (prefix + std::to_string(random() % 1000000000));
        if (std::filesystem::create_directory(dir))
            return dir;
    }
    throw std::runtime_error("no temporary folder could be made under " + base.string());
}

} // namespace vantalo::test
