#pragma once
// The platform's symmetric cryptography (OpenSSL's EVP layer and its SHA-256
// block function): AES in GCM and CBC modes fed in pieces, and
// PBKDF2-HMAC-SHA256.
//
// Nothing here keeps a secret beyond its call or object: contexts are
// cleansed when released, and the PBKDF2 state is overwritten before return.

#include <cstddef>
#include <cstdint>
#include <span>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Platform/PublicKeyCrypto.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

enum class PlatformAESMode : unsigned char {
    gcm,  // 12-byte nonce, 16-byte tag, output as long as the input
    cbc,  // 16-byte IV, PKCS #7 padding: encryption adds 1 to 16 bytes
};

// One encryption or decryption with one key, fed in pieces. The key is
// 16, 24 or 32 bytes (AES-128, -192, -256).
class PlatformAESCipher final {
public:
    static constexpr std::size_t gcmNonceLength = 12;
    static constexpr std::size_t gcmTagLength = 16;
    static constexpr std::size_t blockLength = 16;

    // aad: GCM's additional authenticated data (ignored for CBC).
    static Expected<PlatformAESCipher, PlatformCryptoError> make(PlatformAESMode mode, bool encrypting, ByteView key,
                                                                 ByteView iv, ByteView aad = {});

    PlatformAESCipher(PlatformAESCipher&& other) noexcept : context_(other.context_) { other.context_ = nullptr; }
    PlatformAESCipher& operator=(PlatformAESCipher&& other) noexcept;
    PlatformAESCipher(const PlatformAESCipher&) = delete;
    PlatformAESCipher& operator=(const PlatformAESCipher&) = delete;
    ~PlatformAESCipher();

    // Transforms input into out, which has room for input.size() + 16
    // bytes; returns how many were written (GCM: all of them; CBC holds back
    // up to a block). False only on a platform failure.
    bool update(ByteView input, Byte* out, std::size_t& written);

    // GCM decryption: the tag to check, before finish.
    bool setTag(ByteView tag);

    // Ends the pass, writing what is held back (up to 16 bytes) to out.
    // Decryption answers false when the GCM tag does not match or the CBC
    // padding is not valid: the text or the key is wrong.
    bool finish(Byte* out, std::size_t& written);

    // GCM encryption, after finish: the 16-byte tag.
    Bytes tag() const;

private:
    explicit PlatformAESCipher(void* context) noexcept : context_(context) {}
    void* context_;  // EVP_CIPHER_CTX, opaque here so no OpenSSL header leaks out
};

// PBKDF2 (RFC 8018) with HMAC-SHA256 into out. Polls the token every few
// thousand iterations and answers false, with out zeroed, when it is
// cancelled. iterations of 0 count as 1.
bool pbkdf2HMACSHA256(ByteView password, ByteView salt, std::uint32_t iterations, std::span<Byte> out,
                      const CancellationToken& token = CancellationToken::never());

}  // namespace tinkerdesk
