#pragma once
// The vocabulary every image engine shares: the ten file formats the image
// tools know, how a format is recognised (extension, type identifier, MIME
// type, leading bytes), pixel sizes read straight from raster headers, and
// which formats the tools offer as outputs. Pure functions over values.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

enum class ImageFileFormat : std::uint8_t { png, jpeg, heic, tiff, gif, bmp, webp, ico, icns, svg };

namespace ImageFileFormats {

// Every format in table order, which is also the order of every first-match search.
inline constexpr std::array<ImageFileFormat, 10> allCases = {
    ImageFileFormat::png,  ImageFileFormat::jpeg, ImageFileFormat::heic, ImageFileFormat::tiff,
    ImageFileFormat::gif,  ImageFileFormat::bmp,  ImageFileFormat::webp, ImageFileFormat::ico,
    ImageFileFormat::icns, ImageFileFormat::svg,
};

std::string_view rawValue(ImageFileFormat format) noexcept;  // also the identity
std::string_view title(ImageFileFormat format) noexcept;
std::string_view fileExtension(ImageFileFormat format) noexcept;  // "jpg" for JPEG
std::string_view utType(ImageFileFormat format) noexcept;
std::string_view mimeType(ImageFileFormat format) noexcept;
bool isLossy(ImageFileFormat format) noexcept;
bool supportsAlpha(ImageFileFormat format) noexcept;

// Exactly one of the ten raw values, case-sensitive.
std::optional<ImageFileFormat> fromRawValue(std::string_view raw) noexcept;
// Lower-cased, dots stripped from both ends; white space is kept, so " png"
// is no extension.
std::optional<ImageFileFormat> fromExtension(std::string_view extension);
// Exact and case-sensitive; "public.heif" is HEIC.
std::optional<ImageFileFormat> fromUTType(std::string_view identifier) noexcept;
// Lower-cased but neither trimmed nor stripped of parameters.
std::optional<ImageFileFormat> fromMIMEType(std::string_view mime);
// From the first 64 bytes (the first 4096 for an SVG behind an XML prolog).
std::optional<ImageFileFormat> sniff(ByteView bytes) noexcept;

}  // namespace ImageFileFormats

struct ImagePixelSize {
    std::int64_t width = 0;
    std::int64_t height = 0;

    bool isEmpty() const noexcept { return width <= 0 || height <= 0; }
    bool isSquare() const noexcept { return width == height; }
    double aspect() const noexcept {
        return height == 0 ? 0.0 : static_cast<double>(width) / static_cast<double>(height);
    }
    // width × height, saturated at the ends of the 64-bit range: headers carry
    // sides up to 2^32 − 1 and their product must not wrap.
    std::int64_t pixelCount() const noexcept;
    // "1920 × 1080" (U+00D7 between spaces), no grouping.
    std::string description() const;

    friend bool operator==(const ImagePixelSize&, const ImagePixelSize&) = default;
};

namespace ImageHeader {

// The pixel size of a PNG, GIF, BMP, WebP or JPEG read from its header
// (within the first 256 KiB); nothing for other formats or short headers.
// Values are returned as read: callers test isEmpty.
std::optional<ImagePixelSize> pixelSize(ByteView bytes) noexcept;

}  // namespace ImageHeader

namespace ImageWritableFormats {

// The formats the tools offer as outputs, in offering order.
inline constexpr std::array<ImageFileFormat, 5> preferred = {
    ImageFileFormat::png, ImageFileFormat::jpeg, ImageFileFormat::heic, ImageFileFormat::tiff,
    ImageFileFormat::webp,
};

// The preferred formats whose type identifier the system encoder can write.
std::vector<ImageFileFormat> available(const std::vector<std::string>& writableIdentifiers);

}  // namespace ImageWritableFormats

namespace ImagePlaceholder {

// The default caption of a placeholder picture: the pixel size's description.
std::string defaultLabel(std::int64_t width, std::int64_t height);

}  // namespace ImagePlaceholder

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::ImagePixelSize> {
    std::size_t operator()(const tinkerdesk::ImagePixelSize& size) const noexcept;
};
