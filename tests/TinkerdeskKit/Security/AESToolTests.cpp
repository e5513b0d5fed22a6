// AES: the published AES-GCM vectors for the raw-key mode, RFC 7914's
// PBKDF2-HMAC-SHA256 vectors, the passphrase envelope's layout and
// refusals, the OpenSSL format both ways against the openssl command (when
// installed), and the catalogue's sample.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <openssl/evp.h>
#include <unistd.h>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/Platform/SymmetricCrypto.h"
#include "TinkerdeskKit/Security/AESTool.h"

using namespace tinkerdesk;

namespace {

namespace fs = std::filesystem;

// Turns the hex of the test tables into bytes. Empty text, which the tables use for absent
// plaintext or additional data, becomes empty bytes without passing through hexBytes. Malformed
// hex has no value to return, so the argument must be valid.
Bytes hex(std::string_view text) { return text.empty() ? Bytes{} : hexBytes(text).value(); }

using Kind = AESError::Kind;

// A quick count for round trips; the default count is tried once.
constexpr std::uint32_t fast = AESTool::envelopeMinIterations;

}  // namespace

// McGrew and Viega's GCM test cases with 96-bit IVs (1-4, 7-10, 13-16).
TEST(AESTool, PublishedGCMVectors) {
    // 32 digits make the 16-byte key. The rows for 24 bytes append its first 16 digits, and those
    // for 32 bytes repeat it whole.
    const std::string k3 = "feffe9928665731c6d6a8f9467308308";
    const std::string iv = "cafebabefacedbaddecaf888";
    const std::string p3 =
        "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657"
        "ba637b391aafd255";
    // 120 digits are 60 bytes, three full AES blocks and 12 bytes more, so these rows cover a last
    // block that is only partly filled. The rows that use it also carry the additional data.
    const std::string p4 = p3.substr(0, 120);
    const std::string a = "feedfacedeadbeeffeedfacedeadbeefabaddad2";
    const std::string z12(24, '0');
    const struct {
        std::string key, nonce, plain, aad, cipher, tag;
    } rows[] = {
        {std::string(32, '0'), z12, "", "", "", "58e2fccefa7e3061367f1d57a4e7455a"},
        {std::string(32, '0'), z12, std::string(32, '0'), "", "0388dace60b6a392f328c2b971b2fe78",
         "ab6e47d42cec13bdf53a67b21257bddf"},
        {k3, iv, p3, "",
         "42831ec2217774244b7221b784d0d49ce3aa212f2c02a4e035c17e2329aca12e21d514b25466931c7d8f6a5aac84aa051ba30b396a0aac97"
         "3d58e091473f5985",
         "4d5c2af327cd64a62cf35abd2ba6fab4"},
        {k3, iv, p4, a,
         "42831ec2217774244b7221b784d0d49ce3aa212f2c02a4e035c17e2329aca12e21d514b25466931c7d8f6a5aac84aa051ba30b396a0aac97"
         "3d58e091",
         "5bc94fbc3221a5db94fae95ae7121a47"},
        {std::string(48, '0'), z12, "", "", "", "cd33b28ac773f74ba00ed1f312572435"},
        {std::string(48, '0'), z12, std::string(32, '0'), "", "98e7247c07f0fe411c267e4384b0f600",
         "2ff58d80033927ab8ef4d4587514f0fb"},
        {k3 + k3.substr(0, 16), iv, p3, "",
         "3980ca0b3c00e841eb06fac4872a2757859e1ceaa6efd984628593b40ca1e19c7d773d00c144c525ac619d18c84a3f4718e2448b2fe324d9"
         "ccda2710acade256",
         "9924a7c8587336bfb118024db8674a14"},
        {k3 + k3.substr(0, 16), iv, p4, a,
         "3980ca0b3c00e841eb06fac4872a2757859e1ceaa6efd984628593b40ca1e19c7d773d00c144c525ac619d18c84a3f4718e2448b2fe324d9"
         "ccda2710",
         "2519498e80f1478f37ba55bd6d27618c"},
        {std::string(64, '0'), z12, "", "", "", "530f8afbc74536b9a963b4f1c4cb738b"},
        {std::string(64, '0'), z12, std::string(32, '0'), "", "cea7403d4d606b6e074ec5d3baf39d18",
         "d0d1c8a799996bf0265b98b5d48ab919"},
        {k3 + k3, iv, p3, "",
         "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0a"
         "bcc9f662898015ad",
         "b094dac5d93471bdec1a502270e3cc6c"},
        {k3 + k3, iv, p4, a,
         "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0a"
         "bcc9f662",
         "76fc6ece0f4e1768cddf8853bb2d551b"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key + " " + row.plain.substr(0, 16));
        const Bytes key = hex(row.key), nonce = hex(row.nonce), plain = hex(row.plain), aad = hex(row.aad);
        // gcmSeal returns the ciphertext with the tag directly behind it, so the two published
        // values are joined in that order before comparing.
        Bytes expected = hex(row.cipher);
        const Bytes tag = hex(row.tag);
        expected.insert(expected.end(), tag.begin(), tag.end());
        const auto sealed = AESTool::gcmSeal(key, nonce, plain, aad);
        ASSERT_TRUE(sealed.has_value()) << sealed.error().message;
        EXPECT_EQ(*sealed, expected);
        // Opens the published bytes and not the sealed ones, so opening is tested against the
        // standard on its own.
        const auto opened = AESTool::gcmOpen(key, nonce, expected, aad);
        ASSERT_TRUE(opened.has_value()) << opened.error().message;
        EXPECT_EQ(*opened, plain);
        // Any changed byte, or other additional data, fails the tag.
        for (std::size_t at : {std::size_t{0}, expected.size() - 1}) {
            Bytes changed = expected;
            // Flips one bit of the first or the last byte. The last byte belongs to the tag; the
            // first is ciphertext, or the start of the tag in the rows with empty plaintext, where
            // the 16 tag bytes are everything there is.
            changed[at] ^= 0x01;
            const auto refused = AESTool::gcmOpen(key, nonce, changed, aad);
            ASSERT_FALSE(refused.has_value());
            EXPECT_EQ(refused.error().kind, Kind::authentication);
            EXPECT_EQ(refused.error().message, "Wrong key or nonce, or the text was changed.");
        }
        // One zero byte differs from the additional data of every row, which is either empty or 20
        // bytes long.
        EXPECT_FALSE(AESTool::gcmOpen(key, nonce, expected, hex("00")).has_value());
    }
}

