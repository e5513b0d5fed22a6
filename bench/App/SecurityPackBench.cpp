// The security pack's screens, measured as the user meets them (wall-clock,
// GUI thread; run with QT_QPA_PLATFORM=offscreen):
// - Punycode: 2,000 lines of bare domains converted and on screen once the
//   quiet period is over: the engine's run and the screen's refresh with
//   its result. bench/punycode_compare.sh sets the domains file
//   (TINKERDESK_PUNYCODE_LINES) and times idn2 --no-tr46 on the same lines;
// - a switch of a main window to each screen until its first frame is drawn
//   (cold and warm).

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/SecurityPack/SecurityPackScreens.h"
#include "Tinkerdesk/SecurityPack/SecurityPunycodeModel.h"
#include "Tinkerdesk/SecurityPack/SecurityPunycodeView.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// The comparison script's file, else the same kind of lines made here: bare
// domains, most with a label outside ASCII.
QString punycodeLines() {
    if (const QByteArray path = qgetenv("TINKERDESK_PUNYCODE_LINES"); !path.isEmpty()) {
        QFile file(QString::fromLocal8Bit(path));
        if (file.open(QIODevice::ReadOnly)) return QString::fromUtf8(file.readAll());
    }
    static const char* const stems[] = {"bücher", "münchen", "日本語", "пример", "straße", "café", "ascii"};
    static const char* const tops[] = {"example", "de", "jp", "рф", "com"};
    QString text;
    for (int i = 0; i < 2000; ++i) {
        text += QString::fromUtf8(stems[i % 7]) + QString::number(i) + QLatin1Char('.') +
                QString::fromUtf8(tops[i % 5]) + QLatin1Char('\n');
    }
    return text;
}

// paint: a repaint of the whole screen, else only what the result's own
// updates ask for, as the window draws it.
void punycodeShown(benchmark::State& bench, bool paint) {
    AppBenchSupport::ScratchModel scratch;
    PackStates& packs = scratch.packs;
    const QString lines = punycodeLines();
    std::unique_ptr<QWidget> screen(makeSecurityPackScreen(Tool::punycode, packs));
    auto* view = qobject_cast<SecurityPunycodeView*>(screen.get());
    if (!view) {
        bench.SkipWithError("no Punycode screen");
        return;
    }
    view->resize(1100, 720);
    view->show();
    SecurityPunycodeModel& state = view->state();
    state.base().setInput(lines);
    AppBenchSupport::spinUntil([&] { return !view->live().task().isPending(); }, std::chrono::seconds(10));
    std::vector<double> times;
    std::vector<double> engine;
    for (auto _ : bench) {
        const auto from = Clock::now();
        PunycodeResult result = SecurityPunycodeModel::compute(state.inputs());
        engine.push_back(since(from));
        state.setOutput(std::move(result));
        if (paint) view->repaint();
        else QCoreApplication::processEvents();
        const double ms = since(from);
        bench.SetIterationTime(ms / 1000);
        times.push_back(ms);
        // A fresh result each time: the screen shows it as new.
        state.setOutput({});
        QCoreApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    std::sort(engine.begin(), engine.end());
    bench.counters["engine_ms"] = engine[engine.size() / 2];
    bench.counters["median_ms"] = times[times.size() / 2];
    bench.counters["lines"] = static_cast<double>(lines.count(QLatin1Char('\n')));
    screen.reset();
    LiveComputePool::shared().waitForDone();
}

void BM_Punycode2000LinesShown(benchmark::State& bench) { punycodeShown(bench, false); }
void BM_Punycode2000LinesRepainted(benchmark::State& bench) { punycodeShown(bench, true); }

void switchTo(benchmark::State& bench, Tool tool) {
    AppBenchSupport::ScratchModel scratch;
    if (const auto found = sample(tool)) scratch.packs.state(tool).setInput(QString::fromStdString(found->input));
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, tool);
}

void BM_PunycodeScreenFirstFrame(benchmark::State& bench) { switchTo(bench, Tool::punycode); }
void BM_BaseNScreenFirstFrame(benchmark::State& bench) { switchTo(bench, Tool::baseN); }
void BM_HTTPScreenFirstFrame(benchmark::State& bench) { switchTo(bench, Tool::httpStatus); }

}  // namespace

BENCHMARK(BM_Punycode2000LinesShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_Punycode2000LinesRepainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_PunycodeScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_BaseNScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_HTTPScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
