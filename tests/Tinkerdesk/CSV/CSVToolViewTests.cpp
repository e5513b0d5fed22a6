/*
 * Drives the CSV screen over a model's state: the tests write to that state or use the controls,
 * wait for the live run, then read the panes, status line, table and buttons. A result may be read
 * only after settleLive or a wait on working(), whereas the pickers and switches follow a change
 * of direction at once. The grid is not there from the start, so a test that reads it first shows
 * the window with its first-frame parts.
 */
#include "Tinkerdesk/CSV/CSVToolView.h"

#include <QCheckBox>
#include <QComboBox>

#include <string>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/DataTableView.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;

QStringList pickerItems(const QComboBox* picker) {
    QStringList items;
    for (int i = 0; i < picker->count(); ++i) items << picker->itemText(i);
    return items;
}

// A tab-separated table of n rows under a header.
QString tabTable(int rows) {
    // The score is i * 7 modulo 100, so row 1 ends in 7 and row 15 in 5 (105 % 100). The text ends
    // with a line break, which must not count as a further row.
    QString text = QStringLiteral("id\tname\tscore\n");
    for (int i = 1; i <= rows; ++i)
        text += QString::number(i) + QStringLiteral("\tplayer ") + QString::number(i) + QLatin1Char('\t') +
                QString::number(i * 7 % 100) + QLatin1Char('\n');
    return text;
}

TEST(CSVToolView, TheRouterShowsItOverTheModelsState) {
    RoutedScreen<CSVToolView> f(Tool::csv);
    ASSERT_NE(f.screen, nullptr);
    // The addresses are compared: the screen has to work on the model's own state, not on one of
    // its own with equal values.
    EXPECT_EQ(&f.screen->state(), &stateOf<CSVState>(*f.model, Tool::csv));
    EXPECT_EQ(f.screen->split()->sideBySideWidth(), 540);
    EXPECT_FALSE(f.screen->swapButton()->isEnabled()) << "an empty input has nothing to convert back";
    EXPECT_EQ(f.screen->statusLine()->content().kind, StatusLineContent::Kind::none);
    EXPECT_EQ(f.screen->tableHeader()->detail().value_or(QString()), QString());
    EXPECT_EQ(pickerItems(f.screen->delimiterPicker()).join(QLatin1Char(' ')), QStringLiteral("Auto , ; Tab |"));
    // isHidden tells whether a widget was itself hidden, so it can be asked before the window is
    // shown. isVisible would be false for all three switches at this point.
    EXPECT_FALSE(f.screen->headerRowToggle()->isHidden());
    EXPECT_FALSE(f.screen->inferTypesToggle()->isHidden());
    EXPECT_TRUE(f.screen->flattenToggle()->isHidden());
    EXPECT_EQ(f.screen->inputPane()->name(), QStringLiteral("CSV input"));

    testing::showWithFirstFrameParts(f.widget.get());
    ASSERT_NE(f.screen->tableView(), nullptr) << "the grid comes after the first frame";

    stateOf<CSVState>(*f.model, Tool::csv).setInput(tabTable(3));
    settleLive();
    // The id is inferred as a number, hence the 1 without quotes.
    EXPECT_TRUE(f.screen->outputPane()->text().startsWith(QStringLiteral("[\n  {\n    \"id\": 1,")));
    EXPECT_EQ(f.screen->statusLine()->values().ok, QStringLiteral("3 rows \u00D7 3 columns"));
    EXPECT_EQ(f.screen->statusLine()->values().trailing, QStringLiteral("delimiter \u201C\u21E5\u201D"));
    EXPECT_EQ(f.screen->tableHeader()->detail(), QStringLiteral("3 rows"));
    EXPECT_EQ(f.screen->tableView()->table().rows.size(), 3u);
    EXPECT_EQ(f.screen->tableView()->table().columns, (std::vector<std::string>{"id", "name", "score"}));
    ASSERT_TRUE(f.screen->swapButton()->isEnabled());

    // Swap: the JSON becomes the input, read as JSON and written as CSV.
    const QString json = f.screen->outputPane()->text();
    // The JSON was copied before the click, because the run that follows replaces the output
    // pane's text with CSV.
    f.screen->swapButton()->click();
    settleLive();
    EXPECT_EQ(stateOf<CSVState>(*f.model, Tool::csv).direction(), CSVDirection::jsonToCSV);
    EXPECT_EQ(stateOf<CSVState>(*f.model, Tool::csv).input(), json);
    // The tabs have to follow a direction that was changed by the state and not by a click on
    // them.
    EXPECT_EQ(f.screen->modeTabs()->selectedIndex(), 1);
    EXPECT_EQ(f.screen->inputPane()->name(), QStringLiteral("JSON input"));
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("CSV"));
    EXPECT_TRUE(f.screen->headerRowToggle()->isHidden());
    EXPECT_TRUE(f.screen->inferTypesToggle()->isHidden());
    EXPECT_FALSE(f.screen->flattenToggle()->isHidden());
    // Writing CSV, "Auto" is not offered: the picker shows the comma it writes.
    EXPECT_EQ(pickerItems(f.screen->delimiterPicker()).join(QLatin1Char(' ')), QStringLiteral(", ; Tab |"));
    EXPECT_EQ(f.screen->delimiterPicker()->currentText(), QStringLiteral(","));
    // The comma in the picker is display only. Writing it to the state would lose auto for the
    // next time CSV is read.
    EXPECT_EQ(stateOf<CSVState>(*f.model, Tool::csv).delimiter(), CSVDelimiter::auto_);
    EXPECT_TRUE(f.screen->outputPane()->text().startsWith(QStringLiteral("id,name,score\n1,player 1,7")));

    // Choosing a delimiter writes it to the state.
    f.screen->delimiterPicker()->setCurrentIndex(1);
    // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the test
    // emits it to stand for that choice.
    emit f.screen->delimiterPicker()->activated(1);
    EXPECT_EQ(stateOf<CSVState>(*f.model, Tool::csv).delimiter(), CSVDelimiter::semicolon);
    settleLive();
    EXPECT_TRUE(f.screen->outputPane()->text().startsWith(QStringLiteral("id;name;score\n")));

    // Back to reading CSV: the switches come back as they were.
    stateOf<CSVState>(*f.model, Tool::csv).setDirection(CSVDirection::csvToJSON);
    // The list has Auto in front again, which moves the semicolon from index 1 to index 2. The
    // picker must therefore follow the delimiter and not keep its index. No run has to finish for
    // this.
    EXPECT_EQ(f.screen->delimiterPicker()->currentText(), QStringLiteral(";"));
    EXPECT_TRUE(f.screen->headerRowToggle()->isChecked());
    f.screen->headerRowToggle()->click();
    EXPECT_FALSE(stateOf<CSVState>(*f.model, Tool::csv).hasHeader());
}

