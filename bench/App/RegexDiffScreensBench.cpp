// The regex tester's and the text diff's live paths as the user meets them:
// a keystroke until the new result is published (with the live rules' real
// 150 ms wait for large inputs and without it, which leaves the engine and
// the trips between the threads), the GUI work of applying a published
// result to the screen (list, highlights, rows), and, for the diff, a page
// of a 100,000-row result painted in either layout and a change step with
// its scroll.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <QScrollBar>
#include <QTextCursor>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <vector>

#include <chrono>
#include <functional>
#include <string>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Editor/CaretTextEditor.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Diff/DiffRows.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Diff/DiffToolView.h"
#include "Tinkerdesk/HTMLEntities/HTMLToolView.h"
#include "Tinkerdesk/Lines/LinesToolView.h"
#include "Tinkerdesk/TextCase/TextCaseToolView.h"
#include "Tinkerdesk/Regex/RegexMatchList.h"
#include "Tinkerdesk/Regex/RegexToolView.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/ToolDetailView.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/LiveCompute/CancellableCompute.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using AppBenchSupport::spinUntil;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// 500,000 UTF-16 units of lines of plain words holding exactly 1,000
// numbers. (A single line of that length costs the editor's own layout far
// more than its highlights; that is the editor's measure, not this one.)
QString regexSubject() {
    QString text;
    text.reserve(500000);
    const QString filler = QStringLiteral("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod\n");
    int numbers = 0;
    while (text.size() < 500000 - 64) {
        if (numbers < 1000 && text.size() >= numbers * 490) {
            text += QStringLiteral("#") + QString::number(10000 + numbers) + QLatin1Char(' ');
            ++numbers;
        } else {
            text += filler;
        }
    }
    text.resize(500000, QLatin1Char(' '));
    return text;
}

// Two texts of about 1 MB with 1,000 lines changed between them.
std::pair<QString, QString> diffTexts(int lines = 25000) {
    QString left;
    QString right;
    for (int i = 0; i < lines; ++i) {
        const QString line = QStringLiteral("line %1 of the document with some words in it\n").arg(i, 6);
        left += line;
        right += (i % (lines / 1000) == 7) ? QStringLiteral("line %1 of the changed text with other words\n").arg(i, 6)
                                           : line;
    }
    return {left, right};
}

void regexKeystroke(benchmark::State& bench, std::chrono::milliseconds wait) {
    LiveComputePool pool;
    RegexState state;
    state.setSubject(regexSubject());
    state.setPattern(QStringLiteral("#\\d+"));
    LiveCompute<RegexState> live(state, pool, wait);
    int published = 0;
    QObject::connect(&state, &RegexState::outputChanged, [&] { ++published; });
    if (!spinUntil([&] { return published > 0; }, std::chrono::seconds(10))) return bench.SkipWithError("no output");
    const QString patterns[] = {QStringLiteral("#\\d+ "), QStringLiteral("#\\d+")};
    bool flip = false;
    for (auto _ : bench) {
        const int before = published;
        const auto start = Clock::now();
        state.setPattern(patterns[flip ? 1 : 0]);
        if (!spinUntil([&] { return published != before; }, std::chrono::seconds(10)))
            return bench.SkipWithError("no output");
        bench.SetIterationTime(since(start));
        flip = !flip;
    }
    bench.counters["matches"] = static_cast<double>(state.output().matches.size());
    pool.waitForDone();
}

void BM_RegexKeystrokeToOutput(benchmark::State& bench) { regexKeystroke(bench, liveComputeQuietPeriod); }
void BM_RegexKeystrokeToOutput_NoWait(benchmark::State& bench) { regexKeystroke(bench, std::chrono::milliseconds(0)); }

