/*
 * Checks how raw image properties turn into text a person can read, and into JSON. Single values
 * go through format, which picks a rendering from the key and its group, or through plain, which
 * looks at the value alone. Location parsing is tested next, because both the section list and the
 * JSON add a location block when coordinates can be read. The last two tests compare whole
 * outputs, so order, labels, ids and rounding are all fixed by them.
 */
#include "TinkerdeskKit/Images/ImageMetadata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tinkerdesk {
namespace {

using V = ImageMetaValue;

V num(double d) { return V::fromNumber(d); }
V str(std::string s) { return V::string(std::move(s)); }

TEST(ImageMetadata, Renderings) {
    // The group matters as much as the key: ColorSpace 65535 has a name only in Exif, and Altitude
    // gets its unit only in GPS. Short exposures become fractions, so 0.0003 gives 1 / 0.0003 =
    // 3333.3 and reads 1/3333 s, while zero must not be divided. Flash is decided by its lowest
    // bit: 16 has it clear, 25 has it set. Values with no known name fall back to the plain text,
    // even NaN and numbers too large for a 64-bit integer.
    const std::tuple<std::string_view, V, std::string_view, std::string_view> cases[] = {
        {"ExposureTime", num(0.004), "{Exif}", "1/250 s"},
        {"ExposureTime", num(0.0003), "{Exif}", "1/3333 s"},
        {"ExposureTime", num(1), "{Exif}", "1 s"},
        {"ExposureTime", num(2.5), "{Exif}", "2.5 s"},
        {"ExposureTime", num(0), "{Exif}", "0"},
        {"FNumber", num(2.8), "{Exif}", "f/2.8"},
        {"FNumber", num(4), "{Exif}", "f/4"},
        {"FocalLength", num(6.86), "{Exif}", "6.9 mm"},
        {"FocalLength", num(26), "{Exif}", "26 mm"},
        {"FocalLenIn35mmFilm", str(" 28 "), "{Exif}", "28 mm"},
        {"ExposureBiasValue", num(0.6666), "{Exif}", "+0.67 EV"},
        {"ExposureBiasValue", num(-1), "{Exif}", "-1 EV"},
        {"ExposureBiasValue", num(0), "{Exif}", "0 EV"},
        {"Orientation", num(6), "", "Rotated 90\u00B0 CW (6)"},
        {"Orientation", str("6"), "", "Rotated 90\u00B0 CW (6)"},
        {"Orientation", num(9), "", "9"},
        {"Orientation", str("9.0"), "", "9.0"},
        {"Orientation", num(std::numeric_limits<double>::quiet_NaN()), "", "nan"},
        {"ExposureProgram", num(3), "{Exif}", "Aperture Priority"},
        {"ExposureProgram", num(9), "{Exif}", "9"},
        {"MeteringMode", num(5), "{Exif}", "Pattern"},
        {"MeteringMode", num(255), "{Exif}", "Other"},
        {"MeteringMode", num(7.5), "{Exif}", "7.5"},
        {"Flash", num(16), "{Exif}", "Did Not Fire"},
        {"Flash", num(25), "{Exif}", "Fired"},
        {"Flash", V::boolean(true), "{Exif}", "Fired"},
        {"Flash", num(1e20), "{Exif}", "100000000000000000000"},
        {"Orientation", num(-1e30), "", "-1000000000000000019884624838656"},
        {"WhiteBalance", num(0), "{Exif}", "Auto"},
        {"WhiteBalance", num(1), "{Exif}", "Manual"},
        {"ColorSpace", num(65535), "{Exif}", "Uncalibrated"},
        {"ColorSpace", num(1), "{Exif}", "sRGB"},
        {"ColorSpace", num(65535), "", "65535"},
        {"Speed", num(12.345), "{GPS}", "12.3"},
        {"Altitude", num(35.04), "{GPS}", "35 m"},
        {"Altitude", num(35.04), "{Exif}", "35.04"},
        {"Latitude", num(-33.8688), "{GPS}", "-33.868800\u00B0"},
        {"FileSize", num(1'500'000), "", "1.5 MB"},
        {"Model", str("iPhone 15"), "{TIFF}", "iPhone 15"},
        {"Model", str("\n5"), "{TIFF}", "\n5"},
    };
    // The message prints the plain value beside the key, since many rows share a key and differ
    // only in value.
    for (const auto& [key, value, group, expected] : cases)
        EXPECT_EQ(ImageMetadata::format(key, value, group), expected) << key << " " << ImageMetadata::plain(value);
}

TEST(ImageMetadata, PlainRenderingsAndLabels) {
    // Four single digits read as a version and are joined with dots, while the two-number and
    // five-number lists keep commas. Dictionary entries are sorted by key, so a comes before b.
    // Rounding drops small remainders: 2.80001 shows as 2.8 and 0.00001 as 0.
    const std::pair<V, std::string_view> cases[] = {
        {V::array({num(0), num(2), num(3), num(0)}), "0.2.3.0"},
        {V::array({num(2), num(10)}), "2, 10"},
        {V::array({str("a"), str("b")}), "a, b"},
        {V::array({num(1), num(2), num(3), num(4), num(5)}), "1, 2, 3, 4, 5"},
        {V::array({}), ""},
        {V::dictionary({{"b", V::boolean(true)}, {"a", num(1)}}), "a: 1; b: Yes"},
        {V::data(1'500'000), "<1.5 MB of binary data>"},
        {num(2.80001), "2.8"},
        {num(0.00001), "0"},
        {num(1e15), "1000000000000000"},
        {V::boolean(false), "No"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ImageMetadata::plain(value), text);

    // A few keys have their own wording, such as Aperture for FNumber. Others are split at
    // capitals, keeping runs like GPS and ID whole and leaving the first letter's case alone.
    // Digits do not start a new word, and names with a colon pass through unchanged.
    const std::pair<std::string_view, std::string_view> labels[] = {
        {"FNumber", "Aperture"},         {"Province/State", "State / Province"}, {"ImageUniqueID", "Image Unique ID"},
        {"GPSVersion", "GPS Version"},   {"XPosition", "X Position"},          {"subjectDistance", "subject Distance"},
        {"Lens35mm", "Lens35mm"},        {"dc:TitleText", "dc:TitleText"},     {"", ""},
    };
    for (const auto& [key, label] : labels) EXPECT_EQ(ImageMetadata::label(key), label) << key;
    // Fixes the size of the label table, so adding or removing an entry means updating this
    // number.
    EXPECT_EQ(ImageMetadata::labels().size(), 80u);
}

TEST(ImageMetadata, Locations) {
    // Wraps the entries in the GPS group, where location looks for coordinates.
    const auto gps = [](ImageMetaMap entries) { return ImageMetaMap{{"{GPS}", V::dictionary(std::move(entries))}}; };
    const auto paris = ImageMetadata::location(gps({{"Latitude", num(48.8584)}, {"Longitude", num(2.2945)}}));
    ASSERT_TRUE(paris.has_value());
    EXPECT_EQ(paris->display(), "48.858400\u00B0 N, 2.294500\u00B0 E");
    EXPECT_EQ(paris->appleMapsLink(), "https://maps.apple.com/?ll=48.858400,2.294500");
    EXPECT_EQ(paris->openStreetMapLink(),
              "https://www.openstreetmap.org/?mlat=48.858400&mlon=2.294500#map=16/48.858400/2.294500");

    // Numbers may arrive as text, and the reference letter is matched in any case. S and W make
    // the coordinate negative, and altitude reference 1 means below sea level, so 12 becomes -12.
    const auto south = ImageMetadata::location(gps({{"Latitude", str("33.8688")}, {"LatitudeRef", str("s")},
                                                    {"Longitude", num(151.2093)}, {"LongitudeRef", str("W")},
                                                    {"Altitude", num(12)}, {"AltitudeRef", num(1)}}));
    EXPECT_EQ(south, (ImageGPSLocation{-33.8688, -151.2093, -12.0}));
    EXPECT_EQ(south->display(), "33.868800\u00B0 S, 151.209300\u00B0 W");

    // A pair counts only when both halves are present, finite and in range. A latitude of 91, a
    // missing longitude, a GPS entry that is no dictionary and a NaN each give no location.
    EXPECT_EQ(ImageMetadata::location(gps({{"Latitude", num(91)}, {"Longitude", num(0)}})), std::nullopt);
    EXPECT_EQ(ImageMetadata::location(gps({{"Latitude", num(10)}})), std::nullopt);
    EXPECT_EQ(ImageMetadata::location({{"{GPS}", str("x")}}), std::nullopt);
    EXPECT_EQ(ImageMetadata::location(gps({{"Latitude", num(1)}, {"Longitude", num(std::nan(""))}})), std::nullopt);

    // Any GPS entry counts as location data even when no coordinates can be read from it, while an
    // empty group does not. XMP tags alone are enough as well.
    const auto versionOnly = gps({{"GPSVersion", V::array({num(2), num(3)})}});
    EXPECT_TRUE(ImageMetadata::hasLocation(versionOnly, {}));
    EXPECT_FALSE(ImageMetadata::hasLocation(gps({}), {}));
    EXPECT_TRUE(ImageMetadata::hasLocation({}, {{"photoshop:City", str("Paris")}}));
    // The gps prefix matches in any case and with or without a namespace. The other location names
    // must match in full, so photoshop:CityName is refused below.
    for (std::string_view tag : {"exif:GPSLatitude", "xyz:gpsThing", "Iptc4xmpExt:LocationShown", "Iptc4xmpCore:Location",
                                 "photoshop:Country", "gpsalone"})
        EXPECT_TRUE(ImageMetadataStrip::isXMPLocationTag(tag)) << tag;
    // In the last tag gps sits in the middle. Only what follows the final colon is tested, here x.
    for (std::string_view tag : {"dc:title", "photoshop:CityName", "exif:DateTimeOriginal", "xmp:gps:nope:x"})
        EXPECT_FALSE(ImageMetadataStrip::isXMPLocationTag(tag)) << tag;
    const auto sections = ImageMetadata::sections(versionOnly, {});
    // Without coordinates there is no extra location section, just the group itself.
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].id, "{GPS}");
}

