#include <gtest/gtest.h>

#include "TinkerdeskKit/Certificates/DERBuilder.h"
#include "TinkerdeskKit/Certificates/JWTAlgorithm.h"
#include "TinkerdeskKit/Certificates/JWTKey.h"

using namespace tinkerdesk;

TEST(JWTAlgorithm, RawValuesAreExact) {
    ASSERT_EQ(allJWTAlgorithms.size(), 13u);
    for (const JWTAlgorithm algorithm : allJWTAlgorithms)
        EXPECT_EQ(jwtAlgorithmFromRawValue(rawValue(algorithm)), algorithm) << rawValue(algorithm);
    EXPECT_EQ(jwtAlgorithmFromRawValue("EdDSA"), JWTAlgorithm::edDSA);
    for (const char* name : {"hs256", "none", "None", "ES256K", "", "RS256 ", "eddsa"})
        EXPECT_FALSE(jwtAlgorithmFromRawValue(name)) << name;
    EXPECT_EQ(ecCurveFromRawValue("P-384"), ECCurve::p384);
    EXPECT_FALSE(ecCurveFromRawValue("p-256"));
    EXPECT_EQ(ecCurveFromOID("1.3.132.0.35"), ECCurve::p521);
    EXPECT_FALSE(ecCurveFromOID("1.3.132.0.10"));  // secp256k1
}

