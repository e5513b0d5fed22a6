/*
 * Cuts input of any chunking into fixed-size blocks for the subclass's compress() and pads the end
 * of the message. update() passes whole blocks straight from the input and buffers the rest; pad()
 * continues from that fill level, so it comes after the last update().
 */
#include "TinkerdeskKit/Encoding/BlockHash.h"

#include <algorithm>
#include <cstring>

namespace tinkerdesk {

BlockHash::BlockHash(std::size_t blockSize, bool holdLastBlock)
    : blockSize_(blockSize), holdLastBlock_(holdLastBlock), buffer_(new Byte[blockSize]()) {}

void BlockHash::compressBlocks(const Byte* blocks, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) compress(blocks + k * blockSize_);
}

void BlockHash::update(ByteView bytes) {
    std::size_t n = bytes.size();
    if (n == 0) return;
    total_ += n;
    const Byte* p = bytes.data();
    Byte* const buf = buffer_.get();
    const std::size_t size = blockSize_;
    while (n > 0) {
        // update() leaves the buffer full only for a held hash, and n > 0 shows that this block is
        // not the last.
        if (buffered_ == size) {
            compress(buf);
            buffered_ = 0;
        }
        if (buffered_ == 0) {
            // The whole run of aligned blocks in one call; a held hash keeps
            // back the last one when the input ends on a block boundary.
            const std::size_t blocks = holdLastBlock_ ? (n - 1) / size : n / size;
            // With 64-byte blocks and 128 bytes of input, a held hash runs (128 - 1) / 64 = 1
            // block and buffers 64 bytes.
            if (blocks != 0) {
                compressBlocks(p, blocks);
                p += blocks * size;
                n -= blocks * size;
                if (n == 0) return;
            }
        }
        const std::size_t take = std::min(n, size - buffered_);
        std::memcpy(buf + buffered_, p, take);
        buffered_ += take;
        p += take;
        n -= take;
        if (buffered_ == size && !holdLastBlock_) {
            compress(buf);
            buffered_ = 0;
        }
    }
}

void BlockHash::pad(std::size_t lengthBytes, bool bigEndian) {
    Byte* const buf = buffer_.get();
    const std::size_t size = blockSize_;
    buf[buffered_++] = 0x80;
    // With 64-byte blocks and an 8-byte length, 55 buffered bytes become 56 and fit; 56 become 57,
    // so the length moves to another block.
    if (buffered_ > size - lengthBytes) {
        std::memset(buf + buffered_, 0, size - buffered_);
        compress(buf);
        buffered_ = 0;
    }
    std::memset(buf + buffered_, 0, size - buffered_);
    const std::uint64_t bits = total_ << 3;
    if (bigEndian) {
        for (int i = 0; i < 8; ++i) buf[size - 1 - i] = static_cast<Byte>(bits >> (8 * i));
        // The shift by 3 drops the top three bits of total_; a 16-byte field has room for them.
        if (lengthBytes == 16) buf[size - 9] = static_cast<Byte>(total_ >> 61);
    } else {
        for (int i = 0; i < 8; ++i) buf[size - lengthBytes + i] = static_cast<Byte>(bits >> (8 * i));
    }
    compress(buf);
    buffered_ = 0;
}

}  // namespace tinkerdesk
