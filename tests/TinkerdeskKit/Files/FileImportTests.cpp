/*
 * Checks how an imported file is measured, identified and turned into text. The size tests fix the
 * wording of sizes and the verdict, which is to open, to ask first or to refuse. The decode tests
 * map bytes and a file extension to either text with its encoding or a kind of binary, using the
 * small builders below for their input. The rule that tells binary from text by control bytes is
 * also tested alone.
 */
#include "TinkerdeskKit/Files/FileImport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using namespace FileImport;
using namespace std::string_view_literals;

Bytes bytes(std::string_view text) { return toBytes(text); }

// Each ASCII character becomes its own byte and a zero high byte. No byte order mark is added;
// cases that need one put it in front with concat.
Bytes utf16LE(std::string_view ascii) {
    Bytes out;
    for (const char c : ascii) {
        out.push_back(static_cast<Byte>(c));
        out.push_back(0);
    }
    return out;
}

// The same with the zero high byte first.
Bytes utf16BE(std::string_view ascii) {
    Bytes out;
    for (const char c : ascii) {
        out.push_back(0);
        out.push_back(static_cast<Byte>(c));
    }
    return out;
}

// Takes a by value, so the caller's bytes stay as they were while the copy grows.
Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Wraps the text in the variant that decode returns, so a case compares text and encoding in one
// step.
Content text(std::string value, Encoding encoding) { return TextContent{std::move(value), encoding}; }

