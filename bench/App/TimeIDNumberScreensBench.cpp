// The timestamp, identifier and number base screens, measured as the user
// meets them (wall-clock, GUI thread; run with QT_QPA_PLATFORM=offscreen):
// - timestamp: a keystroke until the screen is drawn again, with three extra
//   zones and "Other epochs" open; one clock tick over a "now" input; 5,000
//   batch lines until their table is shown (the 150 ms wait of large inputs
//   is reported apart); the zone picker opening and one search keystroke;
// - identifier: Generate with 1,000 identifiers of each kind; a keystroke in
//   a name field of 10,000 lines (UUID v5);
// - number base: a keystroke on 4,096 hexadecimal digits with every row and
//   the 128-bit grid; one bit click;
// - a switch of a main window to each screen until its first frame is drawn
//   (cold and warm).

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Identifiers/IDGeneratePane.h"
#include "Tinkerdesk/Identifiers/IDState.h"
#include "Tinkerdesk/Identifiers/IDToolOptions.h"
#include "Tinkerdesk/Identifiers/IDToolView.h"
#include "Tinkerdesk/NumberBase/BitGrid.h"
#include "Tinkerdesk/NumberBase/NumberBaseToolView.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Timestamp/TimestampState.h"
#include "Tinkerdesk/Timestamp/TimestampToolOptions.h"
#include "Tinkerdesk/Timestamp/TimestampToolView.h"
#include "Tinkerdesk/Timestamp/TimestampZoneList.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

// The directory is declared before the settings, so it is destroyed after them: QSettings writes
// its pending changes to settings.ini in its destructor, and the directory must still exist then.
// Each benchmark makes its own, so no stored option carries over from one to the next.
struct Store {
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
};

// Milliseconds, with the fraction kept. SetIterationTime takes seconds, so callers divide by 1000:
// 2.5 ms is reported as 0.0025.
double since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// --- Timestamp

struct TimestampScreen {
    // The view is built over the store, the state and the options, so these are declared first and
    // outlive it.
    Store store;
    TimestampState state;
    TimestampToolOptions options{store.defaults};
    std::unique_ptr<TimestampToolView> view;

    TimestampScreen() {
        options.setZones({QStringLiteral("Asia/Tokyo"), QStringLiteral("Europe/Paris"), QStringLiteral("America/New_York")});
        // The zones and this key are set before the view is made, so it is built with them and the
        // loops do not pay for a later change.
        store.defaults.setValue(TimestampText::showOtherEpochsKey, true);
        view = std::make_unique<TimestampToolView>(state, options, &store.defaults, TimeZone::utc());
        // Made ready before the first show, so that the results the view defers are not left for
        // the first timed iteration.
        view->deferredResults()->makeReady();
        view->resize(900, 900);
        view->show();
        QCoreApplication::processEvents();
    }
    ~TimestampScreen() {
        // The view goes first, then the wait lets work still in the shared pool finish before the
        // state, options and settings are destroyed.
        view.reset();
        LiveComputePool::shared().waitForDone();
    }
};

void BM_TimestampKeystroke(benchmark::State& bench) {
    TimestampScreen s;
    qint64 value = 1700000000;
    for (auto _ : bench) {
        const auto start = Clock::now();
        // The number grows by one each time, starting at 1700000001, so no iteration sets the text
        // that is already there.
        s.state.setInput(QString::number(++value));
        // repaint() draws before it returns, while update() would only queue a paint event that
        // falls outside the measured time.
        s.view->repaint();
        bench.SetIterationTime(since(start) / 1000);
    }
}

void BM_TimestampClockTick(benchmark::State& bench) {
    TimestampScreen s;
    s.state.setInput(QStringLiteral("now + 90m"));
    for (auto _ : bench) {
        const auto start = Clock::now();
        // Called directly instead of waiting for a timer, so only the tick's own work is timed.
        // The input is relative to the current time and stays the same throughout.
        s.view->tick();
        s.view->repaint();
        bench.SetIterationTime(since(start) / 1000);
    }
}

