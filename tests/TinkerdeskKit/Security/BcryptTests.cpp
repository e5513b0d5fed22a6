// bcrypt: the published vectors (jBCrypt's and Openwall's, the 72-byte
// limit among them), reading hash texts, salts, progress and cancellation,
// and the catalogue's sample.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Security/Bcrypt.h"

using namespace tinkerdesk;

namespace {

// The password is the plain input and hash the complete text, from which the test takes variant,
// cost and salt.
struct Vector {
    std::string password;
    const char* hash;
};

// The first ten are jBCrypt's, the rest from Openwall's crypt_blowfish.
const Vector vectors[] = {
    {"", "$2a$06$DCq7YPn5Rq63x1Lad4cll.TV4S6ytwfsfvkgY8jIucDrjc8deX1s."},
    {"", "$2a$08$HqWuK6/Ng6sg9gQzbLrgb.Tl.ZHfXLhvt/SgVyWhQqgqcZ7ZuUtye"},
    {"", "$2a$10$k1wbIrmNyFAPwPVPSVa/zecw2BCEnBwVS2GbrmgzxFUOqW9dk4TCW"},
    {"a", "$2a$06$m0CrhHm10qJ3lXRY.5zDGO3rS2KdeeWLuGmsfGlMfOxih58VYVfxe"},
    {"a", "$2a$08$cfcvVd2aQ8CMvoMpP2EBfeodLEkkFJ9umNEfPD18.hUF62qqlC/V."},
    {"a", "$2a$10$k87L/MF28Q673VKh8/cPi.SUl7MU/rWuSiIDDFayrKk/1tBsSQu4u"},
    {"abc", "$2a$06$If6bvum7DFjUnE9p2uDeDu0YHzrHM6tf.iqN8.yx.jNN1ILEf7h0i"},
    {"abc", "$2a$08$Ro0CUfOqk6cXEKf3dyaM7OhSCvnwM9s4wIX9JeLapehKK5YdLxKcm"},
    {"abcdefghijklmnopqrstuvwxyz", "$2a$06$.rCVZVOThsIa97pEDOxvGuRRgzG64bvtJ0938xuqzv18d3ZpQhstC"},
    {"~!@#$%^&*()      ~!@#$%^&*()PNBFRD", "$2a$06$fPIsBO8qRqkjj273rfaOI.HtSV9jLDpTbZn782DC6/t7qT67P6FfO"},
    {"U*U", "$2a$05$CCCCCCCCCCCCCCCCCCCCC.E5YPO9kmyuRGyh0XouQYb4YMJKvyOeW"},
    {"U*U*", "$2a$05$CCCCCCCCCCCCCCCCCCCCC.VGOzA784oUp/Z0DY336zx7pLYAy0lwK"},
    {"U*U*U", "$2a$05$XXXXXXXXXXXXXXXXXXXXXOAcXxm9kjPGEMsLznoKqmqw7tc8WCx4a"},
    {"", "$2a$05$CCCCCCCCCCCCCCCCCCCCC.7uG0VCzI2bS7j6ymqJi9CdcdxiRTWNy"},
    // Exactly 72 bytes, and the same 72 followed by more: one hash.
    {"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
     "$2a$05$abcdefghijklmnopqrstuu5s2v8.iXieOjg/.AySBTTZIIVFJeBui"},
    {"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789chars after 72 are ignored",
     "$2a$05$abcdefghijklmnopqrstuu5s2v8.iXieOjg/.AySBTTZIIVFJeBui"},
    // Bytes with the high bit set, under the two names of the fixed form.
    {"\xff\xff\xa3", "$2y$05$/OK.fbVrR/bpIqNJ5ianF.CE5elHaaO4EbggVDjb8P19RukzXSM3e"},
    {"\xff\xff\xa3", "$2b$05$/OK.fbVrR/bpIqNJ5ianF.CE5elHaaO4EbggVDjb8P19RukzXSM3e"},
    {"\xa3", "$2y$05$/OK.fbVrR/bpIqNJ5ianF.Sa7shbm4.OzKpvFnX1pQLmQW96oUlCq"},
};

}  // namespace

