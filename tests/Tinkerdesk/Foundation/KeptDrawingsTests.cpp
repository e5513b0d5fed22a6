// A keyed set of kept drawings: a part puts back the pixels kept under its
// key while its look and what lies under it stay, a key of its own draws
// even where a twin's pixels would do, a key past the set's bound lets the
// others go, and with keeping off every paint draws and nothing kept is
// lost. Whatever it puts back is what drawing the part there makes.

#include "Tinkerdesk/Foundation/KeptDrawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <optional>
#include <vector>

namespace tinkerdesk {
namespace {

const QRect partRect(6, 4, 40, 22);

// A part of one colour: the look names it. Antialiased, so that putting
// back pixels made over other ones would show.
void drawPart(QPainter& painter, const QColor& color) {
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(partRect).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.fillPath(shape, color);
    painter.setPen(QPen(color.darker(), 0.75));
    painter.drawPath(shape);
}

QImage backdrop() {
    QImage image(52, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xf4, 0xf4, 0xf6));
    return image;
}

TEST(KeptDrawings, PutsBackByKeyAndLookWithinItsBound) {
    const QColor red(0xd0, 0x30, 0x30);
    const QColor blue(0x30, 0x50, 0xd0);
    struct Step {
        const char* name;
        QString key;
        QColor color;
        bool draws;
        std::optional<bool> keeps = std::nullopt;
    };
    const std::vector<Step> steps = {
        {"a first key draws", QStringLiteral("a"), red, true},
        {"the same key and look put back", QStringLiteral("a"), red, false},
        {"a new key draws, though its twin's pixels would do", QStringLiteral("b"), red, true},
        {"the first key is still kept within the bound", QStringLiteral("a"), red, false},
        {"a new look under a kept key draws", QStringLiteral("a"), blue, true},
        {"and is kept in turn", QStringLiteral("a"), blue, false},
        {"a key past the bound draws", QStringLiteral("c"), red, true},
        {"the keys before it were let go", QStringLiteral("b"), red, true},
        {"keeping off draws what is kept", QStringLiteral("c"), red, true, false},
        {"keeping off draws again", QStringLiteral("c"), red, true},
        {"keeping on again, what was kept is put back", QStringLiteral("c"), red, false, true},
    };
    KeptDrawings set(2);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.keeps) set.setKeeps(*step.keeps);
        QImage expected = backdrop();
        {
            QPainter painter(&expected);
            drawPart(painter, step.color);
        }
        QImage shown = backdrop();
        const int before = set.drawn();
        {
            QPainter painter(&shown);
            set.paint(painter, step.key, partRect, step.color.name(QColor::HexArgb),
                      [&](QPainter& onto) { drawPart(onto, step.color); });
        }
        EXPECT_EQ(set.drawn() - before, step.draws ? 1 : 0);
        EXPECT_LE(set.size(), 2);
        EXPECT_TRUE(shown == expected);
    }
}

}  // namespace
}  // namespace tinkerdesk
