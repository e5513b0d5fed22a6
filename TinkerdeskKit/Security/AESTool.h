#pragma once
// AES for the AES tool, in three text formats. The shape is ours.
//
// 1. The passphrase envelope (encryptEnvelope / decryptEnvelope): our own
//    versioned format, Base64 (standard alphabet, padded, one line) of
//        version   1 byte     0x01
//        iterations 4 bytes   big-endian PBKDF2 iteration count
//        salt      16 bytes   random
//        nonce     12 bytes   random
//        ciphertext           as long as the text
//        tag       16 bytes
//    The key is PBKDF2-HMAC-SHA256(passphrase, salt, iterations, 32 bytes),
//    the cipher AES-256-GCM with the 33 header bytes as additional data, so
//    a changed count or salt fails like a changed ciphertext. The count is
//    stored so that envelopes made with another count still open.
// 2. Raw-key AES-GCM (gcmSeal / gcmOpen, and sealWithKey / openWithKey for
//    text): a 16, 24 or 32-byte key, a 12-byte nonce, the 16-byte tag after
//    the ciphertext; the text form is the Base64 of ciphertext ‖ tag. readKey
//    and readNonce read the screen's hex fields with its messages.
// 3. The OpenSSL-compatible format (encryptOpenSSL / decryptOpenSSL), that of
//    `openssl enc -aes-256-cbc -pbkdf2 -a`: "Salted__", an 8-byte random
//    salt, then AES-256-CBC with PKCS #7 padding, the key and IV (48 bytes)
//    from PBKDF2-HMAC-SHA256 over the passphrase and salt (10,000 iterations
//    unless told otherwise; the format does not store the count), written as
//    Base64 in 64-character lines, so it begins "U2FsdGVkX1". Decryption also
//    offers the legacy single-pass derivation (OpenSSL's EVP_BytesToKey with
//    one round) for older files: MD5, as OpenSSL before 1.1.0 and CryptoJS
//    used, or SHA-256, as `openssl enc` without -pbkdf2 uses since. It is
//    never the default, and encryption refuses it.
//
// Every operation takes a cancellation token and polls it between steps (and
// every few thousand PBKDF2 iterations, and between megabytes of cipher
// work); a cancelled run gives AESError::Kind::cancelled. A wrong
// passphrase, key or nonce, and damaged or foreign text, give an AESError
// whose message is a full sentence, never output. Decrypted bytes that are
// not UTF-8 are refused too: the tool shows text. Derived keys and the
// decrypted bytes of a failed run are overwritten before return; the
// passphrase is read in place, never copied.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class AESTextFormat : std::uint8_t { envelope, rawKey, openSSL };

enum class OpenSSLKeyDerivation : std::uint8_t { pbkdf2, legacyMD5, legacySHA256 };

inline constexpr std::array<EnumRow<OpenSSLKeyDerivation>, 3> openSSLKeyDerivationTable{{
    {OpenSSLKeyDerivation::pbkdf2, "PBKDF2"},
    {OpenSSLKeyDerivation::legacyMD5, "Legacy (MD5)"},
    {OpenSSLKeyDerivation::legacySHA256, "Legacy (SHA-256)"},
}};

inline constexpr std::string_view rawValue(OpenSSLKeyDerivation d) noexcept {
    return enumRawValue(openSSLKeyDerivationTable, d);
}
inline constexpr std::optional<OpenSSLKeyDerivation> openSSLKeyDerivationFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(openSSLKeyDerivationTable, text);
}

struct AESError {
    enum class Kind {
        cancelled,
        invalidInput,    // a missing passphrase, a bad key, nonce or iteration count
        malformed,       // not text of the format: bad Base64, too short, wrong header
        unsupported,     // an envelope version this code does not know
        authentication,  // wrong passphrase, key or nonce, or a changed text
        notText,         // decrypted, but not UTF-8
    };
    Kind kind = Kind::malformed;
    std::string message;

    const std::string& errorDescription() const noexcept { return message; }
    friend bool operator==(const AESError&, const AESError&) = default;
};

