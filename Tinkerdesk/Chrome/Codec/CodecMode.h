#pragma once
// The two-way direction switch the codec states share (HTML entities,
// Base64, URL encoding, hex, escapes, gzip).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class CodecMode : std::uint8_t { encode, decode };

inline constexpr std::array<EnumRow<CodecMode>, 2> codecModeTable = {{
    {CodecMode::encode, "Encode"},
    {CodecMode::decode, "Decode"},
}};
inline constexpr std::array<CodecMode, 2> allCodecModes = {CodecMode::encode, CodecMode::decode};

// "Encode", "Decode": also the identity pickers and tabs use.
constexpr std::string_view rawValue(CodecMode mode) noexcept { return enumRawValue(codecModeTable, mode); }
// Exactly one of the two raw values; nothing for any other text.
constexpr std::optional<CodecMode> codecMode(std::string_view rawValue) noexcept {
    return enumFromRawValue(codecModeTable, rawValue);
}
constexpr CodecMode flipped(CodecMode mode) noexcept {
    return mode == CodecMode::encode ? CodecMode::decode : CodecMode::encode;
}

}  // namespace tinkerdesk
