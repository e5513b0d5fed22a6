/*
 * Checks the Base-N codec against fixed vectors, in round trips and on bad input. Encoders are
 * compared with literal text and their output is decoded again, so an error shared by both
 * directions still shows up against the literals. Results that may fail are asserted before they
 * are dereferenced, except in a few short checks that dereference directly. The error cases pin
 * the error kind for each bad text and, where a row gives one, the exact message. The last test
 * fixes the size limit on Base58 from both sides.
 */
#include <gtest/gtest.h>

#include "TinkerdeskKit/Security/BaseNCodec.h"

using namespace tinkerdesk;

namespace {

// Reads two digits per byte, so "00f5" gives 0x00, 0xF5. An odd last digit is dropped, and
// std::stoi throws if a pair does not start with a hex digit.
Bytes hex(std::string_view digits) {
    Bytes out;
    // Written as i + 1 < size() because size() - 1 would wrap round for an empty string.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<Byte>(std::stoi(std::string(digits.substr(i, 2)), nullptr, 16)));
    return out;
}

}  // namespace

// RFC 4648 section 10, both alphabets, padded and not, and back.
TEST(BaseNCodec, Base32Vectors) {
    struct Case {
        const char* input;
        const char* rfc;
        const char* hex;
    };
    // "f" is 01100110: the first five bits are 12, and the last three filled up with zeros are
    // 11000, or 24. That reads MY in the RFC alphabet and CO in the hex one, and six "=" complete
    // the block of eight.
    const Case cases[] = {
        {"", "", ""},
        {"f", "MY======", "CO======"},
        {"fo", "MZXQ====", "CPNG===="},
        {"foo", "MZXW6===", "CPNMU==="},
        {"foob", "MZXW6YQ=", "CPNMUOG="},
        {"fooba", "MZXW6YTB", "CPNMUOJ1"},
        {"foobar", "MZXW6YTBOI======", "CPNMUOJ1E8======"},
    };
    for (const Case& c : cases) {
        const ByteView input = bytesOf(c.input);
        const Bytes expected = toBytes(c.input);
        EXPECT_EQ(BaseNCodec::base32Encode(input, Base32Alphabet::rfc4648, true), c.rfc);
        EXPECT_EQ(BaseNCodec::base32Encode(input, Base32Alphabet::hex, true), c.hex);
        const std::string unpadded = BaseNCodec::base32Encode(input, Base32Alphabet::rfc4648, false);
        // For text without padding find returns npos, and substr then keeps the whole string, as
        // with "MZXW6YTB".
        EXPECT_EQ(unpadded, std::string(c.rfc).substr(0, std::string(c.rfc).find('=')));
        // Padding is optional when decoding: both spellings go through the same call and must give
        // the same bytes.
        for (const std::string& text : {std::string(c.rfc), unpadded}) {
            auto back = BaseNCodec::decode(text, BaseNEncoding::base32);
            ASSERT_TRUE(back) << text;
            EXPECT_EQ(*back, expected);
        }
        auto hexBack = BaseNCodec::decode(c.hex, BaseNEncoding::base32Hex);
        ASSERT_TRUE(hexBack) << c.hex;
        EXPECT_EQ(*hexBack, expected);
    }
    // Lower case and wrapped text read as the same bytes.
    EXPECT_EQ(*BaseNCodec::decode("mzxw 6ytb\noi", BaseNEncoding::base32), toBytes("foobar"));
    EXPECT_EQ(*BaseNCodec::decode("cpnmuoj1e8", BaseNEncoding::base32Hex), toBytes("foobar"));
}

