#include "TinkerdeskKit/Platform/CryptoDigest.h"

#include <array>
#include <new>

#include <openssl/evp.h>

#include "TinkerdeskKit/Support/OnDemandLibrary.h"

namespace tinkerdesk {
namespace {

// The digests need libcrypto only once one is asked for: the command line's
// other commands never hash, and at its start libcrypto alone bound about
// 3,400 of the program's 6,000 symbols (its own, one by one). So the
// functions are referenced weakly, which links nothing in: a program that
// links libcrypto for its keys and ciphers (the application; the tool
// driver, from the archive) hands them its own, and one that does not (the
// command line) opens the shared library on the first digest.
#define TINKERDESK_DIGEST_FUNCTIONS(X) \
    X(EVP_DigestFinal_ex) \
    X(EVP_DigestInit_ex2) \
    X(EVP_DigestUpdate) \
    X(EVP_MD_CTX_copy_ex) \
    X(EVP_MD_CTX_free) \
    X(EVP_MD_CTX_get0_md) \
    X(EVP_MD_CTX_new) \
    X(EVP_MD_fetch) \
    X(EVP_MD_get_size)

#define TINKERDESK_DIGEST_WEAK(name) _Pragma(TINKERDESK_DIGEST_TEXT(weak name))
#define TINKERDESK_DIGEST_TEXT(words) #words
TINKERDESK_DIGEST_FUNCTIONS(TINKERDESK_DIGEST_WEAK)

struct CryptoLibrary {
    TINKERDESK_DIGEST_FUNCTIONS(TINKERDESK_LIBRARY_MEMBER)
    bool loaded = false;
};

const CryptoLibrary& libcrypto() {
    static const CryptoLibrary library = [] {
        CryptoLibrary l;
        bool linked = true;
#define TINKERDESK_DIGEST_LINKED(name) \
    l.name = &::name;                  \
    linked = linked && l.name != nullptr;
        TINKERDESK_DIGEST_FUNCTIONS(TINKERDESK_DIGEST_LINKED)
#undef TINKERDESK_DIGEST_LINKED
        l.loaded = linked || OnDemandLibrary::lookUpAll(OnDemandLibrary::open({TINKERDESK_CRYPTO_SONAME}), [&](auto lookUp) {
                       TINKERDESK_DIGEST_FUNCTIONS(TINKERDESK_LIBRARY_LOOKUP)
                   });
        return l;
    }();
    return library;
}

// Fetched once per process: an explicit fetch spares every hasher the
// provider lookup that EVP_DigestInit_ex does for the implicit EVP_sha256().
// A provider may refuse one (MD5 and SHA-1 under a FIPS configuration);
// that algorithm then reads as unavailable, as every one does where
// libcrypto does not open.
const EVP_MD* lookup(PlatformDigestAlgorithm algorithm) noexcept {
    static const auto table = [] {
        std::array<const EVP_MD*, 8> mds{};
        if (!libcrypto().loaded) return mds;
        const char* const names[] = {"MD5", "SHA1", "SHA256", "SHA384", "SHA512", "SHA3-256", "SHA3-512", "SHA224"};
        for (std::size_t i = 0; i < mds.size(); ++i) mds[i] = libcrypto().EVP_MD_fetch(nullptr, names[i], nullptr);
        return mds;
    }();
    return table[static_cast<std::size_t>(algorithm)];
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

PlatformDigest::PlatformDigest(PlatformDigestAlgorithm algorithm) : context_(nullptr) {
    const EVP_MD* md = fetched(algorithm);  // first: it tells that libcrypto is there
    context_ = libcrypto().EVP_MD_CTX_new();
    if (!context_) throw std::bad_alloc();
    if (libcrypto().EVP_DigestInit_ex2(ctx(context_), md, nullptr) != 1) {
        libcrypto().EVP_MD_CTX_free(ctx(context_));
        throw std::bad_alloc();
    }
}

PlatformDigest::~PlatformDigest() { libcrypto().EVP_MD_CTX_free(ctx(context_)); }

PlatformDigest::PlatformDigest(const PlatformDigest& other) : context_(libcrypto().EVP_MD_CTX_new()) {
    if (!context_) throw std::bad_alloc();
    if (libcrypto().EVP_MD_CTX_copy_ex(ctx(context_), ctx(other.context_)) != 1) {
        libcrypto().EVP_MD_CTX_free(ctx(context_));
        throw std::bad_alloc();
    }
}

void PlatformDigest::update(ByteView bytes) noexcept {
    if (!bytes.empty()) libcrypto().EVP_DigestUpdate(ctx(context_), bytes.data(), bytes.size());
}

Bytes PlatformDigest::finalize() const {
    EVP_MD_CTX* copy = libcrypto().EVP_MD_CTX_new();
    if (!copy) throw std::bad_alloc();
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    const bool ok = libcrypto().EVP_MD_CTX_copy_ex(copy, ctx(context_)) == 1 &&
                    libcrypto().EVP_DigestFinal_ex(copy, digest.data(), &length) == 1;
    libcrypto().EVP_MD_CTX_free(copy);
    if (!ok) throw std::bad_alloc();
    digest.resize(length);
    return digest;
}

std::size_t PlatformDigest::digestLength() const noexcept {
    return static_cast<std::size_t>(libcrypto().EVP_MD_get_size(libcrypto().EVP_MD_CTX_get0_md(ctx(context_))));
}

}  // namespace tinkerdesk
