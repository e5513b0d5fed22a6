// The box shadow screen's pieces without the screen: its words, the layer
// operations and their guards, the editor's blur and opacity rules, and the
// card's drawing of outer and inset layers.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <numeric>

#include "Tinkerdesk/WebPack/WebShadowCard.h"
#include "Tinkerdesk/WebPack/WebShadowEdits.h"
#include "Tinkerdesk/WebPack/WebShadowText.h"

namespace tinkerdesk {
namespace {

namespace Edit = WebShadowEdits;
namespace Paint = WebShadowPaint;

BoxShadowLayer layer(double x, double y, double blur, double spread, double alpha = 1, bool inset = false) {
    BoxShadowLayer l;
    l.x = x;
    l.y = y;
    l.blur = blur;
    l.spread = spread;
    l.color = RGBAColor(0, 0, 0, alpha);
    l.inset = inset;
    return l;
}

BoxShadow numbered(int count) {
    BoxShadow s;
    for (int i = 0; i < count; ++i) s.layers.push_back(layer(i, 0, 0, 0));
    return s;
}

TEST(WebShadowText, StatusAndRowWords) {
    const struct {
        std::size_t count;
        const char* text;
    } cases[] = {{0, "No shadow"}, {1, "1 layer"}, {2, "2 layers"}, {10, "10 layers"}};
    for (const auto& c : cases) EXPECT_EQ(WebShadowText::summary(c.count), QString::fromUtf8(c.text));
    EXPECT_EQ(WebShadowText::hint(), QStringLiteral("first layer paints on top"));
    EXPECT_EQ(WebShadowText::layerAccessibleName(2, Edit::newLayer()),
              QStringLiteral("Layer 3: 0 4px 12px rgba(0, 0, 0, 0.15)"));
    EXPECT_EQ(WebShadowText::editorTitle(0), QStringLiteral("Layer 1"));
}

TEST(WebShadowEdits, OperationsKeepTheirGuardsAndSelection) {
    enum class Op { add, duplicate, up, down, remove };
    const struct {
        int layers;
        Op op;
        int index;
        int selected;
        std::optional<int> next;  // none: refused
        int layersAfter;
    } cases[] = {
        {2, Op::add, 0, 0, 2, 3},
        {7, Op::add, 0, 0, 7, 8},
        {7, Op::duplicate, 3, 3, 4, 8},
        {8, Op::duplicate, 3, 3, std::nullopt, 8},
        {9, Op::duplicate, 0, 0, std::nullopt, 9},
        {3, Op::duplicate, 3, 0, std::nullopt, 3},
        {3, Op::duplicate, -1, 0, std::nullopt, 3},
        {3, Op::up, 0, 0, std::nullopt, 3},
        {3, Op::up, 2, 2, 1, 3},
        {3, Op::down, 2, 2, std::nullopt, 3},
        {9, Op::down, 0, 0, 1, 9},
        // Deleting above the selection keeps its index (now the next layer).
        {4, Op::remove, 0, 2, 2, 3},
        // Deleting the selected last layer selects the new last one.
        {4, Op::remove, 3, 3, 2, 3},
        {1, Op::remove, 0, 0, 0, 0},
        {2, Op::remove, 2, 0, std::nullopt, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.layers << " layers, op " << int(c.op) << " at " << c.index);
        BoxShadow s = numbered(c.layers);
        const BoxShadow before = s;
        std::optional<int> next;
        switch (c.op) {
        case Op::add: next = Edit::addLayer(s); break;
        case Op::duplicate: next = Edit::duplicateLayer(s, c.index); break;
        case Op::up: next = Edit::moveLayer(s, c.index, -1); break;
        case Op::down: next = Edit::moveLayer(s, c.index, 1); break;
        case Op::remove: next = Edit::deleteLayer(s, c.index, c.selected); break;
        }
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(int(s.layers.size()), c.layersAfter);
        if (!c.next) EXPECT_EQ(s, before);
    }
}

TEST(WebShadowEdits, DuplicateAndMoveTouchTheRightLayers) {
    BoxShadow s = numbered(3);
    ASSERT_EQ(Edit::duplicateLayer(s, 1), 2);
    ASSERT_EQ(s.layers.size(), 4u);
    EXPECT_EQ(s.layers[1], s.layers[2]);
    EXPECT_EQ(s.layers[3].x, 2);
    ASSERT_EQ(Edit::moveLayer(s, 3, -1), 2);
    EXPECT_EQ(s.layers[2].x, 2);
    EXPECT_EQ(s.layers[3].x, 1);
    ASSERT_EQ(Edit::addLayer(s), 4);
    EXPECT_EQ(s.layers.back(), Edit::newLayer());
    EXPECT_EQ(BoxShadowBuilder::layerValue(Edit::newLayer()), "0 4px 12px rgba(0, 0, 0, 0.15)");
}

TEST(WebShadowEdits, SelectionClampAndBindingRules) {
    const struct {
        int selected;
        std::size_t count;
        int clamped;
    } clamps[] = {{0, 0, 0}, {5, 0, 0}, {5, 3, 2}, {1, 3, 1}, {-2, 3, 0}};
    for (const auto& c : clamps) EXPECT_EQ(Edit::clampSelection(c.selected, c.count), c.clamped) << c.selected;

    const struct {
        double in;
        double stored;
    } blurs[] = {{-5, 0}, {0, 0}, {12, 12}, {150, 150}, {std::nan(""), 0}};
    for (const auto& c : blurs) EXPECT_EQ(Edit::storedBlur(c.in), c.stored) << c.in;

    const struct {
        double percent;
        double alpha;
    } writes[] = {{37, 0.37}, {150, 1}, {-3, 0}, {0, 0}, {std::nan(""), 0}};
    for (const auto& c : writes) EXPECT_DOUBLE_EQ(Edit::alphaForPercent(c.percent), c.alpha) << c.percent;

    const struct {
        double alpha;
        int percent;
    } reads[] = {{0.125, 13}, {0.005, 1}, {0.37, 37}, {1, 100}, {0, 0}, {std::nan(""), 0}, {7, 100}};
    for (const auto& c : reads) {
        RGBAColor colour;
        colour.alpha = c.alpha;  // unclamped, as a stray field may hold it
        EXPECT_EQ(Edit::opacityPercent(colour), c.percent) << c.alpha;
    }
}

TEST(WebShadowPaint, BlurKeepsTheMassAndSpreadsIt) {
    const int w = 61, h = 61;
    std::vector<std::uint8_t> alpha(std::size_t(w * h), 0);
    for (int y = 25; y < 36; ++y)
        for (int x = 25; x < 36; ++x) alpha[std::size_t(y * w + x)] = 255;
    const long before = std::accumulate(alpha.begin(), alpha.end(), 0L);
    Paint::blurAlpha(alpha, w, h, 4);
    const long after = std::accumulate(alpha.begin(), alpha.end(), 0L);
    EXPECT_NEAR(double(after), double(before), before * 0.03);
    EXPECT_LT(alpha[std::size_t(30 * w + 30)], 255);
    EXPECT_GT(alpha[std::size_t(30 * w + 20)], 0);  // beyond the square's edge
    EXPECT_EQ(alpha[0], 0);
}

struct Drawn {
    QImage image;
    QPoint origin{40, 40};
    QColor at(double x, double y) const { return image.pixelColor(origin + QPoint(int(x), int(y))); }
};

Drawn draw(const BoxShadow& shadow, qreal radius, bool dark = false) {
    Drawn d;
    d.image = QImage(200, 164, QImage::Format_ARGB32_Premultiplied);
    d.image.fill(Qt::white);
    QPainter p(&d.image);
    Paint::paint(p, shadow, radius, dark, d.origin);
    return d;
}

TEST(WebShadowPaint, EdgeCasesOfTheCard) {
    const QColor white(Qt::white);
    // No layers: the plain card.
    EXPECT_EQ(draw({}, 12).at(60, 42), white);
    EXPECT_EQ(draw({}, 12, true).at(60, 42), Paint::cardColor(true));

    // A spread of -100 collapses the shadow to nothing.
    EXPECT_TRUE(Paint::layerImage(layer(0, 0, 0, -100), 12, 1).image.isNull());

    // Inset, spread 50, no blur: the hole has no height, the face is covered.
    BoxShadow covered{{layer(0, 0, 0, 50, 1, true)}};
    const Drawn c = draw(covered, 12);
    for (const QPointF pt : {QPointF(60, 42), QPointF(5, 5), QPointF(115, 80)})
        EXPECT_LE(c.at(pt.x(), pt.y()).lightness(), 2) << pt.x() << "," << pt.y();
    EXPECT_EQ(c.at(-20, 42), white);  // clipped to the card

    // Inset without offset, blur or spread: the hole is the card.
    const Drawn none = draw({{layer(0, 0, 0, 0, 1, true)}}, 12);
    EXPECT_EQ(none.at(60, 42), white);
    EXPECT_EQ(none.at(2, 42), white);

    // A hard outer offset shows beside the card and not under it.
    const Drawn hard = draw({{layer(6, 6, 0, 0)}}, 0);
    EXPECT_EQ(hard.at(123, 80), QColor(Qt::black));
    EXPECT_EQ(hard.at(60, 42), white);
    EXPECT_EQ(hard.at(2, 87), white);  // left of the offset shadow
}

TEST(WebShadowPaint, SquareCornersAtRadiusZeroExceptForAPositiveSpread) {
    // Radius 0: shadows of spread 0 or less keep square corners; a spread-4
    // shadow has corners of radius 4, so its corner pixel stays clear.
    for (const BoxShadowLayer& l : {layer(-3, -3, 0, 0), layer(-4, -4, 0, -1)}) {
        const Drawn square = draw({{l}}, 0);
        EXPECT_EQ(square.at(-3, -3), QColor(Qt::black)) << l.spread;
    }
    const Drawn round = draw({{layer(0, 0, 0, 4)}}, 0);
    EXPECT_EQ(round.at(-4, -4), QColor(Qt::white));
    EXPECT_EQ(round.at(-2, 40), QColor(Qt::black));
    // The card itself is square: its corner pixel is the card colour over a
    // darker shadow ring.
    const Drawn ring = draw({{layer(0, 0, 0, 1)}}, 0);
    EXPECT_EQ(ring.at(0, 0), QColor(Qt::white));
}

TEST(WebShadowPaint, PressedShowsTheRingAndATopEdge) {
    BoxShadow pressed;
    for (const auto& p : BoxShadowBuilder::presets())
        if (p.name == "Pressed") pressed = p.shadow;
    ASSERT_EQ(pressed.layers.size(), 2u);
    const Drawn d = draw(pressed, 12);
    EXPECT_LT(d.at(60, -1).lightness(), 255);  // the outer ring above the card
    EXPECT_LT(d.at(60, 0).lightness(), d.at(60, 42).lightness());  // darker top edge
    EXPECT_EQ(d.at(60, 42), QColor(Qt::white));
}

TEST(WebShadowPaint, HugeValuesFromTextStayBounded) {
    const auto big = Paint::layerImage(layer(1e9, -1e9, 1e7, 1e6), 12, 2);
    ASSERT_FALSE(big.image.isNull());
    EXPECT_LE(std::max(big.image.width(), big.image.height()), 1024);
    const auto tiny = Paint::layerImage(layer(0, 0, 0, 0, 0), 12, 1);
    EXPECT_TRUE(tiny.image.isNull());
}

}  // namespace
}  // namespace tinkerdesk
