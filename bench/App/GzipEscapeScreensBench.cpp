// The gzip and escape screens' live paths as the user meets them.
//
// Keystroke: a key typed into the input editor over 1 MB until the screen
// shows the new result, with the live rules' real 150 ms wait for large
// inputs and without it (which leaves the engine, the trips between the
// threads and the screen's update): escaping in the backslash style, and
// compressing to gzip Base64.
//
// Compression against the system's gzip: the same 1 MB through
// `gzip -6 -c | base64 -w0`, timed as a whole process pipeline; the
// counters give both sizes and times and their ratios.
//
// Decompression: pasted Base64 of a gzip member that inflates to 64 MB,
// until the output pane has the text on screen, with the longest stall of
// the GUI thread meanwhile (StallProbe).
//
// Paste: 2 MB pasted through the input pane's Paste button into each screen
// (over the 2 MB limit by a little, and just under it), and the longest
// stall of the GUI thread in the second after; the HTML entity screen, the
// same frame, as a yardstick (the input editor's fill of its document is
// most of the GUI thread's work).
//
// Switch: a tool switch in a real main window to each screen, holding 1 MB
// and its result, until its first frame: cold, and the warm median and p90.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCursor>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/OutputTextView.h"
#include "Tinkerdesk/Escape/EscapeToolView.h"
#include "Tinkerdesk/HTMLEntities/HTMLToolView.h"
#include "Tinkerdesk/Gzip/GzipToolView.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using AppBenchSupport::spinUntil;
using AppBenchSupport::StallProbe;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// About 1 MB of lines with quotes, tabs and accents: text the escapes act
// on, which compresses as prose does.
QString megabyteOfLines() {
    QString text;
    for (int i = 0; text.size() < 1'000'000; ++i)
        text += QStringLiteral("Row %1:\t\"caf\u00E9\" said \\ the %2 \u2014 cr\u00E8me br\u00FBl\u00E9e\n")
                    .arg(i)
                    .arg(i * 7919 % 100003);
    return text;
}

template <class State, class Screen>
void keyTypedToShown(benchmark::State& bench, std::chrono::milliseconds wait) {
    LiveComputePool pool;
    State state;
    const QString base = megabyteOfLines();
    state.setInput(base);
    // The screen's own helper keeps to the real rules; the measured one
    // publishes into the same state, which the screen shows.
    Screen screen(state);
    screen.resize(1100, 720);
    screen.show();
    LiveCompute<State> live(state, pool, wait);
    int published = 0;
    QObject::connect(&state, &State::outputChanged, [&] { ++published; });
    if (!spinUntil([&] { return published > 0; }, std::chrono::seconds(20))) return bench.SkipWithError("no output");
    EditorTextView* editor = nullptr;
    if (!spinUntil([&] { return (editor = screen.inputPane()->editor()) != nullptr && !editor->isFilling(); },
                   std::chrono::seconds(10)))
        return bench.SkipWithError("no input editor");
    QCoreApplication::processEvents();
    const qsizetype middle = base.size() / 2;
    bool flip = false;
    for (auto _ : bench) {
        const int before = published;
        const auto start = Clock::now();
        QTextCursor cursor(editor->document());
        cursor.setPosition(static_cast<int>(flip ? middle + 1 : middle));
        if (flip) cursor.deletePreviousChar();
        else cursor.insertText(QStringLiteral("x"));
        if (!spinUntil([&] { return published != before; }, std::chrono::seconds(20)))
            return bench.SkipWithError("no output");
        // The screen's update of the published result.
        QCoreApplication::processEvents();
        bench.SetIterationTime(since(start));
        flip = !flip;
    }
    bench.counters["bytes"] = static_cast<double>(state.inputSize());
    pool.waitForDone();
    LiveComputePool::shared().waitForDone();
}

