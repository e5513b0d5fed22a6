// The image compressor's per-image work on photo-like 12 MP JPEGs (4000 ×
// 3000, from ImageLayerSupport): quality mode at 0.75 and target mode (the
// goals: at most 10 encodes and 2.5 s per image). Wall-clock; run with
// QT_QPA_PLATFORM=offscreen.
//
// It is also the process that bench/image_compress_compare.sh times against
// djpeg | cjpeg:
//   ImageCompressBench photos <folder> <count>   writes the JPEGs
//   ImageCompressBench compress <quality> <file>...  compresses each in turn

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/ImageLayerSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <QPainter>

#include "Tinkerdesk/ImagePack/ImageCompareView.h"
#include "Tinkerdesk/ImagePack/ImageCompressState.h"

namespace {

using namespace tinkerdesk;
namespace fs = std::filesystem;

// The n-th picture: the shared photo with its own tint, so no two files
// are the same.
Bytes photoJPEG(int n) {
    QImage image = ImageLayerBench::photo(4000, 3000);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(qRed(line[x]), (qGreen(line[x]) + 7 * n) & 255, qBlue(line[x]));
    }
    auto bytes = ImagePackCodec::encodeImage(image, ImageFileFormat::jpeg, 0.92, {});
    return bytes ? *bytes : Bytes{};
}

void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

ImageBatchInput fileInput(const fs::path& path) {
    ImageBatchInput input;
    input.id = QUuid::createUuid();
    input.name = QString::fromStdString(path.filename().string());
    input.url = QString::fromStdString(path.string());
    input.bytes = static_cast<std::int64_t>(fs::file_size(path));
    input.format = ImageFileFormat::jpeg;
    return input;
}

const fs::path& benchPhoto() {
    static QTemporaryDir dir;
    static const fs::path path = [] {
        const fs::path file = fs::path(dir.path().toStdString()) / "IMG_0001.jpg";
        writeBytes(file, photoJPEG(0));
        return file;
    }();
    return path;
}

void BM_CompressQuality75(benchmark::State& state) {
    const ImageBatchInput input = fileInput(benchPhoto());
    ImageCompressState::RunSettings settings;
    settings.quality = 0.75;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto result = ImageCompressState::compressItem(input, 1, CancellationToken::never(), settings);
        if (!result) {
            state.SkipWithError(result.error().message.c_str());
            return;
        }
        bytes = result->outputs[0].data.size();
    }
    state.counters["input_bytes"] = static_cast<double>(input.bytes);
    state.counters["output_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CompressQuality75)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Targets a quarter, a tenth and a fiftieth of the original: a bisection
// within the range, and one below what 5% reaches.
void BM_CompressTarget(benchmark::State& state) {
    const ImageBatchInput input = fileInput(benchPhoto());
    ImageCompressState::RunSettings settings;
    settings.mode = ImageCompressState::Mode::target;
    settings.targetBytes = input.bytes / state.range(0);
    int encodes = 0;
    std::size_t bytes = 0;
    QString note;
    for (auto _ : state) {
        auto result = ImageCompressState::compressItem(input, 1, CancellationToken::never(), settings, &encodes);
        if (!result) {
            state.SkipWithError(result.error().message.c_str());
            return;
        }
        bytes = result->outputs[0].data.size();
        note = result->note.value_or(QString());
    }
    state.counters["encodes"] = encodes;
    state.counters["target_bytes"] = static_cast<double>(*settings.targetBytes);
    state.counters["output_bytes"] = static_cast<double>(bytes);
    state.SetLabel(note.toStdString());
}
BENCHMARK(BM_CompressTarget)->Arg(4)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One frame of a divider drag over two 1600-pixel previews in a 600 × 560
// comparison: what the GUI thread spends per pointer move (budget 16 ms).
void BM_CompareDividerDragFrame(benchmark::State& state) {
    ImageCompareView view;
    view.resize(600, 560);
    view.setOriginal(ImageLayerBench::photo(1600, 1200));
    view.setCompressed(ImageLayerBench::photo(1600, 1200));
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&target);  // the first frame scales the previews once
    double split = 0;
    for (auto _ : state) {
        split = split >= 1 ? 0 : split + 0.01;
        view.setSplit(split);
        QPainter painter(&target);
        view.render(&painter);
    }
}
BENCHMARK(BM_CompareDividerDragFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

int writePhotos(const char* folder, int count) {
    fs::create_directories(folder);
    for (int n = 0; n < count; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "IMG_%04d.jpg", n + 1);
        writeBytes(fs::path(folder) / name, photoJPEG(n));
    }
    return 0;
}

// One image after another, as a run does; each output is encoded and
// dropped, as the shell loop writes to /dev/null.
int compressFiles(double quality, int count, char** files) {
    ImageCompressState::RunSettings settings;
    settings.quality = quality;
    for (int k = 0; k < count; ++k) {
        auto result = ImageCompressState::compressItem(fileInput(files[k]), k + 1, CancellationToken::never(), settings);
        if (!result) {
            std::fprintf(stderr, "%s: %s\n", files[k], result.error().message.c_str());
            return 2;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "photos") == 0) {
        QCoreApplication app(argc, argv);
        return writePhotos(argv[2], std::atoi(argv[3]));
    }
    if (argc >= 4 && std::strcmp(argv[1], "compress") == 0) {
        QCoreApplication app(argc, argv);
        return compressFiles(std::atof(argv[2]), argc - 3, argv + 3);
    }
    return AppBenchSupport::runBenchmarks(argc, argv);
}