void BM_TimestampBatch5000Lines(benchmark::State& bench) {
    TimestampScreen s;
    int round = 0;
    for (auto _ : bench) {
        QStringList lines;
        // Lines are 7 seconds apart and the round shifts them all by one: round 0 starts
        // 1700000000, 1700000007 and round 1 starts 1700000001, 1700000008. Each iteration thus
        // sets a new text, built before the clock starts.
        for (int i = 0; i < 5000; ++i) lines << QString::number(1700000000 + i * 7 + round);
        ++round;
        const auto start = Clock::now();
        s.state.setInput(lines.join(QLatin1Char('\n')));
        // The batch is computed away from this call, so the event loop has to run until its task
        // is no longer pending; only then can the repaint show the new table.
        AppBenchSupport::spinUntil([&] { return !s.view->batchTask().isPending(); }, std::chrono::seconds(20));
        s.view->repaint();
        // The quiet period of a large input is the live rules' own wait.
        bench.SetIterationTime((since(start) - liveComputeQuietPeriod.count()) / 1000);
    }
}

void BM_ZonePickerOpens(benchmark::State& bench) {
    for (auto _ : bench) {
        const auto start = Clock::now();
        // The construction is part of the measured opening. The picker's destruction is not, since
        // it happens at the end of the loop body, after the time was taken.
        ZonePicker picker({}, [](const QString&) {});
        picker.show();
        picker.repaint();
        bench.SetIterationTime(since(start) / 1000);
    }
}

void BM_ZonePickerSearchKeystroke(benchmark::State& bench) {
    ZonePicker picker({}, [](const QString&) {});
    picker.show();
    const QString queries[] = {QStringLiteral("e"), QStringLiteral("eu"), QStringLiteral("eur"), QStringLiteral("euro")};
    int i = 0;
    for (auto _ : bench) {
        const auto start = Clock::now();
        // Goes through the four queries in turn, so three steps lengthen the query and the fourth
        // falls back from "euro" to "e". Neighbouring queries always differ, which matters because
        // QLineEdit signals no change when the same text is set again.
        picker.field()->setText(queries[i++ % 4]);
        picker.repaint();
        bench.SetIterationTime(since(start) / 1000);
    }
}

// --- Identifier

void BM_IdentifierGenerate1000(benchmark::State& bench) {
    Store store;
    IDState state;
    IDToolOptions extras;
    IDToolView view(state, extras, &store.defaults);
    view.resize(900, 700);
    view.show();
    state.setCount(1000);
    QCoreApplication::processEvents();
    // The argument is an index into the kind table, 0 to 9 as registered below. The table must
    // have at least that many entries, and a kind added after them is measured only once the range
    // is widened.
    const IDKind kind = idKindTable()[static_cast<std::size_t>(bench.range(0))].value;
    state.setKind(kind);
    for (auto _ : bench) {
        const auto start = Clock::now();
        // click() runs directly connected slots before it returns, so the work they do falls
        // inside the measured time.
        view.generatePane()->generateButton()->click();
        view.repaint();
        bench.SetIterationTime(since(start) / 1000);
    }
    // Names the kind in the report, where the runs would otherwise differ only by their index.
    bench.SetLabel(std::string(rawValue(kind)));
}

void BM_IdentifierNameKeystroke10000Lines(benchmark::State& bench) {
    Store store;
    IDState state;
    IDToolOptions extras;
    QStringList names;
    for (int i = 0; i < 10000; ++i) names << QStringLiteral("host%1.example.com").arg(i);
    extras.setName(names.join(QLatin1Char('\n')));
    // The names and the kind are in place before the view is made, so the first handling of 10,000
    // lines is not part of a timed keystroke.
    state.setKind(IDKind::uuidV5);
    IDToolView view(state, extras, &store.defaults);
    view.resize(900, 700);
    view.show();
    QCoreApplication::processEvents();
    QPlainTextEdit* field = view.generatePane()->nameField();
    for (auto _ : bench) {
        // The cursor is moved to the end before the clock starts, so only the insertion counts.
        // The text is never reset: each iteration adds one more "x" to the last line,
        // host9999.example.com.
        QTextCursor cursor(field->document());
        cursor.movePosition(QTextCursor::End);
        const auto start = Clock::now();
        cursor.insertText(QStringLiteral("x"));
        view.repaint();
        bench.SetIterationTime(since(start) / 1000);
    }
}

// --- Number base

