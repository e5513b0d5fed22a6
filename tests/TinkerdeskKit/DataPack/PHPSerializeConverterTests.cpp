/*
 * Checks the conversion between PHP's serialize() text and JSON in both directions, along with
 * float spelling, detection of serialized text and size texts. The helpers turn a conversion into
 * one plain string, either its output or a line that starts with "error: ", so a table of cases
 * can compare results and failures alike. Reader cases come first, then writer cases, then
 * summaries and round trips. The last test trades text with a real PHP interpreter through runPHP
 * and skips itself where PHP is absent. The helpers here keep nothing between calls, so the tests
 * don't depend on their order.
 */
#include "TinkerdeskKit/DataPack/PHPSerializeConverter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PHPOracle.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

using namespace tinkerdesk;

namespace {

PHPSerializeOptions repairing(bool on) {
    PHPSerializeOptions o;
    o.repairLengths = on;
    return o;
}

// A failed conversion comes back as its message with line and column, as in "error: Boolean must
// be 0 or 1 @1:1". Good output is parsed again in strict mode and written compactly, which proves
// it is valid JSON and keeps the converter's own spacing out of the comparisons. Output that
// doesn't parse adds a test failure and gives an empty string.
std::string unserialize(std::string_view text, bool repair = false) {
    const DataConversion c = PHPSerializeConverter::convert(text, DataDirection::forward, repairing(repair));
    if (c.error)
        return "error: " + c.error->message + " @" + std::to_string(c.error->line) + ":" + std::to_string(c.error->column);
    auto parsed = JSONParser(c.output, JSONParseOptions::strict, 1000).parseDocument();
    EXPECT_TRUE(parsed.has_value()) << c.output;
    return parsed ? JSONTool::serialize(*parsed, false) : std::string();
}

// Gives the converter's text untouched, because serialized lengths depend on the exact bytes. The
// error position is left out here, so a test that checks one calls convert itself.
std::string serialize(std::string_view json) {
    const DataConversion c = PHPSerializeConverter::convert(json, DataDirection::reverse, PHPSerializeOptions());
    if (c.error) return "error: " + c.error->message;
    return c.output;
}

// The text with every "~" turned into a NUL byte (PHP's visibility marks).
std::string withNUL(std::string text) {
    // One byte replaces one byte, so the lengths written in the text stay right: "~Foo~a" is 6
    // bytes before and after. The text can't hold a tilde that is meant to stay.
    for (char& c : text)
        if (c == '~') c = '\0';
    return text;
}

// With an empty inner text the innermost array is written as empty, so depth 2 gives
// a:1:{i:0;a:0:{}}. Otherwise each array has one element, and inner must be a whole serialized
// value, since it follows the key i:0; of the last array.
std::string nestedArrays(int depth, std::string_view inner) {
    std::string out;
    for (int k = 0; k < depth; ++k) out += k + 1 < depth || !inner.empty() ? "a:1:{i:0;" : "a:0:{";
    out += inner;
    for (int k = 0; k < depth; ++k) out += "}";
    return out;
}

// An array whose element k holds two references to element k - 1: each
// level doubles the values the text stands for. "R:" results take no number,
// so element k is value k + 2.
std::string referenceBomb(int levels) {
    // The count is levels + 1 because the string "x" is element 0. The outer array is value 1,
    // which makes "x" value 2.
    std::string text = "a:" + std::to_string(levels + 1) + ":{i:0;s:1:\"x\";";
    for (int k = 1; k <= levels; ++k) {
        // Element k - 1 is value k + 1. Level 1 therefore holds R:2 twice, the string, and level 2
        // holds R:3 twice, the array that level 1 made.
        const std::string previous = std::to_string(k + 1);
        text += "i:" + std::to_string(k) + ";a:2:{i:0;R:" + previous + ";i:1;R:" + previous + ";}";
    }
    return text + "}";
}

}  // namespace