// A published result reaching the screen: the match list and the
// highlights of the test string, painted.
void BM_RegexOutputToListAndHighlights(benchmark::State& bench) {
    RegexState state;
    state.setSubject(regexSubject());
    state.setPattern(QStringLiteral("#\\d+"));
    RegexToolView screen(state);
    screen.resize(1100, 720);
    screen.show();
    LiveComputePool::shared().waitForDone();
    QCoreApplication::processEvents();
    const CancellationToken token;
    RegexState::Inputs inputs = state.inputs();
    const RegexOutput first = RegexState::compute(inputs, token);
    inputs.pattern = QStringLiteral("#\\d+ ");
    const RegexOutput second = RegexState::compute(inputs, token);
    bool flip = false;
    for (auto _ : bench) {
        const auto start = Clock::now();
        state.setOutput(flip ? first : second);
        screen.matchList()->viewport()->repaint();
        screen.testStringEditor()->viewport()->repaint();
        bench.SetIterationTime(since(start));
        flip = !flip;
    }
    bench.counters["matches"] = static_cast<double>(first.matches.size());
    bench.counters["highlights"] = static_cast<double>(screen.testStringEditor()->paintedHighlights().size());
}

void diffKeystroke(benchmark::State& bench, std::chrono::milliseconds wait) {
    LiveComputePool pool;
    DiffState state;
    const auto [left, right] = diffTexts();
    state.setLeft(left);
    state.setRight(right);
    LiveCompute<DiffState> live(state, pool, wait);
    int published = 0;
    QObject::connect(&state, &DiffState::outputChanged, [&] { ++published; });
    if (!spinUntil([&] { return published > 0; }, std::chrono::seconds(20))) return bench.SkipWithError("no output");
    QString typed = right;
    typed.insert(10, QLatin1Char('x'));
    bool flip = false;
    for (auto _ : bench) {
        const int before = published;
        const auto start = Clock::now();
        state.setRight(flip ? right : typed);
        if (!spinUntil([&] { return published != before; }, std::chrono::seconds(20)))
            return bench.SkipWithError("no output");
        bench.SetIterationTime(since(start));
        flip = !flip;
    }
    bench.counters["hunks"] = static_cast<double>(state.output().hunks.size());
    bench.counters["bytes"] = static_cast<double>(state.inputSize());
    pool.waitForDone();
}

void BM_DiffKeystrokeToResult(benchmark::State& bench) { diffKeystroke(bench, liveComputeQuietPeriod); }
void BM_DiffKeystrokeToResult_NoWait(benchmark::State& bench) { diffKeystroke(bench, std::chrono::milliseconds(0)); }

struct DiffScreenFixture {
    DiffState state;
    std::unique_ptr<DiffToolView> screen;
    DiffResult first;
    DiffResult second;

    explicit DiffScreenFixture(int lines, DiffLayout layout) {
        const auto [left, right] = diffTexts(lines);
        state.setLeft(left);
        state.setRight(right);
        state.setLayout(layout);
        const CancellationToken token;
        first = DiffState::compute(state.inputs(), token);
        DiffState::Inputs typed = state.inputs();
        typed.right.insert(10, QLatin1Char('x'));
        second = DiffState::compute(typed, token);
        screen = std::make_unique<DiffToolView>(state);
        screen->resize(1100, 720);
        screen->show();
        LiveComputePool::shared().waitForDone();
        QCoreApplication::processEvents();
        state.setOutput(first);
        QCoreApplication::processEvents();
    }
    DiffRowsView* view() const {
        return state.layout() == DiffLayout::unified ? screen->unifiedView() : screen->sideBySideView();
    }
};

// A published result reaching the rows, painted.
void BM_DiffResultToRows(benchmark::State& bench) {
    DiffScreenFixture f(25000, DiffLayout::unified);
    bool flip = false;
    for (auto _ : bench) {
        const auto start = Clock::now();
        f.state.setOutput(flip ? f.first : f.second);
        f.view()->viewport()->repaint();
        bench.SetIterationTime(since(start));
        flip = !flip;
    }
    bench.counters["rows"] = static_cast<double>(f.first.lines.size());
}

