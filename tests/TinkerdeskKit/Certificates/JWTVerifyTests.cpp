#include <gtest/gtest.h>

#include "JWTTestSupport.h"
#include "TinkerdeskKit/Certificates/JWTKeyParser.h"
#include "TinkerdeskKit/Certificates/JWTTool.h"
#include "TinkerdeskKit/Encoding/HashTool.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

namespace {

std::string segment(std::string_view text) { return Base64Tool::encode(text, true, false); }
std::string segment(ByteView bytes) { return Base64Tool::encode(bytes, true, false); }

const std::string secret32 = "0123456789abcdef0123456789abcdef";

std::string signed_(JWTAlgorithm algorithm, std::string_view key, std::string_view header = R"({"typ":"JWT"})",
                    std::string_view payload = R"({"sub":"1234567890","iat":1516239022})",
                    SecretEncoding encoding = SecretEncoding::utf8) {
    auto token = JWTTool::sign(header, payload, algorithm, key, encoding);
    EXPECT_TRUE(token.has_value()) << rawValue(algorithm) << ": " << (token ? "" : token.error().message);
    return token ? *token : std::string();
}

// A token signed by hand with HMAC over whatever bytes the caller picks as the secret.
std::string hmacToken(std::string_view header, std::string_view payload, ByteView secret,
                      HashAlgorithm hash = HashAlgorithm::sha256) {
    const std::string input = segment(header) + "." + segment(payload);
    return input + "." + segment(ByteView(*HashTool::hmac(secret, bytesOf(input), hash)));
}

JWTVerification verified(std::string_view token, std::string_view key, SecretEncoding encoding = SecretEncoding::utf8) {
    return JWTTool::verify(token, key, encoding);
}

struct AlgorithmKeys {
    JWTAlgorithm algorithm;
    std::string signingKey;    // fixture name, or the secret's text for HMAC
    std::string verifyingKey;
    std::string summary;       // what verified it
};

std::vector<AlgorithmKeys> everyAlgorithm() {
    const std::string secret = jwtFixture("hmac-secret.txt");
    return {
        {JWTAlgorithm::hs256, secret, secret, "376-bit secret"},
        {JWTAlgorithm::hs384, secret, secret, "376-bit secret"},
        {JWTAlgorithm::hs512, secret, secret, "376-bit secret"},
        {JWTAlgorithm::rs256, jwtFixture("rsa2048-pkcs8.pem"), jwtFixture("rsa2048-spki.pem"), "RSA 2048-bit public key"},
        {JWTAlgorithm::rs384, jwtFixture("rsa2048-pkcs1.pem"), jwtFixture("rsa2048-cert.pem"), "RSA 2048-bit public key"},
        {JWTAlgorithm::rs512, jwtFixture("rsa2048.jwk"), jwtFixture("rsa2048-public.jwk"), "RSA 2048-bit public key"},
        {JWTAlgorithm::ps256, jwtFixture("rsa2048-pkcs8.pem"), jwtFixture("rsa2048-pkcs1-public.pem"),
         "RSA 2048-bit public key"},
        {JWTAlgorithm::ps384, jwtFixture("rsa2048.jwk"), jwtFixture("rsa2048-spki.pem"), "RSA 2048-bit public key"},
        {JWTAlgorithm::ps512, jwtFixture("rsa2048-pkcs1.pem"), jwtFixture("rsa2048-spki.pem"), "RSA 2048-bit public key"},
        {JWTAlgorithm::es256, jwtFixture("p256-sec1.pem"), jwtFixture("p256-cert.pem"), "P-256 public key"},
        {JWTAlgorithm::es384, jwtFixture("p384.jwk"), jwtFixture("p384-spki.pem"), "P-384 public key"},
        {JWTAlgorithm::es512, jwtFixture("p521-pkcs8.pem"), jwtFixture("p521-public.jwk"), "P-521 public key"},
        {JWTAlgorithm::edDSA, jwtFixture("ed25519-pkcs8.pem"), jwtFixture("ed25519-public.jwk"), "Ed25519 public key"},
    };
}

std::string tampered(std::string token) {
    // Flip one payload character: the signature no longer matches.
    const std::size_t dot = token.find('.');
    token[dot + 2] = token[dot + 2] == 'A' ? 'B' : 'A';
    return token;
}

}  // namespace

