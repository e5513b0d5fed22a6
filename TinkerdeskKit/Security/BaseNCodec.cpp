/*
 * Turns bytes into text in Base32, Base58, Ascii85 and Z85 forms, and back, through one encode and
 * one decode entry point that switch on the encoding. The decoders first drop white space while
 * keeping each byte's original offset, then map characters to digit values and report the first
 * problem as a typed error with a readable sentence. Base32 runs a bit buffer and the base-85
 * forms work on groups of four bytes, so their cost grows linearly; Base58 treats the whole input
 * as one big number, so its cost grows with the square of the length and its size is capped.
 * Base58Check is Base58 with four bytes of a double SHA-256 appended on encoding, then compared
 * and removed on decoding. The lookup tables are built at compile time and nothing mutable is
 * shared between calls.
 */
#include "TinkerdeskKit/Security/BaseNCodec.h"

#include <vector>

#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

// A character's index in its alphabet is its digit value, and the encoders and the decode tables
// both read these strings, so reordering one changes the format in both directions.
constexpr std::string_view base32Rfc = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
constexpr std::string_view base32HexDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
constexpr std::string_view base58Digits = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
constexpr std::string_view z85Digits =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";

// Five is the largest power that fits a 32-bit limb. The value is below 2^30, which leaves room in
// 64 bits to shift a limb by 32 and still add a carry.
constexpr std::uint32_t base58Pow5 = 58u * 58u * 58u * 58u * 58u;  // 656,356,768 < 2^32

using DigitTable = std::array<std::int8_t, 256>;

// Maps every possible byte to its digit value, or to -1 when it is not a digit. foldCase must stay
// false for Base58 and Z85, where upper and lower case letters are different digits.
constexpr DigitTable digitTable(std::string_view digits, bool foldCase) {
    DigitTable table{};
    for (auto& v : table) v = -1;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const auto c = static_cast<unsigned char>(digits[i]);
        table[c] = static_cast<std::int8_t>(i);
        if (foldCase && c >= 'A' && c <= 'Z') table[c + 32] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr DigitTable base32RfcTable = digitTable(base32Rfc, true);
constexpr DigitTable base32HexTable = digitTable(base32HexDigits, true);
constexpr DigitTable base58Table = digitTable(base58Digits, false);
constexpr DigitTable z85Table = digitTable(z85Digits, false);

bool isSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view name(BaseNEncoding e) { return rawValue(e); }

// Inserts commas from the right, so 1234567 becomes 1234,567 and then 1,234,567. The index is
// signed because it steps below zero to end the loop.
std::string groupedNumber(std::size_t n) {
    std::string digits = std::to_string(n);
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

// The text without white space, remembering where each kept byte stood so an
// error can name the character the user sees.
struct Compacted {
    std::string text;
    // Parallel to text: offsets[i] is the byte index in the original string of text[i].
    std::vector<std::size_t> offsets;
};

Compacted compacted(std::string_view text) {
    Compacted out;
    out.text.reserve(text.size());
    out.offsets.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isSpace(text[i])) continue;
        out.text.push_back(text[i]);
        out.offsets.push_back(i);
    }
    return out;
}

// offset is a byte index into the original text, white space included, while the reported position
// counts Unicode scalars from 1. The callers stop at the first bad byte, and the characters they
// accept before it are all ASCII, so offset falls on the start of a scalar and the whole character
// can be quoted.
BaseNError badCharacter(std::string_view original, std::size_t offset, BaseNEncoding e) {
    std::size_t position = 1;
    for (std::size_t i = 0; i < offset;) {
        const auto scalar = Unicode::decodeScalar(original, i);
        // Advancing by at least one byte keeps the loop finite even if a decode reports length
        // zero.
        i += scalar.length ? scalar.length : 1;
        ++position;
    }
    const auto scalar = Unicode::decodeScalar(original, offset);
    // A malformed byte is shown as U+FFFD, so the message itself stays valid UTF-8.
    std::string shown = scalar.malformed ? std::string("\xEF\xBF\xBD") : Unicode::scalarText(original, offset);
    return {BaseNError::Kind::invalidCharacter, "“" + MessageQuote::excerpt(shown) + "” at position " + std::to_string(position) +
                                                    " is not a " + std::string(name(e)) + " character."};
}

