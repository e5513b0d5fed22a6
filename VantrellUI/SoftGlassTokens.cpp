/*
 * Turns an appearance (scheme, contrast, motion, transparency) into the concrete colours, lines,
 * shadows, fonts and animations that SoftGlass views draw with. A view reads a SoftEnvironment
 * from its widget and hands those flags to the functions here, which pick values from the header's
 * tables. Motion takes two steps: curve() maps a role to a SoftMotionCurve, and animation() turns
 * that into a stopped Qt animation, timing a spring by settleDuration(). The glass switch is the
 * one thing stored, as a property on the widgets themselves.
 */
#include "VantrellUI/SoftGlassTokens.h"

#include <QEasingCurve>
#include <QGuiApplication>
#include <QScreen>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace vantrell {

QColor SoftRGBA::color() const { return QColor::fromRgbF(red, green, blue, opacity); }

// For {0.3, 0.85} omega is about 20.9, so the envelope is 0.0024 at 0.34 s and 0.00197 at 0.35 s,
// and 0.35 is returned. A damping of 0 never decays, so only the cap ends its search.
double SoftSpring::settleDuration() const {
    constexpr double cap = 3;
    constexpr double step = 0.01;
    constexpr double threshold = 0.002;
    // A response of zero would divide by zero below; such a spring counts as settled at once.
    if (response <= 0) return 0;
    if (response >= cap) return response;
    const double omega = 2 * std::numbers::pi / response;
    const double d = dampingFraction;
    // Steps are counted, not summed, so the 3 s cap is met exactly at the
    // first step that reaches it.
    for (int k = 0;; ++k) {
        const double t = response + k * step;
        if (t >= cap) return t;
        // From a damping of 1 upwards the critically damped envelope is used, whatever the exact
        // fraction, since the plain exponential describes a spring that oscillates.
        const double envelope = d < 1 ? std::exp(-d * omega * t) : (omega * t + 1) * std::exp(-omega * t);
        if (envelope <= threshold) return t;
    }
}

VantrellSpring SoftSpring::vantrellSpring() const { return {response, dampingFraction, 0}; }

double SoftMotionCurve::duration() const { return kind_ == Kind::spring ? spring_.settleDuration() : seconds_; }

