#include "TinkerdeskKit/Support/StringWrittenBy.h"

#include <gtest/gtest.h>

#include <string>

namespace tinkerdesk {
namespace {

TEST(StringWrittenBy, TheWriterIsToldTheSizeAskedForAndTheStringKeepsWhatItReturns) {
    // Sizes across the short-string capacity and its doubling, where a
    // library may round the allocation up: the writer must still be told
    // the size asked for, and the string end where the writer says.
    for (std::size_t size = 0; size <= 100; ++size) {
        for (const bool keepHalf : {false, true}) {
            std::size_t told = ~std::size_t{0};
            const std::string text = stringWrittenBy(size, [&](char* out, std::size_t n) noexcept {
                told = n;
                for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>('a' + i % 26);
                return keepHalf ? n / 2 : n;
            });
            ASSERT_EQ(told, size);
            const std::size_t kept = keepHalf ? size / 2 : size;
            ASSERT_EQ(text.size(), kept) << size;
            for (std::size_t i = 0; i < kept; ++i) ASSERT_EQ(text[i], static_cast<char>('a' + i % 26)) << size;
            EXPECT_EQ(text.c_str()[kept], '\0') << size;
        }
    }
}

}  // namespace
}  // namespace tinkerdesk
