/*
 * Checks the tool-switch benchmark in two halves. The first feeds hand-made results to its static
 * functions, so the summaries, the tally, the CSV and the report can be compared letter by letter.
 * The second performs whole runs: Harness supplies the settings, the timing object and the
 * captured output, and FakeWindow reports its switches to that same timing object. A run needs its
 * main view registered before it is started, and its data is read after the event loop has ended.
 */
#include "Tinkerdesk/ToolSwitchTiming/ToolSwitchBenchmark.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <limits>
#include <memory>

#include "Tinkerdesk/ToolSwitchTiming/SwitchFrameProbe.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

using Benchmark = ToolSwitchBenchmark;
// Marks a missing measurement. It equals nothing, not even itself, so the tests look for it with
// isnan.
const double nan = std::numeric_limits<double>::quiet_NaN();

// Only the commit phase is filled in, with the same figures as the whole switch; the other phases
// stay missing until a test sets them. The CPU time of the first 100 ms is made 1 ms larger than
// the switch's own, so that the two cannot be mistaken for each other in the output.
Benchmark::Result result(double wall, double cpu, bool routed = true) {
    Benchmark::Result r;
    r.sample.wallMs = wall;
    r.sample.cpuMs = cpu;
    r.sample.commit = {wall, cpu};
    r.sample.routed = routed;
    r.sample.drawMs = nan;
    r.cpu100Ms = cpu + 1;
    return r;
}

TEST(ToolSwitchBenchmark, SummaryLinesTakeTheUpperMiddleAndTheTruncatedNinetiethPlace) {
    struct Case {
        std::vector<double> values;
        const char* line;
    };
    // With the values sorted and counted from 0, the median is at place n / 2 and p90 at 0.9 * n
    // cut to a whole number. Four values give places 2 and 3, hence 3.0 and 4.0; five give 2 and
    // 4, hence 3.0 and 5.0.
    const std::vector<Case> cases = {
        {{5, 1, 4, 2, 3}, "wall: median 3.0 \u00B7 p90 5.0 \u00B7 max 5.0 ms \u00B7 0 of 5 over 33 ms"},
        {{1, 2, 3, 4}, "wall: median 3.0 \u00B7 p90 4.0 \u00B7 max 4.0 ms \u00B7 0 of 4 over 33 ms"},
        // A value equal to the threshold is not over it; NaN is dropped.
        {{33, 33.05, nan, 40}, "wall: median 33.0 \u00B7 p90 40.0 \u00B7 max 40.0 ms \u00B7 2 of 3 over 33 ms"},
        {{nan}, "wall: n/a"},
        {{}, "wall: n/a"},
    };
    for (const Case& c : cases) {
        // The count of slow values uses the unrounded numbers: 33.05 is printed as 33.0 and still
        // counts as over 33, which makes 2 of 3 with the 40.
        EXPECT_EQ(Benchmark::summaryLine(QStringLiteral("wall"), c.values, 33), QString::fromUtf8(c.line));
    }
    EXPECT_EQ(Benchmark::median({4, 1, 3, 2}), 3);
    EXPECT_TRUE(std::isnan(Benchmark::median({nan})));
}

