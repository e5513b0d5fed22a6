#pragma once
// The few DER encodings the library writes itself: a definite length, an
// INTEGER from an unsigned magnitude, and a SEQUENCE of encoded elements.
// JWK keys become PKCS #1 structures through them, and so do generated keys.

#include <cstddef>
#include <vector>

#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

// Below 128 one byte; otherwise 0x80 + n followed by the n minimal
// big-endian bytes of the length (200 is 81 C8, 300 is 82 01 2C).
Bytes derLengthBytes(std::size_t length);

// A complete INTEGER holding the unsigned big-endian magnitude: leading
// zeros dropped (nothing or all zeros is 0), a zero byte put back in front
// of a high bit so the value stays positive.
Bytes derIntegerBytes(ByteView magnitude);

// 0x30, the length, then the elements in order.
Bytes derSequence(const std::vector<Bytes>& elements);

}  // namespace tinkerdesk
