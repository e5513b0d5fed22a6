// The hash tool's live paths as the user meets them.
//
// Text: a keystroke in the input until the thirteen digests are published on
// the GUI thread, at 32,000 bytes (computed at once) and at 2,000,000 bytes
// (after the 150 ms wait, which is part of the figure).
//
// Screen: a key typed into the text screen's input over 1 MB of prose (lines
// of about 70 characters) and over 1 MB on one line: the echo (the key's
// handling and the paint after it) and the longest stall of the GUI thread
// in the 300 ms after the key, which take in the digests' arrival; the
// longest single turn of the event loop then, and the turn the digests
// arrived in. Window: the same key in the screen of a real main window,
// until the input has painted. Run them under X11 too (xvfb-run with
// QT_QPA_PLATFORM=xcb): the offscreen platform paints into memory only.
//
// File: a 1 GiB file in a temporary folder hashed through the file job, next
// to HashTool.hashFile alone on the same file, for SHA-256 and BLAKE2b-256;
// the job's counters give the progress values published and the growth of
// resident memory during the run. Cancel: the time from Cancel until the
// run's worker thread has returned.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QObject>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "bench/App/SwitchFirstFrame.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/LongLineTextView.h"
#include "Tinkerdesk/Hash/HashState.h"
#include "Tinkerdesk/Hash/HashToolView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/ToolDetailView.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

template <class Done>
bool spinUntil(Done done) {
    return AppBenchSupport::spinUntil(done, std::chrono::seconds(120));
}

// Resident memory of the process in bytes.
std::int64_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::int64_t>(::sysconf(_SC_PAGESIZE));
}

// The 1 GiB file, written once per process and removed with its folder.
struct BigFile {
    static constexpr std::int64_t size = std::int64_t(1) << 30;
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("gigabyte.bin"));

    BigFile() {
        std::ofstream out(path.toStdString(), std::ios::binary);
        std::mt19937_64 random(42);
        std::string block(1 << 20, '\0');
        for (std::int64_t written = 0; written < size; written += std::int64_t(block.size())) {
            for (std::size_t i = 0; i < block.size(); i += 8) {
                const std::uint64_t word = random();
                std::memcpy(block.data() + i, &word, 8);
            }
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    }
    static BigFile& shared() {
        static BigFile file;
        return file;
    }
    QUrl url() const { return QUrl::fromLocalFile(path); }
};

void textKeystroke(benchmark::State& bench, std::size_t size) {
    HashState state;
    QObject owner;
    auto* live = liveCompute(state, &owner);
    const QString base(static_cast<qsizetype>(size - 1), QLatin1Char('x'));
    if (!spinUntil([&] { return !live->task().isPending(); })) return bench.SkipWithError("the first run never ended");
    bool flip = false;
    // The goal is counted from the end of the quiet period a large input
    // waits for, so that part is reported apart.
    const double wait = liveComputeWaits(size) ? std::chrono::duration<double>(liveComputeQuietPeriod).count() : 0;
    double worstAfterWait = 0;
    for (auto _ : bench) {
        flip = !flip;
        const auto start = Clock::now();
        state.setInput(base + (flip ? QLatin1Char('a') : QLatin1Char('b')));
        if (!spinUntil([&] { return !live->task().isPending(); })) return bench.SkipWithError("no result");
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        bench.SetIterationTime(elapsed);
        worstAfterWait = std::max(worstAfterWait, elapsed - wait);
        if (state.output().rows.size() != 13) return bench.SkipWithError("not every digest");
    }
    bench.counters["worstAfterWaitMs"] = worstAfterWait * 1000;
}

