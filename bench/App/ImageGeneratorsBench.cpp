// The palette, placeholder and SVG raster screens as the user meets them:
// a 12-megapixel photo dropped onto the palette until its colours are
// published; a 1200 × 630 placeholder edit until the new preview is applied;
// a keystroke in 1 MB of SVG, as the GUI thread pays for it (the screen's
// handling of the change, and the longest stall until the render is
// applied). The SVG against rsvg-convert runs in bench/svg_raster_compare.sh.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <chrono>
#include <memory>

#include "bench/App/AppBenchSupport.h"
#include "bench/ImageLayerSupport.h"
#include "Tinkerdesk/ImagePack/ImagePaletteView.h"
#include "Tinkerdesk/ImagePack/ImagePlaceholderView.h"
#include "Tinkerdesk/ImagePack/ImageSVGRasterView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"

using namespace tinkerdesk;
using namespace tinkerdesk::AppBenchSupport;

namespace {

using Clock = std::chrono::steady_clock;

const QByteArray& photoJPEG() {
    static const QByteArray bytes = [] {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        ImageLayerBench::photo(4000, 3000).save(&buffer, "JPEG", 90);
        return out;
    }();
    return bytes;
}

// About a megabyte of SVG on one line: a grid of small shapes.
QString svgMegabyte() {
    QString text = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"600\">");
    int i = 0;
    while (text.size() < 1'000'000) {
        text += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"7\" height=\"7\" fill=\"#%3\"/>")
                    .arg(i % 100 * 8)
                    .arg(i / 100 % 75 * 8)
                    .arg(QString::number(0x202020 + (i * 2654435761u) % 0xDFDFDF, 16).rightJustified(6, '0'));
        ++i;
    }
    text += QStringLiteral("</svg>");
    return text;
}

void BM_PaletteAfterDrop(benchmark::State& bench) {
    const QByteArray& photo = photoJPEG();
    ImagePaletteState state;
    ImagePaletteView view(state, state.batch());
    view.resize(900, 600);
    view.show();
    for (auto _ : bench) {
        state.batch().clear();
        if (!spinUntil([&] { return state.colors().empty() && !state.working(); }, std::chrono::seconds(20)))
            return bench.SkipWithError("the palette did not clear");
        const auto start = Clock::now();
        state.batch().add(photo, QStringLiteral("photo.jpg"));
        if (!spinUntil([&] { return !state.colors().empty(); }, std::chrono::seconds(20)))
            return bench.SkipWithError("no palette");
        bench.SetIterationTime(msSince(start) / 1000);
    }
    bench.counters["colours"] = static_cast<double>(state.colors().size());
    LiveComputePool::shared().waitForDone();
}

void BM_PlaceholderEdit(benchmark::State& bench) {
    ImagePlaceholderState state;
    ImagePlaceholderView view(state);
    view.resize(900, 600);
    view.show();
    int applied = 0;
    QObject::connect(&view, &ImagePlaceholderView::rendered, [&] { ++applied; });
    if (!spinUntil([&] { return applied > 0; }, std::chrono::seconds(20))) return bench.SkipWithError("no preview");
    // The label starts empty, so the first edit types one.
    bool flip = true;
    for (auto _ : bench) {
        const int before = applied;
        const auto start = Clock::now();
        state.setLabel(flip ? "Hero image" : "");
        if (!spinUntil([&] { return applied != before; }, std::chrono::seconds(20)))
            return bench.SkipWithError("no preview");
        bench.SetIterationTime(msSince(start) / 1000);
        flip = !flip;
    }
    LiveComputePool::shared().waitForDone();
}

// The render alone, on this thread: layout, drawing and each encoding.
void BM_PlaceholderRender(benchmark::State& bench) {
    const auto format = static_cast<ImagePlaceholderFormat>(bench.range(0));
    ImagePlaceholderSpec spec = ImagePlaceholderState::initialSpec();
    for (auto _ : bench) benchmark::DoNotOptimize(ImagePlaceholderRender::render(spec, format));
}

void BM_PlaceholderDraw(benchmark::State& bench) {
    auto layout = ImagePlaceholder::layout(ImagePlaceholderState::initialSpec());
    for (auto _ : bench) benchmark::DoNotOptimize(ImagePackCodec::renderPlaceholder(*layout));
}

// The GUI thread's share of one keystroke: the change handled by the
// screen (the editor's own work included) and the longest stall until
// the render it starts is applied.
void BM_SVGKeystrokeGUITime(benchmark::State& bench) {
    PackStates packs;
    PackToolState& text = packs.state(Tool::svgRaster);
    ImageSVGRasterOptions options;
    const QString svg = svgMegabyte();
    text.setInput(svg);
    ImageSVGRasterView view(text, options);
    view.resize(1000, 700);
    view.show();
    int applied = 0;
    QObject::connect(&view, &ImageSVGRasterView::rendered, [&] { ++applied; });
    if (!spinUntil([&] { return applied > 0; }, std::chrono::seconds(60))) return bench.SkipWithError("no render");
    QString typed = svg;
    typed.insert(svg.size() - 6, QLatin1Char(' '));
    bool flip = false;
    double longestStall = 0;
    double handled = 0;
    StallProbe probe;
    for (auto _ : bench) {
        const int before = applied;
        probe.reset();
        const auto start = Clock::now();
        text.setInput(flip ? svg : typed);
        const double ms = msSince(start);
        handled = std::max(handled, ms);
        if (!spinUntil([&] { return applied != before; }, std::chrono::seconds(60)))
            return bench.SkipWithError("no render");
        longestStall = std::max(longestStall, probe.longest());
        bench.SetIterationTime(ms / 1000);
        flip = !flip;
    }
    bench.counters["longest_handling_ms"] = handled;
    bench.counters["longest_stall_ms"] = longestStall;
    bench.counters["bytes"] = static_cast<double>(svg.size());
    LiveComputePool::shared().waitForDone();
}

}  // namespace

BENCHMARK(BM_PaletteAfterDrop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PlaceholderEdit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_PlaceholderRender)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceholderDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SVGKeystrokeGUITime)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
