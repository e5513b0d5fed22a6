/*
 * Exercises the conversion between PHP array literals and JSON, where forward reads PHP and
 * reverse writes it. The helper read compares results as compact JSON or as an error with its
 * position, while write returns the PHP text untouched so that layout can be checked to the
 * character. Both sides share PHP's rule for array keys, under which text such as 8 is an integer
 * and 08 stays a string. The last test hands the written text to a real PHP interpreter when there
 * is one, and reads that interpreter's own export back.
 */
#include "TinkerdeskKit/DataPack/PHPArrayConverter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PHPOracle.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

using namespace tinkerdesk;

namespace {

// PHP → JSON as compact JSON, or "error: message @line:column".
std::string read(std::string_view php) {
    const DataConversion c = PHPArrayConverter::convert(php, DataDirection::forward, PHPArrayOptions());
    if (c.error)
        return "error: " + c.error->message + " @" + std::to_string(c.error->line) + ":" + std::to_string(c.error->column);
    // Strict parsing makes the helper check that the converter's output is proper JSON, and the
    // compact form written afterwards frees the cases from its indentation.
    auto parsed = JSONParser(c.output, JSONParseOptions::strict, 1000).parseDocument();
    EXPECT_TRUE(parsed.has_value()) << c.output;
    return parsed ? JSONTool::serialize(*parsed, false) : std::string();
}

// Leaves the position out of an error, unlike read; tests that need it look at the conversion
// result directly.
std::string write(std::string_view json, PHPArrayOptions options = PHPArrayOptions()) {
    const DataConversion c = PHPArrayConverter::convert(json, DataDirection::reverse, options);
    if (c.error) return "error: " + c.error->message;
    return c.output;
}

// An indent of 0 puts the whole literal on one line. The JSON indent is not set here because it
// matters only when reading PHP.
PHPArrayOptions layout(std::int64_t indent, bool longSyntax = false, bool returnStatement = false) {
    PHPArrayOptions o;
    o.indent = indent;
    o.longSyntax = longSyntax;
    o.returnStatement = returnStatement;
    return o;
}

// Wraps the inner text in the given number of array brackets, to reach the nesting limit exactly.
std::string nested(int depth, std::string_view inner) {
    std::string out;
    for (int k = 0; k < depth; ++k) out += "[";
    out += inner;
    for (int k = 0; k < depth; ++k) out += "]";
    return out;
}

}  // namespace

