#pragma once
// The platform's message digests (OpenSSL's EVP layer) as one streaming
// object. Reading the digest works on a copy of the running context, so the
// object can be read, fed more and read again.

#include <cstddef>

#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

// SHA-3 is offered for plain digests; the signature code takes only the SHA-2
// family and the two legacy hashes.
enum class PlatformDigestAlgorithm : unsigned char { md5, sha1, sha256, sha384, sha512, sha3_256, sha3_512, sha224 };

class PlatformDigest final {
public:
    // Whether the platform offers the algorithm at all (a FIPS setup refuses
    // MD5 and SHA-1); construct only digests that are available.
    static bool isAvailable(PlatformDigestAlgorithm algorithm) noexcept;

    explicit PlatformDigest(PlatformDigestAlgorithm algorithm);
    ~PlatformDigest();
    PlatformDigest(const PlatformDigest& other);
    PlatformDigest& operator=(const PlatformDigest&) = delete;

    void update(ByteView bytes) noexcept;
    // The digest of everything fed so far; the running value is left as it was.
    Bytes finalize() const;
    std::size_t digestLength() const noexcept;

private:
    void* context_;  // EVP_MD_CTX, opaque here so no OpenSSL header leaks out
};

}  // namespace tinkerdesk
