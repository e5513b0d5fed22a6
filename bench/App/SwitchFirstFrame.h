#pragma once
// The first frame after a tool switch, as the application benchmarks measure
// it: a real main window over the caller's model switches to the target tool
// and draws at once; the deferred parts (the editors) come a frame later, as
// after any switch. Every other switch goes to a placeholder tool first, so
// each measured one builds the screen anew. The first measured switch is the
// process's first for the tool (cold); the counters give it and the median
// and 90th percentile of the later ones (warm).
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/ToolDetailView.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
class AppModel;
}

namespace tinkerdesk::AppBenchSupport {

// A model of its own, its settings and support files in a folder that goes
// with it, as every screen benchmark needs one. Made in the benchmarks'
// support library, so a benchmark that seeds a tool's state (stateOf, from
// Core/ModelStates.h) and switches does not see the model's header.
struct ScratchModel {
    ScratchModel();
    ~ScratchModel();
    ScratchModel(const ScratchModel&) = delete;
    ScratchModel& operator=(const ScratchModel&) = delete;

    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};

private:
    std::unique_ptr<AppModel> owned_;

public:
    AppModel& model;
    // The model's pack texts and custom models (model.packs()).
    PackStates& packs;
};

// The tool's state holding the text and the result of computing it, as a
// screen finds them once a run has finished.
template <class State>
void seedWithResult(AppModel& model, Tool tool, const QString& text) {
    State& state = stateOf<State>(model, tool);
    state.setInput(text);
    state.setOutput(State::compute(state.inputs()));
}

// A tool whose screen is still a placeholder, looked up rather than named, as
// placeholders go one by one; the home grid once none is left.
inline std::optional<Tool> placeholderTool(AppModel& model) {
    ToolScreenContext context;
    context.states = &model;
    for (const Tool tool : allTools()) {
        const std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(tool, context));
        if (qobject_cast<ComingSoonView*>(screen.get())) return tool;
    }
    return std::nullopt;
}

// The target none is the home grid.
inline void measureSwitchFirstFrame(benchmark::State& bench, AppModel& model, vantrell::VantrellDefaults& defaults,
                                    std::optional<Tool> target) {
    using Clock = std::chrono::steady_clock;
    static const std::optional<Tool> elsewhere = placeholderTool(model);
    MainWindowSetup setup;
    setup.shared = &model;
    setup.states = &model;
    setup.defaults = &defaults;
    setup.seedTool = elsewhere;
    MainWindow window(setup);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1100, 720);
    window.show();
    QCoreApplication::processEvents();

    const auto settle = [] {
        const auto until = Clock::now() + std::chrono::milliseconds(60);
        while (Clock::now() < until) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    std::vector<double> times;
    for (auto _ : bench) {
        window.select(elsewhere);
        settle();
        const auto start = Clock::now();
        window.select(target);
        window.repaint();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        bench.SetIterationTime(ms / 1000);
        times.push_back(ms);
        settle();
    }
    if (qobject_cast<ComingSoonView*>(window.detail()->currentScreen())) bench.SkipWithError("no screen for the tool");
    window.close();
    LiveComputePool::shared().waitForDone();
    if (times.empty()) return;
    bench.counters["cold_ms"] = times.front();
    std::vector<double> warm(times.begin() + 1, times.end());
    if (!warm.empty()) {
        std::sort(warm.begin(), warm.end());
        bench.counters["warm_median_ms"] = warm[warm.size() / 2];
        bench.counters["warm_p90_ms"] = warm[std::min(warm.size() - 1, warm.size() * 9 / 10)];
    }
}

}  // namespace tinkerdesk::AppBenchSupport
