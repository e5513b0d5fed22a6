/*
 * Works out accent colours, neutral surface colours, lift shadows and spring motion. An accent
 * lives as a dynamic property on a widget and is found by walking up the parents, so a subtree
 * needs it set just once at its root. The surface colours are plain functions of appearance and
 * contrast. For motion, the spring's position formula is sampled to find a duration, and the
 * animation then turns its progress back into seconds to ask the same formula.
 */
#include "VantrellUI/VantrellAccent.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <cmath>
#include <numbers>

#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellTheme.h"
#include "VantrellUI/VantrellDynamicProperty.h"

namespace vantrell {

namespace {
QColor alpha(QColor color, qreal opacity) {
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}
constexpr const char* accentProperty = "vantrellAccent";
}  // namespace

QLinearGradient VantrellAccent::gradient(const QRectF& rect) const {
    QLinearGradient g(rect.topLeft(), rect.bottomRight());
    g.setColorAt(0, dark);
    g.setColorAt(1, dark);
    return g;
}

// Here `dark` is the accent's deep shade, used in both appearances; the appearance and contrast
// change just the opacity.
QColor VantrellAccent::tint(bool darkAppearance, bool highContrast) const {
    const qreal opacity = darkAppearance ? (highContrast ? 0.35 : 0.25) : (highContrast ? 0.20 : 0.12);
    return alpha(dark, opacity);
}

const VantrellAccent& VantrellAccent::tinkerdesk() {
    static const VantrellAccent accent{colorFromHex(0x9384FF), colorFromHex(0x5636E6)};
    return accent;
}

// The widget itself is looked at first, so the nearest accent wins. A value that is not a pair is
// passed over and the walk goes on; a null widget gets the default. Parents are followed across
// windows, so a dialog takes its parent's accent.
VantrellAccent VantrellAccent::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = ownDynamicProperty(w, accentProperty);
        if (value.canConvert<QVariantList>()) {
            const QVariantList pair = value.toList();
            if (pair.size() == 2) return {pair[0].value<QColor>(), pair[1].value<QColor>()};
        }
    }
    return tinkerdesk();
}

void VantrellAccent::setAccent(QWidget* widget, const VantrellAccent& accent) {
    if (!widget) return;
    // The order light, dark is the one `of` reads back by index.
    widget->setProperty(accentProperty, QVariantList{accent.light, accent.dark});
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Highlight, accent.dark);
    palette.setColor(QPalette::Link, accent.dark);
    widget->setPalette(palette);
}

namespace VantrellFlat {

QColor card(bool dark) { return dark ? colorFromHex(0x27272A) : QColor(Qt::white); }
// Differs from card in the light appearance alone.
QColor group(bool dark) { return dark ? colorFromHex(0x27272A) : colorFromHex(0xF4F4F5); }
QColor quiet(bool dark, bool hovering) {
    if (dark) return hovering ? colorFromHex(0x52525B) : colorFromHex(0x3F3F46);
    return hovering ? colorFromHex(0xE4E4E7) : colorFromHex(0xF4F4F5);
}
QColor hairline(bool dark, bool highContrast) {
    return dark ? alpha(Qt::white, highContrast ? 0.30 : 0.08) : alpha(Qt::black, highContrast ? 0.25 : 0.07);
}
QColor hairlineHover(bool dark, bool highContrast) {
    return dark ? alpha(Qt::white, highContrast ? 0.45 : 0.14) : alpha(Qt::black, highContrast ? 0.40 : 0.12);
}

std::array<VantrellShadow, 2> liftShadow(bool dark, bool active) {
    const qreal contact = active ? (dark ? 0.20 : 0.04) : 0;
    const qreal ambient = active ? (dark ? 0.35 : 0.09) : 0;
    return {{{2, 0, 1, alpha(Qt::black, contact)}, {32, 0, 12, alpha(Qt::black, ambient)}}};
}

void paintLiftShadow(QPainter& painter, const QRectF& rect, qreal cornerRadius, bool dark, bool active) {
    if (!active) return;
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const VantrellShadow& shadow : liftShadow(dark, active)) {
        // A Gaussian blur of radius r spreads about r/2 each side; stacked
        // rings of falling opacity give the same soft edge.
        const int steps = qMax(1, static_cast<int>(shadow.radius / 2));
        const qreal perStep = shadow.color.alphaF() / steps;
        for (int i = steps; i >= 1; --i) {
            const qreal grow = shadow.radius / 2 * i / steps;
            QPainterPath path;
            path.addRoundedRect(rect.translated(shadow.x, shadow.y).adjusted(-grow, -grow, grow, grow),
                                cornerRadius + grow, cornerRadius + grow);
            painter.setBrush(alpha(Qt::black, perStep));
            painter.drawPath(path);
        }
    }
    painter.restore();
}

}  // namespace VantrellFlat

