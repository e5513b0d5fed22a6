// The colour screen, measured as the user meets it (wall-clock, GUI thread;
// run with QT_QPA_PLATFORM=offscreen):
// - a keystroke (a new colour text) until the screen is drawn again, with the
//   formats card and with the code card;
// - a switch between the two panels until drawn;
// - a switch of a main window to the screen until its first frame is drawn
//   (cold and warm).

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <memory>

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Color/ColorState.h"
#include "Tinkerdesk/Color/ColorToolView.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

struct Store {
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
};

double since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

struct ColorScreen {
    Store store;
    ColorState state;
    std::unique_ptr<ColorToolView> view;

    explicit ColorScreen(ColorPanel panel) {
        view = std::make_unique<ColorToolView>(state, &store.defaults);
        view->setPanel(panel);
        view->resize(900, 700);
        view->show();
        QCoreApplication::processEvents();
    }
};

// Typing through a few colour texts of different kinds, one character each.
const QString keystrokes[] = {QStringLiteral("#3478F"), QStringLiteral("#3478F6"), QStringLiteral("#3478F68"),
                              QStringLiteral("#3478F680"), QStringLiteral("oklch(70% 0.15 15"),
                              QStringLiteral("oklch(70% 0.15 150)"), QStringLiteral("rebeccapurpl"),
                              QStringLiteral("rebeccapurple")};

void keystroke(benchmark::State& bench, ColorPanel panel) {
    ColorScreen s(panel);
    std::size_t i = 0;
    for (auto _ : bench) {
        const QString& text = keystrokes[i++ % std::size(keystrokes)];
        const auto start = Clock::now();
        s.state.setInput(text);
        s.view->repaint();
        bench.SetIterationTime(since(start) / 1000);
    }
}

void BM_ColorKeystrokeFormats(benchmark::State& bench) { keystroke(bench, ColorPanel::formats); }
void BM_ColorKeystrokeCode(benchmark::State& bench) { keystroke(bench, ColorPanel::code); }

void BM_ColorPanelSwitch(benchmark::State& bench) {
    ColorScreen s(ColorPanel::formats);
    bool code = false;
    for (auto _ : bench) {
        code = !code;
        const auto start = Clock::now();
        s.view->setPanel(code ? ColorPanel::code : ColorPanel::formats);
        s.view->repaint();
        bench.SetIterationTime(since(start) / 1000);
    }
}

void BM_ColorScreenFirstFrame(benchmark::State& bench) {
    AppBenchSupport::ScratchModel scratch;
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, Tool::color);
}

}  // namespace

BENCHMARK(BM_ColorKeystrokeFormats)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(80);
BENCHMARK(BM_ColorKeystrokeCode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(80);
BENCHMARK(BM_ColorPanelSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_ColorScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
