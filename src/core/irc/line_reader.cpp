#include "core/irc/line_reader.h"

namespace vantalo {

void LineReader::Append(std::string_view bytes) {
    if (pos_ > 0) {
        buf_.erase(0, pos_);
        pos_ = 0;
    }
    buf_.append(bytes);
}

bool LineReader::Next(std::string_view& line) {
    for (;;) {
        const size_t size = buf_.size();
        if (skipLf_ && pos_ < size) {
            skipLf_ = false;
            if (buf_[pos_] == '\n') ++pos_;
        }
        const char* base = buf_.data();
        size_t end = pos_;
        while (end < size && base[end] != '\r' && base[end] != '\n') ++end;
        if (end == size) {
            if (discarding_ || size - pos_ > kMaxPartialLine) {
                discarding_ = true;
                pos_ = size;
            }
            return false;
        }
        std::string_view found(base + pos_, end - pos_);
        if (base[end] == '\r') {
            if (end + 1 < size) {
                pos_ = end + (base[end + 1] == '\n' ? 2 : 1);
            } else {
                pos_ = end + 1;
                skipLf_ = true;
            }
        } else {
            pos_ = end + 1;
        }
        if (discarding_ || found.size() > kMaxPartialLine) {
            discarding_ = false;
            continue;
        }
        line = found;
        return true;
    }
}

void LineReader::Clear() {
    buf_.clear();
    pos_ = 0;
    skipLf_ = false;
    discarding_ = false;
}

} // namespace vantalo
