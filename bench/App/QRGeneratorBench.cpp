// The QR generator, measured as the user meets it (wall-clock, GUI thread;
// run with QT_QPA_PLATFORM=offscreen):
// - a keystroke in a text of 2,331 bytes at medium (the level's capacity)
//   until the new preview is drawn;
// - a 2,048-pixel export: the picture rendered afresh and encoded as PNG,
//   as Export PNG… does before the panel opens, beside `qrencode -t PNG`
//   writing the same text at the same size (ratio in the counters);
// - a switch of a main window to the screen until its first frame is drawn
//   (cold and warm).

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/QR/QRCodeToolView.h"
#include "Tinkerdesk/QR/QRState.h"
#include "TinkerdeskKit/Platform/ImageLayer/QRCodeImage.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Printable text no encoder packs tighter than byte mode.
QString capacityText(int length) {
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i) text += QChar(u'a' + (i * 7) % 26);
    return text;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_QRKeystrokeToPreview(benchmark::State& bench) {
    QRState state;
    QRCodeToolView view(state);
    view.resize(1000, 700);
    view.show();
    const QString base = capacityText(2330);
    state.setInput(base + QLatin1Char('a'));
    AppBenchSupport::spinUntil([&] { return state.output().preview.has_value(); }, std::chrono::seconds(10));
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : bench) {
        bool published = false;
        const auto connection = QObject::connect(&state, &QRState::outputChanged, [&] { published = true; });
        const auto start = Clock::now();
        // The last character changes, so the text stays at 2,331 bytes.
        state.setInput(base + QChar(u'b' + (i++ % 20)));
        AppBenchSupport::spinUntil([&] { return published; }, std::chrono::seconds(10));
        view.repaint();
        bench.SetIterationTime(since(start) / 1000);
        QObject::disconnect(connection);
        if (!state.output().preview) bench.SkipWithError("no preview");
    }
}

void BM_QRExport2048(benchmark::State& bench) {
    QRState state;
    const QString text = capacityText(2331);
    state.setInput(text);
    state.setExportSize(2048);
    std::vector<double> ours;
    for (auto _ : bench) {
        const auto start = Clock::now();
        const auto image = state.exportImage();
        const auto png = image ? QRCodeImage::pngData(*image) : std::nullopt;
        const double ms = since(start);
        bench.SetIterationTime(ms / 1000);
        ours.push_back(ms);
        if (!png) bench.SkipWithError("no PNG");
        else benchmark::DoNotOptimize(png->size());
    }
    // qrencode at the same size: 185 modules with the margin, 12 pixels
    // each, as our scale rule gives for 2,048; the whole process is timed.
    const QString qrencode = QStandardPaths::findExecutable(QStringLiteral("qrencode"));
    if (qrencode.isEmpty()) return;
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("input.txt"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(text.toUtf8());
    file.close();
    std::vector<double> theirs;
    for (int run = 0; run < 15; ++run) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(qrencode, {QStringLiteral("-8"), QStringLiteral("-l"), QStringLiteral("M"), QStringLiteral("-s"),
                                 QStringLiteral("12"), QStringLiteral("-m"), QStringLiteral("4"), QStringLiteral("-t"),
                                 QStringLiteral("PNG"), QStringLiteral("-r"), input, QStringLiteral("-o"),
                                 dir.filePath(QStringLiteral("qrencode.png"))});
        if (!process.waitForFinished(30000) || process.exitCode() != 0) return;
        theirs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    bench.counters["ours_median_ms"] = median(ours);
    bench.counters["qrencode_median_ms"] = median(theirs);
    bench.counters["ratio"] = median(ours) / median(theirs);
}

void BM_QRScreenFirstFrame(benchmark::State& bench) {
    AppBenchSupport::ScratchModel scratch;
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, Tool::qrCode);
}

}  // namespace

BENCHMARK(BM_QRKeystrokeToPreview)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_QRExport2048)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_QRScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
