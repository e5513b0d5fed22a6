/*
 * Checks HashTool and the algorithm catalogue: names and sizes, plain and keyed digests, text
 * forms, the reading of expected digests, and hashing of files. Results arrive as a value or a
 * HashError, whose kind and message are both compared. In-memory digests serve as the reference
 * for the file functions, which read in chunks and report progress through a callback that can
 * cancel. File tests use the HashFileTests fixture, which gives each test a temporary directory of
 * its own.
 */
#include "TinkerdeskKit/Encoding/HashTool.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace tinkerdesk {
namespace {

using Kind = HashTool::HashError::Kind;

// --- Catalogue

TEST(HashToolTests, CatalogueRowsInOrder) {
    // An empty block means the algorithm has no HMAC, and the loop holds supportsHMAC to that. The
    // checksum flag is separate: BLAKE2b-256 is no checksum but has no HMAC here either.
    struct Row {
        HashAlgorithm algorithm;
        std::string_view name;
        std::size_t length;
        std::optional<std::size_t> block;
        bool checksum;
        std::optional<std::string_view> note;
    };
    // The order matters, since rows are compared with allHashAlgorithms position by position;
    // HashTool::algorithms lists its matches in the same order.
    const Row rows[] = {
        {HashAlgorithm::md5, "MD5", 16, 64, false, "legacy"},
        {HashAlgorithm::sha1, "SHA-1", 20, 64, false, "legacy"},
        {HashAlgorithm::sha224, "SHA-224", 28, 64, false, std::nullopt},
        {HashAlgorithm::sha256, "SHA-256", 32, 64, false, std::nullopt},
        {HashAlgorithm::sha384, "SHA-384", 48, 128, false, std::nullopt},
        {HashAlgorithm::sha512, "SHA-512", 64, 128, false, std::nullopt},
        {HashAlgorithm::sha3_256, "SHA3-256", 32, 136, false, std::nullopt},
        {HashAlgorithm::sha3_512, "SHA3-512", 64, 72, false, std::nullopt},
        {HashAlgorithm::keccak256, "Keccak-256", 32, 136, false, "Ethereum"},
        {HashAlgorithm::blake2b256, "BLAKE2b-256", 32, std::nullopt, false, std::nullopt},
        {HashAlgorithm::crc32, "CRC32", 4, std::nullopt, true, "checksum"},
        {HashAlgorithm::adler32, "Adler-32", 4, std::nullopt, true, "checksum"},
        {HashAlgorithm::xxhash64, "xxHash64", 8, std::nullopt, true, "checksum"},
    };
    // Fatal on purpose: with more algorithms than rows, the loop below would read past the end of
    // the table.
    ASSERT_EQ(std::size(rows), allHashAlgorithms.size());
    for (std::size_t i = 0; i < allHashAlgorithms.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(allHashAlgorithms[i], r.algorithm);
        EXPECT_EQ(rawValue(r.algorithm), r.name);
        EXPECT_EQ(id(r.algorithm), r.name);
        EXPECT_EQ(hashAlgorithmFromRawValue(r.name), r.algorithm);
        EXPECT_EQ(digestLength(r.algorithm), r.length);
        EXPECT_EQ(hmacBlockSize(r.algorithm), r.block);
        EXPECT_EQ(supportsHMAC(r.algorithm), r.block.has_value());
        EXPECT_EQ(isChecksum(r.algorithm), r.checksum);
        EXPECT_EQ(note(r.algorithm), r.note);
    }
    // Near misses that must fail: wrong case, a missing hyphen, a trailing blank. Names are
    // matched exactly, without trimming.
    for (std::string_view wrong : {"", "sha256", "SHA256", "MD5 ", "crc32"})
        EXPECT_EQ(hashAlgorithmFromRawValue(wrong), std::nullopt) << wrong;
}

TEST(HashToolTests, OutputFormatRawValues) {
    EXPECT_EQ(rawValue(HashOutputFormat::hexLower), "hex");
    EXPECT_EQ(rawValue(HashOutputFormat::hexUpper), "HEX");
    EXPECT_EQ(id(HashOutputFormat::base64), "Base64");
    // "hex" and "HEX" are two formats that differ in case alone, so this lookup cannot ignore
    // case.
    EXPECT_EQ(hashOutputFormatFromRawValue("HEX"), HashOutputFormat::hexUpper);
    EXPECT_EQ(hashOutputFormatFromRawValue("base64"), std::nullopt);
}

// --- Hashers

Bytes digestOf(std::unique_ptr<StreamingHash> h, ByteView message) {
    // Takes over the hasher and destroys it on return, so a finalized one cannot be used again by
    // mistake.
    h->update(message);
    return h->finalize();
}

// Without a key, hasher and streamingHasher must give the same digest for every algorithm, so
// callers may take either.
TEST(HashToolTests, PlatformAndOwnHashersAgree) {
    Bytes message(5000);
    for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<Byte>(i * 7);
    for (HashAlgorithm a : allHashAlgorithms)
        EXPECT_EQ(digestOf(HashTool::hasher(a, std::nullopt), message),
                  digestOf(HashTool::streamingHasher(a), message))
            << rawValue(a);
}

TEST(HashToolTests, PresentEmptyKeyGivesHMACNotThePlainDigest) {
    const Bytes plain = digestOf(HashTool::hasher(HashAlgorithm::md5, std::nullopt), bytesOf("abc"));
    // Whether a key is present decides, not its length: an optional holding empty bytes asks for
    // an HMAC, and nullopt asks for the plain digest.
    const Bytes keyed = digestOf(HashTool::hasher(HashAlgorithm::md5, Bytes{}), bytesOf("abc"));
    EXPECT_NE(keyed, plain);
    EXPECT_EQ(keyed, *HashTool::hmac(Bytes(64, 0), bytesOf("abc"), HashAlgorithm::md5));
}

TEST(HashToolTests, KeyWithoutHMACIsRefusedByEveryKeyedEntry) {
    const struct {
        HashAlgorithm algorithm;
        std::string_view message;
    } cases[] = {
        {HashAlgorithm::blake2b256, "BLAKE2b-256 has no HMAC; remove the key or choose another algorithm."},
        {HashAlgorithm::crc32, "CRC32 has no HMAC; remove the key or choose another algorithm."},
        {HashAlgorithm::adler32, "Adler-32 has no HMAC; remove the key or choose another algorithm."},
        {HashAlgorithm::xxhash64, "xxHash64 has no HMAC; remove the key or choose another algorithm."},
    };
    const Bytes key = toBytes("secret");
    for (const auto& c : cases) {
        SCOPED_TRACE(rawValue(c.algorithm));
        // The refusal comes back as an error when the hasher is requested, before any data is
        // hashed. The message names the algorithm, and digest and hmac must give the same wording.
        const auto checked = HashTool::checkedHasher(c.algorithm, key);
        ASSERT_FALSE(checked);
        EXPECT_EQ(checked.error().kind, Kind::hmacUnsupported);
        EXPECT_EQ(checked.error().message, c.message);
        EXPECT_EQ(HashTool::digest(bytesOf("abc"), c.algorithm, key).error().message, c.message);
        EXPECT_EQ(HashTool::hmac(key, bytesOf("abc"), c.algorithm).error().message, c.message);
        // Refused before the file is touched: no opening error for a missing file.
        EXPECT_EQ(HashTool::hashFile("/nonexistent/file", c.algorithm, key).error().kind, Kind::hmacUnsupported);
        // Without a key every entry works, and the bare factory keeps ignoring a key.
        EXPECT_TRUE(HashTool::checkedHasher(c.algorithm, std::nullopt));
        // hasher has no way to report an error, so for these algorithms it drops the key and
        // returns the plain digest. Code that must not lose a key without notice has to go through
        // checkedHasher or one of the functions above.
        EXPECT_EQ(digestOf(HashTool::hasher(c.algorithm, key), bytesOf("abc")),
                  *HashTool::digest(bytesOf("abc"), c.algorithm));
    }
}

TEST(HashToolTests, DigestWithKeyIsTheHMAC) {
    const Bytes key = toBytes("key");
    const Bytes message = toBytes("The quick brown fox jumps over the lazy dog");
    const auto mac = HashTool::digest(message, HashAlgorithm::sha256, key);
    ASSERT_TRUE(mac);
    EXPECT_EQ(HashTool::hex(*mac), "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
    // hash goes from text straight to hex, with the last argument choosing uppercase.
    EXPECT_EQ(HashTool::hash("abc", HashAlgorithm::sha1, true), "A9993E364706816ABA3E25717850C26C9CD0D89D");
}

// --- Texts

TEST(HashToolTests, HexWritesTwoDigitsPerByte) {
    EXPECT_EQ(HashTool::hex({}), "");
    // 00 and 0a show that leading zeros are kept; without them the digits could not be split back
    // into bytes.
    const Bytes bytes = {0x00, 0xff, 0x0a, 0xb1};
    EXPECT_EQ(HashTool::hex(bytes), "00ff0ab1");
    EXPECT_EQ(HashTool::hex(bytes, true), "00FF0AB1");
    EXPECT_EQ(HashTool::format(bytes, HashOutputFormat::hexLower), "00ff0ab1");
    EXPECT_EQ(HashTool::format(bytes, HashOutputFormat::hexUpper), "00FF0AB1");
}

// hexBytes accepts nothing but pairs of hex digits, in either case. Prefixes, blanks and
// separators are refused, and empty text gives nullopt rather than zero bytes. The two-byte UTF-8
// letter has an even length, so its refusal depends on checking the characters. Tolerance for
// blanks and 0x belongs to parseExpected.
TEST(HashToolTests, HexBytesIsStrict) {
    const std::pair<std::string_view, std::optional<Bytes>> cases[] = {
        {"", std::nullopt},         {"a", std::nullopt},         {"abc", std::nullopt},
        {"0x0a", std::nullopt},     {" 0a", std::nullopt},       {"0a ", std::nullopt},
        {"0a:0b", std::nullopt},    {"zz", std::nullopt},        {"\xC3\xA9", std::nullopt},
        {"0a", Bytes{0x0a}},        {"Ab", Bytes{0xab}},         {"aB", Bytes{0xab}},
        {"00fF10", Bytes{0x00, 0xff, 0x10}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(hexBytes(text), expected) << text;
}

TEST(HashToolTests, Base64FormIsPaddedOnOneLine) {
    // 16 digest bytes make six groups of four characters, the last one holding a single byte and
    // two padding signs: 6 * 4 = 24.
    const std::string text = HashTool::format(*HashTool::digest({}, HashAlgorithm::md5), HashOutputFormat::base64);
    EXPECT_EQ(text, "1B2M2Y8AsgTpgAmY7PhCfg==");
    EXPECT_EQ(text.size(), 24u);
}

TEST(HashToolTests, ConstantTimeEquals) {
    const Bytes a = {1, 2, 3, 4};
    EXPECT_TRUE(HashTool::constantTimeEquals({}, {}));
    EXPECT_TRUE(HashTool::constantTimeEquals(a, Bytes{1, 2, 3, 4}));
    EXPECT_FALSE(HashTool::constantTimeEquals(a, Bytes{1, 2, 3}));
    EXPECT_FALSE(HashTool::constantTimeEquals(a, Bytes{1, 2, 3, 5}));
    // 0x81 and 1 differ in the top bit alone, and in the first byte where the case above differs
    // in the last, so a difference must count at any position and in any bit.
    EXPECT_FALSE(HashTool::constantTimeEquals(a, Bytes{0x81, 2, 3, 4}));
}

// --- Expected digests

TEST(HashToolTests, ParseExpected) {
    // The same 16 bytes are expected from the bare digest, the checksum-file line, the BSD line
    // and the Base64 form, which shows that the notation does not affect the result.
    const Bytes md5Empty = *hexBytes("d41d8cd98f00b204e9800998ecf8427e");
    const std::pair<std::string_view, std::optional<Bytes>> cases[] = {
        {"", std::nullopt},
        {" \n\t ", std::nullopt},
        {"0x", std::nullopt},
        {"abc", std::nullopt},
        {"  d41d8cd98f00b204e9800998ecf8427e  ", md5Empty},
        // Checksum-file line: digest, blanks, file name, line break.
        {"  d41d8cd98f00b204e9800998ecf8427e  empty file.txt\n", md5Empty},
        // BSD line whose file name holds ") = " itself.
        {"SHA256 (odd) = name) = 0xbeef", Bytes{0xbe, 0xef}},
        {"MD5 (empty) = d41d8cd98f00b204e9800998ecf8427e", md5Empty},
        {"0XABCD", Bytes{0xab, 0xcd}},
        {"\u00a0DEADBEEF\u2003", Bytes{0xde, 0xad, 0xbe, 0xef}},
        // Hexadecimal wins even where the text is also Base64.
        {"deadbeef", Bytes{0xde, 0xad, 0xbe, 0xef}},
        // Base64 needs 8 characters or more.
        {"1B2M2Y8AsgTpgAmY7PhCfg==", md5Empty},
        {"YWJjZGVm", toBytes("abcdef")},
        {"YWJj", std::nullopt},
        {"YWJjZA", std::nullopt},
        {"YWJjZA=", std::nullopt},
        {"not*base64!", std::nullopt},
        {"========", std::nullopt},
    };
    // The text is trimmed, Unicode blanks included, and reduced to its digest part. For a BSD line
    // that part follows the last ") = ", so the odd name above still yields beef. Hex is tried
    // before Base64: "deadbeef" gives 4 bytes, though as Base64 it would give 6. Anything that
    // fits neither form is nullopt, also valid Base64 that is too short, such as "YWJj".
    for (const auto& [text, expected] : cases) EXPECT_EQ(HashTool::parseExpected(text), expected) << text;
}

TEST(HashToolTests, AlgorithmsByDigestLengthAndSuggestion) {
    using A = HashAlgorithm;
    // Matches come in catalogue order, and the first one is what suggestedAlgorithm falls back on,
    // so reordering the catalogue changes the suggestion.
    EXPECT_EQ(HashTool::algorithms(32), (std::vector<A>{A::sha256, A::sha3_256, A::keccak256, A::blake2b256}));
    EXPECT_EQ(HashTool::algorithms(4), (std::vector<A>{A::crc32, A::adler32}));
    EXPECT_EQ(HashTool::algorithms(64), (std::vector<A>{A::sha512, A::sha3_512}));
    EXPECT_TRUE(HashTool::algorithms(5).empty());

    // Parentheses give the number of bytes; braces would make a single byte with that value. The
    // contents are irrelevant, as the suggestion depends on the length.
    const Bytes thirtyTwo(32), four(4), three(3);
    // The current choice stays if its digest length fits, even when another algorithm comes first
    // in the list. For 32 bytes SHA3-256 is kept, while MD5, with 16, gives way to SHA-256. If no
    // algorithm has that length, there is no suggestion.
    EXPECT_EQ(HashTool::suggestedAlgorithm(thirtyTwo, A::sha3_256), A::sha3_256);
    EXPECT_EQ(HashTool::suggestedAlgorithm(thirtyTwo, A::md5), A::sha256);
    EXPECT_EQ(HashTool::suggestedAlgorithm(four, A::adler32), A::adler32);
    EXPECT_EQ(HashTool::suggestedAlgorithm(three, A::md5), std::nullopt);
    EXPECT_EQ(HashTool::suggestedAlgorithm({}, A::md5), std::nullopt);
}

// --- Files

class HashFileTests : public ::testing::Test {
protected:
    // The process number and the test name keep the directories apart when several test processes
    // run at once. current_test_info is set while a test runs, which includes SetUp, so the name
    // is available here.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tinkerdesk-hashfile-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    // Runs after a failed ASSERT too, so files, links and pipes are cleared away whatever the
    // outcome.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The stream is a temporary and closes at the end of its statement, so the content is on file
    // before the path is returned. Binary mode keeps the bytes unchanged.
    std::filesystem::path write(const std::string& name, const Bytes& content) {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(content.data()),
                                                    static_cast<std::streamsize>(content.size()));
        return path;
    }

    std::filesystem::path dir_;
};

using Calls = std::vector<std::pair<std::int64_t, std::int64_t>>;

TEST_F(HashFileTests, EmptyFileGivesTheEmptyDigestWithoutProgress) {
    const auto path = write("empty", {});
    int calls = 0;
    const auto digest = HashTool::hashFile(path, HashAlgorithm::sha256, std::nullopt, 16, [&](auto, auto) {
        ++calls;
        return true;
    });
    ASSERT_TRUE(digest);
    EXPECT_EQ(HashTool::hex(*digest), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Progress is reported per chunk read, and an empty file has none. A caller cannot count on a
    // final call to learn that hashing has ended.
    EXPECT_EQ(calls, 0);
}

TEST_F(HashFileTests, ChunksReportCumulativeProgress) {
    Bytes content(2500);
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<Byte>(i * 3);
    const auto path = write("data", content);
    for (HashAlgorithm a : {HashAlgorithm::sha1, HashAlgorithm::blake2b256, HashAlgorithm::xxhash64}) {
        Calls calls;
        const auto digest = HashTool::hashFile(path, a, std::nullopt, 1000, [&](std::int64_t done, std::int64_t total) {
            calls.emplace_back(done, total);
            return true;
        });
        ASSERT_TRUE(digest) << rawValue(a);
        EXPECT_EQ(*digest, *HashTool::digest(content, a)) << rawValue(a);
        // The first number is the running total, not the chunk size: 2500 bytes in chunks of 1000
        // end with a chunk of 500, reported as 2500 of 2500.
        EXPECT_EQ(calls, (Calls{{1000, 2500}, {2000, 2500}, {2500, 2500}}));
    }
    // A size that is a whole number of chunks.
    Calls calls;
    ASSERT_TRUE(HashTool::hashFile(path, HashAlgorithm::md5, std::nullopt, 1250, [&](std::int64_t d, std::int64_t t) {
        calls.emplace_back(d, t);
        return true;
    }));
    // The read that finds the end of the file must not be reported, or a third pair repeating 2500
    // would appear.
    EXPECT_EQ(calls, (Calls{{1250, 2500}, {2500, 2500}}));
}

TEST_F(HashFileTests, KeyGivesTheHMACOfTheContent) {
    const Bytes content = toBytes("The quick brown fox jumps over the lazy dog");
    const auto path = write("fox", content);
    const Bytes key = toBytes("key");
    for (HashAlgorithm a : {HashAlgorithm::sha256, HashAlgorithm::keccak256}) {
        // 43 bytes in chunks of 7 make six full chunks and one of a single byte, so the HMAC is
        // built up over many updates. The progress callback may be left out.
        const auto digest = HashTool::hashFile(path, a, key, 7);
        ASSERT_TRUE(digest);
        EXPECT_EQ(*digest, *HashTool::hmac(key, content, a)) << rawValue(a);
    }
}

TEST_F(HashFileTests, ProgressReturningFalseCancels) {
    const auto path = write("data", Bytes(5000, 1));
    int calls = 0;
    const auto result = HashTool::hashFile(path, HashAlgorithm::sha256, std::nullopt, 1000, [&](auto, auto) {
        ++calls;
        return false;
    });
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, Kind::cancelled);
    EXPECT_EQ(result.error().message, "Hashing was cancelled.");
    // The file holds five chunks, but the first false ends the work. The result is then an error
    // of its own kind, not the digest of the part read so far.
    EXPECT_EQ(calls, 1);
}

TEST_F(HashFileTests, UnreadableFilesReportTheSystemError) {
    const auto missing = HashTool::hashFile(dir_ / "missing.bin", HashAlgorithm::md5);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, Kind::openFailed);
    EXPECT_EQ(missing.error().systemCode, ENOENT);
    // The message shows the file name without its directory. The system's part is built with
    // strerror, so the comparison does not depend on the wording of the platform.
    EXPECT_EQ(missing.error().message,
              "The file “missing.bin” couldn’t be opened (" + std::string(std::strerror(ENOENT)) + ").");

    // A directory can be opened for reading and fails at the first read, so it is reported as
    // readFailed with EISDIR and not as openFailed.
    const auto directory = HashTool::hashFile(dir_, HashAlgorithm::md5);
    ASSERT_FALSE(directory);
    EXPECT_EQ(directory.error().kind, Kind::readFailed);
    EXPECT_EQ(directory.error().systemCode, EISDIR);
    EXPECT_EQ(directory.error().message, "The file “" + dir_.filename().string() + "” couldn’t be read (" +
                                             std::string(std::strerror(EISDIR)) + ").");
}

TEST_F(HashFileTests, RegularFilesOnlyAreHashedWithoutWaitingOnSpecialOnes) {
    const Bytes content = toBytes("abc");
    const auto path = write("abc", content);
    std::filesystem::create_symlink(path, dir_ / "link");
    const auto pipe = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const auto& followed : {path, dir_ / "link"}) {
        std::vector<std::int64_t> totals;
        const auto digest = HashTool::hashRegularFile(followed, HashAlgorithm::sha256, std::nullopt, 2,
                                                      [&](std::int64_t, std::int64_t total) {
                                                          totals.push_back(total);
                                                          return true;
                                                      });
        ASSERT_TRUE(digest) << followed;
        EXPECT_EQ(*digest, *HashTool::digest(content, HashAlgorithm::sha256));
        // Three bytes in chunks of two give two reports, both with the total 3. For the link this
        // is the size of the file it points to, not of the link itself.
        EXPECT_EQ(totals, (std::vector<std::int64_t>{3, 3}));
    }
    // A pipe without a writer would block an ordinary open for ever.
    for (const auto& special : {pipe, dir_, std::filesystem::path("/dev/zero")}) {
        // The kind of file must be settled before any reading: /dev/zero has no end, and hashing
        // it would not finish. The directory that hashFile reports as readFailed is notRegularFile
        // here.
        const auto refused = HashTool::hashRegularFile(special, HashAlgorithm::md5);
        ASSERT_FALSE(refused) << special;
        EXPECT_EQ(refused.error().kind, Kind::notRegularFile) << special;
        EXPECT_EQ(refused.error().message, "Only regular files can be hashed. Choose a file.");
    }
    const auto missing = HashTool::hashRegularFile(dir_ / "missing.bin", HashAlgorithm::md5);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, Kind::openFailed);
    // The file exists and is regular, so the error comes from the key alone: CRC32 has no HMAC.
    EXPECT_EQ(HashTool::hashRegularFile(path, HashAlgorithm::crc32, Bytes{1}).error().kind, Kind::hmacUnsupported);
}

}  // namespace
}  // namespace tinkerdesk
