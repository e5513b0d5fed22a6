#include "TinkerdeskKit/Encoding/Base64Tool.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/RunOnThreads.h"
#include "TinkerdeskKit/Support/StringWrittenBy.h"

namespace tinkerdesk {

std::string Base64Error::errorDescription() const {
    switch (kind) {
    case Kind::notUTF8: {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, byteCount).ptr;
        std::string out = "Decoded ";
        out.append(digits, end);
        out += " bytes, but they are not valid UTF-8 text.";
        return out;
    }
    case Kind::invalidCharacters:
        return "Input contains characters that are not valid Base64.";
    case Kind::invalidLength:
        break;
    }
    return "Input length is not valid Base64.";
}

namespace {

constexpr std::string_view standardAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view urlSafeAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Every 12-bit value mapped to its two output characters, so three input
// bytes become four characters in two lookups.
struct PairTable {
    std::array<std::array<char, 2>, 4096> pairs{};
};

PairTable makePairTable(std::string_view alphabet) {
    PairTable table;
    for (std::size_t v = 0; v < 4096; ++v) table.pairs[v] = {alphabet[v >> 6], alphabet[v & 63]};
    return table;
}

const PairTable& pairTable(bool urlSafe) {
    static const PairTable standard = makePairTable(standardAlphabet);
    static const PairTable urlSafeTable = makePairTable(urlSafeAlphabet);
    return urlSafe ? urlSafeTable : standard;
}

// Classes of input bytes for the careful path.
enum : std::uint8_t {
    padCode = 64,
    spaceCode = 65,     // ASCII whitespace
    invalidCode = 66,   // ASCII outside the alphabet
    nonASCIICode = 67,  // lead or continuation byte: look at the whole scalar
};

// The four position tables of the fast path hold each symbol's value already
// shifted into place; anything that is not a symbol sets bit 24, so one OR of
// four lookups both decodes a group and tells whether it was clean.
constexpr std::uint32_t notSymbolBit = 0x01000000u;

struct DecodeTables {
    std::array<std::uint8_t, 256> code{};
    std::array<std::array<std::uint32_t, 256>, 4> shifted{};
};

DecodeTables makeDecodeTables() {
    DecodeTables t;
    for (std::size_t c = 0; c < 256; ++c) t.code[c] = c < 0x80 ? invalidCode : nonASCIICode;
    for (std::size_t v = 0; v < 64; ++v) {
        t.code[static_cast<unsigned char>(standardAlphabet[v])] = static_cast<std::uint8_t>(v);
        t.code[static_cast<unsigned char>(urlSafeAlphabet[v])] = static_cast<std::uint8_t>(v);
    }
    t.code['='] = padCode;
    for (const unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) t.code[c] = spaceCode;
    for (std::size_t c = 0; c < 256; ++c) {
        const std::uint8_t code = t.code[c];
        for (int position = 0; position < 4; ++position) {
            t.shifted[position][c] =
                code < 64 ? static_cast<std::uint32_t>(code) << (18 - 6 * position) : notSymbolBit;
        }
    }
    return t;
}

const DecodeTables& decodeTables() {
    static const DecodeTables tables = makeDecodeTables();
    return tables;
}

// The most bytes a text of this many characters can decode to.
constexpr std::size_t decodedCapacity(std::size_t characters) noexcept {
    return Base64Tool::decodedDataCapacity(characters);
}

// Decodes into out (at least decodedCapacity bytes) and returns the number
// of bytes written. Character errors win over length errors because the
// length is judged only once every character has been accepted.
Expected<std::size_t, Base64Error> decodeInto(std::string_view text, unsigned char* out) {
    const DecodeTables& t = decodeTables();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    unsigned char* const start = out;
    std::size_t i = 0;
    std::uint32_t group = 0;  // symbols of the current group of four, packed
    int held = 0;             // how many symbols the group holds
    bool padded = false;

    while (i < n) {
        if (held == 0 && !padded) {
            while (i + 4 <= n) {
                const std::uint32_t x =
                    t.shifted[0][s[i]] | t.shifted[1][s[i + 1]] | t.shifted[2][s[i + 2]] | t.shifted[3][s[i + 3]];
                if (x & notSymbolBit) break;
                out[0] = static_cast<unsigned char>(x >> 16);
                out[1] = static_cast<unsigned char>(x >> 8);
                out[2] = static_cast<unsigned char>(x);
                out += 3;
                i += 4;
            }
            if (i >= n) break;
        }
        const unsigned char c = s[i];
        const std::uint8_t code = t.code[c];
        if (code < 64) {
            if (padded) return Unexpected(Base64Error::invalidCharacters());
            group = (group << 6) | code;
            if (++held == 4) {
                out[0] = static_cast<unsigned char>(group >> 16);
                out[1] = static_cast<unsigned char>(group >> 8);
                out[2] = static_cast<unsigned char>(group);
                out += 3;
                group = 0;
                held = 0;
            }
            ++i;
        } else if (code == padCode) {
            padded = true;
            ++i;
        } else if (code == spaceCode) {
            ++i;
        } else if (code == nonASCIICode) {
            const Unicode::DecodedScalar d = Unicode::decodeScalar(text, i);
            if (d.malformed || !Unicode::isWhitespace(d.scalar)) return Unexpected(Base64Error::invalidCharacters());
            i += d.length;
        } else {
            return Unexpected(Base64Error::invalidCharacters());
        }
    }

    // A short final group: two symbols carry one byte, three carry two; the
    // low bits left over are ignored.
    switch (held) {
    case 1:
        return Unexpected(Base64Error::invalidLength());
    case 2:
        *out++ = static_cast<unsigned char>(group >> 4);
        break;
    case 3:
        *out++ = static_cast<unsigned char>(group >> 10);
        *out++ = static_cast<unsigned char>(group >> 2);
        break;
    default:
        break;
    }
    return static_cast<std::size_t>(out - start);
}

// Encodes `groups` whole groups of three bytes into four characters each.
void encodeGroups(const std::array<std::array<char, 2>, 4096>& pairs, const Byte* in, std::size_t groups,
                  char* o) noexcept {
    const Byte* const end = in + 3 * groups;
    // Each step reads 8 bytes and keeps 6 of them, so the wide loop stops
    // while at least 8 bytes remain ahead of it.
    for (; static_cast<std::size_t>(end - in) >= 8; in += 6, o += 8) {
        std::uint64_t v;
        std::memcpy(&v, in, 8);
        if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
        char quad[8];
        std::memcpy(quad, pairs[(v >> 52) & 0xFFF].data(), 2);
        std::memcpy(quad + 2, pairs[(v >> 40) & 0xFFF].data(), 2);
        std::memcpy(quad + 4, pairs[(v >> 28) & 0xFFF].data(), 2);
        std::memcpy(quad + 6, pairs[(v >> 16) & 0xFFF].data(), 2);
        std::memcpy(o, quad, 8);
    }
    for (; in != end; in += 3, o += 4) {
        const std::uint32_t v = (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
        std::memcpy(o, pairs[v >> 12].data(), 2);
        std::memcpy(o + 2, pairs[v & 0xFFF].data(), 2);
    }
}

// A thread for every 4 MiB of input (at most four), so small inputs stay on
// the calling thread.
constexpr std::size_t groupsPerThread = (std::size_t{4} << 20) / 3;

}  // namespace

namespace Base64Tool {

std::string encode(ByteView bytes, bool urlSafe, bool padding) {
    const std::size_t n = bytes.size();
    const std::size_t whole = n / 3;
    const std::size_t rest = n % 3;
    std::size_t length = whole * 4;
    if (rest != 0) length += padding ? 4 : rest + 1;

    // Written straight into the string, which is neither zeroed first nor
    // filled through a copy: on large inputs either is a whole extra pass
    // over memory. A large input is split over a few threads by whole
    // groups: most of its time is the system handing out and clearing the
    // fresh pages of the text, which one thread alone waits for in turn.
    return stringWrittenBy(length, [&](char* const start, std::size_t) noexcept {
        const auto& pairs = pairTable(urlSafe).pairs;
        const Byte* const in = bytes.data();
        const std::size_t parts = threadsFor(whole, groupsPerThread);
        try {
            forRanges(whole, parts, [&](std::size_t from, std::size_t to, std::size_t) {
                encodeGroups(pairs, in + 3 * from, to - from, start + 4 * from);
            });
        } catch (...) {
            // Nothing in the parts throws; runOnThreads's own bookkeeping
            // could only fail to allocate, so the whole runs here instead.
            encodeGroups(pairs, in, whole, start);
        }
        char* o = start + 4 * whole;
        if (rest != 0) {
            const Byte* const tail = in + 3 * whole;
            const std::string_view alphabet = urlSafe ? urlSafeAlphabet : standardAlphabet;
            const std::uint32_t v = (std::uint32_t{tail[0]} << 16) | (rest == 2 ? std::uint32_t{tail[1]} << 8 : 0);
            *o++ = alphabet[v >> 18];
            *o++ = alphabet[(v >> 12) & 63];
            if (rest == 2) *o++ = alphabet[(v >> 6) & 63];
            else if (padding) *o++ = '=';
            if (padding) *o++ = '=';
        }
        return static_cast<std::size_t>(o - start);
    });
}

std::string encode(std::string_view text, bool urlSafe, bool padding) {
    return encode(bytesOf(text), urlSafe, padding);
}

Expected<Bytes, Base64Error> decodeData(std::string_view text) {
    Bytes out(decodedCapacity(text.size()));
    auto written = decodeInto(text, out.data());
    if (!written) return Unexpected(written.error());
    out.resize(*written);
    return out;
}

Expected<std::size_t, Base64Error> decodeDataInto(std::string_view text, Byte* out) {
    return decodeInto(text, reinterpret_cast<unsigned char*>(out));
}

Expected<std::string, Base64Error> decode(std::string_view text) {
    std::string out(decodedCapacity(text.size()), '\0');
    auto written = decodeInto(text, reinterpret_cast<unsigned char*>(out.data()));
    if (!written) return Unexpected(written.error());
    out.resize(*written);
    if (!Unicode::isValidUTF8(out)) return Unexpected(Base64Error::notUTF8(static_cast<std::int64_t>(out.size())));
    return out;
}

}  // namespace Base64Tool

}  // namespace tinkerdesk
