/*
 * Checks what JSONFormatter::format returns for a text and a set of options: output, parsed value,
 * document and node counts, repairs, status line and error. Most tests hold a table of cases, pass
 * each text through format and compare the result field by field, with the case name streamed into
 * the message. The options helper and three presets feed those tables, and expectFailureShape
 * covers the fields that a failed result must leave blank. Option raw values, lenientDetection and
 * the built-in sample have their own tests, and the last of these feeds the sample back through
 * format.
 */
#include "TinkerdeskKit/JSON/JSONFormatter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/TinkerdeskKit/JSONTestSupport.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

namespace {

// Arguments are positional, so a case that changes a late one, such as indent, has to spell out
// all those before it. The parameter order differs from the order of assignment below. With the
// defaults the result is lenient, one document per line, unsorted, non-finite numbers as strings
// and two-space indentation.
JSONFormatOptions options(bool minify, JSONParsingMode parsing = JSONParsingMode::lenient,
                          JSONLinesOutput lines = JSONLinesOutput::documents, bool sortKeys = false,
                          JSONNonFiniteStyle nonFinite = JSONNonFiniteStyle::string,
                          JSONIndent indent = JSONIndent::twoSpaces) {
    JSONFormatOptions o;
    o.minify = minify;
    o.indent = indent;
    o.sortKeys = sortKeys;
    o.parsing = parsing;
    o.nonFinite = nonFinite;
    o.linesOutput = lines;
    return o;
}

// These presets sit at namespace scope and are built before any test body runs, so the case tables
// inside the tests can copy them freely. Changing a default of options() changes all three.
const JSONFormatOptions prettyLenient = options(false);
const JSONFormatOptions minifyLenient = options(true);
const JSONFormatOptions prettyStrict = options(false, JSONParsingMode::strict);

// Leaves error and lenientWouldParse to the caller, because both vary between failures. It uses
// EXPECT throughout, so one call reports each field that is wrong, but the messages carry no case
// name.
void expectFailureShape(const JSONFormatResult& result) {
    EXPECT_TRUE(result.output.empty());
    EXPECT_EQ(result.value, std::nullopt);
    EXPECT_EQ(result.documentCount, std::nullopt);
    EXPECT_TRUE(result.repairs.isEmpty());
    // A failed parse reports zero nodes, even if some values were read before the error.
    EXPECT_EQ(result.nodeCount, 0);
    EXPECT_EQ(result.statusText(), std::nullopt);
}

}  // namespace

// Pins the exact label and position of each enum value. The size assertions come first and are
// fatal, because the indexing after them would run past the end of a shorter list.
TEST(JSONFormatterOptions, RawValuesRoundTripExactly) {
    ASSERT_EQ(allJSONParsingModes.size(), 2u);
    EXPECT_EQ(rawValue(allJSONParsingModes[0]), "Lenient");
    EXPECT_EQ(rawValue(allJSONParsingModes[1]), "Strict");
    ASSERT_EQ(allJSONNonFiniteStyles.size(), 2u);
    EXPECT_EQ(rawValue(allJSONNonFiniteStyles[0]), "As string");
    EXPECT_EQ(rawValue(allJSONNonFiniteStyles[1]), "As null");
    ASSERT_EQ(allJSONLinesOutputs.size(), 2u);
    EXPECT_EQ(rawValue(allJSONLinesOutputs[0]), "One per line");
    EXPECT_EQ(rawValue(allJSONLinesOutputs[1]), "Wrap as array");

    // The lookup gives an optional, so an unknown label compares unequal to m instead of needing a
    // dereference. Running over the whole list means a newly added value is checked for the way
    // back as well.
    for (JSONParsingMode m : allJSONParsingModes) EXPECT_EQ(jsonParsingMode(rawValue(m)), m);
    for (JSONNonFiniteStyle s : allJSONNonFiniteStyles) EXPECT_EQ(jsonNonFiniteStyle(rawValue(s)), s);
    for (JSONLinesOutput l : allJSONLinesOutputs) EXPECT_EQ(jsonLinesOutput(rawValue(l)), l);
    // Case-sensitive and exact.
    EXPECT_EQ(jsonParsingMode("lenient"), std::nullopt);
    // A trailing space is enough to miss: labels are not trimmed before they are compared.
    EXPECT_EQ(jsonParsingMode("Strict "), std::nullopt);
    EXPECT_EQ(jsonNonFiniteStyle("As String"), std::nullopt);
    EXPECT_EQ(jsonLinesOutput(""), std::nullopt);
}

