#pragma once
// The library's one Base64 codec (RFC 4648, standard and URL-safe alphabets).
// Encoding is exact; decoding forgives whitespace anywhere, either alphabet
// (or a mixture), and missing or surplus trailing padding, and refuses
// everything else with a Base64Error.

#include <cstdint>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

struct Base64Error {
    enum class Kind {
        notUTF8,            // valid Base64 whose bytes are not UTF-8 text
        invalidCharacters,  // outside the alphabet, or anything but "=" after "="
        invalidLength,      // the characters cannot encode whole bytes
    };

    Kind kind = Kind::invalidCharacters;
    std::int64_t byteCount = 0;  // decoded bytes; meaningful for notUTF8 only

    static constexpr Base64Error notUTF8(std::int64_t byteCount) noexcept { return {Kind::notUTF8, byteCount}; }
    static constexpr Base64Error invalidCharacters() noexcept { return {Kind::invalidCharacters, 0}; }
    static constexpr Base64Error invalidLength() noexcept { return {Kind::invalidLength, 0}; }

    std::string errorDescription() const;

    friend bool operator==(const Base64Error&, const Base64Error&) = default;
};

namespace Base64Tool {

// The Base64 text of the bytes: "=" padded to a multiple of four characters
// unless padding is off, "-" and "_" in place of "+" and "/" when urlSafe.
std::string encode(ByteView bytes, bool urlSafe = false, bool padding = true);
// The Base64 text of the text's UTF-8 bytes.
std::string encode(std::string_view text, bool urlSafe = false, bool padding = true);

// The decoded bytes. Unicode whitespace is ignored wherever it stands; "="
// may appear only at the end, any number of times.
Expected<Bytes, Base64Error> decodeData(std::string_view text);
// The same operation, named for callers that decode URL-safe segments.
inline Expected<Bytes, Base64Error> base64URLDecode(std::string_view text) { return decodeData(text); }
// The decoded bytes as text; bytes that are not UTF-8 fail with notUTF8.
Expected<std::string, Base64Error> decode(std::string_view text);

// Room decodeDataInto needs for a text of that many characters.
constexpr std::size_t decodedDataCapacity(std::size_t characters) noexcept { return characters / 4 * 3 + 3; }
// decodeData into caller-owned room of at least decodedDataCapacity bytes, for
// callers that decode a large text a piece at a time into one buffer; gives
// the number of bytes written.
Expected<std::size_t, Base64Error> decodeDataInto(std::string_view text, Byte* out);

}  // namespace Base64Tool

}  // namespace tinkerdesk