// One page down a 100,000-row result, painted.
void diffPage(benchmark::State& bench, DiffLayout layout) {
    DiffScreenFixture f(100000, layout);
    QScrollBar* bar = f.view()->verticalScrollBar();
    // The side-by-side rows measure their heights in batches; let them.
    spinUntil([&] { return bar->maximum() > 0; }, std::chrono::seconds(20));
    int position = 0;
    for (auto _ : bench) {
        position = (position + bar->pageStep()) % std::max(1, bar->maximum());
        const auto start = Clock::now();
        bar->setValue(position);
        f.view()->viewport()->repaint();
        bench.SetIterationTime(since(start));
    }
    bench.counters["rows"] = static_cast<double>(f.view()->model()->rowCount());
}

void BM_DiffPageUnified(benchmark::State& bench) { diffPage(bench, DiffLayout::unified); }
void BM_DiffPageSideBySide(benchmark::State& bench) { diffPage(bench, DiffLayout::sideBySide); }

// Next Change with its scroll and repaint.
void BM_DiffChangeStep(benchmark::State& bench) {
    DiffScreenFixture f(100000, DiffLayout::unified);
    for (auto _ : bench) {
        const auto start = Clock::now();
        f.screen->stepChange(+1);
        f.view()->viewport()->repaint();
        bench.SetIterationTime(since(start));
    }
    bench.counters["hunks"] = static_cast<double>(f.first.hunks.size());
}

// A keystroke in 1 MB of text until the screen shows the new result: the
// state's helper publishes, the screen applies. Texts of lines of words.
QString megabyteOfLines() {
    QString text;
    for (int i = 0; text.size() < 1'000'000; ++i)
        text += QStringLiteral("Item %1: caf\u00E9 & <b>cr\u00E8me</b> \"brul\u00E9e\"\n").arg(i % 5000);
    return text;
}

template <class State, class Screen>
void keystrokeToScreen(benchmark::State& bench, std::chrono::milliseconds wait,
                       const std::function<void(State&, const QString&)>& type, bool inEditor = false) {
    LiveComputePool pool;
    State state;
    const QString base = megabyteOfLines();
    QString typed = base;
    typed.insert(typed.size() / 2, QLatin1Char('x'));
    type(state, base);
    // The screen's own helper keeps to the real rules; the measured one
    // publishes into the same state, which the screen shows.
    Screen screen(state);
    screen.resize(1100, 720);
    screen.show();
    LiveCompute<State> live(state, pool, wait);
    int published = 0;
    QObject::connect(&state, &State::outputChanged, [&] { ++published; });
    if (!spinUntil([&] { return published > 0; }, std::chrono::seconds(20))) return bench.SkipWithError("no output");
    // A key typed into the input editor, as a user types it: the editor
    // already holds the text and hands the state the edit. Without an
    // editor the text is set from outside, which the editor then takes whole.
    EditorTextView* editor = nullptr;
    if (inEditor) {
        if (!spinUntil([&] { return (editor = screen.inputPane()->editor()) != nullptr; }, std::chrono::seconds(5)))
            return bench.SkipWithError("no input editor");
        QCoreApplication::processEvents();
    }
    const qsizetype middle = base.size() / 2;
    bool flip = false;
    for (auto _ : bench) {
        const int before = published;
        const auto start = Clock::now();
        if (editor) {
            QTextCursor cursor(editor->document());
            cursor.setPosition(static_cast<int>(flip ? middle + 1 : middle));
            if (flip) cursor.deletePreviousChar();
            else cursor.insertText(QStringLiteral("x"));
        } else {
            type(state, flip ? base : typed);
        }
        if (!spinUntil([&] { return published != before; }, std::chrono::seconds(20)))
            return bench.SkipWithError("no output");
        QCoreApplication::processEvents();
        bench.SetIterationTime(since(start));
        flip = !flip;
    }
    bench.counters["bytes"] = static_cast<double>(state.inputSize());
    pool.waitForDone();
    LiveComputePool::shared().waitForDone();
}

