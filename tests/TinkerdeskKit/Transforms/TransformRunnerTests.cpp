/*
 * Drives TransformRunner with small inputs and compares the output text or the error message it
 * returns. The tests mostly go through run(), which wraps a transform and its arguments in a
 * PipelineStep and applies it at a fixed time, giving an Expected that holds either text or a
 * TransformError. table() supplies the worked rows: one test executes them, and another walks
 * allTransforms() to prove that no transform lacks a row or a success example. What a row can't
 * express has its own test: time zones, certificate fixtures, script runners, size and match
 * limits, and timeouts. A few tests skip run() and call apply, runPackTransform, runDataPackTool
 * or decodeBaseN directly.
 */
#include "TinkerdeskKit/Transforms/TransformRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "TinkerdeskKit/Certificates/CertificateReport.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "tests/TinkerdeskKit/ScopedTimeZone.h"

namespace tinkerdesk {
namespace {

using Clock = std::chrono::system_clock;
// The zero time point of the clock. run() passes it as the current time, so no result obtained
// through run() can vary with the day the tests are run.
const Clock::time_point epoch{};

// Applies one transform as a single pipeline step with a fresh UUID. The defaults leave both
// arguments empty and pass a ScriptStepRunner that holds no callable, which is the state in which
// T::script answers "User scripts aren't available here". A test that needs a real clock value has
// to call TransformRunner::apply itself.
Expected<std::string, TransformError> run(TransformID transform, std::string_view input, std::string argument = {},
                                          std::string argument2 = {}, const ScriptStepRunner& script = {}) {
    // The arguments are taken by value and moved into the step, because some tests pass
    // 100,000-byte strings. The input stays a view, so it has to outlive the call but not the
    // returned result, which owns its text.
    return TransformRunner::apply(PipelineStep(UUID(), transform, std::move(argument), std::move(argument2)), input,
                                  epoch, script);
}

// Folds success and failure into one string, so a single EXPECT_EQ checks both which side came
// back and its text. Output "hi!" reads as "output «hi!»", while an error with that same message
// would read "error «hi!»" and not match. It also serves as the failure note behind ASSERT_TRUE
// and ASSERT_FALSE, where it is not known which side the result holds.
std::string outcomeText(const Expected<std::string, TransformError>& result) {
    return result ? "output «" + *result + "»" : "error «" + result.error().message + "»";
}

// Reads a file from the certificates folder under TINKERDESK_FIXTURES, in binary mode so that line
// endings arrive unchanged. A file that can't be opened raises nothing here and gives an empty
// string, so callers must assert that the text is not empty before using it.
std::string fixture(std::string_view name) {
    std::ifstream file(std::string(TINKERDESK_FIXTURES) + "/certificates/" + std::string(name), std::ios::binary);
    std::stringstream buffer;
    buffer << file.rdbuf();
    return buffer.str();
}

// How a row is judged: output and failure compare the whole text, while failureStartingWith
// compares only the beginning of the error message.
enum class Expect { output, failure, failureStartingWith };

// One worked example. It is filled by position in ok, fails and failsWith, and four of its members
// are plain strings, so reordering the members without changing those helpers would still compile
// and silently swap values.
struct Row {
    TransformID transform;
    // First step argument, such as the path "$.a[*]" for jsonPath, the pattern for regexReplace or
    // the prefix for prefixLines. Empty when a row gives none.
    std::string argument;
    // Second step argument, such as "-r" for jq, the replacement for replaceText or the template
    // "$2" for regexList.
    std::string argument2;
    std::string input;
    Expect expect;
    // The full output, the full error message or just the start of the message, depending on
    // expect.
    std::string expected;
};

// Expects success with exactly this output. The parameters run input, expected, then the
// arguments, unlike the order of the members in Row, so that rows without arguments can leave them
// off.
Row ok(TransformID t, std::string input, std::string expected, std::string arg = {}, std::string arg2 = {}) {
    return {t, std::move(arg), std::move(arg2), std::move(input), Expect::output, std::move(expected)};
}
Row fails(TransformID t, std::string input, std::string message, std::string arg = {}, std::string arg2 = {}) {
    return {t, std::move(arg), std::move(arg2), std::move(input), Expect::failure, std::move(message)};
}
Row failsWith(TransformID t, std::string input, std::string prefix, std::string arg = {}, std::string arg2 = {}) {
    return {t, std::move(arg), std::move(arg2), std::move(input), Expect::failureStartingWith, std::move(prefix)};
}

using T = TransformID;

// Every transform with a worked example, and a failing input wherever the
// transform can fail. Transforms whose success needs a fixture, a time zone
// or a script runner have their own tests below and only fail here.
const std::vector<Row>& table() {
    // Built once, on the first call, and shared by the two tests that read it. Several rows differ
    // in one detail to fix a rule. The list "a, c" is split at commas, but "a,b\nx" contains a
    // line feed and is split at lines only, so the line "a,b" matches. With "(a)|b", regexExtract
    // falls back to the whole match where group 1 took no part, giving "b", whereas the regexList
    // template "[$1]" writes "[]" there. The hex input "ff41" shows that a byte that is not UTF-8
    // becomes U+FFFD instead of an error.
    static const std::vector<Row> rows = {
        // JSON and data
        ok(T::jsonPretty, R"({"b":1,"a":[1,2]})", "{\n  \"b\": 1,\n  \"a\": [\n    1,\n    2\n  ]\n}"),
        fails(T::jsonPretty, R"({"b":1} x)", "Line 1, column 9: Unexpected 'x' after JSON value"),
        fails(T::jsonPretty, "", "Line 1, column 1: Empty input"),
        ok(T::jsonMinify, "{\n  \"b\": 1,\n  \"a\": [1, 2]\n}", R"({"b":1,"a":[1,2]})"),
        failsWith(T::jsonMinify, "[1,]", "Line 1, column "),
        ok(T::jsonSortKeys, R"({"b":{"d":1,"c":2},"a":0})",
           "{\n  \"a\": 0,\n  \"b\": {\n    \"c\": 2,\n    \"d\": 1\n  }\n}"),
        failsWith(T::jsonSortKeys, "{'a':1}", "Line 1, column 2: "),
        ok(T::jsonPath, R"({"b":1,"a":[1,2]})", "[\n  1,\n  2\n]", "$.a[*]"),
        ok(T::jsonPath, R"({"b":1,"a":[1,2]})", "[]", "$.missing"),
        fails(T::jsonPath, R"({"a":1})", "JSONPath: Enter a JSONPath expression, e.g. $.store.book[*].title", ""),
        fails(T::jsonPath, R"({"a":1})", "JSONPath: Unclosed '[' (at position 2)", "$["),
        failsWith(T::jsonPath, R"({"a":)", "Line 1, column ", "$.a"),
        ok(T::jsonToYAML, R"({"b":1,"a":[1,"x y"]})", "b: 1\na:\n  - 1\n  - x y\n"),
        ok(T::jsonToYAML, " \n\t", ""),
        fails(T::jsonToYAML, "{", "Line 1, column 2: Unterminated object, expected '}'"),
        ok(T::yamlToJSON, "a: 1\nb: [x, 2]\n", "{\n  \"a\": 1,\n  \"b\": [\n    \"x\",\n    2\n  ]\n}"),
        ok(T::yamlToJSON, "\n\n", ""),
        fails(T::yamlToJSON, "a: [1\n", "Line 1: Unclosed '[' \u2014 missing ']'"),
        ok(T::jsonToSwift, R"({"name":"x","n":1})", "struct Root: Codable {\n    let name: String\n    let n: Int\n}\n"),
        fails(T::jsonToSwift, "[1", "Line 1, column 3: Unterminated array, expected ']'"),
        ok(T::jsonToTypeScript, R"({"name":"x","n":1})", "export interface Root {\n  name: string;\n  n: number;\n}\n"),
        fails(T::jsonToTypeScript, R"({"name")", "Line 1, column 8: Expected ':' after key"),
        ok(T::jsonToCSV, R"([{"a":1,"b":{"c":2}}])", "a,b.c\n1,2"),
        fails(T::jsonToCSV, "5", "Line 1, column 1: Expected a JSON array (of objects) or an object"),
        ok(T::csvToJSON, "a,b\n1,x\n", "[\n  {\n    \"a\": 1,\n    \"b\": \"x\"\n  }\n]"),
        fails(T::csvToJSON, "a,b\n\"1,x\n", "Line 2, column 1: Unterminated quoted field"),
        ok(T::jq, R"({"a":"x"})", "x", ".a", "-r"),
        ok(T::jq, R"({"a":"x"})", "\"x\"", ".a"),
        ok(T::jq, R"({"a":[1,2]})", "[1,2]", ".a", "-c"),
        fails(T::jq, R"({"a":"x"})", "jq: Unknown jq option -x", ".a", "-x"),
        failsWith(T::jq, R"({"a":"x"})", "jq: ", ".a["),
        failsWith(T::jq, "{", "jq: ", "."),

        // Encoding
        ok(T::base64Encode, "abc", "YWJj"),
        ok(T::base64Encode, "", ""),
        ok(T::base64Decode, " YWJj\n", "abc"),
        fails(T::base64Decode, "Y!", "Input contains characters that are not valid Base64."),
        ok(T::base64URLEncode, "\xfb\xff", "-_8"),
        ok(T::urlEncode, "a b&c/\u00e9", "a%20b%26c%2F%C3%A9"),
        ok(T::urlDecode, "a+b%20c", "a b c"),
        fails(T::urlDecode, "%zz", "Input contains malformed percent-encoding."),
        ok(T::htmlEncode, "<a href=\"x\">'&'</a>", "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;"),
        ok(T::htmlDecode, "&lt;b&gt; &amp; &eacute; &#x41;", "<b> & \u00e9 A"),
        ok(T::escapeBackslash, "a\"b\n\t\u00e9", "a\\\"b\\n\\t\u00e9"),
        ok(T::unescapeBackslash, "a\\nb\\t\\\"c", "a\nb\t\"c"),
        fails(T::unescapeBackslash, "\\u12", "Invalid \\u escape (needs 4 hex digits)"),
        ok(T::escapeUnicode, "a\u00e9\U0001F600", "a\\u00E9\\uD83D\\uDE00"),
        ok(T::hexEncode, "Hi", "48 69"),
        ok(T::hexDecode, "48 69", "Hi"),
        ok(T::hexDecode, "ff41", "\uFFFDA"),
        fails(T::hexDecode, "4g", "Not a hex digit: \u201cg\u201d at position 2"),
        ok(T::gzipBase64, "hello", "H4sIAAAAAAAA/8tIzcnJBwCGphA2BQAAAA=="),
        ok(T::gunzipBase64, "H4sIAAAAAAAA/8tIzcnJBwCGphA2BQAAAA==", "hello"),
        fails(T::gunzipBase64, "!!", "Paste Base64 or hex encoded gzip/zlib data"),
        ok(T::jwtPayload, " eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.sig\n", "{\n  \"sub\": \"1\"\n}"),
        fails(T::jwtPayload, "abc", "A JWT has 3 dot-separated parts; found 1."),
        ok(T::jwtHeader, "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.sig", "{\n  \"alg\": \"HS256\"\n}"),
        fails(T::jwtHeader, "a.b", "A JWT has 3 dot-separated parts; found 2."),

        // Hashes (the published test vectors)
        ok(T::md5, "", "d41d8cd98f00b204e9800998ecf8427e"),
        ok(T::sha1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"),
        ok(T::sha256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"),
        ok(T::sha512, "abc",
           "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
           "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"),

        // Case
        ok(T::camel, "hello world\n\nfoo_bar", "helloWorld\n\nfooBar"),
        ok(T::snake, "helloWorld", "hello_world"),
        ok(T::kebab, "Hello World", "hello-world"),
        ok(T::constant, "hello world", "HELLO_WORLD"),
        ok(T::pascal, "hello world", "HelloWorld"),
        ok(T::title, "hello world", "Hello World"),
        ok(T::upper, "stra\u00dfe", "STRASSE"),
        ok(T::lower, "\u00c0B", "\u00e0b"),

        // Lines
        ok(T::sortLines, "b\r\na\r\nB", "B\na\nb"),
        ok(T::sortLines, "", ""),
        ok(T::sortLinesDescending, "b\r\na\r\nB", "b\na\nB"),
        ok(T::dedupeLines, "a\nb\na", "a\nb"),
        ok(T::dedupeLines, "e\u0301\n\u00e9\nA\na", "e\u0301\nA\na"),  // canonical equivalents are one line
        ok(T::reverseLines, "a\nb\nc\n", "c\nb\na"),
        ok(T::trimLines, "  a \n\tb", "a\nb"),
        ok(T::removeEmptyLines, "a\n\n  \nb\n", "a\nb"),
        ok(T::numberLines, "a\nb", "1  a\n2  b"),
        ok(T::prefixLines, "x\r\ny", "> x\n> y", "> "),
        ok(T::prefixLines, "x\r\ny\n", "x\ny", ""),
        ok(T::linesNotInList, "a\nb\nc\nd", "b\nd", "a, c"),
        ok(T::linesNotInList, "a\nb\nc", "b", "a\n c\n"),
        ok(T::linesNotInList, "a\nb", "a\nb", ",,"),
        ok(T::linesInList, "a\nb\nc\nd", "a\nc", "a, c"),
        ok(T::linesInList, "a,b\nc", "a,b", "a,b\nx"),

        // Code formats
        ok(T::sqlFormat, "select a,b from t where x=1", "SELECT\n  a,\n  b\nFROM\n  t\nWHERE\n  x = 1"),
        fails(T::sqlFormat, "select 'abc", "Line 1, column 8: Unterminated string literal"),
        ok(T::sqlMinify, "SELECT a\n  FROM t -- c\n", "SELECT a FROM t"),
        fails(T::sqlMinify, "select 'abc", "Line 1, column 8: Unterminated string literal"),
        ok(T::xmlFormat, "<a><b>x</b></a>", "<a>\n  <b>x</b>\n</a>"),
        fails(T::xmlFormat, "<a", "Line 1, column 1: Unterminated start tag"),
        ok(T::xmlMinify, "<a>\n  <!-- c -->\n  <b>x</b>\n</a>", "<a><b>x</b></a>"),
        fails(T::xmlMinify, "<a", "Line 1, column 1: Unterminated start tag"),
        ok(T::htmlBeautify, "<div><p>x</p></div>", "<div>\n  <p>x</p>\n</div>"),
        fails(T::htmlBeautify, "<div", "Line 1, column 1: Unterminated start tag"),
        ok(T::htmlMinify, "<div>\n  <p>x</p>\n</div>", "<div><p>x</p></div>"),
        fails(T::htmlMinify, "<!-- x", "Line 1, column 1: Unterminated comment"),
        ok(T::cssBeautify, "a{color:red;margin:0}", "a {\n  color: red;\n  margin: 0;\n}"),
        ok(T::cssMinify, "a {\n  color: red;\n}\n", "a{color:red}"),
        ok(T::jsBeautify, "function f(a){return a+1}", "function f(a) {\n  return a + 1\n}"),
        fails(T::jsBeautify, "var s = 'abc", "Line 1, column 9: Unterminated string"),
        ok(T::jsMinify, "function f(a) {\n  return a + 1; // c\n}", "function f(a){return a+1;}"),
        fails(T::jsMinify, "var s = 'abc", "Line 1, column 9: Unterminated string"),
        ok(T::markdownToHTML, "# Hi\n\n*x*", "<h1>Hi</h1>\n<p><em>x</em></p>"),

        // Convert
        ok(T::curlToPython, "curl https://example.com",
           "import requests\n\n\nresponse = requests.get('https://example.com', allow_redirects=False)\n"
           "print(response.status_code)\nprint(response.text)"),
        fails(T::curlToPython, "wget x", "The command must start with curl"),
        fails(T::curlToSwift, "wget", "The command must start with curl"),
        fails(T::curlToFetch, "wget", "The command must start with curl"),
        fails(T::timestampToISO, "hello", "Not a timestamp or date"),
        fails(T::certificateReport, "hello",
              "Paste a PEM certificate (-----BEGIN CERTIFICATE-----), Base64 DER, or drop a .cer/.der/.crt file"),
        ok(T::removeInvisibles, "a\u200Bb\u00ADc", "abc"),

        // Find and replace
        ok(T::regexReplace, "a1b22", "a<1>b<22>", "(\\d+)", "<$1>"),
        ok(T::regexReplace, "a1b22", "a1b22", "", "x"),
        ok(T::regexReplace, "Ab", "xb", "(?i)a", "x"),
        fails(T::regexReplace, "a1b22", "Invalid pattern: (", "(", "x"),
        fails(T::regexReplace, "a1b22", "Unclosed ${ in template", "a", "${x"),
        ok(T::regexExtract, "1-2 3-4", "1\n3", "(\\d+)-(\\d+)"),
        ok(T::regexExtract, "1-2 3-4", "1\n2\n3\n4", "\\d+"),
        ok(T::regexExtract, "ab", "a\nb", "(a)|b"),  // group 1 took no part in the second match
        ok(T::regexExtract, "abc", "", "x"),
        fails(T::regexExtract, "abc", "Invalid pattern: (", "("),
        ok(T::replaceText, "a.b.c", "a-b-c", ".", "-"),
        ok(T::replaceText, "aaa", "ba", "aa", "b"),  // non-overlapping, from the start
        ok(T::replaceText, "abc", "abc", "", "x"),
        ok(T::regexList, "a=1 b=2", "a=1\nb=2", "(\\w+)=(\\w+)"),
        ok(T::regexList, "a=1 b=2", "1\n2", "(\\w+)=(\\w+)", "$2"),
        ok(T::regexList, "a=1 b=2", "a:1\nb:2", "(?<k>\\w)=(\\w)", "${k}:$2"),
        ok(T::regexList, "ab", "[a]\n[]", "(a)|b", "[$1]"),
        ok(T::regexList, "a=1 b=2", "", ""),
        fails(T::regexList, "a=1", "Invalid pattern: (", "("),
        fails(T::regexList, "a=1", "Unclosed ${ in template", "(\\w+)", "${"),
        ok(T::linesNotInList, "", "", "a"),

        // Packs
        ok(T::slugify, "Hello, World & Friends!", "hello-world-and-friends"),
        ok(T::slugify, "\u00c7a va? 100%", "ca-va-100-percent"),
        ok(T::rot13, "Hello, World! 123 \u00e9", "Uryyb, Jbeyq! 123 \u00e9"),
        ok(T::reverseText, "ab\U0001F469\u200D\U0001F469\u200D\U0001F467e\u0301",
           "e\u0301\U0001F469\u200D\U0001F469\u200D\U0001F467ba"),
        ok(T::cleanWhitespace, "  a  \r\n\r\n\r\n\r\nb\u00A0c  \n", "  a\n\nb c\n"),
        ok(T::stripPunctuation, "Hello, world! (yes)", "Hello world yes"),
        ok(T::unwrapText, "one two\nthree four\n\nfive", "one two three four\n\nfive"),
        ok(T::textToMorse, "SOS hi", "... --- ... / .... .."),
        ok(T::textToMorse, "a\u00a7b", ".- -..."),
        ok(T::xmlToJSON, "<a><b>x</b></a>", "{\n  \"a\": {\n    \"b\": \"x\"\n  }\n}"),
        ok(T::xmlToJSON, "  \n ", ""),
        fails(T::xmlToJSON, "<a><b></a>", "Line 1, column 7: Expected </b> (opened on line 1) but found </a>"),
        ok(T::jsonToXML, R"({"a":{"b":"x"}})", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n  <b>x</b>\n</a>\n"),
        fails(T::jsonToXML, "[1", "Line 1, column 3: Invalid JSON: Unterminated array, expected ']'"),
        ok(T::tomlToJSON, "a = 1\n[t]\nb = \"x\"\n", "{\n  \"a\": 1,\n  \"t\": {\n    \"b\": \"x\"\n  }\n}"),
        fails(T::tomlToJSON, "a = \n", "Line 1, column 5: Expected a value after \u2018=\u2019, found the end of the line"),
        ok(T::jsonToTOML, R"({"a":1,"t":{"b":"x"}})", "a = 1\n\n[t]\nb = \"x\"\n"),
        fails(T::jsonToTOML, "[1]",
              "Line 1, column 1: TOML documents are tables: the top level must be a JSON object"),
        ok(T::jsonToTOON, R"({"a":1,"t":[1,2]})", "a: 1\nt[2]: 1,2"),
        fails(T::jsonToTOON, "{", "Line 1, column 2: Invalid JSON: Unterminated object, expected '}'"),
        ok(T::htmlToMarkdown, "<h1>Hi</h1><p><b>x</b></p>", "# Hi\n\n**x**\n"),
        ok(T::csvToMarkdownTable, "a,b\n1,2\n", "| a   | b   |\n| --- | --- |\n| 1   | 2   |\n"),
        fails(T::csvToMarkdownTable, "a,\"b\n", "Line 1, column 1: Unterminated quoted field"),
        ok(T::phpUnserialize, "a:1:{s:1:\"a\";i:1;}", "{\n  \"a\": 1\n}"),
        fails(T::phpUnserialize, "a:1:{", "Line 1, column 6: Expected a value, found end of input"),
        ok(T::jsonFlatten, R"({"a":{"b":[1,{"c":2}]},"e":{}})",
           "{\n  \"a.b[0]\": 1,\n  \"a.b[1].c\": 2,\n  \"e\": {}\n}"),
        fails(T::jsonFlatten, R"({"a":)", "Ln 1, Col 6: Unexpected end of input"),
        ok(T::jsonLinesToArray, "{\"a\":1}\n{\"b\":2}\n", "[\n  {\n    \"a\": 1\n  },\n  {\n    \"b\": 2\n  }\n]"),
        fails(T::jsonLinesToArray, "{\"a\":1}\n{\"b\":2}\n{\"c\":3}\nnope\n",
              "Ln 4, Col 1: Line 4 \u2014 Invalid literal, expected 'null'"),
        ok(T::base32Encode, "hello", "NBSWY3DP"),
        ok(T::base32Encode, "", ""),
        ok(T::base32Decode, " NBSWY3DP \n", "hello"),
        fails(T::base32Decode, "1!", "\u201c1\u201d at position 1 is not a Base32 character."),
        ok(T::base58Encode, "hello", "Cn8eVZg"),
        ok(T::base58Encode, "", ""),
        fails(T::base58Encode, std::string(20'000, 'a'), "Base58 input is limited to 16,384 bytes."),
        ok(T::base58Decode, "Cn8eVZg", "hello"),
        ok(T::base58Decode, "5Q", "ff"),  // the byte FF is no UTF-8 text
        fails(T::base58Decode, "0OIl", "\u201c0\u201d at position 1 is not a Base58 character."),
        ok(T::punycodeEncode, " b\u00fccher.example \n", "xn--bcher-kva.example"),
        ok(T::punycodeEncode, "m\u00fcnchen.de\nfoo.com", "xn--mnchen-3ya.de\nfoo.com"),
        fails(T::punycodeEncode, "a..b", "Line 1: the domain has an empty label"),
        ok(T::punycodeDecode, "xn--bcher-kva.example", "b\u00fccher.example"),
        fails(T::punycodeDecode, " xn--zz9.com", "Line 1: \u201cxn--zz9\u201d is not valid Punycode"),

        fails(T::script, "x", "User scripts aren't available here", "anything"),
    };
    return rows;
}

// Runs the rows in order. A row that lands on the wrong side, output instead of error or the
// reverse, ends the test there because ASSERT returns from the function. A row that only has the
// wrong text is recorded and the loop goes on.
TEST(TransformRunner, EveryTransformGivesItsExamples) {
    for (const Row& row : table()) {
        // Names the row in a failure, since the loop body is the same source line for all of them.
        // The input is cut to 60 bytes because one Base58 row holds 20,000.
        SCOPED_TRACE(std::string(rawValue(row.transform)) + " on «" + row.input.substr(0, 60) + "» with «" +
                     row.argument + "», «" + row.argument2 + "»");
        const auto result = run(row.transform, row.input, row.argument, row.argument2);
        switch (row.expect) {
            case Expect::output:
                // Has to be an ASSERT: the next line dereferences the result, which is valid only
                // when it holds a value. The two failure cases below guard error() in the same
                // way.
                ASSERT_TRUE(result.has_value()) << outcomeText(result);
                EXPECT_EQ(*result, row.expected);
                break;
            case Expect::failure:
                ASSERT_FALSE(result.has_value()) << outcomeText(result);
                EXPECT_EQ(result.error().message, row.expected);
                break;
            case Expect::failureStartingWith:
                ASSERT_FALSE(result.has_value()) << outcomeText(result);
                // EXPECT_TRUE would print only "false", so the real message is streamed to show
                // what came back.
                EXPECT_TRUE(result.error().message.starts_with(row.expected)) << result.error().message;
                break;
        }
    }
}

// The transforms whose successful run is shown in its own test below.
const std::set<TransformID> testedApart = {T::curlToSwift, T::curlToFetch, T::timestampToISO, T::certificateReport,
                                           T::script};

// Guards against a transform being added without an example. Being named in a row is not enough: a
// transform with nothing but failing rows, such as curlToFetch, must also be listed in
// testedApart. That list is kept by hand, so an entry there is a promise that a separate test
// shows the transform succeeding.
TEST(TransformRunner, TheTableCoversEveryTransform) {
    std::set<TransformID> succeeding;
    std::set<TransformID> named;
    for (const Row& row : table()) {
        // Failing rows count here too, whereas succeeding takes only the rows that expect output.
        named.insert(row.transform);
        if (row.expect == Expect::output) succeeding.insert(row.transform);
    }
    for (TransformID transform : allTransforms()) {
        SCOPED_TRACE(std::string(rawValue(transform)));
        EXPECT_TRUE(named.contains(transform));
        EXPECT_TRUE(succeeding.contains(transform) || testedApart.contains(transform));
    }
}

// No transform falls through to a catch-all: the pack runner takes exactly the
// pack transforms, and no transform of any kind reports a missing rule.
TEST(TransformRunner, EveryTransformReachesItsOwnRule) {
    // The transforms that runPackTransform must accept. A new pack transform has to be added here
    // and in the count below, otherwise the loop expects it to be refused.
    const std::set<TransformID> pack = {
        T::slugify,      T::rot13,        T::reverseText,        T::cleanWhitespace, T::stripPunctuation,
        T::unwrapText,   T::textToMorse,  T::xmlToJSON,          T::jsonToXML,       T::tomlToJSON,
        T::jsonToTOML,   T::jsonToTOON,   T::htmlToMarkdown,     T::csvToMarkdownTable, T::phpUnserialize,
        T::jsonFlatten,  T::jsonLinesToArray, T::base32Encode,   T::base32Decode,    T::base58Encode,
        T::base58Decode, T::punycodeEncode, T::punycodeDecode};
    // A std::set drops duplicates, so a name listed twice in place of another would leave fewer
    // than 23 entries and stop the test here.
    ASSERT_EQ(pack.size(), 23u);
    for (TransformID transform : allTransforms()) {
        SCOPED_TRACE(std::string(rawValue(transform)));
        // The refusal is rebuilt from title(), so the comparison follows a renamed transform. The
        // literal check after the loop pins the wording for one of them.
        const std::string refusal = std::string(title(transform)) + " is not a pack transform";
        // The same JSON text goes to all transforms, whether or not it suits them. The point is
        // who accepts the call, not what comes out.
        const auto packed = TransformRunner::runPackTransform(transform, "{\"a\":1}");
        if (pack.contains(transform)) {
            // A pack transform may well fail on this input, as base58Decode must because "{" is
            // not a Base58 character. Only the refusal text is ruled out. The || matters: error()
            // is read only when there is no value.
            EXPECT_TRUE(packed || packed.error().message != refusal);
        } else {
            ASSERT_FALSE(packed.has_value());
            EXPECT_EQ(packed.error().message, refusal);
        }
        // JSON, plain text and empty input, so that a transform which rejects one of them still
        // gets a chance to run on another. Failures are accepted as long as the message isn't one
        // of the two that mean no code handled the transform.
        for (std::string_view input : {"{\"a\":1}", "a b", ""}) {
            // Goes through the full apply path this time, with the transform's default argument in
            // place of an empty one.
            const auto result = run(transform, input, std::string(defaultArgument(transform)));
            if (!result) {
                EXPECT_EQ(result.error().message.find(" is not a pack transform"), std::string::npos);
                EXPECT_EQ(result.error().message.find(" has no rule"), std::string::npos);
            }
        }
    }
    EXPECT_EQ(TransformRunner::runPackTransform(T::jsonPretty, "x").error().message,
              "Format JSON is not a pack transform");
}

// Feeds one command to both targets and looks for text that only the right language would contain,
// so swapped targets would fail.
TEST(TransformRunner, CurlTargetsWriteTheirOwnLanguage) {
    // The quotes around a=1 are shell quoting and not part of the data. The fetch output puts its
    // own quotes back, as in body: 'a=1'.
    const std::string command = "curl -X POST https://example.com -d 'a=1'";
    const auto swift = run(T::curlToSwift, command);
    const auto fetch = run(T::curlToFetch, command);
    // Both outcomes are streamed because the combined condition doesn't tell which of the two
    // failed. The dereferences below depend on this check.
    ASSERT_TRUE(swift && fetch) << outcomeText(swift) << outcomeText(fetch);
    EXPECT_TRUE(swift->starts_with("import Foundation\n")) << *swift;
    EXPECT_NE(swift->find("request.httpMethod = \"POST\""), std::string::npos) << *swift;
    EXPECT_TRUE(fetch->starts_with("const response = await fetch('https://example.com', {\n  method: 'POST',"))
        << *fetch;
    EXPECT_NE(fetch->find("body: 'a=1',"), std::string::npos) << *fetch;
}

// The same instant is written once per zone. POSIX zone strings count westward, so "IST-5:30" lies
// 5 hours 30 minutes east of UTC: 22:13:20 on the 14th plus 5:30 gives 03:43:20 on the 15th, with
// the offset written as +05:30. A zero offset is written as "Z".
TEST(TransformRunner, TimestampIsWrittenInTheSystemTimeZone) {
    const struct {
        const char* zone;
        std::string_view expected;
    } cases[] = {
        {"UTC0", "2023-11-14T22:13:20Z"},
        {"IST-5:30", "2023-11-15T03:43:20+05:30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        // Needs a name so that it lives until the end of the loop body. An unnamed temporary would
        // be destroyed before the transform runs.
        const ScopedTimeZone zone(c.zone);
        // The spaces and the line feed around the number check that surrounding whitespace is
        // ignored.
        const auto result = run(T::timestampToISO, "  1700000000\n");
        ASSERT_TRUE(result.has_value()) << outcomeText(result);
        EXPECT_EQ(*result, c.expected);
    }
}

// Decodes the two fixtures separately, then checks that the transform given both at once writes
// the same two reports in the same order, separated by one blank line.
TEST(TransformRunner, CertificateReportsFollowInputOrder) {
    const std::string rsa = fixture("rsa.pem");
    const std::string p256 = fixture("p256.pem");
    // A fixture that could not be read comes back as an empty string, so this reports the missing
    // file directly instead of a decoding error further on.
    ASSERT_FALSE(rsa.empty());
    ASSERT_FALSE(p256.empty());
    // 55 years of 365 days, or 20,075 days after the epoch, which falls in December 2024. The same
    // value goes to decode, apply and report, so text that depends on the current time agrees on
    // both sides.
    const Clock::time_point now = epoch + std::chrono::hours(24 * 365 * 55);
    const auto one = CertificateTool::decode(rsa, now);
    const auto two = CertificateTool::decode(p256, now);
    ASSERT_TRUE(one && two);
    // Calls apply directly because run() would fix the time at the epoch.
    const auto result =
        TransformRunner::apply(PipelineStep(UUID(), T::certificateReport), rsa + p256, now, ScriptStepRunner{});
    ASSERT_TRUE(result.has_value()) << outcomeText(result);
    EXPECT_EQ(*result, CertificateTool::report(one->front(), now) + "\n\n" + CertificateTool::report(two->front(), now));
}

// Shows the contract of a script step: the step's first argument is handed over as the script
// name, the input is passed on as it is, and the runner's output or error text comes back without
// additions.
TEST(TransformRunner, ScriptStepsGoToTheGivenRunner) {
    std::vector<std::pair<std::string, std::string>> calls;
    const ScriptStepRunner script = [&](std::string_view name, std::string_view input)
        -> Expected<std::string, std::string> {
        // Records the call before deciding the outcome, so that the failing call is listed too.
        calls.emplace_back(name, input);
        if (name == "broken") return Unexpected(std::string("ReferenceError: x is not defined"));
        return std::string(input) + "!";
    };
    EXPECT_EQ(outcomeText(run(T::script, "hi", "Shout", "", script)), "output «hi!»");
    EXPECT_EQ(outcomeText(run(T::script, "hi", "broken", "", script)), "error «ReferenceError: x is not defined»");
    // Checks that the runner was called exactly once per step, in order, with the name first and
    // the input second.
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, std::string>>{{"Shout", "hi"}, {"broken", "hi"}}));
    EXPECT_EQ(outcomeText(run(T::script, "hi", "")), "error «User scripts aren't available here»");
    // A runner that throws instead of returning its error still gives a message.
    const ScriptStepRunner throwing = [](std::string_view, std::string_view) -> Expected<std::string, std::string> {
        // Thrown from inside the runner, this must come back from apply as an ordinary error
        // carrying the what() text. If it escaped, the test would end with an exception instead of
        // reaching the comparison.
        throw std::runtime_error("engine stopped");
    };
    EXPECT_EQ(outcomeText(run(T::script, "hi", "x", "", throwing)), "error «engine stopped»");
}

// Tests both sides of the boundary: 2,000,000 bytes pass and one byte more is refused.
TEST(TransformRunner, SizeRuleRefusesOnlyInputsOverTheLimit) {
    // 1,999,998 letters and two quotes make a valid JSON string of exactly 2,000,000 bytes.
    const std::string exact = "\"" + std::string(1'999'998, 'a') + "\"";
    ASSERT_EQ(exact.size(), 2'000'000u);
    // A trailing space keeps the JSON valid, so for the JSON transforms nothing but the size can
    // be the reason for a refusal.
    const std::string over = exact + " ";
    const auto accepted = run(T::jsonToYAML, exact);
    // Cuts the text to 200 bytes, because a failure would otherwise print up to two megabytes.
    ASSERT_TRUE(accepted.has_value()) << outcomeText(accepted).substr(0, 200);
    for (TransformID transform : {T::jsonToYAML, T::yamlToJSON, T::jsonToSwift, T::jsonToTypeScript, T::jsonPath,
                                  T::htmlBeautify, T::cssMinify, T::jsBeautify}) {
        SCOPED_TRACE(std::string(rawValue(transform)));
        // "$" is there for jsonPath, which reports an error of its own when the expression is
        // empty.
        const auto refused = run(transform, over, "$");
        ASSERT_FALSE(refused.has_value());
        // Compares only the end, which leaves room for a label in front of the limit message. The
        // dereference needs tooLargeMessage to hold a value, so the input has to exceed
        // liveInputBytes.
        EXPECT_TRUE(refused.error().message.ends_with(*ToolLimits::tooLargeMessage(over, ToolLimits::liveInputBytes)))
            << refused.error().message;
    }
}

TEST(TransformRunner, Base64URLOutputHasNoPlusSlashOrPadding) {
    std::string bytes;
    // All 256 byte values in order, including the zero byte, which std::string stores like any
    // other.
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    // Lengths 1, 2 and 3 cover the three remainders that decide padding: plain Base64 would end in
    // "==", "=" and nothing. Only 256 reaches the high bytes: FC FD FE, which starts at a multiple
    // of three, would be "/P3+" in plain Base64, so both replaced characters occur.
    for (std::size_t length : {1u, 2u, 3u, 100u, 256u}) {
        const auto result = run(T::base64URLEncode, bytes.substr(0, length));
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->find_first_of("+/="), std::string::npos) << *result;
    }
}

// Too many matches shorten the list and don't make the step fail. The input holds the numbers 0 to
// 11,999, so the first 10,000 matches end with 9999.
TEST(TransformRunner, RegexExtractKeepsTheFirstTenThousandMatches) {
    std::string input;
    for (int i = 0; i < 12'000; ++i) input += std::to_string(i) + " ";
    const auto result = run(T::regexExtract, input, "\\d+");
    ASSERT_TRUE(result.has_value()) << outcomeText(result).substr(0, 200);
    // 10,000 results joined by line feeds have 9,999 of them, with none after the last.
    EXPECT_EQ(std::count(result->begin(), result->end(), '\n'), 9'999);
    EXPECT_TRUE(result->ends_with("\n9999"));
    // The same limit holds when a template shapes the matches. "$0" stands for the whole match.
    const auto listed = run(T::regexList, input, "\\d+", "<$0>");
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(std::count(listed->begin(), listed->end(), '\n'), 9'999);
    EXPECT_TRUE(listed->ends_with("\n<9999>"));
}

TEST(TransformRunner, JSONPathStopsAtAThousandMatches) {
    // Starts with "[0" so that the loop can put a comma in front of each further number. The array
    // ends up with 1,500 elements, 0 to 1499.
    std::string array = "[0";
    for (int i = 1; i < 1'500; ++i) array += "," + std::to_string(i);
    array += "]";
    const auto result = run(T::jsonPath, array, "$[*]");
    ASSERT_TRUE(result.has_value()) << outcomeText(result).substr(0, 200);
    EXPECT_EQ(std::count(result->begin(), result->end(), '\n'), 1'001);  // "[", 1000 values, "]"
    // The last value kept is 999 and has no comma after it, so the shortened list is still closed
    // as a proper JSON array.
    EXPECT_TRUE(result->ends_with("\n  999\n]")) << result->substr(result->size() - 20);
}

// The pattern can split a run of 40 letters among its nested repeats in 2^39 ways, and none of
// them succeeds because "!" stands before the end. A backtracking engine would try them all, so
// these steps must give up with an error and not hang or return partial matches.
TEST(TransformRunner, CatastrophicPatternsTimeOut) {
    const std::string input = std::string(40, 'a') + "!";
    for (TransformID transform : {T::regexExtract, T::regexList, T::regexReplace}) {
        SCOPED_TRACE(std::string(rawValue(transform)));
        const auto result = run(transform, input, "(a+)+$", "x");
        ASSERT_FALSE(result.has_value()) << outcomeText(result);
        EXPECT_EQ(result.error().message, "Pattern timed out (catastrophic backtracking?)");
    }
}

// A step that multiplies argument text stops at 64,000,000 bytes instead of
// building whatever a link asks for.
TEST(TransformRunner, MultiplyingStepsStopAtTheOutputBound) {
    // Repeated 700 times, this comes to at least 70,000,000 bytes, clearly above the bound, while
    // input and arguments together stay near 100 KB.
    const std::string big(100'000, 'x');
    const std::string lines = [] {
        std::string text;
        for (int i = 0; i < 700; ++i) text += "a\n";
        return text;
    }();
    const struct {
        TransformID transform;
        std::string input;
        std::string argument;
        std::string argument2;
    } cases[] = {
        {T::prefixLines, lines, big, ""},
        {T::replaceText, std::string(700, 'a'), "a", big},
        {T::regexReplace, std::string(700, 'a'), "a", big},
        {T::regexList, std::string(700, 'a'), "a", big},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.transform)));
        const auto result = run(c.transform, c.input, c.argument, c.argument2);
        // The outcome is not streamed here, since an unexpected success would print some 70 MB.
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().message, "Output is larger than 64 MB");
    }
    // 640 lines of a 100,000-byte prefix and "a", joined by 639 line feeds,
    // come to 64,000,639 bytes; 639 lines stay under the bound.
    std::string under;
    // 639 lines is the largest count that fits: the next one would cross the bound, as worked out
    // above.
    for (int i = 0; i < 639; ++i) under += "a\n";
    // The prefix is 99,999 bytes, so together with the "a" each output line is exactly 100,000
    // bytes long.
    const auto kept = run(T::prefixLines, under, std::string(100'000 - 1, 'x'));
    ASSERT_TRUE(kept.has_value());
    // 63,900,000 bytes of lines plus 638 line feeds between them, 63,900,638 in all. The line feed
    // that ends the input is not carried over.
    EXPECT_EQ(kept->size(), 639u * 100'000u + 638u);
}

TEST(PackTransforms, Rot13IsItsOwnInverse) {
    // Mixes letters with digits, punctuation and accented characters, which must come through both
    // passes unchanged. "Zz" covers the wrap from the end of the alphabet to its start.
    const std::string text = "Hello, World! 123 \u00e9\u00df Zz";
    const auto once = TransformRunner::runPackTransform(T::rot13, text);
    ASSERT_TRUE(once.has_value());
    // A failed second pass turns into an empty string, which differs from the text and so fails
    // the comparison without dereferencing an error.
    EXPECT_EQ(TransformRunner::runPackTransform(T::rot13, *once).value_or(""), text);
}

// runDataPackTool has a bound of its own at 20,000,000 bytes, ten times the 2,000,000 that the
// size test above finds for single transforms. It is called directly, so the pipeline's apply
// plays no part.
TEST(PackTransforms, DataPackInputLimit) {
    // Seven bytes of JSON padded with spaces, which JSON allows after a value, to exactly
    // 20,000,000 bytes.
    const std::string exact = "{\"a\":1}" + std::string(20'000'000 - 7, ' ');
    ASSERT_EQ(exact.size(), 20'000'000u);
    EXPECT_EQ(outcomeText(TransformRunner::runDataPackTool(Tool::jsonToon, DataDirection::forward, exact)),
              "output «a: 1»");
    // One byte over. The size in the message is rounded, so it reads 20 MB for the input as well
    // as for the limit.
    const std::string over = exact + " ";
    EXPECT_EQ(outcomeText(TransformRunner::runDataPackTool(Tool::jsonToon, DataDirection::forward, over)),
              "error «Input is 20 MB \u2014 the limit for live conversion is 20 MB.»");
}

// A refusal of the whole input names no place: "Line 1, column 1:" would
// point at a character that has nothing to do with it.
TEST(CoreTransforms, SizeRefusalsNameNoPlace) {
    const std::string over(static_cast<std::size_t>(ToolLimits::liveInputBytes) + 1, ' ');
    // More than the limit, and not valid JSON either. jsonToCSV must therefore report the size and
    // not the syntax error at the first character.
    const std::string input = "<a>" + over + "</a>";
    const std::string expected = *ToolLimits::tooLargeMessage(input, ToolLimits::liveInputBytes);
    for (const T transform : {T::xmlFormat, T::jsonToCSV, T::csvToJSON, T::cssBeautify, T::htmlBeautify, T::jsMinify}) {
        // Compares the whole message, so a position or label in front would fail, which the
        // ends_with check in the size test above would let through.
        EXPECT_EQ(outcomeText(run(transform, input)), "error «" + expected + "»") << rawValue(transform);
    }
}

TEST(PackTransforms, DataPackToolsOutsideThePackAreRefused) {
    const auto result = TransformRunner::runDataPackTool(Tool::base64, DataDirection::forward, "abc");
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, "Line 1, column 1: " + std::string(title(Tool::base64)) +
                                          " is not a Data pack tool");
    // The pipeline form serves every pack tool, also those no transform names.
    EXPECT_EQ(outcomeText(TransformRunner::runDataPackTool(Tool::iniJson, DataDirection::forward, "a=1\n")),
              "output «{\n  \"a\": \"1\"\n}»");
}

// The results go through outcomeText, so an empty success, as for the whitespace-only input, can't
// be mistaken for a failure.
TEST(PackTransforms, DecodeBaseN) {
    const struct {
        std::string_view input;
        BaseNEncoding encoding;
        std::string_view expected;
    } cases[] = {
        {" \n", BaseNEncoding::base32, "output «»"},
        {"NBSWY3DP", BaseNEncoding::base32, "output «hello»"},
        {"nbswy3dp", BaseNEncoding::base32, "output «hello»"},
        {"\t5Q\n", BaseNEncoding::base58, "output «ff»"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.input));
        // Base32 accepts lower case, and whitespace around the input is ignored. In Base58, "5"
        // counts 4 and "Q" counts 23, so "5Q" is 4 * 58 + 23 = 255, the single byte FF. That is
        // not valid UTF-8, and the result is therefore shown as the hex text "ff".
        const auto result = TransformRunner::decodeBaseN(c.input, c.encoding);
        EXPECT_EQ(outcomeText(result), c.expected);
    }
    // A zero byte is valid UTF-8, so it comes back as text, not as hex.
    EXPECT_EQ(TransformRunner::decodeBaseN("1", BaseNEncoding::base58).value_or("?"), std::string(1, '\0'));
    // "!" is outside the Base32 alphabet, and one such character fails the whole input instead of
    // being skipped.
    EXPECT_FALSE(TransformRunner::decodeBaseN("NBSWY3D!", BaseNEncoding::base32).has_value());
}

}  // namespace
}  // namespace tinkerdesk