// Arrays follow PHP's key rules. '8' becomes the integer 8 while '08' and '-0' stay strings, true
// becomes 1, null becomes the empty string, and floats are cut towards zero, so -2.5 gives -2. An
// item without a key takes the next integer after the largest one, so z after key 5 gets 6, and a
// repeated key keeps the last value. The result is a JSON array only when the keys run 0, 1, 2 in
// order; otherwise, or after an object cast, it is an object.
TEST(PHPLiteralReader, Values) {
    struct Case {
        std::string php;
        std::string json;
    };
    // Single-quoted strings know only two escapes, so \n stays two characters there. In double
    // quotes an octal escape keeps its low eight bits: \400 is 256 and wraps to 0. Unknown escapes
    // stay as text, and so does a dollar sign that starts no name. Numbers keep their digits as
    // far as JSON allows: 5. gains a zero and 00.5 loses one, while hex, binary and octal turn
    // into decimal, so 017 gives 15.
    const std::vector<Case> cases = {
        {"<?php\n// settings\nreturn ['debug' => true, 'port' => 8080, 'names' => ['a', 'b'],];",
         R"({"debug":true,"port":8080,"names":["a","b"]})"},
        {"array(1, 2, 3)", "[1,2,3]"},
        {"[1, 2, 3]", "[1,2,3]"},
        {"[]", "[]"},
        {"(object)[]", "{}"},
        {"(object)['a', 'b']", R"({"0":"a","1":"b"})"},
        {"(array) 5", "5"},
        {"( Object )['x' => 1]", R"({"x":1})"},
        {"[1 => 'a', 0 => 'b']", R"({"1":"a","0":"b"})"},
        {"['x', 5 => 'y', 'z']", R"({"0":"x","5":"y","6":"z"})"},
        {"['a' => 1, 'a' => 2]", R"({"a":2})"},
        {"['8' => 1]", R"({"8":1})"},
        {"['0' => 'a', '1' => 'b']", R"(["a","b"])"},
        {"['08' => 1, '-0' => 2, '' => 3]", R"({"08":1,"-0":2,"":3})"},
        {"[true => 'x']", R"({"1":"x"})"},
        {"[null => 'x']", R"({"":"x"})"},
        {"[1.9 => 'a', -2.5 => 'b', 1e3 => 'c']", R"({"1":"a","-2":"b","1000":"c"})"},
        {"'it\\'s'", R"("it's")"},
        {"'a\\nb'", R"("a\\nb")"},
        {"'back\\\\slash'", R"("back\\slash")"},
        {"\"\\u{1F600}\"", "\"\U0001F600\""},
        {"\"\\x41\\101\\e\"", "\"AA\\u001b\""},
        {"\"\\400\"", "\"\\u0000\""},
        {"\"\\$name and $5 and \\q\"", R"("$name and $5 and \\q")"},
        {"\"\\u0041\\xZ\"", R"("\\u0041\\xZ")"},
        {"\"\\xFF\"", "\"\uFFFD\""},
        {"\"tab\\tnew\\nline\\v\\f\\r\"", "\"tab\\tnew\\nline\\u000b\\f\\r\""},
        {"0x1F", "31"}, {"0b11", "3"}, {"0o17", "15"}, {"017", "15"}, {"1_000", "1000"},
        {"-0b101", "-5"}, {"+5", "5"}, {"-0", "0"}, {"- 1", "-1"},
        {".5", "0.5"}, {"1E3", "1e3"}, {"5.", "5.0"}, {"5.e3", "5.0e3"}, {"00.5", "0.5"},
        {"99999999999999999999", "99999999999999999999"},
        {"TRUE", "true"}, {"Null", "null"}, {"False", "false"},
        {"# comment\n[1]", "[1]"},
        {"/* a */ [ /* b */ 1 // c\n ]", "[1]"},
        {"$config = ['a' => 1];", R"({"a":1})"},
        {"<?php $x = array('k' => array()); ?>", R"({"k":[]})"},
        {"return ['a' => 1, 'b' => 2];", R"({"a":1,"b":2})"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.php), c.json) << c.php;
}

TEST(PHPLiteralReader, ErrorsWithPositions) {
    struct Case {
        std::string php;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"[[1] => 2]", "error: Arrays can't be used as keys @1:2"},
        {"[1, 2", "error: Expected \u2018,\u2019 or \u2018]\u2019, found end of input @1:6"},
        {"[1,", "error: Unterminated array (missing \u2018]\u2019) @1:4"},
        {"array(1]", "error: Expected \u2018,\u2019 or \u2018)\u2019, found \u2018]\u2019 @1:8"},
        {"\"\\u{D800}\"", "error: Invalid \\u{\u2026} escape @1:9"},
        {"\"\\u{110000}\"", "error: Invalid \\u{\u2026} escape @1:11"},
        {"\"\\u{12x}\"", "error: Invalid \\u{\u2026} escape @1:7"},
        {"\"$name\"", "error: Variable interpolation in \"\u2026\" can't be converted (escape it as \\$ or use single quotes) @1:2"},
        {"\"{$x}\" ", "error: Variable interpolation in \"\u2026\" can't be converted (escape it as \\$ or use single quotes) @1:3"},
        {"'open", "error: Unterminated string (missing \u2018'\u2019) @1:1"},
        {"[\n  \"open", "error: Unterminated string (missing \u2018\"\u2019) @2:3"},
        {"09", "error: Invalid number \u201809\u2019 @1:1"},
        {"0x", "error: Invalid number \u20180x\u2019 @1:1"},
        {"1e999", "error: Invalid number \u20181e999\u2019 @1:1"},
        {"[1, -0xZ]", "error: Invalid number \u2018-0x\u2019 @1:5"},
        {"PHP_EOL", "error: Unsupported constant or expression \u2018PHP_EOL\u2019 (only literals can be converted) @1:1"},
        {"[Foo::BAR]", "error: Unsupported constant or expression \u2018Foo\u2019 (only literals can be converted) @1:2"},
        {"new stdClass", "error: Objects (new \u2026) aren't supported \u2014 use an array or (object)[\u2026] @1:1"},
        {"[\\stdClass]", "error: Objects (new \u2026) aren't supported \u2014 use an array or (object)[\u2026] @1:2"},
        {"(int) 5", "error: Unexpected \u2018(\u2019 @1:1"},
        {"array 1", "error: Expected \u2018(\u2019 after array @1:7"},
        {"$x = [1]\n$y = 2;", "error: Unexpected \u2018$\u2019 after the value @2:1"},
        {"$x\n= 1", "error: Expected \u2018=\u2019 after the variable @1:3"},
        {"/* open", "error: Unterminated comment (missing \u2018*/\u2019) @1:1"},
        {"/*/ [1]", "error: Unterminated comment (missing \u2018*/\u2019) @1:1"},
        {"[1] x", "error: Unexpected \u2018x\u2019 after the value @1:5"},
        {"[1, @]", "error: Expected a value, found \u2018@\u2019 @1:5"},
        {"return", "error: Expected a value, found end of input @1:7"},
        {nested(200, "1"), "error: Nesting is deeper than 200 levels @1:1"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.php), c.expected) << c.php;
    // One bracket fewer than the refused case above, which pins the limit from both sides.
    EXPECT_FALSE(read(nested(199, "1")).starts_with("error"));
}

