/*
 * Checks that a row gives back exactly the cells it was built from, through construction, editing,
 * copying and moving, and that the builder assembles such rows step by step. Cell boundaries count
 * as part of the value, so rows with the same bytes but other cuts must differ. The builder is
 * reused after each row it hands out, which requires that taking a row leaves nothing behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVPackRow.h"

namespace tinkerdesk {
namespace {

using Cells = std::vector<std::string>;

// Copies the cells out through the iterators, so a comparison with plain strings does not depend
// on the row's own equality.
Cells cellsOf(const CSVPackRow& row) { return Cells(row.begin(), row.end()); }

TEST(CSVPackRow, KeepsEveryCellApart) {
    // Empty cells anywhere, bytes that could pass for ends, one long cell.
    const Cells cases[] = {
        {},
        {""},
        {"", ""},
        {"a"},
        {"", "x", ""},
        {"id", "name", "", "note, with \"quotes\""},
        {std::string("\0\x01\xFF", 3), "\xC3\x9C", std::string(70'000, 'z')},
    };
    // One cell holds a zero byte, and its string is built with an explicit length because the
    // plain constructor would stop there. The cell of 70,000 bytes is longer than a 16-bit length
    // could hold.
    for (const Cells& cells : cases) {
        const CSVPackRow row(cells);
        EXPECT_EQ(row.size(), cells.size());
        EXPECT_EQ(row.empty(), cells.empty());
        EXPECT_EQ(cellsOf(row), cells);
        // byteSize counts the bytes of the cells alone, with nothing added for boundaries, so a
        // row of empty cells has 0.
        std::size_t bytes = 0;
        for (const std::string& cell : cells) bytes += cell.size();
        EXPECT_EQ(row.byteSize(), bytes);
        EXPECT_EQ(CSVPackRow(row), row);
    }
}

TEST(CSVPackRow, EditsRebuildTheRow) {
    struct Case {
        Cells before;
        // The edits are lambdas without captures, which convert to this plain function pointer.
        void (*edit)(CSVPackRow&);
        Cells after;
    };
    const Case cases[] = {
        {{"a", "b"}, [](CSVPackRow& row) { row.resize(4); }, {"a", "b", "", ""}},
        {{"a", "b", "c"}, [](CSVPackRow& row) { row.resize(1); }, {"a"}},
        {{"a"}, [](CSVPackRow& row) { row.resize(0); }, {}},
        {{"a", "b", "c"}, [](CSVPackRow& row) { row.set(1, "longer text"); }, {"a", "longer text", "c"}},
        {{"a", "b", "c"}, [](CSVPackRow& row) { row.set(0, ""); }, {"", "b", "c"}},
        {{"a"}, [](CSVPackRow& row) { row.set(3, "d"); }, {"a", "", "", "d"}},
        {{}, [](CSVPackRow& row) { row.push_back("x"); }, {"x"}},
        {{"a", ""}, [](CSVPackRow& row) { row.push_back(""); }, {"a", "", ""}},
    };
    // Setting a cell past the end widens the row: set(3, "d") on one cell fills places 1 and 2
    // with empty cells. A longer or shorter text must leave the neighbours intact.
    for (const Case& c : cases) {
        CSVPackRow row(c.before);
        c.edit(row);
        EXPECT_EQ(cellsOf(row), c.after);
        // An edited row must equal one built afresh from the same cells, so no trace of the edit
        // may affect equality.
        EXPECT_EQ(row, CSVPackRow(c.after));
    }
}

TEST(CSVPackRow, WidthMakesEmptyCells) {
    EXPECT_EQ(cellsOf(CSVPackRow(3)), (Cells{"", "", ""}));
    // Parentheses with a number give a width, braces give the cells themselves.
    EXPECT_EQ(CSVPackRow(3), (CSVPackRow{"", "", ""}));
    EXPECT_TRUE(CSVPackRow(std::size_t{0}).empty());
}

TEST(CSVPackRow, EqualityComparesCellsNotJustBytes) {
    // The same bytes cut in other places are other rows.
    EXPECT_NE((CSVPackRow{"ab", "c"}), (CSVPackRow{"a", "bc"}));
    EXPECT_NE((CSVPackRow{"a"}), (CSVPackRow{"a", ""}));
    // No cells and one empty cell both hold zero bytes, yet they are different rows.
    EXPECT_NE((CSVPackRow{}), (CSVPackRow{""}));
    EXPECT_EQ((CSVPackRow{"a", ""}), (CSVPackRow{"a", ""}));
}

TEST(CSVPackRow, CopiesOwnTheirBytesAndMovesEmptyTheSource) {
    CSVPackRow original{"first", "second"};
    CSVPackRow copy = original;
    original.set(0, "changed");
    EXPECT_EQ(cellsOf(copy), (Cells{"first", "second"}));
    copy = copy;  // self-assignment keeps the row
    EXPECT_EQ(cellsOf(copy), (Cells{"first", "second"}));
    CSVPackRow moved = std::move(copy);
    EXPECT_EQ(cellsOf(moved), (Cells{"first", "second"}));
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from row is empty
}

TEST(CSVPackRowBuilder, BuildsCellsPieceByPieceAndStartsAgain) {
    CSVPackRowBuilder builder;
    // append and push_back extend the open cell, which becomes part of the row only at endCell;
    // add puts in a whole cell at once.
    builder.append("ab", 2);
    builder.push_back('c');
    EXPECT_EQ(builder.pendingBytes(), 3u);
    builder.endCell();
    builder.add("");
    builder.add("d");
    EXPECT_EQ(builder.size(), 3u);
    EXPECT_EQ(cellsOf(builder.take()), (Cells{"abc", "", "d"}));
    EXPECT_TRUE(builder.empty());
    builder.add("x");
    // take(3) pads the single cell to three. The missing "abc" shows that the earlier take cleared
    // the builder.
    EXPECT_EQ(cellsOf(builder.take(3)), (Cells{"x", "", ""}));
    EXPECT_TRUE(builder.take().empty());
}

}  // namespace
}  // namespace tinkerdesk
