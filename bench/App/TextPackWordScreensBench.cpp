// The text pack's word screens, measured as the user meets them.
//
// Screen_*: a keystroke in a 1 MB input until the result is applied in the
// real screen, through its own compute helper; an input over 32,000 bytes
// waits 150 ms before its engine runs, and that wait is part of every
// figure. The find-and-replace figure includes painting the highlighted
// output. The input editor is left out (in use the keystroke is typed there,
// so it already holds the text).
// NoWait_*: the same keystroke through a compute helper with the screen's
// work and no quiet period, until the value is applied.
//
// Keystroke64MB_*: the GUI-thread cost of one keystroke into a 64 MB input
// (the text stored, the key taken, the screen refreshed), without the editor
// and without the engine, which runs on the pool only after the wait.
//
// SelectionCount200KB: the word counter's count of a 200,000-byte selection,
// which runs on the GUI thread so the figures follow the mouse.
// HeaderResort50K: a header click over 50,000 frequency rows (the re-sort,
// the table model's reset and the table's repaint), without a new count.
// HighlightPublish/<size>: a new result handed to the highlighted output
// pane (marks every 200 units, as a find and replace over prose gives), in a
// shown 900×500 pane: the figure is the GUI-thread time of handing it over
// and repainting; "shown_ms" adds the wait until it is on screen and
// "stall_ms" is the longest event-loop stall until then (a 1 ms timer's
// longest gap).
// FirstFrame/*: a tool switch in a real main window to each of the eight
// word and line screens holding its tool's sample, until the first frame.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/TextPackBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/TextPack/FindReplaceRulesState.h"
#include "Tinkerdesk/TextPack/FindReplaceToolView.h"
#include "Tinkerdesk/TextPack/TextPackHighlightView.h"
#include "Tinkerdesk/TextPack/WordCounterSelection.h"
#include "Tinkerdesk/TextPack/WordCounterToolView.h"
#include "Tinkerdesk/TextPack/WordFrequencyToolView.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

const QString& megabyte() {
    static const QString text = [] {
        const QString line = QStringLiteral(
            "The colour of the quick brown fox, aged 7, jumps over the lazy d\u00F6g \u2014 caf\u00E9 & grey bar!  \n");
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
    return defaults;
}

// Five literal rules that keep the case of what they replace.
std::vector<FindReplaceRule> fiveRules() {
    std::vector<FindReplaceRule> rules;
    for (const auto& [find, replace] : std::vector<std::pair<std::string, std::string>>{
             {"colour", "color"}, {"grey", "gray"}, {"quick", "swift"}, {"lazy", "idle"}, {"fox", "wolf"}}) {
        FindReplaceRule rule = FindReplaceRulesState::blankRule();
        rule.find = find;
        rule.replace = replace;
        rule.preserveCase = true;
        rules.push_back(rule);
    }
    return rules;
}

template <class Done>
bool spinUntil(Done done) {
    return AppBenchSupport::spinUntil(done, std::chrono::seconds(60));
}

template <class View>
void screenKeystrokes(benchmark::State& bench, View& view, PackToolState& io, const std::function<void()>& shown = {}) {
    const QString& base = megabyte();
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
        if (shown) shown();
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        flip = !flip;
    }
    LiveComputePool::shared().waitForDone();
}

void BM_Screen_WordCounter(benchmark::State& bench) {
    PackToolState io;
    WordCounterToolView view(io, store());
    screenKeystrokes(bench, view, io);
    bench.counters["words"] = static_cast<double>(view.stats().words);
}

void BM_Screen_WordFrequency(benchmark::State& bench) {
    PackToolState io;
    WordFrequencyToolView view(io, store());
    screenKeystrokes(bench, view, io);
    bench.counters["rows"] = static_cast<double>(view.rows().size());
}

void BM_Screen_FindReplace(benchmark::State& bench) {
    PackToolState io;
    FindReplaceRulesState rules(store());
    rules.setRules(fiveRules());
    FindReplaceToolView view(io, rules, store());
    view.show();
    screenKeystrokes(bench, view, io, [&] { view.resultPane()->textView()->viewport()->repaint(); });
    bench.counters["replacements"] = static_cast<double>(view.result().total);
}

