/*
 * Checks the grid that shows a CSV table: its widths and texts, its drawing, and how its model,
 * header and selection change with an update. An update passes, among others, the table, row
 * labels, the row to select and a scroll request number. Under an equal header the model announces
 * the rows added or removed and keeps the column widths; a new header resets it. Large tables come
 * in over several turns of the event loop, so tests run the loop for a bounded number of turns.
 * Section 0 holds row numbers, so table column c is section c + 1.
 */
#include "Tinkerdesk/CSVPack/CSVPackTableView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../../HeapInUse.h"
#include "Tinkerdesk/LiveCompute/BackgroundRelease.h"

namespace tinkerdesk {
namespace {

using Rows = std::vector<CSVPackTable::Row>;

// Fills the header and rows directly, so rows may be shorter than the header and the other fields
// keep their defaults.
std::shared_ptr<const CSVPackTable> table(std::vector<std::string> header, Rows rows) {
    CSVPackTable made;
    made.header = std::move(header);
    made.rows = std::move(rows);
    return std::make_shared<const CSVPackTable>(std::move(made));
}

TEST(CSVPackGrid, ColumnWidths) {
    struct Case {
        const char* title;
        Rows rows;
        int width;
    };
    // The widths fit 7 per character plus 18, held between 60 and 320: 10 characters give 88, 40
    // give 298, and 500 stop at 320. Characters are counted, not bytes: the three in é€😀 take 9
    // bytes, which would give 81 instead of 60. Empty and missing cells add nothing.
    const Case cases[] = {
        {"abcdefghij", {{"abcd"}, {"ab"}}, 88},
        {"abcdefghij", {{std::string(500, 'x')}}, 320},
        {"a", {{""}, {}}, 60},
        {"a", {{"é€😀"}}, 60},
        {"t", {{std::string(40, 'x')}}, 298},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(CSVPackGrid::columnWidth(c.title, c.rows, 0), c.width);
    }
    // Only the first 200 rows are sampled.
    Rows many(200, CSVPackTable::Row{"x"});
    // Row 201 alone would ask for 298, so 60 shows it was not looked at.
    many.push_back({std::string(40, 'y')});
    EXPECT_EQ(CSVPackGrid::columnWidth("t", many, 0), 60);
}

TEST(CSVPackGrid, NumberColumnWidths) {
    auto labels = [](std::vector<std::int64_t> values) {
        return std::make_shared<const std::vector<std::int64_t>>(std::move(values));
    };
    // The widths fit 7 per digit plus 16, at least 36: four digits give 44. With labels the widest
    // one counts, wherever it stands: 150 gives 37 though 3 rows alone would give 36.
    EXPECT_EQ(CSVPackGrid::numberWidth(0, nullptr), 36);
    EXPECT_EQ(CSVPackGrid::numberWidth(9, nullptr), 36);
    EXPECT_EQ(CSVPackGrid::numberWidth(1000, nullptr), 44);
    EXPECT_EQ(CSVPackGrid::numberWidth(3, labels({3, 150, 12})), 37);
    EXPECT_EQ(CSVPackGrid::numberWidth(1000, labels({})), 44) << "empty labels fall back to the row count";
}

TEST(CSVPackGrid, CellTextsAndToolTips) {
    // A CRLF pair becomes one symbol, not two, and a CR alone stays as it is.
    EXPECT_EQ(CSVPackGrid::shownText("a\r\nb"), "a ⏎ b");
    EXPECT_EQ(CSVPackGrid::shownText("a\nb\nc"), "a ⏎ b ⏎ c");
    EXPECT_EQ(CSVPackGrid::shownText("a\rb"), "a\rb");
    // Up to 24 characters there is no tool tip; from 25 on it holds the text, cut after 1000
    // characters.
    EXPECT_FALSE(CSVPackGrid::toolTip(std::string(24, 'x')));
    EXPECT_EQ(CSVPackGrid::toolTip(std::string(25, 'x')), QString(25, 'x'));
    EXPECT_EQ(CSVPackGrid::toolTip(std::string(5000, 'x')), QString(1000, 'x'));
}

TEST(CSVPackGrid, RowTextIsOneRecordOfTheRowsOwnCells) {
    // Cells are quoted if they hold a comma or a quote or begin with a space, and inner quotes are
    // doubled. A short row ends at its last cell, with no empty fields added for the rest of the
    // header.
    EXPECT_EQ(CSVPackGrid::rowText({"a", "b", "c", "d"}, {"a", "b,c", "\"x\"", " y"}), R"(a,"b,c","""x"""," y")");
    EXPECT_EQ(CSVPackGrid::rowText({"a", "b", "c"}, {"1"}), "1");
}

// What the grid's cells are to look like: the style's own drawing of an
// item, the row numbers in the view's secondary colour, and a faint line at
// the right of each cell of the alternate rows.
class StyleDrawnCells final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        // Rows count from 0, so the second, fourth and sixth get the line.
        if (index.row() % 2 == 0) return;
        painter->save();
        QColor line = option.palette.color(QPalette::Mid);
        line.setAlphaF(0.4F);
        painter->setPen(line);
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }

protected:
    // Changes the palette of this one option, so the base class's drawing picks up the colour for
    // column 0 alone.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == 0) option->palette.setColor(QPalette::Text, option->palette.color(QPalette::PlaceholderText));
    }
};

// Counts over the area both images share, so the caller must check first that their sizes match.
int differingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++differing;
    return differing;
}

TEST(CSVPackGridCells, AreDrawnAsTheStyleDrawsThem) {
    // Every kind of cell the grid meets: row labels of several widths,
    // numbers, words, empty and missing cells, text longer than its column,
    // a line break shown as a symbol, other scripts, on plain and alternate
    // rows, a selected row and the current cell.
    const auto shown = table({"n", "word", "long", "mixed"}, {
                                                                 {"12.5", "alpha", "short", "Élan ×÷ “quotes”"},
                                                                 {"-3", "", "A text far longer than its column shows", "é€ü"},
                                                                 {"1e6", "Bravo", "a\nb\r\nc", ""},
                                                                 {"0", "x", std::string(20'000, 'w')},
                                                                 {"", "charlie delta echo foxtrot", "Another long text cut at the edge", "Wide WWWWWWWWWWWWWWWW"},
                                                                 {"99999999", "é", "", "tail"},
                                                             });
    const auto labels = std::make_shared<const std::vector<std::int64_t>>(std::vector<std::int64_t>{3, 150, 12, 7, 1024, 9});
    CSVPackTableView grid;
    grid.update({shown, labels, 1, 1, "Result table"});
    // Sections 3 and 4 are the long and mixed columns; narrowing them makes their texts overrun
    // the cell and be cut.
    grid.horizontalHeader()->resizeSection(3, 90);
    grid.horizontalHeader()->resizeSection(4, 70);
    grid.resize(520, 180);
    grid.show();
    grid.activateWindow();
    // Styles may draw selected and current cells differently without focus, so the window must be
    // active before the grid takes it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    grid.selectionModel()->setCurrentIndex(grid.model()->index(4, 3), QItemSelectionModel::ClearAndSelect |
                                                                          QItemSelectionModel::Rows);
    ASSERT_TRUE(grid.hasFocus());
    QCoreApplication::processEvents();
    const QImage own = grid.grab().toImage();
    // Only the delegate changes between the two pictures, so a differing pixel comes from the
    // drawing of cells. The view does not own its delegate; the parent passed here does.
    grid.setItemDelegate(new StyleDrawnCells(&grid));
    const QImage styled = grid.grab().toImage();
    ASSERT_FALSE(styled.isNull());
    ASSERT_EQ(own.size(), styled.size());
    EXPECT_EQ(differingPixels(own, styled), 0) << "cells drawn otherwise than the style draws them";
}

struct GridFixture : ::testing::Test {
    CSVPackTableView grid;
    QHeaderView* columns() const { return grid.horizontalHeader(); }
    // A row is listed by selectedRows if all of its cells are selected; the first such row is
    // given, or nothing.
    std::optional<int> selected() const {
        const auto rows = grid.selectionModel()->selectedRows();
        if (rows.isEmpty()) return std::nullopt;
        return rows.front().row();
    }
};

TEST_F(GridFixture, EmptyTableShowsOnlyTheNumberColumn) {
    grid.update({});
    EXPECT_EQ(grid.model()->columnCount(), 1);
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_EQ(columns()->sectionSize(0), 36);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal), "#");
}

TEST_F(GridFixture, NewRowsKeepUserWidthsAndClearAStaleSelection) {
    grid.update({table({"name", "v"}, {{"a", "1"}, {"b"}}), nullptr, 1, 1, "Result table"});
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 2)), "") << "a short row shows empty cells";
    columns()->resizeSection(1, 150);
    // No row is asked for and the request number is unchanged, yet the old selection of row 1 must
    // go: the table now has a single row.
    grid.update({table({"name", "v"}, {{"c", "3"}}), nullptr, std::nullopt, 1, "Result table"});
    EXPECT_EQ(columns()->sectionSize(1), 150);
    EXPECT_EQ(grid.model()->rowCount(), 1);
    EXPECT_FALSE(selected());
    // A new header rebuilds the columns from their content.
    grid.update({table({"other"}, {{"c"}}), nullptr, std::nullopt, 1, "Result table"});
    // Five characters come to 53 and are raised to the least width, 60; the 150 set by hand is
    // gone.
    EXPECT_EQ(columns()->sectionSize(1), 60);
}

TEST_F(GridFixture, ANewHeaderIsShownFromItsOwnTableNotACopy) {
    // A pasted one-line text reads as a header of millions of names: the
    // grid copied it into a table of its own on every new result.
    const auto shown = table({"a", "b"}, {{"1", "2"}, {"3", "4"}});
    // Addresses for comparison, noted at the moment of each reset, so a passing copy would be
    // caught even if the final table is right.
    std::vector<const CSVPackTable*> resetTo;
    QObject::connect(grid.tableModel(), &QAbstractItemModel::modelReset, grid.tableModel(),
                     [&] { resetTo.push_back(grid.tableModel()->table().get()); });
    grid.update({shown, nullptr, std::nullopt, 1, "Result table"});
    ASSERT_FALSE(resetTo.empty());
    for (const CSVPackTable* table : resetTo) EXPECT_EQ(table, shown.get());
    EXPECT_EQ(grid.tableModel()->rowCount(), 2) << "the rows come after the columns are sized";
}

TEST_F(GridFixture, AWideTableSizesItsColumnsAsTheyComeIntoView) {
    // Long names, so a measured column is wider than the header's default.
    std::vector<std::string> header;
    for (int c = 0; c < 5000; ++c) header.push_back("a rather long column name " + std::to_string(c));
    const int measured = CSVPackGrid::columnWidth(header[0], {}, 0);
    // If both were equal, the checks below could not tell a measured column from a waiting one.
    ASSERT_NE(measured, columns()->defaultSectionSize());
    grid.resize(800, 400);
    grid.show();
    grid.update({table(header, {}), nullptr, std::nullopt, 1, "Result table"});
    EXPECT_EQ(columns()->sectionSize(1), measured) << "the first columns are sized at once";
    EXPECT_EQ(columns()->sectionSize(4000), columns()->defaultSectionSize()) << "a far column waits";

    grid.horizontalScrollBar()->setValue(columns()->sectionPosition(4000));
    const int shown = columns()->logicalIndexAt(0);
    // The bound leaves room because sizing columns moves the ones after them, so the position read
    // beforehand may end on a neighbour.
    ASSERT_GE(shown, 3900);
    EXPECT_EQ(columns()->sectionSize(shown), CSVPackGrid::columnWidth(header[std::size_t(shown) - 1], {}, 0));

    // A table of a few hundred columns is sized whole, as before.
    std::vector<std::string> narrow(header.begin(), header.begin() + CSVPackGrid::eagerlySizedColumns);
    // Exactly at the limit, so the last column is measured without being scrolled to.
    grid.update({table(narrow, {}), nullptr, std::nullopt, 2, "Result table"});
    EXPECT_EQ(columns()->sectionSize(columns()->count() - 1), CSVPackGrid::columnWidth(narrow.back(), {}, 0));
}

TEST_F(GridFixture, SizingColumnsLeavesTheHeaderPaintingWithTheSectionsInPlace) {
    // The columns are sized with the header's repaints held, for a narrow
    // table, a wide one (sized in part) and one scrolled into; a grid whose
    // owner holds its repaints keeps them held.
    std::vector<std::string> header;
    for (int c = 0; c < 3000; ++c) header.push_back("column name number " + std::to_string(c));
    grid.resize(800, 400);
    grid.show();
    // Sizing with repaints held must not leave old positions behind: each section has to begin
    // where the one before ends. At most the first 60 are walked, and the narrow table has 13.
    const auto positionsAddUp = [&] {
        int x = 0;
        for (int section = 0; section < std::min(60, columns()->count()); ++section) {
            if (columns()->sectionPosition(section) != x) return false;
            x += columns()->sectionSize(section);
        }
        return true;
    };
    struct Case {
        const char* name;
        std::size_t columns;
        int scrollTo;
        bool ownerHoldsUpdates;
    };
    const Case cases[] = {
        {"narrow", 12, 0, false},
        {"wide", header.size(), 0, false},
        {"wide, scrolled", header.size(), 2000, false},
        {"held by the owner", header.size(), 0, true},
    };
    std::int64_t request = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Holding a widget's updates in Qt holds those of its children, so the header's state
        // follows the grid's here. Sizing has to put back the state it found instead of turning
        // updates on.
        grid.setUpdatesEnabled(!c.ownerHoldsUpdates);
        grid.update({table({header.begin(), header.begin() + std::ptrdiff_t(c.columns)}, {{"1", "2"}}), nullptr,
                     std::nullopt, ++request, "Result table"});
        if (c.scrollTo) grid.horizontalScrollBar()->setValue(columns()->sectionPosition(c.scrollTo));
        EXPECT_EQ(columns()->updatesEnabled(), !c.ownerHoldsUpdates);
        EXPECT_EQ(columns()->sectionSize(1), CSVPackGrid::columnWidth(header[0], {{"1", "2"}}, 0));
        EXPECT_TRUE(positionsAddUp());
        const int shown = columns()->logicalIndexAt(1);
        if (c.scrollTo) {
            ASSERT_GE(shown, c.scrollTo - 1);
            // Section shown + 1 displays header[shown]. The row's two cells do not reach that far,
            // so its width comes from the title alone.
            EXPECT_EQ(columns()->sectionSize(shown + 1), CSVPackGrid::columnWidth(header[std::size_t(shown)], {}, 0));
        }
    }
    grid.setUpdatesEnabled(true);
}

TEST_F(GridFixture, TheHeaderIsMeasuredOncePerSetOfTitles) {
    // Sizing a new table's columns and showing it asked the header to lay
    // its titles out again after every run of section resizes.
    std::vector<std::string> header;
    for (int c = 0; c < int(CSVPackGrid::eagerlySizedColumns); ++c) header.push_back("column " + std::to_string(c));
    grid.resize(800, 400);
    grid.show();
    std::int64_t request = 0;
    const auto show = [&](std::vector<std::string> titles) {
        grid.update({table(std::move(titles), {{"1"}}), nullptr, std::nullopt, ++request, "Result table"});
        QCoreApplication::processEvents();
    };
    show({"x"});
    // The count belongs to the class and keeps growing, so a difference is taken. The new titles,
    // a section resize and a resize of the grid may together cost one measure.
    const int before = CSVPackGrid::headerMeasures();
    show(header);
    columns()->resizeSection(3, 200);
    grid.resize(700, 400);
    QCoreApplication::processEvents();
    EXPECT_LE(CSVPackGrid::headerMeasures() - before, 1);

    // New titles are measured anew, even as many as before: a title of two
    // lines makes the header taller, and it shrinks back without it.
    const int oneLine = columns()->sizeHint().height();
    std::vector<std::string> tall = header;
    // The number of titles stays the same, so a measure kept by count alone would miss the change.
    tall[1] = "two\nlines";
    show(tall);
    EXPECT_GT(columns()->sizeHint().height(), oneLine);
    EXPECT_EQ(grid.horizontalHeader()->height(), columns()->sizeHint().height());
    show(header);
    EXPECT_EQ(columns()->sizeHint().height(), oneLine);
    EXPECT_EQ(grid.horizontalHeader()->height(), oneLine);
}

TEST_F(GridFixture, SelectionMovesOnlyWithAScrollRequestAndIsNotReported) {
    QSignalSpy reported(&grid, &CSVPackTableView::rowSelected);
    const auto shown = table({"n"}, Rows(10, CSVPackTable::Row{"x"}));
    grid.update({shown, nullptr, 2, 1, "t"});
    EXPECT_EQ(selected(), 2);
    // Row 5 under the old request number is ignored; with number 2 it is selected. A repeated
    // update thus cannot pull the selection away from where the user has moved it.
    grid.update({shown, nullptr, 5, 1, "t"});
    EXPECT_EQ(selected(), 2);
    grid.update({shown, nullptr, 5, 2, "t"});
    EXPECT_EQ(selected(), 5);
    EXPECT_EQ(reported.count(), 0);
    grid.selectionModel()->setCurrentIndex(grid.model()->index(7, 1),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported.at(0).at(0).value<std::int64_t>(), 7);
}

TEST_F(GridFixture, RowLabelsAndContextMenu) {
    auto labels = std::make_shared<const std::vector<std::int64_t>>(std::vector<std::int64_t>{3, 150});
    grid.update({table({"a", "b"}, {{"1", "2"}, {"3"}, {"5", "6"}}), labels, std::nullopt, 0, "t"});
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 0)), "150");
    EXPECT_EQ(grid.model()->data(grid.model()->index(2, 0)), "3") << "rows past the labels count from 1";
    auto titles = [](QMenu* menu) {
        QStringList list;
        for (QAction* action : menu->actions()) list << action->text();
        return list;
    };
    EXPECT_EQ(titles(grid.contextMenuFor(grid.model()->index(0, 1))), (QStringList{"Copy Value", "Copy Row"}));
    // Row 1 has no second cell and column 0 holds row numbers, so there is no value to copy; an
    // invalid index gets an empty menu.
    EXPECT_EQ(titles(grid.contextMenuFor(grid.model()->index(1, 2))), (QStringList{"Copy Row"}));
    EXPECT_EQ(titles(grid.contextMenuFor(grid.model()->index(0, 0))), (QStringList{"Copy Row"}));
    EXPECT_TRUE(titles(grid.contextMenuFor({})).isEmpty());
}

TEST_F(GridFixture, AReloadUnderTheSameHeaderAnnouncesOnlyTheDifference) {
    // The header stays n for each table, so the model may change rows without a reset.
    auto rows = [](int count, const std::string& cell) { return table({"n"}, Rows(count, CSVPackTable::Row{cell})); };
    grid.update({rows(5, "a"), nullptr, std::nullopt, 0, "t"});
    QSignalSpy inserted(grid.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(grid.model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(grid.model(), &QAbstractItemModel::modelReset);
    struct Step {
        int rows;
        std::vector<std::pair<int, int>> inserted, removed;
    };
    // Starting from 5 rows: going to 3 removes rows 3 to 4, to 7 adds rows 3 to 6, to 7 again
    // changes nothing, to 0 removes rows 0 to 6, and to 2 adds rows 0 to 1. Ranges include both
    // ends.
    const Step steps[] = {{3, {}, {{3, 4}}}, {7, {{3, 6}}, {}}, {7, {}, {}}, {0, {}, {{0, 6}}}, {2, {{0, 1}}, {}}};
    std::string cell = "b";
    for (const Step& step : steps) {
        SCOPED_TRACE(step.rows);
        inserted.clear();
        removed.clear();
        grid.update({rows(step.rows, cell), nullptr, std::nullopt, 0, "t"});
        EXPECT_EQ(grid.model()->rowCount(), step.rows);
        auto ranges = [](const QSignalSpy& spy) {
            std::vector<std::pair<int, int>> list;
            for (const auto& args : spy) list.emplace_back(args.at(1).toInt(), args.at(2).toInt());
            return list;
        };
        EXPECT_EQ(ranges(inserted), step.inserted);
        EXPECT_EQ(ranges(removed), step.removed);
        if (step.rows > 0) {
            EXPECT_EQ(grid.model()->data(grid.model()->index(0, 1)), QString::fromStdString(cell)) << "no stale cells";
            EXPECT_EQ(grid.model()->data(grid.model()->index(step.rows - 1, 0)), QString::number(step.rows));
        }
        // Another text for the next table, so cells left from the last one show up even where the
        // row count is the same.
        cell += "b";
    }
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(GridFixture, AWideTableArrivesInColumnBatchesWithItsFullColumnCount) {
    // A pasted one-line text reads as hundreds of thousands of columns; the
    // header is given them a batch per turn, and ends with every one of them.
    const int total = CSVPackGrid::firstColumnBatch + CSVPackGrid::columnBatch + 5;
    std::vector<std::string> header;
    for (int c = 0; c < total; ++c) header.push_back("c" + std::to_string(c));
    const auto wide = table(header, {{"first"}});
    const auto turns = [&] {
        // Bounded, so columns that never arrive fail the check after it instead of hanging the
        // test.
        for (int turn = 0; turn < 20 && !grid.tableModel()->allColumnsShown(); ++turn)
            QCoreApplication::processEvents();
    };
    grid.update({wide, nullptr, std::nullopt, 0, "t"});
    EXPECT_EQ(grid.model()->columnCount(), CSVPackGrid::firstColumnBatch + 1) << "the first batch at once";
    EXPECT_EQ(grid.model()->rowCount(), 1);
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 1)), "first");
    turns();
    ASSERT_EQ(grid.model()->columnCount(), total + 1);
    EXPECT_EQ(columns()->count(), total + 1);
    EXPECT_EQ(grid.model()->headerData(total, Qt::Horizontal), QString::fromStdString(header.back()));
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, total)), "");

    // New rows under the same header keep every column.
    QSignalSpy reset(grid.model(), &QAbstractItemModel::modelReset);
    grid.update({table(header, {{"again"}, {"more"}}), nullptr, std::nullopt, 0, "t"});
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(grid.model()->columnCount(), total + 1);
    EXPECT_EQ(grid.model()->rowCount(), 2);

    // A narrow header replaces a wide one still arriving: its own columns
    // only, and no batch of the old one comes after it.
    grid.update({wide, nullptr, std::nullopt, 1, "t"});
    // Replaces the wide table before the event loop has run, while its later columns are still
    // due.
    grid.update({table({"n"}, {{"1"}}), nullptr, std::nullopt, 2, "t"});
    EXPECT_EQ(grid.model()->columnCount(), 2);
    EXPECT_EQ(grid.model()->rowCount(), 1);
    turns();
    EXPECT_EQ(grid.model()->columnCount(), 2);
}

// The header of a cleared grid keeps nothing of a wide table it showed, and
// the grid shows the next table's columns as before.
TEST_F(GridFixture, ReleasingAWideTableLetsItsHeaderSectionsGo) {
    // The heap is not readable everywhere; without a figure there is nothing to compare.
    if (!testing::heapInUse()) GTEST_SKIP() << testing::heapInUseUnknown;
    const int total = 2 * CSVPackGrid::firstColumnBatch;
    std::vector<std::string> header;
    for (int c = 0; c < total; ++c) header.push_back("c" + std::to_string(c));
    const auto wide = table(std::move(header), {{"first"}});
    waitForBackgroundReleases();
    // The test keeps wide alive to the end, so the table's own memory is in this figure and the
    // differences show what the grid adds.
    const std::int64_t before = *testing::heapInUse();
    grid.update({wide, nullptr, std::nullopt, 0, "t"});
    for (int turn = 0; turn < 20 && !grid.tableModel()->allColumnsShown(); ++turn) QCoreApplication::processEvents();
    ASSERT_EQ(columns()->count(), total + 1);
    const std::int64_t shown = *testing::heapInUse() - before;
    // Makes sure the wide table cost the grid more than 8 bytes a column, so that falling under a
    // quarter of it below means something.
    ASSERT_GT(shown, std::int64_t(total) * 8);

    grid.releaseTable();
    waitForBackgroundReleases();
    EXPECT_EQ(columns()->count(), 1);
    EXPECT_LT(*testing::heapInUse() - before, shown / 4);

    grid.update({table({"a", "b"}, {{"1", "2"}}), nullptr, std::nullopt, 1, "t"});
    EXPECT_EQ(columns()->count(), 3);
    EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal), "b");
    // The sections made after the release must be usable again: no narrower than the minimum and
    // resizable by hand.
    EXPECT_GE(columns()->sectionSize(1), columns()->minimumSectionSize());
    EXPECT_EQ(columns()->sectionResizeMode(1), QHeaderView::Interactive);
}

TEST_F(GridFixture, ALargeTableArrivesInBatchesWithItsFullRowCount) {
    const int total = 2 * CSVPackGrid::rowBatch + 3;
    Rows many(static_cast<std::size_t>(total), CSVPackTable::Row{"x"});
    many.back() = {"last"};
    const auto large = table({"n"}, std::move(many));
    grid.update({large, nullptr, std::nullopt, 0, "t"});
    EXPECT_EQ(grid.model()->rowCount(), CSVPackGrid::firstRowBatch) << "the first batch at once";
    EXPECT_EQ(columns()->sectionSize(0), CSVPackGrid::numberWidth(total, nullptr)) << "sized for every row";
    // A requested row past the first batch is shown and selected at once.
    grid.update({large, nullptr, CSVPackGrid::rowBatch + 1, 1, "t"});
    EXPECT_EQ(selected(), CSVPackGrid::rowBatch + 1);
    for (int turn = 0; turn < 20 && !grid.tableModel()->allRowsShown(); ++turn) QCoreApplication::processEvents();
    ASSERT_EQ(grid.model()->rowCount(), total);
    EXPECT_EQ(grid.model()->data(grid.model()->index(total - 1, 1)), "last");
    // A new header starts over from the first batch; the rest follow.
    Rows other(static_cast<std::size_t>(total), CSVPackTable::Row{"y"});
    // Both tables have as many rows; the changed header alone brings the first batch back and
    // clears the selection.
    grid.update({table({"m"}, std::move(other)), nullptr, std::nullopt, 0, "t"});
    EXPECT_EQ(grid.model()->rowCount(), CSVPackGrid::firstRowBatch);
    EXPECT_FALSE(selected());
    for (int turn = 0; turn < 20 && !grid.tableModel()->allRowsShown(); ++turn) QCoreApplication::processEvents();
    EXPECT_EQ(grid.model()->rowCount(), total);
}

}  // namespace
}  // namespace tinkerdesk
