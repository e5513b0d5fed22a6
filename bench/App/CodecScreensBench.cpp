// The Base64, URL and markup-to-code screens as the user meets them: a
// keystroke in 1 MB of input until the screen shows the new result (with
// the live rules' real 150 ms wait for large inputs and without it, which
// leaves the engine, the UTF-8 conversions and the trips between the
// threads), the Base64 engine beside the system's `base64 -w0` over the same
// megabyte, the GUI thread's longest gap after a 2 MB paste, and the tool
// switch to each screen (cold, then the warm median and 90th percentile).
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Base64/Base64ToolView.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/LongLineTextView.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/MarkupCode/MarkupCodeToolView.h"
#include "Tinkerdesk/URL/URLToolView.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Web/URLTool.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using AppBenchSupport::spinUntil;
using Clock = std::chrono::steady_clock;

constexpr auto limit = std::chrono::seconds(20);

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// About 1 MB (UTF-16 units, all ASCII but a few) of the text each screen reads.
QString repeatedTo(const QString& piece, qsizetype size) {
    QString text;
    text.reserve(size + piece.size());
    while (text.size() < size) text += piece;
    text.resize(size);
    return text;
}
QString plainText(qsizetype size = 1'000'000) {
    return repeatedTo(QStringLiteral("The quick brown fox jumps over the lazy dog; caf\u00E9 & cr\u00E8me? <b>yes</b>\n"), size);
}
QString base64Text(qsizetype size = 1'000'000) {
    const std::string encoded = Base64Tool::encode(std::string_view(LiveUTF8::utf8(plainText(size * 3 / 4))));
    return QString::fromStdString(encoded);
}
QString percentText(qsizetype size = 1'000'000) {
    return repeatedTo(QStringLiteral("q=offline%20tools&lang=en&tags=json%2Ccli&name=caf%C3%A9&"), size);
}
QString htmlText(qsizetype size = 1'000'000) {
    QString text = QStringLiteral("<div class=\"list\">\n");
    const QString item = QStringLiteral(
        "  <div class=\"card\" style=\"margin-top: 8px; color: #333\"><label for=\"f\">Name</label>"
        "<input id=\"f\" type=\"text\" value=\"Ada\" disabled><br><p>Tom &amp; Jerry's {caf\u00E9}</p></div>\n");
    while (text.size() < size - 8) text += item;
    text += QStringLiteral("</div>\n");
    return text;
}

// One keystroke (a character put in and taken out again, in turn) in the
// middle of the input until the screen holds the new result, painted. The screen's
// own helper keeps to the real rules; the measured one publishes into the
// same state with the given wait, and the screen shows what it publishes.
template <class State, class Screen>
void keystrokeToShown(benchmark::State& bench, std::chrono::milliseconds wait, const QString& base,
                      const std::function<void(State&)>& setUp, const std::function<QString(Screen&)>& shown) {
    LiveComputePool pool;
    State state;
    setUp(state);
    state.setInput(base);
    Screen screen(state);
    screen.resize(1100, 720);
    screen.show();
    LiveCompute<State> live(state, pool, wait);
    int published = 0;
    QObject::connect(&state, &State::outputChanged, [&] { ++published; });
    if (!spinUntil([&] { return published > 0; }, limit)) return bench.SkipWithError("no output");
    // A key typed into the input editor, as a user types it: the editor
    // already holds the text and hands the state the edit.
    EditorTextView* editor = nullptr;
    if (!spinUntil([&] { return (editor = screen.inputPane()->editor()) != nullptr && !editor->isFilling(); }, limit))
        return bench.SkipWithError("no input editor");
    QCoreApplication::processEvents();
    const qsizetype middle = base.size() / 2;
    bool flip = false;
    QString before = shown(screen);
    for (auto _ : bench) {
        const int count = published;
        const auto start = Clock::now();
        // A one-line input of a megabyte is in the long-line view, which
        // takes keys, not edits of a document.
        if (auto* longView = qobject_cast<LongLineTextView*>(editor)) {
            const qsizetype at = flip ? middle + 1 : middle;
            longView->setSelection(at, at);
            QKeyEvent press(QEvent::KeyPress, flip ? Qt::Key_Backspace : Qt::Key_X, Qt::NoModifier,
                            flip ? QString() : QStringLiteral("x"));
            QCoreApplication::sendEvent(editor, &press);
        } else {
            QTextCursor cursor(editor->document());
            cursor.setPosition(static_cast<int>(flip ? middle + 1 : middle));
            if (flip) cursor.deletePreviousChar();
            else cursor.insertText(QStringLiteral("x"));
        }
        if (!spinUntil([&] { return published != count; }, limit)) return bench.SkipWithError("no output");
        QCoreApplication::processEvents();
        bench.SetIterationTime(msSince(start) / 1000);
        const QString now = shown(screen);
        if (now == before) return bench.SkipWithError("the screen shows no new result");
        before = now;
        flip = !flip;
    }
    bench.counters["bytes"] = static_cast<double>(LiveUTF8::utf8Size(base));
    pool.waitForDone();
    LiveComputePool::shared().waitForDone();
}

