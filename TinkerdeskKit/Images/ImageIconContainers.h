#pragma once
// Icon containers from already encoded or raw pictures: Windows ICO (PNG
// entries or 32-bit bitmaps with their transparency mask) and Apple ICNS
// (PNG entries), plus readers that list what a container holds. Nothing is
// scaled or encoded here.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Images/ImagePackError.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

struct ImageICOEntry {
    enum class Kind { png, rgba };

    Kind kind = Kind::png;
    std::int64_t size = 0;  // side in pixels
    Bytes data;             // png: the encoded file; rgba: size × size × 4 bytes, top row first

    static ImageICOEntry png(std::int64_t size, Bytes data) { return {Kind::png, size, std::move(data)}; }
    static ImageICOEntry rgba(std::int64_t size, Bytes pixels) { return {Kind::rgba, size, std::move(pixels)}; }
    friend bool operator==(const ImageICOEntry&, const ImageICOEntry&) = default;
};

enum class ImageICNSEntryType : std::uint8_t { icp4, icp5, ic11, icp6, ic12, ic07, ic08, ic13, ic09, ic14, ic10 };

namespace ImageICNSEntryTypes {

inline constexpr std::array<ImageICNSEntryType, 11> allCases = {
    ImageICNSEntryType::icp4, ImageICNSEntryType::icp5, ImageICNSEntryType::ic11, ImageICNSEntryType::icp6,
    ImageICNSEntryType::ic12, ImageICNSEntryType::ic07, ImageICNSEntryType::ic08, ImageICNSEntryType::ic13,
    ImageICNSEntryType::ic09, ImageICNSEntryType::ic14, ImageICNSEntryType::ic10,
};
// The four-character type code written into the file.
std::string_view rawValue(ImageICNSEntryType type) noexcept;
std::optional<ImageICNSEntryType> fromRawValue(std::string_view raw) noexcept;
// The side of the picture the entry holds.
std::int64_t pixels(ImageICNSEntryType type) noexcept;

}  // namespace ImageICNSEntryTypes

struct ImageICNSInput {
    ImageICNSEntryType type;
    Bytes png;
};

namespace ImageICOWriter {

Expected<Bytes, ImagePackError> write(const std::vector<ImageICOEntry>& entries);
// The sides named by the directory (0 read as 256); nothing when the bytes
// are not an icon file (cursors included) or the directory is cut short.
std::optional<std::vector<std::int64_t>> entrySizes(ByteView bytes);

}  // namespace ImageICOWriter

namespace ImageICNSWriter {

Expected<Bytes, ImagePackError> write(const std::vector<ImageICNSInput>& entries);
// The type codes in file order; nothing unless the lengths account for
// every byte exactly.
std::optional<std::vector<std::string>> entryTypes(ByteView bytes);

}  // namespace ImageICNSWriter

}  // namespace tinkerdesk