TEST(BaseNCodec, OtherEncodingsVectors) {
    struct Case {
        BaseNEncoding encoding;
        Bytes bytes;
        // Serves as the expected output and as the input for decoding, so a row must hold exactly
        // the form the encoder writes.
        const char* text;
    };
    // In Base58 each leading zero byte becomes a "1" and the rest is one big number: {0, 0, 1}
    // gives "11" and then "2", the digit for one. In Ascii85 a group of four zero bytes shortens
    // to "z", so eight zero bytes give "zz".
    const Case cases[] = {
        {BaseNEncoding::z85, hex("864FD26FB559F75B"), "HelloWorld"},
        {BaseNEncoding::ascii85, toBytes("Man "), "9jqo^"},
        {BaseNEncoding::ascii85, Bytes(8, 0), "zz"},
        {BaseNEncoding::ascii85, Bytes{}, ""},
        {BaseNEncoding::base58, toBytes("Hello World!"), "2NEpo7TZRRrLZSi2U"},
        {BaseNEncoding::base58, Bytes{0, 0, 1}, "112"},
        {BaseNEncoding::base58, Bytes{0}, "1"},
        {BaseNEncoding::base58, Bytes{}, ""},
        {BaseNEncoding::base58, hex("00000000FFFFFFFFFFFF"), "11113CUsUpv9t"},
        {BaseNEncoding::base58Check, hex("00f54a5851e9372b87810a8e60cdd2e7cfd80b6e31"),
         "1PMycacnJaSqwwJqjawXBErnLsZ7RkXUAs"},
    };
    for (const Case& c : cases) {
        auto text = BaseNCodec::encode(c.bytes, c.encoding);
        ASSERT_TRUE(text) << c.text;
        EXPECT_EQ(*text, c.text) << rawValue(c.encoding);
        auto back = BaseNCodec::decode(c.text, c.encoding);
        ASSERT_TRUE(back) << c.text << ": " << back.error().message;
        EXPECT_EQ(*back, c.bytes) << c.text;
    }
    // Ascii85's delimiters and partial final groups.
    EXPECT_EQ(*BaseNCodec::decode("<~9jqo^~>", BaseNEncoding::ascii85), toBytes("Man "));
    // The lengths leave one, two or three bytes after the whole groups of four: "Man s" and
    // "sure." each leave one. Only the way there and back is checked here, not the encoded text.
    for (const char* text : {"M", "Ma", "Man", "Man s", "sure."}) {
        const std::string encoded = BaseNCodec::ascii85Encode(bytesOf(text));
        EXPECT_EQ(*BaseNCodec::decode(encoded, BaseNEncoding::ascii85), toBytes(text)) << encoded;
    }
}

// Random byte strings of every length up to 80 round-trip in every encoding
// (Z85 at whole groups), so the limb arithmetic of Base58 is covered across
// its group boundaries.
TEST(BaseNCodec, RoundTrips) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::uint64_t state = 7;
    for (std::size_t length = 0; length <= 80; ++length) {
        Bytes bytes(length);
        // Unsigned overflow wraps by definition, which this generator relies on. The top byte is
        // taken because the low bits of such a generator repeat after short periods.
        for (auto& b : bytes) b = static_cast<Byte>((state = state * 6364136223846793005ull + 1442695040888963407ull) >> 56);
        // Lengths 3, 10, 17 and so on start with two zero bytes, which Base58 has to carry
        // separately from the number. The shortest is 3, so bytes[1] exists.
        if (length % 7 == 3 && length > 2) bytes[0] = bytes[1] = 0;
        // Walks the codec's own table, so an encoding added there is tested here too; one with a
        // length rule like Z85's needs its own exception.
        for (const auto& row : baseNEncodingTable) {
            if (row.value == BaseNEncoding::z85 && length % 4 != 0) continue;
            auto text = BaseNCodec::encode(bytes, row.value);
            ASSERT_TRUE(text);
            auto back = BaseNCodec::decode(*text, row.value);
            ASSERT_TRUE(back) << row.rawValue << " " << *text;
            EXPECT_EQ(*back, bytes) << row.rawValue << " " << length;
        }
    }
}

