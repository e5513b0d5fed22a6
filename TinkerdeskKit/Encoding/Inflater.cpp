/*
 * Decodes a raw DEFLATE stream from a byte view into a growing byte buffer, under a cap on the
 * output size. An Inflate object walks the blocks: stored ones are copied, while fixed and dynamic
 * ones run through the same symbol loop with different Huffman tables. The bit reader and the
 * write position carry over from block to block, so a block routine that succeeds must leave both
 * exactly where its data ended. Matches copy from earlier output in the same buffer, which is why
 * that output stays in place until the stream is done. Failures travel inward-out as a Status and
 * become message text at the public entry points.
 */
#include "TinkerdeskKit/Encoding/Inflater.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace tinkerdesk::Inflater {

namespace {

using GzipTool::GzipError;

// One value for each way decoding can stop. The decoder passes these small codes around and
// inflateInto turns them into text once, so the loops build no strings.
enum class Status : std::uint8_t {
    ok,
    unexpectedEnd,
    invalidBlockType,
    truncatedStoredBlock,
    corruptStoredLength,
    badDynamicHeader,
    repeatWithoutLength,
    tooManyLengths,
    missingEndOfBlock,
    overSubscribed,
    invalidCode,
    invalidLengthCode,
    invalidDistanceCode,
    distanceTooFar,
    overLimit,
};

// The views point at string literals, so they outlive the call. An empty result means either
// success or overLimit, whose text depends on the limit and has to be built separately.
std::string_view messageOf(Status status) noexcept {
    switch (status) {
        case Status::ok: return {};
        case Status::unexpectedEnd: return "Unexpected end of compressed data";
        case Status::invalidBlockType: return "Invalid block type";
        case Status::truncatedStoredBlock: return "Truncated stored block";
        case Status::corruptStoredLength: return "Corrupt stored block length";
        case Status::badDynamicHeader: return "Bad dynamic block header";
        case Status::repeatWithoutLength: return "Repeat with no previous length";
        case Status::tooManyLengths: return "Too many code lengths";
        case Status::missingEndOfBlock: return "Missing end-of-block code";
        case Status::overSubscribed: return "Invalid Huffman code (over-subscribed)";
        case Status::invalidCode: return "Invalid Huffman code";
        case Status::invalidLengthCode: return "Invalid length code";
        case Status::invalidDistanceCode: return "Invalid distance code";
        case Status::distanceTooFar: return "Distance too far back";
        case Status::overLimit: return {};  // worded with the limit by limitError
    }
    return {};
}

// ---------------------------------------------------------------------------
// Decoding tables.
//
// An entry packs, from the low bits up: the number of bits its code takes
// (5 bits), its kind (3 bits), the number of extra bits that follow (4 bits)
// and a 16-bit value: the literal byte, the length or distance base, or for a
// link the subtable's offset (its extra-bits field then holds the subtable's
// index width). An unassigned bit pattern counts as 15 bits long, because a
// bit-by-bit walk would read 15 bits before giving up on it; that keeps
// "input ended" and "no such code" apart exactly at the end of the input.

enum Kind : std::uint32_t { literal = 0, base = 1, endOfBlock = 2, link = 3, unassigned = 4, badSymbol = 5 };

// The fields are OR-ed together unmasked, so arguments must fit: bits below 32, extra below 16,
// value below 65536. A length base of 11 with 1 extra bit and a 7-bit code packs as 7 | (1 << 5) |
// (1 << 8) | (11 << 16).
constexpr std::uint32_t makeEntry(std::uint32_t bits, Kind kind, std::uint32_t extra, std::uint32_t value) noexcept {
    return bits | (static_cast<std::uint32_t>(kind) << 5) | (extra << 8) | (value << 16);
}
constexpr unsigned bitsOf(std::uint32_t entry) noexcept { return entry & 31u; }
constexpr unsigned kindOf(std::uint32_t entry) noexcept { return (entry >> 5) & 7u; }
constexpr unsigned extraOf(std::uint32_t entry) noexcept { return (entry >> 8) & 15u; }
constexpr unsigned valueOf(std::uint32_t entry) noexcept { return entry >> 16; }

constexpr std::uint32_t unassignedEntry = makeEntry(15, unassigned, 0, 0);
constexpr unsigned maxCodeBits = 15;

// The entry of a symbol, without its code length.
using SymbolEntry = std::uint32_t (*)(unsigned symbol);

// Symbol 256 ends the block and the ones above it are match lengths, looked up from index 0 at
// symbol 257. Symbols past the length table still get an entry, because the fixed code assigns
// them patterns; they fail when met in the data, not when the table is built.
std::uint32_t literalLengthEntry(unsigned symbol) {
    if (symbol < 256) return makeEntry(0, literal, 0, symbol);
    if (symbol == 256) return makeEntry(0, endOfBlock, 0, 0);
    const unsigned index = symbol - 257;
    if (index < DeflateTables::lengthBase.size())
        return makeEntry(0, base, DeflateTables::lengthExtraBits[index], DeflateTables::lengthBase[index]);
    return makeEntry(0, badSymbol, 0, 0);
}

std::uint32_t distanceEntry(unsigned symbol) {
    if (symbol < DeflateTables::distanceBase.size())
        return makeEntry(0, base, DeflateTables::distanceExtraBits[symbol], DeflateTables::distanceBase[symbol]);
    return makeEntry(0, badSymbol, 0, 0);
}

// Code-length symbols are stored as plain literals; dynamic() interprets the repeat symbols 16 to
// 18 itself.
std::uint32_t codeLengthEntry(unsigned symbol) { return makeEntry(0, literal, 0, symbol); }

// DEFLATE sends a Huffman code from its top bit, while the reader hands out bits lowest first.
// Reversing a code lets the buffered bits index the table directly: the 3-bit code 110 is stored
// under 011.
unsigned reversedBits(unsigned code, unsigned length) noexcept {
    unsigned reversed = 0;
    for (unsigned i = 0; i < length; ++i) {
        reversed = (reversed << 1) | (code & 1u);
        code >>= 1;
    }
    return reversed;
}

// A two-level lookup table. Codes of up to primaryBits bits are resolved by the first index;
// longer ones meet a link entry there and are resolved in a subtable appended to the same vector.
// The fixed-size arrays in build() set its limits: at most 288 symbols, lengths up to 15 and at
// most 10 primary bits.
class HuffmanTable {
public:
    // Canonical codes from the code lengths (0 = unused symbol). Incomplete
    // codes are accepted: their unused patterns fail when met while decoding.
    Status build(const std::uint8_t* lengths, unsigned count, unsigned primaryBits, SymbolEntry entryOf) {
        std::array<unsigned, maxCodeBits + 1> counts{};
        for (unsigned s = 0; s < count; ++s) ++counts[lengths[s]];
        // Counts the codes still free at each length: one more bit doubles them, and the codes of
        // that length use some up. Three codes of length 1 give 1 * 2 - 3 = -1, hence
        // over-subscribed. Passing this check also guarantees that no code is a prefix of another,
        // which the table filling below relies on.
        int available = 1;
        for (unsigned length = 1; length <= maxCodeBits; ++length) {
            available = available * 2 - static_cast<int>(counts[length]);
            if (available < 0) return Status::overSubscribed;
        }
        std::array<unsigned, maxCodeBits + 1> nextCode{};
        unsigned code = 0;
        // Unused symbols were counted under length 0 and must not shift the first code, so their
        // count is cleared before the codes are numbered.
        counts[0] = 0;
        for (unsigned length = 1; length <= maxCodeBits; ++length) {
            // The first code of a length follows the last code of the previous length, with a zero
            // bit appended. For the fixed literal code (24 codes of 7 bits, 152 of 8, 112 of 9)
            // the first codes are 0, then (0 + 24) * 2 = 48, then (48 + 152) * 2 = 400.
            code = (code + counts[length - 1]) << 1;
            nextCode[length] = code;
        }

        primaryBits_ = primaryBits;
        const unsigned primarySize = 1u << primaryBits;
        // assign also wipes what an earlier block left in the table, subtables included.
        entries_.assign(primarySize, unassignedEntry);
        std::array<std::uint16_t, 288> reversed{};
        std::array<std::uint8_t, 1u << 10> subtableBits{};
        bool hasLongCodes = false;
        for (unsigned s = 0; s < count; ++s) {
            const unsigned length = lengths[s];
            if (length == 0) continue;
            // Symbols are visited in ascending order, so equal lengths get consecutive codes, as
            // the canonical numbering requires.
            const unsigned r = reversedBits(nextCode[length]++, length);
            reversed[s] = static_cast<std::uint16_t>(r);
            if (length <= primaryBits) {
                const std::uint32_t entry = entryOf(s) | length;
                // The bits above a short code belong to whatever follows it, so the entry is
                // repeated for each value they can take. A 7-bit code in a 10-bit table fills 8
                // slots, 128 apart.
                for (unsigned i = r; i < primarySize; i += 1u << length) entries_[i] = entry;
            } else {
                // Long codes that share their first primaryBits bits share a subtable, which must
                // be wide enough for the longest of them. This pass records the widths, since
                // space can't be laid out until they are final.
                auto& bits = subtableBits[r & (primarySize - 1)];
                bits = std::max<std::uint8_t>(bits, static_cast<std::uint8_t>(length - primaryBits));
                hasLongCodes = true;
            }
        }
        if (!hasLongCodes) return Status::ok;

        for (unsigned prefix = 0; prefix < primarySize; ++prefix) {
            if (subtableBits[prefix] == 0) continue;
            // The offset has to fit the 16-bit value field. It does: at most 288 symbols can be
            // long, and with 10 primary bits a subtable has at most 32 entries, so the vector
            // stays near 10,000 entries.
            const auto offset = static_cast<std::uint32_t>(entries_.size());
            entries_[prefix] = makeEntry(0, link, subtableBits[prefix], offset);
            entries_.resize(entries_.size() + (std::size_t{1} << subtableBits[prefix]), unassignedEntry);
        }
        for (unsigned s = 0; s < count; ++s) {
            const unsigned length = lengths[s];
            if (length <= primaryBits) continue;
            const unsigned r = reversed[s];
            const std::uint32_t linkEntry = entries_[r & (primarySize - 1)];
            const unsigned width = extraOf(linkEntry);
            // The length stored is that of the whole code, primary bits included, so a decoder
            // drops it in one step without caring which level the entry came from.
            const std::uint32_t entry = entryOf(s) | length;
            // Same repetition as in the first level, over the bits left after the primary index.
            // With 10 primary bits, a 12-bit code in a subtable 3 bits wide fills 2 slots, 4
            // apart.
            for (unsigned i = r >> primaryBits; i < (1u << width); i += 1u << (length - primaryBits))
                entries_[valueOf(linkEntry) + i] = entry;
        }
        return Status::ok;
    }

