/*
 * Moves widgets by writing opacity, scale and a highlight into their SoftLayerEffect, each effect
 * on its own channel so that they combine instead of overwriting each other. For hover, an event
 * filter feeds SoftHoverState, whose animation emits changed, and the modifier then writes the
 * layer again. Appear runs once, from the first show, while the transitions keep nothing but a
 * named animation on the widget. Appear and transition callbacks hold the layer through a
 * QPointer, since it can be replaced while they run.
 */
#include "VantrellUI/SoftGlassEffects.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "VantrellUI/SoftGlassSurfaces.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace vantrell {

namespace {
qreal clamp01(qreal v) { return std::clamp<qreal>(v, 0, 1); }
}  // namespace

// --- Hover

qreal SoftHoverEffect::targetScale(bool active, bool reduceMotion) const {
    if (!active || kind_ == Kind::fill) return 1;
    return SoftGlass::hoverScale(scale_, reduceMotion);
}

SoftHoverState::SoftHoverState(QObject* parent) : QObject(parent) {}

void SoftHoverState::setHovering(bool hovering) {
    if (hovering == hovering_) return;
    // Hovering while disabled is still stored, so enabling the effect with the pointer over the
    // widget starts the animation at once.
    const bool wasActive = isActive();
    hovering_ = hovering;
    if (isActive() != wasActive) animate();
}

void SoftHoverState::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    const bool wasActive = isActive();
    enabled_ = enabled;
    if (isActive() != wasActive) animate();
}

qreal SoftHoverState::highlightOpacity() const { return clamp01(progress_); }

qreal SoftHoverState::scale(const SoftHoverEffect& effect) const {
    // The reduce-motion reading of the running animation, so a setting
    // changed mid-way does not make the view jump.
    const qreal target = effect.targetScale(true, reduced_);
    // A target of 1.02 at progress 0.5 gives 1.01. Progress isn't clamped here, so a spring's
    // overshoot reaches the scale but not highlightOpacity().
    return 1 + (target - 1) * progress_;
}

// Starts from the current progress, so a reversal runs on without a jump: leaving at 0.4 animates
// 0.4 to 0. The old animation is stopped first because two at once would both write progress_.
void SoftHoverState::animate() {
    if (animation_) animation_->stop();
    reduced_ = VantrellAccessibility::reduceMotion();
    const qreal target = isActive() ? 1 : 0;
    QVariantAnimation* animation = SoftGlass::animation(SoftHover::curve(reduced_), this);
    animation->setStartValue(progress_);
    animation->setEndValue(target);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toDouble();
        emit changed();
    });
    // Lands on the exact target whatever the curve's last value was; SoftLayerEffect::changed()
    // tests for exactly 1, and apply() for exactly 0.
    connect(animation, &QAbstractAnimation::finished, this, [this, target] {
        progress_ = target;
        emit changed();
    });
    animation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Enabled is set before hovering, so a disabled effect under the pointer starts no animation. Both
// precede the connection, so the closing apply() picks up any progress already made.
SoftHoverModifier::SoftHoverModifier(QWidget* widget, const SoftHoverEffect& effect, bool isEnabled)
    : QObject(widget), widget_(widget), effect_(effect), state_(new SoftHoverState(this)) {
    state_->setEnabled(isEnabled);
    state_->setHovering(widget->underMouse());
    widget->installEventFilter(this);
    connect(state_, &SoftHoverState::changed, this, &SoftHoverModifier::apply);
    apply();
}

void SoftHoverModifier::setEffect(const SoftHoverEffect& effect) {
    if (effect == effect_) return;
    effect_ = effect;
    // apply() installs an underlay but doesn't remove one, so without this a change from fill to
    // lift would leave the old highlight behind.
    if (auto* layer = SoftLayerEffect::find(widget_)) layer->clearUnderlay(SoftLayerEffect::Channel::hover);
    apply();
}

qreal SoftHoverModifier::displayedScale() const { return state_->scale(effect_); }