// Each vector goes through parse and format, is hashed again with its own salt, and is verified
// with the right and a wrong password.
TEST(Bcrypt, PublishedVectors) {
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.hash);
        const auto parts = Bcrypt::parse(v.hash);
        ASSERT_TRUE(parts.has_value()) << parts.error().message;
        // Formatting the parsed parts must give back the same text, so parsing loses nothing from
        // a well-formed hash.
        EXPECT_EQ(Bcrypt::format(*parts), v.hash);
        // With variant, cost and salt taken from the vector nothing is random, and the whole text
        // can be compared.
        const auto made = Bcrypt::hashWithSalt(v.password, parts->cost, parts->variant, parts->salt);
        ASSERT_TRUE(made.has_value());
        EXPECT_EQ(made->hash, v.hash);
        EXPECT_EQ(made->passwordTruncated, v.password.size() > 72);

        const auto verified = Bcrypt::verify(v.password, v.hash);
        ASSERT_TRUE(verified.has_value());
        EXPECT_TRUE(verified->matches);
        // The wrong character goes in front because one added at the end of a 72-byte password
        // would be ignored and still match.
        EXPECT_FALSE(Bcrypt::verify("!" + v.password, v.hash)->matches);
    }
}

TEST(Bcrypt, TheSeventyTwoByteLimit) {
    const std::string seventyTwo(72, 'k');
    EXPECT_FALSE(Bcrypt::exceedsPasswordLimit(seventyTwo));
    EXPECT_TRUE(Bcrypt::exceedsPasswordLimit(seventyTwo + "x"));
    // Cost 4 is the lowest accepted, 2^4 = 16 rounds, which keeps these hashes quick.
    const auto base = Bcrypt::hash(seventyTwo, 4).value();
    EXPECT_FALSE(base.passwordTruncated);
    // A match and a truncation are reported side by side: the extra text changes nothing, but the
    // caller still learns that it was cut off.
    const auto longer = Bcrypt::verify(seventyTwo + " and the rest", base.hash).value();
    EXPECT_TRUE(longer.matches);
    EXPECT_TRUE(longer.passwordTruncated);
    // One byte short is a different password.
    EXPECT_FALSE(Bcrypt::verify(seventyTwo.substr(0, 71), base.hash)->matches);
    // Multi-byte characters count in bytes: 36 two-byte letters fill the limit.
    std::string umlauts;
    // 37 letters make 74 bytes, over the limit. Cutting at 72 leaves 36 whole letters, which just
    // fit.
    for (int i = 0; i < 37; ++i) umlauts += "ü";
    EXPECT_TRUE(Bcrypt::exceedsPasswordLimit(umlauts));
    EXPECT_FALSE(Bcrypt::exceedsPasswordLimit(umlauts.substr(0, 72)));
}

