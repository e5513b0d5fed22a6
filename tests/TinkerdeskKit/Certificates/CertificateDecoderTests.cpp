/*
 * Runs the certificate decoder over fixture files and over certificates assembled byte by byte,
 * and compares the resulting CertificateInfo field by field. Fixture tests use OpenSSL digests as
 * a second source for the fingerprints. The other tests start from a default CertificateParts,
 * replace the part under test, call der() and decode the result, so a difference can be traced to
 * that part. Error cases compare the exact message, which makes the wording part of the tested
 * behaviour.
 */
#include "TinkerdeskKit/Certificates/CertificateDecoder.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "DERTestSupport.h"
#include "TinkerdeskKit/Certificates/CertificateInput.h"
#include "TinkerdeskKit/Certificates/CertificateTime.h"

namespace tinkerdesk {
namespace {

using namespace dertest;

// A fixed time, the clock's epoch, is handed to each decode here, so no result depends on the day
// the tests run.
const auto now = std::chrono::system_clock::time_point{};

Expected<CertificateInfo, CertificateTool::CertificateError> decoded(const Bytes& der) {
    return CertificateTool::decode(der, now);
}

// For inputs that must decode. The message is streamed only when the expectation fails, so error()
// is read only when there is an error; the empty CertificateInfo then lets the test run on.
CertificateInfo decodedOK(const Bytes& der) {
    auto info = decoded(der);
    EXPECT_TRUE(info.has_value()) << info.error().message;
    return info ? *info : CertificateInfo{};
}

// Loads a fixture and insists on exactly one DER block in it, so a file holding a chain or nothing
// at all is reported by name.
Bytes onlyBlock(std::string_view name) {
    auto blocks = CertificateTool::derBlocks(fixture(name));
    EXPECT_EQ(blocks.size(), 1u) << name;
    return blocks.empty() ? Bytes{} : blocks[0];
}

// OpenSSL as an independent oracle for the fingerprints.
std::string opensslFingerprint(const Bytes& der, const EVP_MD* md) {
    // The buffer fits the largest digest OpenSSL offers. EVP_Digest sets the length actually used,
    // 20 for SHA-1 and 32 for SHA-256, and only that part is turned into text.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(der.data(), der.size(), digest, &length, md, nullptr);
    return CertificateTool::hexString(ByteView(digest, length), ":");
}

std::string date(CertificateInfo::Date d) { return CertificateTool::internetDateTime(d); }

TEST(CertificateDecoder, FixtureKeysAndFields) {
    const std::tuple<std::string_view, std::string_view, std::optional<std::int64_t>, std::string_view> cases[] = {
        {"rsa.pem", "RSA", 2048, "SHA-256 with RSA"},
        {"p256.pem", "EC P-256", 256, "ECDSA with SHA-256"},
        {"p384.pem", "EC P-384", 384, "ECDSA with SHA-256"},
        {"p521.pem", "EC P-521", 521, "ECDSA with SHA-256"},
        {"ed25519.pem", "Ed25519", 256, "Ed25519"},  // one OID names the key and the signature
    };
    for (const auto& [file, algorithm, bits, signature] : cases) {
        const Bytes der = onlyBlock(file);
        const CertificateInfo info = decodedOK(der);
        EXPECT_EQ(info.publicKeyAlgorithm, algorithm) << file;
        EXPECT_EQ(info.publicKeyBits, bits) << file;
        EXPECT_EQ(info.signatureAlgorithm, signature) << file;
        EXPECT_EQ(info.version, 3);
        // The common name follows from the file name: "p256.pem" is cut at the dot and becomes
        // "Fixture p256".
        const std::string cn = "Fixture " + std::string(file.substr(0, file.find('.')));
        EXPECT_EQ(info.subjectString(), "C=NL, O=Tinkerdesk Fixtures, CN=" + cn);
        EXPECT_TRUE(info.isSelfSigned());
        EXPECT_EQ(info.subjectCommonName(), cn);
        EXPECT_EQ(info.systemSummary, cn);
        EXPECT_EQ(date(info.notBefore), "2025-03-01T12:00:00Z");
        EXPECT_EQ(date(info.notAfter), "2030-03-01T12:00:00Z");
        EXPECT_EQ(info.isCA, true);
        // A CA without a path length stays nullopt, which differs from a length of 0: absent means
        // no limit, 0 means that no further CA may follow.
        EXPECT_EQ(info.pathLength, std::nullopt);
        EXPECT_TRUE(info.subjectKeyID.has_value());
        EXPECT_EQ(info.sha1, opensslFingerprint(der, EVP_sha1()));
        EXPECT_EQ(info.sha256, opensslFingerprint(der, EVP_sha256()));
        // 32 bytes give 64 hex digits and 31 colons, 95 characters in all.
        EXPECT_EQ(info.sha256.size(), 32u * 3 - 1);
        EXPECT_EQ(info.derByteCount, static_cast<std::int64_t>(der.size()));
    }
}

TEST(CertificateDecoder, TrailingBytesCountOnlyInSizeAndFingerprints) {
    const Bytes der = onlyBlock("rsa.pem");
    Bytes padded = der;
    // These bytes lie behind the end of the outer SEQUENCE. The parser must ignore them, while
    // size and fingerprints cover the whole input as given.
    padded.insert(padded.end(), {0x00, 0x01, 0x02});
    const CertificateInfo plain = decodedOK(der), trailing = decodedOK(padded);
    EXPECT_EQ(trailing.derByteCount, plain.derByteCount + 3);
    EXPECT_NE(trailing.sha256, plain.sha256);
    EXPECT_NE(trailing.sha1, plain.sha1);
    EXPECT_EQ(trailing.subjectString(), plain.subjectString());
    EXPECT_EQ(trailing.serialNumber, plain.serialNumber);
    EXPECT_EQ(trailing.publicKeyBits, plain.publicKeyBits);
    EXPECT_NE(trailing, plain);  // equality is the fingerprint's
}

TEST(CertificateDecoder, PEMAndRawDERGiveEqualValues) {
    // The .der fixture is taken as raw bytes without going through derBlocks(), so this also shows
    // that unpacking the PEM text yields the same certificate.
    const std::string raw = fixture("rsa.der");
    const CertificateInfo fromDER = decodedOK(toBytes(raw));
    const CertificateInfo fromPEM = decodedOK(onlyBlock("rsa.pem"));
    EXPECT_EQ(fromDER, fromPEM);
    EXPECT_EQ(fromDER.id(), fromPEM.id());
}

TEST(CertificateDecoder, VersionAndSerial) {
    CertificateParts v1;
    // Clearing the field leaves the version element out altogether, which X.509 defines as version
    // 1.
    v1.version.clear();
    v1.extensions = extensions({extension("2.5.29.19", seq({}))});  // still read without a version
    const CertificateInfo first = decodedOK(v1.der());
    EXPECT_EQ(first.version, 1);
    EXPECT_EQ(first.serialNumber, "01:02");
    // The extension is basicConstraints with an empty SEQUENCE. Its CA flag then takes the
    // default, so the answer is a definite false and not an absent value.
    EXPECT_EQ(first.isCA, false);

    // The version is an INTEGER inside a context tag 0 and counts from zero, so the result is the
    // stored number plus one: 02 gives 3, and 00 01 gives 2. The byte FF is read as unsigned,
    // giving 255 + 1 = 256 and not 0.
    const std::pair<Bytes, std::int64_t> versions[] = {
        {tlv(0xA0, tlv(0x02, {0x02})), 3},
        {tlv(0xA0, tlv(0x02, {0x00, 0x01})), 2},
        {tlv(0xA0, tlv(0x02, {})), 1},  // empty: taken as absent
        {tlv(0xA0, {}), 1},
        {tlv(0xA0, tlv(0x02, {0xFF})), 256},
    };
    for (const auto& [version, expected] : versions) {
        CertificateParts parts;
        parts.version = version;
        EXPECT_EQ(decodedOK(parts.der()).version, expected);
    }

    // Leading zero bytes are dropped, as DER adds one to keep a number positive: 00 8F 2A reads
    // 8F:2A. At least one byte remains, so a zero or empty serial reads 00, and zeros further
    // inside stay.
    const std::pair<Bytes, std::string_view> serials[] = {
        {{0x00, 0x8F, 0x2A}, "8F:2A"},
        {{0x00}, "00"},
        {{}, "00"},
        {{0x00, 0x00, 0x01}, "01"},
        {{0x7F, 0x00, 0xAB}, "7F:00:AB"},
    };
    for (const auto& [serial, expected] : serials) {
        CertificateParts parts;
        parts.serial = tlv(0x02, serial);
        EXPECT_EQ(decodedOK(parts.der()).serialNumber, expected);
    }
}

TEST(CertificateDecoder, NamesAndAlgorithms) {
    CertificateParts parts;
    parts.signatureAlgorithm = seq({oid("1.2.3.4")});
    parts.subject = concat({});
    // Two attributes in one RDN keep their order; an unknown type keeps its OID.
    const Bytes multi = set({seq({oid("2.5.4.3"), text(0x0C, "First")}), seq({oid("2.5.4.65"), text(0x0C, "x")})});
    const Bytes second = set({seq({oid("2.5.4.3"), text(0x0C, "Second")})});
    // The first entry starts with a string instead of an OID and the second has no value. Both are
    // passed over without failing the decode.
    const Bytes skipped = set({seq({text(0x0C, "not an OID"), text(0x0C, "y")}), seq({oid("2.5.4.6")})});
    const Bytes email = set({seq({oid("1.2.840.113549.1.9.1"), text(0x16, "a@example.test")})});
    parts.subject = tlv(0x30, concat({multi, skipped, second, email}));
    const CertificateInfo info = decodedOK(parts.der());
    EXPECT_EQ(info.signatureAlgorithm, "1.2.3.4");
    // The attributes form one flat list in the order they occur, across RDN borders. Known OIDs
    // appear under their short names.
    EXPECT_EQ(info.subject, (std::vector<NameAttribute>{
                                {"CN", "First"}, {"2.5.4.65", "x"}, {"CN", "Second"}, {"emailAddress", "a@example.test"}}));
    EXPECT_EQ(info.subjectString(), "CN=First, 2.5.4.65=x, CN=Second, emailAddress=a@example.test");
    // With several common names the first one wins.
    EXPECT_EQ(info.subjectCommonName(), "First");
    EXPECT_EQ(info.issuerString(), "C=NL, O=Test, CN=Test Root");
    EXPECT_FALSE(info.isSelfSigned());

    CertificateParts noCN;
    noCN.subject = name({{"2.5.4.10", "Org"}});
    // An algorithm SEQUENCE without an OID gives an empty name, not an error. A subject without a
    // common name likewise decodes, with nullopt for both the name and the summary.
    noCN.signatureAlgorithm = seq({});
    const CertificateInfo withoutCN = decodedOK(noCN.der());
    EXPECT_EQ(withoutCN.subjectCommonName(), std::nullopt);
    EXPECT_EQ(withoutCN.systemSummary, std::nullopt);
    EXPECT_EQ(withoutCN.signatureAlgorithm, "");

    CertificateParts empty;
    empty.subject = tlv(0x30, {});
    empty.issuer = tlv(0x30, {});
    const CertificateInfo emptyNames = decodedOK(empty.der());
    EXPECT_EQ(emptyNames.subjectString(), "");
    // The answer follows from comparing issuer and subject, and two empty names count as equal.
    EXPECT_TRUE(emptyNames.isSelfSigned());

    // Issuer and subject that differ only in attribute order are not self-signed.
    CertificateParts reordered;
    reordered.subject = name({{"2.5.4.10", "Test"}, {"2.5.4.6", "NL"}, {"2.5.4.3", "Test Root"}});
    EXPECT_FALSE(decodedOK(reordered.der()).isSelfSigned());
}

TEST(CertificateDecoder, StringTypes) {
    // The tag picks the character encoding. BMPString is read as UTF-16 with the high byte first:
    // D83D DE00 is a surrogate pair and gives 10000 + F400 + 200 = 1F600 in hex. A surrogate
    // without its partner becomes U+FFFD, as does a bad byte in UTF-8.
    const std::tuple<Byte, Bytes, std::string_view> cases[] = {
        {0x0C, toBytes("caf\xC3\xA9"), "caf\u00E9"},                               // UTF8String
        {0x0C, {0x61, 0xFF, 0x62}, "a\uFFFDb"},
        {0x13, toBytes("Test Root"), "Test Root"},                                  // PrintableString
        {0x16, toBytes("a@b.test"), "a@b.test"},                                    // IA5String
        {0x1A, toBytes("visible"), "visible"},                                      // VisibleString
        {0x14, {0x63, 0x61, 0x66, 0xE9}, "caf\u00E9"},                             // TeletexString as Latin-1
        {0x14, {0x80, 0xFF}, "\u0080\u00FF"},
        {0x1E, {0x00, 0x63, 0x00, 0xE9}, "c\u00E9"},                               // BMPString
        {0x1E, {0xD8, 0x3D, 0xDE, 0x00, 0x00}, "\U0001F600"},                      // a pair, odd byte ignored
        {0x1E, {0xD8, 0x3D, 0x00, 0x41}, "\uFFFDA"},                               // unpaired surrogate
        {0x1C, {0x00, 0x01, 0xF6, 0x00, 0x00, 0x00, 0x00, 0x41}, "\U0001F600A"},  // UniversalString
        {0x1C, {0x00, 0x11, 0x00, 0x00, 0x00, 0x00, 0xD8, 0x00, 0x00, 0x00, 0x00, 0x42, 0x00}, "B"},
        {0x0C, {}, ""},
    };
    // The range from 0 to the size covers the whole content. In the longer UniversalString row the
    // units 00110000 and 0000D800 are no valid scalars; they are left out without a replacement
    // mark, and the odd last byte is ignored, so only B remains.
    for (const auto& [tag, content, expected] : cases)
        EXPECT_EQ(CertificateTool::stringValue(tag, 0, static_cast<std::int64_t>(content.size()), content), expected);

    CertificateParts parts;
    // Takes the two-byte form through a complete certificate, to show that the subject's tag
    // reaches the string decoder.
    parts.subject = tlv(0x30, set({seq({oid("2.5.4.3"), tlv(0x1E, {0x00, 0x42, 0x00, 0x4D, 0x00, 0x50})})}));
    EXPECT_EQ(decodedOK(parts.der()).subjectCommonName(), "BMP");
}

TEST(CertificateDecoder, PublicKeys) {
    // A key is a SEQUENCE of an algorithm SEQUENCE and a BIT STRING. For RSA the BIT STRING starts
    // with a count of unused bits, here 00, followed by a SEQUENCE whose first INTEGER is the
    // modulus; its bit length is the key size. A modulus of 1 gives 1 bit, while a modulus of 0
    // gives no size. Where the size cannot be found the algorithm name is still reported, and an
    // unknown curve shows its OID.
    const std::tuple<Bytes, std::string_view, std::optional<std::int64_t>> cases[] = {
        {CertificateParts::rsaKey(2048, true), "RSA", 2048},
        {CertificateParts::rsaKey(2048, false), "RSA", 2048},
        {CertificateParts::rsaKey(1024, true), "RSA", 1024},
        {CertificateParts::ecKey("1.3.132.0.34"), "EC P-384", 384},
        {CertificateParts::ecKey("1.3.132.0.10"), "EC secp256k1", 256},
        {CertificateParts::ecKey("1.2.3.4.5"), "EC 1.2.3.4.5", std::nullopt},
        {seq({seq({oid("1.2.840.10045.2.1"), tlv(0x05, {})}), tlv(0x03, {0x00})}), "EC", std::nullopt},
        {seq({seq({oid("1.3.101.113")}), tlv(0x03, {0x00})}), "Ed448", std::nullopt},
        {seq({seq({oid("1.2.3")}), tlv(0x03, {0x00})}), "1.2.3", std::nullopt},
        {seq({seq({}), tlv(0x03, {0x00})}), "", std::nullopt},
        {seq({seq({oid("1.3.101.112")})}), "Unknown", std::nullopt},  // one child only
        {seq({seq({oid("1.2.840.113549.1.1.1")}), tlv(0x04, {0x00, 0x30, 0x00})}), "RSA", std::nullopt},
        {seq({seq({oid("1.2.840.113549.1.1.1")}), tlv(0x03, {0x00})}), "RSA", std::nullopt},
        {seq({seq({oid("1.2.840.113549.1.1.1")}), tlv(0x03, {0x00, 0x02, 0x00})}), "RSA", std::nullopt},
        {seq({seq({oid("1.2.840.113549.1.1.1")}), tlv(0x03, {0x00, 0x30, 0x00})}), "RSA", std::nullopt},
        {seq({seq({oid("1.2.840.113549.1.1.1")}), tlv(0x03, {0x00, 0x30, 0x03, 0x02, 0x01, 0x00})}), "RSA",
         std::nullopt},
        {seq({seq({oid("1.2.840.113549.1.1.1")}), tlv(0x03, {0x00, 0x30, 0x03, 0x02, 0x01, 0x01})}), "RSA", 1},
    };
    for (const auto& [key, algorithm, bits] : cases) {
        CertificateParts parts;
        parts.publicKey = key;
        const CertificateInfo info = decodedOK(parts.der());
        EXPECT_EQ(info.publicKeyAlgorithm, algorithm);
        EXPECT_EQ(info.publicKeyBits, bits) << algorithm;
    }
    // A broken RSAPublicKey inside the BIT STRING fails the whole decode.
    CertificateParts broken;
    // The inner SEQUENCE announces 5 bytes but only one follows. Unlike a key of an unexpected
    // shape, which merely loses its size, a broken length ends the decode with an error.
    broken.publicKey = seq({seq({oid("1.2.840.113549.1.1.1")}), tlv(0x03, {0x00, 0x30, 0x05, 0x02})});
    EXPECT_EQ(decoded(broken.der()).error().message, "DER length exceeds the data");
}

TEST(CertificateDecoder, Refusals) {
    // Builds a default certificate, applies one change and returns its DER, so the refusal comes
    // from that change and not from the rest.
    const auto with = [](auto change) {
        CertificateParts parts;
        change(parts);
        return parts.der();
    };
    // The first rows go from the outside in: no data, wrong outer tag, a length of 5 with only 2
    // bytes behind it, then wrong child count or tags. In the longer truncated case five elements
    // follow the version where six are needed: serial, signature algorithm, issuer, validity,
    // subject and public key.
    const std::pair<Bytes, std::string_view> cases[] = {
        {{}, "Truncated DER data"},
        {{0x31, 0x00}, "Not a DER certificate (expected a SEQUENCE)"},
        {{0x30, 0x05, 0x30, 0x00}, "DER length exceeds the data"},
        {seq({seq({}), seq({})}), "Not an X.509 certificate"},
        {seq({tlv(0x31, {}), seq({}), tlv(0x03, {})}), "Not an X.509 certificate"},
        {seq({seq({}), seq({}), tlv(0x03, {})}), "Truncated TBSCertificate"},
        {seq({seq({tlv(0xA0, tlv(0x02, {0x02})), tlv(0x02, {1}), seq({}), seq({}), seq({}), seq({})}), seq({}),
              tlv(0x03, {})}),
         "Truncated TBSCertificate"},
        {with([](CertificateParts& p) {
             // Validity must hold exactly two times; three are refused, and so is the single one
             // in the next case.
             p.validity = seq({text(0x17, "250101000000Z"), text(0x17, "260101000000Z"), text(0x17, "270101000000Z")});
         }),
         "Bad validity"},
        {with([](CertificateParts& p) { p.validity = seq({text(0x17, "250101000000Z")}); }), "Bad validity"},
        {with([](CertificateParts& p) { p.validity = seq({text(0x17, "250101Z"), text(0x17, "260101000000Z")}); }),
         "Bad UTCTime"},
        {with([](CertificateParts& p) {
             // The first time is valid, so the error comes from the second. It has only ten
             // digits, and the message quotes it without its final Z.
             p.validity = seq({text(0x18, "20250101000000Z"), text(0x18, "2026010100Z")});
         }),
         "Bad certificate time \u201C2026010100\u201D"},
        {with([](CertificateParts& p) {
             // Month 13 has the right number of digits but is no calendar date, so it gets the
             // message without the quoted text.
             p.validity = seq({text(0x18, "20251301000000Z"), text(0x18, "20260101000000Z")});
         }),
         "Bad certificate time"},
        {with([](CertificateParts& p) { p.issuer = tlv(0x30, {0x31, 0x04, 0x30, 0x01}); }),
         "DER length exceeds the data"},
        {with([](CertificateParts& p) { p.signatureAlgorithm = tlv(0x30, {0x06}); }), "Truncated DER data"},
    };
    for (const auto& [der, message] : cases) {
        const auto info = decoded(der);
        // Ends the test when a decode unexpectedly succeeds, since error() is read right after.
        ASSERT_FALSE(info.has_value()) << message;
        EXPECT_EQ(info.error().message, message);
    }
}

TEST(CertificateDecoder, ValidityReadsBothTimeForms) {
    CertificateParts parts;
    // UTCTime has a two-digit year, and 49 is the last one that counts as 20xx. Fractions of a
    // second in the other form are cut off, not rounded: 12:00:00.999 stays 12:00:00. The start
    // lies after the end here, and the decoder accepts that.
    parts.validity = seq({text(0x17, "491231235959Z"), text(0x18, "20240229120000.999Z")});
    const CertificateInfo info = decodedOK(parts.der());
    EXPECT_EQ(date(info.notBefore), "2049-12-31T23:59:59Z");
    EXPECT_EQ(date(info.notAfter), "2024-02-29T12:00:00Z");
}

TEST(CertificateDecoder, Tables) {
    // The table sizes are pinned, so adding a name or a curve means changing the number here too.
    EXPECT_EQ(CertificateTool::oidNames().size(), 43u);
    EXPECT_EQ(CertificateTool::oidName("0.9.2342.19200300.100.1.25"), "DC");
    EXPECT_EQ(CertificateTool::oidName("2.5.29.37.0"), "Any");
    // An OID without an entry comes back unchanged, which is how unknown attributes and algorithms
    // keep a readable label.
    EXPECT_EQ(CertificateTool::oidName("1.2.3.4"), "1.2.3.4");
    EXPECT_EQ(CertificateTool::curveBits().size(), 4u);
    // Digits are upper case, each byte takes two of them, and the separator stands only between
    // bytes, so empty input gives an empty string.
    EXPECT_EQ(CertificateTool::hexString(Bytes{0x0A, 0xFF, 0x00}, ":"), "0A:FF:00");
    EXPECT_EQ(CertificateTool::hexString(Bytes{}, ":"), "");
}

}  // namespace
}  // namespace tinkerdesk
