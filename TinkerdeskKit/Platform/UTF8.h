#pragma once
// UTF-8 decoding and encoding, inline for the readers that walk text byte by
// byte (the JSON parser among them). Malformed input is never an error here:
// each maximal ill-formed subsequence stands for one U+FFFD, as ICU does.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tinkerdesk::Unicode {

inline constexpr char32_t replacementCharacter = U'\uFFFD';

constexpr bool isContinuation(unsigned char b) noexcept { return (b & 0xC0) == 0x80; }

// One decoded scalar: its value, how many bytes it took, and whether those
// bytes were malformed (then scalar is U+FFFD and length covers the maximal
// ill-formed subsequence, at least 1).
struct DecodedScalar {
    char32_t scalar = 0;
    std::uint8_t length = 0;
    bool malformed = false;
    friend bool operator==(const DecodedScalar&, const DecodedScalar&) = default;
};

// Decodes the scalar that starts at byteOffset. At or past the end: length 0.
inline DecodedScalar decodeScalar(std::string_view text, std::size_t offset) noexcept {
    if (offset >= text.size()) return {};
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    const unsigned char b0 = s[offset];
    if (b0 < 0x80) return {b0, 1, false};

    int need;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    char32_t c;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        c = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        c = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return {replacementCharacter, 1, true};
    }
    std::uint8_t length = 1;
    for (int i = 0; i < need; ++i) {
        const std::size_t at = offset + length;
        if (at >= n) return {replacementCharacter, length, true};
        const unsigned char b = s[at];
        const bool ok = (i == 0) ? (b >= lo && b <= hi) : isContinuation(b);
        if (!ok) return {replacementCharacter, length, true};
        c = (c << 6) | (b & 0x3F);
        ++length;
    }
    return {c, length, false};
}

// How many of the eight bytes at `at` come before the first that is not
// ASCII: 8 when all are.
inline std::size_t asciiBytesOfEight(const unsigned char* at) noexcept {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    const std::uint64_t high = word & 0x8080808080808080ULL;
    if (high == 0) return 8;
    // The first byte in memory order with its top bit set.
    if constexpr (std::endian::native == std::endian::little) return static_cast<std::size_t>(std::countr_zero(high)) / 8;
    else return static_cast<std::size_t>(std::countl_zero(high)) / 8;
}

// True when the bytes are well-formed UTF-8 (no surrogates, no overlong forms).
// Text outside ASCII is mostly ASCII still, with a letter of two bytes here
// and there: a block of eight that is not all ASCII is left at its first
// byte that is not, rather than byte by byte, and a two-byte sequence, the
// form of every letter of the Latin, Greek and Cyrillic alphabets, is
// checked in place without the general decoder.
inline bool isValidUTF8(std::string_view text) noexcept {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    std::size_t offset = 0;
    while (offset < n) {
        if (offset + 16 <= n) {
            std::uint64_t first, second;
            std::memcpy(&first, s + offset, 8);
            std::memcpy(&second, s + offset + 8, 8);
            if (((first | second) & highBits) == 0) {
                offset += 16;
                continue;
            }
        }
        if (offset + 8 <= n) {
            const std::size_t ascii = asciiBytesOfEight(s + offset);
            offset += ascii;
            if (ascii == 8) continue;
        } else if (s[offset] < 0x80) {
            ++offset;
            continue;
        }
        const unsigned char lead = s[offset];
        if (lead >= 0xC2 && lead <= 0xDF) {
            if (offset + 1 >= n || !isContinuation(s[offset + 1])) return false;
            offset += 2;
            continue;
        }
        const DecodedScalar d = decodeScalar(text, offset);
        if (d.malformed) return false;
        offset += d.length;
    }
    return true;
}

// UTF-8 of one scalar; a surrogate or a value above U+10FFFF gives U+FFFD.
inline void appendUTF8(std::string& out, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = replacementCharacter;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        const char bytes[2] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        out.append(bytes, 2);
    } else if (c < 0x10000) {
        const char bytes[3] = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                               static_cast<char>(0x80 | (c & 0x3F))};
        out.append(bytes, 3);
    } else {
        const char bytes[4] = {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                               static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        out.append(bytes, 4);
    }
}

// Appends the text with every malformed subsequence replaced by U+FFFD.
inline void appendValidUTF8(std::string& out, std::string_view text) {
    std::size_t k = 0;
    const std::size_t n = text.size();
    while (k < n) {
        std::size_t run = k;
        while (run < n && static_cast<unsigned char>(text[run]) < 0x80) ++run;
        out.append(text.substr(k, run - k));
        k = run;
        if (k >= n) break;
        const DecodedScalar d = decodeScalar(text, k);
        if (d.malformed) appendUTF8(out, replacementCharacter);
        else out.append(text.substr(k, d.length));
        k += d.length;
    }
}

// The text with every malformed subsequence replaced by U+FFFD; valid text
// comes back unchanged.
inline std::string validUTF8(std::string_view text) {
    if (isValidUTF8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    appendValidUTF8(out, text);
    return out;
}

// The scalar that starts at byteOffset as UTF-8 text (U+FFFD when malformed,
// empty at the end).
inline std::string scalarText(std::string_view text, std::size_t offset) {
    std::string out;
    if (offset < text.size()) appendUTF8(out, decodeScalar(text, offset).scalar);
    return out;
}

}  // namespace tinkerdesk::Unicode