QString base64Shown(Base64ToolView& screen) { return screen.outputPane()->text(); }
QString urlShown(URLToolView& screen) { return screen.outputPane()->text(); }
QString markupShown(MarkupCodeToolView& screen) { return screen.outputPane()->text(); }

void base64Encode(benchmark::State& bench, std::chrono::milliseconds wait) {
    keystrokeToShown<Base64State, Base64ToolView>(bench, wait, plainText(), [](Base64State&) {}, base64Shown);
}
void base64Decode(benchmark::State& bench, std::chrono::milliseconds wait) {
    // The keystroke breaks the Base64 every other time: a decode and an error, in turn.
    keystrokeToShown<Base64State, Base64ToolView>(
        bench, wait, base64Text(), [](Base64State& s) { s.setMode(CodecMode::decode); },
        [](Base64ToolView& screen) { return screen.outputPane()->text() + screen.statusLine()->values().errorText.value_or(QString()); });
}
void urlEncode(benchmark::State& bench, std::chrono::milliseconds wait) {
    keystrokeToShown<URLState, URLToolView>(bench, wait, plainText(), [](URLState&) {}, urlShown);
}
void urlDecode(benchmark::State& bench, std::chrono::milliseconds wait) {
    keystrokeToShown<URLState, URLToolView>(
        bench, wait, percentText(), [](URLState& s) { s.setMode(CodecMode::decode); }, urlShown);
}
// Percent-encoded prose: one line of escapes and words, with no query in it.
void urlDecodeProse(benchmark::State& bench, std::chrono::milliseconds wait) {
    const QString encoded = QString::fromStdString(URLTool::encode(LiveUTF8::utf8(plainText(575'000))));
    keystrokeToShown<URLState, URLToolView>(
        bench, wait, encoded, [](URLState& s) { s.setMode(CodecMode::decode); },
        [](URLToolView& screen) { return screen.outputPane()->text() + screen.outputPane()->error().value_or(QString()); });
}
void htmlToJSX(benchmark::State& bench, std::chrono::milliseconds wait) {
    keystrokeToShown<MarkupCodeState, MarkupCodeToolView>(bench, wait, htmlText(), [](MarkupCodeState&) {}, markupShown);
}

void BM_Base64EncodeKeystrokeToShown(benchmark::State& b) { base64Encode(b, liveComputeQuietPeriod); }
void BM_Base64EncodeKeystrokeToShown_NoWait(benchmark::State& b) { base64Encode(b, std::chrono::milliseconds(0)); }
void BM_Base64DecodeKeystrokeToShown_NoWait(benchmark::State& b) { base64Decode(b, std::chrono::milliseconds(0)); }
void BM_URLEncodeKeystrokeToShown(benchmark::State& b) { urlEncode(b, liveComputeQuietPeriod); }
void BM_URLEncodeKeystrokeToShown_NoWait(benchmark::State& b) { urlEncode(b, std::chrono::milliseconds(0)); }
void BM_URLDecodeKeystrokeToShown_NoWait(benchmark::State& b) { urlDecode(b, std::chrono::milliseconds(0)); }
void BM_URLDecodeProseKeystrokeToShown_NoWait(benchmark::State& b) { urlDecodeProse(b, std::chrono::milliseconds(0)); }
void BM_HTMLToJSXKeystrokeToShown(benchmark::State& b) { htmlToJSX(b, liveComputeQuietPeriod); }
void BM_HTMLToJSXKeystrokeToShown_NoWait(benchmark::State& b) { htmlToJSX(b, std::chrono::milliseconds(0)); }

// The state's compute alone over the same megabyte, and the system's
// base64 over the same bytes as a whole process (its start included, which
// a process cannot do without; process_start_ms is `base64 -w0` of nothing).
void BM_Base64ComputeAlone(benchmark::State& bench) {
    const Base64State::Inputs inputs{plainText(), false, false};
    for (auto _ : bench) benchmark::DoNotOptimize(Base64State::compute(inputs));
}

void BM_URLDecodeComputeAlone(benchmark::State& bench) {
    const URLState::Inputs inputs{percentText(), true, false};
    std::size_t items = 0;
    for (auto _ : bench) items = URLState::compute(inputs).items.size();
    bench.counters["items"] = static_cast<double>(items);
}
void BM_HTMLToJSXComputeAlone(benchmark::State& bench) {
    const MarkupCodeState::Inputs inputs{htmlText(), MarkupCodeState::Mode::htmlToJSX};
    for (auto _ : bench) benchmark::DoNotOptimize(MarkupCodeState::compute(inputs));
}

double timeProcess(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    const auto start = Clock::now();
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0) return -1;
    return msSince(start);
}

void BM_Base64SystemTool(benchmark::State& bench) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("base64"));
    if (program.isEmpty()) return bench.SkipWithError("no base64 on this system");
    QTemporaryFile input;
    QTemporaryFile empty;
    if (!input.open() || !empty.open()) return bench.SkipWithError("no temporary file");
    input.write(plainText().toUtf8());
    input.flush();
    std::vector<double> starts;
    for (auto _ : bench) {
        const double ms = timeProcess(program, {QStringLiteral("-w0"), input.fileName()});
        if (ms < 0) return bench.SkipWithError("base64 failed");
        bench.SetIterationTime(ms / 1000);
        starts.push_back(timeProcess(program, {QStringLiteral("-w0"), empty.fileName()}));
    }
    std::sort(starts.begin(), starts.end());
    bench.counters["process_start_ms"] = starts[starts.size() / 2];
}

// The longest gap in the GUI thread's event loop from a 2 MB paste into the
// input until the screen shows its result. editor_ms is the paste itself
// (the state taking the text and the input editor taking it), which is the
// editor's own measure; the gap is counted after it.
template <class State, class Screen>
void pasteStall(benchmark::State& bench, const QString& pasted, const std::function<void(State&)>& setUp) {
    State state;
    setUp(state);
    Screen screen(state);
    screen.resize(1100, 720);
    screen.show();
    if (!spinUntil([&] { return screen.inputPane()->editor() != nullptr; }, limit))
        return bench.SkipWithError("no input editor");
    int published = 0;
    QObject::connect(&state, &State::outputChanged, [&] { ++published; });
    double longest = 0;
    double editor = 0;
    bool flip = false;
    for (auto _ : bench) {
        state.setInput(QString());
        if (!spinUntil([&] { return !screen.working(); }, limit)) return bench.SkipWithError("stuck");
        AppBenchSupport::spinFor(50);
        const int count = published;
        const auto start = Clock::now();
        state.setInput(flip ? pasted + QLatin1Char('x') : pasted);
        editor = msSince(start);
        QElapsedTimer gap;
        gap.start();
        double worst = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            worst = std::max(worst, static_cast<double>(gap.nsecsElapsed()) / 1e6);
            gap.restart();
        });
        tick.start(1);
        if (!spinUntil([&] { return published != count && !screen.working(); }, limit))
            return bench.SkipWithError("no result");
        AppBenchSupport::spinFor(50);  // the result's own repaint
        worst = std::max(worst, static_cast<double>(gap.nsecsElapsed()) / 1e6);
        bench.SetIterationTime(msSince(start) / 1000);
        longest = std::max(longest, worst);
        flip = !flip;
    }
    bench.counters["longest_gui_gap_ms"] = longest;
    bench.counters["bytes"] = static_cast<double>(LiveUTF8::utf8Size(pasted));
    bench.counters["editor_ms"] = editor;
    LiveComputePool::shared().waitForDone();
}

