#include "TinkerdeskKit/Encoding/Base64Tool.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <vector>

#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace tinkerdesk {
namespace {

using Kind = Base64Error::Kind;

TEST(Base64Tool, RFC4648Vectors) {
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", ""},         {"f", "Zg=="},       {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64Tool::encode(plain), encoded);
        EXPECT_EQ(Base64Tool::decode(encoded).value(), plain);
        std::string unpadded(encoded);
        while (!unpadded.empty() && unpadded.back() == '=') unpadded.pop_back();
        EXPECT_EQ(Base64Tool::encode(plain, false, false), unpadded);
        EXPECT_EQ(Base64Tool::decode(unpadded).value(), plain);
    }
}

TEST(Base64Tool, EncodeFlags) {
    const Bytes fbff{0xFB, 0xFF};
    EXPECT_EQ(Base64Tool::encode(fbff, false, true), "+/8=");
    EXPECT_EQ(Base64Tool::encode(fbff, true, true), "-_8=");
    EXPECT_EQ(Base64Tool::encode(fbff, false, false), "+/8");
    EXPECT_EQ(Base64Tool::encode(fbff, true, false), "-_8");
    for (bool urlSafe : {false, true})
        for (bool padding : {false, true}) {
            EXPECT_EQ(Base64Tool::encode(Bytes{}, urlSafe, padding), "");
            EXPECT_EQ(Base64Tool::encode(std::string_view{}, urlSafe, padding), "");
        }
    // The text form encodes the UTF-8 bytes.
    EXPECT_EQ(Base64Tool::encode(std::string_view("é")), "w6k=");
}

TEST(Base64Tool, ForgivingDecoding) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"QQ", "A"},
        {"QQ=", "A"},
        {"QQ==", "A"},
        {"QQ===", "A"},
        {"QU JD\nRA==", "ABCD"},
        {" Q\tU\r\nJ D R A = = ", "ABCD"},
        {"QUJD\xE2\x80\xA8RA\xC2\xA0", "ABCD"},  // line separator and no-break space
        {"QUJDRA\xE3\x80\x80==", "ABCD"},        // ideographic space between symbol and padding
        {"", ""},
        {" \t\n", ""},
        {"===", ""},
        {"QR==", "A"},  // leftover low bits are ignored
    };
    for (const auto& [input, expected] : cases) {
        const auto decoded = Base64Tool::decode(input);
        ASSERT_TRUE(decoded.has_value()) << input;
        EXPECT_EQ(*decoded, expected) << input;
    }
    EXPECT_EQ(Base64Tool::decodeData("-_8").value(), (Bytes{0xFB, 0xFF}));
    EXPECT_EQ(Base64Tool::decodeData("+/8").value(), (Bytes{0xFB, 0xFF}));
    EXPECT_EQ(Base64Tool::base64URLDecode("-_8=").value(), (Bytes{0xFB, 0xFF}));
    // Both alphabets in one text.
    EXPECT_EQ(Base64Tool::decodeData("+_-/").value(), Base64Tool::decodeData("+/+/").value());
    EXPECT_TRUE(Base64Tool::decodeData("").value().empty());
}

TEST(Base64Tool, Refusals) {
    const std::pair<std::string_view, Kind> cases[] = {
        {"QQ==QQ==", Kind::invalidCharacters},
        {"QQ= =Q", Kind::invalidCharacters},
        {"QUJDRA==QUJD", Kind::invalidCharacters},  // a whole group after padding
        {"Q", Kind::invalidLength},
        {"QUJDR", Kind::invalidLength},
        {"Q===", Kind::invalidLength},
        {"QUJD*", Kind::invalidCharacters},
        {"QU.D", Kind::invalidCharacters},
        {"\xC3\xA9QUJD", Kind::invalidCharacters},  // a non-ASCII letter
        {"QUJD\xFF", Kind::invalidCharacters},       // malformed UTF-8
        {std::string_view("QU\0D", 4), Kind::invalidCharacters},
        {"Q*", Kind::invalidCharacters},  // both faults: characters are reported
    };
    for (const auto& [input, kind] : cases) {
        const auto decoded = Base64Tool::decodeData(input);
        ASSERT_FALSE(decoded.has_value()) << input;
        EXPECT_EQ(decoded.error().kind, kind) << input;
    }
}

