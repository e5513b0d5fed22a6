/*
 * Works out what a panel or card should look like as a recipe value, then paints it in two places.
 * A surface paints its fill and tint in its own paint event, while the shadow and hairline are
 * drawn by callbacks that refreshSurface hangs on the widget's effect layer. Both sides ask for
 * the recipe anew at paint time, but the room reserved around the widget is fixed at refresh, so a
 * change of style has to end in refreshSurface. Shadows are blurred on the CPU, and the pictures
 * are kept first per widget and then in a process-wide list.
 */
#include "VantrellUI/SoftGlassSurfaces.h"

#include <QEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "VantrellUI/SoftGlassLayer.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellPixels.h"

namespace vantrell {

// --- Shape

qreal SoftShape::cornerRadius() const {
    // A capsule's radius is worked out from the rectangle and ignores the stored one: 200 by 30
    // gives 15.
    if (capsule) return std::min(rect.width(), rect.height()) / 2;
    // Capped at half the shorter side so opposite corners cannot overlap: radius 14 in a 40 by 20
    // rectangle becomes 10.
    return std::min(radius, std::min(rect.width(), rect.height()) / 2);
}

// The stored radius is adjusted before any capping. Radius 10 inset by 1 becomes 9, and by -1
// becomes 11. For a capsule the stored radius does not matter, since its corners follow the new
// rectangle.
SoftShape SoftShape::inset(qreal amount) const {
    SoftShape s = *this;
    s.rect = rect.adjusted(amount, amount, -amount, -amount);
    s.radius = std::max<qreal>(0, radius - amount);
    return s;
}

SoftShape SoftShape::translated(const QPointF& offset) const {
    SoftShape s = *this;
    s.rect.translate(offset);
    return s;
}

QPainterPath SoftShape::path() const {
    QPainterPath p;
    // A negative stored radius counts as square corners. An empty rectangle gives an empty path,
    // so painting it draws nothing.
    const qreal r = std::max<qreal>(0, cornerRadius());
    if (rect.isEmpty()) return p;
    if (r <= 0)
        p.addRect(rect);
    else
        p.addRoundedRect(rect, r, r);
    return p;
}

// --- Recipes

namespace SoftGlass {

SoftRGBA materialFallback(SoftGlassMaterial material, bool dark) {
    // Opacities in the order regular, thin, clear (the ultra-thin material):
    // the thinner the material, the more of the page shows through.
    double opacity = 0.78;
    switch (material) {
    case SoftGlassMaterial::regular: opacity = 0.78; break;
    case SoftGlassMaterial::thin: opacity = 0.62; break;
    case SoftGlassMaterial::clear: opacity = 0.45; break;
    }
    return dark ? SoftRGBA::fromHex(Palette::surfaceDark, opacity) : SoftRGBA::white(opacity);
}

SoftSurfaceRecipe panelRecipe(const SoftPanelStyle& style, const SoftEnvironment& env, bool liquidGlassAvailable) {
    SoftSurfaceRecipe r;
    // The kind is settled first because the hairline and the branches below depend on it. On the
    // glass branch fill, tint and shadow keep their defaults.
    r.kind = surfaceKind(env.reduceTransparency, liquidGlassAvailable, env.allowsLiquidGlass);
    r.hairline = hairline(r.kind, env.dark, env.increasedContrast);
    switch (r.kind) {
    case SoftSurfaceKind::solid:
        r.fill = solidSurface(env.dark).color();
        r.shadow = shadow(style.elevation, env.dark);
        break;
    case SoftSurfaceKind::liquidGlass:
        // The platform would paint tinted glass here and cast no shadow.
        break;
    case SoftSurfaceKind::material:
        r.fill = materialFallback(style.material, env.dark).color();
        if (style.tint) {
            QColor tint = *style.tint;
            // Replaces whatever alpha the caller's colour had, so an opaque and a half-transparent
            // tint of the same hue look alike here.
            tint.setAlphaF(0.08f);
            r.tint = tint;
        }
        r.shadow = shadow(style.elevation, env.dark);
        r.shadowOutsideOnly = true;
        break;
    }
    return r;
}

SoftSurfaceRecipe cardRecipe(const SoftCardStyle& style, const SoftEnvironment& env) {
    SoftSurfaceRecipe r;
    r.kind = SoftSurfaceKind::solid;
    // A caller's fill is used as it is, in light and dark alike; only the default card surface
    // follows the scheme.
    r.fill = style.fill.value_or(cardSurface(env.dark).color());
    r.shadow = shadow(style.elevation, env.dark);
    r.hairline = hairline(SoftSurfaceKind::solid, env.dark, env.increasedContrast);
    return r;
}

// The wider layer decides. A layer with y 8 and radius 20 needs 8 + 60 + 4 = 72. Image size,
// drawing offset and layer bleed are all taken from this one function, so they have to keep
// agreeing or the shadow is shifted or cut off.
qreal shadowMargin(const SoftShadow& s) {
    if (!s.isVisible()) return 0;
    qreal margin = 0;
    // A layer with zero opacity is passed over, so its radius cannot widen the margin.
    for (const SoftShadowLayer& layer : {s.contact, s.ambient})
        if (layer.opacity > 0) margin = std::max<qreal>(margin, std::abs(layer.y) + 3 * layer.radius + 4);
    return margin;
}

}  // namespace SoftGlass

// --- Painting

namespace SoftGlassPaint {

void fill(QPainter& painter, const SoftShape& shape, const QColor& color) {
    // The path below is the fallback for square corners and for when the piece drawing reports
    // false.
    if (shape.cornerRadius() > 0 && drawRoundedFromPieces(painter, shape.rect, shape.cornerRadius(), color)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(shape.path());
    painter.restore();
}

namespace {
// Sets pen and brush without restoring them, so the caller has to save the painter around it.
void strokeInside(QPainter& painter, const SoftShape& shape, qreal width, const QColor& color) {
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    // A pen straddles its path, so the path moves in by half the width: a line of width 1 runs at
    // 0.5 and covers 0 to 1 inside the edge.
    const SoftShape line = shape.inset(width / 2);
    if (line.cornerRadius() > 0 && drawRoundedFromPieces(painter, line.rect, line.cornerRadius(), pen)) return;
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line.path());
}
}  // namespace

void hairline(QPainter& painter, const SoftShape& shape, const SoftHairline& line) {
    if (line.width <= 0 || (!line.inner && !line.outer)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (line.inner) strokeInside(painter, shape, line.width, line.inner->color());
    // Growing the shape by the line width first makes the same inside stroke land just outside the
    // real border. With width 1, a 100 by 40 shape becomes 102 by 42 and the line fills the added
    // ring.
    if (line.outer) strokeInside(painter, shape.inset(-line.width), line.width, line.outer->color());
    painter.restore();
}

namespace {

// Three box blurs approximate a Gaussian of this sigma.
std::array<int, 3> boxesForGauss(double sigma) {
    constexpr int n = 3;
    // The width a single box would need if three equal ones gave exactly this variance. It is
    // rarely a whole odd number, so the passes mix the odd sizes on either side of it.
    const double ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int lower = static_cast<int>(std::floor(ideal));
    // Sizes have to be odd so that a box has a middle pixel and the blur does not shift the
    // picture.
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    // Solves for how many passes take the smaller size so that the variances add up. Sigma 4 gives
    // an ideal of 8.06, sizes 7 and 9, and 1.5 rounded to 2, hence 7, 7, 9.
    const double mIdeal = (12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4.0 * lower - 4);
    const int m = static_cast<int>(std::lround(mIdeal));
    std::array<int, 3> sizes{};
    for (int i = 0; i < n; ++i) sizes[static_cast<size_t>(i)] = i < m ? lower : upper;
    return sizes;
}

// One box pass along rows (stride 1) or columns (stride width), edges clamped to 0.
void boxPass(const std::vector<float>& in, std::vector<float>& out, int width, int height, int radius, bool rows) {
    // A running sum makes the cost per pixel independent of the radius. The two buffers must be
    // different, because samples leaving the window are read after their place in the output has
    // been written.
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    const int step = rows ? 1 : width;
    // The divisor stays the full window size at the edges, so pixels beyond the picture count as
    // transparent. With radius 1 the row 3, 0, 0 becomes 1, 1, 0.
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        const int base = rows ? line * width : line;
        float sum = 0;
        for (int i = 0; i <= std::min(radius, length - 1); ++i) sum += in[static_cast<size_t>(base + i * step)];
        for (int i = 0; i < length; ++i) {
            out[static_cast<size_t>(base + i * step)] = sum * scale;
            const int enter = i + radius + 1;
            const int leave = i - radius;
            if (enter < length) sum += in[static_cast<size_t>(base + enter * step)];
            if (leave >= 0) sum -= in[static_cast<size_t>(base + leave * step)];
        }
    }
}

void gaussianBlur(std::vector<float>& buffer, int width, int height, double sigma) {
    if (sigma < 0.3) return;
    std::vector<float> scratch(buffer.size());
    // Rows go into the scratch buffer and columns come back, so the result ends up in the caller's
    // buffer after each round.
    for (int size : boxesForGauss(sigma)) {
        const int radius = (size - 1) / 2;
        // A box of size 1 changes nothing. For small sigmas, such as 0.5, all three come out as 1
        // and the mask stays sharp.
        if (radius <= 0) continue;
        boxPass(buffer, scratch, width, height, radius, true);
        boxPass(scratch, buffer, width, height, radius, false);
    }
}

}  // namespace

namespace {
// Counts real blurs only: invisible or empty shadows and pictures found in a cache leave it
// unchanged.
int imagesMade = 0;
}  // namespace

int shadowImagesMade() { return imagesMade; }

QImage shadowImage(const SoftShape& shape, const SoftShadow& s, bool outsideOnly, qreal dpr) {
    const qreal margin = SoftGlass::shadowMargin(s);
    // The null image means there is nothing to draw, and the callers test for it.
    if (margin <= 0 || shape.rect.isEmpty()) return {};
    ++imagesMade;
    const QSizeF logical = shape.rect.size() + QSizeF(2 * margin, 2 * margin);
    // Rounded up so that a fractional scale does not cut off the last row or column.
    const QSize pixels(static_cast<int>(std::ceil(logical.width() * dpr)),
                       static_cast<int>(std::ceil(logical.height() * dpr)));
    // Puts the shape's corner at (margin, margin), so the picture does not depend on where the
    // shape sits in its widget.
    const SoftShape local = shape.translated(QPointF(margin, margin) - shape.rect.topLeft());

    QImage result(pixels, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QImage mask(pixels, QImage::Format_ARGB32_Premultiplied);
    std::vector<float> alpha(static_cast<size_t>(pixels.width()) * static_cast<size_t>(pixels.height()));
    for (const SoftShadowLayer& layer : {s.contact, s.ambient}) {
        if (layer.opacity <= 0) continue;
        mask.fill(Qt::transparent);
        {
            // The inner block ends the painter before the mask's pixels are read.
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(dpr, dpr);
            // The vertical offset goes into the mask before the blur; the cut-out further down
            // uses the shape without it.
            p.fillPath(local.translated(QPointF(0, layer.y)).path(), Qt::black);
        }
        for (int y = 0; y < pixels.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
            for (int x = 0; x < pixels.width(); ++x)
                alpha[static_cast<size_t>(y * pixels.width() + x)] = static_cast<float>(qAlpha(line[x]));
        }
        // The layer's radius serves as the sigma, scaled because the buffer is in device pixels.
        gaussianBlur(alpha, pixels.width(), pixels.height(), layer.radius * dpr);
        // The layer over what is already there (source-over of black).
        for (int y = 0; y < pixels.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(y));
            for (int x = 0; x < pixels.width(); ++x) {
                // The running float sums can drift slightly outside 0 to 255, hence the clamp.
                const float a = std::clamp(alpha[static_cast<size_t>(y * pixels.width() + x)] / 255.0f, 0.0f, 1.0f) *
                                static_cast<float>(layer.opacity);
                const float below = static_cast<float>(qAlpha(line[x])) / 255.0f;
                // For example 0.2 over 0.3 gives 0.2 + 0.3 × 0.8 = 0.44, stored as alpha 112. The
                // colour is black, so the premultiplied channels stay 0 at any alpha.
                const float combined = a + below * (1 - a);
                line[x] = qRgba(0, 0, 0, static_cast<int>(std::lround(combined * 255)));
            }
        }
    }
    if (outsideOnly) {
        QPainter p(&result);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        // Erases in proportion to the source's alpha, so antialiased edge pixels are removed only
        // partly and the cut stays smooth. It runs after both layers are blended, so one cut
        // serves both.
        p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        p.fillPath(local.path(), Qt::black);
    }
    // Set last on purpose: a painter on an image with a pixel ratio scales by itself, which would
    // double the explicit scaling above.
    result.setDevicePixelRatio(dpr);
    return result;
}

void shadow(QPainter& painter, const SoftShape& shape, const SoftShadow& s, bool outsideOnly) {
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Blurs afresh on every call; surfaces that repaint often go through SoftShadowCache instead.
    const QImage image = shadowImage(shape, s, outsideOnly, dpr);
    if (image.isNull()) return;
    const qreal margin = SoftGlass::shadowMargin(s);
    painter.drawImage(shape.rect.topLeft() - QPointF(margin, margin), image);
}

}  // namespace SoftGlassPaint

namespace {

// The latest shadow pictures of any surface: a panel made anew for each
// showing (a command bar, a popover) finds its shadow here instead of
// blurring it again, which takes tens of milliseconds for a large floating
// panel. GUI thread only, as painting is.
struct SharedShadow {
    // Everything that affects the picture is part of the key; the position is not. A new input to
    // shadowImage has to be added here and in the comparison, or stale pictures are returned.
    QSizeF size;
    qreal radius = 0;
    bool capsule = false;
    SoftShadow shadow;
    bool outsideOnly = false;
    qreal dpr = 0;
    QImage image;
};

// Bounded by bytes, not by count: a switch to a screen shows a dozen pills
// of as many widths, each a small picture, and a bound of a few pictures
// blurred most of them again at every switch; one large floating panel's
// shadow still fits, with room for the small ones.
constexpr qsizetype sharedShadowBytes = 4 * 1024 * 1024;

QImage sharedShadowImage(const SoftShape& shape, const SoftShadow& s, bool outsideOnly, qreal dpr) {
    static std::vector<SharedShadow> recent;
    static qsizetype bytes = 0;
    const QSizeF size = shape.rect.size();
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        if (it->size == size && it->radius == shape.radius && it->capsule == shape.capsule && it->shadow == s &&
            it->outsideOnly == outsideOnly && it->dpr == dpr) {
            // Moves the hit to the front and the ones before it back by one: A, B, C with a hit on
            // C becomes C, A, B. The back is therefore the least recently used, which is the end
            // eviction takes from.
            std::rotate(recent.begin(), it, it + 1);
            return recent.front().image;
        }
    }
    // Moved to the origin so that equal shapes at different places share one picture.
    QImage image = SoftGlassPaint::shadowImage(shape.translated(-shape.rect.topLeft()), s, outsideOnly, dpr);
    recent.insert(recent.begin(), SharedShadow{size, shape.radius, shape.capsule, s, outsideOnly, dpr, image});
    bytes += image.sizeInBytes();
    // The newest stays whatever its size.
    while (recent.size() > 1 && bytes > sharedShadowBytes) {
        // The size has to be subtracted before the entry is dropped, or the running total no
        // longer matches the list. At 4 bytes a pixel the bound equals one picture of 1024 by
        // 1024.
        bytes -= recent.back().image.sizeInBytes();
        recent.pop_back();
    }
    return image;
}

}  // namespace

