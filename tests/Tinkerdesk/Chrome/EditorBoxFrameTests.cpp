// The editor box's frame: drawn from small pieces, it looks as the whole
// antialiased outline does, and draws no outline the size of the box.

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <cstdlib>

#include "Tinkerdesk/Chrome/EditorBoxFrame.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"

namespace tinkerdesk {
namespace {

// Because the fill, the edge and the ground beneath all differ strongly, a corner left unpainted
// or filled too far shows up as a large difference, far above the 2 that the comparison allows.
const QColor fill(250, 250, 252);
// Translucent, so the pixels under the edge show through it: a stretch edged twice, or edged over
// the ground where the fill should be, comes out in another shade.
const QColor edge(0, 0, 0, 40);
const QColor under(30, 90, 160);

// The frame as one rounded outline, filled and edged.
QImage wholeOutline(QSize size, int ratio) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(under);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-unit inset centres the 1 wide pen on the outermost unit. For a 320 wide box the
    // path runs from 0.5 to 319.5 and the stroke covers 0 to 320. Taking the same 0.5 off the
    // radius leaves the stroke's outer curve at cornerRadius.
    path.addRoundedRect(QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5), EditorBox::cornerRadius - 0.5,
                        EditorBox::cornerRadius - 0.5);
    painter.fillPath(path, fill);
    painter.setPen(QPen(edge, 1));
    painter.drawPath(path);
    return image;
}

QImage framed(QSize size, int ratio) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(under);
    QPainter painter(&image);
    // The painter is passed on without the antialiasing hint that wholeOutline sets, so the frame
    // has to arrange for smooth corners itself.
    paintEditorBoxFrame(painter, QRect(QPoint(0, 0), size), fill, edge);
    return image;
}

// Gives the worst difference in red, green or blue at one pixel; alpha is not compared. (250, 250,
// 252) against (249, 250, 250) gives 2. The loops use a's bounds for both images, so the sizes
// must be equal.
int largestChannelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

TEST(EditorBoxFrame, LooksAsTheWholeOutlineDoes) {
    struct Case {
        QSize size;
        int ratio;
    };
    for (const Case& c : {Case{{320, 180}, 1}, Case{{321, 97}, 1}, Case{{200, 120}, 2}, Case{{16, 16}, 1},
                          Case{{12, 40}, 1}}) {
        const QImage expected = wholeOutline(c.size, c.ratio);
        const QImage drawn = framed(c.size, c.ratio);
        // An ASSERT, because the comparison below would otherwise read outside the smaller image.
        ASSERT_EQ(drawn.size(), expected.size());
        // Blending the edge over the fill in another order rounds a little differently.
        EXPECT_LE(largestChannelDifference(drawn, expected), 2)
            << c.size.width() << "x" << c.size.height() << " at " << c.ratio;
    }
}

// Records the paths a painter is asked to draw; plain rectangles are no outline.
class PathRecorder final : public QPaintEngine {
public:
    // Claiming every feature makes QPainter hand paths to this engine as they are, instead of
    // emulating them by other means.
    PathRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawRects(const QRect*, int) override {}
    void drawRects(const QRectF*, int) override {}
    // This keeps the union of the bounds, not the largest single path. Two small paths at opposite
    // ends of a 640 wide box would together count as about 640. The union starts as a null
    // rectangle, which adds nothing, so with no path drawn the width stays 0.
    void drawPath(const QPainterPath& path) override { largestPath = largestPath.united(path.boundingRect()); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        QPolygonF polygon(count);
        std::copy(points, points + count, polygon.begin());
        largestPath = largestPath.united(polygon.boundingRect());
    }
    Type type() const override { return QPaintEngine::User; }

    QRectF largestPath;
};

class RecordingDevice final : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth: return 800;
            case PdmHeight: return 600;
            case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
            case PdmDevicePixelRatio: return 1;
            // The scaled ratio is a fixed-point number, so a ratio of 1 is reported as the scale
            // itself, not as 1.
            case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
            case PdmDepth: return 32;
            default: return 0;
        }
    }
    // Mutable because paintEngine() is const yet has to hand out a pointer through which the
    // painter changes the engine.
    mutable PathRecorder engine;
};

TEST(EditorBoxFrame, DrawsNoOutlineTheSizeOfTheBox) {
    RecordingDevice device;
    {
        // The inner scope ends the painting before the recorded bounds are read.
        QPainter painter(&device);
        paintEditorBoxFrame(painter, QRect(0, 0, 640, 400), fill, edge);
    }
    EXPECT_LT(device.engine.largestPath.width(), 40) << "an outline of the whole box was drawn";
    EXPECT_LT(device.engine.largestPath.height(), 40);
}

}  // namespace
}  // namespace tinkerdesk
