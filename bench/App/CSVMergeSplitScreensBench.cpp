// The Merge and Split screens' live paths as the user meets them: a
// keystroke in a data row of Table A (two tables of about 1 MB, 15,000 rows
// × 8 each, joined on their first column) until the merge result is in the
// state; a keystroke in a 1 MB table until the split's parts and the first
// part's preview are in the state; the export of 1,000 parts into an empty
// folder, written by the function alone and through the screen's export
// (with the longest the GUI thread went without serving its event loop);
// files added as Merge's extra files (the GUI thread's share, against the
// UTF-8 conversion it once did itself, and the time to the appended
// result); and the first frame after a tool switch to each screen. The
// keystroke paths are measured twice: with the live rules'
// real waits (inputs over 32,000 bytes wait 150 ms before their parse and
// again before their engine run) and with no wait, which leaves the parse,
// the engine and the trips between the threads.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "AppBenchSupport.h"
#include "SwitchFirstFrame.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/CSVPack/CSVMergeToolState.h"
#include "Tinkerdesk/CSVPack/CSVMergeToolView.h"
#include "Tinkerdesk/CSVPack/CSVPackFiles.h"
#include "Tinkerdesk/CSVPack/CSVSplitExport.h"
#include "Tinkerdesk/Chrome/FileReveal.h"
#include "Tinkerdesk/CSVPack/CSVSplitToolState.h"
#include "Tinkerdesk/CSVPack/CSVSplitToolView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;
using AppBenchSupport::spinUntil;

// About 1 MB: an id, then seven columns of words and numbers.
QString table(const char* prefix) {
    std::string text = "id";
    for (int c = 1; c < 8; ++c) text += std::string(",") + prefix + std::to_string(c);
    text += '\n';
    for (int r = 0; text.size() < 1'000'000; ++r) {
        text += "k" + std::to_string(r);
        for (int c = 1; c < 8; ++c) text += ",value" + std::to_string((r * 7 + c) % 9973);
        text += '\n';
    }
    return QString::fromStdString(text);
}

// The same text with its last data cell one character longer.
QString typed(const QString& text) {
    QString edited = text;
    edited.insert(edited.size() - 1, QLatin1Char('x'));
    return edited;
}

void mergeKeystroke(benchmark::State& bench, std::chrono::milliseconds wait) {
    LiveComputePool pool;
    PackToolState base;
    CSVMergeToolState state(pool, wait);
    CSVMergeToolView view(base, state, pool, wait);
    const QString a = table("a");
    const QString edited = typed(a);
    base.setSecondary(table("b"));
    base.setInput(a);
    if (!spinUntil([&] { return !state.output().table->isEmpty(); }, std::chrono::seconds(20))) {
        bench.SkipWithError("no merge");
        return;
    }
    bool flip = false;
    for (auto _ : bench) {
        const auto published = state.outputRevision();
        const auto start = Clock::now();
        flip = !flip;
        base.setInput(flip ? edited : a);
        if (!spinUntil([&] { return state.outputRevision() != published; }, std::chrono::seconds(20))) {
            bench.SkipWithError("no merge");
            return;
        }
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    bench.counters["rows"] = static_cast<double>(state.output().table->rowCount());
    bench.counters["matched"] = static_cast<double>(state.result().matched);
    pool.waitForDone();
}

void BM_MergeKeystrokeToJoin(benchmark::State& bench) { mergeKeystroke(bench, liveComputeQuietPeriod); }
void BM_MergeKeystrokeToJoin_NoWait(benchmark::State& bench) { mergeKeystroke(bench, std::chrono::milliseconds(0)); }
BENCHMARK(BM_MergeKeystrokeToJoin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MergeKeystrokeToJoin_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Counts the GUI thread's longest gap between two turns of its event loop
// from its making on.
class GapWatch {
public:
    GapWatch() {
        gap_.start();
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, static_cast<double>(gap_.nsecsElapsed()) / 1e6);
            gap_.restart();
        });
        tick_.start(1);
    }
    double longestMs() const { return longest_; }

private:
    QElapsedTimer gap_;
    QTimer tick_;
    double longest_ = 0;
};

