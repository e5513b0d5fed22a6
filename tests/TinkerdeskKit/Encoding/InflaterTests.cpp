#include "TinkerdeskKit/Encoding/Inflater.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/Encoding/Deflater.h"
#include "TinkerdeskKit/Encoding/GzipTool.h"
#include "DeflateTestSupport.h"

namespace tinkerdesk {
namespace {

using namespace DeflateTestSupport;

constexpr std::int64_t MiB = 1'048'576;

// Huffman codes go out most significant bit first.
void writeCode(DeflateBitWriter& w, unsigned code, unsigned length) {
    unsigned reversed = 0;
    for (unsigned i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    w.write(reversed, length);
}

// The fixed literal/length codes of RFC 1951.
void writeFixed(DeflateBitWriter& w, unsigned symbol) {
    if (symbol < 144) writeCode(w, 0x30 + symbol, 8);
    else if (symbol < 256) writeCode(w, 0x190 + symbol - 144, 9);
    else if (symbol < 280) writeCode(w, symbol - 256, 7);
    else writeCode(w, 0xC0 + symbol - 280, 8);
}

DeflateBitWriter fixedBlock() {
    DeflateBitWriter w;
    w.write(3, 3);
    return w;
}

// Zero bytes after a stream, so every read that should fail on content has
// the bits it needs and does not fail for want of input instead.
Bytes padded(DeflateBitWriter&& w) {
    Bytes out = std::move(w).finish();
    out.insert(out.end(), 8, 0);
    return out;
}

// The final dynamic block header with the code-length code lengths listed in
// transmission order (16, 17, 18, 0, 8, ...).
DeflateBitWriter dynamicBlock(unsigned literalCount, unsigned distanceCount, std::vector<unsigned> codeLengthLengths) {
    DeflateBitWriter w;
    w.write(1, 1);
    w.write(2, 2);
    w.write(literalCount - 257, 5);
    w.write(distanceCount - 1, 5);
    w.write(static_cast<unsigned>(codeLengthLengths.size()) - 4, 4);
    for (const unsigned length : codeLengthLengths) w.write(length, 3);
    return w;
}

// A dynamic block whose literal/length code is incomplete ('A' is 0, end of
// block is 10, 11 is unused) and whose distance code is empty. The body
// decodes "AA", then either ends or sends the unused pattern.
Bytes incompleteDynamicBlock(bool sendUnusedPattern) {
    // Code-length symbols 0, 1, 2 and 18 with 2-bit codes 00, 01, 10, 11.
    DeflateBitWriter w =
        dynamicBlock(257, 1, {0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2});
    const auto zeros = [&](unsigned run) {  // symbol 18: 11 to 138 zeros
        writeCode(w, 3, 2);
        w.write(run - 11, 7);
    };
    zeros(65);             // symbols 0 to 64
    writeCode(w, 1, 2);    // 'A' has length 1
    zeros(138);            // 66 to 203
    zeros(52);             // 204 to 255
    writeCode(w, 2, 2);    // end of block has length 2
    writeCode(w, 0, 2);    // the one distance code is unused
    writeCode(w, 0, 1);    // 'A'
    writeCode(w, 0, 1);    // 'A'
    if (sendUnusedPattern) writeCode(w, 3, 2);
    else writeCode(w, 2, 2);
    return padded(std::move(w));
}

Expected<GzipTool::Decompressed, GzipTool::GzipError> decompress(const Bytes& bytes,
                                                                 std::int64_t limit = GzipTool::maxOutput) {
    return GzipTool::decompress(bytes, limit);
}

std::string errorOf(const Bytes& bytes, std::int64_t limit = GzipTool::maxOutput) {
    const auto result = decompress(bytes, limit);
    return result ? std::string("(success)") : result.error().message;
}

Bytes concatenated(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(Inflater, DetectsTheContainer) {
    const struct {
        const char* hex;
        CompressionFormat format;
    } cases[] = {
        {"", CompressionFormat::deflate},       {"78", CompressionFormat::deflate},
        {"78 9C", CompressionFormat::zlib},     {"78 01", CompressionFormat::zlib},
        {"78 DA", CompressionFormat::zlib},     {"78 5E", CompressionFormat::zlib},
        {"78 9D", CompressionFormat::deflate},  {"1F 8B 08 00", CompressionFormat::gzip},
        {"1F 9D", CompressionFormat::deflate},  {"03 00", CompressionFormat::deflate},
        {"08 1D", CompressionFormat::zlib},  // window nibble and level bits are not examined
    };
    for (const auto& c : cases) EXPECT_EQ(GzipTool::detectFormat(fromHex(c.hex)), c.format) << c.hex;
}

TEST(Inflater, Checksums) {
    EXPECT_EQ(GzipTool::crc32(bytesOf("123456789")), 0xCBF43926u);
    EXPECT_EQ(GzipTool::adler32(bytesOf("123456789")), 0x091E01DEu);
    EXPECT_EQ(GzipTool::crc32({}), 0u);
    EXPECT_EQ(GzipTool::adler32({}), 1u);
}

TEST(Inflater, SmallestStreams) {
    const auto empty = decompress(fromHex("03 00"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->bytes.empty());
    EXPECT_EQ(empty->format, CompressionFormat::deflate);
    EXPECT_EQ(errorOf({}), "Unexpected end of compressed data");
    // Bytes after the final block are not read.
    const auto a = decompress(fromHex("4B 04 00 FF FF FF"));
    ASSERT_TRUE(a);
    EXPECT_EQ(textOf(a->bytes), "a");
}

// zlib's own streams at every level and strategy, in all three framings:
// stored, fixed and dynamic blocks, long and overlapping matches, distances
// across the whole window.
TEST(Inflater, DecodesZlibOutput) {
    const Bytes text = sampleRecords(200'000, 7);
    Bytes mixed = sampleRecords(40'000, 8);
    const Bytes noise = randomBytes(30'000, 9);
    mixed.insert(mixed.end(), noise.begin(), noise.end());
    mixed.insert(mixed.end(), 5000, 'z');
    const struct {
        int level;
        int strategy;
    } settings[] = {{0, Z_DEFAULT_STRATEGY}, {1, Z_DEFAULT_STRATEGY}, {6, Z_DEFAULT_STRATEGY},
                    {9, Z_DEFAULT_STRATEGY}, {6, Z_FIXED},            {6, Z_HUFFMAN_ONLY},
                    {6, Z_RLE},              {9, Z_FILTERED}};
    const struct {
        int windowBits;
        CompressionFormat format;
    } framings[] = {{rawWindow, CompressionFormat::deflate},
                    {zlibWindow, CompressionFormat::zlib},
                    {gzipWindow, CompressionFormat::gzip}};
    for (const Bytes* input : {&text, static_cast<const Bytes*>(&mixed)}) {
        for (const auto& s : settings) {
            for (const auto& f : framings) {
                const Bytes compressed = zlibCompress(*input, s.level, f.windowBits, s.strategy);
                const auto result = decompress(compressed);
                ASSERT_TRUE(result) << s.level << "/" << s.strategy << ": " << result.error().message;
                EXPECT_EQ(result->format, f.format);
                EXPECT_TRUE(result->bytes == *input) << s.level << "/" << s.strategy << "/" << f.windowBits;
            }
        }
    }
}

TEST(Inflater, StoredBlocksCopyThrough) {
    // 65,535 bytes and then 4,465: two stored blocks, the first one full.
    const Bytes data = randomBytes(70'000, 3);
    const Bytes stored = Deflater::deflate(data);
    ASSERT_EQ(stored.size(), 70'010u);
    const auto result = decompress(stored);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->bytes == data);

    EXPECT_EQ(errorOf(fromHex("01 05 00 FB FF 61 62 63 64 65")), "Corrupt stored block length");
    EXPECT_EQ(errorOf(fromHex("01 05 00 FA FF 61 62 63 64")), "Truncated stored block");
    EXPECT_EQ(errorOf(fromHex("01 05 00 FA")), "Truncated stored block");
    // The rest of the header's byte is skipped, whatever it holds.
    const auto aligned = decompress(fromHex("F9 02 00 FD FF 68 69"));
    ASSERT_TRUE(aligned);
    EXPECT_EQ(textOf(aligned->bytes), "hi");
}

TEST(Inflater, OverlappingMatchRepeats) {
    // One literal, then length 258 at distance 1.
    DeflateBitWriter w = fixedBlock();
    writeFixed(w, 'x');
    writeFixed(w, 285);
    writeCode(w, 0, 5);
    writeFixed(w, 256);
    const auto result = decompress(std::move(w).finish());
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->bytes == Bytes(259, 'x'));

    // Short periods (2 to 17) copied over themselves.
    for (unsigned period = 2; period <= 17; ++period) {
        DeflateBitWriter p = fixedBlock();
        std::string expected;
        for (unsigned i = 0; i < period; ++i) {
            writeFixed(p, 'a' + i);
            expected += static_cast<char>('a' + i);
        }
        writeFixed(p, 284);  // base 227, 5 extra bits
        p.write(20, 5);      // length 247
        const unsigned x = period - 1;  // distance code and extra bits for this distance
        unsigned code = x, extra = 0, extraBits = 0;
        if (x >= 4) {
            const unsigned top = 31 - static_cast<unsigned>(__builtin_clz(x));
            code = 2 * top + ((x >> (top - 1)) & 1);
            extraBits = top - 1;
            extra = x & ((1u << extraBits) - 1);
        }
        writeCode(p, code, 5);
        p.write(extra, extraBits);
        writeFixed(p, 256);
        for (unsigned i = 0; i < 247; ++i) expected += expected[expected.size() - period];
        const auto repeated = decompress(std::move(p).finish());
        ASSERT_TRUE(repeated) << period;
        EXPECT_EQ(textOf(repeated->bytes), expected) << period;
    }
}

TEST(Inflater, IncompleteCodesAreAccepted) {
    const auto result = decompress(incompleteDynamicBlock(false));
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_EQ(textOf(result->bytes), "AA");
    EXPECT_EQ(errorOf(incompleteDynamicBlock(true)), "Invalid Huffman code");
}

TEST(Inflater, MalformedStreamsAreNamed) {
    // The fixed distance code has 30 codes; 30 and 31 reach no code.
    DeflateBitWriter distance30 = fixedBlock();
    writeFixed(distance30, 257);
    writeCode(distance30, 30, 5);
    DeflateBitWriter length286 = fixedBlock();
    writeFixed(length286, 286);
    DeflateBitWriter length287 = fixedBlock();
    writeFixed(length287, 287);
    DeflateBitWriter tooFar = fixedBlock();
    writeFixed(tooFar, 'a');
    writeFixed(tooFar, 257);
    writeCode(tooFar, 1, 5);  // distance 2 after one byte
    DeflateBitWriter noEnd = fixedBlock();
    writeFixed(noEnd, 'a');
    // Code-length symbols 0 and 16 (1-bit codes 0 and 1); 16 comes first.
    DeflateBitWriter repeatFirst = dynamicBlock(257, 1, {1, 0, 0, 1});
    writeCode(repeatFirst, 1, 1);
    // Code-length symbols 0 and 18; 2 × 138 zeros overshoot 258 lengths.
    DeflateBitWriter overshoot = dynamicBlock(257, 1, {0, 0, 1, 1});
    for (int i = 0; i < 2; ++i) {
        writeCode(overshoot, 1, 1);
        overshoot.write(127, 7);
    }
    // 138 + 120 zeros fill all 258 lengths exactly: no end-of-block code.
    DeflateBitWriter allZero = dynamicBlock(257, 1, {0, 0, 1, 1});
    writeCode(allZero, 1, 1);
    allZero.write(127, 7);
    writeCode(allZero, 1, 1);
    allZero.write(109, 7);
    // Three code-length codes of one bit.
    DeflateBitWriter overSubscribed = dynamicBlock(257, 1, {1, 1, 1, 0});
    DeflateBitWriter tooManyLiterals = dynamicBlock(287, 1, {0, 0, 0, 0});
    DeflateBitWriter tooManyDistances = dynamicBlock(257, 31, {0, 0, 0, 0});

    const struct {
        const char* name;
        Bytes stream;
        const char* message;
    } cases[] = {
        {"block type 3", fromHex("07 00"), "Invalid block type"},
        {"distance code 30", padded(std::move(distance30)), "Invalid Huffman code"},
        {"length symbol 286", padded(std::move(length286)), "Invalid length code"},
        {"length symbol 287", padded(std::move(length287)), "Invalid length code"},
        {"before the start", padded(std::move(tooFar)), "Distance too far back"},
        {"no end of block", std::move(noEnd).finish(), "Unexpected end of compressed data"},
        {"header cut short", fromHex("05"), "Unexpected end of compressed data"},
        {"repeat first", padded(std::move(repeatFirst)), "Repeat with no previous length"},
        {"run past the end", padded(std::move(overshoot)), "Too many code lengths"},
        {"no end-of-block code", padded(std::move(allZero)), "Missing end-of-block code"},
        {"over-subscribed", padded(std::move(overSubscribed)), "Invalid Huffman code (over-subscribed)"},
        {"287 literal codes", padded(std::move(tooManyLiterals)), "Bad dynamic block header"},
        {"31 distance codes", padded(std::move(tooManyDistances)), "Bad dynamic block header"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.stream), c.message) << c.name;
}

// No cut of a stream passes for the whole: raw DEFLATE runs out of input,
// gzip and zlib lose their trailers or headers.
TEST(Inflater, EveryTruncationFails) {
    const Bytes text = sampleRecords(1500, 11);
    for (const int windowBits : {rawWindow, zlibWindow, gzipWindow}) {
        for (const int level : {0, 6}) {
            const Bytes whole = zlibCompress(text, level, windowBits);
            ASSERT_TRUE(decompress(whole));
            // A raw stream's last byte may hold only padding; it is still needed.
            for (std::size_t cut = 0; cut < whole.size(); ++cut) {
                const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
                EXPECT_FALSE(decompress(part)) << windowBits << " level " << level << " cut at " << cut;
            }
        }
    }
}

TEST(Inflater, ZlibContainer) {
    const Bytes text = toBytes("zlib framing around a short text, zlib framing around a short text");
    const Bytes whole = zlibCompress(text, 6, zlibWindow);
    const auto result = decompress(whole);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->format, CompressionFormat::zlib);
    EXPECT_TRUE(result->bytes == text);

    Bytes wrong = whole;
    wrong.back() ^= 1;
    EXPECT_EQ(errorOf(wrong), "Adler-32 checksum mismatch (corrupt data)");
    // A stream without its checksum could be cut anywhere after the last block.
    const Bytes noTrailer(whole.begin(), whole.end() - 4);
    EXPECT_EQ(errorOf(noTrailer), "Truncated zlib trailer");
    const Bytes partTrailer(whole.begin(), whole.end() - 1);
    EXPECT_EQ(errorOf(partTrailer), "Truncated zlib trailer");
    // Bytes after the trailer are ignored.
    const auto trailing = decompress(concatenated({whole, fromHex("00 11 22")}));
    ASSERT_TRUE(trailing);
    EXPECT_TRUE(trailing->bytes == text);

    EXPECT_EQ(errorOf(fromHex("78 BB 00 00 00 00 03 00")), "zlib preset dictionaries aren't supported");
}

TEST(Inflater, GzipMembers) {
    const Bytes first = toBytes("first member, ");
    const Bytes second = toBytes("second member");
    const Bytes a = GzipTool::compress(first, CompressionFormat::gzip);
    const Bytes b = zlibCompress(second, 9, gzipWindow);

    const auto both = decompress(concatenated({a, b, Bytes(30, 0)}));
    ASSERT_TRUE(both) << both.error().message;
    EXPECT_EQ(both->format, CompressionFormat::gzip);
    EXPECT_EQ(textOf(both->bytes), "first member, second member");

    Bytes badCRC = b;
    badCRC[badCRC.size() - 8] ^= 0x40;
    EXPECT_EQ(errorOf(concatenated({a, badCRC})), "CRC-32 mismatch (corrupt data)");
    Bytes badLength = b;
    badLength[badLength.size() - 1] ^= 0x40;
    EXPECT_TRUE(decompress(concatenated({a, badLength})));

    Bytes method = a;
    method[2] = 7;
    EXPECT_EQ(errorOf(method), "Unknown gzip compression method");

    EXPECT_EQ(errorOf(Bytes(a.begin(), a.end() - 3)), "Truncated gzip trailer");
    EXPECT_EQ(errorOf(concatenated({a, Bytes(b.begin(), b.end() - 1)})), "Truncated gzip trailer");
    // A member that starts but is too short for a header and trailer is cut
    // short, not trailing data: first or later, it is reported.
    EXPECT_EQ(errorOf(Bytes(a.begin(), a.begin() + 17)), "Truncated gzip header");
    EXPECT_EQ(errorOf(fromHex("1F 8B")), "Truncated gzip header");
    EXPECT_EQ(errorOf(concatenated({a, Bytes(b.begin(), b.begin() + 12)})), "Truncated gzip header");
}

TEST(Inflater, ManyGzipMembersOfEverySize) {
    // Tiny members and large ones in turn: each starts where the previous
    // ended, in room earlier members left behind or had to make.
    Bytes file;
    Bytes expected;
    for (int i = 0; i < 3'000; ++i) {
        const Bytes part = i % 500 == 7 ? sampleRecords(200'000 + 1'000 * static_cast<std::size_t>(i % 3), 3)
                                        : toBytes(std::string(static_cast<std::size_t>(i % 4), static_cast<char>('a' + i % 26)));
        const Bytes member = i % 2 ? GzipTool::compress(part, CompressionFormat::gzip) : zlibCompress(part, 9, gzipWindow);
        file.insert(file.end(), member.begin(), member.end());
        expected.insert(expected.end(), part.begin(), part.end());
    }
    const auto all = decompress(file);
    ASSERT_TRUE(all) << all.error().message;
    EXPECT_TRUE(all->bytes == expected);
    // A bad checksum in the last member still discards everything.
    file[file.size() - 8] ^= 1;
    EXPECT_EQ(errorOf(file), "CRC-32 mismatch (corrupt data)");
}

TEST(Inflater, GzipHeaderFields) {
    const Bytes body = GzipTool::compress(bytesOf("payload"), CompressionFormat::gzip);
    const Bytes deflated(body.begin() + 10, body.end());
    const auto member = [&](Byte flags, const Bytes& fields) {
        Bytes header = fromHex("1F 8B 08 00 00 00 00 00 00 FF");
        header[3] = flags;
        return concatenated({header, fields, deflated});
    };
    // Extra field (4), name (8), comment (16) and header CRC (2), in that order.
    const auto all = decompress(member(2 | 4 | 8 | 16, concatenated({fromHex("03 00 AA BB CC"), toBytes("name"),
                                                                    Bytes{0}, toBytes("comment"), Bytes{0},
                                                                    fromHex("12 34")})));
    ASSERT_TRUE(all) << all.error().message;
    EXPECT_EQ(textOf(all->bytes), "payload");

    // A name without its zero byte runs to the end.
    Bytes noZero = fromHex("1F 8B 08 08 00 00 00 00 00 FF");
    noZero.insert(noZero.end(), 20, 'n');
    EXPECT_EQ(errorOf(noZero), "Truncated gzip header");
    // An extra field longer than the input.
    EXPECT_EQ(errorOf(member(4, fromHex("FF 7F"))), "Truncated gzip header");
}

// The limit is checked before every literal, copy and stored block; output
// may reach it exactly.
TEST(Inflater, OutputLimit) {
    const Bytes text = sampleRecords(300'000, 5);
    for (const int level : {0, 1, 9}) {
        const Bytes raw = zlibCompress(text, level, rawWindow);
        EXPECT_TRUE(decompress(raw, 300'000)) << level;
        EXPECT_EQ(errorOf(raw, 299'999), "Decompressed data exceeds 0 MB") << level;
    }

    // A later gzip member is held to what the earlier ones left.
    const Bytes part = sampleRecords(3 * MiB / 2, 6);
    const Bytes member = zlibCompress(part, 1, gzipWindow);
    const Bytes two = concatenated({member, member});
    EXPECT_TRUE(decompress(two, 3 * MiB));
    EXPECT_EQ(errorOf(two, 3 * MiB - 1), "Decompressed data exceeds 1 MB");
}

TEST(Inflater, LibraryLimitIs64MiB) {
    // One literal, then matches of 258 at distance 1, up to a total size.
    const auto zeros = [](std::int64_t total) {
        DeflateBitWriter w = fixedBlock();
        writeFixed(w, 0);
        std::int64_t left = total - 1;
        for (; left >= 258; left -= 258) {
            writeFixed(w, 285);
            writeCode(w, 0, 5);
        }
        for (; left > 0; --left) writeFixed(w, 0);
        writeFixed(w, 256);
        return std::move(w).finish();
    };
    const auto exact = decompress(zeros(GzipTool::maxOutput));
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->bytes.size(), static_cast<std::size_t>(GzipTool::maxOutput));
    EXPECT_EQ(errorOf(zeros(GzipTool::maxOutput + 1)), "Decompressed data exceeds 64 MB");
}

// Whatever zlib decodes, so do we, to the same bytes: damaged streams from
// single-byte changes.
TEST(Inflater, AgreesWithZlibOnDamagedStreams) {
    const Bytes text = sampleRecords(4000, 21);
    SeededGenerator random(99);
    for (const int level : {1, 6}) {
        for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED}) {
            const Bytes whole = zlibCompress(text, level, rawWindow, strategy);
            for (int round = 0; round < 150; ++round) {
                Bytes damaged = whole;
                const auto at = static_cast<std::size_t>(RandomPick::index(static_cast<std::int64_t>(damaged.size()), random));
                damaged[at] ^= static_cast<Byte>(1u << RandomPick::index(8, random));
                const auto expected = zlibInflate(damaged, rawWindow);
                const auto ours = decompress(damaged);
                if (expected) {
                    ASSERT_TRUE(ours) << "at " << at << ": " << ours.error().message;
                    EXPECT_TRUE(ours->bytes == *expected) << "at " << at;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tinkerdesk
