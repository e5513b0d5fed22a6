// The password screen, measured as the user meets it (wall-clock, GUI
// thread; run with QT_QPA_PLATFORM=offscreen):
// - a keystroke in the symbols field at count 1,000 and length 256 until the
//   new strings are listed and the screen is drawn again (the generation is
//   synchronous, so this is the whole cost of a keystroke);
// - the same for the shortfall case, an alphabet of "ab" at length 1, where
//   the generator spends its 20 attempts per string;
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
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Password/GeneratedStringList.h"
#include "Tinkerdesk/Password/PasswordState.h"
#include "Tinkerdesk/Password/PasswordToolView.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

struct PasswordScreen {
    PasswordState state;
    std::unique_ptr<PasswordToolView> view;

    explicit PasswordScreen(const PasswordOptions& options) {
        state.setOptions(options);
        view = std::make_unique<PasswordToolView>(state);
        view->resize(900, 700);
        view->show();
        QCoreApplication::processEvents();
        view->optionsColumn()->makeReady();
        QCoreApplication::processEvents();
    }
};

// Each keystroke edits one text field of the options, which regenerates
// and relists; the view is drawn before the clock stops.
void keystrokes(benchmark::State& bench, PasswordOptions options, std::string PasswordOptions::*field,
                const std::vector<std::string>& texts) {
    PasswordScreen s(options);
    std::size_t i = 0;
    std::size_t rows = 0;
    double listed = 0;
    for (auto _ : bench) {
        options.*field = texts[i++ % texts.size()];
        const auto start = Clock::now();
        s.state.setOptions(options);
        listed += since(start);
        s.view->repaint();
        bench.SetIterationTime(since(start) / 1000);
        rows = static_cast<std::size_t>(s.view->list()->stringModel()->rowCount());
    }
    bench.counters["rows"] = static_cast<double>(rows);
    // The share before drawing: generation, the state's strings and the relist.
    bench.counters["listed_ms"] = listed / static_cast<double>(bench.iterations());
}

void BM_PasswordKeystroke1000x256(benchmark::State& bench) {
    PasswordOptions options;
    options.count = 1000;
    options.length = 256;
    keystrokes(bench, options, &PasswordOptions::customSymbols,
               {"!@#$%^&*()-_=+[]{};:,.?", "!@#$%^&*()-_=+[]{};:,.?/", "!@#$%^&*()-_=+[]{};:,.?/~"});
}

void BM_PasswordKeystrokeShortfall(benchmark::State& bench) {
    PasswordOptions options;
    options.mode = PasswordMode::custom;
    options.count = 1000;
    options.length = 1;
    keystrokes(bench, options, &PasswordOptions::customAlphabet, {"ab", "abb", "ab "});
}

// The generation alone, the share of a keystroke the screen cannot save.
void BM_PasswordGenerate1000x256(benchmark::State& bench) {
    PasswordOptions options;
    options.count = 1000;
    options.length = 256;
    for (auto _ : bench) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(PasswordState::compute(options));
        bench.SetIterationTime(since(start) / 1000);
    }
}

void BM_PasswordScreenFirstFrame(benchmark::State& bench) {
    AppBenchSupport::ScratchModel scratch;
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, Tool::password);
}

}  // namespace

BENCHMARK(BM_PasswordKeystroke1000x256)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_PasswordKeystrokeShortfall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_PasswordGenerate1000x256)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_PasswordScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
