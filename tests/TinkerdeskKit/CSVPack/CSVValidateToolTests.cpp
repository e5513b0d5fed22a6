/*
 * Tests validation of CSV text from input to result: the table as read, the column types, the
 * record count and a sorted list of issues. The validate helper assumes a header and a detected
 * delimiter unless told otherwise, and expectIssues compares the issues by position. Lines count
 * from one, while the row and column stored in an issue count from zero; locations and messages
 * show them from one. Blank text and a cancelled run both give the empty result, and text over the
 * size limit gives a single issue.
 */
#include "TinkerdeskKit/CSVPack/CSVValidateTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/Catalog/CSVPackSamples.h"

using namespace tinkerdesk;

namespace {

using Kind = CSVValidationIssue::Kind;
using Severity = CSVValidationIssue::Severity;
using T = CSVPackColumnType;
using Names = std::vector<std::string>;

const CSVPackParseOptions withHeader{CSVDelimiter::auto_, true};
const CSVPackParseOptions withoutHeader{CSVDelimiter::auto_, false};

CSVValidationResult validate(std::string_view text, const CSVPackParseOptions& options = withHeader) {
    return CSVValidateTool::run(text, options, CancellationToken::never());
}

// One issue without its id, as the tests write it down.
struct Want {
    Kind kind;
    std::int64_t line;
    std::optional<std::int64_t> row;
    std::optional<std::int64_t> column;
    std::string message;
};

void expectIssues(const CSVValidationResult& result, const std::vector<Want>& expected, std::string_view text) {
    // A size mismatch returns here, before the loop could index past the end. It leaves only this
    // helper, and the calling test goes on.
    ASSERT_EQ(result.issues.size(), expected.size()) << text;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const CSVValidationIssue& issue = result.issues[k];
        EXPECT_EQ(issue.kind, expected[k].kind) << text << " #" << k;
        EXPECT_EQ(issue.line, expected[k].line) << text << " #" << k;
        EXPECT_EQ(issue.row, expected[k].row) << text << " #" << k;
        EXPECT_EQ(issue.column, expected[k].column) << text << " #" << k;
        EXPECT_EQ(issue.message, expected[k].message) << text << " #" << k;
        // Ids equal the positions in the returned list.
        EXPECT_EQ(issue.id, static_cast<std::int64_t>(k)) << text;
    }
}

std::string lines(const std::vector<std::string>& values) {
    std::string out = "value";
    for (const std::string& v : values) out += "\n" + v;
    return out;
}

const std::string strayMessage =
    "Quote inside an unquoted field \xE2\x80\x94 wrap the field in quotes and double the quote (\"\")";

}  // namespace

TEST(CSVValidationIssue, KindsAndSeveritiesHaveTheirTitles) {
    // The order of the titles has to match the list of kinds, since both are walked with one
    // index. Titles convert both ways.
    const std::vector<std::string_view> titles = {"Unclosed Quote", "Stray Quote",      "Ragged Row",   "Empty Line",
                                                  "Empty Header",   "Duplicate Header", "Type Mismatch"};
    ASSERT_EQ(allCSVValidationIssueKinds.size(), titles.size());
    for (std::size_t k = 0; k < titles.size(); ++k) {
        EXPECT_EQ(rawValue(allCSVValidationIssueKinds[k]), titles[k]);
        EXPECT_EQ(csvValidationIssueKind(titles[k]), allCSVValidationIssueKinds[k]);
    }
    // Lookup is exact, so a title in another case finds nothing.
    EXPECT_EQ(csvValidationIssueKind("stray quote"), std::nullopt);
    EXPECT_EQ(rawValue(Severity::error), "Error");
    EXPECT_EQ(csvValidationSeverity("Warning"), Severity::warning);
    EXPECT_EQ(csvValidationSeverity("warning"), std::nullopt);
}

