/*
 * Packs ready-made images into ICO and ICNS containers and lists what such containers hold. Both
 * writers work in two passes: the first validates the entries and adds up the exact file size, the
 * second writes headers and payloads, so a rejected entry leaves no partial output. ICO numbers
 * are little-endian and its directory comes before all payloads; ICNS numbers are big-endian and
 * each payload directly follows its own header. The readers check structure and do not decode the
 * pictures.
 */
#include "TinkerdeskKit/Images/ImageIconContainers.h"

#include "TinkerdeskKit/Images/ImageFormat.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

// Indexed by the numeric value of ImageICNSEntryType, so the order must match that enum. Pixel
// sizes repeat, for example "icp5" and "ic11" are both 32, so a size alone does not identify a
// code.
constexpr std::pair<std::string_view, std::int64_t> icnsRows[] = {
    {"icp4", 16}, {"icp5", 32}, {"ic11", 32}, {"icp6", 64},  {"ic12", 64},   {"ic07", 128},
    {"ic08", 256}, {"ic13", 256}, {"ic09", 512}, {"ic14", 512}, {"ic10", 1024},
};

// The casts to Byte keep the low eight bits, so 300 is written as 0x2C 0x01.
void putLE16(Bytes& out, std::uint32_t v) { out.insert(out.end(), {Byte(v), Byte(v >> 8)}); }
void putLE32(Bytes& out, std::uint32_t v) { out.insert(out.end(), {Byte(v), Byte(v >> 8), Byte(v >> 16), Byte(v >> 24)}); }
void putBE32(Bytes& out, std::uint32_t v) { out.insert(out.end(), {Byte(v >> 24), Byte(v >> 16), Byte(v >> 8), Byte(v)}); }
// Reads four bytes unchecked; callers make sure they exist.
std::uint32_t be32(ByteView b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// 32-bit bitmap: colour rows bottom-up in BGRA, then the 1-bit mask rows
// (set where alpha is 0), each mask row padded to whole 32-bit words.
Bytes bitmap(std::int64_t side, ByteView rgba) {
    const std::size_t s = static_cast<std::size_t>(side);
    // Mask bytes per row, rounded up to a multiple of four: 16 pixels take 4 bytes, 33 take 8.
    const std::size_t stride = (s + 31) / 32 * 4;
    Bytes out;
    out.reserve(40 + s * s * 4 + stride * s);
    putLE32(out, 40);
    putLE32(out, static_cast<std::uint32_t>(s));
    // The height field counts colour rows and mask rows together, so it is twice the visible
    // height.
    putLE32(out, static_cast<std::uint32_t>(2 * s));
    putLE16(out, 1);
    putLE16(out, 32);
    putLE32(out, 0);
    // Size of the pixel data without the 40-byte header: at 16 pixels, 1024 colour bytes plus 64
    // mask bytes, 1088 in all.
    putLE32(out, static_cast<std::uint32_t>(s * s * 4 + stride * s));
    for (int i = 0; i < 4; ++i) putLE32(out, 0);
    // Testing before decrementing visits s - 1 down to 0 without the unsigned counter wrapping
    // inside the body.
    for (std::size_t row = s; row-- > 0;)
        for (std::size_t x = 0; x < s; ++x) {
            const Byte* p = rgba.data() + (row * s + x) * 4;
            out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    for (std::size_t row = s; row-- > 0;) {
        const std::size_t start = out.size();
        // The new bytes start as zero, so the loop sets bits just for transparent pixels and the
        // padding stays clear.
        out.resize(start + stride, 0);
        // The leftmost pixel takes the highest bit: x = 10 sets 0x20 in the row's second byte.
        for (std::size_t x = 0; x < s; ++x)
            if (rgba[(row * s + x) * 4 + 3] == 0) out[start + x / 8] |= static_cast<Byte>(0x80 >> (x % 8));
    }
    return out;
}

}  // namespace

namespace ImageICNSEntryTypes {

std::string_view rawValue(ImageICNSEntryType type) noexcept { return icnsRows[static_cast<std::size_t>(type)].first; }
std::int64_t pixels(ImageICNSEntryType type) noexcept { return icnsRows[static_cast<std::size_t>(type)].second; }
std::optional<ImageICNSEntryType> fromRawValue(std::string_view raw) noexcept {
    for (ImageICNSEntryType type : allCases)
        if (rawValue(type) == raw) return type;
    return std::nullopt;
}

}  // namespace ImageICNSEntryTypes

namespace ImageICOWriter {

Expected<Bytes, ImagePackError> write(const std::vector<ImageICOEntry>& entries) {
    if (entries.empty()) return Unexpected(ImagePackError("An ICO needs at least one size."));
    if (entries.size() > 255) return Unexpected(ImagePackError("Too many ICO entries."));
    std::vector<Bytes> payloads;
    payloads.reserve(entries.size());
    for (const ImageICOEntry& entry : entries) {
        // Must run before the multiplication below, whose result is bounded by this range.
        if (entry.size < 1 || entry.size > 256)
            return Unexpected(ImagePackError("ICO sizes run from 1 to 256 px (got " + Numbers::integerText(entry.size) + ")."));
        if (entry.kind == ImageICOEntry::Kind::png) {
            payloads.push_back(entry.data);
            continue;
        }
        const std::int64_t needed = entry.size * entry.size * 4;  // at most 262,144: no overflow
        // The bitmap builder indexes the pixels without checks, so the exact length is settled
        // here.
        if (static_cast<std::int64_t>(entry.data.size()) != needed)
            return Unexpected(ImagePackError("ICO " + Numbers::integerText(entry.size) + " px entry needs " +
                                             Numbers::integerText(needed) + " bytes of RGBA."));
        payloads.push_back(bitmap(entry.size, entry.data));
    }
    // A 6-byte header plus 16 bytes per directory entry. Summing in 64 bits lets the limit below
    // be tested before sizes and offsets are narrowed to 32 bits.
    std::uint64_t total = 6 + 16 * entries.size();
    for (const Bytes& payload : payloads) total += payload.size();
    if (total > 0xFFFFFFFFu) return Unexpected(ImagePackError("The ICO would be larger than 4 GB."));
    Bytes out;
    out.reserve(static_cast<std::size_t>(total));
    putLE16(out, 0);
    putLE16(out, 1);
    putLE16(out, static_cast<std::uint32_t>(entries.size()));
    // Offsets count from the start of the file. With two entries the first payload is at 6 + 32 =
    // 38; if that is a 16-pixel bitmap of 1128 bytes, the second is at 1166.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A side of 256 does not fit in one byte and is stored as 0, which entrySizes turns back
        // into 256.
        const Byte side = entries[i].size == 256 ? 0 : static_cast<Byte>(entries[i].size);
        out.insert(out.end(), {side, side, 0, 0});
        putLE16(out, 1);
        putLE16(out, 32);
        putLE32(out, static_cast<std::uint32_t>(payloads[i].size()));
        putLE32(out, offset);
        offset += static_cast<std::uint32_t>(payloads[i].size());
    }
    // Payloads must follow in directory order, since the offsets were computed that way.
    for (const Bytes& payload : payloads) out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

std::optional<std::vector<std::int64_t>> entrySizes(ByteView bytes) {
    // The first four bytes are a reserved zero and the type 1, which marks icons.
    if (bytes.size() < 6 || bytes[0] != 0 || bytes[1] != 0 || bytes[2] != 1 || bytes[3] != 0) return std::nullopt;
    const std::size_t count = bytes[4] | (std::size_t{bytes[5]} << 8);
    // Makes sure the whole directory is present before it is read; payloads are not examined. A
    // count of 0 passes and gives an empty list, not a missing one.
    if (bytes.size() < 6 + 16 * count) return std::nullopt;
    std::vector<std::int64_t> sizes;
    sizes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Byte width = bytes[6 + 16 * i];
        sizes.push_back(width == 0 ? 256 : width);
    }
    return sizes;
}

}  // namespace ImageICOWriter

