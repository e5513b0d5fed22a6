/*
 * Pins down how HexTool turns bytes into hex text and back. Encoding is checked as exact strings
 * for each layout, while decoding takes loosely laid out text and yields either bytes or an error
 * whose message carries a position. The dump and detection tests cover the byte limit and the
 * guess whether pasted text is hex. Most tests walk a table of input and expected result, and
 * stream the input into decoding and detection failures so that the failing row can be found.
 */
#include "TinkerdeskKit/Encoding/HexTool.h"

#include <gtest/gtest.h>

namespace tinkerdesk {
namespace {

TEST(HexFormat, RawValuesRoundTrip) {
    for (const auto& row : hexFormatTable) EXPECT_EQ(hexFormatFromRawValue(rawValue(row.value)), row.value);
    EXPECT_EQ(rawValue(HexFormat::escaped), "Escaped (\\xde\\xad)");
    // Lookup goes by the display text, so the enumerator's own spelling finds nothing.
    EXPECT_EQ(hexFormatFromRawValue("spaced"), std::nullopt);
}

TEST(HexTool, EncodeLayouts) {
    const Bytes dead{0xDE, 0xAD};
    const std::tuple<HexFormat, bool, std::string_view> cases[] = {
        {HexFormat::spaced, false, "de ad"},         {HexFormat::compact, false, "dead"},
        {HexFormat::cArray, false, "0xde, 0xad"},   {HexFormat::escaped, false, "\\xde\\xad"},
        {HexFormat::colon, false, "de:ad"},          {HexFormat::spaced, true, "DE AD"},
        {HexFormat::cArray, true, "0xDE, 0xAD"},    {HexFormat::escaped, true, "\\xDE\\xAD"},
    };
    // The uppercase flag changes the digits and leaves the prefixes alone: 0xAD becomes "0xAD" or
    // "\xAD", never "0XAD".
    for (const auto& [format, uppercase, expected] : cases) EXPECT_EQ(HexTool::encode(dead, format, uppercase), expected);
    EXPECT_EQ(HexTool::encode(std::string_view("Hi"), HexFormat::cArray, true), "0x48, 0x69");
    EXPECT_EQ(HexTool::encode(std::string_view("Hi"), HexFormat::escaped, false), "\\x48\\x69");
    EXPECT_EQ(HexTool::encode(std::string_view("Hi"), HexFormat::colon, false), "48:69");
    // Empty input must give an empty string in each layout, with no stray prefix or separator.
    for (const auto& row : hexFormatTable) EXPECT_EQ(HexTool::encode(Bytes{}, row.value, false), "");
}

TEST(HexTool, DecodeBytesAcceptsLooseLayouts) {
    // A group with a single digit is a whole byte, so "12 3" gives 0x12, 0x03 and "a b c" gives
    // three bytes. Separators alone, or a bare "0x", decode to no bytes and are not an error.
    const std::pair<std::string_view, Bytes> cases[] = {
        {"DE AD BE EF", {0xDE, 0xAD, 0xBE, 0xEF}},
        {"0xde, 0xad", {0xDE, 0xAD}},
        {"de:ad", {0xDE, 0xAD}},
        {"{0xDE,0xAD}", {0xDE, 0xAD}},
        {"\\xde\\xad", {0xDE, 0xAD}},
        {"\\Xde\\XAD", {0xDE, 0xAD}},
        {"[de;ad-be]\t\r\n", {0xDE, 0xAD, 0xBE}},
        {"a b c", {0x0A, 0x0B, 0x0C}},
        {"12 3", {0x12, 0x03}},
        {"0xa", {0x0A}},
        {"\\xa", {0x0A}},
        {"00", {0x00}},
        {"0X00", {0x00}},
        {"", {}},
        {" ,:; ", {}},
        {"0x", {}},
    };
    for (const auto& [input, expected] : cases) {
        const auto decoded = HexTool::decodeBytes(input);
        ASSERT_TRUE(decoded.has_value()) << input << ": " << decoded.error().message;
        EXPECT_EQ(*decoded, expected) << input;
    }
}

TEST(HexTool, DecodeBytesRefusals) {
    // A lone odd group is refused, as is a longer odd group among others such as "abc de".
    // Positions count from 1: in "12 zz" the first z has index 3 and is reported as position 4. A
    // byte outside ASCII is shown as U+FFFD, which keeps the message valid UTF-8.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"123", "Odd number of hex digits"},
        {"abc", "Odd number of hex digits"},
        {"a", "Odd number of hex digits"},
        {"abc de", "Odd number of hex digits"},
        {"12 zz", "Not a hex digit: \u201Cz\u201D at position 4"},
        {"abc zz", "Not a hex digit: \u201Cz\u201D at position 5"},  // digits are judged before group sizes
        {"de0xad", "Not a hex digit: \u201Cx\u201D at position 4"},  // "0x" only starts a group
        {"de\\ad", "Not a hex digit: \u201C\\\u201D at position 3"},
        {"de \xC3\xA9", "Not a hex digit: \u201C\uFFFD\u201D at position 4"},
    };
    for (const auto& [input, message] : cases) {
        const auto decoded = HexTool::decodeBytes(input);
        // ASSERT stops here on an unexpected success, because the next line reads error(), which
        // exists only for a failed result.
        ASSERT_FALSE(decoded.has_value()) << input;
        EXPECT_EQ(decoded.error().message, message) << input;
    }
}

TEST(HexTool, DecodeRepairsUTF8) {
    // C3 opens a two-byte sequence but 28 cannot continue it, so C3 alone is replaced and 28
    // survives as "(".
    EXPECT_EQ(HexTool::decode("c3 28").value(), "\uFFFD(");
    EXPECT_EQ(HexTool::decode("48 69").value(), "Hi");
    EXPECT_EQ(HexTool::decode("zz").error().message, "Not a hex digit: \u201Cz\u201D at position 1");
}

TEST(HexTool, Dump) {
    EXPECT_EQ(HexTool::dump(Bytes{}, 100), "");
    // The text has 17 bytes and a row holds 16, so "!" lands alone at offset 0x10. Its hex column
    // is padded to full width to keep the text column aligned.
    const std::string dump = HexTool::dump(bytesOf("Hello, hex world!"), 65536);
    EXPECT_EQ(dump,
              "00000000: 4865 6c6c 6f2c 2068 6578 2077 6f72 6c64  Hello, hex world\n"
              "00000010: 21                                       !");
    // 0x00, 0x7F and 0x80 print as dots, while 0x20 stays a real space at the end of the row.
    EXPECT_EQ(HexTool::dump(Bytes{0x00, 0x7F, 0x80, 0x20}, 16),
              "00000000: 007f 8020                                ... ");
    // With a limit of 0 there is no row, and so no newline before the remainder line.
    EXPECT_EQ(HexTool::dump(Bytes{1, 2, 3}, 0), "\u2026 3 more bytes");
    EXPECT_EQ(HexTool::dump(Bytes{1, 2, 3}, 2), "00000000: 0102                                     ..\n\u2026 1 more bytes");

    const Bytes large(70000, 0x41);
    const std::string big = HexTool::dump(large, 65536);
    EXPECT_TRUE(big.ends_with("\n0000fff0: 4141 4141 4141 4141 4141 4141 4141 4141  AAAAAAAAAAAAAAAA\n\u2026 4464 more bytes"));
    // 65536 shown bytes make 4096 rows with 4095 newlines between them, plus one before the
    // remainder line. The other 70000 - 65536 = 4464 bytes are just counted.
    EXPECT_EQ(std::count(big.begin(), big.end(), '\n'), 4096);
}

TEST(HexTool, LooksLikeHexText) {
    // Valid hex is not enough: the bytes must also read as plain text. Five bytes pass and three
    // are too few. An unbroken run of 64 digits is taken for a digest.
    const std::pair<std::string_view, bool> cases[] = {
        {"48 65 6c 6c 6f 20 77 6f 72 6c 64", true},
        {"48656c6c6f20776f726c64", true},
        {"  48:65:6c:6c:6f \n", true},
        {"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", false},  // a SHA-256 digest
        {"ff00ff00", false},    // not UTF-8
        {"abcdefab", false},    // no decimal digit
        {"4865 6c", false},     // too short
        {"48 65 6c 6", false},  // odd
        {"48 65 6c 6c zz", false},
        {"01 02 03 04 05", false},  // control characters
        {"0x48, 0x65, 0x6c", false},  // "x" and "," are not hex digits
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(HexTool::looksLikeHexText(input), expected) << input;
    // A digest-long text that is laid out in groups is judged on its bytes.
    EXPECT_TRUE(HexTool::looksLikeHexText("48 65 6c 6c 6f 20 77 6f 72 6c 64 21 48 65 6c 6c"));
}

}  // namespace
}  // namespace tinkerdesk
