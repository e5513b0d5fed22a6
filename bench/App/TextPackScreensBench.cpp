// The text pack transform screens' live paths, measured as the user meets
// them.
//
// Screen_*: a keystroke in a 1 MB input until the result is shown in the
// real screen's output pane, through the screen's own compute helper; an
// input over 32,000 bytes waits 150 ms before its engine runs, and that wait
// is part of every figure.
// ScreenOutputOnly_*: the same with the input editor left out (in use the
// keystroke is typed there, so it already holds the text).
// NoWait_*: the same keystroke through a compute helper with the screen's
// work and no quiet period, until the value is applied: the time the wait
// leaves for the engine and the trips between threads.
// Keystroke64MB_*: the GUI-thread cost of one keystroke into a 64 MB input
// (the text stored, the key taken, the screen refreshed), without the editor
// and without the engine, which runs on the pool only after the wait.
//
// Highlight_*: the highlighting output's view with 20,000 marks over 1 MB:
// its first paint, and the paint of each page scrolled to.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/TextPackBenchSupport.h"

#include <chrono>
#include <functional>
#include <memory>

#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/TextPack/CiphersToolView.h"
#include "Tinkerdesk/TextPack/MorseToolView.h"
#include "Tinkerdesk/TextPack/ReverseTextToolView.h"
#include "Tinkerdesk/TextPack/ShuffleToolView.h"
#include "Tinkerdesk/TextPack/SlugifyToolView.h"
#include "Tinkerdesk/TextPack/StripCharsToolView.h"
#include "Tinkerdesk/TextPack/TextBinaryToolView.h"
#include "Tinkerdesk/TextPack/TextPackHighlightView.h"

#include <QPixmap>
#include <QScrollBar>

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

// Lines of prose with punctuation, digits and a few accents, to about bytes.
QString prose(qsizetype bytes) {
    const QString line = QStringLiteral("The quick brown fox, aged 7, jumps over the lazy d\u00F6g \u2014 caf\u00E9 & bar!\n");
    const qint64 lineBytes = utf8Length(line);
    QString text;
    text.reserve(bytes + line.size());
    for (qint64 size = 0; size < bytes; size += lineBytes) text += line;
    return text;
}

template <class Done>
bool spinUntil(Done done) {
    return AppBenchSupport::spinUntil(done, std::chrono::seconds(60));
}

template <class View>
void screenKeystrokes(benchmark::State& bench, const QString& base, bool inputEditor = true) {
    PackToolState io;
    View view(io);
    view.resize(960, 560);
    // A keystroke typed in the editor is already there; a text set from
    // outside is taken by the input editor first. Without it, the figure is
    // the wait, the engine and the output pane.
    if (!inputEditor) QObject::disconnect(&io, nullptr, view.inputPane(), nullptr);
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
    bench.counters["bytes"] = static_cast<double>(utf8Length(base));
    bench.counters["output"] = static_cast<double>(view.outputPane()->text().size());
    LiveComputePool::shared().waitForDone();
}

using AppBenchSupport::noWaitKeystrokes;

