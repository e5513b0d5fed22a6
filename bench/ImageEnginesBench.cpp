// The image engines' hot paths: the palette of a 256 × 256 photo-like
// picture (16 colours, 24 passes; goal 10 ms), the JPEG marker walk to a
// frame header near the end of the 256 KiB it reads (goal 20 µs), and the
// metadata sections and JSON of a camera photo's property tree (goal 1 ms),
// and the byte-label and SVG-inspection work the screens redo as the user
// types.

#include <benchmark/benchmark.h>

#include <string>

#include "TinkerdeskKit/Images/ImageBytes.h"
#include "TinkerdeskKit/Images/ImageFormat.h"
#include "TinkerdeskKit/Images/ImageMetadata.h"
#include "TinkerdeskKit/Images/ImagePalette.h"
#include "TinkerdeskKit/Images/ImageSVGRaster.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace {

using namespace tinkerdesk;

// Smooth gradients with noise, so that clustering has real work to do.
const Bytes& photo() {
    static const Bytes bytes = [] {
        SeededGenerator random(7);
        Bytes out;
        out.reserve(256 * 256 * 4);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const auto noise = random.next();
                out.insert(out.end(), {Byte((x + (noise & 31)) & 255), Byte((y + ((noise >> 8) & 31)) & 255),
                                       Byte(((x + y) / 2 + ((noise >> 16) & 15)) & 255), 255});
            }
        return out;
    }();
    return bytes;
}

// A JPEG whose many small segments put the frame header just inside 256 KiB.
const Bytes& markerHeavyJPEG() {
    static const Bytes bytes = [] {
        Bytes out = {0xFF, 0xD8};
        while (out.size() < 262'144 - 200) {
            out.insert(out.end(), {0xFF, 0xE2, 0x00, 0x42});
            out.resize(out.size() + 0x40, 0x11);
        }
        out.insert(out.end(), {0xFF, 0xC0, 0x00, 0x11, 0x08, 0x0B, 0xB8, 0x0F, 0xA0, 0x03});
        out.resize(out.size() + 400, 0);
        return out;
    }();
    return bytes;
}