// Keys that run 0, 1, 2 in order give a JSON array. Keys 1 then 0 give an object in that order,
// and a repeated key is kept twice. Floats that JSON has no number for, such as INF or 1e999,
// become strings with the text as written, while d:1; gains a fraction so that it still reads as a
// float.
TEST(PHPSerializeReader, Values) {
    struct Case {
        std::string text;
        std::string json;
    };
    // References count values from 1, the outermost. In the case with three x, r:2 copies the
    // string and becomes value 3 itself, so r:3 finds it. In the case with 7, R:2 takes no number,
    // so r:3 still means the 7 inside the first array. R:1 inside value 1 would expand without end
    // and gives a __recursion marker instead. Of the property names, "~c" keeps its NUL because no
    // second one closes the prefix.
    const std::vector<Case> cases = {
        {"N;", "null"},
        {"b:1;", "true"},
        {"b:0;", "false"},
        {"i:+5;", "5"},
        {"i:-0;", "0"},
        {"i:-9223372036854775808;", "-9223372036854775808"},
        {"d:0.1;", "0.1"},
        {"d:1;", "1.0"},
        {"d:0.00001;", "1e-05"},
        {"d:INF;", "\"INF\""},
        {"d:-INF;", "\"-INF\""},
        {"d:NAN;", "\"NAN\""},
        {"d:1e999;", "\"1e999\""},
        {"d:inf;", "\"inf\""},
        {"d:0x10;", "16.0"},
        {"s:5:\"h\u00e9ll\";", "\"h\u00e9ll\""},
        {"s:0:\"\";", "\"\""},
        {"s:3:\"a\"b\";", "\"a\\\"b\""},
        {"E:11:\"Suit:Hearts\";", R"({"__enum":"Suit:Hearts"})"},
        {"a:2:{i:0;s:1:\"x\";i:1;i:2;}", R"(["x",2])"},
        {"a:2:{i:1;s:1:\"x\";i:0;i:2;}", R"({"1":"x","0":2})"},
        {"a:1:{s:1:\"0\";i:1;}", R"({"0":1})"},
        {"a:1:{d:0;i:1;}", R"({"0.0":1})"},
        {"a:2:{s:1:\"k\";i:1;s:1:\"k\";i:2;}", R"({"k":1,"k":2})"},
        {"a:0:{}", "[]"},
        {"O:3:\"Foo\":0:{}", R"({"__class":"Foo"})"},
        {withNUL("O:3:\"Foo\":3:{s:6:\"~Foo~a\";i:1;s:4:\"~*~b\";i:2;s:2:\"~c\";i:3;}"),
         R"({"__class":"Foo","a":1,"b":2,"\u0000c":3})"},
        {"C:3:\"Foo\":5:{hello}", R"({"__class":"Foo","__serialized":"hello"})"},
        {"a:1:{i:0;R:1;}", R"([{"__recursion":1}])"},
        {"a:2:{i:0;s:1:\"x\";i:1;r:2;}", R"(["x","x"])"},
        {"a:3:{i:0;s:1:\"x\";i:1;r:2;i:2;r:3;}", R"(["x","x","x"])"},
        {"a:3:{i:0;a:1:{i:0;i:7;}i:1;R:2;i:2;r:3;}", R"([[7],[7],7])"},
        {nestedArrays(200, ""), ""},
    };
    for (const Case& c : cases) {
        // An empty json asks only that the text is read without an error. It is used for 200
        // nested arrays, the deepest nesting allowed; the error table below has 201.
        if (c.json.empty()) EXPECT_FALSE(unserialize(c.text).starts_with("error")) << c.text.substr(0, 40);
        else EXPECT_EQ(unserialize(c.text), c.json) << c.text;
    }
}

