// The time-zone converter, measured as the user meets it (wall-clock, GUI
// thread; run with QT_QPA_PLATFORM=offscreen):
// - a keystroke in the moment field until the screen is refreshed and drawn
//   again, with 20 zones and the planner shown (goal: 8 ms);
// - a minute tick of the live mode with 20 zones and the planner (goal: 8 ms);
// - the add-zone popup opening until it is drawn (goal: 30 ms), and each
//   keystroke of its search until the list is drawn again (goal: 10 ms);
// - a new screen until its first refresh's rows, made on the pool, are
//   drawn (cold: the first of the process), and its first frame before them;
// - a switch of a main window to the screen until its first frame is drawn,
//   cold and warm, over the default seven zones and the planner (goal:
//   median 16 ms, 90th percentile 33 ms).

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/MiscPack/MiscPackViews.h"
#include "Tinkerdesk/MiscPack/MiscTimeZoneState.h"
#include "Tinkerdesk/MiscPack/MiscTimeZoneView.h"
#include "Tinkerdesk/MiscPack/MiscZonePicker.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

const QString twentyZones = QStringLiteral(
    "Europe/Berlin,UTC,America/Los_Angeles,America/New_York,Europe/London,Asia/Kolkata,Asia/Tokyo,Australia/Sydney,"
    "America/Sao_Paulo,Africa/Johannesburg,Asia/Dubai,Asia/Singapore,Pacific/Auckland,America/Chicago,Europe/Moscow,"
    "Asia/Kathmandu,America/St_Johns,Asia/Shanghai,Europe/Paris,America/Denver");

struct Screen {
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
    PackToolState state;
    MiscTimeZoneState ui;
    QDateTime now = QDateTime::fromSecsSinceEpoch(1741960800, Qt::UTC);
    std::unique_ptr<MiscTimeZoneView> view;

    Screen() {
        defaults.setValue(MiscPackKeys::timezoneZones, twentyZones);
        view = std::make_unique<MiscTimeZoneView>(state, ui, defaults, [this] { return now; });
        // The first rows are made on the pool.
        while (!view->isSettled()) {
            LiveComputePool::shared().waitForDone();
            QCoreApplication::processEvents();
        }
        view->deferredPlanner()->makeReady();
        view->resize(1000, 900);
        view->show();
        QCoreApplication::processEvents();
    }
};

void BM_TimeZoneKeystroke20Zones(benchmark::State& bench) {
    Screen s;
    int minute = 0;
    double refreshing = 0;
    double drawing = 0;
    for (auto _ : bench) {
        minute = (minute + 1) % 60;
        const QString input = QStringLiteral("2025-03-14 09:%1").arg(minute, 2, 10, QLatin1Char('0'));
        const auto from = Clock::now();
        s.state.setInput(input);
        const double refreshed = since(from);
        s.view->repaint();
        const double total = since(from);
        refreshing += refreshed;
        drawing += total - refreshed;
        bench.SetIterationTime(total / 1000);
    }
    bench.counters["rows"] = static_cast<double>(s.view->rows().size());
    // Where the time goes: the refresh (engine and widget texts) and the drawing.
    bench.counters["refresh_ms"] = refreshing / static_cast<double>(bench.iterations());
    bench.counters["draw_ms"] = drawing / static_cast<double>(bench.iterations());
}

void BM_TimeZoneMinuteTick20Zones(benchmark::State& bench) {
    Screen s;
    for (auto _ : bench) {
        s.now = s.now.addSecs(60);
        const auto from = Clock::now();
        s.view->minuteClock()->tick();
        s.view->repaint();
        bench.SetIterationTime(since(from) / 1000);
    }
}

void BM_TimeZonePickerOpens(benchmark::State& bench) {
    Screen s;
    for (auto _ : bench) {
        const auto from = Clock::now();
        s.ui.setShowAdd(true);
        MiscZonePicker* picker = s.view->picker();
        if (!picker) {
            bench.SkipWithError("no picker");
            return;
        }
        picker->repaint();
        bench.SetIterationTime(since(from) / 1000);
        picker->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_TimeZonePickerKeystroke(benchmark::State& bench) {
    Screen s;
    s.ui.setShowAdd(true);
    MiscZonePicker* picker = s.view->picker();
    if (!picker) {
        bench.SkipWithError("no picker");
        return;
    }
    const QStringList queries{QStringLiteral("a"), QStringLiteral("am"), QStringLiteral("ame"), QStringLiteral("amer"),
                              QStringLiteral("e"), QStringLiteral("eu"), QString()};
    int i = 0;
    for (auto _ : bench) {
        const QString query = queries[i++ % queries.size()];
        const auto from = Clock::now();
        picker->field()->setText(query);
        picker->repaint();
        bench.SetIterationTime(since(from) / 1000);
    }
}

// A new screen over the default seven zones, drawn, until its first
// refresh's rows, made on the pool, are in and drawn: the first iteration
// is the process's first read of the zone database and formatters (cold).
void BM_TimeZoneFirstRefresh(benchmark::State& bench) {
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    PackToolState state;
    MiscTimeZoneState ui;
    double cold = -1;
    double firstFrames = 0;
    for (auto _ : bench) {
        const auto from = Clock::now();
        MiscTimeZoneView view(state, ui, defaults);
        view.resize(1000, 900);
        view.show();
        view.repaint();
        firstFrames += since(from);
        while (!view.isSettled()) {
            LiveComputePool::shared().waitForDone();
            QCoreApplication::processEvents();
        }
        view.repaint();
        const double settled = since(from);
        if (cold < 0) cold = settled;
        bench.SetIterationTime(settled / 1000);
    }
    bench.counters["cold_ms"] = cold;
    bench.counters["first_frame_ms"] = firstFrames / static_cast<double>(bench.iterations());
}

void BM_TimeZoneScreenFirstFrame(benchmark::State& bench) {
    // The router's screens read the process's settings store, which the
    // benchmark leaves alone: the switch shows the default seven zones.
    AppBenchSupport::ScratchModel scratch;
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, Tool::timezone);
}

}  // namespace

// First: its first iteration is the process's first read of the database.
BENCHMARK(BM_TimeZoneFirstRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_TimeZoneKeystroke20Zones)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_TimeZoneMinuteTick20Zones)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_TimeZonePickerOpens)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_TimeZonePickerKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_TimeZoneScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
