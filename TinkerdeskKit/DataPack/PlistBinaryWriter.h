#pragma once
// Writes a JSON value as an Apple binary property list ("bplist00"). Nulls are
// left out and counted (property lists have none), date-like strings can be
// written as dates, every value is its own object (equal values are not
// shared), and references and offsets take the narrowest width that fits.

#include <cstdint>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::PlistBinaryWriter {

// One object of the output, in pre-order (a container before its contents).
// A scalar's encoding lives in the writer's byte store; a container's child
// indexes (a dictionary's keys, then its values) in its index store.
struct Obj {
    enum class Kind : std::uint8_t { scalar, array, dict };
    // Into the byte store (scalar) or the index store (containers); once the
    // object is written, its offset in the list.
    std::uint64_t start = 0;
    std::uint32_t count = 0;  // bytes (scalar) or members (containers)
    Kind kind = Kind::scalar;
};

struct ObjectList {
    std::vector<Obj> objects;
    Bytes scalarBytes;
    std::vector<std::uint32_t> indexes;
};

// The bytes of the property list; throws SourceError ("A plist can't be just
// null") for a null top value. dropped grows by one per null left out.
Bytes encode(const JSONValue& value, bool detectDates, std::int64_t& dropped);

// Appends the objects of one value; its index, or -1 for a null.
std::int64_t flatten(const JSONValue& value, std::int64_t depth, std::int64_t& dropped, ObjectList& objects,
                     bool detectDates);

// A marker byte of the high nibble with the count, or 0xN F and the count as
// an integer object.
void marker(Bytes& out, std::uint8_t high, std::uint64_t count);
// An integer object: 1, 2 or 4 bytes for 0 to 2^32 − 1, else 8 bytes (two's
// complement for negative values).
void intBytes(Bytes& out, std::int64_t value);
// An ASCII string object, or a UTF-16 one when the text is not all ASCII.
void stringBytes(Bytes& out, std::string_view text);
// The value's lowest `width` bytes, most significant first.
void bigEndian(Bytes& out, std::uint64_t value, unsigned width);

}  // namespace tinkerdesk::PlistBinaryWriter
