// The Unix permissions screen, measured as the user meets it (wall-clock,
// GUI thread; run with QT_QPA_PLATFORM=offscreen):
// - a keystroke in the mode field until the screen is drawn again: the mode
//   is parsed in refresh() and every view updated in place, so this is the
//   whole cost of a keystroke; once over modes that parse, once over texts
//   that alternate between a mode and no mode (the main area switches);
// - a keystroke in the umask field;
// - a switch of a main window to the screen until its first frame is drawn:
//   the first switch and the kept screen's warm ones, and cold switches in
//   a new window each time.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Permissions/PermissionsState.h"
#include "Tinkerdesk/Permissions/PermissionsToolView.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

using Store = AppBenchSupport::ScratchSettings;

struct PermissionsScreen {
    PermissionsState state;
    std::unique_ptr<PermissionsToolView> view;

    PermissionsScreen() {
        view = std::make_unique<PermissionsToolView>(state);
        view->resize(900, 600);
        view->show();
        QCoreApplication::processEvents();
    }
};

// Each keystroke is one write of the state, as the field's edit makes it;
// the view is drawn before the clock stops.
void keystrokes(benchmark::State& bench, void (PermissionsState::*set)(const QString&), const std::vector<QString>& texts) {
    PermissionsScreen s;
    std::size_t i = 0;
    std::vector<double> times;
    double refreshed = 0;
    for (auto _ : bench) {
        const QString& text = texts[i++ % texts.size()];
        const auto start = Clock::now();
        (s.state.*set)(text);
        refreshed += AppBenchSupport::msSince(start);
        s.view->repaint();
        const double ms = AppBenchSupport::msSince(start);
        bench.SetIterationTime(ms / 1000);
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    if (times.empty()) return;
    bench.counters["p90_ms"] = times[std::min(times.size() - 1, times.size() * 9 / 10)];
    bench.counters["max_ms"] = times.back();
    // The share before drawing: the parse and the views' updates.
    bench.counters["refresh_ms"] = refreshed / static_cast<double>(times.size());
}

void BM_PermissionsKeystrokeModes(benchmark::State& bench) {
    keystrokes(bench, &PermissionsState::setInput,
               {QStringLiteral("7"), QStringLiteral("75"), QStringLiteral("755"), QStringLiteral("4755"),
                QStringLiteral("u+x"), QStringLiteral("u+x,g-w"), QStringLiteral("-rwxr-x---"),
                QStringLiteral("chmod 2775")});
}

void BM_PermissionsKeystrokeValidAndInvalid(benchmark::State& bench) {
    keystrokes(bench, &PermissionsState::setInput,
               {QStringLiteral("755"), QStringLiteral("7558"), QStringLiteral("u+x"), QStringLiteral("u+q"),
                QStringLiteral("rwxr-xr-x"), QStringLiteral("rwxr-xr-q")});
}

void BM_PermissionsKeystrokeUmask(benchmark::State& bench) {
    keystrokes(bench, &PermissionsState::setUmask,
               {QStringLiteral("0"), QStringLiteral("02"), QStringLiteral("027"), QStringLiteral("0278"),
                QStringLiteral("umask 077")});
}

void BM_PermissionsScreenFirstFrame(benchmark::State& bench) {
    AppBenchSupport::ScratchModel scratch;
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, Tool::permissions);
}

// Cold every time: a new model and window for each switch, so the screen is
// built for it.
void BM_PermissionsScreenColdSwitch(benchmark::State& bench) {
    Store store;
    std::vector<double> times;
    for (auto _ : bench) {
        const OwnedAppModel model = makeAppModel(AppModelEnvironment{
            &store.defaults, std::filesystem::path(store.dir.filePath(QStringLiteral("support")).toStdString())});
        const std::optional<Tool> elsewhere = AppBenchSupport::placeholderTool(*model);
        MainWindowSetup setup;
        setup.shared = model.get();
        setup.states = model.get();
        setup.defaults = &store.defaults;
        setup.seedTool = elsewhere;
        MainWindow window(setup);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.resize(1100, 720);
        window.show();
        const auto until = Clock::now() + std::chrono::milliseconds(60);
        while (Clock::now() < until) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const auto start = Clock::now();
        window.select(Tool::permissions);
        window.repaint();
        const double ms = AppBenchSupport::msSince(start);
        bench.SetIterationTime(ms / 1000);
        times.push_back(ms);
        window.close();
        QCoreApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    if (times.empty()) return;
    bench.counters["cold_median_ms"] = times[times.size() / 2];
    bench.counters["cold_p90_ms"] = times[std::min(times.size() - 1, times.size() * 9 / 10)];
}

}  // namespace

BENCHMARK(BM_PermissionsKeystrokeModes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_PermissionsKeystrokeValidAndInvalid)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_PermissionsKeystrokeUmask)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_PermissionsScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_PermissionsScreenColdSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
