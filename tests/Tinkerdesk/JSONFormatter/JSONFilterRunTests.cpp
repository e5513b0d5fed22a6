/*
 * Runs the filter engine over a formatted document and checks what lands in the state and in the
 * tree. A change to the state (document, expression, language or output options) makes the run
 * start a job on the pool; its result comes back through the event loop, fills the filtered fields
 * and the tree, and is announced by the finished signal. The tests count those signals: they note
 * the count, make a change and wait for a higher one. To show that nothing ran, they settle first
 * and then expect the count unchanged.
 */
#include "Tinkerdesk/JSONFormatter/JSONFilterRun.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/JSONFormatter/JSONTreeModel.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// The wait a large document goes through before its filter starts. It is short to keep the tests
// quick, and the pauses below are derived from it, so they stay in proportion if it changes.
constexpr std::chrono::milliseconds shortWait{40};

// A state, a tree and a filter run over them, on a pool of the test's own.
struct Screen {
    // Declaration order matters: the run works on the state, the tree and the pool, and the spy
    // listens to the run, so each is declared after what it uses.
    QTemporaryDir dir;
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    LiveComputePool pool;
    JSONState state{*defaults};
    // No wait for the tree, so the delays seen in these tests come from the filter run alone.
    JSONTreeModel tree{pool, std::chrono::milliseconds(0)};
    std::unique_ptr<JSONFilterRun> run = std::make_unique<JSONFilterRun>(state, &tree, pool, shortWait);
    QSignalSpy finished{run.get(), &JSONFilterRun::finished};

    ~Screen() {
        // The run goes first, while the state and tree it writes to still exist. Then the pool is
        // drained, so that no job is left working while the other members are destroyed.
        run.reset();
        pool.waitForDone();
    }

    // Formats the input at once, as the live computation would.
    void format(const QString& input) {
        // The input is set first because inputs() collects what compute() works on; in the other
        // order the previous text would be formatted.
        state.setInput(input);
        state.setOutput(JSONState::compute(state.inputs()));
    }
    // Sets the filter text and waits for the run it starts.
    bool filter(const QString& text) {
        // Counted before the text changes, so that a run that ends quickly is still seen as a new
        // one.
        const auto before = finished.count();
        state.setFilterText(text);
        return waitForRuns(before + 1);
    }
    // True once at least count runs have finished since the screen was built, false after five
    // seconds. Surplus runs are not noticed here; a test that cares about them calls settle() and
    // compares the exact count.
    bool waitForRuns(qsizetype count) { return QTest::qWaitFor([&] { return finished.count() >= count; }, 5000); }
    // Lets every result that could still arrive arrive.
    void settle() {
        // The pool comes first: its jobs must be done before the events are handled, or a late
        // result could arrive after the test has looked.
        pool.waitForDone();
        processEventsFor(2 * static_cast<int>(shortWait.count()));  // past the wait of a run still to start
        QCoreApplication::processEvents();
    }

    // The marker keeps "no filter result" apart from a result whose output is empty, which is a
    // state of its own after an error on a new document.
    std::string shown() const { return state.filtered() ? state.filtered()->output : std::string("<none>"); }
};

// An array of count numbers: count + 1 nodes.
QString arrayOf(int count) {
    // A count of 3 gives "[0,1,2]". The values repeat after 9, which keeps the text short, and the
    // array itself is the one extra node.
    QString text = QStringLiteral("[");
    for (int i = 0; i < count; ++i) {
        if (i) text += QLatin1Char(',');
        text += QString::number(i % 10);
    }
    return text + QLatin1Char(']');
}

TEST(JSONFilterRun, AFilterOverTheDocumentFillsTheResultAndTheTree) {
    Screen screen;
    screen.format(QStringLiteral(R"({"items":[{"name":"a"},{"name":"b"}]})"));
    EXPECT_EQ(screen.tree.root(), screen.state.output().value) << "without a filter the tree shows the document";
    // The value -1 stands for no filtered result. Otherwise this is the generation of the document
    // that the result belongs to.
    EXPECT_EQ(screen.state.filteredGeneration(), -1);

    ASSERT_TRUE(screen.filter(QStringLiteral(".items[] | .name")));
    EXPECT_EQ(screen.shown(), "\"a\"\n\"b\"");
    EXPECT_EQ(screen.state.filteredText(), QStringLiteral("\"a\"\n\"b\""));
    // Three bytes for each quoted letter and one for the line break between them: 3 + 1 + 3 = 7.
    EXPECT_EQ(screen.state.filteredTextBytes(), 7u);
    EXPECT_EQ(screen.state.filtered()->count, 2);
    EXPECT_FALSE(screen.state.filterError());
    EXPECT_EQ(screen.state.filteredGeneration(), screen.state.outputGeneration());
    EXPECT_EQ(screen.tree.root(), screen.state.filtered()->value);
    EXPECT_FALSE(screen.run->filtering());

    // The same expression in JSONPath.
    screen.state.setFilterKind(JSONFilterKind::jsonPath);
    // Two in total: one run for the jq expression and one for the change of language. The text
    // stays the same, so the filter() helper does not apply.
    ASSERT_TRUE(screen.waitForRuns(2));
    EXPECT_EQ(screen.state.filtered()->count, 2);
}

