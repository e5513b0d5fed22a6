#pragma once
// Every digest in the library is computed through StreamingHash: feed bytes
// any number of times, then read the digest once. The platform's hashes, our
// own block hashes, the stream checksums and HMAC all implement it, so a
// caller never cares which one it holds.

#include <functional>
#include <memory>

#include "TinkerdeskKit/Platform/CryptoDigest.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

class StreamingHash {
public:
    virtual ~StreamingHash() = default;
    // Feeds the bytes; an empty view changes nothing. Owned bytes (Bytes)
    // convert to a view without a copy.
    virtual void update(ByteView bytes) = 0;
    // The digest. Call once; a hasher is not used after it.
    virtual Bytes finalize() = 0;

protected:
    StreamingHash() = default;
    StreamingHash(const StreamingHash&) = default;
    StreamingHash& operator=(const StreamingHash&) = default;
};

// One of OpenSSL's digests (through PlatformDigest). Finalising reads a copy of the
// running value, which stays usable.
class OpenSSLHash final : public StreamingHash {
public:
    explicit OpenSSLHash(PlatformDigestAlgorithm algorithm) : h_(algorithm) {}
    void update(ByteView bytes) override { h_.update(bytes); }
    Bytes finalize() override { return h_.finalize(); }

private:
    PlatformDigest h_;
};

// HMAC (RFC 2104) over any other hasher. makeHasher builds a fresh hasher of
// the underlying algorithm; blockSize is that algorithm's HMAC block size,
// which must exceed its digest length.
class HMACHash final : public StreamingHash {
public:
    using Factory = std::function<std::unique_ptr<StreamingHash>()>;

    HMACHash(ByteView key, std::size_t blockSize, Factory makeHasher);
    void update(ByteView bytes) override { inner_->update(bytes); }
    Bytes finalize() override;

private:
    std::unique_ptr<StreamingHash> inner_;
    Bytes outerPad_;
    Factory make_;
};

}  // namespace tinkerdesk