TEST(ToolSwitchBenchmark, TallyExcludesUnroutedSwitchesNotesSlowOnesAndAbortsAfterThreeInARow) {
    Benchmark::RunData data;
    QStringList notes;
    const QString diag = QStringLiteral("active=true");
    // A measurement that gave no result passes through without a note and without counting as
    // unrouted.
    EXPECT_EQ(Benchmark::tally(std::nullopt, QStringLiteral("json cold"), data, notes, diag), std::nullopt);
    EXPECT_TRUE(notes.isEmpty());

    // The calls share data and notes, so their order matters. Two unrouted switches bring the
    // count to 2, the routed one sets it back to 0, and only a fresh three in a row can abort.
    EXPECT_FALSE(Benchmark::tally(result(12, 3, false), QStringLiteral("json cold"), data, notes, diag));
    EXPECT_FALSE(Benchmark::tally(result(12, 3, false), QStringLiteral("hop"), data, notes, diag));
    EXPECT_EQ(data.unroutedInARow, 2);
    EXPECT_TRUE(Benchmark::tally(result(500, 3), QStringLiteral("json back"), data, notes, diag));
    EXPECT_EQ(data.unroutedInARow, 0);
    EXPECT_EQ(notes.size(), 2);  // exactly 500 ms is not slow
    Benchmark::Result late = result(500.1, 2.25);
    late.sample.timedOut = true;
    EXPECT_TRUE(Benchmark::tally(late, QStringLiteral("yaml cold"), data, notes, diag));
    // The time of 500.1 is just over the limit but is printed as 500. 2.25 is an exact tie in
    // binary and rounds to the even digit, giving 2.2. The words "no frame" come from timedOut.
    EXPECT_EQ(notes.last(), QStringLiteral("yaml cold: 500 ms wall, 2.2 ms CPU, no frame \u2014 active=true"));
    EXPECT_EQ(notes.first(), QStringLiteral("json cold: not routed (12 ms) \u2014 active=true"));
    for (int i = 0; i < 3; ++i) Benchmark::tally(result(1, 1, false), QStringLiteral("home"), data, notes, diag);
    EXPECT_TRUE(data.aborted);
    // The list keeps every unrouted switch of the run, repeated names included, although only the
    // last three led to the abort.
    EXPECT_EQ(data.unrouted, (QStringList{"json cold", "hop", "home", "home", "home"}));
}

TEST(ToolSwitchBenchmark, CSVRowsHoldFourteenFieldsWithEmptyOnesForMissingValues) {
    Benchmark::Result r = result(12.345, 4.5);
    r.sample.phases[SwitchPhase::router] = {1, 0.5};
    r.sample.phases[SwitchPhase::draw] = {10, 4};
    r.sample.drawMs = 10;
    // The fields are wall, CPU, CPU of the first 100 ms and draw, then the wall times of router,
    // build, layout, draw and commit, then their CPU times in the same order. Build and layout
    // were not measured, hence the two gaps in each group of five.
    EXPECT_EQ(Benchmark::csvRow(r), QStringLiteral("12.35,4.50,5.50,10.00,1.00,,,10.00,12.35,0.50,,,4.00,4.50"));
    // Thirteen commas part fourteen empty fields, so a missing result keeps the later columns in
    // place.
    EXPECT_EQ(Benchmark::csvRow(std::nullopt), QStringLiteral(",,,,,,,,,,,,,"));
    EXPECT_EQ(Benchmark::phaseCPULine(r),
              QStringLiteral("router 0.5 \u00B7 build \u2013 \u00B7 layout \u2013 \u00B7 display 4.0 \u00B7 commit 4.5"));

    const QStringList columns = Benchmark::csvColumns();
    // Three groups, cold, back and warm, of fourteen columns each; index 13 is therefore the last
    // column of the cold group.
    ASSERT_EQ(columns.size(), 42);
    EXPECT_EQ(columns.first(), QStringLiteral("cold_wall_ms"));
    EXPECT_EQ(columns[13], QStringLiteral("cold_commit_cpu"));
    EXPECT_EQ(columns.last(), QStringLiteral("warm_commit_cpu"));

    Benchmark::RunData data;
    // Only the back group is filled, so its first value must come after fourteen empty cold
    // fields.
    data.back[Tool::json] = r;
    const QStringList lines = Benchmark::csvText(data, {Tool::json}).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);  // header, one tool, and the last line feed
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("json,\"JSON Formatter\",,,,,,,,,,,,,,,12.35,")));
    // The tool's raw value and its quoted title stand before the 42 measured columns: 44 fields,
    // 43 commas.
    EXPECT_EQ(lines[1].count(QLatin1Char(',')), 2 + 41);
    EXPECT_TRUE(lines[2].isEmpty());
}

