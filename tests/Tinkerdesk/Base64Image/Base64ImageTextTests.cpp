// The Base64 image screen's words, the checkerboard and the fitted picture,
// without widgets.

#include "Tinkerdesk/Base64Image/Base64ImageText.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include "Tinkerdesk/Base64Image/Base64ImageViews.h"
#include "Tinkerdesk/Chrome/Checkerboard.h"

namespace tinkerdesk {
namespace {

namespace Text = Base64ImageText;

// Sizes use decimal units: 12,345 bytes round to 12 KB, 1,500,000 keep one decimal as 1.5 MB, and
// 999 still reads as bytes. Dimensions appear only when both are known, so the GIF with a width
// but no height shows none. A type without a short name is shown as its full MIME type, and a
// single byte is singular.
TEST(Base64ImageText, TheSummaryJoinsFormatSizeAndBytes) {
    const struct {
        ImageInfo info;
        const char* expected;
    } cases[] = {
        {{"image/png", 640, 480, 12'345}, "PNG \u00B7 640\u00D7480 \u00B7 12 KB"},
        {{"image/jpeg", std::nullopt, std::nullopt, 1'500'000}, "JPEG \u00B7 1.5 MB"},
        {{"image/gif", 16, std::nullopt, 999}, "GIF \u00B7 999 bytes"},
        {{"image/svg+xml", 1, 1, 1}, "SVG \u00B7 1\u00D71 \u00B7 1 byte"},
        {{"application/pdf", std::nullopt, std::nullopt, 0}, "PDF \u00B7 0 bytes"},
        {{"image/x-unheard-of", 60000, 60000, 45}, "image/x-unheard-of \u00B7 60000\u00D760000 \u00B7 45 bytes"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text::summary(c.info), QString::fromUtf8(c.expected)) << c.expected;
        EXPECT_EQ(Text::previewAccessibleName(c.info), QStringLiteral("Decoded image, ") + QString::fromUtf8(c.expected));
    }
}

TEST(Base64ImageText, ActionsNeedBothBytesAndFacts) {
    ImageOutput output;
    EXPECT_FALSE(Text::hasActions(output));
    output.data = Bytes{1, 2, 3};
    EXPECT_FALSE(Text::hasActions(output));
    output.info = ImageInfo{"image/png", 1, 1, 3};
    EXPECT_TRUE(Text::hasActions(output)) << "a picture is not needed";
    // The info set above is still there, yet it doesn't keep the actions on once the bytes are
    // gone and an error is set.
    output.data.reset();
    output.error = "Not valid Base64";
    EXPECT_FALSE(Text::hasActions(output));
}

// The name depends on the type alone. Types outside the known set, the empty string included, fall
// back to .bin, so there is a usable name for whatever was decoded.
TEST(Base64ImageText, SaveNamesFollowTheType) {
    const struct {
        const char* mimeType;
        const char* expected;
    } cases[] = {
        {"image/png", "image.png"},
        {"image/jpeg", "image.jpg"},
        {"image/gif", "image.gif"},
        {"image/svg+xml", "image.svg"},
        {"application/pdf", "image.pdf"},
        {"application/octet-stream", "image.bin"},
        {"image/x-unheard-of", "image.bin"},
        {"", "image.bin"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text::saveName(c.mimeType), QString::fromUtf8(c.expected)) << c.mimeType;
}

// Only the extension counts, in either case. A name without a known extension gives nullopt
// instead of a generic type, and that can go straight to dataURI, which then judges by the bytes.
TEST(Base64ImageText, FileNamesGiveTheirRegisteredType) {
    const struct {
        const char* name;
        std::optional<std::string> expected;
    } cases[] = {
        {"photo.png", "image/png"},
        {"PHOTO.JPG", "image/jpeg"},
        {"icon.svg", "image/svg+xml"},
        {"page.pdf", "application/pdf"},
        {"no-extension", std::nullopt},
        {"strange.qqqzzz", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Text::mimeTypeForFileName(QString::fromUtf8(c.name)), c.expected) << c.name;
}

TEST(Base64ImageText, URIsAndCSSValuesAreExact) {
    // These eight bytes are the PNG signature, enough for the type to be recognised without a
    // whole image. They encode as two full groups and one of two bytes, hence 12 characters ending
    // in a single "=".
    const Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_EQ(Text::dataURI(png, std::nullopt), QStringLiteral("data:image/png;base64,iVBORw0KGgo="));
    // A declared type wins over what the bytes say: the same signature is now labelled with the
    // given type.
    EXPECT_EQ(Text::dataURI(png, std::string("image/x-declared")), QStringLiteral("data:image/x-declared;base64,iVBORw0KGgo="));
    EXPECT_EQ(Text::dataURI(toBytes("abc"), std::nullopt), QStringLiteral("data:application/octet-stream;base64,YWJj"));
    EXPECT_EQ(Text::cssValue(QStringLiteral("data:image/png;base64,iVBORw0KGgo=")),
              QStringLiteral("url(\"data:image/png;base64,iVBORw0KGgo=\")"));
}

TEST(Base64ImageText, TheOpenPanelOffersImagesSVGAndPDF) {
    const QString filter = Text::openPanelFilter();
    EXPECT_TRUE(filter.startsWith(QStringLiteral("Images ("))) << filter.toStdString();
    for (const char* pattern : {"*.png", "*.jpg", "*.gif", "*.webp", "*.svg", "*.pdf"})
        EXPECT_TRUE(filter.contains(QLatin1String(pattern))) << pattern;
    EXPECT_FALSE(filter.contains(QLatin1String("*.txt")));
}

TEST(Base64ImageText, ADropHandsOverOnlyItsFirstItemWhenLocal) {
    // The returned pointer owns the data only until the end of the statement it is used in, which
    // is long enough for the call and the comparison below.
    const auto data = [](const QList<QUrl>& urls) {
        auto mime = std::make_unique<QMimeData>();
        mime->setUrls(urls);
        return mime;
    };
    const QUrl a = QUrl::fromLocalFile(QStringLiteral("/tmp/a.png"));
    const QUrl b = QUrl::fromLocalFile(QStringLiteral("/tmp/b.png"));
    const QUrl remote(QStringLiteral("https://example.com/c.png"));
    EXPECT_EQ(Text::firstDroppedFile(data({a, b}).get()), QStringLiteral("/tmp/a.png"));
    EXPECT_EQ(Text::firstDroppedFile(data({remote, a}).get()), std::nullopt) << "later items are never looked at";
    EXPECT_EQ(Text::firstDroppedFile(data({}).get()), std::nullopt);
    QMimeData text;
    // A path as plain text is not a dropped file; only the URL list is consulted.
    text.setText(QStringLiteral("/tmp/a.png"));
    EXPECT_EQ(Text::firstDroppedFile(&text), std::nullopt);
    EXPECT_EQ(Text::firstDroppedFile(nullptr), std::nullopt);
}

TEST(Checkerboard, EvenRowsStartFilledOddRowsWithAGap) {
    const QList<QRectF> tiles = Checkerboard::tiles(QSizeF(25, 17), 8);
    // Sample points sit half a unit inside the squares because QRectF::contains counts the edges
    // as inside, and a point on a shared edge would match the neighbouring tile too.
    const auto filled = [&](QPointF point) {
        return std::any_of(tiles.begin(), tiles.end(), [&](const QRectF& tile) { return tile.contains(point); });
    };
    // In a 25 by 17 area, columns start at 0, 8, 16 and 24, and rows at 0, 8 and 16. A square is
    // filled when its column and row indexes add up to an even number: x 24.5, y 8.5 is column 3,
    // row 1, so filled. Tiles aren't clipped, so that one runs on to x 32 and the last row to y
    // 24.
    const struct {
        qreal x, y;
        bool filled;
    } points[] = {
        {0.5, 0.5, true},   {7.5, 7.5, true},   {8.5, 0.5, false},  {16.5, 0.5, true},  {24.5, 0.5, false},
        {0.5, 8.5, false},  {8.5, 8.5, true},   {24.5, 8.5, true},  {0.5, 16.5, true},  {8.5, 16.5, false},
        {30.5, 8.5, true},  // a whole tile reaching past the edge
        {0.5, 23.5, true},  // the last row is whole below the bottom edge
        {0.5, 24.5, false},  // and no row starts at or below it
    };
    for (const auto& p : points) EXPECT_EQ(filled(QPointF(p.x, p.y)), p.filled) << p.x << ", " << p.y;
    EXPECT_TRUE(Checkerboard::tiles(QSizeF(0, 40), 8).isEmpty());
    EXPECT_TRUE(Checkerboard::tiles(QSizeF(40, 0), 8).isEmpty());
    // List equality also fixes the order: row by row from the top, and only the filled squares are
    // listed.
    EXPECT_EQ(Checkerboard::tiles(QSizeF(16, 16), 8),
              (QList<QRectF>{QRectF(0, 0, 8, 8), QRectF(8, 8, 8, 8)}));

    // Painted: the tiles in the colour, the gaps untouched.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The painter has to be gone before the pixels are read, so it gets its own scope.
        QPainter painter(&image);
        Checkerboard::paint(painter, QSizeF(16, 16), 8, Qt::black);
    }
    // The samples lie on the corners of squares, where an offset of one pixel would show: 7,7 is
    // the last pixel of the first tile and 8,7 the first of the gap beside it.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(7, 7), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(8, 7), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(15, 15), qRgb(0, 0, 0));
}

TEST(Base64ImageViews, PicturesFitTheirRoomKeepingTheirShape) {
    // The smaller of the two side ratios sets the scale, and the spare room is split evenly. For
    // 4000 by 3000 in 400 by 400 the ratios are 0.1 and 0.133, so the result is 400 by 300, and
    // its top is 12 + (400 - 300) / 2 = 62. An image or room with a zero side gives an empty
    // rectangle.
    const struct {
        QSizeF image;
        QRectF room;
        QRectF expected;
    } cases[] = {
        {{2, 2}, {0, 0, 100, 50}, {25, 0, 50, 50}},              // a tiny picture fills the height
        {{4000, 3000}, {12, 12, 400, 400}, {12, 62, 400, 300}},  // a large one shrinks to the width
        {{10, 40}, {0, 0, 100, 100}, {37.5, 0, 25, 100}},
        {{0, 10}, {0, 0, 100, 100}, {}},
        {{10, 10}, {0, 0, 0, 100}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Base64ImageViews::fittedRect(c.image, c.room), c.expected) << c.expected.width();
}

}  // namespace
}  // namespace tinkerdesk
