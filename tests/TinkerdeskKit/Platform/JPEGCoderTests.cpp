#include "TinkerdeskKit/Platform/JPEGCoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

// The coder as a program with no picture type of its own uses it: plain rows
// in, a file out, and back. The image layer's tests hold it to Qt's pixels
// and files byte for byte; these hold its own interface: each row layout,
// rows wider than their pixels, markers, and what it refuses.

namespace tinkerdesk {
namespace {

constexpr int width = 37;  // neither a whole number of blocks nor of MCUs
constexpr int height = 21;

// A smooth gradient, which a high quality keeps within a few levels.
unsigned char level(int x, int y, int channel) { return static_cast<unsigned char>(20 + 3 * x + 2 * y + 15 * channel); }

struct Layout {
    JPEGCoder::Pixels pixels;
    int bytesPerPixel;
    const char* name;
};

TEST(JPEGCoder, EachRowLayoutComesBackAsItWent) {
    const Layout layouts[] = {{JPEGCoder::Pixels::gray8, 1, "gray8"},
                              {JPEGCoder::Pixels::rgb24, 3, "rgb24"},
                              {JPEGCoder::Pixels::xrgb32, 4, "xrgb32"}};
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // Eight bytes of padding at each row's end, which must be neither read
        // as pixels nor written.
        const std::size_t stride = static_cast<std::size_t>(width) * layout.bytesPerPixel + 8;
        std::vector<unsigned char> rows(stride * height, 0xAB);
        const bool gray = layout.pixels == JPEGCoder::Pixels::gray8;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                unsigned char* pixel = rows.data() + y * stride + x * layout.bytesPerPixel;
                if (gray) {
                    pixel[0] = level(x, y, 0);
                } else if (layout.pixels == JPEGCoder::Pixels::rgb24) {
                    for (int c = 0; c < 3; ++c) pixel[c] = level(x, y, c);
                } else {
                    const std::uint32_t word = 0xFF000000u | (level(x, y, 0) << 16) | (level(x, y, 1) << 8) | level(x, y, 2);
                    std::memcpy(pixel, &word, 4);
                }
            }
        const std::vector<JPEGCoder::Marker> markers{{0xFE, Bytes{'h', 'i'}}};
        const auto file = JPEGCoder::encode({rows.data(), stride, width, height, layout.pixels}, 95, 300, 150, markers);
        if (!file) GTEST_SKIP() << "libjpeg could not be opened";

        // SOI, the JFIF header (with the resolution given), then the comment.
        ASSERT_GT(file->size(), 28u);
        EXPECT_EQ(0, std::memcmp(file->data() + 6, "JFIF\0", 5));
        EXPECT_EQ((*file)[13], 1);  // dots per inch
        EXPECT_EQ(((*file)[14] << 8) | (*file)[15], 300);
        EXPECT_EQ(((*file)[16] << 8) | (*file)[17], 150);
        EXPECT_EQ(0, std::memcmp(file->data() + 20, "\xFF\xFE\x00\x04hi", 6));

        const auto header = JPEGCoder::readHeader(*file);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->width, width);
        EXPECT_EQ(header->height, height);
        EXPECT_EQ(header->gray, gray);
        EXPECT_TRUE(header->oneScan);

        const int outBytes = gray ? 1 : 4;
        const std::size_t outStride = static_cast<std::size_t>(width) * outBytes + 12;
        std::vector<unsigned char> out(outStride * height, 0xCD);
        ASSERT_TRUE(JPEGCoder::decode(*file, *header, 1, 1, 0, out.data(), outStride));
        int worst = 0;
        for (int y = 0; y < height; ++y) {
            const unsigned char* row = out.data() + y * outStride;
            for (int x = 0; x < width; ++x) {
                if (gray) {
                    worst = std::max(worst, std::abs(row[x] - level(x, y, 0)));
                    continue;
                }
                std::uint32_t word;
                std::memcpy(&word, row + x * 4, 4);
                EXPECT_EQ(word >> 24, 0xFFu);
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(static_cast<int>((word >> (16 - 8 * c)) & 0xFF) - level(x, y, c)));
            }
            // The padding past the pixels is left alone.
            for (std::size_t k = static_cast<std::size_t>(width) * outBytes; k < outStride; ++k) ASSERT_EQ(row[k], 0xCD) << y;
        }
        EXPECT_LE(worst, 6);
    }
}

