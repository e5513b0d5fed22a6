/*
 * Turns the metadata properties and XMP tags of a picture into display sections, a JSON text and a
 * GPS position. sections() is the main path: label() names each key, format() words the values it
 * knows and passes the others to plain(), and location() supplies the last section. json()
 * bypasses that wording and writes the raw values through writeMap() and writeJSON().
 * hasLocation() asks a wider question than location(): whether anything about a place is present,
 * readable or not. The only lasting state is constant tables.
 */
#include "TinkerdeskKit/Images/ImageMetadata.h"

#include <algorithm>
#include <cmath>

#include "TinkerdeskKit/Images/ImageBytes.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Web/HTMLToJSX.h"

namespace tinkerdesk {

// Compares only the member that belongs to the kind; what the others hold is ignored. Arrays and
// dictionaries compare recursively. Data values are equal when their byte counts are.
bool operator==(const ImageMetaValue& a, const ImageMetaValue& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case ImageMetaValue::Kind::string: return a.text == b.text;
        case ImageMetaValue::Kind::number: return a.number == b.number;
        case ImageMetaValue::Kind::boolean: return a.flag == b.flag;
        case ImageMetaValue::Kind::array: return a.items == b.items;
        case ImageMetaValue::Kind::dictionary: return a.entries == b.entries;
        case ImageMetaValue::Kind::data: return a.byteCount == b.byteCount;
    }
    return false;
}

// Lets numbers that arrive as text be treated as numbers: "2.8" reads as 2.8, and a flag as 1 or
// 0. Arrays, dictionaries and data give nothing, as does text that does not parse.
std::optional<double> ImageMetaValue::doubleValue() const {
    switch (kind) {
        case Kind::number: return number;
        case Kind::boolean: return flag ? 1.0 : 0.0;
        case Kind::string: return Numbers::parseDouble(Unicode::trimmedHorizontal(text));
        default: return std::nullopt;
    }
}

// No conversion: a number gives nothing rather than its text.
std::optional<std::string> ImageMetaValue::stringValue() const {
    return kind == Kind::string ? std::optional(text) : std::nullopt;
}

