// The JWT key parser over arbitrary text (PEM, JWK, bare Base64) and over
// arbitrary DER under every PEM label: every result is a key of the shape its
// kind promises or one of the parser's messages, and a key that parses can be
// summarised, tested against every algorithm and handed to the platform.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Certificates/JWTKeyParser.h"
#include "TinkerdeskKit/Certificates/JWTTool.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t maxInput = 1 << 16;

void exercise(const Expected<JWTKey, JWTCryptoError>& key) {
    if (!key) {
        check(!key.error().message.empty());
        return;
    }
    check(!key->summary().empty());
    const std::size_t length = key->bytes().size();
    switch (key->kind()) {
    case JWTKey::Kind::ecPublic: check(length == uncompressedPointLength(*key->curve()) && key->bytes()[0] == 4); break;
    case JWTKey::Kind::ecPrivate: check(length == coordinateBytes(*key->curve())); break;
    case JWTKey::Kind::ed25519Public:
    case JWTKey::Kind::ed25519Private: check(length == 32); break;
    case JWTKey::Kind::rsaPublic:
    case JWTKey::Kind::rsaPrivate: check(length >= 2 && key->bytes()[0] == 0x30); break;
    case JWTKey::Kind::symmetric: break;
    }
    const Bytes input{'a', '.', 'b'};
    for (const JWTAlgorithm algorithm : allJWTAlgorithms) {
        const auto mismatch = key->incompatibility(algorithm);
        if (mismatch) {
            check(!mismatch->empty());
            continue;
        }
        if (usesSecret(algorithm)) continue;
        // Platform import of whatever the parser let through, once per family.
        if (algorithm != JWTAlgorithm::rs256 && algorithm != JWTAlgorithm::ps512 && algorithm != JWTAlgorithm::es256 &&
            algorithm != JWTAlgorithm::es384 && algorithm != JWTAlgorithm::es512 && algorithm != JWTAlgorithm::edDSA)
            continue;
        const auto valid = JWTTool::verifySignature(algorithm, *key, input, Bytes(64, 0));
        if (!valid) check(!valid.error().message.empty());
        else check(!*valid);
        if (key->isPrivate()) {
            const auto signature = JWTTool::signature(algorithm, *key, input);
            if (!signature) check(!signature.error().message.empty());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    exercise(JWTKeyParser::parse(text));
    exercise(JWTKeyParser::parse(text, std::string("kid")));
    // A label ends at the first dashes after "-----BEGIN ".
    for (const JWTKeyParser::PEMBlock& block : JWTKeyParser::pemBlocks(text))
        check(block.label.find("-----") == std::string::npos);

    const Bytes der(data, data + size);
    for (const char* label : {"PUBLIC KEY", "RSA PUBLIC KEY", "CERTIFICATE", "PRIVATE KEY", "RSA PRIVATE KEY",
                              "EC PRIVATE KEY"})
        exercise(JWTKeyParser::key(JWTKeyParser::PEMBlock{label, der}));
    return 0;
}
