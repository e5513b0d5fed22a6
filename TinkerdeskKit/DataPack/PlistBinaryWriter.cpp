/*
 * Encodes a JSON value in two passes. flatten() first turns the tree into an ObjectList: scalars
 * are encoded at once into a byte store, while containers keep only the indexes of their children,
 * because the width of a reference depends on the final object count. encode() then computes the
 * exact output size, copies the scalars, writes the containers with references of the chosen
 * width, and adds the offset table and trailer. Both passes use the same object order, so an index
 * from flatten() is also the position in the offset table.
 */
#include "TinkerdeskKit/DataPack/PlistBinaryWriter.h"

#include <bit>
#include <charconv>
#include <cstring>

#include "TinkerdeskKit/DataPack/PlistDates.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk::PlistBinaryWriter {

namespace {

constexpr std::int64_t maxDepth = 200;

bool isASCII(std::string_view text) noexcept {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The integer a number text names when it has no fraction or exponent: a
// signed 64-bit value, or an unsigned one of 2^63 and above (which takes a
// 16-byte integer object).
struct IntegerText {
    bool isUnsigned = false;
    std::int64_t value = 0;
    std::uint64_t unsignedValue = 0;
};

// Returns nothing for texts that must be written as a real: those with a fraction or exponent and
// those outside the integer ranges. 18446744073709551615 is still an unsigned integer, while
// 18446744073709551616 is not.
std::optional<IntegerText> integerOf(std::string_view text) {
    if (text.empty() || text.find_first_of(".eE") != std::string_view::npos) return std::nullopt;
    std::string_view digits = text;
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (digits[0] == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    IntegerText result;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result.value);
    if (error == std::errc() && end == digits.data() + digits.size()) return result;
    // A negative text that failed the signed parse is below -2^63 and has no unsigned reading.
    if (digits[0] == '-' || digits[0] == '+') return std::nullopt;
    const auto [uend, uerror] = std::from_chars(digits.data(), digits.data() + digits.size(), result.unsignedValue);
    if (uerror != std::errc() || uend != digits.data() + digits.size()) return std::nullopt;
    result.isUnsigned = true;
    return result;
}

void appendReal(Bytes& out, double value) {
    out.push_back(0x23);
    bigEndian(out, std::bit_cast<std::uint64_t>(value), 8);
}

// Registers the bytes appended to scalarBytes since start as one object and returns its index.
// Call it after the encoding is complete and before anything else is appended, or the recorded
// length would be wrong.
std::uint64_t appendScalar(ObjectList& list, std::uint64_t start) {
    list.objects.push_back({start, static_cast<std::uint32_t>(list.scalarBytes.size() - start), Obj::Kind::scalar});
    return list.objects.size() - 1;
}

// The objects a value flattens to (keys included, nulls not) and the
// references its containers hold, for reserving the lists exactly. Below the
// depth flatten refuses, nothing is counted.
void countObjects(const JSONValue& value, std::int64_t depth, std::size_t& objects, std::size_t& references) {
    // This must skip the same values as flatten(), or the reserved sizes would no longer match.
    if (value.isNull() || depth >= maxDepth) return;
    ++objects;
    if (value.isArray()) {
        for (const JSONValue& element : value.elements()) {
            if (!element.isNull()) ++references;
            countObjects(element, depth + 1, objects, references);
        }
    } else if (value.isObject()) {
        for (const JSONMember& member : value.members()) {
            if (member.value.isNull()) continue;
            // The extra object is the member's key, and the two references are the key's and the
            // value's.
            ++objects;
            references += 2;
            countObjects(member.value, depth + 1, objects, references);
        }
    }
}

}  // namespace

void bigEndian(Bytes& out, std::uint64_t value, unsigned width) {
    for (unsigned k = width; k > 0; --k) out.push_back(static_cast<Byte>(value >> (8 * (k - 1))));
}

void intBytes(Bytes& out, std::int64_t value) {
    if (value >= 0 && value <= 0xFF) {
        out.push_back(0x10);
        bigEndian(out, static_cast<std::uint64_t>(value), 1);
    } else if (value >= 0 && value <= 0xFFFF) {
        out.push_back(0x11);
        bigEndian(out, static_cast<std::uint64_t>(value), 2);
    } else if (value >= 0 && value <= 0xFFFF'FFFF) {
        out.push_back(0x12);
        bigEndian(out, static_cast<std::uint64_t>(value), 4);
    } else {
        // Negative numbers need the full 8 bytes because the shorter forms are read as unsigned.
        // So 200 becomes 10 C8, 300 becomes 11 01 2C, and -1 becomes 13 followed by eight FF
        // bytes.
        out.push_back(0x13);
        bigEndian(out, static_cast<std::uint64_t>(value), 8);
    }
}

void marker(Bytes& out, std::uint8_t high, std::uint64_t count) {
    // A nibble of 15 is reserved to announce a separate count, so 14 is the largest count held in
    // the marker. An ASCII string of 14 bytes starts with 5E, one of 15 bytes with 5F 10 0F.
    if (count <= 14) {
        out.push_back(static_cast<Byte>(high << 4 | count));
        return;
    }
    out.push_back(static_cast<Byte>(high << 4 | 0x0F));
    intBytes(out, static_cast<std::int64_t>(count));
}

void stringBytes(Bytes& out, std::string_view text) {
    if (isASCII(text)) {
        marker(out, 0x5, text.size());
        out.insert(out.end(), text.begin(), text.end());
        return;
    }
    std::vector<char16_t> units;
    // UTF-16 never needs more units than UTF-8 needs bytes, so this reservation is enough.
    units.reserve(text.size());
    for (std::size_t k = 0; k < text.size();) {
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, k);
        k += d.length;
        // Scalars past the 16-bit range are split into a surrogate pair. For U+1F600, v is 0xF600,
        // which gives D83D and DE00.
        if (d.scalar >= 0x10000) {
            const char32_t v = d.scalar - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(d.scalar));
        }
    }
    // The count is in UTF-16 units, not bytes or characters, and is known only after the
    // conversion.
    marker(out, 0x6, units.size());
    for (const char16_t unit : units) bigEndian(out, unit, 2);
}

