#include <gtest/gtest.h>

#include "JWTTestSupport.h"
#include "TinkerdeskKit/Certificates/DERBuilder.h"
#include "TinkerdeskKit/Certificates/JWTKeyParser.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

namespace {

JWTKey parsed(std::string_view text, const std::optional<std::string>& kid = std::nullopt) {
    auto key = JWTKeyParser::parse(text, kid);
    EXPECT_TRUE(key.has_value()) << (key ? "" : key.error().message) << "\n" << text;
    return key ? *key : JWTKey::symmetric({});
}

Bytes tlv(Byte tag, const Bytes& content) {
    Bytes out{tag};
    const Bytes length = derLengthBytes(content.size());
    out.insert(out.end(), length.begin(), length.end());
    out.insert(out.end(), content.begin(), content.end());
    return out;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

const Bytes oidRSA = hexToBytes("06092A864886F70D010101");
const Bytes oidPSS = hexToBytes("06092A864886F70D01010A");
const Bytes oidEC = hexToBytes("06072A8648CE3D0201");
const Bytes oidP256 = hexToBytes("06082A8648CE3D030107");
const Bytes oidEd25519 = hexToBytes("06032B6570");
const Bytes oidEd448 = hexToBytes("06032B6571");
const Bytes oidOther = hexToBytes("06022A03");
const Bytes null = {0x05, 0x00};

Bytes spki(const Bytes& algorithm, const Bytes& bitString) {
    return derSequence({derSequence({algorithm}), tlv(0x03, bitString)});
}
Bytes spki(const Bytes& algorithm, const Bytes& parameters, const Bytes& bitString) {
    return derSequence({derSequence({algorithm, parameters}), tlv(0x03, bitString)});
}
Bytes pkcs8(const Bytes& algorithmSequence, const Bytes& inner) {
    return derSequence({derIntegerBytes({}), algorithmSequence, tlv(0x04, inner)});
}

std::string pem(std::string_view label, ByteView der) {
    return "-----BEGIN " + std::string(label) + "-----\n" + Base64Tool::encode(der) + "\n-----END " +
           std::string(label) + "-----\n";
}

// A JWK fixture's text with members added at its front.
std::string withMembers(std::string_view fixture, std::string_view members) {
    std::string text = jwtFixture(fixture);
    return "{" + std::string(members) + "," + text.substr(text.find('{') + 1);
}

}  // namespace

TEST(JWTKeyParser, FixtureKeysInEveryForm) {
    const JWTKey rsaPublic = parsed(jwtFixture("rsa2048-spki.pem"));
    ASSERT_EQ(rsaPublic.kind(), JWTKey::Kind::rsaPublic);
    EXPECT_EQ(rsaPublic.summary(), "RSA 2048-bit public key");
    const JWTKey rsaPrivate = parsed(jwtFixture("rsa2048-pkcs1.pem"));
    ASSERT_EQ(rsaPrivate.kind(), JWTKey::Kind::rsaPrivate);
    EXPECT_EQ(rsaPrivate.summary(), "RSA 2048-bit private key");
    EXPECT_EQ(rsaPrivate.bytes(), pemDER("rsa2048-pkcs1.pem"));

    // Every form of one key gives the same key, the JWK ones through the DER
    // builders, which write exactly what openssl wrote.
    struct Row {
        std::vector<std::string> forms;
    };
    const Row rows[] = {
        {{"rsa2048-spki.pem", "rsa2048-pkcs1-public.pem", "rsa2048-public.jwk", "rsa2048-cert.pem"}},
        {{"rsa2048-pkcs1.pem", "rsa2048-pkcs8.pem", "rsa2048.jwk"}},
        {{"p256-spki.pem", "p256-public.jwk", "p256-cert.pem"}},
        {{"p256-sec1.pem", "p256-pkcs8.pem", "p256.jwk"}},
        {{"p384-spki.pem", "p384-public.jwk"}},
        {{"p384-sec1.pem", "p384-pkcs8.pem", "p384.jwk"}},
        {{"p521-spki.pem", "p521-public.jwk"}},
        {{"p521-sec1.pem", "p521-pkcs8.pem", "p521.jwk"}},
        {{"ed25519-spki.pem", "ed25519-public.jwk"}},
        {{"ed25519-pkcs8.pem", "ed25519.jwk"}},
    };
    for (const Row& row : rows) {
        const JWTKey first = parsed(jwtFixture(row.forms[0]));
        for (const std::string& form : row.forms) EXPECT_EQ(parsed(jwtFixture(form)), first) << form;
    }
    EXPECT_EQ(parsed(jwtFixture("p256-cert.pem")).summary(), "P-256 public key");
    EXPECT_EQ(parsed(jwtFixture("p521-sec1.pem")).summary(), "P-521 private key");
    EXPECT_EQ(parsed(jwtFixture("p384-spki.pem")).bytes().size(), 97u);
    EXPECT_EQ(parsed(jwtFixture("ed25519.jwk")).summary(), "Ed25519 private key");
    EXPECT_EQ(parsed(jwtFixture("ed25519-spki.pem")).summary(), "Ed25519 public key");
}

TEST(JWTKeyParser, BareBase64DER) {
    for (const char* name : {"rsa2048-spki.pem", "rsa2048-pkcs8.pem", "rsa2048-cert.pem", "rsa2048-pkcs1-public.pem",
                             "p256-pkcs8.pem", "ed25519-spki.pem"})
        EXPECT_EQ(parsed(bareBase64(name)), parsed(jwtFixture(name))) << name;
    // Wrapped over lines, as copied out of a PEM body.
    std::string wrapped = bareBase64("rsa2048-spki.pem");
    for (std::size_t at = 64; at < wrapped.size(); at += 65) wrapped.insert(at, "\n");
    EXPECT_EQ(parsed(wrapped), parsed(jwtFixture("rsa2048-spki.pem")));
    // A bare PKCS #1 private key is told from a public one by its nine INTEGERs.
    const JWTKey bare = parsed(bareBase64("rsa2048-pkcs1.pem"));
    EXPECT_EQ(bare.kind(), JWTKey::Kind::rsaPrivate);
    EXPECT_EQ(bare.summary(), "RSA 2048-bit private key");
    EXPECT_EQ(bare, parsed(jwtFixture("rsa2048-pkcs1.pem")));
    // Any other SEQUENCE still reads as a PKCS #1 public key.
    const Bytes sequence = derSequence({derIntegerBytes(Bytes(20, 0x55)), derIntegerBytes(Bytes{3})});
    EXPECT_EQ(parsed(Base64Tool::encode(ByteView(sequence))).kind(), JWTKey::Kind::rsaPublic);
}

TEST(JWTKeyParser, PEMTexts) {
    const JWTKey rsa = parsed(jwtFixture("rsa2048-spki.pem"));
    const JWTKey p256 = parsed(jwtFixture("p256-cert.pem"));
    // The first block that yields a key wins, and an earlier failure is forgotten.
    EXPECT_EQ(parsed(jwtFixture("rsa2048-spki.pem") + jwtFixture("p256-cert.pem")), rsa);
    EXPECT_EQ(parsed(jwtFixture("p256-cert.pem") + jwtFixture("rsa2048-spki.pem")), p256);
    EXPECT_EQ(parsed(pem("CERTIFICATE REQUEST", Bytes{0x30, 0x00}) + jwtFixture("rsa2048-spki.pem")), rsa);
    EXPECT_EQ(parsed("-----BEGIN TRUSTED CERTIFICATE-----" +
                     jwtFixture("p256-cert.pem").substr(std::string_view("-----BEGIN CERTIFICATE-----").size())),
              p256);
    // Out of a JSON string, with backslash-n for the line breaks.
    std::string escaped = jwtFixture("rsa2048-spki.pem");
    for (std::size_t at = escaped.find('\n'); at != std::string::npos; at = escaped.find('\n', at))
        escaped.replace(at, 1, "\\n");
    EXPECT_EQ(parsed(escaped), rsa);
    // EC parameters before the key are passed over; the curve comes from the key itself.
    const std::string parameters = "-----BEGIN EC PARAMETERS-----\nBggqhkjOPQMBBw==\n-----END EC PARAMETERS-----\n";
    EXPECT_EQ(parsed(parameters + jwtFixture("p256-sec1.pem")), parsed(jwtFixture("p256-sec1.pem")));
    const Bytes withoutCurve = derSequence({derIntegerBytes(Bytes{1}), tlv(0x04, Bytes(32, 7))});
    EXPECT_EQ(JWTKeyParser::parse(parameters + pem("EC PRIVATE KEY", withoutCurve)).error().message,
              "Unsupported elliptic curve (use P-256, P-384 or P-521).");
    // A SEC1 key whose parameters name P-256 after an unknown curve ends on P-256.
    const Bytes twoParameters = derSequence({derIntegerBytes(Bytes{1}), tlv(0x04, Bytes(30, 7)),
                                             tlv(0xA0, hexToBytes("06052B8104000A")), tlv(0xA0, oidP256)});
    const JWTKey padded = parsed(pem("EC PRIVATE KEY", twoParameters));
    EXPECT_EQ(padded, JWTKey::ecPrivate(ECCurve::p256, concat({Bytes(2, 0), Bytes(30, 7)})));

    const auto blocks = JWTKeyParser::pemBlocks(jwtFixture("rsa2048-spki.pem") + "-----BEGIN X-----\n*\n-----END X-----" +
                                                "-----BEGIN Y-----\nAAAA\n-----END Y-----");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].label, "PUBLIC KEY");
    EXPECT_EQ(blocks[1], (JWTKeyParser::PEMBlock{"Y", {0, 0, 0}}));
}

