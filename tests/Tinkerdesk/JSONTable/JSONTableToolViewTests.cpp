/*
 * Drives the JSON table screen as the router builds it: a test writes to the JSONTableState held
 * by the model, lets the live compute finish, then reads the grid, the header, the status line and
 * the copy buttons. Reading before the compute has settled would show the previous result, so a
 * wait stands between a change of input and the checks on its output. The copy tests go through
 * the application's clipboard, which is shared by the whole process, so they read it straight
 * after their own copy.
 */
#include "Tinkerdesk/JSONTable/JSONTableToolView.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/DataTableView.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;

// The third person has no team but has an active flag, so the union of keys is wider than any
// single record: six columns when team is split into team.name and team.floor, five when it stays
// whole.
const QString people = QStringLiteral(
    R"([{"id":1,"name":"Ada Lovelace","role":"admin","team":{"name":"Engines","floor":3}},)"
    R"({"id":2,"name":"Grace Hopper","role":"editor","team":{"name":"Compilers","floor":5}},)"
    R"({"id":3,"name":"Alan Turing","role":"viewer","active":false}])");

// With one key per object the table has a single column, and since each id equals its index, the
// last row copied tells where the table was cut.
QString objects(int count) {
    QString text = QStringLiteral("[");
    for (int i = 0; i < count; ++i) {
        if (i) text += QLatin1Char(',');
        text += QStringLiteral("{\"id\":%1}").arg(i);
    }
    return text + QLatin1Char(']');
}

// Asks whether the hint would be seen if the screen were shown, which isVisible() could not answer
// for a window that was never opened. The test of the oversized input depends on this, as it does
// not call show().
bool showsHint(const JSONTableToolView& screen) {
    return screen.emptyHint()->isVisibleTo(const_cast<JSONTableToolView*>(&screen));
}

TEST(JSONTableToolView, TheRouterShowsItEmptyOverTheModelsState) {
    RoutedScreen<JSONTableToolView> f(Tool::jsonTable);
    ASSERT_NE(f.screen, nullptr);
    f.widget->show();
    // Addresses are compared, not values: the screen must work on the model's own state, or the
    // writes that the other tests make through the model would not reach it.
    EXPECT_EQ(&f.screen->state(), &stateOf<JSONTableState>(*f.model, Tool::jsonTable));
    EXPECT_EQ(f.screen->flattenToggle()->text(), QStringLiteral("Flatten nested objects"));
    EXPECT_TRUE(f.screen->flattenToggle()->isChecked());
    EXPECT_EQ(f.screen->inputPane()->name(), QStringLiteral("JSON array input"));
    EXPECT_EQ(f.screen->split()->sideBySideWidth(), 580);
    EXPECT_EQ(f.screen->tableHeader()->title(), QStringLiteral("Table"));
    EXPECT_EQ(f.screen->emptyHint()->text(), QStringLiteral("Paste a JSON array of objects"));
    EXPECT_TRUE(showsHint(*f.screen));
    EXPECT_FALSE(f.screen->copyCSVButton()->isEnabled());
    EXPECT_FALSE(f.screen->copyMarkdownButton()->isEnabled());
    EXPECT_EQ(f.screen->statusLine()->values(), StatusLineValues{});
    EXPECT_TRUE(f.screen->workingLabel()->isHidden());
}

TEST(JSONTableToolView, ATableShowsInTheGridWithItsCountsAndCopies) {
    RoutedScreen<JSONTableToolView> f(Tool::jsonTable);
    f.widget->show();
    stateOf<JSONTableState>(*f.model, Tool::jsonTable).setInput(people);
    settleLive();
    ASSERT_NE(f.screen->tableView(), nullptr);
    EXPECT_FALSE(showsHint(*f.screen));
    // The nested names appear where team stood in the first record, and active comes last because
    // it is first met in the third.
    EXPECT_EQ(f.screen->tableView()->table().columns,
              (std::vector<std::string>{"id", "name", "role", "team.name", "team.floor", "active"}));
    EXPECT_EQ(f.screen->statusLine()->values().ok, QString::fromUtf16(u"3 rows \u00D7 6 columns"));
    EXPECT_EQ(f.screen->statusLine()->values().trailing, QStringLiteral("columns = union of keys, first-seen order"));
    EXPECT_FALSE(f.screen->tableHeader()->detail()) << "nothing was left out";
    ASSERT_TRUE(f.screen->copyCSVButton()->isEnabled());

    f.screen->copyCSVButton()->click();
    // The clipboard owns this object and a later copy can replace it, so all reading from it is
    // done before the Markdown button is clicked.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->text().startsWith(QStringLiteral("id,name,role,team.name,team.floor,active\n1,Ada Lovelace,")));
    EXPECT_FALSE(Pasteboard::isConcealed(data)) << "nothing here looks secret";
    f.screen->copyMarkdownButton()->click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("| id | name |")));

    // Flattening off: the nested objects stay one column.
    f.screen->flattenToggle()->click();
    // The click changes the state at once, so this needs no wait. The grid does, because its new
    // columns come from a fresh compute.
    EXPECT_FALSE(stateOf<JSONTableState>(*f.model, Tool::jsonTable).flatten());
    settleLive();
    EXPECT_EQ(f.screen->tableView()->table().columns, (std::vector<std::string>{"id", "name", "role", "team", "active"}));

    // Emptied: the hint again, no counts, nothing to copy.
    stateOf<JSONTableState>(*f.model, Tool::jsonTable).setInput(QString());
    settleLive();
    EXPECT_TRUE(showsHint(*f.screen));
    EXPECT_EQ(f.screen->statusLine()->values(), StatusLineValues{});
    EXPECT_FALSE(f.screen->copyCSVButton()->isEnabled());
    // Calls the copy directly, since a click on a disabled button does nothing and would not show
    // that the method itself refuses.
    EXPECT_FALSE(f.screen->copyCSV()) << "no table, no copy";
}