// Strict parsing yields 0 whatever the non-finite style, so that style matters in lenient mode
// alone. There the null style adds the bit 64 to 959, which gives 1023.
TEST(JSONFormatterOptions, ParseOptionsFollowModeAndNonFiniteStyle) {
    struct Case {
        JSONParsingMode parsing;
        JSONNonFiniteStyle nonFinite;
        // Compared with the rawValue of the option set, so a renumbered bit shows up here even if
        // both sides still agree by name.
        std::uint16_t raw;
    };
    const Case cases[] = {
        {JSONParsingMode::strict, JSONNonFiniteStyle::string, 0},
        {JSONParsingMode::strict, JSONNonFiniteStyle::null, 0},
        {JSONParsingMode::lenient, JSONNonFiniteStyle::string, 959},
        {JSONParsingMode::lenient, JSONNonFiniteStyle::null, 959 | 64},
    };
    // Each case is checked twice with opposite minify, lines, sort and indent settings. An equal
    // raw value both times shows that these do not leak into the parse options.
    for (const Case& c : cases) {
        EXPECT_EQ(options(false, c.parsing, JSONLinesOutput::documents, false, c.nonFinite).parseOptions().rawValue, c.raw);
        // The indentation and output choices play no part.
        EXPECT_EQ(options(true, c.parsing, JSONLinesOutput::array, true, c.nonFinite, JSONIndent::tab).parseOptions().rawValue,
                  c.raw);
    }
}

// Blank input is neither a success with a value nor an error: it has no error and no status text.
// Strict options are used, so the result does not depend on any repair.
TEST(JSONFormatter, BlankInputGivesTheEmptyResult) {
    // The byte order mark is the three bytes EF BB BF. The last entry mixes two marks with white
    // space, so a mark is skipped at any position in a blank text, not just at the start.
    for (std::string_view blank : {"", " ", "\t\r\n", "\xEF\xBB\xBF", " \xEF\xBB\xBF\n\xEF\xBB\xBF\t"}) {
        const JSONFormatResult result = JSONFormatter::format(blank, prettyStrict);
        EXPECT_EQ(result, JSONFormatResult::empty()) << '"' << blank << '"';
        EXPECT_EQ(result.error, std::nullopt);
        EXPECT_EQ(result.statusText(), std::nullopt);
    }
    const JSONFormatResult& empty = JSONFormatResult::empty();
    EXPECT_TRUE(empty.output.empty());
    EXPECT_EQ(empty.value, std::nullopt);
    EXPECT_EQ(empty.nodeCount, 0);
    EXPECT_FALSE(empty.lenientWouldParse);
    // Comparing addresses shows that empty() hands out a reference to one shared object rather
    // than building a new one for each call.
    EXPECT_EQ(&JSONFormatResult::empty(), &empty);

    // Only those five count: a form feed, a no-break space or a lone part of a
    // byte order mark go to the parser and fail there.
    for (std::string_view notBlank : {"\f", "\xC2\xA0", "\xEF\xBB"}) {
        // These inputs look empty on screen but have to produce an error, which separates them
        // from the blank texts above. Lone bytes EF BB must not be taken for a complete mark.
        const JSONFormatResult result = JSONFormatter::format(notBlank, prettyStrict);
        EXPECT_TRUE(result.error.has_value()) << notBlank;
        expectFailureShape(result);
    }
}

