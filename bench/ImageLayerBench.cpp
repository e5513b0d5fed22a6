// The image layer's speed goals on a 12-megapixel photo-like JPEG: the
// upright decode (goal 1.3 × djpeg, compared whole-process by
// imagelayer_compare.sh), the encode at quality 0.9 (goal 1.3 × cjpeg
// -quality 90), a 10-encode target-size search (goal 2.5 s), reading its
// properties and XMP (goal 5 ms); and scaling a 1024 px source to every side
// of a full icon set with a PNG encode each (goal 500 ms).

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "ImageLayerSupport.h"
#include "TinkerdeskKit/Images/ImageIconSetPlan.h"
#include "TinkerdeskKit/Images/ImageQualitySearch.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"

namespace {

using namespace tinkerdesk;

// Rendered on the first call and kept until exit, so the benchmarks that use it share one 4000 ×
// 3000 picture instead of each building their own.
const QImage& photo12() {
    static const QImage image = ImageLayerBench::photo(4000, 3000);
    return image;
}

// Encoded once from photo12 and used twice: the decode benchmark reads these bytes, and the size
// search derives its target from their count.
const Bytes& jpeg12() {
    static const Bytes bytes = *ImageCodec::encodeImage(photo12(), ImageFileFormat::jpeg, 0.9, {});
    return bytes;
}

// Same picture and quality as jpeg12, but with EXIF and XMP carried along, so the metadata
// benchmarks have something to read.
const Bytes& taggedJPEG12() {
    static const Bytes bytes = [] {
        ImageCarriedMetadata metadata;
        metadata.exif = ImageLayerBench::cameraEXIF();
        metadata.xmp = ImageLayerBench::cameraXMP();
        return *ImageCodec::encodeImage(photo12(), ImageFileFormat::jpeg, 0.9, metadata);
    }();
    return bytes;
}

void BM_LayerDecodeJPEG12MP(benchmark::State& state) {
    for (auto _ : state) {
        // Opening belongs to the measured work: each pass goes from the encoded bytes to upright
        // pixels.
        auto source = ImageCodec::openBytes(jpeg12(), "x");
        auto image = ImageCodec::decodeOriented(*source);
        benchmark::DoNotOptimize(image->constBits());
    }
    // Throughput counts compressed JPEG bytes, not decoded pixels, so it shifts if the encoded
    // size changes even when the decode time does not.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * jpeg12().size()));
}
BENCHMARK(BM_LayerDecodeJPEG12MP)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_LayerEncodeJPEG12MP(benchmark::State& state) {
    // Fetched before the loop, which keeps rendering the picture out of the encode time.
    const QImage& image = photo12();
    for (auto _ : state) {
        auto bytes = ImageCodec::encodeImage(image, ImageFileFormat::jpeg, 0.9, {});
        benchmark::DoNotOptimize(bytes->data());
    }
}
BENCHMARK(BM_LayerEncodeJPEG12MP)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_LayerTargetSizeSearch12MP(benchmark::State& state) {
    const QImage& image = photo12();
    // A third of the quality 0.9 size: if that were 3,000,000 bytes, the target would be
    // 1,000,000, so the search cannot simply settle on 0.9.
    const std::int64_t target = static_cast<std::int64_t>(jpeg12().size()) / 3;
    std::int64_t encodes = 0;
    for (auto _ : state) {
        // The search sees only a byte count for each quality; the encoded bytes are freed when the
        // callback returns. A failed encode is passed on as its error, not as a size.
        auto result = ImageQualitySearch::search(target, 0.05, 1.0, 0.0001, 10, nullptr, [&](double quality) -> Expected<std::int64_t, ImagePackError> {
            auto bytes = ImageCodec::encodeImage(image, ImageFileFormat::jpeg, quality, {});
            if (!bytes) return Unexpected(bytes.error());
            return static_cast<std::int64_t>(bytes->size());
        });
        encodes = result->encodes;
        benchmark::DoNotOptimize(result->quality);
    }
    // The count from the last search, not a sum over the iterations.
    state.counters["encodes"] = static_cast<double>(encodes);
}
// A fixed three searches, because each one already costs several full encodes; at the 2.5 s goal
// that is about 7.5 s.
BENCHMARK(BM_LayerTargetSizeSearch12MP)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LayerPropertiesAndXMP12MP(benchmark::State& state) {
    // Opened once outside the loop, so only the two reads are timed; BM_LayerOpenTagged12MP times
    // the opening.
    auto source = ImageCodec::openBytes(taggedJPEG12(), "x");
    std::size_t keys = 0;
    for (auto _ : state) {
        const ImageMetaMap properties = ImageCodec::readProperties(*source);
        const ImageMetaMap xmp = ImageCodec::readXMPTags(*source);
        // Counts top-level entries only: a nested dictionary adds one, however many tags it holds.
        keys = properties.size() + xmp.size();
        benchmark::DoNotOptimize(keys);
    }
    state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(BM_LayerPropertiesAndXMP12MP)->Unit(benchmark::kMicrosecond);

void BM_LayerOpenTagged12MP(benchmark::State& state) {
    for (auto _ : state) {
        auto source = ImageCodec::openBytes(taggedJPEG12(), "x");
        benchmark::DoNotOptimize(source->orientation);
    }
}
BENCHMARK(BM_LayerOpenTagged12MP)->Unit(benchmark::kMicrosecond);

void BM_LayerIconSet1024(benchmark::State& state) {
    const QImage source = ImageLayerBench::photo(1024, 1024);
    ImageIconOptions options;
    options.targets = {ImageIconTarget::favicon, ImageIconTarget::macOS, ImageIconTarget::iOS};
    options.appName = "Bench";
    const auto files = ImageIconSetPlan::files(options);
    const auto sides = ImageIconSetPlan::pixelSizes(files);
    std::int64_t pngFiles = 0;
    // Reported next to the number of sides because the loop below encodes once per side, not once
    // per PNG file.
    for (const auto& file : files) pngFiles += file.kind == ImageIconFile::Kind::png ? 1 : 0;
    for (auto _ : state) {
        std::size_t total = 0;
        for (std::int64_t side : sides) {
            const int s = static_cast<int>(side);
            // Each side is scaled from the 1024 px source, never from an earlier result. Source
            // and target are both square, so ignoring the aspect ratio distorts nothing.
            const QImage scaled = source.scaled(s, s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            total += ImageCodec::encodeImage(scaled, ImageFileFormat::png, std::nullopt, {})->size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["sides"] = static_cast<double>(sides.size());
    state.counters["png_files"] = static_cast<double>(pngFiles);
}
BENCHMARK(BM_LayerIconSet1024)->Unit(benchmark::kMillisecond);

}  // namespace
