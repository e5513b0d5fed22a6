#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/JSONPack/JSONPackPointer.h"
#include "tests/TinkerdeskKit/JSONTestSupport.h"

namespace tinkerdesk {
namespace {

using test::compact;
using test::json;
using Location = JSONPackPointer::Location;

TEST(JSONPackPointerTests, EscapeAndUnescape) {
    EXPECT_EQ(JSONPackPointer::escape("a/b~c"), "a~1b~0c");
    EXPECT_EQ(JSONPackPointer::escape("~1"), "~01");
    EXPECT_EQ(JSONPackPointer::unescape("~01"), "~1");
    EXPECT_EQ(JSONPackPointer::unescape("a~1b~0c"), "a/b~c");
    EXPECT_EQ(JSONPackPointer::unescape(JSONPackPointer::escape("/~/~0~1")), "/~/~0~1");
}

TEST(JSONPackPointerTests, Resolve) {
    const JSONValue root = json(R"({"a b":1,"a/b":2,"m~n":3,"items":[10,20,30],"d":{"k":"first"},"d":{"k":"second"},
                                   "":{"":"empty"},"s":"text"})");
    struct Case {
        const char* pointer;
        std::optional<std::string> value;  // compact JSON, or nothing
    };
    const std::vector<Case> cases = {
        {"/a b", "1"},
        {"#/a%20b", "1"},
        {"/a~1b", "2"},
        {"#/a~1b", "2"},
        {"/m~0n", "3"},
        {"/items/01", "20"},
        {"/items/+1", "20"},
        {"/items/-0", "10"},
        {"/items/2", "30"},
        {"/items/3", std::nullopt},  // equal to the count
        {"/items/-", std::nullopt},
        {"/items/-1", std::nullopt},
        {"/items/", std::nullopt},
        {"/items/1x", std::nullopt},
        {"/items/99999999999999999999", std::nullopt},
        {"/d/k", R"("first")"},  // the first of a repeated key
        {"/", R"({"":"empty"})"},
        {"//", R"("empty")"},
        {"/s/0", std::nullopt},  // into a string
        {"/missing", std::nullopt},
        {"a", std::nullopt},
        {"#a", std::nullopt},
        {"#/a%2", std::nullopt},  // malformed escape: "/a%2" is looked up as written
    };
    for (const Case& c : cases) {
        const auto found = JSONPackPointer::resolve(c.pointer, root);
        ASSERT_EQ(found.has_value(), c.value.has_value()) << c.pointer;
        if (found) {
            EXPECT_EQ(compact(*found), *c.value) << c.pointer;
        }
    }
    EXPECT_EQ(JSONPackPointer::resolve("", root), root);
    EXPECT_EQ(JSONPackPointer::resolve("#", root), root);

    // Percent-decoding comes before splitting: %2F separates tokens.
    const JSONValue nested = json(R"({"a":{"b":true},"a/b":false})");
    EXPECT_EQ(compact(*JSONPackPointer::resolve("#/a%2Fb", nested)), "true");
    // A malformed escape leaves the rest as written.
    EXPECT_EQ(compact(*JSONPackPointer::resolve("#/x%zz", json(R"({"x%zz":7})"))), "7");
}

TEST(JSONPackPointerTests, LocationsInTypedText) {
    const std::string threeLines = "{\n  \"a\": [10, 20]\n}";
    struct Case {
        std::string text;
        const char* pointer;
        std::optional<Location> location;
    };
    const std::vector<Case> cases = {
        {"  {}", "", Location{1, 3}},
        {"{}", "", Location{1, 1}},
        {"", "", Location{1, 1}},
        {threeLines, "/a", Location{2, 8}},
        {threeLines, "/a/0", Location{2, 9}},
        {threeLines, "/a/1", Location{2, 13}},
        {threeLines, "/a/2", std::nullopt},
        {threeLines, "/b", std::nullopt},
        {threeLines, "#/a", std::nullopt},  // only the plain form
        {"{\r\n  \"a\": [10, 20]\r\n}", "/a/1", Location{2, 13}},
        {"{\r  \"a\": 1}", "/a", Location{1, 10}},  // a lone carriage return is a column
        {"{'a': 1, b: 2, \"c\": 3}", "/a", Location{1, 7}},
        {"{'a': 1, b: 2, \"c\": 3}", "/b", Location{1, 13}},
        {"{'a': 1, b: 2, \"c\": 3}", "/c", Location{1, 21}},
        {"\xEF\xBB\xBF{\"a\": 1}", "/a", Location{1, 8}},  // the byte-order mark is one column
        {"{ // first\n  /* the\n  a */ \"a\": 1}", "/a", Location{3, 13}},
        {"{\"a\": 1, \"a\": 2}", "/a", Location{1, 7}},  // the first of a repeated key
        {"{\"a\": \"text\"}", "/a/0", std::nullopt},    // into a string
        {"{\"x\": {\"y\": [1, {\"z\": [true]}]}, \"w\": 0}", "/w", Location{1, 39}},
        {"{\"x\": {\"y\": [1, {\"z\": [true]}]}, \"w\": 0}", "/x/y/1/z/0", Location{1, 24}},
        {"{\"k\\u00e9\\n\": 5}", "/k\u00e9\n", Location{1, 15}},
        {"{\"\\ud83d\\ude00\": 5}", "/\U0001F600", Location{1, 18}},
        {"{\"\u00e9\u00e9\": [1, 2]}", "/\u00e9\u00e9/1", Location{1, 12}},  // columns in scalars
        {"[1, 2", "/1", Location{1, 5}},
        {"[1, 2", "/2", std::nullopt},
        {"[1, 2]", "/x", std::nullopt},
        {"{\"a\": ", "/a", std::nullopt},  // the value is missing at the end
        {"[1 2]", "/1", std::nullopt},    // no comma before the element
    };
    for (const Case& c : cases) {
        const auto found = JSONPackPointer::location(c.pointer, c.text);
        ASSERT_EQ(found.has_value(), c.location.has_value()) << c.pointer << " in " << c.text;
        if (found) {
            EXPECT_EQ(found->line, c.location->line) << c.pointer << " in " << c.text;
            EXPECT_EQ(found->column, c.location->column) << c.pointer << " in " << c.text;
        }
    }
}

TEST(JSONPackPointerTests, LocationSkipsValuesOfEveryShape) {
    // Strings with brackets, escapes and the other quote, nested containers,
    // comments and bare words before the member that is looked for.
    const std::string text =
        "{\"s\": \"]}[{\\\"\", 't': 'it\\'s', \"n\": [[], {}, [1, [2, {\"q\": \"}\"}]]], /* x */ "
        "\"w\": undefined, \"target\": 1}";
    const auto found = JSONPackPointer::location("/target", text);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->column, static_cast<std::int64_t>(text.find("1}")) + 1);
}

}  // namespace
}  // namespace tinkerdesk