void SoftShadowCache::paint(QPainter& painter, const SoftShape& shape, const SoftShadow& s, bool outsideOnly) {
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The initial pixel ratio of 0 matches no real device, so the first paint fetches a picture.
    // After that an unchanged surface skips the search of the shared list.
    if (shape.rect.size() != size_ || shape.radius != radius_ || shape.capsule != capsule_ || !(s == shadow_) ||
        outsideOnly != outsideOnly_ || dpr != dpr_) {
        size_ = shape.rect.size();
        radius_ = shape.radius;
        capsule_ = shape.capsule;
        shadow_ = s;
        outsideOnly_ = outsideOnly;
        dpr_ = dpr;
        // QImage shares its pixels by reference count, so this picture stays valid after the
        // shared list evicts it.
        image_ = sharedShadowImage(shape, s, outsideOnly, dpr);
    }
    if (image_.isNull()) return;
    const qreal margin = SoftGlass::shadowMargin(s);
    // The place is worked out at each draw, so a shape that only moved reuses its picture.
    painter.drawImage(shape.rect.topLeft() - QPointF(margin, margin), image_);
}

// --- Surface widgets

SoftSurface::SoftSurface(qreal radius, QWidget* parent) : QWidget(parent), radius_(radius) {
    // No refresh here: recipe() is still pure virtual while the base is being constructed, so the
    // subclass constructors make that call.
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // Passing this as the context ends the connection together with the widget.
    connect(&VantrellDefaults::standard(), &VantrellDefaults::valueChanged, this, [this](const QString& key) {
        if (key == VantrellAccessibility::increaseContrastKey || key == VantrellAccessibility::reduceTransparencyKey)
            refreshSurface();
    });
}

