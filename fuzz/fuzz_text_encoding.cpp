// Decoding and encoding of text in every setting: any bytes decode to valid
// UTF-8 and encode back to bytes that decode the same; typed text (valid
// UTF-8) survives sending, character for character; case keys take anything;
// a long text cut into parts that fit reads, part by part, as the whole.
#include "core/irc/message_split.h"
#include "core/text/case_fold.h"
#include "core/text/text_encoding.h"
#include "core/text/utf8.h"

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantalo;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (TextEncoding e : kTextEncodings) {
        const std::string shown = DecodeText(bytes, e);
        if (!IsValidUtf8(shown)) std::abort();
        // A code page reading keeps every byte: one character each.
        const Decoding d = DecodingOf(bytes, e);
        std::u16string utf16;
        AppendDecoded(utf16, bytes, d);
        if (!d.utf8 && utf16.size() != bytes.size()) std::abort();
        // Shown text sent again reads as shown.
        const std::string sent = EncodeText(shown, e);
        if (DecodeText(sent, e) != shown) std::abort();
        if (!d.utf8 && e != TextEncoding::Utf8 && !IsValidUtf8(bytes) && sent != bytes) std::abort();
        // Typed text: never a character lost or replaced.
        if (IsValidUtf8(bytes)) {
            const std::string out = EncodeText(bytes, e);
            if (DecodeText(out, e) != bytes) std::abort();
        }
        // Parts of at most the room (one character if none fits); only the
        // blanks where the text was cut are gone.
        const std::size_t room = size == 0 ? 0 : data[0] % 40;
        auto noBlanks = [](std::string s) {
            s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
            return s;
        };
        std::string parts;
        for (const std::string& part : SplitToFit(bytes, room, e)) {
            if (part.size() > std::max<std::size_t>(room, 4) && bytes.size() > room) std::abort();
            parts += DecodeText(part, e);
        }
        if (noBlanks(parts) != noBlanks(shown)) std::abort();
        const std::string key = CaseKey(bytes, e);
        if (!IsValidUtf8(key)) std::abort();
        (void)ContainsTextAnyCase(bytes, bytes.substr(0, size / 2), e);
    }
    return 0;
}
