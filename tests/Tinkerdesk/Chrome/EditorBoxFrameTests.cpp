// The editor box's frame: drawn from small pieces, it looks as the whole
// antialiased outline does, and draws no outline the size of the box.

#include <gtest/gtest.h>

#include <QImage>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <cstdlib>

#include "Tinkerdesk/Chrome/EditorBoxFrame.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"

namespace tinkerdesk {
namespace {

const QColor fill(250, 250, 252);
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
    paintEditorBoxFrame(painter, QRect(QPoint(0, 0), size), fill, edge);
    return image;
}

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
        ASSERT_EQ(drawn.size(), expected.size());
        // Blending the edge over the fill in another order rounds a little differently.
        EXPECT_LE(largestChannelDifference(drawn, expected), 2)
            << c.size.width() << "x" << c.size.height() << " at " << c.ratio;
    }
}

// Records the paths a painter is asked to draw; plain rectangles are no outline.
class PathRecorder final : public QPaintEngine {
public:
    PathRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawRects(const QRect*, int) override {}
    void drawRects(const QRectF*, int) override {}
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
            case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
            case PdmDepth: return 32;
            default: return 0;
        }
    }
    mutable PathRecorder engine;
};

TEST(EditorBoxFrame, DrawsNoOutlineTheSizeOfTheBox) {
    RecordingDevice device;
    {
        QPainter painter(&device);
        paintEditorBoxFrame(painter, QRect(0, 0, 640, 400), fill, edge);
    }
    EXPECT_LT(device.engine.largestPath.width(), 40) << "an outline of the whole box was drawn";
    EXPECT_LT(device.engine.largestPath.height(), 40);
}

// A window whose own pixels differ everywhere, so that a pixel the well
// covered and should not have shows.
class Striped final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int x = 0; x < width(); x += 3) painter.fillRect(QRect(x, 0, 3, height()), QColor::fromHsv((x * 7) % 360, 90, 220));
    }
};

// The window's pixels as the screen has them, after painting it now.
QImage shown(QWidget& window) {
    window.repaint();
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(EditorBoxFrame, TheOpaqueWellUnderTheContentLeavesEveryPixelAsTheBoxDrawsIt) {
    struct Case {
        const char* name;
        QSize box;
        bool dark;
        bool well;  // whether the box has room for one
    };
    const Case cases[] = {
        {"an editor's box", {420, 260}, false, true},
        {"an editor's box, dark", {420, 260}, true, true},
        {"a box one line high", {200, 24}, false, true},
        {"a box too short for a well", {200, 14}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Striped window;
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, c.dark ? QColor(30, 30, 32) : QColor(236, 236, 238));
        window.setPalette(palette);
        auto* text = new QPlainTextEdit;
        text->setFrameShape(QFrame::NoFrame);
        text->viewport()->setAutoFillBackground(false);
        text->setPlainText(QStringLiteral("{\n  \"a\": 1,\n  \"b\": [true, false]\n}\n").repeated(8));
        auto* box = new EditorBox(text, &window);
        box->setGeometry(QRect(QPoint(9, 13), c.box));
        window.resize(c.box + QSize(30, 30));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(box->well()->isVisible(), c.well);
        if (!c.well) continue;
        // The well stands in for the box's fill only where that is all the box draws.
        const QRect well = box->well()->geometry().translated(box->pos());
        EXPECT_GT(well.width() * well.height(), c.box.width() * c.box.height() / 4);
        const QImage withWell = shown(window);
        box->well()->hide();  // back by the next turn of the event loop
        const QImage without = shown(window);
        EXPECT_TRUE(withWell == without) << "the well changed the box's pixels";
        QTRY_VERIFY(box->well()->isVisible());
    }
}

TEST(EditorBoxFrame, TheWellFollowsASchemeChange) {
    Striped window;
    auto* content = new QWidget;
    auto* box = new EditorBox(content, &window);
    box->setGeometry(10, 10, 300, 200);
    window.resize(320, 220);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(box->well()->isVisible());
    const QPoint middle = box->mapTo(&window, box->rect().center());
    const QRgb light = shown(window).pixel(middle);
    QPalette dark = window.palette();
    dark.setColor(QPalette::Window, QColor(30, 30, 32));
    window.setPalette(dark);
    QImage after;
    QTRY_VERIFY((after = shown(window)).pixel(middle) != light);
    box->well()->hide();
    EXPECT_TRUE(shown(window) == after) << "the well did not take the dark fill";
}

}  // namespace
}  // namespace tinkerdesk
