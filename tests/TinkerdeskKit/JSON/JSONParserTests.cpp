/*
 * Feeds small documents to the parser and compares what comes back: for refused input the message
 * and its place, for accepted input the value and its node count. Two parameterised suites take
 * most of the inputs as rows of data, so a new case is normally a new row, and the plain tests
 * between and after them cover nesting, malformed UTF-8, locations and size. Lines and columns
 * count from one and offsets from zero, in Unicode scalars rather than bytes. An error on the
 * first line therefore has a column one above its offset.
 */
#include "TinkerdeskKit/JSON/JSONParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/TinkerdeskKit/JSONTestSupport.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

namespace {

struct ErrorCase {
    std::string input;
    std::string message;
    std::int64_t line;
    std::int64_t column;
    std::int64_t offset;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ErrorCase. Without it a failing row is printed as the raw bytes of the struct, which doesn't
// tell which input failed.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << "input \"" << c.input << "\""; }

class JSONParserErrors : public ::testing::TestWithParam<ErrorCase> {};

// Runs once for each row of the suites instantiated below. The error from firstError is checked
// field by field, so a failure names the field that is off, and then serves as the reference for
// the other entry points.
TEST_P(JSONParserErrors, ReportsTheMessageAndItsLocation) {
    const ErrorCase& c = GetParam();
    const auto error = JSONParser::firstError(c.input);
    // Has to be an ASSERT: the lines below dereference the optional.
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, c.message);
    EXPECT_EQ(error->line, c.line);
    EXPECT_EQ(error->column, c.column);
    EXPECT_EQ(error->offset, c.offset);
    // The public strict forms agree.
    const auto viaTool = JSONTool::parse(c.input);
    ASSERT_FALSE(viaTool.has_value());
    EXPECT_EQ(viaTool.error(), *error);
    // validate returns an optional too, so this compares both the presence of an error and its
    // content.
    EXPECT_EQ(JSONTool::validate(c.input), error);
}

INSTANTIATE_TEST_SUITE_P(
    Document, JSONParserErrors,
    ::testing::Values(ErrorCase{"", "Empty input", 1, 1, 0}, ErrorCase{"   ", "Empty input", 1, 4, 3},
                      ErrorCase{"\xEF\xBB\xBF", "Empty input", 1, 2, 1}, ErrorCase{"\n\r\n\r", "Empty input", 4, 1, 4},
                      ErrorCase{" \xEF\xBB\xBF"
                                "1",
                                "Unexpected character 'U+FEFF'", 1, 2, 1},
                      ErrorCase{"1 2", "Unexpected '2' after JSON value", 1, 3, 2},
                      ErrorCase{"\"\xC3\xA9\"x", "Unexpected 'x' after JSON value", 1, 4, 3},
                      ErrorCase{"truex", "Unexpected 'x' after JSON value", 1, 5, 4},
                      ErrorCase{"{} \xE2\x82\xAC", "Unexpected '\xE2\x82\xAC' after JSON value", 1, 4, 3},
                      ErrorCase{"[1]\xFF", "Unexpected '\xEF\xBF\xBD' after JSON value", 1, 4, 3},
                      ErrorCase{"\x0C"
                                "1",
                                "Unexpected character 'U+000C'", 1, 1, 0}));

// After a comma an array waits for a value and an object for a key, so "[1," ends with "Unexpected
// end of input" but {"a":1, with "Unterminated object". A trailing comma is reported at the
// closing bracket, not at the comma. The last literal is written in two pieces because the 2 would
// otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Containers, JSONParserErrors,
    ::testing::Values(
        ErrorCase{"[", "Unexpected end of input", 1, 2, 1},
        ErrorCase{"[1,", "Unexpected end of input", 1, 4, 3},
        ErrorCase{"[10, 20,", "Unexpected end of input", 1, 9, 8},
        ErrorCase{"{\"a\":", "Unexpected end of input", 1, 6, 5},
        ErrorCase{"[1", "Unterminated array, expected ']'", 1, 3, 2},
        ErrorCase{"{", "Unterminated object, expected '}'", 1, 2, 1},
        ErrorCase{"{\"a\":1", "Unterminated object, expected '}'", 1, 7, 6},
        ErrorCase{"{\"a\":1,", "Unterminated object, expected '}'", 1, 8, 7},
        ErrorCase{"[1,]", "Trailing comma in array", 1, 4, 3},
        ErrorCase{"{\"a\":1, }", "Trailing comma in object", 1, 9, 8},
        ErrorCase{"[1,,]", "Unexpected character ','", 1, 4, 3},
        ErrorCase{"[,1]", "Unexpected character ','", 1, 2, 1},
        ErrorCase{"[1 2]", "Expected ',' or ']' in array", 1, 4, 3},
        ErrorCase{"[truex]", "Expected ',' or ']' in array", 1, 6, 5},
        ErrorCase{"{\"a\":1 \"b\":2}", "Expected ',' or '}' in object", 1, 8, 7},
        ErrorCase{"{\n  \"a\": 1\n  \"b\": 2}", "Expected ',' or '}' in object", 3, 3, 13},
        ErrorCase{"{1:2}", "Expected string key", 1, 2, 1},
        ErrorCase{"{,}", "Expected string key", 1, 2, 1},
        ErrorCase{"{'a':1}", "Expected string key", 1, 2, 1},
        ErrorCase{"{\"a\" 1}", "Expected ':' after key", 1, 6, 5},
        ErrorCase{"{\"a\"", "Expected ':' after key", 1, 5, 4},
        ErrorCase{"[1,\xC2\xA0" "2]", "Unexpected character '\xC2\xA0'", 1, 4, 3}));