TEST(JSONFilterRun, AnErrorKeepsTheLastResultOnlyForTheSameDocument) {
    Screen screen;
    screen.format(QStringLiteral(R"({"a":[1,2]})"));
    ASSERT_TRUE(screen.filter(QStringLiteral(".a")));
    // A copy, because the state's own outcome may be replaced by the runs that follow.
    const JSONFilterOutcome good = *screen.state.filtered();
    const QString goodText = screen.state.filteredText();
    EXPECT_EQ(goodText, QStringLiteral("[\n  1,\n  2\n]"));

    // A syntax error after a good expression: the result and tree stay.
    ASSERT_TRUE(screen.filter(QStringLiteral(".a | ")));
    ASSERT_TRUE(screen.state.filterError());
    EXPECT_EQ(screen.state.filtered(), good);
    EXPECT_EQ(screen.state.filteredText(), goodText);
    // Bytes and characters can be compared here because the text is plain ASCII, 12 of each.
    EXPECT_EQ(screen.state.filteredTextBytes(), std::size_t(goodText.size()));
    EXPECT_EQ(screen.tree.root(), good.value);
    EXPECT_EQ(screen.state.filteredGeneration(), screen.state.outputGeneration());

    // A new document while the expression is in error: nothing of the old
    // document's result is shown.
    const auto before = screen.finished.count();
    // The broken expression is still in force, so the new output alone starts a run.
    screen.format(QStringLiteral(R"({"a":[3]})"));
    ASSERT_TRUE(screen.waitForRuns(before + 1));
    ASSERT_TRUE(screen.state.filterError());
    // The outcome is present but empty and carries the new generation. That differs from an
    // inactive filter, where filtered() holds nothing at all.
    ASSERT_TRUE(screen.state.filtered());
    EXPECT_EQ(screen.state.filtered()->output, "");
    EXPECT_TRUE(screen.state.filteredText().isEmpty());
    EXPECT_FALSE(screen.state.filtered()->value);
    EXPECT_EQ(screen.state.filtered()->count, 0);
    EXPECT_EQ(screen.state.filteredGeneration(), screen.state.outputGeneration());
    EXPECT_FALSE(screen.tree.root()) << "an empty tree, not the previous document's result";

    // Fixing the expression clears the error.
    ASSERT_TRUE(screen.filter(QStringLiteral(".a")));
    EXPECT_FALSE(screen.state.filterError());
    EXPECT_EQ(screen.shown(), "[\n  3\n]");
}

TEST(JSONFilterRun, ClearingTheFilterOrBreakingTheDocumentClearsTheFields) {
    for (const bool breakDocument : {false, true}) {
        Screen screen;
        screen.format(QStringLiteral(R"({"a":{"b":1}})"));
        // Taken before the filter runs, while the tree shows the whole document; the branch that
        // clears the filter expects exactly this value back.
        const std::optional<JSONValue> document = screen.state.output().value;
        ASSERT_TRUE(screen.filter(QStringLiteral(".a")));
        const std::optional<JSONValue> result = screen.state.filtered()->value;

        const auto before = screen.finished.count();
        if (breakDocument) {
            // The text stops in the middle of an object, so there is no valid document left to
            // filter, although the expression is still set.
            screen.format(QStringLiteral(R"({"a":{"b":)"));
        } else {
            // An expression of nothing but blanks counts as no filter.
            screen.state.setFilterText(QStringLiteral("  \n "));
        }
        // Checked without waiting: the fields are cleared during the call that ends the filter,
        // not by a later result.
        EXPECT_FALSE(screen.state.filterActive());
        EXPECT_FALSE(screen.state.filtered());
        EXPECT_FALSE(screen.state.filterError());
        EXPECT_EQ(screen.state.filteredGeneration(), -1);
        if (breakDocument) {
            // The tree keeps what it showed last, marked stale.
            EXPECT_EQ(screen.tree.root(), result);
            EXPECT_TRUE(screen.tree.isStale());
        } else {
            EXPECT_EQ(screen.tree.root(), document) << "the formatted document again";
            EXPECT_FALSE(screen.tree.isStale());
        }
        // A run started by mistake needs time to finish, or the count below would be unchanged for
        // the wrong reason.
        screen.settle();
        EXPECT_EQ(screen.finished.count(), before) << "no engine run for an inactive filter";
    }
}

