/*
 * Checks TextBinary's conversion of text to written numbers and back, for combinations of number
 * format, unit, separator, padding and prefixes. Encoding and decoding are first compared with
 * literal results, then run against each other over a grid of options. Failed decoding is checked
 * by its exact message, including which value or byte it names. Format detection and the JSON form
 * of the options have tests of their own.
 */
#include "TinkerdeskKit/TextPack/TextBinary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace tinkerdesk {
namespace {

using Format = TextBinaryFormat;
using Unit = TextBinaryUnit;
using Separator = TextBinarySeparator;

// Sets only format and unit. The other defaults show in the first encoding case: padded values
// with a space between them.
TextBinaryOptions options(Format format, Unit unit = Unit::utf8) {
    TextBinaryOptions o;
    o.format = format;
    o.unit = unit;
    return o;
}

TEST(TextBinary, Encode) {
    struct Case {
        std::string text;
        TextBinaryOptions options;
        std::string encoded;
    };
    TextBinaryOptions hexPrefixed = options(Format::hex);
    hexPrefixed.prefixes = true;
    TextBinaryOptions hexLower = hexPrefixed;
    hexLower.uppercase = false;
    // Padding is turned off along with the separator, yet "Hi" is still expected as two full
    // groups of eight digits. Without a separator, only the fixed width tells where one value
    // ends.
    TextBinaryOptions noSeparator;
    noSeparator.separator = Separator::none;
    noSeparator.pad = false;
    TextBinaryOptions decimalPrefixed = options(Format::decimal, Unit::codePoints);
    decimalPrefixed.prefixes = true;
    TextBinaryOptions codePoints = options(Format::binary, Unit::codePoints);
    TextBinaryOptions unpadded = options(Format::hex);
    unpadded.pad = false;
    unpadded.separator = Separator::comma;
    TextBinaryOptions octalLines = options(Format::octal, Unit::utf16);
    octalLines.separator = Separator::newline;
    // Width depends on format and unit. U+1F600 in UTF-16 is D83D DE00, which is 154075 and 157000
    // in six octal digits, so A is padded to 000101. Decimal pads A to 065 and has no prefix to
    // write even when prefixes are on. Binary code points get no leading zeros: A is 1000001.
    const std::vector<Case> cases = {
        {"Hi", {}, "01001000 01101001"},
        {"\u00E9", hexPrefixed, "0xC3 0xA9"},
        {"\u00E9", hexLower, "0xc3 0xa9"},
        {"Hi", noSeparator, "0100100001101001"},
        {"A\u00E9", decimalPrefixed, "065 233"},
        {"A", codePoints, "1000001"},
        {"\n\u00FF", unpadded, "A, C3, BF"},
        {"A\U0001F600", octalLines, "000101\n154075\n157000"},
        {"", {}, ""},
        {"", codePoints, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextBinary::encode(c.text, c.options), c.encoded) << c.text;
}

TEST(TextBinary, DecodeReadsSeparatorsPrefixesAndRuns) {
    struct Case {
        std::string text;
        TextBinaryOptions options;
        std::string decoded;
    };
    // Prefixes are dropped whatever the chosen format: "0b101" read as hex loses its 0b, and 101
    // gives U+0101. An unseparated run is cut into groups of the unit's width, so sixteen binary
    // digits make two bytes. The expected "\x0B" and "A" are separate literals because a hex
    // escape would otherwise take the A as another digit, and the NUL from "-0" is appended as a
    // std::string because a literal would end at it.
    const std::vector<Case> cases = {
        {"", {}, ""},
        {"   \n", {}, ""},
        {"01001000 01101001", {}, "Hi"},
        {"0100100001101001", {}, "Hi"},
        {"41;42,43", options(Format::hex), "ABC"},
        {"U+48 U+69", options(Format::hex, Unit::codePoints), "Hi"},
        {"&#72;&#105;", options(Format::decimal), "Hi"},
        {"&#x41;", options(Format::hex), "A"},
        {"0b101", options(Format::hex, Unit::utf16), "\u0101"},
        // Hex digits that merely begin like a binary prefix are digits.
        {"0B 41", options(Format::hex), "\x0B" "A"},
        {"0BA4", options(Format::hex, Unit::utf16), "\u0BA4"},
        {"0xc3 0XA9", options(Format::hex), "\u00E9"},
        {"\\x41 \\u0042 +43 -0", options(Format::hex, Unit::codePoints), "AB\x43" + std::string(1, '\0')},
        {"D83D DE00", options(Format::hex, Unit::utf16), "\U0001F600"},
        {"1F600", options(Format::hex, Unit::codePoints), "\U0001F600"},
        {"101 102", options(Format::octal), "AB"},
    };
    for (const Case& c : cases) {
        const auto decoded = TextBinary::decode(c.text, c.options);
        // Must be fatal, since the next line reads the value. The streamed text is evaluated only
        // when the check fails, so error() is not called on a success.
        ASSERT_TRUE(decoded.has_value()) << c.text << ": " << decoded.error().message;
        EXPECT_EQ(*decoded, c.decoded) << c.text;
    }
}

TEST(TextBinary, DecodeMessages) {
    struct Case {
        std::string text;
        TextBinaryOptions options;
        std::string message;
    };
    // Positions count from 1, and a bad UTF-8 sequence is named by its first byte: "C3 28" reports
    // byte 1, though 28 is what breaks it. Quoted values are cut to 24 characters. 256 and 65536
    // are readable numbers too large for their unit, whereas 4294967296, one above the 32-bit
    // maximum, is reported as not a valid number. In "D83D DE00 DC00" the first two units pair up,
    // leaving unit 3 alone.
    const std::vector<Case> cases = {
        {"010010000", {}, "9 digits don't split into 8-digit groups \u2014 add separators between values"},
        {"0x", options(Format::hex), "\u201C\u201D (value 1) isn't a valid hex number"},
        {"01000001 2", {}, "\u201C2\u201D (value 2) isn't a valid binary number"},
        {"12 abcdefghijklmnopqrstuvwxyz", options(Format::decimal),
         "\u201Cabcdefghijklmnopqrstuvwx\u201D (value 2) isn't a valid decimal number"},
        {"-1", options(Format::decimal), "\u201C-1\u201D (value 1) isn't a valid decimal number"},
        {"4294967296", options(Format::decimal, Unit::codePoints),
         "\u201C4294967296\u201D (value 1) isn't a valid decimal number"},
        {"256", options(Format::decimal), "Value 1 (256) is larger than a utf-8 byte can hold"},
        {"1 65536", options(Format::decimal, Unit::utf16), "Value 2 (65536) is larger than a utf-16 unit can hold"},
        {"110000", options(Format::hex, Unit::codePoints), "Value 1 (110000) is larger than a code point can hold"},
        {"C3 28", options(Format::hex), "The bytes aren't valid UTF-8 (first bad sequence at byte 1)"},
        {"48 C3", options(Format::hex), "The bytes aren't valid UTF-8 (first bad sequence at byte 2)"},
        {"D800", options(Format::hex, Unit::utf16), "The UTF-16 units contain an unpaired surrogate (unit 1)"},
        {"D83D DE00 DC00", options(Format::hex, Unit::utf16),
         "The UTF-16 units contain an unpaired surrogate (unit 3)"},
        {"D800", options(Format::hex, Unit::codePoints), "Value 1 (U+D800) isn't a valid code point"},
        // A bad digit anywhere is reported before a surrogate.
        {"D800 zz", options(Format::hex, Unit::codePoints), "\u201Czz\u201D (value 2) isn't a valid hex number"},
    };
    for (const Case& c : cases) {
        const auto decoded = TextBinary::decode(c.text, c.options);
        ASSERT_FALSE(decoded.has_value()) << c.text;
        EXPECT_EQ(decoded.error().message, c.message) << c.text;
    }
}

TEST(TextBinary, RoundTripsEveryFormatAndUnit) {
    // Mixes characters of one, two, three and four UTF-8 bytes. The last also needs a surrogate
    // pair in UTF-16, and the final line break must survive decoding when newline is the separator
    // too.
    const std::string text = "Zo\u00EB \u6771\u4EAC \U0001F600\n";
    for (Format format : {Format::binary, Format::octal, Format::decimal, Format::hex})
        for (Unit unit : {Unit::utf8, Unit::utf16, Unit::codePoints})
            for (Separator separator : {Separator::space, Separator::comma, Separator::newline}) {
                TextBinaryOptions o = options(format, unit);
                o.separator = separator;
                o.prefixes = true;
                // Both calls share the same options, because the digits alone do not say which
                // format and unit they were written in.
                const auto decoded = TextBinary::decode(TextBinary::encode(text, o), o);
                ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
                EXPECT_EQ(*decoded, text);
            }
}

TEST(TextBinary, Detect) {
    // Detection weighs grouping as well as digits. "10 11 01 00" uses only 0 and 1 but comes in
    // pairs, so it is hex, while two groups of seven count as binary. Two bare pairs such as "41
    // 42" are too little evidence, yet two pairs with 0x are enough.
    const std::vector<std::pair<std::string, std::optional<Format>>> cases = {
        {"0100100001101001", Format::binary}, {"0100000", std::nullopt},   {"41 42 43", Format::hex},
        {"41 42", std::nullopt},             {"0x414243", std::nullopt},  {"12 345 67", std::nullopt},
        {"1010101 0101010", Format::binary}, {"10 11 01 00", Format::hex}, {"0x41, 0x42", Format::hex},
        {"", std::nullopt},                  {"zz zz zz", std::nullopt},
    };
    for (const auto& [text, format] : cases) EXPECT_EQ(TextBinary::detect(text), format) << text;
}

TEST(TextBinaryOptions, CodesEveryKeyAndRequiresThemAll) {
    TextBinaryOptions o;
    o.format = Format::hex;
    o.separator = Separator::newline;
    o.uppercase = false;
    EXPECT_EQ(JSONTool::serialize(o.toJSON(), false),
              R"({"format":"Hex","unit":"UTF-8 Bytes","separator":"New Line","pad":true,"prefixes":false,"uppercase":false})");
    EXPECT_EQ(TextBinaryOptions::fromJSON(o.toJSON()), o);
    // Equal options must hash alike, or hashed containers keyed by them would miss entries.
    EXPECT_EQ(std::hash<TextBinaryOptions>{}(o), std::hash<TextBinaryOptions>{}(TextBinaryOptions(o)));
    // Rejected in turn for a missing uppercase key, a format label in the wrong case, a number
    // where a boolean belongs, and an array in place of the object.
    const std::vector<std::string> bad = {
        R"({"format":"Hex","unit":"UTF-8 Bytes","separator":"Space","pad":true,"prefixes":false})",
        R"({"format":"hex","unit":"UTF-8 Bytes","separator":"Space","pad":true,"prefixes":false,"uppercase":true})",
        R"({"format":"Hex","unit":"UTF-8 Bytes","separator":"Space","pad":1,"prefixes":false,"uppercase":true})",
        R"([])",
    };
    for (const std::string& json : bad) {
        const auto value = JSONParser::parse(json);
        // Confirms that the sample parses, so the rejection below belongs to fromJSON.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(TextBinaryOptions::fromJSON(*value), std::nullopt) << json;
    }
}

}  // namespace
}  // namespace tinkerdesk
