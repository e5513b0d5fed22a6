#include "TinkerdeskKit/Encoding/GzipTool.h"

#include <algorithm>
#include <limits>

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/Checksum.h"
#include "TinkerdeskKit/Encoding/Deflater.h"
#include "TinkerdeskKit/Encoding/HexTool.h"
#include "TinkerdeskKit/Encoding/Inflater.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk::GzipTool {

namespace {

GzipError failure(std::string_view message) { return GzipError{std::string(message)}; }

constexpr std::size_t gzipHeaderSize = 10;
constexpr std::size_t gzipTrailerSize = 8;
// The smallest input that can hold a gzip member's fixed header and trailer.
constexpr std::size_t gzipMinimumMember = 18;
constexpr std::size_t zlibTrailerSize = 4;
// A gzip trailer's size is believed, when sizing the buffer up front, only up
// to this many times the input: ordinary data stays well below it, and a
// damaged or cut stream (whose last bytes are no trailer) cannot make every
// call reserve a large buffer. Beyond it the buffer grows as it fills.
constexpr std::size_t trustedRatio = 64;

enum GzipFlags : Byte { headerCRC = 2, extraField = 4, fileName = 8, comment = 16 };

std::uint32_t littleEndian32(const Byte* p) noexcept {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint32_t bigEndian32(const Byte* p) noexcept {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

void appendLittleEndian32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<Byte>(value >> shift));
}

void appendBigEndian32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<Byte>(value >> shift));
}

Expected<Bytes, GzipError> gunzip(ByteView bytes, std::size_t limit) {
    const std::size_t size = bytes.size();
    // The members' output goes into one buffer, out[0, length); the room past
    // length stays from one member to the next.
    Bytes out;
    std::size_t length = 0;
    // The last member's trailer states its size; with one member that sizes
    // the buffer at once.
    std::size_t sizeHint = 0;
    if (size >= gzipMinimumMember)
        sizeHint = std::min<std::size_t>(littleEndian32(bytes.data() + size - 4), size * trustedRatio);
    std::size_t at = 0;
    for (;;) {
        const std::size_t remaining = size - at;
        if (remaining < 2 || bytes[at] != 0x1F || bytes[at + 1] != 0x8B) break;
        // A member that starts but cannot hold its header and trailer is cut
        // short, not trailing data.
        if (remaining < gzipMinimumMember) return Unexpected(failure("Truncated gzip header"));
        if (bytes[at + 2] != 8) return Unexpected(failure("Unknown gzip compression method"));
        const Byte flags = bytes[at + 3];
        std::size_t position = at + gzipHeaderSize;
        if (flags & extraField) {
            if (size - position < 2) return Unexpected(failure("Truncated gzip header"));
            position += 2 + (bytes[position] | (static_cast<std::size_t>(bytes[position + 1]) << 8));
        }
        for (const Byte flag : {fileName, comment}) {
            if (!(flags & flag)) continue;
            while (position < size && bytes[position] != 0) ++position;
            ++position;  // the zero byte, or past the end when there is none
        }
        if (flags & headerCRC) position += 2;
        if (position >= size) return Unexpected(failure("Truncated gzip header"));

        const std::size_t memberStart = length;
        auto end = Inflater::inflateInto(bytes, position, out, length, limit - memberStart,
                                         memberStart == 0 ? sizeHint : 0);
        if (!end) return Unexpected(std::move(end).error());
        if (size - *end < gzipTrailerSize) return Unexpected(failure("Truncated gzip trailer"));
        const ByteView member(out.data() + memberStart, length - memberStart);
        if (littleEndian32(bytes.data() + *end) != Checksum::crc32(member))
            return Unexpected(failure("CRC-32 mismatch (corrupt data)"));
        at = *end + gzipTrailerSize;
    }
    out.resize(length);
    return out;
}

