/*
 * Buffers received chunks and hands out complete lines as views into that buffer. Append drops
 * what was already read and adds the new bytes; Next is then called until it returns false, and an
 * unfinished line waits for the next chunk.
 */
#include "core/irc/line_reader.h"

#include <cstring>

namespace vantalo {

void LineReader::Append(std::string_view bytes) {
    if (pos_ > 0) {
        buf_.erase(0, pos_);
        // The search mark moves down with the bytes; one behind pos_ restarts at 0.
        lfScanned_ = lfScanned_ > pos_ ? lfScanned_ - pos_ : 0;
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
        // The nearest LF, then a CR before it. Where no LF was found the
        // search is not repeated, so CR-only text stays linear.
        const size_t lfFrom = pos_ > lfScanned_ ? pos_ : lfScanned_;
        const void* lf = std::memchr(base + lfFrom, '\n', size - lfFrom);
        size_t end = lf ? static_cast<const char*>(lf) - base : size;
        if (!lf) lfScanned_ = size;
        if (const void* cr = std::memchr(base + pos_, '\r', end - pos_))
            end = static_cast<const char*>(cr) - base;
        if (end == size) {
            // Moving pos_ to the end lets the next Append free the overlong part.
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
                // A line ending in this CR goes out at once; an LF opening the next chunk must not
                // become an empty line.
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
    lfScanned_ = 0;
    skipLf_ = false;
    discarding_ = false;
}

} // namespace vantalo
