/*
 * Checks which surface a panel or card gets and how that surface reaches the pixels. Recipe tests
 * pass an environment of scheme, contrast and transparency flags to panelRecipe or cardRecipe and
 * compare fill, tint, shadow and edge line without painting. Painting tests work on images: fills
 * are compared with a plain antialiased fillPath, and shadows by their alpha at chosen points.
 * Widget tests put a card or panel in a Host window, whose draw() lays it out and grabs it, so
 * geometry and pixels are read after that call.
 */
#include "VantrellUI/SoftGlassSurfaces.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "PatternedPixels.h"
#include "SoftGlassTestSupport.h"
#include "VantrellUI/SoftGlassLayer.h"
#include "VantrellUI/VantrellPixels.h"

namespace vantrell {
namespace {

using pixeltest::differingPixels;
using pixeltest::patterned;

using softglasstest::at;
using softglasstest::Display;
using softglasstest::Host;
using softglasstest::ScopedDisplay;

// The braces fill SoftEnvironment by position and its members here are all bools, so a changed
// order would still compile and quietly test another case. The third member stays false
// throughout. For example, environment(false, false, true) is light, with normal contrast and
// reduced transparency.
SoftEnvironment environment(bool dark, bool increased = false, bool reduceTransparency = false,
                            bool allowsGlass = true) {
    return {dark, increased, false, reduceTransparency, allowsGlass};
}

// Takes the colour by value, so a Qt::GlobalColor can be passed and a caller's own colour is left
// as it was.
QColor alpha(QColor c, qreal a) {
    c.setAlphaF(static_cast<float>(a));
    return c;
}

TEST(SoftGlassSurfaces, AFillDrawnFromKeptPiecesIsThePathFilledWhole) {
    struct Case {
        const char* name;
        SoftShape shape;
        QColor color;
        int ratio;
        QPointF offset;  // where the widget lies in the window
        QImage::Format format;
    };
    const auto argb = QImage::Format_ARGB32_Premultiplied;
    const auto rgb = QImage::Format_RGB32;
    // The translucent colour matters for shapes put together from pieces: a pixel covered by two
    // pieces would be blended twice and come out darker or stronger, which an opaque colour would
    // hide.
    const QColor translucent(20, 120, 220, 97), opaque(250, 250, 252);
    // The cases vary what can upset the joins between pieces: odd heights, edges between pixels,
    // offsets, two pixel formats and two pixel ratios. The last one is the tightest: 26 wide with
    // a radius of 12 on both sides leaves a middle of 2 columns, and its height of 25 leaves 1
    // row.
    const Case cases[] = {
        {"a segmented control's capsule", SoftShape::capsuleIn(QRectF(0, 0, 240, 28)), translucent, 1, {0, 0}, argb},
        {"a capsule of odd height, offset", SoftShape::capsuleIn(QRectF(0, 0, 173, 25)), translucent, 1, {13, 7}, rgb},
        {"a pill between pixels", SoftShape::capsuleIn(QRectF(37.25, 2.5, 61.4, 23)), opaque, 1, {4, 9}, argb},
        {"an upright capsule", SoftShape::capsuleIn(QRectF(3, 1, 18, 90)), translucent, 1, {2, 0}, argb},
        {"a card's rounded rectangle", SoftShape::roundedRect(QRectF(0, 0, 300, 180), 12), opaque, 1, {21, 3}, rgb},
        {"a rounded rectangle between pixels", SoftShape::roundedRect(QRectF(0.5, 1.75, 120.3, 64.6), 7.5),
         translucent, 1, {0, 0}, argb},
        {"a capsule at twice the pixels", SoftShape::capsuleIn(QRectF(0, 0, 120, 28)), translucent, 2, {5, 3}, argb},
        {"a rounded rectangle at twice the pixels", SoftShape::roundedRect(QRectF(1.5, 0.5, 90, 40), 6), opaque, 2,
         {1, 2}, rgb},
        {"a circle, drawn whole", SoftShape::circleIn(QRectF(0, 0, 20, 20)), translucent, 1, {3, 3}, argb},
        {"a radius wider than the middle", SoftShape::roundedRect(QRectF(0, 0, 26, 25), 12), translucent, 1, {0, 0},
         argb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shape's rectangle grows by 8 to the right and below, is rounded out to whole pixels
        // and gets the offset added. The first case gives 248 by 36. The offsets are whole
        // numbers, so the casts lose nothing.
        const QSize size = c.shape.rect.adjusted(0, 0, 8, 8).toAlignedRect().size() +
                           QSize(static_cast<int>(c.offset.x()), static_cast<int>(c.offset.y()));
        QImage kept = patterned(size, c.format, c.ratio);
        // A deep copy, so both pictures start from the same pixels and any difference comes from
        // the fill alone.
        QImage whole = kept.copy();
        {
            // The block ends the painter before the image is read. It gets no render hint, so
            // fill() has to bring its own antialiasing to match the picture below.
            QPainter painter(&kept);
            painter.translate(c.offset);
            SoftGlassPaint::fill(painter, c.shape, c.color);
        }
        {
            QPainter painter(&whole);
            painter.translate(c.offset);
            // The reference is Qt's own fill of the whole path in one go; without this hint its
            // edges would be hard and would differ from the smooth ones.
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(c.shape.path(), c.color);
        }
        // No tolerance: a single pixel off by one step counts as a failure.
        EXPECT_EQ(differingPixels(kept, whole), 0) << "of " << kept.width() * kept.height() << " pixels";
    }
}

TEST(SoftGlassSurfaces, AFillsPiecesAreKeptAndDrawnAgainForANewColour) {
    QImage image = patterned(QSize(260, 40), QImage::Format_ARGB32_Premultiplied, 1);
    const SoftShape capsule = SoftShape::capsuleIn(QRectF(0, 0, 251, 31));
    const auto fillWith = [&](const QColor& color, const QPointF& at) {
        QPainter painter(&image);
        painter.translate(at);
        SoftGlassPaint::fill(painter, capsule, color);
    };
    // The count runs on across tests, so only its growth from here is compared.
    const int before = roundedPiecesDrawn();
    // A shade no other test uses, so that this test sees its own first drawing.
    for (const QPointF at : {QPointF(0, 0), QPointF(3, 1), QPointF(7, 5)}) fillWith(QColor(12, 34, 56, 77), at);
    // Three fills in one colour at three whole-pixel offsets add one drawing, so the position is
    // not part of what the pieces are kept by.
    EXPECT_EQ(roundedPiecesDrawn(), before + 1) << "the pieces were not kept";
    // A theme or scheme change fills in another colour: the pieces are drawn
    // in it, not put back in the old one.
    QImage whole = image.copy();
    // The reference was copied just before this fill, so the same three earlier fills lie under
    // both pictures.
    fillWith(QColor(200, 10, 90, 150), QPointF(2, 2));
    EXPECT_EQ(roundedPiecesDrawn(), before + 2);
    {
        QPainter painter(&whole);
        painter.translate(2, 2);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(capsule.path(), QColor(200, 10, 90, 150));
    }
    EXPECT_EQ(differingPixels(image, whole), 0);
}

TEST(SoftGlassSurfaces, PanelRecipesByCase) {
    // Has a tint and an elevation with a shadow, so the cases below can show when these are
    // dropped.
    const SoftPanelStyle floating{22, SoftElevation::floating, SoftGlassMaterial::regular, QColor(Qt::red), true};

    // Reduce transparency: the opaque surface with its shadow and the solid edge; no tint.
    const SoftSurfaceRecipe solid = SoftGlass::panelRecipe(floating, environment(false, false, true), true);
    // Glass is passed as available here, yet reduce transparency comes first and the surface is
    // solid.
    EXPECT_EQ(solid.kind, SoftSurfaceKind::solid);
    EXPECT_EQ(solid.fill, QColor(0xF6, 0xF6, 0xF5));
    EXPECT_FALSE(solid.tint);
    EXPECT_EQ(solid.shadow, SoftGlass::shadow(SoftElevation::floating, false));
    // The shadow may run on under the shape, since an opaque fill covers it.
    EXPECT_FALSE(solid.shadowOutsideOnly);
    EXPECT_EQ(solid.hairline, SoftGlass::hairline(SoftSurfaceKind::solid, false, false));
    EXPECT_EQ(SoftGlass::panelRecipe(floating, environment(true, false, true), true).fill, QColor(0x28, 0x28, 0x27));

    // Glass forbidden for the subtree: the material, its shadow outside the shape, two edge lines.
    const SoftSurfaceRecipe material = SoftGlass::panelRecipe(floating, environment(false, false, false, false), true);
    EXPECT_EQ(material.kind, SoftSurfaceKind::material);
    EXPECT_EQ(material.fill, SoftGlass::materialFallback(SoftGlassMaterial::regular, false).color());
    // The tint keeps its hue but is thinned to 0.08, so that it colours the translucent fill
    // without hiding it.
    EXPECT_EQ(material.tint, alpha(Qt::red, 0.08));
    // The shadow has to be cut out beneath the shape: the fill is translucent, and a shadow under
    // it would show through and darken it.
    EXPECT_TRUE(material.shadowOutsideOnly);
    EXPECT_TRUE(material.hairline.inner && material.hairline.outer);

    // Platform glass: the platform paints it, without shadow or edge line.
    const SoftSurfaceRecipe glass = SoftGlass::panelRecipe(floating, environment(false), true);
    EXPECT_EQ(glass.kind, SoftSurfaceKind::liquidGlass);
    EXPECT_FALSE(glass.fill);
    EXPECT_FALSE(glass.shadow.isVisible());
    EXPECT_FALSE(glass.hairline.inner || glass.hairline.outer);

    // Here glass is never available, so the default is the material.
    EXPECT_EQ(SoftGlass::panelRecipe(floating, environment(false)).kind, SoftSurfaceKind::material);

    // Increased contrast: exactly one line, outside, 1 pt, whatever the path.
    for (bool reduceTransparency : {false, true})
        for (bool available : {false, true}) {
            // The four combinations reach all three kinds: solid twice, liquid glass when it is
            // available, and material when it is not. Increased contrast gives the same line for
            // each.
            const SoftHairline line =
                SoftGlass::panelRecipe(floating, environment(true, true, reduceTransparency), available).hairline;
            EXPECT_EQ(line, (SoftHairline{1, std::nullopt, SoftRGBA::white(0.28)}));
        }

    const SoftSurfaceRecipe flat = SoftGlass::panelRecipe(
        {22, SoftElevation::flat, SoftGlassMaterial::thin, std::nullopt, false}, environment(false));
    EXPECT_FALSE(flat.shadow.isVisible());
    EXPECT_FALSE(flat.tint);
    EXPECT_EQ(flat.fill, SoftGlass::materialFallback(SoftGlassMaterial::thin, false).color());
}

TEST(SoftGlassSurfaces, ThinnerMaterialsShowMoreOfThePage) {
    for (bool dark : {false, true}) {
        const double regular = SoftGlass::materialFallback(SoftGlassMaterial::regular, dark).opacity;
        const double thin = SoftGlass::materialFallback(SoftGlassMaterial::thin, dark).opacity;
        const double clear = SoftGlass::materialFallback(SoftGlassMaterial::clear, dark).opacity;
        // Only the order of the opacities is fixed here, not their values, and it must hold in
        // both schemes.
        EXPECT_GT(regular, thin);
        EXPECT_GT(thin, clear);
        EXPECT_GT(clear, 0);
    }
}

TEST(SoftGlassSurfaces, CardsAreOpaqueInEveryCase) {
    // Unlike a panel, a card gives the same fill whether or not transparency is reduced. The empty
    // braces are a default style, so the fill comes from the scheme.
    for (bool reduceTransparency : {false, true}) {
        EXPECT_EQ(SoftGlass::cardRecipe({}, environment(false, false, reduceTransparency)).fill, QColor(Qt::white));
        EXPECT_EQ(SoftGlass::cardRecipe({}, environment(true, false, reduceTransparency)).fill,
                  QColor(0x2A, 0x2A, 0x29));
    }
    const SoftSurfaceRecipe card = SoftGlass::cardRecipe({}, environment(false));
    EXPECT_EQ(card.shadow, SoftGlass::shadow(SoftElevation::card, false));
    EXPECT_EQ(card.hairline, (SoftHairline{0.5, SoftRGBA::black(0.08), std::nullopt}));
    EXPECT_EQ(SoftGlass::cardRecipe({}, environment(false, true)).hairline,
              (SoftHairline{1, std::nullopt, SoftRGBA::black(0.22)}));
    // A fill set in the style wins over the scheme's: the card is blue even in the dark
    // environment.
    EXPECT_EQ(SoftGlass::cardRecipe({16, 12, QColor(Qt::blue), SoftElevation::flat}, environment(true)).fill,
              QColor(Qt::blue));
}

TEST(SoftGlassSurfaces, ShapesAndShadowReach) {
    const SoftShape card = SoftShape::roundedRect(QRectF(0, 0, 100, 40), 16);
    // An inset of 4 takes 8 off the width and height and 4 off the radius, 16 to 12, so the inner
    // corners share their centres with the outer ones.
    EXPECT_EQ(card.inset(4), SoftShape::roundedRect(QRectF(4, 4, 92, 32), 12));
    // A negative inset grows the shape, and the radius grows with it.
    EXPECT_EQ(card.inset(-1).cornerRadius(), 17);
    // 16 less 20 would be negative; the radius stops at 0.
    EXPECT_EQ(card.inset(20).cornerRadius(), 0);
    const SoftShape pill = SoftShape::capsuleIn(QRectF(0, 0, 80, 26));
    // A capsule's radius is half its shorter side: 26 / 2 is 13, and after an inset of 1 the
    // height of 24 gives 12.
    EXPECT_EQ(pill.cornerRadius(), 13);
    EXPECT_EQ(pill.inset(1).cornerRadius(), 12);
    // A radius of 50 cannot fit in a height of 10, so it is held to half of that, 5.
    EXPECT_EQ(SoftShape::roundedRect(QRectF(0, 0, 20, 10), 50).cornerRadius(), 5);

    EXPECT_EQ(SoftGlass::shadowMargin(SoftGlass::shadow(SoftElevation::floating, false)), 70);
    EXPECT_EQ(SoftGlass::shadowMargin(SoftShadow::none()), 0);
    EXPECT_EQ(SoftGlass::shadowMargin({{0.05, 1, 1}, SoftShadowLayer::none()}), 8);
}

TEST(SoftGlassSurfaces, ShadowOnlyLeavesTheShapeClear) {
    const SoftShape shape = SoftShape::roundedRect(QRectF(0, 0, 80, 60), 16);
    const SoftShadow shadow = SoftGlass::shadow(SoftElevation::card, false);
    const int m = static_cast<int>(SoftGlass::shadowMargin(shadow));
    const QImage outside = SoftGlassPaint::shadowImage(shape, shadow, true, 1);
    const QImage under = SoftGlassPaint::shadowImage(shape, shadow, false, 1);
    // The picture is the shape with the margin on all four sides, so the shape's top left lies at
    // (m, m) and the points below are counted from there. ASSERT, because the pixel reads rely on
    // this size.
    ASSERT_EQ(outside.size(), QSize(80 + 2 * m, 60 + 2 * m));
    const QPoint centre(m + 40, m + 30);
    EXPECT_EQ(qAlpha(outside.pixel(centre)), 0);
    EXPECT_GT(qAlpha(under.pixel(centre)), 0);
    // Below the shape, where the shadow falls, both pictures have it.
    const QPoint below(m + 40, m + 60 + 3);
    EXPECT_GT(qAlpha(outside.pixel(below)), 0);
    // Cutting out the shape must change only its inside; beyond the edge the two pictures agree.
    EXPECT_EQ(qAlpha(outside.pixel(below)), qAlpha(under.pixel(below)));
    // The shadow is offset downwards: more of it below than above.
    EXPECT_GT(qAlpha(outside.pixel(below)), qAlpha(outside.pixel(QPoint(m + 40, m - 3))));
    // Without a shadow there is no picture at all, so a caller gets a null image and not a
    // transparent one.
    EXPECT_TRUE(SoftGlassPaint::shadowImage(shape, SoftShadow::none(), true, 1).isNull());
}

TEST(SoftGlassSurfaces, HairlineWithoutColoursDrawsNothing) {
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    // QImage leaves new pixels uninitialised, so without this the check below could find alpha
    // that nobody drew.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    SoftGlassPaint::hairline(painter, SoftShape::roundedRect(QRectF(4, 4, 32, 32), 8), {0.5, {}, {}});
    painter.end();
    // ASSERT stops at the first painted pixel, which avoids up to 1600 reports of one failure.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(qAlpha(image.pixel(x, y)), 0);
}

TEST(SoftGlassSurfaces, CardPaintsItsSurfaceAndPadding) {
    for (bool dark : {false, true}) {
        Host host(dark);
        auto* content = new QWidget;
        content->setFixedSize(100, 40);
        SoftGlassCard* card = softGlassCard(content, 16, 12, std::nullopt, SoftElevation::card);
        // The layout makes the card a child of the host's window, which deletes it with the host.
        host.add(card);
        const QImage image = host.draw();
        // The padding of 12 puts the content at (12, 12) within the card. The geometry is read
        // after draw(), which activates the layout.
        EXPECT_EQ(content->geometry(), QRect(12, 12, 100, 40));
        // The content covers this point, but a plain child QWidget paints no background, so the
        // card's surface shows through.
        const QPoint centre = card->geometry().center();
        EXPECT_EQ(at(image, centre), dark ? QColor(0x2A, 0x2A, 0x29) : QColor(Qt::white));
        // The shadow is drawn beyond the card, below it.
        const QPoint below(centre.x(), card->geometry().bottom() + 4);
        EXPECT_LT(qGray(at(image, below).rgb()), qGray(host.background().rgb()));
    }
    auto* flush = new QWidget;
    // With no padding set, the content reaches the card's edges on all sides.
    SoftGlassCard card(SoftCardStyle{20, std::nullopt, std::nullopt, SoftElevation::card}, flush);
    card.resize(120, 80);
    // This card is never shown, so the layout has to be run by hand before the geometry is read.
    card.layout()->activate();
    EXPECT_EQ(flush->geometry(), card.rect());
}

TEST(SoftGlassSurfaces, PanelFollowsReduceTransparencyAndTheScheme) {
    const SoftPanelStyle style{22, SoftElevation::panel, SoftGlassMaterial::regular, std::nullopt, false};
    {
        // Reduce transparency lasts for this block alone; the second host below is made after it
        // has been cleared.
        ScopedDisplay display(Display{false, false, true});
        Host host(false);
        auto* panel = new SoftGlassPanel(style, new QLabel(QStringLiteral("Panel")));
        panel->setFixedSize(160, 80);
        host.add(panel);
        const QImage image = host.draw();
        EXPECT_EQ(panel->currentRecipe().kind, SoftSurfaceKind::solid);
        EXPECT_EQ(at(image, panel->geometry().topLeft() + QPoint(60, 40)), QColor(0xF6, 0xF6, 0xF5));
    }
    Host host(true);
    auto* panel = new SoftGlassPanel(style);
    panel->setFixedSize(160, 80);
    host.add(panel);
    const QImage image = host.draw();
    EXPECT_EQ(panel->currentRecipe().kind, SoftSurfaceKind::material);
    // The translucent material lies between the page and the surface colour.
    const QColor inside = at(image, panel->geometry().center());
    EXPECT_NE(inside, QColor(0x28, 0x28, 0x27));
    EXPECT_NE(inside, host.background());
    // A subtree that forbids glass keeps the material here too.
    setSoftGlassAllowsLiquidGlass(&host.window, false);
    EXPECT_EQ(panel->currentRecipe().kind, SoftSurfaceKind::material);
    const SoftLayerEffect* layer = SoftLayerEffect::find(panel);
    ASSERT_NE(layer, nullptr);
    // A layer with nothing set on it is idle, so an enabled one shows that the panel has put
    // something there.
    EXPECT_TRUE(layer->isEnabled());
}

TEST(SoftGlassSurfaces, GroupShowsItsContentUnchanged) {
    QWidget window;
    auto* content = new QWidget;
    auto* group = new SoftGlassGroup(content, 6);
    // The group is itself a layout, made with its content before it has a window. Setting it on
    // the window is what makes the content the window's child.
    window.setLayout(group);
    EXPECT_EQ(group->content(), content);
    EXPECT_EQ(group->glassSpacing(), 6);
    EXPECT_EQ(content->parentWidget(), &window);
    // A group without content is allowed, and a spacing that was not given stays unset and does
    // not become 0.
    EXPECT_EQ(SoftGlassGroup(nullptr).glassSpacing(), std::nullopt);
}

}  // namespace
}  // namespace vantrell
