#pragma once
// UTF-8 helpers of the JSON reader: decoding one scalar with the replacement
// of malformed sequences (maximal subparts, one U+FFFD each), validation and
// repair of byte runs, and a forward scanner for source locations.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tinkerdesk::JSONParseText {

inline constexpr char32_t replacementCharacter = 0xFFFD;

struct Decoded {
    char32_t scalar;     // U+FFFD for a malformed sequence
    std::size_t length;  // bytes taken, at least 1
};

// The scalar that starts at s[k] (k < n).
inline Decoded decodeScalar(const unsigned char* s, std::size_t n, std::size_t k) noexcept {
    const unsigned char b0 = s[k];
    if (b0 < 0x80) return {b0, 1};
    std::size_t need;
    char32_t c;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        c = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        c = b0 & 0x0Fu;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no encoded surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        c = b0 & 0x07u;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return {replacementCharacter, 1};
    }
    std::size_t j = k + 1;
    for (std::size_t t = 0; t < need; ++t, ++j) {
        if (j >= n || s[j] < lo || s[j] > hi) return {replacementCharacter, j - k};
        lo = 0x80;
        hi = 0xBF;
        c = (c << 6) | (s[j] & 0x3Fu);
    }
    return {c, j - k};
}

inline void appendUTF8(std::string& out, char32_t c) {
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

// True when the bytes are well-formed UTF-8.
inline bool isValidUTF8(const unsigned char* s, std::size_t n) noexcept {
    std::size_t k = 0;
    while (k < n) {
        if (s[k] < 0x80) {
            ++k;
            continue;
        }
        const Decoded d = decodeScalar(s, n, k);
        if (d.scalar == replacementCharacter && !(d.length == 3 && s[k] == 0xEF && s[k + 1] == 0xBF && s[k + 2] == 0xBD))
            return false;
        k += d.length;
    }
    return true;
}

// Appends the bytes with every malformed sequence replaced by U+FFFD.
inline void appendRepairedUTF8(std::string& out, const unsigned char* s, std::size_t n) {
    std::size_t k = 0;
    while (k < n) {
        std::size_t run = k;
        while (run < n && s[run] < 0x80) ++run;
        out.append(reinterpret_cast<const char*>(s + k), run - k);
        k = run;
        if (k >= n) break;
        const Decoded d = decodeScalar(s, n, k);
        if (d.scalar == replacementCharacter) {
            appendUTF8(out, replacementCharacter);
        } else {
            out.append(reinterpret_cast<const char*>(s + k), d.length);
        }
        k += d.length;
    }
}

// The scalar starting at s[k] as UTF-8 text (U+FFFD when malformed).
inline std::string scalarText(const unsigned char* s, std::size_t n, std::size_t k) {
    std::string out;
    if (k < n) appendUTF8(out, decodeScalar(s, n, k).scalar);
    return out;
}

}  // namespace tinkerdesk::JSONParseText