TEST(JWTVerify, EveryAlgorithmSignsAndVerifies) {
    const std::size_t signatureLength[] = {32, 48, 64, 256, 256, 256, 256, 256, 256, 64, 96, 132, 64};
    std::size_t index = 0;
    for (const AlgorithmKeys& row : everyAlgorithm()) {
        SCOPED_TRACE(rawValue(row.algorithm));
        const std::string token = signed_(row.algorithm, row.signingKey);
        const auto signatureBytes = Base64Tool::decodeData(token.substr(token.rfind('.') + 1));
        ASSERT_TRUE(signatureBytes.has_value());
        EXPECT_EQ(signatureBytes->size(), signatureLength[index++]);
        EXPECT_EQ(verified(token, row.verifyingKey), JWTVerification::verified(row.summary));
        EXPECT_EQ(verified(tampered(token), row.verifyingKey), JWTVerification::invalidSignature());
        // The private key verifies as its public half does.
        EXPECT_TRUE(verified(token, row.signingKey).isVerified());
    }
}

TEST(JWTVerify, Outcomes) {
    const std::string hs256 = signed_(JWTAlgorithm::hs256, secret32);
    const std::string es256 = signed_(JWTAlgorithm::es256, jwtFixture("p256-pkcs8.pem"));
    const std::string rs256 = signed_(JWTAlgorithm::rs256, jwtFixture("rsa2048-pkcs8.pem"));
    const std::string payload = segment(R"({"sub":"x"})");
    const auto headerOnly = [&](std::string_view header) { return segment(header) + "." + payload + ".c2ln"; };

    // DER-encode an ES256 signature: the same r and s, in the form JOSE does not use.
    const Bytes raw = *Base64Tool::decodeData(es256.substr(es256.rfind('.') + 1));
    const auto integer = [](ByteView half) {
        Bytes out{0x02, static_cast<Byte>(half.size() + ((half[0] & 0x80) ? 1 : 0))};
        if (half[0] & 0x80) out.push_back(0);
        out.insert(out.end(), half.begin(), half.end());
        return out;
    };
    Bytes der = integer(ByteView(raw).first(32));
    const Bytes s = integer(ByteView(raw).subspan(32));
    der.insert(der.end(), s.begin(), s.end());
    der.insert(der.begin(), {0x30, static_cast<Byte>(der.size())});
    const std::string es256DER = es256.substr(0, es256.rfind('.') + 1) + segment(ByteView(der));

    std::string multiline = hs256;
    multiline.insert(multiline.find('.') + 5, "\n  ");

    const std::string set = R"({"keys":[{"kid":"one",)" + jwtFixture("p384-public.jwk").substr(1) + R"(,{"kid":"two",)" +
                            jwtFixture("p256-public.jwk").substr(1) + "]}";
    const std::string es256Kid = signed_(JWTAlgorithm::es256, jwtFixture("p256.jwk"), R"({"kid":"two"})");

    struct Row {
        std::string name;
        std::string token;
        std::string key;
        SecretEncoding encoding;
        JWTVerification expected;
    };
    const Row rows[] = {
        {"alg none", headerOnly(R"({"alg":"none"})"), "", SecretEncoding::utf8, JWTVerification::algNone()},
        {"alg NoNe", headerOnly(R"({"alg":"NoNe"})"), secret32, SecretEncoding::utf8, JWTVerification::algNone()},
        {"no alg", headerOnly(R"({"typ":"JWT"})"), secret32, SecretEncoding::utf8,
         JWTVerification::unsupportedAlgorithm("missing alg")},
        {"alg not a string", headerOnly(R"({"alg":256})"), secret32, SecretEncoding::utf8,
         JWTVerification::unsupportedAlgorithm("missing alg")},
        {"header an array", headerOnly(R"(["HS256"])"), secret32, SecretEncoding::utf8,
         JWTVerification::unsupportedAlgorithm("missing alg")},
        {"lower-case alg", headerOnly(R"({"alg":"hs256"})"), secret32, SecretEncoding::utf8,
         JWTVerification::unsupportedAlgorithm("hs256")},
        {"unknown alg", headerOnly(R"({"alg":"ES256K"})"), secret32, SecretEncoding::utf8,
         JWTVerification::unsupportedAlgorithm("ES256K")},
        {"empty key", hs256, "", SecretEncoding::utf8, JWTVerification::missingKey()},
        {"blank key, bad signature", hs256.substr(0, hs256.rfind('.') + 1) + "!!!", " \n ", SecretEncoding::utf8,
         JWTVerification::missingKey()},
        {"bad signature Base64", hs256.substr(0, hs256.rfind('.') + 1) + "!!!", secret32, SecretEncoding::utf8,
         JWTVerification::invalidSignature()},
        {"empty signature", hs256.substr(0, hs256.rfind('.') + 1), secret32, SecretEncoding::utf8,
         JWTVerification::invalidSignature()},
        {"HS256", hs256, secret32, SecretEncoding::utf8, JWTVerification::verified("256-bit secret")},
        {"Bearer", "Bearer " + hs256 + " ", secret32, SecretEncoding::utf8, JWTVerification::verified("256-bit secret")},
        {"line breaks in the token", multiline, secret32, SecretEncoding::utf8, JWTVerification::invalidSignature()},
        {"trailing space is part of the secret", hs256, secret32 + " ", SecretEncoding::utf8,
         JWTVerification::invalidSignature()},
        {"hex secret", signed_(JWTAlgorithm::hs256, "deadbeef", "{}", "{}", SecretEncoding::hex), " 0xDE:AD be ef\n",
         SecretEncoding::hex, JWTVerification::verified("32-bit secret")},
        {"bad hex", hs256, "abc", SecretEncoding::hex,
         JWTVerification::keyError("The key is not valid hex (an even number of 0-9 / a-f digits).")},
        {"bad Base64", hs256, "a", SecretEncoding::base64, JWTVerification::keyError("The key is not valid Base64.")},
        {"oct JWK whatever the encoding", hs256, R"({"kty":"oct","k":")" + segment(secret32) + "\"}",
         SecretEncoding::hex, JWTVerification::verified("256-bit secret")},
        {"malformed JWK is the secret's text", hmacToken(R"({"alg":"HS256"})", "{}", bytesOf("{not json")),
         "{not json", SecretEncoding::utf8, JWTVerification::verified("72-bit secret")},
        {"not a token", "abc", secret32, SecretEncoding::utf8, JWTVerification::invalidSignature()},
        {"header not Base64", "!." + payload + ".x", secret32, SecretEncoding::utf8, JWTVerification::invalidSignature()},
        {"ES256 DER signature", es256DER, jwtFixture("p256-spki.pem"), SecretEncoding::utf8,
         JWTVerification::invalidSignature()},
        {"ES256 with a P-384 key", es256, jwtFixture("p384-spki.pem"), SecretEncoding::utf8,
         JWTVerification::keyError("ES256 needs a P-256 key, but this is a P-384 key.")},
        {"ES256 with an RSA key", es256, jwtFixture("rsa2048-spki.pem"), SecretEncoding::utf8,
         JWTVerification::keyError("ES256 needs a P-256 key, but this is a key of another type (RSA 2048-bit public key).")},
        {"RS256 with the private key", rs256, jwtFixture("rsa2048-pkcs1.pem"), SecretEncoding::utf8,
         JWTVerification::verified("RSA 2048-bit private key")},
        {"RS256 with a secret", rs256, "secret", SecretEncoding::utf8,
         JWTVerification::keyError("Not a key. Paste a PEM public key, certificate, private key or JWK.")},
        {"RS256 with an oct JWK", rs256, R"({"kty":"oct","k":"AAAA"})", SecretEncoding::utf8,
         JWTVerification::keyError("RS256 needs an RSA key, but this is a key of another type (24-bit secret).")},
        {"JWK Set by kid", es256Kid, set, SecretEncoding::utf8, JWTVerification::verified("P-256 public key")},
        {"JWK Set, first key", es256, set, SecretEncoding::utf8,
         JWTVerification::keyError("ES256 needs a P-256 key, but this is a P-384 key.")},
        {"PS512 with a 1024-bit key", headerOnly(R"({"alg":"PS512"})"),
         jwtFixture("rsa1024-pkcs1.pem"), SecretEncoding::utf8, JWTVerification::keyError("This RSA key can't verify PS512.")},
    };
    for (const Row& row : rows) EXPECT_EQ(verified(row.token, row.key, row.encoding), row.expected) << row.name;
}

