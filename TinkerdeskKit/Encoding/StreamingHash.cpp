/*
 * Computes HMAC by keying an inner hasher in the constructor, streaming the message through it,
 * and hashing its digest again behind the outer pad in finalize.
 */
#include "TinkerdeskKit/Encoding/StreamingHash.h"

#include <utility>

namespace tinkerdesk {

HMACHash::HMACHash(ByteView key, std::size_t blockSize, Factory makeHasher) : make_(std::move(makeHasher)) {
    Bytes block;
    if (key.size() > blockSize) {
        // Uses make_ because makeHasher has already been moved from.
        auto shortener = make_();
        shortener->update(key);
        block = shortener->finalize();
    } else {
        block.assign(key.begin(), key.end());
    }
    // Zero-fills a short key: 3 bytes in a 64-byte block gain 61 zeros.
    block.resize(blockSize, 0);

    Bytes innerPad(blockSize);
    outerPad_.resize(blockSize);
    for (std::size_t i = 0; i < blockSize; ++i) {
        innerPad[i] = block[i] ^ 0x36;
        outerPad_[i] = block[i] ^ 0x5c;
    }
    inner_ = make_();
    inner_->update(innerPad);
}

Bytes HMACHash::finalize() {
    const Bytes innerDigest = inner_->finalize();
    auto outer = make_();
    outer->update(outerPad_);
    outer->update(innerDigest);
    return outer->finalize();
}

}  // namespace tinkerdesk
