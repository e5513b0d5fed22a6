/*
 * Checks the text JSONTool writes for a JSONValue by comparing it byte for byte with literals,
 * with a plain escaping loop or with a second writing path. Most tests build a value with the
 * support helpers, write it whole through serialize or with options through write, and compare the
 * two. The whole write and the budgeted write must agree, and writtenSize must predict the length
 * of the text. Later tests cover the cut made by a byte limit, the previews that put an ellipsis
 * on such a cut, and the text-to-text calls that parse before they write. No state is shared
 * between tests.
 */
#include "TinkerdeskKit/JSON/JSONWriter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/TinkerdeskKit/JSONTestSupport.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

namespace {

// Joins the parts with newlines and adds none at the end, as the pretty writer does. The separator
// depends on out being non-empty, so an empty first part would leave no blank line; the layouts
// here start with a bracket.
std::string lines(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) {
        if (!out.empty()) out += '\n';
        out += p;
    }
    return out;
}

// A value touching every kind, escapes, long (heap) texts and nesting.
JSONValue mixedValue() {
    // The 42-byte text ends in two control bytes, so its escapes come after a long clean run. The
    // empty key, the empty containers and the non-ASCII key sit in one value, so that the size
    // count and both writers meet them together.
    return obj({{"name", str("tab\there \"quoted\" back\\slash")},
                {"long key that is stored outside the value", str(std::string(40, 'x') + "\x01\x1f")},
                {"n", num("-1.50E+03")},
                {"flags", arr({JSONValue::boolean(true), JSONValue::boolean(false), JSONValue::null()})},
                {"nested", arr({obj({}), arr({}), obj({{"é", arr({arr({num("0")})})}})})},
                {"", str("")}});
}

}  // namespace

TEST(JSONIndent, RawValuesUnitsAndParsingComeFromOneTable) {
    struct Case {
        JSONIndent indent;
        std::string_view raw;
        std::string_view unit;
    };
    const Case cases[] = {{JSONIndent::twoSpaces, "2 spaces", "  "},
                          {JSONIndent::fourSpaces, "4 spaces", "    "},
                          {JSONIndent::tab, "Tab", "\t"}};
    // Stops the test here if the table has grown or shrunk, since the loop uses one index for both
    // arrays.
    ASSERT_EQ(allJSONIndents.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(allJSONIndents[i], cases[i].indent);
        EXPECT_EQ(rawValue(cases[i].indent), cases[i].raw);
        EXPECT_EQ(indentUnit(cases[i].indent), cases[i].unit);
        EXPECT_EQ(jsonIndent(cases[i].raw), cases[i].indent);
    }
    // Parsing takes the exact raw text: a change of case, a missing space or a leading space gives
    // nullopt, not the nearest unit.
    for (std::string_view other : {"", "tab", "2 Spaces", "2spaces", " Tab"}) EXPECT_EQ(jsonIndent(other), std::nullopt) << other;
}