TEST(JWTKeyParser, JWKSets) {
    const std::string set = "{\"keys\":[" + withMembers("p256-public.jwk", "\"kid\":\"first\"") + "," +
                            withMembers("p384-public.jwk", "\"kid\":\"second\"") + "]}";
    const JWTKey p256 = parsed(jwtFixture("p256-public.jwk"));
    const JWTKey p384 = parsed(jwtFixture("p384-public.jwk"));
    EXPECT_EQ(parsed(set, "second"), p384);
    EXPECT_EQ(parsed(set, "first"), p256);
    EXPECT_EQ(parsed(set, "unknown"), p256);
    EXPECT_EQ(parsed(set), p256);
    // "keys" that is not an array leaves the root as the JWK.
    EXPECT_EQ(parsed(withMembers("p384-public.jwk", "\"keys\":{}")), p384);
    // Only "d" makes a JWK private, whatever its type.
    EXPECT_EQ(parsed(withMembers("p256-public.jwk", "\"d\":\"AQ\"")).kind(), JWTKey::Kind::ecPrivate);
    EXPECT_EQ(parsed(R"({"kty":"oct","k":""})"), JWTKey::symmetric({}));
    EXPECT_EQ(parsed(R"({"kty":"oct","k":"c2VjcmV0","alg":"HS256"})"), JWTKey::symmetric(toBytes("secret")));
    // P-521 coordinates written with a leading zero byte too many are fine.
    const Bytes x(65, 0x01);
    const std::string jwk = R"({"kty":"EC","crv":"P-521","x":")" + Base64Tool::encode(ByteView(concat({{0}, x})), true, false) +
                            R"(","y":")" + Base64Tool::encode(ByteView(x), true, false) + "\"}";
    const JWTKey p521 = parsed(jwk);
    EXPECT_EQ(p521.bytes(), concat({{4, 0}, x, {0}, x}));
}

