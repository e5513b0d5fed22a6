// The SHA-256 block function of OpenSSL's low-level interface is deprecated
// in favour of EVP, but PBKDF2 needs nothing else: each iteration is two
// compressions from saved HMAC pad states, where the EVP and HMAC layers add
// a context copy and a provider dispatch per call.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "TinkerdeskKit/Platform/SymmetricCrypto.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <string>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

namespace tinkerdesk {
namespace {

EVP_CIPHER_CTX* cipherContext(void* p) noexcept { return static_cast<EVP_CIPHER_CTX*>(p); }

std::string firstError() {
    std::string text;
    while (const unsigned long code = ERR_get_error()) {
        const char* reason = ERR_reason_error_string(code);
        if (text.empty() && reason && *reason) text = reason;
    }
    return text;
}

// Fetched once per process: an explicit fetch spares every cipher the
// provider lookup of the implicit EVP_aes_256_gcm().
const EVP_CIPHER* cipherMethod(PlatformAESMode mode, std::size_t keyLength) noexcept {
    static const EVP_CIPHER* const gcm[] = {EVP_CIPHER_fetch(nullptr, "AES-128-GCM", nullptr),
                                            EVP_CIPHER_fetch(nullptr, "AES-192-GCM", nullptr),
                                            EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr)};
    static const EVP_CIPHER* const cbc[] = {EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr),
                                            EVP_CIPHER_fetch(nullptr, "AES-192-CBC", nullptr),
                                            EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr)};
    const int index = keyLength == 16 ? 0 : keyLength == 24 ? 1 : keyLength == 32 ? 2 : -1;
    if (index < 0) return nullptr;
    return mode == PlatformAESMode::gcm ? gcm[index] : cbc[index];
}

// Feeds at most INT_MAX bytes per EVP call, whose lengths are ints.
constexpr std::size_t maxPiece = std::size_t{1} << 30;

}  // namespace

Expected<PlatformAESCipher, PlatformCryptoError> PlatformAESCipher::make(PlatformAESMode mode, bool encrypting,
                                                                         ByteView key, ByteView iv, ByteView aad) {
    ERR_clear_error();
    const EVP_CIPHER* cipher = cipherMethod(mode, key.size());
    if (!cipher) return Unexpected(PlatformCryptoError{"invalid key length"});
    const std::size_t ivLength = mode == PlatformAESMode::gcm ? gcmNonceLength : blockLength;
    if (iv.size() != ivLength) return Unexpected(PlatformCryptoError{"invalid iv length"});
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    if (!context) throw std::bad_alloc();
    PlatformAESCipher result(context);
    if (EVP_CipherInit_ex2(context, cipher, key.data(), iv.data(), encrypting ? 1 : 0, nullptr) != 1)
        return Unexpected(PlatformCryptoError{firstError()});
    if (mode == PlatformAESMode::gcm) {
        for (std::size_t at = 0; at < aad.size(); at += maxPiece) {
            int ignored = 0;
            const std::size_t piece = std::min(maxPiece, aad.size() - at);
            if (EVP_CipherUpdate(context, nullptr, &ignored, aad.data() + at, static_cast<int>(piece)) != 1)
                return Unexpected(PlatformCryptoError{firstError()});
        }
    }
    return result;
}

PlatformAESCipher& PlatformAESCipher::operator=(PlatformAESCipher&& other) noexcept {
    if (this != &other) {
        EVP_CIPHER_CTX_free(cipherContext(context_));
        context_ = other.context_;
        other.context_ = nullptr;
    }
    return *this;
}

// EVP_CIPHER_CTX_free cleanses the key schedule before releasing it.
PlatformAESCipher::~PlatformAESCipher() { EVP_CIPHER_CTX_free(cipherContext(context_)); }

bool PlatformAESCipher::update(ByteView input, Byte* out, std::size_t& written) {
    written = 0;
    for (std::size_t at = 0; at < input.size(); at += maxPiece) {
        const std::size_t piece = std::min(maxPiece, input.size() - at);
        int length = 0;
        if (EVP_CipherUpdate(cipherContext(context_), out + written, &length, input.data() + at,
                             static_cast<int>(piece)) != 1) {
            ERR_clear_error();
            return false;
        }
        written += static_cast<std::size_t>(length);
    }
    return true;
}

bool PlatformAESCipher::setTag(ByteView tag) {
    if (tag.size() != gcmTagLength) return false;
    return EVP_CIPHER_CTX_ctrl(cipherContext(context_), EVP_CTRL_GCM_SET_TAG, static_cast<int>(tag.size()),
                               const_cast<Byte*>(tag.data())) == 1;
}

