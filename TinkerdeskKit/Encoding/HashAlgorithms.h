#pragma once
// Our own digests. Every block hash computes exactly its published algorithm
// over the BlockHash buffering.
//
// MD5, SHA-1, the SHA-2 family (SHA-224 included) and SHA3-256/512 also exist
// in OpenSSL, and HashTool hashes with OpenSSL's wherever it offers them:
// bench/HashOwnVsOpenSSLBench measured OpenSSL's faster for every one (16 MiB
// in memory, one x86-64 core with the SHA extensions: MD5 583 vs 639 MB/s,
// SHA-1 652 vs 1560, SHA-224 and SHA-256 1330 vs 1460, SHA-384 and SHA-512
// 360 vs 720, SHA3-256 312 vs 407, SHA3-512 167 vs 229, ours first). Ours of
// those stay for a provider that refuses one (a FIPS setup refuses MD5 and
// SHA-1) and as the reference the tests check both against. Keccak-256,
// BLAKE2b-256, xxHash64, CRC-32 and Adler-32 exist only here: the OpenSSL 3.0
// that Debian 12 ships has neither Keccak's padding nor a BLAKE2b of 32 bytes.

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