// RFC 7914 section 11, and OpenSSL's own PBKDF2 for the cases the RFC
// leaves out: a password longer than the HMAC block, lengths that are not
// whole digests.
TEST(AESTool, PBKDF2Vectors) {
    const struct {
        std::string password, salt;
        std::uint32_t iterations;
        const char* derived;
    } rows[] = {
        {"passwd", "salt", 1,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30bd5"
         "09112041d3a19783"},
        {"Password", "NaCl", 80000,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56a1d425a1225833549adb841b51c9b3176a272bdebba1d078"
         "478f62b397f33c8d"},
    };
    for (const auto& row : rows) {
        // 64 bytes are two SHA-256 digests, so the second output block, with its own block number,
        // is checked as well as the first.
        Bytes out(64);
        ASSERT_TRUE(pbkdf2HMACSHA256(bytesOf(row.password), bytesOf(row.salt), row.iterations, out));
        EXPECT_EQ(HashTool::hex(out), row.derived) << row.password;
    }
    // The passwords lie on both sides of the 64-byte HMAC block: 65 bytes are hashed before use,
    // 64 fit as they are. The lengths 48, 33 and 1 end inside a digest, and 96 is three whole
    // ones.
    const struct {
        std::string password, salt;
        int iterations;
        std::size_t length;
    } others[] = {
        {std::string(65, 'p'), "salt", 3, 48}, {std::string(64, 'p'), "", 2, 33}, {"", "s", 1, 1},
        {"pässwörd", std::string(100, 's'), 1000, 96},
    };
    for (const auto& row : others) {
        Bytes ours(row.length), theirs(row.length);
        ASSERT_TRUE(pbkdf2HMACSHA256(bytesOf(row.password), bytesOf(row.salt), static_cast<std::uint32_t>(row.iterations), ours));
        // Sizes are passed in bytes, so "pässwörd" counts as 10 and not 8. The function returns 1
        // on success, which is asserted before its output is compared.
        ASSERT_EQ(PKCS5_PBKDF2_HMAC(row.password.data(), static_cast<int>(row.password.size()),
                                    reinterpret_cast<const unsigned char*>(row.salt.data()),
                                    static_cast<int>(row.salt.size()), row.iterations, EVP_sha256(),
                                    static_cast<int>(row.length), theirs.data()),
                  1);
        EXPECT_EQ(ours, theirs) << row.password.size() << " " << row.length;
    }
    CancellationToken token;
    token.cancel();
    // Filled with a value other than zero, so that the zeros expected below can only have been
    // written by the cancelled call. No partly derived key may stay in the buffer.
    Bytes out(32, 0xAA);
    EXPECT_FALSE(pbkdf2HMACSHA256(bytesOf("p"), bytesOf("s"), 100000, out, token));
    EXPECT_EQ(out, Bytes(32, 0));
}