TEST(JSONFilterRun, ANewKeyRerunsTheFilterOverTheSameDocument) {
    Screen screen;
    screen.format(QStringLiteral(R"({"a":[1,2]})"));
    ASSERT_TRUE(screen.filter(QStringLiteral(".a")));
    EXPECT_EQ(screen.shown(), "[\n  1,\n  2\n]");

    // Minify: the request's compact option changed.
    auto before = screen.finished.count();
    // The document is not formatted again here. The mode alone restarts the filter, and the same
    // array comes out on one line.
    screen.state.setMode(JSONState::Mode::minify);
    ASSERT_TRUE(screen.waitForRuns(before + 1));
    EXPECT_EQ(screen.shown(), "[1,2]");

    // An equal formatting result is a new generation.
    before = screen.finished.count();
    screen.state.setOutput(screen.state.output());
    ASSERT_TRUE(screen.waitForRuns(before + 1));
    EXPECT_EQ(screen.state.filteredGeneration(), screen.state.outputGeneration());

    // Re-assigning an unchanged setting starts nothing.
    before = screen.finished.count();
    // Key sorting is already off in a new state, so this assigns the value it has.
    screen.state.setSortKeys(false);
    screen.settle();
    EXPECT_EQ(screen.finished.count(), before);
}

TEST(JSONFilterRun, OnlyTheNewestRunWrites) {
    Screen screen;
    screen.format(QStringLiteral(R"({"a":1,"b":2})"));
    screen.state.setFilterText(QStringLiteral(".a"));
    // No events are handled between the two calls, so the result of ".a" cannot have been written
    // yet. The values differ, 1 for ".a" and 2 for ".b", so the output tells which run wrote.
    screen.state.setFilterText(QStringLiteral(".b"));  // supersedes the run of ".a"
    ASSERT_TRUE(screen.waitForRuns(1));
    screen.settle();
    EXPECT_EQ(screen.finished.count(), 1);
    EXPECT_EQ(screen.shown(), "2");

    // A run still computing when its screen goes away writes nothing.
    screen.state.setFilterText(QStringLiteral(".a"));
    // The job may be on the pool at this moment. The state outlives the run, so a late write would
    // show up as "1" below.
    screen.run.reset();
    screen.settle();
    EXPECT_EQ(screen.shown(), "2");
}

TEST(JSONFilterRun, OnlyLargeDocumentsWaitAndShowTheBusyState) {
    const struct {
        int elements;
        bool large;
    } cases[] = {{49'999, false}, {50'000, true}};
    // Both sides of the limit: 49,999 elements and the array make 50,000 nodes, which start at
    // once, and one element more makes 50,001, which wait.
    for (const auto& c : cases) {
        Screen screen;
        screen.format(arrayOf(c.elements));
        ASSERT_EQ(screen.state.output().nodeCount, c.elements + 1);
        QSignalSpy busy(screen.run.get(), &JSONFilterRun::filteringChanged);
        screen.state.setFilterText(QStringLiteral("length"));
        if (c.large) {
            // Read before the event loop turns, so the wait cannot have ended yet.
            EXPECT_TRUE(screen.run->isPending());
            EXPECT_FALSE(screen.run->filtering()) << "not busy during the wait";
        }
        ASSERT_TRUE(screen.waitForRuns(1));
        EXPECT_EQ(screen.shown(), std::to_string(c.elements));
        EXPECT_FALSE(screen.run->filtering());
        if (c.large) {
            // An assertion that stops the test, since the next lines index into the spy: busy goes
            // up once and down once.
            ASSERT_EQ(busy.count(), 2);
            EXPECT_EQ(busy[0][0].toBool(), true);
            EXPECT_EQ(busy[1][0].toBool(), false);
        } else {
            EXPECT_EQ(busy.count(), 0) << "a document of 50,000 nodes is filtered at once";
        }
    }
}

TEST(JSONFilterRun, AKeyChangeDuringTheWaitCostsNoEngineRun) {
    Screen screen;
    screen.format(arrayOf(60'000));
    QSignalSpy busy(screen.run.get(), &JSONFilterRun::filteringChanged);
    screen.state.setFilterText(QStringLiteral("len"));
    // A quarter of 40 ms is 10 ms, so the run for "len" is still waiting when the next text
    // replaces it.
    processEventsFor(static_cast<int>(shortWait.count()) / 4);  // the next key comes well inside the wait
    screen.state.setFilterText(QStringLiteral("length"));
    ASSERT_TRUE(screen.waitForRuns(1));
    screen.settle();
    // One finished run for two texts: the replaced one neither reached the engine nor reported an
    // end.
    EXPECT_EQ(screen.finished.count(), 1);
    EXPECT_EQ(screen.shown(), "60000");
    EXPECT_EQ(busy.count(), 2) << "raised once, for the run that went to the engine";
}

TEST(JSONFilterRun, TheFirstRunStartsWithTheScreen) {
    Screen screen;
    screen.format(QStringLiteral("[1,2,3]"));
    screen.state.setFilterText(QStringLiteral("add"));
    ASSERT_TRUE(screen.waitForRuns(1));

    // A screen shown again over a state with a filter in force reruns it.
    JSONFilterRun again(screen.state, &screen.tree, screen.pool, shortWait);
    QSignalSpy finished(&again, &JSONFilterRun::finished);
    // The spy is attached after construction, which works because the result is delivered through
    // the event loop and cannot come before this wait.
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(screen.shown(), "6");
}

}  // namespace
}  // namespace tinkerdesk
