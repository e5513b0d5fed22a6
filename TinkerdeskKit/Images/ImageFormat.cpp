/*
 * Identifies image formats and reads pixel sizes out of raw header bytes without decoding a
 * picture. One constant table holds the names and properties of each format; the lookups by name,
 * type identifier and MIME type search it, after trying any aliases. Sniffing works on leading
 * bytes instead, and the pixel size reader relies on it to choose which header layout to parse.
 * Unknown or truncated input gives an empty optional, and nothing here keeps state between calls.
 */
#include "TinkerdeskKit/Images/ImageFormat.h"

#include <limits>
#include <ostream>
#include <unordered_set>

#include "TinkerdeskKit/Images/ImagePackError.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/HashCombine.h"

namespace tinkerdesk {

std::ostream& operator<<(std::ostream& out, const ImagePackError& error) { return out << error.message; }

namespace {

struct FormatRow {
    std::string_view raw, title, extension, utType, mime;
    bool lossy, alpha;
};

// Indexed by the numeric value of ImageFileFormat, so the rows must stay in the enum's order. A
// format added to the enum needs its row at the same position, and an entry in allCases to be
// found by the searches.
constexpr FormatRow rows[] = {
    {"png", "PNG", "png", "public.png", "image/png", false, true},
    {"jpeg", "JPEG", "jpg", "public.jpeg", "image/jpeg", true, false},
    {"heic", "HEIC", "heic", "public.heic", "image/heic", true, true},
    {"tiff", "TIFF", "tiff", "public.tiff", "image/tiff", false, true},
    {"gif", "GIF", "gif", "com.compuserve.gif", "image/gif", false, true},
    {"bmp", "BMP", "bmp", "com.microsoft.bmp", "image/bmp", false, false},
    {"webp", "WebP", "webp", "org.webmproject.webp", "image/webp", true, true},
    {"ico", "ICO", "ico", "com.microsoft.ico", "image/x-icon", false, true},
    {"icns", "ICNS", "icns", "com.apple.icns", "image/icns", false, true},
    {"svg", "SVG", "svg", "public.svg-image", "image/svg+xml", false, true},
};

// The index is not checked: the value must be one of the declared enumerators.
const FormatRow& row(ImageFileFormat format) noexcept { return rows[static_cast<std::size_t>(format)]; }

// The size test comes first because subspan must not reach past the end; input that is too short
// simply does not match.
bool bytesAt(ByteView bytes, std::size_t offset, std::string_view pattern) noexcept {
    if (bytes.size() < offset + pattern.size()) return false;
    return textOf(bytes.subspan(offset, pattern.size())) == pattern;
}

// These readers do no bounds checks. The caller must have made sure that the last byte touched
// exists, which is at + 1, at + 2 or at + 3 depending on the width.
std::uint32_t be16(ByteView b, std::size_t at) noexcept { return (std::uint32_t{b[at]} << 8) | b[at + 1]; }
std::uint32_t le16(ByteView b, std::size_t at) noexcept { return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8); }
std::uint32_t le24(ByteView b, std::size_t at) noexcept { return le16(b, at) | (std::uint32_t{b[at + 2]} << 16); }
std::uint32_t le32(ByteView b, std::size_t at) noexcept { return le24(b, at) | (std::uint32_t{b[at + 3]} << 24); }
std::uint32_t be32(ByteView b, std::size_t at) noexcept { return (be16(b, at) << 16) | be16(b, at + 2); }

// Walks the marker segments from just after the two-byte start marker until a frame header turns
// up. The loop condition keeps p + 8, the last byte read for a size, inside the data, so a
// truncated file ends in nothing.
std::optional<ImagePixelSize> jpegSize(ByteView b) noexcept {
    const std::size_t n = b.size();
    std::size_t p = 2;
    while (p + 9 < n) {
        if (b[p] != 0xFF) return std::nullopt;
        const Byte m = b[p + 1];
        // These markers stand alone with no length field, so reading a length here would misplace
        // the walk.
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {
            p += 2;
        } else if (m == 0xFF) {
            // Any number of 0xFF fill bytes may precede a marker. Moving one byte lets the last of
            // them serve as the marker's prefix.
            p += 1;
        } else if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            // Frame headers store a precision byte at p + 4, then the height, then the width,
            // hence the reversed offsets. C4, C8 and CC fall in the same range but are not frame
            // headers.
            return ImagePixelSize{be16(b, p + 7), be16(b, p + 5)};
        } else {
            const std::uint32_t length = be16(b, p + 2);
            // The length counts its own two bytes but not the marker, so a smaller value is
            // malformed. For a segment at 2 with length 16, the next marker is at 2 + 2 + 16 = 20.
            if (length < 2) return std::nullopt;
            p += 2 + length;
        }
    }
    return std::nullopt;
}

}  // namespace

