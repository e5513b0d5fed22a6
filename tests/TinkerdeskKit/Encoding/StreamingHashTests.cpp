/*
 * Tests hashing from the buffer upwards. The first part watches how BlockHash cuts input into
 * blocks and pads the last one, through a subclass that records the blocks it is handed. The next
 * part checks which algorithms get the OpenSSL hasher and that its running state survives
 * finalize. The HMAC part compares HashTool::hmac with published digests and with OpenSSL's own
 * HMAC, and also drives HMACHash directly over the streaming hashers. Hashers here are fed by any
 * number of update calls and then read with finalize.
 */
#include "TinkerdeskKit/Encoding/StreamingHash.h"

#include <gtest/gtest.h>

#include <map>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/Encoding/BlockHash.h"
#include "TinkerdeskKit/Encoding/HashTool.h"

namespace tinkerdesk {
namespace {

// A block hash that records the blocks it is given and, at the end, pads
// with the length field it was built for (0: no padding).
class ProbeHash final : public BlockHash {
public:
    // With hold set, the base keeps a full last block in its buffer until more input comes. A
    // lengthBytes of 0 leaves finish without padding, so the buffering tests see just the blocks
    // that update produced.
    ProbeHash(std::size_t blockSize, bool hold, std::size_t lengthBytes = 0, bool bigEndian = true)
        : BlockHash(blockSize, hold), lengthBytes_(lengthBytes), bigEndian_(bigEndian) {}
    std::vector<Bytes> blocks;

private:
    // Copies the block instead of keeping the pointer, so later input cannot alter what was
    // recorded.
    void compress(const Byte* block) override { blocks.emplace_back(block, block + blockSize()); }
    // The digest is empty because the tests look at the blocks. Blocks completed by pad also
    // arrive through compress, so they end up in the same record.
    Bytes finish() override {
        if (lengthBytes_) pad(lengthBytes_, bigEndian_);
        return {};
    }
    std::size_t lengthBytes_;
    bool bigEndian_;
};

// The nonzero default keeps message bytes distinct from the zeros of the padding.
Bytes filled(std::size_t n, Byte value = 0xAB) { return Bytes(n, value); }

// --- BlockHash buffering

TEST(BlockHashTests, EmptyUpdateChangesNothing) {
    ProbeHash h(64, false);
    h.update(Bytes{});
    EXPECT_EQ(h.total(), 0u);
    EXPECT_EQ(h.buffered(), 0u);
    h.update(filled(10));
    // This time the buffer is partly filled, and the empty update must neither flush nor drop the
    // 10 bytes.
    h.update(Bytes{});
    EXPECT_EQ(h.total(), 10u);
    EXPECT_EQ(h.buffered(), 10u);
    EXPECT_TRUE(h.blocks.empty());
}

TEST(BlockHashTests, WholeBlocksAreCompressedAndNothingIsHeldBack) {
    ProbeHash h(64, false);
    h.update(filled(64));
    EXPECT_EQ(h.blocks.size(), 1u);
    EXPECT_EQ(h.buffered(), 0u);
    // 63 bytes stay buffered; the next 2 complete the second block and leave 1 over. The total
    // counts bytes taken in, compressed or not: 64 + 63 + 2 = 129.
    h.update(filled(63));
    h.update(filled(2));
    EXPECT_EQ(h.blocks.size(), 2u);
    EXPECT_EQ(h.buffered(), 1u);
    EXPECT_EQ(h.total(), 129u);
}

TEST(BlockHashTests, HeldLastBlockWaitsForMoreInput) {
    ProbeHash h(128, true);
    h.update(filled(128));
    EXPECT_EQ(h.buffered(), 128u);
    EXPECT_TRUE(h.blocks.empty());
    // The held block goes out now that a byte follows it. That byte has another value, so the
    // comparison below shows the block contains old bytes alone.
    h.update(filled(1, 0x01));
    ASSERT_EQ(h.blocks.size(), 1u);
    EXPECT_EQ(h.blocks[0], filled(128));
    EXPECT_EQ(h.buffered(), 1u);
    // A long run keeps its own last block back as well.
    h.update(filled(127 + 256));
    // The 1 byte buffered and the 383 new ones make exactly three blocks of 128. Two are
    // compressed, which with the earlier one makes 3, and the last stays in the buffer although it
    // is full.
    EXPECT_EQ(h.blocks.size(), 3u);
    EXPECT_EQ(h.buffered(), 128u);
}

TEST(BlockHashTests, SplittingNeverChangesTheBlocks) {
    Bytes message(1000);
    // The values run from 0 to 255 and start again, so neighbouring blocks of 64 differ and a
    // shifted or swapped piece would show.
    for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<Byte>(i);
    for (bool hold : {false, true}) {
        ProbeHash whole(64, hold);
        // 1000 bytes are 15 blocks of 64 and 40 over, so both hold modes end with 40 bytes
        // buffered. The modes differ along the way, whenever a piece ends on a block boundary.
        whole.update(message);
        // The steps are a single byte, one short of a block, a block, one over, and two blocks at
        // once. The last piece is cut to what remains: with 63, the sixteenth starts at 945 and
        // has 55 bytes.
        for (std::size_t step : {1u, 63u, 64u, 65u, 128u}) {
            ProbeHash pieces(64, hold);
            for (std::size_t at = 0; at < message.size(); at += step)
                pieces.update(ByteView(message).subspan(at, std::min(step, message.size() - at)));
            EXPECT_EQ(pieces.blocks, whole.blocks) << "step " << step << " hold " << hold;
            EXPECT_EQ(pieces.buffered(), whole.buffered());
        }
    }
}

// --- Length padding

TEST(BlockHashTests, PaddingNeedsASecondBlockOnlyWhenTheLengthDoesNotFit) {
    struct Case {
        std::size_t blockSize, lengthBytes, message, blocks;
    };
    // Padding needs one marker byte and the length field. With 64-byte blocks, 55 + 1 + 8 = 64
    // just fits, while 56 pushes the length into a second block. A message of 64 was already
    // compressed by update, so finalize adds one block of padding alone. With 128-byte blocks the
    // last fit is 111 + 1 + 16 = 128.
    const Case cases[] = {{64, 8, 55, 1}, {64, 8, 56, 2}, {64, 8, 63, 2}, {64, 8, 64, 1},
                          {128, 16, 111, 1}, {128, 16, 112, 2}, {128, 16, 0, 1}};
    for (const auto& c : cases) {
        ProbeHash h(c.blockSize, false, c.lengthBytes);
        h.update(filled(c.message));
        // Blocks that update compressed are left out of the count, which matters for the 64-byte
        // message.
        const std::size_t before = h.blocks.size();
        h.finalize();
        EXPECT_EQ(h.blocks.size() - before, c.blocks) << c.blockSize << "/" << c.message;
        // Padding must end exactly on a block boundary, with nothing left in the buffer.
        EXPECT_EQ(h.buffered(), 0u);
    }
}

TEST(BlockHashTests, PaddingWritesTheBitLengthInEitherOrder) {
    ProbeHash big(64, false, 8, true);
    big.update(filled(3));
    big.finalize();
    ASSERT_EQ(big.blocks.size(), 1u);
    const Bytes& b = big.blocks[0];
    // The marker byte 0x80 follows the 3 message bytes directly, then come zeros up to the length,
    // which is counted in bits: 3 * 8 = 24.
    EXPECT_EQ(b[3], 0x80);
    EXPECT_EQ(b[4], 0x00);
    EXPECT_EQ(Bytes(b.end() - 8, b.end()), (Bytes{0, 0, 0, 0, 0, 0, 0, 24}));

    ProbeHash little(64, false, 8, false);
    // 300 bytes are four whole blocks and 44 over, so the length sits in the fifth block and the
    // test reads the last one. 2400 is 0x0960, which fills two bytes and so shows the order: 0x60
    // comes first.
    little.update(filled(300));
    little.finalize();
    const Bytes& l = little.blocks.back();
    EXPECT_EQ(Bytes(l.end() - 8, l.end()), (Bytes{0x60, 0x09, 0, 0, 0, 0, 0, 0}));  // 2400 bits

    ProbeHash wide(128, false, 16, true);
    // The length field is 16 bytes wide here. One byte is 8 bits, so the upper bytes must be
    // written as zeros and not left with old buffer contents.
    wide.update(filled(1));
    wide.finalize();
    const Bytes& w = wide.blocks.back();
    EXPECT_EQ(Bytes(w.end() - 16, w.end()), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8}));
}