Expected<Bytes, GzipError> unzlib(ByteView bytes, std::size_t limit) {
    if (bytes[1] & 0x20) return Unexpected(failure("zlib preset dictionaries aren't supported"));
    Bytes out;
    auto end = Inflater::inflate(bytes, 2, out, limit);
    if (!end) return Unexpected(std::move(end).error());
    // Without its checksum a stream cut short would pass as whole.
    if (bytes.size() - *end < zlibTrailerSize) return Unexpected(failure("Truncated zlib trailer"));
    if (bigEndian32(bytes.data() + *end) != Checksum::adler32(out))
        return Unexpected(failure("Adler-32 checksum mismatch (corrupt data)"));
    return out;
}

bool isHexDigitScalar(char32_t c) noexcept {
    return Unicode::isHexDigit(c) || (c >= U'\uFF10' && c <= U'\uFF19') || (c >= U'\uFF21' && c <= U'\uFF26') ||
           (c >= U'\uFF41' && c <= U'\uFF46');
}

// An even number of hex digits and nothing else.
bool isEvenHex(std::string_view compact) {
    std::size_t digits = 0;
    for (std::size_t at = 0; at < compact.size();) {
        const Unicode::DecodedScalar scalar = Unicode::decodeScalar(compact, at);
        if (scalar.malformed || !isHexDigitScalar(scalar.scalar)) return false;
        ++digits;
        at += scalar.length;
    }
    return digits % 2 == 0;
}

// Hex that starts like a gzip or zlib header; anything else is tried as Base64.
bool readsAsCompressedHex(std::string_view compact) {
    if (!isEvenHex(compact)) return false;
    return ASCII::startsWithIgnoringCase(compact, "1f8b") || ASCII::startsWithIgnoringCase(compact, "78");
}

std::string withoutWhitespace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Unicode::DecodedScalar scalar = Unicode::decodeScalar(text, at);
        if (scalar.malformed || !Unicode::isWhitespace(scalar.scalar)) out.append(text.substr(at, scalar.length));
        at += scalar.length;
    }
    return out;
}

}  // namespace

CompressionFormat detectFormat(ByteView bytes) noexcept {
    if (bytes.size() < 2) return CompressionFormat::deflate;
    if (bytes[0] == 0x1F && bytes[1] == 0x8B) return CompressionFormat::gzip;
    if ((bytes[0] & 0x0F) == 8 && (bytes[0] * 256u + bytes[1]) % 31 == 0) return CompressionFormat::zlib;
    return CompressionFormat::deflate;
}

Expected<Decompressed, GzipError> decompress(ByteView bytes, std::int64_t maxOutput) {
    // Far above any real limit, and low enough that buffer arithmetic cannot wrap.
    constexpr auto largestLimit = std::numeric_limits<std::size_t>::max() / 4;
    const std::size_t limit =
        maxOutput <= 0 ? 0 : std::min(static_cast<std::size_t>(maxOutput), largestLimit);
    const CompressionFormat format = detectFormat(bytes);
    Expected<Bytes, GzipError> output = Bytes{};
    switch (format) {
        case CompressionFormat::gzip: output = gunzip(bytes, limit); break;
        case CompressionFormat::zlib: output = unzlib(bytes, limit); break;
        case CompressionFormat::deflate: {
            Bytes out;
            auto end = Inflater::inflate(bytes, 0, out, limit);
            if (end) output = std::move(out);
            else output = Unexpected(std::move(end).error());
            break;
        }
    }
    if (!output) return Unexpected(std::move(output).error());
    return Decompressed{std::move(output).value(), format};
}

std::uint32_t crc32(ByteView bytes) noexcept { return Checksum::crc32(bytes); }

std::uint32_t adler32(ByteView bytes) noexcept { return Checksum::adler32(bytes); }

