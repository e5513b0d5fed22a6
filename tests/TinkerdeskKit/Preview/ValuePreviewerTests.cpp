/*
 * Checks the card that ValuePreviewer builds for a value: its title, body, detail rows, suggested
 * tool and the input handed to that tool. Values go through the fixture's preview helper, which
 * supplies a fixed instant and a UTC+2 zone, and where whole ValuePreview values are compared, a
 * change in one field is enough to fail the case. textRows and text are tested directly, without
 * the fixture. The helpers jwt and gzipped make the input of the token and compression tests, and
 * describe renders a card readably when a comparison fails.
 */
#include "TinkerdeskKit/Preview/ValuePreviewer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "TinkerdeskKit/Detection/ToolDetector.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/GzipTool.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Text/CronTool.h"

namespace tinkerdesk {

// Failures print the rows and previews, not their bytes.
void PrintTo(const QuickDetail& d, std::ostream* os) { *os << "(" << d.label << ", " << d.value << ")"; }

namespace {

using Rows = std::vector<QuickDetail>;

// 2026-01-01 00:00:00 UTC.
const ValuePreviewer::Instant now{std::chrono::seconds(1'767'225'600)};
// The same instant as now, as a plain number to write into JSON claims; the two must change
// together. Expected dates and phrases such as "1 second ago" are spelled out for this instant and
// would change with it.
constexpr std::int64_t nowSeconds = 1'767'225'600;

// The detector words some reasons in the system's zone; the previews take
// theirs as an argument. Both are pinned, to different zones, so that a
// rendering taken from the wrong one shows.
class ValuePreviewerTest : public ::testing::Test {
protected:
    // TZ belongs to the whole process, so its former value is kept for TearDown to put back. The
    // text is copied into a string because the pointer from getenv may no longer be valid once
    // setenv has changed the variable.
    void SetUp() override {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", "UTC", 1);
    }
    void TearDown() override {
        // Unset and empty are different states: with nothing saved the variable is removed, while
        // a saved empty string is set again as empty. GoogleTest runs TearDown after a fatal
        // assertion in the test body too.
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
    }

    // With the instant and the zone fixed, relative phrases and local times do not depend on when
    // or where the tests run.
    static ValuePreview preview(std::string_view value) { return ValuePreviewer::preview(value, now, zone()); }
    static TimeZone zone() { return TimeZone::fixed(std::chrono::hours(2)); }

private:
    // Has no value when TZ was not set before the test.
    std::optional<std::string> saved_;
};

// Puts title, text and input in quotes so that outer blanks can be seen. The body's index is
// printed as well, since bodies of different kinds, such as Plain and Text, can hold the same
// text.
std::string describe(const ValuePreview& p) {
    std::string out = "title \"" + p.title + "\" tool " + (p.tool ? std::string(rawValue(*p.tool)) : "none") +
                      " body#" + std::to_string(p.body.index()) + "\n";
    std::visit(
        [&](const auto& body) {
            // Settled at compile time for each alternative, so a body without a text member still
            // compiles and prints nothing here; its index above is then its only trace.
            if constexpr (requires { body.text; }) out += "  \"" + body.text + "\"\n";
        },
        p.body);
    for (const auto& d : p.details) out += "  (" + d.label + ", " + d.value + ")\n";
    return out + "  input \"" + p.toolInput + "\"\n";
}

// The third segment is the same fixed text in every token and not a signature over the other two.
// The rows expected in the token test speak only of algorithm, times and status.
std::string jwt(std::string_view header, std::string_view payload) {
    return Base64Tool::encode(header, true, false) + "." + Base64Tool::encode(payload, true, false) + ".c2ln";
}

std::string gzipped(std::string_view text) {
    return GzipTool::encode(text, CompressionFormat::gzip, BinaryEncoding::base64).output;
}

constexpr std::string_view pixelPNG =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";

// The rows of a text: characters, bytes and, past one line, lines.
TEST(ValuePreviewerTextRows, CountsCharactersBytesAndLines) {
    // Bytes are those of UTF-8. A NEL takes two and U+2028 and U+2029 three each, so with four
    // letters that case has 4 + 2 + 3 + 3 = 12 bytes in 7 characters.
    const struct {
        std::string_view text;
        // Vectors compare element by element, so the order of the rows counts too. A text without
        // a break has no Lines row at all, rather than one that says 1.
        Rows rows;
    } cases[] = {
        {"", {{"Characters", "0"}, {"Bytes", "0"}}},
        {"abc", {{"Characters", "3"}, {"Bytes", "3"}}},
        {"a\nb", {{"Characters", "3"}, {"Bytes", "3"}, {"Lines", "2"}}},
        {"a\r\nb", {{"Characters", "3"}, {"Bytes", "4"}, {"Lines", "2"}}},  // CR LF: one character, one break
        {"a\rb\r", {{"Characters", "4"}, {"Bytes", "4"}, {"Lines", "3"}}},
        {"\n", {{"Characters", "1"}, {"Bytes", "1"}, {"Lines", "2"}}},     // empty pieces count
        {"a\vb\fc", {{"Characters", "5"}, {"Bytes", "5"}, {"Lines", "3"}}},
        {"a\u0085b\u2028c\u2029d", {{"Characters", "7"}, {"Bytes", "12"}, {"Lines", "4"}}},
        {"é\u0301👍🏽", {{"Characters", "2"}, {"Bytes", "12"}}},               // grapheme clusters
        {"\xC2", {{"Characters", "1"}, {"Bytes", "1"}}},                       // a lone lead byte is no NEL
        {"\xE2\x80", {{"Characters", "1"}, {"Bytes", "2"}}},
    };
    // The last two cases stop inside a sequence: C2 begins the two-byte NEL and E2 80 begins
    // U+2028. A count that matched only those beginnings would report a second line.
    for (const auto& c : cases) EXPECT_EQ(ValuePreviewer::textRows(c.text), c.rows) << c.text;
}

TEST(ValuePreviewerText, OfEveryJSONKind) {
    // Numbers keep the spelling of their source, so 1.50e+3 does not become 1500 and -0 keeps its
    // sign. A string loses its quotes and escapes. Containers are indented by two spaces a level
    // with keys in source order, b before a, and empty ones stay on one line.
    const struct {
        std::string_view json;
        std::string_view text;
    } cases[] = {
        {R"("a \"quoted\" line\n")", "a \"quoted\" line\n"},
        {"1.50e+3", "1.50e+3"},
        {"-0", "-0"},
        {"true", "true"},
        {"false", "false"},
        {"null", "null"},
        {"[]", "[]"},
        {"{}", "{}"},
        {R"({"b":1,"a":[true,null]})", "{\n  \"b\": 1,\n  \"a\": [\n    true,\n    null\n  ]\n}"},
    };
    for (const auto& c : cases) {
        auto value = JSONTool::parse(c.json);
        ASSERT_TRUE(value) << c.json;
        EXPECT_EQ(ValuePreviewer::text(*value), c.text) << c.json;
    }
}

TEST_F(ValuePreviewerTest, EmptyWhitespaceAndOversizedValues) {
    const ValuePreview empty = preview("");
    // An empty value gets no tool, and neither does one made of blanks alone.
    EXPECT_EQ(empty, (ValuePreview{"Empty string", ValuePreview::Plain{""}, {{"Characters", "0"}, {"Bytes", "0"}},
                                   std::nullopt, ""}));

    const ValuePreview blank = preview(" \r\n\t\u00a0");
    // A space, CR LF, a tab and a no-break space are 4 characters in 1 + 2 + 1 + 2 = 6 bytes. The
    // no-break space counts as a blank, and both body and input keep the value untrimmed.
    EXPECT_EQ(blank, (ValuePreview{"Whitespace",
                                   ValuePreview::Plain{" \r\n\t\u00a0"},
                                   {{"Characters", "4"}, {"Bytes", "6"}, {"Lines", "2"}},
                                   std::nullopt,
                                   " \r\n\t\u00a0"}));

    // The limit counts the untrimmed value: JSON padded to one byte over it
    // is not examined.
    std::string big = std::string(ValuePreviewer::maxBytes - 3, ' ') + "[1]";
    // Exactly maxBytes long, the last three being [1], so the limit itself is still examined.
    EXPECT_EQ(preview(big).title, "JSON");
    big.insert(0, " ");
    const ValuePreview over = preview(big);
    EXPECT_EQ(over.title, "Text");
    EXPECT_EQ(over.tool, Tool::stringInspector);
    EXPECT_EQ(std::get<ValuePreview::Plain>(over.body).text, big);
    // This is maxBytes + 1 written out, so a new limit changes these rows too. The text is ASCII
    // on one line, which makes characters and bytes equal.
    EXPECT_EQ(over.details, (Rows{{"Characters", "2000001"}, {"Bytes", "2000001"}}));
    EXPECT_EQ(over.toolInput, big);

    // Past the detector's bound but within the previewer's: plain text.
    std::string long_ = "[" + std::string(1'000'000, ' ') + "1]";
    // 1 + 1'000'000 + 2 = 1'000'003 bytes. The blanks are inside the brackets, where trimming
    // cannot remove them; the longer value above was nearly all outer padding and came out as
    // JSON.
    EXPECT_EQ(preview(long_).title, "Text");
}

TEST_F(ValuePreviewerTest, JSON) {
    const struct {
        std::string_view value;
        std::string_view shape;
        std::string_view pretty;
    } cases[] = {
        {"[1]", "Array · 1 item", "[\n  1\n]"},
        {" [1, 2]\n", "Array · 2 items", "[\n  1,\n  2\n]"},
        {"[]", "Array · 0 items", "[]"},
        {"{}", "Object · 0 keys", "{}"},
        {R"({"z":1})", "Object · 1 key", "{\n  \"z\": 1\n}"},
        {R"({"z":1,"a":2})", "Object · 2 keys", "{\n  \"z\": 1,\n  \"a\": 2\n}"},
        // An array of objects with shared keys is also a table: still JSON first.
        {R"([{"a":1},{"a":2}])", "Array · 2 items", "[\n  {\n    \"a\": 1\n  },\n  {\n    \"a\": 2\n  }\n]"},
    };
    for (const auto& c : cases) {
        const ValuePreview p = preview(c.value);
        // The shape describes the top level alone, with the singular for exactly one: "1 item",
        // but "0 items". The tool gets the value without its outer blanks and otherwise
        // unformatted, so " [1, 2]\n" is handed over as "[1, 2]".
        EXPECT_EQ(p, (ValuePreview{"JSON", ValuePreview::JSON{std::string(c.pretty)},
                                   {{"Shape", std::string(c.shape)}}, Tool::json,
                                   std::string(Unicode::trimmed(c.value))}))
            << c.value << "\n"
            << describe(p);
    }
}

TEST_F(ValuePreviewerTest, Tokens) {
    const std::string header = R"({"alg":"HS256","typ":"JWT"})";
    const struct {
        std::string header, payload;
        // Rows appear only for what the token holds: a header without alg has no Algorithm row.
        // Status comes last. A future nbf decides it even without an exp, and "No expiry" is given
        // to the token that has neither.
        Rows rows;
    } cases[] = {
        {header, R"({"exp":)" + std::to_string(nowSeconds - 1) + "}",
         {{"Algorithm", "HS256"}, {"Expires", "Wed, 31 Dec 2025 23:59:59 UTC (1 second ago)"}, {"Status", "Expired"}}},
        // Expiring exactly now has expired.
        {header, R"({"exp":)" + std::to_string(nowSeconds) + "}",
         {{"Algorithm", "HS256"}, {"Expires", "Thu, 1 Jan 2026 00:00:00 UTC (just now)"}, {"Status", "Expired"}}},
        {header, R"({"iat":)" + std::to_string(nowSeconds - 3600) + R"(,"exp":)" + std::to_string(nowSeconds + 60) + "}",
         {{"Algorithm", "HS256"},
          {"Issued At", "Wed, 31 Dec 2025 23:00:00 UTC (1 hour ago)"},
          {"Expires", "Thu, 1 Jan 2026 00:01:00 UTC (in 1 minute)"},
          {"Status", "Valid"}}},
        {header, R"({"nbf":)" + std::to_string(nowSeconds + 86400) + "}",
         {{"Algorithm", "HS256"}, {"Not Before", "Fri, 2 Jan 2026 00:00:00 UTC (in 1 day)"}, {"Status", "Not yet valid"}}},
        // Expired wins over not yet valid.
        {header, R"({"nbf":)" + std::to_string(nowSeconds + 10) + R"(,"exp":)" + std::to_string(nowSeconds - 10) + "}",
         {{"Algorithm", "HS256"},
          {"Not Before", "Thu, 1 Jan 2026 00:00:10 UTC (in 10 seconds)"},
          {"Expires", "Wed, 31 Dec 2025 23:59:50 UTC (10 seconds ago)"},
          {"Status", "Expired"}}},
        {R"({"typ":"JWT"})", R"({"sub":"42"})", {{"Status", "No expiry"}}},
    };
    for (const auto& c : cases) {
        const std::string token = jwt(c.header, c.payload);
        // The blanks around the token must not hinder its detection, and they must be gone from
        // toolInput.
        const ValuePreview p = preview("  " + token + "\n");
        EXPECT_EQ(p.title, "JSON Web Token") << describe(p);
        EXPECT_EQ(p.details, c.rows) << c.payload << "\n" << describe(p);
        EXPECT_EQ(p.tool, Tool::jwt);
        EXPECT_EQ(p.toolInput, token);
        const auto* body = std::get_if<ValuePreview::JWT>(&p.body);
        // get_if gives a null pointer for another kind of body, so the test has to end here before
        // the reads below.
        ASSERT_NE(body, nullptr);
        // Both parts must have the layout that text gives. The parses are dereferenced unchecked,
        // which relies on the table's headers and payloads being valid JSON.
        EXPECT_EQ(body->header, ValuePreviewer::text(*JSONTool::parse(c.header)));
        EXPECT_EQ(body->payload, ValuePreviewer::text(*JSONTool::parse(c.payload)));
    }
}

TEST_F(ValuePreviewerTest, Images) {
    const Bytes png = Base64Tool::decodeData(pixelPNG).value();
    const ValuePreview pixel = preview(pixelPNG);
    // The body holds the decoded bytes, 70 of them, while toolInput keeps the Base64 text.
    EXPECT_EQ(pixel, (ValuePreview{"Base64 image", ValuePreview::Image{png, ImageInfo{"image/png", 1, 1, 70}},
                                   {{"Format", "PNG"}, {"Pixels", "1 × 1"}, {"Size", "70 bytes"}}, Tool::base64Image,
                                   std::string(pixelPNG)}))
        << describe(pixel);

    // A JPEG start without a frame header says nothing of its size.
    const std::string uri = "data:image/jpeg;base64," + Base64Tool::encode(Bytes{0xFF, 0xD8, 0xFF});
    const ValuePreview jpeg = preview(uri);
    EXPECT_EQ(jpeg.title, "Base64 image") << describe(jpeg);
    // Three bytes are enough to name the format. With no dimensions to show, the Pixels row is
    // left out rather than filled with zeros, and the tool gets the whole data URI, not just its
    // payload.
    EXPECT_EQ(jpeg.details, (Rows{{"Format", "JPEG"}, {"Size", "3 bytes"}}));
    EXPECT_EQ(jpeg.toolInput, uri);
}

TEST_F(ValuePreviewerTest, CompressedData) {
    const std::string json = gzipped(R"({"a":[1,2]})");
    // The body is decompressed and formatted, but the tool gets the compressed text back as it
    // came. JSON carries no rows here, while the prose below does: 3 + 1 + 5 = 9 characters over
    // two lines.
    EXPECT_EQ(preview(json), (ValuePreview{"Compressed JSON", ValuePreview::JSON{"{\n  \"a\": [\n    1,\n    2\n  ]\n}"},
                                           {}, Tool::gzip, json}));

    const std::string prose = gzipped("two\nlines");
    EXPECT_EQ(preview(prose), (ValuePreview{"Compressed text", ValuePreview::Text{"two\nlines"},
                                            {{"Characters", "9"}, {"Bytes", "9"}, {"Lines", "2"}}, Tool::gzip, prose}));

    // Braces that are not JSON are text.
    const std::string braces = gzipped("{not json}");
    EXPECT_EQ(preview(braces).title, "Compressed text");
}

TEST_F(ValuePreviewerTest, Colours) {
    const struct {
        std::string_view value;
        // Components run from 0 to 1, hence the division by 255 in the table.
        RGBAColor color;
        std::string_view hex;
        // For #123456 the components are 18, 52 and 86. Lightness is (18 + 86) / 510, about 20%,
        // and saturation 68 / 104, about 65%. Blue is the largest, so the hue is 240 + 60 * (18 -
        // 52) / 68 = 210. That colour has no CSS name and so no such row; the one known as both
        // aqua and cyan is given as aqua.
        Rows rows;
    } cases[] = {
        {"#ff0000", RGBAColor(1, 0, 0, 1), "#FF0000",
         {{"RGB", "rgb(255, 0, 0)"}, {"HSL", "hsl(0, 100%, 50%)"}, {"CSS name", "red"}}},
        {"#123456", RGBAColor(0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0, 1), "#123456",
         {{"RGB", "rgb(18, 52, 86)"}, {"HSL", "hsl(210, 65%, 20%)"}}},
        {"rgb(0, 255, 255)", RGBAColor(0, 1, 1, 1), "#00FFFF",
         {{"RGB", "rgb(0, 255, 255)"}, {"HSL", "hsl(180, 100%, 50%)"}, {"CSS name", "aqua"}}},
    };
    for (const auto& c : cases) {
        const ValuePreview p = preview(c.value);
        EXPECT_EQ(p, (ValuePreview{"Colour", ValuePreview::Color{c.color, std::string(c.hex)}, c.rows, Tool::color,
                                   std::string(c.value)}))
            << c.value << "\n"
            << describe(p);
    }
}

TEST_F(ValuePreviewerTest, CronSchedules) {
    for (std::string_view value : {"*/5 * * * *", "@daily", "0 9 * * 1-5"}) {
        const ValuePreview p = preview(value);
        // The expected body comes from CronTool itself, so this checks that the schedule reaches
        // the card, not how it is worded.
        EXPECT_EQ(p, (ValuePreview{"Cron schedule", ValuePreview::Text{CronTool::describe(value).value()}, {},
                                   Tool::cron, std::string(value)}))
            << describe(p);
    }
}

TEST_F(ValuePreviewerTest, TimestampsAndDates) {
    const struct {
        std::string_view value;
        std::string_view title;
        // A number says how it was read, a written date gives its Unix seconds instead. The half
        // second of 1767225600500 shows in the ISO row but not in the UTC one. Midnight at UTC+2
        // is 22:00 UTC of the day before, so the date without an offset is 1767225600 + 22 * 3600
        // = 1767304800.
        Rows rows;
        std::string_view isoLocal;
    } cases[] = {
        {"1767225600", "Unix timestamp",
         {{"Read as", "seconds"},
          {"UTC", "Thu, 1 Jan 2026 00:00:00 UTC"},
          {"Relative", "just now"},
          {"ISO 8601", "2026-01-01T00:00:00Z"}},
         "2026-01-01T02:00:00+02:00"},
        {"1767225600500", "Unix timestamp",
         {{"Read as", "milliseconds"},
          {"UTC", "Thu, 1 Jan 2026 00:00:00 UTC"},
          {"Relative", "just now"},
          {"ISO 8601", "2026-01-01T00:00:00.500Z"}},
         "2026-01-01T02:00:00.500+02:00"},
        {"2026-01-02T00:00:00Z", "Date",
         {{"UTC", "Fri, 2 Jan 2026 00:00:00 UTC"},
          {"Relative", "in 1 day"},
          {"ISO 8601", "2026-01-02T00:00:00Z"},
          {"Unix seconds", "1767312000"}},
         "2026-01-02T02:00:00+02:00"},
        // Without an offset of its own a date is read in the given zone.
        {"2026-01-02 00:00:00", "Date",
         {{"UTC", "Thu, 1 Jan 2026 22:00:00 UTC"},
          {"Relative", "in 22 hours"},
          {"ISO 8601", "2026-01-01T22:00:00Z"},
          {"Unix seconds", "1767304800"}},
         "2026-01-02T00:00:00+02:00"},
    };
    for (const auto& c : cases) {
        const ValuePreview p = preview(c.value);
        EXPECT_EQ(p.title, c.title) << c.value << "\n" << describe(p);
        EXPECT_EQ(p.details, c.rows) << c.value << "\n" << describe(p);
        EXPECT_EQ(p.tool, Tool::timestamp);
        EXPECT_EQ(p.toolInput, c.value);
        const auto* date = std::get_if<ValuePreview::Date>(&p.body);
        ASSERT_NE(date, nullptr) << c.value;
        // The local form is not among the rows, so it is read from the body. It shows the zone
        // passed in: midnight UTC becomes 02:00 with +02:00.
        EXPECT_EQ(date->result.iso8601Local, c.isoLocal) << c.value;
    }
}

TEST_F(ValuePreviewerTest, CoreDataTimestamps) {
    // 700,000,000 seconds after 2001 began.
    const ValuePreview p = preview("700000000");
    EXPECT_EQ(p.title, "Core Data timestamp") << describe(p);
    // That day lies about 2.8 years before now, and only whole years are counted.
    EXPECT_EQ(p.details, (Rows{{"Read as", "seconds since 2001"},
                               {"UTC", "Wed, 8 Mar 2023 20:26:40 UTC"},
                               {"Relative", "2 years ago"}}))
        << describe(p);
    EXPECT_EQ(p.tool, Tool::timestamp);
    // The tool gets Unix time instead of the digits given: 978307200 seconds lie between the
    // starts of 1970 and 2001, and 700000000 + 978307200 = 1678307200.
    EXPECT_EQ(p.toolInput, "1678307200");
    ASSERT_NE(std::get_if<ValuePreview::Date>(&p.body), nullptr);
    EXPECT_EQ(std::get<ValuePreview::Date>(p.body).result.detectedUnit, std::nullopt);

    // Leading zeros count as digits, so 0999999999 has ten. Its 999,999,999 seconds are about 32
    // years and fall within the hundred, while 9,999,999,999 are about 317 years.
    const struct {
        std::string_view value;
        std::string_view title;
    } bounds[] = {
        {"12345678", "Core Data timestamp"},       // eight digits
        {" 00000000 ", "Core Data timestamp"},     // trimmed first
        {"1234567", "Text"},                       // seven
        {"0999999999", "Core Data timestamp"},     // ten, too early for a Unix time
        {"9999999999", "Text"},                    // past the hundred years (and no Unix time either)
        {"12345678901", "Text"},                   // eleven never
        {"1234567a", "Text"},
    };
    for (const auto& b : bounds) EXPECT_EQ(preview(b.value).title, b.title) << b.value << "\n" << describe(preview(b.value));
}

TEST_F(ValuePreviewerTest, Numbers) {
    const struct {
        std::string_view value;
        std::string_view title, decimal;
        Rows rows;
    } cases[] = {
        {"0xff", "Hex number", "255", {{"Hex", "0xFF"}, {"Binary", "0b11111111"}}},
        {"0xDEADbeef", "Hex number", "3735928559", {{"Hex", "0xDEADBEEF"}, {"Binary", "0b11011110101011011011111011101111"}}},
        {"0b1010", "Binary number", "10", {{"Hex", "0xA"}, {"Binary", "0b1010"}}},
        {"0b0", "Binary number", "0", {{"Hex", "0x0"}, {"Binary", "0b0"}}},
    };
    for (const auto& c : cases) {
        const ValuePreview p = preview(c.value);
        // The body is the decimal value. The rows bring the spelling into one form, with
        // upper-case hex digits and no leading zeros, while toolInput keeps the one given, such as
        // 0xDEADbeef.
        EXPECT_EQ(p, (ValuePreview{std::string(c.title), ValuePreview::Text{std::string(c.decimal)}, c.rows,
                                   Tool::numberBase, std::string(c.value)}))
            << c.value << "\n"
            << describe(p);
    }
}

TEST_F(ValuePreviewerTest, AddressesAndPercentEncodedText) {
    const ValuePreview url = preview("https://example.com/search?q=caf%C3%A9+au+lait&flag&empty=");
    // In the query a plus sign is read as a space, both in the body and in the rows. A name
    // without an equals sign is listed with an empty value, just like "empty=".
    EXPECT_EQ(url, (ValuePreview{"URL", ValuePreview::Text{"https://example.com/search?q=café au lait&flag&empty="},
                                 {{"q", "café au lait"}, {"flag", ""}, {"empty", ""}}, Tool::url,
                                 "https://example.com/search?q=caf%C3%A9+au+lait&flag&empty="}))
        << describe(url);

    std::string many = "https://example.com/?";
    // Builds k1=1&k2=2 and so on up to k20=20, with no separator before the first.
    for (int k = 1; k <= 20; ++k) many += (k > 1 ? "&k" : "k") + std::to_string(k) + "=" + std::to_string(k);
    const ValuePreview twenty = preview(many);
    // The rows stop at twelve parameters, and it is the first twelve that stay, in order. The
    // check is fatal because front and back need a list that is not empty.
    ASSERT_EQ(twenty.details.size(), 12u) << describe(twenty);
    EXPECT_EQ(twenty.details.front(), (QuickDetail{"k1", "1"}));
    EXPECT_EQ(twenty.details.back(), (QuickDetail{"k12", "12"}));

    const ValuePreview encoded = preview("caf%C3%A9+au%20lait");
    // Outside an address the plus stays a plus; only the percent escapes are decoded.
    EXPECT_EQ(encoded, (ValuePreview{"URL-encoded text", ValuePreview::Text{"café+au lait"}, {}, Tool::url,
                                     "caf%C3%A9+au%20lait"}))
        << describe(encoded);

    // Escapes that are not UTF-8 leave the text as it was, and so does the
    // item that holds them.
    const ValuePreview raw = preview("https://example.com/a%FF?x=%FE&y=2");
    EXPECT_EQ(raw, (ValuePreview{"URL", ValuePreview::Text{"https://example.com/a%FF?x=%FE&y=2"},
                                 {{"x", "%FE"}, {"y", "2"}}, Tool::url, "https://example.com/a%FF?x=%FE&y=2"}))
        << describe(raw);
}

TEST_F(ValuePreviewerTest, Base64) {
    const std::string object = Base64Tool::encode(std::string_view(R"({"name":"Ada","id":7})"));
    // As with compressed data, decoded JSON comes without rows and other text with them.
    EXPECT_EQ(preview(object), (ValuePreview{"Base64 → JSON", ValuePreview::JSON{"{\n  \"name\": \"Ada\",\n  \"id\": 7\n}"},
                                             {}, Tool::base64, object}))
        << describe(preview(object));

    const std::string sentence = Base64Tool::encode(std::string_view("The quick brown fox jumps over the lazy dog."));
    EXPECT_EQ(preview(sentence),
              (ValuePreview{"Base64 text", ValuePreview::Text{"The quick brown fox jumps over the lazy dog."},
                            {{"Characters", "44"}, {"Bytes", "44"}}, Tool::base64, sentence}))
        << describe(preview(sentence));
}

TEST_F(ValuePreviewerTest, EntitiesAndEscapes) {
    const ValuePreview entities = preview("Tom &amp; Jerry &lt;3 &#x1F600;");
    // Named references and a hexadecimal one are decoded alike, and the card has no rows, unlike
    // that of escaped text below.
    EXPECT_EQ(entities, (ValuePreview{"HTML entities", ValuePreview::Text{"Tom & Jerry <3 😀"}, {}, Tool::html,
                                      "Tom &amp; Jerry &lt;3 &#x1F600;"}))
        << describe(entities);

    // The raw literal keeps its backslashes, so the value holds escapes and not the characters
    // they stand for. Decoded, it has 8 + 1 + 4 + 1 + 2 = 16 characters, the line feed and the tab
    // being the ones.
    const ValuePreview escaped = preview(R"(say \"hi\"\nthen\tgo)");
    EXPECT_EQ(escaped, (ValuePreview{"Escaped text", ValuePreview::Text{"say \"hi\"\nthen\tgo"},
                                     {{"Characters", "16"}, {"Bytes", "16"}, {"Lines", "2"}}, Tool::escape,
                                     R"(say \"hi\"\nthen\tgo)"}))
        << describe(escaped);

    // The strongest detection (XML) has no card: the next one gives it.
    const auto detections = ToolDetector::rank("<a>Tom &amp; Jerry &lt;3</a>", now, 5);
    // These two checks pin the premise. If XML were not ranked first, the card below could appear
    // without a detection having been passed over. Emptiness is ruled out first because front
    // needs an element.
    ASSERT_FALSE(detections.empty());
    ASSERT_EQ(detections.front().kind, DetectionKind::xml);
    const ValuePreview markup = preview("<a>Tom &amp; Jerry &lt;3</a>");
    EXPECT_EQ(markup, (ValuePreview{"HTML entities", ValuePreview::Text{"<a>Tom & Jerry <3</a>"}, {}, Tool::html,
                                    "<a>Tom &amp; Jerry &lt;3</a>"}))
        << describe(markup);

    // A malformed escape gives up the escape preview; the value stays text.
    const ValuePreview broken = preview(R"(bad \u12 escape \n here)");
    EXPECT_EQ(broken.title, "Text") << describe(broken);
    EXPECT_EQ(broken.tool, Tool::stringInspector);
}

TEST_F(ValuePreviewerTest, PlainText) {
    EXPECT_EQ(preview("hello there"), (ValuePreview{"Text", ValuePreview::Plain{"hello there"},
                                                    {{"Characters", "11"}, {"Bytes", "11"}}, Tool::stringInspector,
                                                    "hello there"}));
    // The body and rows are of the value as given, not trimmed.
    EXPECT_EQ(preview(" hello\nthere "),
              (ValuePreview{"Multi-line text", ValuePreview::Plain{" hello\nthere "},
                            {{"Characters", "13"}, {"Bytes", "13"}, {"Lines", "2"}}, Tool::lines, " hello\nthere "}));
    // Only a line feed makes the text multi-line for the title.
    EXPECT_EQ(preview("hello\rthere").title, "Text");
}

}  // namespace

// Stands outside the unnamed namespace because GoogleTest finds PrintTo by argument-dependent
// lookup, which searches the namespace of ValuePreview and not an unnamed one inside it. describe
// can still be called from here, being in the same translation unit.
void PrintTo(const ValuePreview& p, std::ostream* os) { *os << describe(p); }

}  // namespace tinkerdesk