    // The entry for the code at the bottom of bits (bits past the end of the
    // input read as zeros).
    std::uint32_t lookup(std::uint64_t bits) const noexcept {
        const std::uint32_t entry = entries_[bits & ((1u << primaryBits_) - 1)];
        // A link's own bit count is 0 and is never used, because the subtable entry replaces it.
        if (kindOf(entry) != link) return entry;
        return entries_[valueOf(entry) + ((bits >> primaryBits_) & ((1u << extraOf(entry)) - 1))];
    }

private:
    std::vector<std::uint32_t> entries_;
    unsigned primaryBits_ = 0;
};

constexpr unsigned literalPrimaryBits = 10;
constexpr unsigned distancePrimaryBits = 8;
constexpr unsigned codeLengthPrimaryBits = 7;

// The tables of the fixed block type, whose lengths are set by the DEFLATE format. Both build()
// results can be ignored: the literal lengths fill the code space exactly (24/128 + 152/256 +
// 112/512 = 1) and thirty 5-bit codes use 30 of 32 patterns.
struct FixedTables {
    HuffmanTable literals;
    HuffmanTable distances;

    FixedTables() {
        std::array<std::uint8_t, 288> lengths{};
        std::fill(lengths.begin(), lengths.begin() + 144, 8);
        std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
        std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
        std::fill(lengths.begin() + 280, lengths.end(), 8);
        literals.build(lengths.data(), 288, literalPrimaryBits, literalLengthEntry);
        // Thirty codes only: the patterns of codes 30 and 31 stay unassigned.
        std::array<std::uint8_t, 30> distanceLengths{};
        distanceLengths.fill(5);
        distances.build(distanceLengths.data(), 30, distancePrimaryBits, distanceEntry);
    }
};

// Built on the first fixed block and shared from then on; the language makes the initialisation of
// the local static thread-safe, and the tables are const afterwards.
const FixedTables& fixedTables() {
    static const FixedTables tables;
    return tables;
}

// ---------------------------------------------------------------------------
// Bits, least significant first. Bits of the buffer above `count` are either
// zero or the true next bits of the input, so OR-ing a fresh eight-byte load
// over them is harmless. After refill() the buffer holds at least 56 bits or
// the whole rest of the input.

inline std::uint64_t loadLittleEndian64(const Byte* p) noexcept {
    // memcpy permits any alignment of p. All eight bytes must be readable, which refill() checks
    // first.
    std::uint64_t value;
    std::memcpy(&value, p, sizeof value);
    if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
    return value;
}

// The unread input is split between the buffer and next: next already stands past the bytes
// counted in the buffer. Code that needs a byte address has to subtract those, as alignToByte()
// and bytePosition() do.
struct BitReader {
    const Byte* next = nullptr;
    const Byte* end = nullptr;
    std::uint64_t buffer = 0;
    unsigned count = 0;

