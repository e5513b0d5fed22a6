#pragma once
// SoftGlass motion for any widget: the appear effect (fade and grow into
// place once, when the widget first shows, optionally after a delay), the
// matching insert/remove transition, and the hover effect (lift slightly,
// lay a soft rounded highlight behind, or both). All follow reduce motion;
// the highlight also follows the scheme and increased contrast. Each is a
// small object owned by the widget it acts on, so it dies with the widget.

#include <QObject>
#include <QPointer>

#include <functional>

#include "VantrellUI/SoftGlassLayer.h"
#include "VantrellUI/SoftGlassTokens.h"

class QVariantAnimation;
class QWidget;

namespace vantrell {

class SoftHoverEffect {
public:
    enum class Kind { lift, fill, liftAndFill };

    static constexpr SoftHoverEffect lift(qreal scale) { return {Kind::lift, scale, 0}; }
    static constexpr SoftHoverEffect fill(qreal radius) { return {Kind::fill, 1, radius}; }
    static constexpr SoftHoverEffect liftAndFill(qreal scale, qreal radius) {
        return {Kind::liftAndFill, scale, radius};
    }

    Kind kind() const { return kind_; }
    // The payloads; a `fill` has no scale (1) and a `lift` no radius (0).
    qreal scale() const { return scale_; }
    qreal radius() const { return radius_; }
    bool highlights() const { return kind_ != Kind::lift; }

    // The scale of the view: 1 while inactive, for `fill`, and under reduce
    // motion; otherwise the requested scale kept within 1 … 1.02.
    qreal targetScale(bool active, bool reduceMotion) const;

    friend constexpr bool operator==(const SoftHoverEffect&, const SoftHoverEffect&) = default;

private:
    constexpr SoftHoverEffect(Kind kind, qreal scale, qreal radius) : kind_(kind), scale_(scale), radius_(radius) {}
    Kind kind_;
    qreal scale_;
    qreal radius_;
};

namespace SoftHover {
// The highlight: the neutral fill of the hover role.
inline SoftRGBA highlight(bool dark, bool increasedContrast) {
    return SoftGlass::fill(SoftFillRole::hover, dark, increasedContrast);
}
inline SoftMotionCurve curve(bool reduceMotion) { return SoftGlass::curve(SoftMotionRole::hover, reduceMotion); }
}  // namespace SoftHover

// Whether the pointer is over a view and the effect is enabled, and how far
// the animation towards "active" has come. Views that paint their own
// highlight (the segmented control's segments) use it directly.
class SoftHoverState final : public QObject {
    Q_OBJECT

public:
    explicit SoftHoverState(QObject* parent = nullptr);

    bool isHovering() const { return hovering_; }
    bool isEnabled() const { return enabled_; }
    bool isActive() const { return hovering_ && enabled_; }
    void setHovering(bool hovering);
    void setEnabled(bool enabled);

    // 0 inactive … 1 active, along the hover curve (a spring may overshoot).
    qreal progress() const { return progress_; }
    // The highlight's opacity, 0 … 1.
    qreal highlightOpacity() const;
    // The current scale for a requested lift, moving with the progress.
    qreal scale(const SoftHoverEffect& effect) const;

signals:
    void changed();

private:
    void animate();
    bool hovering_ = false;
    bool enabled_ = true;
    qreal progress_ = 0;
    bool reduced_ = false;
    QPointer<QVariantAnimation> animation_;
};

// The hover effect on a widget; get it with softHover().
class SoftHoverModifier final : public QObject {
    Q_OBJECT

public:
    SoftHoverModifier(QWidget* widget, const SoftHoverEffect& effect, bool isEnabled);

    const SoftHoverEffect& effect() const { return effect_; }
    void setEffect(const SoftHoverEffect& effect);
    bool isEnabled() const { return state_->isEnabled(); }
    void setEnabled(bool enabled) { state_->setEnabled(enabled); }
    bool isHovering() const { return state_->isHovering(); }
    const SoftHoverState& state() const { return *state_; }

    // What the widget shows now.
    qreal displayedScale() const;
    qreal highlightOpacity() const { return state_->highlightOpacity(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();
    QWidget* widget_;
    SoftHoverEffect effect_;
    SoftHoverState* state_;
};

// Gives the widget the hover effect, or changes the one it has.
SoftHoverModifier* softHover(QWidget* widget, const SoftHoverEffect& effect, bool isEnabled);

// The appear effect on a widget; get it with softAppear().
class SoftAppearModifier final : public QObject {
    Q_OBJECT

public:
    SoftAppearModifier(QWidget* widget, double delay, SoftUnitPoint anchor);

    double delay() const { return delay_; }
    void setDelay(double seconds) { delay_ = seconds; }
    SoftUnitPoint anchor() const { return anchor_; }
    void setAnchor(SoftUnitPoint anchor) { anchor_ = anchor; }
    // Set once, when the widget first shows; never reset.
    bool isShown() const { return shown_; }
    qreal displayedOpacity() const;
    qreal displayedScale() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reveal();
    QWidget* widget_;
    double delay_;
    SoftUnitPoint anchor_;
    bool shown_ = false;
};

SoftAppearModifier* softAppear(QWidget* widget, double delay, SoftUnitPoint anchor);

// How a view looks just before it is inserted and just after it is removed.
struct SoftTransitionState {
    qreal opacity = 1;
    qreal scale = 1;
    SoftUnitPoint anchor;
    friend constexpr bool operator==(const SoftTransitionState&, const SoftTransitionState&) = default;
};

struct SoftTransition {
    SoftTransitionState insertion;
    SoftTransitionState removal;

    // A plain fade both ways.
    static SoftTransition opacity() { return {{0, 1, SoftUnitPoint::center()}, {0, 1, SoftUnitPoint::center()}}; }
    // Under reduce motion a plain fade; otherwise fading in while growing
    // from 0.96 and out while shrinking to 0.97, about the centre.
    static SoftTransition softAppear(bool reduceMotion);
    friend constexpr bool operator==(const SoftTransition&, const SoftTransition&) = default;
};

// Shows the widget and animates it in from the transition's insertion state.
void softInsert(QWidget* widget, const SoftTransition& transition, const SoftMotionCurve& curve);
// Animates the widget out to the removal state, then hides it and runs done.
void softRemove(QWidget* widget, const SoftTransition& transition, const SoftMotionCurve& curve,
                std::function<void()> done = {});

}  // namespace vantrell