TEST(JSONWriter, CompactAndPrettyLayout) {
    struct Case {
        const char* name;
        JSONValue value;
        std::string compact;
        std::string pretty;
    };
    // Each row is written twice, and the pretty column assumes two spaces. Empty containers stay
    // on one line in both layouts, and numbers keep the text they were made from, so 1.50E+03 and
    // -0 are not normalised.
    const Case cases[] = {
        {"null", JSONValue::null(), "null", "null"},
        {"booleans", arr({JSONValue::boolean(true), JSONValue::boolean(false)}), "[true,false]",
         lines({"[", "  true,", "  false", "]"})},
        {"empty object", obj({}), "{}", "{}"},
        {"empty array", arr({}), "[]", "[]"},
        {"array of empty array", arr({arr({})}), "[[]]", lines({"[", "  []", "]"})},
        {"example layout", obj({{"a", arr({num("1"), obj({})})}, {"b", str("x")}}), R"({"a":[1,{}],"b":"x"})",
         lines({"{", R"(  "a": [)", "    1,", "    {}", "  ],", R"(  "b": "x")", "}"})},
        {"number text unchanged", arr({num("1.50E+03"), num("-0"), num("10.50"), num("123456789012345678901234567890")}),
         "[1.50E+03,-0,10.50,123456789012345678901234567890]",
         lines({"[", "  1.50E+03,", "  -0,", "  10.50,", "  123456789012345678901234567890", "]"})},
        {"duplicate keys kept in order", obj({{"k", num("1")}, {"j", num("2")}, {"k", num("3")}}),
         R"({"k":1,"j":2,"k":3})", lines({"{", R"(  "k": 1,)", R"(  "j": 2,)", R"(  "k": 3)", "}"})},
        {"string scalar", str("a\"b"), R"("a\"b")", R"("a\"b")"},
        {"empty key", obj({{"", obj({})}}), R"({"":{}})", lines({"{", R"(  "": {})", "}"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JSONTool::serialize(c.value, false), c.compact) << c.name;
        EXPECT_EQ(JSONTool::serialize(c.value, true, JSONIndent::twoSpaces), c.pretty) << c.name;
    }
}

// The unit is repeated once per level: the member b is at level 2 and so has four spaces, eight
// spaces or two tabs before it, while the closing brace of its object goes back to level 1.
TEST(JSONWriter, IndentUnitsRepeatPerLevel) {
    const JSONValue value = obj({{"a", obj({{"b", num("1")}})}});
    EXPECT_EQ(JSONTool::serialize(value, true, JSONIndent::twoSpaces),
              lines({"{", R"(  "a": {)", R"(    "b": 1)", "  }", "}"}));
    EXPECT_EQ(JSONTool::serialize(value, true, JSONIndent::fourSpaces),
              lines({"{", R"(    "a": {)", R"(        "b": 1)", "    }", "}"}));
    EXPECT_EQ(JSONTool::serialize(value, true, JSONIndent::tab),
              lines({"{", "\t\"a\": {", "\t\t\"b\": 1", "\t}", "}"}));
}

TEST(JSONWriter, StartDepthIndentsEveryLineAfterTheFirst) {
    std::string out = "x: ";
    // The start depth is added to the nesting level. With depth 2 and two spaces, the element is
    // at level 3 and gets six spaces, and the closer gets four. The opening bracket continues the
    // line that holds "x: ", so it gets none.
    EXPECT_FALSE(JSONTool::write(arr({num("1")}), out, true, "  ", 2));
    EXPECT_EQ(out, "x: [\n      1\n    ]");
}

TEST(JSONWriter, DeepIndentationBeyondTheFirstBuffer) {
    // Levels past a few hundred bytes of indentation must grow the shared buffer correctly.
    JSONValue value = num("7");
    const int depth = 300;
    // Each turn wraps the previous value in one more array, so the 7 ends up at level 300, behind
    // 4 * 300 = 1200 spaces.
    for (int i = 0; i < depth; ++i) value = arr({value});
    const std::string text = JSONTool::serialize(value, true, JSONIndent::fourSpaces);
    const std::string innermost = "\n" + std::string(4 * depth, ' ') + "7\n";
    EXPECT_NE(text.find(innermost), std::string::npos);
    // The last seven characters are the closers of the two outermost arrays: four spaces, a
    // bracket, a newline and the final bracket. They show that the indentation shrinks back to
    // nothing after its deepest point.
    EXPECT_EQ(text.substr(text.size() - 7), "    ]\n]");
}

// The unit need not be whitespace. Two different characters also reveal an indentation copied from
// a wrong offset or cut in half, which a run of equal spaces would hide.
TEST(JSONWriter, AnyIndentUnitText) {
    std::string out;
    JSONTool::write(arr({arr({num("1")})}), out, true, "->");
    EXPECT_EQ(out, "[\n->[\n->->1\n->]\n]");
    // Deep enough that the indentation text must grow several times.
    JSONValue value = num("1");
    for (int i = 0; i < 200; ++i) value = arr({value});
    // The string is reused, and write appends, so the first text has to go before the second is
    // searched and measured.
    out.clear();
    JSONTool::write(value, out, true, "<>");
    std::string innermost = "\n";
    for (int i = 0; i < 200; ++i) innermost += "<>";
    EXPECT_NE(out.find(innermost + "1\n"), std::string::npos);
    // The size counted beforehand has to include the indentation of the deep levels as well, up to
    // 400 bytes for the innermost line.
    EXPECT_EQ(JSONTool::writtenSize(value, true, "<>"), out.size());
}

// One call per level would risk running out of stack at this depth, so the writer has to keep its
// own record of open containers. The layout is compact because indentation grows with the square
// of the depth: with two spaces this value would take about 80 GB.
TEST(JSONWriter, VeryDeepValuesDoNotUseTheCallStack) {
    JSONValue value = arr({});
    const int depth = 200000;
    for (int i = 0; i < depth; ++i) value = arr({value});
    const std::string text = JSONTool::serialize(value, false);
    // There are 200000 wrappers around one empty array, so 200001 pairs of brackets and 400002
    // bytes. The assertion comes first because the substr calls below need a text of at least
    // three bytes.
    ASSERT_EQ(text.size(), 2u * (depth + 1));
    EXPECT_EQ(text.substr(0, 3), "[[[");
    EXPECT_EQ(text.substr(text.size() - 3), "]]]");
}

TEST(JSONWriter, SortedKeysAtEveryDepthAndStable) {
    const JSONValue value = obj({{"b", num("1")}, {"a", arr({obj({{"d", num("2")}, {"c", num("3")}})})}});
    EXPECT_EQ(JSONTool::serialize(obj({{"b", num("1")}, {"a", arr({})}}), false), R"({"b":1,"a":[]})");
    // Sorting is the fourth argument, so an indent must be passed to reach it; in compact text the
    // indent has no effect.
    EXPECT_EQ(JSONTool::serialize(obj({{"b", num("1")}, {"a", arr({})}}), false, JSONIndent::twoSpaces, true),
              R"({"a":[],"b":1})");
    EXPECT_EQ(JSONTool::serialize(value, false, JSONIndent::twoSpaces, true), R"({"a":[{"c":3,"d":2}],"b":1})");
    // Equal keys keep their order.
    EXPECT_EQ(JSONTool::serialize(obj({{"k", num("1")}, {"a", num("0")}, {"k", num("2")}}), false, JSONIndent::tab, true),
              R"({"a":0,"k":1,"k":2})");
    // The value itself is not reordered.
    EXPECT_EQ(value.members()[0].key, "b");
}

TEST(JSONWriter, QuoteEscapesOnlyQuoteBackslashAndControlBytes) {
    struct Case {
        std::string text;
        std::string literal;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"plain text", R"("plain text")"},
        {"a/b", R"("a/b")"},
        {"\t\"\\\x01\x7f\u2028\u00e9", "\"\\t\\\"\\\\\\u0001\x7f\u2028\u00e9\""},
        {"\b\f\n\r", R"("\b\f\n\r")"},
        {"\x1b", R"("\u001b")"},
        {std::string("\0", 1), R"("\u0000")"},
        {"\x1f\x10\x0b", R"("\u001f\u0010\u000b")"},
        // Escapes at every position of an eight-byte word and across words.
        {"0123456\"89abcdef\\", R"("0123456\"89abcdef\\")"},
        {"01234567\n", R"("01234567\n")"},
        {"\"01234567", R"("\"01234567")"},
        {"abcdefghijklmnopqrstuvwxyz\x7f\xc3\xa9\xe2\x80\xa8 no escapes", "\"abcdefghijklmnopqrstuvwxyz\x7f\xc3\xa9\xe2\x80\xa8 no escapes\""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(JSONTool::quote(cases[i].text), cases[i].literal) << i;
        // appendQuoted must leave what the string already holds, so the literal is expected right
        // after the prefix.
        std::string appended = "prefix";
        JSONTool::appendQuoted(appended, cases[i].text);
        EXPECT_EQ(appended, "prefix" + cases[i].literal) << i;
    }
    // Twenty quotes give forty bytes of escapes and two delimiters, 42 bytes from 20, so output
    // space sized by the input alone would be too small.
    std::string manyQuotes = "\"";
    for (int i = 0; i < 20; ++i) manyQuotes += "\\\"";
    manyQuotes += "\"";
    EXPECT_EQ(JSONTool::quote(std::string(20, '"')), manyQuotes);
    // Keys are quoted by the same rule.
    EXPECT_EQ(JSONTool::serialize(obj({{"a\"\n", num("1")}}), false), R"({"a\"\n":1})");
}

TEST(JSONWriter, EscapingMatchesAPlainReferenceAtEveryLengthAndPosition) {
    // The scanner works in blocks of 16 and 8 bytes with an overlapping last
    // block, and short texts are checked in place: try every length around
    // those sizes with each special byte at every position.
    const auto reference = [](std::string_view text) {
        std::string out = "\"";
        // The byte has to be unsigned. With a signed char, 0x80 would be negative, pass the test
        // for c < 0x20 and be escaped, though it must be copied as it is.
        for (unsigned char c : text) {
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20) {
                    static constexpr char hex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
            }
        }
        return out + "\"";
    };
    // Half of these are boundary cases. 0x1f is the last byte that is escaped and 0x20 the first
    // that is not; 0x7f and 0x80 lie on the two sides of the top bit, which word-wide tests easily
    // get wrong. A lone 0x80 is not valid UTF-8, so the writer is also held to copying bytes
    // without judging them.
    const char specials[] = {'"', '\\', '\0', '\x1f', '\n', '\x7f', '\x20', '\x80'};
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string clean(length, 'a');
        // An assertion, not an expectation: one scanner mistake would otherwise be reported for
        // thousands of combinations.
        ASSERT_EQ(JSONTool::quote(clean), reference(clean)) << length;
        for (std::size_t at = 0; at < length; ++at) {
            for (char special : specials) {
                std::string text = clean;
                text[at] = special;
                // A second escape three bytes on checks that the scan resumes correctly after the
                // first. With at = 5 the tab lands at 8, in the next eight-byte word. Near the end
                // of the text there is no room for it, and the special byte stands alone.
                if (at + 3 < length) text[at + 3] = '\t';
                const std::string expected = reference(text);
                ASSERT_EQ(JSONTool::quote(text), expected) << length << " at " << at;
                // As a value and as a key, stored inline or on the heap.
                ASSERT_EQ(JSONTool::serialize(str(text), false), expected) << length << " at " << at;
                ASSERT_EQ(JSONTool::serialize(obj({{text, num("1")}}), false), "{" + expected + ":1}")
                    << length << " at " << at;
            }
        }
    }
}

