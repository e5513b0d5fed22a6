#pragma once
// Before the SVG rasteriser renders anything: a plausibility check of the
// markup, the document's intrinsic size from the root's width, height and
// viewBox (CSS units), warnings about what an offline renderer will not
// honour, and the output pixel size for a scale, width or height choice.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Images/ImageFormat.h"
#include "TinkerdeskKit/Images/ImagePackError.h"
#include "TinkerdeskKit/Images/ImageResize.h"
#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

struct ImageSVGInfo {
    double width = 0, height = 0;  // CSS pixels, finite and positive
    std::optional<ImageRect> viewBox;
    bool hasExplicitSize = false;  // the root gave a usable width or height
    std::vector<std::string> warnings;
    friend bool operator==(const ImageSVGInfo&, const ImageSVGInfo&) = default;
};

enum class ImageSVGSizeMode : std::uint8_t { scale, width, height };

namespace ImageSVGSizeModes {

inline constexpr std::array<ImageSVGSizeMode, 3> allCases = {ImageSVGSizeMode::scale, ImageSVGSizeMode::width,
                                                             ImageSVGSizeMode::height};
std::string_view rawValue(ImageSVGSizeMode mode) noexcept;
std::string_view title(ImageSVGSizeMode mode) noexcept;
std::optional<ImageSVGSizeMode> fromRawValue(std::string_view raw) noexcept;

}  // namespace ImageSVGSizeModes

namespace ImageSVGRaster {

inline constexpr std::int64_t maxBytes = 20'000'000;
inline constexpr std::int64_t maxSide = ImageResizer::maxSide;

// The document the rasteriser shows before anything is pasted (also the
// catalogue's sample input): a 240 × 120 badge with a gradient from defs,
// rounded corners, opacity, a stroked path with round joins and text in a
// font-family fallback list.
inline constexpr std::string_view sample =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240\" height=\"120\" viewBox=\"0 0 240 120\">\n"
    "  <defs>\n"
    "    <linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">\n"
    "      <stop offset=\"0\" stop-color=\"#6366F1\"/>\n"
    "      <stop offset=\"1\" stop-color=\"#EC4899\"/>\n"
    "    </linearGradient>\n"
    "  </defs>\n"
    "  <rect width=\"240\" height=\"120\" rx=\"16\" fill=\"url(#g)\"/>\n"
    "  <circle cx=\"60\" cy=\"60\" r=\"28\" fill=\"#FFFFFF\" fill-opacity=\"0.9\"/>\n"
    "  <path d=\"M48 60l8 8 16-16\" stroke=\"#6366F1\" stroke-width=\"6\" fill=\"none\" stroke-linecap=\"round\" "
    "stroke-linejoin=\"round\"/>\n"
    "  <text x=\"104\" y=\"68\" font-family=\"Helvetica, Arial, sans-serif\" font-size=\"22\" font-weight=\"bold\" "
    "fill=\"#FFFFFF\">Tinkerdesk</text>\n"
    "</svg>\n";

Expected<ImageSVGInfo, ImagePackError> inspect(std::string_view markup);

Expected<ImagePixelSize, ImagePackError> outputSize(const ImageSVGInfo& info, ImageSVGSizeMode mode, double scale,
                                                    std::int64_t pixels);

}  // namespace ImageSVGRaster

}  // namespace tinkerdesk
