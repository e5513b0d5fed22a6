#include "VantrellUI/VantrellSymbols.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

namespace vantrell {
namespace {

int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

TEST(VantrellSymbols, EveryMappedIconIsEmbedded) {
    QFile table(QStringLiteral(":/vantrell/symbols.tsv"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text));
    int rows = 0;
    for (const QByteArray& line : table.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QString symbol = QString::fromUtf8(line.split('\t').first());
        EXPECT_TRUE(QFile::exists(VantrellSymbols::resourcePath(symbol))) << symbol.toStdString();
        ++rows;
    }
    EXPECT_GT(rows, 20);
}

TEST(VantrellSymbols, DrawsInTheRequestedColourAndSize) {
    const QImage image = VantrellSymbols::pixmap(QStringLiteral("xmark"), 16, QColor(0x2A, 0xA1, 0x98), {}, 2.0).toImage();
    EXPECT_EQ(image.size(), QSize(32, 32));
    ASSERT_GT(opaquePixels(image), 20);
    // Antialiased edges blend towards transparent, but the stroke's core is the colour itself.
    bool sawColour = false;
    for (int y = 0; y < image.height() && !sawColour; ++y)
        for (int x = 0; x < image.width() && !sawColour; ++x) {
            const QColor c = image.pixelColor(x, y);
            sawColour = c.alpha() == 255 && c.red() == 0x2A && c.green() == 0xA1 && c.blue() == 0x98;
        }
    EXPECT_TRUE(sawColour);
}

TEST(VantrellSymbols, FilledRowsFillTheOutline) {
    const QImage outline = VantrellSymbols::pixmap(QStringLiteral("star"), 24, Qt::black).toImage();
    const QImage solid = VantrellSymbols::pixmap(QStringLiteral("star.fill"), 24, Qt::black).toImage();
    EXPECT_EQ(VantrellSymbols::resourcePath(QStringLiteral("star")),
              VantrellSymbols::resourcePath(QStringLiteral("star.fill")));
    // The star's middle is empty in the outline and covered in the solid one.
    EXPECT_EQ(qAlpha(outline.pixel(12, 13)), 0);
    EXPECT_EQ(qAlpha(solid.pixel(12, 13)), 255);
}

TEST(VantrellSymbols, UnmappedNamesDrawNothing) {
    EXPECT_FALSE(VantrellSymbols::has(QStringLiteral("no.such.symbol")));
    EXPECT_TRUE(VantrellSymbols::resourcePath(QStringLiteral("no.such.symbol")).isEmpty());
    const QImage image = VantrellSymbols::pixmap(QStringLiteral("no.such.symbol"), 12, Qt::black).toImage();
    EXPECT_EQ(image.size(), QSize(12, 12));
    EXPECT_EQ(opaquePixels(image), 0);
}

}  // namespace
}  // namespace vantrell