namespace SoftGlass {

QFont font(qreal size, VantrellFontWeight weight) {
    VantrellTypeSpec spec;
    spec.size = size;
    spec.weight = weight;
    QFont result = spec.font();
    // Whole sizes keep the font as the type spec built it. A size of 13.5 at 96 dpi becomes 13.5 *
    // 72 / 96 = 10.125 points; only the size is replaced, so the weight stays.
    if (size != std::round(size)) {
        // Point sizes may be fractional; convert at the screen's logical dpi
        // so one design point stays one pixel.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96;
        result.setPointSizeF(size * 72 / dpi);
    }
    return result;
}

// With an outer of 22 and a minimum of 8, an inset of 12 gives 10, and an inset of 18 gives 8
// rather than 4.
qreal concentric(qreal outer, qreal inset, qreal minimum) { return std::max(outer - inset, minimum); }

SoftSurfaceKind surfaceKind(bool reduceTransparency, bool liquidGlassAvailable, bool allowsLiquidGlass) {
    // Tested first because reduced transparency must win over both glass flags.
    if (reduceTransparency) return SoftSurfaceKind::solid;
    if (liquidGlassAvailable && allowsLiquidGlass) return SoftSurfaceKind::liquidGlass;
    return SoftSurfaceKind::material;
}

SoftHairline hairline(SoftSurfaceKind kind, bool dark, bool increasedContrast) {
    // Increased contrast overrides the surface kind: each kind gets the same single outer line at
    // twice the usual width.
    if (increasedContrast)
        return {Size::hairlineIncreasedContrast, std::nullopt, dark ? SoftRGBA::white(0.28) : SoftRGBA::black(0.22)};
    switch (kind) {
    case SoftSurfaceKind::liquidGlass: return {Size::hairline, std::nullopt, std::nullopt};
    case SoftSurfaceKind::material:
        return {Size::hairline, SoftRGBA::white(dark ? 0.16 : 0.60), SoftRGBA::black(dark ? 0.30 : 0.05)};
    case SoftSurfaceKind::solid:
        return {Size::hairline, dark ? SoftRGBA::white(0.09) : SoftRGBA::black(0.08), std::nullopt};
    }
    return {};
}

// Each layer reads as opacity, blur radius, downward offset, with contact before ambient. The
// scheme changes the opacities alone: a panel's ambient layer has radius 12 and offset 8 in both,
// but 0.35 strength in dark against 0.12 in light.
SoftShadow shadow(SoftElevation elevation, bool dark) {
    switch (elevation) {
    case SoftElevation::flat: return SoftShadow::none();
    case SoftElevation::card: return {{dark ? 0.16 : 0.06, 0.75, 0.5}, {dark ? 0.20 : 0.08, 7, 4}};
    case SoftElevation::panel: return {{dark ? 0.20 : 0.05, 1, 1}, {dark ? 0.35 : 0.12, 12, 8}};
    case SoftElevation::floating: return {{dark ? 0.20 : 0.04, 3, 2}, {dark ? 0.40 : 0.12, 18, 12}};
    }
    return SoftShadow::none();
}

// Within a scheme the base rises from track through rest and hover to pressed. The contrast step
// is added to all four alike, so that order holds: a dark hover goes from 0.12 to 0.18, still
// below pressed at 0.22.
double fillOpacity(SoftFillRole role, bool dark, bool increasedContrast) {
    double base = 0;
    switch (role) {
    case SoftFillRole::track: base = dark ? 0.07 : 0.05; break;
    case SoftFillRole::rest: base = dark ? 0.08 : 0.068; break;
    case SoftFillRole::hover: base = dark ? 0.12 : 0.10; break;
    case SoftFillRole::pressed: base = dark ? 0.16 : 0.14; break;
    }
    return increasedContrast ? base + 0.06 : base;
}

SoftRGBA fill(SoftFillRole role, bool dark, bool increasedContrast) {
    const double opacity = fillOpacity(role, dark, increasedContrast);
    return dark ? SoftRGBA::white(opacity) : SoftRGBA::black(opacity);
}

SoftRGBA ink(bool dark) { return SoftRGBA::fromHex(dark ? Palette::inkDark : Palette::inkLight); }
SoftRGBA solidSurface(bool dark) { return SoftRGBA::fromHex(dark ? Palette::surfaceDark : Palette::surfaceLight); }
SoftRGBA cardSurface(bool dark) { return SoftRGBA::fromHex(dark ? Palette::cardDark : Palette::cardLight); }
SoftRGBA activeColor(bool dark) { return SoftRGBA::fromHex(dark ? Palette::activeDark : Palette::activeLight); }

SoftRGBA highlightColor(std::size_t index, bool dark) {
    if (index % 2 == 0) return SoftRGBA::fromHex(dark ? Palette::yellowDark : Palette::yellowLight, Marks::evenHighlightOpacity);
    return SoftRGBA::fromHex(dark ? Palette::tealDark : Palette::tealLight, Marks::oddHighlightOpacity);
}

SoftRGBA diffAddedRow(bool dark) {
    return SoftRGBA::fromHex(dark ? Palette::greenDark : Palette::greenLight, Marks::diffRowOpacity);
}

SoftRGBA diffRemovedRow(bool dark) {
    return SoftRGBA::fromHex(dark ? Palette::redDark : Palette::redLight, Marks::diffRowOpacity);
}

// Shares its hue with diffAddedRow() and differs in opacity, 0.40 against 0.14, which is what sets
// the changed part off from its row.
SoftRGBA diffAddedChange(bool dark) {
    return SoftRGBA::fromHex(dark ? Palette::greenDark : Palette::greenLight, Marks::diffAddedChangeOpacity);
}

SoftRGBA diffRemovedChange(bool dark) {
    return SoftRGBA::fromHex(dark ? Palette::redDark : Palette::redLight, Marks::diffRemovedChangeOpacity);
}

SoftMotionCurve curve(SoftMotionRole role, bool reduceMotion) {
    // Decided before the role, so under reduce motion no role yields a spring.
    if (reduceMotion) return SoftMotionCurve::easeInOut(Motion::reducedDuration);
    switch (role) {
    case SoftMotionRole::appear: return SoftMotionCurve::spring(Motion::appear);
    case SoftMotionRole::dismiss: return SoftMotionCurve::easeOut(Motion::dismissDuration);
    case SoftMotionRole::selection: return SoftMotionCurve::spring(Motion::selection);
    case SoftMotionRole::hover: return SoftMotionCurve::spring(Motion::hover);
    case SoftMotionRole::press: return SoftMotionCurve::easeOut(Motion::pressDuration);
    case SoftMotionRole::pop: return SoftMotionCurve::spring(Motion::pop);
    }
    return SoftMotionCurve::easeInOut(Motion::reducedDuration);
}

namespace {
// The platform's ease curves are these cubic Béziers.
QEasingCurve bezier(qreal x1, qreal y1, qreal x2, qreal y2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

// Rounds to the nearest millisecond and lifts 0 to 1, so a spring with no response still gets a
// real duration.
int milliseconds(double seconds) { return std::max(1, static_cast<int>(std::lround(seconds * 1000))); }
}  // namespace

// The parent owns the result. With a null parent the caller must delete it, or start it with
// DeleteWhenStopped.
QVariantAnimation* animation(const SoftMotionCurve& curve, QObject* parent) {
    switch (curve.kind()) {
    case SoftMotionCurve::Kind::spring: {
        auto* spring = new VantrellSpringAnimation(curve.springValue().vantrellSpring(), parent);
        // A reduced spring already has its own short timing, which the settle time would
        // overwrite.
        if (!spring->isReduced()) spring->setDuration(milliseconds(curve.springValue().settleDuration()));
        return spring;
    }
    case SoftMotionCurve::Kind::easeOut:
    case SoftMotionCurve::Kind::easeInOut: {
        auto* ease = new QVariantAnimation(parent);
        ease->setDuration(milliseconds(curve.duration()));
        ease->setEasingCurve(curve.kind() == SoftMotionCurve::Kind::easeOut ? bezier(0, 0, 0.58, 1)
                                                                            : bezier(0.42, 0, 0.58, 1));
        return ease;
    }
    }
    return new QVariantAnimation(parent);
}

QVariantAnimation* animation(SoftMotionRole role, bool reduceMotion, QObject* parent) {
    return animation(curve(role, reduceMotion), parent);
}

qreal appearScale(bool reduceMotion) { return reduceMotion ? 1 : Motion::appearScale; }
qreal pressScale(bool reduceMotion) { return reduceMotion ? 1 : Motion::pressScale; }
qreal hoverScale(qreal requested, bool reduceMotion) {
    if (reduceMotion) return 1;
    return std::clamp<qreal>(requested, 1, Motion::maxHoverScale);
}

}  // namespace SoftGlass

namespace {
constexpr const char* allowsGlassProperty = "softGlassAllowsLiquidGlass";
}

// An unset property reads as an invalid QVariant, so the walk goes on past it, while an explicit
// false stops it. A false on a child therefore holds even under an ancestor set to true. A null
// widget gives true.
bool softGlassAllowsLiquidGlass(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(allowsGlassProperty);
        if (value.isValid()) return value.toBool();
    }
    return true;
}

void setSoftGlassAllowsLiquidGlass(QWidget* widget, bool allows) {
    if (!widget) return;
    widget->setProperty(allowsGlassProperty, allows);
    widget->update();
}

SoftEnvironment SoftEnvironment::of(const QWidget* widget) {
    // The five members are all bool and filled by position, so this order must follow the struct:
    // a swapped pair would still compile.
    return {VantrellEnvironment::isDark(widget), VantrellAccessibility::increaseContrast(),
            VantrellAccessibility::reduceMotion(), VantrellAccessibility::reduceTransparency(),
            softGlassAllowsLiquidGlass(widget)};
}

}  // namespace vantrell
