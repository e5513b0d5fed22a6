// The image layer over arbitrary bytes; the first byte picks the entry point:
// opening and the upright decode, thumbnails, the property tree with its XMP
// tags (and the metadata engines' reading of them), the metadata carried into
// a copy with the frame count, and SVG rasterising of the bytes as text. Nothing crashes, hangs or
// lets an exception out, and what opens is consistent with its own size.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Images/ImageMetadata.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// The layer's own limit is tested in the unit tests; here decodes stay small
// so that each input runs in milliseconds.
constexpr std::int64_t fuzzPixelLimit = 4'000'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const ByteView bytes(data + 1, size - 1);
    const int entry = data[0] % 5;
    if (entry == 4) {
        const auto image = ImageCodec::renderSVG(textOf(bytes), 32, 32);
        if (image) check(image->width() == 32 && image->height() == 32);
        return 0;
    }
    auto source = ImageCodec::openBytes(bytes, "x");
    if (!source) {
        check(!source.error().message.empty());
        return 0;
    }
    check(!source->storedSize.isEmpty() && source->storedSize.pixelCount() <= ImageCodec::maxPixelCount);
    check(source->orientation >= 1 && source->orientation <= 8);
    const bool small = source->storedSize.pixelCount() <= fuzzPixelLimit;
    switch (entry) {
        case 0:
            if (small) {
                if (auto image = ImageCodec::decodeOriented(*source)) {
                    auto pixels = ImageCodec::rgbaPixels(*image, 8, 8, true);
                    check(!pixels || pixels->size() == 8 * 8 * 4);
                }
            }
            break;
        case 1:
            if (small) {
                if (auto thumbnail = ImageCodec::makeThumbnail(*source, 48)) check(std::max(thumbnail->width(), thumbnail->height()) <= 48);
            }
            break;
        case 2: {
            const ImageMetaMap properties = ImageCodec::readProperties(*source);
            const ImageMetaMap xmp = ImageCodec::readXMPTags(*source);
            check(properties.contains("PixelWidth"));
            (void)ImageMetadata::sections(properties, xmp);
            (void)ImageMetadata::json(properties, xmp);
            break;
        }
        case 3: {
            const ImageCarriedMetadata carried = ImageCodec::carryMetadata(*source, true);
            (void)carried;
            const auto frames = ImageCodec::frameCount(*source);
            check(!frames || *frames >= 1);
            break;
        }
        default: break;
    }
    return 0;
}