TEST(JWTKeyParser, Refusals) {
    const std::string notAKey = "Not a key. Paste a PEM public key, certificate, private key or JWK.";
    const std::string incomplete = "The PEM block is incomplete or not valid Base64.";
    const std::string curve = "Unsupported elliptic curve (use P-256, P-384 or P-521).";
    const std::string b64 = Base64Tool::encode(Bytes(40, 0x41), true, false);
    const Bytes ecPoint = concat({{0x00, 0x04}, Bytes(64, 9)});
    const std::pair<std::string, std::string> rows[] = {
        {"", "Paste a key."},
        {" \n\t", "Paste a key."},
        {"not base64 at all!", notAKey},
        {Base64Tool::encode(Bytes(10, 1)), notAKey},
        {Base64Tool::encode(Bytes(16, 0x30)), notAKey},
        {b64, notAKey},
        {"-----BEGIN PUBLIC KEY-----\nMIIBIjAN", incomplete},
        {"-----BEGIN PUBLIC KEY-----\nMI*IB\n-----END PUBLIC KEY-----\n", incomplete},
        {"-----BEGIN PUBLIC KEY", incomplete},
        {"-----BEGIN EC PARAMETERS-----\nBggqhkjOPQMBBw==\n-----END EC PARAMETERS-----", "No key found in the PEM text."},
        {"-----BEGIN RSA PRIVATE KEY-----\nProc-Type: 4,ENCRYPTED\nDEK-Info: AES-128-CBC,00\n\nAAAA\n-----END RSA PRIVATE KEY-----",
         "Encrypted private keys aren't supported. Decrypt it first: openssl pkcs8 -in key.pem -out plain.pem"},
        {pem("ENCRYPTED PRIVATE KEY", Bytes{0x30, 0x00}),
         "Encrypted private keys aren't supported. Decrypt it first: openssl pkcs8 -in key.pem -out plain.pem"},
        {pem("OPENSSH PRIVATE KEY", Bytes{1, 2, 3}),
         "OpenSSH keys aren't supported. Convert it: ssh-keygen -p -m PKCS8 -f key"},
        {pem("CERTIFICATE REQUEST", Bytes{0x30, 0x00}), "Unsupported PEM block \u201CCERTIFICATE REQUEST\u201D."},
        {pem("public key", Bytes{0x30, 0x00}), "Unsupported PEM block \u201Cpublic key\u201D."},
        {pem(std::string(100, 'L'), Bytes{0x30, 0x00}), "Unsupported PEM block \u201C" + std::string(60, 'L') + "\u2026\u201D."},
        // The first block's error wins over a later one.
        {pem("PUBLIC KEY", Bytes{0x30, 0x00}) + pem("DSA PRIVATE KEY", Bytes{0x30, 0x00}),
         "Not a SubjectPublicKeyInfo public key."},
        // The element reader's own messages.
        {pem("PUBLIC KEY", Bytes{0x30}), "Could not read the key: Truncated DER data."},
        {pem("PUBLIC KEY", Bytes{0x30, 0x82, 0x01}), "Could not read the key: Unsupported DER length."},
        {pem("PUBLIC KEY", Bytes{0x30, 0x05, 0x01}), "Could not read the key: DER length exceeds the data."},
        {pem("RSA PUBLIC KEY", Bytes{0x02, 0x01, 0x00}), "Could not read the key: expected a DER SEQUENCE."},
        {pem("RSA PRIVATE KEY", Bytes{0x04, 0x00}), "Could not read the key: expected a DER SEQUENCE."},
        // SubjectPublicKeyInfo
        {pem("PUBLIC KEY", derSequence({derSequence({oidRSA})})), "Not a SubjectPublicKeyInfo public key."},
        {pem("PUBLIC KEY", derSequence({tlv(0x03, {0}), derSequence({oidRSA})})), "Not a SubjectPublicKeyInfo public key."},
        {pem("PUBLIC KEY", spki(null, {0, 0x30, 0})), "Could not read the key algorithm."},
        {pem("PUBLIC KEY", derSequence({derSequence({}), tlv(0x03, {0})})), "Could not read the key algorithm."},
        {pem("PUBLIC KEY", spki(oidRSA, null, {})), "Malformed public key bit string."},
        {pem("PUBLIC KEY", spki(oidRSA, null, {1, 0x30, 0})), "Malformed public key bit string."},
        {pem("PUBLIC KEY", spki(oidRSA, null, {0, 0x02, 0x01, 0x01})), "Could not read the key: expected a DER SEQUENCE."},
        {pem("PUBLIC KEY", spki(oidEC, ecPoint)), curve},
        {pem("PUBLIC KEY", spki(oidEC, null, ecPoint)), curve},
        {pem("PUBLIC KEY", spki(oidEC, hexToBytes("06052B8104000A"), ecPoint)), curve},  // secp256k1
        {pem("PUBLIC KEY", spki(oidEC, oidP256, concat({{0, 0x02}, Bytes(32, 9)}))),
         "Compressed EC public keys aren't supported."},
        {pem("PUBLIC KEY", spki(oidEC, oidP256, concat({{0, 0x05}, Bytes(64, 9)}))),
         "Compressed EC public keys aren't supported."},
        {pem("PUBLIC KEY", spki(oidEd25519, concat({{0}, Bytes(31, 1)}))), "Malformed Ed25519 public key."},
        {pem("PUBLIC KEY", spki(oidEd448, concat({{0}, Bytes(57, 1)}))),
         "Ed448 keys aren't supported (EdDSA here means Ed25519)."},
        {pem("PUBLIC KEY", spki(oidOther, {0, 1})), "Unsupported key type (OID 1.2.3)."},
        // Certificates
        {pem("CERTIFICATE", derSequence({derSequence({}), derSequence({})})), "Not an X.509 certificate."},
        {pem("CERTIFICATE", derSequence({null, null, null})), "Not an X.509 certificate."},
        {pem("CERTIFICATE", derSequence({derSequence({tlv(0xA0, {}), null, null, null, null, null}), null, null})),
         "The certificate has no public key."},
        {pem("CERTIFICATE", derSequence({derSequence({null, null, null, null, null, null}), null, null})),
         "The certificate has no public key."},
        // PKCS #8
        {pem("PRIVATE KEY", derSequence({derIntegerBytes({}), derSequence({oidRSA})})), "Not a PKCS#8 private key."},
        {pem("PRIVATE KEY", derSequence({null, derSequence({oidRSA}), tlv(0x04, {})})), "Not a PKCS#8 private key."},
        {pem("PRIVATE KEY", pkcs8(derSequence({null}), {})), "Could not read the key algorithm."},
        {pem("PRIVATE KEY", pkcs8(derSequence({oidEd25519}), tlv(0x04, Bytes(31, 1)))), "Malformed Ed25519 private key."},
        {pem("PRIVATE KEY", pkcs8(derSequence({oidEd25519}), tlv(0x03, Bytes(32, 1)))), "Malformed Ed25519 private key."},
        {pem("PRIVATE KEY", pkcs8(derSequence({oidEd448}), tlv(0x04, Bytes(57, 1)))),
         "Unsupported private key type (OID 1.3.101.113)."},
        {pem("PRIVATE KEY", pkcs8(derSequence({oidEC}), derSequence({derIntegerBytes(Bytes{1}), tlv(0x04, Bytes(32, 1))}))),
         curve},
        {pem("PRIVATE KEY", pkcs8(derSequence({oidEC, oidP256}), derSequence({derIntegerBytes(Bytes{1})}))),
         "Not an EC private key."},
        {pem("PRIVATE KEY", pkcs8(derSequence({oidEC, oidP256}), derSequence({derIntegerBytes(Bytes{1}), tlv(0x04, Bytes(33, 1))}))),
         "The key has the wrong length for its curve."},
        {pem("EC PRIVATE KEY", derSequence({derIntegerBytes(Bytes{1}), derIntegerBytes(Bytes{1})})), "Not an EC private key."},
        // JWK
        {"{", "The JWK is not valid JSON."},
        {"{\"kty\":\"EC\",}", "The JWK is not valid JSON."},
        {R"({"keys":[]})", "The JWK Set has no keys."},
        {R"({"keys":[1]})", "Unsupported JWK \u201Ckty\u201D (use RSA, EC, OKP or oct)."},
        {R"({})", "Unsupported JWK \u201Ckty\u201D (use RSA, EC, OKP or oct)."},
        {R"({"kty":"rsa","n":"AQ","e":"AQ"})", "Unsupported JWK \u201Ckty\u201D (use RSA, EC, OKP or oct)."},
        {R"({"kty":1})", "Unsupported JWK \u201Ckty\u201D (use RSA, EC, OKP or oct)."},
        {R"({"kty":"RSA","e":"AQAB"})", "The JWK is missing \u201Cn\u201D (Base64URL)."},
        {R"({"kty":"RSA","n":"AQAB","e":"*"})", "The JWK is missing \u201Ce\u201D (Base64URL)."},
        {R"({"kty":"RSA","n":"AQ","e":"AQ","d":"AQ","p":"AQ","q":"AQ","dp":"AQ","dq":"AQ"})",
         "Private RSA JWKs need d, p, q, dp, dq and qi."},
        {R"({"kty":"RSA","n":"AQ","e":"AQ","d":"AQ","p":"AQ","q":"AQ","dp":"AQ","dq":"AQ","qi":7})",
         "The JWK is missing \u201Cqi\u201D (Base64URL)."},
        {R"({"kty":"EC","crv":"P-256K","x":"AQ","y":"AQ"})", "Unsupported JWK curve (use P-256, P-384 or P-521)."},
        {R"({"kty":"EC","crv":"p-256","x":"AQ","y":"AQ"})", "Unsupported JWK curve (use P-256, P-384 or P-521)."},
        {R"({"kty":"EC","crv":"P-256","x":"AQ"})", "The JWK is missing \u201Cy\u201D (Base64URL)."},
        {R"({"kty":"EC","crv":"P-521","x":")" + Base64Tool::encode(Bytes(67, 1), true, false) + R"(","y":"AQ"})",
         "The key has the wrong length for its curve."},
        {R"({"kty":"OKP","crv":"X25519","x":"AQ"})", "Only Ed25519 OKP keys are supported."},
        {R"({"kty":"OKP","x":"AQ"})", "Only Ed25519 OKP keys are supported."},
        {R"({"kty":"OKP","crv":"Ed25519","x":")" + Base64Tool::encode(Bytes(31, 1), true, false) + "\"}",
         "Malformed Ed25519 JWK."},
        {R"({"kty":"OKP","crv":"Ed25519","x":"AQ","d":null})", "The JWK is missing \u201Cd\u201D (Base64URL)."},
        {R"({"kty":"oct"})", "The JWK is missing \u201Ck\u201D (Base64URL)."},
    };
    for (const auto& [text, message] : rows) {
        const auto key = JWTKeyParser::parse(text);
        ASSERT_FALSE(key.has_value()) << text;
        EXPECT_EQ(key.error().message, message) << text;
    }
}

