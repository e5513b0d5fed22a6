/*
 * Lays out a palette as a keyed archive and writes it as the bytes of a binary property list.
 * archive() first collects the objects in a Table, where they refer to one another by table index,
 * and Archive keeps one array of that table, $objects. Two numberings therefore run side by side:
 * table indexes, and positions in $objects, which ref() wraps in UID objects. Nothing is encoded
 * until write() at the end, so an object can be filled in after others already refer to it.
 */
#include "Tinkerdesk/ImagePack/ImageColorList.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "Tinkerdesk/ImagePack/ImagePaletteText.h"
#include "TinkerdeskKit/DataPack/PlistBinaryWriter.h"

namespace tinkerdesk::ImageColorList {

namespace {

namespace Writer = PlistBinaryWriter;

// A keyed archive needs two kinds of object that a JSON value cannot carry
// (references between archived objects, and data), so the archive is laid
// out here as a flat object table and written with the property list
// writer's own encodings.
struct Object {
    enum class Kind : std::uint8_t { text, integer, uid, data, array, dict };
    Kind kind = Kind::text;
    std::string bytes;  // a text's UTF-8 or a data's bytes
    std::int64_t number = 0;  // an integer, or a UID's index
    std::vector<std::size_t> members;  // an array's members, a dict's keys then values
};
struct Dict {
    std::vector<std::pair<std::size_t, std::size_t>> entries;
};

// An object's index in objects_ is also its number in the written file, so objects are appended
// and never moved or removed. References may point forwards or backwards, since readers find an
// object through the offset table.
class Table {
public:
    std::size_t add(Object object) {
        objects_.push_back(std::move(object));
        return objects_.size() - 1;
    }
    std::size_t string(std::string text) { return add({Object::Kind::text, std::move(text), 0, {}}); }
    std::size_t integer(std::int64_t value) { return add({Object::Kind::integer, {}, value, {}}); }
    std::size_t uid(std::size_t index) { return add({Object::Kind::uid, {}, static_cast<std::int64_t>(index), {}}); }
    std::size_t data(std::string bytes) { return add({Object::Kind::data, std::move(bytes), 0, {}}); }
    std::size_t array(std::vector<std::size_t> members = {}) {
        return add({Object::Kind::array, {}, 0, std::move(members)});
    }
    std::size_t dict(const Dict& dict) { return add(dictObject(dict)); }
    // Fills a dictionary whose place was taken before its entries existed.
    void setDict(std::size_t index, const Dict& dict) { objects_[index] = dictObject(dict); }
    std::size_t dict(std::vector<std::pair<std::string, std::size_t>> entries) {
        Dict made;
        for (auto& [key, value] : entries) made.entries.emplace_back(string(std::move(key)), value);
        return dict(made);
    }
    // The reference lasts until the next add(), which may move the vector's storage.
    Object& at(std::size_t index) { return objects_[index]; }

