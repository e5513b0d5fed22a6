// The image header readers over arbitrary bytes; the first byte picks the
// reader: format sniffing, header pixel sizes (the JPEG marker walk above
// all), and the ICO and ICNS directory readers. Nothing crashes or reads out
// of bounds, and what a reader accepts is consistent with the bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "TinkerdeskKit/Images/ImageFormat.h"
#include "TinkerdeskKit/Images/ImageIconContainers.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const ByteView bytes(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0: {
            const auto format = ImageFileFormats::sniff(bytes);
            // Only the first 64 bytes decide, except for an SVG behind a prolog.
            if (format && *format != ImageFileFormat::svg)
                check(ImageFileFormats::sniff(bytes.first(std::min<std::size_t>(bytes.size(), 64))) == format);
            break;
        }
        case 1: {
            if (const auto pixelSize = ImageHeader::pixelSize(bytes)) {
                check(pixelSize->width >= 0 && pixelSize->height >= 0);
                (void)pixelSize->pixelCount();
                (void)pixelSize->description();
            }
            break;
        }
        case 2: {
            if (const auto sizes = ImageICOWriter::entrySizes(bytes)) {
                check(bytes.size() >= 6 + 16 * sizes->size());
                for (std::int64_t side : *sizes) check(side >= 1 && side <= 256);
            }
            break;
        }
        default: {
            if (const auto types = ImageICNSWriter::entryTypes(bytes)) check(types->size() * 8 + 8 <= bytes.size());
            break;
        }
    }
    return 0;
}