TEST(JWTKeyParser, StructuresBuiltByHand) {
    const Bytes rsaKey = derSequence({derIntegerBytes(Bytes(64, 0xC1)), derIntegerBytes(Bytes{1, 0, 1})});
    // RSASSA-PSS keys are read as plain RSA keys.
    EXPECT_EQ(parsed(pem("PUBLIC KEY", spki(oidPSS, concat({{0}, rsaKey})))), JWTKey::rsaPublic(rsaKey));
    EXPECT_EQ(parsed(pem("PUBLIC KEY", spki(oidRSA, null, concat({{0}, rsaKey})))), JWTKey::rsaPublic(rsaKey));
    EXPECT_EQ(parsed(pem("PRIVATE KEY", pkcs8(derSequence({oidPSS}), rsaKey))), JWTKey::rsaPrivate(rsaKey));
    // A certificate without the explicit version still gives its key, and
    // bytes after the top element are ignored.
    const Bytes key = spki(oidEd25519, concat({{0}, Bytes(32, 5)}));
    const Bytes certificate = derSequence({derSequence({null, null, null, null, null, key}), null, null});
    EXPECT_EQ(parsed(pem("CERTIFICATE", concat({certificate, {0xFF, 0xFF}}))), JWTKey::ed25519Public(Bytes(32, 5)));
    EXPECT_EQ(parsed(pem("PRIVATE KEY", pkcs8(derSequence({oidEd25519}), tlv(0x04, Bytes(32, 6))))),
              JWTKey::ed25519Private(Bytes(32, 6)));
    // An all-zero scalar keeps the curve's length.
    EXPECT_EQ(parsed(pem("EC PRIVATE KEY", derSequence({derIntegerBytes(Bytes{1}), tlv(0x04, Bytes(3, 0)), tlv(0xA0, oidP256)}))),
              JWTKey::ecPrivate(ECCurve::p256, Bytes(32, 0)));
}