void SoftHoverModifier::apply() {
    SoftLayerEffect* layer = SoftLayerEffect::find(widget_);
    // A widget that was never hovered needs no layer.
    if (!layer && state_->progress() == 0) return;
    if (!layer) layer = SoftLayerEffect::of(widget_);
    if (effect_.highlights()) {
        const qreal radius = effect_.radius();
        // Opacity and environment are read at paint time, so the stored painter follows the
        // animation and the current scheme.
        layer->setUnderlay(SoftLayerEffect::Channel::hover, [this, radius](QPainter& painter, const QRectF& rect) {
            const qreal opacity = state_->highlightOpacity();
            if (opacity <= 0) return;
            const SoftEnvironment env = SoftEnvironment::of(widget_);
            painter.setOpacity(painter.opacity() * opacity);
            SoftGlassPaint::fill(painter, SoftShape::roundedRect(rect, radius),
                                 SoftHover::highlight(env.dark, env.increasedContrast).color());
        });
    }
    layer->setScale(SoftLayerEffect::Channel::hover, displayedScale(), SoftUnitPoint::center());
    layer->update();
}

bool SoftHoverModifier::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_) {
        if (event->type() == QEvent::Enter) state_->setHovering(true);
        if (event->type() == QEvent::Leave) state_->setHovering(false);
    }
    return false;
}

SoftHoverModifier* softHover(QWidget* widget, const SoftHoverEffect& effect, bool isEnabled) {
    if (!widget) return nullptr;
    // Direct children only, else the effect of a nested widget would be taken for this one's.
    // Reusing the modifier keeps its running progress and a single event filter.
    if (auto* existing = widget->findChild<SoftHoverModifier*>(QString(), Qt::FindDirectChildrenOnly)) {
        existing->setEffect(effect);
        existing->setEnabled(isEnabled);
        return existing;
    }
    return new SoftHoverModifier(widget, effect, isEnabled);
}

// --- Appear

SoftAppearModifier::SoftAppearModifier(QWidget* widget, double delay, SoftUnitPoint anchor)
    : QObject(widget), widget_(widget), delay_(delay), anchor_(anchor) {
    widget->installEventFilter(this);
    // A visible widget has already had its Show event, so waiting for one would leave it
    // unrevealed.
    if (widget->isVisible()) reveal();
}

qreal SoftAppearModifier::displayedOpacity() const {
    const SoftLayerEffect* layer = SoftLayerEffect::find(widget_);
    return layer ? layer->opacity(SoftLayerEffect::Channel::appear) : (shown_ ? 1 : 0);
}

qreal SoftAppearModifier::displayedScale() const {
    const SoftLayerEffect* layer = SoftLayerEffect::find(widget_);
    return layer ? layer->scale(SoftLayerEffect::Channel::appear) : 1;
}

bool SoftAppearModifier::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_ && event->type() == QEvent::Show) reveal();
    return false;
}

void SoftAppearModifier::reveal() {
    if (shown_) return;
    // Set before the delay, so hiding and showing again while the timer waits starts no second
    // run.
    shown_ = true;
    const bool reduce = VantrellAccessibility::reduceMotion();
    const qreal from = SoftGlass::appearScale(reduce);
    const SoftUnitPoint anchor = anchor_;
    SoftLayerEffect* layer = SoftLayerEffect::of(widget_);
    // Applied before the delay, so the widget stays transparent while it waits.
    layer->setOpacity(SoftLayerEffect::Channel::appear, 0);
    layer->setScale(SoftLayerEffect::Channel::appear, from, anchor);
    const QPointer<SoftLayerEffect> guarded = layer;
    auto start = [this, guarded, reduce, from, anchor] {
        if (!guarded) return;
        QVariantAnimation* animation = SoftGlass::animation(SoftMotionRole::appear, reduce, this);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        connect(animation, &QVariantAnimation::valueChanged, this, [guarded, from, anchor](const QVariant& value) {
            if (!guarded) return;
            const qreal p = value.toDouble();
            // Opacity is clamped and the scale isn't: from 0.96, p = 0.5 gives 0.5 and 0.98, and p
            // = 1.1 gives 1 and 1.004.
            guarded->setOpacity(SoftLayerEffect::Channel::appear, clamp01(p));
            guarded->setScale(SoftLayerEffect::Channel::appear, from + (1 - from) * p, anchor);
        });
        connect(animation, &QAbstractAnimation::finished, this, [guarded, anchor] {
            if (!guarded) return;
            guarded->setOpacity(SoftLayerEffect::Channel::appear, 1);
            guarded->setScale(SoftLayerEffect::Channel::appear, 1, anchor);
        });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    };
    // Rounded to whole milliseconds, 0.25 s giving 250. With `this` as context, the timer's call
    // is dropped if the modifier is destroyed first.
    if (delay_ > 0)
        QTimer::singleShot(static_cast<int>(std::lround(delay_ * 1000)), this, start);
    else
        start();
}

