// The quick panel's hot key, measured as the user meets it (wall-clock, GUI
// thread; run with QT_QPA_PLATFORM=offscreen), with JSON on the clipboard:
// - the handler: from the call to show() until it returns (the evaluation
//   and the detection go to the pool);
// - shown: from the same call until the panel is on screen with its card
//   drawn, over 32,000 bytes and over 1 MB;
// - the GUI thread's longest stall meanwhile (counter "stall_ms"), which must
//   stay under a frame.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <chrono>
#include <string>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/QuickPanel/QuickPanelController.h"
#include "Tinkerdesk/QuickPanel/QuickPanelView.h"
#include "Tinkerdesk/QuickPanel/QuickPanelWindow.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

// Another program's copy of the text.
void putOnClipboard(std::size_t bytes) {
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(AppBenchSupport::jsonRecords(bytes)));
    QGuiApplication::clipboard()->setMimeData(data);
}

QuickPanelController& controller() { return QuickPanelController::shared(); }

// Hides the panel and lets whatever is still under way end, untimed.
void reset() {
    controller().hide();
    LiveComputePool::shared().waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Shows the panel and returns once its card is drawn; false when it never came.
bool showAndWait() {
    bool presented = false;
    const auto connection = QObject::connect(&controller(), &QuickPanelController::presented, [&] { presented = true; });
    controller().show();
    const bool arrived = AppBenchSupport::spinUntil([&] { return presented; }, std::chrono::seconds(10));
    QObject::disconnect(connection);
    if (arrived) controller().panel()->repaint();
    return arrived;
}

void BM_QuickPanelHotKeyHandler(benchmark::State& bench) {
    putOnClipboard(1'000'000);
    // The first presentation makes the window; later ones reuse it.
    showAndWait();
    reset();
    for (auto _ : bench) {
        const auto start = Clock::now();
        controller().show();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        bench.PauseTiming();
        AppBenchSupport::spinUntil([] { return controller().isVisible(); }, std::chrono::seconds(10));
        reset();
        bench.ResumeTiming();
    }
}

void BM_QuickPanelShown(benchmark::State& bench) {
    putOnClipboard(std::size_t(bench.range(0)));
    showAndWait();
    reset();
    AppBenchSupport::StallProbe probe;
    double stall = 0;
    for (auto _ : bench) {
        probe.reset();
        const auto start = Clock::now();
        if (!showAndWait()) {
            bench.SkipWithError("the panel never showed");
            break;
        }
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        stall = std::max(stall, probe.longest());
        bench.PauseTiming();
        reset();
        bench.ResumeTiming();
    }
    bench.counters["stall_ms"] = stall;
}

}  // namespace

BENCHMARK(BM_QuickPanelHotKeyHandler)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_QuickPanelShown)->Arg(32'000)->Arg(1'000'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