void BM_EscapeKeyTypedToShown(benchmark::State& bench) {
    keyTypedToShown<EscapeState, EscapeToolView>(bench, liveComputeQuietPeriod);
}
void BM_EscapeKeyTypedToShown_NoWait(benchmark::State& bench) {
    keyTypedToShown<EscapeState, EscapeToolView>(bench, std::chrono::milliseconds(0));
}
void BM_GzipCompressKeyTypedToShown(benchmark::State& bench) {
    keyTypedToShown<GzipState, GzipToolView>(bench, liveComputeQuietPeriod);
}
void BM_GzipCompressKeyTypedToShown_NoWait(benchmark::State& bench) {
    keyTypedToShown<GzipState, GzipToolView>(bench, std::chrono::milliseconds(0));
}
BENCHMARK(BM_EscapeKeyTypedToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_EscapeKeyTypedToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GzipCompressKeyTypedToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GzipCompressKeyTypedToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The engine's compression of the 1 MB beside the system's gzip at level 6
// with Base64 on one line, each from text to Base64 text.
void BM_GzipCompressAgainstSystemGzip(benchmark::State& bench) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.txt"));
    const QByteArray bytes = megabyteOfLines().toUtf8();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return bench.SkipWithError("cannot write the input");
    }
    const std::string text = bytes.toStdString();
    double ownSeconds = 0;
    double systemSeconds = 0;
    std::size_t ownLength = 0;
    std::size_t systemLength = 0;
    int runs = 0;
    for (auto _ : bench) {
        auto start = Clock::now();
        const GzipTool::Encoded encoded = GzipTool::encode(text, CompressionFormat::gzip, BinaryEncoding::base64);
        ownSeconds += since(start);
        ownLength = encoded.output.size();

        start = Clock::now();
        QProcess pipeline;
        pipeline.start(QStringLiteral("sh"),
                       {QStringLiteral("-c"), QStringLiteral("gzip -6 -c \"$0\" | base64 -w0"), path});
        if (!pipeline.waitForFinished(30000) || pipeline.exitCode() != 0)
            return bench.SkipWithError("gzip or base64 is missing");
        systemSeconds += since(start);
        systemLength = std::size_t(pipeline.readAllStandardOutput().trimmed().size());
        bench.SetIterationTime(since(start));
        ++runs;
    }
    bench.counters["own_ms"] = ownSeconds / runs * 1000;
    bench.counters["gzip6_ms"] = systemSeconds / runs * 1000;
    bench.counters["own_base64_bytes"] = double(ownLength);
    bench.counters["gzip6_base64_bytes"] = double(systemLength);
    bench.counters["size_ratio"] = double(ownLength) / double(systemLength);
    bench.counters["time_ratio"] = ownSeconds / systemSeconds;
}
BENCHMARK(BM_GzipCompressAgainstSystemGzip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Base64 of a gzip member inflating to exactly 64 MiB of lines.
QString bombOf64MB() {
    std::string text;
    text.reserve(std::size_t(GzipTool::maxOutput));
    const std::string line = "The same line of a large log, again and again, until the cap.\n";
    while (text.size() + line.size() <= std::size_t(GzipTool::maxOutput)) text += line;
    text.resize(std::size_t(GzipTool::maxOutput), '.');
    const Bytes packed = GzipTool::compress(bytesOf(text), CompressionFormat::gzip);
    return QString::fromStdString(Base64Tool::encode(ByteView(packed)));
}

void BM_GzipDecompress64MBToShown(benchmark::State& bench) {
    const QString pasted = bombOf64MB();
    GzipState state;
    state.setMode(CodecMode::decode);
    GzipToolView screen(state);
    screen.resize(1100, 720);
    screen.show();
    QCoreApplication::processEvents();
    StallProbe probe;
    double worstStall = 0;
    double published = 0;
    for (auto _ : bench) {
        state.setInput(QString());
        if (!spinUntil([&] { return state.output().text.isEmpty() && !screen.working(); }, std::chrono::seconds(20)))
            return bench.SkipWithError("the output never emptied");
        AppBenchSupport::spinFor(100);
        probe.reset();
        const auto start = Clock::now();
        state.setInput(pasted);
        if (!spinUntil([&] { return !state.output().text.isEmpty(); }, std::chrono::seconds(30)))
            return bench.SkipWithError("no output");
        published = std::max(published, since(start) * 1000);
        auto* view = qobject_cast<OutputTextView*>(screen.outputPane()->editor());
        if (!spinUntil([&] { return view && !view->publishing(); }, std::chrono::seconds(30)))
            return bench.SkipWithError("the output never showed");
        screen.repaint();
        bench.SetIterationTime(since(start));
        worstStall = std::max(worstStall, probe.longest());
        if (state.output().textBytes != std::size_t(GzipTool::maxOutput)) return bench.SkipWithError("wrong size");
    }
    bench.counters["pasted_bytes"] = double(pasted.size());
    bench.counters["published_ms"] = published;
    bench.counters["worstStallMs"] = worstStall;
    LiveComputePool::shared().waitForDone();
}
BENCHMARK(BM_GzipDecompress64MBToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// 2 MB pasted through the pane's Paste button, and the GUI thread's longest
// stall until the screen has settled, over the live limit and just under it.
template <class State, class Screen>
void pasteStall(benchmark::State& bench, qsizetype units) {
    QString text = megabyteOfLines();
    while (text.size() < units) text += text;
    text.truncate(units);
    State state;
    Screen screen(state);
    screen.resize(1100, 720);
    screen.show();
    EditorTextView* editor = nullptr;
    if (!spinUntil([&] { return (editor = screen.inputPane()->editor()) != nullptr; }, std::chrono::seconds(10)))
        return bench.SkipWithError("no input editor");
    StallProbe probe;
    double worst = 0;
    for (auto _ : bench) {
        state.setInput(QString());
        AppBenchSupport::spinFor(300);
        QGuiApplication::clipboard()->setText(text);
        QCoreApplication::processEvents();
        probe.reset();
        const auto start = Clock::now();
        screen.inputPane()->pasteButton()->click();
        AppBenchSupport::spinFor(1000);
        bench.SetIterationTime(since(start));
        worst = std::max(worst, probe.longest());
        if (state.input().size() != text.size()) return bench.SkipWithError("the paste did not arrive");
    }
    bench.counters["worstStallMs"] = worst;
    bench.counters["utf8_bytes"] = double(text.toUtf8().size());
    LiveComputePool::shared().waitForDone();
}

// 1,750,000 units of this text are about 1,960,000 UTF-8 bytes (the accents
// and dashes take two and three); 2,100,000 units are over the limit.
void BM_EscapePaste2MB_Under(benchmark::State& bench) { pasteStall<EscapeState, EscapeToolView>(bench, 1'750'000); }
void BM_EscapePaste2MB_Over(benchmark::State& bench) { pasteStall<EscapeState, EscapeToolView>(bench, 2'100'000); }
void BM_GzipPaste2MB_Under(benchmark::State& bench) { pasteStall<GzipState, GzipToolView>(bench, 1'750'000); }
void BM_GzipPaste2MB_Over(benchmark::State& bench) { pasteStall<GzipState, GzipToolView>(bench, 2'100'000); }
void BM_HTMLPaste2MB_Under(benchmark::State& bench) { pasteStall<HTMLState, HTMLToolView>(bench, 1'750'000); }
BENCHMARK(BM_HTMLPaste2MB_Under)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_EscapePaste2MB_Under)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_EscapePaste2MB_Over)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_GzipPaste2MB_Under)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_GzipPaste2MB_Over)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

// A tool switch to each screen holding 1 MB and its result.
void BM_ScreenFirstFrame(benchmark::State& bench, Tool target) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    const QString text = megabyteOfLines();
    if (target == Tool::escape) {
        AppBenchSupport::seedWithResult<EscapeState>(model, Tool::escape, text);
    } else {
        AppBenchSupport::seedWithResult<GzipState>(model, Tool::gzip, text);
    }
    AppBenchSupport::measureSwitchFirstFrame(bench, model, scratch.defaults, target);
}
BENCHMARK_CAPTURE(BM_ScreenFirstFrame, escape, Tool::escape)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);
BENCHMARK_CAPTURE(BM_ScreenFirstFrame, gzip, Tool::gzip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

}  // namespace

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
