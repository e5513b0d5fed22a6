#pragma once
// The SoftGlass vocabulary: soft translucent panels with a hairline edge and
// a two-layer shadow, quiet capsule and icon buttons, springy but restrained
// motion. Constant tables and the pure functions that turn an appearance
// (scheme, contrast, reduce motion, reduce transparency, glass available)
// into colours, hairlines, shadows, surface kinds, scales and animations.
// Nothing here keeps state; every function may be called from any thread.

#include <QColor>
#include <QFont>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "VantrellUI/VantrellTypography.h"

class QObject;
class QVariantAnimation;
class QWidget;

namespace vantrell {

struct VantrellSpring;

// sRGB components in 0…1.
struct SoftRGBA {
    double red = 0;
    double green = 0;
    double blue = 0;
    double opacity = 1;

    constexpr SoftRGBA() = default;
    constexpr SoftRGBA(double r, double g, double b, double a) : red(r), green(g), blue(b), opacity(a) {}
    // 0xRRGGBB; the top byte is ignored.
    static constexpr SoftRGBA fromHex(std::uint32_t hex, double opacity = 1) {
        return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, opacity};
    }
    static constexpr SoftRGBA black(double opacity) { return {0, 0, 0, opacity}; }
    static constexpr SoftRGBA white(double opacity) { return {1, 1, 1, opacity}; }

    QColor color() const;

    friend constexpr bool operator==(const SoftRGBA&, const SoftRGBA&) = default;
};

// A line just inside a shape's edge and one just outside it; an absent
// colour means that line is not drawn.
struct SoftHairline {
    double width = 0.5;
    std::optional<SoftRGBA> inner;
    std::optional<SoftRGBA> outer;

    friend bool operator==(const SoftHairline&, const SoftHairline&) = default;
};

// Black at `opacity`, blurred by `radius`, offset downwards by `y`.
struct SoftShadowLayer {
    double opacity = 0;
    double radius = 0;
    double y = 0;

    static constexpr SoftShadowLayer none() { return {}; }
    friend bool operator==(const SoftShadowLayer&, const SoftShadowLayer&) = default;
};

// The tight shadow right under the edge, then the wide soft one over it.
struct SoftShadow {
    SoftShadowLayer contact;
    SoftShadowLayer ambient;

    static constexpr SoftShadow none() { return {}; }
    bool isVisible() const { return contact.opacity > 0 || ambient.opacity > 0; }
    friend bool operator==(const SoftShadow&, const SoftShadow&) = default;
};

struct SoftSpring {
    double response = 0.5;
    double dampingFraction = 0.825;

    // When the motion has died down: the first 0.01 s step from `response`
    // on whose envelope is at most 0.002, capped at 3 s.
    double settleDuration() const;
    // The kit's spring with the same physics and no blend.
    VantrellSpring vantrellSpring() const;

    friend bool operator==(const SoftSpring&, const SoftSpring&) = default;
};

enum class SoftSurfaceKind { liquidGlass, material, solid };
enum class SoftGlassMaterial { regular, thin, clear };
enum class SoftElevation { flat, card, panel, floating };
enum class SoftFillRole { track, rest, hover, pressed };
enum class SoftMotionRole { appear, dismiss, selection, hover, press, pop };

namespace SoftElevations {
inline constexpr std::array<SoftElevation, 4> allCases = {SoftElevation::flat, SoftElevation::card,
                                                          SoftElevation::panel, SoftElevation::floating};
}
namespace SoftFillRoles {
inline constexpr std::array<SoftFillRole, 4> allCases = {SoftFillRole::track, SoftFillRole::rest, SoftFillRole::hover,
                                                         SoftFillRole::pressed};
}
namespace SoftMotionRoles {
inline constexpr std::array<SoftMotionRole, 6> allCases = {SoftMotionRole::appear,    SoftMotionRole::dismiss,
                                                           SoftMotionRole::selection, SoftMotionRole::hover,
                                                           SoftMotionRole::press,     SoftMotionRole::pop};
}

// A spring, or an ease-out or ease-in-out of a duration in seconds.
class SoftMotionCurve {
public:
    enum class Kind { spring, easeOut, easeInOut };

    static constexpr SoftMotionCurve spring(SoftSpring s) { return {Kind::spring, s, 0}; }
    static constexpr SoftMotionCurve easeOut(double seconds) { return {Kind::easeOut, {}, seconds}; }
    static constexpr SoftMotionCurve easeInOut(double seconds) { return {Kind::easeInOut, {}, seconds}; }

