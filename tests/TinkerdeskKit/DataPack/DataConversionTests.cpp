/*
 * Covers the small helpers beneath the conversions: directions, the result record, JSON input, a
 * scanner, number and summary wording, and XML text. Failures of several kinds end up in one form,
 * a SourceError with message, line and column, whether they start as a parse error or as an
 * exception caught by dataPackRun. The scanner turns a byte offset into such a line and column.
 * The text helpers decide what counts as a JSON number, how values are counted in words, and what
 * XML has to escape.
 */
#include "TinkerdeskKit/DataPack/DataConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

using namespace tinkerdesk;

TEST(DataDirection, RawValuesAndFlip) {
    EXPECT_EQ(rawValue(DataDirection::forward), "forward");
    EXPECT_EQ(rawValue(DataDirection::reverse), "reverse");
    EXPECT_EQ(dataDirection("forward"), DataDirection::forward);
    EXPECT_EQ(dataDirection("reverse"), DataDirection::reverse);
    // Names are matched exactly. A different case or an empty text gives no direction instead of a
    // default.
    EXPECT_EQ(dataDirection("Forward"), std::nullopt);
    EXPECT_EQ(dataDirection(""), std::nullopt);
    EXPECT_EQ(flipped(flipped(DataDirection::forward)), DataDirection::forward);
    EXPECT_EQ(flipped(DataDirection::forward), DataDirection::reverse);
    EXPECT_EQ(allDataDirections[0], DataDirection::forward);
}

TEST(DataConversion, RecordsAndFailures) {
    const DataConversion made("", std::nullopt, std::nullopt, std::nullopt);
    EXPECT_TRUE(made.columns.empty());
    EXPECT_EQ(made, DataConversion::empty());
    EXPECT_NE(DataConversion("x", std::nullopt, std::nullopt, std::nullopt), DataConversion::empty());

    // A failure carries nothing but its error: the output is empty and the summary unset.
    const DataConversion located = DataConversion::failure(SourceError{"Bad", 3, 4});
    EXPECT_EQ(located.error, (SourceError{"Bad", 3, 4}));
    EXPECT_TRUE(located.output.empty());
    EXPECT_EQ(located.summary, std::nullopt);

    // Message, line and column are carried over; the fourth value of the parse error, 17, has no
    // place in the result.
    const DataConversion parse = DataConversion::failure(JSONParseError{"Oops", 2, 5, 17});
    EXPECT_EQ(parse.error, (SourceError{"Oops", 2, 5}));

    // Exceptions do not leave dataPackRun: they become failed results placed at 1:1. The lambda
    // has to name its return type, since a body that just throws would be deduced as void.
    const DataConversion cancelled = dataPackRun([]() -> DataConversion { throw DataPackCancelled{}; });
    EXPECT_EQ(cancelled.error, (SourceError{"DataPackCancelled()", 1, 1}));

    const DataConversion other = dataPackRun([]() -> DataConversion { throw std::runtime_error("boom"); });
    EXPECT_EQ(other.error, (SourceError{"boom", 1, 1}));
}

TEST(DataConversion, ParseJSONInput) {
    EXPECT_EQ(DataConversion::parseJSONInput("[1]"), JSONValue::array({JSONValue::number("1")}));
    // A try block instead of EXPECT_THROW, so that the fields can be checked. FAIL covers the case
    // where nothing is thrown.
    try {
        DataConversion::parseJSONInput("{\"a\":}");
        FAIL();
    } catch (const SourceError& e) {
        // Searching backwards from position 0 can match there alone, so this tests for a prefix
        // and leaves the rest of the message open.
        EXPECT_EQ(e.message.rfind("Invalid JSON: ", 0), 0u) << e.message;
        EXPECT_EQ(e.line, 1);
        // Counted from 1, column 6 is the closing brace, where a value was due.
        EXPECT_EQ(e.column, 6);
    }
    // 101 arrays inside one another are well-formed JSON, yet refused for their depth.
    std::string deep(101, '[');
    deep += std::string(101, ']');
    EXPECT_THROW(DataConversion::parseJSONInput(deep), SourceError);
}

TEST(DataScanner, DescribeCharacter) {
    const std::string text = "x\r\xC3\xA9";
    const DataScanner s(text);
    // Offsets are bytes: x is 0, CR is 1, and é takes 2 and 3. Offset 2 reads the whole character,
    // offset 3 lands in its second byte and gives the replacement character, and 4 is the end.
    EXPECT_EQ(s.describeCharacter(0), "\u2018x\u2019");
    EXPECT_EQ(s.describeCharacter(1), "a newline");
    EXPECT_EQ(s.describeCharacter(2), "\u2018\u00E9\u2019");
    EXPECT_EQ(s.describeCharacter(3), "\u2018\uFFFD\u2019");
    EXPECT_EQ(s.describeCharacter(4), "end of input");
    EXPECT_EQ(DataScanner("\n").describeCharacter(0), "a newline");
}