TEST(FileImport, SizeStringUsesTheByteCountFormatterAndShowsNegativeCountsAsZero) {
    // Units are decimal, with 1,000 bytes to the KB. The singular is used for exactly 1.
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {-5, "0 bytes"},
        {0, "0 bytes"},
        {1, "1 byte"},
        {2, "2 bytes"},
        {999, "999 bytes"},
        {1'000, "1 KB"},
        {1'000'000, "1 MB"},
        {12'000'000'000, "12 GB"},
        {256'000'000, "256 MB"},
        // The shared formatter shows no fraction in KB and rounds into the next unit.
        {2'360, "2 KB"},
        {999'999, "1 MB"},
        {1'000'001, "1 MB"},
        {1'260'000'000, "1.26 GB"},
    };
    for (const auto& [count, expected] : cases) EXPECT_EQ(sizeString(count), expected) << count;
}

TEST(FileImport, TooLargeMessageNamesSizeAndLimit) {
    // MB sizes show one decimal. 2,100,000 reads 2.1 MB and differs from the limit's 2 MB, but
    // 2,049,999 would read 2 MB as well, and the message would name the same size twice; both
    // numbers are then given in bytes.
    const struct {
        std::int64_t bytes;
        std::int64_t limit;
        const char* expected;
    } cases[] = {
        {300'000'000, maximumBytes, "File is 300 MB \u2014 the limit is 256 MB."},
        {12'000'000, base64Bytes, "File is 12 MB \u2014 the limit is 10 MB."},
        {2'100'000, 2'000'000, "File is 2.1 MB \u2014 the limit is 2 MB."},
        // Sizes that round to the limit's text are written to the byte.
        {2'000'001, 2'000'000, "File is 2,000,001 bytes \u2014 the limit is 2,000,000 bytes."},
        {2'049'999, 2'000'000, "File is 2,049,999 bytes \u2014 the limit is 2,000,000 bytes."},
    };
    for (const auto& c : cases) EXPECT_EQ(tooLargeMessage(c.bytes, c.limit), c.expected) << c.bytes;
}

TEST(FileImport, VerdictsAgainstTheEditorLimits) {
    // Both limits are inclusive: 50,000,000 opens without a question and 256,000,000 still just
    // asks, while one byte more moves to the next verdict. The question keeps the rounded size, so
    // 50,000,001 reads 50 MB.
    const std::vector<std::pair<std::int64_t, SizeVerdict>> cases = {
        {0, OkVerdict{}},
        {50'000'000, OkVerdict{}},
        {50'000'001, ConfirmVerdict{"This file is 50 MB. Large files can make the editor slow."}},
        {256'000'000, ConfirmVerdict{"This file is 256 MB. Large files can make the editor slow."}},
        {256'000'001, TooLargeVerdict{"File is 256,000,001 bytes \u2014 the limit is 256,000,000 bytes."}},
        {std::numeric_limits<std::int64_t>::max(), TooLargeVerdict{"File is 9.22 EB \u2014 the limit is 256 MB."}},
    };
    for (const auto& [size, expected] : cases) EXPECT_EQ(verdict(size, confirmBytes, maximumBytes), expected) << size;
}

TEST(FileImport, VerdictWithoutThresholdNeverConfirms) {
    // No 64-bit size can be above this threshold, so the answer is either to open or to refuse.
    const std::int64_t never = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(verdict(10'000'000, never, 10'000'000), SizeVerdict(OkVerdict{}));
    EXPECT_EQ(verdict(10'000'001, never, 10'000'000), SizeVerdict(TooLargeVerdict{"File is 10,000,001 bytes \u2014 the limit is 10,000,000 bytes."}));
    // A threshold not below the limit leaves no room for a question.
    EXPECT_EQ(verdict(100, 200, 100), SizeVerdict(OkVerdict{}));
}

TEST(FileImport, EncodingDisplayNamesRoundTrip) {
    const std::vector<std::pair<Encoding, std::string_view>> cases = {
        {Encoding::utf8, "UTF-8"},
        {Encoding::utf16LittleEndian, "UTF-16 LE"},
        {Encoding::utf16BigEndian, "UTF-16 BE"},
        {Encoding::utf32LittleEndian, "UTF-32 LE"},
        {Encoding::utf32BigEndian, "UTF-32 BE"},
        {Encoding::windows1252, "Windows-1252"},
    };
    // Goes both ways for each name, so writing and reading an encoding cannot drift apart.
    for (const auto& [encoding, name] : cases) {
        EXPECT_EQ(rawValue(encoding), name);
        EXPECT_EQ(encodingFromRawValue(name), encoding);
    }
    // The lookup is exact: case matters, and a UTF-16 without its byte order matches neither
    // variant.
    EXPECT_EQ(encodingFromRawValue("utf-8"), std::nullopt);
    EXPECT_EQ(encodingFromRawValue("UTF-16"), std::nullopt);
}

TEST(FileImport, BinaryKindsCompareByCaseAndMIMEType) {
    EXPECT_EQ(BinaryKind::image("image/png"), BinaryKind::image("image/png"));
    EXPECT_NE(BinaryKind::image("image/png"), BinaryKind::image("image/gif"));
    EXPECT_NE(BinaryKind::gzip(), BinaryKind::other());
}

// The name just labels a failure. The extension is given without a dot and is empty when it plays
// no part.
struct DecodeCase {
    const char* name;
    Bytes bytes;
    std::string extension;
    Content expected;
};

TEST(FileImport, DecodesByMarkSignatureAndContent) {
    // The eight signature bytes alone are enough for the kind; no image data has to follow.
    const Bytes png = bytes("\x89PNG\r\n\x1A\n");
    // A plain literal turns into a view that ends at its first zero byte, so inputs containing
    // zeros are written with sv or as byte lists. The surrogate pair is D83D DE00: 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600, four bytes in UTF-8. In the long DER case 0x82 announces two
    // length bytes, 01 00, so 256 bytes of content; two follow, and it still counts as a
    // certificate.
    const std::vector<DecodeCase> cases = {
        {"empty", {}, "", text("", Encoding::utf8)},
        {"plain UTF-8", bytes("caf\xC3\xA9\n"), "txt", text("caf\xC3\xA9\n", Encoding::utf8)},
        {"UTF-8 mark dropped", bytes("\xEF\xBB\xBFhi"), "", text("hi", Encoding::utf8)},
        {"UTF-16 LE mark", concat(bytes("\xFF\xFE"), utf16LE("hi")), "", text("hi", Encoding::utf16LittleEndian)},
        {"UTF-16 BE mark", concat(bytes("\xFE\xFF"), utf16BE("hi")), "", text("hi", Encoding::utf16BigEndian)},
        {"UTF-16 surrogate pair", bytes("\xFF\xFE\x3D\xD8\x00\xDE"sv), "", text("\xF0\x9F\x98\x80", Encoding::utf16LittleEndian)},
        {"UTF-32 LE mark wins over UTF-16 LE", Bytes{0xFF, 0xFE, 0, 0, 'A', 0, 0, 0}, "",
         text("A", Encoding::utf32LittleEndian)},
        {"UTF-32 BE mark", Bytes{0, 0, 0xFE, 0xFF, 0, 0, 0, 'A'}, "", text("A", Encoding::utf32BigEndian)},
        // An unpaired surrogate after the mark: binary, judged on all the bytes.
        {"UTF-16 mark then bad units", Bytes{0xFF, 0xFE, 0x00, 0xD8, 'a', 0}, "", Content(BinaryKind::other())},
        {"UTF-16 mark then odd length", Bytes{0xFE, 0xFF, 0x00, 'a', 'b'}, "", Content(BinaryKind::other())},
        {"unmarked UTF-16 LE", utf16LE("hello world"), "", text("hello world", Encoding::utf16LittleEndian)},
        {"unmarked UTF-16 BE", utf16BE("hello world"), "", text("hello world", Encoding::utf16BigEndian)},
        {"unmarked UTF-16 LE of odd length", concat(utf16LE("hello world"), bytes("x")), "", Content(BinaryKind::other())},
        {"gzip", Bytes{0x1F, 0x8B, 0x08, 0x00}, "", Content(BinaryKind::gzip())},
        {"PNG", png, "", Content(BinaryKind::image("image/png"))},
        {"PNG signature too short", bytes("\x89PNG"), "", text("\xE2\x80\xB0PNG", Encoding::windows1252)},
        {"JPEG", Bytes{0xFF, 0xD8, 0xFF, 0xE0}, "", Content(BinaryKind::image("image/jpeg"))},
        {"GIF", bytes("GIF89a"), "", Content(BinaryKind::image("image/gif"))},
        {"PDF even when it reads as text", bytes("%PDF-1.7\n"), "", Content(BinaryKind::image("application/pdf"))},
        {"binary property list", bytes("bplist00\x01\x02"), "", Content(BinaryKind::propertyList())},
        {"certificate by extension, in any case", bytes("0 text"), "CER", Content(BinaryKind::certificate())},
        {"0 without a certificate extension is text", bytes("0 text"), "txt", text("0 text", Encoding::utf8)},
        {"DER sequence with long length", Bytes{0x30, 0x82, 0x01, 0x00, 0x00, 0x01}, "bin", Content(BinaryKind::certificate())},
        {"DER sequence with short form length", Bytes{0x30, 0x03, 0x00, 0x01, 0x02}, "bin", Content(BinaryKind::other())},
        {"unknown binary", Bytes{0x00, 0x01, 0x02, 0x03, 0x04}, "", Content(BinaryKind::other())},
        {"Latin-1 as Windows-1252", bytes("caf\xE9"), "", text("caf\xC3\xA9", Encoding::windows1252)},
        {"Windows-1252 euro sign", bytes("5 \x80"), "", text("5 \xE2\x82\xAC", Encoding::windows1252)},
        // Undefined in the code page: read as the C1 control of that value.
        {"Windows-1252 undefined byte", bytes("a\x81"), "", text("a\xC2\x81", Encoding::windows1252)},
    };
    // Compares the whole variant, so right text with the wrong encoding fails too.
    for (const DecodeCase& c : cases) EXPECT_EQ(decode(c.bytes, c.extension), c.expected) << c.name;
}

TEST(FileImport, BinaryClassificationRecognisesImagesByInspection) {
    // Not a leading signature of its own, but a format the image inspection knows.
    Bytes webp = bytes("RIFF\x10\x00\x00\x00WEBPVP8 "sv);
    // The header is 16 bytes, and zeros fill it up to 32. The sv suffix above keeps the zeros
    // inside the size field.
    webp.resize(32, 0);
    const Content content = decode(webp, "");
    // Ends the test if decode returned text, as std::get would throw on the wrong alternative.
    ASSERT_TRUE(std::holds_alternative<BinaryKind>(content));
    EXPECT_EQ(std::get<BinaryKind>(content), BinaryKind::image("image/webp"));
}

TEST(FileImport, LooksBinaryOnlyWithinTheSample) {
    // The sample is the first 8,192 bytes, so index 8,191 is its last byte and 8,192 the first one
    // outside. A single zero byte decides, however small its share.
    Bytes early(8'192, 'a');
    early[8'191] = 0;
    EXPECT_TRUE(looksBinary(early));
    Bytes late(8'193, 'a');
    late[8'192] = 0;
    EXPECT_FALSE(looksBinary(late));
    EXPECT_FALSE(looksBinary({}));
}

TEST(FileImport, LooksBinaryWhenMoreThanOneByteInTenIsAControl) {
    // Puts the given number of control bytes at the front of 100. Ten are exactly one in ten and
    // still pass as text; eleven are too many.
    const auto sample = [](std::size_t controls) {
        Bytes b(100, 'a');
        for (std::size_t i = 0; i < controls; ++i) b[i] = 0x01;
        return b;
    };
    EXPECT_FALSE(looksBinary(sample(10)));
    EXPECT_TRUE(looksBinary(sample(11)));
    // Tab, line feed, form feed, carriage return, escape, DEL and high bytes never count.
    Bytes allowed;
    for (int i = 0; i < 20; ++i)
        for (const Byte b : {Byte{9}, Byte{10}, Byte{12}, Byte{13}, Byte{27}, Byte{127}, Byte{0x80}, Byte{0xFF}}) allowed.push_back(b);
    // Each of the eight values makes up 20 of 160 bytes, more than a tenth, so counting even one
    // of them as a control would turn the result.
    EXPECT_FALSE(looksBinary(allowed));
}

TEST(FileImport, DescribesEachKind) {
    // A PDF is carried by the image kind with its own MIME type. A type without a short name is
    // quoted in full, so the sentence still says something useful.
    const std::vector<std::pair<BinaryKind, std::string>> cases = {
        {BinaryKind::gzip(), "It looks like gzip-compressed data."},
        {BinaryKind::certificate(), "It looks like a DER certificate."},
        {BinaryKind::propertyList(), "It looks like a binary property list."},
        {BinaryKind::other(), "Its bytes can be shown as hex (files up to 1 MB)."},
        {BinaryKind::image("image/png"), "It looks like a PNG file."},
        {BinaryKind::image("application/pdf"), "It looks like a PDF file."},
        {BinaryKind::image("image/x-unknown"), "It looks like a image/x-unknown file."},
    };
    for (const auto& [kind, sentence] : cases) EXPECT_EQ(describe(kind), sentence);
}

}  // namespace
}  // namespace tinkerdesk