    Bytes write(std::size_t top) const {
        Bytes out = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
        // One width serves every reference, chosen from the object count: 200 objects take 1 byte
        // each, 300 take 2.
        const unsigned refWidth = widthFor(objects_.size());
        std::vector<std::uint64_t> offsets;
        offsets.reserve(objects_.size());
        for (const Object& object : objects_) {
            offsets.push_back(out.size());
            encode(out, object, refWidth);
        }
        const std::uint64_t tableOffset = out.size();
        // Each offset lies before the table, so a width that holds the table's own offset holds
        // them all: with the table at 1500, 2 bytes.
        const unsigned offsetWidth = widthFor(tableOffset);
        for (std::uint64_t offset : offsets) Writer::bigEndian(out, offset, offsetWidth);
        // The trailer is a fixed 32 bytes that readers locate from the end of the file: six zeros,
        // the two widths, then object count, top object and table offset at 8 bytes each.
        for (int k = 0; k < 6; ++k) out.push_back(0);
        out.push_back(static_cast<Byte>(offsetWidth));
        out.push_back(static_cast<Byte>(refWidth));
        Writer::bigEndian(out, objects_.size(), 8);
        Writer::bigEndian(out, top, 8);
        Writer::bigEndian(out, tableOffset, 8);
        return out;
    }

private:
    static Object dictObject(const Dict& dict) {
        Object object{Object::Kind::dict, {}, 0, {}};
        // The format wants all keys before all values: a:1, b:2 becomes a, b, 1, 2, with both
        // halves in the same order.
        for (const auto& entry : dict.entries) object.members.push_back(entry.first);
        for (const auto& entry : dict.entries) object.members.push_back(entry.second);
        return object;
    }
    static unsigned widthFor(std::uint64_t value) {
        if (value <= 0xFF) return 1;
        if (value <= 0xFFFF) return 2;
        if (value <= 0xFFFF'FFFF) return 4;
        return 8;
    }
    static void encode(Bytes& out, const Object& object, unsigned refWidth) {
        switch (object.kind) {
            case Object::Kind::text: Writer::stringBytes(out, object.bytes); return;
            case Object::Kind::integer: Writer::intBytes(out, object.number); return;
            case Object::Kind::uid: {
                const auto index = static_cast<std::uint64_t>(object.number);
                const unsigned width = widthFor(index);
                // The low bits hold the byte count less one: position 5 gives 80 05, position 300
                // gives 81 01 2C.
                out.push_back(static_cast<Byte>(0x80 | (width - 1)));
                Writer::bigEndian(out, index, width);
                return;
            }
            case Object::Kind::data:
                Writer::marker(out, 0x4, object.bytes.size());
                out.insert(out.end(), object.bytes.begin(), object.bytes.end());
                return;
            case Object::Kind::array:
                Writer::marker(out, 0xA, object.members.size());
                for (std::size_t member : object.members) Writer::bigEndian(out, member, refWidth);
                return;
            case Object::Kind::dict:
                Writer::marker(out, 0xD, object.members.size() / 2);
                for (std::size_t member : object.members) Writer::bigEndian(out, member, refWidth);
                return;
        }
    }

    std::vector<Object> objects_;
};

// A channel as the colour panel writes it: a C-locale decimal with up to
// seven significant digits.
std::string component(double value) {
    // General format drops trailing zeros, so 1.0 gives "1" and 26 / 255 gives "0.1019608". The
    // buffer gets no closing NUL, so the end is taken from result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}

// The archive's own object list ($objects) and how its entries refer to one
// another: by their position in that list.
class Archive {
public:
    // Position 0 must be "$null", the entry a keyed archive uses for nil, so real objects start at
    // 1.
    explicit Archive(Table& table) : table_(table), list_(table.array()) { append(table_.string("$null")); }

    std::size_t list() const { return list_; }
    // Adds an archived object; its position in $objects.
    std::size_t append(std::size_t object) {
        // The argument is a table index, the return value a position in $objects. Only the
        // position fits ref(); mixing the two would point at an unrelated object.
        table_.at(list_).members.push_back(object);
        return count_++;
    }
    std::size_t ref(std::size_t position) { return table_.uid(position); }
    std::size_t archivedClass(const std::string& name) {
        const std::size_t classes = table_.array({table_.string(name), table_.string("NSObject")});
        return append(table_.dict({{"$classname", table_.string(name)}, {"$classes", classes}}));
    }
    std::size_t archivedString(const std::string& text) { return append(table_.string(text)); }
    // An NSArray of archived objects; reserves its place before its members.
    std::size_t archivedArray(const std::vector<std::size_t>& positions, std::size_t arrayClass) {
        // The members must already be in $objects. Each position becomes its own UID object, and
        // no positions give an empty NS.objects array.
        std::vector<std::size_t> members;
        for (std::size_t position : positions) members.push_back(ref(position));
        const std::size_t objects = table_.array(std::move(members));
        return append(table_.dict({{"NS.objects", objects}, {"$class", ref(arrayClass)}}));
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
    const std::size_t rootObject = table.add({Object::Kind::dict, {}, 0, {}});
    const std::size_t root = archive.append(rootObject);

    const std::size_t arrayClass = archive.archivedClass("NSArray");
    const std::size_t colorClass = archive.archivedClass("NSColor");
    const std::size_t spaceClass = archive.archivedClass("NSColorSpace");
    const std::size_t srgb = archive.append(table.dict({{"NSID", table.integer(7)}, {"$class", archive.ref(spaceClass)}}));

    std::vector<std::size_t> keys;
    std::vector<std::size_t> values;
    // Each colour appends its key and then its colour object: the first pair sits at positions 6
    // and 7, the second at 8 and 9. keys and values must grow together, since the list pairs them
    // by order.
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const ImagePaletteColor& color = colors[i];
        keys.push_back(archive.archivedString(
            ImagePaletteText::colorListKey(static_cast<int>(i + 1), color).toStdString()));
        // #1A2B3C gives "0.1019608 0.1686275 0.2352941", used twice below: once with a closing
        // NUL, once with an alpha of 1.
        const std::string rgb =
            component(color.red / 255.0) + " " + component(color.green / 255.0) + " " + component(color.blue / 255.0);
        values.push_back(archive.append(table.dict({
            {"NSColorSpace", table.integer(1)},
            {"NSRGB", table.data(rgb + std::string(1, '\0'))},
            {"NSComponents", table.data(rgb + " 1")},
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
    // The root refers to positions known only now, so the empty dictionary added at the start is
    // replaced in place; its table index and its position 1 stay as they were.
    table.setDict(rootObject, rootDict);

    // $objects is linked directly by table index, while $top names the root by a UID, here 1, to
    // be looked up in that array.
    const std::size_t top = table.dict({
        {"$version", table.integer(100000)},
        {"$archiver", table.string("NSKeyedArchiver")},
        {"$top", table.dict({{"root", archive.ref(root)}})},
        {"$objects", archive.list()},
    });
    return table.write(top);
}

}  // namespace tinkerdesk::ImageColorList
