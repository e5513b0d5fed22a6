/*
 * Checks CSV parsing, delimiter detection, conversion between CSV and JSON, and the guess whether
 * pasted text is CSV. Most tests run a table of inputs through one CSVTool function and print the
 * input on failure. The conversion tests look at the whole result together: the output text, the
 * preview table, the error and the delimiter used, because a failure in one must leave the others
 * in a known state. JSON output is often parsed again before it is compared, which hides
 * indentation and proves that it is valid.
 */
#include "TinkerdeskKit/Data/CSVTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

using namespace tinkerdesk;

namespace {

using Records = std::vector<CSVRecord>;

// A parse failure is recorded without ending the calling test, which goes on with an empty list.
// ASSERT macros cannot be used here because they return nothing from a function that must return a
// value.
Records records(std::string_view text, std::string_view delimiter = ",") {
    auto parsed = CSVTool::parse(text, delimiter);
    EXPECT_TRUE(parsed.has_value()) << text << ": " << (parsed ? "" : parsed.error().message);
    return parsed ? *parsed : Records{};
}

// The values are, in order, the delimiter, whether the first record is a header, whether types are
// inferred, and the indent. Both constants infer types and detect the delimiter.
const CSVOptions withHeader{CSVDelimiter::auto_, true, true, JSONIndent::twoSpaces};
const CSVOptions withoutHeader{CSVDelimiter::auto_, false, true, JSONIndent::twoSpaces};

// Parsing and writing again removes layout but keeps the spelling of numbers, so 1.50 or 1e5 can
// still be compared as text.
std::string compactJSON(std::string_view text) {
    auto parsed = JSONTool::parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed ? JSONTool::serialize(*parsed, false) : std::string();
}

// Newlines go between the copies only. Callers add their own before appending more lines, and an
// extra one here would insert an empty line.
std::string lines(int count, const std::string& line) {
    std::string out;
    for (int k = 0; k < count; ++k) out += (k ? "\n" : "") + line;
    return out;
}

}  // namespace

TEST(CSVDelimiter, RawValuesAndCharacters) {
    const std::vector<std::pair<std::string_view, std::optional<char>>> expected = {
        {"Auto", std::nullopt}, {",", ','}, {";", ';'}, {"Tab", '\t'}, {"|", '|'}};
    // The loop indexes both lists by the same k, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(allCSVDelimiters.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const CSVDelimiter d = allCSVDelimiters[k];
        EXPECT_EQ(rawValue(d), expected[k].first);
        EXPECT_EQ(character(d), expected[k].second);
        EXPECT_EQ(csvDelimiter(expected[k].first), d);
    }
    // Lookup is exact and case-sensitive. The tab character itself is not accepted, only the word
    // Tab.
    for (const char* other : {"auto", "tab", "\t", "", ", ", "Comma"}) EXPECT_EQ(csvDelimiter(other), std::nullopt) << other;
}

TEST(CSVTool, DetectsTheMostConsistentDelimiter) {
    struct Case {
        std::string text;
        char expected;
    };
    // Evenness across lines counts for more than the total. In the sample with three lines the
    // semicolons number 3, 1 and 1 and the commas 1, 1 and 1, so the comma wins although there are
    // five semicolons. With nothing to count, the answer is the comma.
    const std::vector<Case> cases = {
        {"a;b;c\n1;2;3", ';'},
        {"a\tb\tc\n1\t2\t3\n", '\t'},
        {"a|b\r\nc|d\r\n", '|'},
        {"word", ','},
        {"", ','},
        {"\n\n", ','},
        {"\"x,y\";z\n\"p,q\";r", ';'},  // commas inside quotes are not counted
        {"a,b;c\n1,2;3", ','},          // equal scores: the earlier candidate
        {"a;b;c;d,e\n1;2,3\n4;5,6", ','},  // three lines at one comma beat one line at three semicolons
        {"\n\na;b\n\n1;2\n", ';'},          // empty lines are skipped
    };
    for (const Case& c : cases) EXPECT_EQ(CSVTool::detectDelimiter(c.text), c.expected) << c.text;
}

TEST(CSVTool, DetectionLooksAtTenLinesOnly) {
    // Over the first ten lines the semicolon is consistent; the later lines
    // would make the comma win.
    const std::string text = "a;b,c\n" + lines(9, "x;y") + "\n" + lines(30, "p,q");
    EXPECT_EQ(CSVTool::detectDelimiter(text), ';');
    // A lone CR does not end a sample line.
    EXPECT_EQ(CSVTool::detectDelimiter("a;b\ra,b,c,d"), ',');
}