TEST(AESTool, EnvelopeRoundTripsAndLayout) {
    for (const std::string& text : {std::string(), std::string("hello"), std::string("Zoë 日本 🎉\nline two"),
                                   std::string(3 * 1024 * 1024 + 5, 'x')}) {
        const auto sealed = AESTool::encryptEnvelope(text, "correct horse", fast);
        ASSERT_TRUE(sealed.has_value()) << sealed.error().message;
        // An envelope is a single line of Base64, without the line breaks that the OpenSSL format
        // has.
        EXPECT_EQ(sealed->find_first_of("\n "), std::string::npos);
        EXPECT_EQ(AESTool::detectFormat(*sealed), AESTextFormat::envelope);
        const Bytes raw = Base64Tool::decodeData(*sealed).value();
        // In front of the ciphertext stand 1 byte of version, 4 of iteration count, 16 of salt and
        // 12 of nonce, 33 in all; the 16-byte tag follows it. "hello" thus gives 33 + 5 + 16 = 54
        // bytes.
        ASSERT_EQ(raw.size(), 33 + text.size() + 16);
        EXPECT_EQ(raw[0], 1);
        // The count is stored with its highest byte first: 1,000 is 00 00 03 E8, and 3 × 256 + 232
        // gives it back.
        EXPECT_EQ((raw[1] << 24) | (raw[2] << 16) | (raw[3] << 8) | raw[4], static_cast<int>(fast));
        const auto envelope = AESTool::readEnvelope(*sealed);
        ASSERT_TRUE(envelope.has_value());
        EXPECT_EQ(envelope->iterations, fast);
        EXPECT_EQ(envelope->salt.size(), 16u);
        EXPECT_EQ(envelope->nonce.size(), 12u);
        const auto opened = AESTool::decryptEnvelope(*sealed, "correct horse");
        ASSERT_TRUE(opened.has_value()) << opened.error().message;
        EXPECT_EQ(*opened, text);
    }
    // A fresh salt and nonce each time.
    EXPECT_NE(AESTool::encryptEnvelope("same", "p", fast).value(), AESTool::encryptEnvelope("same", "p", fast).value());
    // The default count, once.
    const auto standard = AESTool::encryptEnvelope("default", "p");
    ASSERT_TRUE(standard.has_value());
    // The count travels in the envelope, which is why decryptEnvelope takes no count and why
    // envelopes made with another count still open.
    EXPECT_EQ(AESTool::readEnvelope(*standard)->iterations, 600000u);
    EXPECT_EQ(AESTool::decryptEnvelope(*standard, "p").value(), "default");
}

