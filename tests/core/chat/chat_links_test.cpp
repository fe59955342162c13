// Addresses found in chat text, and what opening them hands to the desktop.
#include "core/chat/links.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

std::vector<std::string> Links(std::string_view text) {
    std::vector<std::string> out;
    for (const TextRange& r : FindLinks(text)) out.emplace_back(text.substr(r.start, r.length));
    return out;
}

TEST(Links, FindsWebAndMailAddresses) {
    using V = std::vector<std::string>;
    struct {
        const char* text;
        V links;
    } cases[] = {
        {"go to http://example.com/x?y=1&z=2 now", {"http://example.com/x?y=1&z=2"}},
        {"HTTPS://EXAMPLE.COM", {"HTTPS://EXAMPLE.COM"}},
        {"(see www.example.com/a_(b)), ok", {"www.example.com/a_(b)"}},
        {"at www.example.com.", {"www.example.com"}},
        {"\"http://a.b/c\"<tag>", {"http://a.b/c"}},
        {"ftp://files.example.org/x and ftp.example.org", {"ftp://files.example.org/x", "ftp.example.org"}},
        {"mail me@example.org, or mailto:you@example.com!", {"me@example.org", "mailto:you@example.com"}},
        {"first.last+tag@sub.example.co.uk", {"first.last+tag@sub.example.co.uk"}},
        {"http:// alone, www. alone", {}},
        {"user@localhost and @example.com and a@b..c", {}},
        {"nothttp://x.y shows wwwx.com", {}},
        {"http://a.b/\xE9t\xE9 next", {"http://a.b/\xE9t\xE9"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Links(c.text), c.links) << c.text;
}

TEST(Links, TargetsForTheDesktop) {
    EXPECT_EQ(LinkTarget("www.example.com"), "http://www.example.com");
    EXPECT_EQ(LinkTarget("ftp.example.com"), "ftp://ftp.example.com");
    EXPECT_EQ(LinkTarget("me@example.org"), "mailto:me@example.org");
    EXPECT_EQ(LinkTarget("mailto:me@example.org"), "mailto:me@example.org");
    EXPECT_EQ(LinkTarget("https://x.y/@z"), "https://x.y/@z");
}

} // namespace
} // namespace vantalo