    void refill() noexcept {
        if (end - next >= 8) {
            buffer |= loadLittleEndian64(next) << count;
            // Advances by the whole bytes that fit and counts just those. With count at 10, (63 -
            // 10) >> 3 = 6 bytes are taken and 10 | 56 = 58 = 10 + 48. The load also leaves 6 bits
            // of the seventh byte above count, which the next refill writes again with the same
            // values.
            next += (63 - count) >> 3;
            count |= 56;
        } else {
            // Near the end of the input, bytes are taken singly so nothing past end is read. This
            // path can fill all 64 bits; no shift by 64 follows, because fewer than eight bytes
            // remain and the loop condition stops at a count above 56.
            while (count <= 56 && next < end) {
                buffer |= static_cast<std::uint64_t>(*next++) << count;
                count += 8;
            }
        }
    }

    // n must not exceed count, or the unsigned count would wrap around; callers compare the two
    // first.
    void drop(unsigned n) noexcept {
        buffer >>= n;
        count -= n;
    }

    // Reads n ≤ 32 bits; false when the input ends first.
    bool read(unsigned n, unsigned& value) noexcept {
        if (count < n) {
            refill();
            if (count < n) return false;
        }
        value = static_cast<unsigned>(buffer & ((std::uint64_t{1} << n) - 1));
        drop(n);
        return true;
    }

