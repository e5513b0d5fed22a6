// The Settings window, measured as the user meets it (wall-clock, GUI
// thread; run with QT_QPA_PLATFORM=offscreen), over settings and folders of
// the benchmark's own:
// - Ctrl+, until the window's first frame is drawn: the first window of the
//   process (cold_ms, goal 50 ms) and a new window after it (median);
// - Ctrl+, again on the window already made (goal: 16 ms);
// - a tab switch until the new tab is drawn, the first visit (which makes
//   the tab) and later ones (goal: 16 ms).
// The counters give the median and the 90th percentile.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Settings/SettingsView.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellWindows.h"

namespace {

using namespace tinkerdesk;
using tinkerdesk::AppBenchSupport::msSince;
using Clock = std::chrono::steady_clock;

void report(benchmark::State& bench, std::vector<double> samples, const char* prefix = "") {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    bench.counters[std::string(prefix) + "median_ms"] = samples[samples.size() / 2];
    bench.counters[std::string(prefix) + "p90_ms"] =
        samples[std::min(samples.size() - 1, static_cast<std::size_t>(samples.size() * 0.9))];
}

// A new window each time, shown and drawn once.
void BM_SettingsFirstFrame(benchmark::State& bench) {
    sharedAppModel();
    std::vector<double> samples;
    for (auto _ : bench) {
        const auto start = Clock::now();
        auto window = std::make_unique<SettingsView>(SettingsView::standardTabs());
        vantrell::vantrellThemed(window.get());
        window->show();
        window->repaint();
        const double ms = msSince(start);
        bench.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        window->close();
    }
    if (!samples.empty()) bench.counters["cold_ms"] = samples.front();
    report(bench, samples);
}

// The process's window, hidden and brought back.
void BM_SettingsWarmFrame(benchmark::State& bench) {
    SettingsView::present().repaint();
    std::vector<double> samples;
    for (auto _ : bench) {
        SettingsView::shared().close();
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        SettingsView::present().repaint();
        const double ms = msSince(start);
        bench.SetIterationTime(ms / 1000);
        samples.push_back(ms);
    }
    report(bench, samples);
}

void BM_SettingsTabSwitch(benchmark::State& bench) {
    auto window = std::make_unique<SettingsView>(SettingsView::standardTabs());
    vantrell::vantrellThemed(window.get());
    window->show();
    window->repaint();
    const int tabs = window->tabs()->count();
    std::vector<double> first;
    std::vector<double> later;
    int index = 0;
    for (auto _ : bench) {
        index = (index + 1) % tabs;
        const bool made = window->madeContent(index) != nullptr;
        const auto start = Clock::now();
        window->tabs()->setCurrentIndex(index);
        window->repaint();
        const double ms = msSince(start);
        bench.SetIterationTime(ms / 1000);
        (made ? later : first).push_back(ms);
    }
    report(bench, first, "first_visit_");
    report(bench, later);
}

}  // namespace

BENCHMARK(BM_SettingsFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SettingsWarmFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_SettingsTabSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// Settings, configuration and data in folders of the run's own, so the
// benchmark never reads or writes a user's.
int main(int argc, char** argv) {
    QTemporaryDir home;
    setenv("XDG_DATA_HOME", qPrintable(home.filePath(QStringLiteral("data"))), 1);
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath(QStringLiteral("config"))), 1);
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.filePath(QStringLiteral("settings")));
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrell"));
    QCoreApplication::setApplicationName(QStringLiteral("TinkerdeskBench"));
    return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv);
}