TEST(AESTool, EnvelopeRefusals) {
    const std::string sealed = AESTool::encryptEnvelope("secret text", "pass", fast).value();
    const Bytes raw = Base64Tool::decodeData(sealed).value();
    // ASSERT_FALSE leaves only this lambda, not the test. It stands first because there is no
    // error to read when the call succeeded.
    const auto expectError = [](const Expected<std::string, AESError>& result, Kind kind, const std::string& message) {
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().kind, kind);
        EXPECT_EQ(result.error().message, message);
    };
    const std::string wrong = "Wrong passphrase, or the text was changed.";
    expectError(AESTool::decryptEnvelope(sealed, "Pass"), Kind::authentication, wrong);
    // A changed byte in the salt, the nonce, the ciphertext or the tag.
    for (const std::size_t at : {std::size_t{5}, std::size_t{20}, std::size_t{21}, std::size_t{33}, raw.size() - 1}) {
        // Offsets 5 and 20 are the first and last byte of the salt, 21 is the first of the nonce
        // and 33 the first of the ciphertext. Wherever the change is, the message is the same as
        // for a wrong passphrase, as the two cannot be told apart.
        Bytes changed = raw;
        changed[at] ^= 0x80;
        expectError(AESTool::decryptEnvelope(Base64Tool::encode(changed), "pass"), Kind::authentication, wrong);
    }
    // The count is authenticated too: one more iteration fails the tag.
    Bytes recounted = raw;
    // E8 becomes E9, so 1,000 turns into 1,001. That is still an allowed count, so it is the tag
    // and not the range check that refuses it.
    recounted[4] ^= 0x01;
    expectError(AESTool::decryptEnvelope(Base64Tool::encode(recounted), "pass"), Kind::authentication, wrong);
    Bytes huge = raw;
    // The count bytes become 7F 00 03 E8, which is 2,130,707,432. The error is malformed and not
    // authentication: the count is checked before a key is derived, or opening such a text would
    // keep the machine busy for a very long time.
    huge[1] = 0x7F;
    expectError(AESTool::decryptEnvelope(Base64Tool::encode(huge), "pass"), Kind::malformed,
                "The envelope asks for 2,130,707,432 iterations; envelopes use 1,000 to 10,000,000.");
    Bytes version2 = raw;
    version2[0] = 2;
    expectError(AESTool::decryptEnvelope(Base64Tool::encode(version2), "pass"), Kind::unsupported,
                "This envelope has version 2; only version 1 envelopes can be opened here.");
    // The shortest envelope, that of an empty text, has 33 + 16 = 49 bytes; 48 is one less.
    expectError(AESTool::decryptEnvelope(Base64Tool::encode(ByteView(raw).first(48)), "pass"), Kind::malformed,
                "The text is too short to be an encrypted envelope.");
    expectError(AESTool::decryptEnvelope("not base64 at all!", "pass"), Kind::malformed,
                "The encrypted text is not valid Base64.");
    expectError(AESTool::decryptEnvelope("  \n", "pass"), Kind::malformed, "Paste the encrypted text.");
    expectError(AESTool::decryptEnvelope(sealed, ""), Kind::invalidInput, "Enter a passphrase.");
    expectError(AESTool::encryptEnvelope("x", ""), Kind::invalidInput, "Enter a passphrase.");
    // Zero, and the values just outside either end of the allowed range.
    for (const std::uint32_t count : {0u, 999u, 10'000'001u})
        expectError(AESTool::encryptEnvelope("x", "p", count), Kind::invalidInput,
                    "The iteration count must be from 1,000 to 10,000,000.");
    // Bytes that are not UTF-8 are refused rather than shown.
    const Bytes salt(16, 1), nonce(12, 2);
    Bytes key(32);
    // Builds an envelope by hand, since encryptEnvelope is not meant to produce one that holds
    // something other than text. The passphrase, salt and count must match the header, or opening
    // would stop at the tag.
    ASSERT_TRUE(pbkdf2HMACSHA256(bytesOf("pass"), salt, fast, key));
    // Version 1 and the count 1,000, which must be the count used for the key above.
    Bytes header{1, 0, 0, 0x03, 0xE8};
    header.insert(header.end(), salt.begin(), salt.end());
    header.insert(header.end(), nonce.begin(), nonce.end());
    Bytes binary = header;
    // The byte FF never occurs in UTF-8. The whole 33-byte header goes in as additional data, as
    // it does for a real envelope, so the tag is right and the refusal comes from the text check.
    const Bytes sealedBinary = AESTool::gcmSeal(key, nonce, hex("fffe00"), header).value();
    binary.insert(binary.end(), sealedBinary.begin(), sealedBinary.end());
    expectError(AESTool::decryptEnvelope(Base64Tool::encode(binary), "pass"), Kind::notText,
                "Decrypted, but the result is not UTF-8 text.");
}

TEST(AESTool, EveryOperationStopsForItsToken) {
    CancellationToken cancelled;
    cancelled.cancel();
    const Bytes key(32, 7), nonce(12, 9);
    // Made without a token, so that the decrypting calls below get input that would open if they
    // were not cancelled.
    const std::string sealed = AESTool::encryptEnvelope("x", "p", fast).value();
    const std::string openssl = AESTool::encryptOpenSSL("x", "p").value();
    const Expected<std::string, AESError> results[] = {
        AESTool::encryptEnvelope("x", "p", fast, cancelled),
        AESTool::decryptEnvelope(sealed, "p", cancelled),
        AESTool::sealWithKey("x", key, nonce, cancelled),
        AESTool::openWithKey(AESTool::sealWithKey("x", key, nonce).value(), key, nonce, cancelled),
        AESTool::encryptOpenSSL("x", "p", {}, cancelled),
        AESTool::decryptOpenSSL(openssl, "p", {}, cancelled),
    };
    for (const auto& result : results) {
        ASSERT_FALSE(result.has_value());
        // A cancelled call must report this kind and no other: a caller would otherwise show a
        // wrong-passphrase message for work that was merely stopped.
        EXPECT_EQ(result.error().kind, Kind::cancelled);
        EXPECT_EQ(result.error().message, "Cancelled.");
    }
    // Cancelled while deriving the key of a ten-million-iteration envelope.
    CancellationToken token;
    // The 20 ms give the main thread time to get into the key derivation. The token is captured by
    // reference and outlives the thread, which is joined below.
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        token.cancel();
    });
    // The highest count makes the derivation last far longer than the wait. If it ended first, the
    // call would succeed and the test would fail.
    const auto slow = AESTool::encryptEnvelope("x", "p", AESTool::maxIterations, token);
    // Joined before the assertion, because a failing ASSERT returns from the test, and destroying
    // a thread that is still joinable ends the whole program.
    stopper.join();
    ASSERT_FALSE(slow.has_value());
    EXPECT_EQ(slow.error().kind, Kind::cancelled);
}

