#pragma once
// Whatever the user pastes as a JWT key, made into a JWTKey: PEM public keys,
// certificates and private keys (SubjectPublicKeyInfo, PKCS #1, PKCS #8,
// SEC1), the same DER as bare Base64, a JSON Web Key, or a JWK Set from which
// the key named by a "kid" is taken. Encrypted and OpenSSH keys, Ed448 and
// other curves are refused with a sentence that says what to do instead.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Certificates/JWTCryptoError.h"
#include "TinkerdeskKit/Certificates/JWTKey.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::JWTKeyParser {

// One block of a PEM text: the label between "-----BEGIN " and "-----", and
// the decoded body (empty for a legacy encrypted block, whose label is
// "ENCRYPTED PRIVATE KEY" whatever the text said).
struct PEMBlock {
    std::string label;
    Bytes der;
    friend bool operator==(const PEMBlock&, const PEMBlock&) = default;
};

// The key in the text; kid picks the key of a JWK Set.
Expected<JWTKey, JWTCryptoError> parse(std::string_view text, const std::optional<std::string>& kid = std::nullopt);

// The blocks of a PEM text in order; blocks whose body is not Base64 are left out.
std::vector<PEMBlock> pemBlocks(std::string_view text);

// The key of one block, by its label.
Expected<JWTKey, JWTCryptoError> key(const PEMBlock& block);

}  // namespace tinkerdesk::JWTKeyParser