// The longest gap between the ticks of a 1 ms timer since the last reset.
class StallProbe {
public:
    StallProbe() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        clock_.start();
        timer_.start(1);
    }
    void reset() {
        longest_ = 0;
        last_ = clock_.nsecsElapsed();
    }
    double longestMs() {
        tick();
        return double(longest_) / 1e6;
    }

private:
    void tick() {
        const qint64 now = clock_.nsecsElapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

// Whether the view shows the text it was last given (a view that lays its
// text out while taking it always does).
template <class View>
bool isOnScreen(View* view) {
    if constexpr (requires { view->publishing(); })
        return !view->publishing();
    else
        return true;
}

void highlightPublish(benchmark::State& bench, int megabytes) {
    const QString base = megabyte().repeated(megabytes);
    QString other = base;
    other.insert(other.size() / 2, QLatin1Char('x'));
    std::vector<TextPackRange> marks;
    for (std::int64_t at = 0; at + 6 < base.size(); at += 200) marks.push_back({at, 6});
    TextPackHighlightedOutputPane pane(QStringLiteral("Result"), QStringLiteral("Replaced text"), Tool::findReplace);
    pane.resize(900, 500);
    pane.show();
    TextPackHighlightTextView* view = pane.textView();
    const auto onScreen = [&] { return isOnScreen(view); };
    pane.setText(other);
    pane.setHighlights(marks);
    spinUntil(onScreen);
    StallProbe probe;
    double shown = 0, stall = 0;
    bool flip = false;
    for (auto _ : bench) {
        spinUntil([] { return true; });
        probe.reset();
        const auto start = Clock::now();
        pane.setText(flip ? other : base);
        pane.setHighlights(marks);
        view->viewport()->repaint();
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!spinUntil(onScreen)) {
            bench.SkipWithError("not shown");
            return;
        }
        view->viewport()->repaint();
        shown = std::max(shown, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        stall = std::max(stall, probe.longestMs());
        flip = !flip;
    }
    bench.counters["shown_ms"] = shown;
    bench.counters["stall_ms"] = stall;
}

void BM_HighlightPublish_1MB(benchmark::State& b) { highlightPublish(b, 1); }
void BM_HighlightPublish_64MB(benchmark::State& b) { highlightPublish(b, 63); }

using AppBenchSupport::noWaitKeystrokes;

void BM_NoWait_WordCounter(benchmark::State& b) {
    noWaitKeystrokes<WordCounterSettings, WordCounterStats>(
        b, megabyte(), WordCounterSettings{},
        [](const auto& key, const CancellationToken& token) { return WordCounterScreenText::compute(key, token); });
}
void BM_NoWait_WordFrequency(benchmark::State& b) {
    noWaitKeystrokes<WordFrequencySettings, FrequencyTable>(
        b, megabyte(), WordFrequencySettings{},
        [](const auto& key, const CancellationToken& token) { return WordFrequencyScreenText::compute(key, token); });
}
void BM_NoWait_FindReplace(benchmark::State& b) {
    noWaitKeystrokes<std::vector<FindReplaceRule>, FindReplaceOutcome>(
        b, megabyte(), fiveRules(),
        [](const auto& key, const CancellationToken& token) { return FindReplaceScreenText::compute(key, token); });
}

template <class View>
void keystroke64MB(benchmark::State& bench, View& view, PackToolState& io) {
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

void BM_Keystroke64MB_WordCounter(benchmark::State& bench) {
    PackToolState io;
    WordCounterToolView view(io, store());
    keystroke64MB(bench, view, io);
}
void BM_Keystroke64MB_WordFrequency(benchmark::State& bench) {
    PackToolState io;
    WordFrequencyToolView view(io, store());
    keystroke64MB(bench, view, io);
}
void BM_Keystroke64MB_FindReplace(benchmark::State& bench) {
    PackToolState io;
    FindReplaceRulesState rules(store());
    rules.setRules(fiveRules());
    FindReplaceToolView view(io, rules, store());
    keystroke64MB(bench, view, io);
}

void BM_SelectionCount200KB(benchmark::State& bench) {
    QString text = megabyte().left(static_cast<qsizetype>(WordCounterScreenText::synchronousSelectionBytes));
    while (utf8Length(text) > WordCounterScreenText::synchronousSelectionBytes) text.chop(1);
    WordCounterSelection selection;
    qsizetype length = text.size();
    for (auto _ : bench) {
        const auto start = Clock::now();
        // Alternate by one unit, as a drag does.
        selection.select(0, length, text.size(), [&] { return text.left(length); }, WordCounterSettings{});
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!selection.stats() || selection.isPending()) {
            bench.SkipWithError("not counted at once");
            return;
        }
        length = length == text.size() ? text.size() - 1 : text.size();
    }
    bench.counters["bytes"] = static_cast<double>(utf8Length(text));
}

// 50,000 distinct words: "w" and a letter code of the word's number.
QString distinctWords(int count) {
    QString text;
    for (int i = 0; i < count; ++i) {
        QString word = QStringLiteral("w");
        for (int n = i; n > 0; n /= 26) word += QChar(u'a' + n % 26);
        text += word + (i % 3 == 2 ? QLatin1Char('\n') : QLatin1Char(' '));
        if (i % 7 == 0) text += word + QLatin1Char(' ');
    }
    return text;
}

void BM_HeaderResort50K(benchmark::State& bench) {
    PackToolState io;
    io.setInput(distinctWords(50'000));
    WordFrequencyToolView view(io, store());
    view.resize(960, 560);
    view.show();
    if (!spinUntil([&] { return !view.computeHelper()->isPending(); })) {
        bench.SkipWithError("no count");
        return;
    }
    const quint64 runs = view.computeHelper()->runs();
    const FrequencyColumn columns[] = {FrequencyColumn::item, FrequencyColumn::count, FrequencyColumn::percent,
                                       FrequencyColumn::rank};
    std::size_t next = 0;
    for (auto _ : bench) {
        const auto start = Clock::now();
        view.clickColumn(columns[next++ % std::size(columns)]);
        view.tableView()->viewport()->repaint();
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    if (view.computeHelper()->runs() != runs) bench.SkipWithError("a click counted again");
    bench.counters["rows"] = static_cast<double>(view.rows().size());
    LiveComputePool::shared().waitForDone();
}

void BM_FirstFrame(benchmark::State& bench, Tool target) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    vantrell::VantrellDefaults& defaults = scratch.defaults;
    if (const auto found = sample(target)) scratch.packs.state(target).setInput(QString::fromStdString(found->input));
    AppBenchSupport::measureSwitchFirstFrame(bench, model, defaults, target);
}

}  // namespace

#define SCREEN(name) BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6)
SCREEN(BM_Screen_WordCounter);
SCREEN(BM_Screen_WordFrequency);
SCREEN(BM_Screen_FindReplace);
SCREEN(BM_NoWait_WordCounter);
SCREEN(BM_NoWait_WordFrequency);
SCREEN(BM_NoWait_FindReplace);
BENCHMARK(BM_Keystroke64MB_WordCounter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Keystroke64MB_WordFrequency)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Keystroke64MB_FindReplace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_HighlightPublish_1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_HighlightPublish_64MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_SelectionCount200KB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_HeaderResort50K)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

#define FIRST_FRAME(name, tool) \
    BENCHMARK_CAPTURE(BM_FirstFrame, name, tool)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21)
FIRST_FRAME(wordCounter, Tool::wordCounter);
FIRST_FRAME(wordFrequency, Tool::wordFrequency);
FIRST_FRAME(findReplace, Tool::findReplace);
FIRST_FRAME(linePrefix, Tool::linePrefix);
FIRST_FRAME(splitJoin, Tool::splitJoin);
FIRST_FRAME(whitespace, Tool::whitespace);
FIRST_FRAME(lineFilter, Tool::lineFilter);
FIRST_FRAME(textWrap, Tool::textWrap);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
