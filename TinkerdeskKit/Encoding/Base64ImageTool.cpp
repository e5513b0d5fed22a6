/*
 * Recognises images by their leading bytes, reads their pixel size and converts between image
 * bytes and Base64 or data: text. decode strips any url() or data: wrapping, decodes the payload
 * and passes the bytes to info, which tries the signatures in turn and falls back to the declared
 * type only when none fits. dataURI goes the other way, and looksLikeImage tries decode on a
 * prefix only. The field readers return nothing for a field outside the window, so a cut-off
 * header costs the size, not the type.
 */
#include "TinkerdeskKit/Encoding/Base64ImageTool.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstring>

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Web/URLTool.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk {

std::string ImageInfo::formatName() const {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> names{{
        {"image/png", "PNG"},
        {"image/jpeg", "JPEG"},
        {"image/gif", "GIF"},
        {"image/webp", "WebP"},
        {"image/bmp", "BMP"},
        {"image/x-icon", "ICO"},
        {"image/tiff", "TIFF"},
        {"image/svg+xml", "SVG"},
        {"image/heic", "HEIC"},
        {"image/avif", "AVIF"},
        {"application/pdf", "PDF"},
    }};
    // A type outside the table is returned as it stands, so the name is empty only when mimeType
    // is.
    for (const auto& [type, name] : names)
        if (type == mimeType) return std::string(name);
    return mimeType;
}

namespace Base64ImageTool {

namespace {

// The type info reports when no signature fits and the caller declared none.
constexpr std::string_view octetStream = "application/octet-stream";

// Field readers over the sniffing window; nothing when the field does not
// lie wholly inside it.
std::optional<std::uint32_t> readBE16(ByteView w, std::size_t at) {
    if (at + 2 > w.size()) return std::nullopt;
    // The first byte is the high one: 0x01 0x2C gives 300. readLE16 gets 300 from 0x2C 0x01.
    return static_cast<std::uint32_t>(w[at] << 8 | w[at + 1]);
}
std::optional<std::uint32_t> readLE16(ByteView w, std::size_t at) {
    if (at + 2 > w.size()) return std::nullopt;
    return static_cast<std::uint32_t>(w[at] | w[at + 1] << 8);
}
std::optional<std::uint32_t> readLE24(ByteView w, std::size_t at) {
    if (at + 3 > w.size()) return std::nullopt;
    return static_cast<std::uint32_t>(w[at] | w[at + 1] << 8 | w[at + 2] << 16);
}
std::optional<std::uint32_t> readBE32(ByteView w, std::size_t at) {
    if (at + 4 > w.size()) return std::nullopt;
    // Each byte is widened to 32 unsigned bits before the shift; a byte of 0x80 or more moved up
    // by 24 would not fit a signed int.
    return std::uint32_t{w[at]} << 24 | std::uint32_t{w[at + 1]} << 16 | std::uint32_t{w[at + 2]} << 8 | w[at + 3];
}
std::optional<std::uint32_t> readLE32(ByteView w, std::size_t at) {
    if (at + 4 > w.size()) return std::nullopt;
    return std::uint32_t{w[at]} | std::uint32_t{w[at + 1]} << 8 | std::uint32_t{w[at + 2]} << 16 |
           std::uint32_t{w[at + 3]} << 24;
}

// Makes a field that lies outside the window a size of 0, where an empty optional would mean that
// no size was looked up.
std::int64_t orZero(std::optional<std::uint32_t> v) { return v ? static_cast<std::int64_t>(*v) : 0; }

bool has(std::string_view signature, std::size_t offset, ByteView bytes) {
    return hasBytes(bytesOf(signature), offset, bytes);
}

struct Dimensions {
    std::optional<std::int64_t> width;
    std::optional<std::int64_t> height;
};

Dimensions jpegDimensions(ByteView w) {
    const std::size_t n = w.size();
    if (n < 12) return {};
    // Starts just behind the two-byte start marker and walks from segment to segment until a frame
    // header gives the size.
    std::size_t i = 2;
    // The furthest read below is the width at i + 7 and i + 8, so this bound keeps every field
    // inside the window and makes the dereference of the length valid.
    while (i + 9 < n) {
        if (w[i] != 0xFF) {
            ++i;
            continue;
        }
        const Byte m = w[i + 1];
        // These markers stand alone, with no length field behind them.
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {
            i += 2;
        } else if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            // A frame header holds the height before the width, hence the swapped offsets. C4, C8
            // and CC are excluded above because they lie in the same range without being frame
            // headers.
            return {orZero(readBE16(w, i + 7)), orZero(readBE16(w, i + 5))};
        } else {
            const std::uint32_t length = *readBE16(w, i + 2);
            // The length counts its own two bytes, so less than 2 is malformed. A length of 16
            // moves i on by 18, the two marker bytes included.
            if (length < 2) return {};
            i += length + 2;
        }
    }
    return {};
}

Dimensions webpDimensions(ByteView w) {
    if (has("VP8X", 12, w)) {
        // The extended header stores each side less one: a stored 799 means 800. A field outside
        // the window gives 1.
        const auto plusOne = [](std::optional<std::uint32_t> v) { return v ? std::int64_t{*v} + 1 : 1; };
        return {plusOne(readLE24(w, 24)), plusOne(readLE24(w, 27))};
    }
    if (has("VP8 ", 12, w)) {
        // The low 14 bits are the size; the two bits above them hold a scaling hint and are masked
        // off.
        const auto masked = [](std::optional<std::uint32_t> v) { return v ? std::int64_t{*v & 0x3FFF} : 0; };
        return {masked(readLE16(w, 26)), masked(readLE16(w, 28))};
    }
    if (has("VP8L", 12, w) && w.size() >= 25) {
        // Both sides are packed in one 32-bit value, 14 bits each and stored less one, the width
        // lowest. The size test above guarantees the four bytes from 21 to 24.
        const std::uint32_t v = *readLE32(w, 21);
        return {std::int64_t{v & 0x3FFF} + 1, std::int64_t{(v >> 14) & 0x3FFF} + 1};
    }
    return {};
}

// Digits with at most one decimal point and at least one digit, truncated
// toward zero; a whole part too large for 64 bits is no number either.
std::optional<std::int64_t> truncatedNumber(std::string_view text) {
    if (std::count(text.begin(), text.end(), '.') > 1) return std::nullopt;
    if (text.find_first_of("0123456789") == std::string_view::npos) return std::nullopt;
    const std::string_view whole = text.substr(0, text.find('.'));
    // ".5" has no whole part and gives 0; "12.9" gives 12. A lone "." was refused above for having
    // no digit.
    if (whole.empty()) return 0;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
    if (error != std::errc{} || end != whole.data() + whole.size()) return std::nullopt;
    return value;
}

const Regex* svgSizePattern() {
    static const std::optional<Regex> pattern = [] () -> std::optional<Regex> {
        // Wants width before height, both in double quotes within the same tag. Letters after the
        // width's number are allowed, so "120px" fits, but "100%" does not and leaves the size
        // unknown.
        auto compiled = Regex::compile("<svg[^>]*?\\bwidth=\"([0-9.]+)[a-z]*\"[^>]*?\\bheight=\"([0-9.]+)");
        if (!compiled) return std::nullopt;
        return std::move(compiled).value();
    }();
    return pattern ? &*pattern : nullptr;
}

// Nothing when the bytes are not SVG text.
std::optional<Dimensions> svgDimensions(ByteView bytes) {
    // An empty optional says the bytes are not SVG, while empty Dimensions say they are SVG of
    // unknown size. info relies on the difference to choose the type.
    const std::string_view head = textOf(bytes.first(std::min(bytes.size(), textProbeLength)));
    if (!Unicode::isValidUTF8(head) || head.find("<svg") == std::string_view::npos) return std::nullopt;
    Dimensions dims;
    const Regex* pattern = svgSizePattern();
    if (!pattern) return dims;
    // The probe is short, so the budget only guards against the unforeseen.
    const RegexFirstResult found = pattern->firstMatch(head, RegexRunLimits::within(std::chrono::seconds(1)));
    if (found.match) {
        dims.width = truncatedNumber(found.match->text(head, 1));
        dims.height = truncatedNumber(found.match->text(head, 2));
    }
    return dims;
}

}  // namespace

bool hasBytes(ByteView signature, std::size_t offset, ByteView bytes) noexcept {
    // Comparing the offset first keeps the subtraction from wrapping, and subtracting instead of
    // adding keeps a huge offset from overflowing.
    if (offset > bytes.size() || bytes.size() - offset < signature.size()) return false;
    return std::equal(signature.begin(), signature.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

ImageInfo info(ByteView bytes, std::optional<std::string_view> declared) {
    // Binary signatures are sought in this window only, but byteCount is the full length, and
    // svgDimensions gets all the bytes because it cuts its own probe.
    const ByteView w = bytes.first(std::min(bytes.size(), sniffWindow));
    ImageInfo result;
    result.byteCount = static_cast<std::int64_t>(bytes.size());
    // Fills in the shared result and returns a copy, so each branch below can finish in one
    // statement.
    const auto found = [&](std::string_view type, Dimensions dims = {}) {
        result.mimeType = std::string(type);
        result.width = dims.width;
        result.height = dims.height;
        return result;
    };

    static constexpr Byte pngSignature[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    static constexpr Byte jpegSignature[] = {0xFF, 0xD8, 0xFF};
    static constexpr Byte icoSignature[] = {0x00, 0x00, 0x01, 0x00};
    static constexpr Byte tiffLittle[] = {'I', 'I', 0x2A, 0x00};
    static constexpr Byte tiffBig[] = {'M', 'M', 0x00, 0x2A};

    if (hasBytes(pngSignature, 0, w)) return found("image/png", {orZero(readBE32(w, 16)), orZero(readBE32(w, 20))});
    if (hasBytes(jpegSignature, 0, w)) return found("image/jpeg", jpegDimensions(w));
    if (has("GIF87a", 0, w) || has("GIF89a", 0, w))
        return found("image/gif", {orZero(readLE16(w, 6)), orZero(readLE16(w, 8))});
    // RIFF is a container used by other formats too, so the form name at offset 8 must also match.
    if (has("RIFF", 0, w) && has("WEBP", 8, w)) return found("image/webp", webpDimensions(w));
    if (has("BM", 0, w)) {
        const auto height = readLE32(w, 22);
        // The height is signed, negative for rows stored from the top down: 0xFFFFFF38 is -200 and
        // is reported as 200. Widening to 64 bits first lets even the smallest 32-bit value be
        // negated.
        const std::int64_t signedHeight = height ? std::int64_t{static_cast<std::int32_t>(*height)} : 0;
        return found("image/bmp", {orZero(readLE32(w, 18)), signedHeight < 0 ? -signedHeight : signedHeight});
    }
    if (hasBytes(icoSignature, 0, w)) {
        // Each side is one byte, in which 0 stands for 256. Only the first icon of the file is
        // read.
        const auto side = [&](std::size_t at) -> std::optional<std::int64_t> {
            if (at >= w.size()) return std::nullopt;
            return w[at] == 0 ? 256 : std::int64_t{w[at]};
        };
        return found("image/x-icon", {side(6), side(7)});
    }
    if (hasBytes(tiffLittle, 0, w) || hasBytes(tiffBig, 0, w)) return found("image/tiff");
    if (has("ftyp", 4, w) && w.size() >= 12) {
        // The box type is shared with video files, so the brand behind it decides. A brand that is
        // neither AVIF nor HEIC falls back to the declared type.
        const std::string brand = Unicode::validUTF8(textOf(w.subspan(8, 4)));
        if (brand.starts_with("avi")) return found("image/avif");
        if (brand.starts_with("hei") || brand.starts_with("mif")) return found("image/heic");
        return found(declared ? *declared : octetStream);
    }
    if (has("%PDF", 0, w)) return found("application/pdf");
    // Tried last, as it searches text instead of comparing a few bytes at a fixed place.
    if (const auto dims = svgDimensions(bytes)) return found("image/svg+xml", *dims);
    return found(declared ? *declared : octetStream);
}

Expected<DecodedImage, ImageError> decode(std::string_view input) {
    std::string_view text = Unicode::trimmed(input);
    // Unwraps a CSS value such as url('data:...'). The length less 5 drops the four opening
    // characters and the closing bracket; quotes and spaces around the rest go too.
    if (text.starts_with("url(") && text.ends_with(")"))
        text = ASCII::trimmed(text.substr(4, text.size() - 5), "'\" ");

    std::optional<std::string_view> declared;
    std::string_view base64 = text;
    if (ASCII::startsWithIgnoringCase(text, "data:")) {
        const std::size_t comma = text.find(',');
        if (comma == std::string_view::npos) return Unexpected(ImageError{"A data: URI needs a comma before the payload"});
        const std::string_view header = text.substr(5, comma - 5);
        const std::string_view payload = text.substr(comma + 1);
        // Takes the first non-empty piece of the header as the declared type: "image/png;base64"
        // gives "image/png".
        for (std::string_view rest = header; !rest.empty();) {
            const std::size_t semicolon = rest.find(';');
            const std::string_view piece = rest.substr(0, semicolon);
            if (!piece.empty()) {
                declared = piece;
                break;
            }
            if (semicolon == std::string_view::npos) break;
            rest.remove_prefix(semicolon + 1);
        }
        if (!ASCII::containsIgnoringCase(header, "base64")) {
            // Without a base64 mark the payload is percent-encoded text. If it cannot be decoded,
            // it is used as it stands.
            auto decoded = URLTool::decode(payload, false);
            const std::string textData = decoded ? std::move(decoded).value() : std::string(payload);
            DecodedImage image;
            image.data = toBytes(textData);
            image.info = info(image.data, declared);
            return image;
        }
        base64 = payload;
    }

    auto bytes = Base64Tool::decodeData(base64);
    if (!bytes) return Unexpected(ImageError{"Not valid Base64"});
    if (bytes->empty()) return Unexpected(ImageError{"No data"});
    DecodedImage image;
    image.info = info(*bytes, declared);
    // PDF is let through although it is no image/ type. When no signature fits, mimeType is the
    // declared type, so a declared image/ type passes here too.
    if (!image.info.mimeType.starts_with("image/") && image.info.mimeType != "application/pdf")
        return Unexpected(ImageError{"The data doesn't look like an image (" + image.info.mimeType + ")"});
    // Moved only now, because info above still had to read the bytes.
    image.data = std::move(bytes).value();
    return image;
}

std::string dataURI(ByteView bytes, std::optional<std::string_view> mimeType) {
    // Sniffs only when the caller gave no type. The result is kept in a named string because the
    // view used below points into it.
    const std::string sniffed = mimeType ? std::string() : info(bytes).mimeType;
    const std::string encoded = Base64Tool::encode(bytes);
    std::string out;
    out.reserve(encoded.size() + 64);
    out += "data:";
    out += mimeType ? *mimeType : std::string_view(sniffed);
    out += ";base64,";
    out += encoded;
    return out;
}

bool looksLikeImage(std::string_view input) {
    const std::string_view text = Unicode::trimmed(input);
    // The prefix alone is enough; the payload is not decoded here.
    if (ASCII::startsWithIgnoringCase(text, "data:image/")) return true;
    constexpr std::size_t minCharacters = 64;
    std::size_t characters = 0;
    // The visitor stops at the 64th character, so a long text is not counted to its end.
    Unicode::forEachCharacter(text, [&](std::string_view, std::size_t) { return ++characters < minCharacters; });
    if (characters < minCharacters) return false;
    static constexpr std::array<std::string_view, 4> prefixes{"iVBORw0KGgo", "/9j/", "R0lGOD", "UklGR"};
    // This cheap test comes before decoding, so most long texts never reach decode.
    if (std::none_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return text.starts_with(p); }))
        return false;
    // The signature sits at the front, so decoding a prefix is enough and the cost does not grow
    // with the input.
    return decode(Unicode::prefixCharacters(text, textProbeLength)).has_value();
}

}  // namespace Base64ImageTool

}  // namespace tinkerdesk
