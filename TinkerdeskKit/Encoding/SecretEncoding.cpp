/*
 * Turns typed key text into bytes by a switch on the encoding: UTF-8 is copied byte for byte,
 * Base64 goes to Base64Tool, and hex is parsed here by hexBytes with the help of hexDigit.
 */
#include "TinkerdeskKit/Encoding/SecretEncoding.h"

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

int hexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Colons and whitespace go first, so the 0x prefix and the digit count are judged on what remains:
// "0x0A:ff" becomes "0Aff" and gives the bytes 10 and 255. Empty text or a bare "0x" gives no
// bytes and no error.
Expected<Bytes, SecretEncodingDecodeError> hexBytes(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (const std::string_view character : Unicode::characters(text))
        if (character != ":" && !Unicode::isWhitespace(character)) digits += character;
    std::string_view rest = digits;
    if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) rest.remove_prefix(2);
    const SecretEncodingDecodeError invalid{"The key is not valid hex (an even number of 0-9 / a-f digits)."};
    // An even count keeps rest[i + 1] in range in the loop below.
    if (rest.size() % 2 != 0) return Unexpected(invalid);
    Bytes bytes;
    bytes.reserve(rest.size() / 2);
    for (std::size_t i = 0; i < rest.size(); i += 2) {
        const int high = hexDigit(rest[i]);
        const int low = hexDigit(rest[i + 1]);
        if (high < 0 || low < 0) return Unexpected(invalid);
        bytes.push_back(static_cast<Byte>(high * 16 + low));
    }
    return bytes;
}

}  // namespace

Expected<Bytes, SecretEncodingDecodeError> bytes(SecretEncoding encoding, std::string_view text) {
    switch (encoding) {
    case SecretEncoding::utf8: return Bytes(text.begin(), text.end());
    case SecretEncoding::base64: {
        auto bytes = Base64Tool::decodeData(text);
        if (!bytes) return Unexpected(SecretEncodingDecodeError{"The key is not valid Base64."});
        return std::move(*bytes);
    }
    case SecretEncoding::hex: return hexBytes(text);
    }
    return Bytes{};
}

}  // namespace tinkerdesk
