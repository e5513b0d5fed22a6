#pragma once
// Our own digests. MD5, SHA-1 and SHA-2 also exist on the platform; SHA-224,
// SHA-3, Keccak-256, BLAKE2b and xxHash64 exist only here. Every block hash
// computes exactly its published algorithm over the BlockHash buffering.

#include <cstdint>

#include "TinkerdeskKit/Encoding/BlockHash.h"

namespace tinkerdesk {

// MD5 (RFC 1321).
class MD5Hash final : public BlockHash {
public:
    MD5Hash();

private:
    void compress(const Byte* block) override;
    Bytes finish() override;
    std::uint32_t a0_, b0_, c0_, d0_;
};

// SHA-1 (FIPS 180-4).
class SHA1Hash final : public BlockHash {
public:
    SHA1Hash();

private:
    void compress(const Byte* block) override;
    Bytes finish() override;
    std::uint32_t h_[5];
};

// SHA-256, or SHA-224 with its own initial value and a 28-byte digest.
class SHA256Hash final : public BlockHash {
public:
    explicit SHA256Hash(bool is224 = false);

private:
    void compress(const Byte* block) override;
    Bytes finish() override;
    std::uint32_t h_[8];
    int outputWords_;
};

// SHA-512, or SHA-384 with its own initial value and a 48-byte digest.
class SHA512Hash final : public BlockHash {
public:
    explicit SHA512Hash(bool is384 = false);

private:
    void compress(const Byte* block) override;
    Bytes finish() override;
    std::uint64_t h_[8];
    int outputWords_;
};

// The Keccak-f[1600] sponge with a rate of 200 − 2 × outputBytes. Domain
// suffix 0x06 gives SHA-3 (FIPS 202); 0x01 gives the original Keccak padding
// that Ethereum's Keccak-256 uses.
class KeccakHash final : public BlockHash {
public:
    KeccakHash(int outputBytes, Byte suffix);

private:
    void compress(const Byte* block) override;
    Bytes finish() override;
    std::uint64_t st_[25] = {};
    Byte suffix_;
    int outputBytes_;
};

// Unkeyed BLAKE2b (RFC 7693) with a digest of outputBytes (1 ... 64).
class BLAKE2bHash final : public BlockHash {
public:
    explicit BLAKE2bHash(int outputBytes);

private:
    void compress(const Byte* block) override;
    Bytes finish() override;
    std::uint64_t h_[8];
    std::uint64_t t0_ = 0, t1_ = 0;
    bool isLast_ = false;
    int outputBytes_;
};

// XXH64, written most significant byte first.
class XXHash64 final : public BlockHash {
public:
    explicit XXHash64(std::uint64_t seed = 0);

private:
    void compress(const Byte* block) override;
    void compressBlocks(const Byte* blocks, std::size_t count) override;
    Bytes finish() override;
    std::uint64_t v1_, v2_, v3_, v4_;
    std::uint64_t seed_;
};

// CRC-32 of zlib and gzip, written most significant byte first.
class CRC32Hash final : public StreamingHash {
public:
    void update(ByteView bytes) override;
    Bytes finalize() override;

private:
    std::uint32_t crc_ = 0xFFFFFFFFu;
};

// Adler-32 (RFC 1950), written most significant byte first.
class Adler32Hash final : public StreamingHash {
public:
    void update(ByteView bytes) override;
    Bytes finalize() override;

private:
    std::uint32_t a_ = 1, b_ = 0;
};

// The two SHA-256 compressions behind SHA256Hash, exposed so that both can be
// checked on any machine: the portable one, and the one on the processor's SHA
// extensions (the portable one where they are missing).
namespace hashdetail {
void sha256CompressPortable(std::uint32_t* state, const Byte* block) noexcept;
void sha256CompressAccelerated(std::uint32_t* state, const Byte* block) noexcept;
bool sha256Accelerated() noexcept;
}  // namespace hashdetail

}  // namespace tinkerdesk
