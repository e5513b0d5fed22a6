#pragma once
// SoftGlass surfaces: the panel (platform glass where there is one, a
// material where there is not, an opaque fill under reduce transparency) and
// the always-opaque card, each finished with a hairline edge and a two-layer
// shadow. What a surface paints is a plain value (SoftSurfaceRecipe) worked
// out from its style and environment; the widgets only paint that value.
//
// Qt has no blur-behind for widgets, so the "material" of a panel is a
// translucent fill of the surface colour (materialFallback); the glass path
// is never taken, since isLiquidGlassAvailable is false here.

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPainterPath>
#include <QRectF>
#include <QVBoxLayout>
#include <QWidget>

#include <optional>

#include "VantrellUI/SoftGlassTokens.h"

class QPainter;

namespace vantrell {

// A rounded rectangle, or a capsule whose radius follows its height. Corners
// are circular arcs: Qt has no continuous-curvature corner.
struct SoftShape {
    QRectF rect;
    qreal radius = 0;
    bool capsule = false;

    static SoftShape roundedRect(const QRectF& rect, qreal radius) { return {rect, radius, false}; }
    static SoftShape capsuleIn(const QRectF& rect) { return {rect, 0, true}; }
    // A circle for a square rectangle.
    static SoftShape circleIn(const QRectF& rect) { return capsuleIn(rect); }

    qreal cornerRadius() const;
    // Shrunk by `amount` on every side (grown when negative), the corner
    // radius following so the edge stays parallel.
    SoftShape inset(qreal amount) const;
    SoftShape translated(const QPointF& offset) const;
    QPainterPath path() const;

    friend bool operator==(const SoftShape&, const SoftShape&) = default;
};

// What a surface paints, back to front: the shadow, the fill, a tint over
// the fill, and the hairline over everything (content included).
struct SoftSurfaceRecipe {
    SoftSurfaceKind kind = SoftSurfaceKind::material;
    // Absent on the glass path, where the platform would paint the glass.
    std::optional<QColor> fill;
    std::optional<QColor> tint;
    SoftShadow shadow;
    // Keep only the part of the shadow outside the shape, so a translucent
    // fill is not darkened by its own shadow.
    bool shadowOutsideOnly = false;
    SoftHairline hairline;

    friend bool operator==(const SoftSurfaceRecipe&, const SoftSurfaceRecipe&) = default;
};

struct SoftPanelStyle {
    qreal radius = SoftGlass::Radius::panel;
    SoftElevation elevation = SoftElevation::panel;
    SoftGlassMaterial material = SoftGlassMaterial::regular;
    std::optional<QColor> tint;
    // Whether platform glass reacts to the pointer; glass is not drawn here.
    bool interactive = false;
};

struct SoftCardStyle {
    qreal radius = SoftGlass::Radius::card;
    std::optional<qreal> padding = 12;
    // Absent: the SoftGlass card surface.
    std::optional<QColor> fill;
    SoftElevation elevation = SoftElevation::card;
};

namespace SoftGlass {

// The translucent fill that stands in for a blur material.
SoftRGBA materialFallback(SoftGlassMaterial material, bool dark);

SoftSurfaceRecipe panelRecipe(const SoftPanelStyle& style, const SoftEnvironment& environment,
                              bool liquidGlassAvailable = isLiquidGlassAvailable);
// Cards ignore reduce transparency and glass: always the caller's fill or
// the opaque card surface, with the solid hairline.
SoftSurfaceRecipe cardRecipe(const SoftCardStyle& style, const SoftEnvironment& environment);

// How far a shadow's blur may reach beyond its shape on every side:
// |y| + 3 × radius + 4 for the wider layer, 0 for an invisible shadow.
qreal shadowMargin(const SoftShadow& shadow);

}  // namespace SoftGlass

namespace SoftGlassPaint {

void fill(QPainter& painter, const SoftShape& shape, const QColor& color);
// The inner line along the inside of the shape's border, the outer line just
// outside it; butt caps, miter joins (limit 10), antialiased.
void hairline(QPainter& painter, const SoftShape& shape, const SoftHairline& hairline);
// The shadow of the shape filled opaque black: contact layer, then ambient
// over it. The picture covers the shape's rectangle grown by shadowMargin on
// every side; with outsideOnly the shape's own area is cut out of it.
QImage shadowImage(const SoftShape& shape, const SoftShadow& shadow, bool outsideOnly, qreal devicePixelRatio);
// How many shadow pictures were blurred since the process started.
int shadowImagesMade();
void shadow(QPainter& painter, const SoftShape& shape, const SoftShadow& shadow, bool outsideOnly);
// The shadow without the shape that casts it.
inline void shadowOnly(QPainter& painter, const SoftShape& shape, const SoftShadow& s) {
    shadow(painter, shape, s, true);
}

}  // namespace SoftGlassPaint

// A shadow picture kept until the shape's size, the shadow or the scale changes.
class SoftShadowCache {
public:
    void paint(QPainter& painter, const SoftShape& shape, const SoftShadow& shadow, bool outsideOnly);

private:
    QSizeF size_;
    qreal radius_ = -1;
    bool capsule_ = false;
    SoftShadow shadow_;
    bool outsideOnly_ = false;
    qreal dpr_ = 0;
    QImage image_;
};

// A widget with a SoftGlass surface behind its content. The shape is the
// whole widget; its shadow and outer edge line reach beyond it, drawn by the
// widget's SoftLayerEffect.
class SoftSurface : public QWidget {
    Q_OBJECT

public:
    qreal radius() const { return radius_; }
    void setRadius(qreal radius);
    // The content, laid out inside the surface (with a card's padding).
    QWidget* content() const { return content_; }
    void setContent(QWidget* content);
    QVBoxLayout* contentLayout() const { return layout_; }

