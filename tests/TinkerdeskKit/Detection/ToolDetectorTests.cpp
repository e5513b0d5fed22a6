#include "TinkerdeskKit/Detection/ToolDetector.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TinkerdeskKit/Detection/ClipboardDetector.h"
#include "TinkerdeskKit/Detection/DetectorPatterns.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "tests/TinkerdeskKit/ScopedTimeZone.h"

namespace tinkerdesk {
namespace {

using K = DetectionKind;
using T = Tool;

// 2026-01-01 00:00:00 UTC: the plausibility windows of timestamps and ULIDs.
const ToolDetector::Instant now{std::chrono::seconds(1'767'225'600)};

std::string certificateFixture(std::string_view name) {
    std::ifstream file(std::string(TINKERDESK_FIXTURES) + "/certificates/" + std::string(name), std::ios::binary);
    std::stringstream buffer;
    buffer << file.rdbuf();
    return buffer.str();
}

std::string describe(const std::vector<Detection>& detections) {
    std::string out;
    for (const auto& d : detections)
        out += std::string(rawValue(d.kind)) + "→" + std::string(rawValue(d.tool)) + " " +
               std::to_string(d.confidence) + " \"" + d.reason + "\"\n";
    return out;
}

const Detection* find(const std::vector<Detection>& detections, K kind, T tool) {
    for (const auto& d : detections)
        if (d.kind == kind && d.tool == tool) return &d;
    return nullptr;
}

struct Row {
    std::string text;
    K kind;
    T tool;
    double confidence;
    std::string reason;  // empty: only the kind, tool and confidence are checked
};

void expectRows(const std::vector<Row>& rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 120));
        auto detections = ToolDetector::rank(row.text, now, 100);
        const Detection* d = find(detections, row.kind, row.tool);
        ASSERT_NE(d, nullptr) << describe(detections);
        EXPECT_DOUBLE_EQ(d->confidence, row.confidence);
        if (!row.reason.empty()) {
            EXPECT_EQ(d->reason, row.reason);
        }
    }
}

struct Absent {
    std::string text;
    K kind;
    T tool;
};

void expectAbsent(const std::vector<Absent>& rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 120));
        auto detections = ToolDetector::rank(row.text, now, 100);
        EXPECT_EQ(find(detections, row.kind, row.tool), nullptr) << describe(detections);
    }
}