TEST(DataScanner, LineAndColumn) {
    struct Case {
        std::string text;
        std::int64_t offset, line, column;
    };
    const Case cases[] = {
        {"ab\ncd", 4, 2, 2},
        {"ab\ncd", 99, 2, 3},
        {"a\r\nb", 3, 2, 1},
        {"a\r\nb", 2, 1, 3},        // CR is an ordinary character
        {"", 0, 1, 1},
        {"\xC3\xA9\xC3\xA9x", 4, 1, 3},  // columns count characters, not bytes
        {"e\xCC\x81x", 3, 1, 2},     // e + combining acute is one character
        {"\xFF\xFEz", 2, 1, 3},      // malformed bytes count as replacement characters
    };
    for (const Case& c : cases) {
        const SourceLocation at = DataScanner(c.text).lineAndColumn(c.offset);
        EXPECT_EQ(at.line, c.line) << c.text << " @" << c.offset;
        EXPECT_EQ(at.column, c.column) << c.text << " @" << c.offset;
    }
}

TEST(DataScanner, Matches) {
    const DataScanner s("<?ph");
    EXPECT_FALSE(s.matches("<?php"));
    EXPECT_TRUE(s.matches("<?"));
    EXPECT_TRUE(s.matches("ph", 2));
    // An empty text matches even at the very end, where "h" no longer has a character to match.
    EXPECT_TRUE(s.matches("", 4));
    EXPECT_FALSE(s.matches("h", 4));
}

TEST(DataPackNumbers, JSONNumberLiteral) {
    // The grammar is that of JSON: no plus sign in front, no leading zero, and digits on both
    // sides of the point and after the exponent mark.
    for (const char* yes : {"0", "1E5", "-0.5e+3", "12.25", "-0", "1e-7"}) EXPECT_TRUE(isJSONNumberLiteral(yes)) << yes;
    for (const char* no : {"", "-", "+1", "01", ".", "1.", ".5", "1e", "1e+", "0x1", "1 ", "NaN"})
        EXPECT_FALSE(isJSONNumberLiteral(no)) << no;
    // Length is limited as well: 399 digits pass and 400 do not, although their form is the same.
    EXPECT_TRUE(isJSONNumberLiteral(std::string(399, '1')));
    EXPECT_FALSE(isJSONNumberLiteral(std::string(400, '1')));
    EXPECT_TRUE(looksLikeIntegerText("-12"));
    // The spelling decides, not the value: 1E3 and 1.0 are whole numbers but not integer text.
    EXPECT_FALSE(looksLikeIntegerText("1E3"));
    EXPECT_FALSE(looksLikeIntegerText("1.0"));
}

TEST(DataPackNumbers, ShortestText) {
    // Whole values keep ".0" and negative zero its sign. An exponent, with at least two digits,
    // appears from 1e16 upwards and at 0.00001, while 0.0001 is still written out.
    const std::pair<double, const char*> cases[] = {
        {1, "1.0"}, {0.00001, "1e-05"}, {1e16, "1e+16"}, {5, "5.0"}, {0.1, "0.1"}, {-0.0, "-0.0"},
        {9007199254740992.0, "9007199254740992.0"}, {1.5e-7, "1.5e-07"}, {18014398509481984.0, "1.8014398509481984e+16"},
        {0.0001, "0.0001"},
    };
    for (const auto& [value, text] : cases) {
        const auto number = jsonNumberValue(value);
        ASSERT_TRUE(number.has_value()) << text;
        EXPECT_EQ(number->numberText(), std::string_view(text));
    }
    // JSON has no spelling for infinity or NaN, so there is no value to return.
    EXPECT_EQ(jsonNumberValue(INFINITY), std::nullopt);
    EXPECT_EQ(jsonNumberValue(NAN), std::nullopt);
}

