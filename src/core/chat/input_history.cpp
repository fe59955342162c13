#include "core/chat/input_history.h"

#include <utility>

namespace vantalo {

void TInputHistory::Add(std::string_view line) {
    if (!line.empty() && (lines_.empty() || lines_.back() != line)) {
        lines_.emplace_back(line);
        if (lines_.size() > keep_) lines_.pop_front();
    }
    at_ = lines_.size();
    draft_.clear();
}

std::optional<std::string> TInputHistory::Older(std::string_view current) {
    if (at_ == 0) return std::nullopt;
    if (at_ == lines_.size()) draft_ = std::string(current);
    return lines_[--at_];
}

std::optional<std::string> TInputHistory::Newer() {
    if (at_ >= lines_.size()) return std::nullopt;
    if (++at_ == lines_.size()) return std::exchange(draft_, {});
    return lines_[at_];
}

} // namespace vantalo