Bytes compress(ByteView bytes, CompressionFormat format) {
    Bytes encoded = Deflater::deflate(bytes);
    switch (format) {
        case CompressionFormat::deflate: return encoded;
        case CompressionFormat::zlib: {
            Bytes out;
            out.reserve(encoded.size() + 6);
            out.push_back(0x78);  // DEFLATE with a 32 KiB window
            out.push_back(0x01);  // fastest level, no dictionary; passes the header check
            out.insert(out.end(), encoded.begin(), encoded.end());
            appendBigEndian32(out, adler32(bytes));
            return out;
        }
        case CompressionFormat::gzip: {
            // No flags, modification time 0, no extra flags, operating system unknown.
            static constexpr Byte header[gzipHeaderSize] = {0x1F, 0x8B, 0x08, 0, 0, 0, 0, 0, 0, 0xFF};
            Bytes out;
            out.reserve(encoded.size() + gzipHeaderSize + gzipTrailerSize);
            out.insert(out.end(), std::begin(header), std::end(header));
            out.insert(out.end(), encoded.begin(), encoded.end());
            appendLittleEndian32(out, crc32(bytes));
            appendLittleEndian32(out, static_cast<std::uint32_t>(bytes.size()));
            return out;
        }
    }
    return encoded;
}

Encoded encode(std::string_view text, CompressionFormat format, BinaryEncoding encoding) {
    const Bytes compressed = compress(bytesOf(text), format);
    Encoded result;
    result.output = encoding == BinaryEncoding::hex ? HexTool::encode(ByteView(compressed), HexFormat::compact, false)
                                                    : Base64Tool::encode(ByteView(compressed));
    result.inputBytes = static_cast<std::int64_t>(text.size());
    result.outputBytes = static_cast<std::int64_t>(compressed.size());
    return result;
}

Expected<Decoded, GzipError> decode(std::string_view text) {
    const std::string_view trimmed = Unicode::trimmed(text);
    const std::string compact = withoutWhitespace(trimmed);
    Bytes compressed;
    Expected<Decompressed, GzipError> decompressed = Unexpected(failure("Paste Base64 or hex encoded gzip/zlib data"));
    if (readsAsCompressedHex(compact)) {
        auto bytes = HexTool::decodeBytes(compact);
        if (!bytes) return Unexpected(GzipError{std::move(bytes).error().message});
        compressed = std::move(bytes).value();
        decompressed = decompress(compressed, maxOutput);
    } else {
        if (auto bytes = Base64Tool::decodeData(trimmed)) {
            compressed = std::move(bytes).value();
            decompressed = decompress(compressed, maxOutput);
        }
        // Raw DEFLATE written as hex has no header to tell it from Base64,
        // whose alphabet holds every hex digit: the tool's own hex output
        // must still decode, so hex is tried when Base64 gave nothing. The
        // message stays the Base64 reading's.
        if (!decompressed && isEvenHex(compact)) {
            if (auto bytes = HexTool::decodeBytes(compact)) {
                auto asHex = decompress(*bytes, maxOutput);
                if (asHex) {
                    compressed = std::move(bytes).value();
                    decompressed = std::move(asHex);
                }
            }
        }
    }
    if (!decompressed) return Unexpected(std::move(decompressed).error());
    Decoded result;
    result.text = Unicode::validUTF8(textOf(decompressed->bytes));
    result.format = decompressed->format;
    result.compressedBytes = static_cast<std::int64_t>(compressed.size());
    result.bytes = std::move(decompressed->bytes);
    return result;
}

bool looksLikeCompressedBase64(std::string_view text) {
    const std::string_view trimmed = Unicode::trimmed(text);
    // gzip, then zlib with the headers 78 9C, 78 DA and 78 5E.
    const bool headerLike = trimmed.starts_with("H4sI") || trimmed.starts_with("eJ") || trimmed.starts_with("eN") ||
                            trimmed.starts_with("eF");
    if (!headerLike || Unicode::characterCount(trimmed) <= 15) return false;
    return decode(trimmed).has_value();
}

}  // namespace tinkerdesk::GzipTool
