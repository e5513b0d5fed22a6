// The flexbox and gradient builders, measured as the user meets them
// (wall-clock, GUI thread; run with QT_QPA_PLATFORM=offscreen):
// - a gradient swatch of 800 × 500 repainted, in each kind;
// - the flex preview with twelve items repainted after a change;
// - a control step (a gap slider, a stop drag) until the text is written
//   again and the preview repainted.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebBuilderModel.h"
#include "Tinkerdesk/WebPack/WebFlexPreview.h"
#include "Tinkerdesk/WebPack/WebFlexboxView.h"
#include "Tinkerdesk/WebPack/WebGradientStopBar.h"
#include "Tinkerdesk/WebPack/WebGradientSwatch.h"
#include "Tinkerdesk/WebPack/WebGradientView.h"
#include "TinkerdeskKit/CSS/CSSGradientBuilder.h"
#include "TinkerdeskKit/CSS/FlexboxBuilder.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

using Store = AppBenchSupport::ScratchSettings;

// Unpacks a 0xRRGGBB literal by shifting and masking one byte at a time: 0xF97316 gives 249, 115
// and 22.
RGBAColor rgb(int v) { return RGBAColor::fromBytes((v >> 16) & 255, (v >> 8) & 255, v & 255); }

// Starts from the default gradient, so whatever isn't set here keeps its default. Callers for
// which the shape has no role pass {}, a value-initialised one.
CSSGradient gradientOf(CSSGradientKind kind, CSSGradientShape shape, bool repeating) {
    CSSGradient g = CSSGradient::defaultGradient();
    g.kind = kind;
    g.shape = shape;
    g.repeating = repeating;
    g.angle = 135;
    g.stops = {{rgb(0xF97316), 0}, {rgb(0xEC4899), 35}, {rgb(0x8B5CF6), 70}, {rgb(0x06B6D4), 100}};
    // Shrinks the stops towards the start, the last one from 100 to 10. With stops still reaching
    // 100, one pass would fill the whole line and no repetition would be seen.
    if (repeating)
        for (auto& s : g.stops) s.position /= 10;
    return g;
}