SoftAppearModifier* softAppear(QWidget* widget, double delay, SoftUnitPoint anchor) {
    if (!widget) return nullptr;
    if (auto* existing = widget->findChild<SoftAppearModifier*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Both values matter only until the first show: reveal() reads them once, and a revealed
        // widget isn't replayed.
        existing->setDelay(delay);
        existing->setAnchor(anchor);
        return existing;
    }
    return new SoftAppearModifier(widget, delay, anchor);
}

// --- Transition

SoftTransition SoftTransition::softAppear(bool reduceMotion) {
    if (reduceMotion) return opacity();
    return {{0, SoftGlass::Motion::appearScale, SoftUnitPoint::center()},
            {0, SoftGlass::Motion::dismissScale, SoftUnitPoint::center()}};
}

namespace {

constexpr const char* transitionName = "softTransition";

// Moves the transition channel from where it is now to `to`, replacing a
// transition still running on the widget.
void runTransition(QWidget* widget, SoftTransitionState from, SoftTransitionState to, const SoftMotionCurve& curve,
                   std::function<void()> finished) {
    for (auto* running :
         widget->findChildren<QVariantAnimation*>(QString::fromLatin1(transitionName), Qt::FindDirectChildrenOnly)) {
        // Disconnected before stopping, so the replaced run can't move the layer or call its
        // `finished`. A softInsert() during a softRemove() thereby cancels the hide, and that
        // removal's done is not called.
        running->disconnect();
        running->stop();
        running->deleteLater();
    }
    SoftLayerEffect* layer = SoftLayerEffect::of(widget);
    const QPointer<SoftLayerEffect> guarded = layer;
    // The anchor comes from `to` for the whole run; the one in `from` has no effect. From {0,
    // 0.96} to {1, 1}, p = 0.5 gives opacity 0.5 and scale 0.98.
    auto set = [guarded, from, to](qreal p) {
        if (!guarded) return;
        guarded->setOpacity(SoftLayerEffect::Channel::transition,
                            clamp01(from.opacity + (to.opacity - from.opacity) * p));
        guarded->setScale(SoftLayerEffect::Channel::transition, from.scale + (to.scale - from.scale) * p, to.anchor);
    };
    set(0);
    // Parented to the widget, so destroying the widget ends the run without calling `finished`.
    QVariantAnimation* animation = SoftGlass::animation(curve, widget);
    animation->setObjectName(QString::fromLatin1(transitionName));
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    QObject::connect(animation, &QVariantAnimation::valueChanged, widget,
                     [set](const QVariant& value) { set(value.toDouble()); });
    QObject::connect(animation, &QAbstractAnimation::finished, widget, [set, finished] {
        set(1);
        if (finished) finished();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

SoftTransitionState currentState(QWidget* widget) {
    const SoftLayerEffect* layer = SoftLayerEffect::find(widget);
    if (!layer || !widget->isVisible()) return {};
    return {layer->opacity(SoftLayerEffect::Channel::transition), layer->scale(SoftLayerEffect::Channel::transition),
            SoftUnitPoint::center()};
}

}  // namespace

void softInsert(QWidget* widget, const SoftTransition& transition, const SoftMotionCurve& curve) {
    if (!widget) return;
    const bool wasVisible = widget->isVisible();
    // A visible widget, perhaps half way through a removal, goes on from its present look: at
    // opacity 0.4 it fades 0.4 to 1. A hidden one takes the insertion state, which runTransition()
    // applies before show(), so it doesn't flash at full opacity.
    const SoftTransitionState from = wasVisible ? currentState(widget) : transition.insertion;
    runTransition(widget, from, {1, 1, transition.insertion.anchor}, curve, {});
    widget->show();
}

void softRemove(QWidget* widget, const SoftTransition& transition, const SoftMotionCurve& curve,
                std::function<void()> done) {
    if (!widget) return;
    const QPointer<QWidget> guarded = widget;
    runTransition(widget, currentState(widget), transition.removal, curve, [guarded, done] {
        if (guarded) {
            // Hidden before the channel is reset, else the widget would flash back at full
            // opacity. The reset lets a later plain show() display it normally.
            guarded->hide();
            if (auto* layer = SoftLayerEffect::find(guarded)) {
                layer->setOpacity(SoftLayerEffect::Channel::transition, 1);
                layer->setScale(SoftLayerEffect::Channel::transition, 1);
            }
        }
        if (done) done();
    });
}

}  // namespace vantrell

#include "moc_SoftGlassEffects.cpp"