void SoftSurface::setRadius(qreal radius) {
    radius_ = radius;
    refreshSurface();
}

void SoftSurface::setContent(QWidget* content) {
    // Without this test, setting the same widget again would schedule it for deletion and then lay
    // it out.
    if (content_ == content) return;
    if (content_) {
        layout_->removeWidget(content_);
        // The surface disposes of replaced content, once control returns to the event loop.
        // Passing null just removes what was there.
        content_->deleteLater();
    }
    content_ = content;
    if (content_) layout_->addWidget(content_);
}

SoftShape SoftSurface::shape() const { return SoftShape::roundedRect(QRectF(rect()), radius_); }

void SoftSurface::refreshSurface() {
    SoftLayerEffect* layer = SoftLayerEffect::of(this);
    const SoftSurfaceRecipe current = currentRecipe();
    const qreal margin = SoftGlass::shadowMargin(current.shadow);
    if (margin > 0) {
        // The callback recomputes the recipe, but this margin is a snapshot. A shadow that grew
        // without a refresh would be painted beyond the area the layer reserved.
        layer->setUnderlay(
            SoftLayerEffect::Channel::surface,
            [this](QPainter& painter, const QRectF&) {
                const SoftSurfaceRecipe r = currentRecipe();
                shadowCache_.paint(painter, shape(), r.shadow, r.shadowOutsideOnly);
            },
            QMarginsF(margin, margin, margin, margin));
    } else {
        layer->clearUnderlay(SoftLayerEffect::Channel::surface);
    }
    // Only the outer line leaves the widget: width 1 needs a bleed of 1, while an inner line alone
    // needs none.
    const qreal edge = current.hairline.outer ? current.hairline.width : 0;
    // The hairline belongs to the overlay because child widgets paint after paintEvent and would
    // cover it.
    layer->setOverlay(
        SoftLayerEffect::Channel::surface,
        [this](QPainter& painter, const QRectF&) {
            SoftGlassPaint::hairline(painter, shape(), currentRecipe().hairline);
        },
        QMarginsF(edge, edge, edge, edge));
    // The fill and tint come from paintEvent, so the widget itself has to repaint too.
    update();
}