// A misspelt literal is reported at its first letter, a number at the place where a digit was
// needed or a zero too many stood: "1e+" fails at offset 3, which is the end of the input, and
// "-00" at its second zero.
INSTANTIATE_TEST_SUITE_P(
    Scalars, JSONParserErrors,
    ::testing::Values(
        ErrorCase{"+1", "Unexpected character '+'", 1, 1, 0},
        ErrorCase{"[@]", "Unexpected character '@'", 1, 2, 1},
        ErrorCase{"\xFF", "Unexpected character '\xEF\xBF\xBD'", 1, 1, 0},
        ErrorCase{"[nul]", "Invalid literal, expected 'null'", 1, 2, 1},
        ErrorCase{"tru", "Invalid literal, expected 'true'", 1, 1, 0},
        ErrorCase{"[1, fals]", "Invalid literal, expected 'false'", 1, 5, 4},
        ErrorCase{"True", "Unexpected character 'T'", 1, 1, 0},
        ErrorCase{"-", "Invalid number", 1, 2, 1},
        ErrorCase{"-a", "Invalid number", 1, 2, 1},
        ErrorCase{"01", "Leading zeros are not allowed", 1, 2, 1},
        ErrorCase{"-00", "Leading zeros are not allowed", 1, 3, 2},
        ErrorCase{"1.", "Expected digit after decimal point", 1, 3, 2},
        ErrorCase{"1.e5", "Expected digit after decimal point", 1, 3, 2},
        ErrorCase{"1e+", "Expected digit in exponent", 1, 4, 3},
        ErrorCase{"1E", "Expected digit in exponent", 1, 3, 2},
        ErrorCase{"[1x]", "Expected ',' or ']' in array", 1, 3, 2},
        ErrorCase{".5", "Unexpected character '.'", 1, 1, 0}));