TEST(ImageMetadata, SectionsAndCount) {
    // The empty groups must vanish from the result, and {Foo} stands for a group without a title
    // of its own, which is shown without its braces.
    const ImageMetaMap properties = {
        {"Orientation", num(6)},
        {"PixelWidth", num(4032)},
        {"FileSize", num(2'400'000)},
        {"Zeta", str("z")},
        {"Alpha", V::data(10)},
        {"{Exif}", V::dictionary({{"FNumber", num(1.8)}, {"ExposureTime", num(0.01)}, {"ColorSpace", num(1)}})},
        {"{Foo}", V::dictionary({{"BarValue", V::boolean(true)}})},
        {"{Empty}", V::dictionary({})},
        {"{TIFF}", V::dictionary({})},
        {"{GPS}", V::dictionary({{"Latitude", num(1.5)}, {"Longitude", num(-2.25)}, {"Altitude", num(7.25)}})},
    };
    const ImageMetaMap xmp = {{"dc:title", str("Trip")}, {"dc:creator", V::array({str("Ann"), str("Bo")})}};
    const auto sections = ImageMetadata::sections(properties, xmp);
    std::string layout;
    for (const auto& section : sections) {
        // Flattens everything to one string, so a single comparison covers the order of sections
        // and rows as well as their contents.
        layout += section.id + "|" + section.title + ":";
        for (const auto& row : section.rows) layout += " [" + row.id + "|" + row.key + "|" + row.label + "|" + row.value + "]";
        layout += "\n";
    }
    // In the summary, width, file size and orientation lead in a fixed order, and the rest follow
    // alphabetically. Exif rows sort by label, not key: Aperture comes first although FNumber
    // would sort last. Row ids carry a prefix for their section, which keeps equal keys in
    // different groups apart. 7.25 shows as 7.2, since an exact tie rounds to the even digit.
    EXPECT_EQ(layout,
              "summary|Image: [PixelWidth|PixelWidth|Width|4032] [FileSize|FileSize|File Size|2.4 MB]"
              " [Orientation|Orientation|Orientation|Rotated 90\u00B0 CW (6)] [Alpha|Alpha|Alpha|<10 B of binary data>]"
              " [Zeta|Zeta|Zeta|z]\n"
              "{Exif}|EXIF: [{Exif}.FNumber|FNumber|Aperture|f/1.8] [{Exif}.ColorSpace|ColorSpace|Colour Space|sRGB]"
              " [{Exif}.ExposureTime|ExposureTime|Exposure Time|1/100 s]\n"
              "{GPS}|GPS: [{GPS}.Altitude|Altitude|Altitude|7.2 m] [{GPS}.Latitude|Latitude|Latitude|1.500000\u00B0]"
              " [{GPS}.Longitude|Longitude|Longitude|-2.250000\u00B0]\n"
              "{Foo}|Foo: [{Foo}.BarValue|BarValue|Bar Value|Yes]\n"
              "xmp|XMP: [xmp.dc:creator|dc:creator|dc:creator|Ann, Bo] [xmp.dc:title|dc:title|dc:title|Trip]\n"
              "location|Location: [loc.position|position|Position|1.500000\u00B0 N, 2.250000\u00B0 W]"
              " [loc.altitude|altitude|Altitude|7.2 m]"
              " [loc.apple|appleMaps|Apple Maps|https://maps.apple.com/?ll=1.500000,-2.250000]"
              " [loc.osm|openStreetMap|OpenStreetMap|https://www.openstreetmap.org/?mlat=1.500000&mlon=-2.250000#map=16/1.500000/-2.250000]\n");
    // Summary, Exif, GPS, Foo and XMP add up to 14. The four location rows are left out because
    // they are derived from the GPS entries already counted.
    EXPECT_EQ(ImageMetadata::tagCount(sections), 5 + 3 + 3 + 1 + 2);
    EXPECT_TRUE(ImageMetadata::sections({}, {}).empty());
    EXPECT_EQ(ImageMetadata::tagCount({}), 0);
}