TEST(JWTAlgorithm, Attributes) {
    struct Row {
        JWTAlgorithm algorithm;
        JWTAlgorithmFamily family;
        HashAlgorithm hash;
        std::optional<ECCurve> curve;
        std::string_view description;
    };
    const Row rows[] = {
        {JWTAlgorithm::hs384, JWTAlgorithmFamily::hmac, HashAlgorithm::sha384, std::nullopt, "Shared secret"},
        {JWTAlgorithm::rs512, JWTAlgorithmFamily::rsa, HashAlgorithm::sha512, std::nullopt,
         "RSA key (PEM, certificate or JWK)"},
        {JWTAlgorithm::ps256, JWTAlgorithmFamily::rsaPSS, HashAlgorithm::sha256, std::nullopt,
         "RSA key (PEM, certificate or JWK)"},
        {JWTAlgorithm::es256, JWTAlgorithmFamily::ecdsa, HashAlgorithm::sha256, ECCurve::p256,
         "P-256 key (PEM, certificate or JWK)"},
        {JWTAlgorithm::es512, JWTAlgorithmFamily::ecdsa, HashAlgorithm::sha512, ECCurve::p521,
         "P-521 key (PEM, certificate or JWK)"},
        {JWTAlgorithm::edDSA, JWTAlgorithmFamily::eddsa, HashAlgorithm::sha512, std::nullopt,
         "Ed25519 key (PEM or JWK)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(rawValue(row.algorithm));
        EXPECT_EQ(family(row.algorithm), row.family);
        EXPECT_EQ(hash(row.algorithm), row.hash);
        EXPECT_EQ(curve(row.algorithm), row.curve);
        EXPECT_EQ(keyDescription(row.algorithm), row.description);
        EXPECT_EQ(usesSecret(row.algorithm), row.family == JWTAlgorithmFamily::hmac);
    }
    EXPECT_EQ(uncompressedPointLength(ECCurve::p256), 65u);
    EXPECT_EQ(uncompressedPointLength(ECCurve::p384), 97u);
    EXPECT_EQ(uncompressedPointLength(ECCurve::p521), 133u);
}

namespace {

// A PKCS #1 public key whose modulus has the given content bytes.
Bytes rsaPublicDER(const Bytes& modulus) {
    Bytes integer{0x02};
    const Bytes length = derLengthBytes(modulus.size());
    integer.insert(integer.end(), length.begin(), length.end());
    integer.insert(integer.end(), modulus.begin(), modulus.end());
    return derSequence({integer, derIntegerBytes(Bytes{0x01, 0x00, 0x01})});
}

}  // namespace

TEST(JWTKey, Summaries) {
    Bytes modulus2048(257, 0x11);
    modulus2048[0] = 0x00;
    modulus2048[1] = 0xC0;
    Bytes modulus2047(256, 0x11);
    modulus2047[0] = 0x40;
    const Bytes privateDER = derSequence({derIntegerBytes({}), derIntegerBytes(Bytes(256, 0xFF)),
                                          derIntegerBytes(Bytes{0x03})});
    const std::pair<JWTKey, std::string_view> rows[] = {
        {JWTKey::rsaPublic(rsaPublicDER(modulus2048)), "RSA 2048-bit public key"},
        {JWTKey::rsaPublic(rsaPublicDER(modulus2047)), "RSA 2047-bit public key"},
        {JWTKey::rsaPrivate(privateDER), "RSA 2048-bit private key"},
        {JWTKey::rsaPublic(rsaPublicDER(Bytes(4, 0x00))), "RSA public key"},         // all zero
        {JWTKey::rsaPublic(Bytes{0x01, 0x02, 0x03}), "RSA public key"},              // not DER
        {JWTKey::rsaPublic(derSequence({derSequence({})})), "RSA public key"},       // not an INTEGER
        {JWTKey::rsaPrivate(derSequence({derIntegerBytes({})})), "RSA private key"},  // no modulus
        {JWTKey::ecPublic(ECCurve::p256, Bytes(65, 4)), "P-256 public key"},
        {JWTKey::ecPrivate(ECCurve::p521, Bytes(66, 1)), "P-521 private key"},
        {JWTKey::ed25519Public(Bytes(32, 0)), "Ed25519 public key"},
        {JWTKey::ed25519Private(Bytes(32, 0)), "Ed25519 private key"},
        {JWTKey::symmetric(Bytes(32, 0)), "256-bit secret"},
        {JWTKey::symmetric({}), "0-bit secret"},
    };
    for (const auto& [key, summary] : rows) EXPECT_EQ(key.summary(), summary);
}

TEST(JWTKey, PrivateAndEquality) {
    EXPECT_TRUE(JWTKey::symmetric({}).isPrivate());
    EXPECT_TRUE(JWTKey::ecPrivate(ECCurve::p256, {}).isPrivate());
    EXPECT_FALSE(JWTKey::ed25519Public({}).isPrivate());
    EXPECT_FALSE(JWTKey::rsaPublic({}).isPrivate());
    EXPECT_EQ(JWTKey::ecPublic(ECCurve::p256, {4}), JWTKey::ecPublic(ECCurve::p256, {4}));
    EXPECT_NE(JWTKey::ecPublic(ECCurve::p256, {4}), JWTKey::ecPublic(ECCurve::p384, {4}));
    EXPECT_NE(JWTKey::ed25519Public({1}), JWTKey::ed25519Private({1}));
}

TEST(JWTKey, Incompatibility) {
    const JWTKey p256 = JWTKey::ecPublic(ECCurve::p256, Bytes(65, 4));
    const JWTKey p384 = JWTKey::ecPrivate(ECCurve::p384, Bytes(48, 1));
    const JWTKey secret = JWTKey::symmetric(Bytes(32, 0));
    const JWTKey rsa = JWTKey::rsaPublic({0x30, 0x00});
    const JWTKey ed = JWTKey::ed25519Public(Bytes(32, 0));
    struct Row {
        const JWTKey& key;
        JWTAlgorithm algorithm;
        std::optional<std::string_view> message;
    };
    const Row rows[] = {
        {p384, JWTAlgorithm::es256, "ES256 needs a P-256 key, but this is a P-384 key."},
        {p256, JWTAlgorithm::es512, "ES512 needs a P-521 key, but this is a P-256 key."},
        {p256, JWTAlgorithm::es256, std::nullopt},
        {secret, JWTAlgorithm::es384,
         "ES384 needs a P-384 key, but this is a key of another type (256-bit secret)."},
        {secret, JWTAlgorithm::rs256, "RS256 needs an RSA key, but this is a key of another type (256-bit secret)."},
        {p256, JWTAlgorithm::hs256,
         "HS256 needs a shared secret, but this is a key of another type (P-256 public key)."},
        {ed, JWTAlgorithm::ps384, "PS384 needs an RSA key, but this is a key of another type (Ed25519 public key)."},
        {rsa, JWTAlgorithm::edDSA,
         "EdDSA needs an Ed25519 key, but this is a key of another type (RSA public key)."},
        {rsa, JWTAlgorithm::ps512, std::nullopt},
        {rsa, JWTAlgorithm::rs384, std::nullopt},
        {secret, JWTAlgorithm::hs512, std::nullopt},
        {ed, JWTAlgorithm::edDSA, std::nullopt},
        {JWTKey::ed25519Private(Bytes(32, 0)), JWTAlgorithm::edDSA, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key.summary() + " / " + std::string(rawValue(row.algorithm)));
        const auto message = row.key.incompatibility(row.algorithm);
        EXPECT_EQ(message.has_value(), row.message.has_value());
        if (message && row.message) {
            EXPECT_EQ(*message, *row.message);
        }
    }
}

TEST(DERBuilder, Bytes) {
    const std::pair<std::size_t, Bytes> lengths[] = {
        {0, {0x00}},         {127, {0x7F}},           {128, {0x81, 0x80}},
        {200, {0x81, 0xC8}}, {300, {0x82, 0x01, 0x2C}}, {65536, {0x83, 0x01, 0x00, 0x00}},
    };
    for (const auto& [length, bytes] : lengths) EXPECT_EQ(derLengthBytes(length), bytes) << length;

    const std::pair<Bytes, Bytes> integers[] = {
        {{}, {0x02, 0x01, 0x00}},
        {{0x00, 0x00}, {0x02, 0x01, 0x00}},
        {{0x00, 0x80}, {0x02, 0x02, 0x00, 0x80}},
        {{0x7F}, {0x02, 0x01, 0x7F}},
        {{0x00, 0x00, 0x01, 0x00}, {0x02, 0x02, 0x01, 0x00}},
        {{0x01, 0x00, 0x01}, {0x02, 0x03, 0x01, 0x00, 0x01}},
    };
    for (const auto& [magnitude, bytes] : integers) EXPECT_EQ(derIntegerBytes(magnitude), bytes);

    EXPECT_EQ(derSequence({}), (Bytes{0x30, 0x00}));
    EXPECT_EQ(derSequence({{0x02, 0x01, 0x00}, {0x05, 0x00}}), (Bytes{0x30, 0x05, 0x02, 0x01, 0x00, 0x05, 0x00}));
    // A 256-byte magnitude with its high bit set: 257 content bytes, two length bytes.
    const Bytes big = derIntegerBytes(Bytes(256, 0xFF));
    EXPECT_EQ(Bytes(big.begin(), big.begin() + 5), (Bytes{0x02, 0x82, 0x01, 0x01, 0x00}));
    EXPECT_EQ(big.size(), 4u + 257u);
    const Bytes sequence = derSequence({big});
    EXPECT_EQ(Bytes(sequence.begin(), sequence.begin() + 4), (Bytes{0x30, 0x82, 0x01, 0x05}));
}
