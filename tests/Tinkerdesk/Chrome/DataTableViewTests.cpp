// The data table grid: its column widths (characters of the first 200 rows,
// the floor and the cap), what a cell shows and its tooltip, the spoken
// label, copying cells as tab-separated text, the numbered and shaded rows,
// the pinned header, and the value preview of the current cell by Space,
// Ctrl+Y and the context menu; with a snapshot in both themes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../../HeapInUse.h"
#include "../ModelTestSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/DataTableView.h"
#include "Tinkerdesk/Chrome/ValuePreviewModifier.h"
#include "Tinkerdesk/Chrome/ValuePreviewPopover.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace tinkerdesk {
namespace {

using Rows = std::vector<DataTable::Row>;

// The piece may be several bytes long, as an emoji family or a letter with its combining accent
// is, so the count is one of characters on screen and not of bytes.
std::string repeated(std::string_view piece, int count) {
    std::string text;
    for (int k = 0; k < count; ++k) text += piece;
    return text;
}

// One column named `name` over the given cells, one row each.
DataTable column(std::string name, std::vector<std::string> cells) {
    // Without cells this gives a table of a header and no rows, which the width cases use as well.
    Rows rows;
    for (auto& cell : cells) rows.push_back({std::move(cell)});
    return DataTable({std::move(name)}, std::move(rows));
}

// A width is 7.3 for each character of the longest text plus 16, held between 56 and 280.
// "Lovelace 1" has 10 characters: 10 * 7.3 + 16 = 89. "id" would give 30.6 and is raised to 56; 50
// characters would give 381 and are lowered to 280.
TEST(DataTableWidths, CountCharactersOfTheNameAndTheFirst200RowsWithinTheFloorAndCap) {
    std::vector<std::string> late(200, "x");
    // Were this row read, the column would be at the cap of 280 instead of the floor of 56.
    late.push_back(std::string(300, 'w'));  // row 201
    const struct {
        const char* name;
        DataTable table;
        double width;
    } cases[] = {
        {"one-digit id raised to the floor", column("id", {"1", "2", "3"}), 56},
        {"ten characters under a four-character name", column("name", {"Ada", "Lovelace 1", "Grace"}), 89},
        {"a 50-character cell lowered to the cap", column("note", {std::string(50, 'n')}), 280},
        {"a 300-character cell in row 201 is not read", column("c", late), 56},
        {"a long name without rows", column("description of it", {}), 17 * 7.3 + 16},
        // Characters, not bytes or scalars: families and accents are one each.
        {"emoji families count one each", column("e", {repeated("👨‍👩‍👧‍👦", 12)}), 12 * 7.3 + 16},
        {"combining accents count with their letter", column("e", {repeated("e\u0301", 10)}), 89},
        {"a cell of megabytes is capped", column("big", {std::string(3'000'000, 'b')}), 280},
    };
    for (const auto& c : cases) {
        // Stops the test before the index below could read an empty result.
        ASSERT_EQ(DataTableText::columnWidths(c.table).size(), 1u) << c.name;
        EXPECT_NEAR(DataTableText::columnWidths(c.table)[0], c.width, 1e-9) << c.name;
    }
    // A row shorter than the header counts 0 for the missing cells.
    const DataTable ragged({"a", "bb"}, Rows{{std::string(20, 'a')}, {}});
    // The first column has 20 characters, so 162; the second has only its name "bb" to count,
    // 30.6, and gets the floor.
    EXPECT_NEAR(DataTableText::columnWidth(ragged, 0), 20 * 7.3 + 16, 1e-9);
    EXPECT_NEAR(DataTableText::columnWidth(ragged, 1), 56, 1e-9);
    EXPECT_TRUE(DataTableText::columnWidths(DataTable()).empty());
}

TEST(DataTableText, ShownTextIsOneLineCutAtTheTail) {
    // A line break of either kind ends the shown text and leaves an ellipsis in its place, even
    // when nothing stands before it; a tab is no break and stays.
    const struct {
        std::string cell;
        QString shown;
    } cases[] = {
        {"", QString()},
        {"plain", QStringLiteral("plain")},
        {"first\nsecond", QStringLiteral("first…")},
        {"first\r\nsecond", QStringLiteral("first…")},
        {"\nstarts broken", QStringLiteral("…")},
        {"tab\tkept", QStringLiteral("tab\tkept")},
    };
    for (const auto& c : cases) EXPECT_EQ(DataTableText::shownText(c.cell), c.shown) << c.cell;
    // Megabytes are cut long before drawing, never inside a character.
    const QString longCut = DataTableText::shownText(repeated("é", 600'000));
    // The cell is 600,000 characters of two bytes each. A cut between the two bytes would leave
    // something other than a whole letter before the ellipsis.
    EXPECT_LT(longCut.size(), 1000);
    EXPECT_TRUE(longCut.endsWith(QStringLiteral("é…")));
}

TEST(DataTableText, AccessibleLabelCountsColumnsAndTheSourcesRows) {
    EXPECT_EQ(DataTableText::accessibleLabel(DataTable()), QStringLiteral("Table with 0 columns and 0 rows"));
    // The table holds 500 rows but is told its source had 12000, and the label speaks the source's
    // number.
    Rows rows(500, DataTable::Row{"1", "2", "3"});
    const DataTable kept({"a", "b", "c"}, rows, 12000);
    EXPECT_EQ(DataTableText::accessibleLabel(kept), QStringLiteral("Table with 3 columns and 12000 rows"));
}

TEST(DataTableText, CopiesCellsAsTabSeparatedText) {
    // The last row has one cell of three, for the case that copies a missing cell.
    const DataTable table({"name", "note", "n"}, Rows{{"Ada", "tab\there", "1"},
                                                      {"Grace", "two\nlines", "2"},
                                                      {"Edsger", "say \"hi\"", "3"},
                                                      {"Short"}});
    using Cells = std::vector<std::pair<std::size_t, std::size_t>>;
    // The output spans the rows and columns that hold a selected cell, and no others. For (0,0)
    // and (1,2) these are rows 0 and 1 and columns 0 and 2, so column 1 is left out: "Ada" and an
    // empty field, then an empty field and "2". A field that needs quoting doubles the quotes
    // inside it.
    const struct {
        const char* name;
        Cells cells;
        std::string text;
    } cases[] = {
        {"nothing", {}, ""},
        {"one plain cell", {{0, 0}}, "Ada"},
        {"a block, fields quoted where they hold tabs, breaks or quotes",
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}},
         "Ada\t\"tab\there\"\nGrace\t\"two\nlines\"\nEdsger\t\"say \"\"hi\"\"\""},
        {"in table order whatever the selection order", {{1, 2}, {0, 2}}, "1\n2"},
        {"cells not selected in a selected column stay empty", {{0, 0}, {1, 2}}, "Ada\t\n\t2"},
        {"a missing cell copies empty", {{3, 0}, {3, 1}}, "Short\t"},
        {"each cell once", {{0, 0}, {0, 0}}, "Ada"},
    };
    for (const auto& c : cases) EXPECT_EQ(DataTableText::copyText(table, c.cells), c.text) << c.name;
}

// --- The widget

struct TableFixture {
    // The order of these members matters. They are destroyed from the last to the first, so the
    // window takes its child view down while the model, which the view's preview holds as a plain
    // pointer, still exists.
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    QWidget window;
    DataTableView* view = new DataTableView(&window);

