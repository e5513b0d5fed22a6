/*
 * Feeds JSON text and a flatten flag to the static JSONTableState::compute and checks the
 * TableOutput that comes back, with no window involved. The same output then goes through shown()
 * into the JSONTableText functions, which turn the table into counts, status values and CSV or
 * Markdown copies. A state object is built just for the tests of starting values and change
 * signals, since compute takes its inputs as an argument and returns its result. Several tests
 * rely on shown() giving an empty table when there is an error.
 */
#include "Tinkerdesk/JSONTable/JSONTableState.h"

#include <gtest/gtest.h>

#include <string>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

// Checked by the compiler, so a change that breaks the LiveTool concept stops the build here
// rather than failing a test at run time.
static_assert(LiveTool<JSONTableState>, "the JSON table state is a live tool");

using Inputs = JSONTableState::Inputs;

// Builds a JSON array by hand: objects(2) gives [{"id":0,"name":"n0"},{"id":1,"name":"n1"}], and
// objects(0) gives []. One arg(i) fills both %1 marks. The comma goes before every object but the
// first, because a trailing comma would make the text broken JSON.
QString objects(int count) {
    QString text = QStringLiteral("[");
    for (int i = 0; i < count; ++i) {
        if (i) text += QLatin1Char(',');
        text += QStringLiteral("{\"id\":%1,\"name\":\"n%1\"}").arg(i);
    }
    return text + QLatin1Char(']');
}

TEST(JSONTableState, StartsEmptyAndFlattening) {
    JSONTableState state;
    EXPECT_TRUE(state.input().isEmpty());
    EXPECT_TRUE(state.flatten());
    EXPECT_EQ(state.output(), TableOutput{});
    EXPECT_EQ(state.output().shown(), DataTable::empty());
    EXPECT_EQ(state.inputs(), (Inputs{QString(), true}));
}

