// The CSV ↔ JSON screen as the user meets it (wall-clock, GUI thread; run
// with QT_QPA_PLATFORM=offscreen):
// - a keystroke in 1 MB of CSV, and in 1 MB of JSON, until the screen shows
//   the new result: with the live rules' real 150 ms wait for large inputs
//   and without it (which leaves the engine, the UTF-8 conversions and the
//   trips between the threads);
// - Miller's `mlr --icsv --ojson cat` over the same megabyte of CSV as a
//   whole process, the yardstick of the first; the keystroke without the
//   wait reports its ratio to it (ratio_to_mlr) when Miller was timed first;
// - the GUI time of a new result whose table holds 500 rows of 1,000, from
//   the state taking it until the screen is drawn;
// - the GUI thread's longest gap after a 2 MB paste;
// - a tool switch to the screen holding 1 MB (cold, then the warm median and
//   90th percentile).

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
#include <optional>
#include <vector>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/CSV/CSVToolView.h"
#include "Tinkerdesk/Chrome/DataTableView.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using AppBenchSupport::spinUntil;
using Clock = std::chrono::steady_clock;

constexpr auto limit = std::chrono::seconds(20);

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// About `size` bytes of CSV: an order table of numbers, words, a quoted
// field with a comma now and then, dates and Booleans.
QString csvText(qsizetype size = 1'000'000) {
    QString text = QStringLiteral("id,customer,city,amount,paid,placed\n");
    text.reserve(size + 200);
    for (int i = 1; text.size() < size; ++i) {
        text += QString::number(i) + QStringLiteral(",customer ") + QString::number(i % 977) +
                (i % 5 == 0 ? QStringLiteral(",\"Paris, France\",") : QStringLiteral(",Lyon,")) +
                QString::number((i * 37) % 10000) + QLatin1Char('.') + QString::number(i % 100) +
                (i % 3 ? QStringLiteral(",true,") : QStringLiteral(",false,")) + QStringLiteral("2026-12-") +
                QString::number(10 + i % 18) + QLatin1Char('\n');
    }
    return text;
}

// About `size` bytes of a JSON array of flat objects, as the CSV's JSON.
QString jsonText(qsizetype size = 1'000'000) {
    const CSVResult result = CSVState::compute({csvText(size * 32 / 100), true, CSVDelimiter::auto_, true, true, true});
    return LiveUTF8::qt(result.output);
}

// Where a typed character lands inside a text field of the middle rows.
qsizetype middleOfAWord(const QString& text) {
    const qsizetype at = text.indexOf(QStringLiteral("customer "), text.size() / 2);
    return at < 0 ? text.size() / 2 : at + 3;
}

std::optional<double> millerMs;

// One keystroke (a character put in and taken out again, in turn) in a word
// of the middle rows until the screen holds the new result, painted.
void keystrokeToShown(benchmark::State& bench, std::chrono::milliseconds wait, CSVDirection direction) {
    LiveComputePool pool;
    CSVState state;
    state.setDirection(direction);
    const QString base = direction == CSVDirection::csvToJSON ? csvText() : jsonText();
    state.setInput(base);
    CSVToolView screen(state);
    screen.resize(1100, 720);
    screen.show();
    LiveCompute<CSVState> live(state, pool, wait);
    int published = 0;
    QObject::connect(&state, &CSVState::outputChanged, [&] { ++published; });
    if (!spinUntil([&] { return published > 0; }, limit)) return bench.SkipWithError("no output");
    EditorTextView* editor = nullptr;
    if (!spinUntil([&] { return (editor = screen.inputPane()->editor()) != nullptr && !editor->isFilling(); }, limit))
        return bench.SkipWithError("no input editor");
    QCoreApplication::processEvents();
    const qsizetype at = middleOfAWord(base);
    bool flip = false;
    QString before = screen.outputPane()->text();
    std::vector<double> times;
    for (auto _ : bench) {
        const int count = published;
        const auto start = Clock::now();
        QTextCursor cursor(editor->document());
        cursor.setPosition(static_cast<int>(flip ? at + 1 : at));
        if (flip) cursor.deletePreviousChar();
        else cursor.insertText(QStringLiteral("x"));
        if (!spinUntil([&] { return published != count; }, limit)) return bench.SkipWithError("no output");
        QCoreApplication::processEvents();
        const double ms = msSince(start);
        bench.SetIterationTime(ms / 1000);
        times.push_back(ms);
        const QString now = screen.outputPane()->text();
        if (now == before) return bench.SkipWithError("the screen shows no new result");
        before = now;
        flip = !flip;
    }
    bench.counters["bytes"] = static_cast<double>(LiveUTF8::utf8Size(base));
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        bench.counters["median_ms"] = times[times.size() / 2];
        if (millerMs && direction == CSVDirection::csvToJSON && wait.count() == 0)
            bench.counters["ratio_to_mlr"] = times[times.size() / 2] / *millerMs;
    }
    pool.waitForDone();
    LiveComputePool::shared().waitForDone();
}

void BM_CSVToJSONKeystrokeToShown(benchmark::State& b) {
    keystrokeToShown(b, liveComputeQuietPeriod, CSVDirection::csvToJSON);
}
void BM_CSVToJSONKeystrokeToShown_NoWait(benchmark::State& b) {
    keystrokeToShown(b, std::chrono::milliseconds(0), CSVDirection::csvToJSON);
}
void BM_JSONToCSVKeystrokeToShown(benchmark::State& b) {
    keystrokeToShown(b, liveComputeQuietPeriod, CSVDirection::jsonToCSV);
}
void BM_JSONToCSVKeystrokeToShown_NoWait(benchmark::State& b) {
    keystrokeToShown(b, std::chrono::milliseconds(0), CSVDirection::jsonToCSV);
}

