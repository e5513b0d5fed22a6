// The colour shades screen, measured as the user meets it (wall-clock, GUI
// thread; run with QT_QPA_PLATFORM=offscreen):
// - a keystroke (a new base colour text) until swatches, status and export
//   are drawn again;
// - a switch of the palette kind, and of the export format, until drawn;
// - a 64 MB clipboard taken by the Paste button until drawn;
// - a switch of a main window to the screen until its first frame is drawn
//   (cold and warm).

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/WebPack/WebShadesView.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

struct ShadesScreen {
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
    PackToolState pack;
    std::unique_ptr<WebShadesView> view;

    ShadesScreen() {
        pack.setInput(QStringLiteral("#3B82F6"));
        view = std::make_unique<WebShadesView>(pack, defaults);
        view->resize(1000, 700);
        view->show();
        QCoreApplication::processEvents();
    }
};

// Typing through colour texts of different kinds, one character each; some
// steps are not (yet) colours, as while typing.
const QString keystrokes[] = {QStringLiteral("#3478F"),          QStringLiteral("#3478F6"),
                              QStringLiteral("oklch(70% 0.15 15"), QStringLiteral("oklch(70% 0.15 150)"),
                              QStringLiteral("rebeccapurpl"),    QStringLiteral("rebeccapurple"),
                              QStringLiteral("hsl(200 80% 5"),   QStringLiteral("hsl(200 80% 50%)")};

void keystroke(benchmark::State& bench, const QString& set) {
    ShadesScreen s;
    s.defaults.setValue(WebShadesSettings::set, set);
    s.defaults.setValue(WebShadesSettings::steps, 20);
    std::size_t i = 0;
    for (auto _ : bench) {
        const QString& text = keystrokes[i++ % std::size(keystrokes)];
        const auto start = Clock::now();
        s.pack.setInput(text);
        s.view->repaint();
        bench.SetIterationTime(since(start) / 1000);
    }
}

void BM_ShadesKeystrokeScale(benchmark::State& bench) { keystroke(bench, QStringLiteral("50\u2013950")); }
void BM_ShadesKeystrokeTints20(benchmark::State& bench) { keystroke(bench, QStringLiteral("Tints")); }

void BM_ShadesSetSwitch(benchmark::State& bench) {
    ShadesScreen s;
    const QString sets[] = {QStringLiteral("Tints"), QStringLiteral("Harmony"), QStringLiteral("50\u2013950"),
                            QStringLiteral("Tones")};
    std::size_t i = 0;
    for (auto _ : bench) {
        const auto start = Clock::now();
        s.defaults.setValue(WebShadesSettings::set, sets[i++ % std::size(sets)]);
        s.view->repaint();
        bench.SetIterationTime(since(start) / 1000);
    }
}

void BM_ShadesFormatSwitch(benchmark::State& bench) {
    ShadesScreen s;
    const QString formats[] = {QStringLiteral("Tailwind v3 Config"), QStringLiteral("Swift Color"),
                               QStringLiteral("JSON"), QStringLiteral("Tailwind v4 @theme"),
                               QStringLiteral("CSS Variables")};
    std::size_t i = 0;
    for (auto _ : bench) {
        const auto start = Clock::now();
        s.defaults.setValue(WebShadesSettings::exportFormat, formats[i++ % std::size(formats)]);
        s.view->repaint();
        bench.SetIterationTime(since(start) / 1000);
    }
}

void BM_ShadesPaste64MB(benchmark::State& bench) {
    ShadesScreen s;
    // Trailing line breaks, so the trim makes its copy as a real paste would.
    QString big(64 * 1024 * 1024, QLatin1Char('a'));
    big += QStringLiteral("\n\n");
    QGuiApplication::clipboard()->setText(big);
    big.clear();
    for (auto _ : bench) {
        s.pack.setInput(QStringLiteral("#3B82F6"));
        s.view->repaint();
        const auto start = Clock::now();
        s.view->pasteColour();
        s.view->repaint();
        bench.SetIterationTime(since(start) / 1000);
    }
    bench.counters["kept_units"] = double(s.pack.input().size());
    QGuiApplication::clipboard()->clear();
}

void BM_ShadesScreenFirstFrame(benchmark::State& bench) {
    AppBenchSupport::ScratchModel store;
    store.packs.state(Tool::colorShades).setInput(QStringLiteral("#3B82F6"));
    AppBenchSupport::measureSwitchFirstFrame(bench, store.model, store.defaults, Tool::colorShades);
}

}  // namespace

BENCHMARK(BM_ShadesKeystrokeScale)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(80);
BENCHMARK(BM_ShadesKeystrokeTints20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(80);
BENCHMARK(BM_ShadesSetSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_ShadesFormatSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_ShadesPaste64MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ShadesScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