TEST(JWTVerify, PlatformRefusals) {
    const std::string rs256 = signed_(JWTAlgorithm::rs256, jwtFixture("rsa2048-pkcs8.pem"));
    // Any SEQUENCE passes the parser as a PKCS #1 key; the platform refuses it.
    const JWTVerification rejected = verified(rs256, "-----BEGIN RSA PUBLIC KEY-----\nMAA=\n-----END RSA PUBLIC KEY-----");
    ASSERT_EQ(rejected.kind(), JWTVerification::Kind::keyError);
    EXPECT_TRUE(rejected.text().starts_with("The RSA key was rejected: ")) << rejected.text();
    EXPECT_GT(rejected.text().size(), std::string_view("The RSA key was rejected: ").size());

    const auto signedWith = JWTTool::sign("{}", "{}", JWTAlgorithm::rs256,
                                          "-----BEGIN RSA PRIVATE KEY-----\nMAA=\n-----END RSA PRIVATE KEY-----",
                                          SecretEncoding::utf8);
    ASSERT_FALSE(signedWith.has_value());
    EXPECT_TRUE(signedWith.error().message.starts_with("The RSA key was rejected: ")) << signedWith.error().message;

    // A point off the curve is refused by the platform, with its reason.
    const std::string es256 = signed_(JWTAlgorithm::es256, jwtFixture("p256-pkcs8.pem"));
    const std::string offCurve = R"({"kty":"EC","crv":"P-256","x":")" + segment(ByteView(Bytes(32, 1))) + R"(","y":")" +
                                 segment(ByteView(Bytes(32, 2))) + "\"}";
    const JWTVerification refused = verified(es256, offCurve);
    ASSERT_EQ(refused.kind(), JWTVerification::Kind::keyError);
    EXPECT_FALSE(refused.text().empty());
    // A zero scalar names no key.
    const std::string zero = R"({"kty":"EC","crv":"P-256","x":"AA","y":"AA","d":")" + segment(ByteView(Bytes(32, 0))) + "\"}";
    const auto zeroSigned = JWTTool::sign("{}", "{}", JWTAlgorithm::es256, zero, SecretEncoding::utf8);
    ASSERT_FALSE(zeroSigned.has_value());
    EXPECT_FALSE(zeroSigned.error().message.empty());
}