TEST(JSONTableToolView, MoreThanAThousandObjectsSayHowManyWereShownAndCopyThose) {
    RoutedScreen<JSONTableToolView> f(Tool::jsonTable);
    f.widget->show();
    stateOf<JSONTableState>(*f.model, Tool::jsonTable).setInput(objects(1500));
    // A large input may take longer than a short settle allows, so the test polls until the work
    // is done, for at most ten seconds, and then lets the widgets catch up.
    QTRY_VERIFY_WITH_TIMEOUT(!f.screen->working(), 10000);
    settleLive();
    EXPECT_EQ(f.screen->tableHeader()->detail(), QStringLiteral("first 1000 of 1500 rows"));
    // The status counts all 1500 rows, not the 1000 shown, and a single column must read "column"
    // without the s.
    EXPECT_EQ(f.screen->statusLine()->values().ok, QString::fromUtf16(u"1500 rows \u00D7 1 column"));
    ASSERT_TRUE(f.screen->copyCSV());
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied.count(QLatin1Char('\n')), 1000) << "the header and 1000 rows";
    // Ids start at 0, so the thousandth row holds 999. Ending on it shows both that the copy stops
    // with the rows shown and that no line break follows.
    EXPECT_TRUE(copied.endsWith(QStringLiteral("\n999")));
}

TEST(JSONTableToolView, BrokenJSONIsMarkedInTheInputAndTheStatusLine) {
    RoutedScreen<JSONTableToolView> f(Tool::jsonTable);
    f.widget->show();
    stateOf<JSONTableState>(*f.model, Tool::jsonTable).setInput(QStringLiteral("[\n  {\"a\": 1,}\n]"));
    settleLive();
    // An assertion rather than an expectation, because the next line reads through the optional.
    ASSERT_TRUE(f.screen->inputPane()->error());
    EXPECT_EQ(f.screen->inputPane()->error()->line, 2);
    EXPECT_EQ(f.screen->statusLine()->content().kind, StatusLineContent::Kind::locatedError);
    EXPECT_TRUE(f.screen->statusLine()->content().location.startsWith(QStringLiteral("Ln 2, Col ")));
    // A failed parse leaves no table, so the screen returns to the hint used for empty input, with
    // no copy button and no note about columns.
    EXPECT_TRUE(showsHint(*f.screen));
    EXPECT_FALSE(f.screen->copyCSVButton()->isEnabled());
    EXPECT_FALSE(f.screen->statusLine()->values().trailing);
}

TEST(JSONTableToolView, TooLargeAnInputShowsTheSizeMessageWithoutAPlace) {
    RoutedScreen<JSONTableToolView> f(Tool::jsonTable);
    const std::string big = "[\"" + std::string(2'000'001 - 4, 'x') + "\"]";
    stateOf<JSONTableState>(*f.model, Tool::jsonTable).setInput(QString::fromStdString(big));
    // Read right after the write, with no events handled in between, so the screen must report
    // work under way before any result can have arrived.
    EXPECT_TRUE(f.screen->working());
    QTRY_VERIFY_WITH_TIMEOUT(!f.screen->working(), 10000);
    settleLive();
    // The kind is the plain error, in contrast to the locatedError of broken JSON: a size limit
    // has no line or column to point at.
    EXPECT_EQ(f.screen->statusLine()->content().kind, StatusLineContent::Kind::error);
    EXPECT_EQ(f.screen->statusLine()->content().text.toStdString(),
              *ToolLimits::tooLargeMessage(big, ToolLimits::liveInputBytes));
    EXPECT_TRUE(showsHint(*f.screen));
}

// One widget serves for both pictures, so the empty one has to be taken before the sample people
// are put in.
TEST(JSONTableToolView, SnapshotsEmptyAndFull) {
    RoutedScreen<JSONTableToolView> f(Tool::jsonTable);
    testing::snapshotBoth(f.widget.get(), QStringLiteral("json-table-empty"));
    stateOf<JSONTableState>(*f.model, Tool::jsonTable).setInput(people);
    testing::snapshotBoth(f.widget.get(), QStringLiteral("json-table-full"));
}

}  // namespace
}  // namespace tinkerdesk
