#pragma once
// The platform's public-key signatures (OpenSSL's EVP layer): RSA with
// PKCS #1 v1.5 or PSS padding, ECDSA on the three NIST curves with raw r‖s
// signatures, and Ed25519. A PlatformKey is made per use from the key's own
// bytes and released with it; nothing is cached between calls.
//
// Failures carry the text OpenSSL's error queue gives for them (for example
// "point is not on curve"), so callers can show why a key was refused.

#include <cstddef>
#include <string>

#include "TinkerdeskKit/Platform/CryptoDigest.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

enum class PlatformCurve : unsigned char { p256, p384, p521 };

enum class RSASignaturePadding : unsigned char {
    pkcs1v15,
    pss,  // MGF1 with the message hash, salt as long as the digest
};

struct PlatformCryptoError {
    std::string message;  // OpenSSL's reason text; may be empty when it gave none
    friend bool operator==(const PlatformCryptoError&, const PlatformCryptoError&) = default;
};

class PlatformKey final {
public:
    // A PKCS #1 RSAPublicKey or RSAPrivateKey in DER. Bytes after the first
    // element are ignored.
    static Expected<PlatformKey, PlatformCryptoError> rsaPublic(ByteView pkcs1);
    static Expected<PlatformKey, PlatformCryptoError> rsaPrivate(ByteView pkcs1);
    // The uncompressed X9.63 point (0x04, X, Y), checked to lie on the curve.
    static Expected<PlatformKey, PlatformCryptoError> ecPublic(PlatformCurve curve, ByteView point);
    // The big-endian private scalar, 0 < d < order; the public point is
    // computed from it.
    static Expected<PlatformKey, PlatformCryptoError> ecPrivate(PlatformCurve curve, ByteView scalar);
    // The 32-byte raw public key, or the 32-byte seed of a private key.
    static Expected<PlatformKey, PlatformCryptoError> ed25519Public(ByteView raw);
    static Expected<PlatformKey, PlatformCryptoError> ed25519Private(ByteView seed);

    PlatformKey(PlatformKey&& other) noexcept : key_(other.key_) { other.key_ = nullptr; }
    PlatformKey& operator=(PlatformKey&& other) noexcept;
    PlatformKey(const PlatformKey&) = delete;
    PlatformKey& operator=(const PlatformKey&) = delete;
    ~PlatformKey();

    // A key holding only the public half of this one.
    Expected<PlatformKey, PlatformCryptoError> publicKey() const;

    // The RSA modulus length in bits; 0 for other keys.
    std::size_t rsaModulusBits() const noexcept;
    // Whether the modulus is long enough for the padding with this digest:
    // PKCS #1 v1.5 needs room for the DigestInfo and 11 bytes of padding,
    // PSS two digests and two bytes. Always false for keys other than RSA.
    bool rsaSupports(RSASignaturePadding padding, PlatformDigestAlgorithm digest) const noexcept;

    // Signature checks answer false for a signature that does not match and
    // for one the platform cannot even read; they never fail.
    bool verifyRSA(RSASignaturePadding padding, PlatformDigestAlgorithm digest, ByteView message,
                   ByteView signature) const;
    // signature is r‖s, each coordinateBytes long; any other length is false.
    bool verifyECDSA(PlatformDigestAlgorithm digest, ByteView message, ByteView signature) const;
    bool verifyEd25519(ByteView message, ByteView signature) const;

    // Signing needs a private key.
    Expected<Bytes, PlatformCryptoError> signRSA(RSASignaturePadding padding, PlatformDigestAlgorithm digest,
                                                 ByteView message) const;
    // r‖s, each left-padded to the curve's coordinate length.
    Expected<Bytes, PlatformCryptoError> signECDSA(PlatformDigestAlgorithm digest, ByteView message) const;
    Expected<Bytes, PlatformCryptoError> signEd25519(ByteView message) const;

private:
    explicit PlatformKey(void* key) noexcept : key_(key) {}
    void* key_;  // EVP_PKEY, opaque here so no OpenSSL header leaks out
};

}  // namespace tinkerdesk
