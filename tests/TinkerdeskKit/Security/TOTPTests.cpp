/*
 * Tests one-time codes from the counter up to the links that carry a secret. The code tests feed
 * fixed seeds into the counter-based function; for time-based codes the time is first divided into
 * steps, and the step number is the counter. The parsing tests turn pasted text into a
 * configuration or an exact error message. The link tests write a configuration as a link, read it
 * back, and allow for the fields a link of that kind does not carry.
 */
#include <gtest/gtest.h>

#include "TinkerdeskKit/Security/TOTP.h"

using namespace tinkerdesk;

// RFC 4226 appendix D.
TEST(TOTP, HOTPVectors) {
    const Bytes secret = toBytes("12345678901234567890");
    const char* codes[] = {"755224", "287082", "359152", "969429", "338314",
                           "254676", "287922", "162583", "399871", "520489"};
    // The counter is also the index into the table, so the codes must stay in order.
    for (std::uint64_t counter = 0; counter < 10; ++counter)
        EXPECT_EQ(TOTP::hotp(secret, counter, 6, TOTPAlgorithm::sha1), codes[counter]) << counter;
}

// RFC 6238 appendix B: 8 digits, a 30-second step, each algorithm with its seed.
TEST(TOTP, TOTPVectors) {
    struct Row {
        double time;
        const char* sha1;
        const char* sha256;
        const char* sha512;
    };
    // The codes are strings because leading zeros count: "07081804" as a number would lose its
    // first digit.
    const Row rows[] = {
        {59, "94287082", "46119246", "90693936"},
        {1111111109, "07081804", "68084774", "25091201"},
        {1111111111, "14050471", "67062674", "99943326"},
        {1234567890, "89005924", "91819424", "93441116"},
        {2000000000, "69279037", "90698825", "38618901"},
        {20000000000, "65353130", "77737706", "47863826"},
    };
    // The seeds repeat the same ten digits up to 20, 32 and 64 bytes, the output size of each
    // hash. One seed for all three would not give the listed codes.
    const Bytes seed1 = toBytes("12345678901234567890");
    const Bytes seed256 = toBytes("12345678901234567890123456789012");
    const Bytes seed512 = toBytes("1234567890123456789012345678901234567890123456789012345678901234");
    for (const Row& r : rows) {
        // Time 59 with a step of 30 gives counter 1. The SHA-1 code is then 94287082, whose last
        // six digits are the 287082 expected for counter 1 in the test above: same seed, same
        // number, cut to a different length.
        const std::uint64_t step = TOTP::counter(r.time, 30);
        EXPECT_EQ(TOTP::hotp(seed1, step, 8, TOTPAlgorithm::sha1), r.sha1) << r.time;
        EXPECT_EQ(TOTP::hotp(seed256, step, 8, TOTPAlgorithm::sha256), r.sha256) << r.time;
        EXPECT_EQ(TOTP::hotp(seed512, step, 8, TOTPAlgorithm::sha512), r.sha512) << r.time;
    }
}

TEST(TOTP, ClockAndGrouping) {
    // Part of a step does not count, so 59.9 is still in step 1. A time before zero gives 0 and
    // does not wrap to a huge unsigned number, and a period of 0 works as 1, which avoids a
    // division by zero.
    EXPECT_EQ(TOTP::counter(59.9, 30), 1u);
    EXPECT_EQ(TOTP::counter(-100, 30), 0u);
    EXPECT_EQ(TOTP::counter(10, 0), 10u);
    // A new step starts with the full 30 and its last moment still shows 1, so a display never
    // sits at 0. Time -5 is treated as 0 and gives 30, and a period of -3 works as 1.
    EXPECT_EQ(TOTP::secondsRemaining(0, 30), 30);
    EXPECT_EQ(TOTP::secondsRemaining(29.9, 30), 1);
    EXPECT_EQ(TOTP::secondsRemaining(30, 30), 30);
    EXPECT_EQ(TOTP::secondsRemaining(-5, 30), 30);
    EXPECT_EQ(TOTP::secondsRemaining(12345, -3), 1);
    // Up to five digits stay in one piece here. Longer codes split at half their length rounded
    // down, so seven digits become 3 + 4.
    EXPECT_EQ(TOTP::grouped("12345"), "12345");
    EXPECT_EQ(TOTP::grouped("123456"), "123 456");
    EXPECT_EQ(TOTP::grouped("1234567"), "123 4567");
    EXPECT_EQ(TOTP::grouped("12345678"), "1234 5678");
    EXPECT_TRUE(TOTP::randomSecret(0).empty());
    const Bytes a = TOTP::randomSecret(20), b = TOTP::randomSecret(20);
    EXPECT_EQ(a.size(), 20u);
    // Two random secrets of 160 bits will not be equal by chance in practice.
    EXPECT_NE(a, b);
}

