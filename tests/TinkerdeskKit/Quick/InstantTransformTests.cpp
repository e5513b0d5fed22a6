#include "TinkerdeskKit/Quick/InstantTransform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>

#include "tests/TinkerdeskKit/ScopedTimeZone.h"

namespace tinkerdesk {
namespace {

using K = DetectionKind;

// 2026-01-01 00:00:00 UTC.
const InstantTransform::Instant now{std::chrono::seconds(1'767'225'600)};

struct Row {
    std::string text;
    K kind;
    std::string title;
    std::string output;
};

TEST(InstantTransform, ConvertsEachKindInItsLikelyDirection) {
    const ScopedTimeZone pin("UTC");
    const TimeZone utc = TimeZone::utc();
    const std::vector<Row> rows = {
        {R"({"b":1,"a":[true,null]})", K::json, "JSON → formatted", "{\n  \"b\": 1,\n  \"a\": [\n    true,\n    null\n  ]\n}"},
        {"{\n  \"b\": 1,\n  \"a\": [true, null]\n}", K::json, "JSON → minified", R"({"b":1,"a":[true,null]})"},
        {"#ff8000", K::color, "Colour → rgb()", "rgb(255, 128, 0)"},
        {"hsl(120, 100%, 50%)", K::color, "Colour → hex", "#00FF00"},
        {"755", K::permissions, "Mode → rwx", "rwxr-xr-x"},
        {"rw-r--r--", K::permissions, "Mode → octal", "644"},
        {"1767225600", K::unixTimestamp, "Timestamp → ISO 8601", "2026-01-01T00:00:00Z"},
        {"0xff", K::hexNumber, "Number → decimal", "255"},
        {"0b1010", K::binaryNumber, "Number → decimal", "10"},
        {"SGVsbG8sIFdvcmxkIQ==", K::base64, "Base64 → text", "Hello, World!"},
        {"*/15 9-17 * * 1-5", K::cron, "Cron → description",
         "Every 15 minutes from 09:00 through 17:59 on Monday through Friday."},
        {"hello%20world%21", K::percentEncoded, "URL → decoded", "hello world!"},
        {"&lt;b&gt; &amp; &quot;x&quot;", K::htmlEntities, "HTML entities → text", "<b> & \"x\""},
        {"... --- ...", K::morse, "Morse → text", "SOS"},
        {"xn--mnchen-3ya.de", K::punycode, "Punycode → Unicode", "münchen.de"},
        {"name: Ada\nyears: 36\nlist:\n  - a\n", K::yaml, "YAML → JSON",
         "{\n  \"name\": \"Ada\",\n  \"years\": 36,\n  \"list\": [\n    \"a\"\n  ]\n}"},
        {"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJhZGEifQ.c2lnbmF0dXJl", K::jwt, "JWT → payload JSON",
         "{\n  \"sub\": \"ada\"\n}"},
        {"a\u200Bb\u200Cc", K::invisibles, "Removed invisible characters", "abc"},
        {"2026-01-01T00:00:00Z", K::dateString, "Date → Unix seconds", "1767225600"},
        {"H4sIAAAAAAAAA8tIzcnJBwCGphA2BQAAAA==", K::gzip, "gzip → text", "hello"},
        {"<root><a>1</a><b/></root>", K::xml, "XML → formatted", "<root>\n  <a>1</a>\n  <b/>\n</root>"},
        {"<root>\n  <a>1</a>\n</root>", K::xml, "XML → minified", "<root><a>1</a></root>"},
        {"<!DOCTYPE html><html><body><p>hi</p></body></html>", K::htmlDocument, "HTML → beautified",
         "<!DOCTYPE html>\n<html>\n  <body>\n    <p>hi</p>\n  </body>\n</html>"},
        {"SELECT id, name FROM users WHERE id = 1", K::sql, "SQL → formatted",
         "SELECT\n  id,\n  name\nFROM\n  users\nWHERE\n  id = 1"},
        {"48656c6c6f2c20576f726c6421", K::hexText, "Hex → text", "Hello, World!"},
        {"id,name\n1,Ada", K::csv, "CSV → JSON", "[\n  {\n    \"id\": 1,\n    \"name\": \"Ada\"\n  }\n]"},
        {"line one\\nline two\\ttab", K::escaped, "Escaped → unescaped", "line one\nline two\ttab"},
        {"a{color:red;margin:0}", K::css, "CSS → beautified", "a {\n  color: red;\n  margin: 0;\n}"},
        {"a {\n  color: red;\n}", K::css, "CSS → minified", "a{color:red}"},
        {"function add(a,b){return a+b;}const x=add(1,2);console.log(x);", K::javascript, "JavaScript → beautified",
         "function add(a, b) {\n  return a + b;\n}\nconst x = add(1, 2);\nconsole.log(x);"},
        {"# Title\n\nSome **bold** text.", K::markdown, "Markdown → HTML",
         "<h1>Title</h1>\n<p>Some <strong>bold</strong> text.</p>"},
        {"[server]\nhost = \"localhost\"\nport = 8080", K::toml, "TOML → JSON",
         "{\n  \"server\": {\n    \"host\": \"localhost\",\n    \"port\": 8080\n  }\n}"},
        {R"(a:2:{s:1:"a";i:1;s:1:"b";s:2:"hi";})", K::phpSerialized, "PHP unserialize → JSON",
         "{\n  \"a\": 1,\n  \"b\": \"hi\"\n}"},
        // Strict minifying fails on several documents, so the JSON Lines reading follows.
        {"{\"a\":1}\n{\"a\":2}", K::ndjson, "JSON Lines → array", "[\n  {\n    \"a\": 1\n  },\n  {\n    \"a\": 2\n  }\n]"},
        {"01001000 01101001", K::binaryText, "Binary → text", "Hi"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const auto result = InstantTransform::run(row.text, now, utc);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->detection.kind, row.kind);
        EXPECT_EQ(result->title, row.title);
        EXPECT_EQ(result->output, row.output);
    }
}

std::string fixture(std::string_view name) {
    std::ifstream file(std::string(TINKERDESK_FIXTURES) + "/certificates/" + std::string(name), std::ios::binary);
    std::stringstream buffer;
    buffer << file.rdbuf();
    return buffer.str();
}

// Code generators and reports write pages; their titles and first lines show
// the right one ran.
TEST(InstantTransform, CertificatesAndCurlCommands) {
    const ScopedTimeZone pin("UTC");
    struct Row {
        std::string text;
        K kind;
        std::string title;
        std::string firstLine;
    };
    const std::vector<Row> rows = {
        {fixture("p256.pem"), K::certificate, "Certificate → summary", ""},
        {"curl -X POST https://api.example.com/v1 -H 'Content-Type: application/json' -d '{\"a\":1}'", K::curl,
         "cURL → Swift URLSession", "import Foundation"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        ASSERT_FALSE(row.text.empty());
        const auto result = InstantTransform::run(row.text, now, TimeZone::utc());
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->detection.kind, row.kind);
        EXPECT_EQ(result->title, row.title);
        EXPECT_FALSE(result->output.empty());
        if (!row.firstLine.empty()) {
            EXPECT_EQ(result->output.substr(0, result->output.find('\n')), row.firstLine);
        }
    }
}

TEST(InstantTransform, ConvertsTheTrimmedText) {
    const auto result = InstantTransform::run("  \n0xff\t\n", now, TimeZone::utc());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->detection.text, "0xff");
    EXPECT_EQ(result->output, "255");
}

TEST(InstantTransform, TimestampsAreWrittenInTheGivenZone) {
    const ScopedTimeZone pin("UTC");
    const auto tokyo = TimeZone::fromPOSIXRule("JST-9");
    ASSERT_TRUE(tokyo.has_value());
    const auto result = InstantTransform::run("1767225600", now, *tokyo);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->output, "2026-01-01T09:00:00+09:00");
}

// Formatting leaves a one-element XML text as it is, so the next detection's
// conversion is used.
TEST(InstantTransform, UnchangedOutputPassesToTheNextDetection) {
    const ScopedTimeZone pin("UTC");
    const std::vector<Row> rows = {
        {"<p>&lt;hi&gt;</p>", K::htmlEntities, "HTML entities → text", "<p><hi></p>"},
        {"<a>%20</a>", K::percentEncoded, "URL → decoded", "<a> </a>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const auto result = InstantTransform::run(row.text, now, TimeZone::utc());
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->detection.kind, row.kind);
        EXPECT_EQ(result->title, row.title);
        EXPECT_EQ(result->output, row.output);
    }
    EXPECT_EQ(InstantTransform::run("<p>hi</p>", now, TimeZone::utc()), std::nullopt);
}

TEST(InstantTransform, TextsWithoutAConversionGiveNothing) {
    const ScopedTimeZone pin("UTC");
    for (const std::string text : {
             "",
             "   \n\t ",
             "$2b$12$R9h/cIPz0gi.URNNX3kh2OPST9/PgBkqquzi.Ss7KIUgO2t0jWMUW",  // bcrypt
             "10.0.0.0/8",
             "550e8400-e29b-41d4-a716-446655440000",
             "hello world",
         }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(InstantTransform::run(text, now, TimeZone::utc()), std::nullopt);
        EXPECT_EQ(InstantTransform::quickResult(text, now, TimeZone::utc()), std::nullopt);
    }
}

TEST(InstantTransform, SizeGateIsTheDetectors) {
    // A JSON array of exactly the limit converts; one byte more is not looked at.
    std::string atLimit = "[1,";
    atLimit += std::string(InstantTransform::maxLength - 5, ' ');
    atLimit += "2]";
    ASSERT_EQ(atLimit.size(), InstantTransform::maxLength);
    const auto converted = InstantTransform::run(atLimit, now, TimeZone::utc());
    ASSERT_TRUE(converted.has_value());
    EXPECT_EQ(converted->detection.kind, K::json);
    EXPECT_EQ(converted->output, "[\n  1,\n  2\n]");
    EXPECT_EQ(InstantTransform::run(atLimit + " ", now, TimeZone::utc()), std::nullopt);
}

TEST(InstantTransform, QuickResultCarriesTheDetectionsToolAndReason) {
    const ScopedTimeZone pin("UTC");
    const auto instant = InstantTransform::run("SGVsbG8sIFdvcmxkIQ==", now, TimeZone::utc());
    const auto quick = InstantTransform::quickResult("SGVsbG8sIFdvcmxkIQ==", now, TimeZone::utc());
    ASSERT_TRUE(instant.has_value());
    ASSERT_TRUE(quick.has_value());
    EXPECT_EQ(quick->tool, instant->detection.tool);
    EXPECT_EQ(quick->title, "Base64 → text");
    EXPECT_EQ(quick->output, "Hello, World!");
    ASSERT_EQ(quick->details.size(), 1u);
    EXPECT_EQ(quick->details[0].label, "Detected");
    EXPECT_EQ(quick->details[0].value, instant->detection.reason);
    EXPECT_TRUE(quick->details[0].value.starts_with("Base64 that decodes to readable text (")) << quick->details[0].value;
    EXPECT_EQ(quick->error, std::nullopt);
}

}  // namespace
}  // namespace tinkerdesk