TEST(Base64Tool, NotUTF8CarriesTheByteCount) {
    for (std::string_view input : {"-_8", "+/8"}) {
        const auto decoded = Base64Tool::decode(input);
        ASSERT_FALSE(decoded.has_value());
        EXPECT_EQ(decoded.error(), Base64Error::notUTF8(2));
    }
    EXPECT_EQ(Base64Tool::decode("/w==").error(), Base64Error::notUTF8(1));
}

TEST(Base64Tool, Messages) {
    EXPECT_EQ(Base64Error::notUTF8(2).errorDescription(), "Decoded 2 bytes, but they are not valid UTF-8 text.");
    EXPECT_EQ(Base64Error::notUTF8(1).errorDescription(), "Decoded 1 bytes, but they are not valid UTF-8 text.");
    EXPECT_EQ(Base64Error::invalidCharacters().errorDescription(),
              "Input contains characters that are not valid Base64.");
    EXPECT_EQ(Base64Error::invalidLength().errorDescription(), "Input length is not valid Base64.");
}

// OpenSSL's encoder as an independent oracle at every length around the
// group boundaries; decoding brings the bytes back in every form.
TEST(Base64Tool, AgreesWithOpenSSLAndRoundTrips) {
    SeededGenerator random(7);
    Bytes data(6200);
    for (auto& byte : data) byte = static_cast<Byte>(random.next());
    // Every length up to 300, then lengths around the encoder's 3 KiB pieces.
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length <= 300; ++length) lengths.push_back(length);
    for (std::size_t length : {3070, 3071, 3072, 3073, 3074, 3075, 3078, 6142, 6143, 6144, 6145, 6146, 6200})
        lengths.push_back(length);
    for (const std::size_t length : lengths) {
        const ByteView bytes(data.data(), length);
        std::string expected(4 * ((length + 2) / 3) + 1, '\0');
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(expected.data()), bytes.data(),
                                            static_cast<int>(length));
        expected.resize(static_cast<std::size_t>(written));
        ASSERT_EQ(Base64Tool::encode(bytes), expected) << length;
        for (bool urlSafe : {false, true})
            for (bool padding : {false, true}) {
                const auto decoded = Base64Tool::decodeData(Base64Tool::encode(bytes, urlSafe, padding));
                ASSERT_TRUE(decoded.has_value()) << length;
                ASSERT_TRUE(std::equal(decoded->begin(), decoded->end(), bytes.begin(), bytes.end())) << length;
            }
    }
}

// Inputs of 8 MiB and more are encoded by a few threads, each over its own
// range of whole groups (as many as the machine has, up to four): every
// seam between ranges, and the short last group after them, must come out
// as OpenSSL writes them, in each alphabet and with or without padding.
TEST(Base64Tool, LargeInputsAgreeWithOpenSSL) {
    constexpr std::size_t mebibyte = std::size_t{1} << 20;
    SeededGenerator random(23);
    Bytes data(16 * mebibyte + 7);
    for (auto& byte : data) byte = static_cast<Byte>(random.next());
    for (const std::size_t length : {8 * mebibyte + 1, 12 * mebibyte + 2, 16 * mebibyte, 16 * mebibyte + 7}) {
        const ByteView bytes(data.data(), length);
        std::string expected(4 * ((length + 2) / 3) + 1, '\0');
        expected.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(expected.data()),
                                                                 bytes.data(), static_cast<int>(length))));
        ASSERT_TRUE(Base64Tool::encode(bytes) == expected) << length;
        std::string urlSafe = expected;
        for (char& c : urlSafe) c = c == '+' ? '-' : c == '/' ? '_' : c;
        ASSERT_TRUE(Base64Tool::encode(bytes, true) == urlSafe) << length;
        while (!urlSafe.empty() && urlSafe.back() == '=') urlSafe.pop_back();
        ASSERT_TRUE(Base64Tool::encode(bytes, true, false) == urlSafe) << length;
    }
}

// Whitespace breaks inside groups send the decoder between its fast and
// careful paths; the result must not depend on where they fall.
TEST(Base64Tool, LineBreaksAnywhere) {
    SeededGenerator random(11);
    Bytes data(200);
    for (auto& byte : data) byte = static_cast<Byte>(random.next());
    const std::string encoded = Base64Tool::encode(data);
    for (std::size_t every : {1u, 3u, 5u, 64u, 76u}) {
        std::string wrapped;
        for (std::size_t i = 0; i < encoded.size(); ++i) {
            wrapped += encoded[i];
            if ((i + 1) % every == 0) wrapped += "\r\n";
        }
        EXPECT_EQ(Base64Tool::decodeData(wrapped).value(), data) << every;
    }
}

}  // namespace
}  // namespace tinkerdesk
