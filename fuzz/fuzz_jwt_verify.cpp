// Verification of arbitrary tokens against fixed keys: an HMAC secret, an
// RSA public key in PEM, a P-256 and an Ed25519 JWK and a JWK Set of both.
// Nothing crashes, every outcome is one of the six, and a token verifies only
// under an algorithm of the key's own family (so never HS256 over the text of
// a public key).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Certificates/JWTTool.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t maxInput = 1 << 16;

// The public halves of tests/fixtures/jwt's keys; the seeds are tokens signed
// with their private halves.
constexpr std::string_view secret = "a shared secret for the HS tests, 47 bytes long";
constexpr std::string_view rsaPEM = R"(-----BEGIN PUBLIC KEY-----
MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEApe6sVu8NP6xKp+i4OS3/
F9ee9zW0Bkl9tsJPZB6CnbnjqdKVID23wOtTkqYbKaL0ciskQoL/YhL4GpHQFb9y
Ta88tyhJmxoXqtkmrIngqpxdAvPSg4V2tpKtJDym4EQe0QyCT1HqJk/MdT3nnnkz
5lYtpdLBEZMsONOpJoeBsscRGk8FNINTVgMe1CQRecGZrdGSPWd7+iup4ad4uoqG
OR9VuXwQPfK4Pk2u4Skx7+9A6B3DnBxM08NaycIQ1dk2z4zyMYVwD9oTYi+l4ilX
VopVTtfnACjf+r4/R+ZpN3LPwb3OnfMnbidb7r0hrL20x/a7MFANJzd8ICI9jhWG
uQIDAQAB
-----END PUBLIC KEY-----
)";
constexpr std::string_view p256JWK = R"({"kty":"EC","crv":"P-256","x":"t-bjwBbTZrxbSQVw-yENpmg3LOhj90k9dkYwbVKY40g","y":"I4ZkxQBiyLbUXAtPyHTaQCjroSYA2uDDw1HjxP20EAg"})";
constexpr std::string_view ed25519JWK = R"({"kty":"OKP","crv":"Ed25519","x":"7P7tBnMv08mTkfH48giFZ9oOA2hGQXABR6SE4lXzM5U"})";

struct FixedKey {
    std::string_view text;
    SecretEncoding encoding;
    JWTAlgorithmFamily family;  // the only family that may verify with it
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput) return 0;
    const std::string_view token(reinterpret_cast<const char*>(data), size);
    static const std::string keySet = std::string(R"({"keys":[{"kid":"p256",)") + std::string(p256JWK.substr(1)) +
                                      R"(,{"kid":"ed",)" + std::string(ed25519JWK.substr(1)) + "]}";
    const FixedKey keys[] = {
        {secret, SecretEncoding::utf8, JWTAlgorithmFamily::hmac},
        {rsaPEM, SecretEncoding::utf8, JWTAlgorithmFamily::rsa},
        {p256JWK, SecretEncoding::base64, JWTAlgorithmFamily::ecdsa},
        {ed25519JWK, SecretEncoding::hex, JWTAlgorithmFamily::eddsa},
        {keySet, SecretEncoding::utf8, JWTAlgorithmFamily::ecdsa},
    };
    const auto decoded = JWTTool::decode(token);
    for (const FixedKey& key : keys) {
        const JWTVerification outcome = JWTTool::verify(token, key.text, key.encoding);
        switch (outcome.kind()) {
        case JWTVerification::Kind::verified: {
            check(decoded.has_value() && decoded->algorithm.has_value());
            const auto algorithm = jwtAlgorithmFromRawValue(*decoded->algorithm);
            check(algorithm.has_value());
            const JWTAlgorithmFamily family = tinkerdesk::family(*algorithm);
            check(family == key.family || (key.family == JWTAlgorithmFamily::rsa && family == JWTAlgorithmFamily::rsaPSS) ||
                  (&key == &keys[4] && family == JWTAlgorithmFamily::eddsa));
            check(!outcome.text().empty());
            break;
        }
        case JWTVerification::Kind::unsupportedAlgorithm:
        case JWTVerification::Kind::keyError: check(!outcome.text().empty()); break;
        case JWTVerification::Kind::invalidSignature:
        case JWTVerification::Kind::algNone:
        case JWTVerification::Kind::missingKey: check(outcome.text().empty()); break;
        }
        check(outcome.kind() != JWTVerification::Kind::missingKey);
    }
    return 0;
}
