/*
 * Checks the column statistics of a CSV table, from the summary wording to the screen that shows
 * them. A parsed table is turned into one statistics entry per column plus an output table, the
 * state takes the result over, and the view shows it as a grid with a status line. The tests also
 * cover where a replaced result is freed, and that the screen factory gives all views of a tool
 * the same state.
 */
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/CSVPack/CSVStatsToolState.h"
#include "Tinkerdesk/CSVPack/CSVStatsToolView.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLocale>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/CSVPack/CSVPackScreens.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "CSVToolScreenSupport.h"
#include "Tinkerdesk/Shell/ToolRouter.h"

namespace tinkerdesk {
namespace {

using testing::EnglishLocale;

// Returns the table alone and drops a parse error, so it suits only text that is known to parse.
std::shared_ptr<const CSVPackTable> parsed(const char* text) {
    return CSVPackParsed::parse(std::make_shared<const std::string>(text), {}).table;
}

TEST(CSVStatsText, Summaries) {
    EnglishLocale english;
    struct Case {
        const char* csv;
        std::optional<QString> summary;
    };
    // Empty text has no summary at all, while a header alone has one with 0 rows. A trailing comma
    // counts as a blank cell: "1," under a,b gives one numeric column and one blank. Columns with
    // nothing but blanks are not numeric, as in "x,,".
    const Case cases[] = {
        {"", std::nullopt},
        {"a,b,c", QString("0 rows · 3 columns · 0 numeric · 0 blank cells")},
        {"a,b\n1,", QString("1 row · 2 columns · 1 numeric · 1 blank cell")},
        {"a,b,c\nx,,\n", QString("1 row · 3 columns · 0 numeric · 2 blank cells")},
        {"n\n1\n2.5\n", QString("2 rows · 1 column · 1 numeric · 0 blank cells")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        const auto table = parsed(c.csv);
        const auto computed = CSVStatsToolState::compute(table, 5, CSVPackOutputDelimiter::comma, CancellationToken());
        EXPECT_EQ(CSVStatsText::summary(*table, computed.stats), c.summary);
        // One entry per column, which holds for the empty text too: no columns, no entries.
        EXPECT_EQ(computed.stats.size(), static_cast<std::size_t>(table->columnCount()));
    }
}

TEST(CSVStatsText, StatusLineCarriesTheNoteAndTheLocatedError) {
    auto good = CSVPackParsed::parse(std::make_shared<const std::string>("a\n1"), {});
    const auto computed = CSVStatsToolState::compute(good.table, 5, CSVPackOutputDelimiter::comma, CancellationToken());
    EXPECT_EQ(CSVStatsText::statusValues(good, computed.totals).trailing, QString::fromUtf8(CSVStatsText::note));
    auto broken = CSVPackParsed::parse(std::make_shared<const std::string>("a\n\"1"), {});
    const auto values = CSVStatsText::statusValues(broken, {});
    ASSERT_TRUE(values.error);
    EXPECT_EQ(values.error->line, 2);
    EXPECT_FALSE(values.ok);
    EXPECT_FALSE(values.trailing);
}

TEST(CSVStatsToolState, OutputDelimiterChoosesTheStatisticsSeparator) {
    const auto table = parsed("a;b\n1;2\n");
    // With "same" the statistics are separated by the semicolon found in the input; an explicit
    // comma overrides it.
    const auto same = CSVStatsToolState::compute(table, 5, CSVPackOutputDelimiter::same, CancellationToken());
    const auto comma = CSVStatsToolState::compute(table, 5, CSVPackOutputDelimiter::comma, CancellationToken());
    EXPECT_EQ(same.output.csv.left(same.output.csv.indexOf(u'\n')),
              "Column;Type;Count;Blanks;Distinct;Min;Max;Mean;Median;Std Dev;Sum;Top Values");
    // The first heading has six letters, so index 6 is the first separator.
    EXPECT_EQ(comma.output.csv.left(6), "Column");
    EXPECT_EQ(comma.output.csv[6], u',');
}

TEST(CSVStatsToolState, AReplacedProfileIsFreedOffTheGUIThread) {
    // A pasted one-line text reads as a header of as many columns as it has
    // commas: a profile entry and an output line each, which took the GUI
    // thread seconds to free when the input was cleared.
    std::string csv;
    // The names are long enough not to fit into a string object itself, so each one takes heap
    // memory that can be measured when it is freed.
    for (int k = 0; k < 20000; ++k) csv += (k ? ",a column named " : "a column named ") + std::to_string(k);
    csv += '\n';
    for (int k = 0; k < 20000; ++k) csv += (k ? ",a cell longer than inline " : "a cell longer than inline ") + std::to_string(k);
    const auto table = parsed(csv.c_str());
    CSVStatsToolState state;
    state.apply(CSVStatsToolState::compute(table, 5, CSVPackOutputDelimiter::comma, CancellationToken()));
    ASSERT_EQ(state.stats().size(), 20000u);
    // Applying an empty result replaces the large one. The source table is still held by this
    // test, so its cells are not part of what is measured.
    const auto freed = testing::freedBy([&] { state.apply({}); });
    // Where heap use cannot be read there is nothing to compare, so the test is skipped.
    if (!freed) GTEST_SKIP() << testing::heapInUseUnknown;
    EXPECT_TRUE(state.stats().empty());
    // For 20,000 columns the limits come to less than 50 bytes a column freed at once and more
    // than 200 freed later.
    EXPECT_LT(freed->atOnce, 1'000'000) << "bytes freed on the GUI thread";
    EXPECT_GT(freed->later, 4'000'000) << "bytes freed on the release thread";
}

TEST(CSVPackScreens, FactoryKeepsOneStateAndDocumentPerTool) {
    PackStates states;
    std::unique_ptr<QWidget> first(csvPackView(Tool::csvStats, states));
    auto* view = qobject_cast<CSVStatsToolView*>(first.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(states.customCount(), 1u);
    // The key joins the tool and the class of the state, so one tool can keep states of several
    // classes apart.
    EXPECT_EQ(PackStates::customKey(Tool::csvStats, CSVStatsToolState::staticMetaObject.className()),
              "csvStats.CSVStatsToolState");
    auto& state = states.custom<CSVStatsToolState>(Tool::csvStats);
    std::unique_ptr<QWidget> second(csvPackView(Tool::csvStats, states));
    // The same address shows that the second view shares the first one's state and did not replace
    // it.
    EXPECT_EQ(&states.custom<CSVStatsToolState>(Tool::csvStats), &state);
    EXPECT_EQ(states.customCount(), 1u);

    // Another pack's tool adds nothing; every CSV tool has its screen.
    EXPECT_EQ(csvPackView(Tool::json, states), nullptr);
    EXPECT_FALSE(isCSVPackScreenTool(Tool::json));
    for (Tool tool : {Tool::csvColumns, Tool::csvDedupe, Tool::csvMerge, Tool::csvSplit, Tool::csvStats, Tool::csvToSQL,
                      Tool::csvValidate, Tool::csvPivot, Tool::csvSortFilter})
        EXPECT_TRUE(isCSVPackScreenTool(tool)) << rawValue(tool);
    EXPECT_EQ(states.customCount(), 1u);
    // The views go first, then the pool is drained, so that no computation is still running when
    // the states are destroyed.
    first.reset();
    second.reset();
    LiveComputePool::shared().waitForDone();
}

// The output table has one row per input column, so wait for the column count and not for the
// number of data rows. The outcome is returned, as an assertion in here would end only the helper
// and not the test.
struct StatsScreen : testing::CSVToolScreen<CSVStatsToolView, CSVStatsToolState, Tool::csvStats> {
    bool showsRows(std::int64_t rows) {
        return QTest::qWaitFor([&] { return state().output().table->rowCount() == rows; }, 5000);
    }
};

TEST(CSVStatsToolView, TheRouterShowsItAndItFollowsTheInput) {
    EnglishLocale english;
    StatsScreen f;
    ASSERT_NE(f.view, nullptr);
    // Without input the pane shows its message in place of the grid.
    EXPECT_EQ(f.view->resultPane()->currentContent(), f.view->resultPane()->messageState());
    packStates(*f.model).state(Tool::csvStats).setInput("name,age\nAda,36\nBob,\n");
    ASSERT_TRUE(f.showsRows(2));
    EXPECT_EQ(f.view->resultPane()->currentContent(), f.view->resultPane()->grid());
    // Bob's age is blank, yet the column still counts as numeric because blanks do not decide the
    // type.
    EXPECT_EQ(f.view->statusLine()->values().ok, "2 rows · 2 columns · 1 numeric · 1 blank cell");

    // The signal is sent by hand because a combo box emits activated() only for a user's choice,
    // not when its index is set in code.
    emit f.view->topPicker()->activated(2);
    EXPECT_EQ(f.state().topCount(), 10);
    EXPECT_EQ(f.view->topPicker()->currentText(), "Top 10");
}

TEST(CSVStatsToolView, SnapshotsInLightAndDark) {
    EnglishLocale english;
    StatsScreen f;
    ASSERT_NE(f.view, nullptr);
    // The sample mixes text, whole numbers, decimals, blank cells and a quoted cell with a line
    // break, so the pictures show each kind.
    packStates(*f.model).state(Tool::csvStats).setInput(
        "city,population,area,note\nOslo,709037,454.0,capital\nBergen,291940,465.3,\"rainy\nwest\"\n"
        "Trondheim,212660,,\nStavanger,146011,71.4,oil\n");
    // Four columns, four rows of statistics; rendering earlier could catch the pane still without
    // its grid.
    ASSERT_TRUE(f.showsRows(4));
    const QString folder = testing::snapshotFolder();
    const QSize size(1100, 560);
    f.screen->setFixedSize(size);
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    tinkerdesk::testing::renderBothChecked(f.screen.get(), size, "csv-stats", folder);
    EXPECT_FALSE(QImage(folder + "/csv-stats-light.png").isNull());
    EXPECT_FALSE(QImage(folder + "/csv-stats-dark.png").isNull());
}

}  // namespace
}  // namespace tinkerdesk
