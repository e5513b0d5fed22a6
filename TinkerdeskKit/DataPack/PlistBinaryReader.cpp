/*
 * Decodes a binary property list by following object references from the top object named in the
 * trailer. read() checks the trailer, loads the offset table and sizes the per-object tables, and
 * every later lookup depends on these. readObject() decides from an object's height_ entry whether
 * to decode it, refuse it as a cycle or hand out the stored value. decode() handles scalars itself
 * and passes containers to readContainer(), which calls readObject() for each child, so depth,
 * cycle and budget checks apply at every step.
 */
#include "TinkerdeskKit/DataPack/PlistBinaryReader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "TinkerdeskKit/DataPack/PlistDates.h"
#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

namespace {

// 16-byte integers of the format are two's complement over all 128 bits.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

constexpr std::uint64_t trailerSize = 32;
constexpr std::uint64_t pollEveryObjects = 4096;

[[noreturn]] void fail(const char* what) { throw SourceError{std::string("Binary plist: ") + what, 1, 1}; }

// Decimal text of a 128-bit two's-complement integer.
std::string int128Text(Int128 value) {
    // The negation is done on the unsigned type because the lowest value, -2^127, has no positive
    // counterpart in Int128. The longest result is 39 digits and a sign, which fits the 48-byte
    // buffer filled from its end.
    const bool negative = value < 0;
    UInt128 magnitude = negative ? -static_cast<UInt128>(value) : static_cast<UInt128>(value);
    char buffer[48];
    char* end = buffer + sizeof buffer;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) *--p = '-';
    return std::string(p, end);
}

// Performs no bounds check, so callers must have proved that size bytes are present. Sizes above 8
// would shift the leading bytes out of the result.
std::uint64_t bigEndian(const Byte* p, std::size_t size) noexcept {
    std::uint64_t value = 0;
    for (std::size_t k = 0; k < size; ++k) value = (value << 8) | p[k];
    return value;
}

// JSON has no number form for infinities or NaN, so those become strings holding the same kind of
// text.
JSONValue realValue(double value) {
    if (std::isfinite(value)) return JSONValue::number(Numbers::shortestText(value));
    return JSONValue::string(Numbers::shortestText(value));
}

void appendUTF16(std::string& out, const Byte* p, std::uint64_t units) {
    // Three bytes per unit is enough: a single unit takes at most 3 bytes in UTF-8, and a
    // surrogate pair takes 4 for its two units.
    out.reserve(out.size() + units * 3);
    for (std::uint64_t k = 0; k < units; ++k) {
        const char32_t unit = static_cast<char32_t>(p[2 * k] << 8 | p[2 * k + 1]);
        // A high surrogate is joined only with a low one directly after it, and the test on k + 1
        // keeps the look-ahead inside the text. For D83D DE00 the sum is 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. The extra ++k skips the second half, which would otherwise be appended
        // again on its own.
        if (unit >= 0xD800 && unit <= 0xDBFF && k + 1 < units) {
            const char32_t next = static_cast<char32_t>(p[2 * k + 2] << 8 | p[2 * k + 3]);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                Unicode::appendUTF8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++k;
                continue;
            }
        }
        // An unpaired surrogate becomes U+FFFD (appendUTF8 replaces it).
        Unicode::appendUTF8(out, unit);
    }
}

}  // namespace

std::uint64_t PlistBinaryReader::readUInt(std::uint64_t at, std::uint64_t size) const {
    // The order matters: at is compared with the size first, so the subtraction that follows
    // cannot wrap.
    if (size < 1 || size > 8 || at > bytes.size() || size > bytes.size() - at) fail("truncated data");
    const std::uint64_t value = bigEndian(bytes.data() + at, size);
    // Only an 8-byte value can reach 2^63. Refusing those leaves headroom for the additions
    // callers make to the result, and lets it be cast to a signed 64-bit integer unchanged.
    if (size == 8 && (value >> 63) != 0) fail("offset out of range");
    return value;
}

