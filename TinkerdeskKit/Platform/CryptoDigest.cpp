#include "TinkerdeskKit/Platform/CryptoDigest.h"

#include <new>

#include <openssl/evp.h>

namespace tinkerdesk {
namespace {

// Fetched once per process: an explicit fetch spares every hasher the
// provider lookup that EVP_DigestInit_ex does for the implicit EVP_sha256().
// A provider may refuse one (MD5 and SHA-1 under a FIPS configuration);
// that algorithm then reads as unavailable.
const EVP_MD* lookup(PlatformDigestAlgorithm algorithm) noexcept {
    static const EVP_MD* const table[] = {
        EVP_MD_fetch(nullptr, "MD5", nullptr),    EVP_MD_fetch(nullptr, "SHA1", nullptr),
        EVP_MD_fetch(nullptr, "SHA256", nullptr), EVP_MD_fetch(nullptr, "SHA384", nullptr),
        EVP_MD_fetch(nullptr, "SHA512", nullptr), EVP_MD_fetch(nullptr, "SHA3-256", nullptr),
        EVP_MD_fetch(nullptr, "SHA3-512", nullptr), EVP_MD_fetch(nullptr, "SHA224", nullptr),
    };
    return table[static_cast<int>(algorithm)];
}

const EVP_MD* fetched(PlatformDigestAlgorithm algorithm) {
    const EVP_MD* md = lookup(algorithm);
    // Callers ask isAvailable first; past that, a failure is the allocation
    // failure it almost always is.
    if (!md) throw std::bad_alloc();
    return md;
}

EVP_MD_CTX* ctx(void* p) { return static_cast<EVP_MD_CTX*>(p); }

}  // namespace

bool PlatformDigest::isAvailable(PlatformDigestAlgorithm algorithm) noexcept { return lookup(algorithm) != nullptr; }

PlatformDigest::PlatformDigest(PlatformDigestAlgorithm algorithm) : context_(EVP_MD_CTX_new()) {
    if (!context_) throw std::bad_alloc();
    if (EVP_DigestInit_ex2(ctx(context_), fetched(algorithm), nullptr) != 1) {
        EVP_MD_CTX_free(ctx(context_));
        throw std::bad_alloc();
    }
}

PlatformDigest::~PlatformDigest() { EVP_MD_CTX_free(ctx(context_)); }

PlatformDigest::PlatformDigest(const PlatformDigest& other) : context_(EVP_MD_CTX_new()) {
    if (!context_) throw std::bad_alloc();
    if (EVP_MD_CTX_copy_ex(ctx(context_), ctx(other.context_)) != 1) {
        EVP_MD_CTX_free(ctx(context_));
        throw std::bad_alloc();
    }
}

void PlatformDigest::update(ByteView bytes) noexcept {
    if (!bytes.empty()) EVP_DigestUpdate(ctx(context_), bytes.data(), bytes.size());
}

Bytes PlatformDigest::finalize() const {
    EVP_MD_CTX* copy = EVP_MD_CTX_new();
    if (!copy) throw std::bad_alloc();
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    const bool ok = EVP_MD_CTX_copy_ex(copy, ctx(context_)) == 1 &&
                    EVP_DigestFinal_ex(copy, digest.data(), &length) == 1;
    EVP_MD_CTX_free(copy);
    if (!ok) throw std::bad_alloc();
    digest.resize(length);
    return digest;
}

std::size_t PlatformDigest::digestLength() const noexcept {
    return static_cast<std::size_t>(EVP_MD_CTX_get_size(ctx(context_)));
}

}  // namespace tinkerdesk