// The position depends on the kind of error. A wrong or negative string length points at the
// number, a missing separator at the place where it should stand, and a bad value such as b:2; or
// r:5; at its type letter. Too few elements point at the closing brace, which is column 14 in
// a:2:{i:0;i:1;}.
TEST(PHPSerializeReader, ErrorsWithPositions) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::string lengthMessage =
        " bytes long (lengths count UTF-8 bytes) \u2014 turn on Repair Lengths to fix";
    // Digits that overflow 64 bits count as no integer at all: the error points at the first digit
    // but names the character after the last one. The length shown as ? belongs to a string with
    // no closing quote, which can't be measured. An integer inside 200 arrays stands at level 201,
    // so it is refused just like 201 arrays, and both report the start of the text.
    const std::vector<Case> cases = {
        {"s:5:\"h\u00e9llo\";", "error: String length is 5 bytes but the string is 6" + lengthMessage + " @1:3"},
        {"s:5:\"hello", "error: String length is 5 bytes but the string is ?" + lengthMessage + " @1:3"},
        {"s:-1:\"\";", "error: Negative string length @1:3"},
        {"s:1:x", "error: Expected \u2018\"\u2019 to open the string, found \u2018x\u2019 @1:5"},
        {"b:2;", "error: Boolean must be 0 or 1 @1:1"},
        {"b:-1;", "error: Boolean must be 0 or 1 @1:1"},
        {"x:1;", "error: Unknown type \u2018x\u2019 (expected s, i, d, b, N, a, O, C, E, r or R) @1:1"},
        {"\xC3:1;", "error: Unknown type \u2018\u00C3\u2019 (expected s, i, d, b, N, a, O, C, E, r or R) @1:1"},
        {"x1;", "error: Expected \u2018:\u2019 after the type letter, found \u20181\u2019 @1:2"},
        {"N", "error: Expected \u2018;\u2019 after N, found end of input @1:2"},
        {"i:;", "error: Expected an integer, found \u2018;\u2019 @1:3"},
        {"i:-;", "error: Expected an integer, found \u2018;\u2019 @1:3"},
        {"i:99999999999999999999;", "error: Expected an integer, found \u2018;\u2019 @1:3"},
        {"i:1", "error: Expected \u2018;\u2019 after the number, found end of input @1:4"},
        {"d:abc;", "error: Invalid float \u2018abc\u2019 @1:1"},
        {"d:1.5", "error: Expected \u2018;\u2019 after the float, found end of input @1:6"},
        {"a:2:{i:0;i:1;}", "error: Expected 2 elements but found 1 @1:14"},
        {"a:1:{i:0;i:1;i:1;i:2;i:2;i:3;}", "error: Expected \u2018}\u2019 after 1 elements, found \u2018i\u2019 (is the element count right?) @1:14"},
        {"a:-1:{}", "error: Negative element count @1:1"},
        {"a:1:{N;i:1;}", "error: Array keys must be integers or strings @1:6"},
        {"a:1:{b:1;i:1;}", "error: Array keys must be integers or strings @1:6"},
        {"a:1{", "error: Expected \u2018:\u2019 after the number, found \u2018{\u2019 @1:4"},
        {"a:1:[", "error: Expected \u2018{\u2019 to open the array, found \u2018[\u2019 @1:5"},
        {"O:3:\"Foo\":1:[", "error: Expected \u2018{\u2019 to open the object, found \u2018[\u2019 @1:13"},
        {"C:3:\"Foo\":9:{hello}", "error: Custom-serialized data length 9 doesn't match @1:1"},
        {"C:3:\"Foo\":1:(x}", "error: Expected \u2018{\u2019 to open the custom data, found \u2018(\u2019 @1:13"},
        {"r:5;", "error: Reference 5 points to no earlier value @1:1"},
        {"a:1:{i:0;r:0;}", "error: Reference 0 points to no earlier value @1:10"},
        {"i:1;x", "error: Unexpected \u2018x\u2019 after the serialized value @1:5"},
        {"i:1;\ni:2;", "error: Unexpected a newline after the serialized value @1:5"},
        {"a:1:{i:0;", "error: Expected a value, found end of input @1:10"},
        {nestedArrays(201, ""), "error: Nesting is deeper than 200 levels @1:1"},
        {nestedArrays(200, "i:0;"), "error: Nesting is deeper than 200 levels @1:1"},
    };
    for (const Case& c : cases) EXPECT_EQ(unserialize(c.text), c.expected) << c.text.substr(0, 60);
}

TEST(PHPSerializeReader, RepairsLengthsAtTheFirstClosingQuote) {
    // The string takes 6 bytes because é takes two, so the declared 5 is one short.
    EXPECT_EQ(unserialize("s:5:\"h\u00e9llo\";", true), "\"h\u00e9llo\"");
    // The repaired string ends at the first quote followed by the terminator,
    // even when a later one would give the declared length.
    EXPECT_EQ(unserialize("a:2:{i:0;s:1:\"ab\";i:1;s:2:\"c\";}", true), R"(["ab","c"])");
    // The terminator depends on where the string stands: a class name ends at a quote followed by
    // a colon, not a semicolon.
    EXPECT_EQ(unserialize("O:2:\"Foo\":0:{}", true), R"({"__class":"Foo"})");
    // Without a closing quote there is no end to repair to, so the error is the same as with the
    // option off.
    EXPECT_EQ(unserialize("s:5:\"hello", true),
              "error: String length is 5 bytes but the string is ? bytes long (lengths count UTF-8 bytes) \u2014 "
              "turn on Repair Lengths to fix @1:3");
    // One length is too large and one too small. Both are counted, and the detail text changes
    // between singular and plural.
    const DataConversion two = PHPSerializeConverter::convert("a:2:{i:0;s:9:\"x\";i:1;s:0:\"y\";}",
                                                              DataDirection::forward, repairing(true));
    EXPECT_EQ(two.detail, "repaired 2 string lengths");
    const DataConversion one =
        PHPSerializeConverter::convert("s:1:\"ab\";", DataDirection::forward, repairing(true));
    EXPECT_EQ(one.detail, "repaired 1 string length");
    // With the option on but no length to fix, there is no detail at all rather than a count of
    // zero.
    EXPECT_FALSE(PHPSerializeConverter::convert("s:2:\"ab\";", DataDirection::forward, repairing(true)).detail);
}