TEST(CSVToolView, BrokenInputsAreMarkedWhereTheyBreak) {
    // One screen serves both cases, so the second starts with the first one's error still showing
    // and must replace it.
    RoutedScreen<CSVToolView> f(Tool::csv);
    testing::showWithFirstFrameParts(f.widget.get());
    const struct {
        const char* what;
        CSVDirection direction;
        const char* input;
        int line;
    } cases[] = {
        {"an open quote", CSVDirection::csvToJSON, "a,b\n1,2\n3,\"four\n", 3},
        {"a trailing comma in JSON", CSVDirection::jsonToCSV, "[\n  {\"a\": 1,}\n]", 2},
    };
    for (const auto& c : cases) {
        stateOf<CSVState>(*f.model, Tool::csv).setDirection(c.direction);
        stateOf<CSVState>(*f.model, Tool::csv).setInput(QString::fromUtf8(c.input));
        settleLive();
        const std::optional<SourceError>& error = stateOf<CSVState>(*f.model, Tool::csv).output().error;
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(error->line, c.line) << c.what;
        // The pane must hold the very error the state has, column included, and not just one on
        // the same line.
        EXPECT_EQ(f.screen->inputPane()->error(), error) << c.what;
        // isVisibleTo asks whether the badge would show whenever its pane does, whatever the state
        // of the window around it.
        EXPECT_TRUE(f.screen->inputPane()->errorBadge()->isVisibleTo(f.screen->inputPane())) << c.what;
        EXPECT_EQ(f.screen->statusLine()->content().kind, StatusLineContent::Kind::locatedError) << c.what;
        EXPECT_EQ(f.screen->statusLine()->content().location,
                  QStringLiteral("Ln %1, Col %2").arg(error->line).arg(error->column))
            << c.what;
        // An error leaves no output behind, and without output there is nothing to swap.
        EXPECT_TRUE(f.screen->outputPane()->text().isEmpty()) << c.what;
        EXPECT_FALSE(f.screen->swapButton()->isEnabled()) << c.what;
    }
}

