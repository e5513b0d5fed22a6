#pragma once
// The running checksums of the gzip and zlib containers, shared by the
// inflater, the deflater and the hash tool's CRC32 and Adler-32 hashers.
// Each takes the running value and returns it advanced over the bytes, so a
// stream can be checked in pieces.

#include <cstdint>

#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::Checksum {

// CRC-32 of ISO-HDLC (gzip, PNG, zip): reflected polynomial 0xEDB88320.
// The register is kept pre-inverted: start from crc32Initial, pass the value
// through crc32Update any number of times and finish with crc32Final.
inline constexpr std::uint32_t crc32Initial = 0xFFFFFFFFu;
std::uint32_t crc32Update(std::uint32_t state, ByteView bytes) noexcept;
inline constexpr std::uint32_t crc32Final(std::uint32_t state) noexcept { return state ^ 0xFFFFFFFFu; }
// The whole CRC-32 of one buffer.
inline std::uint32_t crc32(ByteView bytes) noexcept { return crc32Final(crc32Update(crc32Initial, bytes)); }

// Adler-32 (zlib): the two sums packed as (b << 16) | a, starting at 1.
inline constexpr std::uint32_t adler32Initial = 1;
std::uint32_t adler32Update(std::uint32_t adler, ByteView bytes) noexcept;
inline std::uint32_t adler32(ByteView bytes) noexcept { return adler32Update(adler32Initial, bytes); }

}  // namespace tinkerdesk::Checksum
