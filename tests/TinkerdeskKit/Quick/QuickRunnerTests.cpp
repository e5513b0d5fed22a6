#include "TinkerdeskKit/Quick/QuickRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "tests/TinkerdeskKit/ScopedTimeZone.h"

namespace tinkerdesk {
namespace {

using A = QuickAction;
using K = ClipboardSuggestion::Kind;

// 2026-01-01 00:00:00 UTC, a Thursday.
constexpr std::int64_t nowSeconds = 1'767'225'600;
const QuickRunner::Instant now{std::chrono::seconds(nowSeconds)};

class QuickRunnerTest : public ::testing::Test {
protected:
    ScopedTimeZone pin{"UTC"};
    TimeZone utc = TimeZone::utc();

    std::optional<QuickResult> run(A action, std::string_view text) const {
        return QuickRunner::run(action, text, now, utc);
    }
};

std::string describe(const std::optional<QuickResult>& r) {
    if (!r) return "nothing";
    std::string out = std::string(rawValue(r->tool)) + " \"" + r->title + "\" → \"" + r->output + "\"";
    for (const auto& d : r->details) out += "\n  " + d.label + " = " + d.value;
    if (r->error) out += "\n  error: " + *r->error;
    return out;
}

}  // namespace

// Readable failure messages instead of byte dumps; internal, so that other
// test files may print these records their own way.
static void PrintTo(const QuickResult& result, std::ostream* out) { *out << describe(result); }
static void PrintTo(const QuickDetail& detail, std::ostream* out) { *out << detail.label << " = " << detail.value; }

namespace {

struct ActionRow {
    A action;
    std::string input;
    std::string output;
};

TEST_F(QuickRunnerTest, EachActionOnTheWholeText) {
    const std::vector<ActionRow> rows = {
        {A::jsonPretty, R"({"b":1,"a":[true]})", "{\n  \"b\": 1,\n  \"a\": [\n    true\n  ]\n}"},
        {A::jsonMinify, "{ \"b\" : 1,\n  \"a\" : [1, 2] }\n", R"({"b":1,"a":[1,2]})"},
        {A::base64Encode, "abc", "YWJj"},
        {A::base64Encode, "héllo\n", "aMOpbGxvCg=="},
        {A::base64Decode, "aMOpbGxv", "héllo"},
        {A::urlEncode, "a b&c/é", "a%20b%26c%2F%C3%A9"},
        {A::urlDecode, "a+b%20c%C3%A9", "a b cé"},
        {A::htmlEncode, "<a href=\"x\">&</a>", "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;"},
        {A::htmlDecode, "&lt;b&gt;&amp;&#233;&eacute;", "<b>&éé"},
        {A::sha256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {A::md5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {A::sha256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {A::camel, "hello world\nfoo_bar", "helloWorld\nfooBar"},
        {A::snake, "helloWorld", "hello_world"},
        {A::kebab, "Hello World", "hello-world"},
        {A::constant, "hello world", "HELLO_WORLD"},
        {A::title, "hello world", "Hello World"},
        {A::upper, "straße ǆ", "STRASSE Ǆ"},
        {A::lower, "İSTANBUL", "i\u0307stanbul"},
        {A::sortLines, "b\nB\na\n", "B\na\nb"},
        {A::sortLines, "b\r\na\rc", "a\nb\nc"},
        {A::dedupeLines, "x\ny\nx\n", "x\ny"},
        {A::dedupeLines, "\u00e9\ne\u0301\nE", "\u00e9\nE"},
        {A::reverseLines, "1\r\n2\r3\n", "3\n2\n1"},
        {A::trimLines, "  a  \n\tb\t\n", "a\nb"},
        {A::yamlToJSON, "a: 1\nb: [x, y]\n", "{\n  \"a\": 1,\n  \"b\": [\n    \"x\",\n    \"y\"\n  ]\n}"},
        {A::jsonToYAML, R"({"a":1,"b":["x"]})", "a: 1\nb:\n  - x\n"},
        {A::jsonToSwift, R"({"id":1})", "struct Root: Codable {\n    let id: Int\n}\n"},
        {A::jsonToTypeScript, R"({"id":1})", "export interface Root {\n  id: number;\n}\n"},
    };
    for (const ActionRow& row : rows) {
        SCOPED_TRACE(std::string(rawValue(row.action)) + " on " + row.input);
        const auto result = run(row.action, row.input);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->tool, *tool(row.action));
        EXPECT_EQ(result->title, rawValue(row.action));
        EXPECT_EQ(result->output, row.output);
        EXPECT_TRUE(result->details.empty());
        EXPECT_EQ(result->error, std::nullopt);
    }
}

struct FailureRow {
    A action;
    std::string input;
    std::string error;
};

TEST_F(QuickRunnerTest, EngineFailuresBecomeTheResultsError) {
    const std::vector<FailureRow> rows = {
        {A::jsonPretty, "[1,2", "Unterminated array, expected ']' at line 1, column 5"},
        {A::jsonMinify, "{\"a\" 1}", "Expected ':' after key at line 1, column 6"},
        {A::base64Decode, "ab$d", "Input contains characters that are not valid Base64."},
        {A::urlDecode, "100%zz", "Input contains malformed percent-encoding."},
        {A::yamlToJSON, "a: 1\na: 2\n", "Line 2: Duplicate key 'a'"},
        {A::jsonToYAML, "nope", "Invalid literal, expected 'null' at line 1, column 1"},
        {A::jsonToSwift, "[1,", "Unexpected end of input at line 1, column 4"},
        {A::jsonToTypeScript, "{}x", "Unexpected 'x' after JSON value at line 1, column 3"},
    };
    for (const FailureRow& row : rows) {
        SCOPED_TRACE(std::string(rawValue(row.action)) + " on " + row.input);
        const auto result = run(row.action, row.input);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->tool, *tool(row.action));
        EXPECT_EQ(result->title, rawValue(row.action));
        EXPECT_EQ(result->output, "");
        EXPECT_TRUE(result->details.empty());
        EXPECT_EQ(result->error, row.error);
    }
}

TEST_F(QuickRunnerTest, EvaluateChecksSizeThenBlankness) {
    const std::int64_t limit = QuickRunner::liveInputLimit;
    ASSERT_EQ(limit, 1'000'000);
    const std::string atLimit(1'000'000, 'a');
    const std::string overLimit(1'000'001, 'a');
    EXPECT_EQ(QuickRunner::evaluate(A::upper, overLimit, limit, now, utc), QuickEvaluation::tooLarge(1'000'001));
    EXPECT_EQ(QuickRunner::evaluate(A::upper, std::string(1'000'001, ' '), limit, now, utc),
              QuickEvaluation::tooLarge(1'000'001));
    const auto processed = QuickRunner::evaluate(A::upper, atLimit, limit, now, utc);
    ASSERT_TRUE(processed.result().has_value());
    EXPECT_EQ(processed.result()->output, std::string(1'000'000, 'A'));
    // The limit counts UTF-8 bytes, not characters.
    EXPECT_EQ(QuickRunner::evaluate(A::upper, "é", 1, now, utc), QuickEvaluation::tooLarge(2));

    for (const A action : allQuickActions()) {
        SCOPED_TRACE(rawValue(action));
        for (const std::string blank : {"", " ", " \t\r\n\n", "\u00a0\u2028\u3000"}) {
            const auto evaluation = QuickRunner::evaluate(action, blank, limit, now, utc);
            EXPECT_EQ(evaluation, QuickEvaluation::empty());
            EXPECT_EQ(evaluation.result(), std::nullopt);
        }
    }
}

TEST_F(QuickRunnerTest, AutoOnAnUnknownTextIsUnrecognised) {
    EXPECT_EQ(run(A::autoDetect, "hello world"), std::nullopt);
    EXPECT_EQ(QuickRunner::evaluate(A::autoDetect, "hello world", QuickRunner::liveInputLimit, now, utc),
              QuickEvaluation::unrecognised());
    // Every other action always answers.
    EXPECT_TRUE(run(A::upper, "hello world").has_value());
}

struct AutoRow {
    std::string input;
    Tool tool;
    std::string title;
    std::string output;
    std::vector<QuickDetail> details;
};

void expectAuto(const std::vector<AutoRow>& rows, const TimeZone& zone) {
    for (const AutoRow& row : rows) {
        SCOPED_TRACE(row.input);
        const auto evaluation = QuickRunner::evaluate(A::autoDetect, row.input, QuickRunner::liveInputLimit, now, zone);
        const auto result = evaluation.result();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, (QuickResult{row.tool, row.title, row.output, row.details, std::nullopt}))
            << describe(result);
    }
}

TEST_F(QuickRunnerTest, AutoNumbersColoursAndJSON) {
    expectAuto(
        {
            {"0xff", Tool::numberBase, "Decimal", "255",
             {{"Hex", "0xFF"}, {"Binary", "0b11111111"}, {"Octal", "0o377"}, {"Bits", "8"}}},
            {"  0b101\n", Tool::numberBase, "Decimal", "5",
             {{"Hex", "0x5"}, {"Binary", "0b101"}, {"Octal", "0o5"}, {"Bits", "3"}}},
            {"0x0000", Tool::numberBase, "Decimal", "0",
             {{"Hex", "0x0"}, {"Binary", "0b0"}, {"Octal", "0o0"}, {"Bits", "0"}}},
            {"0x1FFFFFFFFFFFFFFFF", Tool::numberBase, "Decimal", "36893488147419103231",
             {{"Hex", "0x1FFFFFFFFFFFFFFFF"},
              {"Binary", "0b" + std::string(65, '1')},
              {"Octal", "0o3777777777777777777777"},
              {"Bits", "65"}}},
            {"#ff8000", Tool::color, "Color", "#FF8000",
             {{"RGB", "rgb(255, 128, 0)"},
              {"HSL", "hsl(30, 100%, 50%)"},
              {"HSB", "hsb(30, 100%, 100%)"},
              {"SwiftUI", "Color(red: 1, green: 0.502, blue: 0)"}}},
            {"#f00", Tool::color, "Color", "#FF0000",
             {{"RGB", "rgb(255, 0, 0)"},
              {"HSL", "hsl(0, 100%, 50%)"},
              {"HSB", "hsb(0, 100%, 100%)"},
              {"SwiftUI", "Color(red: 1, green: 0, blue: 0)"},
              {"CSS name", "red"}}},
            {R"({"b":1,"a":2})", Tool::json, "Formatted JSON", "{\n  \"b\": 1,\n  \"a\": 2\n}", {}},
            {"&lt;b&gt; &amp; &quot;x&quot;", Tool::html, "HTML-decoded", "<b> & \"x\"", {}},
            {"SGVsbG8sIFdvcmxkIQ==", Tool::base64, "Base64-decoded", "Hello, World!", {}},
            {"name: Ada\nyears: 36\nlist:\n  - a\n", Tool::yaml, "YAML → JSON",
             "{\n  \"name\": \"Ada\",\n  \"years\": 36,\n  \"list\": [\n    \"a\"\n  ]\n}", {}},
        },
        utc);
}

TEST_F(QuickRunnerTest, AutoTimestampsAndCronInTheGivenZone) {
    expectAuto(
        {
            {"1767225600", Tool::timestamp, "Unix timestamp → local time", "Thu, 1 Jan 2026 00:00:00 UTC",
             {{"Interpreted as", "seconds"},
              {"UTC", "Thu, 1 Jan 2026 00:00:00 UTC"},
              {"ISO 8601", "2026-01-01T00:00:00Z"},
              {"Relative", "just now"},
              {"Unix seconds", "1767225600"},
              {"Unix ms", "1767225600000"}}},
            {"30 9 * * 1-5", Tool::cron, "Cron · 30 9 * * 1-5", "At 09:30 on Monday through Friday.",
             {{"Run 1", "Thu, 1 Jan 2026 09:30 GMT"},
              {"Run 2", "Fri, 2 Jan 2026 09:30 GMT"},
              {"Run 3", "Mon, 5 Jan 2026 09:30 GMT"},
              {"Run 4", "Tue, 6 Jan 2026 09:30 GMT"},
              {"Run 5", "Wed, 7 Jan 2026 09:30 GMT"}}},
        },
        utc);
    const auto paris = TimeZone::fromPOSIXRule("CET-1CEST,M3.5.0,M10.5.0/3");
    ASSERT_TRUE(paris.has_value());
    expectAuto({{"0 0 1 * *", Tool::cron, "Cron · 0 0 1 * *", "At 00:00 on day-of-month 1.",
                 {{"Run 1", "Sun, 1 Feb 2026 00:00 CET"},
                  {"Run 2", "Sun, 1 Mar 2026 00:00 CET"},
                  {"Run 3", "Wed, 1 Apr 2026 00:00 CEST"},
                  {"Run 4", "Fri, 1 May 2026 00:00 CEST"},
                  {"Run 5", "Mon, 1 Jun 2026 00:00 CEST"}}}},
               *paris);
}

TEST_F(QuickRunnerTest, AutoURLsShowTheirQueryItems) {
    expectAuto(
        {
            {"https://example.com/find?q=a%20b+c&lang=en&flag", Tool::url, "URL-decoded",
             "https://example.com/find?q=a b c&lang=en&flag",
             {{"q", "a b c"}, {"lang", "en"}, {"flag", ""}}},
            // Decoding fails (the escape is not UTF-8): the text stays as it is, without an error.
            {"https://example.com/?q=%E0%A4&x=1", Tool::url, "URL-decoded", "https://example.com/?q=%E0%A4&x=1",
             {{"q", "%E0%A4"}, {"x", "1"}}},
        },
        utc);

    std::string many = "https://example.com/?";
    for (int i = 0; i < 25; ++i) many += "k" + std::to_string(i) + "=" + std::to_string(i) + "&";
    const auto result = run(A::autoDetect, many);
    ASSERT_TRUE(result.has_value()) << describe(result);
    ASSERT_EQ(result->details.size(), 20u);
    EXPECT_EQ(result->details.back(), (QuickDetail{"k19", "19"}));
}

std::string token(const std::string& header, const std::string& payload) {
    return Base64Tool::encode(header, true, false) + "." + Base64Tool::encode(payload, true, false) + ".c2ln";
}

TEST_F(QuickRunnerTest, AutoJWTListsDatesThenStatus) {
    const std::string hs = R"({"alg":"HS256","typ":"JWT"})";
    const auto at = [](std::int64_t offset) { return std::to_string(nowSeconds + offset); };
    struct JWTRow {
        std::string header;
        std::string payload;
        std::vector<QuickDetail> details;
    };
    const std::vector<JWTRow> rows = {
        // Expired wins over not yet valid.
        {hs, R"({"sub":"a","nbf":)" + at(7200) + R"(,"exp":)" + at(-3600) + "}",
         {{"Algorithm", "HS256"},
          {"Not Before", "Thu, 1 Jan 2026 02:00 GMT (in 2 hours)"},
          {"Expires", "Wed, 31 Dec 2025 23:00 GMT (1 hour ago)"},
          {"Status", "Expired"}}},
        // An expiry of exactly now has passed.
        {hs, R"({"exp":)" + at(0) + "}",
         {{"Algorithm", "HS256"}, {"Expires", "Thu, 1 Jan 2026 00:00 GMT (just now)"}, {"Status", "Expired"}}},
        {hs, R"({"iat":)" + at(-60) + R"(,"nbf":)" + at(60) + R"(,"exp":)" + at(86400) + "}",
         {{"Algorithm", "HS256"},
          {"Issued At", "Wed, 31 Dec 2025 23:59 GMT (1 minute ago)"},
          {"Not Before", "Thu, 1 Jan 2026 00:01 GMT (in 1 minute)"},
          {"Expires", "Fri, 2 Jan 2026 00:00 GMT (in 1 day)"},
          {"Status", "Not yet valid"}}},
        {hs, R"({"sub":"a"})", {{"Algorithm", "HS256"}, {"Status", "No expiry"}}},
        // Without "alg" there is no algorithm row.
        {R"({"typ":"JWT"})", R"({"nbf":)" + at(0) + R"(,"exp":)" + at(1) + "}",
         {{"Not Before", "Thu, 1 Jan 2026 00:00 GMT (just now)"},
          {"Expires", "Thu, 1 Jan 2026 00:00 GMT (in 1 second)"},
          {"Status", "Valid"}}},
    };
    for (const JWTRow& row : rows) {
        const std::string text = token(row.header, row.payload);
        SCOPED_TRACE(row.payload);
        const auto result = run(A::autoDetect, text);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->tool, Tool::jwt);
        EXPECT_EQ(result->title, "JWT payload") << describe(result);
        EXPECT_EQ(result->details, row.details) << describe(result);
        EXPECT_EQ(result->error, std::nullopt);
    }
    const auto payload = run(A::autoDetect, token(hs, R"({"sub":"a"})"));
    ASSERT_TRUE(payload.has_value());
    EXPECT_EQ(payload->output, "{\n  \"sub\": \"a\"\n}");
}

// Dates no calendar reaches still give a row and a status.
TEST_F(QuickRunnerTest, AutoJWTWithFarDates) {
    const auto result = run(A::autoDetect, token(R"({"alg":"none"})", R"({"nbf":-1e300,"exp":1e300})"));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->title, "JWT payload");
    ASSERT_EQ(result->details.size(), 4u) << describe(result);
    EXPECT_EQ(result->details[1].label, "Not Before");
    EXPECT_EQ(result->details[2].label, "Expires");
    EXPECT_EQ(result->details[3], (QuickDetail{"Status", "Valid"}));
}

