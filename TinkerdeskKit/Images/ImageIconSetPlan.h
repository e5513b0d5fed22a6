#pragma once
// Which files an icon set consists of (favicons, a macOS icon with its asset
// catalogue, an iOS icon), the checks on the source picture, and the exact
// texts written beside the pictures. The renderer draws and writes what is
// planned here; nothing here touches pixels or files.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Images/ImageFormat.h"
#include "TinkerdeskKit/Images/ImageIconContainers.h"
#include "TinkerdeskKit/Images/ImageResize.h"

namespace tinkerdesk {

enum class ImageIconTarget : std::uint8_t { favicon, macOS, iOS };

namespace ImageIconTargets {

inline constexpr std::array<ImageIconTarget, 3> allCases = {ImageIconTarget::favicon, ImageIconTarget::macOS,
                                                            ImageIconTarget::iOS};
std::string_view rawValue(ImageIconTarget target) noexcept;
std::string_view title(ImageIconTarget target) noexcept;
std::optional<ImageIconTarget> fromRawValue(std::string_view raw) noexcept;

}  // namespace ImageIconTargets

struct ImageIconOptions {
    std::set<ImageIconTarget> targets;
    std::string appName;
    std::string backgroundHex;  // as typed; opaque files are flattened onto it
    friend bool operator==(const ImageIconOptions&, const ImageIconOptions&) = default;
};

struct ImageIconFile {
    enum class Kind { png, ico, icns, text };

    std::string path;  // relative, "/"-separated, beginning with the target's folder
    Kind kind = Kind::png;
    std::int64_t pixels = 0;                  // png: the side
    std::vector<std::int64_t> sizes;          // ico: one picture per side, in order
    std::vector<ImageICNSEntryType> entries;  // icns: one entry per type, in order
    std::string text;                         // text: the whole content
    bool opaque = false;                      // flattened onto the background colour

    friend bool operator==(const ImageIconFile&, const ImageIconFile&) = default;
};

struct ImageIconCheck {
    std::optional<std::string> error;
    std::vector<std::string> warnings;
    friend bool operator==(const ImageIconCheck&, const ImageIconCheck&) = default;
};

namespace ImageIconSetPlan {

inline constexpr std::int64_t minimumSource = 1024;
inline constexpr std::array<std::int64_t, 3> favicoSizes = {16, 32, 48};
inline constexpr std::array<std::pair<std::int64_t, std::int64_t>, 10> macSlots = {{
    {16, 1}, {16, 2}, {32, 1}, {32, 2}, {128, 1}, {128, 2}, {256, 1}, {256, 2}, {512, 1}, {512, 2},
}};

ImageIconCheck check(ImagePixelSize source);
std::vector<ImageIconFile> files(const ImageIconOptions& options);
// The distinct sides the files need, ascending: each is rendered once.
std::vector<std::int64_t> pixelSizes(const std::vector<ImageIconFile>& files);
ImageRect squareCrop(ImagePixelSize size) noexcept;
std::string macFileName(std::int64_t points, std::int64_t scale);
std::string webManifest(std::string_view name, std::string_view color);
std::string htmlSnippet();
std::string macContentsJSON();
std::string iOSContentsJSON();

}  // namespace ImageIconSetPlan

}  // namespace tinkerdesk
