// The CSS units screen, measured as the user meets it (wall-clock, GUI
// thread; run with QT_QPA_PLATFORM=offscreen):
// - a keystroke in Convert Value until the thirteen rows and the status line
//   are redrawn;
// - a keystroke in a 1 MB and an 8 MB stylesheet in batch mode until the
//   rewritten text is shown, with the quiet period (150 ms) and without it
//   (the counter after_wait_ms), and the GUI thread's longest stall meanwhile;
// - a switch of a main window to the screen with 1 MB already in its input
//   until its first frame is drawn (cold and warm).

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QCoreApplication>
#include <QTextCursor>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "Tinkerdesk/WebPack/WebUnitsView.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;
using AppBenchSupport::msSince;

// A stylesheet of about `bytes` UTF-8 bytes: rules with px lengths, hairlines,
// zeros, media queries, comments, strings and url() arguments.
QString stylesheet(qsizetype bytes) {
    QString out;
    out.reserve(bytes + 512);
    for (int i = 0; out.size() < bytes; ++i) {
        out += QStringLiteral(".card-%1 {\n  border: 1px solid #ddd;\n  padding: %2px %3px;\n  margin: 0 0 16px;\n"
                              "  font: 14px/20px \"Inter 12px\", sans-serif;\n  background: url(img/%1-24px.png);\n}\n")
                   .arg(i)
                   .arg(i % 48)
                   .arg(8 + i % 32);
        if (i % 20 == 0)
            out += QStringLiteral("/* 32px gutter */\n@media (min-width: 768px) { .card-%1 { width: 720px; } }\n").arg(i);
    }
    return out;
}

struct UnitsScreen {
    AppBenchSupport::ScratchModel store;
    PackToolState& io = store.packs.state(Tool::cssUnits);
    std::unique_ptr<WebUnitsView> view;

    explicit UnitsScreen(bool batch) {
        store.defaults.setValue(WebUnitsSettings::batch, batch);
        view = std::make_unique<WebUnitsView>(io, store.defaults);
        view->resize(1100, 720);
        view->show();
        QCoreApplication::processEvents();
    }
};

void BM_UnitsConvertKeystroke(benchmark::State& bench) {
    UnitsScreen s(false);
    const QString texts[] = {QStringLiteral("1.5re"), QStringLiteral("1.5rem"), QStringLiteral("12p"),
                             QStringLiteral("12pt")};
    s.io.setInput(QStringLiteral("1.5r"));
    QCoreApplication::processEvents();
    int i = 0;
    std::vector<double> updates;
    for (auto _ : bench) {
        const auto start = Clock::now();
        s.io.setInput(texts[i++ % 4]);
        updates.push_back(msSince(start));
        s.view->repaint();
        bench.SetIterationTime(msSince(start) / 1000);
    }
    // The screen's own work, before the window is drawn.
    std::sort(updates.begin(), updates.end());
    if (!updates.empty()) bench.counters["update_median_ms"] = updates[updates.size() / 2];
}

void measureBatch(benchmark::State& bench, qsizetype bytes) {
    UnitsScreen s(true);
    s.io.setInput(stylesheet(bytes));
    EditorTextView* editor = nullptr;
    AppBenchSupport::spinUntil(
        [&] { return !s.view->task().isPending() && (editor = s.view->inputPane()->editor()) != nullptr; },
        std::chrono::seconds(30));
    if (!editor || !s.view->result() || !s.view->result()->value) {
        bench.SkipWithError("no first rewrite");
        return;
    }
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    AppBenchSupport::StallProbe probe;
    std::vector<double> afterWait;
    double longestStall = 0;
    double inputStep = 0;
    int i = 0;
    for (auto _ : bench) {
        // One typed character at the end, alternately added and removed.
        const quint64 seen = s.io.inputRevision();
        probe.reset();
        const auto start = Clock::now();
        if (i++ % 2 == 0) AppBenchSupport::typeKey(editor, Qt::Key_A, QStringLiteral("a"));
        else AppBenchSupport::typeKey(editor, Qt::Key_Backspace, QString());
        inputStep = std::max(inputStep, msSince(start));
        AppBenchSupport::spinUntil([&] { return s.io.inputRevision() != seen && !s.view->task().isPending(); },
                                   std::chrono::seconds(30));
        s.view->repaint();
        const double ms = msSince(start);
        longestStall = std::max(longestStall, probe.longest());
        bench.SetIterationTime(ms / 1000);
        afterWait.push_back(ms - double(liveComputeQuietPeriod.count()));
    }
    std::sort(afterWait.begin(), afterWait.end());
    if (!afterWait.empty()) bench.counters["after_wait_ms"] = afterWait[afterWait.size() / 2];
    bench.counters["longest_stall_ms"] = longestStall;
    // The GUI thread's share of the keystroke itself.
    bench.counters["longest_key_ms"] = inputStep;
    bench.counters["bytes"] = double(bytes);
}

void BM_UnitsBatch1MB(benchmark::State& bench) { measureBatch(bench, 1'000'000); }
void BM_UnitsBatch8MB(benchmark::State& bench) { measureBatch(bench, 7'900'000); }

void BM_UnitsScreenFirstFrame1MB(benchmark::State& bench) {
    AppBenchSupport::ScratchModel store;
    store.defaults.setValue(WebUnitsSettings::batch, true);
    store.packs.state(Tool::cssUnits).setInput(stylesheet(1'000'000));
    AppBenchSupport::measureSwitchFirstFrame(bench, store.model, store.defaults, Tool::cssUnits);
}

}  // namespace

BENCHMARK(BM_UnitsConvertKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_UnitsBatch1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_UnitsBatch8MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_UnitsScreenFirstFrame1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
