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
constexpr std::size_t windowMask = windowSize - 1;
constexpr std::size_t maxMatch = 258;
constexpr std::size_t minMatch = 3;
constexpr std::size_t maxStoredBlock = 65'535;

// Chains are kept for four-byte prefixes: a three-byte match saves little,
// and with them out of the chains the candidates left are the ones worth a
// comparison, so the same chain limit reaches further back (on 100 MB of
// JSON and CSV: 2% smaller and a third faster than three-byte chains). The
// hash rolls: the last four bytes slide through a 32-bit word, one byte in
// per position, and a multiplication spreads the word over the table's index.
constexpr std::size_t hashedBytes = 4;

// A short input gets a table about its own size: filling the full one would
// cost more than compressing a few hundred bytes.
constexpr unsigned maxHashBits = 15;
constexpr unsigned minHashBits = 8;

inline unsigned hashBitsFor(std::size_t size) noexcept {
    return std::clamp(static_cast<unsigned>(std::bit_width(size)), minHashBits, maxHashBits);
}

inline unsigned hashOf(std::uint32_t window, unsigned bits) noexcept { return (window * 0x9E3779B1u) >> (32 - bits); }

// The search effort of the default level. A match of goodLength or more
// makes the next lazy look cheaper (a quarter of the chain); one of maxLazy
// or more is taken without a look one byte later; niceLength ends a search;
// maxChain bounds the candidates a position. A length-3 match farther than
// tooFar costs about as much as its three literals, so it is dropped.
struct Effort {
    std::size_t goodLength;
    std::size_t maxLazy;
    std::size_t niceLength;
    unsigned maxChain;
};
constexpr Effort defaultEffort{8, 16, 128, 128};
constexpr std::size_t tooFar = 4096;

// Blocks are sized by their cost: the symbols come in pieces of
// pieceSymbols, and a piece joins the block before it when one block of both,
// in codes fitted to both, takes no more bits than the two apart, each with
// its own codes and header; otherwise the block is written and the piece
// starts the next one. So the codes follow the data where it changes, and a
// long stretch of like data pays for one header. A block holds
// maxBlockSymbols at most.
constexpr std::size_t pieceSymbols = 4'096;
constexpr std::size_t maxBlockSymbols = 65'536;

constexpr unsigned literalLengthSymbols = 286;
constexpr unsigned distanceSymbols = 30;
constexpr unsigned codeLengthSymbols = 19;
constexpr unsigned endOfBlock = 256;
constexpr unsigned maxCodeBits = 15;
constexpr unsigned maxCodeLengthBits = 7;

constexpr std::array<std::uint8_t, codeLengthSymbols> codeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                        11, 4,  12, 3, 13, 2, 14, 1, 15};

// By match length 3 to 258: the index of its length symbol (0 for 257).
constexpr std::array<std::uint8_t, maxMatch + 1> makeLengthIndex() {
    std::array<std::uint8_t, maxMatch + 1> index{};
    for (unsigned code = 0; code < DeflateTables::lengthBase.size(); ++code) {
        const unsigned extra = DeflateTables::lengthExtraBits[code];
        for (unsigned offset = 0; offset < (1u << extra); ++offset) {
            const unsigned length = DeflateTables::lengthBase[code] + offset;
            // 284 with all extra bits set would also spell 258; 285 is the code for it.
            if (length > maxMatch || (length == maxMatch && code != 28)) continue;
            index[length] = static_cast<std::uint8_t>(code);
        }
    }
    return index;
}
constexpr auto lengthIndex = makeLengthIndex();

// The distance code for a distance of 1 to 32,768.
inline unsigned distanceCode(std::uint32_t distance) noexcept {
    const std::uint32_t x = distance - 1;
    if (x < 4) return x;
    const unsigned top = static_cast<unsigned>(std::bit_width(x)) - 1;  // x ≥ 4, so top ≥ 2
    return 2 * top + ((x >> (top - 1)) & 1u);
}