// The limit is inclusive: a text of exactly 64,000,000 bytes is formatted, and one byte more is
// refused.
TEST(JSONFormatter, SizeLimitIsCheckedBeforeParsing) {
    EXPECT_EQ(JSONFormatter::maxInputBytes, 64'000'000);
    // A number followed by white space: cheap to parse, any size.
    std::string text = "1" + std::string(JSONFormatter::maxInputBytes - 1, ' ');
    // One digit and maxInputBytes - 1 spaces make exactly maxInputBytes bytes. The spaces are
    // dropped, so the output is the single character 1.
    const JSONFormatResult atLimit = JSONFormatter::format(text, prettyStrict);
    EXPECT_EQ(atLimit.error, std::nullopt);
    EXPECT_EQ(atLimit.output, "1");

    // This brings the text to 64,000,001 bytes, the smallest size that is refused.
    text += ' ';
    const JSONFormatResult over = JSONFormatter::format(text, prettyLenient);
    ASSERT_TRUE(over.error.has_value());
    // The size in the message is rounded, so one byte over still reads as 64 MB, the same figure
    // as the limit.
    EXPECT_EQ(*over.error, (SourceError::unplaced("Input is 64 MB \u2014 the limit for live conversion is 64 MB.")));
    // The flag stays false although the text is plain valid JSON, since a refused text is not
    // offered for lenient parsing.
    EXPECT_FALSE(over.lenientWouldParse);
    expectFailureShape(over);
    // Too large is refused even when the text would not parse at all.
    text[0] = '{';
    // The text now starts with an unclosed brace, yet the error equals the earlier one, which came
    // from lenient options. Had parsing come first, a syntax error with a line and column would
    // appear here instead.
    EXPECT_EQ(JSONFormatter::format(text, prettyStrict).error, over.error);
}

// When strict parsing fails, lenientWouldParse tells whether the same text would pass with
// repairs. The error itself stays the strict one. In the lenient cases the flag is false, since
// lenient parsing has already failed.
TEST(JSONFormatter, ParseErrorsPassThroughAndStrictModeAsksLenient) {
    struct Case {
        const char* name;
        std::string text;
        JSONFormatOptions options;
        SourceError error;
        bool lenientWouldParse;
    };
    // Lines and columns count from 1 and point at the character that could not be accepted. In
    // {"a":1,} the comma is at column 7, but the error is at 8, on the closing brace. A missing
    // comma between members is not a lenient repair, so that case expects false.
    const Case cases[] = {
        {"trailing comma, strict", R"({"a":1,})", prettyStrict, {"Trailing comma in object", 1, 8}, true},
        {"trailing comma, strict, minify", R"({"a":1,})", options(true, JSONParsingMode::strict),
         {"Trailing comma in object", 1, 8}, true},
        {"missing value, strict", R"({"a":})", prettyStrict, {"Unexpected character '}'", 1, 6}, false},
        {"missing value, lenient", R"({"a":})", prettyLenient, {"Unexpected character '}'", 1, 6}, false},
        {"location on a later line", "{\n  \"a\": 1\n  \"b\": 2\n}", prettyStrict,
         {"Expected ',' or '}' in object", 3, 3}, false},
        {"non-finite literal, strict, as null", "[NaN]",
         options(false, JSONParsingMode::strict, JSONLinesOutput::documents, false, JSONNonFiniteStyle::null),
         {"Unexpected character 'N'", 1, 2}, true},
        {"two documents on one line", R"({"a":1} {"b":2})", prettyLenient, {"Unexpected '{' after JSON value", 1, 9},
         false},
    };
    for (const Case& c : cases) {
        const JSONFormatResult result = JSONFormatter::format(c.text, c.options);
        // Fatal, because the next line dereferences the error.
        ASSERT_TRUE(result.error.has_value()) << c.name;
        EXPECT_EQ(*result.error, c.error) << c.name << ": " << result.error->message;
        EXPECT_EQ(result.lenientWouldParse, c.lenientWouldParse) << c.name;
        expectFailureShape(result);
    }
}

