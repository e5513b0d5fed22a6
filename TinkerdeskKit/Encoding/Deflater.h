#pragma once
// The library's DEFLATE encoder (RFC 1951), written for this library with no
// outside compression code. Hash chains over a 32 KiB window with lazy
// matching find the matches; the symbols go out in blocks sized by their
// cost (pieces of a few thousand symbols join a block while one block of
// both costs no more than two), each written stored, with the fixed codes or
// with its own length-limited Huffman codes, whichever takes the fewest bits.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

// Packs bit fields least significant bit first, as DEFLATE stores them;
// whole bytes go to the output as they fill.
class DeflateBitWriter {
public:
    DeflateBitWriter() = default;
    explicit DeflateBitWriter(std::size_t expectedBytes) { bytes_.reserve(expectedBytes); }

    // Appends the low `count` bits of value (count ≤ 32).
    void write(std::uint32_t value, unsigned count) {
        buffer_ |= static_cast<std::uint64_t>(value) << bits_;
        bits_ += count;
        if (bits_ >= 32) {
            const auto word = static_cast<std::uint32_t>(buffer_);
            const Byte out[4] = {static_cast<Byte>(word), static_cast<Byte>(word >> 8), static_cast<Byte>(word >> 16),
                                 static_cast<Byte>(word >> 24)};
            bytes_.insert(bytes_.end(), out, out + 4);
            buffer_ >>= 32;
            bits_ -= 32;
        }
    }

    // Appends a partial last byte, zero-filled, and hands the bytes over.
    Bytes finish() && {
        while (bits_ > 0) {
            bytes_.push_back(static_cast<Byte>(buffer_));
            buffer_ >>= 8;
            bits_ = bits_ > 8 ? bits_ - 8 : 0;
        }
        return std::move(bytes_);
    }

    std::size_t bitCount() const noexcept { return bytes_.size() * 8 + bits_; }

private:
    Bytes bytes_;
    std::uint64_t buffer_ = 0;
    unsigned bits_ = 0;
};

namespace Deflater {

// Raw DEFLATE of the bytes (no container).
Bytes deflate(ByteView input);

// The size of stored blocks for n bytes: n plus 5 bytes for each block of up
// to 65,535 bytes (one block at least).
std::size_t storedSize(std::size_t n) noexcept;

// The Huffman code lengths the blocks use for these symbol frequencies: none
// longer than maxBits, none for an unused symbol, and the code complete (a
// lone used symbol is paired with a second one), since some decoders refuse a
// code with gaps. Empty when there are fewer than 2 or more than 286 symbols,
// maxBits is past 15, or 2^maxBits codes cannot cover the used symbols.
std::vector<std::uint8_t> codeLengths(std::span<const std::uint32_t> frequencies, unsigned maxBits);

}  // namespace Deflater

}  // namespace tinkerdesk