TEST(ToolDetectorBaseRules, KindsConfidencesAndReasons) {
    ScopedTimeZone zone("UTC");
    expectRows({
        {certificateFixture("p256.pem"), K::certificate, T::certificate, 0.99, "PEM “BEGIN CERTIFICATE” block"},
        {certificateFixture("chain.pem"), K::certificate, T::certificate, 0.99,
         "3 PEM “BEGIN CERTIFICATE” blocks — a certificate chain"},
        {"curl https://api.example.com/v1/items", K::curl, T::curl, 0.97,
         "curl command for api.example.com — convert to code"},
        {"eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.dozjgNryP4J3jVmNHl0w5N_XgL0n3I9PlFUP0THsR8U",
         K::jwt, T::jwt, 0.98, "3 Base64URL segments with alg HS256 — a JSON Web Token"},
        {"H4sIAAAAAAAC/8tIzcnJV8hAIsvzi3JSACbmWoEXAAAA", K::gzip, T::gzip, 0.95,
         "Base64 starting “H4sI” — a gzip stream"},
        {"#abcd", K::color, T::color, 0.9, "#rgb hex colour"},
        {"#aabbccdd", K::color, T::color, 0.9, "#rrggbb hex colour"},
        {"rgb(10, 20, 30)", K::color, T::color, 0.9, "CSS colour function"},
        {"*/5 * * * *", K::cron, T::cron, 0.88, "5 cron fields (minute hour day month weekday)"},
        {"@daily", K::cron, T::cron, 0.88, "Cron macro @daily"},
        {"1700000000", K::unixTimestamp, T::timestamp, 0.87, "10-digit integer — looks like Unix seconds"},
        {"1700000000", K::plainNumber, T::numberBase, 0.25, "Decimal integer — convert bases"},
        {"1700000000000", K::unixTimestamp, T::timestamp, 0.87, "13-digit integer — looks like Unix milliseconds"},
        {"1700000000000000", K::unixTimestamp, T::timestamp, 0.87, "16-digit integer — looks like Unix microseconds"},
        {"1700000000000000000", K::unixTimestamp, T::timestamp, 0.87, "19-digit integer — looks like Unix nanoseconds"},
        {"0xff", K::hexNumber, T::numberBase, 0.86, "0x-prefixed hex number (2 digits)"},
        {"0XDEAD_BEEF", K::hexNumber, T::numberBase, 0.86, "0x-prefixed hex number (9 digits)"},
        {"0b1010", K::binaryNumber, T::numberBase, 0.86, "0b-prefixed binary number"},
        {"f47ac10b-58cc-4372-a567-0e02b2c3d479", K::uniqueID, T::uuid, 0.7, "UUID v4 — decode version and variant"},
        {"018f3c1e-7b2a-7c3d-8e4f-5a6b7c8d9e0f", K::uniqueID, T::uuid, 0.9, "UUID v7 — created 2024-05-03 01:43"},
        {"c232ab00-9414-11ec-b3c8-9f6bdeced846", K::uniqueID, T::uuid, 0.9, "UUID v1 — created 2022-02-22 19:22"},
        {"{F47AC10B-58CC-4372-A567-0E02B2C3D479}", K::uniqueID, T::uuid, 0.7, "UUID v4 — decode version and variant"},
        {"urn:uuid:018f3c1e-7b2a-7c3d-8e4f-5a6b7c8d9e0f", K::uniqueID, T::uuid, 0.9,
         "UUID v7 — created 2024-05-03 01:43"},
        {"00000000-0000-0000-0000-000000000000", K::uniqueID, T::uuid, 0.7, "Nil UUID — decode version and variant"},
        // A version-7 nibble without the standard variant is an NCS UUID: no version, no time.
        {"018f3c1e-7b2a-7c3d-4e4f-5a6b7c8d9e0f", K::uniqueID, T::uuid, 0.7,
         "UUID (NCS) — decode version and variant"},
        {"01ARZ3NDEKTSV4RRFFQ69G5FAV", K::uniqueID, T::uuid, 0.85, "ULID — created 2016-07-30 23:54"},
        // The ULID window: just after 2000-01-01 and just before now plus 366 days.
        {"00VHND15K028T5CY4GNF6YY4HM", K::uniqueID, T::uuid, 0.85, "ULID — created 2000-01-01 00:01"},
        {"01MB9V2HD028T5CY4GNF6YY4HM", K::uniqueID, T::uuid, 0.85, "ULID — created 2027-01-01 23:59"},
        {"https://example.com/search?q=a&page=2", K::url, T::url, 0.85, "URL with 2 query parameters"},
        {"https://example.com/search?q=a", K::url, T::url, 0.85, "URL with 1 query parameter"},
        {"rwxr-xr-x", K::permissions, T::permissions, 0.84, "rwx permission string — Unix file mode"},
        {"755", K::permissions, T::permissions, 0.3, "Octal digits — maybe a chmod mode"},
        {"0644", K::permissions, T::permissions, 0.3, "Octal digits — maybe a chmod mode"},
        {"<!DOCTYPE html><html><body></body></html>", K::htmlDocument, T::web, 0.88,
         "HTML document — beautify or minify"},
        {"<?xml version=\"1.0\"?><!-- c --><catalog id=\"1\"><item/></catalog>", K::xml, T::xml, 0.9,
         "Well-formed XML (root <catalog>)"},
        {"<p>one<br>two</p>", K::htmlDocument, T::web, 0.6, "Markup fragment — beautify as HTML"},
        {"caf%C3%A9%20au%20lait", K::percentEncoded, T::url, 0.8, "Contains %XX escapes — URL-encoded text"},
        {"2024-03-01T12:00:00Z", K::dateString, T::timestamp, 0.8, "Date/time string — convert to epoch"},
        {"SELECT id, name FROM users WHERE id = 1", K::sql, T::sql, 0.82, "SELECT statement — SQL"},
        {"with recent as (select * from t) select * from recent", K::sql, T::sql, 0.82, "WITH statement — SQL"},
        {"a\u200Bb", K::invisibles, T::stringInspector, 0.8, "1 invisible character (U+200B)"},
        {"a\u00AD b\u200Bc", K::invisibles, T::stringInspector, 0.8, "2 invisible characters (U+00AD)"},
        {"SGVsbG8sIHdvcmxkIQ==", K::base64, T::base64, 0.75, "Base64 that decodes to readable text (13 characters)"},
        {"&lt;b&gt;bold&lt;/b&gt;", K::htmlEntities, T::html, 0.7, "Contains HTML entity references (&lt; &amp; …)"},
        {"name: app\nversion: 2\nitems:\n  - a\n  - b", K::yaml, T::yaml, 0.68,
         "Multi-line key: value structure — YAML"},
        {"id,name,age\n1,Ann,30\n2,Bob,41", K::csv, T::csv, 0.66, "3 columns × 3 rows, “,”-separated"},
        {"id\tname\n1\tAnn\n\n2\tBob", K::csv, T::csv, 0.66, "2 columns × 3 rows, tab-separated"},
        {"id;name;age\n1;Ann;30\n2;Bob;41", K::csv, T::csv, 0.66, "3 columns × 3 rows, “;”-separated"},
        {R"(say \"hi\"\n)", K::escaped, T::escape, 0.62, "String with backslash escapes (\\n, \\\", \\u…)"},
        {"# Title\n\nSome text with a [link](https://example.com).", K::markdown, T::markdown, 0.6,
         "Headings, links or code fences — Markdown"},
    });
}