constexpr std::uint32_t reversed(std::uint32_t code, unsigned length) {
    std::uint32_t out = 0;
    for (unsigned i = 0; i < length; ++i) {
        out = (out << 1) | (code & 1u);
        code >>= 1;
    }
    return out;
}

inline std::uint64_t load64(const Byte* p) noexcept {
    std::uint64_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

inline std::uint16_t load16(const Byte* p) noexcept {
    std::uint16_t value;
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

// The output: bits gathered least significant first in a 64-bit word and
// stored four bytes at a time into a buffer grown ahead of each block, so the
// hot path has neither a bounds check nor a vector append.
class BitSink {
public:
    explicit BitSink(std::size_t expected) : out_(expected + 64) {}

    // Room for at least `bytes` more bytes.
    void reserve(std::size_t bytes) {
        const std::size_t needed = at_ + bytes + 16;
        if (needed > out_.size()) out_.resize(std::max(needed, out_.size() * 2));
    }

    // The low `count` bits of value (count ≤ 32).
    void put(std::uint32_t value, unsigned count) noexcept {
        buffer_ |= static_cast<std::uint64_t>(value) << bits_;
        bits_ += count;
        if (bits_ >= 32) {
            const auto word = static_cast<std::uint32_t>(buffer_);
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(out_.data() + at_, &word, 4);
            } else {
                out_[at_] = static_cast<Byte>(word);
                out_[at_ + 1] = static_cast<Byte>(word >> 8);
                out_[at_ + 2] = static_cast<Byte>(word >> 16);
                out_[at_ + 3] = static_cast<Byte>(word >> 24);
            }
            at_ += 4;
            buffer_ >>= 32;
            bits_ -= 32;
        }
    }

    // Pads to a byte boundary with zero bits.
    void align() noexcept {
        while (bits_ > 0) {
            out_[at_++] = static_cast<Byte>(buffer_);
            buffer_ >>= 8;
            bits_ = bits_ > 8 ? bits_ - 8 : 0;
        }
        buffer_ = 0;
    }

    // Whole bytes, only at a byte boundary.
    void append(const Byte* bytes, std::size_t count) noexcept {
        std::memcpy(out_.data() + at_, bytes, count);
        at_ += count;
    }

    std::size_t bitCount() const noexcept { return at_ * 8 + bits_; }

    Bytes finish() && {
        align();
        out_.resize(at_);
        return std::move(out_);
    }

private:
    Bytes out_;
    std::size_t at_ = 0;
    std::uint64_t buffer_ = 0;
    unsigned bits_ = 0;
};

// Huffman code lengths for the frequencies, none longer than maxBits. Symbols
// of frequency 0 get no code; the code is always complete, so that decoders
// that refuse a code with gaps take it: a lone used symbol is paired with a
// second one.
void buildLengths(const std::uint32_t* frequency, unsigned symbols, unsigned maxBits, std::uint8_t* lengths) {
    std::fill(lengths, lengths + symbols, std::uint8_t{0});
    // By frequency, then symbol: one key each, so the order is fixed without a stable sort's buffer.
    std::array<std::uint64_t, literalLengthSymbols> keys{};
    unsigned count = 0;
    for (unsigned s = 0; s < symbols; ++s)
        if (frequency[s] != 0) keys[count++] = std::uint64_t{frequency[s]} << 16 | s;
    if (count < 2) {
        const unsigned only = count == 1 ? static_cast<unsigned>(keys[0] & 0xFFFFu) : 0;
        lengths[only] = 1;
        lengths[only == 0 ? 1 : 0] = 1;
        return;
    }
    std::sort(keys.begin(), keys.begin() + count);
    std::array<std::uint16_t, literalLengthSymbols> used{};
    for (unsigned i = 0; i < count; ++i) used[i] = static_cast<std::uint16_t>(keys[i] & 0xFFFFu);

    // Two queues: the sorted leaves, and the inner nodes, which are made in
    // order of weight. A node's parent always has the higher index.
    std::array<std::uint64_t, 2 * literalLengthSymbols> weight{};
    std::array<std::uint16_t, 2 * literalLengthSymbols> parent{};
    for (unsigned i = 0; i < count; ++i) weight[i] = frequency[used[i]];
    unsigned leaf = 0;
    unsigned inner = count;
    const unsigned nodes = 2 * count - 1;
    for (unsigned next = count; next < nodes; ++next) {
        unsigned pick[2];
        for (unsigned& p : pick) {
            if (leaf < count && (inner >= next || weight[leaf] <= weight[inner])) p = leaf++;
            else p = inner++;
        }
        weight[next] = weight[pick[0]] + weight[pick[1]];
        parent[pick[0]] = parent[pick[1]] = static_cast<std::uint16_t>(next);
    }
    std::array<std::uint8_t, 2 * literalLengthSymbols> depth{};
    depth[nodes - 1] = 0;
    std::array<unsigned, 2 * literalLengthSymbols> perDepth{};
    unsigned deepest = 0;
    for (unsigned i = nodes - 1; i-- > 0;) {
        depth[i] = static_cast<std::uint8_t>(depth[parent[i]] + 1);
        if (i < count) {
            ++perDepth[depth[i]];
            deepest = std::max<unsigned>(deepest, depth[i]);
        }
    }

    // Too deep: two sibling leaves at the deepest level leave it, one taking
    // their parent's place, the other becoming a sibling of a shallower
    // leaf that moves one level down. The tree stays full all along.
    for (unsigned d = deepest; d > maxBits; --d) {
        while (perDepth[d] > 0) {
            unsigned j = d - 2;
            while (perDepth[j] == 0) --j;
            perDepth[d] -= 2;
            perDepth[d - 1] += 1;
            perDepth[j + 1] += 2;
            perDepth[j] -= 1;
        }
    }

    // The shortest codes to the most frequent symbols.
    unsigned index = count;
    for (unsigned d = 1; d <= maxBits; ++d)
        for (unsigned k = 0; k < perDepth[d]; ++k) lengths[used[--index]] = static_cast<std::uint8_t>(d);
}

// The canonical codes for the lengths, bit-reversed for packing.
void buildCodes(const std::uint8_t* lengths, unsigned symbols, std::uint16_t* codes) {
    std::array<unsigned, maxCodeBits + 2> perLength{};
    for (unsigned s = 0; s < symbols; ++s) ++perLength[lengths[s]];
    perLength[0] = 0;
    std::array<std::uint32_t, maxCodeBits + 2> next{};
    std::uint32_t code = 0;
    for (unsigned bits = 1; bits <= maxCodeBits; ++bits) {
        code = (code + perLength[bits - 1]) << 1;
        next[bits] = code;
    }
    for (unsigned s = 0; s < symbols; ++s) {
        const unsigned length = lengths[s];
        codes[s] = length == 0 ? 0 : static_cast<std::uint16_t>(reversed(next[length]++, length));
    }
}

struct FixedLengths {
    std::array<std::uint8_t, 288> literalLength{};
    std::array<std::uint8_t, distanceSymbols> distance{};
    std::array<std::uint16_t, 288> literalLengthCode{};
    std::array<std::uint16_t, distanceSymbols> distanceCode{};
};

FixedLengths makeFixed() {
    FixedLengths fixed;
    for (unsigned s = 0; s < 288; ++s) fixed.literalLength[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    fixed.distance.fill(5);
    buildCodes(fixed.literalLength.data(), 288, fixed.literalLengthCode.data());
    buildCodes(fixed.distance.data(), distanceSymbols, fixed.distanceCode.data());
    return fixed;
}

const FixedLengths& fixedLengths() {
    static const FixedLengths fixed = makeFixed();
    return fixed;
}

// One code-length symbol of a dynamic header and the value of its extra bits.
struct LengthToken {
    std::uint8_t symbol;
    std::uint8_t extra;
};

constexpr std::uint8_t codeLengthExtraBits(unsigned symbol) { return symbol == 16 ? 2 : symbol == 17 ? 3 : symbol == 18 ? 7 : 0; }

// The code lengths of both codes as one sequence in run-length form: 16
// repeats the previous length 3 to 6 times, 17 and 18 give 3 to 10 and 11 to
// 138 zeros.
unsigned runLengthTokens(const std::uint8_t* lengths, unsigned total, LengthToken* tokens) {
    unsigned out = 0;
    unsigned i = 0;
    while (i < total) {
        const std::uint8_t value = lengths[i];
        unsigned run = 1;
        while (i + run < total && lengths[i + run] == value) ++run;
        i += run;
        if (value == 0) {
            while (run >= 11) {
                const unsigned take = std::min(run, 138u);
                tokens[out++] = {18, static_cast<std::uint8_t>(take - 11)};
                run -= take;
            }
            if (run >= 3) {
                tokens[out++] = {17, static_cast<std::uint8_t>(run - 3)};
                run = 0;
            }
        } else {
            tokens[out++] = {value, 0};
            --run;
            while (run >= 3) {
                const unsigned take = std::min(run, 6u);
                tokens[out++] = {16, static_cast<std::uint8_t>(take - 3)};
                run -= take;
            }
        }
        while (run-- > 0) tokens[out++] = {value, 0};
    }
    return out;
}

// A symbol of a block: a literal (distance 0) or a match. The high half holds
// the byte or the length, the low half the distance.
using Symbol = std::uint32_t;

// The symbols' frequencies in a block or a piece of one.
struct Tally {
    std::array<std::uint32_t, literalLengthSymbols> literalLengthFrequency{};
    std::array<std::uint32_t, distanceSymbols> distanceFrequency{};
    std::uint64_t extraBits = 0;  // of all lengths and distances, the same in every coding

    void literal(Byte byte) noexcept { ++literalLengthFrequency[byte]; }

    void match(std::size_t length, std::size_t distance) noexcept {
        const unsigned index = lengthIndex[length];
        ++literalLengthFrequency[257 + index];
        const unsigned code = distanceCode(static_cast<std::uint32_t>(distance));
        ++distanceFrequency[code];
        extraBits += DeflateTables::lengthExtraBits[index] + DeflateTables::distanceExtraBits[code];
    }

    void add(const Tally& other) noexcept {
        for (unsigned s = 0; s < literalLengthSymbols; ++s) literalLengthFrequency[s] += other.literalLengthFrequency[s];
        for (unsigned s = 0; s < distanceSymbols; ++s) distanceFrequency[s] += other.distanceFrequency[s];
        extraBits += other.extraBits;
    }
};

// Writes blocks, each as stored, fixed or dynamic, whichever is shortest.
// Bytes that go stored are held back while the next blocks also go stored, so
// a run of them becomes as few stored blocks as their 65,535-byte limit allows.
class BlockWriter {
public:
    BlockWriter(ByteView input, BitSink& sink) : input_(input), sink_(sink) {}

    // The block covers input from the end of the previous one to `end`.
    void write(Tally& block, std::span<const Symbol> symbols, std::size_t end, bool final) {
        block.literalLengthFrequency[endOfBlock] = 1;
        const std::size_t start = covered_;
        covered_ = end;

        std::array<std::uint8_t, literalLengthSymbols> literalLengths{};
        std::array<std::uint8_t, distanceSymbols> distanceLengths{};
        buildLengths(block.literalLengthFrequency.data(), literalLengthSymbols, maxCodeBits, literalLengths.data());
        buildLengths(block.distanceFrequency.data(), distanceSymbols, maxCodeBits, distanceLengths.data());
        const Header header = dynamicHeader(literalLengths.data(), distanceLengths.data());

        std::uint64_t dynamicBits = 3 + header.bits + block.extraBits;
        std::uint64_t fixedBits = 3 + block.extraBits;
        const FixedLengths& fixed = fixedLengths();
        for (unsigned s = 0; s < literalLengthSymbols; ++s) {
            dynamicBits += std::uint64_t{block.literalLengthFrequency[s]} * literalLengths[s];
            fixedBits += std::uint64_t{block.literalLengthFrequency[s]} * fixed.literalLength[s];
        }
        for (unsigned s = 0; s < distanceSymbols; ++s) {
            dynamicBits += std::uint64_t{block.distanceFrequency[s]} * distanceLengths[s];
            fixedBits += std::uint64_t{block.distanceFrequency[s]} * 5;
        }
        const std::size_t length = end - start;
        std::uint64_t storedBits;
        if (heldLength() > 0) {
            const std::size_t chunksBefore = storedChunks(heldLength());
            const std::size_t chunksAfter = storedChunks(heldLength() + length);
            storedBits = 8 * length + 40 * (chunksAfter - chunksBefore);
        } else {
            const std::size_t headerEnd = sink_.bitCount() + 3;
            storedBits = 3 + (8 - headerEnd % 8) % 8 + 32 + 8 * length + 40 * (storedChunks(length) - 1);
        }

        if (storedBits <= std::min(dynamicBits, fixedBits)) {
            if (heldLength() == 0) heldStart_ = start;
            heldEnd_ = end;
            if (final) writeHeld(true);
            return;
        }
        writeHeld(false);
        sink_.reserve(6 * symbols.size() + 1024);
        if (dynamicBits < fixedBits) {
            sink_.put(final ? 5u : 4u, 3);  // final flag, type 2
            std::array<std::uint16_t, literalLengthSymbols> literalCodes{};
            std::array<std::uint16_t, distanceSymbols> distanceCodes{};
            buildCodes(literalLengths.data(), literalLengthSymbols, literalCodes.data());
            buildCodes(distanceLengths.data(), distanceSymbols, distanceCodes.data());
            writeHeader(header);
            writeSymbols(symbols, literalCodes.data(), literalLengths.data(), distanceCodes.data(), distanceLengths.data());
        } else {
            sink_.put(final ? 3u : 2u, 3);  // final flag, type 1
            writeSymbols(symbols, fixed.literalLengthCode.data(), fixed.literalLength.data(), fixed.distanceCode.data(),
                         fixed.distance.data());
        }
    }

    // The bits of a dynamic block with these frequencies (the end of block
    // added), header included and the lengths' and distances' extra bits
    // left out, as they are the same in any coding.
    static std::uint64_t dynamicBits(const Tally& tally) {
        std::array<std::uint32_t, literalLengthSymbols> literalLengthFrequency = tally.literalLengthFrequency;
        const std::array<std::uint32_t, distanceSymbols>& distanceFrequency = tally.distanceFrequency;
        literalLengthFrequency[endOfBlock] = 1;
        std::array<std::uint8_t, literalLengthSymbols> literalLengths{};
        std::array<std::uint8_t, distanceSymbols> distanceLengths{};
        buildLengths(literalLengthFrequency.data(), literalLengthSymbols, maxCodeBits, literalLengths.data());
        buildLengths(distanceFrequency.data(), distanceSymbols, maxCodeBits, distanceLengths.data());
        std::uint64_t bits = 3 + dynamicHeader(literalLengths.data(), distanceLengths.data()).bits;
        for (unsigned s = 0; s < literalLengthSymbols; ++s)
            bits += std::uint64_t{literalLengthFrequency[s]} * literalLengths[s];
        for (unsigned s = 0; s < distanceSymbols; ++s) bits += std::uint64_t{distanceFrequency[s]} * distanceLengths[s];
        return bits;
    }

private:
    struct Header {
        unsigned literalCount = 257;
        unsigned distanceCount = 1;
        unsigned codeLengthCount = 4;
        std::array<std::uint8_t, codeLengthSymbols> lengths{};
        std::array<std::uint16_t, codeLengthSymbols> codes{};
        std::array<LengthToken, literalLengthSymbols + distanceSymbols> tokens{};
        unsigned tokenCount = 0;
        std::uint64_t bits = 0;  // after the three block header bits
    };

    static std::size_t storedChunks(std::size_t length) noexcept {
        return length == 0 ? 1 : (length + maxStoredBlock - 1) / maxStoredBlock;
    }

    std::size_t heldLength() const noexcept { return heldEnd_ - heldStart_; }

    static Header dynamicHeader(const std::uint8_t* literalLengths, const std::uint8_t* distanceLengths) {
        Header header;
        header.literalCount = literalLengthSymbols;
        while (header.literalCount > 257 && literalLengths[header.literalCount - 1] == 0) --header.literalCount;
        header.distanceCount = distanceSymbols;
        while (header.distanceCount > 1 && distanceLengths[header.distanceCount - 1] == 0) --header.distanceCount;
        std::array<std::uint8_t, literalLengthSymbols + distanceSymbols> all{};
        std::copy_n(literalLengths, header.literalCount, all.begin());
        std::copy_n(distanceLengths, header.distanceCount, all.begin() + header.literalCount);
        header.tokenCount = runLengthTokens(all.data(), header.literalCount + header.distanceCount, header.tokens.data());

        std::array<std::uint32_t, codeLengthSymbols> frequency{};
        for (unsigned t = 0; t < header.tokenCount; ++t) ++frequency[header.tokens[t].symbol];
        buildLengths(frequency.data(), codeLengthSymbols, maxCodeLengthBits, header.lengths.data());
        buildCodes(header.lengths.data(), codeLengthSymbols, header.codes.data());
        header.codeLengthCount = codeLengthSymbols;
        while (header.codeLengthCount > 4 && header.lengths[codeLengthOrder[header.codeLengthCount - 1]] == 0)
            --header.codeLengthCount;

        header.bits = 5 + 5 + 4 + 3 * header.codeLengthCount;
        for (unsigned t = 0; t < header.tokenCount; ++t)
            header.bits += header.lengths[header.tokens[t].symbol] + codeLengthExtraBits(header.tokens[t].symbol);
        return header;
    }

    void writeHeader(const Header& header) {
        sink_.put(header.literalCount - 257, 5);
        sink_.put(header.distanceCount - 1, 5);
        sink_.put(header.codeLengthCount - 4, 4);
        for (unsigned i = 0; i < header.codeLengthCount; ++i) sink_.put(header.lengths[codeLengthOrder[i]], 3);
        for (unsigned t = 0; t < header.tokenCount; ++t) {
            const LengthToken token = header.tokens[t];
            sink_.put(header.codes[token.symbol], header.lengths[token.symbol]);
            if (const unsigned extra = codeLengthExtraBits(token.symbol)) sink_.put(token.extra, extra);
        }
    }

    void writeSymbols(std::span<const Symbol> symbols, const std::uint16_t* literalCodes, const std::uint8_t* literalLengths,
                      const std::uint16_t* distanceCodes, const std::uint8_t* distanceLengths) {
        for (const Symbol symbol : symbols) {
            const unsigned distance = symbol & 0xFFFFu;
            const unsigned value = symbol >> 16;
            if (distance == 0) {
                sink_.put(literalCodes[value], literalLengths[value]);
                continue;
            }
            const unsigned index = lengthIndex[value];
            const unsigned lengthSymbol = 257 + index;
            const unsigned lengthBits = literalLengths[lengthSymbol];
            sink_.put(literalCodes[lengthSymbol] | ((value - DeflateTables::lengthBase[index]) << lengthBits),
                      lengthBits + DeflateTables::lengthExtraBits[index]);
            const unsigned code = distanceCode(distance);
            const unsigned distanceBits = distanceLengths[code];
            sink_.put(distanceCodes[code] | ((distance - DeflateTables::distanceBase[code]) << distanceBits),
                      distanceBits + DeflateTables::distanceExtraBits[code]);
        }
        sink_.put(literalCodes[endOfBlock], literalLengths[endOfBlock]);
    }

    void writeHeld(bool final) {
        if (heldLength() == 0 && !final) return;
        std::size_t at = heldStart_;
        do {
            const std::size_t length = std::min(maxStoredBlock, heldEnd_ - at);
            const bool last = at + length == heldEnd_;
            sink_.reserve(length + 16);
            sink_.put(final && last ? 1u : 0u, 3);
            sink_.align();
            const auto complement = static_cast<std::uint16_t>(~length);
            const Byte header[4] = {static_cast<Byte>(length), static_cast<Byte>(length >> 8),
                                    static_cast<Byte>(complement), static_cast<Byte>(complement >> 8)};
            sink_.append(header, 4);
            sink_.append(input_.data() + at, length);
            at += length;
        } while (at < heldEnd_);
        heldStart_ = heldEnd_ = covered_;
    }

    ByteView input_;
    BitSink& sink_;
    std::size_t covered_ = 0;
    std::size_t heldStart_ = 0;
    std::size_t heldEnd_ = 0;
};

// Hash chains with lazy matching: a match found at one position is held
// while the next position is tried, and loses to a longer match there.
// Positions are kept in the narrowest signed type that holds them; -1 is none.
template <class Position>
Bytes compressBlocks(ByteView input, const Effort& effort) {
    const Byte* data = input.data();
    const auto n = static_cast<Position>(input.size());
    const unsigned hashBits = hashBitsFor(input.size());
    std::vector<Position> head(std::size_t{1} << hashBits, -1);
    // A position's slot is p modulo the window, so a short input needs only its own length.
    std::vector<Position> previous(std::min(windowSize, std::max<std::size_t>(input.size(), 1)), -1);

    BitSink sink(input.size() / 3 + 1024);
    BlockWriter writer(input, sink);
    // The block's symbols, then the piece's.
    std::vector<Symbol> symbols;
    symbols.reserve(std::min(maxBlockSymbols + pieceSymbols, input.size() + 1));
    Tally block;
    Tally piece;
    std::size_t blockSymbols = 0;
    std::size_t blockEnd = 0;  // the input the block's symbols cover
    std::size_t pieceEnd = 0;  // and the piece's
    std::uint64_t blockBits = 0;
    bool blockBitsKnown = false;  // worked out only once a second piece comes
    // The piece joins the block or, the block written, takes its place.
    const auto settle = [&] {
        if (symbols.size() == blockSymbols) return;
        bool join = blockSymbols == 0;
        std::uint64_t pieceBits = 0;
        std::uint64_t bothBits = 0;
        bool bitsKnown = false;
        if (!join && symbols.size() <= maxBlockSymbols) {
            if (!blockBitsKnown) blockBits = BlockWriter::dynamicBits(block);
            pieceBits = BlockWriter::dynamicBits(piece);
            Tally both = block;
            both.add(piece);
            bothBits = BlockWriter::dynamicBits(both);
            join = bothBits <= blockBits + pieceBits;
            bitsKnown = true;
        }
        if (join) {
            block.add(piece);
            blockBits = bothBits;
        } else {
            writer.write(block, std::span<const Symbol>(symbols.data(), blockSymbols), blockEnd, false);
            symbols.erase(symbols.begin(), symbols.begin() + static_cast<std::ptrdiff_t>(blockSymbols));
            block = piece;
            blockBits = pieceBits;
        }
        blockBitsKnown = bitsKnown;
        blockSymbols = symbols.size();
        blockEnd = pieceEnd;
        piece = Tally{};
    };
    const auto emitted = [&](std::size_t end) {
        pieceEnd = end;
        if (symbols.size() - blockSymbols >= pieceSymbols) settle();
    };
    const auto literal = [&](Byte byte) {
        symbols.push_back(static_cast<Symbol>(byte) << 16);
        piece.literal(byte);
    };

    // The bytes p to p + 2 of the next position p to link.
    std::uint32_t window = 0;
    for (std::size_t k = 0; k + 1 < hashedBytes && k < input.size(); ++k) window = window << 8 | data[k];
    // Links position p (p + 3 < n, every earlier one linked before) and
    // returns the newest earlier position of its hash.
    const auto link = [&](Position p) {
        window = window << 8 | data[p + static_cast<Position>(hashedBytes - 1)];
        const unsigned hash = hashOf(window, hashBits);
        const Position before = head[hash];
        previous[static_cast<std::size_t>(p) & windowMask] = before;
        head[hash] = p;
        return before;
    };

    std::size_t heldLength = 0;  // of the match found at i - 1, 0 if none
    std::size_t heldDistance = 0;
    bool literalHeld = false;  // input[i - 1] is not yet emitted
    Position i = 0;
    while (i < n) {
        std::size_t length = 0;
        std::size_t distance = 0;
        if (i + static_cast<Position>(hashedBytes) <= n) {
            Position candidate = link(i);
            const auto longest = static_cast<std::size_t>(std::min<Position>(n - i, static_cast<Position>(maxMatch)));
            const Position oldest = i > static_cast<Position>(windowSize) ? i - static_cast<Position>(windowSize) : 0;
            if (candidate >= oldest && heldLength < effort.maxLazy && heldLength < longest) {
                unsigned chain = heldLength >= effort.goodLength ? effort.maxChain / 4 : effort.maxChain;
                const std::size_t nice = std::min(effort.niceLength, longest);
                std::size_t best = std::max(heldLength, minMatch - 1);
                const Byte* here = data + i;
                const std::uint16_t start = load16(here);
                for (;;) {
                    const Byte* from = data + candidate;
                    // A candidate that differs at the best length so far cannot beat it.
                    if (from[best] == here[best] && load16(from) == start) {
                        const std::size_t common = commonLength(from, here, longest);
                        if (common > best) {
                            best = common;
                            distance = static_cast<std::size_t>(i - candidate);
                            if (common >= nice) break;
                        }
                    }
                    if (--chain == 0) break;
                    const Position next = previous[static_cast<std::size_t>(candidate) & windowMask];
                    if (next < oldest || next >= candidate) break;  // too far, none, or a slot reused by a newer position
                    candidate = next;
                }
                if (distance != 0) length = best;
                if (length == minMatch && distance > tooFar) length = 0;
            }
        }

        if (heldLength >= minMatch && length <= heldLength) {
            symbols.push_back(static_cast<Symbol>(heldLength << 16 | heldDistance));
            piece.match(heldLength, heldDistance);
            const Position end = i - 1 + static_cast<Position>(heldLength);
            const Position lastLinked = std::min<Position>(end, n - static_cast<Position>(hashedBytes - 1));
            for (Position p = i + 1; p < lastLinked; ++p) link(p);
            i = end;
            heldLength = 0;
            literalHeld = false;
            emitted(static_cast<std::size_t>(end));
            continue;
        }
        if (literalHeld) {
            literal(data[i - 1]);
            emitted(static_cast<std::size_t>(i));
        }
        literalHeld = true;
        heldLength = length;
        heldDistance = distance;
        ++i;
    }
    if (literalHeld) {
        literal(data[n - 1]);
        pieceEnd = static_cast<std::size_t>(n);
    }
    settle();
    writer.write(block, symbols, blockEnd, true);
    return std::move(sink).finish();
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

std::vector<std::uint8_t> Deflater::codeLengths(std::span<const std::uint32_t> frequencies, unsigned maxBits) {
    const std::size_t symbols = frequencies.size();
    if (symbols < 2 || symbols > literalLengthSymbols || maxBits == 0 || maxBits > maxCodeBits) return {};
    const auto used = static_cast<std::size_t>(std::count_if(frequencies.begin(), frequencies.end(), [](std::uint32_t f) { return f != 0; }));
    if (used > (std::size_t{1} << maxBits)) return {};
    std::vector<std::uint8_t> lengths(symbols);
    buildLengths(frequencies.data(), static_cast<unsigned>(symbols), maxBits, lengths.data());
    return lengths;
}

Bytes Deflater::deflate(ByteView input) {
    Bytes compressed = input.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())
                           ? compressBlocks<std::int32_t>(input, defaultEffort)
                           : compressBlocks<std::int64_t>(input, defaultEffort);
    // Blocks chosen one at a time can end a few bytes past plain stored blocks.
    if (storedSize(input.size()) < compressed.size()) return storedBlocks(input);
    return compressed;
}

}  // namespace tinkerdesk
