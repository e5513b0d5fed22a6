/*
 * Checks how JSONPatch turns JSON Pointer text into tokens and back, and how it follows tokens
 * into a document. Parsing splits at slashes and then undoes the escapes, pointer and escape do
 * the reverse, and get walks the tokens, reading them as keys in objects and as indexes in arrays.
 * Several tables add a combining accent after a slash, tilde or digit, because such a pair counts
 * as one ordinary character and loses its special meaning.
 */
#include "TinkerdeskKit/JSON/JSONPointer.h"

#include <gtest/gtest.h>

#include "tests/TinkerdeskKit/JSONTestSupport.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

namespace {

// A std::string rather than a literal, so that the tables can join it to other text with +.
const std::string acute = "\u0301";  // COMBINING ACUTE ACCENT

}  // namespace

// The empty text means the whole document and has no tokens, while "/" has one empty token.
// Escapes are undone in a single pass: "/~01" gives "~1", and that result is not decoded again
// into a slash.
TEST(JSONPointer, ParsesPointerTexts) {
    const std::pair<std::string, JSONPointerTokens> cases[] = {
        {"", {}},
        {"/", {""}},
        {"/a", {"a"}},
        {"/a//b", {"a", "", "b"}},
        {"/a/", {"a", ""}},
        {"/a~1b/c~0d", {"a/b", "c~d"}},
        {"/~01", {"~1"}},
        {"/~10", {"/0"}},
        {"/0/-", {"0", "-"}},
        {"/ ", {" "}},
        // A slash or tilde joined by a combining mark is an ordinary character.
        {"/a/" + acute + "b", {"a/" + acute + "b"}},
        {"/~" + acute, {"~" + acute}},
        {"/caf\u00E9", {"caf\u00E9"}},
    };
    for (const auto& [text, tokens] : cases) {
        const auto parsed = JSONPatch::parsePointer(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(*parsed, tokens) << text;
    }
}

// The message quotes the whole pointer, not just the bad token. The error carries no operation
// index, since a pointer parsed on its own belongs to no operation.
TEST(JSONPointer, RejectsMalformedPointerTexts) {
    const std::pair<std::string, std::string> cases[] = {
        {"a/b", "Invalid JSON Pointer \u201Ca/b\u201D (must start with /)"},
        {" /a", "Invalid JSON Pointer \u201C /a\u201D (must start with /)"},
        {" ", "Invalid JSON Pointer \u201C \u201D (must start with /)"},
        {"/" + acute + "a", "Invalid JSON Pointer \u201C/" + acute + "a\u201D (must start with /)"},
        {"/a~2", "Invalid escape in JSON Pointer \u201C/a~2\u201D (use ~0 or ~1)"},
        {"/a~", "Invalid escape in JSON Pointer \u201C/a~\u201D (use ~0 or ~1)"},
        {"/a~/b", "Invalid escape in JSON Pointer \u201C/a~/b\u201D (use ~0 or ~1)"},
        {"/ok/x~", "Invalid escape in JSON Pointer \u201C/ok/x~\u201D (use ~0 or ~1)"},
        // "1" with a combining mark is not the digit that completes an escape.
        {"/~1" + acute, "Invalid escape in JSON Pointer \u201C/~1" + acute + "\u201D (use ~0 or ~1)"},
    };
    for (const auto& [text, message] : cases) {
        const auto parsed = JSONPatch::parsePointer(text);
        ASSERT_FALSE(parsed.has_value()) << text;
        EXPECT_EQ(parsed.error(), (JSONPatchError{message, std::nullopt})) << text;
    }
}

// The tilde has to be escaped as well as the slash: the token "~1" becomes "/~01", as a bare "/~1"
// would read back as a slash. A slash joined by an accent is written unescaped, because parsing
// does not split there.
TEST(JSONPointer, BuildsPointerTextThatParsesBack) {
    const std::pair<JSONPointerTokens, std::string> cases[] = {
        {{}, ""},
        {{""}, "/"},
        {{"a/b", "c~d"}, "/a~1b/c~0d"},
        {{"~1"}, "/~01"},
        {{"a", "0", "-"}, "/a/0/-"},
        {{"x/" + acute}, "/x/" + acute},
    };
    for (const auto& [tokens, text] : cases) {
        EXPECT_EQ(JSONPatch::pointer(tokens), text);
        EXPECT_EQ(JSONPatch::parsePointer(text).value(), tokens) << text;
    }
    EXPECT_EQ(JSONPatch::escape("~/"), "~0~1");
    EXPECT_EQ(JSONPatch::escape("plain"), "plain");
}

// Only plain ASCII digits without sign, spaces or leading zeros make an index, so each index has
// one spelling. INT64_MAX is accepted, and one more gives no value instead of wrapping around.
TEST(JSONPointer, ArrayIndexRule) {
    const std::pair<std::string, std::optional<std::int64_t>> cases[] = {
        {"0", 0},
        {"10", 10},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"00", std::nullopt},
        {"01", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"1.0", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"\u0661", std::nullopt},
        {"1" + acute, std::nullopt},
    };
    for (const auto& [token, index] : cases) EXPECT_EQ(JSONPatch::arrayIndex(token), index) << token;
}

