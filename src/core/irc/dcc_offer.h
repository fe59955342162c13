#pragma once
// Decoding of CTCP bodies and DCC offers: text in, fields out.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantalo {

// The CTCP body of a message text that begins with 0x01: the text after it,
// cut before the next 0x01.
std::string_view CtcpBody(std::string_view content);

enum class DccKind { Chat, Send, Resume, Accept, Other };

struct DccOfferFields {
    DccKind Kind = DccKind::Other;
    std::string File;    // SEND: without any folder; ACCEPT: as offered
    std::string Address; // the decimal address word, unconverted
    std::string Port;
    std::string Size;    // SEND: the file size; ACCEPT: the resume position
};

// "DCC verb file address port [size]"; an unknown verb gives Other.
DccOfferFields ParseDccOffer(std::string_view body);

// A whole decimal number (optional sign) as a signed 64-bit integer.
std::optional<std::int64_t> ParseDccNumber(std::string_view word);

} // namespace vantalo
