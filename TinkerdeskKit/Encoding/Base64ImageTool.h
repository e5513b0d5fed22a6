#pragma once
// Images carried in text: bare Base64, a data: URI or a CSS url() around
// either, decoded to bytes and described by their leading bytes (format,
// pixel size, byte count) without decoding any pixels.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

struct ImageInfo {
    std::string mimeType;                // sniffed, else declared, else "application/octet-stream"
    std::optional<std::int64_t> width;   // absent when the format or the data does not tell
    std::optional<std::int64_t> height;
    std::int64_t byteCount = 0;          // the whole data, not only the examined part

    // "PNG", "JPEG", ... by exact comparison of the type; otherwise the type itself.
    std::string formatName() const;

    friend bool operator==(const ImageInfo&, const ImageInfo&) = default;
};

namespace Base64ImageTool {

struct ImageError {
    std::string message;
    friend bool operator==(const ImageError&, const ImageError&) = default;
};

struct DecodedImage {
    Bytes data;
    ImageInfo info;
    friend bool operator==(const DecodedImage&, const DecodedImage&) = default;
};

// Only the first 65,536 bytes are examined when sniffing.
inline constexpr std::size_t sniffWindow = 65'536;
// The SVG test reads at most this many bytes, and the image test decodes at
// most this many characters.
inline constexpr std::size_t textProbeLength = 4'096;

// The bytes of an image given as Base64, a data: URI (Base64 or
// percent-encoded) or url(...) around either.
Expected<DecodedImage, ImageError> decode(std::string_view text);

// Describes the bytes; never fails. The declared type stands only when no
// known format is recognised.
ImageInfo info(ByteView bytes, std::optional<std::string_view> declared = std::nullopt);

// "data:<type>;base64,<standard padded Base64>"; without a type, the sniffed one.
std::string dataURI(ByteView bytes, std::optional<std::string_view> mimeType = std::nullopt);

// A cheap test: a data:image/ URI, or long Base64 that starts like a PNG,
// JPEG, GIF or RIFF file and whose first part decodes as an image.
bool looksLikeImage(std::string_view text);

// True when bytes holds signature at offset; false when the data is too short.
bool hasBytes(ByteView signature, std::size_t offset, ByteView bytes) noexcept;

}  // namespace Base64ImageTool

}  // namespace tinkerdesk