bool PlatformAESCipher::finish(Byte* out, std::size_t& written) {
    int length = 0;
    const bool ok = EVP_CipherFinal_ex(cipherContext(context_), out, &length) == 1;
    // A tag or padding mismatch queues its reason; the answer says enough.
    ERR_clear_error();
    written = ok ? static_cast<std::size_t>(length) : 0;
    return ok;
}

Bytes PlatformAESCipher::tag() const {
    Bytes tag(gcmTagLength);
    if (EVP_CIPHER_CTX_ctrl(cipherContext(context_), EVP_CTRL_GCM_GET_TAG, static_cast<int>(tag.size()),
                            tag.data()) != 1) {
        ERR_clear_error();
        return {};
    }
    return tag;
}

// ---------------------------------------------------------------------------
// PBKDF2-HMAC-SHA256

namespace {

// The state after one 64-byte block (the key XOR ipad or opad).
SHA256_CTX padState(const Byte (&key)[64], Byte pad) noexcept {
    Byte block[64];
    for (int i = 0; i < 64; ++i) block[i] = static_cast<Byte>(key[i] ^ pad);
    SHA256_CTX context;
    SHA256_Init(&context);
    SHA256_Update(&context, block, sizeof block);
    OPENSSL_cleanse(block, sizeof block);
    return context;
}

void storeDigest(const SHA256_CTX& context, Byte* out) noexcept {
    for (int i = 0; i < 8; ++i) {
        const std::uint32_t word = context.h[i];
        out[4 * i] = static_cast<Byte>(word >> 24);
        out[4 * i + 1] = static_cast<Byte>(word >> 16);
        out[4 * i + 2] = static_cast<Byte>(word >> 8);
        out[4 * i + 3] = static_cast<Byte>(word);
    }
}

// How many iterations run between two looks at the token: about a
// millisecond's worth.
constexpr std::uint32_t pollInterval = 4096;

}  // namespace

bool pbkdf2HMACSHA256(ByteView password, ByteView salt, std::uint32_t iterations, std::span<Byte> out,
                      const CancellationToken& token) {
    if (iterations == 0) iterations = 1;
    // HMAC's key: a password longer than the block is replaced by its digest.
    Byte key[64] = {};
    if (password.size() > 64) SHA256(password.data(), password.size(), key);
    else if (!password.empty()) std::memcpy(key, password.data(), password.size());
    SHA256_CTX inner = padState(key, 0x36);
    SHA256_CTX outer = padState(key, 0x5C);
    OPENSSL_cleanse(key, sizeof key);

    // Every U after the first is the HMAC of a 32-byte message: one padded
    // block after the pad block, so its length field is (64 + 32) × 8 bits.
    Byte block[64] = {};
    block[32] = 0x80;
    block[62] = 0x03;
    Byte sum[32];
    SHA256_CTX context;
    bool cancelled = false;
    std::uint32_t sincePoll = 0;

    for (std::uint32_t index = 1, done = 0; done < out.size() && !cancelled; ++index) {
        // U1 = HMAC(password, salt ‖ INT(index)).
        const Byte counter[4] = {static_cast<Byte>(index >> 24), static_cast<Byte>(index >> 16),
                                 static_cast<Byte>(index >> 8), static_cast<Byte>(index)};
        context = inner;
        SHA256_Update(&context, salt.data(), salt.size());
        SHA256_Update(&context, counter, sizeof counter);
        SHA256_Final(block, &context);
        context = outer;
        SHA256_Update(&context, block, 32);
        SHA256_Final(block, &context);  // only the first 32 bytes: the padding stays
        std::memcpy(sum, block, 32);

        for (std::uint32_t round = 1; round < iterations; ++round) {
            context = inner;
            SHA256_Transform(&context, block);
            storeDigest(context, block);
            context = outer;
            SHA256_Transform(&context, block);
            storeDigest(context, block);
            for (int i = 0; i < 32; ++i) sum[i] ^= block[i];
            if (++sincePoll == pollInterval) {
                sincePoll = 0;
                if (token.isCancelled()) {
                    cancelled = true;
                    break;
                }
            }
        }
        const std::size_t piece = std::min<std::size_t>(32, out.size() - done);
        std::memcpy(out.data() + done, sum, piece);
        done += piece;
    }
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
    OPENSSL_cleanse(&context, sizeof context);
    OPENSSL_cleanse(block, sizeof block);
    OPENSSL_cleanse(sum, sizeof sum);
    if (cancelled || token.isCancelled()) {
        OPENSSL_cleanse(out.data(), out.size());
        return false;
    }
    return true;
}

}  // namespace tinkerdesk
