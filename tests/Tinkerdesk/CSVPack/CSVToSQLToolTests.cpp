/*
 * Tests the conversion of CSV text to a SQL script at three levels: the static compute and the
 * texts made from its result, the state that stores that result, and the screen the router builds.
 * Text is parsed into a shared table, compute turns table and options into SQL or an error, and
 * apply hands the result to the state. On a screen the same path runs asynchronously, so those
 * tests wait for the result or the output revision before they read a widget.
 */
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/CSVPack/CSVToSQLToolState.h"
#include "Tinkerdesk/CSVPack/CSVToSQLToolView.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "CSVToolScreenSupport.h"
#include "Tinkerdesk/Shell/ToolRouter.h"

namespace tinkerdesk {
namespace {

using testing::EnglishLocale;

// Reads the text with default reading options and keeps only the table, whose shared pointer
// outlives the rest of the parse.
std::shared_ptr<const CSVPackTable> parsed(const char* text) {
    return CSVPackParsed::parse(std::make_shared<const std::string>(text), {}).table;
}

// Taken from a fresh state, so the tests run with the options the tool itself starts with.
CSVSQLOptions defaults() { return CSVToSQLToolState().options(); }

TEST(CSVToSQLText, SummaryAndColumnPreview) {
    EnglishLocale english;
    const auto table = parsed("id,name\n1,Ada\n");
    const auto computed = CSVToSQLToolState::compute(table, defaults(), CancellationToken());
    ASSERT_FALSE(computed.error);
    const auto summary = CSVToSQLText::summary(computed.result, *table);
    ASSERT_TRUE(summary);
    // The header line is not counted as a row, and a count of one takes the singular.
    EXPECT_TRUE(summary->endsWith(" · 1 row · 2 columns")) << summary->toStdString();
    // Stops before any plural ending, so it matches for one statement or several.
    EXPECT_TRUE(summary->startsWith(QString::number(computed.result.statements) + " statement"));
    const auto preview = CSVToSQLText::columnPreview(computed.result);
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->startsWith("id ")) << preview->toStdString();
    EXPECT_FALSE(preview->endsWith("…"));