namespace ImageFileFormats {

std::string_view rawValue(ImageFileFormat format) noexcept { return row(format).raw; }
std::string_view title(ImageFileFormat format) noexcept { return row(format).title; }
std::string_view fileExtension(ImageFileFormat format) noexcept { return row(format).extension; }
std::string_view utType(ImageFileFormat format) noexcept { return row(format).utType; }
std::string_view mimeType(ImageFileFormat format) noexcept { return row(format).mime; }
bool isLossy(ImageFileFormat format) noexcept { return row(format).lossy; }
bool supportsAlpha(ImageFileFormat format) noexcept { return row(format).alpha; }

// Compares raw values, not file extensions: "jpeg" is found, "jpg" is not.
std::optional<ImageFileFormat> fromRawValue(std::string_view raw) noexcept {
    for (ImageFileFormat format : allCases)
        if (row(format).raw == raw) return format;
    return std::nullopt;
}

std::optional<ImageFileFormat> fromExtension(std::string_view extension) {
    // Full Unicode lower-casing could only map the Kelvin sign onto an ASCII
    // letter, and no extension below holds a "k", so ASCII folding is exact.
    std::string_view text = extension;
    while (!text.empty() && text.front() == '.') text.remove_prefix(1);
    while (!text.empty() && text.back() == '.') text.remove_suffix(1);
    const std::string lower = ASCII::lowercased(text);
    static constexpr std::pair<std::string_view, ImageFileFormat> table[] = {
        {"png", ImageFileFormat::png},   {"jpg", ImageFileFormat::jpeg},  {"jpeg", ImageFileFormat::jpeg},
        {"jpe", ImageFileFormat::jpeg},  {"jfif", ImageFileFormat::jpeg}, {"heic", ImageFileFormat::heic},
        {"heif", ImageFileFormat::heic}, {"hif", ImageFileFormat::heic},  {"tif", ImageFileFormat::tiff},
        {"tiff", ImageFileFormat::tiff}, {"gif", ImageFileFormat::gif},   {"bmp", ImageFileFormat::bmp},
        {"dib", ImageFileFormat::bmp},   {"webp", ImageFileFormat::webp}, {"ico", ImageFileFormat::ico},
        {"icns", ImageFileFormat::icns}, {"svg", ImageFileFormat::svg},   {"svgz", ImageFileFormat::svg},
    };
    // Several spellings share one format, so this cannot be replaced by a search of the extension
    // column, which holds a single spelling per format.
    for (const auto& [name, format] : table)
        if (name == lower) return format;
    return std::nullopt;
}

std::optional<ImageFileFormat> fromUTType(std::string_view identifier) noexcept {
    if (identifier == "public.heif") return ImageFileFormat::heic;
    for (ImageFileFormat format : allCases)
        if (row(format).utType == identifier) return format;
    return std::nullopt;
}

std::optional<ImageFileFormat> fromMIMEType(std::string_view mime) {
    const std::string lower = ASCII::lowercased(mime);
    // The table holds one MIME type per format, so the alternative spellings are tried before it.
    if (lower == "image/jpg" || lower == "image/pjpeg") return ImageFileFormat::jpeg;
    if (lower == "image/heif") return ImageFileFormat::heic;
    if (lower == "image/vnd.microsoft.icon") return ImageFileFormat::ico;
    for (ImageFileFormat format : allCases)
        if (row(format).mime == lower) return format;
    return std::nullopt;
}

std::optional<ImageFileFormat> sniff(ByteView bytes) noexcept {
    const ByteView head = bytes.first(std::min<std::size_t>(bytes.size(), 64));
    if (bytesAt(head, 0, "\x89PNG\r\n\x1A\n")) return ImageFileFormat::png;
    if (bytesAt(head, 0, "\xFF\xD8\xFF")) return ImageFileFormat::jpeg;
    if (bytesAt(head, 0, "GIF8")) return ImageFileFormat::gif;
    // Two letters are weak evidence, so the data must also be long enough for the 14-byte BMP file
    // header.
    if (bytesAt(head, 0, "BM") && head.size() >= 14) return ImageFileFormat::bmp;
    // RIFF is a container shared with other kinds of media; the form type at offset 8 tells WebP
    // apart.
    if (bytesAt(head, 0, "RIFF") && bytesAt(head, 8, "WEBP")) return ImageFileFormat::webp;
    // The explicit length of 4 matters: built from the literal alone, the view would stop at the
    // zero byte and compare just "II*" or "MM".
    if (bytesAt(head, 0, std::string_view("II*\0", 4)) || bytesAt(head, 0, std::string_view("MM\0*", 4)))
        return ImageFileFormat::tiff;
    // The box type sits at offset 4, after the box's length, and the major brand follows at 8.
    // Other ftyp files, such as MP4 video, fall through to the tests below.
    if (bytesAt(head, 4, "ftyp") && head.size() >= 12) {
        // Brands are ASCII, so comparing bytes equals comparing the decoded text.
        for (std::string_view brand : {"heic", "heix", "hevc", "hevx", "heim", "heis", "mif1", "msf1"})
            if (bytesAt(head, 8, brand)) return ImageFileFormat::heic;
    }
    if (bytesAt(head, 0, std::string_view("\0\0\1\0", 4))) return ImageFileFormat::ico;
    if (bytesAt(head, 0, "icns")) return ImageFileFormat::icns;
    // "<svg" and "<?xml" are ASCII: no replaced or lower-cased non-ASCII
    // scalar can form them, so a byte search with ASCII folding is exact.
    if (ASCII::containsIgnoringCase(textOf(head), "<svg")) return ImageFileFormat::svg;
    // A prolog, comments or a doctype can push the root element beyond the first 64 bytes, so this
    // search goes back to the full input.
    if (ASCII::startsWithIgnoringCase(textOf(head), "<?xml") &&
        ASCII::containsIgnoringCase(textOf(bytes.first(std::min<std::size_t>(bytes.size(), 4096))), "<svg"))
        return ImageFileFormat::svg;
    return std::nullopt;
}

}  // namespace ImageFileFormats

