// The welcome window and the Keyboard Shortcuts reference, measured as the
// user meets them (wall-clock, GUI thread; run with QT_QPA_PLATFORM=offscreen):
// - the welcome window's first frame: made, shown and drawn on its first
//   page, and a later show that rebuilds the view in the kept window;
// - a page change: the longest stall of the GUI thread while the new page
//   fades in, frames included (goal: none over 16 ms);
// - the shortcuts reference's first frame, with its rows read from the menus.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <QCoreApplication>
#include <QDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

#include "Tinkerdesk/Onboarding/OnboardingView.h"
#include "Tinkerdesk/Onboarding/OnboardingWindowController.h"
#include "Tinkerdesk/Shell/ShortcutsWindow.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;
using Action = vantrell::VantrellOnboardingPager::Action;

void BM_OnboardingFirstFrame(benchmark::State& bench) {
    AppBenchSupport::ScratchSettings settings;
    for (auto _ : bench) {
        const auto start = Clock::now();
        auto controller = std::make_unique<OnboardingWindowController>(settings.defaults);
        controller->show();
        QCoreApplication::processEvents();
        controller->window()->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

void BM_OnboardingShowAgain(benchmark::State& bench) {
    AppBenchSupport::ScratchSettings settings;
    OnboardingWindowController controller(settings.defaults);
    controller.show();
    QCoreApplication::processEvents();
    for (auto _ : bench) {
        const auto start = Clock::now();
        controller.show();
        QCoreApplication::processEvents();
        controller.window()->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

void BM_OnboardingPageChangeLongestFrame(benchmark::State& bench) {
    AppBenchSupport::ScratchSettings settings;
    OnboardingWindowController controller(settings.defaults);
    controller.show();
    QCoreApplication::processEvents();
    controller.window()->repaint();
    AppBenchSupport::StallProbe probe;
    bool forward = true;
    for (auto _ : bench) {
        probe.reset();
        controller.view()->perform(forward ? Action::next : Action::back);
        forward = !forward;
        // The 0.2 s fade and its frames, then a little more.
        AppBenchSupport::spinFor(OnboardingLayout::pageChange + 30);
        bench.SetIterationTime(probe.longest() / 1000);
    }
}

void BM_ShortcutsWindowFirstFrame(benchmark::State& bench) {
    for (auto _ : bench) {
        const auto start = Clock::now();
        QDialog* window = ShortcutsWindow::show();
        QCoreApplication::processEvents();
        window->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        ShortcutsWindow::close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace

BENCHMARK(BM_OnboardingFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_OnboardingShowAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_OnboardingPageChangeLongestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ShortcutsWindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

int main(int argc, char** argv) {
    // The settings the views read go to a folder of this run, never a user's.
    QTemporaryDir home;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrell"));
    QCoreApplication::setApplicationName(QStringLiteral("TinkerdeskBench"));
    return AppBenchSupport::runBenchmarks(argc, argv);
}
