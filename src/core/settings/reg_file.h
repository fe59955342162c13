#pragma once
// The registry-export text format (REGEDIT4) in which the settings are kept.
// Reading is a pure function from bytes to keys and values, so it can be
// fuzzed and tested without touching a file.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

// Registry value types, numbered as the registry numbers them.
enum RegType : std::uint32_t {
    kRegNone = 0,
    kRegSz = 1,
    kRegExpandSz = 2,
    kRegBinary = 3,
    kRegDword = 4,
};

// One named value: its registry type and its raw bytes (text without a
// terminating NUL for kRegSz/kRegExpandSz, four little-endian bytes for a
// kRegDword; other types are carried unchanged).
struct RegEntry {
    std::string name;
    std::uint32_t type = kRegNone;
    std::string bytes;
};

struct RegKey {
    std::string path; // full path as written, e.g. "HKEY_CURRENT_USER\Software\Vantalo"
    std::vector<RegEntry> values;
};

// A file that is not in the format; what() names the line and the fault.
class RegFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a REGEDIT4 text. Keys and value names repeat as the file has them;
// "[-key]" and "name"=- lines are returned as deletions in their order by
// applying them to what was read before.
std::vector<RegKey> ParseRegFile(std::string_view text);

// Writes keys and values as REGEDIT4 text (LF line ends).
std::string WriteRegFile(const std::vector<RegKey>& keys);

} // namespace vantalo