    explicit TableFixture(DataTable table) {
        window.resize(640, 320);
        view->setGeometry(0, 0, 640, 320);
        view->setTable(std::move(table));
        ValuePreviewEnvironment previews;
        previews.model = model.get();
        // A fixed time and UTC keep the previews of dates the same on every machine and day.
        previews.now = ValuePreviewer::Instant(std::chrono::seconds(1'767'225'600));
        previews.zone = TimeZone::utc();
        view->valuePreview()->setEnvironment(previews);
        window.show();
        // The keyboard tests need a window that is really shown before it is activated and the
        // view takes the focus.
        EXPECT_TRUE(waitUntilShown(&window));
        window.activateWindow();
        view->setFocus();
    }

    // Takes the table's own column: the model's column 0 is the "#" column, so table column 1 is
    // model column 2.
    QModelIndex cell(int row, int column) const { return view->model()->index(row, column + 1); }
    // Makes the cell current as well as selected, since the preview keys act on the current cell.
    void select(int row, int column) const {
        view->selectionModel()->setCurrentIndex(cell(row, column), QItemSelectionModel::ClearAndSelect);
    }
    ValuePreviewModifier* preview() const { return view->valuePreview(); }
    // The popover may not exist yet, so it is tested for null before its visibility is asked.
    bool shown() const { return preview()->popover() && preview()->popover()->isVisible(); }
};

// Each row serves a case: a colour and a date to preview, a 50-character note that reaches the
// width cap, a row two cells short, and a row with one cell more than the header. The last
// argument is the source's row count, which the spoken label reads.
DataTable smallTable() {
    return DataTable({"id", "colour", "seen", "note"},
                     Rows{{"1", "#ff0000", "2026-01-02T00:00:00Z", "first"},
                          {"2", "#00ffff", "2026-01-01T00:00:00Z", std::string(50, 'n')},
                          {"3", "#123456"},
                          {"4", "rgb(0, 128, 0)", "1767225600", "more", "past the header"}},
                     4);
}

TEST(DataTableView, NumbersRowsShowsEveryColumnAndEachTooltipHoldsTheWholeCell) {
    TableFixture f(smallTable());
    QAbstractItemModel* model = f.view->model();
    ASSERT_EQ(model->columnCount(), 5);  // "#" and four columns: the fifth cell of row 4 is not shown
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("#"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("colour"));
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(model->index(3, 0).data().toString(), QStringLiteral("4"));
    // A short row ends in empty cells.
    EXPECT_EQ(f.cell(2, 2).data().toString(), QString());
    // An empty cell gives no tooltip value at all, rather than an empty string.
    EXPECT_FALSE(f.cell(2, 2).data(Qt::ToolTipRole).isValid());
    // The 50-character cell is wider than its column; its tooltip is whole.
    EXPECT_EQ(f.cell(1, 3).data(Qt::ToolTipRole).toString(), QString(50, QLatin1Char('n')));
    QHeaderView* header = f.view->horizontalHeader();
    // The number column has a fixed 50; a table column's section is its measured width plus 12,
    // here on top of the capped 280.
    EXPECT_EQ(header->sectionSize(0), 50);
    EXPECT_EQ(header->sectionSize(4), 280 + 12);
    // These two bounds make sure the case is a real one: in the view's own font the note is wider
    // than the 280 of its column, so the cell cannot show it whole.
    EXPECT_LT(QFontMetrics(f.view->font()).horizontalAdvance(QString(50, QLatin1Char('n'))), 50 * 8);
    EXPECT_GT(QFontMetrics(f.view->font()).horizontalAdvance(QString(50, QLatin1Char('n'))), 280);
    EXPECT_EQ(f.view->accessibleName(), QStringLiteral("Table with 4 columns and 4 rows"));
}

// A table of many cells is measured on the pool: the GUI thread only shows
// it, and the widths that arrive are the ones measured in place. A newer
// table drops the widths of the one it replaced.
TEST(DataTableView, ALargeTableIsMeasuredOnThePoolToTheSameWidths) {
    // One row under a header of a few thousand columns, as a one-line
    // document read with a header gives.
    const auto wide = [](std::size_t columns, std::size_t rows) {
        // Names run from 7 to 46 characters and repeat every 40 columns, so widths run from 67.1
        // up to the cap, and widths given to the wrong columns would show.
        std::vector<std::string> names;
        for (std::size_t c = 0; c < columns; ++c) names.push_back("column " + std::string(c % 40, 'w'));
        Rows body(rows, DataTable::Row(columns, "cell"));
        return std::make_shared<const DataTable>(std::move(names), std::move(body));
    };
    const auto large = wide(DataTableText::measuredInPlaceCells, 1);
    // The header's names count as measured cells too: as many columns as the limit with a single
    // row is already over it, while half as many columns with one row is not.
    ASSERT_GT(DataTableText::measuredCells(*large), DataTableText::measuredInPlaceCells);
    const auto small = wide(DataTableText::measuredInPlaceCells / 2, 1);
    ASSERT_LE(DataTableText::measuredCells(*small), DataTableText::measuredInPlaceCells);

    DataTableView view;
    view.setTable(small);
    EXPECT_FALSE(view.widthsPending());
    EXPECT_EQ(view.columnWidths(), DataTableText::columnWidths(*small));

    view.setTable(large);
    // Until the pool answers, the view holds no widths at all, not those of the table before.
    EXPECT_TRUE(view.widthsPending());
    EXPECT_TRUE(view.columnWidths().empty());
    // Both steps are needed: the pool finishes the measuring, and the result then reaches the view
    // as an event posted to this thread.
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
    EXPECT_FALSE(view.widthsPending());
    EXPECT_EQ(view.columnWidths(), DataTableText::columnWidths(*large));
    QHeaderView* header = view.horizontalHeader();
    // Section 0 is the "#" column, so section 1 shows width 0 and section 40 shows width 39.
    EXPECT_EQ(header->sectionSize(1), DataTableView::sectionWidth(view.columnWidths()[0]));
    EXPECT_EQ(header->sectionSize(40), DataTableView::sectionWidth(view.columnWidths()[39]));

    // Replaced before its widths arrive: the small table's stay.
    view.setTable(wide(DataTableText::measuredInPlaceCells * 2, 0));
    // Comes before any posted event is delivered, so a result for the table just replaced can only
    // arrive once this one is in place.
    view.setTable(small);
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
    EXPECT_FALSE(view.widthsPending());
    EXPECT_EQ(view.columnWidths(), DataTableText::columnWidths(*small));
}

// A cleared input's empty table lets the measured one go: nothing of the
// measuring keeps it. The grid shows the next table as before.
TEST(DataTableView, AnEmptyTableAfterAMeasuredOneLetsTheMeasuredOneGo) {
    if (!testing::heapInUse()) GTEST_SKIP() << testing::heapInUseUnknown;
    DataTableView view;
    // Work left over from earlier tests has to end before the baseline is read, or its memory
    // would blur the difference.
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
    const std::int64_t before = *testing::heapInUse();
    constexpr std::size_t columns = 20'000;
    std::size_t bytes = 0;
    {
        // The inner scope drops the test's own hold on the table, so that afterwards only the view
        // could be keeping it.
        std::vector<std::string> names;
        for (std::size_t c = 0; c < columns; ++c) names.push_back("column " + std::to_string(c) + std::string(40, 'n'));
        // At 60 characters a cell, and more than 40 a name, the texts are too long to be stored
        // inside the string objects and take heap memory of their own.
        Rows body(1, DataTable::Row(columns, std::string(60, 'c')));
        auto large = std::make_shared<const DataTable>(std::move(names), std::move(body));
        view.setTable(large);
        // Makes sure this table goes by way of the pool, since it is the measuring that must not
        // hold on to it.
        ASSERT_TRUE(view.widthsPending());
        LiveComputePool::shared().waitForDone();
        deliverPostedEvents();
        ASSERT_FALSE(view.widthsPending());
        bytes = std::size_t(*testing::heapInUse() - before);
        // Guards the check below: 20,000 columns have to show as more than 2,000,000 bytes, or a
        // quarter of the figure would prove nothing.
        ASSERT_GT(bytes, columns * 100);
    }
    view.setTable(std::make_shared<const DataTable>());
    // The old table may be freed on another thread, so the heap is read only after those releases
    // are done.
    waitForBackgroundReleases();
    // A quarter of the table's size is left as room for what else the process allocated; a table
    // still held would exceed it.
    EXPECT_LT(*testing::heapInUse(), before + std::int64_t(bytes / 4));

    view.setTable(std::make_shared<const DataTable>(smallTable()));
    EXPECT_EQ(view.model()->columnCount(), 5);
    EXPECT_EQ(view.model()->rowCount(), 4);
}

TEST(DataTableView, ShadesTheSecondRowAndKeepsTheHeaderPinnedWhileScrolling) {
    Rows rows;
    for (int r = 0; r < 300; ++r) rows.push_back({std::to_string(r), "cell"});
    TableFixture f(DataTable({"n", "text"}, rows));
    // A selection or a focus mark would colour the sampled pixels, so both are taken away before
    // the picture.
    f.view->clearFocus();
    f.view->selectionModel()->clear();
    QApplication::processEvents();
    const QImage picture = f.view->grab().toImage();
    const int x = 2;  // left of the row numbers, where only the shading is drawn
    const int header = f.view->horizontalHeader()->height();
    const int row = DataTableView::rowHeight();
    // Sampled at half the row's height, away from the lines at its edges; the picture includes the
    // header, hence the offset.
    const QRgb first = picture.pixel(x, header + row / 2);
    const QRgb second = picture.pixel(x, header + row + row / 2);
    const QRgb third = picture.pixel(x, header + 2 * row + row / 2);
    // The third row matching the first shows that the shading alternates and is not merely
    // different from row to row.
    EXPECT_NE(first, second);
    EXPECT_EQ(first, third);

    f.view->verticalScrollBar()->setValue(f.view->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(f.view->horizontalHeader()->isVisible());
    EXPECT_EQ(f.view->horizontalHeader()->geometry().top(), 0);
    // Row 200 of 300 lies far below the first screen, so this proves that the rows did scroll
    // while the header stayed at the top.
    EXPECT_GT(f.view->rowAt(header + 1), 200);
}

TEST(DataTableView, CtrlCCopiesTheSelectedCellsAsTabSeparatedText) {
    TableFixture f(smallTable());
    // Two rows by two columns, starting past the "#" column, so the row numbers are not part of
    // what is copied.
    QItemSelection block(f.cell(0, 0), f.cell(1, 1));
    f.view->selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(f.view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\t#ff0000\n2\t#00ffff"));
}

TEST(DataTableView, SpaceAndCtrlYPreviewTheCurrentCellAndEscapeClosesIt) {
    TableFixture f(smallTable());
    f.select(0, 1);
    QTest::keyClick(f.view, Qt::Key_Space);
    ASSERT_TRUE(f.shown());
    // The text is captured as the popover opens, while its reading goes on; the preview itself may
    // be used only once isReading() is false.
    EXPECT_EQ(f.preview()->captured(), QStringLiteral("#ff0000"));
    QTRY_VERIFY(!f.preview()->popover()->isReading());
    EXPECT_EQ(ValuePreviewText::kind(*f.preview()->popover()->preview()), ValuePreviewText::BodyKind::color);
    // The closing key goes to the popover, not to the table below it.
    QTest::keyClick(f.preview()->popover(), Qt::Key_Escape);
    QTRY_VERIFY(!f.preview()->isPresented());

    f.select(0, 2);
    QTest::keyClick(f.view, Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(f.shown());
    EXPECT_EQ(f.preview()->captured(), QStringLiteral("2026-01-02T00:00:00Z"));
    // The key that opened it closes it.
    QTest::keyClick(f.preview()->popover(), Qt::Key_Y, Qt::ControlModifier);
    QTRY_VERIFY(!f.preview()->isPresented());
}

TEST(DataTableView, OtherModifiersPassTheKeysOn) {
    TableFixture f(smallTable());
    f.select(0, 1);
    // Alt+Space, Ctrl+Shift+Y and a bare Y are each one modifier away from a key that previews.
    QTest::keyClick(f.view, Qt::Key_Space, Qt::AltModifier);
    QTest::keyClick(f.view, Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(f.view, Qt::Key_Y);
    EXPECT_FALSE(f.preview()->isPresented());
    // The "#" column has nothing to preview.
    f.view->selectionModel()->setCurrentIndex(f.view->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    QTest::keyClick(f.view, Qt::Key_Space);
    EXPECT_FALSE(f.preview()->isPresented());
}

TEST(DataTableView, ContextMenuPreviewOpensTheClickedCell) {
    TableFixture f(smallTable());
    f.select(0, 0);
    // The current cell is (0,0) and the click lands in (3,1), so a preview of the current cell
    // instead of the clicked one would be noticed. visualRect() is in the viewport's coordinates,
    // which is why the event is sent to the viewport.
    const QPoint at = f.view->visualRect(f.cell(3, 1)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(f.view->viewport(), &event);
    QMenu* menu = f.preview()->contextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Preview"));
    // The click moves the current cell before anything is chosen from the menu.
    EXPECT_EQ(f.view->currentIndex(), f.cell(3, 1));
    menu->actions().front()->trigger();
    ASSERT_TRUE(f.shown());
    EXPECT_EQ(f.preview()->captured(), QStringLiteral("rgb(0, 128, 0)"));
}

TEST(DataTableView, OpenInAsksTheModelToOpenTheTool) {
    TableFixture f(smallTable());
    f.select(0, 1);
    QTest::keyClick(f.view, Qt::Key_Space);
    ASSERT_TRUE(f.shown());
    ValuePreviewPopover* popover = f.preview()->popover();
    // The button depends on what the reading finds, so it is looked for only after the reading
    // ends.
    QTRY_VERIFY(!popover->isReading());
    ASSERT_NE(popover->openButton(), nullptr);
    EXPECT_EQ(popover->openButton()->text(), QStringLiteral("Open in Color Converter"));
    // Return is the button's key.
    QTest::keyClick(popover, Qt::Key_Return);
    EXPECT_FALSE(f.preview()->isPresented());
    // The navigation is empty until a tool is asked for; asserting it first keeps the next line
    // from reading an empty optional.
    ASSERT_TRUE(sessionOf(*f.model).navigation().has_value());
    EXPECT_EQ(sessionOf(*f.model).navigation()->tool, Tool::color);
    // Waits here, while the fixture's model still exists, and not during its destruction.
    finishBackgroundWork();
}

TEST(DataTableView, SnapshotInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new DataTableView(smallTable()));
    // Wide enough for the capped column and its cut cell.
    const QSize size(760, 170);
    // The sections add up to about 714: 50 for the numbers, 68 for "id", 130 for "colour", 174 for
    // "seen" and 292 for the capped "note", so all of them fit in 760 without scrolling.
    host.setFixedSize(size);
    testing::renderBothChecked(&host, size, QStringLiteral("chrome-data-table"), folder);
}

}  // namespace
}  // namespace tinkerdesk