BaseNError badLength(BaseNEncoding e, std::string_view why) {
    return {BaseNError::Kind::invalidLength, "The " + std::string(name(e)) + " text " + std::string(why) + "."};
}

BaseNError tooLarge() {
    return {BaseNError::Kind::inputTooLarge,
            "Base58 input is limited to " + groupedNumber(BaseNCodec::base58MaxBytes) + " bytes."};
}

// Encoding and decoding of Base58Check both take their four check bytes from the front of this
// result, so a change here makes existing texts fail.
Bytes doubleSHA256(ByteView bytes) {
    const Bytes once = HashTool::digest(bytes, HashAlgorithm::sha256).value();
    return HashTool::digest(once, HashAlgorithm::sha256).value();
}

// ---- Base32

Expected<Bytes, BaseNError> base32Decode(std::string_view original, BaseNEncoding e) {
    const DigitTable& table = e == BaseNEncoding::base32 ? base32RfcTable : base32HexTable;
    const Compacted c = compacted(original);
    std::size_t end = c.text.size();
    while (end > 0 && c.text[end - 1] == '=') --end;
    // Only trailing '=' counts as padding. One in the middle stays inside the digits and is
    // rejected as a bad character, since the table has no value for it.
    const std::size_t padding = c.text.size() - end;
    Bytes out;
    out.reserve(end * 5 / 8);
    std::uint64_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const std::int8_t v = table[static_cast<unsigned char>(c.text[i])];
        if (v < 0) return Unexpected(badCharacter(original, c.offsets[i], e));
        // Old bits simply shift out at the top of the unsigned buffer. At most 7 bits are pending
        // before a digit is added, so only the low 12 matter. For "MY", 12 and 24 give 01100
        // 11000; the top 8 bits are 0x66 and 2 bits remain.
        buffer = (buffer << 5) | static_cast<std::uint64_t>(v);
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<Byte>(buffer >> bits));
        }
    }
    // A last group of 1, 3 or 6 characters leaves 5 or more bits over, so its final character
    // contributes no byte. Tails of 2, 4, 5 and 7 characters carry 1, 2, 3 and 4 bytes.
    const std::size_t tail = end % 8;
    if (tail == 1 || tail == 3 || tail == 6) return Unexpected(badLength(e, "has a length that cannot encode whole bytes"));
    // Padding may be left out altogether, but if present it has to complete the group: "MY" and
    // "MY======" both pass, "MY==" does not.
    if (padding > 0 && (end + padding) % 8 != 0)
        return Unexpected(badLength(e, "has padding that does not fill its last group of 8 characters"));
    return out;
}

// ---- Base58, in limbs of 58^5 (encoding) and 2^32 (decoding) so that each
// step handles several digits at once.

std::string base58EncodeUnchecked(ByteView bytes) {
    // Leading zero bytes do not change the value of the big number, so they are counted here and
    // written as one '1' each at the end.
    std::size_t zeros = 0;
    while (zeros < bytes.size() && bytes[zeros] == 0) ++zeros;
    std::vector<std::uint32_t> limbs;  // little-endian, base 58^5
    // A limb holds a little over 29 bits, so dividing the bit count by 29 gives enough room.
    limbs.reserve((bytes.size() - zeros) * 8 / 29 + 2);
    std::size_t i = zeros;
    const std::size_t rest = bytes.size() - zeros;
    // The odd-sized chunk goes first so that each later one is a full 4 bytes: 6 bytes are taken
    // as 2, then 4.
    std::size_t first = rest % 4 == 0 ? 4 : rest % 4;
    while (i < bytes.size()) {
        const std::size_t take = first;
        first = 4;
        std::uint64_t carry = 0;
        for (std::size_t k = 0; k < take; ++k) carry = (carry << 8) | bytes[i + k];
        i += take;
        const unsigned shift = static_cast<unsigned>(take * 8);
        // Multiplies the whole number by 2^shift and adds the new chunk, passing what exceeds each
        // limb on to the next.
        for (auto& limb : limbs) {
            const std::uint64_t x = (static_cast<std::uint64_t>(limb) << shift) + carry;
            limb = static_cast<std::uint32_t>(x % base58Pow5);
            carry = x / base58Pow5;
        }
        // The remaining carry can be larger than 58^5, since a 4-byte chunk reaches nearly 2^32,
        // so one chunk may add two limbs.
        while (carry) {
            limbs.push_back(static_cast<std::uint32_t>(carry % base58Pow5));
            carry /= base58Pow5;
        }
    }
    std::string digits;  // least significant first
    digits.reserve(limbs.size() * 5 + zeros);
    for (std::uint32_t limb : limbs)
        for (int k = 0; k < 5; ++k) {
            digits.push_back(base58Digits[limb % 58]);
            limb /= 58;
        }
    while (!digits.empty() && digits.back() == '1') digits.pop_back();
    // Each limb yields five digits, so the top one may end in surplus '1's. Those must be stripped
    // before the real leading zeros are added, or both would be lost. Bytes 00 01 give "21111",
    // then "2", then "21", which reversed is "12".
    digits.append(zeros, '1');
    return {digits.rbegin(), digits.rend()};
}