    // Gives the whole bytes still buffered back to the input and forgets the
    // rest of the current byte.
    void alignToByte() noexcept {
        // For example, after the 3 header bits of a first block with 56 bits loaded, 53 remain: 6
        // whole bytes go back, next lands on the second byte, and the 5 left-over bits of the
        // first are skipped. The buffer must be cleared too, or its stale bits would be OR-ed with
        // new ones.
        next -= count / 8;
        buffer = 0;
        count = 0;
    }

    // The byte boundary after the last bit taken.
    const Byte* bytePosition() const noexcept { return next - count / 8; }
};

// ---------------------------------------------------------------------------

// Room kept past the write position, so a literal or a whole match (up to
// 258 bytes, copied in 16-byte chunks) never needs a bounds check of its own.
constexpr std::size_t slack = 320;

// Decodes one stream: construct it, call run() once, and read end() and size() if that returned
// ok. It holds references into the caller's input and output, so both must outlive it, and the
// output must not be resized from outside meanwhile.
class Inflate {
public:
    // out[0, base) is kept; the room past it is used as it is and grown only
    // when this stream needs more.
    Inflate(ByteView input, std::size_t start, Bytes& out, std::size_t base, std::size_t limit, std::size_t sizeHint)
        : out_(out), base_(base), limit_(limit) {
        reader_.next = input.data() + start;
        reader_.end = input.data() + input.size();
        pos_ = base_;
        const std::size_t rest = input.size() - start;
        // Without a hint, assumes output of four times the remaining input. The guess affects the
        // number of reallocations, not the result, and is capped by the limit so that a large hint
        // can't allocate beyond it.
        std::size_t initial = sizeHint != 0 ? sizeHint : std::max<std::size_t>(rest * 4, 4096);
        initial = std::min(initial, limit_);
        if (out_.size() < base_ + initial + slack) out_.resize(base_ + initial + slack);
    }

