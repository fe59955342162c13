#pragma once
// The lobby user descriptor (the IRC real-name text) and the flag and rank
// numbering it shares with the game list and the create request.
#include <string>

namespace vantalo {

constexpr int kFlagCount = 62;   // flag pictures 0..61
constexpr int kUnknownFlag = 49; // the question-mark flag
constexpr int kRankCount = 13;   // rank pictures 0..12
constexpr int kUnknownRank = 12;
constexpr const char* kClientTag = "Vantalo2";

// Two-letter country code for a flag number; "UK" for every number
// without its own code (-1 and 0..50 included).
std::string CountryCode(int flag);

// flag + " " + rank + " " + country code + " Vantalo2", e.g. "55 3 MD Vantalo2".
std::string UserDescriptor(int flag, int rank);

} // namespace vantalo