TEST(AESTool, RawKeyTextAndFields) {
    // Upper-case digits are accepted here, and a leading 0x in the nonce on the next line.
    const Bytes key = AESTool::readKey("00112233445566778899AABBCCDDEEFF").value();
    const Bytes nonce = AESTool::readNonce("0x000102030405060708090a0b").value();
    EXPECT_EQ(key.size(), 16u);
    const auto sealed = AESTool::sealWithKey("Zoë", key, nonce);
    ASSERT_TRUE(sealed.has_value());
    // ciphertext ‖ tag: 4 bytes of text and 16 of tag.
    EXPECT_EQ(Base64Tool::decodeData(*sealed)->size(), 20u);
    EXPECT_EQ(AESTool::openWithKey(*sealed, key, nonce).value(), "Zoë");
    // The key is right and only the nonce differs, and that alone must fail the tag.
    const auto otherNonce = AESTool::openWithKey(*sealed, key, AESTool::randomNonce());
    ASSERT_FALSE(otherNonce.has_value());
    EXPECT_EQ(otherNonce.error().message, "Wrong key or nonce, or the text was changed.");
    // "AAAA" is valid Base64 for three bytes, so the length check answers here and not the
    // decoder.
    EXPECT_EQ(AESTool::openWithKey("AAAA", key, nonce).error().message,
              "The encrypted text is too short to hold its 16-byte tag.");
    EXPECT_NE(AESTool::randomNonce(), AESTool::randomNonce());

    const std::string keyMessage = "Enter the key as hex (32, 48 or 64 hex digits).";
    const std::string nonceMessage = "Enter the nonce (IV) as hex — 24 hex digits for the standard 12 bytes.";
    // Text that is not whole bytes of hex, such as "abc" with its odd digit, gets the general
    // message. Valid hex of a wrong size is told its size in bytes: 66 digits are 33 bytes. Colons
    // between the bytes are allowed.
    const struct {
        std::string text;
        std::string message;  // empty: accepted
    } keys[] = {
        {"", keyMessage},
        {"   ", keyMessage},
        {"xyz", keyMessage},
        {"abc", keyMessage},
        {"00112233", "4 bytes; AES needs 16, 24 or 32."},
        {std::string(66, 'a'), "33 bytes; AES needs 16, 24 or 32."},
        {std::string(48, 'a'), ""},
        {"00:11:22:33:44:55:66:77:88:99:aa:bb:cc:dd:ee:ff:00:11:22:33:44:55:66:77:88:99:aa:bb:cc:dd:ee:ff", ""},
    };
    for (const auto& row : keys) {
        const auto read = AESTool::readKey(row.text);
        EXPECT_EQ(read.has_value(), row.message.empty()) << row.text;
        // The error is read only after a refusal; an accepted key has none.
        if (!read) {
            EXPECT_EQ(read.error().message, row.message) << row.text;
        }
    }
    // Nonces get one message for every mistake, whether empty, too short (2 bytes), too long (13
    // bytes) or not hex.
    for (const std::string& text : {std::string(), std::string("0011"), std::string(26, '0'), std::string("zz")}) {
        const auto read = AESTool::readNonce(text);
        ASSERT_FALSE(read.has_value()) << text;
        EXPECT_EQ(read.error().message, nonceMessage);
    }
    // sealWithKey checks the sizes again, as its callers may pass bytes that did not come from
    // readKey or readNonce. An empty key asks for input instead of reporting 0 bytes.
    EXPECT_EQ(AESTool::sealWithKey("x", Bytes(20), nonce).error().message, "20 bytes; AES needs 16, 24 or 32.");
    EXPECT_EQ(AESTool::sealWithKey("x", Bytes{}, nonce).error().message, keyMessage);
    EXPECT_EQ(AESTool::sealWithKey("x", key, Bytes(16)).error().message, nonceMessage);
}