TEST(PHPSerializeReader, ReferencesStandForABoundedNumberOfValues) {
    // Seventeen doublings stay within the budget and read in full.
    const DataConversion small = PHPSerializeConverter::convert(referenceBomb(17), DataDirection::forward, {});
    // Element k stands for 2^(k+1) - 1 values when its arrays are counted too. Over elements 0 to
    // 17 and the outer array that makes 524,269, about half the limit of 1,000,000.
    ASSERT_FALSE(small.error.has_value()) << small.error->message;
    // Sixty would be 2^60 values once written out.
    const std::string bomb = referenceBomb(60);
    const DataConversion refused = PHPSerializeConverter::convert(bomb, DataDirection::forward, {});
    ASSERT_TRUE(refused.error.has_value());
    EXPECT_EQ(refused.error->message,
              "References stand for more than 1,000,000 values \u2014 the data expands too far to convert");
    EXPECT_EQ(refused.error->line, 1);
    // The text is a single line, so only the column can show that the error points inside it and
    // not at its start.
    EXPECT_GT(refused.error->column, 1);
    // A refused text leaves no partial output behind.
    EXPECT_TRUE(refused.output.empty());
    // "r:" copies are numbered again and count the same way.
    std::string numbered = "a:61:{i:0;s:1:\"x\";";
    int previous = 2;  // the number of the value the next level copies
    for (int k = 1; k <= 60; ++k) {
        numbered += "i:" + std::to_string(k) + ";a:2:{i:0;r:" + std::to_string(previous) + ";i:1;r:" +
                    std::to_string(previous) + ";}";
        // The string is value 2, so the first level's array is value 3 and its copies are 4 and 5.
        // The second level's array is then value 6, which is why each later step adds 3.
        previous = k == 1 ? 3 : previous + 3;  // the array, then its two copies
    }
    numbered += "}";
    const DataConversion renumbered = PHPSerializeConverter::convert(numbered, DataDirection::forward, {});
    ASSERT_TRUE(renumbered.error.has_value());
    EXPECT_EQ(renumbered.error->message, refused.error->message);
}

TEST(PHPSerializeReader, PollsTheTokenEvery4096Values) {
    std::string text = "a:5000:{";
    for (int k = 0; k < 5000; ++k) text += "i:" + std::to_string(k) + ";N;";
    text += "}";
    CancellationToken cancelled;
    // Cancelling before the call makes the result independent of timing: the first poll already
    // sees it.
    cancelled.cancel();
    const DataConversion c = PHPSerializeConverter::convert(text, DataDirection::forward, {}, &cancelled);
    ASSERT_TRUE(c.error.has_value());
    EXPECT_EQ(c.error->line, 1);
    EXPECT_EQ(c.error->column, 1);
    // This text ends long before the first poll, so it converts although the token is cancelled.
    EXPECT_FALSE(PHPSerializeConverter::convert("a:1:{i:0;N;}", DataDirection::forward, {}, &cancelled).error);
}

// A type letter and colon must be followed by a digit or a minus sign, which is why a: and a:x
// fail, while N needs only its semicolon. The rest of the text isn't checked, so the cut-off a:2:{
// passes. References are turned down, as they can't stand alone.
TEST(PHPSerializeDetection, LooksSerialized) {
    for (const char* yes : {"N;", "a:2:{", "s:-1", "i:5;", "O:3:", "E:1"}) EXPECT_TRUE(PHPSerializeConverter::looksSerialized(yes)) << yes;
    for (const char* no : {"r:1;", "R:1;", "\u00e9:1", "a:", "x:1", "a:x", ""})
        EXPECT_FALSE(PHPSerializeConverter::looksSerialized(no)) << no;
}