void BM_Base64Paste2MB(benchmark::State& b) {
    pasteStall<Base64State, Base64ToolView>(b, plainText(1'945'000), [](Base64State&) {});
}
void BM_Base64DecodePaste2MB(benchmark::State& b) {
    pasteStall<Base64State, Base64ToolView>(b, base64Text(2'000'000), [](Base64State& s) { s.setMode(CodecMode::decode); });
}
void BM_URLDecodePaste2MB(benchmark::State& b) {
    pasteStall<URLState, URLToolView>(b, percentText(2'000'000), [](URLState& s) { s.setMode(CodecMode::decode); });
}
void BM_MarkupPaste2MB(benchmark::State& b) {
    pasteStall<MarkupCodeState, MarkupCodeToolView>(b, htmlText(1'985'000), [](MarkupCodeState&) {});
}

// A tool switch in a real main window to each screen, its state holding
// 1 MB and its result.
void BM_ScreenFirstFrame(benchmark::State& bench, Tool target) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    switch (target) {
        case Tool::base64:
            AppBenchSupport::seedWithResult<Base64State>(model, Tool::base64, plainText());
            break;
        case Tool::url:
            stateOf<URLState>(model, Tool::url).setMode(CodecMode::decode);
            AppBenchSupport::seedWithResult<URLState>(model, Tool::url, percentText());
            break;
        case Tool::markupToCode:
            AppBenchSupport::seedWithResult<MarkupCodeState>(model, Tool::markupToCode, htmlText());
            break;
        default: break;
    }
    AppBenchSupport::measureSwitchFirstFrame(bench, model, scratch.defaults, target);
}

#define FIRST_FRAME(name, tool) \
    BENCHMARK_CAPTURE(BM_ScreenFirstFrame, name, tool)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21)
FIRST_FRAME(base64, Tool::base64);
FIRST_FRAME(url, Tool::url);
FIRST_FRAME(markupToCode, Tool::markupToCode);

BENCHMARK(BM_Base64EncodeKeystrokeToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Base64EncodeKeystrokeToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Base64DecodeKeystrokeToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_URLEncodeKeystrokeToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_URLEncodeKeystrokeToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_URLDecodeKeystrokeToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_URLDecodeProseKeystrokeToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_HTMLToJSXKeystrokeToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_HTMLToJSXKeystrokeToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Base64ComputeAlone)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_URLDecodeComputeAlone)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_HTMLToJSXComputeAlone)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Base64SystemTool)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Base64Paste2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Base64DecodePaste2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_URLDecodePaste2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_MarkupPaste2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