Expected<Bytes, BaseNError> base58Decode(std::string_view original, BaseNEncoding e) {
    const Compacted c = compacted(original);
    std::size_t zeros = 0;
    while (zeros < c.text.size() && c.text[zeros] == '1') ++zeros;
    // Checking every character first means the table lookups below cannot return -1, and a bad
    // character is reported ahead of an excessive length.
    for (std::size_t i = zeros; i < c.text.size(); ++i)
        if (base58Table[static_cast<unsigned char>(c.text[i])] < 0)
            return Unexpected(badCharacter(original, c.offsets[i], e));
    // 58^n ≥ 256^(n·0.732), so this many digits can only mean more bytes than allowed.
    const std::size_t digits = c.text.size() - zeros;
    // A cheap bound taken before the quadratic loop. It allows 4 extra bytes for a checksum and
    // rounds up to 1.38 digits a byte; the exact limit for the encoding is applied to the result.
    if (zeros > BaseNCodec::base58MaxBytes + 4 || digits > (BaseNCodec::base58MaxBytes + 4) * 138 / 100 + 2)
        return Unexpected(tooLarge());
    std::vector<std::uint32_t> limbs;  // little-endian, base 2^32
    limbs.reserve(digits * 3 / 16 + 2);
    std::size_t i = zeros;
    std::size_t first = digits % 5 == 0 ? 5 : digits % 5;
    while (i < c.text.size()) {
        const std::size_t take = first;
        first = 5;
        std::uint64_t carry = 0, multiplier = 1;
        for (std::size_t k = 0; k < take; ++k) {
            carry = carry * 58 + static_cast<std::uint64_t>(base58Table[static_cast<unsigned char>(c.text[i + k])]);
            multiplier *= 58;
        }
        i += take;
        for (auto& limb : limbs) {
            // A limb below 2^32 times at most 58^5, plus a carry, stays below 2^62, so this cannot
            // overflow.
            const std::uint64_t x = limb * multiplier + carry;
            limb = static_cast<std::uint32_t>(x);
            carry = x >> 32;
        }
        while (carry) {
            limbs.push_back(static_cast<std::uint32_t>(carry));
            carry >>= 32;
        }
    }
    Bytes out(zeros, 0);
    out.reserve(zeros + limbs.size() * 4);
    bool leading = true;
    for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb)
        for (int shift = 24; shift >= 0; shift -= 8) {
            const auto b = static_cast<Byte>(*limb >> shift);
            // Skips the unused high bytes of the top limb. Without this the number 1 would come
            // out as 00 00 00 01, although real leading zeros are already in out from the '1'
            // digits.
            if (leading && b == 0) continue;
            leading = false;
            out.push_back(b);
        }
    // For Base58Check the four checksum bytes are still attached here, so they are allowed on top
    // of the payload limit.
    if (out.size() > BaseNCodec::base58MaxBytes + (e == BaseNEncoding::base58Check ? 4 : 0))
        return Unexpected(tooLarge());
    return out;
}

// ---- Ascii85 and Z85: groups of five digits for four bytes.