TEST(PHPSerializeWriter, Forms) {
    struct Case {
        std::string json;
        std::string text;
    };
    // A key becomes an integer only in the form PHP itself would use: "0" and "-5" do, "07" stays
    // a string. Integers beyond 64 bits turn into floats. The __class member may stand anywhere
    // and isn't counted among the properties, but it must be a string, and __enum must be the only
    // member; otherwise the object is written as a plain array.
    const std::vector<Case> cases = {
        {"[1,\"\u00e9\",true,null]", "a:4:{i:0;i:1;i:1;s:2:\"\u00e9\";i:2;b:1;i:3;N;}"},
        {"1.0", "d:1;"},
        {"0.5", "d:0.5;"},
        {"1e-5", "d:1.0E-5;"},
        {"12000000000000000000", "d:1.2E+19;"},
        {"12345678901234567890", "d:1.2345678901234567E+19;"},
        {"1e400", "d:INF;"},
        {"-1e400", "d:-INF;"},
        {"42", "i:42;"},
        {"-0", "i:0;"},
        {"1E3", "d:1000;"},
        {"1e15", "d:1000000000000000.0;"},
        {R"({"0":1,"x":2,"07":3,"-5":4})", "a:4:{i:0;i:1;s:1:\"x\";i:2;s:2:\"07\";i:3;i:-5;i:4;}"},
        {R"({"__enum":"Suit:Hearts"})", "E:11:\"Suit:Hearts\";"},
        {R"({"__enum":"Suit:Hearts","x":1})", "a:2:{s:6:\"__enum\";s:11:\"Suit:Hearts\";s:1:\"x\";i:1;}"},
        {R"({"__class":5})", "a:1:{s:7:\"__class\";i:5;}"},
        {R"({"a":1,"__class":"Foo","b":"x"})", "O:3:\"Foo\":2:{s:1:\"a\";i:1;s:1:\"b\";s:1:\"x\";}"},
        {R"({"__class":"Foo","__serialized":"raw{}"})", "C:3:\"Foo\":5:{raw{}}"},
        {R"("say \"hi\"")", "s:8:\"say \"hi\"\";"},
        {"{}", "a:0:{}"},
    };
    for (const Case& c : cases) EXPECT_EQ(serialize(c.json), c.text) << c.json;
    EXPECT_EQ(phpFloatText("2.0"), "2");
    EXPECT_EQ(phpFloatText("-0.0"), "0");
    EXPECT_EQ(phpFloatText("1.5e-07"), "1.5E-7");
    EXPECT_EQ(phpFloatText("1000000000000000.5"), "1000000000000000.5");
    // Text that doesn't start like a number comes back unchanged, here with its leading space.
    EXPECT_EQ(phpFloatText(" 1"), " 1");
}

TEST(PHPSerializeEntry, SummariesAndRoundTrips) {
    const DataConversion written =
        PHPSerializeConverter::convert("[1,\"\u00e9\",true,null]", DataDirection::reverse, {});
    // The size is in bytes, not characters: é takes two of the 41.
    EXPECT_EQ(written.summary, "41 bytes serialized");
    EXPECT_EQ(dataPackByteSize(1023), "1023 bytes");
    EXPECT_EQ(dataPackByteSize(1536), "1.5 KB");
    EXPECT_EQ(PHPSerializeConverter::convert("i:5;", DataDirection::forward, {}).output, "5");
    EXPECT_EQ(PHPSerializeConverter::convert("i:5;", DataDirection::forward, {}).summary, "1 value");
    EXPECT_EQ(PHPSerializeConverter::convert("  a:3:{i:0;N;i:1;N;i:2;N;}\n", DataDirection::forward, {}).summary,
              "3 items");
    // Blank input is an empty conversion in both directions, not an error.
    EXPECT_EQ(PHPSerializeConverter::convert(" \n", DataDirection::forward, {}), DataConversion::empty());
    EXPECT_EQ(PHPSerializeConverter::convert(" \n", DataDirection::reverse, {}), DataConversion::empty());
    // Positions count from the first non-blank character.
    EXPECT_EQ(unserialize("\n\n  b:3;"), "error: Boolean must be 0 or 1 @1:1");
    const DataConversion bad = PHPSerializeConverter::convert("\n[1,", DataDirection::reverse, {});
    ASSERT_TRUE(bad.error.has_value());
    EXPECT_TRUE(bad.error->message.starts_with("Invalid JSON: "));
    EXPECT_EQ(bad.error->line, 2);
    // Visibility prefixes are not written back.
    const std::string object = withNUL("O:3:\"Foo\":1:{s:6:\"~Foo~a\";i:1;}");
    const DataConversion read = PHPSerializeConverter::convert(object, DataDirection::forward, {});
    EXPECT_EQ(serialize(read.output), "O:3:\"Foo\":1:{s:1:\"a\";i:1;}");
}