void SoftSurface::paintEvent(QPaintEvent*) {
    const SoftSurfaceRecipe r = currentRecipe();
    QPainter painter(this);
    const SoftShape s = shape();
    if (r.fill) SoftGlassPaint::fill(painter, s, *r.fill);
    if (r.tint) SoftGlassPaint::fill(painter, s, *r.tint);
    // Should another graphics effect have replaced the layer, the edge is
    // still drawn, inside the widget.
    if (!SoftLayerEffect::find(this)) SoftGlassPaint::hairline(painter, s, r.hairline);
}

void SoftSurface::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A switch between light and dark can arrive as a palette change, and the new recipe may need
    // a different shadow margin.
    if (event->type() == QEvent::PaletteChange) refreshSurface();
}

SoftGlassPanel::SoftGlassPanel(const SoftPanelStyle& style, QWidget* content, QWidget* parent)
    : SoftSurface(style.radius, parent), style_(style) {
    setContent(content);
    // By now style_ is initialised and the virtual call reaches this class's recipe().
    refreshSurface();
}

void SoftGlassPanel::setStyle(const SoftPanelStyle& style) {
    // The style is stored first because setRadius refreshes at once and reads the recipe from it.
    style_ = style;
    setRadius(style.radius);
}

SoftSurfaceRecipe SoftGlassPanel::recipe(const SoftEnvironment& environment) const {
    return SoftGlass::panelRecipe(style_, environment);
}

