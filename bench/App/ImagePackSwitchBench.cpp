// The image pack's screen budgets on the GUI thread.
//
// BM_ImageToolFirstFrame/<tool>: the tool-switch first frame (SwitchFirstFrame.h:
// cold, then the median and 90th percentile of the warm switches) for every
// image tool whose screen exists, its batch holding 50 small images whose
// details have loaded. Tools without a screen yet are not registered.
//
// BM_Add200JPEGs/<size>: 200 JPEG files added to a shown file list at once:
// rows_ms is the add and the list's next frame (goal ≤ 50 ms), thumbs_ms
// until every row has its thumbnail (goal ≤ 3 s), longest_gui_gap_ms the GUI
// thread's longest stall meanwhile (goal ≤ 16 ms), add_step_ms the part of it
// that is the add call itself and longest_gap_after_add_ms the stalls while
// the thumbnails arrive. The files are hard links to
// one generated photo, so 200 of them cost the disk one file.
//
// Run with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "AppBenchSupport.h"
#include "SwitchFirstFrame.h"
#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "Tinkerdesk/ImagePack/ImagePackFileList.h"
#include "Tinkerdesk/ImagePack/ImagePackScreens.h"
#include "bench/ImageLayerSupport.h"

namespace tinkerdesk {
namespace {

using Clock = std::chrono::steady_clock;

constexpr Tool imageTools[] = {Tool::imageConvert, Tool::imageResize, Tool::imageCompress, Tool::exif,
                               Tool::imagePalette, Tool::appIcon,     Tool::svgRaster,     Tool::placeholderImage};

QByteArray encoded(const QImage& image, const char* format, int quality = 85) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

void settleDetails() {
    imageDetailsPool().waitForDone();
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
}

void BM_ImageToolFirstFrame(benchmark::State& bench, Tool target) {
    AppBenchSupport::ScratchModel scratch;
    if (ImageBatchState* batch = imagePackBatch(target, scratch.packs)) {
        const QByteArray png = encoded(ImageLayerBench::photo(160, 120), "PNG");
        for (int i = 1; i <= 50; ++i) batch->add(png, QStringLiteral("photo-%1.png").arg(i));
        settleDetails();
    }
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, target);
}

void BM_Add200JPEGs(benchmark::State& bench, int width, int height) {
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("IMG_0001.jpg"));
    {
        QFile file(original);
        if (!file.open(QIODevice::WriteOnly)) {
            bench.SkipWithError("can't write the photo");
            return;
        }
        file.write(encoded(ImageLayerBench::photo(width, height), "JPEG", 90));
    }
    QStringList paths{original};
    for (int i = 2; i <= 200; ++i) {
        const QString link = dir.filePath(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        std::error_code error;
        std::filesystem::create_hard_link(original.toStdString(), link.toStdString(), error);
        if (error && !QFile::copy(original, link)) {
            bench.SkipWithError("can't make the files");
            return;
        }
        paths << link;
    }
    double rows = 0;
    double thumbs = 0;
    double longest = 0;
    double addStep = 0;
    double longestAfterAdd = 0;
    for (auto _ : bench) {
        ImageBatchState batch(true);
        ImageFileList list(batch, false);
        list.resize(480, 640);
        list.show();
        QCoreApplication::processEvents();
        AppBenchSupport::StallProbe probe;
        probe.reset();
        const auto start = Clock::now();
        batch.add(paths);
        list.view()->viewport()->repaint();
        rows = AppBenchSupport::msSince(start);
        // The add itself is one step on the GUI thread (the folder listing
        // and the content-type test of every file); the rest is the details
        // loads arriving.
        addStep = probe.longest();
        AppBenchSupport::StallProbe after;
        after.reset();
        const bool done = AppBenchSupport::spinUntil(
            [&] {
                for (const ImageBatchItem& item : batch.items())
                    if (!item.thumbnail && !item.error) return false;
                return true;
            },
            std::chrono::seconds(120));
        thumbs = AppBenchSupport::msSince(start);
        longest = probe.longest();
        longestAfterAdd = after.longest();
        bench.SetIterationTime(thumbs / 1000);
        if (!done) bench.SkipWithError("thumbnails did not arrive");
        if (batch.items().size() != 200u) bench.SkipWithError("not every file was added");
        imageDetailsPool().waitForDone();
    }
    bench.counters["rows_ms"] = rows;
    bench.counters["thumbs_ms"] = thumbs;
    bench.counters["longest_gui_gap_ms"] = longest;
    bench.counters["add_step_ms"] = addStep;
    bench.counters["longest_gap_after_add_ms"] = longestAfterAdd;
}

}  // namespace
}  // namespace tinkerdesk

int main(int argc, char** argv) {
    using namespace tinkerdesk;
    QApplication app(argc, argv);
    {
        // Only the tools the factory has a screen for; the others would time
        // the placeholder.
        PackStates probe;
        for (Tool tool : imageTools) {
            const std::unique_ptr<QWidget> screen(imagePackView(tool, probe));
            if (!screen) continue;
            benchmark::RegisterBenchmark(("BM_ImageToolFirstFrame/" + std::string(rawValue(tool))).c_str(),
                                         BM_ImageToolFirstFrame, tool)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(21);
        }
    }
    benchmark::RegisterBenchmark("BM_Add200JPEGs/12MP", BM_Add200JPEGs, 4000, 3000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_Add200JPEGs/640x480", BM_Add200JPEGs, 640, 480)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