namespace {

using Kind = ImageMetaValue::Kind;

// Whole values below 10^15 as integers; otherwise at most `decimals`
// decimals with trailing zeros (and then the point) dropped.
std::string numberText(double d, int decimals) {
    // With 4 decimals 0.125 gives "0.1250" and then "0.125"; 3.0 gives "3". The limit keeps the
    // cast to a 64-bit integer defined, and infinities and NaN do not pass it.
    const double r = std::round(d);
    if (d == r && std::fabs(d) < 1e15) return Numbers::integerText(static_cast<std::int64_t>(r));
    std::string text = Numbers::fixed(d, decimals);
    // Zeros are dropped only behind a point; without this test "100" would shrink to "1".
    if (text.find('.') != std::string::npos) {
        while (text.ends_with('0')) text.pop_back();
        if (text.ends_with('.')) text.pop_back();
    }
    return text;
}

// The integer part, when it exists as a 64-bit integer.
std::optional<std::int64_t> integerPart(double d) noexcept {
    if (!std::isfinite(d)) return std::nullopt;
    const double t = std::trunc(d);
    // The bounds are -2^63, which fits, and 2^63, which does not, hence "<" on one side and ">="
    // on the other. Casting a double outside them is undefined.
    if (t < -9.2233720368547758e18 || t >= 9.2233720368547758e18) return std::nullopt;
    return static_cast<std::int64_t>(t);
}

// EXIF orientations 1 to 8, found at value minus 1.
constexpr std::string_view orientationNames[] = {"Normal",
                                                 "Mirrored",
                                                 "Rotated 180\u00B0",
                                                 "Mirrored Vertically",
                                                 "Mirrored, Rotated 90\u00B0 CCW",
                                                 "Rotated 90\u00B0 CW",
                                                 "Mirrored, Rotated 90\u00B0 CW",
                                                 "Rotated 90\u00B0 CCW"};
// Indexed directly by the EXIF value, 0 to 8; format() checks that range before it looks here.
constexpr std::string_view programNames[] = {"Not Defined",      "Manual",   "Normal", "Aperture Priority", "Shutter Priority",
                                             "Creative",         "Action",   "Portrait", "Landscape"};

// Values 0 to 6 are consecutive and 255 stands apart as "Other". The rest have no name, and
// format() then shows the number.
std::optional<std::string_view> meteringName(std::int64_t mode) {
    static constexpr std::string_view names[] = {"Unknown", "Average", "Centre-Weighted", "Spot",
                                                 "Multi-Spot", "Pattern", "Partial"};
    if (mode >= 0 && mode <= 6) return names[mode];
    if (mode == 255) return "Other";
    return std::nullopt;
}

// Keeps the minus sign, which the map links need; display() uses letters for the hemisphere
// instead.
std::string signedFixed6(double d) { return Numbers::fixed(d, 6); }

// Declared ahead because maps and values write each other recursively.
void writeJSON(std::string& out, const ImageMetaValue& value, int level);

// The level is the depth of the line that holds the opening brace. Entries are indented one level
// deeper and the closing brace returns to it. The opening brace gets no indent, as it follows a
// key or an array's indent.
void writeMap(std::string& out, const ImageMetaMap& map, int level) {
    if (map.empty()) {
        out += "{}";
        return;
    }
    out += "{\n";
    std::size_t i = 0;
    for (const auto& [key, value] : map) {
        out.append(2 * (level + 1), ' ');
        out += escapeJSString(key);
        out += ": ";
        writeJSON(out, value, level + 1);
        // Counts the entry just written, so the last one gets no comma.
        out += ++i < map.size() ? ",\n" : "\n";
    }
    out.append(2 * level, ' ');
    out += '}';
}

// Appends one value with no line break after it; the caller adds the comma or line feed. Empty
// arrays and maps stay on one line as [] and {}.
void writeJSON(std::string& out, const ImageMetaValue& value, int level) {
    switch (value.kind) {
        case Kind::dictionary: writeMap(out, value.entries, level); break;
        case Kind::array:
            if (value.items.empty()) {
                out += "[]";
                break;
            }
            out += "[\n";
            for (std::size_t i = 0; i < value.items.size(); ++i) {
                out.append(2 * (level + 1), ' ');
                writeJSON(out, value.items[i], level + 1);
                out += i + 1 < value.items.size() ? ",\n" : "\n";
            }
            out.append(2 * level, ' ');
            out += ']';
            break;
        case Kind::number: {
            const double d = value.number;
            // JSON has no infinity or NaN, so these become null. Whole values below 10^15 are
            // written without a fraction, 3.0 as 3, and the others as the shortest text.
            if (!std::isfinite(d)) out += "null";
            else if (d == std::round(d) && std::fabs(d) < 1e15) out += Numbers::integerText(static_cast<std::int64_t>(d));
            else out += Numbers::shortestText(d);
            break;
        }
        case Kind::boolean: out += value.flag ? "true" : "false"; break;
        case Kind::string: out += escapeJSString(value.text); break;
        // Binary content is replaced by its size, for example "<512 bytes>", as a JSON string.
        case Kind::data: out += "\"<" + Numbers::integerText(value.byteCount) + " bytes>\""; break;
    }
}

}  // namespace

// The sign becomes a letter: latitude -33.8 shows as 33.800000° S. Zero counts as N and E.
std::string ImageGPSLocation::display() const {
    return Numbers::fixed(std::fabs(latitude), 6) + "\u00B0 " + (latitude >= 0 ? "N" : "S") + ", " +
           Numbers::fixed(std::fabs(longitude), 6) + "\u00B0 " + (longitude >= 0 ? "E" : "W");
}

std::string ImageGPSLocation::appleMapsLink() const {
    return "https://maps.apple.com/?ll=" + signedFixed6(latitude) + "," + signedFixed6(longitude);
}

