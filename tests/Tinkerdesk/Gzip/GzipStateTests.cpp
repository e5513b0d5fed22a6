/*
 * Exercises the gzip tool below its screen: the state's inputs and outputs, the compute step that
 * turns one into the other, and the wording shown around them. Compute takes text, a decompress
 * flag, a format and an encoding, and returns either text with a summary or an error alone. The
 * state does not run it by itself in these tests, so they pass the inputs to compute and hand the
 * result back with setOutput before they swap.
 */
#include "Tinkerdesk/Gzip/GzipState.h"

#include <gtest/gtest.h>

#include <string>

#include "Tinkerdesk/Chrome/Codec/CodecFrame.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

// Checked when the test is built, so a state that no longer meets the live tool's requirements
// stops the build.
static_assert(LiveTool<GzipState>, "the gzip state is a live tool");

using Inputs = GzipState::Inputs;

// Puts raw bytes into the text form that the decompress direction accepts, so that damaged data
// can be fed in as input.
QString base64(const Bytes& bytes) { return QString::fromStdString(Base64Tool::encode(ByteView(bytes))); }

Bytes compressed(std::string_view text, CompressionFormat format) { return GzipTool::compress(bytesOf(text), format); }

TEST(GzipState, StartsCompressingToGzipBase64) {
    GzipState state;
    EXPECT_EQ(state.mode(), CodecMode::encode);
    EXPECT_EQ(state.format(), CompressionFormat::gzip);
    EXPECT_EQ(state.encoding(), BinaryEncoding::base64);
    EXPECT_EQ(state.output(), GzipOutput{});
    EXPECT_EQ(state.inputs(), (Inputs{QString(), false, CompressionFormat::gzip, BinaryEncoding::base64}));
}

// Each format is packed in each encoding and unpacked again. The text has accented letters and an
// emoji, so its 37 UTF-16 units become 45 UTF-8 bytes, and a size counted in the wrong unit would
// show up in the summaries.
TEST(GzipState, CompressesInEachFormatAndEncodingAndDecompressesBack) {
    const QString text = QString::fromUtf8("caf\u00E9 cr\u00E8me, caf\u00E9 cr\u00E8me, caf\u00E9 cr\u00E8me \U0001F600");
    const auto bytes = static_cast<std::int64_t>(text.toUtf8().size());
    for (CompressionFormat format : allCompressionFormats) {
        for (BinaryEncoding encoding : allBinaryEncodings) {
            const std::string what = GzipText::formatName(format).toStdString() + " as " +
                                     GzipText::encodingName(encoding).toStdString();
            const GzipOutput packed = GzipState::compute({text, false, format, encoding});
            ASSERT_FALSE(packed.error) << what;
            ASSERT_FALSE(packed.text.isEmpty()) << what;
            // Base64 and hex are plain ASCII, so here one character is one byte.
            EXPECT_EQ(packed.textBytes, std::size_t(packed.text.size())) << what;
            if (encoding == BinaryEncoding::hex) {
                EXPECT_EQ(packed.text, packed.text.toLower()) << what << ": lower-case hex pairs";
                EXPECT_FALSE(packed.text.contains(QLatin1Char(' '))) << what;
            }
            // The summary counts compressed bytes, not the characters of their text form. Hex has
            // two digits for a byte; Base64 may end in padding, so it is decoded to get the exact
            // count.
            const std::int64_t compressedBytes =
                encoding == BinaryEncoding::hex ? packed.text.size() / 2
                                                : std::int64_t(Base64Tool::decodeData(packed.text.toStdString())->size());
            EXPECT_EQ(packed.summary, GzipText::compressSummary(bytes, compressedBytes)) << what;

            // Decompressing finds the container and the text form by
            // itself, whatever the pickers say.
            const GzipOutput unpacked = GzipState::compute({packed.text, true, CompressionFormat::gzip, BinaryEncoding::hex});
            ASSERT_FALSE(unpacked.error) << what << ": " << *unpacked.error;
            EXPECT_EQ(unpacked.text, text) << what;
            EXPECT_EQ(unpacked.textBytes, std::size_t(bytes)) << what;
            // The summary must name the format found in the data. The inputs said gzip, so the
            // zlib and raw DEFLATE rounds show that the picker's value was not used.
            EXPECT_EQ(unpacked.summary, GzipText::decompressSummary(format, compressedBytes, bytes)) << what;
        }
    }
}

TEST(GzipState, ShortTextCanGrowPastAHundredPercent) {
    // With fixed Huffman codes the block takes 3 header bits, 8 bits for each letter and 7 for the
    // end mark: 26 bits, so 4 bytes. 18 + 4 = 22, and 22 / 2 is 1100%. The longer Base64 text does
    // not count.
    const GzipOutput output = GzipState::compute({QStringLiteral("hi"), false, CompressionFormat::gzip, BinaryEncoding::base64});
    // Two bytes in a gzip member of 18 bytes of frame and a block.
    EXPECT_EQ(output.summary, "2 bytes \u2192 22 bytes (1100%)");
}

