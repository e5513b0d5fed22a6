// The SCSS / LESS formatter screen: a keystroke in a 1 MB and an 8 MB sheet
// to the output published (beautify and minify, with the quiet period and
// without it), how soon a superseded 8 MB run gives its thread back, Debian's
// esbuild minifying the same 1 MB, and the tool switch's first frame with
// 1 MB already in the input.
//
// The sheet is TINKERDESK_BENCH_CSS (bootstrap.css of libjs-bootstrap5, say)
// repeated to size; without it, a generated sheet of rules and nesting.
// Run with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>

#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/WebPack/WebSCSSView.h"
#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

namespace tinkerdesk {
namespace {

using Clock = std::chrono::steady_clock;

QString sourceSheet() {
    if (const char* path = std::getenv("TINKERDESK_BENCH_CSS")) {
        QFile file(QString::fromLocal8Bit(path));
        if (file.open(QIODevice::ReadOnly)) return QString::fromUtf8(file.readAll());
    }
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral(".card-%1 { color: #333; padding: 4px 8px; /* note */\n  &:hover { color: red; }\n"
                               "  .title { font: 600 1rem/1.2 sans-serif; } }\n")
                    .arg(i);
    return text;
}

// The sheet repeated, then small rules, up to bytes characters (ASCII): a
// whole copy cut short would end inside a rule.
QString sheetOf(qsizetype bytes) {
    const QString source = sourceSheet();
    const QString filler = QStringLiteral(".p{color:red}\n");
    QString text;
    text.reserve(bytes);
    while (text.size() + source.size() <= bytes) text += source;
    while (text.size() + filler.size() <= bytes) text += filler;
    return text;
}

// The formatter alone over 1 MB, on the calling thread.
void formatterAlone(benchmark::State& bench, bool minify) {
    const QByteArray utf8 = sheetOf(1'000'000).toUtf8();
    const std::string_view text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    for (auto _ : bench) {
        const auto start = Clock::now();
        SCSSFormatResult result = minify ? SCSSFormatter::minify(text, true) : SCSSFormatter::beautify(text);
        benchmark::DoNotOptimize(result);
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}
void BM_SCSSFormatterBeautify1MB(benchmark::State& b) { formatterAlone(b, false); }
void BM_SCSSFormatterMinify1MB(benchmark::State& b) { formatterAlone(b, true); }

struct Screen {
    AppBenchSupport::ScratchSettings settings;
    PackToolState io;
    std::unique_ptr<WebSCSSView> view;

    Screen(bool minify, std::chrono::milliseconds quiet, LiveComputePool& pool = LiveComputePool::shared()) {
        settings.defaults.setValue(QStringLiteral("scssFormat.minify"), minify);
        view = std::make_unique<WebSCSSView>(io, settings.defaults, pool, quiet);
        view->resize(1100, 720);
        view->show();
        QCoreApplication::processEvents();
    }
    bool waitForResult() {
        return AppBenchSupport::spinUntil([this] { return !view->task().isPending(); }, std::chrono::seconds(30));
    }
};

// A keystroke typed into the input's editor (a character, then Backspace)
// to the new output in the pane and the screen repainted.
void keystroke(benchmark::State& bench, qsizetype bytes, bool minify, std::chrono::milliseconds quiet) {
    Screen s(minify, quiet);
    s.io.setInput(sheetOf(bytes));
    if (!AppBenchSupport::spinUntil([&] { return s.view->inputPane()->editor() != nullptr; }, std::chrono::seconds(10)) ||
        !s.waitForResult())
        return bench.SkipWithError("no editor or no result");
    EditorTextView* editor = s.view->inputPane()->editor();
    editor->setFocus();
    int i = 0;
    double typed = 0;
    double applied = 0;
    for (auto _ : bench) {
        const quint64 before = s.io.inputRevision();
        const auto start = Clock::now();
        if (i++ % 2 == 0) AppBenchSupport::typeKey(editor, Qt::Key_X, QStringLiteral("x"));
        else AppBenchSupport::typeKey(editor, Qt::Key_Backspace, QString());
        typed += AppBenchSupport::msSince(start);
        if (!AppBenchSupport::spinUntil([&] { return s.io.inputRevision() != before; }, std::chrono::seconds(5)) ||
            !s.waitForResult()) {
            bench.SkipWithError("no result");
            break;
        }
        const auto published = Clock::now();
        s.view->repaint();
        applied += AppBenchSupport::msSince(published);
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
    // The GUI thread's share: the key taken in, and the repaint after.
    bench.counters["typed_ms"] = benchmark::Counter(typed, benchmark::Counter::kAvgIterations);
    bench.counters["repaint_ms"] = benchmark::Counter(applied, benchmark::Counter::kAvgIterations);
    if (!s.view->result() || s.view->result()->error) bench.SkipWithError("the formatter refused the sheet");
}

void BM_SCSSBeautify1MBAfterWait(benchmark::State& b) { keystroke(b, 1'000'000, false, std::chrono::milliseconds(0)); }
void BM_SCSSMinify1MBAfterWait(benchmark::State& b) { keystroke(b, 1'000'000, true, std::chrono::milliseconds(0)); }
void BM_SCSSBeautify1MBWithWait(benchmark::State& b) { keystroke(b, 1'000'000, false, liveComputeQuietPeriod); }
void BM_SCSSMinify1MBWithWait(benchmark::State& b) { keystroke(b, 1'000'000, true, liveComputeQuietPeriod); }
void BM_SCSSBeautify8MBAfterWait(benchmark::State& b) { keystroke(b, 8'000'000, false, std::chrono::milliseconds(0)); }
void BM_SCSSMinify8MBAfterWait(benchmark::State& b) { keystroke(b, 8'000'000, true, std::chrono::milliseconds(0)); }

// From the keystroke that supersedes a running 8 MB beautify to the pool
// thread free again: the formatter polls its token and stops.
void BM_SCSSSuperseded8MBStops(benchmark::State& bench) {
    LiveComputePool pool;
    Screen s(false, std::chrono::milliseconds(0), pool);
    const QString big = sheetOf(8'000'000);
    for (auto _ : bench) {
        s.io.setInput(big + QStringLiteral(" "));
        // Let the run get well into the formatter.
        AppBenchSupport::spinFor(120);
        const auto start = Clock::now();
        s.io.setInput(QString());
        pool.waitForDone();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        QCoreApplication::processEvents();
    }
}

// Debian's esbuild over the same 1 MB, as a whole process.
void BM_EsbuildMinifyWhitespace1MB(benchmark::State& bench) {
    const QString esbuild = QStandardPaths::findExecutable(QStringLiteral("esbuild"));
    if (esbuild.isEmpty()) {
        bench.SkipWithError("esbuild is not installed");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.css"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return bench.SkipWithError("no scratch file");
        file.write(sheetOf(1'000'000).toUtf8());
    }
    for (auto _ : bench) {
        const auto start = Clock::now();
        QProcess process;
        process.start(esbuild, {path, QStringLiteral("--minify-whitespace"), QStringLiteral("--log-level=error"),
                                QStringLiteral("--outfile=") + dir.filePath(QStringLiteral("out.css"))});
        if (!process.waitForFinished(30'000) || process.exitCode() != 0) {
            bench.SkipWithError("esbuild failed");
            break;
        }
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

void BM_SCSSScreenFirstFrame1MB(benchmark::State& bench) {
    AppBenchSupport::ScratchModel store;
    store.packs.state(Tool::scssFormat).setInput(sheetOf(1'000'000));
    AppBenchSupport::measureSwitchFirstFrame(bench, store.model, store.defaults, Tool::scssFormat);
}

}  // namespace
}  // namespace tinkerdesk

using namespace tinkerdesk;
BENCHMARK(BM_SCSSFormatterBeautify1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SCSSFormatterMinify1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SCSSBeautify1MBAfterWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SCSSMinify1MBAfterWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SCSSBeautify1MBWithWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SCSSMinify1MBWithWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SCSSBeautify8MBAfterWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SCSSMinify8MBAfterWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SCSSSuperseded8MBStops)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EsbuildMinifyWhitespace1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SCSSScreenFirstFrame1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