TEST(CSVToolView, AnInputOverTheLimitGivesTheSizeMessage) {
    RoutedScreen<CSVToolView> f(Tool::csv);
    // Each 'a' is one byte in UTF-8, so the number of characters is also the number of bytes, one
    // over the limit.
    const QString big(ToolLimits::liveInputBytes + 1, QLatin1Char('a'));
    const std::string expected =
        *ToolLimits::tooLargeMessage(std::string(ToolLimits::liveInputBytes + 1, 'a'), ToolLimits::liveInputBytes);
    // The text is set once. In the loop a change of direction alone has to bring the size message
    // again.
    stateOf<CSVState>(*f.model, Tool::csv).setInput(big);
    for (CSVDirection direction : allCSVDirections) {
        stateOf<CSVState>(*f.model, Tool::csv).setDirection(direction);
        QTRY_VERIFY_WITH_TIMEOUT(!f.screen->working(), 5000);
        settleLive();
        // The error is dereferenced on the next line, so the test stops here if there is none.
        ASSERT_TRUE(f.screen->statusLine()->values().error) << rawValue(direction);
        EXPECT_EQ(f.screen->statusLine()->values().error->message, expected) << rawValue(direction);
    }
}

TEST(CSVToolView, SwapIsOffWhileAResultIsUnderWay) {
    RoutedScreen<CSVToolView> f(Tool::csv);
    stateOf<CSVState>(*f.model, Tool::csv).setInput(QStringLiteral("a,b\n1,2\n"));
    settleLive();
    // Swap has to be on first; otherwise finding it off below could merely mean that there was no
    // output.
    ASSERT_TRUE(f.screen->swapButton()->isEnabled());
    // An input above the wait threshold waits before it runs: the screen is working.
    stateOf<CSVState>(*f.model, Tool::csv).setInput(tabTable(3000));
    // These checks follow setInput directly, with no events processed in between. Settling first
    // would let the run end, and the state under test would be gone.
    EXPECT_TRUE(f.screen->working());
    EXPECT_FALSE(f.screen->workingLabel()->isHidden());
    EXPECT_FALSE(f.screen->swapButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!f.screen->working(), 5000);
    settleLive();
    EXPECT_TRUE(f.screen->swapButton()->isEnabled());
    EXPECT_TRUE(f.screen->workingLabel()->isHidden());
}

TEST(CSVToolView, ALongTableShowsItsPreviewAndCountsEveryRow) {
    RoutedScreen<CSVToolView> f(Tool::csv);
    testing::showWithFirstFrameParts(f.widget.get());
    stateOf<CSVState>(*f.model, Tool::csv).setInput(tabTable(1200));
    QTRY_VERIFY_WITH_TIMEOUT(!f.screen->working(), 5000);
    settleLive();
    EXPECT_EQ(f.screen->tableHeader()->detail(), QStringLiteral("first 500 of 1200 rows"));
    ASSERT_NE(f.screen->tableView(), nullptr);
    // The grid's model has rows for the preview alone, while the status line below still counts
    // all 1200.
    EXPECT_EQ(f.screen->tableView()->model()->rowCount(), 500);
    EXPECT_EQ(f.screen->statusLine()->values().ok, QStringLiteral("1200 rows \u00D7 3 columns"));
}

TEST(CSVToolView, Snapshots) {
    RoutedScreen<CSVToolView> f(Tool::csv);
    testing::snapshotBoth(f.widget.get(), QStringLiteral("csv-empty"), QSize(900, 640));
    // With 640 rows the table is longer than the 500 of the preview, so the picture shows a
    // shortened one.
    stateOf<CSVState>(*f.model, Tool::csv).setInput(tabTable(640));
    QTRY_VERIFY_WITH_TIMEOUT(!f.screen->working(), 5000);
    testing::snapshotBoth(f.widget.get(), QStringLiteral("csv-tab-preview"), QSize(900, 640));
    EXPECT_EQ(f.screen->tableHeader()->detail(), QStringLiteral("first 500 of 640 rows"));
    EXPECT_EQ(f.screen->statusLine()->values().trailing, QStringLiteral("delimiter \u201C\u21E5\u201D"));

    // Swap takes the finished output as its new input, so the wait above has to come first. The
    // wait below keeps the next picture from being taken in the middle of a run.
    stateOf<CSVState>(*f.model, Tool::csv).swap();
    QTRY_VERIFY_WITH_TIMEOUT(!f.screen->working(), 5000);
    testing::snapshotBoth(f.widget.get(), QStringLiteral("csv-json-to-csv"), QSize(900, 640));
}

}  // namespace
}  // namespace tinkerdesk
