/*
 * Answers a counter that the owner passes to setTrigger: the new value is compared with the stored
 * one, and only a change to a value above 0 starts a flash or shows a chip. The overlay base
 * filters the target's events and calls the subclass's place(), so geometry is worked out again on
 * each resize and show. The chips change opacity through one shared helper, while the flash maps
 * elapsed time to a strength that sets its line. The timed steps run on the event loop, so signals
 * may arrive well after setTrigger has returned.
 */
#include "Tinkerdesk/Chrome/CopyFeedback.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVariantAnimation>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

bool reduceMotion() { return vantrell::VantrellAccessibility::reduceMotion(); }

// The counter rule every piece here shares: a change to a value above 0.
bool isCopy(int previous, int next) { return next != previous && next > 0; }

// A 90 by 24 chip in a 400 by 300 target with inset 8 lands at (302, 268). In a target smaller
// than the chip the position goes negative, and the chip is cut at the top left.
QPoint bottomTrailing(const QWidget* target, QSize size, int inset) {
    return {target->width() - inset - size.width(), target->height() - inset - size.height()};
}

// Fades an opacity effect to a value, or sets it at once under reduce motion.
void fadeTo(QPropertyAnimation* fade, QGraphicsOpacityEffect* effect, qreal opacity, int durationMs) {
    // Stopped first, or a fade still running would go on writing its own values over the opacity
    // set here.
    fade->stop();
    if (reduceMotion()) {
        effect->setOpacity(opacity);
        return;
    }
    // Starting from the opacity drawn now keeps a reversed fade from jumping: a chip caught at 0.4
    // on its way out rises again from 0.4.
    fade->setStartValue(effect->opacity());
    fade->setEndValue(opacity);
    fade->setDuration(durationMs);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    fade->start();
}

}  // namespace

// --- Overlay

FeedbackOverlay::FeedbackOverlay(QWidget* target) : QWidget(target), target_(target) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    ChromeAccessibility::hide(this);
    LayoutIntent::markFloats(this);
    target->installEventFilter(this);
}

bool FeedbackOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
            place();
            raise();
            break;
        // The raise waits for the next turn because this event can arrive while the child is still
        // being constructed. With the overlay as context, the call is dropped if the overlay is
        // destroyed first.
        case QEvent::ChildAdded:
            // Children the target gains later would otherwise cover the overlay.
            QTimer::singleShot(0, this, [this] { raise(); });
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- Flash

namespace {

// Strength at a time of the flash: up over 0.08 s (ease-out) from where it
// was, held until 0.12 s, down over 0.45 s (ease-in).
qreal flashStrength(int ms, qreal from) {
    // With from at 0, 40 ms is half of the rise: ease-out gives 1 - 0.5³ = 0.875. Starting from
    // 0.4 the same moment gives 0.4 + 0.6 × 0.875 = 0.925.
    if (ms < CopyFlash::lightMs) {
        const qreal t = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(qreal(ms) / CopyFlash::lightMs);
        return from + (1 - from) * t;
    }
    if (ms < CopyFlash::fadeDelayMs) return 1;
    // At 345 ms the fade is halfway, (345 - 120) / 450 = 0.5, and ease-in leaves 1 - 0.125 =
    // 0.875. The cap at 1 keeps later times at strength 0.
    const qreal t = std::min<qreal>(1, qreal(ms - CopyFlash::fadeDelayMs) / CopyFlash::fadeMs);
    return 1 - QEasingCurve(QEasingCurve::InCubic).valueForProgress(t);
}

}  // namespace

CopyFlash::CopyFlash(QWidget* target, int trigger)
    : FeedbackOverlay(target), trigger_(trigger), animation_(new QVariantAnimation(this)) {
    // The value runs from 0 to 570 in 570 ms with the default linear curve, so it is simply the
    // elapsed time in milliseconds that flashStrength expects.
    animation_->setStartValue(0);
    animation_->setEndValue(fadeDelayMs + fadeMs);
    animation_->setDuration(fadeDelayMs + fadeMs);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        setStrength(flashStrength(value.toInt(), animation_->property("from").toReal()));
    });
    // Emitted when the timeline reaches its end, not when stop() interrupts it, so a flash
    // restarted midway stays lit.
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        setStrength(0);
        setLit(false);
    });
    // Called by each subclass that needs it, because place() is still pure virtual while the base
    // constructor runs.
    place();
}