Expected<Bytes, BaseNError> ascii85Decode(std::string_view original) {
    constexpr auto e = BaseNEncoding::ascii85;
    Compacted c = compacted(original);
    std::size_t begin = 0, end = c.text.size();
    if (std::string_view(c.text).starts_with("<~")) begin = 2;
    // Measuring from begin keeps the two delimiters from sharing a '~': in "<~>" only one
    // character is left after the opener, so it is read as data.
    if (end - begin >= 2 && std::string_view(c.text).substr(end - 2) == "~>") end -= 2;
    Bytes out;
    out.reserve((end - begin) / 5 * 4 + 4);
    std::uint64_t value = 0;
    int count = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char ch = c.text[i];
        // 'z' stands for four zero bytes only between groups. Inside a group it falls through to
        // the range check, which rejects it because it lies above 'u'.
        if (ch == 'z' && count == 0) {
            out.insert(out.end(), 4, 0);
            continue;
        }
        if (ch < '!' || ch > 'u') return Unexpected(badCharacter(original, c.offsets[i], e));
        value = value * 85 + static_cast<std::uint64_t>(ch - '!');
        if (++count == 5) {
            // Five digits can reach 85^5 - 1, which is more than 32 bits hold, hence the 64-bit
            // accumulator. "s8W-!" is the largest group accepted, giving FF FF FF FF.
            if (value > 0xFFFFFFFFull)
                return Unexpected(BaseNError{BaseNError::Kind::invalidGroup,
                                             "The Ascii85 group ending at position " +
                                                 std::to_string(c.offsets[i] + 1) + " is too large for four bytes."});
            for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<Byte>(value >> shift));
            value = 0;
            count = 0;
        }
    }
    if (count == 1) return Unexpected(badLength(e, "ends with a single character, which cannot encode a byte"));
    if (count > 1) {
        // The encoder cut off the low digits, which rounds the value down, so the gap is filled
        // with the highest digit to bring the kept bytes back. Byte 01 is written "!<"; filled
        // with 84s it gives 17,195,499, whose top byte is 01, while zeros would give 16,581,375
        // and a top byte of 00.
        for (int k = count; k < 5; ++k) value = value * 85 + 84;
        if (value > 0xFFFFFFFFull)
            return Unexpected(BaseNError{BaseNError::Kind::invalidGroup,
                                         "The last Ascii85 group is too large for its bytes."});
        for (int k = 0; k < count - 1; ++k) out.push_back(static_cast<Byte>(value >> (24 - 8 * k)));
    }
    return out;
}

Expected<Bytes, BaseNError> z85Decode(std::string_view original) {
    constexpr auto e = BaseNEncoding::z85;
    const Compacted c = compacted(original);
    for (std::size_t i = 0; i < c.text.size(); ++i)
        if (z85Table[static_cast<unsigned char>(c.text[i])] < 0)
            return Unexpected(badCharacter(original, c.offsets[i], e));
    // Z85 has no short final group, so five characters always stand for four bytes.
    if (c.text.size() % 5 != 0) return Unexpected(badLength(e, "must be a multiple of 5 characters long"));
    Bytes out;
    out.reserve(c.text.size() / 5 * 4);
    for (std::size_t i = 0; i < c.text.size(); i += 5) {
        std::uint64_t value = 0;
        for (std::size_t k = 0; k < 5; ++k)
            value = value * 85 + static_cast<std::uint64_t>(z85Table[static_cast<unsigned char>(c.text[i + k])]);
        if (value > 0xFFFFFFFFull)
            return Unexpected(BaseNError{BaseNError::Kind::invalidGroup,
                                         "The Z85 group at position " + std::to_string(c.offsets[i] + 1) +
                                             " is too large for four bytes."});
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<Byte>(value >> shift));
    }
    return out;
}

}  // namespace

namespace BaseNCodec {

std::string base32Encode(ByteView bytes, Base32Alphabet alphabet, bool padding) {
    const std::string_view digits = alphabet == Base32Alphabet::rfc4648 ? base32Rfc : base32HexDigits;
    std::string out;
    out.reserve((bytes.size() + 4) / 5 * 8);
    std::uint64_t buffer = 0;
    int bits = 0;
    for (const Byte b : bytes) {
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            out.push_back(digits[(buffer >> bits) & 31]);
        }
    }
    // The last 1 to 4 bits are moved to the high end of a final digit, with zeros below. Byte 0x66
    // gives 01100, then 110 widened to 11000, which is "MY" before padding.
    if (bits > 0) out.push_back(digits[(buffer << (5 - bits)) & 31]);
    if (padding)
        while (out.size() % 8 != 0) out.push_back('=');
    return out;
}

