#pragma once
// Base32 (RFC 4648, both alphabets), Base58 and Base58Check (the Bitcoin
// alphabet, double SHA-256 checksum), Ascii85 (Adobe's, with "z" for a zero
// group) and Z85 (ZeroMQ).
//
// The shape is ours; the Base-N screen and the TOTP secret reader call it:
// - every encoder gives text; Base58 and Z85 encoders can fail (Base58 is
//   quadratic in its input, so it is capped at base58MaxBytes; Z85 encodes
//   only whole 4-byte groups, as its definition demands);
// - decode ignores ASCII white space anywhere (pasted text is often wrapped),
//   reads Base32 letters in either case with or without "=" padding, and
//   accepts Ascii85 with or without its "<~" "~>" delimiters;
// - every failure is a BaseNError whose message is a full sentence.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class BaseNEncoding : std::uint8_t { base32, base32Hex, base58, base58Check, ascii85, z85 };

inline constexpr std::array<EnumRow<BaseNEncoding>, 6> baseNEncodingTable{{
    {BaseNEncoding::base32, "Base32"},
    {BaseNEncoding::base32Hex, "Base32hex"},
    {BaseNEncoding::base58, "Base58"},
    {BaseNEncoding::base58Check, "Base58Check"},
    {BaseNEncoding::ascii85, "Ascii85"},
    {BaseNEncoding::z85, "Z85"},
}};

inline constexpr std::string_view rawValue(BaseNEncoding e) noexcept { return enumRawValue(baseNEncodingTable, e); }
inline constexpr std::optional<BaseNEncoding> baseNEncodingFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(baseNEncodingTable, text);
}

enum class Base32Alphabet : std::uint8_t { rfc4648, hex };

struct BaseNError {
    enum class Kind {
        invalidCharacter,  // outside the alphabet, or misplaced ("=" inside, "z" inside a group)
        invalidLength,     // the characters cannot encode whole bytes
        invalidGroup,      // an Ascii85 or Z85 group above 2^32 − 1
        checksumMismatch,  // Base58Check's four check bytes differ
        inputTooLarge,     // beyond base58MaxBytes
    };
    Kind kind = Kind::invalidCharacter;
    std::string message;

    const std::string& errorDescription() const noexcept { return message; }
    friend bool operator==(const BaseNError&, const BaseNError&) = default;
};

namespace BaseNCodec {

// The most bytes Base58 encodes or decodes to; its cost grows with the square
// of the length, and this keeps one conversion well under a tenth of a second.
inline constexpr std::size_t base58MaxBytes = 16 * 1024;

std::string base32Encode(ByteView bytes, Base32Alphabet alphabet = Base32Alphabet::rfc4648, bool padding = true);
Expected<std::string, BaseNError> base58Encode(ByteView bytes);
// The payload followed by the first four bytes of its double SHA-256.
Expected<std::string, BaseNError> base58CheckEncode(ByteView payload);
std::string ascii85Encode(ByteView bytes);  // without delimiters
Expected<std::string, BaseNError> z85Encode(ByteView bytes);

// Any encoding; Base32 is padded, Base32hex too.
Expected<std::string, BaseNError> encode(ByteView bytes, BaseNEncoding encoding);

// The bytes of the text; for Base58Check, the payload without its checksum.
Expected<Bytes, BaseNError> decode(std::string_view text, BaseNEncoding encoding);

}  // namespace BaseNCodec

}  // namespace tinkerdesk
