/*
 * Exercises splitting a CSV table into named part tables, either by a fixed number of rows or by
 * the distinct values of one column. Most tests build a table, pass it with a mode and a base name
 * through the helpers, and compare the parts or the error message. The helpers run the tool with a
 * token that never cancels, so cancellation has a test that calls the tool directly. Name cleaning
 * and the column suggestion are also called directly, because they need no run.
 */
#include "TinkerdeskKit/CSVPack/CSVSplitTool.h"

#include <gtest/gtest.h>

#include "TinkerdeskKit/CSVPack/CSVPackParser.h"
#include "TinkerdeskKit/Catalog/CSVPackSamples.h"

namespace tinkerdesk {
namespace {

using Names = std::vector<std::string>;
using Rows = std::vector<CSVPackTable::Row>;

// Cells hold their own one-based row number, so a part shows which rows it received and all values
// are distinct. The semicolon makes a part that fell back to a comma stand out.
CSVPackTable numbered(int rows) {
    Rows cells;
    for (int k = 1; k <= rows; ++k) cells.push_back({std::to_string(k)});
    return CSVPackTable(Names{"n"}, cells, true, ';');
}

// An unexpected error is recorded with its message, and an empty result is returned so that the
// error is never dereferenced.
CSVSplitResult split(const CSVPackTable& table, CSVSplitMode mode, std::string_view base) {
    auto result = CSVSplitTool::run(table, mode, base, CancellationToken::never());
    EXPECT_TRUE(result.has_value()) << (result ? "" : result.error().message);
    return result ? *result : CSVSplitResult();
}

// Success comes back as "(no error)", which makes a missing failure readable in the comparison.
std::string failure(const CSVPackTable& table, CSVSplitMode mode) {
    auto result = CSVSplitTool::run(table, mode, "x", CancellationToken::never());
    return result ? std::string("(no error)") : result.error().message;
}

Names fileNames(const CSVSplitResult& result) {
    Names names;
    for (const CSVSplitPart& part : result.parts) names.push_back(part.fileName);
    return names;
}

TEST(CSVSplitTool, EveryNRows) {
    // 250 rows at 100 per file give parts of 100, 100 and 50 rows. Labels count rows from one and
    // include both ends.
    const CSVSplitResult result = split(numbered(250), CSVSplitMode::everyRows(100), "orders");
    EXPECT_EQ(fileNames(result), (Names{"orders-001.csv", "orders-002.csv", "orders-003.csv"}));
    ASSERT_EQ(result.parts.size(), 3u);
    EXPECT_EQ(result.parts[0].label, "Rows 1\u2013100");
    EXPECT_EQ(result.parts[2].label, "Rows 201\u2013250");
    EXPECT_EQ(result.parts[2].table.rowCount(), 50);
    EXPECT_EQ(result.parts[2].table.rows.front(), (CSVPackTable::Row{"201"}));
    for (const CSVSplitPart& part : result.parts) {
        EXPECT_EQ(part.table.header, (Names{"n"}));
        EXPECT_EQ(part.table.delimiter, ';');
        EXPECT_TRUE(part.table.hasHeader);
        // The id is the file name, so names within one result must not repeat.
        EXPECT_EQ(part.id(), part.fileName);
    }

    // An empty base falls back to "part", and a part of one row still gets a range as its label.
    const CSVSplitResult single = split(numbered(2), CSVSplitMode::everyRows(1), "");
    EXPECT_EQ(fileNames(single), (Names{"part-001.csv", "part-002.csv"}));
    EXPECT_EQ(single.parts[0].label, "Rows 1\u20131");
    // Without rows there are no parts, not one file with a bare header.
    EXPECT_TRUE(split(numbered(0), CSVSplitMode::everyRows(5), "x").parts.empty());
}

TEST(CSVSplitTool, PartLimit) {
    const CSVPackTable rows = numbered(12000);
    // 12000 rows at one per file exceed the limit of 10000 files. The limit itself is still
    // allowed, as the next run shows.
    EXPECT_EQ(failure(rows, CSVSplitMode::everyRows(1)),
              "That would make 12000 files \u2014 the limit is 10000. Use more rows per file.");
    const CSVSplitResult tenThousand = split(numbered(10000), CSVSplitMode::everyRows(1), "p");
    ASSERT_EQ(tenThousand.parts.size(), 10000u);
    // Numbers have at least three digits and widen with the part count, here to five, so that
    // names sort in part order.
    EXPECT_EQ(tenThousand.parts.front().fileName, "p-00001.csv");
    EXPECT_EQ(tenThousand.parts.back().fileName, "p-10000.csv");
    EXPECT_EQ(failure(rows, CSVSplitMode::everyRows(0)), "Rows per file must be at least 1");
    EXPECT_EQ(failure(rows, CSVSplitMode::everyRows(-4)), "Rows per file must be at least 1");
    // Rounding the part count up with rows + size - 1 would overflow at this size. The expected
    // answer is one part holding everything.
    EXPECT_EQ(split(rows, CSVSplitMode::everyRows(INT64_MAX), "x").parts.size(), 1u);
}

TEST(CSVSplitTool, Sanitize) {
    // Unusable characters become one underscore apiece: the seven between x and y leave seven.
    // Whitespace goes from both ends, including no-break and ideographic spaces, but dots go only
    // from the front, so "hidden." keeps its last one.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"a/b:c", "a_b_c"},
        {"x\\*?\"<>|y", "x_______y"},
        {"tab\there", "tab_here"},       // a control character
        {"line\nbreak\u2028", "line_break_"},
        {"zero\u200Bwidth\x01", "zero_width_"},  // format and control characters
        {"  ..hidden. ", "hidden."},
        {"\u00A0 name \u3000", "name"},
        {"...", ""},
        {". . x", "x"},  // no leading dot left after the spaces go either
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(CSVSplitTool::sanitize(text), expected) << text;

    EXPECT_EQ(CSVSplitTool::sanitize(std::string(70, 'a')), std::string(60, 'a'));
    // Sixty characters, not bytes: flags are two scalars and eight bytes each.
    std::string flags;
    // One flag too many: the cut has to fall after byte 480 of 488, between two flags and not
    // inside one.
    for (int k = 0; k < 61; ++k) flags += "\U0001F1F3\U0001F1F4";
    EXPECT_EQ(CSVSplitTool::sanitize(flags), flags.substr(0, 60 * 8));
    // Cut to sixty, then trimmed again.
    EXPECT_EQ(CSVSplitTool::sanitize(std::string(59, 'a') + "  b"), std::string(59, 'a'));
}

TEST(CSVSplitTool, BaseNames) {
    // The fallback to "part" is decided after cleaning, so a base of dots and spaces behaves like
    // an empty one.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "part-001.csv"},
        {" .. . ", "part-001.csv"},
        {"q1/sales:2024", "q1_sales_2024-001.csv"},
    };
    for (const auto& [base, first] : cases) {
        EXPECT_EQ(split(numbered(1), CSVSplitMode::everyRows(10), base).parts.front().fileName, first) << base;
    }
}

TEST(CSVSplitTool, ByColumn) {
    // Values are grouped by exact text in order of first appearance, so A and a are separate
    // parts. File names must differ even when case is ignored: a becomes "a-2", and a_B becomes
    // "a_B-2" because A/B was already cleaned to A_B. An empty cell is named "blank", and a value
    // that cleans to nothing is named "value".
    const CSVPackTable table(Names{"id", "team"}, Rows{
                                                      {"1", "A"},
                                                      {"2", "a"},
                                                      {"3", "A/B"},
                                                      {"4", "A"},
                                                      {"5", ""},
                                                      {"6", ".."},
                                                      {"7", "a_B"},
                                                  });
    const CSVSplitResult result = split(table, CSVSplitMode::byColumn(1), "base");
    EXPECT_EQ(fileNames(result), (Names{"base-A.csv", "base-a-2.csv", "base-A_B.csv", "base-blank.csv",
                                        "base-value.csv", "base-a_B-2.csv"}));
    ASSERT_EQ(result.parts.size(), 6u);
    EXPECT_EQ(result.parts[0].label, "team = A");
    // Rows 1 and 4 meet in one part although other values lie between them.
    EXPECT_EQ(result.parts[0].table.rows, (Rows{{"1", "A"}, {"4", "A"}}));
    // Labels show the value before cleaning, so ".." stays visible here while its file is called
    // "value".
    EXPECT_EQ(result.parts[3].label, "team = (blank)");
    EXPECT_EQ(result.parts[4].label, "team = ..");
    EXPECT_EQ(result.parts[0].table.header, table.header);
}

TEST(CSVSplitTool, ByColumnGroupsCanonicallyEquivalentValues) {
    // The first two cells spell the same ü as one scalar and as u plus a combining mark. They form
    // one part named after the first spelling, while the lower-case z starts another.
    const CSVPackTable table(Names{"city"}, Rows{{"Z\u00FCrich"}, {"Zu\u0308rich"}, {"z\u00FCrich"}});
    const CSVSplitResult result = split(table, CSVSplitMode::byColumn(0), "c");
    EXPECT_EQ(fileNames(result), (Names{"c-Z\u00FCrich.csv", "c-z\u00FCrich-2.csv"}));
    EXPECT_EQ(result.parts[0].table.rowCount(), 2);
}

TEST(CSVSplitTool, ByColumnFailures) {
    const CSVPackTable table = numbered(3);
    // The table has one column, so 0 is the only valid index. Too low and too high give the same
    // message.
    EXPECT_EQ(failure(table, CSVSplitMode::byColumn(-1)), "Choose a column to split by");
    EXPECT_EQ(failure(table, CSVSplitMode::byColumn(1)), "Choose a column to split by");
    // Exactly 10000 distinct values pass, and one more fails with the column's name in the
    // message.
    EXPECT_EQ(split(numbered(10000), CSVSplitMode::byColumn(0), "n").parts.size(), 10000u);
    EXPECT_EQ(failure(numbered(10001), CSVSplitMode::byColumn(0)),
              "\u201Cn\u201D has more than 10000 distinct values \u2014 choose another column.");
    EXPECT_TRUE(split(numbered(0), CSVSplitMode::byColumn(0), "x").parts.empty());
}

TEST(CSVSplitTool, EmptyAndCancelled) {
    // An empty table is answered before the row count is checked, so a size of zero is no error
    // here.
    EXPECT_EQ(split(CSVPackTable::empty(), CSVSplitMode::everyRows(0), "x"), CSVSplitResult::empty());
    CancellationToken token;
    token.cancel();
    // Cancelling gives a successful, empty result and not an error. A caller has to look at its
    // token to tell it from an empty table.
    for (const CSVSplitMode mode : {CSVSplitMode::everyRows(1), CSVSplitMode::byColumn(0)}) {
        const auto result = CSVSplitTool::run(numbered(5), mode, "x", token);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, CSVSplitResult::empty());
    }
}