std::pair<std::uint64_t, std::uint64_t> PlistBinaryReader::readLength(std::uint8_t marker, std::uint64_t at) const {
    const std::uint64_t n = marker & 0x0F;
    if (n < 15) return {n, at + 1};
    // A low nibble of 15 means the byte after the marker must be an integer marker, 0x1N, whose
    // length takes 2^N bytes. For 5F 10 14 at position 8 the width is 1, so the result is count 20
    // with content from position 11. Widths above 8 are refused by readUInt.
    if (at + 1 >= bytes.size() || (bytes[at + 1] & 0xF0) != 0x10) fail("bad length marker");
    const std::uint64_t width = std::uint64_t{1} << (bytes[at + 1] & 0x0F);
    return {readUInt(at + 2, width), at + 2 + width};
}

JSONValue PlistBinaryReader::read() {
    const std::uint64_t length = bytes.size();
    // 40 bytes are the 8-byte header plus the 32-byte trailer, so the trailer reads below stay in
    // range. Seven header bytes are compared; the eighth is not examined.
    if (length < 40 || std::memcmp(bytes.data(), "bplist0", 7) != 0) fail("missing bplist00 header");
    const std::uint64_t trailer = length - trailerSize;
    const std::uint64_t offsetSize = bytes[trailer + 6];
    referenceSize = bytes[trailer + 7];
    const std::uint64_t objectCount = readUInt(trailer + 8, 8);
    const std::uint64_t top = readUInt(trailer + 16, 8);
    const std::uint64_t table = readUInt(trailer + 24, 8);
    // Dividing instead of multiplying keeps a huge objectCount from overflowing; once the first
    // test holds, objectCount * offsetSize is known to fit. offsetSize is not validated until the
    // next statement, hence the max with 1 against division by zero.
    const bool tableFits = objectCount <= (length - trailerSize) / std::max<std::uint64_t>(offsetSize, 1) &&
                           table <= length - trailerSize - objectCount * offsetSize;
    if (offsetSize < 1 || offsetSize > 8 || referenceSize < 1 || referenceSize > 8 || objectCount < 1 ||
        objectCount > maxObjectCount || top >= objectCount || !tableFits)
        fail("corrupt trailer");

    // The trailer check has tied objectCount to the bytes present, so a short input cannot ask for
    // large tables. The offsets are only loaded here; decode() checks each one when its object is
    // reached.
    offsets.resize(objectCount);
    for (std::uint64_t k = 0; k < objectCount; ++k) offsets[k] = readUInt(table + k * offsetSize, offsetSize);
    decoded_.assign(objectCount, JSONValue());
    height_.assign(objectCount, notDecoded);
    size_.assign(objectCount, 0);
    return readObject(top, 0);
}

JSONValue PlistBinaryReader::readObject(std::uint64_t index, std::int64_t depth) {
    if (index >= offsets.size()) fail("object reference out of range");
    // Depth counts from 0, so 199 is the deepest level accepted.
    if (depth > maxDepth - 1) fail("nesting deeper than 200 levels");
    const std::uint8_t state = height_[index];
    // An object still marked as decoding is an ancestor on the current path, so meeting it again
    // means it contains itself.
    if (state == decoding) fail("object graph has a cycle");
    if (state == notDecoded) return decode(index, depth);
    // Already decoded: the shared value, unless its levels would reach past
    // the limit here or its repetitions past the budget.
    if (depth + state > maxDepth - 1) fail("nesting deeper than 200 levels");
    repeated_ += size_[index];
    if (repeated_ > sharedValueBudget)
        fail("objects shared by several references stand for more than 1000000 values");
    return decoded_[index];
}