std::int64_t ImagePixelSize::pixelCount() const noexcept {
    std::int64_t product = 0;
    if (!__builtin_mul_overflow(width, height, &product)) return product;
    // An overflowing product has no zero factor, so differing signs mean a negative result. Two
    // sides of 4294967295 give about 1.8 × 10^19, beyond the 64-bit maximum, and yield that
    // maximum.
    const bool negative = (width < 0) != (height < 0);
    return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

std::string ImagePixelSize::description() const {
    return Numbers::integerText(width) + " \u00D7 " + Numbers::integerText(height);
}

namespace ImageHeader {

std::optional<ImagePixelSize> pixelSize(ByteView bytes) noexcept {
    // The cap bounds the JPEG walk; the other formats read within the first 30 bytes.
    const ByteView b = bytes.first(std::min<std::size_t>(bytes.size(), 262'144));
    const std::size_t n = b.size();
    const auto format = ImageFileFormats::sniff(b);
    if (!format) return std::nullopt;
    switch (*format) {
        case ImageFileFormat::png:
            // The 8-byte signature and the first chunk's length and type take 16 bytes, followed
            // by big-endian width and height.
            if (n < 24) return std::nullopt;
            return ImagePixelSize{be32(b, 16), be32(b, 20)};
        case ImageFileFormat::gif:
            if (n < 10) return std::nullopt;
            return ImagePixelSize{le16(b, 6), le16(b, 8)};
        case ImageFileFormat::bmp: {
            if (n < 26) return std::nullopt;
            // BMP sides are signed, and a negative height marks rows stored top-down. Widening to
            // 64 bits before negating keeps the lowest 32-bit value from overflowing.
            const auto side = [&](std::size_t at) {
                const std::int64_t v = static_cast<std::int32_t>(le32(b, at));
                return v < 0 ? -v : v;
            };
            return ImagePixelSize{side(18), side(22)};
        }
        case ImageFileFormat::webp: {
            // Thirty bytes cover all three layouts below, whose furthest read is byte 29.
            if (n < 30) return std::nullopt;
            // The low 14 bits are the side; the upper two hold a scaling hint and are masked off.
            if (bytesAt(b, 12, "VP8 ")) return ImagePixelSize{le16(b, 26) & 0x3FFF, le16(b, 28) & 0x3FFF};
            if (bytesAt(b, 12, "VP8L")) {
                // Both sides are packed as 14-bit values minus one after a signature byte: v = 0
                // means 1 × 1. The extended layout below also stores sides minus one, in 24 bits
                // each.
                const std::uint32_t v = le32(b, 21);
                return ImagePixelSize{(v & 0x3FFF) + 1, ((v >> 14) & 0x3FFF) + 1};
            }
            if (bytesAt(b, 12, "VP8X")) return ImagePixelSize{std::int64_t{le24(b, 24)} + 1, std::int64_t{le24(b, 27)} + 1};
            return std::nullopt;
        }
        case ImageFileFormat::jpeg:
            return jpegSize(b);
        // HEIC, TIFF, ICO, ICNS and SVG end here: recognised, but their size is not read.
        default:
            return std::nullopt;
    }
}

}  // namespace ImageHeader

namespace ImageWritableFormats {

std::vector<ImageFileFormat> available(const std::vector<std::string>& writableIdentifiers) {
    // The set holds views into the caller's strings, which outlive it. Looping over preferred
    // fixes the result's order and keeps repeated identifiers from producing duplicates.
    const std::unordered_set<std::string_view> set(writableIdentifiers.begin(), writableIdentifiers.end());
    std::vector<ImageFileFormat> out;
    for (ImageFileFormat format : preferred)
        if (set.contains(ImageFileFormats::utType(format))) out.push_back(format);
    return out;
}

}  // namespace ImageWritableFormats

namespace ImagePlaceholder {

std::string defaultLabel(std::int64_t width, std::int64_t height) { return ImagePixelSize{width, height}.description(); }

}  // namespace ImagePlaceholder

}  // namespace tinkerdesk

std::size_t std::hash<tinkerdesk::ImagePixelSize>::operator()(const tinkerdesk::ImagePixelSize& size) const noexcept {
    // Covers the same two fields that equality compares, so equal sizes hash equally.
    std::size_t seed = 0;
    tinkerdesk::hashCombine(seed, size.width);
    tinkerdesk::hashCombine(seed, size.height);
    return seed;
}