// The coordinates appear twice: mlat and mlon place the marker, and the part after "#map=16/"
// centres the view on it at zoom 16.
std::string ImageGPSLocation::openStreetMapLink() const {
    const std::string lat = signedFixed6(latitude), lon = signedFixed6(longitude);
    return "https://www.openstreetmap.org/?mlat=" + lat + "&mlon=" + lon + "#map=16/" + lat + "/" + lon;
}

namespace ImageMetadata {

// The order here is the order of the sections on display. The keys include their braces and must
// equal the property keys exactly; groups not listed are still shown by sections(), after these.
const std::array<std::pair<std::string_view, std::string_view>, 16> groups = {{
    {"{TIFF}", "TIFF \u00B7 Camera"}, {"{Exif}", "EXIF"}, {"{ExifAux}", "EXIF Aux \u00B7 Lens"}, {"{GPS}", "GPS"},
    {"{IPTC}", "IPTC"}, {"{PNG}", "PNG"}, {"{JFIF}", "JFIF"}, {"{GIF}", "GIF"}, {"{HEIF}", "HEIF"}, {"{WebP}", "WebP"},
    {"{MakerApple}", "Apple Maker Note"}, {"{MakerCanon}", "Canon Maker Note"}, {"{MakerNikon}", "Nikon Maker Note"},
    {"{8BIM}", "Photoshop"}, {"{CIFF}", "CIFF"}, {"{DNG}", "DNG"},
}};

// Built on the first call and kept, so the returned reference stays valid. A key has one label
// whatever group it is in, which is why "PixelWidth" and "PixelXDimension" are worded differently.
const std::map<std::string, std::string>& labels() {
    static const std::map<std::string, std::string> table = {
        {"PixelWidth", "Width"}, {"PixelHeight", "Height"}, {"DPIWidth", "DPI (Horizontal)"},
        {"DPIHeight", "DPI (Vertical)"}, {"ColorModel", "Colour Model"}, {"ProfileName", "Colour Profile"},
        {"Depth", "Bit Depth"}, {"HasAlpha", "Has Alpha"}, {"Orientation", "Orientation"}, {"FileSize", "File Size"},
        {"Make", "Camera Make"}, {"Model", "Camera Model"}, {"Software", "Software"}, {"DateTime", "Modified"},
        {"Artist", "Artist"}, {"Copyright", "Copyright"}, {"HostComputer", "Host Computer"},
        {"ImageDescription", "Description"}, {"XResolution", "X Resolution"}, {"YResolution", "Y Resolution"},
        {"ResolutionUnit", "Resolution Unit"}, {"ExposureTime", "Exposure Time"}, {"FNumber", "Aperture"},
        {"ISOSpeedRatings", "ISO"}, {"FocalLength", "Focal Length"}, {"FocalLenIn35mmFilm", "Focal Length (35 mm)"},
        {"LensModel", "Lens"}, {"LensMake", "Lens Make"}, {"LensSpecification", "Lens Specification"},
        {"DateTimeOriginal", "Taken"}, {"DateTimeDigitized", "Digitised"}, {"OffsetTime", "Time Zone"},
        {"OffsetTimeOriginal", "Time Zone (Taken)"}, {"SubsecTimeOriginal", "Subseconds (Taken)"},
        {"ExposureBiasValue", "Exposure Bias"}, {"ExposureProgram", "Exposure Program"},
        {"ExposureMode", "Exposure Mode"}, {"MeteringMode", "Metering Mode"}, {"Flash", "Flash"},
        {"WhiteBalance", "White Balance"}, {"ColorSpace", "Colour Space"}, {"PixelXDimension", "Pixel Width"},
        {"PixelYDimension", "Pixel Height"}, {"ShutterSpeedValue", "Shutter Speed (APEX)"},
        {"ApertureValue", "Aperture (APEX)"}, {"BrightnessValue", "Brightness"}, {"SceneType", "Scene Type"},
        {"SceneCaptureType", "Scene Capture"}, {"SensingMethod", "Sensing Method"}, {"ExifVersion", "EXIF Version"},
        {"BodySerialNumber", "Body Serial Number"}, {"CameraOwnerName", "Owner"}, {"UserComment", "User Comment"},
        {"DigitalZoomRatio", "Digital Zoom"}, {"SubjectArea", "Subject Area"}, {"CompositeImage", "Composite Image"},
        {"Latitude", "Latitude"}, {"LatitudeRef", "Latitude Ref"}, {"Longitude", "Longitude"},
        {"LongitudeRef", "Longitude Ref"}, {"Altitude", "Altitude"}, {"AltitudeRef", "Altitude Ref"},
        {"TimeStamp", "GPS Time"}, {"DateStamp", "GPS Date"}, {"Speed", "Speed"}, {"SpeedRef", "Speed Unit"},
        {"ImgDirection", "Direction"}, {"ImgDirectionRef", "Direction Ref"}, {"DestBearing", "Destination Bearing"},
        {"HPositioningError", "Horizontal Error"}, {"ObjectName", "Title"}, {"Keywords", "Keywords"},
        {"Caption/Abstract", "Caption"}, {"By-line", "Creator"}, {"City", "City"},
        {"Country/PrimaryLocationName", "Country"}, {"Province/State", "State / Province"},
        {"CopyrightNotice", "Copyright Notice"}, {"Credit", "Credit"}, {"Source", "Source"},
    };
    return table;
}

// The wording without knowledge of the key. Arrays and dictionaries are flattened onto one line by
// recursion, with "; " between dictionary entries.
std::string plain(const ImageMetaValue& value) {
    switch (value.kind) {
        case Kind::string: return value.text;
        case Kind::number: return numberText(value.number, 4);
        case Kind::boolean: return value.flag ? "Yes" : "No";
        case Kind::array: {
            const auto& items = value.items;
            if (items.empty()) return "";
            // Up to four whole numbers from 0 to 9 are taken for a version and joined with points:
            // 2, 3, 1 gives "2.3.1". One larger item is enough for commas: 10, 2 gives "10, 2".
            const bool version = items.size() <= 4 && std::all_of(items.begin(), items.end(), [](const ImageMetaValue& v) {
                                     return v.kind == Kind::number && v.number == std::round(v.number) && v.number >= 0 &&
                                            v.number <= 9;
                                 });
            std::string out;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i > 0) out += version ? "." : ", ";
                out += plain(items[i]);
            }
            return out;
        }
        case Kind::dictionary: {
            std::string out;
            for (const auto& [key, entry] : value.entries) {
                if (!out.empty()) out += "; ";
                out += key + ": " + plain(entry);
            }
            return out;
        }
        case Kind::data: return "<" + ImageBytes::label(value.byteCount) + " of binary data>";
    }
    return "";
}

