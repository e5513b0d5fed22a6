// The converter's and resizer's per-image work on photo-like 12 MP JPEGs
// (4000 × 3000, from bench/ImageLayerSupport.h): resized to 1280 px wide at
// quality 0.9, and converted to WebP at 0.85, each from a file on disk to
// the encoded bytes, as a run hands them to one image at a time.
// Wall-clock; run with QT_QPA_PLATFORM=offscreen.
//
// Also the whole-process driver bench/image_convert_compare.sh times against
// ImageMagick and cwebp:
//   ImageConvertBench photos DIR COUNT   writes COUNT photo-like JPEGs into DIR
//   ImageConvertBench resize OUT FILE…   resizes each FILE to 1280 px at 0.9
//   ImageConvertBench webp OUT FILE…     converts each FILE to WebP at 0.85
// one at a time, writing the outputs into OUT.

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

#include "Tinkerdesk/ImagePack/ImageConvertState.h"
#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
#include "Tinkerdesk/ImagePack/ImageResizeState.h"

namespace {

using namespace tinkerdesk;
namespace fs = std::filesystem;

// Each photo differs a little from the last (a shifted noise seed would
// need another generator; a one-pixel band is enough for distinct files).
Bytes photoJPEG(int variant) {
    QImage image = ImageLayerBench::photo(4000, 3000);
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, variant % image.height(), qRgb(variant * 7 % 256, 0, 0));
    auto bytes = ImagePackCodec::encodeImage(image, ImageFileFormat::jpeg, 0.9, {});
    return bytes ? *bytes : Bytes{};
}

void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

ImageBatchInput fileInput(const fs::path& path) {
    return {QUuid::createUuid(), QString::fromStdString(path.filename().string()), QString::fromStdString(path.string()),
            std::nullopt, static_cast<std::int64_t>(fs::file_size(path)), ImageFileFormat::jpeg};
}

ImageResizeState::RunSettings resizeSettings() {
    ImageResizeOptions options = ImageResizeState::initialOptions();
    options.width = 1280;
    return {options, std::nullopt, 0.9, QStringLiteral("{name}-{w}x{h}")};
}

ImageConvertState::RunSettings webpSettings() { return {ImageFileFormat::webp, 0.85, true, QStringLiteral("{name}")}; }

template <class Work>
int drive(const fs::path& out, int first, int argc, char** argv, Work work) {
    for (int i = first; i < argc; ++i) {
        auto result = work(fileInput(argv[i]));
        if (!result || result->outputs.empty()) {
            std::fprintf(stderr, "%s: %s\n", argv[i], result ? "no output" : result.error().message.c_str());
            return 2;
        }
        for (const ImagePackEncoded& output : result->outputs) writeBytes(out / output.fileName, output.data);
    }
    return 0;
}

const fs::path& benchPhoto() {
    static QTemporaryDir dir;
    static const fs::path path = [] {
        const fs::path file = fs::path(dir.path().toStdString()) / "photo.jpg";
        writeBytes(file, photoJPEG(0));
        return file;
    }();
    return path;
}

void BM_Resize12MPTo1280(benchmark::State& state) {
    const ImageBatchInput input = fileInput(benchPhoto());
    const auto settings = resizeSettings();
    for (auto _ : state) {
        auto result = ImageResizeState::resizeItem(input, 1, CancellationToken::never(), settings);
        if (!result) {
            state.SkipWithError(result.error().message.c_str());
            return;
        }
        benchmark::DoNotOptimize(result->outputs.front().data.size());
    }
}
BENCHMARK(BM_Resize12MPTo1280)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_Convert12MPToWebP(benchmark::State& state) {
    const ImageBatchInput input = fileInput(benchPhoto());
    const auto settings = webpSettings();
    for (auto _ : state) {
        auto result = ImageConvertState::convertItem(input, 1, CancellationToken::never(), settings);
        if (!result) {
            state.SkipWithError(result.error().message.c_str());
            return;
        }
        benchmark::DoNotOptimize(result->outputs.front().data.size());
    }
}
BENCHMARK(BM_Convert12MPToWebP)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "photos" && argc == 4) {
        QCoreApplication app(argc, argv);
        const int count = std::atoi(argv[3]);
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "photo-%02d.jpg", i + 1);
            writeBytes(fs::path(argv[2]) / name, photoJPEG(i));
        }
        return 0;
    }
    if ((command == "resize" || command == "webp") && argc >= 4) {
        QCoreApplication app(argc, argv);
        const fs::path out = argv[2];
        if (command == "resize")
            return drive(out, 3, argc, argv, [settings = resizeSettings()](const ImageBatchInput& input) {
                return ImageResizeState::resizeItem(input, 1, CancellationToken::never(), settings);
            });
        return drive(out, 3, argc, argv, [settings = webpSettings()](const ImageBatchInput& input) {
            return ImageConvertState::convertItem(input, 1, CancellationToken::never(), settings);
        });
    }
    return AppBenchSupport::runBenchmarks(argc, argv);
}