TEST(TOTP, ParsesSecretsAndLinks) {
    // Ten bytes are 80 bits, which is exactly 16 Base32 characters, so no padding is involved.
    const Bytes hello = toBytes("Hello!\xDE\xAD\xBE\xEF");  // JBSWY3DPEHPK3PXP
    // Spaces, hyphens and letter case in a bare secret are ignored, and the other fields get their
    // defaults: totp, SHA-1, 6 digits, 30 seconds.
    EXPECT_EQ(*TOTP::parse("  jbsw y3dp-ehpk-3pxp\n"), (TOTPConfig{TOTPConfig::Kind::totp, hello, "", "", TOTPAlgorithm::sha1, 6, 30, 0}));

    // Scheme, type and parameter names match in any case, and "sha-256" is accepted with its
    // hyphen. The issuer comes from the label and loses the space after the colon. A counter that
    // is no number does not matter for totp. Both secrets spell the same bytes, so this does not
    // show which one is used.
    auto link = TOTP::parse("OTPAUTH://TOTP/ACME%20Co:%20john@example.com?SECRET=JBFHX9CSUMMI2IFV&algorithm=sha-256"
                            "&digits=8&period=60&counter=abc&secret=jbakq3syrdoz7pza#x");
    ASSERT_TRUE(link) << link.error().message;
    EXPECT_EQ(*link, (TOTPConfig{TOTPConfig::Kind::totp, hello, "ACME Co", "john@example.com", TOTPAlgorithm::sha256, 8, 60, 0}));

    // The label has no issuer, so the parameter supplies it. The counter is the largest value 64
    // bits can hold; one more is an error in the next test.
    auto counterLink = TOTP::parseURI("otpauth://hotp/alice?secret=JBFHX9CSUMMI2IFV&issuer=Big%2FCorp&counter=18446744073709551615");
    ASSERT_TRUE(counterLink) << counterLink.error().message;
    EXPECT_EQ(*counterLink, (TOTPConfig{TOTPConfig::Kind::hotp, hello, "Big/Corp", "alice", TOTPAlgorithm::sha1, 6, 30,
                                        UINT64_MAX}));
}