// Texts above a few megabytes are sealed and opened a piece at a time; the
// pieces must join exactly, whether the Base64 is one line or wrapped.
TEST(AESTool, LargeRawKeyTexts) {
    const Bytes key(32, 3), nonce(12, 4);
    std::string text;
    // The line numbers make every stretch of the text different, so a piece that was lost,
    // repeated or swapped would show. The characters of several bytes may fall across the border
    // of two pieces.
    for (int i = 0; text.size() < 5'000'000; ++i) text += "line " + std::to_string(i) + " — ü\n";
    const std::string sealed = AESTool::sealWithKey(text, key, nonce).value();
    // The same bytes as sealing in one go.
    EXPECT_EQ(Base64Tool::decodeData(sealed).value(), AESTool::gcmSeal(key, nonce, bytesOf(text)).value());
    EXPECT_EQ(AESTool::openWithKey(sealed, key, nonce).value(), text);
    std::string wrapped;
    // Lines of 76 characters with CRLF, as in mail. The breaks shift the characters, so a piece of
    // the wrapped text no longer holds a whole number of Base64 groups.
    for (std::size_t at = 0; at < sealed.size(); at += 76) wrapped += sealed.substr(at, 76) + "\r\n";
    EXPECT_EQ(AESTool::openWithKey(wrapped, key, nonce).value(), text);
    // A change in the first piece, the last piece or the tag.
    for (const std::size_t at : {std::size_t{10}, sealed.size() / 2, sealed.size() - 3}) {
        std::string changed = sealed;
        // Puts in another letter of the Base64 alphabet, so the text still decodes and the tag has
        // to catch the change. Padding takes up the last two characters at most, so size - 3 is
        // never a padding sign.
        changed[at] = changed[at] == 'A' ? 'B' : 'A';
        const auto refused = AESTool::openWithKey(changed, key, nonce);
        ASSERT_FALSE(refused.has_value()) << at;
        EXPECT_EQ(refused.error().kind, Kind::authentication) << at;
    }
    // A last piece of 8 characters (6 bytes): the tag starts in the piece before.
    const std::string split(5 * (1 << 20) / 4 * 3 + 6 - 16, 'a');
    const std::string splitSealed = AESTool::sealWithKey(split, key, nonce).value();
    ASSERT_EQ(splitSealed.size(), std::size_t{5} * (1 << 20) + 8);
    EXPECT_EQ(AESTool::openWithKey(splitSealed, key, nonce).value(), split);
    std::string splitChanged = splitSealed;
    // Twelve characters from the end is inside the tag but before the last piece, so the part of
    // the tag held over from the earlier piece must take part in the check.
    splitChanged[splitSealed.size() - 12] ^= 1;
    EXPECT_EQ(AESTool::openWithKey(splitChanged, key, nonce).error().kind, Kind::authentication);
    // Padding or a stray character inside is bad Base64, not a wrong key.
    std::string padded = sealed;
    // Bad Base64 in the middle has to be told from a failed tag although the text is decoded piece
    // by piece, with much of it already processed by then.
    padded[2'000'000] = '=';
    EXPECT_EQ(AESTool::openWithKey(padded, key, nonce).error().message, "The encrypted text is not valid Base64.");
    std::string stray = sealed;
    stray[3'000'000] = '*';
    EXPECT_EQ(AESTool::openWithKey(stray, key, nonce).error().message, "The encrypted text is not valid Base64.");
}

