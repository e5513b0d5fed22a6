#pragma once
// What a stripped copy of a picture loses: its location only, or all its
// metadata (keeping the orientation it needs to display the same way), how
// many tags that removes, and the copy's name. The writer that applies the
// plan lives with the image layer; nothing here touches a file.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Images/ImageMetadata.h"

namespace tinkerdesk {

enum class ImageMetadataStripMode : std::uint8_t { gpsOnly, all };

namespace ImageMetadataStripModes {

inline constexpr std::array<ImageMetadataStripMode, 2> allCases = {ImageMetadataStripMode::gpsOnly,
                                                                   ImageMetadataStripMode::all};
std::string_view rawValue(ImageMetadataStripMode mode) noexcept;
std::string_view title(ImageMetadataStripMode mode) noexcept;
std::optional<ImageMetadataStripMode> fromRawValue(std::string_view raw) noexcept;

}  // namespace ImageMetadataStripModes

struct ImageMetadataStripPlan {
    std::vector<std::string> removeDictionaries;
    std::vector<std::string> removeXMPTags;  // ascending
    bool removeAllXMP = false;
    std::optional<std::int64_t> keepOrientation;  // 2 to 8
    std::int64_t removedTagCount = 0;

    bool isNoOp() const noexcept { return removedTagCount == 0; }
    friend bool operator==(const ImageMetadataStripPlan&, const ImageMetadataStripPlan&) = default;
};

namespace ImageMetadataStrip {

// What "all" removes; encoding dictionaries such as {PNG} or {JFIF} stay.
inline constexpr std::array<std::string_view, 15> privateDictionaries = {
    "{Exif}",       "{ExifAux}",   "{GPS}",           "{IPTC}",        "{TIFF}",
    "{MakerApple}", "{MakerCanon}", "{MakerNikon}",   "{MakerMinolta}", "{MakerFuji}",
    "{MakerOlympus}", "{MakerPentax}", "{8BIM}",      "{CIFF}",        "{DNG}",
};

ImageMetadataStripPlan plan(ImageMetadataStripMode mode, const ImageMetaMap& properties, const ImageMetaMap& xmp);
// "IMG_0042 (no location).HEIC", "scan (no metadata)".
std::string outputName(std::string_view name, ImageMetadataStripMode mode);

}  // namespace ImageMetadataStrip

}  // namespace tinkerdesk
