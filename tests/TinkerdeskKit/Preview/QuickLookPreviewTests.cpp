/*
 * Checks how a file's bytes become a preview: a chip line with kind, size and counts, and a body
 * that holds code, certificates, a decoded token or a failure text. The kind is found from the
 * extension or MIME type, and the stated file size then decides between parsing the whole content
 * and showing only a head of it. Long code is cut a second time for display, at 1,500,000 UTF-16
 * units. Most tests go through the preview helper, which passes the same fixed time to the
 * builder.
 */
#include "TinkerdeskKit/Preview/QuickLookPreview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Certificates/DERTestSupport.h"
#include "TinkerdeskKit/Certificates/CertificateReport.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {
namespace {

using Result = QuickLookPreviewResult;
using Kind = QuickLookFileKind;
// A fixed instant, also given to CertificateTool::decode for the expected values, so that both
// sides work with the same time and the results do not depend on the day of the run.
const std::chrono::system_clock::time_point now{std::chrono::seconds{1'767'225'600}};

// A negative fileSize means the bytes are the whole file. Passing a larger size acts out a big
// file of which just these bytes were read.
Result preview(std::string_view bytes, Kind kind, std::int64_t fileSize = -1) {
    return QuickLookPreview::build(bytesOf(bytes), fileSize < 0 ? static_cast<std::int64_t>(bytes.size()) : fileSize,
                                   kind, now);
}

// std::get throws when the body holds another alternative, which fails the test. The reference
// points into the result, so a temporary result may be used only within the same statement.
const QuickLookCode& codeOf(const Result& result) { return std::get<QuickLookCode>(result.body); }

// The chip with "%" standing for the size text of the bytes.
std::string sized(std::string_view chip, std::string_view bytes) {
    std::string text(chip);
    // The chip must contain a "%": without one, find returns npos and replace throws.
    text.replace(text.find('%'), 1, QuickLookPreview::byteCount(static_cast<std::int64_t>(bytes.size())));
    return text;
}

// The block ends with a line feed, so several can be joined into a bundle by plain concatenation.
std::string pem(const Bytes& der) {
    return "-----BEGIN CERTIFICATE-----\n" + Base64Tool::encode(der) + "\n-----END CERTIFICATE-----\n";
}

// The rows stand in the order of allQuickLookFileKinds(), since both are read with the same index.
// The size is asserted first so that the index cannot run past either of them.
TEST(QuickLookFileKind, TableAndRawValues) {
    const struct {
        Kind kind;
        std::string_view rawValue, label;
        Tool tool;
        SyntaxLanguage language;
    } rows[] = {
        {Kind::json, "json", "JSON", Tool::json, SyntaxLanguage::json},
        {Kind::jsonLines, "jsonLines", "JSON Lines", Tool::json, SyntaxLanguage::json},
        {Kind::geoJSON, "geoJSON", "GeoJSON", Tool::json, SyntaxLanguage::json},
        {Kind::yaml, "yaml", "YAML", Tool::yaml, SyntaxLanguage::yaml},
        {Kind::certificate, "certificate", "Certificate", Tool::certificate, SyntaxLanguage::plain},
        {Kind::jwt, "jwt", "JWT", Tool::jwt, SyntaxLanguage::json},
    };
    ASSERT_EQ(allQuickLookFileKinds().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& r = rows[i];
        EXPECT_EQ(allQuickLookFileKinds()[i], r.kind);
        EXPECT_EQ(rawValue(r.kind), r.rawValue);
        EXPECT_EQ(quickLookFileKindFromRawValue(r.rawValue), r.kind);
        EXPECT_EQ(label(r.kind), r.label);
        EXPECT_EQ(tool(r.kind), r.tool);
        EXPECT_EQ(language(r.kind), r.language);
    }
    // Raw values are matched by exact case, unlike file extensions: "json" is known, the label
    // "JSON" is not.
    EXPECT_EQ(quickLookFileKindFromRawValue("JSON"), std::nullopt);
}

TEST(QuickLookFileKind, DetectionByExtensionThenMIMEType) {
    // Extensions and MIME types match in any letter case. The type counts only when the extension
    // is unknown or empty, so "txt" with application/geojson is GeoJSON while "json" with a
    // certificate type stays JSON. "..json" loses one dot and leaves ".json", which matches
    // nothing.
    const struct {
        std::string_view extension;
        std::optional<std::string_view> type;
        std::optional<Kind> kind;
    } cases[] = {
        {"JSON", std::nullopt, Kind::json},
        {".Json", std::nullopt, Kind::json},
        {"yml", std::nullopt, Kind::yaml},
        {".yml", std::nullopt, Kind::yaml},
        {"jsonc", std::nullopt, Kind::json},
        {"json5", std::nullopt, Kind::json},
        {"NDJSON", std::nullopt, Kind::jsonLines},
        {"jsonl", std::nullopt, Kind::jsonLines},
        {"geojson", std::nullopt, Kind::geoJSON},
        {"crt", std::nullopt, Kind::certificate},
        {"DER", std::nullopt, Kind::certificate},
        {"cert", std::nullopt, Kind::certificate},
        {"jwt", std::nullopt, Kind::jwt},
        {"..json", std::nullopt, std::nullopt},  // one leading dot only
        {"txt", "application/geojson", Kind::geoJSON},
        {"txt", "application/geo+json", Kind::geoJSON},
        {"", "application/x-ndjson", Kind::jsonLines},
        {"", "application/jsonl", Kind::jsonLines},
        {"", "text/json-lines", Kind::jsonLines},
        {"", "Application/JSON", Kind::json},
        {"", "application/yaml", Kind::yaml},
        {"", "application/x-x509-ca-cert", Kind::certificate},
        {"", "application/pkix-cert", Kind::certificate},
        {"", "application/x-pem-file", Kind::certificate},
        {"", "application/jwt", Kind::jwt},
        {"json", "application/x-x509-ca-cert", Kind::json},  // the extension wins
        {"txt", "text/plain", std::nullopt},
        {"txt", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.extension) + " " + std::string(c.type.value_or("-")));
        EXPECT_EQ(detectQuickLookKind(c.extension, c.type), c.kind);
    }
}

TEST(QuickLookPreview, ByteCountAndGroupedCount) {
    // Units are powers of 1000. KB has no decimals, larger units have one, and a trailing ".0" is
    // dropped. Halves round up: 1,500 gives 2 KB and 1,250,000 gives 1.3 MB. 999,999 stays in KB
    // as 1000 KB, whereas 999,950,000, which would round to 1000.0 MB, moves on to 1 GB. TB is the
    // last unit, hence 1500 TB.
    const std::pair<std::int64_t, std::string_view> sizes[] = {
        {0, "0 bytes"},           {1, "1 byte"},          {2, "2 bytes"},          {999, "999 bytes"},
        {-1, "-1 bytes"},         {1000, "1 KB"},         {1499, "1 KB"},          {1500, "2 KB"},
        {262'144, "262 KB"},      {999'499, "999 KB"},    {999'999, "1000 KB"},    {1'000'000, "1 MB"},
        {1'250'000, "1.3 MB"},    {1'249'999, "1.2 MB"},  {7'200'000, "7.2 MB"},   {999'949'999, "999.9 MB"},
        {999'950'000, "1 GB"},    {2'000'000'000, "2 GB"}, {1'000'000'000'000, "1 TB"}, {1'500'000'000'000'000, "1500 TB"},
    };
    for (const auto& [n, text] : sizes) EXPECT_EQ(QuickLookPreview::byteCount(n), text) << n;

    const std::string nbsp = "\u00A0";
    // Groups are joined by a no-break space, so a number is not split across lines. The sign is
    // not a digit: -999 gets no separator. INT64_MIN has no positive counterpart in 64 bits, so
    // its digits cannot be had by simply negating it.
    const std::pair<std::int64_t, std::string> counts[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1" + nbsp + "000"},
        {-999, "-999"},
        {-1'234'567, "-1" + nbsp + "234" + nbsp + "567"},
        {123'456, "123" + nbsp + "456"},
        {INT64_MIN, "-9" + nbsp + "223" + nbsp + "372" + nbsp + "036" + nbsp + "854" + nbsp + "775" + nbsp + "808"},
    };
    for (const auto& [n, text] : counts) EXPECT_EQ(QuickLookPreview::groupedCount(n), text) << n;
}

TEST(QuickLookPreview, ReindentJSON) {
    // The function lays out text without parsing it, because a head may stop anywhere. In the
    // cut-off case "[" sets depth 1 and "{" depth 2, so "k" is indented by four blanks and the
    // unfinished "tru" is copied as it stands. Brackets, commas and colons inside strings are left
    // alone, and an escaped quote does not end a string.
    const struct {
        std::string_view text;
        std::string_view expected;
    } cases[] = {
        {"", ""},
        {R"({"a":[],"b":{ }})", "{\n  \"a\": [],\n  \"b\": {}\n}"},
        {R"({"a,b:c":"x\"y,z"})", "{\n  \"a,b:c\": \"x\\\"y,z\"\n}"},
        {R"(["a\\",1])", "[\n  \"a\\\\\",\n  1\n]"},
        {"[1,{\"k\":tru", "[\n  1,\n  {\n    \"k\": tru"},  // cut off anywhere
        {"[\u3000]", "[]"},                                  // any White_Space before the closer
        {"[\u00A0 1]", "[\n  \u00A01\n]"},                   // outside that, only ASCII blanks go
        {"]]}x", "\n]\n]\n}x"},                              // closers never drive the depth below 0
        {"\"unterminated, {", "\"unterminated, {"},
        {"{\n\t\"a\" :\r\n 1 }", "{\n  \"a\": 1\n}"},
        {"[[],[[]]]", "[\n  [],\n  [\n    []\n  ]\n]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(QuickLookPreview::reindentJSON(c.text, "  "), c.expected);
    }
    // The second argument is the text for one level of depth, repeated per level, not a number of
    // blanks.
    EXPECT_EQ(QuickLookPreview::reindentJSON("[1]", "\t"), "[\n\t1\n]");
}

TEST(QuickLookPreview, WholeJSON) {
    // The byte order mark counts towards the 26 bytes (3 + 23) but is not shown. The 5 nodes are
    // the object, the array, 1, true and null; keys are not counted.
    const Result ok = preview("\xEF\xBB\xBF{\"a\":[1,true],\"b\":null}", Kind::json);
    EXPECT_EQ(ok.kind, Kind::json);
    EXPECT_EQ(ok.chip, "JSON · 26 bytes · 5 nodes");
    EXPECT_FALSE(ok.isTruncated);
    const QuickLookCode& code = codeOf(ok);
    EXPECT_EQ(code.text, "{\n  \"a\": [\n    1,\n    true\n  ],\n  \"b\": null\n}");
    EXPECT_EQ(code.language, SyntaxLanguage::json);
    // Tokens are computed on the text as shown, not on the input, because reindenting moves every
    // position after the first inserted blank or line feed.
    EXPECT_EQ(code.tokens, SyntaxHighlighter::jsonTokens(Unicode::toUTF16(code.text)));
    EXPECT_FALSE(code.tokens.empty());
    EXPECT_EQ(code.error, std::nullopt);

    // Text that does not parse is shown unchanged, so the line and column in the error point into
    // what the reader sees. The chip then has no node count.
    const std::string bad = "{\n  \"a\": 1,\n  \"b\": [1 2]\n}";
    const JSONParseError error = *JSONParser::firstError(bad);
    const Result failed = preview(bad, Kind::json);
    EXPECT_EQ(failed.chip, "JSON · 26 bytes");
    EXPECT_EQ(codeOf(failed).text, bad);
    EXPECT_EQ(codeOf(failed).error, "Ln 3, Col " + std::to_string(error.column) + " · " + error.message);
    EXPECT_EQ(error.line, 3);

    // Invalid UTF-8 is shown with replacement characters, never refused.
    const Result replaced = preview("\"a\xFF\"", Kind::json);
    EXPECT_EQ(codeOf(replaced).text, "\"a\uFFFD\"");
}

// Whole JSON is written out in one pass without a tree; the result must be
// the tree path's for every input, valid or not.
TEST(QuickLookPreview, WholeJSONInOnePassMatchesTheTree) {
    // Wraps inner in depth pairs of brackets: nested(2, "1") is "[[1]]".
    const auto nested = [](int depth, std::string_view inner) {
        return std::string(static_cast<std::size_t>(depth), '[') + std::string(inner) +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    // Joins count copies into one array on a single line: many("1", 3) is "[1,1,1]".
    const auto many = [](std::string_view element, std::size_t count) {
        std::string text = "[";
        for (std::size_t k = 0; k < count; ++k) {
            if (k > 0) text += ',';
            text += element;
        }
        return text + "]";
    };
    // The last four must remain the long ones, three valid and then one with a stray x, because
    // the loop at the end of the test finds them by position. They must pass the display cut yet
    // stay below the 5,000,000-byte limit. The first has 120,000 elements that are shown with two
    // blanks, ten characters, a comma and a line feed, so 14 units each and 1,680,000 in all, from
    // 1,320,001 bytes of input.
    const std::vector<std::string> cases = {
        // Valid: scalars, containers, whitespace, numbers as written.
        "0", "-0", "1.50", "-12.5e+003", "1E-7", "true", "false", "null", "\"\"", "[]", "{}", "[ ]", "{ \r\n\t}",
        " \n [1,[2,[3,{}]],{\"a\":{\"b\":[]}}] \n", "{\"a\":1,\"a\":2,\"a\":{\"a\":3}}",
        "\xEF\xBB\xBF\xEF\xBB\xBF[1]", "12345678901234567890123456789012345678901234567890",
        // Escapes and surrogates.
        R"(["\"\\\/\b\f\n\r\t", "\u0000\u001f\u007F\u00e9\u2028\uFFFF", "\ud83d\ude00", "é😀"])",
        R"({"\u0041\n": "key escapes"})",
        // Invalid: each gives the reader's own error.
        "", "   ", "[1,]", "{\"a\":1,}", "[1 2]", "{\"a\" 1}", "{1:2}", "01", "1.", "1e", "-", "+1", ".5", "tru",
        "truex", "nul", "[1]]", "[1}", "{\"a\":1]", "\"unterminated", "\"tab\there\"", R"("\x")", R"("\u12")",
        R"("\ud800")", R"("\udc00")", R"("\ud800\u0041")", "[\"a\" , ", "\xC2\xA0[1]", "[1]\xEF\xBB\xBF", "[1] 2",
        "{\"a\":1}//", "NaN", "'a'", "\"a\xFF\"",
        // Nesting up to the reader's limit and past it.
        nested(99, "1"), nested(100, "1"), nested(101, "1"), nested(100, ""), nested(101, ""),
        // Long enough for the display cut, in one-, two-, three- and four-byte text.
        many("\"abcdefgh\"", 120'000), many("\"é€😀\"", 150'000), many("{\"k\":[1,{}]}", 60'000),
        many("\"" + std::string(40, 'x') + "\"", 40'000) + " x",
    };
    // A single pass meets the members in file order. With "features" first, the array has already
    // gone by when "type" tells whether its elements should be counted. The other cases cover
    // repeated keys, an escaped letter in the type, a type or features of the wrong sort, and a
    // collection that is not at the root.
    const std::vector<std::string> geo = {
        R"({"type":"FeatureCollection","features":[{"type":"Feature"},{}]})",
        R"({"features":[1,2,3],"type":"FeatureCollection"})",
        R"({"type":"FeatureCollection","features":[],"features":[1]})",
        R"({"type":"FeatureCollection","features":"none"})",
        R"({"type":["FeatureCollection"],"features":[]})",
        R"({"type":"Feature\u0043ollection","features":[[]]})",
        R"({"a":{"type":"FeatureCollection","features":[]}})",
        R"({"type":"FeatureCollection","features":[1,]})",
    };
    const auto same = [](const std::string& text, Kind kind) {
        // The trace is cut to 80 bytes, as some inputs are longer than a megabyte.
        SCOPED_TRACE(text.size() > 80 ? text.substr(0, 80) + "…" : text);
        const auto size = static_cast<std::int64_t>(text.size());
        const Result onePass = QuickLookPreview::build(bytesOf(text), size, kind, now);
        const Result tree = QuickLookPreview::buildThroughTree(bytesOf(text), size, kind, now);
        // The chip and the flag are compared on their own first so that a failure names them. The
        // full comparison below covers the rest without printing both results.
        EXPECT_EQ(onePass.chip, tree.chip);
        EXPECT_EQ(onePass.isTruncated, tree.isTruncated);
        EXPECT_TRUE(onePass == tree);
    };
    // Running every input as GeoJSON too takes scalars, arrays and broken text through the feature
    // counting.
    for (const std::string& text : cases) {
        same(text, Kind::json);
        same(text, Kind::geoJSON);
    }
    for (const std::string& text : geo) same(text, Kind::geoJSON);
    // The long valid cases reach the display cut, written in one pass.
    for (std::size_t k = cases.size() - 4; k + 1 < cases.size(); ++k)
        EXPECT_TRUE(preview(cases[k], Kind::json).isTruncated);
}

TEST(QuickLookPreview, GeoJSONFeatureCount) {
    // A feature count needs an object at the root, "FeatureCollection" in exactly that case and an
    // array of features. With two "type" members the later one does not turn a Feature into a
    // collection, but both are counted as nodes: the object, two strings and the array make 4. In
    // the first case the fifth node is the type string inside the feature.
    const struct {
        std::string_view text;
        std::string_view chip;
    } cases[] = {
        {R"({"type":"FeatureCollection","features":[{"type":"Feature"}]})",
         "GeoJSON · % · 1 feature · 5 nodes"},
        {R"({"type":"FeatureCollection","features":[]})", "GeoJSON · % · 0 features · 3 nodes"},
        {R"({"type":"Feature","features":[]})", "GeoJSON · % · 3 nodes"},
        {R"({"type":"featurecollection","features":[]})", "GeoJSON · % · 3 nodes"},
        {R"({"type":"FeatureCollection","features":{}})", "GeoJSON · % · 3 nodes"},
        {R"({"type":"Feature","type":"FeatureCollection","features":[]})", "GeoJSON · % · 4 nodes"},
        {R"([1])", "GeoJSON · % · 2 nodes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(preview(c.text, Kind::geoJSON).chip, sized(c.chip, c.text));
    }
}

TEST(QuickLookPreview, JSONLines) {
    // Each non-blank line is one record, and blank lines are not counted. In the first case the
    // nodes add up as 2 + 2 + 1 = 5. One bad record makes the whole text appear unchanged, with no
    // counts in the chip. The error's line is counted in the file, blank lines included, but its
    // column is counted from the first character of the record after its leading blanks: in the
    // third record the "}" is character 6.
    const struct {
        std::string_view text;
        std::string_view chip;
        std::optional<std::string_view> shown;  // nothing: the text unchanged
        std::optional<std::string_view> errorStart;
    } cases[] = {
        {"{\"a\":1}\n[2]\n\n\"x\"\n", "JSON Lines · % · 3 records · 5 nodes", "{\n  \"a\": 1\n}\n\n[\n  2\n]\n\n\"x\"",
         std::nullopt},
        {"{\"a\":1}\r\n[2]\r\n\r\n\"x\"\r\n", "JSON Lines · % · 3 records · 5 nodes",
         "{\n  \"a\": 1\n}\n\n[\n  2\n]\n\n\"x\"", std::nullopt},
        {" \t\u3000 1 \u00A0\n", "JSON Lines · % · 1 record · 1 node", "1", std::nullopt},
        {"", "JSON Lines · % · 0 records · 0 nodes", "", std::nullopt},
        {"\n \n", "JSON Lines · % · 0 records · 0 nodes", "", std::nullopt},
        // Three records, an empty line between the second and the third,
        // which is bad: line 4 of the file.
        {"{\"a\":1}\n{\"b\":2}\n\n  {\"c\":}\n", "JSON Lines · %", std::nullopt, "Ln 4, Col 6 · "},
        {"1\n2 3\n", "JSON Lines · %", std::nullopt, "Ln 2, Col 3 · "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        const Result result = preview(c.text, Kind::jsonLines);
        EXPECT_EQ(result.chip, sized(c.chip, c.text));
        const QuickLookCode& code = codeOf(result);
        EXPECT_EQ(code.text, c.shown.value_or(c.text));
        if (c.errorStart) {
            ASSERT_TRUE(code.error);
            EXPECT_TRUE(code.error->starts_with(*c.errorStart)) << *code.error;
        } else {
            EXPECT_EQ(code.error, std::nullopt);
        }
    }
}

TEST(QuickLookPreview, YAMLIsShownWhetherOrNotItParses) {
    // The 5 nodes are the mapping, 1, the list, x and y. The text is not laid out anew, so its
    // final line feed stays.
    const Result ok = preview("a: 1\nb: [x, y]\n", Kind::yaml);
    EXPECT_EQ(ok.chip, "YAML · 15 bytes · 5 nodes");
    EXPECT_EQ(codeOf(ok).text, "a: 1\nb: [x, y]\n");
    EXPECT_EQ(codeOf(ok).language, SyntaxLanguage::yaml);
    EXPECT_EQ(codeOf(ok).tokens, SyntaxHighlighter::yamlTokens(Unicode::toUTF16("a: 1\nb: [x, y]\n")));

    // Unlike JSON, YAML that does not parse carries no error; the missing node count in the chip
    // is the only sign.
    const Result bad = preview("a: [1, 2\n", Kind::yaml);
    EXPECT_EQ(bad.chip, "YAML · 9 bytes");
    EXPECT_EQ(codeOf(bad).text, "a: [1, 2\n");
    EXPECT_EQ(codeOf(bad).error, std::nullopt);
}

TEST(QuickLookPreview, WholeOrHeadAtTheSizeLimit) {
    // A real 5,000,000-byte document: parsed, and cut for display.
    std::string big = "[";
    while (big.size() < 4'999'990) big += "1234567,";
    // A last element without a comma keeps the array valid, and blanks fill it up to the exact
    // size. The loop stops at 1 + 8 × 624,999 = 4,999,993 bytes; the "1", five blanks and the "]"
    // make 5,000,000.
    big += "1";
    big.append(static_cast<std::size_t>(QuickLookPreview::fullPreviewLimit) - big.size() - 1, ' ');
    big += "]";
    ASSERT_EQ(big.size(), 5'000'000u);
    const Result whole = preview(big, Kind::json);
    EXPECT_TRUE(whole.chip.starts_with("JSON · 5 MB · ")) << whole.chip;
    const QuickLookCode& cut = codeOf(whole);
    EXPECT_TRUE(whole.isTruncated);
    EXPECT_EQ(cut.error, std::nullopt);
    // The cut goes back to the end of a whole line. Each line is two blanks, eight characters and
    // a line feed, 11 units, so 136,363 lines after "[\n" end at 1,499,995, or 1,499,994 without
    // the last line feed. The lower bound leaves room for losing one line, not several.
    EXPECT_LE(Unicode::utf16Length(cut.text), 1'500'000u);
    EXPECT_GT(Unicode::utf16Length(cut.text), 1'499'980u);
    EXPECT_TRUE(cut.text.ends_with("1234567,")) << cut.text.substr(cut.text.size() - 20);  // a whole line

    // One byte more and only the head is shown, unparsed.
    const Result head = preview(big, Kind::json, 5'000'001);
    // The stated size alone makes the difference, since the bytes passed are the same 5,000,000.
    // Only their first truncatedHeadBytes are used, and as nothing is parsed the chip names the
    // head instead of a node count.
    EXPECT_EQ(head.chip, "JSON · 5 MB · first 262 KB");
    EXPECT_TRUE(head.isTruncated);
    EXPECT_EQ(codeOf(head).text,
              QuickLookPreview::reindentJSON(big.substr(0, QuickLookPreview::truncatedHeadBytes), "  "));
    EXPECT_EQ(codeOf(head).error, std::nullopt);

    // Below the cap nothing is cut.
    const Result small = preview("[1,2]", Kind::json);
    EXPECT_FALSE(small.isTruncated);
}

TEST(QuickLookPreview, DisplayCutWithoutLineFeeds) {
    // YAML is shown as it stands, so one long line reaches the cut as it is.
    const std::string line(1'600'000, 'a');
    const Result plain = preview(line, Kind::yaml);
    EXPECT_TRUE(plain.isTruncated);
    // With no line feed to go back to, the text is cut at the limit itself.
    EXPECT_EQ(codeOf(plain).text.size(), 1'500'000u);

    // A surrogate pair straddling the limit is not split.
    std::string astral = "a";
    while (astral.size() < 3'200'000) astral += "😀";
    // The single "a" puts every pair at an odd offset, so the limit of 1,500,000 falls between the
    // two halves of one. The cut moves back by one unit, to 1 + 2 × 749,999 = 1,499,999.
    const Result pairs = preview(astral, Kind::yaml);
    EXPECT_TRUE(pairs.isTruncated);
    EXPECT_EQ(Unicode::utf16Length(codeOf(pairs).text), 1'499'999u);
    EXPECT_TRUE(Unicode::isValidUTF8(codeOf(pairs).text));
}

TEST(QuickLookPreview, HeadPreviews) {
    // A head ending in the middle of "é" shows no replacement character.
    std::string text(static_cast<std::size_t>(QuickLookPreview::truncatedHeadBytes) - 1, 'a');
    // The head holds 262,144 bytes: 262,143 letters and the first of the two bytes of "é". That
    // lone byte is dropped rather than decoded.
    text += "é and more";
    EXPECT_EQ(QuickLookPreview::headText(bytesOf(text)),
              std::string(static_cast<std::size_t>(QuickLookPreview::truncatedHeadBytes) - 1, 'a'));
    const Result json = preview(text, Kind::json, 6'000'000);
    EXPECT_FALSE(codeOf(json).text.ends_with("\uFFFD"));
    EXPECT_EQ(json.chip, "JSON · 6 MB · first 262 KB");

    // YAML loses the partial last line of its head.
    std::string yaml;
    while (yaml.size() < 300'000) yaml += "key: value that runs on\r\n";
    const Result cutYAML = preview(yaml, Kind::yaml, 7'200'000);
    EXPECT_EQ(cutYAML.chip, "YAML · 7.2 MB · first 262 KB");
    const std::string& shown = codeOf(cutYAML).text;
    EXPECT_TRUE(shown.ends_with("key: value that runs on")) << shown.substr(shown.size() - 30);
    // Each line has 23 characters and a two-byte line break. The head holds 10,485 whole lines
    // (262,125 bytes) and 19 bytes of the next. That rest goes, and so does the break before it,
    // which leaves 262,123 bytes, 23 more than a multiple of 25.
    EXPECT_EQ(shown.size() % 25, 23u);
    EXPECT_EQ(codeOf(cutYAML).language, SyntaxLanguage::yaml);
    EXPECT_TRUE(cutYAML.isTruncated);
    // A head that ends with its line break keeps every line.
    EXPECT_EQ(codeOf(preview("a: 1\n", Kind::yaml, 6'000'000)).text, "a: 1\n");

    // JSON Lines: each non-empty line reindented, records an empty line apart.
    const Result lines = preview("{\"a\":1}\r\n\r\n[2,", Kind::jsonLines, 6'000'000);
    // The blank line between the records adds nothing of its own. The cut-off "[2," ends in the
    // line feed and indentation that follow its comma, because the layout does not know that no
    // more text comes.
    EXPECT_EQ(codeOf(lines).text, "{\n  \"a\": 1\n}\n\n[\n  2,\n  ");
    EXPECT_EQ(lines.chip, "JSON Lines · 6 MB · first 262 KB");
}

TEST(QuickLookPreview, Certificates) {
    using dertest::CertificateParts;
    using dertest::fixture;
    // Three certificates in one file become one list, and the chip gives their number. A single
    // certificate, as in the DER case below, gets no count.
    const std::string chain = fixture("chain.pem");
    const Result three = preview(chain, Kind::certificate);
    const auto* list = std::get_if<Result::Certificates>(&three.body);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->list, *CertificateTool::decode(chain, now));
    EXPECT_EQ(list->list.size(), 3u);
    EXPECT_TRUE(three.chip.ends_with(" · 3 certificates")) << three.chip;
    EXPECT_FALSE(three.isTruncated);

    const std::string der = fixture("rsa.der");
    const Result one = preview(der, Kind::certificate);
    ASSERT_TRUE(std::holds_alternative<Result::Certificates>(one.body));
    EXPECT_EQ(std::get<Result::Certificates>(one.body).list.size(), 1u);
    EXPECT_EQ(one.chip, "Certificate · " + QuickLookPreview::byteCount(static_cast<std::int64_t>(der.size())));

    // This certificate's validity has one time where X.509 requires two. It stands between two
    // good ones to show that one bad block turns the whole file into a failure with the decoder's
    // message, not into a shorter list.
    CertificateParts broken;
    broken.validity = dertest::seq({dertest::text(0x17, "250101000000Z")});
    const std::string mixed = pem(CertificateParts{}.der()) + pem(broken.der()) + pem(CertificateParts{}.der());
    const Result failed = preview(mixed, Kind::certificate);
    ASSERT_TRUE(std::holds_alternative<Result::Failure>(failed.body));
    EXPECT_EQ(std::get<Result::Failure>(failed.body).text, CertificateTool::decode(mixed, now).error().message);
    EXPECT_EQ(failed.chip, "Certificate · " + QuickLookPreview::byteCount(static_cast<std::int64_t>(mixed.size())));

    const Result garbage = preview("hello", Kind::certificate);
    ASSERT_TRUE(std::holds_alternative<Result::Failure>(garbage.body));
    EXPECT_FALSE(std::get<Result::Failure>(garbage.body).text.empty());
}

TEST(QuickLookPreview, CertificateBundleOverTheLimitShowsTheCompleteBlocksOfItsHead) {
    using dertest::CertificateParts;
    std::string bundle;
    std::size_t blocksInHead = 0;
    const auto head = static_cast<std::size_t>(QuickLookPreview::truncatedHeadBytes);
    // The loop runs until the bundle is over the 5,000,000-byte limit, so that its real size calls
    // for a head preview.
    for (int serial = 1; bundle.size() <= 5'000'000; ++serial) {
        CertificateParts parts;
        // Each certificate gets its own serial in two bytes: 300 becomes 0x01 0x2C. The mask keeps
        // the top bit clear, since a DER integer with that bit set is negative.
        parts.serial = dertest::tlv(0x02, {static_cast<Byte>(serial >> 8 & 0x7F), static_cast<Byte>(serial)});
        bundle += pem(parts.der());
        // Counts the blocks that end within the head, independently of the code under test. The
        // assertion after the loop makes sure that none ends exactly there: the END line with its
        // line feed is 26 characters long, so it would then start at head - 26.
        if (bundle.size() <= head) ++blocksInHead;
    }
    // The head must cut a block, or the case shows nothing.
    ASSERT_NE(bundle.find("-----END CERTIFICATE-----\n", head - 26), head - 26);
    const auto size = static_cast<std::int64_t>(bundle.size());
    const Result result =
        QuickLookPreview::build(bytesOf(std::string_view(bundle).substr(0, head)), size, Kind::certificate, now);
    ASSERT_TRUE(std::holds_alternative<Result::Certificates>(result.body));
    EXPECT_EQ(std::get<Result::Certificates>(result.body).list.size(), blocksInHead);
    EXPECT_TRUE(result.isTruncated);
    // The chip shows the size of the whole bundle but the number of certificates in the head, so
    // the closing "first 262 KB" is needed to explain the count.
    EXPECT_EQ(result.chip, "Certificate · " + QuickLookPreview::byteCount(size) + " · " +
                               QuickLookPreview::groupedCount(static_cast<std::int64_t>(blocksInHead)) +
                               " certificates · first 262 KB");

    // A head without one complete block is a failure, not an empty list.
    const Result none = QuickLookPreview::build(bytesOf(std::string_view(bundle).substr(0, 100)), size,
                                                Kind::certificate, now);
    ASSERT_TRUE(std::holds_alternative<Result::Failure>(none.body));
    EXPECT_TRUE(none.isTruncated);
    // A failure is still marked as truncated, but its chip stops after the size.
    EXPECT_EQ(none.chip, "Certificate · " + QuickLookPreview::byteCount(size));
}

TEST(QuickLookPreview, Tokens) {
    // The 58 bytes include the final line feed, which must not keep the token from being decoded.
    const std::string token = "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxIn0.c2ln\n";
    const Result ok = preview(token, Kind::jwt);
    EXPECT_EQ(ok.chip, "JWT · 58 bytes · HS256");
    const auto* decoded = std::get_if<Result::Token>(&ok.body);
    ASSERT_NE(decoded, nullptr);
    // Both code blocks show the decoder's own JSON text as it is, and the tokens are computed from
    // that same text so that their positions fit.
    EXPECT_EQ(decoded->header.text, decoded->token.headerJSON);
    EXPECT_EQ(decoded->header.language, SyntaxLanguage::json);
    EXPECT_EQ(decoded->header.tokens, SyntaxHighlighter::jsonTokens(Unicode::toUTF16(decoded->token.headerJSON)));
    EXPECT_EQ(decoded->payload.text, decoded->token.payloadJSON);
    EXPECT_NE(decoded->payload.text.find("\"sub\""), std::string::npos);
    EXPECT_FALSE(ok.isTruncated);

    const Result noAlgorithm = preview("eyJ0eXAiOiJKV1QifQ.eyJzdWIiOiIxIn0.", Kind::jwt);
    // With no algorithm to show, the chip ends after the size, without a dangling separator.
    EXPECT_EQ(noAlgorithm.chip, "JWT · 35 bytes");

    // One dot gives two parts, which is the number the message reports. The chip still carries the
    // size when decoding fails.
    const Result bad = preview("not.a", Kind::jwt);
    ASSERT_TRUE(std::holds_alternative<Result::Failure>(bad.body));
    EXPECT_EQ(std::get<Result::Failure>(bad.body).text, "A JWT has 3 dot-separated parts; found 2.");
    EXPECT_EQ(bad.chip, "JWT · 5 bytes");
}

}  // namespace
}  // namespace tinkerdesk