TEST(JWTVerify, SignatureChecksOfTheWrongKind) {
    const Bytes input = toBytes("a.b");
    const std::pair<JWTAlgorithm, JWTKey> rows[] = {
        {JWTAlgorithm::hs256, JWTKey::symmetric({})},
        {JWTAlgorithm::es384, JWTKey::ecPublic(ECCurve::p256, Bytes(65, 4))},
        {JWTAlgorithm::edDSA, JWTKey::symmetric({})},
        {JWTAlgorithm::rs256, JWTKey::ed25519Public(Bytes(32, 0))},
    };
    const char* messages[] = {"HMAC is verified without a key object.", "ES384 needs a P-384 key.",
                              "EdDSA needs an Ed25519 key.", "This algorithm needs an RSA key."};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto result = JWTTool::verifySignature(rows[i].first, rows[i].second, input, {});
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().message, messages[i]);
    }
    const auto unsignable = JWTTool::signature(JWTAlgorithm::es256, JWTKey::ecPublic(ECCurve::p256, Bytes(65, 4)), input);
    ASSERT_FALSE(unsignable.has_value());
    EXPECT_EQ(unsignable.error().message, "Signing ES256 needs a matching private key.");
}

TEST(JWTSign, Messages) {
    struct Row {
        std::string header;
        std::string payload;
        JWTAlgorithm algorithm;
        std::string key;
        SecretEncoding encoding;
        std::string message;
    };
    const Row rows[] = {
        {"nope", "{}", JWTAlgorithm::hs256, "", SecretEncoding::utf8, "The header is not valid JSON."},
        {"[]", "nope", JWTAlgorithm::hs256, "", SecretEncoding::utf8, "The header must be a JSON object."},
        {"{}", "{", JWTAlgorithm::hs256, "", SecretEncoding::utf8,
         "The payload is not valid JSON: Unterminated object, expected '}' at line 1, column 2."},
        {"{}", "[1]", JWTAlgorithm::hs256, "", SecretEncoding::utf8, "The payload must be a JSON object (the claims)."},
        {"{}", "{}", JWTAlgorithm::hs512, " \n", SecretEncoding::utf8, "Enter a secret to sign with."},
        {"{}", "{}", JWTAlgorithm::edDSA, "", SecretEncoding::utf8, "Paste a private key to sign with."},
        {"{}", "{}", JWTAlgorithm::hs256, "a", SecretEncoding::base64, "The key is not valid Base64."},
        {"{}", "{}", JWTAlgorithm::rs256, "secret", SecretEncoding::utf8,
         "Not a key. Paste a PEM public key, certificate, private key or JWK."},
        {"{}", "{}", JWTAlgorithm::es256, jwtFixture("p256-spki.pem"), SecretEncoding::utf8,
         "Signing needs a private key; this is a P-256 public key."},
        {"{}", "{}", JWTAlgorithm::rs256, jwtFixture("rsa2048-cert.pem"), SecretEncoding::utf8,
         "Signing needs a private key; this is a RSA 2048-bit public key."},
        {"{}", "{}", JWTAlgorithm::es256, jwtFixture("p384.jwk"), SecretEncoding::utf8,
         "ES256 needs a P-256 key, but this is a P-384 key."},
        {"{}", "{}", JWTAlgorithm::edDSA, jwtFixture("p256.jwk"), SecretEncoding::utf8,
         "EdDSA needs an Ed25519 key, but this is a key of another type (P-256 private key)."},
        {"{}", "{}", JWTAlgorithm::rs256, R"({"kty":"oct","k":"AAAA"})", SecretEncoding::utf8,
         "RS256 needs an RSA key, but this is a key of another type (24-bit secret)."},
        {"{}", "{}", JWTAlgorithm::ps512, jwtFixture("rsa1024-pkcs1.pem"), SecretEncoding::utf8,
         "This RSA key can't sign PS512."},
        {"{}", "{}", JWTAlgorithm::rs384, jwtFixture("rsa512-pkcs1.pem"), SecretEncoding::utf8,
         "This RSA key can't sign RS384."},
    };
    for (const Row& row : rows) {
        const auto token = JWTTool::sign(row.header, row.payload, row.algorithm, row.key, row.encoding);
        ASSERT_FALSE(token.has_value()) << row.message;
        EXPECT_EQ(token.error().message, row.message);
    }
    // Room enough with a shorter hash.
    EXPECT_TRUE(verified(signed_(JWTAlgorithm::ps256, jwtFixture("rsa1024-pkcs1.pem")), jwtFixture("rsa1024-pkcs1.pem"))
                    .isVerified());
    EXPECT_TRUE(verified(signed_(JWTAlgorithm::rs256, jwtFixture("rsa512-pkcs1.pem")), jwtFixture("rsa512-pkcs1.pem"))
                    .isVerified());
}

