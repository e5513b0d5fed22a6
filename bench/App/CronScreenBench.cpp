// The cron explainer, measured as the user meets it (wall-clock, GUI thread;
// run with QT_QPA_PLATFORM=offscreen):
// - a keystroke until the screen is refreshed and drawn again, with 25 runs
//   of "*/15 9-17 * * 1-5" (goal: 4 ms);
// - a schedule that never fires ("0 0 31 2 *"), whose search looks at the
//   whole window of about thirty years (goal: 16 ms);
// - a switch of a main window to the screen until its first frame is drawn,
//   cold and warm (goal: median 16 ms, 90th percentile 33 ms);
// - the engine's 25 runs of "*/15 9-17 * * 1-5", parse included, against
//   python3-croniter's get_next loop over the same expression and start,
//   timed inside its own interpreter; the two lists of times must be equal
//   (goal: at most 0.2 of croniter's time). The python3 on PATH must have
//   croniter (scripts/setup installs the distribution's package).

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Cron/CronState.h"
#include "Tinkerdesk/Cron/CronToolView.h"
#include "TinkerdeskKit/Text/CronTool.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

constexpr const char* weekdaySchedule = "*/15 9-17 * * 1-5";
// Monday 23 March 2026, 14:07:30 UTC.
constexpr std::int64_t start = 1774274850;

double since(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

struct CronScreen {
    CronState state;
    std::unique_ptr<CronToolView> view;

    CronScreen() {
        state.setRunCount(25);
        view = std::make_unique<CronToolView>(state);
        view->resize(900, 800);
        view->show();
        QCoreApplication::processEvents();
    }
};

// Each keystroke adds or takes away a trailing space: a new input that the
// engine reads as the same schedule, so every round does the whole work.
void keystrokes(benchmark::State& bench, const QString& input) {
    CronScreen s;
    bool spaced = false;
    for (auto _ : bench) {
        spaced = !spaced;
        const auto from = Clock::now();
        s.state.setInput(spaced ? input + QLatin1Char(' ') : input);
        s.view->repaint();
        bench.SetIterationTime(since(from) / 1000);
    }
    bench.counters["runs"] = static_cast<double>(s.view->shownRuns().size());
}

void BM_CronKeystroke25Runs(benchmark::State& bench) { keystrokes(bench, QString::fromLatin1(weekdaySchedule)); }
void BM_CronKeystrokeNeverFires(benchmark::State& bench) { keystrokes(bench, QStringLiteral("0 0 31 2 *")); }

void BM_CronScreenFirstFrame(benchmark::State& bench) {
    AppBenchSupport::ScratchModel scratch;
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, Tool::cron);
}

// croniter's time for one round (construction and 25 get_next calls) in
// microseconds, and the run times it found, from one python3 process.
const char* croniterScript = R"(
import datetime, sys, time
from croniter import croniter
expression, start = sys.argv[1], int(sys.argv[2])
begin = datetime.datetime.fromtimestamp(start, datetime.timezone.utc)
def rounds():
    it = croniter(expression, begin)
    return [int(it.get_next(float)) for _ in range(25)]
runs = rounds()
best = None
for _ in range(7):
    n = 200
    t0 = time.perf_counter()
    for _ in range(n):
        rounds()
    each = (time.perf_counter() - t0) / n * 1e6
    best = each if best is None else min(best, each)
print(best)
print(" ".join(str(r) for r in runs))
)";

void BM_CronEngineAgainstCroniter(benchmark::State& bench) {
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(croniterScript),
                                            QString::fromLatin1(weekdaySchedule), QString::number(start)});
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        bench.SkipWithError("python3 with croniter did not run");
        return;
    }
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'));
    if (lines.size() < 2) {
        bench.SkipWithError("croniter printed nothing");
        return;
    }
    const double croniterMicros = lines[0].toDouble();
    std::vector<std::int64_t> expected;
    for (const QString& word : lines[1].split(QLatin1Char(' '), Qt::SkipEmptyParts)) expected.push_back(word.toLongLong());

    const TimeZone utc = TimeZone::utc();
    const auto after = std::chrono::system_clock::from_time_t(start);
    const auto engineRuns = CronTool::nextRuns(weekdaySchedule, after, 25, utc);
    if (!engineRuns) {
        bench.SkipWithError("the engine does not read the schedule");
        return;
    }
    std::vector<std::int64_t> found;
    for (const auto run : *engineRuns) found.push_back(run.time_since_epoch().count());
    if (found != expected) {
        bench.SkipWithError("the engine's runs differ from croniter's");
        return;
    }
    std::vector<double> times;
    for (auto _ : bench) {
        const auto from = Clock::now();
        auto runs = CronTool::nextRuns(weekdaySchedule, after, 25, utc);
        benchmark::DoNotOptimize(runs);
        const double ms = since(from);
        bench.SetIterationTime(ms / 1000);
        times.push_back(ms * 1000);
    }
    std::sort(times.begin(), times.end());
    const double engineMicros = times[times.size() / 2];
    bench.counters["engine_us"] = engineMicros;
    bench.counters["croniter_us"] = croniterMicros;
    bench.counters["ratio"] = engineMicros / croniterMicros;
}

}  // namespace

BENCHMARK(BM_CronKeystroke25Runs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_CronKeystrokeNeverFires)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_CronScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_CronEngineAgainstCroniter)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
