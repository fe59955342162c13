#pragma once
// Cuts a received byte stream into lines. CR LF, a lone CR and a lone LF
// each end a line, so no line handed out holds CR or LF: a remote user
// cannot smuggle a second command into text the engine sends back.
#include <cstddef>
#include <string>
#include <string_view>

namespace vantalo {

class LineReader {
public:
    // The most of a line that is kept. A longer line is thrown away up to
    // its line end, however it arrived; reading goes on with the next line.
    static constexpr size_t kMaxPartialLine = 65536;

    void Append(std::string_view bytes);

    // The next complete line, valid until the next Append; false when none.
    bool Next(std::string_view& line);

    void Clear();

    size_t Pending() const { return buf_.size() - pos_; }

private:
    std::string buf_;
    size_t pos_ = 0;
    size_t lfScanned_ = 0;    // no LF in [pos_, lfScanned_)
    bool skipLf_ = false;     // a CR ended the last chunk: a leading LF belongs to it
    bool discarding_ = false; // inside an overlong line
};

} // namespace vantalo