// Covers one document per text. Node counts include containers and scalars but not keys:
// {"a":[1,2]} has the object, the array and two numbers, so 4.
TEST(JSONFormatter, SingleDocument) {
    struct Case {
        const char* name;
        std::string text;
        JSONFormatOptions options;
        std::string output;
        std::int64_t nodeCount;
        std::string status;
    };
    // Number text is copied as written, so 1.50E+03 and -0 survive. The status counts kinds of
    // repair, not single repairs: {a: 'x', b: 'y'} needs two key repairs and two quote repairs but
    // reads "Repaired 2 issues". Dropping a byte order mark is not counted as a repair.
    const Case cases[] = {
        {"pretty", R"({"a":[1,2]})", prettyStrict, "{\n  \"a\": [\n    1,\n    2\n  ]\n}", 4, "Valid JSON"},
        {"minify keeps number text", "[ 1.50E+03 ,\n 10.50, -0 ]", options(true, JSONParsingMode::strict),
         "[1.50E+03,10.50,-0]", 4, "Valid JSON"},
        {"tab unit", R"({"a":{"b":null}})",
         options(false, JSONParsingMode::strict, JSONLinesOutput::documents, false, JSONNonFiniteStyle::string,
                 JSONIndent::tab),
         "{\n\t\"a\": {\n\t\t\"b\": null\n\t}\n}", 3, "Valid JSON"},
        {"four spaces", "[[]]",
         options(false, JSONParsingMode::strict, JSONLinesOutput::documents, false, JSONNonFiniteStyle::string,
                 JSONIndent::fourSpaces),
         "[\n    []\n]", 2, "Valid JSON"},
        {"minify ignores the unit", R"({"a": [true]})",
         options(true, JSONParsingMode::strict, JSONLinesOutput::documents, false, JSONNonFiniteStyle::string,
                 JSONIndent::tab),
         R"({"a":[true]})", 3, "Valid JSON"},
        {"scalar document", "  \"x\"  ", prettyStrict, R"("x")", 1, "Valid JSON"},
        {"lenient trailing comma, pretty", R"({"a":1,})", prettyLenient, "{\n  \"a\": 1\n}", 2,
         "Valid JSON \u00b7 Repaired 1 issue"},
        {"lenient trailing comma, minify", R"({"a":1,})", minifyLenient, R"({"a":1})", 2,
         "Valid JSON \u00b7 Repaired 1 issue"},
        {"two kinds of repair", "{a: 'x', b: 'y'}", minifyLenient, R"({"a":"x","b":"y"})", 3,
         "Valid JSON \u00b7 Repaired 2 issues"},
        {"non-finite as string", "[NaN]", minifyLenient, R"(["NaN"])", 2, "Valid JSON \u00b7 Repaired 1 issue"},
        {"non-finite as null", "[NaN]",
         options(true, JSONParsingMode::lenient, JSONLinesOutput::documents, false, JSONNonFiniteStyle::null),
         "[null]", 2, "Valid JSON \u00b7 Repaired 1 issue"},
        {"byte order mark dropped", "\xEF\xBB\xBF{\"a\":1}", minifyLenient, R"({"a":1})", 2, "Valid JSON"},
    };
    for (const Case& c : cases) {
        const JSONFormatResult result = JSONFormatter::format(c.text, c.options);
        // The streamed message is evaluated only when the assertion fails, that is, when an error
        // exists, so the dereference does not touch an empty optional.
        ASSERT_EQ(result.error, std::nullopt) << c.name << ": " << result.error->message;
        EXPECT_EQ(result.output, c.output) << c.name;
        // A single document has no count at all, rather than a count of 1. This is how a caller
        // can tell it from a sequence.
        EXPECT_EQ(result.documentCount, std::nullopt) << c.name;
        EXPECT_EQ(result.nodeCount, c.nodeCount) << c.name;
        EXPECT_EQ(result.statusText(), c.status) << c.name;
        EXPECT_FALSE(result.lenientWouldParse) << c.name;
        ASSERT_TRUE(result.value.has_value()) << c.name;
        // Writing the value out and reading it back must give an equal value, so nothing is lost
        // between the two forms.
        EXPECT_EQ(*result.value, json(JSONTool::serialize(*result.value, false))) << c.name;
        // The returned value and the output must agree: serializing the value with the same layout
        // choices has to reproduce the output byte for byte. Serialize takes a pretty flag, hence
        // the negated minify.
        EXPECT_EQ(JSONTool::serialize(*result.value, !c.options.minify, c.options.indent), c.output) << c.name;
    }
}

