// The JSON table and hex screens' live paths as the user meets them.
//
// Keystroke: a key typed into the input editor over 1 MB until the screen
// shows the new result, with the live rules' real 150 ms wait for large
// inputs and without it (which leaves the engine, the trips between the
// threads and the screen's update): the JSON table of an array of objects,
// hex encoding with its dump, and hex decoding.
//
// Encoding against xxd: the same 1 MB to plain hex by the state's compute
// (the hex and the dump of its first 64 KB) and by `xxd -p`, timed as a
// whole process; the counters give both times and their ratio.
//
// Table: a result of 500 or 1,000 rows handed to the JSON table screen
// until it is drawn, all on the GUI thread.
//
// Paste: 2 MB pasted through the input pane's Paste button into each screen
// (just under the 2 MB limit and over it), and the longest stall of the GUI
// thread in the second after.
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
#include <functional>
#include <string>
#include <vector>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Hex/HexToolView.h"
#include "Tinkerdesk/JSONTable/JSONTableToolView.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using AppBenchSupport::spinUntil;
using AppBenchSupport::StallProbe;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// An array of `rows` objects of six keys, one nested, as an API answers.
QString arrayOfObjects(int rows) {
    QString text = QStringLiteral("[\n");
    for (int i = 0; i < rows; ++i) {
        if (i) text += QStringLiteral(",\n");
        text += QStringLiteral("  {\"id\": %1, \"name\": \"user %2\", \"email\": \"user%1@example.com\", "
                               "\"active\": %3, \"team\": {\"name\": \"team %4\", \"floor\": %5}, "
                               "\"note\": \"caf\u00E9 cr\u00E8me and a longer text to make the row wider\"}")
                    .arg(i)
                    .arg(i * 7919 % 100003)
                    .arg(i % 3 ? QStringLiteral("true") : QStringLiteral("false"))
                    .arg(i % 17)
                    .arg(i % 9);
    }
    return text + QStringLiteral("\n]\n");
}

// About 1 MB of JSON.
QString megabyteOfJSON() {
    static const QString text = arrayOfObjects(5600);
    return text;
}

// About 1 MB of lines of text.
QString megabyteOfLines() {
    QString text;
    for (int i = 0; text.size() < 1'000'000; ++i)
        text += QStringLiteral("Row %1:\t\"caf\u00E9\" said the %2 \u2014 cr\u00E8me br\u00FBl\u00E9e\n")
                    .arg(i)
                    .arg(i * 7919 % 100003);
    return text;
}

