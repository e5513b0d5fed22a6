#pragma once
// The base of our own block-oriented hashes: it buffers input into whole
// blocks, counts the length and does the Merkle–Damgård length padding, so a
// subclass only compresses one block and finishes.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "TinkerdeskKit/Encoding/StreamingHash.h"

namespace tinkerdesk {

class BlockHash : public StreamingHash {
public:
    // Whole blocks go straight from the caller's memory to compress(); only
    // an unaligned head and tail are copied into the buffer.
    void update(ByteView bytes) final;
    Bytes finalize() final { return finish(); }

    std::size_t blockSize() const noexcept { return blockSize_; }
    std::size_t buffered() const noexcept { return buffered_; }
    std::uint64_t total() const noexcept { return total_; }

protected:
    // holdLastBlock keeps the latest full block unprocessed until more input
    // arrives, for hashes whose last block is compressed differently.
    BlockHash(std::size_t blockSize, bool holdLastBlock);

    // Processes exactly blockSize bytes.
    virtual void compress(const Byte* block) = 0;
    // Processes count consecutive blocks; a hash overrides it to keep its
    // state in registers across a long run instead of a call per block.
    virtual void compressBlocks(const Byte* blocks, std::size_t count);
    // Consumes the state and returns the digest.
    virtual Bytes finish() = 0;

    // Appends 0x80, zeroes and writes the bit length (total × 8 modulo 2^64)
    // into the last lengthBytes of a block, then compresses what remains.
    void pad(std::size_t lengthBytes, bool bigEndian);

    Byte* buffer() noexcept { return buffer_.get(); }
    void setBuffered(std::size_t count) noexcept { buffered_ = count; }

private:
    const std::size_t blockSize_;
    const bool holdLastBlock_;
    std::unique_ptr<Byte[]> buffer_;
    std::size_t buffered_ = 0;
    std::uint64_t total_ = 0;
};

}  // namespace tinkerdesk
