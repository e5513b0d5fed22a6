#pragma once
// Key pairs for the key pair generator: a fresh RSA, NIST-curve or Ed25519
// key from the platform, and its text forms: the PKCS #8 private key and the
// SubjectPublicKeyInfo public key as PEM blocks, the OpenSSH authorized_keys
// line and the unencrypted "openssh-key-v1" private key, the OpenSSH
// "SHA256:" fingerprint, and a one-line summary.
//
// Shapes we chose: generation and encoding give Expected with a KeyPairError
// instead of throwing; the material is one record whose `kind` says which of
// its byte fields are in use (see KeyPairMaterial).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Certificates/ECCurve.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class KeyPairType : std::uint8_t { rsa2048, rsa3072, rsa4096, p256, p384, ed25519 };

struct KeyPairTypeRow {
    KeyPairType value;
    std::string_view rawValue;  // shown as the name and stored
    std::string_view note;      // a short hint beside the name
};

inline constexpr std::array<KeyPairTypeRow, 6> keyPairTypeTable{{
    {KeyPairType::rsa2048, "RSA 2048", "widest compatibility"},
    {KeyPairType::rsa3072, "RSA 3072", "NIST-recommended beyond 2030"},
    {KeyPairType::rsa4096, "RSA 4096", "slow to generate"},
    {KeyPairType::p256, "EC P-256", "ES256 / ecdsa-sha2-nistp256"},
    {KeyPairType::p384, "EC P-384", "ES384 / ecdsa-sha2-nistp384"},
    {KeyPairType::ed25519, "Ed25519", "modern default for SSH"},
}};

inline constexpr std::array<KeyPairType, 6> allKeyPairTypes{KeyPairType::rsa2048, KeyPairType::rsa3072,
                                                            KeyPairType::rsa4096, KeyPairType::p256,
                                                            KeyPairType::p384,    KeyPairType::ed25519};

inline constexpr std::string_view rawValue(KeyPairType type) noexcept { return enumRawValue(keyPairTypeTable, type); }
inline constexpr std::string_view note(KeyPairType type) noexcept { return enumEntry(keyPairTypeTable, type).note; }
inline constexpr std::optional<KeyPairType> keyPairTypeFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(keyPairTypeTable, text);
}

// One generated key, private and public halves.
// - rsa: privateKey is the PKCS #1 RSAPrivateKey in DER (the public half is
//   inside it); publicKey is empty.
// - ec: curve names the curve; privateKey is the big-endian private scalar
//   of the curve's coordinate length; publicKey the X9.63 uncompressed point
//   (0x04, X, Y).
// - ed25519: privateKey is the 32-byte seed, publicKey the 32-byte key.
// The private bytes are overwritten when the record is destroyed.
struct KeyPairMaterial {
    enum class Kind : std::uint8_t { rsa, ec, ed25519 };

    Kind kind = Kind::ed25519;
    ECCurve curve = ECCurve::p256;  // ec only
    Bytes privateKey;
    Bytes publicKey;

    static KeyPairMaterial rsa(Bytes pkcs1);
    static KeyPairMaterial ec(ECCurve curve, Bytes scalar, Bytes point);
    static KeyPairMaterial ed25519(Bytes seed, Bytes publicKey);

    KeyPairMaterial() = default;
    KeyPairMaterial(const KeyPairMaterial&) = default;
    KeyPairMaterial(KeyPairMaterial&&) noexcept = default;
    KeyPairMaterial& operator=(const KeyPairMaterial&);
    KeyPairMaterial& operator=(KeyPairMaterial&&) noexcept;
    ~KeyPairMaterial();

    friend bool operator==(const KeyPairMaterial&, const KeyPairMaterial&) = default;
};

struct KeyPairOutput {
    std::string privatePEM;      // "-----BEGIN PRIVATE KEY-----" PKCS #8, ending in a line feed
    std::string publicPEM;       // "-----BEGIN PUBLIC KEY-----" SubjectPublicKeyInfo, ending in a line feed
    std::string openSSHPublic;   // "ssh-ed25519 AAAA… comment", no line feed
    std::string openSSHPrivate;  // "-----BEGIN OPENSSH PRIVATE KEY-----" …, ending in a line feed
    std::string fingerprint;     // "SHA256:" and the unpadded Base64 SHA-256 of the public blob
    std::string summary;         // "RSA 2048-bit", "P-256", "P-384", "P-521" or "Ed25519"

    friend bool operator==(const KeyPairOutput&, const KeyPairOutput&) = default;
};

struct KeyPairError {
    std::string message;

    const std::string& errorDescription() const noexcept { return message; }
    friend bool operator==(const KeyPairError&, const KeyPairError&) = default;
};

namespace KeyPairGenerator {

// A fresh key of the type. RSA 4096 may take seconds. An RSA failure reads
// "RSA key generation failed: " (or, when the key was made but could not be
// read out, "Couldn't export the RSA key: ") and the platform's reason, or
// "unknown error" when it gives none; a failure of the curves reads
// "Key generation failed: " and the reason.
Expected<KeyPairMaterial, KeyPairError> generate(KeyPairType type);

}  // namespace KeyPairGenerator

namespace KeyPairEncoder {

// Every text form of the key. The comment has carriage returns and line
// feeds made spaces and surrounding white space trimmed; it ends the
// authorized_keys line (after a space) when not empty and is stored in the
// OpenSSH private key either way. checkInt is written twice at the start of
// the OpenSSH private section (ssh-keygen compares the two to tell a wrong
// passphrase); without one a random value is drawn each call, so pass the
// same value to keep that text stable. Malformed material (a length that does
// not fit its kind or curve, RSA bytes that are not a two-prime PKCS #1
// RSAPrivateKey) is refused with a KeyPairError.
Expected<KeyPairOutput, KeyPairError> encode(const KeyPairMaterial& material, std::string_view comment,
                                             std::optional<std::uint32_t> checkInt = std::nullopt);

// "ssh-rsa", "ecdsa-sha2-nistp256", "ecdsa-sha2-nistp384",
// "ecdsa-sha2-nistp521" or "ssh-ed25519".
std::string sshKeyType(const KeyPairMaterial& material);

}  // namespace KeyPairEncoder

}  // namespace tinkerdesk
