/*
 * Checks the hash and checksum implementations against three kinds of reference: fixed digests in
 * tables, OpenSSL or zlib run on the same bytes, and properties such as digest length. Messages
 * are fed whole and in pieces of several sizes, because a streaming hasher has to give the same
 * digest however its input is cut. The table tests reach the hashers through
 * HashTool::streamingHasher, while the OpenSSL tests construct the classes directly. Hashers are
 * created afresh for each digest, updated, then finalized once.
 */
#include "TinkerdeskKit/Encoding/HashAlgorithms.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <string>
#include <string_view>

#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace tinkerdesk {
namespace {

// A reproducible, non-repeating message: byte i is (31 i + 7) mod 256.
Bytes pattern(std::size_t n) {
    // The cast keeps the low 8 bits: i = 8 gives 255, and i = 9 gives 286, stored as 30. Since 31
    // is odd, all 256 byte values occur before the sequence starts again at i = 256, so
    // neighbouring 64-, 128- or 136-byte blocks differ and a skipped or swapped block changes the
    // digest. The fixed digests in patternCases depend on this formula.
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<Byte>(i * 31 + 7);
    return out;
}

// Feeds the message in a single update, even when it is empty. Together with ownDigestInSteps this
// covers both ways of hashing nothing: an update with zero bytes, and no update at all.
std::string ownDigest(HashAlgorithm algorithm, ByteView message) {
    auto h = HashTool::streamingHasher(algorithm);
    h->update(message);
    return HashTool::hex(h->finalize());
}

// The digest with the message fed in pieces of `step` bytes.
std::string ownDigestInSteps(HashAlgorithm algorithm, ByteView message, std::size_t step) {
    auto h = HashTool::streamingHasher(algorithm);
    // The step must be at least 1, or the position would not advance. The min shortens the last
    // piece: 10 bytes in steps of 7 arrive as 7 and 3. An empty message skips the loop, so
    // finalize runs on a hasher that was given no data.
    for (std::size_t at = 0; at < message.size(); at += step)
        h->update(message.subspan(at, std::min(step, message.size() - at)));
    return HashTool::hex(h->finalize());
}

// The digest is lowercase hex, the form HashTool::hex gives by default. String views over literals
// allow the table to be constexpr; the messages contain no zero bytes, at which a view made from a
// literal would end.
struct PublishedCase {
    HashAlgorithm algorithm;
    std::string_view message;
    std::string_view digest;
};

// RFC 1321's suite, FIPS 180-4 and FIPS 202 examples, RFC 7693, the Keccak
// team's values, xxHash's own, and the classic checksum checks.
constexpr PublishedCase publishedCases[] = {
    {HashAlgorithm::md5, "", "d41d8cd98f00b204e9800998ecf8427e"},
    {HashAlgorithm::md5, "a", "0cc175b9c0f1b6a831c399e269772661"},
    {HashAlgorithm::md5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {HashAlgorithm::md5, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {HashAlgorithm::md5, "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {HashAlgorithm::md5, "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {HashAlgorithm::sha1, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    {HashAlgorithm::sha1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {HashAlgorithm::sha1, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    {HashAlgorithm::sha224, "", "d14a028c2a3a2bc9476102bb288234c415a2b01f828ea62ac5b3e42f"},
    {HashAlgorithm::sha224, "abc", "23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"},
    {HashAlgorithm::sha224, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "75388b16512776cc5dba5da1fd890150b0c6455cb4f58b1952522525"},
    {HashAlgorithm::sha256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {HashAlgorithm::sha256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {HashAlgorithm::sha256, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {HashAlgorithm::sha384, "",
     "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2f14898b95b"},
    {HashAlgorithm::sha384, "abc",
     "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
    {HashAlgorithm::sha384,
     "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
     "09330c33f71147e83d192fc782cd1b4753111b173b3b05d22fa08086e3b0f712fcc7c71a557e2db966c3e9fa91746039"},
    {HashAlgorithm::sha512, "",
     "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e"},
    {HashAlgorithm::sha512, "abc",
     "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
    {HashAlgorithm::sha512,
     "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
     "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909"},
    {HashAlgorithm::sha3_256, "", "a7ffc6f8bf1ed76651c14756a061d662f580ff4de43b49fa82d80a4b80f8434a"},
    {HashAlgorithm::sha3_256, "abc", "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532"},
    {HashAlgorithm::sha3_256, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "41c0dba2a9d6240849100376a8235e2c82e1b9998a999e21db32dd97496d3376"},
    {HashAlgorithm::sha3_512, "",
     "a69f73cca23a9ac5c8b567dc185a756e97c982164fe25859e0d1dcc1475c80a615b2123af1f5f94c11e3e9402c3ac558f500199d95b6d3e301758586281dcd26"},
    {HashAlgorithm::sha3_512, "abc",
     "b751850b1a57168a5693cd924b6b096e08f621827444f70d884f5d0240d2712e10e116e9192af3c91a7ec57647e3934057340b4cf408d5a56592f8274eec53f0"},
    {HashAlgorithm::sha3_512, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "04a371e84ecfb5b8b77cb48610fca8182dd457ce6f326a0fd3d7ec2f1e91636dee691fbe0c985302ba1b0d8dc78c086346b533b49c030d99a27daf1139d6e75e"},
    {HashAlgorithm::keccak256, "", "c5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470"},
    {HashAlgorithm::keccak256, "abc", "4e03657aea45a94fc7d47ba826c8d667c0d1e6e33a64a036ec44f58fa12d6c45"},
    {HashAlgorithm::blake2b256, "", "0e5751c026e543b2e8ab2eb06099daa1d1e5df47778f7787faab45cdf12fe3a8"},
    {HashAlgorithm::blake2b256, "abc", "bddd813c634239723171ef3fee98579b94964e3bb1cb3e427262c8c068d52319"},
    {HashAlgorithm::xxhash64, "", "ef46db3751d8e999"},
    {HashAlgorithm::xxhash64, "abc", "44bc2cf5ad770999"},
    {HashAlgorithm::xxhash64, "Nobody inspects the spammish repetition", "fbcea83c8a378bf1"},
    {HashAlgorithm::crc32, "", "00000000"},
    {HashAlgorithm::crc32, "123456789", "cbf43926"},
    {HashAlgorithm::adler32, "", "00000001"},
    {HashAlgorithm::adler32, "Wikipedia", "11e60398"},
};

TEST(HashAlgorithmsTests, PublishedDigests) {
    for (const auto& c : publishedCases) {
        // Names the algorithm and message in every failure below, since the loop would otherwise
        // report the same source position for each row.
        SCOPED_TRACE(std::string(rawValue(c.algorithm)) + " of \"" + std::string(c.message) + "\"");
        EXPECT_EQ(ownDigest(c.algorithm, bytesOf(c.message)), c.digest);
        // One byte per call must not change anything.
        EXPECT_EQ(ownDigestInSteps(c.algorithm, bytesOf(c.message), 1), c.digest);
    }
}

TEST(HashAlgorithmsTests, MillionAs) {
    // A million bytes are exactly 15,625 blocks of 64, so for these three algorithms the message
    // ends on a block boundary and the padding fills a block of its own. The bit length,
    // 8,000,000, also needs more than two bytes of the length field.
    const Bytes million(1'000'000, 'a');
    EXPECT_EQ(ownDigest(HashAlgorithm::sha256, million),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ(ownDigest(HashAlgorithm::md5, million), "7707d6ae4e027c70eea2a935c2296f21");
    EXPECT_EQ(ownDigest(HashAlgorithm::sha1, million), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

// The message is not stored: pattern(length) rebuilds it, so a new row needs a digest computed
// over that same byte sequence.
struct PatternCase {
    HashAlgorithm algorithm;
    std::size_t length;
    std::string_view digest;
};

// Values of the reference implementations (libxxhash, the BLAKE2 reference
// code, the Keccak reference) over pattern(length), at lengths around the
// block and padding boundaries where faults hide.
constexpr PatternCase patternCases[] = {
    {HashAlgorithm::xxhash64, 1, "a96c7f0ce858bbb7"},
    {HashAlgorithm::xxhash64, 3, "56e6957632a487f9"},
    {HashAlgorithm::xxhash64, 4, "c60d15b1e3ff8f04"},
    {HashAlgorithm::xxhash64, 5, "808815858624dd4e"},
    {HashAlgorithm::xxhash64, 7, "afbefc3d6c6f9a8e"},
    {HashAlgorithm::xxhash64, 8, "3da5c7aa269683e0"},
    {HashAlgorithm::xxhash64, 9, "4b17a9ba9e215c09"},
    {HashAlgorithm::xxhash64, 12, "8fe8ab1c1fd0666e"},
    {HashAlgorithm::xxhash64, 15, "ae2a37eb9357caa7"},
    {HashAlgorithm::xxhash64, 16, "a19ad429b02bc413"},
    {HashAlgorithm::xxhash64, 17, "fe9f0feb7eeedc09"},
    {HashAlgorithm::xxhash64, 31, "4a74f3a1a39ad4a1"},
    {HashAlgorithm::xxhash64, 32, "8d57d6a4671cc43d"},
    {HashAlgorithm::xxhash64, 33, "62c9fd21ed857664"},
    {HashAlgorithm::xxhash64, 63, "5c320a0d2707057f"},
    {HashAlgorithm::xxhash64, 64, "7bbabbc45729d17e"},
    {HashAlgorithm::xxhash64, 65, "f3980c34bae65dc1"},
    {HashAlgorithm::xxhash64, 100, "efa0ad2d3e70c151"},
    {HashAlgorithm::xxhash64, 1000, "99594f4828043d35"},
    {HashAlgorithm::blake2b256, 1, "873e4fe9e41e924911bba3ec53ff4782efc8c0f244fb75c879f8a4328d0142ca"},
    {HashAlgorithm::blake2b256, 3, "c6e841ce4b815c8b14b50c3b354f69115702a4afd19fb1a6aa4dae0d86859bda"},
    {HashAlgorithm::blake2b256, 127, "cb805dad055a842f1092d84639d7fe552ac7189003dc8d2fc4606d01921b8962"},
    {HashAlgorithm::blake2b256, 128, "82783c69cecd49386e8825c6b20f3b41a43b4c9e3a21b627d88bf025046e4c72"},
    {HashAlgorithm::blake2b256, 129, "b71e24c47c2d5cc68a99732abb05b9f80f2ecdd7744e9d111f453bb26f917e69"},
    {HashAlgorithm::blake2b256, 255, "32cba498e2237b85636e2692130d7422e9e9fa89c3b3180eb9b4f05c94d77620"},
    {HashAlgorithm::blake2b256, 256, "39041a8098f94c795b569a413ef8f0477df2ee6c974e77c065ca884b008f6b3d"},
    {HashAlgorithm::blake2b256, 257, "80d4c4ba1f51e69caba1a3bf455eaea43f062717d321b1dfbbbb7b6c3a566670"},
    {HashAlgorithm::blake2b256, 1000, "5d0119acc3b3fb1d1e878b458ef4140eee7d2ecaec6cdbe8a095b6c2da4b06b7"},
    {HashAlgorithm::keccak256, 1, "ee2a4bc7db81da2b7164e56b3649b1e2a09c58c455b15dabddd9146c7582cebc"},
    {HashAlgorithm::keccak256, 134, "8b2af3b215fa1425ced8e97e7a45902093b060e08317780d936040bce17997d0"},
    {HashAlgorithm::keccak256, 135, "adee8145bb33dc0320ad44945eeeb391e4668f0f7c69ccbbf6550a7cba245e52"},
    {HashAlgorithm::keccak256, 136, "eaccfc5aa7bf6bf1941809ef7cc9ee6a2fa306a7dd1de3f2e8504849b0a5e3c4"},
    {HashAlgorithm::keccak256, 137, "ea0e0b9657469f0b4f53604f1068ab4bd4a5e7b0a458d24a78f1fe2ec7bd4db0"},
    {HashAlgorithm::keccak256, 271, "407871b419dca15e033dd9777154af2116326a7849eacadbc46b1618055ee0a2"},
    {HashAlgorithm::keccak256, 272, "c62d6a60780d4e03408834062e58004a549cff1c7487c0b9a130810621b0fcae"},
    {HashAlgorithm::keccak256, 1000, "c77d9bffcae9f0984e6dff7eea63cc14cad5f367f791e27b08a1953f192f30a5"},
};

TEST(HashAlgorithmsTests, ReferenceValuesAtBoundaries) {
    for (const auto& c : patternCases) {
        SCOPED_TRACE(std::string(rawValue(c.algorithm)) + " of " + std::to_string(c.length) + " bytes");
        const Bytes message = pattern(c.length);
        EXPECT_EQ(ownDigest(c.algorithm, message), c.digest);
        EXPECT_EQ(ownDigestInSteps(c.algorithm, message, 1), c.digest);
        // Seven divides none of the block sizes involved (32, 128 and 136), so pieces straddle
        // block ends. With 128-byte blocks, 18 pieces make 126 bytes and the 19th has to be split,
        // 2 bytes to finish the block and 5 to begin the next.
        EXPECT_EQ(ownDigestInSteps(c.algorithm, message, 7), c.digest);
    }
}

// --- OpenSSL as an independent oracle

std::string opensslDigest(const char* name, ByteView message) {
    // The null context selects OpenSSL's default library context. A fetched EVP_MD belongs to the
    // caller, hence the EVP_MD_free once the digest has been computed.
    EVP_MD* md = EVP_MD_fetch(nullptr, name, nullptr);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns a string.
    EXPECT_NE(md, nullptr) << name;
    unsigned char out[EVP_MAX_MD_SIZE];
    // EVP_Digest stores the actual digest size here; the buffer has room for the largest one, so
    // the hex text must be made from the first length bytes alone.
    unsigned int length = 0;
    EVP_Digest(message.data(), message.size(), out, &length, md, nullptr);
    EVP_MD_free(md);
    return HashTool::hex(ByteView(out, length));
}

// Pairs a digest name known to OpenSSL with a factory for the matching class. The block size is
// used to choose message and piece lengths and is not handed to the hasher; a wrong value would
// move the tested lengths away from the real boundaries without making a test fail.
struct OracleCase {
    const char* opensslName;
    std::size_t blockSize;
    // A plain function pointer suffices because the lambdas capture nothing. Each call has to
    // return a new hasher, as one that has been finalized is not used again here.
    std::unique_ptr<StreamingHash> (*make)();
};

// The lambdas spell out their return type: make_unique alone would yield a pointer to the concrete
// class, and the lambda would not convert to this function pointer type. SHA-224 and SHA-384 come
// from the SHA-256 and SHA-512 classes with the flag set to true.
const OracleCase oracleCases[] = {
    {"MD5", 64, []() -> std::unique_ptr<StreamingHash> { return std::make_unique<MD5Hash>(); }},
    {"SHA1", 64, []() -> std::unique_ptr<StreamingHash> { return std::make_unique<SHA1Hash>(); }},
    {"SHA224", 64, []() -> std::unique_ptr<StreamingHash> { return std::make_unique<SHA256Hash>(true); }},
    {"SHA256", 64, []() -> std::unique_ptr<StreamingHash> { return std::make_unique<SHA256Hash>(false); }},
    {"SHA384", 128, []() -> std::unique_ptr<StreamingHash> { return std::make_unique<SHA512Hash>(true); }},
    {"SHA512", 128, []() -> std::unique_ptr<StreamingHash> { return std::make_unique<SHA512Hash>(false); }},
    {"SHA3-256", 136, []() -> std::unique_ptr<StreamingHash> { return std::make_unique<KeccakHash>(32, 0x06); }},
    {"SHA3-512", 72, []() -> std::unique_ptr<StreamingHash> { return std::make_unique<KeccakHash>(64, 0x06); }},
    // OpenSSL 3.0 has BLAKE2b only with 64-byte output; the class takes any length.
    {"BLAKE2B-512", 128, []() -> std::unique_ptr<StreamingHash> { return std::make_unique<BLAKE2bHash>(64); }},
};

// Every length up to three blocks (all padding positions), one call and one
// byte at a time.
TEST(HashAlgorithmsTests, MatchesOpenSSLAtEveryShortLength) {
    // 136 is the largest block size in oracleCases, so these 409 bytes cover the longest prefix
    // taken below. A row with a larger block needs a longer message here, or the view would run
    // past its end.
    const Bytes message = pattern(3 * 136 + 1);
    for (const auto& c : oracleCases) {
        SCOPED_TRACE(c.opensslName);
        // For a 64-byte block this runs from 0 to 193, which passes each of the three block ends
        // by at least one byte.
        for (std::size_t n = 0; n <= 3 * c.blockSize + 1; ++n) {
            const ByteView part(message.data(), n);
            auto whole = c.make();
            whole->update(part);
            auto bytewise = c.make();
            // The view covers the loop variable, which the next round overwrites, so this also
            // requires the hasher to copy the bytes it holds back for an unfinished block. With n
            // = 0 no update happens, while the other hasher gets an empty one.
            for (Byte b : part) bytewise->update(ByteView(&b, 1));
            const std::string expected = opensslDigest(c.opensslName, part);
            // A fatal check stops at the first length that differs, which is the most telling one;
            // a wrong padding rule could otherwise report hundreds of lengths.
            ASSERT_EQ(HashTool::hex(whole->finalize()), expected) << n << " bytes";
            ASSERT_EQ(HashTool::hex(bytewise->finalize()), expected) << n << " bytes, one at a time";
        }
    }
}

// Longer random messages cut at random places, empty pieces included.
TEST(HashAlgorithmsTests, MatchesOpenSSLOverRandomSplits) {
    // The fixed seed repeats the same messages and cuts in each run, so a failure can be
    // reproduced. One generator serves all rows: adding a row, or drawing another number in the
    // loop, changes the data of everything after it.
    SeededGenerator random(20240611);
    for (const auto& c : oracleCases) {
        SCOPED_TRACE(c.opensslName);
        for (int round = 0; round < 12; ++round) {
            const std::size_t n = RandomPick::index(6000, random);
            Bytes message(n);
            for (Byte& b : message) b = static_cast<Byte>(random.next());
            auto h = c.make();
            std::size_t at = 0;
            while (at < n) {
                // The min keeps the last piece inside the message. A piece of 0 leaves the
                // position where it was and the loop draws again, after the hasher has seen an
                // empty update in mid-stream. Pieces can reach several blocks, so both buffered
                // and directly processed input occur.
                const std::size_t piece = std::min<std::size_t>(RandomPick::index(3 * c.blockSize, random), n - at);
                h->update(ByteView(message.data() + at, piece));
                at += piece;
            }
            ASSERT_EQ(HashTool::hex(h->finalize()), opensslDigest(c.opensslName, message)) << n << " bytes";
        }
    }
}

// --- Properties the catalogue relies on

TEST(HashAlgorithmsTests, TruncatedVariantsStartFromTheirOwnValues) {
    const std::string sha224 = ownDigest(HashAlgorithm::sha224, bytesOf("abc"));
    const std::string sha256 = ownDigest(HashAlgorithm::sha256, bytesOf("abc"));
    EXPECT_EQ(sha224.size(), 56u);
    // SHA-224 is SHA-256 with other starting values and its output cut to 28 bytes, or 56 hex
    // digits. Had the starting values been shared, the short digest would equal this prefix of the
    // long one; the same holds for SHA-384 and SHA-512 with 96 digits.
    EXPECT_NE(sha224, sha256.substr(0, 56));
    const std::string sha384 = ownDigest(HashAlgorithm::sha384, bytesOf("abc"));
    const std::string sha512 = ownDigest(HashAlgorithm::sha512, bytesOf("abc"));
    EXPECT_EQ(sha384.size(), 96u);
    EXPECT_NE(sha384, sha512.substr(0, 96));
}

TEST(HashAlgorithmsTests, KeccakAndSHA3DifferOnlyInPadding) {
    // Both absorb 136 bytes per block. At 135 bytes a single byte is left for the padding, and at
    // 136 the padding takes a whole extra block, so the distinction is checked in its tightest and
    // its widest form.
    for (std::size_t n : {0u, 1u, 135u, 136u}) {
        const Bytes message = pattern(n);
        EXPECT_NE(ownDigest(HashAlgorithm::keccak256, message), ownDigest(HashAlgorithm::sha3_256, message));
    }
}

// Ties digestLength, a separate table, to what the hashers really produce. Walking
// allHashAlgorithms means a newly added algorithm is covered without a change here.
TEST(HashAlgorithmsTests, EveryOwnDigestHasTheCatalogueLength) {
    for (HashAlgorithm a : allHashAlgorithms) {
        auto h = HashTool::streamingHasher(a);
        h->update(pattern(300));
        EXPECT_EQ(h->finalize().size(), digestLength(a)) << rawValue(a);
    }
}

TEST(HashAlgorithmsTests, ChecksumsMatchZlibInPieces) {
    const Bytes message = pattern(20000);  // past Adler-32's 5552-byte reduction run
    // zlib returns the checksum as a number, while the hasher yields bytes with the most
    // significant first. The shifts produce that order: 0x11E60398 becomes 11 E6 03 98 and so
    // "11e60398".
    const auto bigEndian = [](unsigned long v) {
        const Byte b[4] = {Byte(v >> 24), Byte(v >> 16), Byte(v >> 8), Byte(v)};
        return HashTool::hex(ByteView(b, 4));
    };
    // zlib's running checksums start from 0 for CRC-32 and from 1 for Adler-32, which is why the
    // Adler-32 of no data is 00000001 rather than zero.
    const std::string crc = bigEndian(crc32(0, message.data(), static_cast<uInt>(message.size())));
    const std::string adler = bigEndian(adler32(1, message.data(), static_cast<uInt>(message.size())));
    // 5552 bytes is the longest run whose Adler-32 sums fit in 32 bits before they must be
    // reduced. The steps lie just below, at and just above it, beside single bytes and the whole
    // message in one call.
    for (std::size_t step : {1u, 5551u, 5552u, 5553u, 20000u}) {
        EXPECT_EQ(ownDigestInSteps(HashAlgorithm::crc32, message, step), crc) << step;
        EXPECT_EQ(ownDigestInSteps(HashAlgorithm::adler32, message, step), adler) << step;
    }
}

}  // namespace
}  // namespace tinkerdesk

namespace tinkerdesk {
namespace {

// Both SHA-256 compressions must agree, whichever one this processor uses
// for SHA256Hash (the other is covered by the oracle tests above). The
// accelerated one is only called where the library's own check says the
// processor has its instructions: elsewhere it would be an illegal
// instruction, and SHA256Hash never reaches it.
TEST(HashAlgorithmsTests, SHA256CompressionsAgree) {
    // The guard has to stay ahead of any call to the accelerated function. GTEST_SKIP leaves the
    // test at once, and the run then lists it as skipped instead of passed.
    if (!hashdetail::sha256Accelerated())
        GTEST_SKIP() << "this processor lacks the SHA extensions; SHA256Hash uses the portable compression only";
    SeededGenerator random(7);
    for (int round = 0; round < 200; ++round) {
        std::uint32_t portable[8], accelerated[8];
        // Random chaining values instead of SHA-256's fixed starting ones, so the functions are
        // compared on states such as occur in the middle of a message.
        for (std::uint32_t& word : portable) word = static_cast<std::uint32_t>(random.next());
        // Both functions update the state in place, so the copy must be made before the first
        // call; afterwards the common starting state is gone.
        std::copy(std::begin(portable), std::end(portable), std::begin(accelerated));
        Byte block[64];
        for (Byte& b : block) b = static_cast<Byte>(random.next());
        hashdetail::sha256CompressPortable(portable, block);
        hashdetail::sha256CompressAccelerated(accelerated, block);
        ASSERT_TRUE(std::equal(std::begin(portable), std::end(portable), std::begin(accelerated))) << round;
    }
}

}  // namespace
}  // namespace tinkerdesk