// Known keys come from the table. Others are split into words at their capitals, so that an
// unlisted key still reads well.
std::string label(std::string_view key) {
    const auto& table = labels();
    if (const auto found = table.find(std::string(key)); found != table.end()) return found->second;
    // A colon marks a key with a namespace prefix, which is kept as written.
    if (key.find(':') != std::string_view::npos) return std::string(key);
    const std::u32string scalars = Unicode::toScalars(key);
    std::u32string out;
    for (std::size_t i = 0; i < scalars.size(); ++i) {
        if (i > 0 && Unicode::isUppercase(scalars[i])) {
            // A space goes before a capital that follows a small letter, "LensInfo" to "Lens
            // Info", or that ends a run of capitals and starts a word, "GPSVersion" to "GPS
            // Version". The run itself stays together.
            const bool afterLower = Unicode::isLowercase(scalars[i - 1]);
            const bool acronymEnd = Unicode::isUppercase(scalars[i - 1]) && i + 1 < scalars.size() &&
                                    Unicode::isLowercase(scalars[i + 1]);
            if (afterLower || acronymEnd) out += U' ';
        }
        out += scalars[i];
    }
    return Unicode::fromScalars(out);
}

// Words a value by its key, and for some keys by its group too, since the same name can mean
// something else elsewhere. Any value outside the range a key expects falls through to plain() at
// the end.
std::string format(std::string_view key, const ImageMetaValue& value, std::string_view group) {
    std::optional<double> number;
    switch (value.kind) {
        case Kind::number: number = value.number; break;
        case Kind::boolean: number = value.flag ? 1.0 : 0.0; break;
        // Numeric text is formatted like a number, so an FNumber of "2.8" also shows as f/2.8.
        case Kind::string: number = value.doubleValue(); break;
        default: break;
    }
    if (!number) return plain(value);
    const double d = *number;
    // Empty for NaN, infinities and values too large, so the coded keys below skip their tables. A
    // fraction is cut off.
    const auto whole = integerPart(d);
    if (key == "ExposureTime") {
        // Times under a second become a fraction: 0.004 gives 1 / 0.004 = 250 and "1/250 s". Zero
        // and negative times match neither test and stay plain.
        if (d > 0 && d < 1) return "1/" + numberText(std::round(1 / d), 2) + " s";
        if (d >= 1) return numberText(d, 2) + " s";
    } else if (key == "FNumber") {
        return "f/" + numberText(d, 1);
    } else if (key == "FocalLength" || key == "FocalLenIn35mmFilm") {
        return numberText(d, 1) + " mm";
    } else if (key == "ExposureBiasValue") {
        // Only the plus has to be added, as a negative number brings its own sign: 0.333 gives
        // "+0.33 EV".
        return (d > 0 ? "+" : "") + numberText(d, 2) + " EV";
    } else if (key == "Orientation") {
        // The range check guards the table lookup. The code stays visible beside the name: 6 gives
        // "Rotated 90° CW (6)".
        if (whole && *whole >= 1 && *whole <= 8)
            return std::string(orientationNames[*whole - 1]) + " (" + Numbers::integerText(*whole) + ")";
    } else if (key == "ExposureProgram") {
        if (whole && *whole >= 0 && *whole <= 8) return std::string(programNames[*whole]);
    } else if (key == "MeteringMode") {
        if (whole) {
            if (const auto name = meteringName(*whole)) return std::string(*name);
            return numberText(d, 2);
        }
    } else if (key == "Flash") {
        // Bit 0 alone says whether the flash fired; the higher bits carry other details. 25 is odd
        // and reads "Fired", 16 reads "Did Not Fire".
        if (whole) return (*whole & 1) != 0 ? "Fired" : "Did Not Fire";
    } else if (key == "WhiteBalance") {
        if (whole) return *whole == 0 ? "Auto" : "Manual";
    } else if (key == "ColorSpace" && group == "{Exif}") {
        if (whole) {
            if (*whole == 1) return "sRGB";
            if (*whole == 65535) return "Uncalibrated";
            return numberText(d, 2);
        }
    } else if (key == "Altitude" && group == "{GPS}") {
        return numberText(d, 1) + " m";
    } else if (key == "Speed" && group == "{GPS}") {
        return numberText(d, 1);
    } else if ((key == "Latitude" || key == "Longitude") && group == "{GPS}") {
        // Fixed at six decimals with zeros kept, unlike numberText(), so that both coordinates
        // look alike. The sign is the stored one; the reference is a row of its own.
        return Numbers::fixed(d, 6) + "\u00B0";
    } else if (key == "FileSize") {
        if (whole) return ImageBytes::label(*whole);
    }
    return plain(value);
}

