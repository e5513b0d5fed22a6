#include "VantrellUI/KeptText.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <vector>

namespace vantrell {
namespace {

// Whatever family the machine resolves, at sizes fixed in pixels: every
// check compares the kept path with Qt's own in the same font.
QFont pinnedFont(int pixels, bool bold = false) {
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A size in points, resolved to a fraction of a pixel by the device.
QFont pointFont(qreal points) {
    QFont font;
    font.setPointSizeF(points);
    return font;
}

const std::vector<QString>& texts() {
    static const std::vector<QString> kept = {
        QStringLiteral("Base64"),
        QStringLiteral("Ünïcödé · naïve ﬁ"),
        QStringLiteral("&Save && quit"),
        QStringLiteral("שלום עולם"),
        QStringLiteral("Mixed עברית text"),
        QStringLiteral("שלום עו…"),
        QStringLiteral("  spaced  "),
        QStringLiteral("CSV ↔ JSON → Types"),
        QStringLiteral("A long title that does not fit in the narrow rooms below"),
        QString(),
        QStringLiteral("two\nlines"),
        QStringLiteral("tab\there"),
    };
    return kept;
}

// What a painter on a white image draws, at a pixel ratio, moved as a
// layout moves a child (by a fraction) or a list moves to a row (by whole
// pixels).
QImage drawnBy(qreal pixelRatio, const QFont& font, Qt::LayoutDirection direction,
               const std::function<void(QPainter&)>& draw, const QPointF& offset = QPointF(2, 3.25)) {
    QImage image(QSize(320, 48) * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(offset);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    painter.setLayoutDirection(direction);
    painter.setPen(QColor(30, 60, 90));
    draw(painter);
    return image;
}

struct Case {
    QFont font;
    Qt::LayoutDirection direction;
    qreal pixelRatio;
    QPointF offset;
};

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const QFont& font : {pinnedFont(13), pinnedFont(17, true), pointFont(11.5)})
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft, Qt::LayoutDirectionAuto})
            for (const qreal ratio : {1.0, 2.0})
                for (const QPointF& offset : {QPointF(2, 3.25), QPointF(2, 3)})
                    all.push_back({font, direction, ratio, offset});
    return all;
}

std::string described(const QString& text, const Case& c) {
    const std::string size = c.font.pixelSize() > 0 ? std::to_string(c.font.pixelSize()) + " px"
                                                    : std::to_string(c.font.pointSizeF()) + " pt";
    return text.toStdString() + ", " + size + (c.font.bold() ? " bold" : "") +
           (c.direction == Qt::LeftToRight   ? ", ltr"
            : c.direction == Qt::RightToLeft ? ", rtl"
                                             : ", auto") + " at " + std::to_string(c.pixelRatio) + "x, moved by " +
           std::to_string(c.offset.x()) + "," + std::to_string(c.offset.y());
}

// A kept line draws what drawText draws, pixel for pixel, for every
// alignment, in rooms that centre it on fractions of a pixel and rooms too
// small that cut it; with flags it does not keep (mnemonics) and texts it
// passes on (breaks, tabs); and drawn again from the store, still the same.
// Drawn twice on one painter, the second time a pixel further right, it is
// drawText twice: a cut leaves no clip behind.
TEST(KeptText, DrawsWhatDrawTextDraws) {
    KeptText::forget();
    const std::vector<QRectF> rooms = {QRectF(3, 1, 220, 26), QRectF(0, 0, 160, 27.5), QRectF(5, 4, 60, 11),
                                       QRectF(2.5, 2, 300, 40)};
    const std::vector<int> flagSets = {
        Qt::AlignLeft | Qt::AlignVCenter,
        Qt::AlignCenter,
        Qt::AlignCenter | Qt::TextSingleLine,
        Qt::AlignRight | Qt::AlignBottom,
        Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
        Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter,
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
        Qt::AlignVCenter,
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextForceLeftToRight,
        Qt::AlignRight | Qt::AlignTop | Qt::TextForceRightToLeft,
        Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter | Qt::TextForceRightToLeft,
    };
    for (const Case& c : cases()) {
        for (const QString& text : texts()) {
            for (const QRectF& room : rooms) {
                for (const int flags : flagSets) {
                    SCOPED_TRACE(described(text, c) + " in " + std::to_string(room.width()) + "x" +
                                 std::to_string(room.height()) + ", flags " + std::to_string(flags));
                    const QImage expected = drawnBy(
                        c.pixelRatio, c.font, c.direction,
                        [&](QPainter& painter) { painter.drawText(room, flags, text); }, c.offset);
                    for (int pass = 0; pass < 2; ++pass) {
                        const QImage kept = drawnBy(
                            c.pixelRatio, c.font, c.direction,
                            [&](QPainter& painter) { KeptText::draw(painter, room, flags, text); }, c.offset);
                        ASSERT_EQ(kept, expected) << "pass " << pass;
                    }
                    if (c.offset != QPointF(2, 3)) continue;
                    const QImage twice = drawnBy(
                        c.pixelRatio, c.font, c.direction,
                        [&](QPainter& painter) {
                            painter.drawText(room, flags, text);
                            painter.drawText(room.adjusted(1, 0, 1, 0), flags, text);
                        },
                        c.offset);
                    const QImage keptTwice = drawnBy(
                        c.pixelRatio, c.font, c.direction,
                        [&](QPainter& painter) {
                            KeptText::draw(painter, room, flags, text);
                            KeptText::draw(painter, room.adjusted(1, 0, 1, 0), flags, text);
                        },
                        c.offset);
                    ASSERT_EQ(keptTwice, twice) << "drawn twice on one painter";
                }
            }
        }
    }
}