TEST(CSVValidationIssue, LocationNamesRowColumnAndLine) {
    const Names header = {"id", "email"};
    struct Case {
        CSVValidationIssue issue;
        std::string location;
    };
    // Stored indexes are raised by one for display: row 2 and column 1 read "Row 3" and "Col 2". A
    // column past the end of the header is shown without a name. Without a row the text says
    // "Header", whatever the line, and an absent column is skipped.
    const std::vector<Case> cases = {
        {{Kind::typeMismatch, Severity::warning, 4, 2, 1, "", 0}, "Row 3 \xC2\xB7 Col 2 (email) \xC2\xB7 Ln 4"},
        {{Kind::unclosedQuote, Severity::error, 12, std::nullopt, std::nullopt, "", 0}, "Header \xC2\xB7 Ln 12"},
        {{Kind::raggedRow, Severity::error, 5, 3, 2, "", 0}, "Row 4 \xC2\xB7 Col 3 \xC2\xB7 Ln 5"},
        {{Kind::raggedRow, Severity::error, 2, 0, std::nullopt, "", 0}, "Row 1 \xC2\xB7 Ln 2"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.issue.location(header), c.location);
}

TEST(CSVValidateTool, BrokenSampleShowsEachKindOfItsRows) {
    // The 4 stored for the duplicate header is the zero-based fifth column, while the "column 4"
    // in its message is the earlier column of that name, counted from one. "thirty" is reported
    // because four of five values, exactly 80 percent, are integers.
    const CSVValidationResult result = validate(CSVPackSamples::broken());
    expectIssues(result,
                 {
                     {Kind::duplicateHeader, 1, std::nullopt, 4, "\xE2\x80\x9C" "age\xE2\x80\x9D is also the name of column 4"},
                     {Kind::typeMismatch, 3, 1, 3, "\xE2\x80\x9Cthirty\xE2\x80\x9D is not an integer (4 of 5 values are)"},
                     {Kind::raggedRow, 4, 2, std::nullopt, "Has 4 fields, expected 5"},
                     {Kind::strayQuote, 5, 3, 1, strayMessage},
                 },
                 "broken");
    // The repeated name gets a suffix, so the columns of the table stay distinguishable.
    EXPECT_EQ(result.table.header, (Names{"id", "name", "email", "age", "age_2"}));
    EXPECT_EQ(result.table.rowCount(), 5);
    // The short row is padded with an empty cell to the table's width.
    EXPECT_EQ(result.table.rows[2].strings(), (Names{"3", "Noah Patel", "noah@example.com", "41", ""}));
    EXPECT_EQ(result.table.rows[3][1], "Maya \"M\" Chen");
    // The mismatch leaves the age column an integer column, and the padded cell does not affect
    // the type of the last one.
    EXPECT_EQ(result.columnTypes, (std::vector<T>{T::integer, T::text, T::text, T::integer, T::integer}));
    // The header counts as a record: one plus five rows.
    EXPECT_EQ(result.records, 6);
    // The type mismatch is the one warning; the other three issues are errors.
    EXPECT_EQ(result.errors(), 3);
    EXPECT_EQ(result.warnings(), 1);
    EXPECT_FALSE(result.isValid());
    // The location takes names from the table as read, hence age_2 and not the name in the text.
    EXPECT_EQ(result.issues[0].location(result.table.header), "Header \xC2\xB7 Col 5 (age_2) \xC2\xB7 Ln 1");
}

// Names are trimmed before they are compared, so " id " and "id" are duplicates, and a name of
// spaces counts as empty.
TEST(CSVValidateTool, HeaderAndRecordChecks) {
    struct Case {
        std::string text;
        CSVPackParseOptions options;
        std::vector<Want> issues;
    };
    // A surplus field is reported at the first extra column, index 3 for four fields where three
    // are expected; a short record has no column. Empty lines at the end are dropped without an
    // issue. A line of spaces is a record with one field and therefore ragged, not empty. In a
    // one-column table an empty line is simply a blank value. Without a header, an empty first
    // line does not set the expected width, so the three-field rows after it are not ragged.
    const std::vector<Case> cases = {
        {"id,name,name\n1,a,b", withHeader,
         {{Kind::duplicateHeader, 1, std::nullopt, 2, "\xE2\x80\x9Cname\xE2\x80\x9D is also the name of column 2"}}},
        {"a, ,b\n1,2,3", withHeader, {{Kind::emptyHeader, 1, std::nullopt, 1, "Column 2 has no name"}}},
        {" id ,id\n1,2", withHeader,
         {{Kind::duplicateHeader, 1, std::nullopt, 1, "\xE2\x80\x9Cid\xE2\x80\x9D is also the name of column 1"}}},
        {"a,b,c\n1,2\n1,2,3,4\n\n1,2,3\n\n\n", withHeader,
         {{Kind::raggedRow, 2, 0, std::nullopt, "Has 2 fields, expected 3"},
          {Kind::raggedRow, 3, 1, 3, "Has 4 fields, expected 3"},
          {Kind::emptyLine, 4, 2, std::nullopt, "Empty line"}}},
        {"a,b,c\n   \n1,2,3", withHeader, {{Kind::raggedRow, 2, 0, std::nullopt, "Has 1 field, expected 3"}}},
        {"a\n1\n\n2", withHeader, {}},
        {"\n1,2,3\n4,5,6", withoutHeader, {{Kind::emptyLine, 1, 0, std::nullopt, "Empty line"}}},
        {"a,b\"c,d\n1,x\"y,2", withHeader,
         {{Kind::strayQuote, 1, std::nullopt, 1, strayMessage}, {Kind::strayQuote, 2, 0, 1, strayMessage}}},
        {"a,b\n1,2\nx,\"unclosed\n3,4", withHeader,
         {{Kind::unclosedQuote, 3, std::nullopt, std::nullopt,
           "Quote opened at line 3, column 3 is never closed \xE2\x80\x94 read as a literal \""}}},
        {"a,b\n\"x\"y,2,3", withHeader,
         {{Kind::strayQuote, 2, 0, 0, strayMessage}, {Kind::raggedRow, 2, 0, 2, "Has 3 fields, expected 2"}}},
    };
    for (const Case& c : cases) expectIssues(validate(c.text, c.options), c.issues, c.text);
}

TEST(CSVValidateTool, TableAsRead) {
    // A row wider than the header widens the table, and the new column is named after its
    // position. The empty last line is not counted, which leaves two records.
    const CSVValidationResult ragged = validate("a,b,c\n1,2,3,4\n\n");
    EXPECT_EQ(ragged.table.header, (Names{"a", "b", "c", "column4"}));
    EXPECT_EQ(ragged.table.rows, (std::vector<CSVPackTable::Row>{{"1", "2", "3", "4"}}));
    EXPECT_EQ(ragged.records, 2);
    EXPECT_EQ(ragged.issues[0].location(ragged.table.header),
              "Row 1 \xC2\xB7 Col 4 (column4) \xC2\xB7 Ln 2");

    // The missing name is filled in by position, and the location shows the filled-in name.
    const CSVValidationResult blankName = validate("a,,b\n1,2,3");
    EXPECT_EQ(blankName.table.header, (Names{"a", "column2", "b"}));
    EXPECT_EQ(blankName.issues[0].location(blankName.table.header), "Header \xC2\xB7 Col 2 (column2) \xC2\xB7 Ln 1");

    // The header alone is enough to detect the semicolon. Columns without values have the type
    // empty, and having no rows is not an issue.
    const CSVValidationResult onlyHeader = validate("x;y\n");
    EXPECT_TRUE(onlyHeader.isValid());
    EXPECT_EQ(onlyHeader.table.header, (Names{"x", "y"}));
    EXPECT_EQ(onlyHeader.table.delimiter, ';');
    EXPECT_TRUE(onlyHeader.table.rows.empty());
    EXPECT_EQ(onlyHeader.columnTypes, (std::vector<T>{T::empty, T::empty}));
    EXPECT_EQ(onlyHeader.records, 1);

    // The byte order mark is dropped, otherwise it would stick to the first cell. The literal is
    // split because a hex escape takes in every hex digit after it, and the 1 would become part of
    // it.
    const CSVValidationResult noHeader = validate("\xEF\xBB\xBF" "1|2\n3|4", CSVPackParseOptions(CSVDelimiter::pipe, false));
    EXPECT_EQ(noHeader.table.header, (Names{"column1", "column2"}));
    EXPECT_EQ(noHeader.table.rows, (std::vector<CSVPackTable::Row>{{"1", "2"}, {"3", "4"}}));
    EXPECT_FALSE(noHeader.table.hasHeader);
    EXPECT_EQ(noHeader.table.delimiter, '|');

    // Whitespace, line breaks and a byte order mark count as no input, so there is not even a
    // header to report on.
    for (const std::string text : {"", "  \n\t\r\n ", "\xEF\xBB\xBF\n\n"}) {
        const CSVValidationResult result = validate(text);
        EXPECT_EQ(result, CSVValidationResult::empty()) << text;
        EXPECT_TRUE(result.isValid());
    }
}

TEST(CSVValidateTool, ColumnTypesFollowTheEightyPercentMajority) {
    struct Case {
        std::vector<std::string> values;
        T type;
        std::vector<std::string> mismatches;
    };
    // A type needs at least 80 percent of the non-blank values: 8 of 10 pass, while 7 of 9 and 3
    // of 4 fall back to text, which has no mismatches. Integers count towards decimal, and dates
    // count towards date and time once one value has a time. Booleans and integers do not support
    // each other, so five of each make text. Blanks are left out, so two integers between blanks
    // are 2 of 2.
    const std::vector<Case> cases = {
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "x"}, T::integer,
         {"\xE2\x80\x9Cx\xE2\x80\x9D is not an integer (9 of 10 values are)"}},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "x", "y"}, T::integer,
         {"\xE2\x80\x9Cx\xE2\x80\x9D is not an integer (8 of 10 values are)",
          "\xE2\x80\x9Cy\xE2\x80\x9D is not an integer (8 of 10 values are)"}},
        {{"1", "2", "3", "4", "5", "6", "7", "x", "y"}, T::text, {}},
        {{"1", "2", "3", "x"}, T::text, {}},
        {{"1", "2.5", "3"}, T::decimal, {}},
        {{"1", "x"}, T::text, {}},
        {{"true", "false", "1", "2"}, T::text, {}},
        {{"1", "2", "3", "4", "5", "true", "false", "true", "false", "true"}, T::text, {}},
        {{"true", "False", "TRUE", "x"}, T::text, {}},
        {{"true", "False", "TRUE", "true", "x"}, T::boolean,
         {"\xE2\x80\x9Cx\xE2\x80\x9D is not true / false (4 of 5 values are)"}},
        {{"2024-01-01", "2024-01-02 10:00", "2024-02-03", "2024-03-04", "7"}, T::dateTime,
         {"\xE2\x80\x9C" "7\xE2\x80\x9D is not a date & time (4 of 5 values are)"}},
        {{"2024-01-01", "2024-01-02", "2024-02-03", "2024-03-04", "soon"}, T::date,
         {"\xE2\x80\x9Csoon\xE2\x80\x9D is not a date (4 of 5 values are)"}},
        {{"1.5", "2", "3", "4", "n/a"}, T::decimal, {"\xE2\x80\x9Cn/a\xE2\x80\x9D is not a number (4 of 5 values are)"}},
        {{"", "", ""}, T::empty, {}},
        {{"", "1", "", "2"}, T::integer, {}},
    };
    for (const Case& c : cases) {
        const CSVValidationResult result = validate(lines(c.values));
        ASSERT_EQ(result.columnTypes.size(), 1u);
        EXPECT_EQ(result.columnTypes[0], c.type) << lines(c.values);
        std::vector<std::string> messages;
        for (const CSVValidationIssue& issue : result.issues) {
            // With one column no line can be ragged or empty, so mismatches are the only issues
            // these values can raise.
            EXPECT_EQ(issue.kind, Kind::typeMismatch);
            EXPECT_EQ(issue.severity, Severity::warning);
            messages.push_back(issue.message);
        }
        EXPECT_EQ(messages, c.mismatches) << lines(c.values);
    }
}