qreal VantrellSpring::value(qreal t) const {
    if (t <= 0) return 0;
    const qreal omega = 2 * std::numbers::pi / std::max<qreal>(response, 1e-3);
    const qreal zeta = std::clamp<qreal>(dampingFraction, 0, 10);
    // Starts at rest from 0. Critical damping has its own case because the other two formulas
    // divide by a term that is zero there. With response 0.28 and damping 0.72 the position peaks
    // near 1.04 after about 0.2 s, then returns to 1.
    if (zeta < 1) {
        const qreal omegaD = omega * std::sqrt(1 - zeta * zeta);
        const qreal envelope = std::exp(-zeta * omega * t);
        return 1 - envelope * (std::cos(omegaD * t) + zeta * omega / omegaD * std::sin(omegaD * t));
    }
    if (zeta == 1) return 1 - std::exp(-omega * t) * (1 + omega * t);
    const qreal root = std::sqrt(zeta * zeta - 1);
    const qreal r1 = -omega * (zeta - root);
    const qreal r2 = -omega * (zeta + root);
    return 1 - (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1);
}

qreal VantrellSpring::settleDuration() const {
    // Step back from a generous horizon to the last moment the spring was
    // outside the tolerance band.
    constexpr qreal tolerance = 0.001;
    constexpr qreal step = 1.0 / 240;
    const qreal horizon = 10 * std::max<qreal>(response, 0.05);
    // Searched from the end because an under-damped spring crosses 1 before it has settled, and a
    // forward search would stop at that crossing. A spring still outside the band at the horizon
    // gets the horizon: no damping with response 0.5 gives 5 s.
    for (qreal t = horizon; t > 0; t -= step)
        if (std::abs(1 - value(t)) > tolerance) return std::min(horizon, t + step);
    return 0;
}

VantrellSpringAnimation::VantrellSpringAnimation(const VantrellSpring& spring, QObject* parent)
    : QVariantAnimation(parent), spring_(spring), reduced_(VantrellAccessibility::reduceMotion()) {
    if (reduced_) {
        setDuration(VantrellMotion::reducedDurationMs);
        setEasingCurve(QEasingCurve::InOutQuad);
    } else {
        setDuration(qMax(1, static_cast<int>(std::lround(spring_.settleDuration() * 1000))));
        // Must stay linear: interpolated reads progress as a share of elapsed time, and the spring
        // supplies the curve.
        setEasingCurve(QEasingCurve::Linear);
    }
}

QVariant VantrellSpringAnimation::interpolated(const QVariant& from, const QVariant& to, qreal progress) const {
    if (reduced_) return QVariantAnimation::interpolated(from, to, progress);
    const qreal seconds = progress * duration() / 1000.0;
    // The end is set to exactly 1, since the settled spring may still be 0.001 off. Before that a
    // position above 1 carries the value past its target: 1.04 on the way from 0 to 100 gives 104.
    const qreal position = progress >= 1 ? 1 : spring_.value(seconds);
    return QVariantAnimation::interpolated(from, to, position);
}

}  // namespace vantrell