// Gives a position only when both coordinates are present, finite and within 90 and 180 degrees.
// Altitude is optional and its absence does not matter.
std::optional<ImageGPSLocation> location(const ImageMetaMap& properties) {
    const auto gpsEntry = properties.find("{GPS}");
    if (gpsEntry == properties.end() || gpsEntry->second.kind != Kind::dictionary) return std::nullopt;
    const ImageMetaMap& gps = gpsEntry->second.entries;
    // Goes through doubleValue(), so coordinates stored as text are read too.
    const auto read = [&](const char* name) -> std::optional<double> {
        const auto found = gps.find(name);
        return found == gps.end() ? std::nullopt : found->second.doubleValue();
    };
    // Upper-cased so that "s" and "S" count alike; a missing or non-text reference is an empty
    // string and changes nothing.
    const auto reference = [&](const char* name) -> std::string {
        const auto found = gps.find(name);
        if (found == gps.end() || found->second.kind != Kind::string) return {};
        return Unicode::uppercased(found->second.text);
    };
    auto latitude = read("Latitude"), longitude = read("Longitude");
    if (!latitude || !longitude || !std::isfinite(*latitude) || !std::isfinite(*longitude) || std::fabs(*latitude) > 90 ||
        std::fabs(*longitude) > 180)
        return std::nullopt;
    ImageGPSLocation result{*latitude, *longitude, std::nullopt};
    // Taking the absolute value first makes this work for signed and unsigned sources: 33.8 and
    // -33.8 with "S" both give -33.8. Without a reference the stored sign stands.
    if (reference("LatitudeRef") == "S") result.latitude = -std::fabs(result.latitude);
    if (reference("LongitudeRef") == "W") result.longitude = -std::fabs(result.longitude);
    if (const auto altitude = read("Altitude")) {
        const auto ref = read("AltitudeRef");
        // A reference of 1 means below sea level in EXIF, so 12 with reference 1 becomes -12.
        result.altitude = ref && *ref == 1 ? -*altitude : *altitude;
    }
    return result;
}