void BM_TextKeystroke_32000(benchmark::State& bench) { textKeystroke(bench, 32000); }
void BM_TextKeystroke_2000000(benchmark::State& bench) { textKeystroke(bench, 2'000'000); }
BENCHMARK(BM_TextKeystroke_32000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TextKeystroke_2000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

using AppBenchSupport::spinFor;
using AppBenchSupport::StallProbe;

void screenKeystroke(benchmark::State& bench, bool lines) {
    const QString line = QStringLiteral("The quick brown fox, aged 7, jumps over the lazy d\u00F6g \u2014 caf\u00E9 & bar!");
    QString text;
    while (text.size() < 1'000'000) text += line + (lines ? QStringLiteral("\n") : QStringLiteral(" "));
    HashState state;
    HashToolView view(state);
    view.resize(960, 700);
    view.show();
    state.setInput(text);
    if (!spinUntil([&] { return !view.working() && state.output().rows.size() == 13; }))
        return bench.SkipWithError("no first digests");
    EditorTextView* editor = nullptr;
    if (!spinUntil([&] {
            editor = view.inputPane()->editor();
            return editor && !editor->isFilling();
        }))
        return bench.SkipWithError("the input never filled");
    editor->setFocus();
    if (auto* longView = qobject_cast<LongLineTextView*>(editor)) {
        longView->setSelection(text.size() / 2, text.size() / 2);
    } else {
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(int(text.size() / 2));
        editor->setTextCursor(cursor);
    }
    spinFor(300);
    StallProbe probe;
    double worstEcho = 0;
    double worstStall = 0;
    double longestTurn = 0;
    double publishedTurn = 0;
    bool publishedSeen = false;
    for (auto _ : bench) {
        const qsizetype before = state.input().size();
        probe.reset();
        QElapsedTimer t;
        t.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(editor, &release);
        // The echo: the key taken and what it posted (the repaint) done.
        QCoreApplication::processEvents();
        const double echo = double(t.nsecsElapsed()) / 1e6;
        if (state.input().size() != before + 1) return bench.SkipWithError("the key was not typed");
        // The longest single turn of the loop, and whether the digests
        // arrived in it.
        const std::vector<HashRow> rowsBefore = state.output().rows;
        while (t.elapsed() < 300) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            const double ms = double(turn.nsecsElapsed()) / 1e6;
            const bool arrived = state.output().rows != rowsBefore;
            if (arrived && !publishedTurn) publishedTurn = ms, publishedSeen = true;
            longestTurn = std::max(longestTurn, ms);
            QThread::usleep(200);
        }
        const double stall = probe.longest();
        bench.SetIterationTime(echo / 1000);
        worstEcho = std::max(worstEcho, echo);
        worstStall = std::max(worstStall, stall);
        if (state.output().rows.size() != 13) return bench.SkipWithError("no digests after the key");
    }
    bench.counters["worstEchoMs"] = worstEcho;
    bench.counters["worstStallMs"] = worstStall;
    bench.counters["longestTurnMs"] = longestTurn;
    bench.counters["firstDigestTurnMs"] = publishedSeen ? publishedTurn : -1;
    bench.counters["longLineView"] = qobject_cast<LongLineTextView*>(editor) ? 1 : 0;
}

void BM_ScreenKeystroke_1MBLines(benchmark::State& bench) { screenKeystroke(bench, true); }
void BM_ScreenKeystroke_1MBOneLine(benchmark::State& bench) { screenKeystroke(bench, false); }
BENCHMARK(BM_ScreenKeystroke_1MBLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ScreenKeystroke_1MBOneLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Watches for the first paint of a widget or of any widget inside it.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget* root) : root_(root) { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    void reset() { painted_ = false; }
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            for (auto* at = static_cast<QWidget*>(watched); at; at = at->parentWidget())
                if (at == root_) painted_ = true;
        }
        return false;
    }

private:
    QWidget* root_;
    bool painted_ = false;
};