TEST(Bcrypt, ReadingHashTexts) {
    const std::string good = "$2b$10$SDyksW5ZlbkDRK3jSCkOHegav01n.O2jEa0ydiHYC.9W2950Bc5F2";
    // Space around a pasted hash is dropped before it is read.
    const auto parts = Bcrypt::parse("  " + good + "\n");
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->variant, BcryptVariant::b);
    EXPECT_EQ(parts->cost, 10);
    // The 60 characters are 7 of prefix and cost, 22 of salt and 31 of hash. At six bits each, 22
    // characters hold 132 bits, enough for 16 bytes, and 31 hold 186, enough for 23.
    EXPECT_EQ(parts->salt.size(), 16u);
    EXPECT_EQ(parts->checksum.size(), 23u);

    // The rows also fix the order of the checks: prefix, then cost, then length. "$2b$" is far too
    // short and "$2b$1$" makes 59 characters, yet both get the message about the cost.
    // good.substr(7) is the sample without its "$2b$10$", so a row can put another head before a
    // valid rest. The last two rows swap a single character, keeping the length at 60 so that only
    // the alphabet can be at fault.
    const struct {
        std::string text;
        BcryptError::Kind kind;
        const char* message;
    } bad[] = {
        {"", BcryptError::Kind::malformedHash, "Paste a bcrypt hash."},
        {" \n", BcryptError::Kind::malformedHash, "Paste a bcrypt hash."},
        {"$2x$10$" + good.substr(7), BcryptError::Kind::malformedHash, "A bcrypt hash begins with $2a$, $2b$ or $2y$."},
        {"$1$abc", BcryptError::Kind::malformedHash, "A bcrypt hash begins with $2a$, $2b$ or $2y$."},
        {"$2B$10$" + good.substr(7), BcryptError::Kind::malformedHash, "A bcrypt hash begins with $2a$, $2b$ or $2y$."},
        {"$2b$1$" + good.substr(7), BcryptError::Kind::malformedHash,
         "The cost of a bcrypt hash is two digits followed by $, as in $2b$10$."},
        {"$2b$", BcryptError::Kind::malformedHash,
         "The cost of a bcrypt hash is two digits followed by $, as in $2b$10$."},
        {"$2b$03$" + good.substr(7), BcryptError::Kind::invalidCost, "The cost must be from 04 to 31; this hash has 03."},
        {"$2b$32$" + good.substr(7), BcryptError::Kind::invalidCost, "The cost must be from 04 to 31; this hash has 32."},
        {good.substr(0, 59), BcryptError::Kind::malformedHash, "A bcrypt hash has 60 characters; this one has 59."},
        {good + "x", BcryptError::Kind::malformedHash, "A bcrypt hash has 60 characters; this one has 61."},
        {good.substr(0, 30) + "+" + good.substr(31), BcryptError::Kind::malformedHash,
         "The salt and hash of a bcrypt hash use only . / A–Z a–z 0–9."},
        {good.substr(0, 30) + "=" + good.substr(31), BcryptError::Kind::malformedHash,
         "The salt and hash of a bcrypt hash use only . / A–Z a–z 0–9."},
    };
    for (const auto& row : bad) {
        const auto result = Bcrypt::parse(row.text);
        ASSERT_FALSE(result.has_value()) << row.text;
        EXPECT_EQ(result.error().kind, row.kind) << row.text;
        EXPECT_EQ(result.error().message, row.message) << row.text;
        // verify reports the same error rather than a mismatch.
        const auto verified = Bcrypt::verify("x", row.text);
        ASSERT_FALSE(verified.has_value());
        // Compares the whole error, so verify has to pass on what parse found unchanged.
        EXPECT_EQ(verified.error(), result.error());
    }
}

// The last salt character carries four unused bits and the last hash
// character two; a text with them set reads, but is not the text bcrypt
// writes, so it matches no password.
TEST(Bcrypt, StrayLowBitsDoNotMatch) {
    const std::string hash = "$2a$05$CCCCCCCCCCCCCCCCCCCCC.E5YPO9kmyuRGyh0XouQYb4YMJKvyOeW";
    std::string straySalt = hash;
    straySalt[28] = '/';  // '.' is 0, '/' is 1: only an unused bit differs
    const auto a = Bcrypt::parse(hash).value();
    const auto b = Bcrypt::parse(straySalt).value();
    // Decoding drops the stray bit, so both texts give the same 16 bytes. The mismatch below
    // therefore comes from the text, and comparing decoded parts alone would wrongly accept it.
    EXPECT_EQ(a.salt, b.salt);
    EXPECT_TRUE(Bcrypt::verify("U*U", hash)->matches);
    EXPECT_FALSE(Bcrypt::verify("U*U", straySalt)->matches);
    std::string strayHash = hash;
    // In bcrypt's alphabet "W" is 24, or 011000, with both unused bits clear; "X" is 25 and sets
    // the lowest one.
    strayHash[59] = 'X';  // 'W' + 1
    EXPECT_EQ(Bcrypt::parse(strayHash)->checksum, a.checksum);
    EXPECT_FALSE(Bcrypt::verify("U*U", strayHash)->matches);
}