// True for any GPS entry at all, even a lone time stamp from which location() can make no
// position, and for any XMP tag that names a place.
bool hasLocation(const ImageMetaMap& properties, const ImageMetaMap& xmp) {
    const auto gps = properties.find("{GPS}");
    if (gps != properties.end() && gps->second.kind == Kind::dictionary && !gps->second.entries.empty()) return true;
    return std::any_of(xmp.begin(), xmp.end(), [](const auto& entry) { return ImageMetadataStrip::isXMPLocationTag(entry.first); });
}

// Builds the sections in display order: summary, known groups, other groups, XMP, location. A
// section without rows is left out, so empty input gives an empty list. Each row id is prefixed
// with its section, which keeps equal keys in different groups apart.
std::vector<ImageMetadataSection> sections(const ImageMetaMap& properties, const ImageMetaMap& xmp) {
    std::vector<ImageMetadataSection> out;

    // These lead the summary in this order; the remaining top-level values follow in the map's
    // order. The second loop skips them so that none appears twice.
    static constexpr std::string_view priority[] = {"PixelWidth", "PixelHeight", "FileSize", "ColorModel", "ProfileName",
                                                    "Depth",      "HasAlpha",    "Orientation", "DPIWidth", "DPIHeight"};
    ImageMetadataSection summary{"summary", "Image", {}};
    const auto summaryRow = [&](const std::string& key, const ImageMetaValue& value) {
        // The empty group keeps the wording that is meant for Exif or GPS values from applying to
        // top-level ones.
        summary.rows.push_back({key, key, label(key), format(key, value, "")});
    };
    for (std::string_view key : priority)
        if (const auto found = properties.find(std::string(key));
            found != properties.end() && found->second.kind != Kind::dictionary)
            summaryRow(found->first, found->second);
    for (const auto& [key, value] : properties)
        if (value.kind != Kind::dictionary && std::find(std::begin(priority), std::end(priority), key) == std::end(priority))
            summaryRow(key, value);
    if (!summary.rows.empty()) out.push_back(std::move(summary));

    // Holds its own strings, because the titles of unknown groups are made here: a key "{Foo}"
    // gets the title "Foo".
    std::vector<std::pair<std::string, std::string>> groupList;
    for (const auto& [key, title] : groups) groupList.emplace_back(key, title);
    for (const auto& entry : properties) {
        if (entry.second.kind != Kind::dictionary) continue;
        const bool known = std::any_of(groups.begin(), groups.end(), [&](const auto& g) { return g.first == entry.first; });
        if (!known) groupList.emplace_back(entry.first, std::string(ASCII::trimmed(entry.first, "{}")));
    }
    for (const auto& [key, title] : groupList) {
        const auto found = properties.find(key);
        // The list names every known group, present or not, so absent, empty and non-dictionary
        // ones are passed over here.
        if (found == properties.end() || found->second.kind != Kind::dictionary || found->second.entries.empty()) continue;
        ImageMetadataSection section{key, title, {}};
        for (const auto& [entryKey, value] : found->second.entries)
            section.rows.push_back({key + "." + entryKey, entryKey, label(entryKey), format(entryKey, value, key)});
        // Sorted by what the reader sees, not by key: FNumber is listed as "Aperture". Stable, so
        // rows with the same label keep the map's order.
        std::stable_sort(section.rows.begin(), section.rows.end(),
                         [](const ImageMetadataRow& a, const ImageMetadataRow& b) { return a.label < b.label; });
        out.push_back(std::move(section));
    }

    if (!xmp.empty()) {
        ImageMetadataSection section{"xmp", "XMP", {}};
        // XMP tags serve as their own labels, and their values take the plain wording, not that of
        // format().
        for (const auto& [tag, value] : xmp) section.rows.push_back({"xmp." + tag, tag, tag, plain(value)});
        out.push_back(std::move(section));
    }

    // Derived from the GPS group and shown in addition to its rows, with links ready to open.
    if (const auto place = location(properties)) {
        ImageMetadataSection section{"location", "Location", {}};
        section.rows.push_back({"loc.position", "position", "Position", place->display()});
        if (place->altitude)
            section.rows.push_back({"loc.altitude", "altitude", "Altitude", numberText(*place->altitude, 1) + " m"});
        section.rows.push_back({"loc.apple", "appleMaps", "Apple Maps", place->appleMapsLink()});
        section.rows.push_back({"loc.osm", "openStreetMap", "OpenStreetMap", place->openStreetMapLink()});
        out.push_back(std::move(section));
    }
    return out;
}