// The state's compute alone over the same megabyte, each way.
void BM_CSVToJSONComputeAlone(benchmark::State& bench) {
    const CSVState::Inputs inputs{csvText(), true, CSVDelimiter::auto_, true, true, true};
    for (auto _ : bench) benchmark::DoNotOptimize(CSVState::compute(inputs));
}
void BM_JSONToCSVComputeAlone(benchmark::State& bench) {
    const CSVState::Inputs inputs{jsonText(), false, CSVDelimiter::auto_, true, true, true};
    for (auto _ : bench) benchmark::DoNotOptimize(CSVState::compute(inputs));
}

double timeProcess(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    const auto start = Clock::now();
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0) return -1;
    return msSince(start);
}

// Miller over the same megabyte, as a whole process (its start included;
// process_start_ms is the same command over the header line alone).
void BM_MillerCSVToJSON(benchmark::State& bench) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("mlr"));
    if (program.isEmpty()) return bench.SkipWithError("no mlr on this system");
    QTemporaryFile input;
    QTemporaryFile header;
    if (!input.open() || !header.open()) return bench.SkipWithError("no temporary file");
    input.write(csvText().toUtf8());
    input.flush();
    header.write("id,customer,city,amount,paid,placed\n");
    header.flush();
    const QStringList arguments = {QStringLiteral("--icsv"), QStringLiteral("--ojson"), QStringLiteral("cat")};
    std::vector<double> times;
    std::vector<double> starts;
    for (auto _ : bench) {
        const double ms = timeProcess(program, arguments + QStringList{input.fileName()});
        if (ms < 0) return bench.SkipWithError("mlr failed");
        bench.SetIterationTime(ms / 1000);
        times.push_back(ms);
        starts.push_back(timeProcess(program, arguments + QStringList{header.fileName()}));
    }
    std::sort(times.begin(), times.end());
    std::sort(starts.begin(), starts.end());
    millerMs = times[times.size() / 2];
    bench.counters["median_ms"] = *millerMs;
    bench.counters["process_start_ms"] = starts[starts.size() / 2];
}

// A new result with a table of 500 rows (of 1,000, so the preview is cut)
// until the screen has drawn it, all on the GUI thread.
void BM_CSVTableResultShown(benchmark::State& bench) {
    CSVState state;
    CSVToolView screen(state);
    screen.resize(1100, 720);
    screen.show();
    if (!spinUntil([&] { return screen.deferredTable()->isReady(); }, limit)) return bench.SkipWithError("no grid");
    QString rows = QStringLiteral("id,name,city,amount\n");
    for (int i = 1; i <= 1000; ++i)
        rows += QString::number(i) + QStringLiteral(",name ") + QString::number(i) + QStringLiteral(",Lyon,") +
                QString::number(i * 3) + QLatin1Char('\n');
    // Two results in turn, so every one is a new table.
    const CSVResult results[] = {
        CSVState::compute({rows, true, CSVDelimiter::auto_, true, true, true}),
        CSVState::compute({rows, true, CSVDelimiter::auto_, true, false, true}),
    };
    std::size_t i = 0;
    for (auto _ : bench) {
        CSVResult next = results[i++ % 2];
        const auto start = Clock::now();
        state.setOutput(std::move(next));
        screen.repaint();
        bench.SetIterationTime(msSince(start) / 1000);
    }
    bench.counters["rows_shown"] = screen.tableView() ? screen.tableView()->model()->rowCount() : 0;
}

// The longest gap in the GUI thread's event loop from a 2 MB paste into the
// input until the screen shows its result; editor_ms is the paste itself.
void pasteStall(benchmark::State& bench, CSVDirection direction) {
    CSVState state;
    state.setDirection(direction);
    CSVToolView screen(state);
    screen.resize(1100, 720);
    screen.show();
    if (!spinUntil([&] { return screen.inputPane()->editor() != nullptr; }, limit))
        return bench.SkipWithError("no input editor");
    const QString pasted = direction == CSVDirection::csvToJSON ? csvText(1'990'000) : jsonText(1'990'000);
    if (LiveUTF8::utf8Size(pasted) > 2'000'000) return bench.SkipWithError("the paste is over the limit");
    int published = 0;
    QObject::connect(&state, &CSVState::outputChanged, [&] { ++published; });
    double longest = 0;
    double editor = 0;
    bool flip = false;
    for (auto _ : bench) {
        state.setInput(QString());
        if (!spinUntil([&] { return !screen.working(); }, limit)) return bench.SkipWithError("stuck");
        AppBenchSupport::spinFor(50);
        const int count = published;
        const auto start = Clock::now();
        state.setInput(flip ? pasted.left(pasted.size() - 1) : pasted);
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

void BM_CSVPaste2MB(benchmark::State& b) { pasteStall(b, CSVDirection::csvToJSON); }
void BM_JSONPaste2MB(benchmark::State& b) { pasteStall(b, CSVDirection::jsonToCSV); }

// A tool switch in a real main window to the screen, its state holding 1 MB
// of CSV and its result.
void BM_CSVScreenFirstFrame(benchmark::State& bench) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    AppBenchSupport::seedWithResult<CSVState>(model, Tool::csv, csvText());
    AppBenchSupport::measureSwitchFirstFrame(bench, model, scratch.defaults, Tool::csv);
}

}  // namespace

BENCHMARK(BM_CSVScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_MillerCSVToJSON)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_CSVToJSONKeystrokeToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CSVToJSONKeystrokeToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_JSONToCSVKeystrokeToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_JSONToCSVKeystrokeToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CSVToJSONComputeAlone)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_JSONToCSVComputeAlone)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CSVTableResultShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_CSVPaste2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_JSONPaste2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