// The report keeps each repair while the status line condenses it. Two keys, two trailing commas,
// one quoted string and one comment make 6 entries of 4 kinds, and the status says 4.
TEST(JSONFormatter, RepairsArePassedOnWhole) {
    const JSONFormatResult result = JSONFormatter::format("{a: 'x', // note\n b: [1,],}", minifyLenient);
    ASSERT_EQ(result.error, std::nullopt);
    EXPECT_EQ(result.output, R"({"a":"x","b":[1]})");
    EXPECT_EQ(result.repairs.counts.at(JSONRepairKind::unquotedKey), 2);
    EXPECT_EQ(result.repairs.counts.at(JSONRepairKind::trailingComma), 2);
    EXPECT_EQ(result.repairs.counts.at(JSONRepairKind::singleQuotes), 1);
    EXPECT_EQ(result.repairs.counts.at(JSONRepairKind::comment), 1);
    EXPECT_EQ(result.repairs.repairs.size(), 6u);
    EXPECT_EQ(result.statusText(), "Valid JSON \u00b7 Repaired 4 issues");
}

TEST(JSONFormatter, SeveralDocuments) {
    // The final line break ends the second document and does not start a third, and the minified
    // output has no line break at its end.
    const std::string twoLines = "{\"a\":1}\n{\"b\":[true]}\n";
    struct Case {
        const char* name;
        JSONFormatOptions options;
        std::string output;
    };
    // Strict and lenient modes both accept a sequence. Pretty output without wrapping puts each
    // document after the other with a single line break, so a document then spans several lines.
    const Case cases[] = {
        {"minify, one per line", options(true, JSONParsingMode::strict, JSONLinesOutput::documents),
         "{\"a\":1}\n{\"b\":[true]}"},
        {"minify, wrapped", options(true, JSONParsingMode::strict, JSONLinesOutput::array), R"([{"a":1},{"b":[true]}])"},
        {"pretty, one per line", options(false, JSONParsingMode::lenient, JSONLinesOutput::documents),
         "{\n  \"a\": 1\n}\n{\n  \"b\": [\n    true\n  ]\n}"},
        {"pretty, wrapped", options(false, JSONParsingMode::lenient, JSONLinesOutput::array),
         "[\n  {\n    \"a\": 1\n  },\n  {\n    \"b\": [\n      true\n    ]\n  }\n]"},
    };
    for (const Case& c : cases) {
        const JSONFormatResult result = JSONFormatter::format(twoLines, c.options);
        ASSERT_EQ(result.error, std::nullopt) << c.name;
        EXPECT_EQ(result.output, c.output) << c.name;
        EXPECT_EQ(result.documentCount, 2) << c.name;
        // The value is the wrapping array in all four cases, even when the output lists the
        // documents without one. Code that reads value therefore sees the same shape for both
        // output choices.
        EXPECT_EQ(result.value, json(R"([{"a":1},{"b":[true]}])")) << c.name;
        EXPECT_EQ(result.nodeCount, 5 + 1) << c.name;  // the parser's five values and the wrapping array
        EXPECT_EQ(result.statusText(), "2 NDJSON documents") << c.name;
    }

    const JSONFormatResult repaired = JSONFormatter::format("{'a':1}\n{'b':2}\n[3]", minifyLenient);
    ASSERT_EQ(repaired.error, std::nullopt);
    EXPECT_EQ(repaired.output, "{\"a\":1}\n{\"b\":2}\n[3]");
    EXPECT_EQ(repaired.documentCount, 3);
    // Two strings were repaired, but they are of one kind, so the status says 1 issue, in the
    // singular.
    EXPECT_EQ(repaired.statusText(), "3 NDJSON documents \u00b7 Repaired 1 issue");

    // Scalars count as documents too.
    const JSONFormatResult scalars = JSONFormatter::format("1\n\"two\"\nnull", minifyLenient);
    EXPECT_EQ(scalars.output, "1\n\"two\"\nnull");
    EXPECT_EQ(scalars.documentCount, 3);
}