void BM_HTMLKeystrokeToShown_NoWait(benchmark::State& bench) {
    keystrokeToScreen<HTMLState, HTMLToolView>(bench, std::chrono::milliseconds(0),
                                               [](HTMLState& s, const QString& t) { s.setInput(t); });
}
void BM_TextCaseKeystrokeToShown_NoWait(benchmark::State& bench) {
    keystrokeToScreen<TextCaseState, TextCaseToolView>(bench, std::chrono::milliseconds(0),
                                                       [](TextCaseState& s, const QString& t) { s.setInput(t); });
}
void BM_LinesKeystrokeToShown_NoWait(benchmark::State& bench) {
    keystrokeToScreen<LinesState, LinesToolView>(bench, std::chrono::milliseconds(0),
                                                 [](LinesState& s, const QString& t) { s.setInput(t); });
}
void BM_HTMLKeyTypedToShown_NoWait(benchmark::State& bench) {
    keystrokeToScreen<HTMLState, HTMLToolView>(
        bench, std::chrono::milliseconds(0), [](HTMLState& s, const QString& t) { s.setInput(t); }, true);
}
void BM_TextCaseKeyTypedToShown_NoWait(benchmark::State& bench) {
    keystrokeToScreen<TextCaseState, TextCaseToolView>(
        bench, std::chrono::milliseconds(0), [](TextCaseState& s, const QString& t) { s.setInput(t); }, true);
}
void BM_LinesKeyTypedToShown_NoWait(benchmark::State& bench) {
    keystrokeToScreen<LinesState, LinesToolView>(
        bench, std::chrono::milliseconds(0), [](LinesState& s, const QString& t) { s.setInput(t); }, true);
}

// A tool switch in a real main window to each screen, with its state
// holding real content and its result (1 MB each side for the diff, the
// sample for the regex, 1 MB for the HTML, case and lines tools), until the
// window has drawn its first frame. Every other switch goes to a placeholder
// first, so each measured one builds the screen anew; the counters give the
// cold switch and the median and 90th percentile of the warm ones.
void switchFirstFrame(benchmark::State& bench, Tool target) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    const CancellationToken token;
    const QString text = megabyteOfLines();
    switch (target) {
        case Tool::regex: {
            RegexState& regex = stateOf<RegexState>(model, Tool::regex);
            regex.setOutput(RegexState::compute(regex.inputs(), token));
            break;
        }
        case Tool::diff: {
            const auto [left, right] = diffTexts();
            DiffState& diff = stateOf<DiffState>(model, Tool::diff);
            diff.setLeft(left);
            diff.setRight(right);
            diff.setOutput(DiffState::compute(diff.inputs(), token));
            break;
        }
        case Tool::html:
            AppBenchSupport::seedWithResult<HTMLState>(model, Tool::html, text);
            break;
        case Tool::textCase:
            AppBenchSupport::seedWithResult<TextCaseState>(model, Tool::textCase, text);
            break;
        case Tool::lines:
            AppBenchSupport::seedWithResult<LinesState>(model, Tool::lines, text);
            break;
        default: break;
    }
    AppBenchSupport::measureSwitchFirstFrame(bench, model, scratch.defaults, target);
}

void BM_ScreenFirstFrame(benchmark::State& bench, Tool target) { switchFirstFrame(bench, target); }

#define FIRST_FRAME(name, tool) \
    BENCHMARK_CAPTURE(BM_ScreenFirstFrame, name, tool)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21)
