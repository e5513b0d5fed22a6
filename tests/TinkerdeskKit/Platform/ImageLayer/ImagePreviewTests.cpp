// The preview pictures: raster formats come at their size up to the limit,
// SVG at a size that enlarges cleanly, and nothing for what cannot be read
// or is too large to decode.

#include <gtest/gtest.h>

#include <string>

#include "../../../PNGFixtures.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImagePreview.h"

namespace tinkerdesk {
namespace {

// Each picture is encoded as a PNG in memory and decoded again, so no files are needed. The limit
// applies to the longer side and the other follows in proportion: 200 × 50 with a limit of 100 is
// halved to 100 × 25, and 40 × 160 with a limit of 80 becomes 20 × 80.
TEST(ImagePreview, RasterPicturesKeepTheirSizeUpToTheLimit) {
    const struct {
        const char* what;
        int width, height;
        int maxSide;
        QSize expected;
    } cases[] = {
        {"small", 3, 2, ImagePreview::maxPixelSize, QSize(3, 2)},
        {"at the limit", 64, 16, 64, QSize(64, 16)},
        {"wide, scaled down", 200, 50, 100, QSize(100, 25)},
        {"tall, scaled down", 40, 160, 80, QSize(20, 80)},
    };
    for (const auto& c : cases) {
        const auto picture = ImagePreview::decode(PNGFixtures::png(PNGFixtures::gradient(c.width, c.height)), c.maxSide);
        ASSERT_TRUE(picture) << c.what;
        EXPECT_EQ(picture->size(), c.expected) << c.what;
        EXPECT_EQ(picture->format(), QImage::Format_ARGB32_Premultiplied) << c.what << ": the picture has alpha";
    }
    // Called without a limit, so the default applies. The last pixel of the 3 × 2 picture is
    // compared, which would show a shifted or resampled result that the size alone would not.
    const auto exact = ImagePreview::decode(PNGFixtures::png(PNGFixtures::gradient(3, 2)));
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->pixel(2, 1), PNGFixtures::gradient(3, 2).pixel(2, 1)) << "the pixels are the file's";
    QImage opaque(8, 4, QImage::Format_RGB32);
    opaque.fill(QColor(10, 20, 30));
    const auto kept = ImagePreview::decode(PNGFixtures::png(opaque));
    ASSERT_TRUE(kept);
    // Either format will do for a picture without alpha. The comparison below holds for both,
    // since pixel() returns plain colour values and an opaque colour is unchanged by
    // premultiplying.
    EXPECT_TRUE(kept->format() == QImage::Format_RGB32 || kept->format() == QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(kept->pixel(7, 3), opaque.pixel(7, 3));
}

// The longer side is raised to 1024 or lowered to 4096, and a size between the two is kept. The 16
// × 8 icon is therefore enlarged 64 times, to 1024 × 512. A document without a size still comes
// out twice as wide as high, although its only shape is square.
TEST(ImagePreview, SVGIsDrawnLargeEnoughToEnlarge) {
    const struct {
        const char* what;
        std::string svg;
        QSize expected;
    } cases[] = {
        {"a small icon", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="8"><rect width="16" height="8" fill="red"/></svg>)",
         QSize(1024, 512)},
        {"no size of its own", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="10" height="10"/></svg>)",
         QSize(1024, 512)},
        {"larger than the floor", R"(<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="1000"><circle cx="50" cy="50" r="40"/></svg>)",
         QSize(2000, 1000)},
        {"above the limit", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="50000"><rect width="90000" height="40000"/></svg>)",
         QSize(4096, 2048)},
    };
    for (const auto& c : cases) {
        const auto picture = ImagePreview::decode(bytesOf(c.svg));
        ASSERT_TRUE(picture) << c.what;
        EXPECT_EQ(picture->size(), c.expected) << c.what;
    }
}

TEST(ImagePreview, UnreadableOrHugePicturesGiveNone) {
    Bytes truncated = PNGFixtures::png(PNGFixtures::gradient(20, 20));
    // A PNG's signature and header chunk take 33 bytes, so the first 60 still announce 20 × 20
    // pixels and the failure has to come from the missing pixel data.
    truncated.resize(60);
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"nothing", {}},
        {"not an image", toBytes("just some text")},
        {"a header of 60,000 × 60,000 pixels", PNGFixtures::headerClaiming(60000, 60000)},
        {"a header with no pixels", PNGFixtures::headerClaiming(10, 10)},
        {"a cut-off file", truncated},
        {"a PDF, which is not the layer's", toBytes("%PDF-1.4\n%%EOF\n")},
        {"an SVG that draws nothing", toBytes(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"></svg>)")},
    };
    for (const auto& c : cases) EXPECT_FALSE(ImagePreview::decode(c.bytes)) << c.what;
    // The picture itself is readable here; only the limit of zero rules it out.
    EXPECT_FALSE(ImagePreview::decode(PNGFixtures::png(PNGFixtures::gradient(3, 2)), 0)) << "no room";
}

}  // namespace
}  // namespace tinkerdesk