template <class View>
void keystroke64MB(benchmark::State& bench, bool withEditor) {
    PackToolState io;
    View view(io);
    // Without the editor: the input pane no longer takes each new text (its
    // editor scans and lays out what it shows, and its header counts bytes).
    if (!withEditor) QObject::disconnect(&io, nullptr, view.inputPane(), nullptr);
    const QString base = prose(TextPackLimits::maxBytes - 100);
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

const QString& megabyte() {
    static const QString text = prose(1'000'000);
    return text;
}

void BM_Screen_Reverse(benchmark::State& b) { screenKeystrokes<ReverseTextToolView>(b, megabyte()); }
void BM_Screen_Shuffle(benchmark::State& b) { screenKeystrokes<ShuffleToolView>(b, megabyte()); }
void BM_Screen_TextBinary(benchmark::State& b) { screenKeystrokes<TextBinaryToolView>(b, megabyte()); }
void BM_Screen_Slugify(benchmark::State& b) { screenKeystrokes<SlugifyToolView>(b, megabyte()); }
void BM_Screen_StripChars(benchmark::State& b) { screenKeystrokes<StripCharsToolView>(b, megabyte()); }
void BM_Screen_Ciphers(benchmark::State& b) { screenKeystrokes<CiphersToolView>(b, megabyte()); }
void BM_Screen_Morse(benchmark::State& b) { screenKeystrokes<MorseToolView>(b, megabyte()); }

void BM_ScreenOutputOnly_Reverse(benchmark::State& b) { screenKeystrokes<ReverseTextToolView>(b, megabyte(), false); }
void BM_ScreenOutputOnly_TextBinary(benchmark::State& b) { screenKeystrokes<TextBinaryToolView>(b, megabyte(), false); }
void BM_ScreenOutputOnly_Ciphers(benchmark::State& b) { screenKeystrokes<CiphersToolView>(b, megabyte(), false); }

void BM_NoWait_Reverse(benchmark::State& b) {
    noWaitKeystrokes<ReverseTextMode, TextPackOutcome>(
        b, megabyte(), ReverseTextMode::characters,
        [](const auto& key, const CancellationToken&) { return ReverseTextScreenText::compute(key); });
}
void BM_NoWait_Shuffle(benchmark::State& b) {
    noWaitKeystrokes<ShuffleOptions, ShuffleOutcome>(
        b, megabyte(), ShuffleOptions{},
        [](const auto& key, const CancellationToken&) { return ShuffleScreenText::compute(key); });
}
void BM_NoWait_TextBinary(benchmark::State& b) {
    noWaitKeystrokes<TextBinarySettings, TextBinaryOutcome>(
        b, megabyte(), TextBinarySettings{},
        [](const auto& key, const CancellationToken&) { return TextBinaryScreenText::compute(key); });
}
void BM_NoWait_Slugify(benchmark::State& b) {
    noWaitKeystrokes<SlugOptions, SlugifyOutcome>(
        b, megabyte(), SlugOptions{},
        [](const auto& key, const CancellationToken&) { return SlugifyScreenText::compute(key); });
}
void BM_NoWait_StripChars(benchmark::State& b) {
    noWaitKeystrokes<StripCharsOptions, StripOutcome>(
        b, megabyte(), StripCharsOptions{},
        [](const auto& key, const CancellationToken& token) { return StripCharsScreenText::compute(key, token); });
}
void BM_NoWait_Ciphers(benchmark::State& b) {
    noWaitKeystrokes<CipherOptions, TextPackOutcome>(
        b, megabyte(), CipherOptions{},
        [](const auto& key, const CancellationToken&) { return CiphersScreenText::compute(key); });
}
void BM_NoWait_Morse(benchmark::State& b) {
    noWaitKeystrokes<MorseKeyOptions, MorseOutcome>(
        b, megabyte(), MorseKeyOptions{},
        [](const auto& key, const CancellationToken&) { return MorseScreenText::compute(key); });
}

void BM_Keystroke64MB_Reverse(benchmark::State& b) { keystroke64MB<ReverseTextToolView>(b, false); }
void BM_Keystroke64MB_TextBinary(benchmark::State& b) { keystroke64MB<TextBinaryToolView>(b, false); }
void BM_Keystroke64MB_Morse(benchmark::State& b) { keystroke64MB<MorseToolView>(b, false); }
void BM_Keystroke64MB_StripChars(benchmark::State& b) { keystroke64MB<StripCharsToolView>(b, false); }
void BM_Keystroke64MB_ReverseWithEditor(benchmark::State& b) { keystroke64MB<ReverseTextToolView>(b, true); }

// 20,000 marks of five units spread evenly over the text.
std::vector<TextPackRange> marks(const QString& text) {
    std::vector<TextPackRange> ranges;
    const std::int64_t step = text.size() / 20'000;
    for (std::int64_t at = 0; ranges.size() < 20'000; at += step) ranges.push_back({at, 5});
    return ranges;
}

void firstPaint(benchmark::State& bench, bool withMarks) {
    const QString& text = megabyte();
    const std::vector<TextPackRange> ranges = withMarks ? marks(text) : std::vector<TextPackRange>{};
    for (auto _ : bench) {
        TextPackHighlightTextView view(text, ranges, QStringLiteral("Result"));
        view.resize(900, 500);
        // A megabyte's line index is made off the GUI thread: the paint
        // measured is the first one of the text itself.
        if (!spinUntil([&] { return !view.publishing(); })) {
            bench.SkipWithError("not shown");
            return;
        }
        QPixmap target(view.size());
        const auto start = Clock::now();
        view.render(&target);
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

// The same view without marks: what the text view itself costs.
void BM_Highlight_FirstPaint(benchmark::State& bench) { firstPaint(bench, true); }
void BM_Highlight_FirstPaintWithoutMarks(benchmark::State& bench) { firstPaint(bench, false); }

void BM_Highlight_ScrolledPage(benchmark::State& bench) {
    const QString& text = megabyte();
    TextPackHighlightTextView view(text, marks(text), QStringLiteral("Result"));
    view.resize(900, 500);
    if (!spinUntil([&] { return !view.publishing(); })) {
        bench.SkipWithError("not shown");
        return;
    }
    QPixmap target(view.size());
    view.render(&target);
    QScrollBar* bar = view.verticalScrollBar();
    int page = 0;
    for (auto _ : bench) {
        bar->setValue((bar->maximum() / 40) * (++page % 40));
        const auto start = Clock::now();
        view.render(&target);
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

#define SCREEN(name) BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6)
SCREEN(BM_Screen_Reverse);
SCREEN(BM_Screen_Shuffle);
SCREEN(BM_Screen_TextBinary);
SCREEN(BM_Screen_Slugify);
SCREEN(BM_Screen_StripChars);
SCREEN(BM_Screen_Ciphers);
SCREEN(BM_Screen_Morse);
SCREEN(BM_ScreenOutputOnly_Reverse);
SCREEN(BM_ScreenOutputOnly_TextBinary);
SCREEN(BM_ScreenOutputOnly_Ciphers);
SCREEN(BM_NoWait_Reverse);
SCREEN(BM_NoWait_Shuffle);
SCREEN(BM_NoWait_TextBinary);
SCREEN(BM_NoWait_Slugify);
SCREEN(BM_NoWait_StripChars);
SCREEN(BM_NoWait_Ciphers);
SCREEN(BM_NoWait_Morse);
BENCHMARK(BM_Highlight_FirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Highlight_FirstPaintWithoutMarks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Highlight_ScrolledPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_Keystroke64MB_Reverse)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Keystroke64MB_TextBinary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Keystroke64MB_Morse)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Keystroke64MB_StripChars)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Keystroke64MB_ReverseWithEditor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