TEST(JWTSign, HeaderAndPayload) {
    const auto header = [](const std::string& token) {
        return *Base64Tool::decode(std::string_view(token).substr(0, token.find('.')));
    };
    EXPECT_EQ(header(signed_(JWTAlgorithm::hs256, "k", "{}")), R"({"alg":"HS256"})");
    EXPECT_EQ(header(signed_(JWTAlgorithm::hs384, "k", R"({ "typ" : "JWT", "alg": "RS256", "alg": "x" })")),
              R"({"typ":"JWT","alg":"HS384","alg":"x"})");
    const std::string token = signed_(JWTAlgorithm::edDSA, jwtFixture("ed25519.jwk"), "{}",
                                      "{\n  \"n\": 1.50,\n  \"big\": 12345678901234567890, \"s\": \"\u00e9\"\n}");
    const std::size_t dot = token.find('.');
    EXPECT_EQ(*Base64Tool::decode(std::string_view(token).substr(dot + 1, token.rfind('.') - dot - 1)),
              "{\"n\":1.50,\"big\":12345678901234567890,\"s\":\"\u00e9\"}");
    EXPECT_EQ(token.find('='), std::string::npos);
    EXPECT_EQ(token.find('+'), std::string::npos);
    EXPECT_EQ(token.find('/'), std::string::npos);
    // Ed25519 and PKCS #1 v1.5 are deterministic: signing twice gives the same token.
    EXPECT_EQ(signed_(JWTAlgorithm::edDSA, jwtFixture("ed25519-pkcs8.pem")),
              signed_(JWTAlgorithm::edDSA, jwtFixture("ed25519-pkcs8.pem")));
}