// Drawn at a baseline, a kept line lands where drawText(point) puts its
// glyphs, on whole and fractional baselines.
TEST(KeptText, DrawsAtABaselineWhatDrawTextDraws) {
    KeptText::forget();
    const std::vector<QPointF> baselines = {QPointF(0, 20), QPointF(3.5, 17.25), QPointF(41.7, 30.5),
                                            QPointF(-4, 12.8)};
    for (const Case& c : cases()) {
        for (const QString& text : texts()) {
            for (const QPointF& baseline : baselines) {
                SCOPED_TRACE(described(text, c) + " at " + std::to_string(baseline.x()) + "," +
                             std::to_string(baseline.y()));
                const QImage expected = drawnBy(
                    c.pixelRatio, c.font, c.direction, [&](QPainter& painter) { painter.drawText(baseline, text); },
                    c.offset);
                for (int pass = 0; pass < 2; ++pass) {
                    const QImage kept = drawnBy(
                        c.pixelRatio, c.font, c.direction,
                        [&](QPainter& painter) { KeptText::drawAt(painter, baseline, text); }, c.offset);
                    ASSERT_EQ(kept, expected) << "pass " << pass;
                }
            }
        }
    }
}

// Widths and elisions are Qt's own, in both fonts, rounded as QFontMetrics
// rounds them, and for rooms just at and just under a text's width.
TEST(KeptText, MeasuresAndElidesAsFontMetricsDo) {
    KeptText::forget();
    for (const QFont& font : {pinnedFont(13), pinnedFont(17, true), pointFont(11.5)}) {
        const QFontMetricsF metrics(font);
        for (const QString& text : texts()) {
            SCOPED_TRACE(text.toStdString() + ", " + font.toString().toStdString());
            const qreal width = metrics.horizontalAdvance(text);
            EXPECT_EQ(KeptText::advance(font, text), width);
            EXPECT_EQ(KeptText::roundedAdvance(font, text), QFontMetrics(font).horizontalAdvance(text));
            // The rooms and flags a label measures its text in.
            for (const QRect& room : {QRect(0, 0, 2000, 2000), QRect(0, 0, 0, 2000), QRect(0, 0, 16777000, 2000)})
                for (const int flags : {int(Qt::AlignLeft | Qt::AlignTop), int(Qt::AlignRight | Qt::AlignBottom),
                                        int(Qt::AlignLeft | Qt::TextShowMnemonic)})
                    EXPECT_EQ(KeptText::boundingRect(font, room, flags, text),
                              QFontMetrics(font).boundingRect(room, flags, text))
                        << "room " << room.width() << ", flags " << flags;
            for (const qreal room : {width + 5, width, width - 1.0 / 128, width - 1.0 / 64, width - 0.5, width / 2,
                                     0.0}) {
                for (const Qt::TextElideMode mode : {Qt::ElideRight, Qt::ElideLeft, Qt::ElideMiddle, Qt::ElideNone})
                    EXPECT_EQ(KeptText::elided(font, text, mode, room), metrics.elidedText(text, mode, room))
                        << "room " << room << ", mode " << mode;
            }
            // A room of whole pixels, as a list row's, cuts as QFontMetrics
            // cuts to it.
            for (const int room : {static_cast<int>(std::ceil(width)) + 1, static_cast<int>(std::ceil(width)),
                                   static_cast<int>(std::floor(width)), static_cast<int>(std::floor(width)) - 1,
                                   static_cast<int>(width / 2), 0})
                EXPECT_EQ(KeptText::elided(font, text, Qt::ElideRight, room),
                          QFontMetrics(font).elidedText(text, Qt::ElideRight, room))
                    << "whole room " << room;
        }
    }
}