    // The first bit of a block marks the last one and the next two give its type. The final flag
    // is acted on after the block has been decoded, so an error in the last block is still
    // reported.
    Status run() {
        for (;;) {
            unsigned final = 0, type = 0;
            if (!reader_.read(1, final) || !reader_.read(2, type)) return Status::unexpectedEnd;
            Status status = Status::ok;
            switch (type) {
                case 0: status = stored(); break;
                case 1: status = codes(fixedTables().literals, fixedTables().distances); break;
                case 2: status = dynamic(); break;
                default: return Status::invalidBlockType;
            }
            if (status != Status::ok) return status;
            if (final) return Status::ok;
        }
    }

    // Meaningful after a successful run(): whole bytes that were read ahead are not counted as
    // consumed, so data after the stream can be picked up from here.
    const Byte* end() const noexcept { return reader_.bytePosition(); }
    std::size_t size() const noexcept { return pos_; }

private:
    // Makes room for at least slack bytes past pos_, never more than the
    // limit needs.
    void grow() {
        // The slack sits on top of the limit, so output that exactly reaches the limit still has
        // its overrun room.
        const std::size_t ceiling = base_ + limit_ + slack;
        std::size_t want = std::max(out_.size() * 2, pos_ + slack + 4096);
        want = std::min(want, ceiling);
        if (want > out_.size()) out_.resize(want);
    }

    Status stored() {
        reader_.alignToByte();
        const Byte* p = reader_.next;
        if (reader_.end - p < 4) return Status::truncatedStoredBlock;
        const unsigned length = p[0] | (p[1] << 8);
        const unsigned complement = p[2] | (p[3] << 8);
        // The length is stored twice, the second time with its bits inverted: 5 appears as the
        // bytes 05 00 FA FF.
        if (length != (~complement & 0xFFFFu)) return Status::corruptStoredLength;
        p += 4;
        if (static_cast<std::size_t>(reader_.end - p) < length) return Status::truncatedStoredBlock;
        // This test must come before the loop below. It keeps pos_ + length + slack within the
        // ceiling of grow(); past that ceiling grow() would do nothing and the loop would not end.
        if (length > limit_ - (pos_ - base_)) return Status::overLimit;
        while (out_.size() < pos_ + length + slack) grow();
        std::memcpy(out_.data() + pos_, p, length);
        pos_ += length;
        reader_.next = p + length;
        return Status::ok;
    }

    // Used for the code-length code of a dynamic header. The bit count is compared before the
    // kind, so a code cut off by the end of the input is reported as that and not as an invalid
    // code.
    Status decodeSymbol(const HuffmanTable& table, unsigned& symbol) {
        reader_.refill();
        const std::uint32_t entry = table.lookup(reader_.buffer);
        if (bitsOf(entry) > reader_.count) return Status::unexpectedEnd;
        reader_.drop(bitsOf(entry));
        if (kindOf(entry) == unassigned) return Status::invalidCode;
        symbol = valueOf(entry);
        return Status::ok;
    }