// Going from 3 to 4 flashes. Staying at 4 or resetting to 0 does not, but the new value is stored
// either way, so 0 to 1 flashes again.
void CopyFlash::setTrigger(int trigger) {
    const int previous = trigger_;
    trigger_ = trigger;
    if (isCopy(previous, trigger)) flash();
}

void CopyFlash::flash() {
    if (reduceMotion()) {
        animation_->stop();
        setLit(true);
        setStrength(1);
        // Not cancelled by later copies: a copy 0.3 s after this one is cut
        // short by this step.
        QTimer::singleShot(reducedLitMs, this, [this] {
            setLit(false);
            setStrength(0);
        });
        return;
    }
    animation_->stop();
    // Stored before start(), which can deliver the first value at once. A second copy during a
    // flash then brightens from the current strength instead of dropping to 0.
    animation_->setProperty("from", strength_);
    setLit(true);
    animation_->start();
}

void CopyFlash::setLit(bool lit) {
    if (lit == lit_) return;
    lit_ = lit;
    emit litChanged(lit);
}

void CopyFlash::setStrength(qreal strength) {
    // qFuzzyCompare is relative and of no use near 0, so both sides are shifted by 1.
    if (qFuzzyCompare(strength + 1, strength_ + 1)) return;
    strength_ = strength;
    update();
}

void CopyFlash::place() {
    if (target()) setGeometry(target()->rect());
}

void CopyFlash::paintEvent(QPaintEvent*) {
    if (strength_ <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal line = litLineWidth * strength_;
    QColor accent = ChromeStyle::accent();
    accent.setAlphaF(static_cast<float>(strength_));
    painter.setPen(QPen(accent, line));
    painter.setBrush(Qt::NoBrush);
    // Stroked inside the bounds.
    painter.drawRoundedRect(QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2), cornerRadius,
                            cornerRadius);
}

// --- Chip body

CopiedChipBody::CopiedChipBody(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    ChromeAccessibility::hide(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(4);
    // ⌘C as the desktop writes it.
    auto* key = new Keycap(QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText), true, this);
    auto* label = new QLabel(QStringLiteral("Copied"), this);
    label->setTextFormat(Qt::PlainText);
    vantrell::VantrellType::apply(
        label, vantrell::VantrellType::spec(vantrell::VantrellType::Style::subheadline).withWeight(vantrell::VantrellFontWeight::medium));
    row->addWidget(key, 0, Qt::AlignVCenter);
    row->addWidget(label, 0, Qt::AlignVCenter);
}

QSize CopiedChipBody::sizeHint() const { return layout()->sizeHint(); }

void CopiedChipBody::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor border = ChromeStyle::accent();
    border.setAlphaF(0.35f);
    ChromeStyle::paintCapsule(painter, rect(), this, border);
}

// --- Copied chip

CopiedChip::CopiedChip(QWidget* target, int trigger)
    : FeedbackOverlay(target),
      trigger_(trigger),
      body_(new CopiedChipBody(this)),
      effect_(new QGraphicsOpacityEffect(body_)),
      fade_(new QPropertyAnimation(effect_, "opacity", this)),
      hide_(new QTimer(this)) {
    // Transparent until the first copy. The body owns the effect once it is set as its graphics
    // effect.
    effect_->setOpacity(0);
    body_->setGraphicsEffect(effect_);
    hide_->setSingleShot(true);
    hide_->setInterval(holdMs);
    connect(hide_, &QTimer::timeout, this, [this] { setShown(false); });
    place();
}

void CopiedChip::setTrigger(int trigger) {
    const int previous = trigger_;
    trigger_ = trigger;
    if (!isCopy(previous, trigger)) return;
    // The pending hide is replaced, so a burst of copies keeps the chip up
    // until 1.2 s after the last one.
    hide_->stop();
    setShown(true);
    hide_->start();
}