TEST(JSONWriter, WholeWriteAgreesWithTheBudgetedWriter) {
    // The unlimited write counts its size first and writes unchecked; the
    // budgeted writer appends as it goes. Both must give the same text.
    const JSONValue value = mixedValue();
    for (bool pretty : {false, true}) {
        for (JSONIndent indent : allJSONIndents) {
            const std::string whole = JSONTool::serialize(value, pretty, indent);
            // The whole write relies on this count for its space, so a difference of one byte
            // matters even where the texts look alike.
            EXPECT_EQ(JSONTool::writtenSize(value, pretty, indentUnit(indent)), whole.size());
            // Counts again from start depth 3, which adds three units to each indented line. The
            // lambda writes the same value at that depth to get the real length.
            EXPECT_EQ(JSONTool::writtenSize(value, pretty, indentUnit(indent), 3),
                      [&] {
                          std::string out;
                          JSONTool::write(value, out, pretty, indentUnit(indent), 3);
                          return out.size();
                      }());
            std::string budgeted;
            // One below noByteLimit is still a limit, so this takes the budgeted path, yet it is
            // too large to be reached. The result must therefore be false, meaning nothing was
            // cut.
            EXPECT_FALSE(JSONTool::write(value, budgeted, pretty, indentUnit(indent), 0, false, JSONTool::noByteLimit - 1));
            EXPECT_EQ(whole, budgeted) << pretty << rawValue(indent);
        }
    }
    EXPECT_EQ(JSONTool::serialize(value, false),
              R"({"name":"tab\there \"quoted\" back\\slash","long key that is stored outside the value":")" +
                  std::string(40, 'x') + R"(\u0001\u001f","n":-1.50E+03,"flags":[true,false,null],)"
                  R"("nested":[{},[],{"é":[[0]]}],"":""})");
}

