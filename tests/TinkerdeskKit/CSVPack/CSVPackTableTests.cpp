/*
 * Checks the table type together with the parser that fills it and the writer that turns it back
 * into text. The parser settles the delimiter, the header names and the common width, the table
 * answers questions about cells, columns and types, and the writer quotes fields so that parsing
 * its text gives an equal table. Several tests use that round trip, so a change to the quoting or
 * to the reading of quotes has to keep both sides in step. The long tables are there to compare
 * large runs with results known from smaller parts or from the rows themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVPackParser.h"
#include "TinkerdeskKit/CSVPack/CSVPackTable.h"
#include "TinkerdeskKit/CSVPack/CSVPackWriter.h"

namespace tinkerdesk {
namespace {

using Names = std::vector<std::string>;
using Rows = std::vector<CSVPackTable::Row>;

// A parse error is recorded as a failure and replaced by a default table, so the test goes on;
// tests that expect an error call the parser directly.
CSVPackTable parsed(std::string_view text, CSVDelimiter delimiter = CSVDelimiter::auto_, bool hasHeader = true) {
    auto table = CSVPackParser::parse(text, CSVPackParseOptions(delimiter, hasHeader));
    EXPECT_TRUE(table.has_value()) << (table ? "" : table.error().message);
    return table ? *table : CSVPackTable();
}

TEST(CSVPackTable, InitialiserMakesTheTableRectangular) {
    const CSVPackTable table(Names{"a"}, Rows{{"1", "2", "3"}, {"4"}});
    // The widest row sets the width, here 3. Missing names are made from the one-based column
    // number, and short rows are filled with empty cells.
    EXPECT_EQ(table.header, (Names{"a", "column2", "column3"}));
    EXPECT_EQ(table.rows, (Rows{{"1", "2", "3"}, {"4", "", ""}}));
    // Blank and repeated names are left alone here.
    EXPECT_EQ(CSVPackTable(Names{"", "x", "x"}, Rows{}).header, (Names{"", "x", "x"}));
}

TEST(CSVPackTable, EmptyAndDerivedValues) {
    const CSVPackTable& empty = CSVPackTable::empty();
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty.hasHeader);
    EXPECT_EQ(empty.delimiter, ',');
    EXPECT_EQ(empty.raggedRows, 0);

    CSVPackTable rowsOnly;
    rowsOnly.rows = Rows{{}, {}};
    // Emptiness is decided by the columns, so a table with two rows of no cells counts as empty
    // while rowCount still gives 2.
    EXPECT_TRUE(rowsOnly.isEmpty());
    EXPECT_EQ(rowsOnly.rowCount(), 2);

    const CSVPackTable table(Names{"id", "name", "id"}, Rows{{"1", "x", "a"}, {"2", "y", "b"}});
    EXPECT_EQ(table.columnCount(), 3);
    // The arguments are row, then column. An index outside the table, negative ones included,
    // reads as an empty cell and not as an error.
    EXPECT_EQ(table(1, 1), "y");
    EXPECT_EQ(table(2, 0), "");
    EXPECT_EQ(table(0, -1), "");
    // With a repeated name the first column wins. Case and spaces must match exactly, but
    // canonically equivalent spellings of a letter count as equal.
    EXPECT_EQ(table.indexOfColumn("id"), 0);
    EXPECT_EQ(table.indexOfColumn("Name"), std::nullopt);
    EXPECT_EQ(table.indexOfColumn(" name"), std::nullopt);
    EXPECT_EQ(CSVPackTable(Names{"x", "caf\xC3\xA9"}, Rows{}).indexOfColumn("cafe\xCC\x81"), 1);
    EXPECT_EQ(table.column(1), (Names{"x", "y"}));
    EXPECT_EQ(table.column(3), Names{});
    EXPECT_EQ(table.column(-1), Names{});
}

TEST(CSVPackTable, WithRowsResetsTheRaggedCount) {
    const CSVPackTable table(Names{"a", "b"}, Rows{{"1", "2"}}, false, ';', 4);
    const CSVPackTable copy = table.withRows(Rows{{"3", "4"}, {"5", "6"}});
    EXPECT_EQ(copy.header, table.header);
    EXPECT_FALSE(copy.hasHeader);
    EXPECT_EQ(copy.delimiter, ';');
    // The count of 4 belonged to the old rows; header, header flag and delimiter are kept.
    EXPECT_EQ(copy.raggedRows, 0);
    EXPECT_EQ(copy.rowCount(), 2);
}

TEST(CSVPackTable, ColumnTypesReadNarrowRowsAsEmpty) {
    using T = CSVPackColumnType;
    CSVPackTable table(Names{"n", "d", "t", "e"},
                       Rows{{"1", "2024-01-01", "x", ""}, {"2.5", "2024-01-01 10:00", "1", ""}});
    // The wider type wins within a column: 1 and 2.5 give decimal, a date beside a date with a
    // time gives dateTime, and a number beside "x" gives text. A column with only blank cells is
    // empty.
    EXPECT_EQ(table.columnTypes(), (std::vector<T>{T::decimal, T::dateTime, T::text, T::empty}));
    table = table.withRows(Rows{{"1"}});
    EXPECT_EQ(table.columnTypes()[1], CSVPackColumnType::empty);
    // Column 2 exists in the header, so the one narrow row yields one blank cell. An index beyond
    // the header would give an empty list instead.
    EXPECT_EQ(table.column(2), Names{""});
}

TEST(CSVPackTable, ColumnTypesOfLongTablesCountEveryRow) {
    // Long enough to be read in ranges; what decides each type sits in a
    // different part of the table.
    using T = CSVPackColumnType;
    constexpr int count = 150'000;
    Rows rows;
    for (int k = 0; k < count; ++k) {
        CSVPackTable::Row row{std::to_string(k), "", k == 0 ? "x" : "1", std::to_string(k % 9), "2024-01-02"};
        if (k % 10 == 7) row.resize(2);  // narrow rows read as empty cells
        rows.push_back(std::move(row));
    }
    // From here single cells change the type of a whole column: the last row makes "a" decimal,
    // the middle one makes "b" a date, and row 50,000 makes "e" dateTime. The first row already
    // made "c" text. A reader that skips any of these ranges gets a wrong type.
    rows.back().set(0, "2.5");
    rows[count / 2].set(1, "2024-03-04");
    rows[count / 3].resize(5);
    rows[count / 3].set(4, "2024-03-04 10:00");
    rows.back().resize(5);
    // One "true" among numbers makes column "d" text.
    rows.back().set(3, "true");
    const CSVPackTable table(Names{"a", "b", "c", "d", "e", "f"}, rows);
    // Column "f" has a name but no row supplies a cell for it, so it is empty.
    EXPECT_EQ(table.columnTypes(), (std::vector<T>{T::decimal, T::date, T::text, T::text, T::dateTime, T::empty}));
}

TEST(CSVPackTable, NormalizedHeader) {
    // A repeated name gets the lowest free suffix, and names further along count as taken: in
    // {"a", "a", "a_2"} the second "a" becomes "a_3". Blank names are replaced by their column
    // number, and such a name can clash as well, which gives "column2_2". Names that are not blank
    // keep their spaces.
    const std::tuple<Names, std::int64_t, Names> cases[] = {
        {{"id", "name", "name", "", "name"}, 5, {"id", "name", "name_2", "column4", "name_3"}},
        {{"a", "a", "a_2"}, 3, {"a", "a_3", "a_2"}},
        {{"", " \t"}, 3, {"column1", "column2", "column3"}},
        {{"id", "", "name", "name"}, 4, {"id", "column2", "name", "name_2"}},
        {{" x "}, 1, {" x "}},
        {{"\n"}, 1, {"\n"}},
        {{"A", "a"}, 2, {"A", "a"}},
        {{"caf\xC3\xA9", "cafe\xCC\x81"}, 2, {"caf\xC3\xA9", "cafe\xCC\x81_2"}},
        {{"column2", ""}, 2, {"column2", "column2_2"}},
    };
    for (const auto& [names, width, expected] : cases)
        EXPECT_EQ(CSVPackTable::normalizedHeader(names, width), expected);
}

TEST(CSVPackParser, RaggedRecords) {
    const CSVPackTable withHeader = parsed("a,b\n1\n1,2,3\n");
    // The extra cell in the last record widens the whole table, so the header gains a generated
    // name.
    EXPECT_EQ(withHeader.header, (Names{"a", "b", "column3"}));
    EXPECT_EQ(withHeader.rows, (Rows{{"1", "", ""}, {"1", "2", "3"}}));
    // Beside a two-cell header, the records of one cell and of three cells both count as ragged,
    // although the rows end up equally wide.
    EXPECT_EQ(withHeader.raggedRows, 2);

    const CSVPackTable withoutHeader = parsed("a,b\n1\n1,2,3\n", CSVDelimiter::auto_, false);
    EXPECT_EQ(withoutHeader.header, (Names{"column1", "column2", "column3"}));
    EXPECT_EQ(withoutHeader.rowCount(), 3);
    EXPECT_EQ(withoutHeader.raggedRows, 2);
    EXPECT_FALSE(withoutHeader.hasHeader);
}

TEST(CSVPackParser, BlankLinesHeaderOnlyAndByteOrderMark) {
    const CSVPackTable blankLine = parsed("a,b\n1,2\n\n3,4\n\n\n");
    // A blank line between records is kept as a row of empty cells and counts as ragged; blank
    // lines at the end are dropped.
    EXPECT_EQ(blankLine.rows, (Rows{{"1", "2"}, {"", ""}, {"3", "4"}}));
    EXPECT_EQ(blankLine.raggedRows, 1);

    // With one column a blank line is a record of the expected width.
    EXPECT_EQ(parsed("a\n1\n\n2").raggedRows, 0);

    const CSVPackTable headerOnly = parsed("id,name");
    EXPECT_EQ(headerOnly.header, (Names{"id", "name"}));
    EXPECT_EQ(headerOnly.rowCount(), 0);

    EXPECT_EQ(parsed("\xEF\xBB\xBFid,name\n1,x").header.front(), "id");
    // A byte order mark with nothing after it counts as no text at all.
    EXPECT_EQ(parsed("\xEF\xBB\xBF"), CSVPackTable::empty());
    EXPECT_EQ(parsed("id,,name,name\n").header, (Names{"id", "column2", "name", "name_2"}));
}

TEST(CSVPackParser, Delimiters) {
    const CSVPackTable semicolons = parsed("a;b\n1;2\n");
    EXPECT_EQ(semicolons.delimiter, ';');
    EXPECT_EQ(semicolons.rows, (Rows{{"1", "2"}}));
    // Called without arguments, csv writes with the delimiter the table was read with.
    EXPECT_EQ(semicolons.csv(), "a;b\n1;2");

    // The first two cases read the same text in two ways: by comma the cells are "a;b" and "c", by
    // semicolon "a" and "b,c". An explicit choice is followed even when another delimiter occurs
    // in the text.
    const std::tuple<CSVDelimiter, std::string_view, char> choices[] = {
        {CSVDelimiter::comma, "a;b,c", ','},
        {CSVDelimiter::semicolon, "a;b,c", ';'},
        {CSVDelimiter::tab, "a\tb", '\t'},
        {CSVDelimiter::pipe, "a|b", '|'},
    };
    for (const auto& [choice, text, character] : choices) {
        const CSVPackTable table = parsed(text, choice);
        EXPECT_EQ(table.delimiter, character);
        EXPECT_EQ(table.columnCount(), 2) << text;
    }
}

TEST(CSVPackParser, BlankTextAndTheSizeLimit) {
    for (const std::string_view blank : {"", "   ", "\n\r\n\t", "\xE2\x80\xA8 \xC2\xA0"})
        EXPECT_EQ(parsed(blank), CSVPackTable::empty());
    // Blank text gives the empty table even when it is longer than the limit, so blankness takes
    // precedence over the size error.
    EXPECT_EQ(parsed(std::string(CSVPackParser::maxInputBytes + 10, ' ')), CSVPackTable::empty());

    // The limit is inclusive: exactly maxInputBytes is accepted and one byte more is refused. The
    // text is a one-letter header line and a single huge cell.
    std::string exact(CSVPackParser::maxInputBytes, 'x');
    exact[0] = 'a';
    exact[1] = '\n';
    EXPECT_TRUE(CSVPackParser::parse(exact, {}).has_value());
    exact.push_back('x');
    const auto over = CSVPackParser::parse(exact, {});
    ASSERT_FALSE(over.has_value());
    // The message shows the size in whole megabytes, so an input one byte over reads the same as
    // the limit.
    EXPECT_EQ(over.error(), (SourceError::unplaced("Input is 64 MB — the limit for live conversion is 64 MB.")));
}

TEST(CSVPackParser, UnterminatedQuote) {
    const auto result = CSVPackParser::parse("a,b\n1,2\n3,\"open\n4,5\n", {});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), (SourceError{"Unterminated quoted field", 3, 1}));
}

TEST(CSVPackParser, Label) {
    EXPECT_EQ(CSVPackParser::label('\t'), "Tab");
    EXPECT_EQ(CSVPackParser::label(';'), ";");
    EXPECT_EQ(CSVPackParser::label(','), ",");
}

TEST(CSVPackWriter, Quoting) {
    // Quoting depends on the delimiter in use: "a,b" is quoted for a comma but not for a
    // semicolon. Spaces at either end and line breaks force quotes, a leading tab does not unless
    // tab is the delimiter, and inner quotes are doubled.
    const std::tuple<std::string_view, char, std::string_view> cases[] = {
        {"plain", ',', "plain"},
        {"", ',', ""},
        {" lead", ',', "\" lead\""},
        {"trail ", ',', "\"trail \""},
        {"a,b", ',', "\"a,b\""},
        {"a,b", ';', "a,b"},
        {"a;b", ';', "\"a;b\""},
        {"line\nbreak", ',', "\"line\nbreak\""},
        {"cr\r", ',', "\"cr\r\""},
        {"say \"hi\"", ',', "\"say \"\"hi\"\"\""},
        {"\tlead", ',', "\tlead"},
        {"a\tb", '\t', "\"a\tb\""},
    };
    for (const auto& [field, delimiter, expected] : cases) {
        std::string out;
        CSVPackWriter::appendField(out, field, delimiter);
        EXPECT_EQ(out, expected) << field;
    }
}

TEST(CSVPackWriter, HeaderRowsAndLineEndings) {
    const CSVPackTable table(Names{"id", "note"}, Rows{{"1", "a, b"}, {"2", ""}});
    // The line ending separates records and is not added after the last one, so the text stops at
    // the empty cell behind "2,".
    EXPECT_EQ(table.csv(), "id,note\n1,\"a, b\"\n2,");
    EXPECT_EQ(table.csv(';', false, "\r\n"), "1;a, b\r\n2;");
    EXPECT_EQ(CSVPackTable(Names{"a", "b"}, Rows{}).csv(), "a,b");
    EXPECT_EQ(CSVPackTable(Names{"a"}, Rows{}).csv(std::nullopt, false), "");

    const CSVPackTable noHeader = parsed("1,2\n3,4", CSVDelimiter::auto_, false);
    // By default the header is written only if the table was read with one. Asking for it
    // explicitly brings out the generated names.
    EXPECT_EQ(noHeader.csv(), "1,2\n3,4");
    EXPECT_EQ(noHeader.csv(std::nullopt, true), "column1,column2\n1,2\n3,4");

    // A table without columns writes one empty record per row.
    CSVPackTable columnless;
    columnless.rows = Rows{{}, {}};
    EXPECT_EQ(columnless.csv(), "\n\n");
}

TEST(CSVPackWriter, WhatItWritesReadsBackCellForCell) {
    const CSVPackTable table(Names{"a", " b", "c\"d"}, Rows{{"x\ny", "", "\"q\""}, {"1,2", " s ", "\r\n"}});
    // The cells hold each kind of content that needs quotes, and the line break inside a cell must
    // come back as the same two characters.
    EXPECT_EQ(parsed(table.csv()), table);
}

TEST(CSVPackWriter, LongTablesWriteTheSameTextAsTheirHalves) {
    // Long enough to be written in pieces at once; each half is written whole.
    Rows rows;
    for (int k = 0; k < 100'000; ++k)
        rows.push_back({std::to_string(k), k % 3 == 0 ? "a, \"b\"" : "plain", k % 5 == 0 ? " edge " : "x\ny"});
    const CSVPackTable table(Names{"id", "note", "other"}, rows);
    const std::size_t half = rows.size() / 2;
    const CSVPackTable first = table.withRows(Rows(rows.begin(), rows.begin() + half));
    const CSVPackTable second = table.withRows(Rows(rows.begin() + half, rows.end()));
    const std::tuple<char, bool, std::string_view> choices[] = {{',', true, "\n"}, {';', false, "\r\n"}};
    for (const auto& [delimiter, withHeader, lineEnding] : choices) {
        // csv leaves no ending after its last record, so one is put between the halves, and only
        // the first half may carry the header. A piece joined without a break, or with a second
        // header, would show up as a difference.
        const std::string expected = first.csv(delimiter, withHeader, lineEnding) + std::string(lineEnding) +
                                     second.csv(delimiter, false, lineEnding);
        EXPECT_EQ(table.csv(delimiter, withHeader, lineEnding), expected) << delimiter;
    }
    // Reading the long text back also proves that breaks inside quoted cells were not taken for
    // ends of records.
    EXPECT_EQ(parsed(table.csv()), table);
}

TEST(CSVPackTable, DataTable) {
    const CSVPackTable table(Names{"a"}, Rows{{"1"}, {"2"}, {"3"}});
    // The argument caps the rows shown, while the last number stays at the full row count of 3, so
    // a preview can tell how much it leaves out. A cap above the row count changes nothing.
    EXPECT_EQ(table.dataTable(2), DataTable({"a"}, {{"1"}, {"2"}}, 3));
    EXPECT_EQ(table.dataTable(10), DataTable({"a"}, {{"1"}, {"2"}, {"3"}}, 3));
    EXPECT_EQ(table.dataTable(0), DataTable({"a"}, {}, 3));
}

}  // namespace
}  // namespace tinkerdesk