JSONValue PlistBinaryReader::decode(std::uint64_t index, std::int64_t depth) {
    // The token is consulted on every 4096th decoded object, which keeps polling cheap. Shared
    // objects taken from decoded_ do not advance the counter.
    if (++steps_ % pollEveryObjects == 0 && token_ && token_->isCancelled()) throw DataPackCancelled{};
    const std::uint64_t at = offsets[index];
    if (at >= bytes.size()) fail("object offset out of range");
    const std::uint8_t marker = bytes[at];
    const std::uint64_t n = marker & 0x0F;
    const std::uint64_t available = bytes.size() - at - 1;  // bytes after the marker
    const Byte* content = bytes.data() + at + 1;

    JSONValue value;
    switch (marker >> 4) {
        case 0x0:
            if (marker == 0x00) value = JSONValue::null();
            else if (marker == 0x08) value = JSONValue::boolean(false);
            else if (marker == 0x09) value = JSONValue::boolean(true);
            else goto unsupported;
            break;
        case 0x1: {
            const std::uint64_t width = std::uint64_t{1} << n;
            // The low nibble is the power of two of the byte width, up to 2^15, so the width must
            // be checked before any content is read.
            if (width > available) fail("truncated integer");
            // Integers of 1, 2 and 4 bytes are unsigned: 10 FF is 255. The 8-byte form is signed,
            // so eight FF bytes give -1.
            if (n <= 2) {
                value = JSONValue::number(static_cast<std::int64_t>(bigEndian(content, width)));
            } else if (n == 3) {
                value = JSONValue::number(static_cast<std::int64_t>(bigEndian(content, 8)));
            } else if (n == 4) {
                const auto high = static_cast<UInt128>(bigEndian(content, 8));
                const auto low = static_cast<UInt128>(bigEndian(content + 8, 8));
                value = JSONValue::number(int128Text(static_cast<Int128>(high << 64 | low)));
            } else {
                // Wider integers are taken from their last 8 bytes, as an unsigned value.
                value = JSONValue::number(int128Text(bigEndian(content + width - 8, 8)));
            }
            break;
        }
        case 0x2: {
            const std::uint64_t width = std::uint64_t{1} << n;
            if (width > available) fail("truncated real");
            double real;
            if (n == 2) {
                real = static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(bigEndian(content, 4))));
            } else {
                // A real wider than 8 bytes is read from its last 8 bytes.
                const std::uint64_t take = std::min<std::uint64_t>(width, 8);
                real = std::bit_cast<double>(bigEndian(content + width - take, take));
            }
            value = realValue(real);
            break;
        }
        case 0x3: {
            // Dates exist in one form only, marker 0x33 with an 8-byte double. dateText() gives
            // nothing for values it cannot express, and those are refused too.
            if (marker != 0x33 || available < 8) fail("bad date");
            const auto text = PlistJSONConverter::dateText(std::bit_cast<double>(bigEndian(content, 8)));
            if (!text) fail("bad date");
            value = JSONValue::string(*text);
            break;
        }
        case 0x4:
        case 0x5:
        case 0x6: {
            const auto [count, start] = readLength(marker, at);
            const std::uint64_t room = start <= bytes.size() ? bytes.size() - start : 0;
            const Byte* p = bytes.data() + std::min<std::uint64_t>(start, bytes.size());
            if ((marker >> 4) == 0x4) {
                if (count > room) fail("truncated data");
                value = JSONValue::string(Base64Tool::encode(ByteView(p, count)));
            } else if ((marker >> 4) == 0x5) {
                if (count > room) fail("truncated string");
                const std::string_view text(reinterpret_cast<const char*>(p), count);
                value = Unicode::isValidUTF8(text) ? JSONValue::string(text) : JSONValue::string(Unicode::validUTF8(text));
            } else {
                // For UTF-16 the count is in 2-byte units; comparing with half the room avoids
                // doubling a huge count.
                if (count > room / 2) fail("truncated string");
                std::string text;
                appendUTF16(text, p, count);
                value = JSONValue::string(text);
            }
            break;
        }
        case 0x8: {
            // The low nibble holds the byte count less one, so 0x80 is followed by one byte.
            // Nibbles above 7 ask for more than 8 bytes and are refused by readUInt.
            const std::uint64_t uid = readUInt(at + 1, n + 1);
            value = JSONValue::object({JSONMember{JSONText("CF$UID"), JSONValue::number(Numbers::integerText(
                                                                          static_cast<std::int64_t>(uid)))}});
            break;
        }
        case 0xA:
        case 0xC:
        // Containers return directly because readContainer() has already stored their value,
        // height and size; falling through would overwrite these with those of a scalar.
        case 0xD: return readContainer(index, marker, at, depth);
        default: goto unsupported;
    }
    decoded_[index] = value;
    height_[index] = 0;
    size_[index] = 1;
    return value;

