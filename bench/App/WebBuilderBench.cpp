// The web builders' speed, on the offscreen platform: a keystroke in the code
// pane to controls, preview and tabs refreshed (a 2 KB snippet, 200,000
// bytes, and the refusal of 200,001), a handle drag to regenerated text and
// repainted preview, one frame of the easing player, and the tool-switch
// first frame of every web builder the factory answers for.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

#include "AppBenchSupport.h"
#include "SwitchFirstFrame.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/WebPack/WebBezierEditor.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebEasingPlayer.h"
#include "Tinkerdesk/WebPack/WebEasingView.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

using Clock = std::chrono::steady_clock;

// The easing screen shown in a window of its own, built at once.
struct EasingScreen {
    AppBenchSupport::ScratchSettings settings;
    // pack and builder below are references obtained through states, so it has to be declared
    // before them.
    PackStates states;
    PackToolState& pack = states.state(Tool::cubicBezier);
    WebBuilderModel<CubicBezierCurve>& builder = webBuilderModel<CubicBezierCurve>(
        Tool::cubicBezier, states, "CubicBezierCurve", [] { return CubicBezierCurve::ease; });
    // Declared last and so destroyed first, while the settings, pack and builder it was given
    // still exist.
    std::unique_ptr<WebEasingView> view;

    EasingScreen() {
        FirstFrameContext context = FirstFrameContext::standard();
        // Has to be set before the view is constructed, as the context is handed to its
        // constructor.
        context.switches.toolScreenDeferral = false;
        view = std::make_unique<WebEasingView>(pack, builder, &settings.defaults, context);
        view->resize(1100, 720);
        view->show();
        // Lets the first show and layout settle, so they don't fall into the first timed
        // iteration.
        AppBenchSupport::spinFor(50);
    }
};

// Two texts of about `bytes` bytes that read as different curves, so every
// keystroke changes the controls.
std::array<QString, 2> snippets(int bytes) {
    std::array<QString, 2> texts{QStringLiteral("cubic-bezier(0.21, 0.1, 0.25, 1)"),
                                 QStringLiteral("cubic-bezier(0.22, 0.1, 0.25, 1)")};
    // Both curves are 32 characters long, so 2000 bytes means 1968 spaces of padding. All of it is
    // ASCII, so the character count equals the UTF-8 byte count; bytes must be at least 32.
    for (QString& text : texts) text += QString(bytes - text.size(), QLatin1Char(' '));
    return texts;
}

void keystroke(benchmark::State& bench, int bytes) {
    EasingScreen s;
    const std::array<QString, 2> texts = snippets(bytes);
    int i = 0;
    for (auto _ : bench) {
        const QString& text = texts[std::size_t(i++ % 2)];
        const auto start = Clock::now();
        s.pack.setInput(text);
        // Paints at once, which brings the drawing inside the measured time instead of leaving it
        // to the event loop.
        s.view->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
    bench.counters["bytes"] = bytes;
    // Taken from the builder after the last keystroke: 1 shows that the timed text was accepted,
    // so a refusal can't pass for a fast keystroke.
    bench.counters["readable"] = s.builder.parseError() ? 0 : 1;
}

void BM_Keystroke2KB(benchmark::State& bench) { keystroke(bench, 2000); }
void BM_Keystroke200KB(benchmark::State& bench) { keystroke(bench, 200'000); }

void BM_Refusal200001Bytes(benchmark::State& bench) {
    EasingScreen s;
    const std::array<QString, 2> texts = snippets(200'001);
    int i = 0;
    for (auto _ : bench) {
        const QString& text = texts[std::size_t(i++ % 2)];
        const auto start = Clock::now();
        // Only the input call is timed, with no repaint, unlike in keystroke().
        s.pack.setInput(text);
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
    // The reverse of the readable counter: 1 confirms that the text ended in a parse error.
    bench.counters["refused"] = s.builder.parseError() ? 1 : 0;
}

void BM_HandleDrag(benchmark::State& bench) {
    EasingScreen s;
    WebBezierEditor* editor = s.view->editor();
    // Fractions of the editor's size, so the points stay inside it whatever the layout: 400 × 300
    // gives (160, 90) and (240, 150). Alternating between them gives each drag a new position.
    const QPointF points[2] = {QPointF(editor->width() * 0.4, editor->height() * 0.3),
                               QPointF(editor->width() * 0.6, editor->height() * 0.5)};
    int i = 0;
    for (auto _ : bench) {
        const auto start = Clock::now();
        editor->dragHandle(1, points[i++ % 2]);
        s.view->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

void BM_PlayerFrame(benchmark::State& bench) {
    EasingScreen s;
    WebEasingTrack* track = s.view->player()->curveTrack();
    int i = 0;
    for (auto _ : bench) {
        const auto start = Clock::now();
        // Steps through 0, 1/60 … 59/60 and starts over, so 120 iterations make two sweeps and 1
        // is never reached. The divisor must be 60.0, as integer division would always give 0.
        track->setProgress((i++ % 60) / 60.0);
        track->repaint();
        // Its progress isn't changed here, but its paint counts towards the frame.
        s.view->player()->linearTrack()->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

void switchFirstFrame(benchmark::State& bench, Tool tool) {
    AppBenchSupport::ScratchModel scratch;
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, tool);
}

void BM_SwitchFirstFrame(benchmark::State& bench) {
    // Every web builder whose screen has landed.
    static const Tool builders[] = {Tool::cssGradient, Tool::boxShadow, Tool::flexbox, Tool::cssGrid,
                                    Tool::cubicBezier, Tool::metaTags,  Tool::jsonLD};
    // The benchmark's argument is an index into builders, so the range registered below must match
    // the array's length.
    const Tool tool = builders[bench.range(0)];
    // Used only to ask whether the factory has a screen for the tool; the measurement builds its
    // own model. Declared before screen, so it outlives it.
    PackStates probe;
    const std::unique_ptr<QWidget> screen(makeWebPackScreen(tool, probe));
    if (!screen) {
        bench.SkipWithError("no screen for the tool yet");
        // Once SkipWithError has been called, the loop ends without running its body.
        for (auto _ : bench) {
        }
        return;
    }
    // Names the tool in the report, where the benchmark's own name shows just the index.
    bench.SetLabel(std::string(rawValue(tool)));
    switchFirstFrame(bench, tool);
}

}  // namespace
}  // namespace tinkerdesk

using namespace tinkerdesk;

BENCHMARK(BM_Keystroke2KB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_Keystroke200KB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Refusal200001Bytes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_HandleDrag)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_PlayerFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);
// DenseRange includes both ends, so 0 to 6 gives seven runs, one for each entry of builders. A
// tool added there needs a higher upper end here.
BENCHMARK(BM_SwitchFirstFrame)->DenseRange(0, 6)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
