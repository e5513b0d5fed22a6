/*
 * Makes RSA, EC and Ed25519 key pairs with OpenSSL and reads them out as plain bytes. Each maker
 * clears the thread's error queue, generates into an owning handle, then exports into buffers of a
 * known size and checks the lengths OpenSSL reports. When an OpenSSL call fails, the queue's text
 * becomes the error message; clearing it first keeps reasons from earlier work out of that
 * message.
 */
#include "TinkerdeskKit/Platform/KeyGeneration.h"

#include <climits>
#include <memory>
#include <new>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace tinkerdesk {
namespace {

// One deleter for the three handle types, chosen by overload. BN_clear_free wipes the number
// before freeing it, which matters because it holds a private scalar.
struct Free {
    void operator()(EVP_PKEY* p) const noexcept { EVP_PKEY_free(p); }
    void operator()(EVP_PKEY_CTX* p) const noexcept { EVP_PKEY_CTX_free(p); }
    void operator()(BIGNUM* p) const noexcept { BN_clear_free(p); }
};
template <class T>
using Owned = std::unique_ptr<T, Free>;

// The first reason OpenSSL queued on this thread (the cause; later entries
// only say which layer passed it on), and an empty queue afterwards.
std::string drainErrors() {
    std::string text;
    while (const unsigned long code = ERR_get_error()) {
        // Null for a code OpenSSL has no text for; the next entry that has one is used instead.
        const char* reason = ERR_reason_error_string(code);
        if (text.empty() && reason && *reason) text = reason;
    }
    return text;
}

// Called in the return expression, so the queue is read before the owning handles are freed.
Unexpected<PlatformKeyGenerationError> failure(PlatformKeyGenerationError::Step step) {
    return Unexpected(PlatformKeyGenerationError{step, drainErrors()});
}

const char* groupName(PlatformCurve curve) noexcept {
    switch (curve) {
    case PlatformCurve::p256: return "P-256";
    case PlatformCurve::p384: return "P-384";
    case PlatformCurve::p521: return "P-521";
    }
    return "P-256";
}

// The field size rounded up to whole bytes: 521 bits need 66, since 65 bytes hold only 520. Must
// name the same curves as groupName, because ec() checks the exported point against it.
std::size_t coordinateBytes(PlatformCurve curve) noexcept {
    switch (curve) {
    case PlatformCurve::p256: return 32;
    case PlatformCurve::p384: return 48;
    case PlatformCurve::p521: return 66;
    }
    return 32;
}

}  // namespace

namespace PlatformKeyGeneration {

Expected<Bytes, PlatformKeyGenerationError> rsa(std::size_t bits) {
    using Step = PlatformKeyGenerationError::Step;
    ERR_clear_error();
    // The size is cast to int below, where a larger value would change.
    if (bits > static_cast<std::size_t>(INT_MAX)) return Unexpected(PlatformKeyGenerationError{Step::generate, "key too large"});
    Owned<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_keygen_bits(context.get(), static_cast<int>(bits)) != 1)
        return failure(Step::generate);
    EVP_PKEY* generated = nullptr;
    if (EVP_PKEY_generate(context.get(), &generated) != 1) return failure(Step::generate);
    Owned<EVP_PKEY> key(generated);
    // i2d_PrivateKey writes an RSA key as PKCS #1 RSAPrivateKey.
    const int length = i2d_PrivateKey(key.get(), nullptr);
    if (length <= 0) return failure(Step::exportKey);
    Bytes der(static_cast<std::size_t>(length));
    // i2d_PrivateKey moves the pointer it is given past the bytes written, so it gets a copy.
    unsigned char* cursor = der.data();
    if (i2d_PrivateKey(key.get(), &cursor) != length) {
        // The buffer may already hold part of the private key.
        OPENSSL_cleanse(der.data(), der.size());
        return failure(Step::exportKey);
    }
    return der;
}

Expected<PlatformECKeyPair, PlatformKeyGenerationError> ec(PlatformCurve curve) {
    using Step = PlatformKeyGenerationError::Step;
    ERR_clear_error();
    Owned<EVP_PKEY> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", groupName(curve)));
    if (!key) return failure(Step::generate);
    const std::size_t size = coordinateBytes(curve);
    PlatformECKeyPair pair;
    // One format byte and two coordinates: 65 bytes for P-256, 133 for P-521.
    pair.point.resize(1 + 2 * size);
    // Receives the length written. A compressed P-256 point would be 33 bytes and fail the
    // comparison with 65.
    std::size_t pointLength = 0;
    // Uncompressed is the provider's default point format for EC keys.
    if (EVP_PKEY_get_octet_string_param(key.get(), OSSL_PKEY_PARAM_PUB_KEY, pair.point.data(), pair.point.size(),
                                        &pointLength) != 1 ||
        pointLength != pair.point.size() || pair.point[0] != 0x04)
        return failure(Step::exportKey);
    // Starting from null makes OpenSSL allocate the number, which is then ours to free.
    BIGNUM* scalar = nullptr;
    if (EVP_PKEY_get_bn_param(key.get(), OSSL_PKEY_PARAM_PRIV_KEY, &scalar) != 1) return failure(Step::exportKey);
    Owned<BIGNUM> owner(scalar);
    pair.scalar.resize(size);
    // Pads in front to the full width: a P-256 scalar that fits in 31 bytes gets one leading zero.
    // A number too big for the width returns -1.
    if (BN_bn2binpad(scalar, pair.scalar.data(), static_cast<int>(size)) != static_cast<int>(size))
        return failure(Step::exportKey);
    return pair;
}

Expected<PlatformEd25519KeyPair, PlatformKeyGenerationError> ed25519() {
    using Step = PlatformKeyGenerationError::Step;
    ERR_clear_error();
    Owned<EVP_PKEY> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    if (!key) return failure(Step::generate);
    PlatformEd25519KeyPair pair{Bytes(32), Bytes(32)};
    // Both lengths go in as the room available and come back as the bytes written.
    std::size_t seedLength = pair.seed.size();
    std::size_t publicLength = pair.publicKey.size();
    if (EVP_PKEY_get_raw_private_key(key.get(), pair.seed.data(), &seedLength) != 1 || seedLength != 32 ||
        EVP_PKEY_get_raw_public_key(key.get(), pair.publicKey.data(), &publicLength) != 1 || publicLength != 32) {
        // The seed may have been read out before the public key failed.
        OPENSSL_cleanse(pair.seed.data(), pair.seed.size());
        return failure(Step::exportKey);
    }
    return pair;
}

}  // namespace PlatformKeyGeneration

}  // namespace tinkerdesk