TEST(PHPLiteralReader, PollsTheTokenEvery4096Values) {
    std::string php = "[";
    // 5000 values pass the interval of 4096, so the cancelled token is noticed during the parse.
    for (int k = 0; k < 5000; ++k) php += "1,";
    php += "]";
    CancellationToken cancelled;
    cancelled.cancel();
    PHPLiteralParser parser(php, &cancelled);
    EXPECT_THROW(parser.parseDocument(), DataPackCancelled);
    // Two values never reach a poll, so the parse finishes although the token is already
    // cancelled.
    PHPLiteralParser small("[1, 2]", &cancelled);
    EXPECT_NO_THROW(small.parseDocument());
}

TEST(PHPArrayWriter, Layouts) {
    // With an indent, each item has a line of its own and ends in a comma, the last one included;
    // the one-line layout below writes no comma after the last item.
    EXPECT_EQ(write(R"({"a":1,"b":[true,null]})"),
              "[\n    'a' => 1,\n    'b' => [\n        true,\n        null,\n    ],\n]");
    EXPECT_EQ(write(R"({"a":1,"b":[true,null]})", layout(0)), "['a' => 1, 'b' => [true, null]]");
    EXPECT_EQ(write("[1,[2]]", layout(0, true)), "array(1, array(2))");
    EXPECT_EQ(write("{}", layout(0, true)), "array()");
    // An empty array stays on one line whatever the indent.
    EXPECT_EQ(write("[]", layout(4, true)), "array()");
    // The return form is a complete PHP file, with the opening tag before the literal and a
    // semicolon and newline after it. The oracle test relies on this to load it with require.
    EXPECT_EQ(write("[1]", layout(4, false, true)), "<?php\n\nreturn [\n    1,\n];\n");
    // Keys that PHP itself would turn into integers are written without quotes, here 0 and -7. The
    // text 08, +1 and the empty string are not in PHP's integer form and keep their quotes.
    EXPECT_EQ(write(R"({"0":"x","08":"y","-7":1,"+1":2,"":3})", layout(0)),
              "[0 => 'x', '08' => 'y', -7 => 1, '+1' => 2, '' => 3]");
    // In single quotes only the quote and the backslash need escaping.
    EXPECT_EQ(write(R"("it's \\ ok")"), "'it\\'s \\\\ ok'");
    EXPECT_EQ(write("5"), "5");
    // The number goes out as it was spelled, with its final zero.
    EXPECT_EQ(write("1.50"), "1.50");
    EXPECT_EQ(write("\"x\""), "'x'");
    EXPECT_EQ(write("[1]", layout(2, true)), "array(\n  1,\n)");
}

TEST(PHPArrayEntry, SummariesAndFailures) {
    const DataConversion forward =
        PHPArrayConverter::convert("return ['a' => 1, 'b' => 2];", DataDirection::forward, PHPArrayOptions());
    // The summary counts keys for an object, items for a list and a single value for a scalar, and
    // uses the singular for one.
    EXPECT_EQ(forward.summary, "2 keys");
    EXPECT_EQ(forward.output, "{\n  \"a\": 1,\n  \"b\": 2\n}");
    EXPECT_EQ(PHPArrayConverter::convert("5", DataDirection::reverse, PHPArrayOptions()).summary, "1 value");
    EXPECT_EQ(PHPArrayConverter::convert("[5]", DataDirection::reverse, PHPArrayOptions()).summary, "1 item");
    EXPECT_EQ(PHPArrayConverter::convert("  \n", DataDirection::forward, PHPArrayOptions()), DataConversion::empty());
    EXPECT_EQ(PHPArrayConverter::convert("  \n", DataDirection::reverse, PHPArrayOptions()), DataConversion::empty());
    const DataConversion bad = PHPArrayConverter::convert("{\n\"a\" 1}", DataDirection::reverse, PHPArrayOptions());
    ASSERT_TRUE(bad.error.has_value());
    EXPECT_TRUE(bad.error->message.starts_with("Invalid JSON: "));
    // The JSON parser's line is passed on, so the error points into the user's own text.
    EXPECT_EQ(bad.error->line, 2);
    EXPECT_TRUE(bad.output.empty());
    PHPArrayOptions tabs;
    tabs.jsonIndent = JSONIndent::tab;
    EXPECT_EQ(PHPArrayConverter::convert("[1]", DataDirection::forward, tabs).output, "[\n\t1\n]");
    EXPECT_EQ(PHPArrayConverter::phpKey("42"), "42");
    // This is one more than the largest 64-bit integer, so PHP keeps it as a string key and it has
    // to be quoted.
    EXPECT_EQ(PHPArrayConverter::phpKey("9223372036854775808"), "'9223372036854775808'");
}

// PHP reads a literal beyond the double range as INF, which our reader
// refuses: the writer refuses it first, naming where it is, while numbers
// near the limits still go out and come back as they were.
TEST(PHPArrayWriter, NumbersBeyondTheDoubleRange) {
    // A one and 400 zeros is far above the largest double, about 1.8e308, without using an
    // exponent, so the check cannot rely on exponents alone.
    const std::string digits400 = "1" + std::string(400, '0');
    // Each message names the number and its path: keys are joined by dots and list positions stand
    // in brackets, counted from 0. An empty key adds nothing after its dot, which is why the last
    // path ends in one. Numbers and paths are cut after 60 characters.
    const std::pair<std::string, std::string> refused[] = {
        {"1e999", "The number 1e999 of the top level"},
        {R"({"a":{"b":[1,-2E+400]}})", "The number -2E+400 of \u2018a.b[1]\u2019"},
        // A long number or path is quoted as an excerpt.
        {"[[0],[1," + digits400 + "]]", "The number " + digits400.substr(0, 60) + "\u2026 of \u2018[1][1]\u2019"},
        {"{\"" + std::string(100, 'k') + "\":1e999}", "The number 1e999 of \u2018" + std::string(60, 'k') + "\u2026\u2019"},
        {R"({"x":1,"y":{"":1e309}})", "The number 1e309 of \u2018y.\u2019"},
    };
    for (const auto& [json, start] : refused) {
        const DataConversion c = PHPArrayConverter::convert(json, DataDirection::reverse, PHPArrayOptions());
        ASSERT_TRUE(c.error.has_value()) << json;
        EXPECT_EQ(c.error->message,
                  start + " is beyond the range of PHP\u2019s floats (PHP reads it as INF; write it as a string)");
        EXPECT_TRUE(c.output.empty());
    }
    // Values just inside the limit, and numbers so small that a double holds them as zero or
    // nearly so, are not refused. The 299 nines stay below 1e299 and pass even though they are far
    // too long for an integer.
    const std::vector<std::string> kept = {"[1.7976931348623157e308,-1e308,1e-999,4.9e-324]",
                                           "[" + std::string(299, '9') + "]"};
    for (const std::string& json : kept) {
        const std::string php = write(json, layout(0));
        ASSERT_FALSE(php.starts_with("error")) << php;
        // Comparing the text and not the value shows that 1e-999 comes back as written and not as
        // 0.
        EXPECT_EQ(read(php), JSONTool::serialize(*JSONTool::parse(json), false));
    }
}

// PHP itself evaluates what we write back to the same values, and its own
// var_export() text reads into the same JSON.
TEST(PHPArrayOracle, PHPReadsOurLiteralsAndWeReadItsOwn) {
    if (!phporacle::hasPHP()) GTEST_SKIP() << "php is not installed (scripts/setup installs php8.2-cli)";
    // Picks text that PHP could read differently from JSON: quotes, backslashes, a newline and a
    // tab, a dollar sign that double quotes would expand, keys that turn into integers, and the
    // largest integer key.
    const std::vector<std::string> documents = {
        R"({"name":"x","list":[1,2.5,true,null,-3],"nested":{"k":"it's \\ ok","e":"é ☃"},"08":"y","-7":1,"":"empty"})",
        R"([["a",["b",[]]],{"z":{"q":1}},"line\nbreak","tab\there","$dollar {$x}"])",
        R"({"quote'":"back\\slash\\","9223372036854775807":"max","big":123456789012345678})",
    };
    for (const std::string& json : documents) {
        for (const PHPArrayOptions& o : {layout(4), layout(0, true), layout(2, false, true)}) {
            const std::string php = write(json, o);
            ASSERT_FALSE(php.starts_with("error")) << php;
            // The return form is a whole file and can be required. A bare literal is only an
            // expression, so it is evaluated with a return in front and a semicolon behind.
            const std::string body = o.returnStatement ? "$v = require $argv[1];"
                                                       : "$v = eval('return ' . file_get_contents($argv[1]) . ';');";
            const auto out = phporacle::runPHP(body + " echo json_encode($v, " + phporacle::phpJSONFlags + ");", php);
            ASSERT_TRUE(out.has_value());
            // json_encode writes an empty PHP array as [] and lists as
            // arrays, as our writer's input has them here.
            auto back = JSONTool::parse(*out);
            ASSERT_TRUE(back.has_value()) << *out;
            EXPECT_EQ(JSONTool::serialize(*back, false), JSONTool::serialize(*JSONTool::parse(json), false)) << php;
        }
    }
    // PHP's export uses the long array syntax, writes the object as a cast and gives 1e100 as
    // 1.0E+100, so it covers spellings that our own writer does not produce.
    const std::string exported = *phporacle::runPHP(
        "echo var_export(['a' => 1.5, 'b' => [true, null, 'it\\'s'], 5 => -2, 'o' => (object)['k' => 'v'], "
        "'f' => 1.0, 'e' => 1e100], true);",
        "");
    // The exponent's letter is lowered but the rest of the number is kept, hence 1.0e+100. Key 5
    // stands among string keys, so the result is an object and the key becomes text.
    EXPECT_EQ(read(exported),
              R"({"a":1.5,"b":[true,null,"it's"],"5":-2,"o":{"k":"v"},"f":1.0,"e":1.0e+100})")
        << exported;
}
