/*
 * Checks the text a byte count turns into. One table pairs counts with expected texts, from zero
 * through each unit change to both ends of the 64-bit range, and a single loop runs them all.
 */
#include "TinkerdeskKit/Platform/ByteCount.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

TEST(ByteCount, FormatsWithDecimalUnits) {
    // MB shows at most one decimal and GB two, with trailing zeros dropped: 1'049'999 is 1.05
    // short by one byte, so it gives "1 MB", while 1'205'000'000 rounds its half up to "1.21 GB".
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0 bytes"},
        {1, "1 byte"},
        {2, "2 bytes"},
        {999, "999 bytes"},
        {1000, "1 KB"},
        {1499, "1 KB"},
        {1500, "2 KB"},           // KB shows no fraction; halves round up
        {2048, "2 KB"},
        {999'499, "999 KB"},
        {999'500, "1 MB"},        // rounds up into the next unit
        {999'999, "1 MB"},
        {1'000'000, "1 MB"},
        {1'049'999, "1 MB"},
        {1'050'000, "1.1 MB"},
        {1'500'000, "1.5 MB"},
        {2'000'000, "2 MB"},
        {64'000'000, "64 MB"},
        {999'950'000, "1 GB"},
        {1'000'000'000, "1 GB"},
        {1'250'000'000, "1.25 GB"},
        {1'205'000'000, "1.21 GB"},
        {1'200'000'000, "1.2 GB"},
        {1'999'999'999, "2 GB"},
        {52'428'800, "52.4 MB"},
        {1'000'000'000'000, "1 TB"},
        {1'500'000'000'000'000, "1.5 PB"},
        {std::numeric_limits<std::int64_t>::max(), "9.22 EB"},
        {-1, "-1 byte"},
        {-1500, "-2 KB"},
        {std::numeric_limits<std::int64_t>::min(), "-9.22 EB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(ByteCount::format(bytes), text) << bytes;
}

}  // namespace
}  // namespace tinkerdesk
