/*
 * Drives the CSV panes and column controls as a user would and checks what they show. A pane hands
 * its text to a document that parses it, and tests wait for the document's revision to move on
 * before reading its table or error. The pickers and menus read the selection through one callback
 * and write it through another, here bound to local variables. The result pane chooses between
 * message, grid and CSV page, and must drop its hold on a table it no longer shows.
 */
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <functional>
#include <QComboBox>
#include <QLocale>
#include <QMenu>
#include <QTest>

#include "Tinkerdesk/CSVPack/CSVPackControls.h"
#include "Tinkerdesk/CSVPack/CSVPackDocument.h"
#include "Tinkerdesk/CSVPack/CSVPackRelease.h"
#include "Tinkerdesk/CSVPack/CSVPackTableView.h"
#include "Tinkerdesk/CSVPack/CSVSortFilterRows.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "VantrellUI/VantrellTitles.h"

namespace tinkerdesk {
namespace {

// Separators are left out, so the lists compared hold only what has a title.
QStringList actionTitles(QMenu* menu) {
    QStringList titles;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) titles << action->text();
    return titles;
}

TEST(CSVPackInputPane, ParsesItsTextAndShowsTheDocumentsError) {
    PackToolState io;
    CSVPackDocument doc;
    CSVPackInputPane pane("Input", io, CSVPackInputPane::Text::input, doc, Tool::csvColumns);
    // The pane's empty text already counts as a first parse, so later steps count on from revision
    // 1: each change of text or delimiter below adds one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return doc.revision() == 1; }, 5000));
    io.setInput("a;b\n1;2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return doc.revision() == 2; }, 5000));
    EXPECT_EQ(pane.parseMenu()->text(), "Auto (Semicolon)");
    EXPECT_EQ(pane.parseMenu()->accessibleName(), "Input format: Auto (Semicolon)");

    // With the comma forced, a;b and 1;2 hold no delimiter, so the table has a single column.
    doc.setDelimiter(CSVDelimiter::comma);
    ASSERT_TRUE(QTest::qWaitFor([&] { return doc.revision() == 3; }, 5000));
    EXPECT_EQ(doc.table()->columnCount(), 1);

    // The quote that is never closed opens on the second line, and the error's line counts from 1.
    io.setInput("a\n\"open");
    ASSERT_TRUE(QTest::qWaitFor([&] { return doc.revision() == 4; }, 5000));
    ASSERT_TRUE(pane.pane()->error());
    EXPECT_EQ(pane.pane()->error()->line, 2);
}

TEST(CSVPackParseMenu, OffersTheDelimitersAndTheHeaderToggle) {
    CSVPackDocument doc;
    CSVPackParseMenu menu(doc, "Input");
    // The signal stands for opening the menu, which gives it the chance to fill itself without a
    // popup on screen.
    emit menu.contentMenu()->aboutToShow();
    EXPECT_EQ(actionTitles(menu.contentMenu()),
              (QStringList{"Auto-Detect", "Comma", "Semicolon", "Tab", "Pipe", "First Row Is Header"}));
    for (QAction* action : menu.contentMenu()->actions()) {
        if (action->text() == "Tab") action->trigger();
        // The header starts out on, so one trigger turns it off.
        if (action->text() == "First Row Is Header") action->trigger();
    }
    EXPECT_EQ(doc.delimiter(), CSVDelimiter::tab);
    EXPECT_FALSE(doc.hasHeader());
    EXPECT_EQ(menu.text(), "Tab · No Header");
}

TEST(CSVPackColumnControls, BoxesOfferTheTablesOwnHeaderNotACopy) {
    // A pasted one-line text reads as a header of millions of names: copied
    // into each box on every redraw, it held the window for a second.
    const auto table = CSVPackParsed::parse(std::make_shared<const std::string>("a,b\n1,2\n"), {}).table;
    const CSVPackHeader header = csvPackHeader(table);
    // Addresses are compared, not names: an equal copy would hold the same names and go unnoticed.
    ASSERT_EQ(header.get(), &table->header);
    CSVPackColumnPicker picker("Column", [] { return std::optional<std::int64_t>(); }, [](auto) {});
    picker.setHeader(header);
    CSVFilterRow filter([] { return CSVFilterCondition(); }, [](const CSVFilterCondition&) {}, header, [] {});
    CSVSortRow sort([] { return CSVSortKey(); }, [](const CSVSortKey&) {}, header, [] {});
    // The rows' boxes are reached through their models; a model of another type casts to null and
    // stops the test below.
    const std::pair<const char*, const CSVPackColumnList*> boxes[] = {
        {"picker", picker.columnList()},
        {"filter row", qobject_cast<const CSVPackColumnList*>(filter.columnPicker()->model())},
        {"sort row", qobject_cast<const CSVPackColumnList*>(sort.columnPicker()->model())},
    };
    for (const auto& [name, list] : boxes) {
        SCOPED_TRACE(name);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(&list->header(), &table->header);
    }
}

TEST(CSVPackColumnControls, PickerAndMenuFollowTheHeader) {
    std::optional<std::int64_t> column;
    // The last two arguments put a None item ahead of the columns, so two names make three items
    // and item 2 is column 1.
    CSVPackColumnPicker picker("Column", [&] { return column; }, [&](auto value) { column = value; }, true, "None");
    EXPECT_FALSE(picker.isEnabled()) << "an empty header disables the picker";
    picker.setHeader({"a", "a"});
    EXPECT_TRUE(picker.isEnabled());
    ASSERT_EQ(picker.count(), 3);
    // Qt emits activated for a user's choice and not for a change made in code, so the test emits
    // it itself.
    emit picker.activated(2);
    EXPECT_EQ(column, 1) << "a repeated name is its own item";

    std::vector<std::int64_t> keys;
    CSVPackColumnsMenu menu("Keys", "All Columns", [&] { return keys; }, [&](auto value) { keys = value; });
    EXPECT_FALSE(menu.isEnabled());
    menu.setHeader({"id", "name", "email"});
    EXPECT_EQ(menu.text(), "Keys: All Columns");
    emit menu.contentMenu()->aboutToShow();
    EXPECT_FALSE(actionTitles(menu.contentMenu()).contains("Clear Selection"));
    // Column items come first, in header order. Picking email and then id keeps the order of the
    // clicks: {2, 0}.
    menu.contentMenu()->actions()[2]->trigger();
    menu.contentMenu()->actions()[0]->trigger();
    EXPECT_EQ(keys, (std::vector<std::int64_t>{2, 0}));
    EXPECT_EQ(menu.text(), "Keys: email, id");
    emit menu.contentMenu()->aboutToShow();
    EXPECT_TRUE(actionTitles(menu.contentMenu()).contains("Clear Selection"));
}

TEST(CSVPackColumnControls, ColumnNamesWithAnAmpersandAreShownAsWritten) {
    std::vector<std::int64_t> keys;
    CSVPackColumnsMenu menu("Keys", "All Columns", [&] { return keys; }, [&](auto value) { keys = value; });
    menu.setHeader({"R&D", "Q&A"});
    emit menu.contentMenu()->aboutToShow();
    // In Qt an ampersand in a menu text marks the shortcut letter, so a name's own must be escaped
    // to be seen. Texts are therefore compared as shown, while the accessible name is plain and
    // compared directly.
    EXPECT_EQ(vantrell::shownTitle(menu.contentMenu()->actions()[0]->text()), QStringLiteral("R&D"));
    menu.contentMenu()->actions()[1]->trigger();
    EXPECT_EQ(vantrell::shownTitle(menu.text()), QStringLiteral("Keys: Q&A"));
    EXPECT_EQ(menu.accessibleName(), QStringLiteral("Keys: Q&A"));
}

std::vector<std::string> manyColumns(int count) {
    std::vector<std::string> header;
    for (int c = 0; c < count; ++c) header.push_back("column " + std::to_string(c));
    return header;
}

TEST(CSVPackColumnControls, AWideHeaderMakesItsMenuItemsOnlyWhenOpenedAndAtMostAThousand) {
    std::vector<std::int64_t> keys;
    CSVPackColumnsMenu menu("Keys", "All Columns", [&] { return keys; }, [&](auto value) { keys = value; });
    // Around the limit of 1000: 1001 columns leave 1 unlisted, 23457 leave 22457, and at 1000 or
    // fewer there is no closing item.
    const struct {
        int columns;
        int listed;
        QString more;
    } cases[] = {
        {3, 3, QString()},
        {1000, 1000, QString()},
        {1001, 1000, QStringLiteral("1 more column")},
        {23457, 1000, QStringLiteral("22,457 more columns")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        menu.setHeader(manyColumns(c.columns));
        EXPECT_TRUE(menu.isEnabled());
        EXPECT_EQ(menu.text(), "Keys: All Columns");
        emit menu.contentMenu()->aboutToShow();
        const QList<QAction*> actions = menu.contentMenu()->actions();
        int columns = 0;
        QAction* more = nullptr;
        for (QAction* action : actions) {
            // With no column picked there is no Clear Selection item, so a plain item that is no
            // separator can be the closing one alone.
            if (action->isCheckable()) ++columns;
            else if (!action->isSeparator()) more = action;
        }
        EXPECT_EQ(columns, c.listed);
        if (c.more.isEmpty()) {
            EXPECT_EQ(more, nullptr);
        } else {
            ASSERT_NE(more, nullptr);
            EXPECT_EQ(more->text(), c.more);
            EXPECT_FALSE(more->isEnabled());
        }
        // A new header while the menu is closed makes no items.
        menu.contentMenu()->clear();
        // One column more, so the header differs from the last and setting it is a real change.
        menu.setHeader(manyColumns(c.columns + 1));
        EXPECT_TRUE(menu.contentMenu()->actions().isEmpty());
    }
    // Picked columns still work past the listed ones' count.
    keys = {5000};
    // Column 5000 has no item in the menu, but the label still finds its name in the header.
    menu.setHeader(manyColumns(6000));
    EXPECT_EQ(menu.text(), "Keys: column 5000");
}

TEST(CSVPackColumnControls, AWideHeadersColumnBoxesReadOnlyTheNamesTheyShow) {
    // Each box that picks a column, over a 50,000-column header: shown,
    // sized, its list opened and a column far down picked, it still lists
    // every column but turns only a screenful of names into text.
    const std::vector<std::string> header = manyColumns(50'000);
    // The last column, so a box that reads names up to the bound one would read them all.
    std::optional<std::int64_t> picked = 49'999;
    CSVFilterCondition condition(49'999, CSVFilterOperator::contains, "", 1);
    CSVSortKey key(49'999, true, 1);
    CSVPackColumnPicker picker("Column", [&] { return picked; }, [&](auto value) { picked = value; }, true, "None");
    picker.setHeader(header);
    const auto shared = std::make_shared<const std::vector<std::string>>(header);
    CSVFilterRow filter([&] { return condition; }, [&](const CSVFilterCondition& c) { condition = c; }, shared, [] {});
    CSVSortRow sort([&] { return key; }, [&](const CSVSortKey& k) { key = k; }, shared, [] {});
    const struct {
        const char* name;
        QComboBox* box;
        int leads;  // items before the first column
        std::function<std::int64_t()> column;
    } cases[] = {
        {"picker", &picker, 1, [&] { return picked.value_or(-2); }},
        {"filter row", filter.columnPicker(), 2, [&] { return condition.column; }},
        {"sort row", sort.columnPicker(), 0, [&] { return key.column; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox& box = *c.box;
        // The picker is a window by itself, while a row's box is shown by showing the row it sits
        // in.
        QWidget* shown = box.window();
        shown->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
        ASSERT_EQ(box.count(), 50'000 + c.leads);
        EXPECT_EQ(box.currentText(), "column 49999") << "the bound column is selected";
        EXPECT_EQ(box.itemText(c.leads), "column 0");
        (void)box.sizeHint();
        box.showPopup();
        EXPECT_TRUE(QTest::qWaitFor([&box] { return box.view()->isVisible(); }, 5000));
        box.hidePopup();
        // An item's index is its column plus the leading items: in the filter row, column 40,000
        // is item 40,002.
        box.setCurrentIndex(c.leads + 40'000);
        emit box.activated(c.leads + 40'000);
        EXPECT_EQ(c.column(), 40'000);
        if (c.leads == 2) {
            EXPECT_FALSE(box.model()->flags(box.model()->index(1, 0)) & Qt::ItemIsEnabled) << "a divider";
        }
        const auto* list = qobject_cast<const CSVPackColumnList*>(box.model());
        ASSERT_NE(list, nullptr);
        // The count covers all of the steps above, against 50,000 names in the header.
        EXPECT_LT(list->namesRead(), 200u);
        shown->hide();
    }
}

TEST(CSVPackResultPane, ShowsErrorEmptyGridOrCSV) {
    // Fixes the language of the detail text; the checks below do not return early, so the reset at
    // the end is reached.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    CSVPackResultPane pane("Result", "columns", "Paste, open or drop a CSV file", "tablecells", Tool::csvColumns);
    EXPECT_EQ(pane.currentContent(), pane.messageState());
    EXPECT_EQ(pane.messageState()->title(), "Paste, open or drop a CSV file");
    EXPECT_FALSE(pane.saveButton()->isEnabled());

    pane.setOutput(CSVPackOutput::fromTable(CSVPackTable({"a"}, {{"1"}}), CSVPackOutputDelimiter::same));
    EXPECT_EQ(pane.currentContent(), pane.grid());
    EXPECT_EQ(pane.header()->detail(), "1 row · 1 column");
    EXPECT_TRUE(pane.saveButton()->isEnabled());
    // Switching the view takes effect on the output already set, with no second setOutput.
    pane.setShowCSV(true);
    EXPECT_NE(pane.currentContent(), pane.grid());

    // An error wins over a table that came with it.
    CSVPackOutput failed = CSVPackOutput::fromTable(CSVPackTable({"a"}, {{"1"}}), CSVPackOutputDelimiter::same);
    failed.error = "Choose a key column in both tables";
    pane.setOutput(failed);
    EXPECT_EQ(pane.currentContent(), pane.messageState());
    EXPECT_EQ(pane.messageState()->title(), "Choose a key column in both tables");
    EXPECT_FALSE(pane.header()->detail());
    QLocale::setDefault(QLocale::c());
}

TEST(CSVPackResultPane, LetsGoOfTheLastResultOnceItShowsNone) {
    // The grid's model and the CSV page kept the last table and text they
    // showed when the result was emptied or failed: a cleared input's
    // result (a row per column of a pasted line) stayed for as long as the
    // screen lived.
    const struct {
        const char* name;
        bool showCSV;
        bool failed;
    } cases[] = {
        {"the grid, emptied", false, false},
        {"the grid, failed", false, true},
        {"the CSV page, emptied", true, false},
        {"the CSV page, failed", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSVPackResultPane pane("Result", "columns", "Paste, open or drop a CSV file", "tablecells", Tool::csvColumns);
        pane.setShowCSV(c.showCSV);
        // Watches the table without owning it, so it expires once the last owner lets go.
        std::weak_ptr<const CSVPackTable> shown;
        {
            // The block ends the test's own hold on the output, which leaves the pane as the one
            // to keep the table alive.
            const CSVPackOutput output =
                CSVPackOutput::fromTable(CSVPackTable({"a", "b"}, {{"1", "2"}, {"3", "4"}}), CSVPackOutputDelimiter::same);
            shown = output.table;
            pane.setOutput(output);
        }
        auto* csvPage = pane.findChild<CodeEditor*>();
        ASSERT_NE(csvPage, nullptr);
        // The CSV page is given its text only while it is the view shown, so in the grid cases it
        // is still empty.
        ASSERT_EQ(!csvPage->syncedText().isEmpty(), c.showCSV);

        CSVPackOutput none;
        if (c.failed) none.error = "Choose a key column in both tables";
        pane.setOutput(none);
        // Letting go may finish on another thread, so the test waits before asking whether the
        // table is gone.
        waitForCSVPackReleases();
        EXPECT_TRUE(shown.expired()) << "the table is still held";
        EXPECT_EQ(pane.grid()->tableModel()->rowCount(), 0);
        EXPECT_TRUE(csvPage->syncedText().isEmpty());
        EXPECT_EQ(pane.currentContent(), pane.messageState());

        // A result after that is shown in full again.
        pane.setShowCSV(false);
        pane.setOutput(CSVPackOutput::fromTable(CSVPackTable({"x"}, {{"5"}}), CSVPackOutputDelimiter::same));
        EXPECT_EQ(pane.currentContent(), pane.grid());
        EXPECT_EQ(pane.grid()->tableModel()->rowCount(), 1);
        EXPECT_EQ(pane.grid()->tableModel()->columnCount(), 2) << "the number column and x";
    }
}

}  // namespace
}  // namespace tinkerdesk