// Sets the gradient once, before the loop, so an iteration times a repaint of an unchanged view
// and not the cost of taking in a new gradient.
void swatch(benchmark::State& bench, const CSSGradient& gradient) {
    WebGradientSwatch view;
    view.resize(800, 500);
    view.setGradient(gradient);
    view.show();
    // Lets the events of showing the widget run here, so that they don't fall into the first timed
    // iteration.
    QCoreApplication::processEvents();
    for (auto _ : bench) {
        const auto start = Clock::now();
        // repaint() paints before it returns, whereas update() would only queue a paint that the
        // clock misses.
        view.repaint();
        // The elapsed time is in milliseconds and SetIterationTime takes seconds: 16 ms is passed
        // as 0.016.
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

void BM_SwatchLinear(benchmark::State& b) { swatch(b, gradientOf(CSSGradientKind::linear, {}, false)); }
void BM_SwatchLinearRepeating(benchmark::State& b) { swatch(b, gradientOf(CSSGradientKind::linear, {}, true)); }
void BM_SwatchRadialCircle(benchmark::State& b) {
    swatch(b, gradientOf(CSSGradientKind::radial, CSSGradientShape::circle, false));
}
void BM_SwatchRadialEllipse(benchmark::State& b) {
    swatch(b, gradientOf(CSSGradientKind::radial, CSSGradientShape::ellipse, false));
}
void BM_SwatchConic(benchmark::State& b) { swatch(b, gradientOf(CSSGradientKind::conic, {}, false)); }

// The conic swatch draws its picture once per gradient; a drag of the angle
// draws it anew on every step.
void BM_SwatchConicChanging(benchmark::State& bench) {
    CSSGradient g = gradientOf(CSSGradientKind::conic, {}, false);
    WebGradientSwatch view;
    view.resize(800, 500);
    view.show();
    QCoreApplication::processEvents();
    int angle = 0;
    for (auto _ : bench) {
        g.angle = double(angle++ % 360);
        const auto start = Clock::now();
        // Inside the timed span, unlike in swatch(), because taking in the changed gradient is
        // part of the step.
        view.setGradient(g);
        view.repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

void BM_FlexPreviewTwelveItems(benchmark::State& bench) {
    FlexLayout layout;
    layout.items.assign(12, FlexItem{});
    layout.container.wrap = FlexWrap::wrap;
    WebFlexPreview view;
    view.resize(520, 300);
    view.show();
    QCoreApplication::processEvents();
    int gap = 0;
    for (auto _ : bench) {
        // Runs from 0 to 31 and starts over, so two iterations in a row never have the same gap
        // and each one hands over a changed layout.
        layout.container.columnGap = double(gap++ % 32);
        const auto start = Clock::now();
        view.setFlex(layout, 3);
        view.repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

void BM_FlexGapSliderStep(benchmark::State& bench) {
    Store store;
    PackToolState pack;
    WebBuilderModel<FlexLayout> builder{FlexLayout{}};
    // The store, pack and builder are declared before the view, so they are destroyed after it.
    WebFlexboxView view(pack, builder, store.defaults);
    view.resize(980, 720);
    view.show();
    // Runs until the view has both its preview and its code tabs, or ten seconds have passed, to
    // keep their creation out of the timings.
    AppBenchSupport::spinUntil([&] { return view.preview() && view.codeTabs(); }, std::chrono::seconds(10));
    int step = 0;
    for (auto _ : bench) {
        const auto start = Clock::now();
        // A QSlider signals valueChanged only when its value differs from the last, hence a new
        // number on each step.
        view.rowGapRow()->slider()->setValue(step++ % 64);
        view.repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

void BM_GradientStopDragStep(benchmark::State& bench) {
    Store store;
    PackToolState pack;
    WebBuilderModel<CSSGradient> builder{gradientOf(CSSGradientKind::linear, {}, false)};
    WebGradientView view(pack, builder, store.defaults);
    view.resize(980, 720);
    view.show();
    AppBenchSupport::spinUntil([&] { return view.swatch() && view.codeTabs(); }, std::chrono::seconds(10));
    WebGradientStopBar* bar = view.stopBar();
    const double w = bar->usableWidth();
    // The press lands at 35 percent of the usable width, where gradientOf() puts its second stop.
    const QPointF first(WebStopBarGeometry::margin + 0.35 * w, WebStopBarGeometry::handleCentreY);
    QMouseEvent press(QEvent::MouseButtonPress, first, bar->mapToGlobal(first), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Sent once and never followed by a release, so all the moves in the loop belong to a single
    // drag.
    QCoreApplication::sendEvent(bar, &press);
    int step = 0;
    for (auto _ : bench) {
        // Sweeps from 20 to 59 percent in steps of one, then jumps back to 20. The range lies
        // between the neighbouring stops at 0 and 70, so the dragged stop doesn't pass either.
        const QPointF at(WebStopBarGeometry::margin + (0.2 + 0.01 * (step++ % 40)) * w,
                         WebStopBarGeometry::handleCentreY);
        // A move reports no button of its own; the held left button goes in the buttons argument,
        // which marks it as a drag.
        QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        const auto start = Clock::now();
        QCoreApplication::sendEvent(bar, &move);
        view.repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

}  // namespace

// UseManualTime makes the reported time the one given to SetIterationTime, which leaves out work
// done between the timed spans.
BENCHMARK(BM_SwatchLinear)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_SwatchLinearRepeating)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_SwatchRadialCircle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_SwatchRadialEllipse)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_SwatchConic)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_SwatchConicChanging)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_FlexPreviewTwelveItems)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_FlexGapSliderStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_GradientStopDragStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// The BENCHMARK lines only register the functions. They run from here, as their widgets can't be
// constructed before a QApplication exists.
int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