TEST(JPEGCoder, ScaledDecodeCoversTheSizeAsked) {
    std::vector<unsigned char> rows(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) rows[(y * width + x) * 3 + c] = level(x, y, c);
    const auto file = JPEGCoder::encode({rows.data(), std::size_t{width} * 3, width, height, JPEGCoder::Pixels::rgb24}, 90, 72, 72, {});
    if (!file) GTEST_SKIP() << "libjpeg could not be opened";
    const auto header = JPEGCoder::readHeader(*file);
    ASSERT_TRUE(header);
    for (const int denominator : {2, 4, 8}) {
        const int w = JPEGCoder::scaledSide(width, denominator);
        const int h = JPEGCoder::scaledSide(height, denominator);
        std::vector<unsigned char> out(static_cast<std::size_t>(w) * h * 4);
        EXPECT_TRUE(JPEGCoder::decode(*file, *header, denominator, 1, 0, out.data(), std::size_t(w) * 4)) << denominator;
    }
    // A quarter turn writes the picture `height` wide.
    std::vector<unsigned char> turned(static_cast<std::size_t>(width) * height * 4);
    ASSERT_TRUE(JPEGCoder::decode(*file, *header, 1, 6, 0, turned.data(), std::size_t(height) * 4));
    std::vector<unsigned char> upright(static_cast<std::size_t>(width) * height * 4);
    ASSERT_TRUE(JPEGCoder::decode(*file, *header, 1, 1, 0, upright.data(), std::size_t(width) * 4));
    // Turned clockwise: upright (x, y) is turned (height − 1 − y, x).
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(0, std::memcmp(&upright[(y * width + x) * 4], &turned[(x * height + (height - 1 - y)) * 4], 4)) << x << "," << y;
}

TEST(JPEGCoder, RefusesWhatItCannotCode) {
    const unsigned char pixel[4] = {1, 2, 3, 4};
    if (!JPEGCoder::encode({pixel, 4, 1, 1, JPEGCoder::Pixels::xrgb32}, 80, 72, 72, {})) GTEST_SKIP() << "libjpeg could not be opened";
    EXPECT_FALSE(JPEGCoder::encode({pixel, 4, 1, 1, JPEGCoder::Pixels::xrgb32}, 101, 72, 72, {}));
    EXPECT_FALSE(JPEGCoder::encode({pixel, 4, 1, 1, JPEGCoder::Pixels::xrgb32}, -1, 72, 72, {}));
    EXPECT_FALSE(JPEGCoder::encode({nullptr, 4, 1, 1, JPEGCoder::Pixels::xrgb32}, 80, 72, 72, {}));
    EXPECT_FALSE(JPEGCoder::encode({pixel, 4, 0, 1, JPEGCoder::Pixels::xrgb32}, 80, 72, 72, {}));

    EXPECT_FALSE(JPEGCoder::readHeader(Bytes{}));
    EXPECT_FALSE(JPEGCoder::readHeader(Bytes{0xFF, 0xD8, 0xFF}));
    EXPECT_FALSE(JPEGCoder::readHeader(Bytes{'G', 'I', 'F', '8', '9', 'a'}));

    // A stream cut after its header reads a header but does not decode.
    auto file = *JPEGCoder::encode({pixel, 4, 1, 1, JPEGCoder::Pixels::xrgb32}, 80, 72, 72, {});
    const auto header = JPEGCoder::readHeader(file);
    ASSERT_TRUE(header);
    file.resize(file.size() - 4);
    unsigned char out[4];
    EXPECT_FALSE(JPEGCoder::decode(file, *header, 1, 1, 0, out, 4));
    EXPECT_FALSE(JPEGCoder::decode(file, *header, 1, 1, 0, nullptr, 4));
}

}  // namespace
}  // namespace tinkerdesk
