#pragma once
// What the EXIF screen shows and exports from a picture's property tree (in
// the platform image reader's names) and its XMP tags: titled sections of
// labelled rows with human renderings of well-known values, a tag count, the
// GPS position with map links, and a JSON document of everything.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tinkerdesk {

struct ImageMetaValue;
using ImageMetaMap = std::map<std::string, ImageMetaValue>;

struct ImageMetaValue {
    enum class Kind { string, number, boolean, array, dictionary, data };

    Kind kind = Kind::string;
    std::string text;
    double number = 0;
    bool flag = false;
    std::vector<ImageMetaValue> items;
    std::map<std::string, ImageMetaValue> entries;
    std::int64_t byteCount = 0;  // data: only the size of the blob is kept

    static ImageMetaValue string(std::string text) { ImageMetaValue v; v.text = std::move(text); return v; }
    static ImageMetaValue fromNumber(double number) { ImageMetaValue v; v.kind = Kind::number; v.number = number; return v; }
    static ImageMetaValue boolean(bool flag) { ImageMetaValue v; v.kind = Kind::boolean; v.flag = flag; return v; }
    static ImageMetaValue array(std::vector<ImageMetaValue> items) {
        ImageMetaValue v; v.kind = Kind::array; v.items = std::move(items); return v;
    }
    static ImageMetaValue dictionary(ImageMetaMap entries) {
        ImageMetaValue v; v.kind = Kind::dictionary; v.entries = std::move(entries); return v;
    }
    static ImageMetaValue data(std::int64_t byteCount) { ImageMetaValue v; v.kind = Kind::data; v.byteCount = byteCount; return v; }

    // number as is, bool as 1 or 0, a string read whole by C strtod rules
    // after trimming spaces and tabs; nothing otherwise.
    std::optional<double> doubleValue() const;
    std::optional<std::string> stringValue() const;
    const ImageMetaMap* dictionaryValue() const noexcept { return kind == Kind::dictionary ? &entries : nullptr; }

    friend bool operator==(const ImageMetaValue& a, const ImageMetaValue& b);
};

struct ImageMetadataRow {
    std::string id, key, label, value;
    friend bool operator==(const ImageMetadataRow&, const ImageMetadataRow&) = default;
};

struct ImageMetadataSection {
    std::string id, title;
    std::vector<ImageMetadataRow> rows;
    friend bool operator==(const ImageMetadataSection&, const ImageMetadataSection&) = default;
};

struct ImageGPSLocation {
    double latitude = 0, longitude = 0;  // south and west negative
    std::optional<double> altitude;      // metres, below sea level negative

    std::string display() const;  // "48.858400° N, 2.294500° E"
    std::string appleMapsLink() const;
    std::string openStreetMapLink() const;
    friend bool operator==(const ImageGPSLocation&, const ImageGPSLocation&) = default;
};

namespace ImageMetadata {

// The known property dictionaries in display order, with their titles.
extern const std::array<std::pair<std::string_view, std::string_view>, 16> groups;
const std::map<std::string, std::string>& labels();

std::vector<ImageMetadataSection> sections(const ImageMetaMap& properties, const ImageMetaMap& xmp);
// Rows of every section but the location, which repeats GPS rows.
std::int64_t tagCount(const std::vector<ImageMetadataSection>& sections) noexcept;
std::string json(const ImageMetaMap& properties, const ImageMetaMap& xmp);
std::optional<ImageGPSLocation> location(const ImageMetaMap& properties);
bool hasLocation(const ImageMetaMap& properties, const ImageMetaMap& xmp);
// `group` is the key of the dictionary holding the value, "" at the top.
std::string format(std::string_view key, const ImageMetaValue& value, std::string_view group);
std::string plain(const ImageMetaValue& value);
std::string label(std::string_view key);

}  // namespace ImageMetadata

namespace ImageMetadataStrip {

bool isXMPLocationTag(std::string_view tag);

}  // namespace ImageMetadataStrip

}  // namespace tinkerdesk
