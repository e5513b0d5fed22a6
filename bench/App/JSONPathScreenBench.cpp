// The JSONPath screen's paths as the user meets them, on a 1 MB document
// holding exactly 1,000 "price" members:
// - a keystroke in the expression until the new display is published, with
//   the live rules' real 150 ms wait for large documents and without it
//   (which leaves the parse, the query, the rows and the trips between the
//   threads), and jq's '[.. | .price? // empty]' over the same file as a
//   yardstick;
// - a published display of 1,000 matches reaching the list, painted (GUI
//   time);
// - a 2 MB paste through the clipboard into the document pane, until the
//   result is on screen: the longest stall of the GUI thread on the way;
// - a switch of a main window to the screen until its first frame.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/JSONPath/JSONPathMatchList.h"
#include "Tinkerdesk/JSONPath/JSONPathToolView.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using AppBenchSupport::spinUntil;
using AppBenchSupport::StallProbe;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A catalogue of `items` products, each with one price among small
// attributes (about fifty nodes per kilobyte, as real data has) to make
// about `bytes` in all.
std::string catalogue(std::size_t bytes, int items = 1000) {
    const std::size_t each = bytes / static_cast<std::size_t>(items);
    std::string text = "{\"products\": [";
    for (int i = 0; i < items; ++i) {
        std::string item = "{\"id\": " + std::to_string(i) + ", \"name\": \"product " + std::to_string(i) +
                           "\", \"tags\": [\"a\", \"b\", \"c\"], \"stock\": {\"count\": " + std::to_string(i * 7) +
                           ", \"warehouse\": \"north\"}, \"price\": " + std::to_string(i) + ".99, \"attributes\": [";
        for (int a = 0; item.size() + 40 < each; ++a) {
            if (a) item += ", ";
            item += "{\"k\": \"key" + std::to_string(a) + "\", \"v\": " + std::to_string(a * i % 997) + "}";
        }
        item += "], \"note\": \"";
        item += std::string(each > item.size() + 2 ? each - item.size() - 2 : 0, 'x');
        item += "\"}";
        if (i) text += ",";
        text += item;
    }
    text += "]}";
    return text;
}

const std::string& megabyteDocument() {
    static const std::string text = catalogue(1'000'000);
    return text;
}

struct Screen {
    JSONPathState state;
    JSONPathToolView view;
    int published = 0;

    explicit Screen(std::chrono::milliseconds wait) : view(state, wait) {
        QObject::connect(&state, &JSONPathState::displayChanged, [this] { ++published; });
        view.resize(1100, 720);
        view.show();
    }
    bool waitForDisplay(int before) {
        return spinUntil([&] { return published > before && !view.isWorking(); }, std::chrono::seconds(20));
    }
};

void keystroke(benchmark::State& bench, std::chrono::milliseconds wait) {
    Screen s(wait);
    s.state.setExpression(QStringLiteral("$..price"));
    s.state.setDocument(LiveUTF8::qt(megabyteDocument()));
    if (!s.waitForDisplay(0)) return bench.SkipWithError("no display");
    LiveComputePool::shared().waitForDone();
    QCoreApplication::processEvents();
    // The engine trims the expression: both give the same 1,000 matches.
    const QString expressions[] = {QStringLiteral("$..price "), QStringLiteral("$..price")};
    bool flip = false;
    for (auto _ : bench) {
        const int before = s.published;
        const auto start = Clock::now();
        s.state.setExpression(expressions[flip ? 1 : 0]);
        if (!s.waitForDisplay(before)) return bench.SkipWithError("no display");
        bench.SetIterationTime(since(start));
        flip = !flip;
    }
    const JSONPathResult* result = s.state.display().outcome.result();
    bench.counters["matches"] = result ? static_cast<double>(result->matches.size()) : 0;
    bench.counters["bytes"] = static_cast<double>(megabyteDocument().size());
    LiveComputePool::shared().waitForDone();
}

void BM_JSONPathKeystrokeToResult(benchmark::State& bench) { keystroke(bench, liveComputeQuietPeriod); }
void BM_JSONPathKeystrokeToResult_NoWait(benchmark::State& bench) { keystroke(bench, std::chrono::milliseconds(0)); }

// The evaluation alone, on the calling thread.
void BM_JSONPathEvaluate1MB(benchmark::State& bench) {
    const std::string& document = megabyteDocument();
    std::size_t rows = 0;
    for (auto _ : bench) {
        const JSONPathDisplay display = JSONPathState::evaluate(document, std::string("$..price"));
        rows = display.rows.size();
        benchmark::DoNotOptimize(display.valuesJSON.size());
    }
    bench.counters["matches"] = static_cast<double>(rows);
}

