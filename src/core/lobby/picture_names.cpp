/*
 * Maps flag and rank numbers to fixed names and builds the spoken text of a game row. The position
 * in a table is the picture's number, so both tables must keep the order of the numbering in
 * user_descriptor.h. GameRowText gets its country through FlagName, so an odd flag number still
 * yields a full row.
 */
#include "core/lobby/picture_names.h"

#include "core/lobby/user_descriptor.h"

namespace vantalo {

namespace {

// A list shorter than kFlagCount would still compile and leave empty names at its end; "Unknown"
// must stay at position 49, which is kUnknownFlag.
constexpr std::string_view kFlagNames[kFlagCount] = {
    "United Kingdom", "Argentina", "Australia", "Austria", "Belgium", "Brazil", "Canada",
    "Croatia", "Bosnia and Herzegovina", "Cyprus", "Czech Republic", "Denmark", "Finland",
    "France", "Georgia", "Germany", "Greece", "Hong Kong", "Hungary", "Iceland", "India",
    "Red and white", "Iran", "Iraq", "Ireland", "Israel", "Italy", "Japan", "Liechtenstein",
    "Luxembourg", "Malaysia", "Malta", "Mexico", "Morocco", "Netherlands", "New Zealand",
    "Norway", "Poland", "Portugal", "Puerto Rico", "Romania", "Russia", "Singapore",
    "South Africa", "Spain", "Sweden", "Switzerland", "Turkey", "United States", "Unknown",
    "Red", "Chile", "Serbia", "Slovenia", "Lebanon", "Moldova", "Ukraine", "Latvia", "Slovakia",
    "Costa Rica", "Estonia", "China"};

// The insignia rise from chevrons to stars; 12 is three question marks.
constexpr std::string_view kRankNames[kRankCount] = {
    "Red chevron",
    "Purple chevrons",
    "Gold chevrons",
    "Star",
    "Star and red chevron",
    "Star and purple chevron",
    "Star and gold chevron",
    "Two stars",
    "Two stars and red chevron",
    "Two stars and purple chevron",
    "Two stars and gold chevron",
    "Three stars",
    "Unknown rank"};

} // namespace

std::string_view FlagName(int flag) {
    // Both bounds are tested before the number is used as an index: -1 and 62 both become 49.
    return kFlagNames[flag >= 0 && flag < kFlagCount ? flag : kUnknownFlag];
}

std::string_view RankName(int rank) {
    return kRankNames[rank >= 0 && rank < kRankCount ? rank : kUnknownRank];
}

std::string GameRowText(std::string_view name, std::string_view hoster, int flag, bool locked) {
    std::string text(name);
    text += ", hosted by ";
    text += hoster;
    text += ", ";
    text += FlagName(flag);
    text += locked ? ", locked" : ", open";
    return text;
}

} // namespace vantalo