// The location section repeats what the GPS group holds, so counting it would count the same tags
// twice.
std::int64_t tagCount(const std::vector<ImageMetadataSection>& sections) noexcept {
    std::int64_t count = 0;
    for (const auto& section : sections)
        if (section.id != "location") count += static_cast<std::int64_t>(section.rows.size());
    return count;
}

// "properties" is written even when empty; "xmp" and "location" only when there is something in
// them. The coordinates here are the signed ones from location(), while "properties" keeps the
// stored values and references.
std::string json(const ImageMetaMap& properties, const ImageMetaMap& xmp) {
    ImageMetaMap root;
    root["properties"] = ImageMetaValue::dictionary(properties);
    if (!xmp.empty()) root["xmp"] = ImageMetaValue::dictionary(xmp);
    if (const auto place = location(properties)) {
        ImageMetaMap where{{"latitude", ImageMetaValue::fromNumber(place->latitude)},
                           {"longitude", ImageMetaValue::fromNumber(place->longitude)}};
        if (place->altitude) where["altitude"] = ImageMetaValue::fromNumber(*place->altitude);
        root["location"] = ImageMetaValue::dictionary(std::move(where));
    }
    std::string out;
    writeMap(out, root, 0);
    return out;
}

}  // namespace ImageMetadata

namespace ImageMetadataStrip {

// Decides by the tag's name alone; hasLocation() relies on it for XMP.
bool isXMPLocationTag(std::string_view tag) {
    // Every pattern below is in lower case, so the tag has to be as well. The string also has to
    // outlive the view taken from it.
    const std::string lower = Unicode::lowercased(tag);
    const std::size_t colon = lower.rfind(':');
    // The part after the last colon, or the whole tag without one. It catches GPS tags under any
    // prefix, such as "foo:GPSLatitude".
    const std::string_view local = colon == std::string::npos ? std::string_view(lower) : std::string_view(lower).substr(colon + 1);
    // The two IPTC location structures match by prefix, so tags for their nested fields count too.
    // City, state, country and the core location must match in full, prefix included.
    return lower.starts_with("exif:gps") || local.starts_with("gps") || lower.starts_with("iptc4xmpext:locationshown") ||
           lower.starts_with("iptc4xmpext:locationcreated") || lower == "photoshop:city" || lower == "photoshop:state" ||
           lower == "photoshop:country" || lower == "iptc4xmpcore:location";
}

}  // namespace ImageMetadataStrip

}  // namespace tinkerdesk
