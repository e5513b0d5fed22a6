#pragma once
// Sized placeholder pictures: a flat background with centred lines of text
// (by default the size, "1200 × 630"). Typed sizes are read here, requests
// validated, the layout computed for the screen to draw, and the SVG variant
// written as text.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Color/RGBAColor.h"
#include "TinkerdeskKit/Images/ImageFormat.h"
#include "TinkerdeskKit/Images/ImagePackError.h"
#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

struct ImagePlaceholderSpec {
    std::int64_t width = 0, height = 0;
    std::string background, foreground;  // colours as typed
    std::string label;                   // blank: the size; a typed "\n" breaks the line
    double fontSize = 0;                 // 0 or less: automatic
    friend bool operator==(const ImagePlaceholderSpec&, const ImagePlaceholderSpec&) = default;
};

struct ImagePlaceholderLayout {
    ImagePixelSize size;
    RGBAColor background, foreground;
    std::vector<std::string> lines;  // at least one
    double fontSize = 0;
    friend bool operator==(const ImagePlaceholderLayout&, const ImagePlaceholderLayout&) = default;
};

enum class ImagePlaceholderFormat : std::uint8_t { png, jpeg, svg };

namespace ImagePlaceholderFormats {

inline constexpr std::array<ImagePlaceholderFormat, 3> allCases = {ImagePlaceholderFormat::png, ImagePlaceholderFormat::jpeg,
                                                                   ImagePlaceholderFormat::svg};
std::string_view rawValue(ImagePlaceholderFormat format) noexcept;
std::string_view title(ImagePlaceholderFormat format) noexcept;
ImageFileFormat file(ImagePlaceholderFormat format) noexcept;
std::optional<ImagePlaceholderFormat> fromRawValue(std::string_view raw) noexcept;

}  // namespace ImagePlaceholderFormats

namespace ImagePlaceholder {

inline constexpr std::int64_t maxSide = 8192;

// "1920x1080", "1920 × 1080", "w 800 h 600": exactly two whole numbers of at least 1.
std::optional<ImagePixelSize> parseSize(std::string_view text);
Expected<ImagePlaceholderLayout, ImagePackError> layout(const ImagePlaceholderSpec& spec);
double autoFontSize(std::int64_t width, std::int64_t height, const std::vector<std::string>& lines);
// One line of SVG, no trailing line feed.
Expected<std::string, ImagePackError> svg(const ImagePlaceholderSpec& spec);
std::string fileName(const ImagePlaceholderSpec& spec, ImagePlaceholderFormat format);

}  // namespace ImagePlaceholder

}  // namespace tinkerdesk