    // Reads the block's own Huffman tables, which are themselves compressed: a small code
    // describes the code lengths of the literal and distance codes. Then decodes the block with
    // them.
    Status dynamic() {
        unsigned literalCount = 0, distanceCount = 0, codeLengthCount = 0;
        if (!reader_.read(5, literalCount) || !reader_.read(5, distanceCount) || !reader_.read(4, codeLengthCount))
            return Status::unexpectedEnd;
        // Keeps the counts at 286 and 30 at most, the size of the lengths array below.
        if (literalCount > 29 || distanceCount > 29) return Status::badDynamicHeader;
        literalCount += 257;
        distanceCount += 1;
        codeLengthCount += 4;

        std::array<std::uint8_t, 19> codeLengthLengths{};
        for (unsigned i = 0; i < codeLengthCount; ++i) {
            unsigned length = 0;
            if (!reader_.read(3, length)) return Status::unexpectedEnd;
            // The lengths arrive in the format's fixed permutation. Symbols not sent keep length
            // 0, that is, unused. At 3 bits a length is at most 7, so this table never needs
            // subtables.
            codeLengthLengths[DeflateTables::codeLengthOrder[i]] = static_cast<std::uint8_t>(length);
        }
        if (const Status s = codeLengthTable_.build(codeLengthLengths.data(), 19, codeLengthPrimaryBits, codeLengthEntry);
            s != Status::ok)
            return s;

        std::array<std::uint8_t, 286 + 30> lengths{};
        // Literal and distance lengths form one sequence, and a repeat may run across the border
        // between them; decoding them separately would reject such headers.
        const unsigned total = literalCount + distanceCount;
        unsigned filled = 0;
        while (filled < total) {
            unsigned symbol = 0;
            if (const Status s = decodeSymbol(codeLengthTable_, symbol); s != Status::ok) return s;
            if (symbol < 16) {
                lengths[filled++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            std::uint8_t value = 0;
            unsigned repeat = 0;
            // Symbol 16 repeats the previous length 3 to 6 times, 17 writes 3 to 10 zeros and 18
            // writes 11 to 138 zeros. With 16 there must be a previous length, so it can't come
            // first.
            if (symbol == 16) {
                if (filled == 0) return Status::repeatWithoutLength;
                value = lengths[filled - 1];
                if (!reader_.read(2, repeat)) return Status::unexpectedEnd;
                repeat += 3;
            } else if (symbol == 17) {
                if (!reader_.read(3, repeat)) return Status::unexpectedEnd;
                repeat += 3;
            } else {
                if (!reader_.read(7, repeat)) return Status::unexpectedEnd;
                repeat += 11;
            }
            // Guards the write below: filled never passes total, which is at most 316.
            if (repeat > total - filled) return Status::tooManyLengths;
            std::fill_n(lengths.begin() + filled, repeat, value);
            filled += repeat;
        }
        // Without a code for symbol 256 the block could never end. The index is within the literal
        // part, since literalCount is at least 257.
        if (lengths[256] == 0) return Status::missingEndOfBlock;
        if (const Status s = literalTable_.build(lengths.data(), literalCount, literalPrimaryBits, literalLengthEntry);
            s != Status::ok)
            return s;
        // A distance code with no used symbols is accepted, so a block of literals alone decodes;
        // a match in it then fails as an invalid code.
        if (const Status s =
                distanceTable_.build(lengths.data() + literalCount, distanceCount, distancePrimaryBits, distanceEntry);
            s != Status::ok)
            return s;
        return codes(literalTable_, distanceTable_);
    }

    // The hot loop: literals and matches until the end-of-block code. One
    // refill per symbol covers a literal or a whole length/distance pair.
    Status codes(const HuffmanTable& literals, const HuffmanTable& distances) {
        // The reader and the output pointers are held in locals during the loop. Each exit is
        // therefore a break, not a return, so that the state is written back at the bottom.
        BitReader r = reader_;
        Byte* data = out_.data();
        Byte* o = data + pos_;
        Byte* window = data + base_;
        Byte* limitEnd = window + limit_;
        Byte* safeEnd = data + out_.size() - slack;
        Status status = Status::ok;

        // Growing may move the buffer, so every pointer into it is recomputed from pos_. Any
        // pointer taken before this call is stale afterwards.
        const auto makeRoom = [&] {
            pos_ = static_cast<std::size_t>(o - data);
            grow();
            data = out_.data();
            o = data + pos_;
            window = data + base_;
            limitEnd = window + limit_;
            safeEnd = data + out_.size() - slack;
        };

        for (;;) {
            // A pair needs at most 15 + 5 bits for the length and 15 + 13 for the distance, 48 in
            // total, which is within the 56 bits a refill provides. The count checks below thus
            // fail only at the end of the input.
            r.refill();
            std::uint32_t entry = literals.lookup(r.buffer);
            unsigned n = bitsOf(entry);
            if (n > r.count) {
                status = Status::unexpectedEnd;
                break;
            }
            r.drop(n);
            unsigned kind = kindOf(entry);
            if (kind == literal) {
                // The limit is tested before room is made: with o below limitEnd, grow() is sure
                // to move safeEnd past o.
                if (o >= limitEnd) {
                    status = Status::overLimit;
                    break;
                }
                if (o >= safeEnd) makeRoom();
                *o++ = static_cast<Byte>(valueOf(entry));
                continue;
            }
            if (kind == endOfBlock) break;
            if (kind == unassigned) {
                status = Status::invalidCode;
                break;
            }
            if (kind == badSymbol) {
                status = Status::invalidLengthCode;
                break;
            }

            unsigned extra = extraOf(entry);
            if (extra > r.count) {
                status = Status::unexpectedEnd;
                break;
            }
            const std::size_t length = valueOf(entry) + static_cast<unsigned>(r.buffer & ((1u << extra) - 1));
            r.drop(extra);

            entry = distances.lookup(r.buffer);
            n = bitsOf(entry);
            if (n > r.count) {
                status = Status::unexpectedEnd;
                break;
            }
            r.drop(n);
            kind = kindOf(entry);
            if (kind == unassigned) {
                status = Status::invalidCode;
                break;
            }
            if (kind == badSymbol) {
                status = Status::invalidDistanceCode;
                break;
            }
            extra = extraOf(entry);
            if (extra > r.count) {
                status = Status::unexpectedEnd;
                break;
            }
            const std::size_t distance = valueOf(entry) + static_cast<unsigned>(r.buffer & ((1u << extra) - 1));
            r.drop(extra);

            // Distances are measured against window, not the start of the buffer, so a stream
            // can't refer to the bytes kept in front of it.
            if (distance > static_cast<std::size_t>(o - window)) {
                status = Status::distanceTooFar;
                break;
            }
            if (length > static_cast<std::size_t>(limitEnd - o)) {
                status = Status::overLimit;
                break;
            }
            // Must precede the computation of from, which would otherwise point into the old
            // buffer.
            if (o >= safeEnd) makeRoom();

            // Chunks may run up to 15 bytes past the match (into the slack);
            // with the distance at least the chunk size, every chunk reads
            // only bytes already written, so overlapping copies repeat.
            const Byte* from = o - distance;
            Byte* to = o;
            // o becomes the true end of the match, while to may overshoot it; later output
            // overwrites the surplus.
            o += length;
            if (distance >= 16) {
                do {
                    std::memcpy(to, from, 16);
                    to += 16;
                    from += 16;
                } while (to < o);
            } else if (distance >= 8) {
                do {
                    std::memcpy(to, from, 8);
                    to += 8;
                    from += 8;
                } while (to < o);
            } else if (distance == 1) {
                std::memset(to, *from, length);
            } else {
                // Distances 2 to 7 overlap too closely for chunks, so bytes are copied in
                // ascending order and may read what this loop has just written: after "abc",
                // distance 3 and length 8 give "abcabcab".
                for (std::size_t i = 0; i < length; ++i) to[i] = from[i];
            }
        }

        reader_ = r;
        pos_ = static_cast<std::size_t>(o - data);
        return status;
    }

    BitReader reader_;
    Bytes& out_;
    std::size_t base_;
    std::size_t pos_;
    std::size_t limit_;
    HuffmanTable codeLengthTable_;
    HuffmanTable literalTable_;
    HuffmanTable distanceTable_;
};

}  // namespace

// Whole units of 1,048,576 bytes, rounded down: a limit of 1,572,864 reads as "1 MB". The 24
// characters are enough for a 64-bit number, which has at most 20 digits.
GzipError limitError(std::size_t limit) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, limit / 1'048'576);
    std::string message = "Decompressed data exceeds ";
    message.append(digits, result.ptr);
    message += " MB";
    return GzipError{std::move(message)};
}