TEST(JSONWriter, ByteLimitStopsBeforeTheStepThatStartsPastIt) {
    struct Case {
        const char* name;
        JSONValue value;
        std::int64_t limit;
        std::string text;
        bool cut;
    };
    // The size is checked before a step, and the step is refused once the limit is reached. With
    // limit 3, "[" is one byte, so 12345 is written whole; the text is then six bytes and the next
    // element is refused, with no comma left behind. Strings follow a rule of their own: one
    // longer than the limit in bytes keeps as many characters as the limit, its closing quote is
    // still written, and bytes already used by the enclosing array are not deducted.
    const Case cases[] = {
        {"fits", arr({num("1"), num("2")}), 100, "[1,2]", false},
        {"stops at the next element", arr({num("12345"), num("2"), num("3")}), 3, "[12345", true},
        {"a step may run past the limit", arr({num("1"), num("2"), num("3")}), 4, "[1,2", true},
        {"the closer is checked too", arr({num("1")}), 2, "[1", true},
        {"keys are never cut", obj({{"long key", num("1")}}), 2, R"({"long key":1)", true},
        {"string cut to limit characters", str("abcdefgh"), 3, R"("abc")", true},
        {"string of exactly limit bytes is whole", str("abc"), 3, R"("abc")", false},
        {"strings are cut by characters, not bytes", str("\u00e9\u00e9\u00e9"), 2, "\"\u00e9\u00e9\"", true},
        {"a string inside is compared with the whole limit", arr({str("abcdef")}), 4, R"(["abcd")", true},
        {"scalar top value is never stopped", num("123456"), 2, "123456", false},
    };
    for (const Case& c : cases) {
        std::string out;
        // The returned flag is the way to tell a cut text from a complete one, since a cut text
        // may be well formed, as "abc" from abcdefgh is.
        EXPECT_EQ(JSONTool::write(c.value, out, false, {}, 0, false, c.limit), c.cut) << c.name;
        EXPECT_EQ(out, c.text) << c.name;
    }
}