FIRST_FRAME(regex, Tool::regex);
FIRST_FRAME(diff, Tool::diff);
FIRST_FRAME(html, Tool::html);
FIRST_FRAME(textCase, Tool::textCase);
FIRST_FRAME(lines, Tool::lines);
FIRST_FRAME(lorem, Tool::lorem);
FIRST_FRAME(reverseText, Tool::reverseText);
FIRST_FRAME(shuffleLines, Tool::shuffleLines);
FIRST_FRAME(textBinary, Tool::textBinary);
FIRST_FRAME(slugify, Tool::slugify);
FIRST_FRAME(stripChars, Tool::stripChars);
FIRST_FRAME(ciphers, Tool::ciphers);
FIRST_FRAME(morse, Tool::morse);
// A one-line test string of the given megabytes set on a shown screen (a
// paste does the same): the GUI thread's work until the screen has drawn
// it, the search itself being on the pool.
void BM_RegexLargeTestStringShown(benchmark::State& bench) {
    const QString text = QStringLiteral("word ").repeated(bench.range(0) * 1024 * 1024 / 5);
    RegexState state;
    state.setPattern(QStringLiteral("wo"));
    RegexToolView screen(state);
    screen.resize(1100, 720);
    screen.show();
    QCoreApplication::processEvents();
    for (auto _ : bench) {
        const auto start = Clock::now();
        state.setSubject(text);
        QCoreApplication::processEvents();
        screen.repaint();
        bench.SetIterationTime(since(start));
        LiveComputePool::shared().waitForDone();
        QCoreApplication::processEvents();
        state.setSubject(QStringLiteral("a word"));
        LiveComputePool::shared().waitForDone();
        QCoreApplication::processEvents();
    }
}

// The same text handed to a code editor input pane from outside, for
// comparison.
void BM_CodeEditorLargeTextShown(benchmark::State& bench) {
    const QString text = QStringLiteral("word ").repeated(bench.range(0) * 1024 * 1024 / 5);
    QString bound = QStringLiteral("a word");
    CodeEditor editor(TextBinding{[&] { return bound; }, [&](const QString& edited) { bound = edited; }}, CodeEditorConfig{});
    editor.resize(600, 600);
    editor.show();
    QCoreApplication::processEvents();
    for (auto _ : bench) {
        const auto start = Clock::now();
        bound = text;
        editor.refresh();
        QCoreApplication::processEvents();
        editor.repaint();
        bench.SetIterationTime(since(start));
        bound = QStringLiteral("a word");
        editor.refresh();
        QCoreApplication::processEvents();
    }
}

// A Replace result as large as a large test string reaching its pane.
void BM_RegexLargeReplacementShown(benchmark::State& bench) {
    RegexState state;
    state.setSubject(QStringLiteral("word ").repeated(bench.range(0) * 1024 * 1024 / 5));
    state.setPattern(QStringLiteral("o"));
    state.setTemplateText(QStringLiteral("0"));
    state.setMode(RegexMode::replace);
    RegexToolView screen(state);
    screen.resize(1100, 720);
    screen.show();
    LiveComputePool::shared().waitForDone();
    QCoreApplication::processEvents();
    // Millions of replacements take longer than the live limit allows.
    RegexState::setBudgetProbe([](double) { return 60.0; });
    const RegexOutput output = RegexState::compute(state.inputs(), CancellationToken());
    RegexState::setBudgetProbe({});
    RegexOutput other = output;
    other.text = std::string("x");
    bool flip = false;
    for (auto _ : bench) {
        const auto start = Clock::now();
        state.setOutput(flip ? other : output);
        screen.repaint();
        bench.SetIterationTime(since(start));
        flip = !flip;
    }
    bench.counters["bytes"] = static_cast<double>(output.text ? output.text->size() : 0);
}

BENCHMARK(BM_RegexLargeTestStringShown)->Arg(16)->Arg(64)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_CodeEditorLargeTextShown)->Arg(16)->Arg(64)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_RegexLargeReplacementShown)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_HTMLKeystrokeToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_TextCaseKeystrokeToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LinesKeystrokeToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_HTMLKeyTypedToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_TextCaseKeyTypedToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LinesKeyTypedToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RegexKeystrokeToOutput)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RegexKeystrokeToOutput_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RegexOutputToListAndHighlights)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DiffKeystrokeToResult)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DiffKeystrokeToResult_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DiffResultToRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DiffPageUnified)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_DiffPageSideBySide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_DiffChangeStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