Expected<std::string, BaseNError> base58Encode(ByteView bytes) {
    if (bytes.size() > base58MaxBytes) return Unexpected(tooLarge());
    return base58EncodeUnchecked(bytes);
}

Expected<std::string, BaseNError> base58CheckEncode(ByteView payload) {
    // The limit applies to the payload alone. The checksum may take the total four bytes past it,
    // which is why the unchecked encoder is called below.
    if (payload.size() > base58MaxBytes) return Unexpected(tooLarge());
    Bytes full(payload.begin(), payload.end());
    const Bytes check = doubleSHA256(payload);
    full.insert(full.end(), check.begin(), check.begin() + 4);
    return base58EncodeUnchecked(full);
}

std::string ascii85Encode(ByteView bytes) {
    std::string out;
    out.reserve(bytes.size() / 4 * 5 + 5);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::size_t n = std::min<std::size_t>(4, bytes.size() - i);
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < 4; ++k) value = (value << 8) | (k < n ? bytes[i + k] : 0);
        // Only a full group is shortened to 'z'. Two trailing zero bytes become "!!!", which lets
        // the decoder recover their count.
        if (n == 4 && value == 0) {
            out.push_back('z');
            continue;
        }
        char group[5];
        for (int k = 4; k >= 0; --k) {
            group[k] = static_cast<char>('!' + value % 85);
            value /= 85;
        }
        // n bytes need n + 1 digits, so a short group drops the digits that come only from its
        // zero fill.
        out.append(group, n + 1);
    }
    return out;
}

Expected<std::string, BaseNError> z85Encode(ByteView bytes) {
    // Unlike Ascii85, a partial group is refused instead of shortened, so the caller has to pad
    // the input.
    if (bytes.size() % 4 != 0)
        return Unexpected(BaseNError{BaseNError::Kind::invalidLength,
                                     "Z85 encodes whole groups of 4 bytes; this input has " +
                                         groupedNumber(bytes.size()) + "."});
    std::string out;
    out.reserve(bytes.size() / 4 * 5);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < 4; ++k) value = (value << 8) | bytes[i + k];
        char group[5];
        for (int k = 4; k >= 0; --k) {
            group[k] = z85Digits[value % 85];
            value /= 85;
        }
        out.append(group, 5);
    }
    return out;
}

Expected<std::string, BaseNError> encode(ByteView bytes, BaseNEncoding encoding) {
    switch (encoding) {
    case BaseNEncoding::base32: return base32Encode(bytes, Base32Alphabet::rfc4648, true);
    case BaseNEncoding::base32Hex: return base32Encode(bytes, Base32Alphabet::hex, true);
    case BaseNEncoding::base58: return base58Encode(bytes);
    case BaseNEncoding::base58Check: return base58CheckEncode(bytes);
    case BaseNEncoding::ascii85: return ascii85Encode(bytes);
    case BaseNEncoding::z85: return z85Encode(bytes);
    }
    // Reached only for a value outside the listed encodings; it yields empty text, not an error.
    return std::string();
}

Expected<Bytes, BaseNError> decode(std::string_view text, BaseNEncoding encoding) {
    switch (encoding) {
    case BaseNEncoding::base32:
    case BaseNEncoding::base32Hex: return base32Decode(text, encoding);
    case BaseNEncoding::base58: return base58Decode(text, encoding);
    case BaseNEncoding::base58Check: {
        auto full = base58Decode(text, encoding);
        if (!full) return full;
        // Has to come before the subtraction below, which would wrap around for fewer than 4
        // bytes.
        if (full->size() < 4)
            return Unexpected(badLength(encoding, "is too short to hold its 4-byte checksum"));
        // A view into full, so the checksum is computed and compared before full is shortened.
        const ByteView payload(full->data(), full->size() - 4);
        const Bytes check = doubleSHA256(payload);
        if (!std::equal(check.begin(), check.begin() + 4, full->end() - 4))
            return Unexpected(BaseNError{BaseNError::Kind::checksumMismatch,
                                         "The Base58Check checksum does not match: the text is damaged or mistyped."});
        full->resize(full->size() - 4);
        return full;
    }
    case BaseNEncoding::ascii85: return ascii85Decode(text);
    case BaseNEncoding::z85: return z85Decode(text);
    }
    return Bytes();
}

}  // namespace BaseNCodec

}  // namespace tinkerdesk