// About 1 MB of spaced hex, 32 bytes to a line, as a dump is pasted.
QString megabyteOfHex() {
    const QByteArray bytes = megabyteOfLines().toUtf8().left(340'000);
    QString text;
    text.reserve(1'030'000);
    for (qsizetype at = 0; at < bytes.size(); at += 32)
        text += QString::fromLatin1(bytes.mid(at, 32).toHex(' ')) + QLatin1Char('\n');
    return text;
}

// Where a key goes in the middle of the text, and what it types: inside a
// string of the JSON, so the document stays valid; a whole byte at a group
// boundary of the hex, so it stays hex.
struct Edit {
    qsizetype at;
    QString typed;
};

template <class State, class Screen>
void keyTypedToShown(benchmark::State& bench, std::chrono::milliseconds wait, const QString& base,
                     std::function<Edit(const QString&)> edit, std::function<void(State&)> prepare) {
    LiveComputePool pool;
    State state;
    if (prepare) prepare(state);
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
    const Edit key = edit(base);
    bool flip = false;
    for (auto _ : bench) {
        const int before = published;
        const auto start = Clock::now();
        QTextCursor cursor(editor->document());
        if (flip) {
            cursor.setPosition(static_cast<int>(key.at));
            cursor.setPosition(static_cast<int>(key.at + key.typed.size()), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        } else {
            cursor.setPosition(static_cast<int>(key.at));
            cursor.insertText(key.typed);
        }
        if (!spinUntil([&] { return published != before; }, std::chrono::seconds(20)))
            return bench.SkipWithError("no output");
        // The screen's update of the published result.
        QCoreApplication::processEvents();
        bench.SetIterationTime(since(start));
        flip = !flip;
    }
    bench.counters["bytes"] = static_cast<double>(state.inputSize());
    // What the user waits for past the quiet period the rules impose.
    if (liveComputeWaits(state.inputSize()) && wait.count() > 0) bench.counters["wait_ms"] = double(wait.count());
    pool.waitForDone();
    LiveComputePool::shared().waitForDone();
}

Edit insideAString(const QString& text) {
    const qsizetype note = text.indexOf(QStringLiteral("\"note\": \""), text.size() / 2);
    return {note + 9, QStringLiteral("x")};
}
Edit aWholeByte(const QString& text) {
    qsizetype at = text.size() / 2;
    while (at < text.size() && text[at] != QLatin1Char(' ')) ++at;
    return {at + 1, QStringLiteral("7f ")};
}
Edit aLetter(const QString& text) { return {text.size() / 2, QStringLiteral("x")}; }

void tableKey(benchmark::State& bench, std::chrono::milliseconds wait) {
    keyTypedToShown<JSONTableState, JSONTableToolView>(bench, wait, megabyteOfJSON(), insideAString, {});
}
void hexEncodeKey(benchmark::State& bench, std::chrono::milliseconds wait) {
    keyTypedToShown<HexState, HexToolView>(bench, wait, megabyteOfLines(), aLetter, {});
}
void hexDecodeKey(benchmark::State& bench, std::chrono::milliseconds wait) {
    keyTypedToShown<HexState, HexToolView>(bench, wait, megabyteOfHex(), aWholeByte,
                                           [](HexState& state) { state.setMode(CodecMode::decode); });
}
void BM_JSONTableKeyTypedToShown(benchmark::State& bench) { tableKey(bench, liveComputeQuietPeriod); }
void BM_JSONTableKeyTypedToShown_NoWait(benchmark::State& bench) { tableKey(bench, std::chrono::milliseconds(0)); }
void BM_HexEncodeKeyTypedToShown(benchmark::State& bench) { hexEncodeKey(bench, liveComputeQuietPeriod); }
void BM_HexEncodeKeyTypedToShown_NoWait(benchmark::State& bench) { hexEncodeKey(bench, std::chrono::milliseconds(0)); }
void BM_HexDecodeKeyTypedToShown(benchmark::State& bench) { hexDecodeKey(bench, liveComputeQuietPeriod); }
void BM_HexDecodeKeyTypedToShown_NoWait(benchmark::State& bench) { hexDecodeKey(bench, std::chrono::milliseconds(0)); }
BENCHMARK(BM_JSONTableKeyTypedToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_JSONTableKeyTypedToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_HexEncodeKeyTypedToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_HexEncodeKeyTypedToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_HexDecodeKeyTypedToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_HexDecodeKeyTypedToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The state's encoding of 1 MB (compact hex and the dump) beside `xxd -p`,
// each from bytes to hex text.
void BM_HexEncodeAgainstXxd(benchmark::State& bench) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.txt"));
    const QString text = megabyteOfLines();
    const QByteArray bytes = text.toUtf8();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return bench.SkipWithError("cannot write the input");
    }
    const HexState::Inputs inputs{text, false, HexFormat::compact, false};
    double ownSeconds = 0;
    double xxdSeconds = 0;
    int runs = 0;
    for (auto _ : bench) {
        auto start = Clock::now();
        const HexOutput output = HexState::compute(inputs);
        ownSeconds += since(start);
        benchmark::DoNotOptimize(output.text.size());

        start = Clock::now();
        QProcess xxd;
        xxd.start(QStringLiteral("xxd"), {QStringLiteral("-p"), path});
        if (!xxd.waitForFinished(30000) || xxd.exitCode() != 0) return bench.SkipWithError("xxd is missing");
        xxdSeconds += since(start);
        benchmark::DoNotOptimize(xxd.readAllStandardOutput().size());
        bench.SetIterationTime(since(start));
        ++runs;
    }
    bench.counters["own_ms"] = ownSeconds / runs * 1000;
    bench.counters["xxd_p_ms"] = xxdSeconds / runs * 1000;
    bench.counters["time_ratio"] = ownSeconds / xxdSeconds;
    bench.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_HexEncodeAgainstXxd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A computed table handed to the screen until it is drawn: the GUI
// thread's whole share of a result. Two tables take turns, so each
// iteration shows a new one.
void BM_JSONTableShown(benchmark::State& bench, int rows) {
    JSONTableState state;
    JSONTableToolView screen(state);
    screen.resize(1100, 720);
    screen.show();
    QCoreApplication::processEvents();
    const TableOutput first = JSONTableState::compute({arrayOfObjects(rows), true});
    const TableOutput second = JSONTableState::compute({arrayOfObjects(rows + 1), true});
    if (first.shown().rows.size() != std::size_t(rows)) return bench.SkipWithError("wrong row count");
    // The first table also makes the grid: timed apart, as the cold case.
    auto start = Clock::now();
    state.setOutput(second);
    QCoreApplication::processEvents();
    screen.repaint();
    const double cold = since(start) * 1000;
    AppBenchSupport::spinFor(20);
    std::vector<double> times;
    bool flip = false;
    for (auto _ : bench) {
        start = Clock::now();
        state.setOutput(flip ? second : first);
        QCoreApplication::processEvents();
        screen.repaint();
        const double seconds = since(start);
        bench.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
        flip = !flip;
        AppBenchSupport::spinFor(20);
    }
    std::sort(times.begin(), times.end());
    bench.counters["rows"] = rows;
    bench.counters["cold_ms"] = cold;
    bench.counters["median_ms"] = times[times.size() / 2];
    bench.counters["worst_ms"] = times.back();
    LiveComputePool::shared().waitForDone();
}
BENCHMARK_CAPTURE(BM_JSONTableShown, rows500, 500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_JSONTableShown, rows1000, 1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// 2 MB pasted through the pane's Paste button, and the GUI thread's longest
// stall until the screen has settled.
template <class State, class Screen>
void pasteStall(benchmark::State& bench, QString text, std::function<void(State&)> prepare) {
    State state;
    if (prepare) prepare(state);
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

QString sized(QString text, qsizetype units) {
    while (text.size() < units) text += text;
    text.truncate(units);
    return text;
}
// An array of objects of at most `bytes` UTF-8 bytes, within a few rows.
QString jsonOf(qsizetype bytes) {
    const qsizetype perThousand = arrayOfObjects(1000).toUtf8().size();
    int rows = static_cast<int>(bytes * 1000 / perThousand);
    QString text = arrayOfObjects(rows);
    while (text.toUtf8().size() > bytes) text = arrayOfObjects(rows -= 20);
    return text;
}

// Just under the limit a full table or 1.9 MB of hex and its dump arrive;
// over it, the size message.
void BM_JSONTablePaste2MB_Under(benchmark::State& bench) {
    pasteStall<JSONTableState, JSONTableToolView>(bench, jsonOf(1'950'000), {});
}
void BM_JSONTablePaste2MB_Over(benchmark::State& bench) {
    pasteStall<JSONTableState, JSONTableToolView>(bench, jsonOf(2'100'000), {});
}
void BM_HexEncodePaste2MB_Under(benchmark::State& bench) {
    pasteStall<HexState, HexToolView>(bench, sized(megabyteOfLines(), 1'750'000), {});
}
void BM_HexEncodePaste2MB_Over(benchmark::State& bench) {
    pasteStall<HexState, HexToolView>(bench, sized(megabyteOfLines(), 2'100'000), {});
}
void BM_HexDecodePaste2MB_Under(benchmark::State& bench) {
    pasteStall<HexState, HexToolView>(bench, sized(megabyteOfHex(), 1'999'998).trimmed(),
                                      [](HexState& state) { state.setMode(CodecMode::decode); });
}
BENCHMARK(BM_JSONTablePaste2MB_Under)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_JSONTablePaste2MB_Over)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_HexEncodePaste2MB_Under)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_HexEncodePaste2MB_Over)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_HexDecodePaste2MB_Under)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

// A tool switch to each screen holding 1 MB and its result.
void BM_ScreenFirstFrame(benchmark::State& bench, Tool target) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    if (target == Tool::jsonTable) {
        AppBenchSupport::seedWithResult<JSONTableState>(model, Tool::jsonTable, megabyteOfJSON());
    } else {
        AppBenchSupport::seedWithResult<HexState>(model, Tool::hex, megabyteOfLines());
    }
    AppBenchSupport::measureSwitchFirstFrame(bench, model, scratch.defaults, target);
}
BENCHMARK_CAPTURE(BM_ScreenFirstFrame, jsonTable, Tool::jsonTable)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);
BENCHMARK_CAPTURE(BM_ScreenFirstFrame, hex, Tool::hex)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

}  // namespace

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