// Sorting reaches nested objects, including those inside arrays: the z and y members within d
// change places too.
TEST(JSONFormatter, SortKeysSortsWhatIsWrittenAndReturned) {
    const std::string text = R"({"b":1,"a":{"d":[{"z":0,"y":0}],"c":2}})";
    const JSONFormatResult sorted =
        JSONFormatter::format(text, options(true, JSONParsingMode::strict, JSONLinesOutput::documents, true));
    EXPECT_EQ(sorted.output, R"({"a":{"c":2,"d":[{"y":0,"z":0}]},"b":1})");
    EXPECT_EQ(sorted.value, json(sorted.output));
    const JSONFormatResult unsorted = JSONFormatter::format(text, options(true, JSONParsingMode::strict));
    // Without sorting, members keep the order of the input, so this already compact text comes
    // back unchanged.
    EXPECT_EQ(unsorted.output, text);
    EXPECT_EQ(unsorted.value, json(text));

    // Each document has its own keys sorted, while the documents stay in their input order.
    const JSONFormatResult lines =
        JSONFormatter::format("{\"b\":1,\"a\":2}\n{\"d\":3,\"c\":4}",
                              options(true, JSONParsingMode::strict, JSONLinesOutput::documents, true));
    EXPECT_EQ(lines.output, "{\"a\":2,\"b\":1}\n{\"c\":4,\"d\":3}");
    EXPECT_EQ(lines.value, json(R"([{"a":2,"b":1},{"c":4,"d":3}])"));
}

// Detection answers for text that plain parsing as one document would not explain. It gives a
// confidence and a description, or nothing.
TEST(JSONFormatter, LenientDetection) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::pair<double, std::string>> expected;
    };
    // A clean sequence of objects scores 0.9 and anything repaired 0.72, sequence or not. Plain
    // JSON gives nothing, and neither does a repaired scalar or a sequence containing a bare
    // number, since words and numbers on lines are too common to count as JSON.
    const Case cases[] = {
        {"plain JSON", R"({"a":1})", std::nullopt},
        {"single quotes", "{'a': 1}", std::pair<double, std::string>{0.72, "JSON with 1 single-quoted string"}},
        {"two repair kinds", "[1, 2,] // done",
         std::pair<double, std::string>{0.72, "JSON with 1 comment and 1 trailing comma"}},
        {"repaired scalar", "'text'", std::nullopt},
        {"two object lines", "{\"a\":1}\n{\"b\":2}",
         std::pair<double, std::string>{0.9, "NDJSON \u2014 2 JSON documents, one per line"}},
        {"three lines with repairs", "{'a':1}\n[2]\n{b:3}",
         std::pair<double, std::string>{0.72, "NDJSON \u2014 3 documents with 1 single-quoted string and 1 unquoted key"}},
        {"a bare number among lines", "{\"a\":1}\n2", std::nullopt},
        {"not JSON at all", "hello world", std::nullopt},
        {"blank", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto detection = JSONFormatter::lenientDetection(c.text);
        ASSERT_EQ(detection.has_value(), c.expected.has_value()) << c.name;
        // Both sides are known to be empty here, as the assertion above compared them, so there is
        // nothing left to compare.
        if (!detection) continue;
        EXPECT_DOUBLE_EQ(detection->first, c.expected->first) << c.name;
        EXPECT_EQ(detection->second, c.expected->second) << c.name;
    }
    // Non-finite literals are detected as strings, never with the null option.
    const auto nonFinite = JSONFormatter::lenientDetection("[NaN]");
    ASSERT_TRUE(nonFinite.has_value());
    // With a start position of 0, rfind can match at index 0 alone, which makes this a prefix
    // check.
    EXPECT_EQ(nonFinite->second.rfind("JSON with ", 0), 0u);
}