// PHP's unserialize() reads what we write as the same values, and we read
// what its serialize() writes as the same values.
TEST(PHPSerializeOracle, PHPAgreesBothWays) {
    if (!phporacle::hasPHP()) GTEST_SKIP() << "php is not installed (scripts/setup installs php8.2-cli)";
    // Neither document has an empty object, because {} is written as a:0:{} and would come back as
    // a list.
    const std::vector<std::string> documents = {
        R"({"name":"caf\u00e9 ☃","list":[1,2.5,true,null,-3,"a\"b;c"],"nested":{"k":"it's \\ ok","x":{"y":[]}},)"
        R"("08":"y","-7":1,"":"empty","f":0.1,"big":12345678901234567890,"small":1e-7})",
        R"([[[]],"",{"a":{"b":{"c":"deep"}}}])",
    };
    const std::string flags = phporacle::phpJSONFlags;
    for (const std::string& json : documents) {
        const std::string text = serialize(json);
        ASSERT_FALSE(text.starts_with("error")) << text;
        // When PHP can't read the text, the script exits with 1. runPHP then records a failure
        // with the script's output and gives no value, which stops the test at the next line.
        const auto out = phporacle::runPHP(
            "$v = unserialize(file_get_contents($argv[1]), ['allowed_classes' => false]);"
            "if ($v === false) { echo 'unserialize failed'; exit(1); } echo json_encode($v, " + flags + ");",
            text);
        ASSERT_TRUE(out.has_value());
        auto back = JSONTool::parse(*out);
        ASSERT_TRUE(back.has_value()) << *out;
        // PHP writes floats as the shortest text with a fraction, integral
        // ones above 2^53 in exponent form; both documents keep to texts it
        // writes the same way except the 20-digit integer, a float in PHP.
        std::string expected = JSONTool::serialize(*JSONTool::parse(json), false);
        const std::string bigInteger = "12345678901234567890";
        if (const auto at = expected.find(bigInteger); at != std::string::npos)
            expected.replace(at, bigInteger.size(), "1.2345678901234567e+19");
        if (const auto at = expected.find("1e-7"); at != std::string::npos) expected.replace(at, 4, "1.0e-7");
        EXPECT_EQ(JSONTool::serialize(*back, false), expected) << text;
    }
    // The script reads no input, so the second argument is empty. Assigning by reference makes PHP
    // write "again" as a reference to the list, and the property visibilities make it write NUL
    // prefixes, so both are tested as PHP itself spells them.
    const auto theirs = phporacle::runPHP(
        "enum Suit { case Hearts; }\n"
        "class Foo { public $a = 1; protected $b = [2]; private $c = 'x'; }\n"
        "$shared = ['s' => 1.5];\n"
        "$v = ['list' => [1, 'two', 3.0, null, false], 'map' => ['k' => 'v', 5 => -1], 'obj' => new Foo(),"
        " 'enum' => Suit::Hearts, 'refA' => $shared, 'utf' => '\u00e9\u2603', 'f' => 0.1];\n"
        "$v['again'] = &$v['list'];\n"
        "echo serialize($v);",
        "");
    ASSERT_TRUE(theirs.has_value());
    // The reference comes back as a second full copy of the list, and 3.0 keeps its fraction
    // although PHP writes it as d:3;.
    EXPECT_EQ(unserialize(*theirs),
              R"({"list":[1,"two",3.0,null,false],"map":{"k":"v","5":-1},"obj":{"__class":"Foo","a":1,"b":[2],"c":"x"},)"
              R"("enum":{"__enum":"Suit:Hearts"},"refA":{"s":1.5},"utf":"é☃","f":0.1,"again":[1,"two",3.0,null,false]})")
        << *theirs;
}
