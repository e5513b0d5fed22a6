// The HTML preview on the real web engine (wall-clock, GUI thread; run with
// QT_QPA_PLATFORM=offscreen and QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu,
// adding QTWEBENGINE_DISABLE_SANDBOX=1 as root):
// - the engine's cold start: the first web view made until its first page
//   has loaded, and the GUI thread's stall in making it (the first benchmark,
//   so that it is the process's first engine);
// - a 5 MB document from the update until the page has loaded;
// - a switch of a main window to the screen until its first frame is drawn
//   (cold and warm), with a document in the state, so the engine starts
//   after that frame;
// - the longest GUI stall while a 2 MB paste is shown and loaded.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/HTMLPreview/HTMLPreviewToolView.h"
#include "Tinkerdesk/HTMLPreview/SandboxedWebView.h"
#include "TinkerdeskKit/Catalog/ToolSamples.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;
using AppBenchSupport::spinUntil;

double since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Counts the page's finished loads.
struct LoadCounter {
    int finished = 0;
    explicit LoadCounter(SandboxedWebView& webView) {
        QObject::connect(&webView, &SandboxedWebView::loadFinished, [this](bool ok) {
            if (ok) ++finished;
        });
    }
};

// A document of about `bytes` bytes: paragraphs of text with some markup.
QString document(qsizetype bytes) {
    const QString paragraph =
        QStringLiteral("<p class=\"row\">Lorem <b>ipsum</b> dolor sit amet, <i>consectetur</i> adipiscing elit, "
                       "sed do eiusmod tempor incididunt ut labore.</p>\n");
    QString html = QStringLiteral("<!DOCTYPE html><html><head><style>.row { margin: 2px; }</style></head><body>\n");
    html.reserve(bytes + paragraph.size());
    while (html.size() < bytes) html += paragraph;
    return html + QStringLiteral("</body></html>");
}

void BM_HTMLPreviewEngineColdStart(benchmark::State& bench) {
    for (auto _ : bench) {
        const auto start = Clock::now();
        auto webView = std::make_unique<SandboxedWebView>(false);
        const double made = since(start);
        webView->resize(900, 700);
        webView->show();
        LoadCounter loads(*webView);
        webView->update(QStringLiteral("<p>Hello</p>"), false);
        if (!spinUntil([&] { return loads.finished > 0; }, std::chrono::seconds(30))) {
            bench.SkipWithError("the first page did not load");
            return;
        }
        const double loaded = since(start);
        bench.SetIterationTime(loaded / 1000);
        bench.counters["view_made_ms"] = made;
        bench.counters["first_page_ms"] = loaded;
    }
}

void BM_HTMLPreview5MBDocument(benchmark::State& bench) {
    SandboxedWebView webView(false);
    webView.resize(900, 700);
    webView.show();
    LoadCounter loads(webView);
    webView.update(QStringLiteral("<p>warm</p>"), false);
    spinUntil([&] { return loads.finished > 0; }, std::chrono::seconds(30));
    const QString big = document(5'000'000);
    bool network = false;
    for (auto _ : bench) {
        // The switch of network access loads at once, with no quiet period.
        network = !network;
        const int before = loads.finished;
        const auto start = Clock::now();
        webView.update(big, network);
        if (!spinUntil([&] { return loads.finished > before; }, std::chrono::seconds(30))) {
            bench.SkipWithError("the document did not load");
            return;
        }
        bench.SetIterationTime(since(start) / 1000);
    }
}

void BM_HTMLPreviewScreenFirstFrame(benchmark::State& bench) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    const std::string_view sample = htmlPreviewSample();
    stateOf<HTMLPreviewState>(model, Tool::htmlPreview)
        .setInput(QString::fromUtf8(sample.data(), static_cast<qsizetype>(sample.size())));
    AppBenchSupport::measureSwitchFirstFrame(bench, model, scratch.defaults, Tool::htmlPreview);
}

void BM_HTMLPreviewPaste2MBStall(benchmark::State& bench) {
    HTMLPreviewState state;
    HTMLPreviewToolView view(state);
    view.resize(1100, 720);
    view.show();
    state.setInput(QStringLiteral("<p>warm</p>"));
    spinUntil([&] { return view.webView() && view.webView()->documentsServed() > 0; }, std::chrono::seconds(30));
    const QString pasted = document(2'000'000);
    AppBenchSupport::StallProbe probe;
    int round = 0;
    for (auto _ : bench) {
        SandboxedWebView* webView = view.webView();
        LoadCounter loads(*webView);
        probe.reset();
        const auto start = Clock::now();
        state.setInput(pasted + QString::number(++round));
        const double shown = since(start);
        spinUntil([&] { return loads.finished > 0; }, std::chrono::seconds(30));
        AppBenchSupport::spinFor(300);
        bench.SetIterationTime(since(start) / 1000);
        bench.counters["longest_stall_ms"] = std::max(probe.longest(), double(bench.counters["longest_stall_ms"]));
        // The paste's own turn of the GUI thread (the editor takes the text).
        bench.counters["paste_call_ms"] = std::max(shown, double(bench.counters["paste_call_ms"]));
    }
    // The load itself on the GUI thread: the document for the page and its
    // hand-over to the engine.
    SandboxedWebView* webView = view.webView();
    const auto start = Clock::now();
    webView->coordinator().load(pasted, false);
    bench.counters["load_call_ms"] = since(start);
}

BENCHMARK(BM_HTMLPreviewEngineColdStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HTMLPreview5MBDocument)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_HTMLPreviewScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_HTMLPreviewPaste2MBStall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QTWEBENGINE_CHROMIUM_FLAGS")) setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 1);
    if (::geteuid() == 0 && !std::getenv("QTWEBENGINE_DISABLE_SANDBOX")) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    return AppBenchSupport::runBenchmarks(argc, argv);
}
