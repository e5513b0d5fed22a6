// The box shadow builder, measured as the user meets it (wall-clock, GUI
// thread; run with QT_QPA_PLATFORM=offscreen):
// - a slider step of one layer among eight of blur 100, until the CSS is
//   written again and both preview cards are repainted;
// - a pasted text of fifty layers, each new, read into the controls and both
//   cards repainted;
// - the first frame after switching to the tool, cold and warm.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <memory>

#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebBuilderModel.h"
#include "Tinkerdesk/WebPack/WebShadowCard.h"
#include "Tinkerdesk/WebPack/WebShadowView.h"
#include "TinkerdeskKit/CSS/BoxShadowBuilder.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

// A model of its own over settings of its own.
using Store = AppBenchSupport::ScratchModel;

double since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

BoxShadow layers(int count, double blur, int salt) {
    BoxShadow s;
    for (int i = 0; i < count; ++i) {
        BoxShadowLayer l;
        l.x = (i * 7 + salt) % 41 - 20;
        l.y = (i * 3 + salt) % 31;
        l.blur = blur;
        l.spread = (i % 9) - 4;
        l.color = RGBAColor(0.1 * (i % 10), 0.2, 0.5, 0.2);
        l.inset = i % 5 == 4;
        s.layers.push_back(l);
    }
    return s;
}

struct Screen {
    Store store;
    PackToolState pack;
    WebBuilderModel<BoxShadow> builder;
    WebShadowView view;
    explicit Screen(BoxShadow initial)
        : builder(std::move(initial)), view(pack, builder, store.defaults) {
        view.resize(980, 760);
        view.show();
        AppBenchSupport::spinUntil([&] { return view.lightCard() && view.codeTabs(); }, std::chrono::seconds(10));
        view.repaint();
    }
    void repaintCards() {
        view.lightCard()->repaint();
        view.darkCard()->repaint();
    }
};

void BM_ShadowSliderStepEightLayersBlur100(benchmark::State& bench) {
    Screen s(layers(8, 100, 0));
    s.view.select(3);
    int step = 0;
    for (auto _ : bench) {
        const auto start = Clock::now();
        s.view.xRow()->slider()->setValue(step++ % 100);
        s.repaintCards();
        bench.SetIterationTime(since(start) / 1000);
    }
    if (!s.pack.input().contains(QStringLiteral("box-shadow"))) bench.SkipWithError("no CSS written");
}

void BM_ShadowFiftyLayersFromText(benchmark::State& bench) {
    Screen s(BoxShadow::defaultShadow());
    // The texts are made beforehand, each with other layers, so no drawn
    // layer comes from the cache.
    std::vector<QString> texts;
    for (int i = 0; i < 64; ++i) texts.push_back(QString::fromStdString(BoxShadowBuilder::css(layers(50, 12 + i % 20, i))));
    std::size_t next = 0;
    for (auto _ : bench) {
        const QString& text = texts[next++ % texts.size()];
        const auto start = Clock::now();
        s.pack.setInput(text);
        s.repaintCards();
        bench.SetIterationTime(since(start) / 1000);
    }
    if (s.builder.model().layers.size() != 50) bench.SkipWithError("the text was not read");
}

// Both cards drawn with nothing cached: the cost of a preview built anew.
void BM_ShadowCardsUncachedEightLayersBlur100(benchmark::State& bench) {
    QImage image(300, 260, QImage::Format_ARGB32_Premultiplied);
    int salt = 0;
    for (auto _ : bench) {
        const BoxShadow shadow = layers(8, 100, ++salt);
        const auto start = Clock::now();
        for (const bool dark : {false, true}) {
            QPainter p(&image);
            WebShadowPaint::paint(p, shadow, 12, dark, QPointF(90, 88));
        }
        bench.SetIterationTime(since(start) / 1000);
    }
}

void BM_ShadowScreenFirstFrame(benchmark::State& bench) {
    Store store;
    AppBenchSupport::measureSwitchFirstFrame(bench, store.model, store.defaults, Tool::boxShadow);
}

}  // namespace

BENCHMARK(BM_ShadowSliderStepEightLayersBlur100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_ShadowFiftyLayersFromText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ShadowCardsUncachedEightLayersBlur100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ShadowScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