TEST(JSONWriter, CompactPreview) {
    const JSONValue value = obj({{"name", str("x")}, {"list", arr({num("1"), num("2"), num("3")})}});
    // The length counts characters of the JSON text, quotes and braces included: the ten kept here
    // end with the x. The ellipsis is added on top of them.
    EXPECT_EQ(JSONTool::compactPreview(value, 10), "{\"name\":\"x…");
    EXPECT_EQ(JSONTool::compactPreview(value, 100), R"({"name":"x","list":[1,2,3]})");
    EXPECT_EQ(JSONTool::preview(value, 100), JSONTool::compactPreview(value, 100));

    const JSONValue long1000 = str(std::string(1000, 'a'));
    EXPECT_EQ(JSONTool::compactPreview(long1000, 20), "\"" + std::string(19, 'a') + "…");

    // Cut by the writer yet within maxLength characters: the cut still shows.
    // Six flags are 48 bytes but six characters; the budget (48) stops the array.
    std::string flags;
    for (int i = 0; i < 6; ++i) flags += "\U0001F1EB\U0001F1F7";
    // The array's text so far has nine characters, two fewer than the 11 allowed, but 51 bytes,
    // more than the budget. Length alone would call it complete, so the ellipsis must come from
    // the cut reported by write.
    EXPECT_EQ(JSONTool::compactPreview(arr({str(flags), num("1")}), 11), "[\"" + flags + "\"…");

    // Long strings are cut by characters, never inside one.
    std::string euros;
    for (int i = 0; i < 30; ++i) euros += "\u20ac";
    std::string tenEuros;
    for (int i = 0; i < 10; ++i) tenEuros += "\u20ac";
    // The opening quote takes one of the 11 characters, which leaves ten euro signs of three bytes
    // each.
    EXPECT_EQ(JSONTool::compactPreview(str(euros), 11), "\"" + tenEuros + "…");

    // A huge array stops early instead of printing everything.
    JSONValue::Elements many(100000, num("12345"));
    const std::string big = JSONTool::compactPreview(arr(std::move(many)), 40);
    // The forty characters are the bracket, six elements of six characters with their commas, and
    // 123 from the seventh.
    EXPECT_EQ(big, "[" + [] {
        std::string s;
        for (int i = 0; i < 6; ++i) s += "12345,";
        return s;
    }() + "123…");

    // Short values whose writer output fits give no ellipsis.
    EXPECT_EQ(JSONTool::compactPreview(arr({}), 11), "[]");
    // Even an empty string is two quotes as JSON, so at length 0 nothing fits and the ellipsis
    // stands alone. A negative length, below, gives the same.
    EXPECT_EQ(JSONTool::compactPreview(str(""), 0), "…");
    // Lengths whose byte budget would overflow mean no budget.
    EXPECT_EQ(JSONTool::compactPreview(value, std::numeric_limits<std::int64_t>::max()), R"({"name":"x","list":[1,2,3]})");
    EXPECT_EQ(JSONTool::compactPreview(value, -5), "…");
}