    virtual SoftSurfaceRecipe recipe(const SoftEnvironment& environment) const = 0;
    SoftSurfaceRecipe currentRecipe() const { return recipe(SoftEnvironment::of(this)); }
    SoftShape shape() const;

    // Reads the environment again (scheme, accessibility settings) and repaints.
    void refreshSurface();

protected:
    // Subclasses call refreshSurface() once they can answer recipe().
    explicit SoftSurface(qreal radius, QWidget* parent = nullptr);
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    qreal radius_;
    QWidget* content_ = nullptr;
    QVBoxLayout* layout_;
    SoftShadowCache shadowCache_;
};

class SoftGlassPanel final : public SoftSurface {
    Q_OBJECT

public:
    explicit SoftGlassPanel(const SoftPanelStyle& style, QWidget* content = nullptr, QWidget* parent = nullptr);
    const SoftPanelStyle& style() const { return style_; }
    void setStyle(const SoftPanelStyle& style);
    SoftSurfaceRecipe recipe(const SoftEnvironment& environment) const override;

private:
    SoftPanelStyle style_;
};

class SoftGlassCard final : public SoftSurface {
    Q_OBJECT

public:
    explicit SoftGlassCard(const SoftCardStyle& style, QWidget* content = nullptr, QWidget* parent = nullptr);
    const SoftCardStyle& style() const { return style_; }
    void setStyle(const SoftCardStyle& style);
    SoftSurfaceRecipe recipe(const SoftEnvironment& environment) const override;

private:
    SoftCardStyle style_;
};

// Wraps the content in a panel; the content keeps its own padding.
SoftGlassPanel* softGlassPanel(QWidget* content, qreal radius, SoftElevation elevation = SoftElevation::panel,
                               SoftGlassMaterial material = SoftGlassMaterial::regular,
                               std::optional<QColor> tint = std::nullopt, bool interactive = false);
// Wraps the content in a card, inset by the padding.
SoftGlassCard* softGlassCard(QWidget* content, qreal radius = SoftGlass::Radius::card,
                             std::optional<qreal> padding = 12, std::optional<QColor> fill = std::nullopt,
                             SoftElevation elevation = SoftElevation::card);

// Lets neighbouring glass panels share one glass layer where the platform
// has glass; here it shows its content unchanged. It is a layout, not a
// widget, because a container widget would clip the shadows of the panels
// inside it.
class SoftGlassGroup final : public QVBoxLayout {
    Q_OBJECT

public:
    explicit SoftGlassGroup(QWidget* content, std::optional<qreal> spacing = std::nullopt);
    // How close glass shapes must come before the platform merges them.
    std::optional<qreal> glassSpacing() const { return spacing_; }
    QWidget* content() const { return content_; }

private:
    std::optional<qreal> spacing_;
    QWidget* content_;
};

}  // namespace vantrell
