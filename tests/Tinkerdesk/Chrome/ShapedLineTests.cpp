#include "Tinkerdesk/Chrome/ShapedLine.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include <functional>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {
namespace {

// What a painter on a white image of the given size draws.
QImage drawnBy(const QSize& size, const QFont& font, Qt::LayoutDirection direction,
               const std::function<void(QPainter&)>& draw) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Moved as a list moves the painter to a row.
    painter.translate(2, 3);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    painter.setLayoutDirection(direction);
    painter.setPen(QColor(30, 60, 90));
    draw(painter);
    return image;
}

// A shaped line draws what drawText draws of its text, pixel for pixel:
// every tool's title and a few harder lines, in rooms whose height centres
// the line on fractions of a pixel and rooms too small that cut it, in two
// sizes of the default font and in both directions. Drawn a second time it
// is still the same.
TEST(ShapedLine, DrawsWhatDrawTextDraws) {
    std::vector<QString> texts = {QString(), QStringLiteral("Ünïcödé · naïve ﬁ"), QStringLiteral("שלום עולם"),
                                  QStringLiteral("Mixed עברית text"), QStringLiteral("  spaced  "),
                                  QStringLiteral("two\nlines")};
    for (const Tool tool : allTools()) texts.push_back(QString::fromUtf8(std::string(title(tool)).c_str()));
    const std::vector<QRect> rooms = {QRect(3, 1, 220, 26), QRect(0, 0, 160, 27), QRect(5, 4, 60, 11),
                                      QRect(2, 2, 300, 40)};
    QFont large;
    large.setPointSizeF(large.pointSizeF() * 1.5);
    for (const QFont& font : {QFont(), large}) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            for (const QString& text : texts) {
                for (const QRect& room : rooms) {
                    SCOPED_TRACE(::testing::Message() << text.toStdString() << " in " << room.width() << "x"
                                                    << room.height() << ", " << font.pointSizeF() << " pt, "
                                                    << (direction == Qt::LeftToRight ? "ltr" : "rtl"));
                    const QSize size(320, 48);
                    const QImage expected = drawnBy(size, font, direction, [&](QPainter& painter) {
                        painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft, text);
                    });
                    const QImage shaped = drawnBy(size, font, direction, [&](QPainter& painter) {
                        const ShapedLine line(text, painter);
                        EXPECT_TRUE(line.fits(text, painter));
                        line.draw(painter, room);
                        line.draw(painter, room);
                    });
                    const QImage once = drawnBy(size, font, direction, [&](QPainter& painter) {
                        ShapedLine(text, painter).draw(painter, room);
                    });
                    EXPECT_EQ(once, expected);
                    // Text drawn twice over itself darkens its edges: the
                    // second draw is compared with drawText twice.
                    const QImage twice = drawnBy(size, font, direction, [&](QPainter& painter) {
                        painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft, text);
                        painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft, text);
                    });
                    EXPECT_EQ(shaped, twice);
                }
            }
        }
    }
}

// A line shaped for one text, font, direction or resolution is not the one
// drawText would make for another.
TEST(ShapedLine, FitsOnlyTheTextFontDirectionAndResolutionItWasShapedFor) {
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const ShapedLine line(QStringLiteral("Base64"), painter);
    EXPECT_TRUE(line.fits(QStringLiteral("Base64"), painter));
    EXPECT_FALSE(line.fits(QStringLiteral("Base32"), painter));
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    EXPECT_FALSE(line.fits(QStringLiteral("Base64"), painter));
    painter.setFont(QFont());
    ASSERT_TRUE(line.fits(QStringLiteral("Base64"), painter));
    painter.setLayoutDirection(Qt::RightToLeft);
    EXPECT_FALSE(line.fits(QStringLiteral("Base64"), painter));
    painter.end();

    QImage sharper(40, 20, QImage::Format_ARGB32_Premultiplied);
    sharper.setDotsPerMeterY(image.dotsPerMeterY() * 2);
    QPainter other(&sharper);
    EXPECT_FALSE(line.fits(QStringLiteral("Base64"), other));
}

}  // namespace
}  // namespace tinkerdesk