std::int64_t flatten(const JSONValue& value, std::int64_t depth, std::int64_t& dropped, ObjectList& list,
                     bool detectDates) {
    // The limit matches the reader's: depths 0 to 199 are accepted. It also bounds the recursion.
    if (depth >= maxDepth) throw SourceError{"Nesting is deeper than 200 levels", 1, 1};
    Bytes& bytes = list.scalarBytes;
    const std::uint64_t start = bytes.size();
    switch (value.kind()) {
        // A null adds no object, and -1 tells the array case to leave out the reference.
        case JSONValueKind::null: ++dropped; return -1;
        case JSONValueKind::boolean:
            bytes.push_back(*value.boolValue() ? 0x09 : 0x08);
            return static_cast<std::int64_t>(appendScalar(list, start));
        case JSONValueKind::number: {
            const std::string_view text = value.text();
            if (const auto integer = integerOf(text)) {
                if (!integer->isUnsigned) {
                    intBytes(bytes, integer->value);
                } else {
                    // 2^63 to 2^64 − 1: a 16-byte integer whose high half is zero.
                    bytes.push_back(0x14);
                    bigEndian(bytes, 0, 8);
                    bigEndian(bytes, integer->unsignedValue, 8);
                }
            } else {
                // Reached for fractions, exponents and integers beyond the 64-bit ranges, which
                // may lose precision as doubles. A text that parseDouble gives no value for is
                // written as 0.
                appendReal(bytes, Numbers::parseDouble(text).value_or(0.0));
            }
            return static_cast<std::int64_t>(appendScalar(list, start));
        }
        case JSONValueKind::string: {
            const std::string_view text = value.text();
            if (detectDates) {
                if (const auto date = PlistJSONConverter::detectDate(text)) {
                    // Binary dates count from 2001. For 2024-01-15T10:30:00Z this is 1705314600 -
                    // 978307200 = 727007400.
                    const auto seconds = date->time_since_epoch().count() - PlistJSONConverter::referenceDateUnixSeconds;
                    bytes.push_back(0x33);
                    bigEndian(bytes, std::bit_cast<std::uint64_t>(static_cast<double>(seconds)), 8);
                    return static_cast<std::int64_t>(appendScalar(list, start));
                }
            }
            stringBytes(bytes, text);
            return static_cast<std::int64_t>(appendScalar(list, start));
        }
        case JSONValueKind::array: {
            const std::uint64_t index = list.objects.size();
            // The slot is taken before the children are flattened, which puts a container ahead of
            // its contents and makes the top value object 0.
            list.objects.push_back({0, 0, Obj::Kind::array});
            // Child indexes are gathered locally because nested containers append their own runs
            // to list.indexes during the loop. Each container's run must be contiguous there.
            std::vector<std::uint32_t> children;
            children.reserve(value.childCount());
            for (const JSONValue& element : value.elements()) {
                const std::int64_t child = flatten(element, depth + 1, dropped, list, detectDates);
                if (child >= 0) children.push_back(static_cast<std::uint32_t>(child));
            }
            // The slot is addressed by index because the recursive calls add to list.objects and
            // may move its storage. start is the position at which the run is about to be
            // inserted.
            list.objects[index] = {list.indexes.size(), static_cast<std::uint32_t>(children.size()), Obj::Kind::array};
            list.indexes.insert(list.indexes.end(), children.begin(), children.end());
            return static_cast<std::int64_t>(index);
        }
        case JSONValueKind::object: {
            const std::uint64_t index = list.objects.size();
            list.objects.push_back({0, 0, Obj::Kind::dict});
            std::vector<std::uint32_t> keys;
            std::vector<std::uint32_t> values;
            keys.reserve(value.childCount());
            values.reserve(value.childCount());
            for (const JSONMember& member : value.members()) {
                // Nulls are tested before the key is encoded; otherwise a dropped member would
                // leave an unused key object behind. It also means the flatten() call below cannot
                // return -1.
                if (member.value.isNull()) {
                    ++dropped;
                    continue;
                }
                const std::uint64_t keyStart = bytes.size();
                stringBytes(bytes, member.key.view());
                keys.push_back(static_cast<std::uint32_t>(appendScalar(list, keyStart)));
                values.push_back(static_cast<std::uint32_t>(flatten(member.value, depth + 1, dropped, list, detectDates)));
            }
            // count is the number of pairs, so the run in list.indexes is twice as long: all keys,
            // then all values in the same order.
            list.objects[index] = {list.indexes.size(), static_cast<std::uint32_t>(keys.size()), Obj::Kind::dict};
            list.indexes.insert(list.indexes.end(), keys.begin(), keys.end());
            list.indexes.insert(list.indexes.end(), values.begin(), values.end());
            return static_cast<std::int64_t>(index);
        }
    }
    return -1;
}