TEST(JSONWriter, PrettyPrintAndMinifyParseStrictly) {
    const auto pretty = JSONTool::prettyPrint(R"({"b":1.50,"a":[]})", JSONIndent::twoSpaces);
    ASSERT_TRUE(pretty.has_value());
    EXPECT_EQ(*pretty, lines({"{", R"(  "b": 1.50,)", R"(  "a": [])", "}"}));
    const auto sorted = JSONTool::prettyPrint(R"({"b":1,"a":2})", JSONIndent::tab, true);
    ASSERT_TRUE(sorted.has_value());
    EXPECT_EQ(*sorted, "{\n\t\"a\": 2,\n\t\"b\": 1\n}");

    const auto failed = JSONTool::prettyPrint(R"({"a":1,})", JSONIndent::twoSpaces);
    // Must hold before error() is read, because asking a result that has a value for its error is
    // undefined.
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().message, "Trailing comma in object");
    EXPECT_EQ(failed.error().line, 1);
    // Columns count from 1, and the error points at the closing brace, the eighth character, not
    // at the comma before it.
    EXPECT_EQ(failed.error().column, 8);

    // The byte order mark and the whitespace around the document are accepted and dropped, while
    // the single-quoted key below is refused.
    const auto minified = JSONTool::minify("\xEF\xBB\xBF  { \"a\" : [ 1 , 2 ] }\n");
    ASSERT_TRUE(minified.has_value());
    EXPECT_EQ(*minified, R"({"a":[1,2]})");
    EXPECT_FALSE(JSONTool::minify("{'a':1}").has_value());
}