TEST(Bcrypt, FreshSaltsAndCosts) {
    std::set<std::string> hashes;
    for (const BcryptVariant variant : {BcryptVariant::a, BcryptVariant::b, BcryptVariant::y}) {
        const auto made = Bcrypt::hash("pässwörd", 4, variant);
        ASSERT_TRUE(made.has_value());
        EXPECT_EQ(made->hash.size(), 60u);
        // The prefix brings its own "$" signs, and the cost is written with two digits: "$2a$" and
        // "04$" make the seven characters.
        EXPECT_EQ(made->hash.substr(0, 7), std::string(prefix(variant)) + "04$");
        EXPECT_TRUE(Bcrypt::verify("pässwörd", made->hash)->matches);
        EXPECT_FALSE(Bcrypt::verify("passwörd", made->hash)->matches);
        // Keeps only the 22 salt characters, so the differing variants cannot make the entries
        // distinct. Three entries at the end mean three different salts.
        hashes.insert(made->hash.substr(7, 22));
    }
    EXPECT_EQ(hashes.size(), 3u);
    EXPECT_NE(Bcrypt::randomSalt(), Bcrypt::randomSalt());
    EXPECT_EQ(Bcrypt::randomSalt().size(), 16u);

    // 3 and 32 lie just outside the range on either side, and -1 shows that a negative cost is
    // refused in the same way. The message differs from the one for a hash text, which quotes the
    // cost it found.
    for (const int cost : {3, 32, -1}) {
        const auto refused = Bcrypt::hash("x", cost);
        ASSERT_FALSE(refused.has_value());
        EXPECT_EQ(refused.error().kind, BcryptError::Kind::invalidCost);
        EXPECT_EQ(refused.error().message, "The cost must be from 4 to 31.");
    }
    // One byte short of the 16 needed: a salt of the wrong size is refused, not filled up.
    const auto shortSalt = Bcrypt::hashWithSalt("x", 4, BcryptVariant::b, Bytes(15));
    ASSERT_FALSE(shortSalt.has_value());
    EXPECT_EQ(shortSalt.error().kind, BcryptError::Kind::invalidSalt);
    EXPECT_EQ(Bcrypt::defaultCost, 10);
    // Pins the defaults seen by a caller who gives only a password: variant b at cost 10.
    EXPECT_EQ(Bcrypt::hash("x")->hash.substr(0, 7), "$2b$10$");
}

TEST(Bcrypt, ProgressByRoundsAndCancellation) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> calls;
    const auto made = Bcrypt::hash("x", 5, BcryptVariant::b, CancellationToken::never(),
                                   [&](std::uint64_t done, std::uint64_t total) { calls.emplace_back(done, total); });
    ASSERT_TRUE(made.has_value());
    // Cost 5 means 2^5 = 32 rounds, with one call for each. The count starts at 1, so the last
    // call reports 32 of 32.
    ASSERT_EQ(calls.size(), 32u);
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i], std::make_pair(std::uint64_t{i + 1}, std::uint64_t{32}));

    // The token is looked at before every round: cancelled during round 3,
    // no fourth round starts.
    CancellationToken token;
    // Holds the latest round reported. Cost 12 would run 4096 rounds, so stopping at 3 cannot be
    // confused with finishing.
    std::uint64_t last = 0;
    const auto stopped = Bcrypt::hash("x", 12, BcryptVariant::b, token, [&](std::uint64_t done, std::uint64_t) {
        last = done;
        if (done == 3) token.cancel();
    });
    ASSERT_FALSE(stopped.has_value());
    EXPECT_EQ(stopped.error().kind, BcryptError::Kind::cancelled);
    EXPECT_EQ(last, 3u);

    CancellationToken cancelled;
    cancelled.cancel();
    // The vector is a valid hash, so the error can only come from the token. A cancelled check is
    // an error and not a mismatch, which would read as a wrong password.
    const auto never = Bcrypt::verify("x", vectors[0].hash, cancelled);
    ASSERT_FALSE(never.has_value());
    EXPECT_EQ(never.error().kind, BcryptError::Kind::cancelled);
}

TEST(Bcrypt, CatalogueSampleVerifiesWithItsPassword) {
    // The sample keeps the hash in input and the password in secondary. Each optional on the way
    // is asserted before the next step dereferences it.
    const auto spec = ToolPacks::securitySpec(Tool::bcrypt);
    ASSERT_TRUE(spec.has_value());
    ASSERT_TRUE(spec->sample.has_value());
    ASSERT_TRUE(spec->sample->secondary.has_value());
    const auto result = Bcrypt::verify(*spec->sample->secondary, spec->sample->input);
    ASSERT_TRUE(result.has_value()) << result.error().message;
    EXPECT_TRUE(result->matches);
    // The added space must count: verify ignores space around the hash text but takes the password
    // exactly as given.
    EXPECT_FALSE(Bcrypt::verify(*spec->sample->secondary + " ", spec->sample->input)->matches);
}
