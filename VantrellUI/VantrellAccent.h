#pragma once
// Colour and motion tokens that do not depend on the theme: an application's
// accent pair, the neutral flat surface colours, the lift shadows and the
// three standard springs.

#include <QColor>
#include <QLinearGradient>
#include <QVariantAnimation>

#include <array>

class QWidget;

namespace vantrell {

struct VantrellAccent {
    QColor light;
    QColor dark;

    friend bool operator==(const VantrellAccent&, const VantrellAccent&) = default;

    QColor solid() const { return dark; }
    QColor fill() const { return dark; }
    // Top leading to bottom trailing with both stops the deep shade, so it
    // paints exactly as a solid fill.
    QLinearGradient gradient(const QRectF& rect) const;
    QColor tint(bool darkAppearance, bool highContrast) const;

    // The product's own accent, and the default of every subtree.
    static const VantrellAccent& tinkerdesk();

    // The accent of a widget's subtree: the nearest "vantrellAccent" set by
    // setAccent, else the product accent.
    static VantrellAccent of(const QWidget* widget);
    // Gives a subtree an accent, and its palette's highlight the deep shade,
    // so standard controls take it up too.
    static void setAccent(QWidget* widget, const VantrellAccent& accent);
};

namespace VantrellFlat {
inline constexpr qreal hairlineWidth = 0.5;
QColor card(bool dark);
QColor group(bool dark);
QColor quiet(bool dark, bool hovering);
QColor hairline(bool dark, bool highContrast);
QColor hairlineHover(bool dark, bool highContrast);
}  // namespace VantrellFlat

// One drop shadow of the lift that cards and prominent buttons cast.
struct VantrellShadow {
    qreal radius;
    qreal x;
    qreal y;
    QColor color;
};

namespace VantrellFlat {
// The contact shadow, then the ambient shadow; both clear when not active.
std::array<VantrellShadow, 2> liftShadow(bool dark, bool active);
// Paints the two shadows of a rounded rectangle (blur approximated by
// stacked translucent outlines, which costs nothing to set up per frame).
void paintLiftShadow(class QPainter& painter, const QRectF& rect, qreal cornerRadius, bool dark, bool active);
}  // namespace VantrellFlat

// A damped spring described as the design describes it: the time of one
// undamped oscillation and how much of the critical damping it has.
struct VantrellSpring {
    qreal response = 0.5;
    qreal dampingFraction = 0.825;
    qreal blendDuration = 0;

    friend bool operator==(const VantrellSpring&, const VantrellSpring&) = default;

    // The spring's position at time t seconds, from 0 towards 1 (it may
    // overshoot 1 when under-damped).
    qreal value(qreal t) const;
    // The time after which the spring stays within 0.1 % of its target.
    qreal settleDuration() const;
};

namespace VantrellMotion {
inline constexpr VantrellSpring snappy{0.28, 0.72, 0};
inline constexpr VantrellSpring smooth{0.42, 0.90, 0};
inline constexpr VantrellSpring bouncy{0.50, 0.58, 0};
// What a spring becomes under reduce motion.
inline constexpr int reducedDurationMs = 150;
}  // namespace VantrellMotion

// A QVariantAnimation that moves along a spring instead of an easing curve.
// Under reduce motion it is a 0.15 s ease-in-out.
class VantrellSpringAnimation : public QVariantAnimation {
public:
    explicit VantrellSpringAnimation(const VantrellSpring& spring, QObject* parent = nullptr);
    const VantrellSpring& spring() const { return spring_; }
    bool isReduced() const { return reduced_; }

protected:
    QVariant interpolated(const QVariant& from, const QVariant& to, qreal progress) const override;

private:
    VantrellSpring spring_;
    bool reduced_;
};

}  // namespace vantrell
