#pragma once
// How a typed secret or key is read into bytes: as UTF-8 text, as Base64 or
// as hex. Screens offer the choice beside the key and store it with it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class SecretEncoding { utf8, base64, hex };

inline constexpr std::array<EnumRow<SecretEncoding>, 3> secretEncodingTable{{
    {SecretEncoding::utf8, "UTF-8"},
    {SecretEncoding::base64, "Base64"},
    {SecretEncoding::hex, "Hex"},
}};

inline constexpr std::string_view rawValue(SecretEncoding encoding) noexcept {
    return enumRawValue(secretEncodingTable, encoding);
}
inline constexpr std::optional<SecretEncoding> secretEncodingFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(secretEncodingTable, text);
}

struct SecretEncodingDecodeError {
    std::string message;
    const std::string& errorDescription() const noexcept { return message; }
    friend bool operator==(const SecretEncodingDecodeError&, const SecretEncodingDecodeError&) = default;
};

// The key's bytes by the chosen encoding; empty or blank text gives no bytes
// and no error for every encoding.
Expected<Bytes, SecretEncodingDecodeError> bytes(SecretEncoding encoding, std::string_view text);

}  // namespace tinkerdesk
