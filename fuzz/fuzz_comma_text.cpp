// Comma text and name-value lists: reading never fails, and what is read
// writes back to text that reads the same.
#include "core/text/comma_text.h"
#include "core/text/name_value.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    vantalo::StringList list = vantalo::ReadCommaText(text);
    if (vantalo::ReadCommaText(vantalo::WriteCommaText(list)) != list) {
        // An item holding a NUL cannot survive; the reader never makes one.
        std::abort();
    }
    (void)vantalo::GetValue(list, "Version");
    vantalo::SetValue(list, "x", "1");
    return 0;
}
