// The user list's readers: descriptors never fail, and refilling from a
// growing nick list gives the rows a rebuild gives.
#include "core/chat/user_list.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)vantalo::FlagRankFromWho(text);
    (void)vantalo::FlagRankFromWhois(text);

    // Every prefix in turn, as a NAMES burst would grow the list.
    vantalo::UserList grown;
    for (size_t cut = 0; cut <= size; cut += 1 + cut / 4) {
        grown.Refill(text.substr(0, cut));
        vantalo::UserList fresh;
        fresh.Refill(text.substr(0, cut));
        if (grown.Count() != fresh.Count()) std::abort();
        for (int i = 0; i < fresh.Count(); ++i) {
            if (grown.Row(i).Nick != fresh.Row(i).Nick) std::abort();
            if (grown.Find(fresh.Row(i).Nick) != fresh.Find(fresh.Row(i).Nick)) std::abort();
        }
    }
    return 0;
}
