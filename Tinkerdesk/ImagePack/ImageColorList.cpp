#include "Tinkerdesk/ImagePack/ImageColorList.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <variant>

#include "Tinkerdesk/ImagePack/ImagePaletteText.h"
#include "TinkerdeskKit/DataPack/PlistBinaryWriter.h"

namespace tinkerdesk::ImageColorList {

namespace {

namespace Writer = PlistBinaryWriter;

// A keyed archive needs two kinds of object that a JSON value cannot carry
// (references between archived objects, and data), so the archive is laid
// out here as a flat object table and written with the property list
// writer's own encodings.
struct UID {
    std::uint32_t index;
};
struct Data {
    std::string bytes;
};
struct Array {
    std::vector<std::size_t> members;
};
struct Dict {
    std::vector<std::pair<std::size_t, std::size_t>> entries;
};
using Object = std::variant<std::string, std::int64_t, UID, Data, Array, Dict>;

class Table {
public:
    std::size_t add(Object object) {
        objects_.push_back(std::move(object));
        return objects_.size() - 1;
    }
    std::size_t string(std::string text) { return add(std::move(text)); }
    std::size_t integer(std::int64_t value) { return add(value); }
    std::size_t uid(std::size_t index) { return add(UID{static_cast<std::uint32_t>(index)}); }
    std::size_t dict(std::vector<std::pair<std::string, std::size_t>> entries) {
        Dict dict;
        for (auto& [key, value] : entries) dict.entries.emplace_back(string(std::move(key)), value);
        return add(std::move(dict));
    }
    Object& at(std::size_t index) { return objects_[index]; }

    Bytes write(std::size_t top) const {
        Bytes out = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
        const unsigned refWidth = widthFor(objects_.size());
        std::vector<std::uint64_t> offsets;
        offsets.reserve(objects_.size());
        for (const Object& object : objects_) {
            offsets.push_back(out.size());
            std::visit([&](const auto& value) { encode(out, value, refWidth); }, object);
        }
        const std::uint64_t tableOffset = out.size();
        const unsigned offsetWidth = widthFor(tableOffset);
        for (std::uint64_t offset : offsets) Writer::bigEndian(out, offset, offsetWidth);
        for (int k = 0; k < 6; ++k) out.push_back(0);
        out.push_back(static_cast<Byte>(offsetWidth));
        out.push_back(static_cast<Byte>(refWidth));
        Writer::bigEndian(out, objects_.size(), 8);
        Writer::bigEndian(out, top, 8);
        Writer::bigEndian(out, tableOffset, 8);
        return out;
    }

private:
    static unsigned widthFor(std::uint64_t value) {
        if (value <= 0xFF) return 1;
        if (value <= 0xFFFF) return 2;
        if (value <= 0xFFFF'FFFF) return 4;
        return 8;
    }
    static void encode(Bytes& out, const std::string& text, unsigned) { Writer::stringBytes(out, text); }
    static void encode(Bytes& out, std::int64_t value, unsigned) { Writer::intBytes(out, value); }
    static void encode(Bytes& out, const UID& uid, unsigned) {
        const unsigned width = widthFor(uid.index);
        out.push_back(static_cast<Byte>(0x80 | (width - 1)));
        Writer::bigEndian(out, uid.index, width);
    }
    static void encode(Bytes& out, const Data& data, unsigned) {
        Writer::marker(out, 0x4, data.bytes.size());
        out.insert(out.end(), data.bytes.begin(), data.bytes.end());
    }
    static void encode(Bytes& out, const Array& array, unsigned refWidth) {
        Writer::marker(out, 0xA, array.members.size());
        for (std::size_t member : array.members) Writer::bigEndian(out, member, refWidth);
    }
    static void encode(Bytes& out, const Dict& dict, unsigned refWidth) {
        Writer::marker(out, 0xD, dict.entries.size());
        for (const auto& entry : dict.entries) Writer::bigEndian(out, entry.first, refWidth);
        for (const auto& entry : dict.entries) Writer::bigEndian(out, entry.second, refWidth);
    }

    std::vector<Object> objects_;
};

// A channel as the colour panel writes it: a C-locale decimal with up to
// seven significant digits.
std::string component(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}

// The archive's own object list ($objects) and how its entries refer to one
// another: by their position in that list.
class Archive {
public:
    explicit Archive(Table& table) : table_(table), list_(table.add(Array{})) { append(table_.string("$null")); }

