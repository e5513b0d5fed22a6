/*
 * Runs the pivot on small tables and compares the resulting header, rows, group counts and number
 * of skipped values. CSV text becomes a table in parsed, then pivot or failure runs the tool,
 * depending on whether a result or an error message is expected. The options are written by
 * position: row fields, column field, value field, aggregate, totals, sorting. Further tests cover
 * merging accumulators, on which the totals rest, and the options suggested for a table.
 */
#include "TinkerdeskKit/CSVPack/CSVPivotTool.h"

#include <gtest/gtest.h>

#include "TinkerdeskKit/CSVPack/CSVPackParser.h"
#include "TinkerdeskKit/Catalog/CSVPackSamples.h"

namespace tinkerdesk {
namespace {

using Names = std::vector<std::string>;
using Rows = std::vector<CSVPackTable::Row>;
using Agg = CSVPivotAggregate;
using Fields = std::vector<std::int64_t>;

// A parse error is recorded as a test failure and an empty table is returned, so the caller goes
// on without touching a missing value. The true makes the first line the header.
CSVPackTable parsed(std::string_view text) {
    auto table = CSVPackParser::parse(text, CSVPackParseOptions(CSVDelimiter::auto_, true));
    EXPECT_TRUE(table.has_value()) << text;
    return table ? *table : CSVPackTable();
}

const CSVPackTable& sales() {
    // Parsed on the first call and kept until the program ends, so the returned reference stays
    // valid in all tests.
    static const CSVPackTable table = parsed(CSVPackSamples::sales());
    return table;
}

CSVPivotResult pivot(const CSVPackTable& table, const CSVPivotOptions& options) {
    auto result = CSVPivotTool::run(table, options, CancellationToken::never());
    // EXPECT is needed here, since gtest's ASSERT macros return without a value and do not compile
    // in a function that returns one.
    EXPECT_TRUE(result.has_value()) << (result ? "" : result.error().message);
    return result ? *result : CSVPivotResult();
}

std::string failure(const CSVPackTable& table, const CSVPivotOptions& options) {
    auto result = CSVPivotTool::run(table, options, CancellationToken::never());
    // On success a text is returned that matches no expected message, so an error that fails to
    // appear shows up as a plain mismatch.
    return result ? std::string("(no error)") : result.error().message;
}

TEST(CSVPivotTool, AggregateRawValuesAndNeedsNumbers) {
    const std::string_view raw[] = {"Sum", "Count", "Average", "Min", "Max"};
    for (std::size_t k = 0; k < allCSVPivotAggregates.size(); ++k) {
        EXPECT_EQ(rawValue(allCSVPivotAggregates[k]), raw[k]);
        EXPECT_EQ(csvPivotAggregate(raw[k]), allCSVPivotAggregates[k]);
        // Counting is the one aggregate that works without a numeric value field.
        EXPECT_EQ(needsNumbers(allCSVPivotAggregates[k]), allCSVPivotAggregates[k] != Agg::count);
    }
}

TEST(CSVPivotTool, RegionByQuarterWithTotals) {
    // A pair without rows gives an empty cell, not 0, as for North in Q3. Totals run both ways:
    // West is 1375.5 + 2600 + 2800 = 6775.5, and Q1 is 2400 + 1900 + 2400 + 1375.5 = 8075.5.
    const CSVPivotResult result = pivot(sales(), CSVPivotOptions({0}, 2, 4, Agg::sum, true, false));
    EXPECT_EQ(result.table.header, (Names{"region", "Q1", "Q2", "Q3", "Total"}));
    EXPECT_EQ(result.table.rows, (Rows{
                                     {"North", "2400", "3200", "", "5600"},
                                     {"South", "1900", "", "1000", "2900"},
                                     {"East", "2400", "2200", "", "4600"},
                                     {"West", "1375.5", "2600", "2800", "6775.5"},
                                     {"Total", "8075.5", "8000", "3800", "19875.5"},
                                 }));
    // The group counts leave out the totals: there are five rows but four groups, and four value
    // columns but three column groups.
    EXPECT_EQ(result.rowGroups, 4);
    EXPECT_EQ(result.columnGroups, 3);
    EXPECT_EQ(result.skippedValues, 0);
    EXPECT_TRUE(result.table.hasHeader);

    const CSVPivotResult sorted = pivot(sales(), CSVPivotOptions({0}, 2, 4, Agg::sum, false, true));
    EXPECT_EQ(sorted.table.column(0), (Names{"East", "North", "South", "West"}));
    EXPECT_EQ(sorted.table.header, (Names{"region", "Q1", "Q2", "Q3"}));
}

TEST(CSVPivotTool, WithoutColumnField) {
    // Without row fields the whole table is one group called All under an empty header name.
    // Without a value field, Count counts rows.
    const CSVPivotResult all = pivot(sales(), CSVPivotOptions({}, std::nullopt, std::nullopt, Agg::count, true, false));
    EXPECT_EQ(all.table.header, (Names{"", "Count"}));
    EXPECT_EQ(all.table.rows, (Rows{{"All", "10"}}));  // one group: no totals row
    EXPECT_EQ(all.columnGroups, 0);

    // The total repeats the aggregate over all rows: for Max it is 3200, the largest revenue, and
    // not a sum.
    const CSVPivotResult byRegion = pivot(sales(), CSVPivotOptions({0}, std::nullopt, 4, Agg::max, true, false));
    EXPECT_EQ(byRegion.table.header, (Names{"region", "Max of revenue"}));
    EXPECT_EQ(byRegion.table.rows,
              (Rows{{"North", "3200"}, {"South", "1900"}, {"East", "2400"}, {"West", "2800"}, {"Total", "3200"}}));

    // Two row fields make one group for each distinct pair. The ten groups equal the ten rows
    // counted above, so here each row is its own group.
    const CSVPivotResult twoFields = pivot(sales(), CSVPivotOptions({0, 2}, std::nullopt, 3, Agg::min, true, true));
    EXPECT_EQ(twoFields.table.header, (Names{"region", "quarter", "Min of units"}));
    EXPECT_EQ(twoFields.table.rows.front(), (CSVPackTable::Row{"East", "Q1", "60"}));
    // The label takes the first row field's cell and the other one stays empty, which keeps the
    // value in its column.
    EXPECT_EQ(twoFields.table.rows.back(), (CSVPackTable::Row{"Total", "", "40"}));
    EXPECT_EQ(twoFields.rowGroups, 10);
}

TEST(CSVPivotTool, CellsCountAndSkipValues) {
    // The two skipped values are "n/a" and "word"; blank cells are passed over without being
    // counted as skipped. Count includes the two words, as it needs no number, so a has 3 under x
    // and 1 under y. For an empty pair Count writes 0, while the other aggregates leave the cell
    // empty.
    const CSVPackTable table = parsed("g,c,v\na,x,1\na,x,2\na,x,n/a\na,y,word\na,y,\nb,x, ");
    struct Case {
        Agg aggregate;
        Rows rows;
        std::int64_t skipped;
    };
    const Case cases[] = {
        {Agg::average, {{"a", "1.5", ""}, {"b", "", ""}}, 2},
        {Agg::count, {{"a", "3", "1"}, {"b", "0", "0"}}, 0},
        {Agg::sum, {{"a", "3", ""}, {"b", "", ""}}, 2},
        {Agg::min, {{"a", "1", ""}, {"b", "", ""}}, 2},
    };
    for (const Case& c : cases) {
        const CSVPivotResult result = pivot(table, CSVPivotOptions({0}, 1, 2, c.aggregate, false, false));
        EXPECT_EQ(result.table.header, (Names{"g", "x", "y"}));
        EXPECT_EQ(result.table.rows, c.rows) << rawValue(c.aggregate);
        EXPECT_EQ(result.skippedValues, c.skipped) << rawValue(c.aggregate);
        EXPECT_EQ(result.rowGroups, 2);  // b stays though its only value is blank
    }
}

TEST(CSVPivotTool, TotalsComeFromMergedAccumulators) {
    const CSVPackTable table = parsed("g,c,v\na,x,1\na,x,2\na,y,3\nb,y,7");
    const CSVPivotResult result = pivot(table, CSVPivotOptions({0}, 1, 2, Agg::average, true, false));
    // An average has to be rebuilt from sums and counts. Row a gives (1 + 2 + 3) / 3 = 2, where
    // averaging 1.5 and 3 would give 2.25; the corner cell is 13 / 4 = 3.25.
    EXPECT_EQ(result.table.rows, (Rows{
                                     {"a", "1.5", "3", "2"},  // not the average of 1.5 and 3
                                     {"b", "", "7", "7"},
                                     {"Total", "1.5", "5", "3.25"},
                                 }));
    // With a column field the totals row is written even though All is the one group; without a
    // column field it is left out.
    const CSVPivotResult counts = pivot(table, CSVPivotOptions({}, 1, std::nullopt, Agg::count, true, false));
    EXPECT_EQ(counts.table.header, (Names{"", "x", "y", "Total"}));
    EXPECT_EQ(counts.table.rows, (Rows{{"All", "2", "2", "4"}, {"Total", "2", "2", "4"}}));
}

TEST(CSVPivotTool, SortedGroupsCompareNumbersByValue) {
    const CSVPackTable table = parsed("k,c\n10,100\napple,9\n9,20\n10,9");
    // Sorted as text, "10" would come before "9" and "100" before "20". Numbers also come before
    // words, so apple is last.
    const CSVPivotResult result = pivot(table, CSVPivotOptions({0}, 1, std::nullopt, Agg::count, false, true));
    EXPECT_EQ(result.table.column(0), (Names{"9", "10", "apple"}));
    EXPECT_EQ(result.table.header, (Names{"k", "9", "20", "100"}));
    EXPECT_EQ(result.table.rows[1], (CSVPackTable::Row{"10", "1", "0", "1"}));
}

TEST(CSVPivotTool, HeaderNamesForColumnValues) {
    const CSVPackTable table = parsed("k,c\na,\na, \na,k\na,Total");
    // An empty cell and a single space are separate groups that both display as (blank), so the
    // second gets a suffix. The value k gives way to the row field's name, and the totals column
    // gives way to the value Total.
    const CSVPivotResult result = pivot(table, CSVPivotOptions({0}, 1, std::nullopt, Agg::count, true, false));
    EXPECT_EQ(result.table.header, (Names{"k", "(blank)", "(blank)_2", "k_2", "Total", "Total_2"}));
    EXPECT_EQ(result.columnGroups, 4);

    // Without row fields the first name stays empty and takes no name from a value.
    const CSVPackTable named = parsed("c\ncolumn1\n");
    const CSVPivotResult unnamed = pivot(named, CSVPivotOptions({}, 0, std::nullopt, Agg::count, false, false));
    EXPECT_EQ(unnamed.table.header, (Names{"", "column1"}));
    EXPECT_EQ(unnamed.table.rows, (Rows{{"All", "1"}}));
}

TEST(CSVPivotTool, CanonicallyEquivalentValuesShareAGroup) {
    // The first two cells are the same word in composed and decomposed form and share a group,
    // shown in the spelling met first. The capital letter makes a third cell its own group, so
    // grouping respects case although comparing does not.
    const CSVPackTable table(Names{"k"}, Rows{{"caf\u00E9"}, {"cafe\u0301"}, {"Caf\u00E9"}});
    const CSVPivotResult result = pivot(table, CSVPivotOptions({0}, std::nullopt, std::nullopt, Agg::count, false, false));
    EXPECT_EQ(result.table.rows, (Rows{{"caf\u00E9", "2"}, {"Caf\u00E9", "1"}}));
}

TEST(CSVPivotTool, OutOfRangeFieldsAreIgnored) {
    // The sales table has columns 0 to 4, so -1, 9 and column field 5 are dropped without an error
    // and the run behaves as if they had not been given.
    const CSVPivotResult result =
        pivot(sales(), CSVPivotOptions({-1, 0, 9}, 5, std::nullopt, Agg::count, false, false));
    EXPECT_EQ(result.table.header, (Names{"region", "Count"}));
    EXPECT_EQ(result.columnGroups, 0);
    EXPECT_EQ(result.rowGroups, 4);
}

TEST(CSVPivotTool, Failures) {
    // A missing value field is an error for an aggregate that needs numbers, and an index out of
    // range, such as 7 or -1, counts as missing. This differs from row and column fields, which
    // are dropped quietly.
    EXPECT_EQ(failure(sales(), CSVPivotOptions({0}, std::nullopt, std::nullopt, Agg::sum, false, false)),
              "Choose a value field to sum");
    EXPECT_EQ(failure(sales(), CSVPivotOptions({0}, std::nullopt, 7, Agg::average, false, false)),
              "Choose a value field to average");
    EXPECT_EQ(failure(sales(), CSVPivotOptions({0}, std::nullopt, -1, Agg::min, false, false)),
              "Choose a value field to min");
    EXPECT_EQ(failure(sales(), CSVPivotOptions({0}, std::nullopt, std::nullopt, Agg::max, false, false)),
              "Choose a value field to max");

    Rows rows;
    for (int k = 0; k < 1000; ++k) rows.push_back({"g", "v" + std::to_string(k)});
    const CSVPackTable thousand(Names{"g", "code"}, rows);
    const CSVPivotOptions byCode({0}, 1, std::nullopt, Agg::count, true, false);
    // The limit is inclusive: v0 to v999 are exactly 1000 values and pass, and v1000 is the one
    // too many.
    EXPECT_EQ(pivot(thousand, byCode).columnGroups, 1000);
    rows.push_back({"g", "v1000"});
    EXPECT_EQ(failure(CSVPackTable(Names{"g", "code"}, rows), byCode),
              "\u201Ccode\u201D has more than 1000 distinct values \u2014 choose another column field");
}

TEST(CSVPivotTool, EmptyAndCancelled) {
    // The empty table is dealt with before the options: Sum without a value field is an error on
    // the sales table, but here it gives the empty result.
    EXPECT_EQ(pivot(CSVPackTable::empty(), CSVPivotOptions({0}, std::nullopt, std::nullopt, Agg::sum, true, true)),
              CSVPivotResult::empty());
    CancellationToken token;
    token.cancel();
    // The token is cancelled before the run starts. Cancelling is not an error, so callers get a
    // result that holds the empty pivot.
    const auto result = CSVPivotTool::run(sales(), CSVPivotOptions({0}, 2, 4, Agg::sum, true, true), token);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, CSVPivotResult::empty());
}

TEST(CSVPivotTool, AccumulatorsMergeFieldByField) {
    // The first, second and last fields add up, the third keeps the smaller and the fourth the
    // larger number. Infinity and minus infinity are the neutral values for those two, so the
    // first merge leaves 1.0 and 2.0 alone.
    CSVPivotTool::Acc a{2, 3.0, 1.0, 2.0, 2};
    a.merge(CSVPivotTool::Acc{1, 0.0, std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), 0});
    EXPECT_EQ(a, (CSVPivotTool::Acc{3, 3.0, 1.0, 2.0, 2}));
    a.merge(CSVPivotTool::Acc{1, -5.0, -5.0, -5.0, 1});
    EXPECT_EQ(a, (CSVPivotTool::Acc{4, -2.0, -5.0, 2.0, 3}));
}