// Three 1 MB files and one of 16 MB added at once as extra files in append
// mode, until the appended result of all six tables is published.
void BM_MergeAddExtraFiles(benchmark::State& bench) {
    std::vector<CSVPackFile> files{{"e1.csv", table("a")}, {"e2.csv", table("a")}, {"e3.csv", table("a")}};
    QString large;
    for (int k = 0; k < 16; ++k) large += table("a");
    files.push_back({"large.csv", large});
    // What the GUI thread spent converting them before they went to the pool.
    const auto convertStart = Clock::now();
    for (const CSVPackFile& file : files) benchmark::DoNotOptimize(CSVMergeExtraFile::make(file.name, file.text));
    const double conversion = std::chrono::duration<double, std::milli>(Clock::now() - convertStart).count();
    double gui = 0;
    double longestGap = 0;
    for (auto _ : bench) {
        LiveComputePool pool;
        PackToolState base;
        CSVMergeToolState state(pool, liveComputeQuietPeriod);
        CSVMergeToolView view(base, state, pool, liveComputeQuietPeriod);
        state.setMode(CSVMergeToolState::Mode::append);
        base.setSecondary(table("b"));
        base.setInput(table("a"));
        if (!spinUntil([&] { return state.output().table->rowCount() > 0; }, std::chrono::seconds(20))) {
            bench.SkipWithError("no append");
            return;
        }
        const auto published = state.outputRevision();
        GapWatch watch;
        const auto start = Clock::now();
        state.addFiles(base, files);
        gui = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!spinUntil([&] { return state.extras().size() == files.size() && state.outputRevision() != published &&
                                    !view.working(); },
                       std::chrono::seconds(20))) {
            bench.SkipWithError("no append of the files");
            return;
        }
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        longestGap = watch.longestMs();
        bench.counters["rows"] = static_cast<double>(state.output().table->rowCount());
        pool.waitForDone();
    }
    bench.counters["gui_thread_ms"] = gui;
    bench.counters["conversion_on_one_thread_ms"] = conversion;
    bench.counters["longest_gui_gap_ms"] = longestGap;
}
BENCHMARK(BM_MergeAddExtraFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void splitKeystroke(benchmark::State& bench, std::chrono::milliseconds wait) {
    LiveComputePool pool;
    PackToolState base;
    CSVSplitToolState state(pool, wait);
    CSVSplitToolView view(base, state, state.doc(), pool, wait);
    const QString text = table("c");
    const QString edited = typed(text);
    base.setInput(text);
    if (!spinUntil([&] { return !state.partOutput().table->isEmpty(); }, std::chrono::seconds(20))) {
        bench.SkipWithError("no split");
        return;
    }
    bool flip = false;
    for (auto _ : bench) {
        const auto published = state.partOutputRevision();
        const auto start = Clock::now();
        flip = !flip;
        base.setInput(flip ? edited : text);
        // The preview follows the split: it is the last value published.
        if (!spinUntil([&] { return state.partOutputRevision() != published; }, std::chrono::seconds(20))) {
            bench.SkipWithError("no preview");
            return;
        }
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    bench.counters["parts"] = static_cast<double>(state.result().parts.size());
    pool.waitForDone();
}

void BM_SplitKeystrokeToPreview(benchmark::State& bench) { splitKeystroke(bench, liveComputeQuietPeriod); }
void BM_SplitKeystrokeToPreview_NoWait(benchmark::State& bench) { splitKeystroke(bench, std::chrono::milliseconds(0)); }
BENCHMARK(BM_SplitKeystrokeToPreview)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SplitKeystrokeToPreview_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// 1,000 parts of 10 rows into a fresh folder each time.
void BM_SplitExportThousandParts(benchmark::State& bench) {
    const std::string text = table("d").toStdString();
    const auto parsed = CSVPackParser::parse(text, {});
    const auto split = CSVSplitTool::run(parsed.value(), CSVSplitMode::everyRows(10), "part", CancellationToken());
    if (!split || split.value().parts.size() < 1000) {
        bench.SkipWithError("fewer than 1,000 parts");
        return;
    }
    std::vector<CSVSplitPart> parts(split.value().parts.begin(), split.value().parts.begin() + 1000);
    for (auto _ : bench) {
        bench.PauseTiming();
        QTemporaryDir dir;
        bench.ResumeTiming();
        const auto written = CSVSplitExport::write(parts, dir.path(), CSVPackOutputDelimiter::same);
        if (!written || written.value().size() != 1000) {
            bench.SkipWithError("the export failed");
            return;
        }
    }
}
BENCHMARK(BM_SplitExportThousandParts)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same 1,000 parts through the screen's export: a folder chosen (a test
// presenter answers at once), the parts written on the pool, until the
// reveal; with the GUI thread's longest gap meanwhile.
class FolderAnswer final : public EditorFileCommands::Panels {
public:
    QString folder;
    void chooseFile(QWidget*, std::function<void(const QString&)>) override {}
    void chooseSaveLocation(QWidget*, const QString&, const QString&, std::function<void(const QString&)>) override {}
    void chooseFiles(QWidget*, bool, const QStringList&, const QString&, const QString&,
                     std::function<void(const QStringList&)>) override {}
    void chooseFolder(QWidget*, const QString&, const QString&,
                      std::function<void(const QString&)> completion) override {
        completion(folder);
    }
    void presentPanel(const EditorFileCommands::Alert&) override {}
    bool confirm(const QString&, const QString&, const QString&) override { return true; }
    std::optional<int> choose(const QString&, const QString&, const QStringList&) override { return 0; }
    void beep() override {}
    bool openWithDefaultApplication(const QString&) override { return false; }
};
class RevealCount final : public FileReveal::Reveal {
public:
    int revealed = 0;
    void reveal(const QString&, const QStringList&) override { ++revealed; }
};

void BM_SplitExportThousandPartsThroughScreen(benchmark::State& bench) {
    const std::string text = table("d").toStdString();
    const auto parsed = CSVPackParser::parse(text, {});
    auto split = CSVSplitTool::run(parsed.value(), CSVSplitMode::everyRows(10), "part", CancellationToken());
    if (!split || split.value().parts.size() < 1000) {
        bench.SkipWithError("fewer than 1,000 parts");
        return;
    }
    CSVSplitResult result = std::move(split).value();
    result.parts.resize(1000);
    CSVSplitToolState state;
    state.apply({std::make_shared<const CSVSplitResult>(std::move(result)), std::nullopt});
    FolderAnswer dialogs;
    RevealCount reveal;
    EditorFileCommands::setPanels(&dialogs);
    FileReveal::setReveal(&reveal);
    double longestGap = 0;
    for (auto _ : bench) {
        QTemporaryDir dir;
        dialogs.folder = dir.path();
        const int before = reveal.revealed;
        GapWatch watch;
        const auto start = Clock::now();
        CSVSplitExport::start(nullptr, state);
        if (!spinUntil([&] { return reveal.revealed != before && !state.exporting(); }, std::chrono::seconds(30))) {
            bench.SkipWithError("the export did not finish");
            break;
        }
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        longestGap = std::max(longestGap, watch.longestMs());
        if (QDir(dir.path()).entryList(QDir::Files).size() != 1000) {
            bench.SkipWithError("not 1,000 files");
            break;
        }
    }
    bench.counters["longest_gui_gap_ms"] = longestGap;
    EditorFileCommands::setPanels(nullptr);
    FileReveal::setReveal(nullptr);
}
BENCHMARK(BM_SplitExportThousandPartsThroughScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A tool switch in a real main window to each screen with the tool's sample
// in its input, until the window has drawn its first frame (the result pane
// of Merge comes a frame later). The counters give the cold switch and the
// median and 90th percentile of the warm ones.
void BM_ScreenFirstFrame(benchmark::State& bench, Tool target) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    vantrell::VantrellDefaults& defaults = scratch.defaults;
    if (const auto sample = tinkerdesk::sample(target)) {
        scratch.packs.state(target).setInput(QString::fromStdString(sample->input));
        if (sample->secondary) scratch.packs.state(target).setSecondary(QString::fromStdString(*sample->secondary));
    }
    AppBenchSupport::measureSwitchFirstFrame(bench, model, defaults, target);
}
BENCHMARK_CAPTURE(BM_ScreenFirstFrame, csvMerge, Tool::csvMerge)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK_CAPTURE(BM_ScreenFirstFrame, csvSplit, Tool::csvSplit)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

}  // namespace

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