TEST(CSVValidateTool, LongValuesAreCutInMessages) {
    const std::string longValue(60, 'w');
    // Four integers before the long value keep the column at exactly 80 percent, so the value is
    // reported at all.
    const CSVValidationResult result = validate(lines({"1", "2", "3", "4", longValue}));
    ASSERT_EQ(result.issues.size(), 1u);
    // The cut keeps 40 characters and puts an ellipsis inside the closing quotation mark.
    EXPECT_EQ(result.issues[0].message,
              "\xE2\x80\x9C" + std::string(40, 'w') + "\xE2\x80\xA6\xE2\x80\x9D is not an integer (4 of 5 values are)");
    EXPECT_EQ(result.issues[0].line, 6);
    EXPECT_EQ(result.issues[0].row, 4);
}

TEST(CSVValidateTool, IssuesOnOneLineSortByColumnThenTitle) {
    // Row 4: a stray quote and a type mismatch in the same cell, and a
    // surplus field.
    const CSVValidationResult result = validate("n,m\n1,a\n2,b\n3,c\nx\"y,d,e\n5,f");
    std::vector<std::pair<std::optional<std::int64_t>, Kind>> onLine5;
    for (const CSVValidationIssue& issue : result.issues)
        if (issue.line == 5) onLine5.emplace_back(issue.column, issue.kind);
    // Column 0 comes before column 2, and within column 0 "Stray Quote" sorts before "Type
    // Mismatch".
    EXPECT_EQ(onLine5, (std::vector<std::pair<std::optional<std::int64_t>, Kind>>{
                           {0, Kind::strayQuote}, {0, Kind::typeMismatch}, {2, Kind::raggedRow}}));
}