// The error names the path up to the first token that fails, escaped again: "/y/0" on {"x":[5]}
// reports "/y". Reading "-" fails, since it names no existing element. With duplicate keys the
// last member answers, so "/k" gives 2, unlike a JSONPath name selector, which takes the first.
TEST(JSONPointer, ResolvesTokensAgainstValues) {
    struct Case {
        const char* document;
        std::string pointer;
        // For successful cases this text is parsed and compared as a value, so its spacing doesn't
        // matter.
        std::string expected;  // canonical JSON of the result, or the error message
        bool fails = false;
    };
    const Case cases[] = {
        {R"({"a":1})", "", R"({"a":1})"},
        {R"({"x":[5]})", "/x/0", "5"},
        {R"({"":7})", "/", "7"},
        {R"({"k":1,"k":2})", "/k", "2"},
        {R"({"a/b":{"c~d":true}})", "/a~1b/c~0d", "true"},
        {R"({"caf\u00e9":1})", "/cafe" + acute, "1"},
        {R"([[0,[1,2]]])", "/0/1/1", "2"},
        {R"({"a":1})", "/a/b", "Path \u201C/a/b\u201D doesn't exist", true},
        {R"({"x":[5]})", "/x/1", "Path \u201C/x/1\u201D doesn't exist", true},
        {R"({"x":[5]})", "/x/-", "Path \u201C/x/-\u201D doesn't exist", true},
        {R"({"x":[5]})", "/x/00", "Path \u201C/x/00\u201D doesn't exist", true},
        {R"({"x":[5]})", "/y/0", "Path \u201C/y\u201D doesn't exist", true},
        {R"("text")", "/0/1", "Path \u201C/0\u201D doesn't exist", true},
        {R"(null)", "/", "Path \u201C/\u201D doesn't exist", true},
        {R"({"a/b":{}})", "/a~1b/x~0y", "Path \u201C/a~1b/x~0y\u201D doesn't exist", true},
    };
    for (const Case& c : cases) {
        const auto tokens = JSONPatch::parsePointer(c.pointer).value();
        const auto result = JSONPatch::get(tokens, json(c.document));
        if (c.fails) {
            ASSERT_FALSE(result.has_value()) << c.pointer;
            EXPECT_EQ(result.error(), (JSONPatchError{c.expected, std::nullopt})) << c.pointer;
        } else {
            ASSERT_TRUE(result.has_value()) << c.pointer;
            EXPECT_EQ(*result, json(c.expected)) << c.pointer;
        }
    }
}

// The stored index starts at 0 and the text at 1, so index 1 reads "Operation 2". Index 0 is still
// different from no index, which leaves the prefix out.
TEST(JSONPatchError, DescriptionCountsOperationsFromOne) {
    EXPECT_EQ((JSONPatchError{"Not an object", std::nullopt}).description(), "Not an object");
    EXPECT_EQ((JSONPatchError{"Not an object", 0}).description(), "Operation 1: Not an object");
    EXPECT_EQ((JSONPatchError{"Missing \u201Cpath\u201D", 1}).description(), "Operation 2: Missing \u201Cpath\u201D");
    EXPECT_NE((JSONPatchError{"x", 0}), (JSONPatchError{"x", std::nullopt}));
}
