#include "TinkerdeskKit/Web/URLTool.h"

#include <gtest/gtest.h>

namespace tinkerdesk {
namespace {

TEST(URLTool, Encode) {
    EXPECT_EQ(URLTool::encode("a b+c/\xC3\xBC~"), "a%20b%2Bc%2F%C3%BC~");
    EXPECT_EQ(URLTool::encode("a b+c/\xC3\xBC~", true), "a+b%2Bc%2F%C3%BC~");
    EXPECT_EQ(URLTool::encode(""), "");
    EXPECT_EQ(URLTool::encode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(URLTool::encode(std::string_view("\0\x7F%", 3)), "%00%7F%25");
}

TEST(URLTool, Decode) {
    const std::tuple<std::string_view, bool, std::string_view> cases[] = {
        {"a%20b+c", false, "a b+c"},
        {"a%20b+c", true, "a b c"},
        {"%e2%82%ac", false, "\xE2\x82\xAC"},
        {"%E2%82%AC", false, "\xE2\x82\xAC"},
        {"", false, ""},
        {"\xC3\xBC", false, "\xC3\xBC"},
    };
    for (const auto& [input, plusAsSpace, expected] : cases)
        EXPECT_EQ(URLTool::decode(input, plusAsSpace).value(), expected) << input;
    EXPECT_EQ(URLTool::decode("%00").value(), std::string(1, '\0'));
    for (std::string_view bad : {"100%", "%4", "%G1", "%C3", "%%41", "\xFF"}) {
        const auto decoded = URLTool::decode(bad);
        ASSERT_FALSE(decoded.has_value()) << bad;
        EXPECT_EQ(decoded.error().errorDescription(), "Input contains malformed percent-encoding.");
    }
}

TEST(URLTool, ParseQuery) {
    using Items = std::vector<QueryItem>;
    const std::pair<std::string_view, Items> cases[] = {
        {"?a=1&&b=&c", {{0, "a", "1"}, {1, "b", ""}, {2, "c", std::nullopt}}},
        {"x=1=2", {{0, "x", "1=2"}}},
        {"a+b=c%20d", {{0, "a b", "c d"}}},
        {"q=%ZZ", {{0, "q", "%ZZ"}}},
        {"a=1#top", {{0, "a", "1"}}},
        {"  https://example.com/search?q=a+b&lang=en#results \n", {{0, "q", "a b"}, {1, "lang", "en"}}},
        {"https://example.com/path", {}},
        {"https://example.com/?", {}},
        {"hello world=1", {}},
        {"abc", {}},
        {"scheme://host=1", {}},
        {"?q=x y", {{0, "q", "x y"}}},  // after "?" whitespace is allowed
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(URLTool::parseQuery(input), expected) << input;
}

TEST(URLTool, Components) {
    using Parts = std::vector<URLPart>;
    const std::pair<std::string_view, Parts> cases[] = {
        {"scheme://host:8080/p?q=1#f",
         {{"Scheme", "scheme"}, {"Host", "host"}, {"Port", "8080"}, {"Path", "/p"}, {"Query", "q=1"}, {"Fragment", "f"}}},
        {"https://alice:secret@example.com/a%20b?x=%20#s%C3%A9",
         {{"Scheme", "https"}, {"User", "alice"}, {"Host", "example.com"}, {"Path", "/a b"}, {"Query", "x=%20"},
          {"Fragment", "s\xC3\xA9"}}},
        {"https://example.com", {{"Scheme", "https"}, {"Host", "example.com"}}},
        {"https://example.com/?#", {{"Scheme", "https"}, {"Host", "example.com"}, {"Path", "/"}, {"Query", ""}, {"Fragment", ""}}},
        {"http://[::1]:80/", {{"Scheme", "http"}, {"Host", "[::1]"}, {"Port", "80"}, {"Path", "/"}}},
        {"file:///etc/hosts", {{"Scheme", "file"}, {"Path", "/etc/hosts"}}},
    };
    for (const auto& [input, expected] : cases) {
        const auto parts = URLTool::components(input);
        ASSERT_TRUE(parts.has_value()) << input;
        EXPECT_EQ(*parts, expected) << input;
    }
    for (std::string_view notURL : {"mailto:someone", "://host", "1http://host", "http://exa mple.com",
                                    "http://host:80a/", "http://host/%zz", "http://[::1/", "just text"})
        EXPECT_EQ(URLTool::components(notURL), std::nullopt) << notURL;
}

}  // namespace
}  // namespace tinkerdesk