INSTANTIATE_TEST_SUITE_P(
    Strings, JSONParserErrors,
    ::testing::Values(
        ErrorCase{"\"abc", "Unterminated string", 1, 1, 0},
        ErrorCase{"[\"abcdefghijklmnopqrstuvwxyz", "Unterminated string", 1, 2, 1},
        ErrorCase{"\"ab\\", "Unterminated string", 1, 1, 0},
        ErrorCase{"\"a\\nbc", "Unterminated string", 1, 1, 0},
        ErrorCase{"\"a\tb\"", "Unescaped control character in string", 1, 3, 2},
        ErrorCase{"\"0123456789abcdef\x01\"", "Unescaped control character in string", 1, 18, 17},
        ErrorCase{"\"a\\nb\nc\"", "Unescaped control character in string", 1, 6, 5},
        ErrorCase{"\"\\x\"", "Invalid escape '\\x'", 1, 3, 2},
        ErrorCase{"\"\\'\"", "Invalid escape '\\''", 1, 3, 2},
        ErrorCase{"\"\\\xC3\xA9\"", "Invalid escape '\\\xC3\xA9'", 1, 3, 2},
        ErrorCase{"\"\\u12G4\"", "Invalid \\u escape", 1, 6, 5},
        ErrorCase{"\"\\u12", "Invalid \\u escape", 1, 6, 5},
        ErrorCase{"\"\\ud83d\"", "Unpaired surrogate", 1, 2, 1},
        ErrorCase{"\"\\ude00\"", "Unpaired surrogate", 1, 2, 1},
        ErrorCase{"\"x\\ud83d\\n\"", "Unpaired surrogate", 1, 3, 2},
        ErrorCase{"\"\\ud83d\\u0041\"", "Invalid low surrogate", 1, 2, 1},
        ErrorCase{"\"\\ud83d\\uZ\"", "Invalid \\u escape", 1, 10, 9}));

INSTANTIATE_TEST_SUITE_P(
    Lines, JSONParserErrors,
    ::testing::Values(
        ErrorCase{"[1,\r\n2,\r\nx]", "Unexpected character 'x'", 3, 1, 9},
        ErrorCase{"[1,\r\r@]", "Unexpected character '@'", 3, 1, 5},
        ErrorCase{"[1,\n\r\n\t@]", "Unexpected character '@'", 3, 2, 7},
        ErrorCase{"[\"\xE2\x80\xA8\", @]", "Unexpected character '@'", 1, 7, 6}));

// Arrays and objects count towards the same limit: 99 objects around one array make exactly 100
// and pass.
TEST(JSONParser, NestingIsLimitedToOneHundredContainers) {
    EXPECT_TRUE(JSONParser::parse(repeated("[", 100) + repeated("]", 100)).has_value());
    EXPECT_TRUE(JSONParser::parse(repeated("{\"a\":", 99) + "[]" + repeated("}", 99)).has_value());
    // The depth is checked at the opening bracket, so the error is at the 101st opener, offset
    // 100, whether or not the brackets are closed later and whichever kind of container comes
    // last.
    for (const std::string& input : {repeated("[", 101) + repeated("]", 101), repeated("[", 101),
                                     repeated("[", 100) + "{}" + repeated("]", 100)}) {
        const auto error = JSONParser::firstError(input);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->message, "Nesting too deep");
        EXPECT_EQ(error->column, 101);
        EXPECT_EQ(error->offset, 100);
    }
    // A smaller limit of the caller's own.
    JSONParser shallow("[[1]]", JSONParseOptions::strict, 1);
    // With a limit of 1 the outer array is allowed and the second bracket, at column 2, is
    // refused.
    const auto result = shallow.parseDocument();
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, "Nesting too deep");
    EXPECT_EQ(result.error().column, 2);
}

// A million open brackets must end in the same error as 101 of them, not in a stack overflow.
TEST(JSONParser, DeepInputFailsWithoutTouchingTheCallStack) {
    const auto error = JSONParser::firstError(repeated("[", 1'000'000));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, "Nesting too deep");
}

// One accepted document. The node count covers containers and scalars but not keys: {"a":[1,2]}
// has an object, an array and two numbers, so 4.
struct ValueCase {
    std::string input;
    JSONValue expected;
    std::int64_t nodeCount;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << "input \"" << c.input << "\""; }

class JSONParserValues : public ::testing::TestWithParam<ValueCase> {};

// The parser is kept in a variable because the node count is asked from it after the parse. The
// description streamed into the ASSERT is evaluated only when the parse failed, so error() isn't
// called on a success.
TEST_P(JSONParserValues, ReadsTheValue) {
    const ValueCase& c = GetParam();
    JSONParser parser(c.input);
    const auto value = parser.parseDocument();
    ASSERT_TRUE(value.has_value()) << value.error().description();
    EXPECT_EQ(*value, c.expected);
    EXPECT_EQ(parser.nodeCount(), c.nodeCount);
}

