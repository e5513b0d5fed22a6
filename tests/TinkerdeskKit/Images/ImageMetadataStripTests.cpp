/*
 * Checks what a metadata strip would remove before anything is written. ImageMetadataStrip::plan
 * takes the property groups and XMP tags and returns the groups to drop, the XMP tags to drop, a
 * flag, the orientation to keep and a count of affected entries. The tests cover the two modes in
 * turn, then the output file names and the mode names.
 */
#include "TinkerdeskKit/Images/ImageMetadataStrip.h"

#include <gtest/gtest.h>

#include <limits>

namespace tinkerdesk {
namespace {

using V = ImageMetaValue;
using Mode = ImageMetadataStripMode;

// Entries in extra count towards the total: six with Orientation given means that one plus K1 to
// K5. The expected counts below rely on this.
V dictionaryOf(std::size_t entries, ImageMetaMap extra = {}) {
    ImageMetaMap map = std::move(extra);
    for (std::size_t i = map.size(); i < entries; ++i) map["K" + std::to_string(i)] = V::fromNumber(double(i));
    return V::dictionary(std::move(map));
}

TEST(ImageMetadataStrip, AllMetadata) {
    const ImageMetaMap properties = {
        {"{Exif}", dictionaryOf(12)},
        {"{TIFF}", dictionaryOf(6, {{"Orientation", V::fromNumber(6)}})},
        {"{PNG}", dictionaryOf(2)},
        {"{GPS}", V::dictionary({})},
    };
    const ImageMetaMap xmp = {{"a:x", V::string("1")}, {"b:y", V::string("2")}, {"c:z", V::string("3")}};
    const auto plan = ImageMetadataStrip::plan(Mode::all, properties, xmp);
    // The count is 12 Exif + 6 TIFF + 3 XMP = 21. The PNG group is left alone, and the empty GPS
    // group is not listed. With no top-level orientation, the 6 inside TIFF is kept.
    EXPECT_EQ(plan, (ImageMetadataStripPlan{{"{Exif}", "{TIFF}"}, {}, true, 6, 21}));
    EXPECT_FALSE(plan.isNoOp());

    // Works on a copy, so each case starts from the same properties, with TIFF still saying 6.
    const auto withTop = [&](V orientation) {
        ImageMetaMap p = properties;
        p["Orientation"] = std::move(orientation);
        return ImageMetadataStrip::plan(Mode::all, p, {}).keepOrientation;
    };
    // Upright needs no tag, so 1 keeps nothing. Text that is no number falls back to TIFF's 6, but
    // a number outside the valid range, however large, ends the search with nothing.
    EXPECT_EQ(withTop(V::fromNumber(1)), std::nullopt);
    EXPECT_EQ(withTop(V::string("x")), 6);
    EXPECT_EQ(withTop(V::string(" 8 ")), 8);
    EXPECT_EQ(withTop(V::fromNumber(9)), std::nullopt);
    EXPECT_EQ(withTop(V::fromNumber(std::numeric_limits<double>::infinity())), std::nullopt);
    EXPECT_EQ(withTop(V::fromNumber(1e300)), std::nullopt);

    const auto empty = ImageMetadataStrip::plan(Mode::all, {}, {});
    EXPECT_EQ(empty, ImageMetadataStripPlan{});
    EXPECT_TRUE(empty.isNoOp());
}

TEST(ImageMetadataStrip, LocationOnly) {
    const ImageMetaMap properties = {
        {"{GPS}", dictionaryOf(9)},
        {"{IPTC}", V::dictionary({{"City", V::string("Oslo")}, {"Keywords", V::string("x")}})},
        {"{Exif}", dictionaryOf(4)},
    };
    const ImageMetaMap xmp = {{"exif:GPSLongitude", V::string("1")}, {"exif:GPSLatitude", V::string("2")},
                              {"dc:title", V::string("t")}};
    // The count is 9 GPS + 1 City + 2 XMP = 12. Keywords and Exif stay, and the IPTC group is not
    // listed because only part of it goes. The XMP tags come out sorted.
    EXPECT_EQ(ImageMetadataStrip::plan(Mode::gpsOnly, properties, xmp),
              (ImageMetadataStripPlan{{"{GPS}"}, {"exif:GPSLatitude", "exif:GPSLongitude"}, false, std::nullopt, 12}));
    const auto subLocation = ImageMetadataStrip::plan(
        Mode::gpsOnly, {{"{IPTC}", V::dictionary({{"Sub-location", V::string("Quay")}})}}, {});
    // Both lists are empty here, yet the plan still has work to do, so isNoOp cannot go by the
    // lists alone.
    EXPECT_EQ(subLocation, (ImageMetadataStripPlan{{}, {}, false, std::nullopt, 1}));
    EXPECT_FALSE(subLocation.isNoOp());
}

TEST(ImageMetadataStrip, NamesAndModes) {
    // The suffix goes before the last extension, folders are dropped, and a leading dot does not
    // start an extension. An empty name becomes image.
    const std::tuple<std::string_view, Mode, std::string_view> cases[] = {
        {"IMG_0042.HEIC", Mode::gpsOnly, "IMG_0042 (no location).HEIC"},
        {"scan", Mode::all, "scan (no metadata)"},
        {"folder/a.b.png", Mode::all, "a.b (no metadata).png"},
        {"", Mode::gpsOnly, "image (no location)"},
        {".profile", Mode::all, ".profile (no metadata)"},
    };
    for (const auto& [name, mode, expected] : cases) EXPECT_EQ(ImageMetadataStrip::outputName(name, mode), expected);
    EXPECT_EQ(ImageMetadataStripModes::title(Mode::gpsOnly), "Strip Location");
    EXPECT_EQ(ImageMetadataStripModes::title(Mode::all), "Strip All Metadata");
    EXPECT_EQ(ImageMetadataStripModes::fromRawValue("gpsOnly"), Mode::gpsOnly);
    // An unknown raw value gives nothing rather than a default mode.
    EXPECT_EQ(ImageMetadataStripModes::fromRawValue("All"), std::nullopt);
}

}  // namespace
}  // namespace tinkerdesk