TEST(ToolSwitchBenchmark, ConfigurationAndFileNameFollowTheDeveloperSwitches) {
    struct Case {
        ToolSwitchSettings settings;
        bool direct;
        const char* configuration;
        const char* file;
    };
    // Default settings give the shortest name; keep-alive, wide updates and the direct route each
    // add a part to it. The route appears only in the file name, since the configuration text is
    // made from the settings alone.
    const std::vector<Case> cases = {
        {{}, false, "static chrome, Qt Widgets splits, no keep-alive, narrow shell updates",
         "tinkerdesk-switch-benchmark-static.csv"},
        {{true, true, 3, true}, true, "legacy chrome, Qt Widgets splits, keep-alive 3, wide shell updates",
         "tinkerdesk-switch-benchmark-legacy-keep3-wide-direct.csv"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Benchmark::shellConfiguration(c.settings), QString::fromUtf8(c.configuration));
        EXPECT_EQ(Benchmark::csvFileName(c.settings, c.direct), QString::fromUtf8(c.file));
    }
}

TEST(ToolSwitchBenchmark, ReportLinesListGroupsSlowestTopCPUUnroutedAndNotes) {
    Benchmark::RunData data;
    // The two cold results are opposed on purpose: this one has more wall time and less CPU than
    // the other, so the list by wall time and the list by CPU must come out in opposite orders.
    Benchmark::Result slow = result(40, 20);
    slow.sample.phases[SwitchPhase::router] = {2, 1};
    slow.sample.timedOut = true;
    data.cold[Tool::json] = slow;
    data.cold[Tool::jsonSchemaValidate] = result(10, 30);
    data.warm[Tool::json] = result(5, 2.5);
    data.unrouted = {QStringLiteral("hop")};
    const QStringList lines = Benchmark::reportLines(data, {Tool::json, Tool::jsonSchemaValidate}, {}, true,
                                                     {QStringLiteral("a note")});
    // With two values the upper middle is the larger, so the cold medians are 40.0 wall and 30.0
    // CPU, taken from different tools. The router's 2.0/1.0 comes from the one result that has
    // that phase. A group without results shows n/a and has no line of phases.
    const QStringList expected = {
        "Tinkerdesk tool-switch benchmark (2 tools; static chrome, Qt Widgets splits, no keep-alive, narrow shell "
        "updates; route direct)",
        "cold:",
        "  wall to first frame: median 40.0 \u00B7 p90 40.0 \u00B7 max 40.0 ms \u00B7 1 of 2 over 33 ms",
        "  main-thread CPU     : median 30.0 \u00B7 p90 30.0 \u00B7 max 30.0 ms \u00B7 2 of 2 over 16 ms",
        "  CPU in first 100 ms : median 31.0 \u00B7 p90 31.0 \u00B7 max 31.0 ms \u00B7 2 of 2 over 16 ms",
        "  1 switches drew no frame within 1 s (counted as ~1 s wall)",
        "  phase medians (wall/CPU ms): router 2.0/1.0 \u00B7 build nan/nan \u00B7 layout nan/nan \u00B7 display "
        "nan/nan \u00B7 commit 40.0/30.0",
        "back:",
        "  wall to first frame: n/a",
        "  main-thread CPU     : n/a",
        "  CPU in first 100 ms : n/a",
        "warm:",
        "  wall to first frame: median 5.0 \u00B7 p90 5.0 \u00B7 max 5.0 ms \u00B7 0 of 1 over 33 ms",
        "  main-thread CPU     : median 2.5 \u00B7 p90 2.5 \u00B7 max 2.5 ms \u00B7 0 of 1 over 16 ms",
        "  CPU in first 100 ms : median 3.5 \u00B7 p90 3.5 \u00B7 max 3.5 ms \u00B7 0 of 1 over 16 ms",
        "  phase medians (wall/CPU ms): router nan/nan \u00B7 build nan/nan \u00B7 layout nan/nan \u00B7 display "
        "nan/nan \u00B7 commit 5.0/2.5",
        "home:",
        "  wall to first frame: n/a",
        "  main-thread CPU     : n/a",
        "  CPU in first 100 ms : n/a",
        "slowest (cold wall):",
        "    40.0 ms wall   20.0 ms CPU  JSON Formatter (back nan / warm 2.5 ms CPU)",
        "    10.0 ms wall   30.0 ms CPU  JSON Schema Validator (back nan / warm nan ms CPU)",
        "top 15 by CPU (cold), CPU per phase:",
        // A raw value of more than 22 characters is kept whole.
        "   30.0 ms CPU    10.0 ms wall  jsonSchemaValidate     router \u2013 \u00B7 build \u2013 \u00B7 layout \u2013 "
        "\u00B7 display \u2013 \u00B7 commit 30.0",
        "   20.0 ms CPU    40.0 ms wall  json                   router 1.0 \u00B7 build \u2013 \u00B7 layout \u2013 "
        "\u00B7 display \u2013 \u00B7 commit 20.0",
        "not routed (excluded): hop",
        "notes:",
        "  a note",
    };
    // The sizes must agree before the loop, which indexes both lists by the same number.
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
}

