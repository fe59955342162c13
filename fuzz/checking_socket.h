#pragma once
// The socket the engine fuzz targets hand the engine: every send must be one
// line, ended by CR LF, with no other line break inside; the target aborts
// otherwise. The lines are kept for targets that look at them.
#include "core/irc/line_socket.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

class CheckingSocket : public LineSocket {
public:
    void Connect(const LineSocketSettings&) override {}
    void Send(std::string_view bytes) override {
        if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n") std::abort();
        if (bytes.substr(0, bytes.size() - 2).find_first_of("\r\n") != std::string_view::npos)
            std::abort();
        if (keep) sent.emplace_back(bytes);
    }
    void Close() override {}
    void Abort() override {}
    int LastError() const override { return 0; }

    bool keep = false;
    std::vector<std::string> sent;
};

} // namespace vantalo