INSTANTIATE_TEST_SUITE_P(
    Scalars, JSONParserValues,
    ::testing::Values(
        ValueCase{"-0", num("-0"), 1}, ValueCase{"0.5E-3", num("0.5E-3"), 1}, ValueCase{"1E400", num("1E400"), 1},
        ValueCase{"-12.75e+08", num("-12.75e+08"), 1},
        ValueCase{"123456789012345678901234567890", num("123456789012345678901234567890"), 1},
        ValueCase{"true", JSONValue::boolean(true), 1}, ValueCase{" false ", JSONValue::boolean(false), 1},
        ValueCase{"null", JSONValue::null(), 1}, ValueCase{"\"\"", str(""), 1},
        ValueCase{"\"\\ud83d\\ude00\"", str("\xF0\x9F\x98\x80"), 1},
        ValueCase{"\"\\u00e9\\u20AC\"", str("\xC3\xA9\xE2\x82\xAC"), 1},
        ValueCase{"\"\\/\"", str("/"), 1},
        ValueCase{"\"\\\"\\\\\\b\\f\\n\\r\\t\"", str("\"\\\b\f\n\r\t"), 1},
        ValueCase{"\"a longer text with an escape\\n after the first words\"",
                  str("a longer text with an escape\n after the first words"), 1},
        ValueCase{"\"\x7F \xC3\xA9 \xF0\x9F\x98\x80\"", str("\x7F \xC3\xA9 \xF0\x9F\x98\x80"), 1},
        ValueCase{"\xEF\xBB\xBF  [1]", arr({num("1")}), 2}));

// Duplicate keys are both kept, in order, and both values count, so {"a":1,"a":2} has 3 nodes.
// Blanks between tokens add nothing to the count.
INSTANTIATE_TEST_SUITE_P(
    Containers, JSONParserValues,
    ::testing::Values(
        ValueCase{"[]", arr({}), 1}, ValueCase{"{ }", obj({}), 1}, ValueCase{"{\"a\":[1,2]}", obj({{"a", arr({num("1"), num("2")})}}), 4},
        ValueCase{"{\"a\":1,\"a\":2}", obj({{"a", num("1")}, {"a", num("2")}}), 3},
        ValueCase{" [ [ ] , { } , [ [ 1 ] ] ] ", arr({arr({}), obj({}), arr({arr({num("1")})})}), 6},
        ValueCase{"{\"k\":{\"x\":[true,null]},\"longer key than fourteen\":\"v\"}",
                  obj({{"k", obj({{"x", arr({JSONValue::boolean(true), JSONValue::null()})}})},
                       {"longer key than fourteen", str("v")}}),
                  6},
        ValueCase{"[\"a\",\r\n\t\"b\"]\r\n", arr({str("a"), str("b")}), 3}));

// The expected view is given its length, since one made from a C string would stop at the zero.
TEST(JSONParser, ZeroEscapeIsKeptAsACharacter) {
    const auto value = JSONParser::parse("\"a\\u0000b\"");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value->stringValue(), std::string_view("a\0b", 3));
}

// Inside a string malformed bytes are replaced and the parse succeeds, whereas outside of strings
// they are an error. A truncated but so far valid sequence gives one U+FFFD. A byte that can't
// continue what came before starts anew: 0x90 can't follow 0xF4, so F4 90 80 80 gives four.
TEST(JSONParser, MalformedUTF8InStringsBecomesReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\"a\xFF" "b\"", "a" + fffd + "b"},
        {"\"\xE2\x82\"", fffd},                      // a truncated sequence is one replacement
        {"\"\xC0\xAF\"", fffd + fffd},               // an overlong form is two
        {"\"\xED\xA0\x80\"", fffd + fffd + fffd},    // an encoded surrogate
        {"\"\\n\xC3\"", "\n" + fffd},                // after an escape
        {"\"0123456789\xF4\x90\x80\x80\"", "0123456789" + fffd + fffd + fffd + fffd},
    };
    for (const auto& [input, expected] : cases) {
        const auto value = JSONParser::parse(input);
        ASSERT_TRUE(value.has_value()) << input;
        EXPECT_EQ(*value->stringValue(), expected) << input;
    }
    // Keys are repaired the same way.
    const auto object = JSONParser::parse("{\"k\xFF\":1}");
    ASSERT_TRUE(object.has_value());
    EXPECT_EQ(object->members()[0].key.view(), "k" + fffd);
}