namespace ImageICNSWriter {

Expected<Bytes, ImagePackError> write(const std::vector<ImageICNSInput>& entries) {
    if (entries.empty()) return Unexpected(ImagePackError("An ICNS needs at least one size."));
    // The file header is 8 bytes, and each entry adds 8 more for its code and length. Both length
    // fields include their own header, so the file's length is the full total.
    std::uint64_t total = 8;
    for (const ImageICNSInput& entry : entries) {
        if (ImageFileFormats::sniff(entry.png) != ImageFileFormat::png)
            return Unexpected(ImagePackError("ICNS entry " + std::string(ImageICNSEntryTypes::rawValue(entry.type)) +
                                             " must be PNG data."));
        total += 8 + entry.png.size();
    }
    if (total > 0xFFFFFFFFu) return Unexpected(ImagePackError("The ICNS would be larger than 4 GB."));
    Bytes out;
    out.reserve(static_cast<std::size_t>(total));
    out.insert(out.end(), {'i', 'c', 'n', 's'});
    putBE32(out, static_cast<std::uint32_t>(total));
    for (const ImageICNSInput& entry : entries) {
        const std::string_view code = ImageICNSEntryTypes::rawValue(entry.type);
        out.insert(out.end(), code.begin(), code.end());
        putBE32(out, static_cast<std::uint32_t>(8 + entry.png.size()));
        out.insert(out.end(), entry.png.begin(), entry.png.end());
    }
    return out;
}

std::optional<std::vector<std::string>> entryTypes(ByteView bytes) {
    // The size test comes first so that the reads stay in bounds, and the stored length must equal
    // the actual size: extra or missing bytes reject the file.
    if (bytes.size() < 8 || textOf(bytes.first(4)) != "icns" || be32(bytes, 4) != bytes.size()) return std::nullopt;
    std::vector<std::string> types;
    std::size_t at = 8;
    // The subtraction cannot wrap, because the length check below keeps the position from passing
    // the end.
    while (bytes.size() - at >= 8) {
        const std::uint32_t length = be32(bytes, at + 4);
        // A length below 8 cannot cover the entry's own header, and 0 would make the loop run
        // forever.
        if (length < 8 || length > bytes.size() - at) return std::nullopt;
        // Codes are shown as text: invalid bytes read as U+FFFD.
        types.push_back(Unicode::fromScalars(Unicode::toScalars(textOf(bytes.subspan(at, 4)))));
        at += length;
    }
    // One to seven leftover bytes are too few for an entry and make the file invalid.
    if (at != bytes.size()) return std::nullopt;
    return types;
}

}  // namespace ImageICNSWriter

}  // namespace tinkerdesk