TEST(CSVValidateTool, StoresTheFirstTenThousandIssuesAndCountsTheRest) {
    std::string text = "a,b,c";
    for (int k = 0; k < 12'000; ++k) text += "\nx,2";
    text += "\n\"open";
    const CSVValidationResult result = validate(text);
    ASSERT_EQ(result.issues.size(), static_cast<std::size_t>(CSVValidateTool::maxIssues));
    // The unclosed quote comes first in production order, so it is kept.
    EXPECT_EQ(result.issues.back().kind, Kind::unclosedQuote);
    EXPECT_EQ(result.issues.back().line, 12'002);
    EXPECT_EQ(result.issues[0].kind, Kind::raggedRow);
    EXPECT_EQ(result.issues[0].line, 2);
    EXPECT_EQ(result.issues[9'998].line, 10'000);
    // There are 12,002 issues in all: 12,000 short rows, and two for the last line, which has an
    // unclosed quote and is also short.
    EXPECT_EQ(result.omitted, 12'002 - 10'000);
    EXPECT_FALSE(result.isValid());
    EXPECT_EQ(result.records, 12'002);
}

TEST(CSVValidateTool, TextOverTheLimitIsOneIssue) {
    // One byte over the limit is the smallest text that is turned away. In whole megabytes its
    // size equals the limit, so the message shows 64 twice.
    const std::string text(static_cast<std::size_t>(CSVPackParser::maxInputBytes) + 1, 'x');
    const CSVValidationResult result = validate(text);
    ASSERT_EQ(result.issues.size(), 1u);
    const CSVValidationIssue& issue = result.issues[0];
    // None of the seven kinds stands for size, so this issue appears as a ragged row. It has no
    // row, which makes its location read "Header".
    EXPECT_EQ(issue.kind, Kind::raggedRow);
    EXPECT_EQ(rawValue(issue.kind), "Ragged Row");
    EXPECT_EQ(issue.severity, Severity::error);
    EXPECT_EQ(issue.message, "Input is 64 MB \xE2\x80\x94 the limit for live conversion is 64 MB.");
    EXPECT_EQ(issue.location({}), "Header \xC2\xB7 Ln 1");
    // No table, types or records are returned with the issue, so a caller finds nothing but the
    // message.
    EXPECT_EQ(result.table, CSVPackTable::empty());
    EXPECT_TRUE(result.columnTypes.empty());
    EXPECT_EQ(result.records, 0);
}

TEST(CSVValidateTool, CancelledRunGivesTheEmptyResult) {
    CancellationToken token;
    token.cancel();
    // The sample has four issues when it is read normally, so an empty result shows that nothing
    // partial is returned. It equals the result for blank text and counts as valid; the token
    // tells the two apart.
    EXPECT_EQ(CSVValidateTool::run(CSVPackSamples::broken(), withHeader, token), CSVValidationResult::empty());
}