TEST(TOTP, ParseErrors) {
    struct Case {
        const char* text;
        const char* message;
    };
    // "%C3" is a valid escape but only the first byte of a UTF-8 sequence, so the link counts as
    // malformed. Positions in the Base32 message start at 1. "JBSWY3" holds 30 bits, three bytes
    // and six bits over, a length no whole number of bytes produces.
    const Case cases[] = {
        {" \n\t", "Enter a Base32 secret or an otpauth:// link."},
        {"otpauth://motp/x?secret=JBSWY3DP", "The link type must be totp or hotp (otpauth://totp/…)."},
        {"otpauth://totp/x?issuer=a", "The link has no secret= parameter."},
        {"otpauth://totp/x?secret=JBSWY3DP&algorithm=md5", "Unsupported algorithm “md5” (use SHA1, SHA256 or SHA512)."},
        {"otpauth://totp/x?secret=JBSWY3DP&digits=9", "digits must be 6, 7 or 8."},
        {"otpauth://totp/x?secret=JBSWY3DP&digits=6x", "digits must be 6, 7 or 8."},
        {"otpauth://totp/x?secret=JBSWY3DP&period=0", "period must be 1–3600 seconds."},
        {"otpauth://totp/x?secret=JBSWY3DP&period=3601", "period must be 1–3600 seconds."},
        {"otpauth://hotp/x?secret=JBSWY3DP", "An hotp link needs a numeric counter= parameter."},
        {"otpauth://hotp/x?secret=JBSWY3DP&counter=-1", "An hotp link needs a numeric counter= parameter."},
        {"otpauth://hotp/x?secret=JBSWY3DP&counter=18446744073709551616", "An hotp link needs a numeric counter= parameter."},
        {"otpauth://totp/a%zz?secret=JBSWY3DP", "That otpauth:// link is malformed."},
        {"otpauth://totp/a%C3?secret=JBSWY3DP", "That otpauth:// link is malformed."},
        {"otpauth://totp/x?secret=", "The secret is empty."},
        {"otpauth://totp/x?secret=JBSW1", "The secret is not valid Base32: “1” at position 5 is not a Base32 character."},
        {"https://example.com/?secret=JBSWY3DP", "Only otpauth:// links are supported."},
        {"- -", "The secret is empty."},
        {"========", "The secret is empty."},
        {"JBSWY3", "The secret is not valid Base32: The Base32 text has a length that cannot encode whole bytes."},
    };
    for (const Case& c : cases) {
        auto result = TOTP::parse(c.text);
        ASSERT_FALSE(result) << c.text;
        EXPECT_EQ(result.error().message, c.message) << c.text;
        EXPECT_EQ(result.error().errorDescription(), c.message);
    }
    // A bare secret is accepted by parse() alone; parseURI() insists on a link.
    EXPECT_EQ(TOTP::parseURI("JBFHX9CSUMMI2IFV").error().message, "Only otpauth:// links are supported.");
}

TEST(TOTP, Links) {
    const Bytes hello = toBytes("Hello!\xDE\xAD\xBE\xEF");
    struct Case {
        TOTPConfig config;
        const char* link;
    };
    // Values equal to the defaults are left out, as the first row shows. "a" is 01100001, which
    // splits into 01100 (M) and 00100 (E), written without padding. The colon inside "ü:x" is
    // written as %3A, or the reader would take the wrong place for the end of the issuer.
    const Case cases[] = {
        {{TOTPConfig::Kind::totp, hello, "", "john", TOTPAlgorithm::sha1, 6, 30, 0},
         "otpauth://totp/john?secret=JBFHX9CSUMMI2IFV"},
        {{TOTPConfig::Kind::totp, toBytes("a"), "ACME Co", "j@x.com", TOTPAlgorithm::sha512, 8, 60, 5},
         "otpauth://totp/ACME%20Co:j@x.com?secret=ME&issuer=ACME%20Co&algorithm=SHA512&digits=8&period=60"},
        {{TOTPConfig::Kind::hotp, hello, "B/C?#&=+", "ü:x", TOTPAlgorithm::sha256, 7, 45, 42},
         "otpauth://hotp/B%2FC%3F%23%26%3D%2B:%C3%BC%3Ax?secret=JBFHX9CSUMMI2IFV&issuer=B%2FC%3F%23%26%3D%2B"
         "&algorithm=SHA256&digits=7&counter=42"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TOTP::uri(c.config), c.link);
        auto back = TOTP::parseURI(c.link);
        ASSERT_TRUE(back) << back.error().message;
        TOTPConfig expected = c.config;
        // A link of one kind drops the field of the other, so reading it back gives the default:
        // period 45 returns as 30, and counter 5 returns as 0.
        if (expected.kind == TOTPConfig::Kind::hotp) expected.period = 30;
        else expected.counter = 0;
        EXPECT_EQ(*back, expected) << c.link;
    }
}