unsupported:
    char text[48];
    std::snprintf(text, sizeof text, "unsupported marker 0x%02X", marker);
    fail(text);
}

JSONValue PlistBinaryReader::readContainer(std::uint64_t index, std::uint8_t marker, std::uint64_t at,
                                           std::int64_t depth) {
    const bool dictionary = (marker >> 4) == 0xD;
    const auto [count, start] = readLength(marker, at);
    const std::uint64_t room = start <= bytes.size() ? bytes.size() - start : 0;
    const std::uint64_t perEntry = dictionary ? 2 * referenceSize : referenceSize;
    // Each entry needs one reference, or two in a dictionary. This check also bounds the reserve
    // calls below by the data's real length.
    if (count > room / perEntry) fail(dictionary ? "truncated dictionary" : "truncated array");

    // The mark must be set before any child is read, since it is what lets readObject() detect a
    // cycle.
    height_[index] = decoding;
    std::uint8_t height = 0;
    std::uint64_t size = 1;
    // Call only after readObject() has returned for the child, when its height and size are final.
    // The depth limit keeps heights at 199 or less, so they cannot collide with the two state
    // values 0xFE and 0xFF.
    const auto took = [&](std::uint64_t child) {
        height = std::max<std::uint8_t>(height, static_cast<std::uint8_t>(height_[child] + 1));
        size += size_[child];
    };
    JSONValue value;
    try {
        if (!dictionary) {
            JSONValue::Elements elements;
            elements.reserve(count);
            for (std::uint64_t k = 0; k < count; ++k) {
                const std::uint64_t child = readUInt(start + k * referenceSize, referenceSize);
                elements.push_back(readObject(child, depth + 1));
                took(child);
            }
            value = JSONValue::array(std::move(elements));
        } else {
            JSONValue::Members members;
            members.reserve(count);
            for (std::uint64_t k = 0; k < count; ++k) {
                const std::uint64_t keyIndex = readUInt(start + k * referenceSize, referenceSize);
                JSONValue key = readObject(keyIndex, depth + 1);
                if (!key.isString()) fail("dictionary key is not a string");
                took(keyIndex);
                // All key references come first, then all value references. With 3 entries and
                // 1-byte references, key 0 is at start and its value at start + 3.
                const std::uint64_t valueIndex = readUInt(start + (count + k) * referenceSize, referenceSize);
                JSONValue member = readObject(valueIndex, depth + 1);
                took(valueIndex);
                members.push_back(JSONMember{JSONText(key.text()), std::move(member)});
            }
            value = JSONValue::object(std::move(members));
        }
    } catch (...) {
        // Without this reset a later readObject() for the same index would report a cycle that
        // does not exist.
        height_[index] = notDecoded;
        throw;
    }
    decoded_[index] = value;
    height_[index] = height;
    // The clamp loses nothing that matters: a size this large is far above sharedValueBudget, so
    // any reuse is refused either way.
    size_[index] = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, std::numeric_limits<std::uint32_t>::max()));
    return value;
}

}  // namespace tinkerdesk
