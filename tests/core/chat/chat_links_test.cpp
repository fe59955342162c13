// Addresses found in chat text, and what opening them hands to the desktop.
#include "core/chat/links.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

// Cuts each found range out of the text, so the cases can compare addresses instead of offsets.
std::vector<std::string> Links(std::string_view text) {
    std::vector<std::string> out;
    for (const TextRange& r : FindLinks(text)) out.emplace_back(text.substr(r.start, r.length));
    return out;
}

TEST(Links, FindsWebAndMailAddresses) {
    using V = std::vector<std::string>;
    // Closing punctuation is left out, but a bracket opened inside the address keeps its partner,
    // as in a_(b). An address must start at a word boundary and have something after its prefix.
    // Bytes that are not valid UTF-8 stay part of it.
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

// Pasted lines and misbehaving servers send long bracket runs; each closer
// left out must still be weighed against the openers inside the address.
TEST(Links, LongBracketRunsAtTheEnd) {
    const std::string closers(32000, ')');
    std::string dotted, mixed;
    for (int i = 0; i < 16000; ++i) dotted += ").", mixed += ")]";
    struct {
        std::string text;
        std::string link;
    } cases[] = {
        {"http://x" + closers, "http://x"},
        {"http://x/" + std::string(32000, '(') + closers, "http://x/" + std::string(32000, '(') + closers},
        {"(http://x/(a" + closers, "http://x/(a)"},
        {"http://x/[(a" + mixed + "}", "http://x/[(a)]"},
        {"http://x" + dotted, "http://x"},
        {"www.x/" + std::string(3, '{') + std::string(32000, '}') + "!", "www.x/{{{}}}"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> found = Links(c.text);
        // Has to stop the test, since found[0] is read next. The message shows just 20 characters,
        // as the texts run to tens of thousands.
        ASSERT_EQ(found.size(), 1u) << c.text.substr(0, 20);
        EXPECT_EQ(found[0], c.link) << c.text.substr(0, 20);
    }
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
