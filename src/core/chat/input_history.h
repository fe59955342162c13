#pragma once
// The lines typed this session, for Up and Down in the input line. Up from
// the line being typed keeps it: Down past the newest line gives it back.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace vantalo {

class TInputHistory {
public:
    explicit TInputHistory(std::size_t keep = 500) : keep_(keep) {}

    // A line entered (Return). Empty lines and a repeat of the newest are
    // not kept twice; browsing starts again from the newest.
    void Add(std::string_view line);
    // Up: the line before the one shown; `current` is the input line's text,
    // kept when browsing starts. Nothing before the oldest.
    std::optional<std::string> Older(std::string_view current);
    // Down: the line after the one shown, past the newest the kept text.
    // Nothing when not browsing.
    std::optional<std::string> Newer();

    std::size_t Count() const { return lines_.size(); }

private:
    std::size_t keep_;
    std::deque<std::string> lines_;
    std::size_t at_ = 0; // lines_.size(): not browsing
    std::string draft_;
};

} // namespace vantalo
