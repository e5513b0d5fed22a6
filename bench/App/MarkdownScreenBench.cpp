// The Markdown tool's live paths as the user meets them.
//
// Keystroke: one character typed into a 1 MB document (release notes,
// lists, quotes, code and tables over and over) until the blocks and the
// HTML are published on the GUI thread. A text that size waits the 150 ms
// quiet period first; the figure without it is the afterWait counter. The
// engine alone on the same text is timed too, beside the cmark program
// over the same file (the cmark_ms counter; 0 when cmark is not installed).
//
// Preview: 800 blocks handed to a shown preview until its document is
// shown and painted.
//
// Paste: 2 MB put into the screen's input, with the longest stall of the
// GUI thread until the preview shows the result; as a document of many
// blocks and as one paragraph on one line.
//
// Switch: the tool switch's first frame, cold and warm.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"
#include "Tinkerdesk/Core/ModelStates.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Markdown/MarkdownPreview.h"
#include "Tinkerdesk/Markdown/MarkdownState.h"
#include "Tinkerdesk/Markdown/MarkdownToolView.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

template <class Done>
bool spinUntil(Done done) {
    return AppBenchSupport::spinUntil(done, std::chrono::seconds(120));
}

// A document of about `bytes` bytes.
QString document(qsizetype bytes) {
    QString out;
    int section = 0;
    while (out.size() < bytes) {
        ++section;
        out += MarkdownState::sample();
        out += QStringLiteral("\n## Section %1\n\n").arg(section);
        for (int i = 0; i < 6; ++i)
            out += QStringLiteral("Paragraph %1 with **strong**, *emphasis*, `code`, ~~old~~ and a "
                                  "[link](https://example.com/%1) that runs on for a while to make a line.\n\n")
                       .arg(i);
        out += QStringLiteral("1. first\n2. second\n   - nested\n\n");
    }
    return out;
}

double medianOf(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// cmark over the text, median of five runs as a whole process.
double cmarkMilliseconds(const QString& text) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("cmark"));
    if (program.isEmpty()) return 0;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.md"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 0;
    file.write(text.toUtf8());
    file.close();
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        const auto start = Clock::now();
        process.start(program, {path});
        process.waitForFinished(60000);
        times.push_back(since(start));
    }
    return medianOf(times);
}

void BM_MarkdownKeystroke_1MB(benchmark::State& bench) {
    const QString base = document(1'000'000);
    MarkdownState state;
    QObject owner;
    auto* live = liveCompute(state, &owner);
    state.setInput(base);
    if (!spinUntil([&] { return !live->task().isPending(); })) return bench.SkipWithError("no first result");
    const double wait = std::chrono::duration<double, std::milli>(liveComputeQuietPeriod).count();
    std::vector<double> afterWait;
    bool flip = false;
    for (auto _ : bench) {
        flip = !flip;
        const auto start = Clock::now();
        state.setInput(base + (flip ? QLatin1Char('a') : QLatin1Char('b')));
        if (!spinUntil([&] { return !live->task().isPending(); })) return bench.SkipWithError("no result");
        const double ms = since(start);
        bench.SetIterationTime(ms / 1000);
        afterWait.push_back(ms - wait);
        if (state.output().blocks.empty()) return bench.SkipWithError("no blocks");
    }
    bench.counters["afterWait_median_ms"] = medianOf(afterWait);
    bench.counters["afterWait_worst_ms"] = *std::max_element(afterWait.begin(), afterWait.end());
    bench.counters["blocks"] = double(state.output().blocks.size());
}

void BM_MarkdownEngine_1MB(benchmark::State& bench) {
    const QString text = document(1'000'000);
    std::vector<double> times;
    for (auto _ : bench) {
        const auto start = Clock::now();
        MarkdownOutput output = MarkdownState::compute({text});
        benchmark::DoNotOptimize(output);
        const double ms = since(start);
        bench.SetIterationTime(ms / 1000);
        times.push_back(ms);
    }
    const double cmark = cmarkMilliseconds(text);
    bench.counters["cmark_ms"] = cmark;
    if (cmark > 0) bench.counters["ratio_to_cmark"] = medianOf(times) / cmark;
}

void BM_MarkdownPreview800Blocks(benchmark::State& bench) {
    const std::vector<MarkdownBlock> all = MarkdownTool::blocks(LiveUTF8::utf8(document(400'000)));
    if (all.size() < 800) return bench.SkipWithError("fewer than 800 blocks");
    const std::vector<MarkdownBlock> blocks(all.begin(), all.begin() + 800);
    std::vector<MarkdownBlock> other = blocks;
    other.back() = MarkdownBlock(MarkdownBlock::Paragraph{"changed"});
    MarkdownPreview preview;
    preview.resize(700, 600);
    preview.show();
    bool flip = false;
    for (auto _ : bench) {
        flip = !flip;
        const std::uint64_t before = preview.documentsShown();
        const auto start = Clock::now();
        preview.setBlocks(flip ? blocks : other);
        if (!spinUntil([&] { return preview.documentsShown() > before && !preview.isBuilding(); }))
            return bench.SkipWithError("never shown");
        preview.repaint();
        bench.SetIterationTime(since(start) / 1000);
    }
}

void paste(benchmark::State& bench, const QString& big, std::size_t minimumBlocks) {
    const QString small = MarkdownState::sample();
    MarkdownState state;
    MarkdownToolView view(state);
    view.resize(1100, 700);
    view.show();
    spinUntil([&] { return !view.preview()->isBuilding(); });
    AppBenchSupport::spinFor(300);
    AppBenchSupport::StallProbe probe;
    std::vector<double> stalls;
    for (auto _ : bench) {
        state.setInput(small);
        spinUntil([&] { return !view.working() && !view.preview()->isBuilding(); });
        AppBenchSupport::spinFor(200);
        probe.reset();
        const auto start = Clock::now();
        state.setInput(big);
        if (!spinUntil([&] {
                return !view.working() && !view.preview()->isBuilding() && state.output().blocks.size() >= minimumBlocks;
            }))
            return bench.SkipWithError("no result");
        view.repaint();
        bench.SetIterationTime(since(start) / 1000);
        AppBenchSupport::spinFor(100);
        stalls.push_back(probe.longest());
    }
    bench.counters["stall_worst_ms"] = *std::max_element(stalls.begin(), stalls.end());
    bench.counters["stall_median_ms"] = medianOf(stalls);
}

void BM_MarkdownPaste2MB(benchmark::State& bench) { paste(bench, document(1'990'000), 801); }
// One paragraph of 2 MB on one line: the preview's one block.
void BM_MarkdownPaste2MBOneLine(benchmark::State& bench) {
    QString line;
    while (line.size() < 1'990'000) line += QStringLiteral("word **strong** and *em* with `code` ");
    paste(bench, line, 1);
}

void BM_MarkdownScreenFirstFrame(benchmark::State& bench) {
    AppBenchSupport::ScratchModel scratch;
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, Tool::markdown);
}

}  // namespace

BENCHMARK(BM_MarkdownKeystroke_1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MarkdownEngine_1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MarkdownPreview800Blocks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MarkdownPaste2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MarkdownPaste2MBOneLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MarkdownScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