    std::size_t list() const { return list_; }
    // Adds an archived object; its position in $objects.
    std::size_t append(std::size_t object) {
        std::get<Array>(table_.at(list_)).members.push_back(object);
        return count_++;
    }
    std::size_t ref(std::size_t position) { return table_.uid(position); }
    std::size_t archivedClass(const std::string& name) {
        Array classes;
        classes.members = {table_.string(name), table_.string("NSObject")};
        return append(table_.dict({{"$classname", table_.string(name)}, {"$classes", table_.add(std::move(classes))}}));
    }
    std::size_t archivedString(const std::string& text) { return append(table_.string(text)); }
    // An NSArray of archived objects; reserves its place before its members.
    std::size_t archivedArray(const std::vector<std::size_t>& positions, std::size_t arrayClass) {
        Array members;
        for (std::size_t position : positions) members.members.push_back(ref(position));
        return append(table_.dict({{"NS.objects", table_.add(std::move(members))}, {"$class", ref(arrayClass)}}));
    }

    Table& table() { return table_; }

private:
    Table& table_;
    std::size_t list_;
    std::size_t count_ = 0;
};

}  // namespace

Bytes archive(const QString& name, const std::vector<ImagePaletteColor>& colors) {
    Table table;
    Archive archive(table);
    // The root comes first in $objects, at position 1, as archivers place it.
    const std::size_t rootObject = table.add(Dict{});
    const std::size_t root = archive.append(rootObject);

    const std::size_t arrayClass = archive.archivedClass("NSArray");
    const std::size_t colorClass = archive.archivedClass("NSColor");
    const std::size_t spaceClass = archive.archivedClass("NSColorSpace");
    const std::size_t srgb = archive.append(table.dict({{"NSID", table.integer(7)}, {"$class", archive.ref(spaceClass)}}));

    std::vector<std::size_t> keys;
    std::vector<std::size_t> values;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const ImagePaletteColor& color = colors[i];
        keys.push_back(archive.archivedString(
            ImagePaletteText::colorListKey(static_cast<int>(i + 1), color).toStdString()));
        const std::string rgb =
            component(color.red / 255.0) + " " + component(color.green / 255.0) + " " + component(color.blue / 255.0);
        values.push_back(archive.append(table.dict({
            {"NSColorSpace", table.integer(1)},
            {"NSRGB", table.add(Data{rgb + std::string(1, '\0')})},
            {"NSComponents", table.add(Data{rgb + " 1"})},
            {"NSCustomColorSpace", archive.ref(srgb)},
            {"$class", archive.ref(colorClass)},
        })));
    }
    const std::size_t nameString = archive.archivedString(name.toStdString());
    const std::size_t keyArray = archive.archivedArray(keys, arrayClass);
    const std::size_t colorArray = archive.archivedArray(values, arrayClass);
    const std::size_t listClass = archive.archivedClass("NSColorList");

    Dict rootDict;
    rootDict.entries = {
        {table.string("NSName"), archive.ref(nameString)},
        {table.string("NSKeys"), archive.ref(keyArray)},
        {table.string("NSColors"), archive.ref(colorArray)},
        {table.string("$class"), archive.ref(listClass)},
    };
    table.at(rootObject) = std::move(rootDict);

    const std::size_t top = table.dict({
        {"$version", table.integer(100000)},
        {"$archiver", table.string("NSKeyedArchiver")},
        {"$top", table.dict({{"root", archive.ref(root)}})},
        {"$objects", archive.list()},
    });
    return table.write(top);
}

}  // namespace tinkerdesk::ImageColorList