TEST(DataPackJSON, ScalarTextAndStartsLikeJSON) {
    EXPECT_EQ(jsonScalarText(JSONValue::string("a")), "a");
    EXPECT_EQ(jsonScalarText(JSONValue::number("1e3")), "1e3");
    EXPECT_EQ(jsonScalarText(JSONValue::boolean(false)), "false");
    // Null gives the word "null" here, whereas a table cell leaves it empty.
    EXPECT_EQ(jsonScalarText(JSONValue::null()), "null");
    EXPECT_EQ(jsonScalarText(JSONValue::array()), std::nullopt);

    // The text has to hold an object or array that is complete: the cut-off "[1," fails, and so
    // does a plain string, although it is valid JSON.
    EXPECT_TRUE(DataPackDetect::startsLikeJSON(" \n{\"a\":1}"));
    EXPECT_TRUE(DataPackDetect::startsLikeJSON("[1, 2]"));
    EXPECT_FALSE(DataPackDetect::startsLikeJSON("\"a\""));
    EXPECT_FALSE(DataPackDetect::startsLikeJSON("[1,"));
    EXPECT_FALSE(DataPackDetect::startsLikeJSON("  "));
}

TEST(DataPackSummaries, Counts) {
    // One takes the singular and zero the plural. The plural adds an s unless a third argument
    // gives it, as for "entries".
    EXPECT_EQ(dataPackCount(1, "key"), "1 key");
    EXPECT_EQ(dataPackCount(0, "item"), "0 items");
    EXPECT_EQ(dataPackCount(2, "entry", "entries"), "2 entries");
    EXPECT_EQ(dataPackCount(1, "string length"), "1 string length");
    EXPECT_EQ(dataPackCount(3, "string length"), "3 string lengths");
    EXPECT_EQ(dataPackShapeSummary(JSONValue::array({JSONValue::null()})), "1 item");
    EXPECT_EQ(dataPackShapeSummary(JSONValue::array()), "0 items");
    EXPECT_EQ(dataPackShapeSummary(JSONValue::object({{"a", JSONValue::null()}, {"b", JSONValue::null()}})), "2 keys");
    EXPECT_EQ(dataPackShapeSummary(JSONValue::string("x")), "1 value");
    EXPECT_EQ(dataPackNestingError(1, 1), (SourceError{"Nesting is deeper than 200 levels", 1, 1}));
}

TEST(DataPackXMLText, Escape) {
    // The flag selects the stricter escaping that attribute values need: XML parsers turn a raw
    // tab or line feed there into a space, and a quote could end the value. CR is escaped either
    // way, because parsers would read it as a line feed. The control character 1 is dropped, since
    // XML 1.0 cannot hold it.
    EXPECT_EQ(xmlEscape("a\"b\tc", false), "a\"b\tc");
    EXPECT_EQ(xmlEscape("a\"b\tc", true), "a&quot;b&#9;c");
    EXPECT_EQ(xmlEscape("x\x01y", false), "xy");
    EXPECT_EQ(xmlEscape("x\x01y", true), "xy");
    EXPECT_EQ(xmlEscape("\r", false), "&#13;");
    EXPECT_EQ(xmlEscape("\r", true), "&#13;");
    EXPECT_EQ(xmlEscape("\n", false), "\n");
    EXPECT_EQ(xmlEscape("\n", true), "&#10;");
    EXPECT_EQ(xmlEscape("<a & 'b'>", false), "&lt;a &amp; 'b'&gt;");
    EXPECT_EQ(xmlEscape("\xC3\xA9", true), "\xC3\xA9");
}

TEST(DataPackXMLText, Unescape) {
    const auto& e = xmlNamedEntities();
    // A reference that cannot be resolved stays as written: unknown names, surrogates, code points
    // above 10FFFF, and missing or wrong digits. Names are case-sensitive, but the x of a
    // hexadecimal reference may be a capital. In "&&amp;" the first ampersand is kept and the
    // second still starts a reference.
    const std::pair<std::string, std::string> cases[] = {
        {"&#x41;", "A"}, {"&#X41;", "A"}, {"&#65;", "A"}, {"&amp;", "&"}, {"&lt;&gt;&quot;&apos;", "<>\"'"},
        {"&foo;", "&foo;"}, {"&#xD800;", "&#xD800;"}, {"&#x110000;", "&#x110000;"}, {"&#;", "&#;"},
        {"&#x;", "&#x;"}, {"&#12a;", "&#12a;"}, {"&AMP;", "&AMP;"}, {"a & b", "a & b"},
        {"&" + std::string(40, 'a') + ";", "&" + std::string(40, 'a') + ";"},
        {"&&amp;", "&&"}, {"x&#x1F600;y", "x\U0001F600y"}, {"plain", "plain"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(xmlUnescape(in, e), out) << in;
    // The length is given because a plain "\0" literal would be read as an empty string.
    EXPECT_EQ(xmlUnescape("&#0;", e), std::string(1, '\0'));
}
