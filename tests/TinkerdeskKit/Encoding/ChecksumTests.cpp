/*
 * Checks CRC-32 and Adler-32 against known values and against zlib on the same bytes. Each sum is
 * taken in one call and again from an initial state through a run of updates, and the way the
 * input is split must not matter.
 */
#include "TinkerdeskKit/Encoding/Checksum.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace tinkerdesk {
namespace {

TEST(Checksum, KnownCheckValues) {
    EXPECT_EQ(Checksum::crc32(bytesOf("123456789")), 0xCBF43926u);
    EXPECT_EQ(Checksum::crc32(bytesOf("")), 0u);
    EXPECT_EQ(Checksum::adler32(bytesOf("Wikipedia")), 0x11E60398u);
    EXPECT_EQ(Checksum::adler32(bytesOf("")), 1u);
}

// zlib as an independent oracle, over lengths that cross the eight-byte
// slicing and Adler's modulo run, fed whole and in uneven pieces.
TEST(Checksum, AgreesWithZlibInAnySplit) {
    // The fixed seed gives the same bytes on each run, so a failing length can be reproduced.
    SeededGenerator random(42);
    Bytes data(20000);
    for (auto& byte : data) byte = static_cast<Byte>(random.next());
    // All 0xFF stresses Adler's sums at their largest.
    Bytes ones(12000, 0xFF);
    for (const Bytes* input : {&data, &ones}) {
        for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 5551u, 5552u, 5553u, 12000u}) {
            const ByteView whole(input->data(), length);
            const auto expectedCRC = static_cast<std::uint32_t>(::crc32(0, input->data(), static_cast<uInt>(length)));
            const auto expectedAdler = static_cast<std::uint32_t>(::adler32(1, input->data(), static_cast<uInt>(length)));
            EXPECT_EQ(Checksum::crc32(whole), expectedCRC) << length;
            EXPECT_EQ(Checksum::adler32(whole), expectedAdler) << length;

            std::uint32_t crc = Checksum::crc32Initial;
            std::uint32_t adler = Checksum::adler32Initial;
            // Steps grow as 1, 4, 13, 40, so pieces start at uneven offsets; min cuts the last
            // one. Length 9 is fed as 1, 4 and 4 bytes, and length 0 gets no update.
            for (std::size_t at = 0, step = 1; at < length; at += step, step = step * 3 + 1) {
                const auto piece = whole.subspan(at, std::min(step, length - at));
                crc = Checksum::crc32Update(crc, piece);
                adler = Checksum::adler32Update(adler, piece);
            }
            // CRC needs a closing step, while Adler's running state already is the sum.
            EXPECT_EQ(Checksum::crc32Final(crc), expectedCRC) << length;
            EXPECT_EQ(adler, expectedAdler) << length;
        }
    }
}

}  // namespace
}  // namespace tinkerdesk