// This offset is in bytes, unlike the one in errors: three for the byte order mark, then a blank,
// a line feed and a blank put the bracket at 6. A strict parse leaves the repair records empty.
TEST(JSONParser, RemembersWhereTheValueStarts) {
    JSONParser parser("\xEF\xBB\xBF \n [1]");
    ASSERT_TRUE(parser.parseDocument().has_value());
    EXPECT_EQ(parser.firstValueOffset(), 6);
    EXPECT_TRUE(parser.repairOffsets().empty());
    EXPECT_TRUE(parser.repairCounts().empty());
    EXPECT_EQ(parser.repairReport(), JSONRepairReport::none());
}

// The line feed belongs to the line it ends, so the second line starts at the quote and the x is
// its seventh character.
TEST(JSONParser, DescriptionNamesLineAndColumn) {
    const auto error = JSONParser::firstError("{\"a\":1,\n\"b\":2 x}");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->description(), "Expected ',' or '}' in object at line 2, column 7");
    EXPECT_EQ(JSONParser::firstError("[10, 20,")->description(), "Unexpected end of input at line 1, column 9");
    EXPECT_EQ(JSONTool::validate("{\"ok\": [1, 2.5, \"x\"]}"), std::nullopt);
}

TEST(JSONParser, LocationsCountScalarsAndEachKindOfLineBreak) {
    // The input offset is in bytes, the expected one in scalars. Offsets outside the text are
    // clamped, so -5 gives the place of the first character and 99 the place just after the last.
    struct Case {
        std::string text;
        std::int64_t byteOffset;
        JSONParser::Location expected;
    };
    const std::vector<Case> cases = {
        {"abc", 0, {1, 1, 0}},
        {"abc", -5, {1, 1, 0}},
        {"abc", 2, {1, 3, 2}},
        {"abc", 99, {1, 4, 3}},                      // clamped to the end
        {"a\r\nb", 2, {2, 1, 2}},                    // between CR and LF
        {"a\r\nb", 3, {2, 1, 3}},                    // the LF adds to the offset only
        {"a\n\nb", 3, {3, 1, 3}},
        {"a\r\rb", 3, {3, 1, 3}},
        {"\t\tx", 2, {1, 3, 2}},                     // a tab is one column
        {"\xC3\xA9\xE2\x82\xAC" "x", 5, {1, 3, 2}},  // two scalars of five bytes
        {"a\xE2\x80\xA8" "b", 4, {1, 3, 2}},         // U+2028 is no line break here
        {"a\xC2\x85" "b", 3, {1, 3, 2}},             // nor is NEL
    };
    // The static form and the parser's own form must agree.
    for (const Case& c : cases) {
        EXPECT_EQ(JSONParser::location(c.text, c.byteOffset), c.expected) << c.text << " @" << c.byteOffset;
        EXPECT_EQ(JSONParser(c.text).location(c.byteOffset), c.expected);
    }
}

// The count is one array, 5000 objects and 5000 numbers, 10001 in all.
TEST(JSONParser, LargeArraysAndObjectsKeepEveryEntryInOrder) {
    std::string text = "[";
    for (int k = 0; k < 5000; ++k) text += (k ? "," : "") + std::string("{\"id\":") + std::to_string(k) + "}";
    text += "]";
    JSONParser parser(text);
    const auto value = parser.parseDocument();
    ASSERT_TRUE(value.has_value());
    ASSERT_EQ(value->elements().size(), 5000u);
    EXPECT_EQ(value->elements()[4321].members()[0].value, num("4321"));
    EXPECT_EQ(parser.nodeCount(), 1 + 2 * 5000);
}

}  // namespace