struct SuggestionRow {
    K kind;
    std::string text;
    Tool tool;
    std::string title;
    std::string output;
    std::optional<std::string> error;
};

// Suggestions that the detector would not make, to reach each kind's failure.
TEST_F(QuickRunnerTest, AutoStepFailures) {
    const std::vector<SuggestionRow> rows = {
        {K::jwt, "a.b", Tool::jwt, "Detected a JWT", "", "A JWT has 3 dot-separated parts; found 2."},
        {K::unixTimestamp, "soon", Tool::timestamp, "Detected a Unix timestamp", "", "Not a recognised timestamp."},
        {K::dateString, "soon", Tool::timestamp, "Detected a date", "", "Not a recognised timestamp."},
        {K::color, "nocolour", Tool::color, "Detected a color", "", "Not a recognised colour."},
        {K::cron, "* *", Tool::cron, "Detected a cron expression", "", "Expected 5 fields (minute hour day-of-month month day-of-week); found 2."},
        {K::hexNumber, "0xg", Tool::numberBase, "Detected a hex number", "", "'g' is not a valid hexadecimal digit."},
        {K::json, "[1,", Tool::json, "Formatted JSON", "", "Unexpected end of input at line 1, column 4"},
        {K::base64, "ab$d", Tool::base64, "Base64-decoded", "", "Input contains characters that are not valid Base64."},
        {K::yaml, "a: 1\na: 2\n", Tool::yaml, "YAML → JSON", "", "Line 2: Duplicate key 'a'"},
        {K::percentEncoded, "100%zz", Tool::url, "URL-decoded", "100%zz", std::nullopt},
    };
    for (const SuggestionRow& row : rows) {
        SCOPED_TRACE(row.text);
        const ClipboardSuggestion suggestion{row.kind, row.tool, row.text};
        const QuickResult result = QuickRunner::autoResult(suggestion, now, utc);
        EXPECT_EQ(result, (QuickResult{row.tool, row.title, row.output, {}, row.error})) << describe(result);
    }
}