TEST(ToolDetectorBaseRules, GuardsRefuse) {
    ScopedTimeZone zone("UTC");
    expectAbsent({
        {"0x", K::hexNumber, T::numberBase},
        {"0x12g", K::hexNumber, T::numberBase},
        {"0b102", K::binaryNumber, T::numberBase},
        {"1755", K::permissions, T::permissions},
        {"75", K::permissions, T::permissions},
        {"SELECT 1", K::sql, T::sql},
        {"Hello world", K::invisibles, T::stringInspector},
        {"say \\\"hi\\\"\nand \\n more", K::escaped, T::escape},  // a line feed in it
        {"\\n\\t", K::escaped, T::escape},                        // five characters or fewer
        {"\\n only one", K::escaped, T::escape},
        {"{\"a\": 1", K::jsonTable, T::jsonTable},
        {"123456789", K::unixTimestamp, T::timestamp},   // nine digits are always too early
        {"99999999999", K::unixTimestamp, T::timestamp},  // 5138: beyond 50 years after now
        {"01arz3ndektsv4rrffq69g5fav", K::uniqueID, T::uuid},  // a ULID is only taken upper-case
        {"00VHNCZB0028T5CY4GNF6YY4HM", K::uniqueID, T::uuid},  // exactly 2000-01-01 00:00
        {"01MB9V4C0028T5CY4GNF6YY4HM", K::uniqueID, T::uuid},  // exactly now plus 366 days
    });
}

