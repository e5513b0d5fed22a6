// The semantic version and random picker screens, measured as the user meets
// them (wall-clock; run with QT_QPA_PLATFORM=offscreen):
// - the check of a megabyte of versions: the analysis alone as the pool runs
//   it, and from a keystroke in the range field to the delivered result
//   drawn, less the 150 ms quiet period of a large input;
// - the 10,000 rows of that check shown: the result handed to the screen
//   until the screen is drawn again (GUI thread);
// - a draw of the random picker over a megabyte list (GUI thread, the
//   system's secure source);
// - a switch of a main window to either screen until its first frame is
//   drawn: the first switch and the kept screen's warm ones.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/MiscPack/MiscPackScreens.h"
#include "Tinkerdesk/MiscPack/MiscRandomPickerView.h"
#include "Tinkerdesk/MiscPack/MiscSemverState.h"
#include "Tinkerdesk/MiscPack/MiscSemverView.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

// A megabyte of versions: releases, pre-releases with build metadata and a
// sprinkling of lines that are no version, a line each. The analysis reads
// the first 10,000.
QString megabyteOfVersions() {
    QString text;
    for (int i = 0; text.size() < 1'000'000; ++i) {
        switch (i % 10) {
            case 3: text += QStringLiteral("%1.%2.0-beta.%3+build.%4\n").arg(i % 9).arg(i % 13).arg(i % 5).arg(i); break;
            case 7: text += QStringLiteral("v%1.x\n").arg(i); break;
            default: text += QStringLiteral("%1.%2.%3\n").arg(i % 9).arg(i % 13).arg(i % 101); break;
        }
    }
    return text;
}

void report(benchmark::State& bench, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    if (times.empty()) return;
    bench.counters["median_ms"] = times[times.size() / 2];
    bench.counters["p90_ms"] = times[std::min(times.size() - 1, times.size() * 9 / 10)];
    bench.counters["max_ms"] = times.back();
}

void BM_SemverAnalysisOfAMegabyte(benchmark::State& bench) {
    const QString versions = megabyteOfVersions();
    std::vector<double> times;
    for (auto _ : bench) {
        const auto start = Clock::now();
        // What the check's compute does on the pool: encode, then analyse.
        SemverTool::ListResult result = SemverTool::analyze(LiveUTF8::utf8(versions), "^1.2 || >=5.0.0-0",
                                                            SemverRangeFlavor::npm, false, false);
        benchmark::DoNotOptimize(result);
        const double ms = AppBenchSupport::msSince(start);
        bench.SetIterationTime(ms / 1000);
        times.push_back(ms);
    }
    report(bench, std::move(times));
}

struct SemverScreen {
    AppBenchSupport::ScratchSettings store;
    PackStates states;
    std::unique_ptr<QWidget> view;
    MiscSemverView* screen = nullptr;
    SemverScreen() {
        view.reset(makeMiscPackScreen(Tool::semver, states, store.defaults));
        screen = qobject_cast<MiscSemverView*>(view.get());
        view->resize(1000, 700);
        view->show();
        QCoreApplication::processEvents();
    }
    PackToolState& io() { return states.state(Tool::semver); }
    MiscSemverState& ui() { return states.custom<MiscSemverState>(Tool::semver); }
};

// From a keystroke in the range field over a megabyte of versions to the
// delivered result on screen, less the quiet period of the large input.
void BM_SemverCheckAfterTheWait(benchmark::State& bench) {
    SemverScreen s;
    s.io().setInput(megabyteOfVersions());
    AppBenchSupport::spinUntil([&] { return s.ui().resultRevision() > 0 && !s.screen->working(); },
                               std::chrono::seconds(20));
    const QString ranges[2] = {QStringLiteral("^1.2 || >=5.0.0-0"), QStringLiteral("^1.2 || >=5.0.0-")};
    std::vector<double> times;
    int i = 0;
    for (auto _ : bench) {
        const quint64 before = s.ui().resultRevision();
        const auto start = Clock::now();
        s.io().setSecondary(ranges[i++ % 2]);
        AppBenchSupport::spinUntil([&] { return s.ui().resultRevision() != before; }, std::chrono::seconds(20));
        s.view->repaint();
        const double ms = AppBenchSupport::msSince(start) - double(liveComputeQuietPeriod.count());
        bench.SetIterationTime(std::max(ms, 0.0) / 1000);
        times.push_back(ms);
    }
    report(bench, std::move(times));
}

// The 10,000 rows of a check handed to the screen until it is drawn again.
void BM_SemverTenThousandRowsShown(benchmark::State& bench) {
    SemverScreen s;
    const std::string versions = LiveUTF8::utf8(megabyteOfVersions());
    const SemverTool::ListResult results[2] = {
        SemverTool::analyze(versions, "^1.2", SemverRangeFlavor::npm, false, false),
        SemverTool::analyze(versions, "^1.2", SemverRangeFlavor::npm, false, true)};
    std::vector<double> times;
    int i = 0;
    for (auto _ : bench) {
        SemverTool::ListResult copy = results[i++ % 2];
        const auto start = Clock::now();
        s.ui().setResult(std::move(copy));
        s.view->repaint();
        const double ms = AppBenchSupport::msSince(start);
        bench.SetIterationTime(ms / 1000);
        times.push_back(ms);
    }
    bench.counters["rows"] = static_cast<double>(results[0].entries.size());
    report(bench, std::move(times));
}

// A pick of three from a megabyte list, drawn from the secure source.
void BM_RandomPickFromAMegabyteList(benchmark::State& bench) {
    AppBenchSupport::ScratchSettings store;
    PackStates states;
    std::unique_ptr<QWidget> view(makeMiscPackScreen(Tool::randomPicker, states, store.defaults));
    auto* screen = qobject_cast<MiscRandomPickerView*>(view.get());
    view->resize(1000, 700);
    view->show();
    QCoreApplication::processEvents();
    QString list;
    for (int i = 0; list.size() < 1'000'000; ++i) list += QStringLiteral("participant %1\n").arg(i);
    states.state(Tool::randomPicker).setInput(list);
    screen->setMode(MiscRandomMode::list);
    states.custom<MiscRandomState>(Tool::randomPicker).setPickCount(3);
    std::vector<double> times;
    for (auto _ : bench) {
        const auto start = Clock::now();
        screen->run();
        view->repaint();
        const double ms = AppBenchSupport::msSince(start);
        bench.SetIterationTime(ms / 1000);
        times.push_back(ms);
    }
    report(bench, std::move(times));
}

void BM_SemverScreenFirstFrame(benchmark::State& bench) {
    AppBenchSupport::ScratchModel scratch;
    scratch.packs.state(Tool::semver).setInput(QStringLiteral("1.0.0\n1.4.2\n2.0.0-beta.1\nnope"));
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, Tool::semver);
}

void BM_RandomPickerScreenFirstFrame(benchmark::State& bench) {
    AppBenchSupport::ScratchModel scratch;
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, Tool::randomPicker);
}

}  // namespace

BENCHMARK(BM_SemverAnalysisOfAMegabyte)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SemverCheckAfterTheWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_SemverTenThousandRowsShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_RandomPickFromAMegabyteList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SemverScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_RandomPickerScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
