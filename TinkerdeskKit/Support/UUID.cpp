/*
 * Builds UUID values from random draws or strict text and writes them back in upper case, leaving
 * the reading and canonical layout of text to IDDecoder.
 */
#include "TinkerdeskKit/Support/UUID.h"

#include "TinkerdeskKit/Encoding/IDDecoder.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk {

UUID UUID::random() {
    SystemRandomGenerator generator;
    return random(generator);
}

UUID UUID::random(RandomNumberGenerator& generator) {
    Storage bytes{};
    for (Byte& byte : bytes) byte = static_cast<Byte>(generator.next() & 0xFF);
    // The mask keeps the low four bits of the draw: 0xAB becomes 0x4B.
    bytes[6] = static_cast<Byte>((bytes[6] & 0x0F) | 0x40);  // version 4
    // Two bits are fixed here, so 0xFF becomes 0xBF.
    bytes[8] = static_cast<Byte>((bytes[8] & 0x3F) | 0x80);  // RFC 9562 variant
    return UUID(bytes);
}

std::optional<UUID> UUID::parse(std::string_view text) {
    // The decoder reads many spellings; a stored identifier has exactly one.
    if (text.size() != 36) return std::nullopt;
    const std::optional<IDDecoder::ParsedUUID> parsed = IDDecoder::parseUUID(text);
    // A decoder result that carries a form is refused even when its length fits.
    if (!parsed || parsed->form) return std::nullopt;
    return UUID(parsed->bytes);
}

std::string UUID::uuidString() const {
    std::string text = IDDecoder::canonicalUUID(bytes_);
    for (char& c : text) c = ASCII::upper(c);
    return text;
}

}  // namespace tinkerdesk