// A font changed in any way, or resolved for another resolution, is
// measured and shaped anew instead of reusing the old font's entry.
TEST(KeptText, ChangedFontIsMeasuredAndDrawnAnew) {
    KeptText::forget();
    const QString text = QStringLiteral("Segment label");
    const QFont regular = pinnedFont(13);
    const qreal before = KeptText::advance(regular, text);
    QFont wider = regular;
    wider.setPixelSize(19);
    QFont spaced = regular;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    QFont pointSized;
    pointSized.setPointSizeF(12);
    QImage sharper(10, 10, QImage::Format_ARGB32_Premultiplied);
    sharper.setDotsPerMeterY(sharper.dotsPerMeterY() * 2);
    sharper.setDotsPerMeterX(sharper.dotsPerMeterX() * 2);
    const QFont sharperPoint(pointSized, &sharper);
    for (const QFont& changed : {wider, spaced, pointSized, sharperPoint}) {
        ASSERT_NE(QFontMetricsF(changed).horizontalAdvance(text), before);
        EXPECT_EQ(KeptText::advance(changed, text), QFontMetricsF(changed).horizontalAdvance(text));
    }
    EXPECT_EQ(KeptText::advance(regular, text), before);

    for (const QFont& font : {regular, wider, spaced, regular}) {
        const QImage expected = drawnBy(1, font, Qt::LeftToRight, [&](QPainter& painter) {
            painter.drawText(QRectF(0, 0, 300, 30), Qt::AlignCenter, text);
        });
        const QImage kept = drawnBy(1, font, Qt::LeftToRight, [&](QPainter& painter) {
            KeptText::draw(painter, QRectF(0, 0, 300, 30), Qt::AlignCenter, text);
        });
        EXPECT_EQ(kept, expected) << font.toString().toStdString();
    }

    // A point-sized font drawn onto a device of twice the resolution, after
    // the line was kept for the first: its glyphs twice the size there.
    for (const int resolution : {1, 2, 1}) {
        SCOPED_TRACE("resolution " + std::to_string(resolution));
        const auto onDevice = [&](const std::function<void(QPainter&)>& draw) {
            QImage image(320, 60, QImage::Format_ARGB32_Premultiplied);
            image.setDotsPerMeterX(sharper.dotsPerMeterX() / 2 * resolution);
            image.setDotsPerMeterY(sharper.dotsPerMeterY() / 2 * resolution);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(pointSized);
            painter.setPen(QColor(30, 60, 90));
            draw(painter);
            return image;
        };
        const QImage expected = onDevice(
            [&](QPainter& painter) { painter.drawText(QRectF(2, 3, 300, 50), Qt::AlignLeft | Qt::AlignVCenter, text); });
        const QImage kept = onDevice([&](QPainter& painter) {
            KeptText::draw(painter, QRectF(2, 3, 300, 50), Qt::AlignLeft | Qt::AlignVCenter, text);
        });
        EXPECT_EQ(kept, expected);
    }
}

// Past its bound the store drops what was not used lately and keeps
// answering correctly.
TEST(KeptText, StaysBounded) {
    KeptText::forget();
    const QFont font = pinnedFont(13);
    const int asked = 3 * KeptText::keptBound();
    for (int i = 0; i < asked; ++i) KeptText::advance(font, QString::number(i));
    EXPECT_LE(KeptText::keptCount(), KeptText::keptBound());
    EXPECT_EQ(KeptText::advance(font, QStringLiteral("17")), QFontMetricsF(font).horizontalAdvance(QStringLiteral("17")));
}

}  // namespace
}  // namespace vantrell
