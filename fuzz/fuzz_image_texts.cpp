// The image engines' text readers over arbitrary text; the first byte picks
// the reader: pasted sources, data: URIs, typed byte sizes, typed
// placeholder sizes and SVG inspection. Nothing crashes; accepted values
// keep their promises.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Images/ImageBytes.h"
#include "TinkerdeskKit/Images/ImageInputSource.h"
#include "TinkerdeskKit/Images/ImagePlaceholderImage.h"
#include "TinkerdeskKit/Images/ImageSVGRaster.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte is the selector, so an empty input has nothing to choose with. An input of
    // that byte alone is still run, with an empty text.
    if (size == 0 || size > 65536) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 5) {
        case 0: {
            const auto source = ImageInputSource::parse(text);
            // Only the file and data kinds have something to verify here. Any other accepted kind
            // passes with no further check.
            if (source && source->kind == ImageInputSource::Kind::file) check(source->path.starts_with('/'));
            if (source && source->kind == ImageInputSource::Kind::data) check(!source->bytes.empty());
            if (!source) check(!source.error().message.empty());
            break;
        }
        case 1: {
            const auto decoded = ImageDataURI::decode(text);
            if (decoded) {
                check(!decoded->bytes.empty());
                // What was decoded encodes and decodes back to the same bytes.
                const std::string mime = decoded->mimeType.empty() ? "image/x-unknown" : decoded->mimeType;
                // Only the bytes are compared, not the MIME type: an empty type was replaced
                // above, so the second decoding can rightly report a different one.
                const auto again = ImageDataURI::decode(ImageDataURI::encode(decoded->bytes, mime));
                check(again && again->bytes == decoded->bytes);
            }
            break;
        }
        case 2: {
            if (const auto bytes = ImageBytes::parse(text)) {
                // The upper bound is exclusive, so 999,999,999,999 is the largest count accepted,
                // and a typed zero has to be refused rather than returned as 0.
                check(*bytes >= 1 && *bytes < 1'000'000'000'000LL);
                check(!ImageBytes::label(*bytes).empty());
            }
            break;
        }
        case 3: {
            // A size with a zero side must be refused by the parser. No upper bound is tested
            // here.
            if (const auto placeholder = ImagePlaceholder::parseSize(text))
                check(placeholder->width >= 1 && placeholder->height >= 1);
            break;
        }
        default: {
            if (const auto info = ImageSVGRaster::inspect(text)) {
                // Infinity is greater than 0, so the sign test alone would let it through, while
                // NaN fails both tests.
                check(std::isfinite(info->width) && info->width > 0 && std::isfinite(info->height) && info->height > 0);
                // One inspected size is tried in every mode with the same two arguments. A mode
                // may decline by returning nothing, but a size it does return must have both sides
                // within 1 to 16384.
                for (const auto mode : ImageSVGSizeModes::allCases)
                    if (const auto out = ImageSVGRaster::outputSize(*info, mode, 1.5, 512))
                        check(out->width >= 1 && out->width <= 16384 && out->height >= 1 && out->height <= 16384);
            }
            break;
        }
    }
    return 0;
}
