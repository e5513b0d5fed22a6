#pragma once
// The dominant colours of a picture: at most 20,000 opaque pixels sampled
// from a decoded RGBA buffer, taken as they are when they hold few distinct
// colours and otherwise clustered by a k-means with a fixed seed, so that one
// picture always gives one palette; and the palette written as CSS or SCSS
// variables, JSON or a GIMP palette.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Color/RGBAColor.h"
#include "TinkerdeskKit/Images/ImagePackError.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

struct ImagePaletteColor {
    std::uint8_t red = 0, green = 0, blue = 0;
    double proportion = 0;  // share of the sampled opaque pixels, in (0, 1]

    RGBAColor rgba() const noexcept;
    std::string hex() const;  // "#1E90FF"
    std::string rgb() const;  // "rgb(30, 144, 255)"
    std::string hsl() const;  // the colour engine's opaque HSL text
    std::string percentLabel() const;  // "<1%" for a sliver, else the rounded percent
    // Relative luminance above 0.4: black text reads better on the swatch.
    bool prefersDarkText() const noexcept;

    friend bool operator==(const ImagePaletteColor&, const ImagePaletteColor&) = default;
};

enum class ImagePaletteFormat : std::uint8_t { css, scss, json, gpl };

namespace ImagePaletteFormats {

inline constexpr std::array<ImagePaletteFormat, 4> allCases = {ImagePaletteFormat::css, ImagePaletteFormat::scss,
                                                               ImagePaletteFormat::json, ImagePaletteFormat::gpl};
std::string_view rawValue(ImagePaletteFormat format) noexcept;  // also the file extension
std::string_view title(ImagePaletteFormat format) noexcept;
std::optional<ImagePaletteFormat> fromRawValue(std::string_view raw) noexcept;

}  // namespace ImagePaletteFormats

namespace ImagePalette {

// The error of a run stopped by its token: a superseded run, not a failure.
inline constexpr std::string_view cancelledMessage = "Cancelled";

inline constexpr int minCount = 3;
inline constexpr int maxCount = 16;
inline constexpr std::int64_t maxSamples = 20000;

// `rgba` holds four bytes per pixel (red, green, blue, alpha), rows without
// padding; extra bytes at the end are ignored. At most `count` colours,
// largest share first, equal shares by ascending colour value. A run whose
// token is cancelled ends with the error cancelledMessage.
Expected<std::vector<ImagePaletteColor>, ImagePackError> extract(ByteView rgba, std::int64_t width, std::int64_t height,
                                                                 int count, bool premultiplied, int iterations,
                                                                 const CancellationToken* token);

// The file text, ending with a line feed; `name` is used by the GIMP format.
std::string exportPalette(const std::vector<ImagePaletteColor>& palette, ImagePaletteFormat format,
                          std::string_view name);

}  // namespace ImagePalette

}  // namespace tinkerdesk