// A stand-in main window: a probe and a selection; switching to another
// tool times it as the window shell does and marks the router.
struct FakeWindow {
    // The timing object is held by reference and must outlive the window, so the tests declare
    // their Harness first. The widget has to be shown because Qt does not paint a hidden one, and
    // without painting there is no frame to time.
    explicit FakeWindow(ToolSwitchTiming& timing, bool routes) : timing(timing), routes(routes) {
        widget.resize(160, 100);
        new SwitchFrameProbe(timing, &widget);
        widget.show();
    }
    void select(std::optional<Tool> tool) {
        // A window that does not route returns before timing.begin, so the benchmark sees no
        // switch at all. Choosing the tool already shown does the same, and so does going home at
        // the start, when shown is still empty.
        if (!routes || tool == shown) return;
        shown = tool;
        // The switch must have begun before a phase of it can be marked. update() only asks for a
        // repaint, so the frame is drawn later, from the event loop.
        timing.begin(tool);
        timing.mark(SwitchPhase::router, SwitchMarkFilter::of(tool));
        widget.update();
    }
    ToolSwitchTiming& timing;
    bool routes;
    QWidget widget;
    std::optional<Tool> shown;
};

// Members are destroyed in reverse order, so the folder outlives the settings file kept in it. The
// benchmark uses the defaults, the timing and the print function from here, so a Harness has to be
// declared before its Benchmark.
struct Harness {
    QTemporaryDir dir;
    std::unique_ptr<vantrell::VantrellDefaults> defaults;
    ToolSwitchTiming timing{SwitchClock::system(), true};
    QStringList printed;

    explicit Harness(const QString& route) {
        defaults = std::make_unique<vantrell::VantrellDefaults>(
            std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat));
        defaults->setValue(QStringLiteral("TinkerdeskSwitchBenchmark"), true);
        defaults->setValue(QStringLiteral("TinkerdeskSwitchBenchmarkRoute"), route);
    }
    Benchmark::Options options() {
        Benchmark::Options options;
        options.tools = {Tool::json, Tool::yaml, Tool::hash};
        options.pacing = {1'000'000, 1'000'000, 5'000'000, 1'000'000};
        options.print = [this](const QString& text) { printed << text; };
        options.csvFolder = dir.path();
        // Termination is switched off because the test goes on to check the results after the run.
        options.terminate = false;
        return options;
    }
    // The signal is connected before the start, so the end of the run cannot be missed. The loop
    // also ends after 20 seconds, so a return from here does not prove that the run finished; the
    // direct test asserts that first.
    void runToEnd(Benchmark& benchmark) {
        QEventLoop loop;
        QObject::connect(&benchmark, &Benchmark::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        benchmark.startIfRequested();
        loop.exec();
    }
};

