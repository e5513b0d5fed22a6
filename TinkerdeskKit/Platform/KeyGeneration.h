#pragma once
// Fresh key pairs from the platform (OpenSSL's EVP layer): RSA of a given
// modulus size as its PKCS #1 RSAPrivateKey, the NIST curves as the private
// scalar and the uncompressed public point, Ed25519 as the 32-byte seed and
// public key. Randomness is OpenSSL's own DRBG, seeded by the kernel.
//
// A failure says which step failed (making the key, or reading it out in the
// form asked for) and carries the text OpenSSL's error queue gives for it,
// which may be empty.

#include <cstddef>
#include <string>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Platform/PublicKeyCrypto.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

struct PlatformKeyGenerationError {
    enum class Step : unsigned char { generate, exportKey };
    Step step = Step::generate;
    std::string message;  // OpenSSL's reason text; may be empty
    friend bool operator==(const PlatformKeyGenerationError&, const PlatformKeyGenerationError&) = default;
};

struct PlatformECKeyPair {
    Bytes scalar;  // big-endian, left-padded to the curve's coordinate length
    Bytes point;   // 0x04, X, Y
};

struct PlatformEd25519KeyPair {
    Bytes seed;       // 32 bytes
    Bytes publicKey;  // 32 bytes
};

namespace PlatformKeyGeneration {

// bits: the modulus size (2048 and up); the public exponent is 65537.
Expected<Bytes, PlatformKeyGenerationError> rsa(std::size_t bits);
Expected<PlatformECKeyPair, PlatformKeyGenerationError> ec(PlatformCurve curve);
Expected<PlatformEd25519KeyPair, PlatformKeyGenerationError> ed25519();

}  // namespace PlatformKeyGeneration

}  // namespace tinkerdesk