TEST(CSVSplitTool, SuggestedColumn) {
    const auto sales = CSVPackParser::parse(CSVPackSamples::sales(), CSVPackParseOptions());
    ASSERT_TRUE(sales.has_value());
    EXPECT_EQ(CSVSplitTool::suggestedColumn(*sales), 0);

    // The first column is constant and numeric, so it never qualifies. The answer is therefore 1
    // or nothing, depending on the given values alone.
    auto column = [](std::vector<std::string> values) {
        Rows rows;
        for (std::string& v : values) rows.push_back({"1", std::move(v)});
        return CSVPackTable(Names{"n", "t"}, rows);
    };
    // Fifty distinct values still qualify, and the fifty-first rules the column out.
    std::vector<std::string> fifty;
    for (int k = 0; k < 50; ++k) fifty.push_back("v" + std::to_string(k));
    std::vector<std::string> fiftyOne = fifty;
    fiftyOne.push_back("v50");
    EXPECT_EQ(CSVSplitTool::suggestedColumn(column(fifty)), 1);
    EXPECT_EQ(CSVSplitTool::suggestedColumn(column(fiftyOne)), std::nullopt);
    // A single distinct value would put the whole table into one part, so at least two are needed.
    EXPECT_EQ(CSVSplitTool::suggestedColumn(column({"same", "same"})), std::nullopt);
    EXPECT_EQ(CSVSplitTool::suggestedColumn(column({"x", ""})), 1);      // the empty text is a value
    EXPECT_EQ(CSVSplitTool::suggestedColumn(column({"x", " x"})), 1);    // untrimmed
    // Both cells are é in different spellings, which count as one value.
    EXPECT_EQ(CSVSplitTool::suggestedColumn(column({"\u00E9", "e\u0301"})), std::nullopt);
    EXPECT_EQ(CSVSplitTool::suggestedColumn(column({"1", "2"})), std::nullopt);  // not text
    EXPECT_EQ(CSVSplitTool::suggestedColumn(CSVPackTable::empty()), std::nullopt);
}

}  // namespace
}  // namespace tinkerdesk