// A key typed into the hash screen of a real window over 1 MB of prose
// lines, as a user meets it (the window's title, toolbar and menus follow
// the screen too): the echo is from the key until the input's text view has
// painted, however many turns of the event loop that takes, and the stall
// is the GUI thread's longest in the 400 ms after the key, which take in
// the digests' arrival.
void BM_WindowKeystroke_1MBLines(benchmark::State& bench) {
    const QString line = QStringLiteral("The quick brown fox, aged 7, jumps over the lazy d\u00F6g \u2014 caf\u00E9 & bar!");
    QString text;
    while (text.size() < 1'000'000) text += line + QStringLiteral("\n");
    AppBenchSupport::ScratchModel scratch;
    MainWindowSetup setup;
    setup.shared = &scratch.model;
    setup.states = &scratch.model;
    setup.defaults = &scratch.defaults;
    setup.seedTool = Tool::hash;
    MainWindow window(setup);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1100, 720);
    window.show();
    HashState& hash = stateOf<HashState>(scratch.model, Tool::hash);
    hash.setInput(text);
    auto* view = qobject_cast<HashToolView*>(window.detail()->currentScreen());
    if (!view) return bench.SkipWithError("no hash screen");
    EditorTextView* editor = nullptr;
    if (!spinUntil([&] {
            editor = view->inputPane()->editor();
            return editor && !editor->isFilling() && !view->working() &&
                   hash.output().rows.size() == 13;
        }))
        return bench.SkipWithError("the input never filled");
    editor->setFocus();
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(int(text.size() / 2));
    editor->setTextCursor(cursor);
    spinFor(300);
    PaintWatch watch(editor);
    StallProbe probe;
    double worstEcho = 0;
    double worstStall = 0;
    for (auto _ : bench) {
        watch.reset();
        probe.reset();
        QElapsedTimer t;
        t.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(editor, &release);
        double echo = -1;
        while (t.elapsed() < 400) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            if (echo < 0 && watch.painted()) echo = double(t.nsecsElapsed()) / 1e6;
            QThread::usleep(200);
        }
        if (echo < 0) return bench.SkipWithError("the input never painted the key");
        bench.SetIterationTime(echo / 1000);
        worstEcho = std::max(worstEcho, echo);
        worstStall = std::max(worstStall, probe.longest());
    }
    bench.counters["worstEchoMs"] = worstEcho;
    bench.counters["worstStallMs"] = worstStall;
    window.close();
    LiveComputePool::shared().waitForDone();
}
BENCHMARK(BM_WindowKeystroke_1MBLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void hashFileAlone(benchmark::State& bench, HashAlgorithm algorithm) {
    BigFile& file = BigFile::shared();
    for (auto _ : bench) {
        const auto digest = HashTool::hashFile(file.path.toStdString(), algorithm, std::nullopt, HashTool::fileChunkSize);
        if (!digest) return bench.SkipWithError("hashFile failed");
        benchmark::DoNotOptimize(digest->data());
    }
    bench.SetBytesProcessed(bench.iterations() * BigFile::size);
}

void throughTheJob(benchmark::State& bench, HashAlgorithm algorithm) {
    BigFile& file = BigFile::shared();
    int updates = 0;
    std::int64_t growth = 0;
    for (auto _ : bench) {
        HashState state;
        state.setAlgorithm(algorithm);
        state.file().select(file.url());
        const std::int64_t before = residentBytes();
        std::int64_t peak = before;
        QObject::connect(&state.file(), &HashFileJob::changed, [&] { peak = std::max(peak, residentBytes()); });
        state.startFileHash(false);
        if (!spinUntil([&] { return !state.file().isRunning(); }) || !state.file().result())
            return bench.SkipWithError("the job never finished");
        updates = std::max(updates, state.file().progressUpdates());
        growth = std::max(growth, peak - before);
    }
    bench.SetBytesProcessed(bench.iterations() * BigFile::size);
    bench.counters["progressUpdates"] = updates;
    bench.counters["residentGrowthKiB"] = static_cast<double>(growth) / 1024;
}

void BM_HashFile_SHA256(benchmark::State& bench) { hashFileAlone(bench, HashAlgorithm::sha256); }
void BM_Job_SHA256(benchmark::State& bench) { throughTheJob(bench, HashAlgorithm::sha256); }
void BM_HashFile_BLAKE2b256(benchmark::State& bench) { hashFileAlone(bench, HashAlgorithm::blake2b256); }
void BM_Job_BLAKE2b256(benchmark::State& bench) { throughTheJob(bench, HashAlgorithm::blake2b256); }
BENCHMARK(BM_HashFile_SHA256)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Job_SHA256)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_HashFile_BLAKE2b256)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Job_BLAKE2b256)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_CancelUntilWorkerGone(benchmark::State& bench) {
    BigFile& file = BigFile::shared();
    HashState state;
    state.file().select(file.url());
    for (auto _ : bench) {
        state.startFileHash(true);
        if (!spinUntil([&] { return state.file().progress() >= 0.1; })) return bench.SkipWithError("no progress");
        const auto start = Clock::now();
        state.file().cancel();
        while (HashFileJob::liveWorkers() > 0) std::this_thread::yield();
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_CancelUntilWorkerGone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
