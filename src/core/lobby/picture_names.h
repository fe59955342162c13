#pragma once
// Plain names for the lobby's flag and rank pictures, so that lists and
// pickers that show them can also say them (screen readers, the log-on
// dialog's flag names). Indexes are those of core/lobby/user_descriptor.h.
#include <string>
#include <string_view>

namespace vantalo {

// The country (or plain picture) of a flag number; a number outside 0..61
// is the unknown flag's "Unknown".
std::string_view FlagName(int flag);

// What the insignia of a rank number shows, e.g. "Two stars and red
// chevron"; a number outside 0..12 is the unknown rank's "Unknown rank".
std::string_view RankName(int rank);

// A game list row read out: "name, hosted by hoster, country, locked" (or
// "open"); the text is wire bytes, the added words plain ASCII.
std::string GameRowText(std::string_view name, std::string_view hoster, int flag, bool locked);

} // namespace vantalo
