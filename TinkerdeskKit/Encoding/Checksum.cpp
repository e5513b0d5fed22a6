/*
 * Advances a CRC-32 register or an Adler-32 pair over a run of bytes, keeping nothing between
 * calls, so a stream may be split anywhere. The CRC folds eight bytes a step through tables built
 * at compile time and finishes byte by byte. Adler-32 adds in bounded runs and reduces after each.
 * Starting values and the CRC's final inversion are left to the caller.
 */
#include "TinkerdeskKit/Encoding/Checksum.h"

#include <array>
#include <cstring>

namespace tinkerdesk::Checksum {
namespace {

// Slicing-by-8: table k maps a byte to its CRC contribution k bytes further
// on, so eight input bytes are folded per step instead of one.
using CRCTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CRCTables makeTables() {
    CRCTables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // For n = 0x80, seven shifts leave 1 and the eighth gives 0xEDB88320.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    // Each table pushes the one before through one more zero byte. Table 0 must be complete first,
    // as any of its entries may be looked up.
    for (std::uint32_t n = 0; n < 256; ++n)
        for (std::size_t k = 1; k < 8; ++k)
            tables[k][n] = (tables[k - 1][n] >> 8) ^ tables[0][tables[k - 1][n] & 0xFF];
    return tables;
}

constexpr CRCTables crcTables = makeTables();

inline std::uint32_t load32LE(const Byte* p) noexcept {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

}  // namespace

std::uint32_t crc32Update(std::uint32_t crc, ByteView bytes) noexcept {
    const Byte* p = bytes.data();
    std::size_t n = bytes.size();
    const auto& t = crcTables;
    while (n >= 8) {
        // The register is 32 bits wide, so it mixes with the first four bytes only. The first byte
        // has seven after it and takes table 7; the last takes table 0.
        const std::uint32_t lo = load32LE(p) ^ crc;
        const std::uint32_t hi = load32LE(p + 4);
        crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
              t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
        p += 8;
        n -= 8;
    }
    while (n--) crc = t[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return crc;
}

std::uint32_t adler32Update(std::uint32_t adler, ByteView bytes) noexcept {
    constexpr std::uint32_t base = 65521;
    // 5552 is the longest run whose sums cannot overflow 32 bits before the
    // modulo has to be taken.
    constexpr std::size_t maxRun = 5552;
    std::uint32_t a = adler & 0xFFFF;
    std::uint32_t b = adler >> 16;
    const Byte* p = bytes.data();
    std::size_t n = bytes.size();
    while (n > 0) {
        std::size_t run = n < maxRun ? n : maxRun;
        n -= run;
        while (run >= 8) {
            a += p[0]; b += a; a += p[1]; b += a; a += p[2]; b += a; a += p[3]; b += a;
            a += p[4]; b += a; a += p[5]; b += a; a += p[6]; b += a; a += p[7]; b += a;
            p += 8;
            run -= 8;
        }
        while (run--) {
            a += *p++;
            b += a;
        }
        a %= base;
        b %= base;
    }
    // Both sums are below 65521 here, so each fits its 16 bits. From 1, the byte 0x61 gives a = b
    // = 98, packed as 0x00620062.
    return (b << 16) | a;
}

}  // namespace tinkerdesk::Checksum