// A token forged with HS256 over the text of the issuer's public key must
// never verify with that key pasted in, and nothing may be signed that way.
TEST(JWTVerify, AlgorithmConfusionIsRefused) {
    struct Row {
        std::string key;
        std::string message;
    };
    const std::string tail = ", but this is a key of another type (";
    const Row rows[] = {
        {jwtFixture("rsa2048-spki.pem"), "HS256 needs a shared secret" + tail + "RSA 2048-bit public key)."},
        {jwtFixture("rsa2048-cert.pem"), "HS256 needs a shared secret" + tail + "RSA 2048-bit public key)."},
        {jwtFixture("p256-spki.pem"), "HS256 needs a shared secret" + tail + "P-256 public key)."},
        {jwtFixture("ed25519-spki.pem"), "HS256 needs a shared secret" + tail + "Ed25519 public key)."},
        {jwtFixture("p256-public.jwk"), "HS256 needs a shared secret" + tail + "P-256 public key)."},
        {jwtFixture("rsa2048-public.jwk"), "HS256 needs a shared secret" + tail + "RSA 2048-bit public key)."},
        {jwtFixture("rsa2048-pkcs1.pem"), "HS256 needs a shared secret" + tail + "RSA 2048-bit private key)."},
        // PEM the parser cannot read is no secret either.
        {"-----BEGIN ENCRYPTED PRIVATE KEY-----\nMAA=\n-----END ENCRYPTED PRIVATE KEY-----\n",
         "Encrypted private keys aren't supported. Decrypt it first: openssl pkcs8 -in key.pem -out plain.pem"},
    };
    for (const Row& row : rows) {
        for (const std::string& pasted : {row.key, row.key + "\n", "  " + row.key}) {
            const std::string forged = hmacToken(R"({"alg":"HS256","typ":"JWT"})", R"({"sub":"admin"})", bytesOf(pasted));
            for (const SecretEncoding encoding : {SecretEncoding::utf8, SecretEncoding::base64, SecretEncoding::hex}) {
                const JWTVerification outcome = verified(forged, pasted, encoding);
                EXPECT_FALSE(outcome.isVerified());
                EXPECT_EQ(outcome, JWTVerification::keyError(row.message)) << pasted;
            }
            const auto token = JWTTool::sign("{}", R"({"sub":"admin"})", JWTAlgorithm::hs256, pasted, SecretEncoding::utf8);
            ASSERT_FALSE(token.has_value());
            EXPECT_EQ(token.error().message, row.message);
        }
    }
    const auto hs512 = JWTTool::sign("{}", "{}", JWTAlgorithm::hs512, jwtFixture("p384-spki.pem"), SecretEncoding::utf8);
    ASSERT_FALSE(hs512.has_value());
    EXPECT_EQ(hs512.error().message, "HS512 needs a shared secret" + tail + "P-384 public key).");
}

TEST(JWTEditors, SettingClaim) {
    const std::pair<std::string, std::string> rows[] = {
        {"", "{\n  \"exp\": 1700000000\n}"},
        {" \n", "{\n  \"exp\": 1700000000\n}"},
        {R"({"sub":"x","exp":1,"n":1.50})", "{\n  \"sub\": \"x\",\n  \"exp\": 1700000000,\n  \"n\": 1.50\n}"},
        {R"({"sub":"x"})", "{\n  \"sub\": \"x\",\n  \"exp\": 1700000000\n}"},
        {R"({"EXP":2})", "{\n  \"EXP\": 2,\n  \"exp\": 1700000000\n}"},
        {R"({"exp":2,"exp":3})", "{\n  \"exp\": 1700000000,\n  \"exp\": 3\n}"},
    };
    for (const auto& [payload, expected] : rows) {
        const auto edited = JWTTool::settingClaim("exp", 1700000000, payload);
        ASSERT_TRUE(edited.has_value()) << payload;
        EXPECT_EQ(*edited, expected);
    }
    EXPECT_EQ(*JWTTool::settingClaim("nbf", -5, "{}"), "{\n  \"nbf\": -5\n}");
    EXPECT_EQ(JWTTool::settingClaim("exp", 1, "{").error().message, "The payload is not valid JSON.");
    EXPECT_EQ(JWTTool::settingClaim("exp", 1, "[]").error().message, "The payload must be a JSON object.");
}

TEST(JWTEditors, SettingAlgorithm) {
    EXPECT_EQ(JWTTool::settingAlgorithm(JWTAlgorithm::es256, "{}"), "{\n  \"alg\": \"ES256\"\n}");
    EXPECT_EQ(JWTTool::settingAlgorithm(JWTAlgorithm::edDSA, R"({"typ":"JWT","alg":"HS256"})"),
              "{\n  \"typ\": \"JWT\",\n  \"alg\": \"EdDSA\"\n}");
    EXPECT_EQ(JWTTool::settingAlgorithm(JWTAlgorithm::ps384, R"({"typ":"JWT"})"),
              "{\n  \"alg\": \"PS384\",\n  \"typ\": \"JWT\"\n}");
    for (const char* header : {"[]", "not json", "", "\"alg\""})
        EXPECT_FALSE(JWTTool::settingAlgorithm(JWTAlgorithm::hs256, header)) << header;
}