// jq over the same document, as a whole process (its start included, which
// is about a millisecond of it).
void BM_JQReference1MB(benchmark::State& bench) {
    const QString jq = QStandardPaths::findExecutable(QStringLiteral("jq"));
    if (jq.isEmpty()) return bench.SkipWithError("jq is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("catalogue.json"));
    std::ofstream(path.toStdString(), std::ios::binary) << megabyteDocument();
    for (auto _ : bench) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        const auto start = Clock::now();
        process.start(jq, {QStringLiteral("-c"), QStringLiteral("[.. | .price? // empty]"), path});
        if (!process.waitForFinished(20000) || process.exitCode() != 0) return bench.SkipWithError("jq failed");
        bench.SetIterationTime(since(start));
    }
}

// A published display of 1,000 matches reaching the list, painted.
void BM_JSONPathDisplayToList(benchmark::State& bench) {
    Screen s(std::chrono::milliseconds(0));
    s.state.setDocument(QStringLiteral("{}"));
    s.state.setExpression(QStringLiteral("$"));
    if (!s.waitForDisplay(0)) return bench.SkipWithError("no display");
    const JSONPathDisplay prices = JSONPathState::evaluate(megabyteDocument(), std::string("$..price"));
    const JSONPathDisplay stocks = JSONPathState::evaluate(megabyteDocument(), std::string("$..stock"));
    if (prices.rows.size() != 1000 || stocks.rows.size() != 1000) return bench.SkipWithError("not 1,000 rows");
    bool flip = false;
    double worst = 0;
    for (auto _ : bench) {
        JSONPathDisplay display = flip ? prices : stocks;
        const auto start = Clock::now();
        s.state.setDisplay(std::move(display));
        s.view.matchList()->viewport()->repaint();
        const double seconds = since(start);
        worst = std::max(worst, seconds * 1000);
        bench.SetIterationTime(seconds);
        flip = !flip;
        AppBenchSupport::spinFor(5);
    }
    bench.counters["rows"] = static_cast<double>(s.view.matchList()->matchModel()->rowCount());
    bench.counters["worst_ms"] = worst;
}

// A 2 MB paste into the document pane, as Ctrl+V does, over what it held,
// until the display is on screen (just under the limit, so that it is
// evaluated).
void BM_JSONPathPaste2MB(benchmark::State& bench) {
    Screen s(liveComputeQuietPeriod);
    s.state.setExpression(QStringLiteral("$..price"));
    if (!spinUntil([&] { return s.view.documentPane()->editor() != nullptr; }, std::chrono::seconds(5)))
        return bench.SkipWithError("the pane was never made");
    EditorTextView* editor = s.view.documentPane()->editor();
    editor->setFocus();
    const QString text = LiveUTF8::qt(catalogue(1'980'000));
    QString other = text;
    other.insert(1, QLatin1Char(' '));
    bool flip = false;
    StallProbe probe;
    double worst = 0;
    for (auto _ : bench) {
        const QString& pasted = flip ? other : text;
        QGuiApplication::clipboard()->setText(pasted);
        editor->selectAll();
        AppBenchSupport::spinFor(50);
        const int before = s.published;
        probe.reset();
        const auto start = Clock::now();
        editor->paste();
        if (!spinUntil([&] { return s.published > before && !s.view.isWorking() &&
                                    s.state.document().size() == pasted.size(); },
                       std::chrono::seconds(20)))
            return bench.SkipWithError("no display");
        bench.SetIterationTime(since(start));
        AppBenchSupport::spinFor(100);
        worst = std::max(worst, probe.longest());
        flip = !flip;
    }
    const JSONPathResult* result = s.state.display().outcome.result();
    bench.counters["matches"] = result ? static_cast<double>(result->matches.size()) : 0;
    bench.counters["worst_stall_ms"] = worst;
    bench.counters["bytes"] = static_cast<double>(text.size());
    LiveComputePool::shared().waitForDone();
}

void BM_JSONPathScreenFirstFrame(benchmark::State& bench) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    vantrell::VantrellDefaults& defaults = scratch.defaults;
    AppBenchSupport::measureSwitchFirstFrame(bench, model, defaults, Tool::jsonPath);
}

}  // namespace

BENCHMARK(BM_JSONPathKeystrokeToResult)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_JSONPathKeystrokeToResult_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_JSONPathEvaluate1MB)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_JQReference1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_JSONPathDisplayToList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_JSONPathPaste2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_JSONPathScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
