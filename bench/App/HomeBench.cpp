// The home grid, measured as the user meets it (wall-clock, GUI thread; run
// with QT_QPA_PLATFORM=offscreen), with a clipboard match and pinned tools:
// - a switch of a main window to the home grid until its first frame is
//   drawn (cold and warm);
// - a search keystroke until the grid is drawn again, through strong, weak
//   two-word and a 100,000-character pasted query;
// - an arrow key moving the focus ring until drawn;
// - a resize of the grid between two and four columns until drawn.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <vector>
#include <memory>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "Tinkerdesk/Core/WorkQueues.h"
#include "Tinkerdesk/Home/HomeGridView.h"
#include "Tinkerdesk/Home/HomeView.h"
#include "Tinkerdesk/Foundation/NewBadgeStore.h"
#include "TinkerdeskKit/Search/ToolSearch.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Draws what the change left to draw, as the next frame does: only the
// regions marked dirty, not the whole window.
// The median and 90th percentile of the iterations, beside the mean.
struct Spread {
    std::vector<double> times;
    void add(double ms) { times.push_back(ms); }
    void report(benchmark::State& bench) {
        if (times.empty()) return;
        std::sort(times.begin(), times.end());
        bench.counters["median_ms"] = times[times.size() / 2];
        bench.counters["p90_ms"] = times[std::min(times.size() - 1, times.size() * 9 / 10)];
    }
};

void drawPending() {
    // Layout requests first (a resize lays the children out), then the paint.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void furnish(AppModel& model) {
    SidebarLayout layout = sidebarLayoutOf(model).layout();
    for (const Tool tool : {Tool::jwt, Tool::yaml, Tool::regex, Tool::hash}) layout.togglePin(tool);
    sidebarLayoutOf(model).setLayout(layout);
    sessionOf(model).setClipboardMatches({Detection(DetectionKind::jwt, Tool::jwt, 0.95, "Three dot-separated Base64URL parts",
                                         "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln"),
                               Detection(DetectionKind::json, Tool::json, 0.6, "Starts with {", "{}")});
}

struct HomeScreen {
    AppBenchSupport::ScratchModel scratch;
    NewBadgeStore badges{scratch.defaults};
    std::unique_ptr<HomeView> view;

    HomeScreen() {
        furnish(scratch.model);
        // The meaning-based index is ready, as it is a moment after launch.
        ToolSearch::prewarm();
        view = std::make_unique<HomeView>(scratch.model, badges, SelectToolAction(nullptr, [](std::optional<Tool>) {}));
        backgroundPool().waitForDone();
        view->resize(860, 660);
        view->show();
        QCoreApplication::processEvents();
    }
};

const QString keystrokes[] = {QStringLiteral("j"), QStringLiteral("js"), QStringLiteral("jso"), QStringLiteral("json"),
                              QStringLiteral("json f"), QStringLiteral("shrink pictures"), QString(100000, QLatin1Char('x')),
                              QStringLiteral("h"), QStringLiteral("ha"), QStringLiteral("has"), QString()};

void BM_HomeFirstFrame(benchmark::State& bench) {
    AppBenchSupport::ScratchModel scratch;
    furnish(scratch.model);
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, std::nullopt);
}

void BM_HomeSearchKeystroke(benchmark::State& bench) {
    HomeScreen s;
    Spread spread;
    std::size_t i = 0;
    for (auto _ : bench) {
        const QString& query = keystrokes[i++ % std::size(keystrokes)];
        const auto start = Clock::now();
        s.view->setQuery(query);
        drawPending();
        const double ms = since(start);
        bench.SetIterationTime(ms / 1000);
        spread.add(ms);
    }
    spread.report(bench);
}

void BM_HomeArrowKey(benchmark::State& bench) {
    HomeScreen s;
    Spread spread;
    s.view->gridView()->setFocus();
    QCoreApplication::processEvents();
    // Four steps right then four back, over section edges.
    const Qt::Key keys[] = {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down,
                            Qt::Key_Up,    Qt::Key_Up,    Qt::Key_Left, Qt::Key_Left};
    std::size_t i = 0;
    for (auto _ : bench) {
        QKeyEvent press(QEvent::KeyPress, keys[i++ % std::size(keys)], Qt::NoModifier);
        const auto start = Clock::now();
        QCoreApplication::sendEvent(s.view->gridView(), &press);
        drawPending();
        const double ms = since(start);
        bench.SetIterationTime(ms / 1000);
        spread.add(ms);
    }
    spread.report(bench);
}

void BM_HomeResizeReflow(benchmark::State& bench) {
    HomeScreen s;
    Spread spread;
    bool wide = false;
    for (auto _ : bench) {
        wide = !wide;
        const auto start = Clock::now();
        s.view->resize(wide ? 1100 : 600, 660);
        drawPending();
        const double ms = since(start);
        bench.SetIterationTime(ms / 1000);
        spread.add(ms);
    }
    spread.report(bench);
}

}  // namespace

BENCHMARK(BM_HomeFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_HomeSearchKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(110);
BENCHMARK(BM_HomeArrowKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(160);
BENCHMARK(BM_HomeResizeReflow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
