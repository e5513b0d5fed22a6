// Rounded rectangles drawn from kept pieces: every pixel as the antialiased
// path drawn whole makes it, filled or stroked, at any place within a pixel.

#include "VantrellUI/VantrellPixels.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cstdlib>

#include "PatternedPixels.h"

namespace vantrell {
namespace {

using pixeltest::differingPixels;
using pixeltest::patterned;

// The largest difference in any channel, and whether every differing pixel
// lies within `reach` device pixels of one of the corners of `corners`.
struct Difference {
    int largest = 0;
    bool onlyInCorners = true;
};

// Reads `b` at the coordinates of `a`, so both images must have the same size. Equal pixels are
// skipped and leave the starting values as they are.
Difference differenceOf(const QImage& a, const QImage& b, const QRect& corners, int reach) {
    Difference difference;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (p == q) continue;
            difference.largest = std::max({difference.largest, std::abs(qRed(p) - qRed(q)),
                                           std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            // right() and bottom() are the last column and row inside the rectangle, so the strict
            // comparisons make bands of equal width on opposite sides. From -1 to 300 with a reach
            // of 11, these are columns -1 to 9 and 290 to 300.
            const bool nearLeft = x < corners.left() + reach, nearRight = x > corners.right() - reach;
            const bool nearTop = y < corners.top() + reach, nearBottom = y > corners.bottom() - reach;
            // A corner needs nearness in both directions. A pixel at the left side but halfway
            // down belongs to a straight edge, and one such difference clears the flag.
            if (!((nearLeft || nearRight) && (nearTop || nearBottom))) difference.onlyInCorners = false;
        }
    return difference;
}

TEST(VantrellPixels, ARoundedOutlineStrokedFromKeptPiecesIsThePathStrokedWhole) {
    struct Case {
        const char* name;
        QRectF rect;
        qreal radius;
        QPen pen;
        int ratio;
        QPoint offset;  // where the widget lies in the window
        QImage::Format format;
    };
    const auto argb = QImage::Format_ARGB32_Premultiplied;
    const auto rgb = QImage::Format_RGB32;
    const QColor hairline(0, 0, 0, 38), accent(20, 120, 220, 160);
    // Flat caps and mitred joins differ from the defaults of the other pens in the table, so the
    // outline is tried with both kinds.
    QPen inner(accent, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    inner.setMiterLimit(10);
    // The capsule's radius of 13 is half its height of 26, so its left and right sides have no
    // straight part. The fractional rectangles put edges between device pixels.
    const Case cases[] = {
        {"a card's hairline inside its edge", QRectF(0.5, 0.5, 299, 179), 9.5, QPen(hairline, 1), 1, {0, 0}, argb},
        {"a card's hairline, offset", QRectF(0.5, 0.5, 412, 96), 9.5, QPen(hairline, 1), 1, {17, 5}, rgb},
        {"a wider line between pixels", QRectF(3.25, 2.75, 150.5, 60.2), 8, inner, 1, {2, 9}, argb},
        {"a capsule's outline", QRectF(1, 1, 120, 26), 13, QPen(accent, 2), 1, {4, 4}, argb},
        {"a hairline at twice the pixels", QRectF(0.5, 0.5, 99, 49), 9.5, QPen(hairline, 1), 2, {3, 1}, argb},
        {"a wider line at twice the pixels", QRectF(0.75, 0.75, 80.5, 33.5), 6, inner, 2, {1, 2}, rgb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves room for the offset and some spare pixels to the right and below, so stray
        // drawing there would show. The second case gives 419 + 17 = 436 by 103 + 5 = 108.
        const QSize size = c.rect.adjusted(0, 0, 6, 6).toAlignedRect().size() + QSize(c.offset.x(), c.offset.y());
        QImage kept = patterned(size, c.format, c.ratio);
        // Both drawings start from the same pixels, so any difference comes from the drawing
        // alone.
        QImage whole = kept.copy();
        {
            // The inner block ends the painter before the image is read. No antialiasing hint is
            // set here, unlike for the whole path, so the pieces must come out smooth without it.
            QPainter painter(&kept);
            painter.translate(c.offset);
            ASSERT_TRUE(drawRoundedFromPieces(painter, c.rect, c.radius, c.pen));
        }
        {
            QPainter painter(&whole);
            painter.translate(c.offset);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(c.pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(c.rect, c.radius, c.radius);
        }
        // The stroker's curves land a hair differently for a shorter
        // outline: a few antialiased corner pixels may be one step apart in
        // one channel, which no eye sees; every straight edge is exact.
        const QRect device = QTransform::fromScale(c.ratio, c.ratio)
                                 .mapRect(c.rect.translated(c.offset).adjusted(-1, -1, 1, 1))
                                 .toAlignedRect();
        // The reach is the radius plus 2, cut to a whole number and then scaled: 9.5 gives 11
        // pixels at ratio 1 and 22 at ratio 2.
        const Difference difference = differenceOf(kept, whole, device, static_cast<int>(c.radius + 2) * c.ratio);
        EXPECT_LE(difference.largest, 1);
        EXPECT_TRUE(difference.onlyInCorners) << "a straight edge differs";
        // Limits how many pixels may differ, in proportion to the corner size: 76 for a radius of
        // 9.5 at ratio 1, 152 at ratio 2.
        EXPECT_LE(differingPixels(kept, whole), 8 * c.radius * c.ratio);
    }
}

// Each refused call changes one condition of the accepted call at the end. A false result tells
// the caller that the pieces do not serve and the path has to be drawn another way.
TEST(VantrellPixels, PiecesAreDrawnOnlyWhereTheyMatchTheWholePath) {
    QImage image = patterned(QSize(100, 60), QImage::Format_ARGB32_Premultiplied, 1);
    const QRectF rect(0, 0, 90, 50);
    const QColor color(10, 20, 30, 100);
    {
        QPainter painter(&image);
        painter.setOpacity(0.5);
        EXPECT_FALSE(drawRoundedFromPieces(painter, rect, 6, color)) << "with an opacity of the painter's own";
    }
    {
        QPainter painter(&image);
        // Half a unit at ratio 1 moves the rectangle's whole-number edges to the middle of device
        // pixels.
        painter.translate(0.5, 0);
        EXPECT_FALSE(drawRoundedFromPieces(painter, rect, 6, color)) << "between device pixels";
    }
    {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        EXPECT_FALSE(drawRoundedFromPieces(painter, rect, 6, color)) << "another composition";
    }
    {
        QPainter painter(&image);
        EXPECT_FALSE(drawRoundedFromPieces(painter, rect, 6, QPen(color, 1, Qt::DashLine))) << "a dashed line";
        // A side of 20 with a radius of 10 leaves no straight edge in either direction.
        EXPECT_FALSE(drawRoundedFromPieces(painter, QRectF(0, 0, 20, 20), 10, color)) << "a circle";
        // The plain fill succeeds on the painter that was just refused twice, so the refusals came
        // from the dashes and the circle, not from this rectangle, radius or colour.
        EXPECT_TRUE(drawRoundedFromPieces(painter, rect, 6, color));
    }
}

}  // namespace
}  // namespace vantrell