TEST(GzipState, DecompressionFailuresGiveTheEnginesMessages) {
    Bytes gzip = compressed("hello hello hello", CompressionFormat::gzip);
    Bytes badCRC = gzip;
    // The trailer is four bytes of CRC and then four of length, so this hits the first CRC byte.
    // The length stays right, and only the checksum can fail.
    badCRC[badCRC.size() - 8] ^= 0xFF;  // the trailer's CRC-32
    Bytes zlib = compressed("hello hello hello", CompressionFormat::zlib);
    Bytes badAdler = zlib;
    // A zlib stream ends with its Adler-32, so the last byte belongs to the checksum.
    badAdler.back() ^= 0xFF;
    // Keeps the two-byte zlib header and three bytes of the block, so the header is accepted and
    // the data then runs out.
    Bytes truncated(zlib.begin(), zlib.begin() + 5);
    // A gzip header, then a block of the reserved type 3.
    Bytes badBlock(gzip.begin(), gzip.begin() + 10);
    // 0x07 is 111 in binary: the lowest bit marks the final block and the next two give type 3.
    // The zeros after it leave room for an eight-byte trailer, so the input is not simply too
    // short.
    badBlock.insert(badBlock.end(), {0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    // Zeros one byte past the 64 MiB cap, compressed to well under the limit.
    const Bytes bomb = GzipTool::compress(Bytes(std::size_t(GzipTool::maxOutput) + 1, 0), CompressionFormat::gzip);
    // If the encoded text were over the input limit, the size check would answer first and the cap
    // on the output would not be reached.
    ASSERT_LT(base64(bomb).size(), ToolLimits::liveInputBytes);

    const struct {
        const char* what;
        QString input;
        const char* message;
    } cases[] = {
        {"neither Base64 nor hex", QStringLiteral("this is not compressed!"), "Paste Base64 or hex encoded gzip/zlib data"},
        {"CRC", base64(badCRC), "CRC-32 mismatch (corrupt data)"},
        {"Adler", base64(badAdler), "Adler-32 checksum mismatch (corrupt data)"},
        {"cut short", base64(truncated), "Unexpected end of compressed data"},
        {"reserved block type", base64(badBlock), "Invalid block type"},
        {"bomb", base64(bomb), "Decompressed data exceeds 64 MB"},
    };
    for (const auto& c : cases) {
        const GzipOutput output = GzipState::compute({c.input, true, CompressionFormat::gzip, BinaryEncoding::base64});
        // Comparing with a filled optional also fails when there is no error at all.
        EXPECT_EQ(output.error, std::optional<std::string>(c.message)) << c.what;
        EXPECT_TRUE(output.text.isEmpty()) << c.what;
        EXPECT_TRUE(output.summary.empty()) << c.what;
    }
}

TEST(GzipState, EmptyAndOversizedInputsInBothDirections) {
    // One ASCII letter repeated, so the number of characters is also the number of UTF-8 bytes
    // that the limit counts.
    const QString atLimit(ToolLimits::liveInputBytes, QLatin1Char('a'));
    const std::optional<std::string> message =
        ToolLimits::tooLargeMessage(std::string(ToolLimits::liveInputBytes + 1, 'a'), ToolLimits::liveInputBytes);
    ASSERT_TRUE(message);
    for (bool decompress : {false, true}) {
        // Empty input is not an error in either direction: the output equals a newly made one,
        // with no text, summary or message.
        EXPECT_EQ(GzipState::compute({QString(), decompress, CompressionFormat::zlib, BinaryEncoding::hex}), GzipOutput{});
        const GzipOutput over =
            GzipState::compute({atLimit + QLatin1Char('a'), decompress, CompressionFormat::gzip, BinaryEncoding::base64});
        EXPECT_EQ(over.error, message);
        EXPECT_TRUE(over.text.isEmpty());
        EXPECT_TRUE(over.summary.empty());
    }
    const GzipOutput limit = GzipState::compute({atLimit, false, CompressionFormat::gzip, BinaryEncoding::base64});
    EXPECT_FALSE(limit.error) << "exactly the limit is compressed";
    EXPECT_TRUE(limit.summary.starts_with("2 MB \u2192 ")) << limit.summary;
}

TEST(GzipState, SwapFlipsTheModeThenTakesTheOutputAndKeepsTheOptions) {
    GzipState state;
    state.setFormat(CompressionFormat::zlib);
    state.setEncoding(BinaryEncoding::hex);
    state.setInput(QStringLiteral("round trip"));
    // Swap takes the text from the stored output, so the result has to be set before it is called.
    state.setOutput(GzipState::compute(state.inputs()));
    const QString packed = state.output().text;
    state.swap();
    EXPECT_EQ(state.mode(), CodecMode::decode);
    EXPECT_EQ(state.input(), packed);
    EXPECT_EQ(state.format(), CompressionFormat::zlib);
    EXPECT_EQ(state.encoding(), BinaryEncoding::hex);
    // The input is now the packed text and the mode is decode, so this compute unpacks what the
    // first one made.
    state.setOutput(GzipState::compute(state.inputs()));
    EXPECT_EQ(state.output().text, QStringLiteral("round trip"));
    state.swap();
    EXPECT_EQ(state.mode(), CodecMode::encode);
    EXPECT_EQ(state.input(), QStringLiteral("round trip"));
}

TEST(GzipText, Summaries) {
    // Units are decimal, kilobytes are shown whole and megabytes with at most one decimal, so
    // 2,900 bytes read as 3 KB. The percentage is rounded to the nearest whole: 2 of 3 bytes is
    // 67%, and 2,900 of 1,000,000 is 0.29% and shows as 0%. An empty input gives 0% where a plain
    // division would have a zero divisor.
    const struct {
        std::int64_t input;
        std::int64_t compressed;
        const char* expected;
    } compress[] = {
        {0, 20, "0 bytes \u2192 20 bytes (0%)"},
        {1, 21, "1 byte \u2192 21 bytes (2100%)"},
        {1'000'000, 2'900, "1 MB \u2192 3 KB (0%)"},
        {12'000, 3'000, "12 KB \u2192 3 KB (25%)"},
        {1'500'000, 990'000, "1.5 MB \u2192 990 KB (66%)"},
        {3, 2, "3 bytes \u2192 2 bytes (67%)"},
    };
    for (const auto& c : compress) EXPECT_EQ(GzipText::compressSummary(c.input, c.compressed), c.expected) << c.expected;
    EXPECT_EQ(GzipText::decompressSummary(CompressionFormat::gzip, 3'000, 12'000), "gzip \u00B7 3 KB \u2192 12 KB");
    EXPECT_EQ(GzipText::decompressSummary(CompressionFormat::zlib, 999, 0), "zlib \u00B7 999 bytes \u2192 0 bytes");
    // 67,108,864 bytes are 64 MiB, which decimal units show as 67.1 MB.
    EXPECT_EQ(GzipText::decompressSummary(CompressionFormat::deflate, 20, 67'108'864),
              "Raw DEFLATE \u00B7 20 bytes \u2192 67.1 MB");
}

TEST(GzipText, TitlesCaptionsAndStatus) {
    EXPECT_EQ(GzipText::modeTitle(CodecMode::encode), QStringLiteral("Compress"));
    EXPECT_EQ(GzipText::modeTitle(CodecMode::decode), QStringLiteral("Decompress"));
    EXPECT_EQ(GzipText::inputTitle(CodecMode::encode), QStringLiteral("Text"));
    EXPECT_EQ(GzipText::inputTitle(CodecMode::decode), QStringLiteral("Base64 / Hex"));
    EXPECT_EQ(GzipText::outputTitle(CodecMode::encode, BinaryEncoding::base64), QStringLiteral("Base64"));
    EXPECT_EQ(GzipText::outputTitle(CodecMode::encode, BinaryEncoding::hex), QStringLiteral("Hex"));
    EXPECT_EQ(GzipText::outputTitle(CodecMode::decode, BinaryEncoding::hex), QStringLiteral("Text"));
    // The pickers matter only for compressing, because decompressing finds format and encoding
    // from the input.
    EXPECT_TRUE(GzipText::showsPickers(CodecMode::encode));
    EXPECT_FALSE(GzipText::showsPickers(CodecMode::decode));
    EXPECT_EQ(GzipText::caption(CodecMode::decode), QString::fromUtf16(u"gzip, zlib or raw DEFLATE \u00B7 capped at 64 MB"));
    EXPECT_EQ(GzipText::caption(CodecMode::encode), QString::fromUtf16(u"own DEFLATE encoder \u00B7 no outside library"));

    GzipOutput ok;
    ok.text = QStringLiteral("H4sI");
    ok.summary = "4 bytes \u2192 24 bytes (600%)";
    const StatusLineValues shown = GzipText::statusValues(ok, CodecMode::encode);
    EXPECT_EQ(shown.ok, QString::fromUtf16(u"4 bytes \u2192 24 bytes (600%)"));
    EXPECT_FALSE(shown.errorText);
    EXPECT_EQ(shown.trailing, GzipText::caption(CodecMode::encode));
    // The second argument alone turns swapping off, even for an output that could be swapped.
    EXPECT_TRUE(GzipText::swapEnabled(ok, false));
    EXPECT_FALSE(GzipText::swapEnabled(ok, true));

    // A failure fills the error text and leaves the ok text unset; the caption at the end of the
    // line stays. Neither a failed output nor an empty one can be swapped.
    const GzipOutput failed = codecFailure<GzipOutput>("Invalid Huffman code");
    const StatusLineValues failure = GzipText::statusValues(failed, CodecMode::decode);
    EXPECT_FALSE(failure.ok);
    EXPECT_EQ(failure.errorText, QStringLiteral("Invalid Huffman code"));
    EXPECT_EQ(failure.trailing, GzipText::caption(CodecMode::decode));
    EXPECT_FALSE(GzipText::swapEnabled(failed, false));
    EXPECT_FALSE(GzipText::swapEnabled(GzipOutput{}, false));
}

}  // namespace
}  // namespace tinkerdesk
