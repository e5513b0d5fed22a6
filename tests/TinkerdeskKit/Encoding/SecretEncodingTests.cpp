/*
 * Checks how key text turns into bytes under utf8, hex and base64. Accepted input goes through a
 * helper that unwraps the result, rejected input is compared with the exact error message, and the
 * lookup of an encoding by its raw name comes last.
 */
#include <gtest/gtest.h>

#include "TinkerdeskKit/Encoding/SecretEncoding.h"

using namespace tinkerdesk;

TEST(SecretEncoding, Bytes) {
    // The empty fallback avoids dereferencing a failed result. It also equals what an empty text
    // gives, so EXPECT_TRUE is what tells the two apart.
    const auto ok = [](SecretEncoding encoding, std::string_view text) {
        auto result = bytes(encoding, text);
        EXPECT_TRUE(result) << text;
        return result ? *result : Bytes{};
    };
    EXPECT_EQ(ok(SecretEncoding::utf8, " a "), (Bytes{0x20, 0x61, 0x20}));
    const Bytes key{0xDE, 0xAD, 0xBE, 0xEF};
    for (const char* text : {"deadbeef", "DE:AD:BE:EF", "de ad\nbe\tef", "0xdeadbeef", "0XDEAD BEEF"})
        EXPECT_EQ(ok(SecretEncoding::hex, text), key) << text;
    EXPECT_TRUE(ok(SecretEncoding::hex, "0x").empty());
    const char* hexMessage = "The key is not valid hex (an even number of 0-9 / a-f digits).";
    // An odd digit count, a letter past f, and a second 0x: one prefix is dropped, so the next x
    // is a bad digit.
    for (const char* bad : {"abc", "0g", "0x0xab"}) EXPECT_EQ(bytes(SecretEncoding::hex, bad).error().message, hexMessage) << bad;

    EXPECT_EQ(ok(SecretEncoding::base64, "+/8="), (Bytes{0xFB, 0xFF}));
    // The URL-safe alphabet without padding gives the same bytes as the line above.
    EXPECT_EQ(ok(SecretEncoding::base64, "-_8"), (Bytes{0xFB, 0xFF}));
    // Five characters leave one over, whose six bits cannot fill a byte.
    EXPECT_EQ(bytes(SecretEncoding::base64, "abcde").error().message, "The key is not valid Base64.");
    for (const SecretEncoding encoding : {SecretEncoding::utf8, SecretEncoding::base64, SecretEncoding::hex})
        EXPECT_TRUE(ok(encoding, "").empty());
    EXPECT_EQ(secretEncodingFromRawValue("Base64"), SecretEncoding::base64);
    EXPECT_FALSE(secretEncodingFromRawValue("hex"));
}
