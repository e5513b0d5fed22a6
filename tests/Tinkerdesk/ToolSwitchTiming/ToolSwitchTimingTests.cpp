/*
 * Drives the timing of a switch between tools, from its start through its phase marks to the
 * sample given to the completion. The order is the same in each run: begin opens a pending switch,
 * mark stamps phases on it, and the first eventLoopWillWait after a draw mark closes it and hands
 * out the sample. Tests of exact durations move a fake clock by hand and report the waits
 * themselves, while the last one uses the system clock, a real window and a running event loop.
 * The log line, the stored settings and the marker on a screen are checked around that core.
 */
#include "Tinkerdesk/ToolSwitchTiming/ToolSwitchTiming.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <memory>
#include <vector>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/ToolSwitchTiming/SwitchFrameProbe.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// One millisecond in nanoseconds, the unit of both clocks.
constexpr std::uint64_t ms = 1'000'000;

// Clocks the test moves by hand: wall and CPU time in nanoseconds.
struct FakeClock {
    // The two clocks start at different values other than zero, 1000 ms and 50 ms, so a sample
    // that mixed them up or reported times from zero would show.
    std::shared_ptr<std::uint64_t> wall = std::make_shared<std::uint64_t>(1'000 * ms);
    std::shared_ptr<std::uint64_t> cpu = std::make_shared<std::uint64_t>(50 * ms);

    // The lambdas hold copies of the shared pointers, so a clock handed out earlier still sees
    // later calls of advance.
    SwitchClock clock() const {
        return SwitchClock{[w = wall] { return *w; }, [c = cpu] { return *c; }};
    }
    // Wall and CPU time move by separate amounts, which lets a test tell in the sample which clock
    // a number came from.
    void advance(std::uint64_t wallNs, std::uint64_t cpuNs) {
        *wall += wallNs;
        *cpu += cpuNs;
    }
};

TEST(SwitchPhase, RawValuesAndLabels) {
    EXPECT_EQ(switchPhaseFromRawValue(0), SwitchPhase::router);
    EXPECT_EQ(switchPhaseFromRawValue(3), SwitchPhase::draw);
    // Raw values run from 0 to 3. A value outside on either side gives no phase and is not clamped
    // to the nearest one.
    EXPECT_EQ(switchPhaseFromRawValue(4), std::nullopt);
    EXPECT_EQ(switchPhaseFromRawValue(-1), std::nullopt);
    std::vector<std::string_view> labels;
    // The labels follow the order of allSwitchPhases and differ from the enumerators in two
    // places: built reads "build" and draw reads "display".
    for (SwitchPhase phase : allSwitchPhases()) labels.push_back(label(phase));
    EXPECT_EQ(labels, (std::vector<std::string_view>{"router", "build", "layout", "display"}));
    // An end before the start counts as 0 ms. The times are unsigned, so a plain subtraction would
    // wrap to a huge number.
    EXPECT_EQ(elapsedMs(5 * ms, 3 * ms), 0.0);
    EXPECT_EQ(elapsedMs(3 * ms, 5 * ms + 500'000), 2.5);
}

TEST(ToolSwitchTiming, MarksCountOnlyForTheirSwitchOnceAndBuildAfterTheRouter) {
    // A pending value of nullopt stands for home. The marks are made in the order listed, and kept
    // must match the order in which phaseMarks is iterated.
    struct Case {
        std::optional<Tool> pending;
        std::vector<std::pair<SwitchPhase, SwitchMarkFilter>> marks;
        std::vector<SwitchPhase> kept;
    };
    const auto any = SwitchMarkFilter::any();
    const std::vector<Case> cases = {
        // Build and layout before the router leave no trace; draw does.
        {Tool::json, {{SwitchPhase::built, any}, {SwitchPhase::layout, any}, {SwitchPhase::draw, any}},
         {SwitchPhase::draw}},
        {Tool::json,
         {{SwitchPhase::router, SwitchMarkFilter::of(Tool::json)}, {SwitchPhase::built, any},
          {SwitchPhase::layout, any}},
         {SwitchPhase::router, SwitchPhase::built, SwitchPhase::layout}},
        // The router of another tool or of home does not count for a tool.
        {Tool::json,
         {{SwitchPhase::router, SwitchMarkFilter::of(Tool::yaml)}, {SwitchPhase::router, SwitchMarkFilter::of({})}},
         {}},
        // Home accepts only home's router mark.
        {std::nullopt,
         {{SwitchPhase::router, SwitchMarkFilter::of(Tool::json)}, {SwitchPhase::router, SwitchMarkFilter::of({})}},
         {SwitchPhase::router}},
    };
    // A new clock and timing for each case keep one case's marks out of the next. The trace adds
    // the case index to a failure.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        FakeClock clock;
        ToolSwitchTiming timing(clock.clock(), false);
        timing.begin(cases[i].pending);
        for (const auto& [phase, filter] : cases[i].marks) {
            clock.advance(ms, ms);
            timing.mark(phase, filter);
        }
        std::vector<SwitchPhase> kept;
        // No wait is reported in this loop, so the switch stays pending even in the case that has
        // drawn, and its marks can still be read.
        for (const auto& [phase, mark] : timing.pending()->phaseMarks) kept.push_back(phase);
        EXPECT_EQ(kept, cases[i].kept);
    }

    // The first mark of a phase wins.
    FakeClock clock;
    ToolSwitchTiming timing(clock.clock(), false);
    timing.begin(Tool::json);
    clock.advance(2 * ms, ms);
    timing.mark(SwitchPhase::router, SwitchMarkFilter::of(Tool::json));
    clock.advance(5 * ms, ms);
    timing.mark(SwitchPhase::router, SwitchMarkFilter::of(Tool::json));
    // The first router mark came at 1002 ms and the second at 1007 ms. Taking 5 ms off the present
    // time gives 1002, so the second mark changed nothing.
    EXPECT_EQ(timing.pending()->phaseMarks.at(SwitchPhase::router).uptimeNs, *clock.wall - 5 * ms);
    EXPECT_EQ(timing.pending()->name, QStringLiteral("JSON Formatter"));
    timing.begin(std::nullopt);
    EXPECT_EQ(timing.pending()->name, QStringLiteral("All Tools"));
}

// Time adds up from begin: router at 2 ms wall and 1 ms CPU, built at 5 and 4, draw at 10 and 6,
// the end at 11 and 7. Each phase is measured from the start of the switch, not from the phase
// before it.
TEST(ToolSwitchTiming, ASwitchEndsAtTheFirstWaitAfterItDrewWithPhasesFromItsStart) {
    FakeClock clock;
    ToolSwitchTiming timing(clock.clock(), false);
    std::vector<ToolSwitchSample> samples;
    // Collecting into a vector shows a completion that runs too early or twice, not just one that
    // is missing.
    timing.begin(Tool::hash, [&](const ToolSwitchSample& sample) { samples.push_back(sample); });
    EXPECT_TRUE(timing.isObservingEventLoop());
    clock.advance(2 * ms, 1 * ms);
    timing.mark(SwitchPhase::router, SwitchMarkFilter::of(Tool::hash));
    clock.advance(3 * ms, 3 * ms);
    timing.mark(SwitchPhase::built);
    timing.eventLoopWillWait();  // not drawn yet
    EXPECT_TRUE(samples.empty());
    clock.advance(5 * ms, 2 * ms);
    timing.mark(SwitchPhase::draw);
    clock.advance(1 * ms, 1 * ms);
    timing.eventLoopWillWait();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_FALSE(timing.pending());
    EXPECT_FALSE(timing.isObservingEventLoop());

    const ToolSwitchSample& sample = samples[0];
    EXPECT_DOUBLE_EQ(sample.wallMs, 11);
    EXPECT_DOUBLE_EQ(sample.cpuMs, 7);
    EXPECT_EQ(sample.commit, (SwitchSpan{sample.wallMs, sample.cpuMs}));
    // The draw time stops at the draw mark. The 1 ms between that mark and the wait counts only
    // towards the total of 11 ms.
    EXPECT_DOUBLE_EQ(sample.drawMs, 10);
    EXPECT_TRUE(sample.routed);
    EXPECT_FALSE(sample.timedOut);
    // Layout was never marked, so it has no entry at all rather than a span of zero.
    EXPECT_EQ(sample.phases.size(), 3u);
    EXPECT_EQ(sample.phases.at(SwitchPhase::router), (SwitchSpan{2, 1}));
    EXPECT_EQ(sample.phases.at(SwitchPhase::built), (SwitchSpan{5, 4}));
    EXPECT_EQ(sample.phases.at(SwitchPhase::draw), (SwitchSpan{10, 6}));
    // The two starts are raw clock readings, unlike the spans, which are relative to them.
    EXPECT_EQ(sample.startNs, 1'000 * ms);
    EXPECT_EQ(sample.cpuStartNs, 50 * ms);

    // With nothing pending, the next wait drops the observer.
    timing.begin(Tool::hash);
    timing.mark(SwitchPhase::draw);
    timing.eventLoopWillWait();
    EXPECT_FALSE(timing.isObservingEventLoop());
}

// The first switch starts at 1000 ms, the second replaces it at 1004 and the wait comes at 1010.
// The wall time is therefore 10 ms and not 6, and the CPU time 5 ms and not 3.
TEST(ToolSwitchTiming, ASupersedingSwitchKeepsTheFirstStartAndCompletions) {
    FakeClock clock;
    ToolSwitchTiming timing(clock.clock(), false);
    std::vector<std::pair<int, ToolSwitchSample>> samples;
    timing.begin(Tool::json, [&](const ToolSwitchSample& sample) { samples.push_back({1, sample}); });
    clock.advance(4 * ms, 2 * ms);
    timing.begin(Tool::yaml, [&](const ToolSwitchSample& sample) { samples.push_back({2, sample}); });
    EXPECT_EQ(timing.pending()->tool, Tool::yaml);
    clock.advance(6 * ms, 3 * ms);
    timing.mark(SwitchPhase::router, SwitchMarkFilter::of(Tool::json));  // the superseded tool
    // A draw mark is enough to end the switch, although its router mark was refused. That refusal
    // is why routed is false below.
    timing.mark(SwitchPhase::draw);
    timing.eventLoopWillWait();
    // One wait runs both completions, in the order of their begin calls and with the time since
    // the first start.
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].first, 1);
    EXPECT_EQ(samples[1].first, 2);
    EXPECT_DOUBLE_EQ(samples[0].second.wallMs, 10);
    EXPECT_DOUBLE_EQ(samples[0].second.cpuMs, 5);
    EXPECT_FALSE(samples[0].second.routed);
}

TEST(ToolSwitchTiming, ASwitchThatNeverDrawsTimesOutAfterASecond) {
    FakeClock clock;
    ToolSwitchTiming timing(clock.clock(), false);
    std::optional<ToolSwitchSample> sample;
    timing.begin(Tool::regex, [&](const ToolSwitchSample& s) { sample = s; });
    clock.advance(1'000 * ms, 3 * ms);
    timing.eventLoopWillWait();  // exactly one second is not late yet
    EXPECT_FALSE(sample);
    // The limit is checked when a wait is reported, so moving the clock alone ends nothing. At
    // 1002 ms the switch is past the limit of 1000.
    clock.advance(2 * ms, 0);
    timing.eventLoopWillWait();
    ASSERT_TRUE(sample);
    EXPECT_TRUE(sample->timedOut);
    // An undrawn switch has NaN as its draw time, which can't be mistaken for a draw at 0 ms. NaN
    // is unequal even to itself, hence isnan.
    EXPECT_TRUE(std::isnan(sample->drawMs));
    EXPECT_DOUBLE_EQ(sample->wallMs, 1002);
    // The line gets both additions: the budget, because 1002 is over 33 even though 3 is under 16,
    // and the tail for a switch that ended without a frame.
    EXPECT_EQ(switchLogLine(QStringLiteral("Regex"), *sample).text,
              QStringLiteral("Tool switch \u2192 Regex: 1002.0 ms wall, 3.0 ms CPU (budget 33 / 16 ms) \u2013 no frame"));
}

TEST(ToolSwitchTiming, LogLinesBreakingTheBudgetAreInfoTheOthersDebug) {
    struct Case {
        double wall;
        double cpu;
        bool info;
        const char* text;
    };
    // Exactly 33 and 16 ms are still within the budget, and breaking either limit is enough. The
    // last case prints 16.0 but is over, so the comparison must use the unrounded 16.04.
    const std::vector<Case> cases = {
        {20, 5, false, "Tool switch \u2192 JSON: 20.0 ms wall, 5.0 ms CPU"},
        {33, 16, false, "Tool switch \u2192 JSON: 33.0 ms wall, 16.0 ms CPU"},
        {40, 5, true, "Tool switch \u2192 JSON: 40.0 ms wall, 5.0 ms CPU (budget 33 / 16 ms)"},
        {20, 16.04, true, "Tool switch \u2192 JSON: 20.0 ms wall, 16.0 ms CPU (budget 33 / 16 ms)"},
    };
    for (const Case& c : cases) {
        ToolSwitchSample sample;
        sample.wallMs = c.wall;
        sample.cpuMs = c.cpu;
        const SwitchLogLine line = switchLogLine(QStringLiteral("JSON"), sample);
        EXPECT_EQ(line.info, c.info) << c.text;
        EXPECT_EQ(line.text, QString::fromUtf8(c.text));
    }
}

TEST(ToolSwitchSettings, KeepAliveScreensAreClampedAndEitherBenchmarkKeyEnablesPhases) {
    // Declared before the loop so that the folder outlives the settings files written into it.
    QTemporaryDir dir;
    struct Case {
        QVariantMap stored;
        int keepAlive;
        bool phases;
    };
    // The count is kept within 0 and 12: -3 becomes 0, 40 becomes 12 and 5 stays. Without stored
    // values it is 0 with phases off, and the text "YES" counts as true.
    const std::vector<Case> cases = {
        {{}, 0, false},
        {{{"TinkerdeskKeepAliveScreens", -3}}, 0, false},
        {{{"TinkerdeskKeepAliveScreens", 40}}, 12, false},
        {{{"TinkerdeskKeepAliveScreens", 5}, {"TinkerdeskSwitchPhases", true}}, 5, true},
        {{{"TinkerdeskSwitchBenchmark", "YES"}}, 0, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case writes to its own file, 0.ini, 1.ini and so on, so no stored value reaches the
        // next case.
        auto settings = std::make_unique<QSettings>(dir.filePath(QString::number(n++) + ".ini"), QSettings::IniFormat);
        vantrell::VantrellDefaults defaults(std::move(settings));
        for (auto it = c.stored.begin(); it != c.stored.end(); ++it) defaults.setValue(it.key(), it.value());
        const ToolSwitchSettings read = ToolSwitchSettings::read(defaults);
        EXPECT_EQ(read.keepAliveScreens, c.keepAlive);
        EXPECT_EQ(read.phasesEnabled, c.phases);
    }
}

TEST(SwitchPhaseMarker, MarksBuiltWhenShownAndLayoutAtTheFirstRealSize) {
    FakeClock clock;
    ToolSwitchTiming timing(clock.clock(), false);
    timing.begin(Tool::json);
    // The router has to be marked first, since built and layout are dropped until it is.
    timing.mark(SwitchPhase::router, SwitchMarkFilter::of(Tool::json));
    QWidget screen;
    screen.resize(0, 0);
    // Passing true for shown marks built during construction, before any event reaches the screen.
    auto* marker = new SwitchPhaseMarker(&screen, Tool::json, true, timing);
    EXPECT_TRUE(timing.pending()->phaseMarks.contains(SwitchPhase::built));
    screen.resize(300, 0);
    QCoreApplication::processEvents();
    // The screen is never shown, and Qt holds back resize events for hidden widgets, so the test
    // sends them itself. A size of 300 by 0 is not real yet; 300 by 200 is.
    QResizeEvent zero(QSize(300, 0), QSize(0, 0));
    QCoreApplication::sendEvent(&screen, &zero);
    EXPECT_FALSE(timing.pending()->phaseMarks.contains(SwitchPhase::layout));
    QResizeEvent real(QSize(300, 200), QSize(300, 0));
    QCoreApplication::sendEvent(&screen, &real);
    EXPECT_TRUE(timing.pending()->phaseMarks.contains(SwitchPhase::layout));
    EXPECT_FALSE(marker->isAwaitingFrame());

    // A kept screen shown again counts as built only for a routed switch.
    marker->update(Tool::json, false);
    // This supersedes the JSON switch, which is still pending. The marks start afresh, so the
    // built mark made earlier can't satisfy the checks below.
    timing.begin(Tool::yaml);
    marker->update(Tool::json, true);
    EXPECT_FALSE(timing.pending()->phaseMarks.contains(SwitchPhase::built));
    // Hiding the screen first makes the next update a new showing.
    marker->update(Tool::json, false);
    timing.mark(SwitchPhase::router, SwitchMarkFilter::of(Tool::yaml));
    // The marker belongs to JSON while YAML is pending, and built still counts. What decides is
    // the router mark made just before.
    marker->update(Tool::json, true);
    EXPECT_TRUE(timing.pending()->phaseMarks.contains(SwitchPhase::built));
}

// Counts the paint events of the widget it filters.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // Returning false passes the event on, so the window still paints itself.
        return false;
    }
};

TEST(SwitchFrameProbe, AWindowsNextFrameMarksTheSwitchDrawnAndTheEventLoopEndsIt) {
    // Lives outside the block below so that it can still be asked for its probes once the window
    // is gone.
    ToolSwitchTiming timing(SwitchClock::system(), true);
    std::optional<ToolSwitchSample> sample;
    {
        QWidget window;
        window.resize(200, 120);
        new SwitchFrameProbe(timing, &window);
        EXPECT_EQ(timing.probeCount(), 1);
        PaintCounter painted;
        window.installEventFilter(&painted);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The window's first frame is drawn before the switch begins, so that
        // only a frame of the switch's own can mark it drawn.
        ASSERT_TRUE(QTest::qWaitFor([&] { return painted.paints > 0; }, 2000));
        deliverPostedEvents();

        // The test makes no marks of its own from here on, so the draw mark has to come through
        // the probe.
        timing.begin(Tool::json, [&](const ToolSwitchSample& s) { sample = s; });
        // Only a waiting event loop ends a switch.
        QEventLoop loop;
        // If the switch never finishes, the loop still ends after two seconds and the missing
        // sample fails the test instead of hanging it.
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        // Connecting after begin misses nothing, because no event loop runs in between.
        QObject::connect(&timing, &ToolSwitchTiming::switchFinished, &loop, &QEventLoop::quit);
        loop.exec();
        ASSERT_TRUE(sample);
        EXPECT_FALSE(sample->timedOut);
        EXPECT_FALSE(sample->routed);
        EXPECT_FALSE(std::isnan(sample->drawMs));
        EXPECT_FALSE(timing.isObservingEventLoop());
    }
    // Destroying the window took its probe along, and the probe signed itself off from the timing.
    EXPECT_EQ(timing.probeCount(), 0);
}

}  // namespace
}  // namespace tinkerdesk
