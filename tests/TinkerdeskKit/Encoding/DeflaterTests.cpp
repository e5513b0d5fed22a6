#include "TinkerdeskKit/Encoding/Deflater.h"

#include <gtest/gtest.h>

#include "TinkerdeskKit/Encoding/GzipTool.h"
#include "DeflateTestSupport.h"

namespace tinkerdesk {
namespace {

using namespace DeflateTestSupport;

TEST(Deflater, ExactOutputs) {
    const struct {
        Bytes input;
        CompressionFormat format;
        const char* hex;
    } cases[] = {
        {{}, CompressionFormat::deflate, "03 00"},
        {toBytes("a"), CompressionFormat::deflate, "4B 04 00"},
        {toBytes("aaaaaaaaaa"), CompressionFormat::deflate, "4B 84 03 00"},  // literal, then 9 at distance 1
        {{}, CompressionFormat::zlib, "78 01 03 00 00 00 00 01"},
        {{}, CompressionFormat::gzip, "1F 8B 08 00 00 00 00 00 00 FF 03 00 00 00 00 00 00 00 00 00"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(GzipTool::compress(c.input, c.format) == fromHex(c.hex)) << c.hex;
}

TEST(Deflater, StoredFallBack) {
    const Bytes hundred = randomBytes(100, 1);
    const Bytes small = Deflater::deflate(hundred);
    ASSERT_EQ(small.size(), 105u);
    EXPECT_TRUE(Bytes(small.begin(), small.begin() + 5) == fromHex("01 64 00 9B FF"));
    EXPECT_TRUE(Bytes(small.begin() + 5, small.end()) == hundred);

    const Bytes seventy = randomBytes(70'000, 2);
    const Bytes two = Deflater::deflate(seventy);
    ASSERT_EQ(two.size(), 70'010u);
    EXPECT_TRUE(Bytes(two.begin(), two.begin() + 5) == fromHex("00 FF FF 00 00"));
    EXPECT_TRUE(Bytes(two.begin() + 65'540, two.begin() + 65'545) == fromHex("01 71 11 8E EE"));  // 4,465 bytes
    EXPECT_TRUE(Bytes(two.begin() + 65'545, two.end()) == Bytes(seventy.begin() + 65'535, seventy.end()));

    EXPECT_EQ(Deflater::storedSize(0), 5u);
    EXPECT_EQ(Deflater::storedSize(65'535), 65'540u);
    EXPECT_EQ(Deflater::storedSize(65'536), 65'546u);
}

TEST(Deflater, LongRunsOfOneByte) {
    // One literal, 775 matches of 258 and one of 49, all at distance 1.
    const Bytes zeros(200'000, 0);
    const Bytes raw = Deflater::deflate(zeros);
    EXPECT_EQ(raw.size(), 1264u);
    const auto back = zlibInflate(raw, rawWindow);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == zeros);
}

// Our streams decode with zlib and with our own decoder, in every container.
TEST(Deflater, RoundTripsThroughZlibAndOurInflater) {
    Bytes mixed = sampleRecords(50'000, 4);
    const Bytes noise = randomBytes(20'000, 5);
    mixed.insert(mixed.end(), noise.begin(), noise.end());
    mixed.insert(mixed.end(), 40'000, 'q');
    const Bytes inputs[] = {
        {},
        toBytes("ab"),
        toBytes("abc"),
        toBytes("abcabcabcabcabcabcabcabcabcabcabcabc"),
        sampleRecords(300'000, 3),  // matches across the whole 32 KiB window
        randomBytes(1000, 6),
        mixed,
    };
    const struct {
        CompressionFormat format;
        int windowBits;
    } framings[] = {{CompressionFormat::deflate, rawWindow},
                    {CompressionFormat::zlib, zlibWindow},
                    {CompressionFormat::gzip, gzipWindow}};
    for (const Bytes& input : inputs) {
        for (const auto& f : framings) {
            const Bytes compressed = GzipTool::compress(input, f.format);
            const auto viaZlib = zlibInflate(compressed, f.windowBits);
            ASSERT_TRUE(viaZlib) << input.size();
            EXPECT_TRUE(*viaZlib == input) << input.size();
            const auto ours = GzipTool::decompress(compressed);
            ASSERT_TRUE(ours) << ours.error().message;
            EXPECT_EQ(ours->format, f.format);
            EXPECT_TRUE(ours->bytes == input) << input.size();
        }
    }
}

TEST(Deflater, CompressesTextWell) {
    const Bytes text = sampleRecords(300'000, 8);
    const Bytes raw = Deflater::deflate(text);
    // A fixed-code greedy encoder gets within reach of zlib's fastest level.
    EXPECT_LT(raw.size(), text.size() / 3);
    EXPECT_LT(raw.size(), zlibCompress(text, 1, rawWindow).size() * 2);
}

}  // namespace
}  // namespace tinkerdesk
