#pragma once
// A key as the JWT engine holds it after parsing: the kind, the curve of an
// EC key, and the key's bytes in one canonical form per kind (PKCS #1 DER for
// RSA, the uncompressed point or the fixed-length scalar for EC, the raw 32
// bytes for Ed25519, the secret of an "oct" JWK).

#include <optional>
#include <string>
#include <utility>

#include "TinkerdeskKit/Certificates/ECCurve.h"
#include "TinkerdeskKit/Certificates/JWTAlgorithm.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

class JWTKey {
public:
    enum class Kind : unsigned char {
        rsaPublic,       // DER RSAPublicKey: modulus, public exponent
        rsaPrivate,      // DER RSAPrivateKey: version, modulus, exponents, primes, CRT values
        ecPublic,        // 0x04, X, Y, each coordinate coordinateBytes long
        ecPrivate,       // the private scalar, big-endian, coordinateBytes long
        ed25519Public,   // 32 bytes
        ed25519Private,  // the 32-byte seed
        symmetric,       // the secret of an "oct" JWK, any length
    };

    static JWTKey rsaPublic(Bytes der) { return JWTKey(Kind::rsaPublic, ECCurve::p256, std::move(der)); }
    static JWTKey rsaPrivate(Bytes der) { return JWTKey(Kind::rsaPrivate, ECCurve::p256, std::move(der)); }
    static JWTKey ecPublic(ECCurve curve, Bytes point) { return JWTKey(Kind::ecPublic, curve, std::move(point)); }
    static JWTKey ecPrivate(ECCurve curve, Bytes scalar) { return JWTKey(Kind::ecPrivate, curve, std::move(scalar)); }
    static JWTKey ed25519Public(Bytes raw) { return JWTKey(Kind::ed25519Public, ECCurve::p256, std::move(raw)); }
    static JWTKey ed25519Private(Bytes seed) { return JWTKey(Kind::ed25519Private, ECCurve::p256, std::move(seed)); }
    static JWTKey symmetric(Bytes secret) { return JWTKey(Kind::symmetric, ECCurve::p256, std::move(secret)); }

    Kind kind() const noexcept { return kind_; }
    const Bytes& bytes() const noexcept { return bytes_; }
    // The curve of an EC key; nothing for every other kind.
    std::optional<ECCurve> curve() const noexcept {
        return isEC() ? std::optional<ECCurve>(curve_) : std::nullopt;
    }
    bool isEC() const noexcept { return kind_ == Kind::ecPublic || kind_ == Kind::ecPrivate; }

    // Whether the key can sign; a shared secret can.
    bool isPrivate() const noexcept;

    // One line naming the key: "RSA 2048-bit public key", "P-256 private key",
    // "256-bit secret".
    std::string summary() const;

    // Nothing when the key can serve the algorithm, otherwise the sentence
    // that says what the algorithm needs. Public and private keys alike pass.
    std::optional<std::string> incompatibility(JWTAlgorithm algorithm) const;

    // The RSA modulus length in bits read from the DER; nothing when the
    // key is not RSA or its structure cannot be read.
    std::optional<std::size_t> rsaModulusBits() const;

    friend bool operator==(const JWTKey&, const JWTKey&) = default;

private:
    JWTKey(Kind kind, ECCurve curve, Bytes bytes) : kind_(kind), curve_(curve), bytes_(std::move(bytes)) {}

    Kind kind_;
    ECCurve curve_;  // p256 for every kind but the EC ones, so equality ignores it there
    Bytes bytes_;
};

}  // namespace tinkerdesk