TEST(CSVTool, ParsesFieldsAndQuotes) {
    struct Case {
        std::string text;
        Records expected;
    };
    // A quote opens a quoted field only as the field's first character, so a quote after a space
    // or a letter is plain text. Inside, a doubled quote stands for one, and text after the
    // closing quote is appended as it is. CRLF, LF and a lone CR each end a record once, but are
    // kept inside quotes. Trailing records of one empty field are dropped, which is why a lone
    // pair of quotes yields nothing, while leading and inner ones stay. A byte order mark at the
    // start is removed before quotes are looked for.
    const std::vector<Case> cases = {
        {"a,\"b,c\",d", {{"a", "b,c", "d"}}},
        {"\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
        {"\"abc\"def", {{"abcdef"}}},
        {"\"abc\"d\"e", {{"abcd\"e"}}},
        {"ab\"c", {{"ab\"c"}}},
        {" \"a\"", {{" \"a\""}}},
        {"\"a\"\"\"", {{"a\""}}},
        {"a,", {{"a", ""}}},
        {",", {{"", ""}}},
        {"\"\"", {}},
        {"\"\",", {{"", ""}}},
        {"a\r\nb\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"\"x\ny\",z\nw", {{"x\ny", "z"}, {"w"}}},
        {"\"x\r\ny\"", {{"x\r\ny"}}},
        {"a\n\n\n", {{"a"}}},
        {"a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"\n\na", {{""}, {""}, {"a"}}},
        {"\xEF\xBB\xBF" "a,b", {{"a", "b"}}},
        {"\xEF\xBB\xBF\"a\",b", {{"a", "b"}}},
        {"1,2\n3,4,5", {{"1", "2"}, {"3", "4", "5"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(records(c.text), c.expected) << c.text;
}

TEST(CSVTool, ParsesWithOtherDelimiters) {
    EXPECT_EQ(records("a\tb,c\n1\t\"2\t3\"", "\t"), (Records{{"a", "b,c"}, {"1", "2\t3"}}));
    EXPECT_EQ(records("a;b|c", ";"), (Records{{"a", "b|c"}}));
    EXPECT_EQ(records("a|b|", "|"), (Records{{"a", "b", ""}}));
    // A delimiter may be longer than one byte: U+00A7 takes two in UTF-8. Inside quotes it remains
    // part of the field.
    EXPECT_EQ(records("a\xC2\xA7" "b\xC2\xA7\"c\xC2\xA7\"", "\xC2\xA7"), (Records{{"a", "b", "c\xC2\xA7"}}));
    // An empty delimiter matches nowhere, so the line stays one field.
    EXPECT_EQ(records("a,b", ""), (Records{{"a,b"}}));
    EXPECT_EQ(CSVTool::parse("a,b;c", ';').value(), (Records{{"a,b", "c"}}));
}

TEST(CSVTool, DelimiterFollowedByCombiningMarkStillSplits) {
    // U+0301 after the comma would join it into one grapheme cluster; the
    // field boundary must survive.
    EXPECT_EQ(records("a,\xCC\x81" "b,\"\xCC\x81\""), (Records{{"a", "\xCC\x81" "b", "\xCC\x81"}}));
}

TEST(CSVTool, UnterminatedQuoteReportsTheLineWhereItOpened) {
    struct Case {
        std::string text;
        std::int64_t line;
    };
    const std::vector<Case> cases = {
        {"\"abc", 1},
        {"a\nb\n\"c\nd\ne", 3},
        {"\"x\r\ny\"\n\"open", 3},
        {"a\r\n\r\n\"b\"\"", 3},
    };
    for (const Case& c : cases) {
        auto parsed = CSVTool::parse(c.text, ",");
        ASSERT_FALSE(parsed.has_value()) << c.text;
        // The column is reported as 1 wherever the parser gave up.
        EXPECT_EQ(parsed.error(), (SourceError{"Unterminated quoted field", c.line, 1})) << c.text;
    }
}

TEST(CSVTool, WrittenTablesReadBackCellForCell) {
    const std::vector<std::string> cells = {
        "", " x", "x ", "a,b", "a;b", "q\"q", "\"", "\"\"", "line\nbreak", "cr\r\nlf", "\r", "\n", "tab\there",
        ",\xCC\x81", "\xCC\x81", "\"\xCC\x81", "caf\xC3\xA9", "a|b", "\xEF\xBB\xBF",
    };
    for (const char d : {',', ';', '\t', '|'}) {
        std::vector<DataTable::Row> rows;
        // The cell stands both first and last in its row, so it meets the start of a record and
        // its line ending. With three fields per row, an empty cell can never make a record that
        // the parser drops as trailing.
        for (const std::string& cell : cells) rows.push_back({cell, "mid", cell});
        const DataTable table({"first", "second", "third"}, rows);
        Records expected{{"first", "second", "third"}};
        for (const DataTable::Row& row : rows) expected.push_back(row);
        // The view covers the single character d, which outlives the call.
        EXPECT_EQ(records(table.csv(d), std::string_view(&d, 1)), expected) << d;
    }
}

TEST(CSVTool, ToJSONNamesColumnsFromTheHeader) {
    // The second a gets the suffix _2, and the empty third name becomes column3 after its position
    // counted from 1. The record has five fields against four names, so the fifth column is named
    // the same way.
    const CSVResult result = CSVTool::toJSON("a,a,,b\n1,2,3,4,5", withHeader);
    EXPECT_EQ(result.table.columns, (std::vector<std::string>{"a", "a_2", "column3", "b", "column5"}));
    EXPECT_EQ(compactJSON(result.output), R"([{"a":1,"a_2":2,"column3":3,"b":4,"column5":5}])");

    EXPECT_EQ(CSVTool::toJSON("a_2,a,a\n1,2,3", withHeader).table.columns,
              (std::vector<std::string>{"a_2", "a", "a_2"}));
    // Names are not trimmed, so the one with spaces differs from x, and only the repeated x gets a
    // suffix.
    EXPECT_EQ(CSVTool::toJSON(" x ,x,x\n1", withHeader).table.columns,
              (std::vector<std::string>{" x ", "x", "x_2"}));
    // Canonically equivalent names are the same name.
    EXPECT_EQ(CSVTool::toJSON("caf\xC3\xA9,cafe\xCC\x81\n1,2", withHeader).table.columns,
              (std::vector<std::string>{"caf\xC3\xA9", "cafe\xCC\x81_2"}));
}

TEST(CSVTool, ToJSONWritesPrettyObjectsInHeaderOrder) {
    const CSVResult result = CSVTool::toJSON("name,age\nAda,36\nBob", withHeader);
    EXPECT_EQ(result.output,
              "[\n  {\n    \"name\": \"Ada\",\n    \"age\": 36\n  },\n  {\n    \"name\": \"Bob\",\n    \"age\": null\n  }\n]");
    // Bob's missing age is null in the JSON but an empty string in the table, whose rows are
    // padded to the number of columns.
    EXPECT_EQ(result.table, DataTable({"name", "age"}, {{"Ada", "36"}, {"Bob", ""}}, 2));
    EXPECT_EQ(result.error, std::nullopt);
    EXPECT_EQ(result.detectedDelimiter, ',');

    // With type inference off, 1 stays a string and an empty field becomes an empty string instead
    // of null.
    const CSVOptions tabs{CSVDelimiter::semicolon, true, false, JSONIndent::tab};
    EXPECT_EQ(CSVTool::toJSON("z;a\n1;", tabs).output, "[\n\t{\n\t\t\"z\": \"1\",\n\t\t\"a\": \"\"\n\t}\n]");
    const CSVOptions four{CSVDelimiter::pipe, true, true, JSONIndent::fourSpaces};
    EXPECT_EQ(CSVTool::toJSON("k|v\n1|2", four).output, "[\n    {\n        \"k\": 1,\n        \"v\": 2\n    }\n]");
}

TEST(CSVTool, TypeInferenceKeepsNumberTextAndOnlyExactLiterals) {
    struct Case {
        std::string field;
        std::string json;
    };
    // Only listed spellings become literals: TRUE and True do, but tRUE and Null stay strings.
    // Numbers must follow JSON's grammar, so a leading zero, a plus sign, a bare point or a
    // surrounding space keeps the field a string. Number text is copied, not recalculated: 1.50
    // keeps its zero. An integer of 20 digits is still a number, one of 21 is a string.
    const std::vector<Case> cases = {
        {"", "null"},
        {"true", "true"}, {"TRUE", "true"}, {"True", "true"}, {"tRUE", "\"tRUE\""},
        {"false", "false"}, {"FALSE", "false"}, {"False", "false"},
        {"null", "null"}, {"NULL", "null"}, {"Null", "\"Null\""}, {"yes", "\"yes\""},
        {"-0", "-0"}, {"0.25", "0.25"}, {"6.02e23", "6.02e23"}, {"1.50", "1.50"}, {"1e5", "1e5"},
        {"-1E-7", "-1E-7"}, {"2e+3", "2e+3"},
        {"007", "\"007\""}, {"+1", "\"+1\""}, {".5", "\".5\""}, {"1.", "\"1.\""}, {"1e", "\"1e\""},
        {"--1", "\"--1\""}, {" 1", "\" 1\""}, {"1 ", "\"1 \""}, {"0x10", "\"0x10\""}, {"1\n", "\"1\\n\""},
        {"12345678901234567890", "12345678901234567890"},
        {"123456789012345678901", "\"123456789012345678901\""},
        {"\xD9\xA1", "\"\xD9\xA1\""},  // an Arabic-Indic digit is no JSON digit
    };
    for (const Case& c : cases) {
        // Quoting lets spaces, line breaks and quotes reach the converter as one cell. The second
        // column matters for the empty field, because a record holding nothing else would be
        // dropped.
        std::string quoted;
        for (const char ch : c.field) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        const CSVResult result = CSVTool::toJSON("h,x\n\"" + quoted + "\",1", withHeader);
        EXPECT_EQ(compactJSON(result.output), "[{\"h\":" + c.json + ",\"x\":1}]") << c.field;
    }
    const CSVOptions strings{CSVDelimiter::comma, true, false, JSONIndent::twoSpaces};
    EXPECT_EQ(compactJSON(CSVTool::toJSON("a,b,c\n1,true,", strings).output), R"([{"a":"1","b":"true","c":""}])");
    // A field missing from a short record is treated like an empty one, so it is also an empty
    // string here.
    EXPECT_EQ(compactJSON(CSVTool::toJSON("a,b,c\n1", strings).output), R"([{"a":"1","b":"","c":""}])");
}

TEST(CSVTool, ToJSONWithoutHeaderWritesArraysOfTheirOwnLength) {
    // The JSON arrays keep the length of their records, while the preview is padded to the longest
    // one, three fields, with numbered column names.
    const CSVResult result = CSVTool::toJSON("1,x\n2\n3,y,z", withoutHeader);
    EXPECT_EQ(compactJSON(result.output), R"([[1,"x"],[2],[3,"y","z"]])");
    EXPECT_EQ(result.table,
              DataTable({"column1", "column2", "column3"}, {{"1", "x", ""}, {"2", "", ""}, {"3", "y", "z"}}, 3));
}

TEST(CSVTool, HeaderOnlyGivesAnEmptyArray) {
    const CSVResult result = CSVTool::toJSON("a,b\n", withHeader);
    EXPECT_EQ(result.output, "[]");
    EXPECT_EQ(result.table, DataTable({"a", "b"}, {}, 0));
    EXPECT_FALSE(result.table.isTruncated());
}

TEST(CSVTool, PreviewKeepsFiveHundredRowsWhileTheOutputHasAll) {
    std::string text = "id,name";
    for (int k = 1; k <= 600; ++k) text += "\n" + std::to_string(k) + ",n" + std::to_string(k);
    const CSVResult result = CSVTool::toJSON(text, withHeader);
    // The limit applies to the preview alone: totalRows still counts every record, and the two
    // differing is what marks the table as truncated.
    EXPECT_EQ(result.table.rows.size(), 500u);
    EXPECT_EQ(result.table.totalRows, 600);
    EXPECT_TRUE(result.table.isTruncated());
    EXPECT_EQ(result.table.rows.front(), (DataTable::Row{"1", "n1"}));
    EXPECT_EQ(result.table.rows.back(), (DataTable::Row{"500", "n500"}));
    auto parsed = JSONTool::parse(result.output);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->elements().size(), 600u);

    // Without a header the first line is data too, so the total rises from 600 to 601.
    const CSVResult noHeader = CSVTool::toJSON(text, withoutHeader);
    EXPECT_EQ(noHeader.table.totalRows, 601);
    EXPECT_EQ(noHeader.table.rows.front(), (DataTable::Row{"id", "name"}));
}

TEST(CSVTool, ToJSONDetectsOrUsesTheChosenDelimiter) {
    EXPECT_EQ(CSVTool::toJSON("a;b\n1;2", withHeader).detectedDelimiter, ';');
    EXPECT_EQ(CSVTool::toJSON("a\tb\n1\t2", withHeader).detectedDelimiter, '\t');
    const CSVOptions comma{CSVDelimiter::comma, true, true, JSONIndent::twoSpaces};
    // A chosen delimiter is used and reported even where detection would pick another, leaving one
    // column named after the whole line.
    const CSVResult forced = CSVTool::toJSON("a;b\n1;2", comma);
    EXPECT_EQ(forced.detectedDelimiter, ',');
    EXPECT_EQ(forced.table.columns, (std::vector<std::string>{"a;b"}));
}

TEST(CSVTool, ToJSONFailuresAndBlankInput) {
    // Blank includes more than ASCII: the last sample is a no-break space followed by a line
    // separator, U+2028.
    for (const char* blank : {"", "   ", "\n\r\n\t", "\xC2\xA0\xE2\x80\xA8"})
        EXPECT_EQ(CSVTool::toJSON(blank, withHeader), CSVResult::empty()) << blank;
    // Only records of one empty field: nothing to convert.
    EXPECT_EQ(CSVTool::toJSON("\"\"\n", withHeader), CSVResult::empty());

    // Detection comes before parsing, so its delimiter is still reported after a parse error,
    // while output and table are emptied.
    const CSVResult open = CSVTool::toJSON("a,b\n1,\"2\n3,4", withHeader);
    EXPECT_EQ(open.output, "");
    EXPECT_EQ(open.table, DataTable::empty());
    EXPECT_EQ(open.error, (SourceError{"Unterminated quoted field", 2, 1}));
    EXPECT_EQ(open.detectedDelimiter, ',');

    // One byte over the limit is the smallest input that must be refused. No delimiter is
    // reported, as the size check comes before detection.
    const std::string large(static_cast<std::size_t>(ToolLimits::liveInputBytes) + 1, 'a');
    const CSVResult tooLarge = CSVTool::toJSON(large, withHeader);
    EXPECT_EQ(tooLarge.output, "");
    EXPECT_EQ(tooLarge.table, DataTable::empty());
    EXPECT_EQ(tooLarge.error,
              (SourceError::unplaced("Input is 2.0 MB \u2014 the limit for live conversion is 2 MB.")));
    EXPECT_EQ(tooLarge.detectedDelimiter, std::nullopt);
}

TEST(CSVTool, FromJSONWritesEveryRowWithTheChosenDelimiter) {
    const std::string json = R"([{"a":1,"b":"x, y"},{"b":true,"c":{"d":null}}])";
    // Columns are the keys of all objects in order of first appearance, and an object without a
    // key leaves its cell empty. Unflattened, the nested object is written as compact JSON with
    // its quotes doubled. Auto has no CSV text to examine and falls back to the comma.
    const CSVResult commas = CSVTool::fromJSON(json, CSVDelimiter::auto_, false);
    EXPECT_EQ(commas.output, "a,b,c\n1,\"x, y\",\n,true,\"{\"\"d\"\":null}\"");
    EXPECT_EQ(commas.detectedDelimiter, ',');
    EXPECT_EQ(commas.error, std::nullopt);
    EXPECT_EQ(commas.table, DataTable({"a", "b", "c"}, {{"1", "x, y", ""}, {"", "true", "{\"d\":null}"}}, 2));

    // Flattening turns the nested key into the column c.d, and its null into an empty cell. The
    // comma in the text needs no quotes between tabs.
    const CSVResult tabs = CSVTool::fromJSON(json, CSVDelimiter::tab, true);
    EXPECT_EQ(tabs.output, "a\tb\tc.d\n1\tx, y\t\n\ttrue\t");
    EXPECT_EQ(tabs.detectedDelimiter, '\t');
}

TEST(CSVTool, FromJSONPreviewKeepsFiveHundredRows) {
    std::string json = "[";
    for (int k = 0; k < 600; ++k) json += (k ? ",{\"n\":" : "{\"n\":") + std::to_string(k) + "}";
    json += "]";
    const CSVResult result = CSVTool::fromJSON(json, CSVDelimiter::semicolon, true);
    EXPECT_EQ(result.table.rows.size(), 500u);
    EXPECT_EQ(result.table.totalRows, 600);
    EXPECT_EQ(result.table.columns, (std::vector<std::string>{"n"}));
    // A header and 600 rows make 601 lines, but no newline follows the last, so there are 600.
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 600);
    EXPECT_TRUE(result.output.ends_with("\n599"));
}

TEST(CSVTool, FromJSONFailures) {
    EXPECT_EQ(CSVTool::fromJSON(" \n", CSVDelimiter::comma, true), CSVResult::empty());

    const CSVResult invalid = CSVTool::fromJSON("[1,\n2,]", CSVDelimiter::comma, true);
    const auto parseError = JSONTool::validate("[1,\n2,]");
    ASSERT_TRUE(parseError.has_value());
    // The expected error comes from the JSON validator itself, so message and position must be
    // passed on unchanged.
    EXPECT_EQ(invalid.error, (SourceError{parseError->message, parseError->line, parseError->column}));
    EXPECT_EQ(invalid.error->line, 2);
    EXPECT_EQ(invalid.output, "");
    EXPECT_EQ(invalid.table, DataTable::empty());
    EXPECT_EQ(invalid.detectedDelimiter, std::nullopt);

    // These are valid JSON but offer no rows, so they get an error of their own. The requested
    // pipe is not reported as used.
    for (const char* scalar : {"\"text\"", "42", "true", "null"}) {
        const CSVResult result = CSVTool::fromJSON(scalar, CSVDelimiter::pipe, true);
        EXPECT_EQ(result, (CSVResult{"", DataTable::empty(),
                                     SourceError{"Expected a JSON array (of objects) or an object", 1, 1},
                                     std::nullopt}))
            << scalar;
    }

    // The brackets and quotes add four bytes to a string that already fills the limit.
    const std::string large = "[\"" + std::string(static_cast<std::size_t>(ToolLimits::liveInputBytes), 'a') + "\"]";
    const CSVResult tooLarge = CSVTool::fromJSON(large, CSVDelimiter::comma, true);
    EXPECT_EQ(tooLarge.error->message, *ToolLimits::tooLargeMessage(large, ToolLimits::liveInputBytes));
    EXPECT_EQ(tooLarge.detectedDelimiter, std::nullopt);
}

TEST(CSVTool, LooksLikeCSV) {
    struct Case {
        std::string text;
        bool expected;
    };
    // Text passes with at least two non-empty lines and the same number of delimiters in each. A
    // brace at either end suggests JSON, and a semicolon beside winning commas also rejects it.
    // U+2028 and the vertical tab end a line here. The two sentences about coming and trying have
    // two commas each, so only the prose check can turn them down. A full stop and space is not
    // enough alone: the short sample with b. c passes, the one with Big city. Busy does not.
    const std::vector<Case> cases = {
        {"a,b", false},
        {"a,b\n\n\n", false},
        {"a,b\nc,d", true},
        {"a,b\r\nc,d\r\n", true},
        {"a,b\xE2\x80\xA8" "c,d", true},
        {"a,b\vc,d", true},
        {"{a,b}\nc,d", false},
        {"a,b\nc,d}", false},
        {"a,b;c\nd,e;f", false},
        {"a;b\nc;d", true},
        {"a;b,c\nd;e,f", false},  // tie to the comma, and a semicolon is present
        {"a\tb\nc\td", true},
        {"a|b\nc|d", true},
        {"ab\ncd", false},
        {"a,b\nc,d,e", false},
        {"\"x,y\",z\n1,2", true},
        {"id, size\n7, 42", true},
        {"I came, I saw, I conquered. Then I left.\nWe tried, we failed, we tried again. It worked.", false},
        {"New York,Big city. Busy\nLos Angeles,Sunny place", false},
        {"New York,Big city\nLos Angeles,Sunny place", true},
        {"a,b. c\nd,e", true},
        // Four of the seven pieces after the first begin with a space: below
        // the prose share (the very first piece does not count).
        {" red fox, blue whale, green frog,pink cat\ntall tree, short bush, wide river,deep lake", true},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVTool::looksLikeCSV(c.text), c.expected) << c.text;
}

TEST(CSVTool, LooksLikeCSVExaminesTwentyLines) {
    EXPECT_TRUE(CSVTool::looksLikeCSV(lines(20, "a,b") + "\n" + lines(5, "a,b,c")));
    EXPECT_FALSE(CSVTool::looksLikeCSV(lines(19, "a,b") + "\n" + lines(5, "a,b,c")));
}
