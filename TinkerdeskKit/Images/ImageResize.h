#pragma once
// Planning for the batch image tools: the output canvases and draw
// rectangles a resize asks for (fill as a centred crop, @1x/@2x/@3x sets),
// and the output file names a naming pattern gives, made unique so that an
// export never overwrites. No pixels and no files are touched here.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Images/ImageFormat.h"
#include "TinkerdeskKit/Images/ImagePackError.h"
#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

enum class ImageResizeMode : std::uint8_t { width, height, percent, fit, fill, scaleSet };

namespace ImageResizeModes {

inline constexpr std::array<ImageResizeMode, 6> allCases = {
    ImageResizeMode::width, ImageResizeMode::height, ImageResizeMode::percent,
    ImageResizeMode::fit,   ImageResizeMode::fill,   ImageResizeMode::scaleSet,
};
std::string_view rawValue(ImageResizeMode mode) noexcept;
std::string_view title(ImageResizeMode mode) noexcept;
std::optional<ImageResizeMode> fromRawValue(std::string_view raw) noexcept;

}  // namespace ImageResizeModes

struct ImageResizeOptions {
    ImageResizeMode mode = ImageResizeMode::width;
    std::int64_t width = 0;   // target width, or the box width for fit and fill
    std::int64_t height = 0;  // target height, or the box height for fit and fill
    double percent = 0;
    bool allowUpscale = false;
    std::int64_t sourceScale = 0;  // 2 or 3 for a scale set
    friend bool operator==(const ImageResizeOptions&, const ImageResizeOptions&) = default;
};

struct ImageRect {
    double x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const ImageRect&, const ImageRect&) = default;
};

struct ImageResizeTarget {
    ImagePixelSize size;
    ImageRect drawRect;      // where the whole source lands; outside the canvas is cut off
    std::int64_t scale = 0;  // 0 for ordinary targets, 1 to 3 in a scale set

    // "@2x", "@3x"; empty below 2.
    std::string scaleSuffix() const;
    friend bool operator==(const ImageResizeTarget&, const ImageResizeTarget&) = default;
};

namespace ImageResizer {

inline constexpr std::int64_t maxSide = 16384;

Expected<std::vector<ImageResizeTarget>, ImagePackError> targets(ImagePixelSize source,
                                                                 const ImageResizeOptions& options);

}  // namespace ImageResizer

namespace ImageNaming {

inline constexpr std::array<std::string_view, 6> tokens = {"{name}", "{w}", "{h}", "{n}", "{scale}", "{format}"};

// The last path component without its last extension; "image" when empty.
std::string stem(std::string_view fileName);

std::string fileName(std::string_view pattern, std::string_view sourceName, ImagePixelSize size, std::int64_t index,
                     std::string_view scaleSuffix, ImageFileFormat format);

// No path separators, colons or NULs, no leading dots, no surrounding spaces.
std::string sanitize(std::string_view text);

// Later duplicates (ignoring case, also against existing names) numbered
// from 2: "photo.png", "photo 2.png".
std::vector<std::string> uniqued(const std::vector<std::string>& names, const std::set<std::string>& existing);

}  // namespace ImageNaming

}  // namespace tinkerdesk