TEST(ImageMetadata, JSON) {
    // The properties object is written even when empty, while location and xmp appear only when
    // they have content.
    EXPECT_EQ(ImageMetadata::json({}, {}), "{\n  \"properties\": {}\n}");
    const ImageMetaMap properties = {
        {"FNumber", num(2.8)},
        {"Tiny", num(0.00001)},
        {"Whole", num(-3)},
        {"Bad", num(std::numeric_limits<double>::infinity())},
        {"Blob", V::data(1'500'000)},
        {"Flag", V::boolean(true)},
        {"List", V::array({num(1), str("a\t\"\\/\x01\u00E9")})},
        {"None", V::array({})},
        {"{GPS}", V::dictionary({{"Latitude", num(10)}, {"Longitude", num(20.5)}})},
    };
    // JSON has no infinity, so it becomes null, and binary data is replaced by its exact byte
    // count. Small numbers keep their value here, 1e-05, unlike the plain text above. Slashes and
    // the accented letter stay as they are, while control characters are escaped. Keys are sorted
    // by byte, which puts {GPS} after the letters.
    EXPECT_EQ(ImageMetadata::json(properties, {{"dc:title", str("T")}}),
              "{\n"
              "  \"location\": {\n"
              "    \"latitude\": 10,\n"
              "    \"longitude\": 20.5\n"
              "  },\n"
              "  \"properties\": {\n"
              "    \"Bad\": null,\n"
              "    \"Blob\": \"<1500000 bytes>\",\n"
              "    \"FNumber\": 2.8,\n"
              "    \"Flag\": true,\n"
              "    \"List\": [\n"
              "      1,\n"
              "      \"a\\t\\\"\\\\/\\u0001\u00E9\"\n"
              "    ],\n"
              "    \"None\": [],\n"
              "    \"Tiny\": 1e-05,\n"
              "    \"Whole\": -3,\n"
              "    \"{GPS}\": {\n"
              "      \"Latitude\": 10,\n"
              "      \"Longitude\": 20.5\n"
              "    }\n"
              "  },\n"
              "  \"xmp\": {\n"
              "    \"dc:title\": \"T\"\n"
              "  }\n"
              "}");
}

}  // namespace
}  // namespace tinkerdesk