// A camera-like JPEG: EXIF, XMP and ICC segments of 60 KB each ahead of the frame header.
const Bytes& cameraJPEG() {
    static const Bytes bytes = [] {
        Bytes out = {0xFF, 0xD8};
        for (Byte marker : {0xE1, 0xE1, 0xE2, 0xE2}) {
            out.insert(out.end(), {0xFF, marker, 0xF0, 0x00});
            out.resize(out.size() + 0xEFFE, 0x22);
        }
        out.insert(out.end(), {0xFF, 0xDB, 0x00, 0x43});
        out.resize(out.size() + 0x41, 0x01);
        out.insert(out.end(), {0xFF, 0xC0, 0x00, 0x11, 0x08, 0x0B, 0xB8, 0x0F, 0xA0, 0x03});
        out.resize(262'144, 0);
        return out;
    }();
    return bytes;
}

// About what a phone photo carries: summary keys, TIFF, EXIF with its
// arrays, GPS, a maker note of 60 entries and a dozen XMP tags.
const std::pair<ImageMetaMap, ImageMetaMap>& cameraTree() {
    static const auto tree = [] {
        using V = ImageMetaValue;
        ImageMetaMap exif;
        for (int i = 0; i < 45; ++i) exif["Tag" + std::to_string(i)] = V::fromNumber(i * 1.25);
        exif["ExposureTime"] = V::fromNumber(0.004);
        exif["FNumber"] = V::fromNumber(1.8);
        exif["SubjectArea"] = V::array({V::fromNumber(2009), V::fromNumber(1506), V::fromNumber(2208), V::fromNumber(1327)});
        exif["ExifVersion"] = V::array({V::fromNumber(2), V::fromNumber(3), V::fromNumber(2)});
        ImageMetaMap maker;
        for (int i = 0; i < 60; ++i) maker[std::to_string(i)] = i % 3 == 0 ? V::data(512) : V::fromNumber(i);
        ImageMetaMap properties = {
            {"PixelWidth", V::fromNumber(4032)}, {"PixelHeight", V::fromNumber(3024)}, {"Orientation", V::fromNumber(6)},
            {"ProfileName", V::string("Display P3")}, {"Depth", V::fromNumber(8)}, {"FileSize", V::fromNumber(2'734'112)},
            {"{TIFF}", V::dictionary({{"Make", V::string("Apple")}, {"Model", V::string("iPhone 15 Pro")},
                                      {"Software", V::string("17.2")}, {"DateTime", V::string("2024:06:01 12:00:00")}})},
            {"{Exif}", V::dictionary(std::move(exif))},
            {"{GPS}", V::dictionary({{"Latitude", V::fromNumber(48.8584)}, {"LatitudeRef", V::string("N")},
                                     {"Longitude", V::fromNumber(2.2945)}, {"LongitudeRef", V::string("E")},
                                     {"Altitude", V::fromNumber(35.04)}, {"Speed", V::fromNumber(0)}})},
            {"{MakerApple}", V::dictionary(std::move(maker))},
        };
        ImageMetaMap xmp;
        for (int i = 0; i < 12; ++i) xmp["xmp:Tag" + std::to_string(i)] = V::string("value " + std::to_string(i));
        return std::pair{std::move(properties), std::move(xmp)};
    }();
    return tree;
}

void metadataSectionsAndJSON(benchmark::State& state) {
    const auto& [properties, xmp] = cameraTree();
    for (auto _ : state) {
        auto sections = ImageMetadata::sections(properties, xmp);
        auto json = ImageMetadata::json(properties, xmp);
        benchmark::DoNotOptimize(sections);
        benchmark::DoNotOptimize(json);
    }
}

void palette(benchmark::State& state) {
    const Bytes& bytes = photo();
    for (auto _ : state) {
        auto result = ImagePalette::extract(bytes, 256, 256, 16, false, 24, nullptr);
        benchmark::DoNotOptimize(result);
    }
}

void jpegHeaderWalk(benchmark::State& state) {
    const Bytes& bytes = markerHeavyJPEG();
    if (ImageHeader::pixelSize(bytes) != ImagePixelSize{4000, 3000}) state.SkipWithError("the frame header was missed");
    for (auto _ : state) {
        auto size = ImageHeader::pixelSize(bytes);
        benchmark::DoNotOptimize(size);
    }
}

void jpegHeaderCamera(benchmark::State& state) {
    const Bytes& bytes = cameraJPEG();
    if (ImageHeader::pixelSize(bytes) != ImagePixelSize{4000, 3000}) state.SkipWithError("the frame header was missed");
    for (auto _ : state) {
        auto size = ImageHeader::pixelSize(bytes);
        benchmark::DoNotOptimize(size);
    }
}

void byteLabels(benchmark::State& state) {
    std::int64_t n = 1;
    for (auto _ : state) {
        auto label = ImageBytes::change(n, n / 3 + 1);
        benchmark::DoNotOptimize(label);
        n = n * 7 % 3'000'000'000'000LL + 1;
    }
}

void svgInspect(benchmark::State& state) {
    std::string markup(ImageSVGRaster::sample);
    for (auto _ : state) {
        auto info = ImageSVGRaster::inspect(markup);
        benchmark::DoNotOptimize(info);
    }
}

BENCHMARK(palette)->Unit(benchmark::kMillisecond);
BENCHMARK(jpegHeaderWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(jpegHeaderCamera)->Unit(benchmark::kMicrosecond);
BENCHMARK(metadataSectionsAndJSON)->Unit(benchmark::kMicrosecond);
BENCHMARK(byteLabels)->Unit(benchmark::kNanosecond);
BENCHMARK(svgInspect)->Unit(benchmark::kMicrosecond);

}  // namespace
