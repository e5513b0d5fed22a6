#pragma once
// The DEFLATE decoder (RFC 1951) under the gzip and zlib containers.
//
// Decoding is table driven: every code is resolved by one lookup in a
// primary table indexed by the next bits of the stream (10 bits for
// literals/lengths, 8 for distances, 7 for code lengths), with a second
// lookup in a subtable for the rare longer codes. The bit buffer is 64 bits
// wide and refilled eight bytes at a time, so one refill covers a whole
// length/distance pair. The outcome (output, error and where the stream
// ends) is exactly that of a decoder that walks each canonical code bit by
// bit and reads one byte at a time when it needs more bits.

#include <array>
#include <cstddef>
#include <cstdint>

#include "TinkerdeskKit/Encoding/GzipTool.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

// The length and distance tables of RFC 1951, shared by the decoder and the
// encoder. Length symbols are 257 + index, distance codes are the index.
namespace DeflateTables {

inline constexpr std::array<std::uint16_t, 29> lengthBase = {3,  4,  5,  6,  7,  8,  9,  10,  11,  13,
                                                             15, 17, 19, 23, 27, 31, 35, 43,  51,  59,
                                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
inline constexpr std::array<std::uint8_t, 29> lengthExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
inline constexpr std::array<std::uint16_t, 30> distanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
inline constexpr std::array<std::uint8_t, 30> distanceExtraBits = {0, 0, 0, 0, 1, 1, 2,  2,  3,  3,  4,  4,  5,  5,  6,
                                                                   6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The order in which a dynamic block lists the code-length code's lengths.
inline constexpr std::array<std::uint8_t, 19> codeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                 11, 4,  12, 3, 13, 2, 14, 1, 15};

}  // namespace DeflateTables

namespace Inflater {

// Inflates the DEFLATE stream that starts at input[start], appending its
// output to out. The stream may produce at most limit bytes of its own, and
// its back-references reach only into what it produced itself (not into
// bytes out held before). sizeHint is the expected output size, used only to
// size the buffer up front. Returns the index of the byte boundary after the
// final block, where a container's trailer begins. On failure out is left
// with its earlier contents and nothing else.
Expected<std::size_t, GzipTool::GzipError> inflate(ByteView input, std::size_t start, Bytes& out,
                                                   std::size_t limit, std::size_t sizeHint = 0);

// The same, for callers that inflate several streams one after another into
// one buffer (the members of a gzip file): buffer[0, length) is the output so
// far and the bytes past length are room the decoder may use, kept from one
// call to the next, so that no stream pays again for room an earlier one
// made. On success length has grown by the stream's output; on failure it is
// unchanged. The buffer is never shrunk; the caller trims it to length once
// at the end.
Expected<std::size_t, GzipTool::GzipError> inflateInto(ByteView input, std::size_t start, Bytes& buffer,
                                                       std::size_t& length, std::size_t limit,
                                                       std::size_t sizeHint = 0);

// "Decompressed data exceeds N MB", N the limit in whole MiB.
GzipTool::GzipError limitError(std::size_t limit);

}  // namespace Inflater

}  // namespace tinkerdesk
