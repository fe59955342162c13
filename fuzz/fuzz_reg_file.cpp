// The settings file reader: any bytes either fail cleanly or give keys that
// write back to a file which reads the same.
#include "core/settings/reg_file.h"
#include "core/settings/win_ini.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Compares keys and values by position, so the same entries in another order count as different.
bool Same(const std::vector<vantalo::RegKey>& a, const std::vector<vantalo::RegKey>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The counts are compared first, which lets the inner loop index both value lists with the
        // same j.
        if (a[i].path != b[i].path || a[i].values.size() != b[i].values.size())
            return false;
        for (size_t j = 0; j < a[i].values.size(); ++j) {
            const auto& x = a[i].values[j];
            const auto& y = b[i].values[j];
            if (x.name != y.name || x.type != y.type || x.bytes != y.bytes)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<vantalo::RegKey> keys;
    try {
        keys = vantalo::ParseRegFile(text);
    } catch (const vantalo::RegFileError&) {
        // Refusing the input is a valid outcome, and there is nothing to write back.
        return 0;
    }
    // This stands outside the try on purpose: text made by WriteRegFile has to parse, so a
    // RegFileError here escapes and fails the run.
    std::vector<vantalo::RegKey> again = vantalo::ParseRegFile(vantalo::WriteRegFile(keys));
    if (!Same(keys, again))
        std::abort();
    return 0;
}