// --- The platform hash wrapper

// Every digest OpenSSL offers is computed by OpenSSL's, plain or under HMAC;
// the rest by ours.
TEST(OpenSSLHashTests, EveryDigestOpenSSLHasGoesThroughIt) {
    using P = PlatformDigestAlgorithm;
    // An algorithm missing from this map must not come back as an OpenSSLHash, because offered is
    // false for it.
    const std::map<HashAlgorithm, P> openssl = {
        {HashAlgorithm::md5, P::md5},       {HashAlgorithm::sha1, P::sha1},         {HashAlgorithm::sha224, P::sha224},
        {HashAlgorithm::sha256, P::sha256}, {HashAlgorithm::sha384, P::sha384},     {HashAlgorithm::sha512, P::sha512},
        {HashAlgorithm::sha3_256, P::sha3_256}, {HashAlgorithm::sha3_512, P::sha3_512}};
    for (HashAlgorithm a : allHashAlgorithms) {
        const auto found = openssl.find(a);
        // A provider may refuse one (MD5 and SHA-1 under FIPS): ours then.
        const bool offered = found != openssl.end() && PlatformDigest::isAvailable(found->second);
        // The concrete type behind the interface tells which implementation was picked. The
        // temporary hasher lives until the end of the full expression, so the raw pointer is still
        // valid during the cast.
        EXPECT_EQ(dynamic_cast<OpenSSLHash*>(HashTool::hasher(a, std::nullopt).get()) != nullptr, offered)
            << rawValue(a);
    }
    // If the platform reported no digest at all, the loop above would still pass with our own
    // hashers throughout. This line rules that out.
    EXPECT_TRUE(PlatformDigest::isAvailable(P::sha224));
}