TEST_F(QuickRunnerTest, AutoFallsBackToTheInstantTransforms) {
    const auto result = run(A::autoDetect, "... --- ...");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->title, "Morse → text");
    EXPECT_EQ(result->output, "SOS");
    ASSERT_EQ(result->details.size(), 1u);
    EXPECT_EQ(result->details[0].label, "Detected");
    EXPECT_FALSE(result->details[0].value.empty());
}

TEST(QuickRunnerPreview, FirstCharactersAfterLeadingWhiteSpace) {
    struct Row {
        std::string text;
        std::int64_t maxLength;
        std::string preview;
    };
    const std::vector<Row> rows = {
        {"   hello world  ", 5, "hello"},
        {"   hello world  ", 11, "hello world"},
        {"   hello world  ", 100, "hello world"},
        // "hello w" is taken, so a white space inside the first m characters stays.
        {"hello world", 6, "hello "},
        {"   hello world  ", 0, ""},
        {"   hello world  ", -3, ""},
        {"", 5, ""},
        {" \n\t\r\n ", 5, ""},
        {"\n\n  e\u0301te\u0301\u00a0x", 3, "e\u0301te\u0301"},
        {"👍🏽👍🏽👍🏽", 2, "👍🏽👍🏽"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text + " / " + std::to_string(row.maxLength));
        EXPECT_EQ(QuickRunner::preview(row.text, row.maxLength), row.preview);
    }
}

TEST(QuickRunnerDates, DetailPatternInTheZone) {
    struct Row {
        std::optional<TimeZone> zone;
        std::string text;
    };
    const std::vector<Row> rows = {
        {TimeZone::utc(), "Thu, 1 Jan 2026 00:00 GMT"},
        {TimeZone::fixed(std::chrono::seconds(0)), "Thu, 1 Jan 2026 00:00 GMT"},
        {TimeZone::fromPOSIXRule("CET-1CEST,M3.5.0,M10.5.0/3"), "Thu, 1 Jan 2026 01:00 CET"},
        {TimeZone::fromPOSIXRule("<-03>3"), "Wed, 31 Dec 2025 21:00 GMT-3"},
        {TimeZone::fixed(std::chrono::seconds(5 * 3600 + 1800)), "Thu, 1 Jan 2026 05:30 GMT+5:30"},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(row.zone.has_value()) << row.text;
        EXPECT_EQ(QuickRunner::detailDate(static_cast<double>(nowSeconds), *row.zone), row.text);
    }
}

}  // namespace
}  // namespace tinkerdesk
