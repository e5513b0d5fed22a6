#include "TinkerdeskKit/Encoding/Deflater.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#include "TinkerdeskKit/Encoding/Inflater.h"

namespace tinkerdesk {

namespace {

constexpr std::size_t windowSize = 32'768;
constexpr std::size_t maxMatch = 258;
constexpr std::size_t minMatch = 3;
constexpr unsigned maxCandidates = 64;
constexpr std::size_t maxStoredBlock = 65'535;

// A code with its bits reversed for least-significant-first packing, and
// (for lengths and distances) the extra bits already appended.
struct Code {
    std::uint32_t bits = 0;
    std::uint8_t count = 0;
};

constexpr std::uint32_t reversed(std::uint32_t code, unsigned length) {
    std::uint32_t out = 0;
    for (unsigned i = 0; i < length; ++i) {
        out = (out << 1) | (code & 1u);
        code >>= 1;
    }
    return out;
}

// The fixed literal/length code of RFC 1951 for symbol 0 to 287.
constexpr Code fixedCode(unsigned symbol) {
    if (symbol < 144) return {reversed(0x30 + symbol, 8), 8};
    if (symbol < 256) return {reversed(0x190 + symbol - 144, 9), 9};
    if (symbol < 280) return {reversed(symbol - 256, 7), 7};
    return {reversed(0xC0 + symbol - 280, 8), 8};
}

struct FixedCodes {
    std::array<Code, 256> literals{};
    std::array<Code, maxMatch + 1> lengths{};  // by match length, 3 to 258
    std::array<Code, 30> distanceCodes{};      // the 5-bit code alone, by distance code
    Code endOfBlock{};
};

constexpr FixedCodes makeFixedCodes() {
    FixedCodes codes;
    for (unsigned s = 0; s < 256; ++s) codes.literals[s] = fixedCode(s);
    codes.endOfBlock = fixedCode(256);
    for (unsigned index = 0; index < DeflateTables::lengthBase.size(); ++index) {
        const unsigned extra = DeflateTables::lengthExtraBits[index];
        const Code symbol = fixedCode(257 + index);
        for (unsigned offset = 0; offset < (1u << extra); ++offset) {
            const unsigned length = DeflateTables::lengthBase[index] + offset;
            // 284 with all extra bits set would also spell 258; 285 is the code for it.
            if (length > maxMatch || (length == maxMatch && index != 28)) continue;
            codes.lengths[length] = {symbol.bits | (offset << symbol.count), static_cast<std::uint8_t>(symbol.count + extra)};
        }
    }
    for (unsigned code = 0; code < 30; ++code) codes.distanceCodes[code] = {reversed(code, 5), 5};
    return codes;
}

constexpr FixedCodes fixedCodes = makeFixedCodes();

// The distance code, its extra bits appended, for a distance of 1 to 32,768.
inline Code distanceCode(std::size_t distance) noexcept {
    const auto x = static_cast<std::uint32_t>(distance - 1);
    if (x < 4) return fixedCodes.distanceCodes[x];
    const unsigned top = static_cast<unsigned>(std::bit_width(x)) - 1;  // x ≥ 4, so top ≥ 2
    const unsigned code = 2 * top + ((x >> (top - 1)) & 1u);
    const unsigned extra = top - 1;
    const Code symbol = fixedCodes.distanceCodes[code];
    const std::uint32_t offset = x & ((1u << extra) - 1);
    return {symbol.bits | (offset << 5), static_cast<std::uint8_t>(5 + extra)};
}

inline std::uint64_t load64(const Byte* p) noexcept {
    std::uint64_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// How many bytes a and b share from the start, at most max.
inline std::size_t commonLength(const Byte* a, const Byte* b, std::size_t max) noexcept {
    std::size_t k = 0;
    while (k + 8 <= max) {
        const std::uint64_t difference = load64(a + k) ^ load64(b + k);
        if (difference != 0) {
            if constexpr (std::endian::native == std::endian::little)
                return k + static_cast<std::size_t>(std::countr_zero(difference)) / 8;
            else
                return k + static_cast<std::size_t>(std::countl_zero(difference)) / 8;
        }
        k += 8;
    }
    while (k < max && a[k] == b[k]) ++k;
    return k;
}

inline unsigned hashAt(const Byte* p) noexcept {
    return ((p[0] & 31u) << 10) ^ (static_cast<unsigned>(p[1]) << 5) ^ p[2];
}

// Positions are kept in the narrowest signed type that holds them; -1 is none.
template <class Position>
Bytes fixedHuffman(ByteView input) {
    const Byte* data = input.data();
    const auto n = static_cast<Position>(input.size());
    std::vector<Position> head(windowSize, -1);
    std::vector<Position> previous(windowSize, -1);
    const auto insert = [&](Position position) {
        const unsigned hash = hashAt(data + position);
        previous[static_cast<std::size_t>(position) & (windowSize - 1)] = head[hash];
        head[hash] = position;
    };

    DeflateBitWriter writer(input.size() / 2 + 64);
    writer.write(3, 3);  // final block, fixed Huffman codes
    Position i = 0;
    while (i < n) {
        if (i + 2 >= n) {
            const Code& code = fixedCodes.literals[data[i]];
            writer.write(code.bits, code.count);
            ++i;
            continue;
        }
        const auto longest = static_cast<std::size_t>(std::min<Position>(n - i, static_cast<Position>(maxMatch)));
        std::size_t bestLength = 0;
        std::size_t bestDistance = 0;
        Position candidate = head[hashAt(data + i)];
        for (unsigned looked = 0; candidate >= 0 && looked < maxCandidates; ++looked) {
            const auto distance = static_cast<std::size_t>(i - candidate);
            if (distance > windowSize) break;
            const Byte* from = data + candidate;
            // A candidate that differs at the best length so far cannot beat it.
            if (bestLength == 0 || from[bestLength] == data[i + static_cast<Position>(bestLength)]) {
                const std::size_t length = commonLength(from, data + i, longest);
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                    if (length >= longest) break;
                }
            }
            const Position next = previous[static_cast<std::size_t>(candidate) & (windowSize - 1)];
            if (next < 0 || next >= candidate) break;  // none, or a slot reused by a newer position
            candidate = next;
        }

        if (bestLength >= minMatch) {
            const Code& length = fixedCodes.lengths[bestLength];
            const Code distance = distanceCode(bestDistance);
            writer.write(length.bits, length.count);
            writer.write(distance.bits, distance.count);
            const Position end = i + static_cast<Position>(bestLength);
            const Position lastHashed = std::min<Position>(end, n - 2);
            for (Position p = i; p < lastHashed; ++p) insert(p);
            i = end;
        } else {
            const Code& code = fixedCodes.literals[data[i]];
            writer.write(code.bits, code.count);
            insert(i);
            ++i;
        }
    }
    writer.write(fixedCodes.endOfBlock.bits, fixedCodes.endOfBlock.count);
    return std::move(writer).finish();
}

Bytes storedBlocks(ByteView input) {
    Bytes out;
    out.reserve(Deflater::storedSize(input.size()));
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(maxStoredBlock, input.size() - at);
        const bool last = at + length == input.size();
        const auto complement = static_cast<std::uint16_t>(~length);
        const Byte header[5] = {static_cast<Byte>(last ? 1 : 0), static_cast<Byte>(length), static_cast<Byte>(length >> 8),
                                static_cast<Byte>(complement), static_cast<Byte>(complement >> 8)};
        out.insert(out.end(), header, header + 5);
        out.insert(out.end(), input.begin() + static_cast<std::ptrdiff_t>(at),
                   input.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < input.size());
    return out;
}

}  // namespace

std::size_t Deflater::storedSize(std::size_t n) noexcept {
    const std::size_t blocks = n == 0 ? 1 : (n + maxStoredBlock - 1) / maxStoredBlock;
    return n + 5 * blocks;
}

Bytes Deflater::deflate(ByteView input) {
    Bytes huffman = input.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())
                        ? fixedHuffman<std::int32_t>(input)
                        : fixedHuffman<std::int64_t>(input);
    if (storedSize(input.size()) < huffman.size()) return storedBlocks(input);
    return huffman;
}

}  // namespace tinkerdesk