    Kind kind() const { return kind_; }
    // The spring's payload; meaningful for a spring only.
    const SoftSpring& springValue() const { return spring_; }
    // The payload of an ease, or the settle time of a spring.
    double duration() const;

    friend bool operator==(const SoftMotionCurve& a, const SoftMotionCurve& b) {
        if (a.kind_ != b.kind_) return false;
        return a.kind_ == Kind::spring ? a.spring_ == b.spring_ : a.seconds_ == b.seconds_;
    }

private:
    constexpr SoftMotionCurve(Kind kind, SoftSpring spring, double seconds)
        : kind_(kind), spring_(spring), seconds_(seconds) {}
    Kind kind_;
    SoftSpring spring_;
    double seconds_;
};

namespace SoftGlass {

namespace Radius {
inline constexpr qreal control = 8;
inline constexpr qreal group = 12;
inline constexpr qreal field = 14;
inline constexpr qreal card = 16;
inline constexpr qreal dock = 18;
inline constexpr qreal panel = 22;
inline constexpr qreal hud = 28;
}  // namespace Radius

namespace Spacing {
inline constexpr qreal xxs = 2;
inline constexpr qreal xs = 4;
inline constexpr qreal s = 8;
inline constexpr qreal m = 12;
inline constexpr qreal l = 16;
inline constexpr qreal xl = 20;
inline constexpr qreal xxl = 24;
}  // namespace Spacing

namespace Size {
inline constexpr qreal iconButton = 28;
inline constexpr qreal iconGlyph = 13;
inline constexpr qreal capsuleSmall = 24;
inline constexpr qreal capsuleRegular = 28;
inline constexpr qreal capsuleLarge = 33;
inline constexpr qreal segmentHeight = 26;
inline constexpr qreal hairline = 0.5;
inline constexpr qreal hairlineIncreasedContrast = 1;
}  // namespace Size

namespace Typography {
inline constexpr qreal body = 13;
inline constexpr qreal meta = 11;
inline constexpr qreal timestamp = 12;
inline constexpr qreal keycap = 11;
// The slashes around a regular expression's pattern.
inline constexpr qreal patternDelimiter = 20;
// The small tag on a line that has no final newline.
inline constexpr qreal lineEndTag = 12;
}  // namespace Typography

namespace Palette {
inline constexpr std::uint32_t surfaceLight = 0xF6F6F5;
inline constexpr std::uint32_t surfaceDark = 0x282827;
inline constexpr std::uint32_t cardLight = 0xFFFFFF;
inline constexpr std::uint32_t cardDark = 0x2A2A29;
inline constexpr std::uint32_t inkLight = 0x151515;
inline constexpr std::uint32_t inkDark = 0xECECEA;
inline constexpr std::uint32_t inkHoverLight = 0x262626;
inline constexpr std::uint32_t inkHoverDark = 0xDBDBD9;
inline constexpr std::uint32_t activeLight = 0x34C759;
inline constexpr std::uint32_t activeDark = 0x30D158;
// The desktop's system colours that marks over text are tinted with.
inline constexpr std::uint32_t yellowLight = 0xFFCC00;
inline constexpr std::uint32_t yellowDark = 0xFFD60A;
inline constexpr std::uint32_t tealLight = 0x30B0C7;
inline constexpr std::uint32_t tealDark = 0x40C8E0;
inline constexpr std::uint32_t greenLight = 0x34C759;
inline constexpr std::uint32_t greenDark = 0x30D158;
inline constexpr std::uint32_t redLight = 0xFF3B30;
inline constexpr std::uint32_t redDark = 0xFF453A;
inline constexpr std::uint32_t orangeLight = 0xFF9500;
inline constexpr std::uint32_t orangeDark = 0xFF9F0A;
// The text of an issue line, the same in both appearances: an error, a warning.
inline constexpr std::uint32_t issueError = 0xD73A2F;
inline constexpr std::uint32_t issueWarning = 0xD9821E;
// The symbol beside a field whose text is at fault.
inline constexpr std::uint32_t faultSymbol = 0xE5484D;
// Find matches over text, alpha included (0xAARRGGBB): the current match, the others.
inline constexpr std::uint32_t currentFindMatch = 0xAAFF9600;
inline constexpr std::uint32_t findMatch = 0x64FFD600;
}  // namespace Palette

// How strongly marks over text are tinted.
namespace Marks {
inline constexpr double evenHighlightOpacity = 0.38;
inline constexpr double oddHighlightOpacity = 0.32;
inline constexpr double diffRowOpacity = 0.14;
inline constexpr double diffAddedChangeOpacity = 0.40;
inline constexpr double diffRemovedChangeOpacity = 0.36;
}  // namespace Marks

namespace Motion {
inline constexpr SoftSpring appear{0.4, 0.86};
inline constexpr SoftSpring selection{0.3, 0.85};
inline constexpr SoftSpring hover{0.35, 0.75};
inline constexpr SoftSpring pop{0.3, 0.7};
inline constexpr double dismissDuration = 0.2;
inline constexpr double pressDuration = 0.12;
inline constexpr double reducedDuration = 0.15;
// Delay step between items that appear one after another.
inline constexpr double stagger = 0.06;
inline constexpr qreal appearScale = 0.96;
inline constexpr qreal dismissScale = 0.97;
inline constexpr qreal pressScale = 0.97;
inline constexpr qreal maxHoverScale = 1.02;
}  // namespace Motion

// The desktop's general font at a SoftGlass type size; sizes between whole
// pixels (13.5) are kept, which a pixel-sized font cannot do.
QFont font(qreal size, VantrellFontWeight weight = VantrellFontWeight::regular);

// `outer` − `inset`, never below `minimum`.
qreal concentric(qreal outer, qreal inset, qreal minimum);

// The platform glass effect needs a compositor material Qt does not offer,
// so it is never available here and panels take the material path.
inline constexpr bool isLiquidGlassAvailable = false;

SoftSurfaceKind surfaceKind(bool reduceTransparency, bool liquidGlassAvailable, bool allowsLiquidGlass);
SoftHairline hairline(SoftSurfaceKind kind, bool dark, bool increasedContrast);
SoftShadow shadow(SoftElevation elevation, bool dark);
double fillOpacity(SoftFillRole role, bool dark, bool increasedContrast);
// Black at the fill opacity in light, white in dark: a fill always darkens
// a light background and lightens a dark one.
SoftRGBA fill(SoftFillRole role, bool dark, bool increasedContrast);
SoftRGBA ink(bool dark);
SoftRGBA solidSurface(bool dark);
SoftRGBA cardSurface(bool dark);
// The green of an "is active" status dot.
SoftRGBA activeColor(bool dark);
// Highlight number index of a list of ranges over text: yellow for even
// indices, teal for odd ones, so that neighbouring matches stay apart.
SoftRGBA highlightColor(std::size_t index, bool dark);
// The tints of a compared line: the whole row of an added or removed line,
// and the stronger mark of the part of it that changed.
SoftRGBA diffAddedRow(bool dark);
SoftRGBA diffRemovedRow(bool dark);
SoftRGBA diffAddedChange(bool dark);
SoftRGBA diffRemovedChange(bool dark);

SoftMotionCurve curve(SoftMotionRole role, bool reduceMotion);

// A stopped animation that moves its value along the curve; the caller sets
// the start and end values and starts it. A spring runs for its settle time
// (and, like every kit spring, as the short ease-in-out under reduce motion).
QVariantAnimation* animation(const SoftMotionCurve& curve, QObject* parent = nullptr);
QVariantAnimation* animation(SoftMotionRole role, bool reduceMotion, QObject* parent = nullptr);

qreal appearScale(bool reduceMotion);
qreal pressScale(bool reduceMotion);
// Never below 1 and never above 1.02; 1 under reduce motion.
qreal hoverScale(qreal requested, bool reduceMotion);

}  // namespace SoftGlass

// The display settings a SoftGlass view adapts to, read from a widget: its
// scheme, the kit's accessibility settings, and whether its subtree allows
// platform glass.
struct SoftEnvironment {
    bool dark = false;
    bool increasedContrast = false;
    bool reduceMotion = false;
    bool reduceTransparency = false;
    bool allowsLiquidGlass = true;

    static SoftEnvironment of(const QWidget* widget);
    friend bool operator==(const SoftEnvironment&, const SoftEnvironment&) = default;
};

// The subtree switch for platform glass: the nearest value set on the widget
// or an ancestor, true when none is set.
bool softGlassAllowsLiquidGlass(const QWidget* widget);
void setSoftGlassAllowsLiquidGlass(QWidget* widget, bool allows);

}  // namespace vantrell
