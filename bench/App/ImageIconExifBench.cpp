// The app icon and metadata screens' work: a full icon set rendered from a
// 1024 px picture (budget 500 ms) and written to a folder (100 ms); a
// camera-like 12 MP JPEG from the batch until its sections are shown
// (80 ms); and one keystroke in the metadata filter, state and screen
// (4 ms). Wall-clock; run with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/ImageLayerSupport.h"

#include <QBuffer>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

#include "Tinkerdesk/ImagePack/ImageAppIconRender.h"
#include "Tinkerdesk/ImagePack/ImageEXIFState.h"
#include "Tinkerdesk/ImagePack/ImageEXIFView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace {

using namespace tinkerdesk;

const ImageIconOptions fullSet{{ImageIconTarget::favicon, ImageIconTarget::macOS, ImageIconTarget::iOS}, "My App", "#FFFFFF"};

ImageBatchInput iconSource() {
    static const QByteArray png = [] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ImageLayerBench::photo(1024, 1024).save(&buffer, "PNG");
        return bytes;
    }();
    ImageBatchInput input;
    input.name = QStringLiteral("logo.png");
    input.data = png;
    input.bytes = png.size();
    return input;
}

void BM_IconSetRender1024(benchmark::State& state) {
    const ImageBatchInput input = iconSource();
    std::size_t files = 0;
    for (auto _ : state) {
        auto rendered = renderIconSet(input, fullSet, RGBAColor(1, 1, 1, 1));
        if (!rendered) {
            state.SkipWithError(rendered.error().message.c_str());
            return;
        }
        files = rendered->files.size();
        benchmark::DoNotOptimize(rendered);
    }
    state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_IconSetRender1024)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_IconSetExport(benchmark::State& state) {
    auto rendered = renderIconSet(iconSource(), fullSet, RGBAColor(1, 1, 1, 1));
    if (!rendered) {
        state.SkipWithError(rendered.error().message.c_str());
        return;
    }
    QTemporaryDir dir;
    int run = 0;
    for (auto _ : state) {
        // A fresh folder each time: a second set beside the first would time
        // the renaming instead.
        const QString folder = QDir(dir.path()).filePath(QString::number(run++));
        auto written = ImageAppIconRender::writeIconSet(rendered->files, folder, QStringLiteral("logo Icons"));
        if (!written) {
            state.SkipWithError(written.error().message.c_str());
            return;
        }
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_IconSetExport)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

const std::filesystem::path& cameraJPEG() {
    static QTemporaryDir dir;
    static const std::filesystem::path path = [] {
        const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "IMG_0042.jpg";
        ImageCarriedMetadata metadata;
        metadata.exif = ImageLayerBench::cameraEXIF();
        metadata.xmp = ImageLayerBench::cameraXMP();
        const auto bytes =
            ImagePackCodec::encodeImage(ImageLayerBench::photo(4000, 3000), ImageFileFormat::jpeg, 0.9, metadata);
        std::ofstream out(file, std::ios::binary);
        if (bytes) out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        return file;
    }();
    return path;
}

// From the drop to the sections on the screen: the batch takes the file, the
// load runs on the pool (properties, XMP, the 800 px preview) and the screen
// builds its rows.
void BM_CameraJPEGMetadataShown(benchmark::State& state) {
    ImageEXIFState model;
    ImageEXIFView view(model);
    view.resize(900, 700);
    view.show();
    const QString path = QString::fromStdString(cameraJPEG().string());
    for (auto _ : state) {
        model.batch().clear();
        QCoreApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        model.batch().add(QStringList{path});
        if (!AppBenchSupport::spinUntil([&] { return !model.loading(); }, std::chrono::seconds(20)) ||
            model.sections().empty()) {
            state.SkipWithError("the metadata never showed");
            return;
        }
        state.SetIterationTime(AppBenchSupport::msSince(start) / 1000.0);
    }
    state.counters["tags"] = static_cast<double>(ImageMetadata::tagCount(model.sections()));
    LiveComputePool::shared().waitForDone();
}
BENCHMARK(BM_CameraJPEGMetadataShown)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3);

// One character typed into the filter and the screen refreshed, alternating
// between a filter that keeps a few rows and the empty one.
void BM_FilterKeystroke(benchmark::State& state) {
    ImageEXIFState model;
    ImageEXIFView view(model);
    view.resize(900, 700);
    view.show();
    model.batch().add(QStringList{QString::fromStdString(cameraJPEG().string())});
    if (!AppBenchSupport::spinUntil([&] { return !model.loading(); }, std::chrono::seconds(20)) ||
        model.sections().empty()) {
        state.SkipWithError("the metadata never showed");
        return;
    }
    QCoreApplication::processEvents();
    QLineEdit* field = view.filterField();
    bool typed = false;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (typed) AppBenchSupport::typeKey(field, Qt::Key_Backspace, QString());
        else AppBenchSupport::typeKey(field, Qt::Key_A, QStringLiteral("a"));
        // The layout and the paint of what changed, as the next frame does.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        state.SetIterationTime(AppBenchSupport::msSince(start) / 1000.0);
        typed = !typed;
    }
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