// Appends after the first length bytes of buffer and, on success, updates length and returns the
// input offset just past the stream. The buffer is left larger than length, so a caller can pass
// it again without a new allocation. On failure length keeps its (clamped) value, though bytes
// beyond it may have been overwritten.
Expected<std::size_t, GzipError> inflateInto(ByteView input, std::size_t start, Bytes& buffer, std::size_t& length,
                                             std::size_t limit, std::size_t sizeHint) {
    start = std::min(start, input.size());
    length = std::min(length, buffer.size());
    Inflate inflater(input, start, buffer, length, limit, sizeHint);
    const Status status = inflater.run();
    if (status != Status::ok) {
        if (status == Status::overLimit) return Unexpected(limitError(limit));
        return Unexpected(GzipError{std::string(messageOf(status))});
    }
    length = inflater.size();
    return static_cast<std::size_t>(inflater.end() - input.data());
}

Expected<std::size_t, GzipError> inflate(ByteView input, std::size_t start, Bytes& out, std::size_t limit,
                                         std::size_t sizeHint) {
    std::size_t length = out.size();
    auto end = inflateInto(input, start, out, length, limit, sizeHint);
    // Trims the spare room. After a failure length is still the original size, so out gets back
    // the contents it had before the call.
    out.resize(length);
    return end;
}

}  // namespace tinkerdesk::Inflater
