/*
 * Works out what stripping would remove from a picture and what the copy is called, without
 * changing the picture. plan reads the property dictionaries and XMP tags into a list of removals
 * and a tag count, on which the plan's isNoOp rests. outputName builds the file name from the same
 * mode.
 */
#include "TinkerdeskKit/Images/ImageMetadataStrip.h"

#include <cmath>

#include "TinkerdeskKit/Images/ImageResize.h"

namespace tinkerdesk {

namespace {

// Indexed by the enum's numeric value, so the rows must stay in the order gpsOnly, all.
constexpr std::string_view modeRows[][2] = {{"gpsOnly", "Strip Location"}, {"all", "Strip All Metadata"}};

// An absent key, a value that is not a dictionary and an empty dictionary all give null, so a plan
// never lists a dictionary with nothing in it.
const ImageMetaMap* nonEmptyDictionary(const ImageMetaMap& properties, std::string_view key) {
    const auto found = properties.find(std::string(key));
    if (found == properties.end()) return nullptr;
    const ImageMetaMap* map = found->second.dictionaryValue();
    return map != nullptr && !map->empty() ? map : nullptr;
}

// A readable top-level value wins; if it is missing or does not read as a number, the one inside
// {TIFF} is tried.
std::optional<double> orientationValue(const ImageMetaMap& properties) {
    if (const auto top = properties.find("Orientation"); top != properties.end())
        if (const auto d = top->second.doubleValue()) return d;
    if (const auto tiff = properties.find("{TIFF}"); tiff != properties.end())
        if (const ImageMetaMap* map = tiff->second.dictionaryValue())
            if (const auto entry = map->find("Orientation"); entry != map->end()) return entry->second.doubleValue();
    return std::nullopt;
}

}  // namespace

namespace ImageMetadataStripModes {

std::string_view rawValue(ImageMetadataStripMode mode) noexcept { return modeRows[static_cast<std::size_t>(mode)][0]; }
std::string_view title(ImageMetadataStripMode mode) noexcept { return modeRows[static_cast<std::size_t>(mode)][1]; }
std::optional<ImageMetadataStripMode> fromRawValue(std::string_view raw) noexcept {
    for (ImageMetadataStripMode mode : allCases)
        if (rawValue(mode) == raw) return mode;
    return std::nullopt;
}

}  // namespace ImageMetadataStripModes

namespace ImageMetadataStrip {

ImageMetadataStripPlan plan(ImageMetadataStripMode mode, const ImageMetaMap& properties, const ImageMetaMap& xmp) {
    ImageMetadataStripPlan result;
    if (mode == ImageMetadataStripMode::all) {
        for (std::string_view key : privateDictionaries)
            if (const ImageMetaMap* map = nonEmptyDictionary(properties, key)) {
                result.removeDictionaries.emplace_back(key);
                result.removedTagCount += static_cast<std::int64_t>(map->size());
            }
        result.removeAllXMP = !xmp.empty();
        result.removedTagCount += static_cast<std::int64_t>(xmp.size());
        // A value that is not finite or not a 64-bit integer keeps nothing.
        if (const auto d = orientationValue(properties); d && std::isfinite(*d)) {
            // The fraction is dropped before the range test, so 6.9 keeps 6 and 8.5 keeps 8, while
            // 1.9 becomes 1 and keeps nothing. Orientation 1 is the upright default and needs no
            // tag.
            const double whole = std::trunc(*d);
            if (whole >= 2 && whole <= 8) result.keepOrientation = static_cast<std::int64_t>(whole);
        }
        return result;
    }
    // The map iterates in key order, which gives removeXMPTags its promised ascending order.
    for (const auto& [tag, value] : xmp)
        if (isXMPLocationTag(tag)) result.removeXMPTags.push_back(tag);
    result.removedTagCount = static_cast<std::int64_t>(result.removeXMPTags.size());
    if (const ImageMetaMap* gps = nonEmptyDictionary(properties, "{GPS}")) {
        result.removeDictionaries.emplace_back("{GPS}");
        result.removedTagCount += static_cast<std::int64_t>(gps->size());
    }
    if (const auto iptc = properties.find("{IPTC}"); iptc != properties.end())
        if (const ImageMetaMap* map = iptc->second.dictionaryValue())
            for (const char* field : {"City", "Province/State", "Country/PrimaryLocationName", "Sub-location"})
                result.removedTagCount += map->contains(field) ? 1 : 0;
    return result;
}

std::string outputName(std::string_view name, ImageMetadataStripMode mode) {
    std::string out = ImageNaming::stem(name);
    out += mode == ImageMetadataStripMode::gpsOnly ? " (no location)" : " (no metadata)";
    // The extension comes from the last path component alone, so a dot in a folder name is not
    // taken for one; trailing slashes go first, but a lone "/" stays.
    std::string_view last = name;
    while (last.size() > 1 && last.back() == '/') last.remove_suffix(1);
    if (const std::size_t slash = last.rfind('/'); slash != std::string_view::npos) last = last.substr(slash + 1);
    const std::size_t dot = last.rfind('.');
    // The dot must have text on both sides: ".profile" and "scan." get no extension, while
    // "a.b.HEIC" gets ".HEIC".
    if (dot != std::string_view::npos && dot > 0 && dot + 1 < last.size()) out += "." + std::string(last.substr(dot + 1));
    return out;
}

}  // namespace ImageMetadataStrip

}  // namespace tinkerdesk
