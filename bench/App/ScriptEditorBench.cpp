// Scripts on the focused editor and the heads-up display, measured on the
// GUI thread (wall-clock; run with QT_QPA_PLATFORM=offscreen):
// - a script result that changes one character of a 10 MB text written into
//   the long-line view the code editor shows such a text in (goal 10 ms),
//   and the units its undo step keeps;
// - what a caret move in the Scripts input costs the tracker (0.05 ms);
// - one heads-up message, the first (which makes the panel, 16 ms) and any
//   later one (4 ms).

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <QCoreApplication>
#include <QTextCursor>

#include <chrono>
#include <memory>

#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/LongLineTextView.h"
#include "Tinkerdesk/Integrations/HUD.h"
#include "Tinkerdesk/Scripts/ScriptEditorTracker.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

// Ten megabytes of JSON-like lines.
QString tenMegabytes() {
    const QString line = QStringLiteral("{\"id\": 12345, \"name\": \"a line of text\", \"tags\": [\"x\", \"y\"]}\n");
    QString text;
    text.reserve(10'000'000 + line.size());
    while (text.size() < 10'000'000) text += line;
    return text;
}

void BM_ApplyOneCharacterChangeIn10MB(benchmark::State& bench) {
    const QString original = tenMegabytes();
    QString changed = original;
    const qsizetype middle = changed.size() / 2;
    changed[middle] = changed[middle] == u'x' ? u'y' : u'x';
    LongLineTextView view;
    view.resize(800, 600);
    view.setText(original);
    view.show();
    QCoreApplication::processEvents();
    // The first edit makes the view's text its own; what follows is the
    // steady state of one result after another.
    applyScriptResult(&view, changed, {}, QStringLiteral("Warm"));
    bool toChanged = false;
    qsizetype keptUnits = 0;
    for (auto _ : bench) {
        const QString& next = toChanged ? changed : original;
        const auto start = Clock::now();
        applyScriptResult(&view, next, {{middle, 1}}, QStringLiteral("Toggle"));
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        const ScriptTextChange change = scriptTextChange(toChanged ? original : changed, next);
        keptUnits = change.removed + change.inserted;
        toChanged = !toChanged;
    }
    bench.counters["undo_units"] = double(keptUnits);
    bench.counters["undo_steps"] = double(view.undoDepth());
}

void BM_TrackerCaretMove(benchmark::State& bench) {
    EditorTextView view;
    view.setAccessibleName(scriptInputName);
    QString text;
    for (int i = 0; i < 20'000; ++i) text += QStringLiteral("line %1 of the script input\n").arg(i);
    view.setPlainText(text);
    view.resize(800, 600);
    view.show();
    QCoreApplication::processEvents();
    ScriptEditorTracker tracker;
    tracker.start();
    int position = 0;
    for (auto _ : bench) {
        QTextCursor cursor = view.textCursor();
        position = (position + 7919) % int(text.size());
        cursor.setPosition(position);
        // Moving the caret reports to the tracker; the move is timed apart
        // from what the tracker does with it.
        view.setTextCursor(cursor);
        const auto start = Clock::now();
        tracker.track(&view);
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

void showMessage(benchmark::State& bench, bool first) {
    vantrell::VantrellDefaults::standard().setValue(vantrell::VantrellAccessibility::reduceMotionKey, false);
    std::unique_ptr<HUD> hud;
    if (!first) {
        hud = std::make_unique<HUD>();
        hud->show(QStringLiteral("Warm"), std::nullopt, true);
        QCoreApplication::processEvents();
    }
    int count = 0;
    for (auto _ : bench) {
        if (first) {
            bench.PauseTiming();
            hud = std::make_unique<HUD>();
            bench.ResumeTiming();
        }
        const bool success = ++count % 2;
        const auto start = Clock::now();
        hud->show(success ? QStringLiteral("Sort Lines") : QStringLiteral("Sort JSON Keys"),
                  success ? QStringLiteral("%1 lines sorted").arg(count) : QStringLiteral("SyntaxError: line %1").arg(count),
                  success);
        const double ms = AppBenchSupport::msSince(start);
        bench.SetIterationTime(ms / 1000);
        // The process's very first message also loads what every later
        // display reuses (fonts, icons, the accessibility factory).
        if (first && count == 1) bench.counters["process_first_ms"] = ms;
        QCoreApplication::processEvents();
    }
    vantrell::VantrellDefaults::standard().remove(vantrell::VantrellAccessibility::reduceMotionKey);
}

void BM_HUDFirstMessage(benchmark::State& bench) { showMessage(bench, true); }
void BM_HUDMessage(benchmark::State& bench) { showMessage(bench, false); }

}  // namespace

BENCHMARK(BM_ApplyOneCharacterChangeIn10MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_TrackerCaretMove)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_HUDFirstMessage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_HUDMessage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