// The fade is run even when the state stays the same, picking up from the current opacity, but the
// signal goes out only on a real change.
void CopiedChip::setShown(bool shown) {
    const bool changed = shown != shown_;
    shown_ = shown;
    fadeTo(fade_, effect_, shown ? 1 : 0, shown ? fadeInMs : fadeOutMs);
    if (changed) emit shownChanged(shown);
}

qreal CopiedChip::opacity() const { return effect_->opacity(); }

void CopiedChip::place() {
    if (!target()) return;
    const QSize size = body_->sizeHint();
    body_->setGeometry(QRect(QPoint(), size));
    setGeometry(QRect(bottomTrailing(target(), size, inset), size));
}

// --- Pane copied chip

PaneCopiedChip::PaneCopiedChip(QWidget* target, int trigger)
    : FeedbackOverlay(target), trigger_(trigger), pending_(new QTimer(this)) {
    pending_->setSingleShot(true);
    // An explicit hide keeps Qt from showing the overlay together with its target while no chip is
    // mounted.
    QWidget::hide();
}

void PaneCopiedChip::setTrigger(int trigger) {
    const int previous = trigger_;
    trigger_ = trigger;
    if (!isCopy(previous, trigger)) return;
    ++generation_;
    // One timer serves both the hide and the unmount, each connected only for its own wait. The
    // old connection has to go too, or the next timeout would run both steps.
    pending_->stop();
    pending_->disconnect(this);
    if (isMounted()) {
        showChip();
        return;
    }
    mount();
    // Inserted transparent, then faded in on the next turn.
    QTimer::singleShot(0, this, [this, generation = generation_] {
        if (generation == generation_ && isMounted()) showChip();
    });
}

// The effect and the animation both belong to the body, so deleting the body in unmount() frees
// all three. The body must exist before place(), which does nothing without it.
void PaneCopiedChip::mount() {
    body_ = new CopiedChipBody(this);
    effect_ = new QGraphicsOpacityEffect(body_);
    effect_->setOpacity(0);
    body_->setGraphicsEffect(effect_);
    fade_ = new QPropertyAnimation(effect_, "opacity", body_);
    place();
    body_->show();
    QWidget::show();
    raise();
    emit mountedChanged(true);
}

void PaneCopiedChip::unmount() {
    if (!body_) return;
    delete body_;
    body_ = nullptr;
    effect_ = nullptr;
    fade_ = nullptr;
    QWidget::hide();
    emit mountedChanged(false);
}

// Needs a mounted body and a timer with no connection left. setTrigger provides both.
void PaneCopiedChip::showChip() {
    fadeTo(fade_, effect_, 1, fadeInMs);
    connect(pending_, &QTimer::timeout, this, &PaneCopiedChip::hideChip);
    pending_->start(holdMs);
    // Announced last: a listener that copies again finds the chip settled.
    setVisibleState(true);
}

void PaneCopiedChip::hideChip() {
    pending_->disconnect(this);
    fadeTo(fade_, effect_, 0, fadeOutMs);
    // The 250 ms wait outlasts the 200 ms fade, so the body is deleted only once it is fully
    // transparent.
    connect(pending_, &QTimer::timeout, this, [this] {
        pending_->disconnect(this);
        if (!visible_) unmount();
    });
    pending_->start(unmountMs);
    // Announced after the unmount is scheduled, so a listener that triggers another copy here
    // cancels that unmount.
    setVisibleState(false);
}

void PaneCopiedChip::setVisibleState(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    emit shownChanged(visible);
}

qreal PaneCopiedChip::opacity() const { return effect_ ? effect_->opacity() : 0; }

void PaneCopiedChip::place() {
    if (!target() || !body_) return;
    const QSize size = body_->sizeHint();
    body_->setGeometry(QRect(QPoint(), size));
    setGeometry(QRect(bottomTrailing(target(), size, inset), size));
}

}  // namespace tinkerdesk

#include "moc_CopyFeedback.cpp"