// Blank input and input without a table both show no columns and no rows, and differ in the error:
// whitespace gives none, while 42, though valid JSON, gives one.
TEST(JSONTableState, ComputesTheTableOrTheLocatedError) {
    const struct {
        const char* what;
        QString input;
        bool flatten;
        std::vector<std::string> columns;
        std::size_t rows;
        bool error;
    } cases[] = {
        {"nothing", QString(), true, {}, 0, false},
        {"blank", QStringLiteral("  \n\t "), true, {}, 0, false},
        {"the union of keys in first-seen order",
         QStringLiteral(R"([{"a":1,"b":2},{"c":3,"a":4}])"), true, {"a", "b", "c"}, 2, false},
        {"nested objects flattened", QStringLiteral(R"([{"user":{"name":"Ada","id":7}}])"), true,
         {"user.name", "user.id"}, 1, false},
        {"nested objects kept", QStringLiteral(R"([{"user":{"name":"Ada","id":7}}])"), false, {"user"}, 1, false},
        {"broken JSON", QStringLiteral("[{\"a\":1,}\n"), true, {}, 0, true},
        {"no table", QStringLiteral("42"), true, {}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TableOutput output = JSONTableState::compute({c.input, c.flatten});
        // Vector equality also fixes the order. For the keys a, b and then c, a the result must be
        // a, b, c, with the repeated a keeping its first place.
        EXPECT_EQ(output.shown().columns, c.columns);
        EXPECT_EQ(output.shown().rows.size(), c.rows);
        EXPECT_EQ(output.error.has_value(), c.error);
    }
}

// The stray comma sits on the second line of the input. The column is checked just to be past the
// first, so the test does not depend on which character the parser points at.
TEST(JSONTableState, BrokenJSONIsLocated) {
    const TableOutput output = JSONTableState::compute({QStringLiteral("[\n  {\"a\": 1,}\n]"), true});
    ASSERT_TRUE(output.error);
    EXPECT_EQ(output.error->line, 2);
    EXPECT_GT(output.error->column, 1);
    EXPECT_FALSE(output.error->message.empty());
}

TEST(JSONTableState, KeepsAThousandRowsAndCountsThemAll) {
    const TableOutput output = JSONTableState::compute({objects(1200), true});
    EXPECT_EQ(output.shown().rows.size(), 1000u);
    // totalRows keeps the full count of 1200 although just 1000 rows are held, and both the detail
    // text and the row count in the status depend on that difference.
    EXPECT_EQ(output.shown().totalRows, 1200);
    EXPECT_EQ(JSONTableText::tableDetail(output.shown()), QStringLiteral("first 1000 of 1200 rows"));
    EXPECT_EQ(JSONTableText::rowsAndColumns(output.shown()), QString::fromUtf16(u"1200 rows \u00D7 2 columns"));
    // The copy is of the rows shown.
    const std::string csv = JSONTableText::csvCopy(output.shown());
    // No line break follows the last row, so 1001 lines are parted by 1000 breaks.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1000) << "a header and 1000 rows";
}

TEST(JSONTableState, AnInputOverTheLimitGivesTheSizeMessage) {
    // Two characters on either side of the filler account for the 4 taken off, which puts the text
    // at 2,000,001 bytes. It is well-formed JSON, so a syntax error can't be what is reported.
    std::string big = "[\"" + std::string(2'000'001 - 4, 'x') + "\"]";
    ASSERT_EQ(big.size(), 2'000'001u);
    const TableOutput output = JSONTableState::compute({QString::fromStdString(big), true});
    ASSERT_TRUE(output.error);
    EXPECT_EQ(output.error->message, *ToolLimits::tooLargeMessage(big, ToolLimits::liveInputBytes));
    EXPECT_EQ(output.shown(), DataTable::empty());
}

// Flatten starts as true and the input as an empty string, so the first two calls set what is
// already there. The next two are real changes and must signal once each, giving 2.
TEST(JSONTableState, FlattenIsAnInputAndUnchangedValuesAnnounceNothing) {
    JSONTableState state;
    int changes = 0;
    QObject::connect(&state, &JSONTableState::changed, [&] { ++changes; });
    state.setFlatten(true);
    state.setInput(QString());
    EXPECT_EQ(changes, 0);
    state.setFlatten(false);
    state.setInput(QStringLiteral("[]"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(state.inputs(), (Inputs{QStringLiteral("[]"), false}));
}

TEST(JSONTableText, StatusFollowsTheTable) {
    const TableOutput full = JSONTableState::compute({QStringLiteral(R"([{"a":1,"b":2},{"a":3}])"), true});
    const TableOutput broken = JSONTableState::compute({QStringLiteral("[1,"), true});
    const struct {
        const char* what;
        // The last case binds a temporary to this reference. Brace initialisation of the aggregate
        // extends the temporary's life to that of the array, so it is still there when the loop
        // reads it.
        const TableOutput& output;
        std::optional<QString> ok;
        bool error;
        std::optional<QString> trailing;
        bool copies;
    } cases[] = {
        {"a table", full, QString::fromUtf16(u"2 rows \u00D7 2 columns"), false, JSONTableText::columnsNote, true},
        {"an error", broken, std::nullopt, true, std::nullopt, false},
        {"nothing", TableOutput{}, std::nullopt, false, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StatusLineValues values = JSONTableText::statusValues(c.output);
        EXPECT_EQ(values.ok, c.ok);
        EXPECT_EQ(values.error.has_value(), c.error);
        // A located error travels in the error field, so errorText stays unset even for the broken
        // input.
        EXPECT_FALSE(values.errorText);
        EXPECT_EQ(values.trailing, c.trailing);
        EXPECT_EQ(JSONTableText::hasTable(c.output.shown()), c.copies);
        // The detail exists for tables that were cut short. Here the full table has 2 rows and
        // shows both.
        EXPECT_FALSE(JSONTableText::tableDetail(c.output.shown())) << "nothing left out";
    }
    EXPECT_EQ(JSONTableText::columnsNote, QStringLiteral("columns = union of keys, first-seen order"));
}

// The two formats escape different characters: CSV quotes the field holding a comma and leaves the
// pipe alone, while Markdown puts a backslash before the pipe and leaves the comma. The second
// object has no note, which must still yield a cell, seen as the trailing comma in CSV and the
// blank last cell in Markdown.
TEST(JSONTableText, CopiesAsCSVAndMarkdown) {
    const TableOutput output =
        JSONTableState::compute({QStringLiteral(R"([{"name":"a,b","note":"x|y"},{"name":"c"}])"), true});
    EXPECT_EQ(JSONTableText::csvCopy(output.shown()), "name,note\n\"a,b\",x|y\nc,");
    EXPECT_EQ(JSONTableText::markdownCopy(output.shown()),
              "| name | note |\n| --- | --- |\n| a,b | x\\|y |\n| c |  |");
}

}  // namespace
}  // namespace tinkerdesk