struct NumberScreen {
    NumberBaseState state;
    NumberBaseToolOptions options;
    // Declared last and so destroyed first, while the state and options it was built over still
    // exist.
    std::unique_ptr<NumberBaseToolView> view;
    NumberScreen() {
        // Gives the grid its 128 cells; the bit click benchmark takes its indices modulo 128 and
        // relies on this width.
        options.setWidth(BitWidth::w128);
        state.setBase(NumberBase::hexadecimal);
        view = std::make_unique<NumberBaseToolView>(state, options);
        view->deferredBits()->makeReady();
        view->resize(900, 900);
        view->show();
        QCoreApplication::processEvents();
    }
};

void BM_NumberBaseKeystroke4096HexDigits(benchmark::State& bench) {
    NumberScreen s;
    QString digits(4095, QLatin1Char('f'));
    const QString tails = QStringLiteral("0123456789abcdef");
    int i = 0;
    for (auto _ : bench) {
        // 4,095 digits and one that changes make 4,096. The last digit runs from 0 to f and starts
        // again at the 17th iteration, so two inputs in a row never match.
        const QString text = digits + tails[i++ % 16];
        const auto start = Clock::now();
        s.state.setInput(text);
        s.view->repaint();
        bench.SetIterationTime(since(start) / 1000);
    }
}

// The engines' share of that keystroke: every reading, no widget.
void BM_NumberBaseReadings4096HexDigits(benchmark::State& bench) {
    NumberBaseState state;
    NumberBaseToolOptions options;
    options.setWidth(BitWidth::w128);
    state.setBase(NumberBase::hexadecimal);
    state.setInput(QString(4096, QLatin1Char('f')));
    // DoNotOptimize keeps the compiler from dropping readings that nobody uses. The input stays
    // the same, 4,096 times "f".
    for (auto _ : bench) benchmark::DoNotOptimize(NumberBaseReadings::of(state, options));
}

void BM_NumberBaseBitClick(benchmark::State& bench) {
    NumberScreen s;
    // 32 hexadecimal digits, which fill all 128 bits of the grid.
    s.state.setInput(QStringLiteral("DEADBEEFCAFEBABE0123456789ABCDEF"));
    int bit = 0;
    for (auto _ : bench) {
        const auto start = Clock::now();
        // Each iteration clicks the next cell. The 50 registered iterations reach cells 0 to 49;
        // the modulo keeps the index in the grid if more are asked for.
        s.view->bitGrid()->cell(bit++ % 128)->click();
        s.view->repaint();
        bench.SetIterationTime(since(start) / 1000);
    }
}

// --- Tool switches

void switchFirstFrame(benchmark::State& bench, Tool target) {
    // A fresh model and settings for each run of a benchmark. The iteration loop is inside the
    // call below, which therefore also has to report the manual times.
    AppBenchSupport::ScratchModel scratch;
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, target);
}

void BM_TimestampScreenFirstFrame(benchmark::State& bench) { switchFirstFrame(bench, Tool::timestamp); }
void BM_IdentifierScreenFirstFrame(benchmark::State& bench) { switchFirstFrame(bench, Tool::uuid); }
void BM_NumberBaseScreenFirstFrame(benchmark::State& bench) { switchFirstFrame(bench, Tool::numberBase); }
void BM_HashScreenFirstFrame(benchmark::State& bench) { switchFirstFrame(bench, Tool::hash); }

// UseManualTime makes the report use the times given to SetIterationTime, which leave out the
// preparation in the loop body.
BENCHMARK(BM_TimestampKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_TimestampClockTick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_TimestampBatch5000Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ZonePickerOpens)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ZonePickerSearchKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
// Registers ten runs, one for each index from 0 to 9, with ten iterations each.
BENCHMARK(BM_IdentifierGenerate1000)->DenseRange(0, 9)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_IdentifierNameKeystroke10000Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_NumberBaseKeystroke4096HexDigits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
// Has no manual time because its loop never sets one, and no fixed count, so the library chooses
// how often to repeat it.
BENCHMARK(BM_NumberBaseReadings4096HexDigits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberBaseBitClick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_TimestampScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_IdentifierScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_NumberBaseScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_HashScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

}  // namespace

// Replaces BENCHMARK_MAIN because the benchmarks create widgets, which need a QApplication to
// exist first.
int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