// Pins the shape of the sample text. Each pointer from find is asserted before it is used, because
// a missing key gives a null pointer and would crash the run.
TEST(JSONFormatter, SampleIsStrictJSONWithTheDescribedShape) {
    const std::string_view sample = JSONFormatter::sample();
    const JSONValue value = json(sample);
    ASSERT_TRUE(value.isObject());
    ASSERT_EQ(value.members().size(), 1u);
    const JSONValue* store = value.find("store");
    ASSERT_NE(store, nullptr);
    const JSONValue* books = store->find("book");
    ASSERT_NE(books, nullptr);
    ASSERT_EQ(books->elements().size(), 4u);
    int withISBN = 0;
    for (const JSONValue& book : books->elements()) {
        for (const char* key : {"category", "author", "title", "price"}) EXPECT_NE(book.find(key), nullptr) << key;
        if (book.find("isbn") != nullptr) ++withISBN;
    }
    // One of the four books has no isbn, so the sample shows records whose members differ.
    EXPECT_EQ(withISBN, 3);
    ASSERT_NE(store->find("open"), nullptr);
    EXPECT_EQ(store->find("open")->boolValue(), true);
    const JSONValue* bicycle = store->find("bicycle");
    ASSERT_NE(bicycle, nullptr);
    ASSERT_NE(bicycle->find("manager"), nullptr);
    EXPECT_TRUE(bicycle->find("manager")->isNull());
    ASSERT_NE(bicycle->find("price"), nullptr);
    // Finding no character outside 0 to 9 means the price is written as an integer, without sign,
    // point or exponent.
    EXPECT_EQ(bicycle->find("price")->numberText()->find_first_not_of("0123456789"), std::string_view::npos);
    // Counts direct members of store; strings inside the books or the bicycle do not add to it.
    int strings = 0;
    for (const JSONMember& member : store->members())
        if (member.value.isString()) ++strings;
    EXPECT_EQ(strings, 2);  // the shop name and the update time
    const JSONValue* updated = store->find("updated");
    ASSERT_NE(updated, nullptr);
    // A value that is not a string falls back to empty text and then fails the length assertion,
    // so the indexing below is not reached.
    const std::string_view stamp = updated->stringValue().value_or("");
    ASSERT_EQ(stamp.size(), 20u);  // 2024-05-14T09:30:00Z
    // The date part takes ten characters, at indexes 0 to 9, which puts the separator at index 10.
    EXPECT_EQ(stamp[10], 'T');
    EXPECT_EQ(stamp.back(), 'Z');

    // Two-space indentation, one book per line, and a price with a trailing zero
    // that formatting shows unchanged.
    EXPECT_EQ(sample.substr(0, 14), "{\n  \"store\": {");
    // The sample ends at its closing brace, without a line break after it.
    EXPECT_EQ(sample.back(), '}');
    const JSONFormatResult formatted = JSONFormatter::format(sample, prettyStrict);
    ASSERT_EQ(formatted.error, std::nullopt);
    // A price turned into a floating-point number and back would lose its last zero; finding 10.50
    // shows that the number text was kept.
    EXPECT_NE(formatted.output.find("\"price\": 10.50"), std::string::npos);
    EXPECT_EQ(formatted.statusText(), "Valid JSON");
}
