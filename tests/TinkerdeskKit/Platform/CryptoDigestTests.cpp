/*
 * Checks an incremental digest against published values for short texts. Input goes in through
 * update in pieces, and hexOf reads the result as hexadecimal text. The tests then pin down two
 * rules about state: reading a digest leaves it open for more input, and a copy shares nothing
 * with its source.
 */
#include "TinkerdeskKit/Platform/CryptoDigest.h"

#include <gtest/gtest.h>

#include <string>

#include "TinkerdeskKit/Encoding/HashTool.h"

namespace tinkerdesk {
namespace {

// Takes the digest by const reference, so finalize has to work without changing the object; the
// tests below read a value and then go on updating.
std::string hexOf(const PlatformDigest& d) { return HashTool::hex(d.finalize()); }

TEST(CryptoDigestTests, EachAlgorithmGivesItsDigestOfABC) {
    const struct {
        PlatformDigestAlgorithm algorithm;
        std::size_t length;
        std::string_view digest;
    } cases[] = {
        {PlatformDigestAlgorithm::md5, 16, "900150983cd24fb0d6963f7d28e17f72"},
        {PlatformDigestAlgorithm::sha1, 20, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {PlatformDigestAlgorithm::sha224, 28, "23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"},
        {PlatformDigestAlgorithm::sha256, 32, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {PlatformDigestAlgorithm::sha384, 48,
         "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
        {PlatformDigestAlgorithm::sha512, 64,
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643c"
         "e80e2a9ac94fa54ca49f"},
        {PlatformDigestAlgorithm::sha3_256, 32, "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532"},
        {PlatformDigestAlgorithm::sha3_512, 64,
         "b751850b1a57168a5693cd924b6b096e08f621827444f70d884f5d0240d2712e10e116e9192af3c91a7ec57647e3934057340b4cf408d5"
         "a56592f8274eec53f0"},
    };
    // "abc" arrives as "a", nothing, "bc". The empty piece must leave the state alone, and where
    // the input is split must not alter the result.
    for (const auto& c : cases) {
        PlatformDigest d(c.algorithm);
        EXPECT_EQ(d.digestLength(), c.length);
        d.update(bytesOf("a"));
        d.update({});
        d.update(bytesOf("bc"));
        EXPECT_EQ(hexOf(d), c.digest);
    }
}

TEST(CryptoDigestTests, ReadingTheDigestKeepsTheRunningValue) {
    PlatformDigest d(PlatformDigestAlgorithm::md5);
    // Before any update the digest is that of empty input.
    EXPECT_EQ(hexOf(d), "d41d8cd98f00b204e9800998ecf8427e");
    d.update(bytesOf("ab"));
    // Two reads in a row must agree, and the "c" added afterwards must still complete "abc" as if
    // nobody had read in between.
    EXPECT_EQ(hexOf(d), hexOf(d));
    d.update(bytesOf("c"));
    EXPECT_EQ(hexOf(d), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(CryptoDigestTests, CopiesRunIndependently) {
    PlatformDigest original(PlatformDigestAlgorithm::sha1);
    original.update(bytesOf("ab"));
    // The copy is taken in mid-stream with "ab" already absorbed, so it needs the buffered input
    // as well as the algorithm.
    PlatformDigest copy(original);
    copy.update(bytesOf("c"));
    EXPECT_EQ(hexOf(copy), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(hexOf(original), "da23614e02469a0d7c7bd1bdab5c9c474b1904dc");  // SHA-1 of "ab"
}

}  // namespace
}  // namespace tinkerdesk