SoftGlassCard::SoftGlassCard(const SoftCardStyle& style, QWidget* content, QWidget* parent)
    : SoftSurface(style.radius, parent), style_(style) {
    // Layout margins are whole pixels, so 12.5 becomes 13; an absent padding means none.
    const int padding = static_cast<int>(std::lround(style.padding.value_or(0)));
    contentLayout()->setContentsMargins(padding, padding, padding, padding);
    setContent(content);
    refreshSurface();
}

void SoftGlassCard::setStyle(const SoftCardStyle& style) {
    style_ = style;
    const int padding = static_cast<int>(std::lround(style.padding.value_or(0)));
    // Margins are changed by hand here, since setRadius refreshes the painting but not the layout.
    contentLayout()->setContentsMargins(padding, padding, padding, padding);
    setRadius(style.radius);
}

SoftSurfaceRecipe SoftGlassCard::recipe(const SoftEnvironment& environment) const {
    return SoftGlass::cardRecipe(style_, environment);
}

SoftGlassPanel* softGlassPanel(QWidget* content, qreal radius, SoftElevation elevation, SoftGlassMaterial material,
                               std::optional<QColor> tint, bool interactive) {
    // The panel is created without a parent, so the caller has to place it in a layout or take
    // ownership; the content becomes its child.
    return new SoftGlassPanel(SoftPanelStyle{radius, elevation, material, std::move(tint), interactive}, content);
}

SoftGlassCard* softGlassCard(QWidget* content, qreal radius, std::optional<qreal> padding, std::optional<QColor> fill,
                             SoftElevation elevation) {
    return new SoftGlassCard(SoftCardStyle{radius, padding, std::move(fill), elevation}, content);
}

SoftGlassGroup::SoftGlassGroup(QWidget* content, std::optional<qreal> spacing) : spacing_(spacing), content_(content) {
    setContentsMargins(0, 0, 0, 0);
    // The spacing handed in is only kept for glassSpacing(); the layout's own spacing stays 0.
    // Null content leaves the layout empty.
    setSpacing(0);
    if (content_) addWidget(content_);
}

}  // namespace vantrell

#include "moc_SoftGlassSurfaces.cpp"