    const auto wide = parsed("a,b,c,d,e\n1,2,3,4,5\n");
    const auto many = CSVToSQLToolState::compute(wide, defaults(), CancellationToken());
    ASSERT_TRUE(CSVToSQLText::columnPreview(many.result));
    EXPECT_TRUE(CSVToSQLText::columnPreview(many.result)->endsWith(", …"));
    // Five columns give four separators: three between the four columns shown and one before the
    // ellipsis that replaces the fifth.
    EXPECT_EQ(CSVToSQLText::columnPreview(many.result)->count(", "), 4);
}

TEST(CSVToSQLText, BlankTableNameAndEmptyInput) {
    CSVSQLOptions options = defaults();
    // Two spaces, not an empty string: a name of blanks counts as missing too.
    options.tableName = "  ";
    const auto table = parsed("id\n1\n");
    const auto failed = CSVToSQLToolState::compute(table, options, CancellationToken());
    EXPECT_EQ(failed.error, "Enter a table name");
    EXPECT_TRUE(failed.result.sql.empty());
    EXPECT_EQ(CSVToSQLText::statusValues(failed.result, CSVPackParsed::empty()), StatusLineValues{});

    // Empty input is no error, unlike a blank table name: the script is empty and the error stays
    // unset.
    const auto empty = CSVToSQLToolState::compute(parsed(""), defaults(), CancellationToken());
    EXPECT_FALSE(empty.error);
    EXPECT_TRUE(empty.result.sql.empty());
}

TEST(CSVToSQLToolState, AClearedInputsScriptIsFreedOffTheGUIThreadAndNotKept) {
    // A pasted one-line text reads as a header of as many columns as it has
    // commas: a CREATE TABLE of megabytes, whose buffer the empty script of
    // the cleared input kept.
    std::string csv;
    // The names alone come to 388,890 bytes, so with the SQL around them the script passes the
    // 500,000 checked below.
    for (int k = 0; k < 20000; ++k) csv += (k ? ",a column named " : "a column named ") + std::to_string(k);
    csv += "\n";
    CSVToSQLToolState state;
    state.apply(CSVToSQLToolState::compute(parsed(csv.c_str()), defaults(), CancellationToken()));
    ASSERT_GT(state.result().sql.size(), std::size_t(500'000));
    // Only the replacement of the large result runs inside the measured call; building it happened
    // before.
    const auto freed = testing::freedBy([&] { state.apply({}); });
    EXPECT_TRUE(state.result().sql.empty());
    // An emptied string can keep its old buffer, so size alone proves nothing. The bound leaves
    // room for a string's small built-in buffer.
    EXPECT_LT(state.result().sql.capacity(), std::size_t(64));
    // Without a heap measurement only the byte counts are skipped; the checks above have already
    // run.
    if (!freed) GTEST_SKIP() << testing::heapInUseUnknown;
    EXPECT_LT(freed->atOnce, 100'000) << "bytes freed on the GUI thread";
    EXPECT_GT(freed->later, 500'000) << "bytes freed on the release thread";
}

struct SQLScreen : testing::CSVToolScreen<CSVToSQLToolView, CSVToSQLToolState, Tool::csvToSQL> {
    // The revision passed in must be read before the change that is waited for. Read afterwards,
    // it may already count the new output, and the wait would time out.
    void waitForOutput(std::uint64_t after) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return state().outputRevision() > after; }, 5000));
    }
};

TEST(CSVToSQLToolView, TheRouterShowsItAndOptionsRegenerate) {
    EnglishLocale english;
    SQLScreen f;
    ASSERT_NE(f.view, nullptr);
    EXPECT_EQ(f.view->tableNameField()->text(), "data");
    auto before = f.state().outputRevision();
    packStates(*f.model).state(Tool::csvToSQL).setInput("id,name\n1,Ada\n2,Bob\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.state().result().sql.empty(); }, 5000));
    EXPECT_TRUE(f.view->outputPane()->text().contains("CREATE TABLE"));

    before = f.state().outputRevision();
    f.view->tableNameField()->clear();
    // QLineEdit sends textEdited only for a user's edits, not for clear(), so the signal is
    // emitted by hand.
    emit f.view->tableNameField()->textEdited("");
    f.waitForOutput(before);
    EXPECT_EQ(f.view->outputPane()->error(), "Enter a table name");
    EXPECT_FALSE(f.view->statusLine()->values().ok);

    before = f.state().outputRevision();
    emit f.view->tableNameField()->textEdited("people");
    // Emitting activated stands in for a user's choice; index 1 is expected to select postgres.
    emit f.view->dialectPicker()->activated(1);
    f.waitForOutput(before);
    EXPECT_EQ(f.state().options().dialect, CSVSQLDialect::postgres);
    EXPECT_TRUE(f.view->outputPane()->text().contains("people"));
    EXPECT_FALSE(f.view->outputPane()->error());
}

TEST(CSVToSQLToolView, TheOutputPaneShowsTheScriptAsGenerated) {
    // The script reaches the pane as text made where it was generated: its
    // UTF-8 read as such, every byte of it, and nothing once the input is gone.
    SQLScreen f;
    ASSERT_NE(f.view, nullptr);
    // Plain ASCII, then multi-byte characters with a quoted comma, then nothing. The empty text
    // comes last so that there is a script for it to clear.
    const char* inputs[] = {
        "id,name\n1,Ada\n2,Bob\n",
        "city,note\nZürich,café\n東京,\"名前, 🙂\"\n",
        "",
    };
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        f.type(input);
        f.settle();
        // Taken only after the work has settled, since a later output would replace the string it
        // refers to.
        const std::string& sql = f.state().result().sql;
        EXPECT_EQ(f.view->outputPane()->text(), QString::fromStdString(sql));
        // The comparison above could hide invalid UTF-8, which fromStdString replaces; converting
        // back compares the bytes themselves.
        EXPECT_EQ(f.view->outputPane()->text().toStdString(), sql);
        EXPECT_EQ(sql.empty(), *input == '\0');
    }
}

TEST(CSVToSQLToolView, SnapshotsInLightAndDark) {
    EnglishLocale english;
    SQLScreen f;
    ASSERT_NE(f.view, nullptr);
    packStates(*f.model).state(Tool::csvToSQL).setInput(
        "id,name,email,joined,score\n1,Ada,ada@example.com,2024-01-05,9.5\n2,Bob,,2024-02-11,7\n");
    // The script must be there before rendering, or the pictures would show an empty output pane.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.state().result().sql.empty(); }, 5000));
    const QString folder = testing::snapshotFolder();
    const QSize size(1100, 560);
    f.screen->setFixedSize(size);
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    tinkerdesk::testing::renderBothChecked(f.screen.get(), size, "csv-to-sql", folder);
    // Reading the picture back shows that it was written and can be decoded.
    EXPECT_FALSE(QImage(folder + "/csv-to-sql-dark.png").isNull());
}

}  // namespace
}  // namespace tinkerdesk