// For the array [true] the objects are the array and the boolean. The output is the 8-byte header,
// A1 01, 09, the offsets 8 and 10, and the trailer; the table starts at 11 and the whole takes 11
// + 2 + 32 = 45 bytes.
Bytes encode(const JSONValue& value, bool detectDates, std::int64_t& dropped) {
    if (value.isNull()) throw SourceError{"A plist can't be just null", 1, 1};
    ObjectList list;
    {
        std::size_t objects = 0, references = 0;
        countObjects(value, 0, objects, references);
        list.objects.reserve(objects);
        list.indexes.reserve(references);
    }
    flatten(value, 0, dropped, list, detectDates);

    const std::uint64_t count = list.objects.size();
    // The width follows from the object count: 255 objects use 1-byte references, 256 use 2-byte
    // ones.
    const unsigned referenceSize = count < 256 ? 1 : count < 65536 ? 2 : 4;
    // The list's exact size first, so that it is written through a pointer
    // into room made once: a container's marker (with its count as an
    // integer object past 14) and references, every scalar's bytes, the
    // offset table and the trailer.
    const auto markerSize = [](std::uint64_t n) -> std::size_t {
        if (n <= 14) return 1;
        return 2 + (n <= 0xFF ? 1 : n <= 0xFFFF ? 2 : n <= 0xFFFF'FFFF ? 4 : 8);
    };
    std::uint64_t table = 8 + list.scalarBytes.size();
    for (const Obj& object : list.objects) {
        if (object.kind == Obj::Kind::scalar) continue;
        const std::uint64_t references = object.kind == Obj::Kind::dict ? 2 * std::uint64_t{object.count} : object.count;
        table += markerSize(object.count) + references * referenceSize;
    }
    // Every object lies before the table, so a width that can hold the table's position can hold
    // any object's offset.
    const unsigned offsetSize = table < 256 ? 1 : table < 65536 ? 2 : table < (std::uint64_t{1} << 32) ? 4 : 8;
    Bytes out(table + count * offsetSize + 32);
    Byte* p = out.data();
    const auto put = [&p](std::uint64_t value, unsigned width) {
        for (unsigned k = width; k > 0; --k) *p++ = static_cast<Byte>(value >> (8 * (k - 1)));
    };
    std::memcpy(p, "bplist00", 8);
    p += 8;

    // Each object's offset replaces its start once it is written, so that no
    // second list of them is kept.
    const Byte* const scalars = list.scalarBytes.data();
    // Until an object is written, start is a position in the byte store or the index store. It is
    // therefore read for the copy first and replaced by the output offset last.
    for (Obj& object : list.objects) {
        const auto offset = static_cast<std::uint64_t>(p - out.data());
        if (object.kind == Obj::Kind::scalar) {
            std::memcpy(p, scalars + object.start, object.count);
            p += object.count;
            object.start = offset;
            continue;
        }
        const bool dict = object.kind == Obj::Kind::dict;
        const std::uint8_t high = dict ? 0xD : 0xA;
        const std::uint64_t n = object.count;
        if (n <= 14) {
            *p++ = static_cast<Byte>(high << 4 | n);
        } else {
            *p++ = static_cast<Byte>(high << 4 | 0x0F);
            // The integer marker holds the power of two of the width, which is its number of
            // trailing zero bits. A count of 300 has width 2, giving 11 and then 01 2C.
            const unsigned width = n <= 0xFF ? 1 : n <= 0xFFFF ? 2 : n <= 0xFFFF'FFFF ? 4 : 8;
            *p++ = static_cast<Byte>(0x10 | std::countr_zero(width));
            put(n, width);
        }
        const std::uint64_t references = dict ? 2 * n : n;
        const std::uint32_t* index = list.indexes.data() + object.start;
        for (std::uint64_t k = 0; k < references; ++k) put(index[k], referenceSize);
        object.start = offset;
    }

    // The table must follow object order, since a reference is an index into it.
    for (const Obj& object : list.objects) put(object.start, offsetSize);
    // The trailer starts with six zero bytes, so the two width bytes land at positions 6 and 7,
    // where the reader looks for them. The object count, the top object's index and the table
    // position follow, 8 bytes each.
    std::memset(p, 0, 6);
    p += 6;
    *p++ = static_cast<Byte>(offsetSize);
    *p++ = static_cast<Byte>(referenceSize);
    put(count, 8);
    // The top object is number 0 because flatten() registers a container before its contents and a
    // lone scalar is the only object.
    put(0, 8);
    put(table, 8);
    return out;
}

}  // namespace tinkerdesk::PlistBinaryWriter