TEST(BaseNCodec, Errors) {
    struct Case {
        BaseNEncoding encoding;
        const char* text;
        BaseNError::Kind kind;
        const char* message;  // empty: not checked
    };
    using K = BaseNError::Kind;
    // Positions count from 1 and in characters: "Ä" is quoted whole though it takes two bytes in
    // UTF-8. "MZXW6YTBO" leaves one character over, whose five bits cannot fill a byte. "uuuuu"
    // and "#####" use the highest digit, 84, five times, which makes 85^5 - 1 = 4437053124, more
    // than the 4294967295 that four bytes hold.
    const Case cases[] = {
        {BaseNEncoding::base32, "MZ1W", K::invalidCharacter, "“1” at position 3 is not a Base32 character."},
        {BaseNEncoding::base32, "MZ=W", K::invalidCharacter, ""},
        {BaseNEncoding::base32, "ÄMZ", K::invalidCharacter, "“Ä” at position 1 is not a Base32 character."},
        {BaseNEncoding::base32, "MZ\x1bW", K::invalidCharacter, "“U+001B” at position 3 is not a Base32 character."},
        {BaseNEncoding::base32, "MZXW6YTBO", K::invalidLength, ""},
        {BaseNEncoding::base32, "MZXQ==", K::invalidLength, ""},
        {BaseNEncoding::base32Hex, "CPNW", K::invalidCharacter, ""},
        {BaseNEncoding::base58, "2NEpo0", K::invalidCharacter, "“0” at position 6 is not a Base58 character."},
        {BaseNEncoding::base58, "Il", K::invalidCharacter, ""},
        {BaseNEncoding::base58Check, "1PMycacnJaSqwwJqjawXBErnLsZ7RkXUAt", K::checksumMismatch,
         "The Base58Check checksum does not match: the text is damaged or mistyped."},
        {BaseNEncoding::base58Check, "2NE", K::invalidLength, ""},
        {BaseNEncoding::ascii85, "9jqo^v", K::invalidCharacter, ""},
        {BaseNEncoding::ascii85, "9jzo^", K::invalidCharacter, ""},
        {BaseNEncoding::ascii85, "9jqo^9", K::invalidLength, ""},
        {BaseNEncoding::ascii85, "uuuuu", K::invalidGroup, ""},
        {BaseNEncoding::z85, "HelloWorl", K::invalidLength, ""},
        {BaseNEncoding::z85, "Hello~orld", K::invalidCharacter, ""},
        {BaseNEncoding::z85, "#####", K::invalidGroup, ""},
    };
    for (const Case& c : cases) {
        auto result = BaseNCodec::decode(c.text, c.encoding);
        ASSERT_FALSE(result) << c.text;
        EXPECT_EQ(result.error().kind, c.kind) << c.text;
        EXPECT_FALSE(result.error().errorDescription().empty());
        if (*c.message) {
            EXPECT_EQ(result.error().message, c.message);
        }
    }
    // Z85 takes whole groups of four bytes only, so encoding can fail as well as decoding.
    EXPECT_FALSE(BaseNCodec::z85Encode(Bytes(5)));
}

TEST(BaseNCodec, Base58Limit) {
    // The limit itself is still allowed. A nonzero fill makes every byte part of the big number
    // instead of a leading zero.
    const Bytes atLimit(BaseNCodec::base58MaxBytes, 0xA5);
    auto text = BaseNCodec::base58Encode(atLimit);
    ASSERT_TRUE(text);
    EXPECT_EQ(*BaseNCodec::decode(*text, BaseNEncoding::base58), atLimit);

    const Bytes over(BaseNCodec::base58MaxBytes + 1, 0xA5);
    // The Base58Check entry point must refuse with the same kind and message as plain Base58.
    for (auto result : {BaseNCodec::base58Encode(over), BaseNCodec::base58CheckEncode(over)}) {
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, BaseNError::Kind::inputTooLarge);
        EXPECT_EQ(result.error().message, "Base58 input is limited to 16,384 bytes.");
    }
    // Text that could only stand for more bytes is refused before any arithmetic.
    EXPECT_EQ(BaseNCodec::decode(std::string(40000, 'z'), BaseNEncoding::base58).error().kind,
              BaseNError::Kind::inputTooLarge);
}
