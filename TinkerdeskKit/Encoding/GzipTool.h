#pragma once
// gzip, zlib and raw DEFLATE: the library's own decoder and encoder behind
// one front end. The gzip screen, the gzip/gunzip transforms, the detector's
// compressed-Base64 rule and the value previewer all come through here.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

// The three containers; the gzip screen stores the choice by raw value,
// which is also the id and the title.
enum class CompressionFormat : std::uint8_t { gzip, zlib, deflate };

inline constexpr std::array<EnumRow<CompressionFormat>, 3> compressionFormatTable{{
    {CompressionFormat::gzip, "gzip"},
    {CompressionFormat::zlib, "zlib"},
    {CompressionFormat::deflate, "Raw DEFLATE"},
}};
inline constexpr std::array<CompressionFormat, 3> allCompressionFormats = {
    CompressionFormat::gzip, CompressionFormat::zlib, CompressionFormat::deflate};

inline constexpr std::string_view rawValue(CompressionFormat format) noexcept {
    return enumRawValue(compressionFormatTable, format);
}
inline constexpr std::optional<CompressionFormat> compressionFormatFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(compressionFormatTable, text);
}

// The text forms of compressed bytes, stored by raw value like the format.
enum class BinaryEncoding : std::uint8_t { base64, hex };

inline constexpr std::array<EnumRow<BinaryEncoding>, 2> binaryEncodingTable{{
    {BinaryEncoding::base64, "Base64"},
    {BinaryEncoding::hex, "Hex"},
}};
inline constexpr std::array<BinaryEncoding, 2> allBinaryEncodings = {BinaryEncoding::base64, BinaryEncoding::hex};

inline constexpr std::string_view rawValue(BinaryEncoding encoding) noexcept {
    return enumRawValue(binaryEncodingTable, encoding);
}
inline constexpr std::optional<BinaryEncoding> binaryEncodingFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(binaryEncodingTable, text);
}

namespace GzipTool {

// Every failure of this tool: one sentence, shown to the user unchanged.
struct GzipError {
    std::string message;
    friend bool operator==(const GzipError&, const GzipError&) = default;
};

// The most any decompression may produce (64 MiB), so that a small paste
// cannot expand without bound.
inline constexpr std::int64_t maxOutput = 67'108'864;

// gzip when the bytes start 1F 8B; zlib when the first byte names DEFLATE
// and the two header bytes pass their check; raw DEFLATE otherwise.
CompressionFormat detectFormat(ByteView bytes) noexcept;

struct Decompressed {
    Bytes bytes;
    CompressionFormat format = CompressionFormat::deflate;
    friend bool operator==(const Decompressed&, const Decompressed&) = default;
};

// Decodes the container detectFormat names, producing at most maxOutput
// bytes. Concatenated gzip members decode to the concatenation of their
// contents; a failure anywhere discards everything.
Expected<Decompressed, GzipError> decompress(ByteView bytes, std::int64_t maxOutput = GzipTool::maxOutput);

// The checksums the containers carry (gzip's CRC-32 and zlib's Adler-32).
std::uint32_t crc32(ByteView bytes) noexcept;
std::uint32_t adler32(ByteView bytes) noexcept;

// One final fixed-Huffman block (greedy matches over a 32 KiB window), or
// stored blocks when those come out smaller, in the chosen container.
Bytes compress(ByteView bytes, CompressionFormat format);

struct Encoded {
    std::string output;        // Base64 or hex text of the compressed bytes
    std::int64_t inputBytes = 0;   // UTF-8 length of the text
    std::int64_t outputBytes = 0;  // compressed length, container included
    friend bool operator==(const Encoded&, const Encoded&) = default;
};

// The text's UTF-8 bytes compressed, as padded Base64 or compact lower-case hex.
Encoded encode(std::string_view text, CompressionFormat format, BinaryEncoding encoding);

struct Decoded {
    std::string text;  // the decompressed bytes as UTF-8, bad sequences as U+FFFD
    CompressionFormat format = CompressionFormat::deflate;
    std::int64_t compressedBytes = 0;  // bytes read from the pasted text
    Bytes bytes;                       // the decompressed bytes
    friend bool operator==(const Decoded&, const Decoded&) = default;
};

// Pasted hex (when it starts like a gzip or zlib header) or Base64,
// decompressed with the library limit.
Expected<Decoded, GzipError> decode(std::string_view text);

// Whether the text is Base64 of gzip or zlib data (with a common zlib
// header) that decodes; the detector's test.
bool looksLikeCompressedBase64(std::string_view text);

}  // namespace GzipTool

}  // namespace tinkerdesk