TEST(CSVPivotTool, SuggestedOptions) {
    EXPECT_EQ(CSVPivotTool::suggestedOptions(sales()), CSVPivotOptions({0}, std::nullopt, 4, Agg::sum, true, true));
    struct Case {
        std::string text;
        CSVPivotOptions options;
    };
    // In the second case the boolean column becomes the row field, since the others hold dates,
    // numbers or nothing. In the last case m and n are both numeric and the later one, n, is taken
    // as the value field.
    const Case cases[] = {
        // The only numeric column is the row field: no value field.
        {"n\n1\n2", CSVPivotOptions({0}, std::nullopt, std::nullopt, Agg::count, true, true)},
        {"d,n,flag,x\n2024-01-01,1,true,\n2024-01-02,2,false,", CSVPivotOptions({2}, std::nullopt, 1, Agg::sum, true, true)},
        {"a,b\nx,1.5\ny,", CSVPivotOptions({0}, std::nullopt, 1, Agg::sum, true, true)},
        // No text column: row field 0, value field the last numeric column.
        {"n,m\n1,2\n3,4", CSVPivotOptions({0}, std::nullopt, 1, Agg::sum, true, true)},
        {"m,t,n\n1,a,2", CSVPivotOptions({1}, std::nullopt, 2, Agg::sum, true, true)},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVPivotTool::suggestedOptions(parsed(c.text)), c.options) << c.text;
    // Even without columns the suggestion names row field 0, which does no harm because a run on
    // an empty table returns before using it.
    EXPECT_EQ(CSVPivotTool::suggestedOptions(CSVPackTable::empty()),
              CSVPivotOptions({0}, std::nullopt, std::nullopt, Agg::count, true, true));
}

}  // namespace
}  // namespace tinkerdesk