TEST(OpenSSLHashTests, FinalisingLeavesTheRunningValueUsable) {
    OpenSSLHash h(PlatformDigestAlgorithm::sha256);
    h.update(bytesOf("ab"));
    // finalize has to leave the running state as it was. If it closed that state, the second call
    // could not repeat the digest, and adding "c" could not give the digest of "abc".
    const Bytes early = h.finalize();
    EXPECT_EQ(HashTool::hex(early), "fb8e20fc2e4c3f248c60c39bd652f3c1347298bb977b8b4d5903b85055620603");
    EXPECT_EQ(h.finalize(), early);
    h.update(bytesOf("c"));
    EXPECT_EQ(HashTool::hex(h.finalize()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// --- HMAC

Bytes repeat(Byte value, std::size_t n) { return Bytes(n, value); }
Bytes text(std::string_view s) { return toBytes(s); }
// Bytes 1, 2, 3 and so on up to n; counting(25) runs from 0x01 to 0x19. The cast wraps to 0 at the
// 256th byte.
Bytes counting(std::size_t n) {
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<Byte>(i + 1);
    return out;
}

// The digest is lowercase hex, compared as text with the output of HashTool::hex.
struct HMACCase {
    HashAlgorithm algorithm;
    Bytes key;
    Bytes message;
    std::string digest;
};

// RFC 4231 test cases 1-4, 6 and 7 (SHA-2) and RFC 2202 test cases 1-7 (MD5,
// SHA-1), with their full-length results.
const std::vector<HMACCase>& publishedHMACCases() {
    // L6 and L7 go with the 131-byte keys, which are longer than both the 64-byte and the 128-byte
    // block. L7b takes the place of L7 for MD5 and SHA-1, where an 80-byte key is already too long
    // for the block.
    static const std::string L6 = "Test Using Larger Than Block-Size Key - Hash Key First";
    static const std::string L7 =
        "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
        "hashed before being used by the HMAC algorithm.";
    static const std::string L7b = "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data";
    // Built once, on the first call, so the returned reference stays valid after the function
    // ends.
    static const std::vector<HMACCase> cases = {
        {HashAlgorithm::sha224, repeat(0x0b, 20), text("Hi There"),
         "896fb1128abbdf196832107cd49df33f47b4b1169912ba4f53684b22"},
        {HashAlgorithm::sha224, text("Jefe"), text("what do ya want for nothing?"),
         "a30e01098bc6dbbf45690f3a7e9e6d0f8bbea2a39e6148008fd05e44"},
        {HashAlgorithm::sha224, repeat(0xaa, 20), repeat(0xdd, 50),
         "7fb3cb3588c6c1f6ffa9694d7d6ad2649365b0c1f65d69d1ec8333ea"},
        {HashAlgorithm::sha224, counting(25), repeat(0xcd, 50),
         "6c11506874013cac6a2abc1bb382627cec6a90d86efc012de7afec5a"},
        {HashAlgorithm::sha224, repeat(0xaa, 131), text(L6), "95e9a0db962095adaebe9b2d6f0dbce2d499f112f2d2b7273fa6870e"},
        {HashAlgorithm::sha224, repeat(0xaa, 131), text(L7), "3a854166ac5d9f023f54d517d0b39dbd946770db9c2b95c9f6f565d1"},
        {HashAlgorithm::sha256, repeat(0x0b, 20), text("Hi There"),
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {HashAlgorithm::sha256, text("Jefe"), text("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {HashAlgorithm::sha256, repeat(0xaa, 20), repeat(0xdd, 50),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {HashAlgorithm::sha256, counting(25), repeat(0xcd, 50),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {HashAlgorithm::sha256, repeat(0xaa, 131), text(L6),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {HashAlgorithm::sha256, repeat(0xaa, 131), text(L7),
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
        {HashAlgorithm::sha384, repeat(0x0b, 20), text("Hi There"),
         "afd03944d84895626b0825f4ab46907f15f9dadbe4101ec682aa034c7cebc59cfaea9ea9076ede7f4af152e8b2fa9cb6"},
        {HashAlgorithm::sha384, text("Jefe"), text("what do ya want for nothing?"),
         "af45d2e376484031617f78d2b58a6b1b9c7ef464f5a01b47e42ec3736322445e8e2240ca5e69e2c78b3239ecfab21649"},
        {HashAlgorithm::sha384, repeat(0xaa, 20), repeat(0xdd, 50),
         "88062608d3e6ad8a0aa2ace014c8a86f0aa635d947ac9febe83ef4e55966144b2a5ab39dc13814b94e3ab6e101a34f27"},
        {HashAlgorithm::sha384, counting(25), repeat(0xcd, 50),
         "3e8a69b7783c25851933ab6290af6ca77a9981480850009cc5577c6e1f573b4e6801dd23c4a7d679ccf8a386c674cffb"},
        {HashAlgorithm::sha384, repeat(0xaa, 131), text(L6),
         "4ece084485813e9088d2c63a041bc5b44f9ef1012a2b588f3cd11f05033ac4c60c2ef6ab4030fe8296248df163f44952"},
        {HashAlgorithm::sha384, repeat(0xaa, 131), text(L7),
         "6617178e941f020d351e2f254e8fd32c602420feb0b8fb9adccebb82461e99c5a678cc31e799176d3860e6110c46523e"},
        {HashAlgorithm::sha512, repeat(0x0b, 20), text("Hi There"),
         "87aa7cdea5ef619d4ff0b4241a1d6cb02379f4e2ce4ec2787ad0b30545e17cdedaa833b7d6b8a702038b274eaea3f4e4be9d914eeb61f1"
         "702e696c203a126854"},
        {HashAlgorithm::sha512, text("Jefe"), text("what do ya want for nothing?"),
         "164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea2505549758bf75c05a994a6d034f65f8f0e6fdcaeab1a34d4a6b"
         "4b636e070a38bce737"},
        {HashAlgorithm::sha512, repeat(0xaa, 20), repeat(0xdd, 50),
         "fa73b0089d56a284efb0f0756c890be9b1b5dbdd8ee81a3655f83e33b2279d39bf3e848279a722c806b485a47e67c807b946a337bee894"
         "2674278859e13292fb"},
        {HashAlgorithm::sha512, counting(25), repeat(0xcd, 50),
         "b0ba465637458c6990e5a8c5f61d4af7e576d97ff94b872de76f8050361ee3dba91ca5c11aa25eb4d679275cc5788063a5f19741120c4f"
         "2de2adebeb10a298dd"},
        {HashAlgorithm::sha512, repeat(0xaa, 131), text(L6),
         "80b24263c7c1a3ebb71493c1dd7be8b49b46d1f41b4aeec1121b013783f8f3526b56d037e05f2598bd0fd2215d6a1e5295e64f73f63f0a"
         "ec8b915a985d786598"},
        {HashAlgorithm::sha512, repeat(0xaa, 131), text(L7),
         "e37b6a775dc87dbaa4dfa9f96e5e3ffddebd71f8867289865df5a32d20cdc944b6022cac3c4982b10d5eeb55c3e4de15134676fb6de044"
         "6065c97440fa8c6a58"},
        {HashAlgorithm::md5, repeat(0x0b, 16), text("Hi There"), "9294727a3638bb1c13f48ef8158bfc9d"},
        {HashAlgorithm::md5, text("Jefe"), text("what do ya want for nothing?"), "750c783e6ab0b503eaa86e310a5db738"},
        {HashAlgorithm::md5, repeat(0xaa, 16), repeat(0xdd, 50), "56be34521d144c88dbb8c733f0e8b3f6"},
        {HashAlgorithm::md5, counting(25), repeat(0xcd, 50), "697eaf0aca3a3aea3a75164746ffaa79"},
        {HashAlgorithm::md5, repeat(0x0c, 16), text("Test With Truncation"), "56461ef2342edc00f9bab995690efd4c"},
        {HashAlgorithm::md5, repeat(0xaa, 80), text(L6), "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
        {HashAlgorithm::md5, repeat(0xaa, 80), text(L7b), "6f630fad67cda0ee1fb1f562db3aa53e"},
        {HashAlgorithm::sha1, repeat(0x0b, 20), text("Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00"},
        {HashAlgorithm::sha1, text("Jefe"), text("what do ya want for nothing?"),
         "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {HashAlgorithm::sha1, repeat(0xaa, 20), repeat(0xdd, 50), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {HashAlgorithm::sha1, counting(25), repeat(0xcd, 50), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {HashAlgorithm::sha1, repeat(0x0c, 20), text("Test With Truncation"), "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {HashAlgorithm::sha1, repeat(0xaa, 80), text(L6), "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {HashAlgorithm::sha1, repeat(0xaa, 80), text(L7b), "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    return cases;
}

TEST(HMACHashTests, PublishedVectorsOverPlatformAndOwnHashers) {
    for (const auto& c : publishedHMACCases()) {
        // Many cases share one algorithm, so the trace adds the key length to help find the
        // failing one.
        SCOPED_TRACE(std::string(rawValue(c.algorithm)) + " key of " + std::to_string(c.key.size()) + " bytes");
        auto viaTool = HashTool::hmac(c.key, c.message, c.algorithm);
        // Stops the test here, since the next line dereferences the result.
        ASSERT_TRUE(viaTool);
        EXPECT_EQ(HashTool::hex(*viaTool), c.digest);
        // The same HMAC over our own code, fed one byte at a time.
        HMACHash own(c.key, *hmacBlockSize(c.algorithm), [a = c.algorithm] { return HashTool::streamingHasher(a); });
        // The view points at the loop's own copy of the byte, which is gone after this pass, so
        // update must take the byte in before it returns. Single bytes also make the buffer fill
        // up gradually across block boundaries.
        for (Byte b : c.message) own.update(ByteView(&b, 1));
        EXPECT_EQ(HashTool::hex(own.finalize()), c.digest);
    }
}

// A reference value computed without any of our hashing code; just the hex formatting is shared
// with the tests.
std::string opensslHMAC(const char* name, ByteView key, ByteView message) {
    // The fetch hands over a reference that this function owns and gives back with EVP_MD_free
    // once the HMAC is done.
    EVP_MD* md = EVP_MD_fetch(nullptr, name, nullptr);
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // An empty view may have a null data pointer. The address of this byte, passed with length 0,
    // gives HMAC a real pointer for the empty key.
    static const unsigned char none = 0;
    HMAC(md, key.empty() ? &none : key.data(), static_cast<int>(key.size()), message.data(), message.size(), out,
         &length);
    EVP_MD_free(md);
    return HashTool::hex(ByteView(out, length));
}

// Keys just under, at and just over the block size, and the empty key, for
// every algorithm with HMAC (OpenSSL has them all but Keccak-256).
TEST(HMACHashTests, KeyLengthsAroundTheBlockSizeMatchOpenSSL) {
    const struct {
        HashAlgorithm algorithm;
        const char* name;
    } cases[] = {{HashAlgorithm::md5, "MD5"},         {HashAlgorithm::sha1, "SHA1"},
                 {HashAlgorithm::sha224, "SHA224"},   {HashAlgorithm::sha256, "SHA256"},
                 {HashAlgorithm::sha384, "SHA384"},   {HashAlgorithm::sha512, "SHA512"},
                 {HashAlgorithm::sha3_256, "SHA3-256"}, {HashAlgorithm::sha3_512, "SHA3-512"}};
    const Bytes message = text("The quick brown fox jumps over the lazy dog");
    for (const auto& c : cases) {
        const std::size_t b = *hmacBlockSize(c.algorithm);
        // A key of exactly b bytes is still used as it is; from b + 1 on it is hashed first. For a
        // 64-byte block the lengths are 0, 1, 63, 64, 65 and 131.
        for (std::size_t keyLength : {std::size_t{0}, std::size_t{1}, b - 1, b, b + 1, 2 * b + 3}) {
            Bytes key(keyLength);
            // Each byte differs from its neighbours (5, 18, 31, ...), so a key cut short or
            // shifted gives another HMAC.
            for (std::size_t i = 0; i < keyLength; ++i) key[i] = static_cast<Byte>(i * 13 + 5);
            auto mac = HashTool::hmac(key, message, c.algorithm);
            ASSERT_TRUE(mac);
            EXPECT_EQ(HashTool::hex(*mac), opensslHMAC(c.name, key, message)) << c.name << " key " << keyLength;
        }
    }
}

// HMAC fills a short key with zeros up to the block size, so no key at all and b zero bytes lead
// to the same padded key.
TEST(HMACHashTests, EmptyKeyIsABlockOfZeros) {
    // keccak256 is included here although the comparison with OpenSSL above leaves it out; this
    // property needs no outside reference.
    for (HashAlgorithm a : {HashAlgorithm::md5, HashAlgorithm::keccak256, HashAlgorithm::sha3_512}) {
        const std::size_t b = *hmacBlockSize(a);
        auto empty = HashTool::hmac({}, text("x"), a);
        auto zeros = HashTool::hmac(Bytes(b, 0), text("x"), a);
        ASSERT_TRUE(empty && zeros);
        EXPECT_EQ(*empty, *zeros) << rawValue(a);
        // One zero byte more and the key is hashed first: a different HMAC.
        EXPECT_NE(*HashTool::hmac(Bytes(b + 1, 0), text("x"), a), *zeros) << rawValue(a);
    }
    // HMAC-MD5 of nothing under the empty key, a widely quoted value.
    EXPECT_EQ(HashTool::hex(*HashTool::hmac({}, {}, HashAlgorithm::md5)), "74e6f7298a9c2d168935f58c001bad88");
}

}  // namespace
}  // namespace tinkerdesk
