#pragma once
// Bytes to hexadecimal text in five layouts and back, a classic
// offset/hex/ASCII dump, and the detector's guess whether a text is hex.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

// The raw value is also the picker label, so it shows a sample of the layout.
enum class HexFormat { spaced, compact, cArray, escaped, colon };

inline constexpr std::array<EnumRow<HexFormat>, 5> hexFormatTable{{
    {HexFormat::spaced, "Spaced (de ad)"},
    {HexFormat::compact, "Compact (dead)"},
    {HexFormat::cArray, "C array (0xde, 0xad)"},
    {HexFormat::escaped, "Escaped (\\xde\\xad)"},
    {HexFormat::colon, "Colon (de:ad)"},
}};

inline constexpr std::string_view rawValue(HexFormat format) noexcept { return enumRawValue(hexFormatTable, format); }
inline constexpr std::optional<HexFormat> hexFormatFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(hexFormatTable, text);
}

namespace HexTool {

struct HexError {
    std::string message;
    friend bool operator==(const HexError&, const HexError&) = default;
};

std::string encode(ByteView bytes, HexFormat format, bool uppercase);
// The text's UTF-8 bytes.
std::string encode(std::string_view text, HexFormat format, bool uppercase);

// Reads hex digits loosely: spaces, line breaks and , : ; - { } [ ] separate
// groups, "0x" starts one and "\x" ends one. Each group needs an even number
// of digits, except that a lone digit counts as "0" and the digit once the
// text has any separator or prefix.
Expected<Bytes, HexError> decodeBytes(std::string_view text);
// The decoded bytes as text, malformed UTF-8 repaired with U+FFFD.
Expected<std::string, HexError> decode(std::string_view text);

// Rows of 16 bytes: "%08x: ", a 40-column hex field, a space and the
// printable ASCII; past maxBytes one "… n more bytes" row.
std::string dump(ByteView bytes, std::int64_t maxBytes);

// True for text that reads as hex-encoded UTF-8 text (and not as a bare
// message digest), of at most hexTextMaxCharacters characters once trimmed.
inline constexpr std::size_t hexTextMaxCharacters = 100'000;
bool looksLikeHexText(std::string_view text);

}  // namespace HexTool

}  // namespace tinkerdesk