namespace AESTool {

inline constexpr std::uint32_t envelopeDefaultIterations = 600'000;
inline constexpr std::uint32_t openSSLDefaultIterations = 10'000;
inline constexpr std::uint32_t envelopeMinIterations = 1'000;
inline constexpr std::uint32_t maxIterations = 10'000'000;
inline constexpr std::uint8_t envelopeVersion = 1;
inline constexpr std::size_t gcmNonceLength = 12;
inline constexpr std::size_t gcmTagLength = 16;

// --- The passphrase envelope ---

// iterations: envelopeMinIterations ... maxIterations.
Expected<std::string, AESError> encryptEnvelope(std::string_view plaintext, std::string_view passphrase,
                                                std::uint32_t iterations = envelopeDefaultIterations,
                                                const CancellationToken& token = CancellationToken::never());
Expected<std::string, AESError> decryptEnvelope(std::string_view text, std::string_view passphrase,
                                                const CancellationToken& token = CancellationToken::never());

// The envelope's fields, read without deriving any key (for callers that
// show the count, and for checking the reader alone).
struct Envelope {
    std::uint8_t version = envelopeVersion;
    std::uint32_t iterations = 0;
    Bytes salt;        // 16 bytes
    Bytes nonce;       // 12 bytes
    Bytes ciphertext;  // without the tag
    Bytes tag;         // 16 bytes
    Bytes header;      // the 33 bytes authenticated with the ciphertext
};
Expected<Envelope, AESError> readEnvelope(std::string_view text);
// Opens a read envelope with an already derived 32-byte key.
Expected<std::string, AESError> openEnvelope(const Envelope& envelope, ByteView key,
                                             const CancellationToken& token = CancellationToken::never());

// --- Raw-key AES-GCM ---

// The key typed as hex: an empty or unreadable text gives "Enter the key as
// hex (32, 48 or 64 hex digits).", another length than 16, 24 or 32 bytes
// its byte count and " bytes; AES needs 16, 24 or 32.".
Expected<Bytes, AESError> readKey(std::string_view hex);
// The nonce typed as hex, 12 bytes; anything else gives "Enter the nonce (IV)
// as hex — 24 hex digits for the standard 12 bytes.".
Expected<Bytes, AESError> readNonce(std::string_view hex);
// A fresh random nonce. Never seal twice with one key and one nonce.
Bytes randomNonce();

// ciphertext ‖ tag.
Expected<Bytes, AESError> gcmSeal(ByteView key, ByteView nonce, ByteView plaintext, ByteView aad = {},
                                  const CancellationToken& token = CancellationToken::never());
// The plaintext of ciphertext ‖ tag.
Expected<Bytes, AESError> gcmOpen(ByteView key, ByteView nonce, ByteView sealed, ByteView aad = {},
                                  const CancellationToken& token = CancellationToken::never());

// Text forms: Base64 (padded, one line) of ciphertext ‖ tag.
Expected<std::string, AESError> sealWithKey(std::string_view plaintext, ByteView key, ByteView nonce,
                                            const CancellationToken& token = CancellationToken::never());
Expected<std::string, AESError> openWithKey(std::string_view text, ByteView key, ByteView nonce,
                                            const CancellationToken& token = CancellationToken::never());

// --- The OpenSSL-compatible format ---

struct OpenSSLOptions {
    OpenSSLKeyDerivation derivation = OpenSSLKeyDerivation::pbkdf2;
    std::uint32_t iterations = openSSLDefaultIterations;  // PBKDF2 only: 1 ... maxIterations
};

Expected<std::string, AESError> encryptOpenSSL(std::string_view plaintext, std::string_view passphrase,
                                               const OpenSSLOptions& options = {},
                                               const CancellationToken& token = CancellationToken::never());
Expected<std::string, AESError> decryptOpenSSL(std::string_view text, std::string_view passphrase,
                                               const OpenSSLOptions& options = {},
                                               const CancellationToken& token = CancellationToken::never());

// The salt and ciphertext of OpenSSL enc text, read without deriving a key.
struct OpenSSLText {
    Bytes salt;        // 8 bytes
    Bytes ciphertext;  // whole AES blocks, at least one
};
Expected<OpenSSLText, AESError> readOpenSSL(std::string_view text);
// Decrypts read text with an already derived 32-byte key and 16-byte IV.
Expected<std::string, AESError> openOpenSSL(const OpenSSLText& text, ByteView key, ByteView iv,
                                            const CancellationToken& token = CancellationToken::never());

// The key and IV of the format's derivation (48 bytes: key, then IV).
Expected<Bytes, AESError> deriveOpenSSLKey(std::string_view passphrase, ByteView salt, const OpenSSLOptions& options,
                                           const CancellationToken& token = CancellationToken::never());

// --- Recognising text ---

// Which format a text to decrypt is in: OpenSSL enc text (Base64 beginning
// "U2FsdGVkX1"), an envelope (Base64 whose first byte is a known version
// and long enough for its header and tag), or nothing.
std::optional<AESTextFormat> detectFormat(std::string_view text);

}  // namespace AESTool

}  // namespace tinkerdesk
