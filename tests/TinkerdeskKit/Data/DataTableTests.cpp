/*
 * Exercises a table of text cells with a total row count, and its two writers, Markdown and
 * delimited text. Written text is compared as a whole string, so separators, padding and the lack
 * of a final line break are part of what is fixed here. Rows may be shorter or longer than the
 * header: the writers fit them to the column count, while equality looks at the rows as they are
 * stored.
 */
#include "TinkerdeskKit/Data/DataTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tinkerdesk;

namespace {

// The second row is one cell short on purpose. It stays short in the table and is filled up when
// written.
DataTable abTable() { return DataTable({"a", "b"}, {{"1", "2"}, {"3"}}); }

}  // namespace

TEST(DataTable, EmptyTableWritesNothing) {
    EXPECT_EQ(DataTable::empty().markdown(), "");
    EXPECT_EQ(DataTable::empty().csv(','), "");
    EXPECT_EQ(DataTable::empty().totalRows, 0);
    EXPECT_FALSE(DataTable::empty().isTruncated());
}

TEST(DataTable, ShortRowsReadEmptyCellsAndLongRowsAreCut) {
    EXPECT_EQ(abTable().markdown(), "| a | b |\n| --- | --- |\n| 1 | 2 |\n| 3 |  |");
    EXPECT_EQ(abTable().csv(','), "a,b\n1,2\n3,");

    // With one column, the second and third cells have no place and the writers leave them out.
    const DataTable wide({"a"}, {{"1", "2", "3"}});
    EXPECT_EQ(wide.markdown(), "| a |\n| --- |\n| 1 |");
    EXPECT_EQ(wide.csv(','), "a\n1");
}

TEST(DataTable, MarkdownEscapesBarsAndFlattensLineFeeds) {
    const DataTable table({"x|y"}, {{"x|y\nz"}, {"a\\b \"c\"\t"}});
    // An unescaped bar would end the cell and a line feed would end the row, in the header as well
    // as below it. Backslashes, quotes and tabs pass through unchanged.
    EXPECT_EQ(table.markdown(), "| x\\|y |\n| --- |\n| x\\|y z |\n| a\\b \"c\"\t |");
}

TEST(DataTable, MarkdownKeepsCarriageReturnsOutOfItsRows) {
    // CR LF becomes one space, a lone CR one space, and two line feeds two spaces, which gives "a
    // b c  d".
    const DataTable table({"h"}, {{"a\r\nb\rc\n\nd"}});
    EXPECT_EQ(table.markdown(), "| h |\n| --- |\n| a b c  d |");
}

TEST(DataTable, TableWithoutColumnsHasNoMarkdownAndBlankCSVLines) {
    const DataTable table({}, {{"1"}, {"2"}});
    EXPECT_EQ(table.markdown(), "");
    // The header and the two rows are three empty lines, joined by two line feeds.
    EXPECT_EQ(table.csv(','), "\n\n");
}

TEST(DataTable, CSVQuotesOnlyCellsThatNeedIt) {
    struct Case {
        std::string cell;
        char delimiter;
        std::string written;
    };
    // A cell is quoted for a space at either end, a quote, a CR or line feed, or the delimiter in
    // use. A comma is therefore plain text in a tab-delimited table. Quotes inside are doubled.
    const std::vector<Case> cases = {
        {"plain", ',', "plain"},
        {"", ',', ""},
        {" lead", ',', "\" lead\""},
        {"trail ", ',', "\"trail \""},
        {"in side", ',', "in side"},
        {"say \"hi\"", ',', "\"say \"\"hi\"\"\""},
        {"a,b", ',', "\"a,b\""},
        {"a;b", ',', "a;b"},
        {"a\tb", ',', "a\tb"},
        {"a\nb", ',', "\"a\nb\""},
        {"a\rb", ',', "\"a\rb\""},
        {"a,b", '\t', "a,b"},
        {"a\tb", '\t', "\"a\tb\""},
        {"a;b", ';', "\"a;b\""},
        {"a|b", '|', "\"a|b\""},
    };
    for (const Case& c : cases) {
        const DataTable table({"h", "i"}, {{c.cell, "x"}});
        const std::string d(1, c.delimiter);
        // The second column puts a delimiter right after the tested cell: "a;b" with ';' gives h;i
        // and then "a;b";x, the quotes included.
        EXPECT_EQ(table.csv(c.delimiter), "h" + d + "i\n" + c.written + d + "x") << c.cell;
    }
}

TEST(DataTable, EmptyCellsAreTwoDelimitersInARow) {
    const DataTable table({"a", "b", "c"}, {{"", "", ""}, {"1", "", "3"}});
    EXPECT_EQ(table.csv(';'), "a;b;c\n;;\n1;;3");
}

TEST(DataTable, HeaderLineIsWrittenWithoutRowsAndWithoutFinalLineBreak) {
    const DataTable table({"name", "two words", " padded"}, {});
    EXPECT_EQ(table.csv(','), "name,two words,\" padded\"");
    // The leading space that made CSV quote the cell is kept as it is in Markdown, hence two
    // spaces after the bar.
    EXPECT_EQ(table.markdown(), "| name | two words |  padded |\n| --- | --- | --- |");
}

TEST(DataTable, TotalRowsDefaultsToTheRowsGiven) {
    std::vector<DataTable::Row> rows(500, DataTable::Row{"x"});
    const DataTable whole({"c"}, rows);
    EXPECT_EQ(whole.totalRows, 500);
    EXPECT_FALSE(whole.isTruncated());

    // A total above the number of rows held marks the table as cut: 1200 against 500.
    const DataTable preview({"c"}, rows, 1200);
    EXPECT_EQ(preview.totalRows, 1200);
    EXPECT_TRUE(preview.isTruncated());
    // The writers ignore the total.
    EXPECT_EQ(preview.csv(','), whole.csv(','));
}

TEST(DataTable, EqualityComparesColumnsRowsAndTotal) {
    EXPECT_EQ(abTable(), DataTable({"a", "b"}, {{"1", "2"}, {"3"}}, 2));
    EXPECT_NE(abTable(), DataTable({"a", "b"}, {{"1", "2"}, {"3"}}, 3));
    // {"3"} and {"3", ""} are written alike but differ as stored rows, so the tables are unequal.
    EXPECT_NE(abTable(), DataTable({"a", "b"}, {{"1", "2"}, {"3", ""}}));
    EXPECT_NE(abTable(), DataTable({"b", "a"}, {{"1", "2"}, {"3"}}));
    EXPECT_EQ(DataTable::empty(), DataTable({}, {}));
}