TEST(ToolSwitchBenchmarkRun, TheDirectRouteMeasuresEveryToolColdBackAndWarmAndWritesItsCSV) {
    Harness harness(QStringLiteral("direct"));
    FakeWindow window(harness.timing, true);
    Benchmark benchmark(*harness.defaults, harness.timing, harness.options());
    benchmark.registerMainView([&](std::optional<Tool> tool) { window.select(tool); }, &window.widget);
    harness.runToEnd(benchmark);
    ASSERT_FALSE(benchmark.isRunning());
    EXPECT_EQ(benchmark.data().cold.size(), 3u);
    EXPECT_EQ(benchmark.data().back.size(), 3u);
    EXPECT_EQ(benchmark.data().warm.size(), 3u);
    // The direct route goes from tool to tool, so no home switch is recorded.
    EXPECT_TRUE(benchmark.data().home.empty());
    EXPECT_TRUE(benchmark.data().unrouted.isEmpty());
    for (const auto& [tool, r] : benchmark.data().cold) {
        EXPECT_TRUE(r.sample.routed);
        EXPECT_GE(r.cpu100Ms, r.sample.cpuMs);
    }
    // One print holds the whole report and the other the path of the CSV.
    ASSERT_EQ(harness.printed.size(), 2);
    EXPECT_TRUE(harness.printed[0].startsWith(QStringLiteral("Tinkerdesk tool-switch benchmark (3 tools; ")));
    EXPECT_TRUE(harness.printed[0].contains(QStringLiteral("; route direct)")));
    const QString csvPath = harness.dir.filePath(QStringLiteral("tinkerdesk-switch-benchmark-static-direct.csv"));
    EXPECT_EQ(harness.printed[1], QStringLiteral("CSV: ") + csvPath);
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // One line feed ends the header and one ends each of the three tools' rows.
    EXPECT_EQ(csv.readAll().count('\n'), 4);

    // Once per process: asking again starts nothing.
    benchmark.startIfRequested();
    EXPECT_FALSE(benchmark.isRunning());
}

TEST(ToolSwitchBenchmarkRun, AnyOtherRouteGoesHomeAndThreeUnroutedSwitchesAbort) {
    // The capital letter is deliberate: only the exact word "direct" selects that route, and any
    // other text means home.
    Harness harness(QStringLiteral("Direct"));
    FakeWindow window(harness.timing, false);  // a window that never routes
    Benchmark benchmark(*harness.defaults, harness.timing, harness.options());
    benchmark.registerMainView([&](std::optional<Tool> tool) { window.select(tool); });
    harness.runToEnd(benchmark);
    ASSERT_EQ(harness.printed.size(), 2);
    const QString report = harness.printed[0];
    EXPECT_TRUE(report.contains(QStringLiteral("; route home)")));
    // Four names are listed although three in a row abort: the home switch that follows json back
    // is still made and recorded. The run then stops before yaml, as the check below shows.
    EXPECT_TRUE(report.contains(QStringLiteral("not routed (excluded): json cold, home, json back, home")));
    EXPECT_TRUE(report.contains(QStringLiteral(
        "  ABORTED after 3 un-routed switches in a row: the rows after this point would measure nothing.")));
    EXPECT_FALSE(report.contains(QStringLiteral("yaml cold")));
    EXPECT_TRUE(benchmark.data().cold.empty());
}

TEST(ToolSwitchBenchmarkRun, WithoutAMainWindowEveryMeasurementIsNotedAndTheRunStillReports) {
    Harness harness(QStringLiteral("direct"));
    Benchmark::Options options = harness.options();
    // One tool is enough here, and it keeps the number of expected notes small.
    options.tools = {Tool::json};
    Benchmark benchmark(*harness.defaults, harness.timing, options);
    harness.runToEnd(benchmark);
    ASSERT_EQ(harness.printed.size(), 2);
    // All five measurements are tried and noted. They do not abort the run as three unrouted
    // switches would, because a measurement without a result is not counted as unrouted.
    EXPECT_EQ(benchmark.notes().size(), 5);  // the warm-up, cold, hop, back and warm switches
    EXPECT_TRUE(benchmark.notes().first().startsWith(QStringLiteral("no main window registered \u2014 active=")));
    EXPECT_TRUE(harness.printed[0].contains(QStringLiteral("  wall to first frame: n/a")));
}

TEST(ToolSwitchBenchmarkRun, NothingHappensWithoutTheBenchmarkSwitch) {
    Harness harness(QStringLiteral("direct"));
    // Overrides the true set by the Harness constructor, and does so before the benchmark is made.
    harness.defaults->setValue(QStringLiteral("TinkerdeskSwitchBenchmark"), false);
    Benchmark benchmark(*harness.defaults, harness.timing, harness.options());
    benchmark.registerMainView([](std::optional<Tool>) {});
    // Called directly and not through runToEnd: with no run there is no finished signal, and the
    // loop would wait its full 20 seconds.
    benchmark.startIfRequested();
    EXPECT_EQ(benchmark.generation(), 0);
    EXPECT_FALSE(benchmark.hasStarted());
}

}  // namespace
}  // namespace tinkerdesk
