// The image pack codec's metadata read, as the metadata screen meets it: a
// camera JPEG of 12 MP (4000 × 3000, EXIF with GPS, XMP) on disk, opened,
// its property tree and XMP tags read (the screen's budget: 80 ms), and the
// 800-pixel preview made beside it. Wall-clock; run with
// QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/ImageLayerSupport.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
#include "Tinkerdesk/ImagePack/ImagePackMetadata.h"

namespace {

using namespace tinkerdesk;

// Written once for every run of the process.
const std::filesystem::path& cameraJPEG() {
    static QTemporaryDir dir;
    static const std::filesystem::path path = [] {
        const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "IMG_0042.jpg";
        ImageCarriedMetadata metadata;
        metadata.exif = ImageLayerBench::cameraEXIF();
        metadata.xmp = ImageLayerBench::cameraXMP();
        const auto bytes = ImagePackCodec::encodeImage(ImageLayerBench::photo(4000, 3000), ImageFileFormat::jpeg, 0.9, metadata);
        std::ofstream out(file, std::ios::binary);
        if (bytes) out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        return file;
    }();
    return path;
}

void BM_CameraJPEGMetadataRead(benchmark::State& state) {
    const auto& file = cameraJPEG();
    std::size_t tags = 0;
    for (auto _ : state) {
        auto source = ImagePackCodec::openImageSource(file);
        if (!source) {
            state.SkipWithError(source.error().message.c_str());
            return;
        }
        const ImageMetaMap properties = ImagePackMetadata::readImageProperties(*source);
        const ImageMetaMap xmp = ImagePackMetadata::readXMPTags(*source);
        tags = properties.size() + xmp.size();
        benchmark::DoNotOptimize(tags);
    }
    state.counters["entries"] = static_cast<double>(tags);
}
BENCHMARK(BM_CameraJPEGMetadataRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_CameraJPEGPreview800(benchmark::State& state) {
    auto source = ImagePackCodec::openImageSource(cameraJPEG());
    if (!source) {
        state.SkipWithError(source.error().message.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ImagePackCodec::makeThumbnail(*source, 800));
}
BENCHMARK(BM_CameraJPEGPreview800)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
