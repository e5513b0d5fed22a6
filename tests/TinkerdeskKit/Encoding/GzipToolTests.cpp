/*
 * Turns text into gzip, zlib or raw DEFLATE written as Base64 or hex with GzipTool, then decodes
 * it without naming the format or encoding used. Expected values come from fixed strings, from
 * round trips and from streams that zlibCompress makes at chosen levels. Failing inputs go through
 * errorOf, which reduces a decode to its message. The cases share no state, so their order does
 * not matter.
 */
#include "TinkerdeskKit/Encoding/GzipTool.h"

#include <gtest/gtest.h>

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/HexTool.h"
#include "DeflateTestSupport.h"

namespace tinkerdesk {
namespace {

using namespace DeflateTestSupport;

// A success becomes a marker string, so a case that expects a failure reports a plain mismatch
// instead of reading the error of a result that holds none.
std::string errorOf(std::string_view text) {
    const auto result = GzipTool::decode(text);
    return result ? std::string("(success)") : result.error().message;
}

TEST(GzipTool, RawValues) {
    EXPECT_EQ(rawValue(CompressionFormat::gzip), "gzip");
    EXPECT_EQ(rawValue(CompressionFormat::zlib), "zlib");
    EXPECT_EQ(rawValue(CompressionFormat::deflate), "Raw DEFLATE");
    // The lookup wants the exact raw value: the enumerator is called deflate, but the text
    // "deflate" finds nothing.
    EXPECT_EQ(compressionFormatFromRawValue("Raw DEFLATE"), CompressionFormat::deflate);
    EXPECT_EQ(compressionFormatFromRawValue("deflate"), std::nullopt);
    EXPECT_EQ(rawValue(BinaryEncoding::base64), "Base64");
    EXPECT_EQ(rawValue(BinaryEncoding::hex), "Hex");
    EXPECT_EQ(binaryEncodingFromRawValue("Hex"), BinaryEncoding::hex);
}

TEST(GzipTool, EncodesEmptyText) {
    const struct {
        CompressionFormat format;
        // Bytes of the compressed stream, not characters of its text form. The empty block 03 00
        // is common to all three: gzip adds a 10-byte header and an 8-byte trailer (10 + 2 + 8 =
        // 20), zlib a 2-byte header and a 4-byte Adler-32 (2 + 2 + 4 = 8).
        std::int64_t outputBytes;
    } cases[] = {{CompressionFormat::gzip, 20}, {CompressionFormat::zlib, 8}, {CompressionFormat::deflate, 2}};
    for (const auto& c : cases) {
        const GzipTool::Encoded encoded = GzipTool::encode("", c.format, BinaryEncoding::base64);
        EXPECT_EQ(encoded.inputBytes, 0);
        EXPECT_EQ(encoded.outputBytes, c.outputBytes);
    }
    // Whole strings can be compared because the gzip header carries a zero time stamp; a real one
    // would change the output from run to run.
    EXPECT_EQ(GzipTool::encode("", CompressionFormat::gzip, BinaryEncoding::base64).output,
              "H4sIAAAAAAAA/wMAAAAAAAAAAAA=");
    EXPECT_EQ(GzipTool::encode("", CompressionFormat::zlib, BinaryEncoding::hex).output, "7801030000000001");
}

TEST(GzipTool, EncodeThenDecode) {
    const std::string text = "Grüße — the same words, the same words, the same words again.";
    for (const CompressionFormat format : allCompressionFormats) {
        for (const BinaryEncoding encoding : allBinaryEncodings) {
            const GzipTool::Encoded encoded = GzipTool::encode(text, format, encoding);
            EXPECT_EQ(encoded.inputBytes, static_cast<std::int64_t>(text.size()));
            // Raw DEFLATE hex does not start like a header, so it is read as Base64.
            if (format == CompressionFormat::deflate && encoding == BinaryEncoding::hex) continue;
            const auto decoded = GzipTool::decode(encoded.output);
            ASSERT_TRUE(decoded) << rawValue(format) << " " << rawValue(encoding) << ": " << decoded.error().message;
            EXPECT_EQ(decoded->text, text);
            EXPECT_EQ(decoded->format, format);
            EXPECT_EQ(decoded->compressedBytes, encoded.outputBytes);
            EXPECT_TRUE(decoded->bytes == toBytes(text));
        }
    }
}

TEST(GzipTool, DecodesSpacedHexInEitherCase) {
    const Bytes gzip = GzipTool::compress(bytesOf("hex text"), CompressionFormat::gzip);
    // Level 6 writes the header 78 9C, whereas the tool's own zlib output starts with 78 01, so
    // hex detection has to accept more than the tool's header.
    const Bytes zlib = zlibCompress(bytesOf("hex text"), 6, zlibWindow);
    for (const Bytes* bytes : {&gzip, &zlib}) {
        for (const bool upper : {false, true}) {
            std::string spaced = HexTool::encode(ByteView(*bytes), HexFormat::spaced, upper);
            // Whitespace goes into the middle as well as around the text, so trimming the ends
            // would not be enough to read it.
            spaced.insert(spaced.size() / 2, "\n\t ");
            const auto decoded = GzipTool::decode("  " + spaced + "\n");
            ASSERT_TRUE(decoded) << spaced << ": " << decoded.error().message;
            EXPECT_EQ(decoded->text, "hex text");
            EXPECT_EQ(decoded->compressedBytes, static_cast<std::int64_t>(bytes->size()));
        }
    }
}

TEST(GzipTool, DecodeFailures) {
    // Hex that starts otherwise is Base64 first: 4b04 reads as E1 BD 38, a
    // final stored block with too few length bytes; as hex it is a cut
    // block too, and the message is the Base64 reading's.
    EXPECT_EQ(errorOf("4b04"), "Truncated stored block");
    EXPECT_EQ(errorOf("not *compressed* data"), "Paste Base64 or hex encoded gzip/zlib data");
    EXPECT_EQ(errorOf(""), "Unexpected end of compressed data");
    // Fullwidth digits count as hex digits here, but the hex reader refuses them.
    const std::string fullwidth = "1f8b\uFF10\uFF18";
    const auto hexError = HexTool::decodeBytes(fullwidth);
    ASSERT_FALSE(hexError);
    EXPECT_EQ(errorOf(fullwidth), hexError.error().message);
    // Decompression errors come through unchanged.
    const std::string badCRC = [] {
        Bytes gzip = GzipTool::compress(bytesOf("crc"), CompressionFormat::gzip);
        // The last 8 bytes of gzip data are the CRC-32 and the length, so size() - 8 is the first
        // CRC byte. Flipping a bit there leaves the compressed block readable, and decoding gets
        // as far as the checksum comparison.
        gzip[gzip.size() - 8] ^= 1;
        return Base64Tool::encode(ByteView(gzip));
    }();
    EXPECT_EQ(errorOf(badCRC), "CRC-32 mismatch (corrupt data)");
}

TEST(GzipTool, RawDeflateInHexDecodesWhenItsBase64ReadingFails) {
    // Without a header, raw DEFLATE in hex is also valid Base64: 4b0400, the
    // raw DEFLATE of "a", reads as Base64 E1 BD 38 D3, a broken stored block.
    const auto a = GzipTool::decode("4b0400");
    ASSERT_TRUE(a.has_value()) << a.error().message;
    EXPECT_EQ(a->text, "a");
    EXPECT_EQ(a->format, CompressionFormat::deflate);
    // Three bytes show that the hex reading was used; the Base64 reading would have counted four.
    EXPECT_EQ(a->compressedBytes, 3);
    for (const char* text : {"", "x", "the tool's own hex output decodes again, every time"}) {
        const GzipTool::Encoded encoded = GzipTool::encode(text, CompressionFormat::deflate, BinaryEncoding::hex);
        const auto decoded = GzipTool::decode(encoded.output);
        ASSERT_TRUE(decoded.has_value()) << text << ": " << decoded.error().message;
        EXPECT_EQ(decoded->text, text);
        EXPECT_EQ(decoded->compressedBytes, encoded.outputBytes);
    }
}

TEST(GzipTool, InvalidUTF8BecomesReplacementCharacters) {
    // FF cannot occur in UTF-8, and C3 announces a second byte that 28 is not. Both turn into a
    // replacement character, while 28 survives as "(".
    const Bytes content = fromHex("41 FF 42 C3 28");
    const auto decoded = GzipTool::decode(Base64Tool::encode(ByteView(GzipTool::compress(content, CompressionFormat::gzip))));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->text, "A\uFFFDB\uFFFD(");
    EXPECT_TRUE(decoded->bytes == content);
}

// A narrower check than decode. Of the complete zlib streams here, those starting 78 9C (eJ) and
// 78 DA (eN) pass, but 78 01 does not, which rules out the tool's own zlib output although decode
// reads it. A matching start is not enough either: the wrong CRC and the cut stream are turned
// down.
TEST(GzipTool, LooksLikeCompressedBase64) {
    const std::string sentence = "A sentence that compresses, a sentence that compresses.";
    const struct {
        std::string text;
        bool expected;
    } cases[] = {
        {"H4sIAAAAAAAA/wMAAAAAAAAAAAA=", true},
        {"  H4sIAAAAAAAA/wMAAAAAAAAAAAA=\n", true},
        {Base64Tool::encode(ByteView(zlibCompress(bytesOf(sentence), 6, zlibWindow))), true},   // eJ
        {Base64Tool::encode(ByteView(zlibCompress(bytesOf(sentence), 9, zlibWindow))), true},   // eN
        {Base64Tool::encode(ByteView(zlibCompress(bytesOf(sentence), 1, zlibWindow))), false},  // eAE
        {GzipTool::encode(sentence, CompressionFormat::zlib, BinaryEncoding::base64).output, false},
        {"H4sIAAAAAAAA/wM", false},  // 15 characters
        {"H4sIAAAAAAAA/wMAAQAAAAAAAAA=", false},  // wrong CRC
        {"eJwrSS0uUUhJTUvNSy0p", false},  // cut short
    };
    for (const auto& c : cases) EXPECT_EQ(GzipTool::looksLikeCompressedBase64(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace tinkerdesk