TEST(AESTool, OpenSSLFormatHere) {
    const std::string text = "Line one\nline two — with ü\n";
    const auto sealed = AESTool::encryptOpenSSL(text, "pass phrase");
    ASSERT_TRUE(sealed.has_value());
    // The eight bytes of "Salted__" fix exactly ten Base64 characters. The eleventh already mixes
    // in bits of the random salt, so the prefix cannot be longer.
    EXPECT_EQ(sealed->rfind("U2FsdGVkX1", 0), 0u);
    EXPECT_EQ(AESTool::detectFormat(*sealed), AESTextFormat::openSSL);
    for (std::size_t start = 0, end; start < sealed->size(); start = end + 1) {
        // find returns npos on the last line, and the minimum turns that into the end of the text,
        // so the last line is measured too and the loop stops after it.
        end = std::min(sealed->find('\n', start), sealed->size());
        EXPECT_LE(end - start, 64u);
    }
    EXPECT_FALSE(sealed->ends_with("\n"));
    EXPECT_EQ(AESTool::decryptOpenSSL(*sealed, "pass phrase").value(), text);
    // Lines are 64 characters but the last, across the pieces the text is encoded in
    // (and, from 16 MiB of text, while another thread maps its pages in).
    for (const std::size_t size : {47, 48, 196'592, 196'608, 500'000, 13'000'000}) {
        // 196,608 bytes are 4,096 lines of 48 bytes. With 196,592 bytes of text the 16-byte salted
        // header fills that exactly and the padding block spills over; 47 and 48 lie on both sides
        // of a padding step.
        const std::string long_(size, 'k');
        // One iteration is enough here, as the line layout does not depend on the key, and it
        // keeps the large sizes quick.
        const std::string lines = AESTool::encryptOpenSSL(long_, "p", {OpenSSLKeyDerivation::pbkdf2, 1}).value();
        std::size_t start = 0;
        for (std::size_t end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1)
            ASSERT_EQ(end - start, 64u) << size;
        // The rest after the last line break has 1 to 64 characters, so a full last line is not
        // followed by a break and an empty line.
        EXPECT_GT(lines.size() - start, 0u);
        EXPECT_LE(lines.size() - start, 64u);
        EXPECT_EQ(AESTool::decryptOpenSSL(lines, "p", {OpenSSLKeyDerivation::pbkdf2, 1}).value(), long_) << size;
    }
    // The count is not stored: another one gives a wrong key.
    const auto otherCount = AESTool::decryptOpenSSL(*sealed, "pass phrase", {OpenSSLKeyDerivation::pbkdf2, 9999});
    ASSERT_FALSE(otherCount.has_value());
    // CBC carries no tag, so a wrong key is noticed by the padding. Now and then the random last
    // bytes look like valid padding, and then it is the UTF-8 check that refuses the result. The
    // salt is new in each run, so either may happen.
    EXPECT_TRUE(otherCount.error().kind == Kind::authentication || otherCount.error().kind == Kind::notText);

    const auto refusedLegacy = AESTool::encryptOpenSSL("x", "p", {OpenSSLKeyDerivation::legacyMD5, 1});
    ASSERT_FALSE(refusedLegacy.has_value());
    EXPECT_EQ(refusedLegacy.error().message, "The legacy key derivation only opens older files; encrypt with PBKDF2.");
    // The lower limit is 1 here and not 1,000 as for envelopes, because the count has to match
    // whatever the openssl command was given.
    EXPECT_EQ(AESTool::encryptOpenSSL("x", "p", {OpenSSLKeyDerivation::pbkdf2, 0}).error().message,
              "The iteration count must be from 1 to 10,000,000.");
    EXPECT_EQ(AESTool::decryptOpenSSL(AESTool::encryptEnvelope("x", "p", fast).value(), "p").error().message,
              "This is not OpenSSL enc output: it begins with “Salted__” (U2FsdGVkX1 in Base64).");
    // After the 8-byte marker and the 8-byte salt only "abc" is left, 3 bytes where whole blocks
    // of 16 are needed.
    EXPECT_EQ(AESTool::decryptOpenSSL(Base64Tool::encode(std::string_view("Salted__12345678abc")), "p").error().message,
              "The OpenSSL text is damaged: its ciphertext is not whole 16-byte blocks.");
    // Marker and salt with nothing behind them. CBC padding adds at least one byte, so even an
    // empty text has one block, and no ciphertext at all is malformed.
    EXPECT_EQ(AESTool::decryptOpenSSL(Base64Tool::encode(std::string_view("Salted__12345678")), "p").error().kind,
              Kind::malformed);

    // EVP_BytesToKey with one round, against OpenSSL's own.
    const Bytes salt = hex("0102030405060708");
    for (const auto& [derivation, md] : {std::pair{OpenSSLKeyDerivation::legacyMD5, EVP_md5()},
                                         std::pair{OpenSSLKeyDerivation::legacySHA256, EVP_sha256()}}) {
        unsigned char key[32], iv[16];
        // The password length 2 and the count 1 follow the password; the return value is the key
        // length, 32 for AES-256.
        ASSERT_EQ(EVP_BytesToKey(EVP_aes_256_cbc(), md, salt.data(), reinterpret_cast<const unsigned char*>("pw"), 2, 1,
                                 key, iv),
                  32);
        // The derived bytes are the key followed by the IV, 48 in all. MD5 gives 16 bytes a round
        // and needs three chained rounds; SHA-256 needs two and its last 16 bytes are left over.
        Bytes expected(key, key + 32);
        expected.insert(expected.end(), iv, iv + 16);
        EXPECT_EQ(AESTool::deriveOpenSSLKey("pw", salt, {derivation, 1}).value(), expected);
    }
}

TEST(AESTool, CatalogueSampleOpensWithItsPassphrase) {
    const auto spec = ToolPacks::securitySpec(Tool::aes);
    // The sample's second field holds its passphrase. Each level is tested before the next is
    // read, as any of them may be absent.
    ASSERT_TRUE(spec && spec->sample && spec->sample->secondary);
    EXPECT_EQ(AESTool::detectFormat(spec->sample->input), AESTextFormat::openSSL);
    const auto opened = AESTool::decryptOpenSSL(spec->sample->input, *spec->sample->secondary);
    ASSERT_TRUE(opened.has_value()) << opened.error().message;
    EXPECT_NE(opened->find("AES-256"), std::string::npos) << *opened;
    // The sample is a fixed text with a fixed salt, so this wrong passphrase ends the same way in
    // every run. Only the refusal is asserted, not its kind.
    const auto wrong = AESTool::decryptOpenSSL(spec->sample->input, *spec->sample->secondary + "x");
    ASSERT_FALSE(wrong.has_value());
}

// ---------------------------------------------------------------------------
// The openssl command as the oracle.

namespace {

// The shell exits with 0 when it finds the command, and its output is discarded so that the test
// log stays clear.
bool haveOpenSSL() { return std::system("command -v openssl >/dev/null 2>&1") == 0; }

// A temporary folder for the files handed to openssl, removed with all its contents when the test
// ends, also after a failed assertion. The process number in the name keeps test processes that
// run at the same time apart.
struct Scratch {
    fs::path folder = fs::temp_directory_path() / ("aes-tests-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(folder); }
    ~Scratch() { fs::remove_all(folder); }
    // Writes the content and returns the path in single quotes, ready to go into a shell command;
    // the path itself must therefore hold no single quote. The stream closes within the first
    // statement, so the command sees the whole file. A repeated name replaces the earlier content.
    std::string file(const std::string& name, const std::string& content) const {
        std::ofstream(folder / name, std::ios::binary) << content;
        return "'" + (folder / name).string() + "'";
    }
};

// Returns what the command prints, or an empty string if it could not be started. Its exit status
// is not kept, so a failing command shows up only as output that does not match. The unique_ptr
// calls pclose on every way out.
std::string run(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string output;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
    return output;
}

}  // namespace

TEST(AESToolOracle, OpenSSLOpensOursAndWeOpenOpenSSLs) {
    if (!haveOpenSSL()) GTEST_SKIP() << "the openssl command is not installed (scripts/setup installs it)";
    const Scratch scratch;
    const std::string passphrase = "orange river 42 — ü";
    const std::string pass = scratch.file("pass", passphrase);
    // The last two cross the encoder's pieces of 196,608 bytes: the salted
    // header and the text fill one exactly, and two and a bit.
    const std::string texts[] = {"", "short", "Zoë’s text\nover two lines\n", std::string(100000, 'q') + "end",
                                 std::string(196'608 - 16 - 1, 'r'), std::string(2 * 196'608 + 7, 's')};
    // For the text of 196,591 bytes, the header adds 16 and the padding 1, which makes exactly
    // 196,608. The longest text passes two such borders and ends in a short piece.
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        const std::string plain = scratch.file("plain", text);
        // Ours, opened by openssl.
        const std::string ours = AESTool::encryptOpenSSL(text, passphrase).value();
        // encryptOpenSSL leaves out the final line break, so one is added to give openssl a normal
        // text file.
        const std::string oursFile = scratch.file("ours", ours + "\n");
        // No -iter is given, so this also checks that the default count here equals the 10,000 of
        // openssl's -pbkdf2. With 2>&1 an error message from openssl becomes part of the compared
        // output and appears in the failure.
        EXPECT_EQ(run("openssl enc -d -aes-256-cbc -pbkdf2 -a -pass file:" + pass + " -in " + oursFile + " 2>&1"), text);
        const std::string oursFewer =
            AESTool::encryptOpenSSL(text, passphrase, {OpenSSLKeyDerivation::pbkdf2, 1000}).value();
        EXPECT_EQ(run("openssl enc -d -aes-256-cbc -pbkdf2 -iter 1000 -a -pass file:" + pass + " -in " +
                      scratch.file("fewer", oursFewer + "\n") + " 2>&1"),
                  text);
        // openssl's, opened here.
        const std::string theirs =
            run("openssl enc -aes-256-cbc -pbkdf2 -a -pass file:" + pass + " -in " + plain + " 2>/dev/null");
        // openssl ends its output with a line break, which decryptOpenSSL has to accept.
        EXPECT_EQ(AESTool::decryptOpenSSL(theirs, passphrase).value(), text);
        const std::string theirsFewer =
            run("openssl enc -aes-256-cbc -pbkdf2 -iter 1000 -a -pass file:" + pass + " -in " + plain + " 2>/dev/null");
        // The count is not in the file, so the 1,000 of the command has to be given again.
        EXPECT_EQ(AESTool::decryptOpenSSL(theirsFewer, passphrase, {OpenSSLKeyDerivation::pbkdf2, 1000}).value(), text);
        // Older files: no -pbkdf2, the single-pass derivation with MD5 or SHA-256.
        for (const auto& [md, derivation] : {std::pair{"md5", OpenSSLKeyDerivation::legacyMD5},
                                             std::pair{"sha256", OpenSSLKeyDerivation::legacySHA256}}) {
            // The digest is named because openssl's default differs between releases. The warning
            // it prints about this old derivation goes to /dev/null and so stays out of the
            // ciphertext.
            const std::string legacy = run(std::string("openssl enc -aes-256-cbc -md ") + md + " -a -pass file:" + pass +
                                           " -in " + plain + " 2>/dev/null");
            EXPECT_EQ(AESTool::decryptOpenSSL(legacy, passphrase, {derivation, 1}).value(), text) << md;
        }
    }
}
