// The text pack's line and wrap screens, measured as the user meets them.
//
// Screen_*: a keystroke in a 1 MB input until the result is shown in the
// real screen's output pane, through the screen's own compute helper; an
// input over 32,000 bytes waits 150 ms before its engine runs, and that wait
// is part of every figure. The input editor is left out (in use the
// keystroke is typed there, so it already holds the text).
// NoWait_*: the same keystroke through a compute helper with the screen's
// work and no quiet period, until the value is applied.
//
// Keystroke64MB_*: the GUI-thread cost of one keystroke into a 64 MB input
// (the text stored, the key taken, the screen refreshed), without the editor
// and without the engine, which runs on the pool only after the wait.
//
// Settings come from a store of the benchmark's own, so each screen does
// real work: wrap at 72, filter lines containing "fox", quote and comma
// every line, split on commas, the default clean-ups.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/TextPackBenchSupport.h"

#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>

#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/TextPack/LineFilterToolView.h"
#include "Tinkerdesk/TextPack/LinePrefixToolView.h"
#include "Tinkerdesk/TextPack/SplitJoinToolView.h"
#include "Tinkerdesk/TextPack/TextWrapToolView.h"
#include "Tinkerdesk/TextPack/WhitespaceToolView.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

const QString& megabyte() {
    static const QString text = [] {
        const QString line =
            QStringLiteral("The quick brown fox, aged 7, jumps over the lazy d\u00F6g \u2014 caf\u00E9 & bar!  \n");
        QString built;
        while (built.toUtf8().size() < 1'000'000) built += line.repeated(1000);
        return built;
    }();
    return text;
}

vantrell::VantrellDefaults& store() {
    static QTemporaryDir folder;
    static vantrell::VantrellDefaults defaults(
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("bench.ini")), QSettings::IniFormat));
    static const bool seeded = [] {
        TextPackOptions::write(defaults, TextPackKeys::lineFilterQuery, QStringLiteral("fox"));
        return true;
    }();
    (void)seeded;
    return defaults;
}

template <class Done>
bool spinUntil(Done done) {
    return AppBenchSupport::spinUntil(done, std::chrono::seconds(60));
}

template <class View>
void screenKeystrokes(benchmark::State& bench) {
    const QString& base = megabyte();
    PackToolState io;
    View view(io, store());
    view.resize(960, 560);
    QObject::disconnect(&io, nullptr, view.inputPane(), nullptr);
    if (!spinUntil([&] { return !view.computeHelper()->isPending(); })) {
        bench.SkipWithError("no first run");
        return;
    }
    quint64 applied = 0;
    QObject::connect(view.computeHelper(), &TextPackComputeBase::applied, [&] { ++applied; });
    QString typed = base;
    typed.insert(typed.size() / 2, QLatin1Char('x'));
    quint64 seen = applied;
    io.setInput(base);
    if (!spinUntil([&] { return applied != seen; })) {
        bench.SkipWithError("no result");
        return;
    }
    bool flip = false;
    for (auto _ : bench) {
        seen = applied;
        const auto start = Clock::now();
        io.setInput(flip ? base : typed);
        if (!spinUntil([&] { return applied != seen; })) {
            bench.SkipWithError("no result");
            return;
        }
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        flip = !flip;
    }
    bench.counters["output"] = static_cast<double>(view.outputPane()->text().size());
    LiveComputePool::shared().waitForDone();
}

using AppBenchSupport::noWaitKeystrokes;

template <class View>
void keystroke64MB(benchmark::State& bench) {
    PackToolState io;
    View view(io, store());
    QObject::disconnect(&io, nullptr, view.inputPane(), nullptr);
    // 63 copies of the megabyte: just under the pack's 64,000,000-byte limit.
    const QString base = megabyte().repeated(63);
    QString typed = base;
    typed.insert(typed.size() / 2, QLatin1Char('x'));
    io.setInput(base);
    view.computeHelper()->check();
    bool flip = false;
    for (auto _ : bench) {
        const auto start = Clock::now();
        io.setInput(flip ? base : typed);
        view.computeHelper()->check();
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        flip = !flip;
    }
    view.computeHelper()->check();
    LiveComputePool::shared().waitForDone();
}

void BM_Keystroke64MB_TextWrap(benchmark::State& b) { keystroke64MB<TextWrapToolView>(b); }
void BM_Keystroke64MB_LineFilter(benchmark::State& b) { keystroke64MB<LineFilterToolView>(b); }
void BM_Keystroke64MB_Whitespace(benchmark::State& b) { keystroke64MB<WhitespaceToolView>(b); }

void BM_Screen_TextWrap(benchmark::State& b) { screenKeystrokes<TextWrapToolView>(b); }
void BM_Screen_LineFilter(benchmark::State& b) { screenKeystrokes<LineFilterToolView>(b); }
void BM_Screen_LinePrefix(benchmark::State& b) { screenKeystrokes<LinePrefixToolView>(b); }
void BM_Screen_SplitJoin(benchmark::State& b) { screenKeystrokes<SplitJoinToolView>(b); }
void BM_Screen_Whitespace(benchmark::State& b) { screenKeystrokes<WhitespaceToolView>(b); }

void BM_NoWait_TextWrap(benchmark::State& b) {
    noWaitKeystrokes<TextWrapOptions, TextWrapOutcome>(
        b, megabyte(), TextWrapOptions{},
        [](const auto& key, const CancellationToken&) { return TextWrapScreenText::compute(key); });
}
void BM_NoWait_LineFilter(benchmark::State& b) {
    LineFilterSettings settings;
    settings.options.query = "fox";
    noWaitKeystrokes<LineFilterKeyOptions, LineFilterOutcome>(
        b, megabyte(), LineFilterScreenText::keyOptions(settings),
        [](const auto& key, const CancellationToken& token) { return LineFilterScreenText::compute(key, token); });
}
void BM_NoWait_LinePrefix(benchmark::State& b) {
    noWaitKeystrokes<LinePrefixOptions, LinePrefixOutcome>(
        b, megabyte(), LinePrefixOptions{},
        [](const auto& key, const CancellationToken&) { return LinePrefixScreenText::compute(key); });
}
void BM_NoWait_SplitJoin(benchmark::State& b) {
    noWaitKeystrokes<SplitJoinOptions, SplitJoinOutcome>(
        b, megabyte(), SplitJoinOptions{},
        [](const auto& key, const CancellationToken& token) { return SplitJoinScreenText::compute(key, token); });
}
void BM_NoWait_Whitespace(benchmark::State& b) {
    noWaitKeystrokes<WhitespaceKeyOptions, WhitespaceOutcome>(
        b, megabyte(), WhitespaceKeyOptions{WhitespaceFixes::defaults(), 4},
        [](const auto& key, const CancellationToken& token) { return WhitespaceScreenText::compute(key, token); });
}

}  // namespace

#define SCREEN(name) BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6)
SCREEN(BM_Screen_TextWrap);
SCREEN(BM_Screen_LineFilter);
SCREEN(BM_Screen_LinePrefix);
SCREEN(BM_Screen_SplitJoin);
SCREEN(BM_Screen_Whitespace);
SCREEN(BM_NoWait_TextWrap);
SCREEN(BM_NoWait_LineFilter);
SCREEN(BM_NoWait_LinePrefix);
SCREEN(BM_NoWait_SplitJoin);
SCREEN(BM_NoWait_Whitespace);
BENCHMARK(BM_Keystroke64MB_TextWrap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Keystroke64MB_LineFilter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Keystroke64MB_Whitespace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