std::string repeated(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// The line-based rules see every line break of the splitting set, not only
// LF; the invisibles are found wherever they sit in long printable runs; the
// hex rule's character limit counts a CR LF pair as one character.
TEST(ToolDetectorBaseRules, LineBreaksLongRunsAndCharacterLimits) {
    ScopedTimeZone zone("UTC");
    expectRows({
        {"id,name,age\r1,Ann,30\r2,Bob,41", K::csv, T::csv, 0.66, "3 columns × 3 rows, “,”-separated"},
        {"id,name,age\v1,Ann,30\f2,Bob,41", K::csv, T::csv, 0.66, "3 columns × 3 rows, “,”-separated"},
        {"id,name,age\u00851,Ann,30\u20292,Bob,41", K::csv, T::csv, 0.66, "3 columns × 3 rows, “,”-separated"},
        {"# Title\u2028\u2028Some text with a [link](https://example.com).", K::markdown, T::markdown, 0.6,
         "Headings, links or code fences — Markdown"},
        {"name: a\rkind: b\rsize: c", K::yaml, T::yaml, 0.68, "Multi-line key: value structure — YAML"},
        {std::string(100, 'a') + "\u200B" + std::string(63, 'b') + "\x01" + std::string(200, 'c'), K::invisibles,
         T::stringInspector, 0.8, "2 invisible characters (U+200B)"},
        {std::string(127, 'a') + "\x7F" + std::string(64, 'b') + "\u00AD", K::invisibles, T::stringInspector, 0.8,
         "2 invisible characters (U+007F)"},
        {std::string(64, 'a') + "\x0B" + std::string(64, 'b'), K::invisibles, T::stringInspector, 0.8,
         "1 invisible character (U+000B)"},
        {"\x01" + std::string(63, 'a') + repeated(std::string(10, 'b') + "\x02" + std::string(53, 'c'), 3) + "\x03",
         K::invisibles, T::stringInspector, 0.8, "5 invisible characters (U+0001)"},
        {repeated("41", 50'000), K::hexText, T::hex, 0.72, "Hex bytes that decode to text"},
        // 120,000 bytes, 99,999 characters once the last CR LF is trimmed.
        {repeated("4141\r\n", 20'000), K::hexText, T::hex, 0.72, "Hex bytes that decode to text"},
    });
    expectAbsent({
        {repeated("41", 50'001), K::hexText, T::hex},
        {std::string(200, 'a') + "\t" + std::string(200, 'b') + "\n" + std::string(70, 'c'), K::invisibles,
         T::stringInspector},
    });
}

TEST(ToolDetectorBaseRules, SQLCompanionsAndTokenising) {
    struct {
        std::string_view text;
        bool sql;
    } rows[] = {
        {"SELECT id FROM users", true},
        {"select the best from here", true},
        {"INSERT INTO t VALUES (1)", true},
        {"INSERT t VALUES (1)", false},
        {"UPDATE t SET a = 1", true},
        {"DELETE FROM t", true},
        {"CREATE INDEX i ON t (a)", true},
        {"CREATE USER bob", false},
        {"ALTER TABLE t ADD c int", true},
        {"DROP VIEW v", true},
        {"SHOW TABLES", false},
        {"", false},
        {"12345", false},
        {"SELECT 'unterminated FROM t", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ToolDetector::looksLikeSQL(row.text), row.sql) << row.text;
    }
    // Words are runs of letters and "_": a leading number is no word, so the keyword still
    // leads, and the reason names only the letters at the very start (none here).
    EXPECT_TRUE(ToolDetector::looksLikeSQL("1 SELECT a FROM t"));
    auto detections = ToolDetector::rank("1 SELECT a FROM t", now, 100);
    const Detection* d = find(detections, K::sql, T::sql);
    ASSERT_NE(d, nullptr) << describe(detections);
    EXPECT_EQ(d->reason, " statement — SQL");
    std::string longSQL = "SELECT a FROM t WHERE b = 'x" + std::string(500'000, 'x') + "'";
    EXPECT_FALSE(ToolDetector::looksLikeSQL(longSQL));
}

TEST(ToolDetectorJSON, ObjectArrayTableAndLenient) {
    auto object = ToolDetector::rank(R"({"a": 1})", now, 100);
    ASSERT_GE(object.size(), 3u) << describe(object);
    EXPECT_EQ(object[0], Detection(K::json, T::json, 0.95, "Valid JSON object with 1 key", R"({"a": 1})"));
    EXPECT_EQ(object[1].tool, T::jsonTypes);
    EXPECT_DOUBLE_EQ(object[1].confidence, 0.42);
    EXPECT_EQ(object[1].reason, "Generate Swift or TypeScript types from this JSON");
    EXPECT_EQ(object[2].tool, T::jsonPath);
    EXPECT_DOUBLE_EQ(object[2].confidence, 0.4);
    EXPECT_EQ(object[2].reason, "Query it with JSONPath");

    auto numbers = ToolDetector::rank("[1, 2]", now, 100);
    ASSERT_GE(numbers.size(), 2u) << describe(numbers);
    EXPECT_EQ(numbers[0].reason, "Valid JSON array with 2 items");
    EXPECT_EQ(numbers[1].tool, T::jsonPath);
    EXPECT_EQ(find(numbers, K::jsonTable, T::jsonTable), nullptr);

    auto one = ToolDetector::rank("[1]", now, 100);
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(one[0].reason, "Valid JSON array with 1 item");

    auto table = ToolDetector::rank(R"([{"id": 1, "name": "a"}, {"id": 2, "name": "b"}])", now, 100);
    std::vector<T> tools;
    for (const auto& d : table) tools.push_back(d.tool);
    ASSERT_GE(tools.size(), 4u) << describe(table);
    EXPECT_EQ((std::vector<T>{tools[0], tools[1], tools[2], tools[3]}),
              (std::vector<T>{T::json, T::jsonTable, T::csv, T::jsonPath}));
    EXPECT_EQ(table[1].reason, "Array of 2 objects with shared keys — view as a table");
    EXPECT_EQ(table[2].reason, "Export the objects as CSV");

    // Only lenient parsing reads it: the lenient detection, no types, no JSONPath.
    auto lenient = ToolDetector::rank("{a: 1, 'b': 2,}", now, 100);
    EXPECT_EQ(find(lenient, K::json, T::jsonTypes), nullptr) << describe(lenient);
    EXPECT_EQ(find(lenient, K::json, T::jsonPath), nullptr);
}

// Strict JSON over several lines: the YAML detection follows the YAML
// test's own answer, which reads such a text as one flow collection.
TEST(ToolDetectorJSON, YAMLDetectionOfJSONTexts) {
    const struct {
        std::string text;
        bool yaml;
    } rows[] = {
        {"[\n{\"a\": 1},\n{\"b\": 2}\n]", true},
        {"[\n{\"a\": 1},\n{}\n]", false},
        {"[\n1,\n2\n]", false},
        {"[\n[{\"a\": 1}],\n{\"b\": 1}\n]", false},
        {"[\n]", false},
        {"{\n\"a\": 1,\n\"b\": 2,\n\"c\": 3\n}", true},
        {"{\n\"a\": 1,\n\"b\": 2\n}", false},
        {"{\n\"a\": {\"x\": 1},\n\"b\": 2\n}", true},
        {"{\n\"a\": {},\n\"b\": []\n}", false},
        {"{\n\"a b\": 1,\n\"c\": 2,\n\"d\": 3\n}", false},
        {"{\n\"a\\u0020b\": 1,\n\"c\": 2,\n\"d\": 3\n}", false},
        {"{\n\"\": 1,\n\"c\": 2,\n\"d\": 3\n}", false},
        {"{\n\"a\": 1,\n\"a\": 2,\n\"b\": 3\n}", false},  // a duplicate key
        {"[\n{\"k\": \"x, y # z: ]\"},\n{\"l\": \"}\"}\n]", true},
        {"[\r\n{\"a\": \"\\\"\"},\r\n{\"b\": null}\r\n]", true},
        {"{\"a\": 1, \"b\": 2, \"c\": 3}\n", false},  // one line once trimmed
        // A whole JSON container on the first line, then more lines.
        {"{\"a\": {\"x\": 1}, \"b\": 2}\n{\"c\": 3}", false},
        {"[{\"a\": 1}]  \r\n\t  [{\"b\": 1}]", false},
        {"{\"a\": \"x # y\", \"b\": [1]}\n{\"c\": 3}", false},
        {"{\"a\": 1, \"b\": 2, \"c\": 3}\n...", true},  // the document end marker
        {"{\"a\": 1, \"b\": 2, \"c\": 3}\n# a comment", false},  // one content line
        {"{\"a\": 1, \"b\": 2, \"c\": 3}\n...\n{\"d\": 4}", false},
        {"{\"a\": 1, \"b\": 2,\n\"c\": 3}\n{\"d\": 4}", false},  // the first line is no whole container
        {"{a: 1,\n b: 2, c: 3}", true},
        {"{a: {x: 1},\n b: 2}", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        auto detections = ToolDetector::rank(row.text, now, 100);
        EXPECT_EQ(find(detections, K::yaml, T::yaml) != nullptr, row.yaml) << describe(detections);
        EXPECT_EQ(ClipboardDetector::looksLikeYAML(Unicode::trimmed(row.text)), row.yaml);
    }
}

TEST(ToolDetectorRank, SizeGateTrimmingAndLimits) {
    std::string exact = "[" + std::string(1'000'000 - 3, ' ') + "1]";
    ASSERT_EQ(exact.size(), 1'000'000u);
    auto examined = ToolDetector::rank(exact, now, 5);
    ASSERT_FALSE(examined.empty());
    EXPECT_EQ(examined[0].kind, K::json);
    EXPECT_EQ(examined[0].text, "[" + std::string(1'000'000 - 3, ' ') + "1]");
    EXPECT_TRUE(ToolDetector::rank(exact + " ", now, 5).empty());

    EXPECT_TRUE(ToolDetector::rank(" \t\r\n \u00A0 ", now, 5).empty());
    EXPECT_TRUE(ToolDetector::rank("", now, 5).empty());

    auto padded = ToolDetector::rank("  \n0xff\t\n", now, 5);
    ASSERT_FALSE(padded.empty());
    EXPECT_EQ(padded[0].text, "0xff");

    EXPECT_TRUE(ToolDetector::rank("1700000000", now, 0).empty());
    EXPECT_TRUE(ToolDetector::rank("1700000000", now, -1).empty());
    auto best = ToolDetector::rank("1700000000", now, 1);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].kind, K::unixTimestamp);
}

TEST(ToolDetectorRank, OneDetectionPerToolAndStableTies) {
    // URL (0.85) and percent-encoded (0.8) both suggest the URL tool: only the first survives.
    auto url = ToolDetector::rank("https://example.com/?q=caf%C3%A9", now, 100);
    std::size_t urlTools = 0;
    for (const auto& d : url) urlTools += d.tool == T::url;
    EXPECT_EQ(urlTools, 1u) << describe(url);
    ASSERT_FALSE(url.empty());
    EXPECT_EQ(url[0].kind, K::url);

    // A base rule (percent-encoded, 0.8) and a pack rule (punycode in a link, 0.8)
    // at equal confidence keep rule order.
    auto tie = ToolDetector::rank("http://xn--bcher-kva.example/caf%C3%A9", now, 100);
    std::vector<K> order;
    for (const auto& d : tie)
        if (d.confidence == 0.8) order.push_back(d.kind);
    EXPECT_EQ(order, (std::vector<K>{K::percentEncoded, K::punycode})) << describe(tie);

    for (const auto& text : {std::string(R"([{"id": 1}, {"id": 2}])"), std::string("1700000000")}) {
        auto all = ToolDetector::rank(text, now, 100);
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i].tool, all[j].tool) << text;
            if (i > 0) {
                EXPECT_GE(all[i - 1].confidence, all[i].confidence) << text;
            }
        }
    }
}

TEST(ToolDetectorPackRules, KindsConfidencesAndReasons) {
    const std::string salted = "U2FsdGVkX1" + std::string(22, 'A');
    std::string bigSerialized = "s:300000:\"" + std::string(300'000, 'a') + "\";";
    expectRows({
        {"$2b$10$N9qo8uLOickgx2ZMRZoMyeIjZAgcfl7p92ldGxad68LJZdL17lhWy", K::bcrypt, T::bcrypt, 0.97,
         "bcrypt hash (cost 10) — verify a password"},
        {"otpauth://totp/Example:alice?secret=JBSWY3DPEHPK3PXP&issuer=Example", K::otpauth, T::totp, 0.97,
         "otpauth:// link for TOTP codes"},
        {"otpauth://hotp/Example:alice?secret=JBSWY3DPEHPK3PXP&counter=3", K::otpauth, T::totp, 0.97,
         "otpauth:// link for HOTP codes"},
        {"otpauth://totp/Example?issuer=Example", K::otpauth, T::totp, 0.8,
         "otpauth:// link — one-time password setup"},
        {salted, K::opensslEncrypted, T::aes, 0.93, "Base64 starting “Salted__” — OpenSSL enc ciphertext"},
        {"U2FsdGVkX1" + std::string(11, 'A') + "\n" + std::string(11, 'A'), K::opensslEncrypted, T::aes, 0.93, ""},
        {"10.0.0.0/8", K::cidr, T::cidr, 0.88, "IPv4 CIDR block /8 — subnet details"},
        {"2001:db8::/32", K::cidr, T::cidr, 0.88, "IPv6 CIDR block /32 — subnet details"},
        {"10.0.0.0/8\n  192.168.0.0/16\n\n172.16.0.0/12", K::cidr, T::cidr, 0.8,
         "3 CIDR blocks — summarise and compare"},
        {"xn--bcher-kva.example", K::punycode, T::punycode, 0.88, "Punycode (xn--) domain — decode to Unicode"},
        {"https://xn--bcher-kva.example/", K::punycode, T::punycode, 0.8, ""},
        {"Mozilla/5.0 (X11; Linux x86_64; rv:120.0) Gecko/20100101 Firefox/120.0", K::userAgent, T::userAgent, 0.92,
         "Browser User-Agent string"},
        {"Mozilla/5.0 (X11; Linux x86_64) Firefox/120.0\n\nMozilla/5.0 (Windows NT 10.0) Chrome/120.0", K::userAgent,
         T::userAgent, 0.92, "2 User-Agent strings"},
        {"YnBsaXN0MDDRAQJTa2V5VXZhbHVlCAsPAAAAAAAAAQEAAAAAAAAAAwAAAAAAAAAAAAAAAAAAABU=", K::plist, T::plistJson, 0.93,
         "Base64 of a binary property list (bplist00)"},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\"><dict><key>a</key>"
         "<string>b</string></dict></plist>",
         K::plist, T::plistJson, 0.93, "XML property list — convert to JSON"},
        {R"(a:1:{s:1:"a";i:1;})", K::phpSerialized, T::phpSerialize, 0.92, "PHP serialize() data — unserialize to JSON"},
        {R"(a:1:{s:9:"a";i:1;})", K::phpSerialized, T::phpSerialize, 0.6, ""},
        {bigSerialized, K::phpSerialized, T::phpSerialize, 0.6, ""},
        {"['a' => 1, 'b' => [2, 3]]", K::phpArray, T::phpJson, 0.86, "PHP array literal — convert to JSON"},
        {"array('a' => )", K::phpArray, T::phpJson, 0.55, ""},
        {"# settings\nAPI_KEY=abc\nexport DEBUG=1\n", K::dotenv, T::iniJson, 0.84, ".env file with 2 variables"},
        {"[server]\nhost = localhost\nmode = fast", K::ini, T::iniJson, 0.74,
         "[section] headers with key = value lines — INI"},
        {"[server]\nhost = \"localhost\"\nport = 8080", K::toml, T::tomlJson, 0.8,
         "[table] headers with key = value lines — TOML"},
        {"users[2]{id,name}:\n  1,Ann\n  2,Bob", K::toon, T::jsonToon, 0.85,
         "TOON header (name[count]{fields}:) — convert to JSON"},
        {"a=1&b=2&c=", K::queryString, T::jsonQuery, 0.82, "Query string with 3 parameters — convert to JSON"},
        {"?a=1&b=2", K::queryString, T::jsonQuery, 0.82, "Query string with 2 parameters — convert to JSON"},
        {"{\"a\":1}\n{\"a\":2}\n\n{\"a\":3}", K::ndjson, T::jsonLines, 0.88, "JSON Lines — 3 JSON values, one per line"},
        {R"("{\"a\": [1, 2]}")", K::jsonString, T::jsonStringify, 0.88, "JSON wrapped in a string literal — parse it"},
        {"background: linear-gradient(90deg, red, blue)", K::cssGradient, T::cssGradient, 0.9,
         "CSS gradient — edit visually"},
        {"transition: all 1s cubic-bezier(0.1, 0.7, 1.0, 0.1)", K::cubicBezier, T::cubicBezier, 0.9,
         "cubic-bezier() timing function — edit the curve"},
        {"Box-Shadow: 0 0 4px #000", K::boxShadow, T::boxShadow, 0.85, "box-shadow declaration — edit the layers"},
        {"<script type=\"application/ld+json\">{}</script>", K::jsonLD, T::jsonLD, 0.92,
         "JSON-LD <script> block — structured data"},
        {R"({"@context": "https://schema.org", "@type": "Person"})", K::jsonLD, T::jsonLD, 0.9, "schema.org JSON-LD"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>", K::svg, T::svgRaster, 0.8,
         "SVG markup — render to PNG"},
        // The markers after many quotes or tags of other names.
        {R"({"name": "@context", "x": {"y": "z"}, "@context": "https://Schema.org"})", K::jsonLD, T::jsonLD, 0.9,
         "schema.org JSON-LD"},
        {"<!-- <s> <sv> --><svg><rect/></svg>", K::svg, T::svgRaster, 0.8, "SVG markup — render to PNG"},
        {"... --- ...", K::morse, T::morse, 0.8, "3 Morse groups — decode to text"},
        {"--- --- --- ---", K::morse, T::morse, 0.8, "4 Morse groups — decode to text"},
        {"01001000 01101001", K::binaryText, T::textBinary, 0.8, "Groups of 8 bits — decode to text"},
        {"PT1H30M", K::isoDuration, T::duration, 0.86, ""},
        {"1.2.3-beta.1", K::semver, T::semver, 0.6, ""},
        {"1.2.3\n2.0.0-beta.1", K::semver, T::semver, 0.78, ""},
        {"XIV", K::romanNumeral, T::romanNumerals, 0.55, ""},
        {"1.5 GB", K::dataSize, T::dataSize, 0.7, ""},
    });
}

TEST(ToolDetectorPackRules, GuardsRefuse) {
    expectAbsent({
        {"$2b$10$N9qo8uLOickgx2ZMRZoMy eIjZAgcfl7p92ldGxad68LJZdL17lhWy", K::bcrypt, T::bcrypt},
        {"U2FsdGVkX1" + std::string(21, 'A'), K::opensslEncrypted, T::aes},  // 31 characters
        {"U2FsdGVkX1" + std::string(11, 'A') + "\r\n" + std::string(11, 'A'), K::opensslEncrypted, T::aes},
        {"10.0.0.0/8 extra", K::cidr, T::cidr},
        {"300.0.0.0/8", K::cidr, T::cidr},
        {"bücher.xn--p1ai", K::punycode, T::punycode},
        {"xn--" + std::string(2'045, 'a'), K::punycode, T::punycode},  // 2,049 characters
        {"Mozilla/5.0 (X11)\ncurl/8.0", K::userAgent, T::userAgent},
        {"API_KEY=abc", K::dotenv, T::iniJson},
        {R"({"@context: x": 1, "s": "schema.org"})", K::jsonLD, T::jsonLD},
        {R"({"x@context": 1, "s": "schema.org"})", K::jsonLD, T::jsonLD},
        {"<!-- svg --><a></a>", K::svg, T::svgRaster},
        {"API_KEY=abc\nlower=1", K::dotenv, T::iniJson},
        {"[server]\nhost localhost", K::ini, T::iniJson},
        {"a=1", K::queryString, T::jsonQuery},
        {"?a=1&&b=2", K::queryString, T::jsonQuery},
        {"https://x.example/?a=1&b=2", K::queryString, T::jsonQuery},
        {"{\n  \"a\": 1\n}", K::ndjson, T::jsonLines},
        {"{\"a\":1}\nnot json", K::ndjson, T::jsonLines},
        {R"("plain")", K::jsonString, T::jsonStringify},
        {"--- --- ---", K::morse, T::morse},
        {"color: red", K::boxShadow, T::boxShadow},
    });
    // 4,001 characters on one line: the CSS patterns are not tried.
    std::string longGradient = "linear-gradient(" + std::string(3'985, 'a');
    ASSERT_EQ(longGradient.size(), 4'001u);
    expectAbsent({{longGradient, K::cssGradient, T::cssGradient}});
}

TEST(ToolDetectorPackRules, Helpers) {
    EXPECT_EQ(ToolDetector::cidrReason("192.168.1.0/24"), "IPv4 CIDR block /24 — subnet details");
    EXPECT_EQ(ToolDetector::cidrReason("192.168.1.0"), std::nullopt);
    std::string many;
    for (int i = 0; i < 2'001; ++i) many += "10.0.0.0/8\n";
    EXPECT_EQ(ToolDetector::cidrReason(many), std::nullopt);
    EXPECT_EQ(ToolDetector::dotenvReason("A=1\n\n# x\nB_2=\n"), ".env file with 2 variables");
    EXPECT_EQ(ToolDetector::dotenvReason("A=1\n2B=1"), std::nullopt);
    EXPECT_EQ(ToolDetector::jsonLinesCount("[1]\n[2]"), 2u);
    EXPECT_EQ(ToolDetector::jsonLinesCount("[1]"), std::nullopt);
    // Only the first twenty lines are parsed; the count covers all of them.
    std::string lines;
    for (int i = 0; i < 20; ++i) lines += "{\"i\":1}\n";
    lines += "{broken\n";
    EXPECT_EQ(ToolDetector::jsonLinesCount(lines), 21u);
}

// Texts shaped to make a backtracking engine run for minutes. The work is
// counted in the engine's own steps, the same on every machine: a search
// over a run of line breaks backtracks past any fixed bound, so the
// detector's deadline is what stops it and its rule yields nothing; a header
// and key over a run of spaces is found within a small bound, so the rule
// does not depend on how fast the machine is.
TEST(ToolDetectorAdversarial, LongRunsOfWhiteSpaceEndInTime) {
    using ToolDetector::PatternID;
    constexpr std::int32_t bound = 100;  // a million saved states
    const auto search = [](PatternID id, std::string_view text) {
        return ToolDetector::pattern(id)->firstMatch(text, RegexRunLimits::withWorkBudget(bound));
    };
    const std::string spaced = "x" + std::string(200'000, '\n') + "y";
    for (PatternID id : {PatternID::sectionHeader, PatternID::keyValue})
        EXPECT_EQ(search(id, spaced).status, RegexStatus::timedOut) << static_cast<int>(id);
    auto detections = ToolDetector::rank(spaced, now, 5);
    EXPECT_EQ(find(detections, K::ini, T::iniJson), nullptr);
    EXPECT_EQ(find(detections, K::toml, T::tomlJson), nullptr);

    const std::string header = "[a]\n" + std::string(200'000, ' ') + "\nkey = 1";
    for (PatternID id : {PatternID::sectionHeader, PatternID::keyValue, PatternID::typedValue}) {
        const auto found = search(id, header);
        EXPECT_EQ(found.status, RegexStatus::completed) << static_cast<int>(id);
        EXPECT_TRUE(found.match.has_value()) << static_cast<int>(id);
    }
}

}  // namespace
}  // namespace tinkerdesk
