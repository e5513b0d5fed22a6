/*
 * Checks the statistics computed for a table's columns: type, counts, numeric measures, extremes,
 * text lengths and most frequent values. A helper turns a list of cells into a one-column table
 * and returns that column's statistics, so most tests pair cells with expected numbers. Measures
 * that do not apply to a column are absent, not zero. The summary test follows the longer path
 * from the parser through the statistics to a printable table.
 */
#include "TinkerdeskKit/CSVPack/CSVStatsTool.h"

#include <gtest/gtest.h>

#include "TinkerdeskKit/CSVPack/CSVPackParser.h"
#include "TinkerdeskKit/Catalog/CSVPackSamples.h"

namespace tinkerdesk {
namespace {

using Names = std::vector<std::string>;
using Rows = std::vector<CSVPackTable::Row>;
using Type = CSVPackColumnType;
using Top = std::vector<CSVStatsTopValue>;

// If the tool returns no column, the expectation fails and a default one is returned, because
// front() on an empty vector is undefined.
CSVStatsColumn profile(std::vector<std::string> values, std::int64_t topCount = 3) {
    Rows rows;
    for (std::string& v : values) rows.push_back({std::move(v)});
    const auto columns = CSVStatsTool::run(CSVPackTable(Names{"c"}, rows), topCount, CancellationToken::never());
    EXPECT_EQ(columns.size(), 1u);
    return columns.empty() ? CSVStatsColumn() : columns.front();
}

TEST(CSVStatsTool, NumericColumns) {
    // The deviation is that of a sample: the squared distances from 2.5 add up to 5, divided by 4
    // - 1 give 1.6667, and the root is 1.290994. With an even count the median is the mean of the
    // middle two, 2 and 3.
    const CSVStatsColumn c = profile({"1", "2", "3", "4"});
    EXPECT_EQ(c.type, Type::integer);
    EXPECT_EQ(c.count, 4);
    EXPECT_EQ(c.sum, 10.0);
    EXPECT_EQ(c.mean, 2.5);
    EXPECT_EQ(c.median, 2.5);
    ASSERT_TRUE(c.stdev.has_value());
    EXPECT_NEAR(*c.stdev, 1.290994, 1e-6);
    EXPECT_EQ(c.min, "1");
    EXPECT_EQ(c.max, "4");

    // Dividing by n - 1 is impossible for one value, so the deviation is absent while the other
    // measures equal the value.
    const CSVStatsColumn single = profile({"5"});
    EXPECT_EQ(single.mean, 5.0);
    EXPECT_EQ(single.median, 5.0);
    EXPECT_EQ(single.sum, 5.0);
    EXPECT_EQ(single.stdev, std::nullopt);

    // One fraction makes the whole column decimal. The cell with a space is blank and stays out of
    // the count, the type and the extremes.
    const CSVStatsColumn withBlank = profile({"1", "2.5", " "});
    EXPECT_EQ(withBlank.type, Type::decimal);
    EXPECT_EQ(withBlank.count, 2);
    EXPECT_EQ(withBlank.blanks, 1);
    EXPECT_EQ(withBlank.min, "1");
    EXPECT_EQ(withBlank.max, "2.5");

    // Extremes follow numeric order. As plain text "10" would come before "9" and be the minimum.
    const CSVStatsColumn ordered = profile({"10", "9", "100", "9"});
    EXPECT_EQ(ordered.min, "9");
    EXPECT_EQ(ordered.max, "100");
    EXPECT_EQ(ordered.median, 9.5);  // 9, 9, 10, 100: repeats count as often as they occur
    EXPECT_EQ(ordered.sum, 128.0);
}

TEST(CSVStatsTool, SurroundingSpacesMakeDistinctValuesOfOneNumber) {
    // Distinct and top values compare the text as written, whereas the sum reads the trimmed
    // number. Lengths include the space, hence the maximum of 2.
    const CSVStatsColumn c = profile({"5", " 5", "5"});
    EXPECT_EQ(c.distinct, 2);
    EXPECT_EQ(c.top, (Top{{"5", 2}, {" 5", 1}}));
    EXPECT_EQ(c.sum, 15.0);
    EXPECT_EQ(c.mean, 5.0);
    EXPECT_EQ(c.minLength, 1);
    EXPECT_EQ(c.maxLength, 2);
}

TEST(CSVStatsTool, NumberTextsTheNumberRuleRejectsAreLeftOut) {
    // 41 digits: a decimal by type, but longer than the number rule reads.
    const CSVStatsColumn c = profile({std::string(41, '9'), "3"});
    // The rejected cell still counts as a value and shapes the type, but only 3 reaches the sum.
    // One usable number is too few for a deviation.
    EXPECT_EQ(c.type, Type::decimal);
    EXPECT_EQ(c.sum, 3.0);
    EXPECT_EQ(c.stdev, std::nullopt);
    EXPECT_EQ(c.count, 2);
}

TEST(CSVStatsTool, TextColumns) {
    // Text is ordered without regard to case and with digit runs read as numbers: 2, 9, 10. A
    // plain comparison would put file10 before file9.
    const CSVStatsColumn files = profile({"file10", "file9", "File2"});
    EXPECT_EQ(files.type, Type::text);
    EXPECT_EQ(files.min, "File2");
    EXPECT_EQ(files.max, "file10");
    EXPECT_EQ(files.mean, std::nullopt);
    EXPECT_EQ(files.sum, std::nullopt);

    // A boolean and an integer share no narrower type, so the column is text and the 1 is not
    // summed.
    const CSVStatsColumn mixed = profile({"true", "1"});
    EXPECT_EQ(mixed.type, Type::text);
    EXPECT_EQ(mixed.min, "1");
    EXPECT_EQ(mixed.max, "true");
    EXPECT_EQ(mixed.sum, std::nullopt);

    // Booleans are recognised in any case mix, and "True" ties with "true" in order.
    const CSVStatsColumn flags = profile({"true", "false", "True"});
    EXPECT_EQ(flags.type, Type::boolean);
    EXPECT_EQ(flags.min, "false");
    EXPECT_EQ(flags.max, "true");  // ties keep the earlier value

    // One cell with a time of day turns the column into date and time, and plain dates still
    // compare with it.
    const CSVStatsColumn dates = profile({"2024-03-01", "2023-12-31", "2024-01-15 08:00"});
    EXPECT_EQ(dates.type, Type::dateTime);
    EXPECT_EQ(dates.min, "2023-12-31");
    EXPECT_EQ(dates.max, "2024-03-01");
}

TEST(CSVStatsTool, LengthsInCharacters) {
    // The flag is one character despite its two scalars, and the second cell has three. The empty
    // cell is left out, otherwise the minimum would be 0.
    const CSVStatsColumn c = profile({"\U0001F1F3\U0001F1F4", "e\u0301t\u00E9", "", "abcd"});
    EXPECT_EQ(c.minLength, 1);
    EXPECT_EQ(c.maxLength, 4);
    EXPECT_EQ(c.blanks, 1);
}

TEST(CSVStatsTool, TopValues) {
    // b and a both occur twice, and the one met first leads. Next, the empty cells are not listed
    // although they occur as often as y, and asking for more values than exist returns those there
    // are.
    EXPECT_EQ(profile({"b", "a", "b", "a", "c"}, 2).top, (Top{{"b", 2}, {"a", 2}}));
    EXPECT_EQ(profile({"x", "y", "y", "", ""}, 5).top, (Top{{"y", 2}, {"x", 1}}));
    EXPECT_TRUE(profile({"x", "y"}, 0).top.empty());
    // Canonically equivalent values are one value, shown as first met.
    const CSVStatsColumn c = profile({"caf\u00E9", "cafe\u0301"});
    EXPECT_EQ(c.distinct, 1);
    EXPECT_EQ(c.top, (Top{{"caf\u00E9", 2}}));
}

TEST(CSVStatsTool, LongColumnsCountEveryCell) {
    // Long enough that the counting pass looks ahead of the cell it counts.
    std::vector<std::string> values;
    // The six forms repeat 100 times. The last one has an odd k, so k % 4 is 1 or 3 and yields 50
    // cells each of z1 and z3. The two spellings of café add up to 200.
    const std::string forms[] = {"x", "caf\u00E9", "y", "", "cafe\u0301", "z"};
    for (int k = 0; k < 600; ++k) values.push_back(forms[k % 6] + (k % 6 == 5 ? std::to_string(k % 4) : ""));
    const CSVStatsColumn c = profile(values, 3);
    EXPECT_EQ(c.blanks, 100);
    EXPECT_EQ(c.distinct, 5);  // x, café in either form, y, z1, z3
    EXPECT_EQ(c.top, (Top{{"caf\u00E9", 200}, {"x", 100}, {"y", 100}}));
    EXPECT_EQ(c.minLength, 1);
    EXPECT_EQ(c.maxLength, 4);
}

TEST(CSVStatsTool, BlankAndEmptyColumns) {
    // Whitespace alone counts as blank. With no values left the extremes are absent, but the
    // lengths are 0.
    const CSVStatsColumn blanks = profile({"", "  ", "\t"});
    EXPECT_EQ(blanks.type, Type::empty);
    EXPECT_EQ(blanks.count, 0);
    EXPECT_EQ(blanks.blanks, 3);
    EXPECT_EQ(blanks.min, std::nullopt);
    EXPECT_EQ(blanks.max, std::nullopt);
    EXPECT_EQ(blanks.minLength, 0);
    EXPECT_EQ(blanks.maxLength, 0);

    // A header without rows still gives one entry per name, unlike the table without columns
    // below.
    const auto rowless = CSVStatsTool::run(CSVPackTable(Names{"a", "b"}, {}), 3, CancellationToken::never());
    ASSERT_EQ(rowless.size(), 2u);
    EXPECT_EQ(rowless[1].index, 1);
    EXPECT_EQ(rowless[1].name, "b");
    EXPECT_EQ(rowless[1].count, 0);
    EXPECT_EQ(rowless[1].type, Type::empty);

    EXPECT_TRUE(CSVStatsTool::run(CSVPackTable::empty(), 3, CancellationToken::never()).empty());
    CancellationToken token;
    // A cancelled run returns no columns, which looks the same as the result for an empty table.
    token.cancel();
    EXPECT_TRUE(CSVStatsTool::run(CSVPackTable(Names{"a"}, Rows{{"1"}}), 3, token).empty());
}

TEST(CSVStatsTool, SummaryTableOfTheSalesSample) {
    const auto sales = CSVPackParser::parse(CSVPackSamples::sales(), CSVPackParseOptions());
    ASSERT_TRUE(sales.has_value());
    // The delimiter passed here is that of the summary, independent of the one in the data.
    const CSVPackTable summary = CSVStatsTool::table(CSVStatsTool::run(*sales, 2, CancellationToken::never()), ';');
    EXPECT_EQ(summary.header, (Names{"Column", "Type", "Count", "Blanks", "Distinct", "Min", "Max", "Mean", "Median",
                                     "Std Dev", "Sum", "Top Values"}));
    // Numbers are rounded to at most six decimals without trailing zeros: 760 / 9 becomes
    // 84.444444 and the median stays 80. Top values keep the spelling of their cells, so 3200
    // under Max appears there as 3200.00.
    EXPECT_EQ(summary.rows, (Rows{
                                {"region", "Text", "10", "0", "4", "East", "West", "", "", "", "",
                                 "East (3), West (3)"},
                                {"product", "Text", "10", "0", "3", "Gadget", "Widget", "", "", "", "",
                                 "Widget (4), Gadget (3)"},
                                {"quarter", "Text", "10", "0", "3", "Q1", "Q3", "", "", "", "", "Q1 (4), Q2 (3)"},
                                {"units", "Integer", "9", "1", "9", "40", "130", "84.444444", "80", "31.16934",
                                 "760", "120 (1), 80 (1)"},
                                {"revenue", "Decimal", "9", "1", "8", "1000", "3200", "2208.388889", "2400",
                                 "690.033232", "19875.5", "2400.00 (2), 3200.00 (1)"},
                            }));
    EXPECT_EQ(summary.delimiter, ';');
    EXPECT_TRUE(summary.hasHeader);

    // A default column has type Empty and no measures, which print as empty cells. The commas in
    // the name and the values stay unquoted, because the table holds plain cell text.
    CSVStatsColumn plain;
    plain.name = "x, y";
    plain.top = {{"a, b", 3}, {"c", 1}};
    EXPECT_EQ(CSVStatsTool::table({plain}, ',').rows,
              (Rows{{"x, y", "Empty", "0", "0", "0", "", "", "", "", "", "", "a, b (3), c (1)"}}));
}

}  // namespace
}  // namespace tinkerdesk
