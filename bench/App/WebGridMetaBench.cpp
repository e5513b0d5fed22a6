// The grid and meta tags builders, measured as the user meets them
// (wall-clock, GUI thread; run with QT_QPA_PLATFORM=offscreen):
// - the grid preview repainted at 24 × 24 tracks with 12 areas;
// - one painted cell until the CSS is regenerated and the preview redrawn;
// - a keystroke in a meta tags form field until the HTML, checks, counters
//   and preview are redrawn;
// - a 200 KB page head pasted into the meta tags code pane until redrawn;
// - a switch of a main window to either screen until its first frame is
//   drawn (cold and warm).

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <memory>

#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/WebPack/WebGridPreview.h"
#include "Tinkerdesk/WebPack/WebGridView.h"
#include "Tinkerdesk/WebPack/WebMetaTagsView.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

// A model of its own over settings of its own.
using Store = AppBenchSupport::ScratchModel;

// 24 × 24 tracks of mixed sizes and twelve 2 × 2 areas along the diagonal bands.
CSSGridLayout bigGrid() {
    CSSGridLayout g;
    for (int i = 0; i < 24; ++i) {
        g.columns.push_back(i % 3 == 0 ? "minmax(20px, 1fr)" : "1fr");
        g.rows.push_back(i % 4 == 0 ? "auto" : "1fr");
    }
    g.columnGap = 4;
    g.rowGap = 4;
    g.areas.assign(24, std::vector<std::string>(24, "."));
    for (int a = 0; a < 12; ++a)
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) g.areas[std::size_t(a * 2 + r)][std::size_t((a * 5) % 22 + c)] = "area" + std::to_string(a);
    return g;
}

void BM_GridPreview24x24(benchmark::State& bench) {
    WebGridPreview preview;
    preview.setGridLayout(bigGrid());
    preview.resize(800, 600);
    preview.show();
    QCoreApplication::processEvents();
    for (auto _ : bench) {
        const auto start = Clock::now();
        preview.repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

void BM_GridPaintedCell(benchmark::State& bench) {
    Store store;
    std::unique_ptr<QWidget> screen(makeWebPackScreen(Tool::cssGrid, store.packs));
    auto* view = qobject_cast<WebGridView*>(screen.get());
    screen->resize(1100, 700);
    screen->show();
    AppBenchSupport::spinUntil([&] { return view->preview() != nullptr; }, std::chrono::seconds(5));
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : bench) {
        view->setBrush(i++ % 2 ? "main" : "side");
        const auto g = view->preview()->geometry();
        const QPointF at(g.xs[1] + g.widths[1] / 2, g.ys[1] + g.heights[1] / 2);
        const auto start = Clock::now();
        view->preview()->paintAt(at);
        view->preview()->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

struct MetaScreen {
    Store store;
    std::unique_ptr<QWidget> screen{makeWebPackScreen(Tool::metaTags, store.packs)};
    WebMetaTagsView* view = qobject_cast<WebMetaTagsView*>(screen.get());
    MetaScreen() {
        screen->resize(1100, 760);
        screen->show();
        AppBenchSupport::spinUntil([&] { return view->searchPreview() != nullptr; }, std::chrono::seconds(5));
        QCoreApplication::processEvents();
    }
};

void BM_MetaKeystroke(benchmark::State& bench) {
    MetaScreen s;
    const QString words = QStringLiteral("Release notes for the spring update ");
    int i = 0;
    for (auto _ : bench) {
        const QString ch = words.mid(i++ % words.size(), 1);
        const auto start = Clock::now();
        s.view->titleField()->insertPlainText(ch);
        s.screen->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        if (s.view->titleField()->toPlainText().size() > 120) s.view->titleField()->clear();
    }
}

void BM_MetaPaste200KB(benchmark::State& bench) {
    MetaScreen s;
    QString head[2];
    for (int v = 0; v < 2; ++v) {
        QString text = QStringLiteral("<head>\n<title>Page %1</title>\n<meta name=\"description\" content=\"About it\">\n").arg(v);
        while (text.size() < 195'000) text += QStringLiteral("<script>var x = 1; /* filler that the reader skips */</script>\n");
        text += QStringLiteral("<meta property=\"og:image\" content=\"https://example.com/og.png\">\n</head>\n");
        head[v] = text;
    }
    int i = 0;
    for (auto _ : bench) {
        const auto start = Clock::now();
        s.store.packs.state(Tool::metaTags).setInput(head[i++ % 2]);
        s.screen->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

void BM_GridScreenFirstFrame(benchmark::State& bench) {
    Store store;
    AppBenchSupport::measureSwitchFirstFrame(bench, store.model, store.defaults, Tool::cssGrid);
}

void BM_MetaTagsScreenFirstFrame(benchmark::State& bench) {
    Store store;
    AppBenchSupport::measureSwitchFirstFrame(bench, store.model, store.defaults, Tool::metaTags);
}

}  // namespace

BENCHMARK(BM_GridPreview24x24)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_GridPaintedCell)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_MetaKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(80);
BENCHMARK(BM_MetaPaste200KB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK(BM_GridScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_MetaTagsScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
