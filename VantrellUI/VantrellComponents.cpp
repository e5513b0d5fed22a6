/*
 * Implements the kit's small custom-painted widgets and their motion. State changes such as hover,
 * press or a new trigger set a target, a spring moves a member towards it and asks for a repaint,
 * and paintEvent draws from those members. The button, card and check share springTo, which
 * replaces a running spring and jumps straight to the end under reduce motion. Colours, scheme and
 * contrast are looked up while painting, except in the secondary label, which writes its colour
 * into its own palette.
 */
#include "VantrellUI/VantrellComponents.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace vantrell {

namespace {

QFont systemFont(int pixelSize, VantrellFontWeight weight) {
    VantrellTypeSpec spec;
    spec.size = pixelSize;
    spec.weight = weight;
    return spec.font();
}

// The alpha given replaces the colour's own; the two are not multiplied.
QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

QPainterPath roundedPath(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A stroke drawn inside the shape's edge, as the design's inner strokes are.
void strokeInside(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color, qreal width) {
    // The path runs half a pen width inside the edge with its radius cut by the same amount, which
    // keeps the corners concentric: a 0.5 stroke on radius 9 follows radius 8.75. The pen and
    // brush stay changed afterwards, so a caller that draws more must set its own.
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal inset = width / 2;
    painter.drawPath(roundedPath(rect.adjusted(inset, inset, -inset, -inset), qMax<qreal>(0, radius - inset)));
}

// Runs a spring from the current value to the target, replacing the running one.
void springTo(QObject* owner, QPointer<VantrellSpringAnimation>& slot, const VantrellSpring& spring, qreal from,
              qreal to, std::function<void(qreal)> apply) {
    // The old spring is stopped first, or both would write the same value in turn. The slot is a
    // QPointer because a stopped animation deletes itself, which leaves the slot null instead of
    // dangling.
    if (slot) slot->stop();
    if (VantrellAccessibility::reduceMotion()) {
        apply(to);
        return;
    }
    auto* animation = new VantrellSpringAnimation(spring, owner);
    // Starting from the value on screen avoids a jump when a spring is replaced midway, as when a
    // button is released before its press has settled.
    animation->setStartValue(from);
    animation->setEndValue(to);
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner,
                     [apply](const QVariant& value) { apply(value.toDouble()); });
    slot = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

constexpr qreal buttonRadius = 9;
constexpr qreal cardRadius = 18;

}  // namespace

// --- Button

VantrellButton::VantrellButton(Kind kind, const QString& text, QWidget* parent) : QAbstractButton(parent), kind_(kind) {
    setText(text);
    setFont(systemFont(13, VantrellFontWeight::medium));
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::pressed, this, [this] { animatePress(true); });
    connect(this, &QAbstractButton::released, this, [this] { animatePress(false); });
}

QSize VantrellButton::sizeHint() const {
    // The extra 28 and 14 are the 14 and 7 on each side that paintEvent takes off again before
    // drawing the text.
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 28, metrics.height() + 14};
}

// Under reduce motion the target is 1.0 even for a press, so the button never shrinks.
void VantrellButton::animatePress(bool pressed) {
    const qreal target = pressed && !VantrellAccessibility::reduceMotion() ? 0.97 : 1.0;
    springTo(this, pressAnimation_, VantrellMotion::snappy, scale_, target, [this](qreal v) {
        scale_ = v;
        update();
    });
}

// The corners outside the rounded shape do not take clicks. The test uses the full-size shape, so
// the clickable area does not shrink with the press.
bool VantrellButton::hitButton(const QPoint& pos) const {
    return roundedPath(QRectF(rect()), buttonRadius).contains(QPointF(pos));
}

void VantrellButton::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void VantrellButton::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void VantrellButton::paintEvent(QPaintEvent*) {
    const bool dark = VantrellEnvironment::isDark(this);
    const bool highContrast = VantrellAccessibility::increaseContrast();
    const bool enabled = isEnabled();
    const VantrellAccent accent = VantrellAccent::of(this);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(enabled ? 1.0 : 0.45);
    const QPointF centre = QRectF(rect()).center();
    // Scaling works about the origin, so the centre is moved there and back again. At 0.97 a
    // 100-wide button is drawn 97 wide, with 1.5 free on each side.
    painter.translate(centre);
    painter.scale(scale_, scale_);
    painter.translate(-centre);

    const QRectF shape = QRectF(rect());
    if (kind_ == Kind::prominent) VantrellFlat::paintLiftShadow(painter, shape, buttonRadius, dark, enabled);
    painter.setPen(Qt::NoPen);
    if (kind_ == Kind::quiet) {
        painter.setBrush(VantrellFlat::quiet(dark, hovering_ && enabled));
        painter.drawPath(roundedPath(shape, buttonRadius));
    } else {
        painter.setBrush(accent.dark);
        painter.drawPath(roundedPath(shape, buttonRadius));
        // The hover wash is a thin white layer over the accent; it is left out under high
        // contrast, where it would bring the fill closer to the white text.
        if (hovering_ && enabled && !highContrast) {
            painter.setBrush(withAlpha(Qt::white, 0.10));
            painter.drawPath(roundedPath(shape, buttonRadius));
        }
    }
    // A quiet button has a hairline at all times, while the others get one only under high
    // contrast. There it is 1 wide instead of 0.5.
    if (kind_ == Kind::quiet || highContrast)
        strokeInside(painter, shape, buttonRadius, VantrellFlat::hairline(dark, highContrast), highContrast ? 1 : 0.5);

    painter.setPen(kind_ == Kind::prominent ? QColor(Qt::white) : palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(shape.adjusted(14, 7, -14, -7), Qt::AlignCenter, text());
}

// --- Card

VantrellCard::VantrellCard(bool lifts, int padding, QWidget* content, QWidget* parent)
    : QWidget(parent), lifts_(lifts), content_(content) {
    setAttribute(Qt::WA_Hover);
    auto* layout = new QVBoxLayout(this);
    // A widget cannot paint outside itself, so the card keeps room for its
    // lift shadow around its shape; the content sits inside the shape.
    const QMargins shadow = shadowMargins();
    layout->setContentsMargins(shadow.left() + padding, shadow.top() + padding, shadow.right() + padding,
                               shadow.bottom() + padding);
    // The layout makes the content a child of the card, which then owns it. A card without content
    // is allowed.
    if (content_) layout->addWidget(content_);
}

QMargins VantrellCard::shadowMargins() {
    // The ambient shadow spreads half its 32 px radius each way and falls
    // 12 px; the contact shadow stays inside that. The top keeps room for
    // the 2 px lift.
    return {16, 6, 16, 28};
}

// A card that does not lift leaves here, so its hover flag and offset stay untouched. For the
// others the border changes with the flag at once, while the offset springs to 2 and back to 0.
void VantrellCard::setHovering(bool hovering) {
    if (!lifts_) return;
    hovering_ = hovering;
    const qreal target = hovering && !VantrellAccessibility::reduceMotion() ? 2.0 : 0.0;
    springTo(this, liftAnimation_, VantrellMotion::snappy, offset_, target, [this](qreal v) {
        offset_ = v;
        update();
    });
    update();
}

void VantrellCard::enterEvent(QEnterEvent* event) {
    setHovering(true);
    QWidget::enterEvent(event);
}

void VantrellCard::leaveEvent(QEvent* event) {
    setHovering(false);
    QWidget::leaveEvent(event);
}

void VantrellCard::paintEvent(QPaintEvent*) {
    const bool dark = VantrellEnvironment::isDark(this);
    const bool highContrast = VantrellAccessibility::increaseContrast();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the card's own painting moves up; the content is a child widget and stays where the
    // layout put it.
    painter.translate(0, -offset_);
    const QMargins shadow = shadowMargins();
    // The shape is the widget less the shadow room: a 300 × 200 widget draws a card of 268 × 166
    // at 16, 6.
    const QRectF shape = QRectF(rect()).adjusted(shadow.left(), shadow.top(), -shadow.right(), -shadow.bottom());
    VantrellFlat::paintLiftShadow(painter, shape, cardRadius, dark, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(VantrellFlat::card(dark));
    painter.drawPath(roundedPath(shape, cardRadius));
    const bool liftedHovering = hovering_ && lifts_;
    const QColor border = liftedHovering ? VantrellFlat::hairlineHover(dark, highContrast)
                                         : VantrellFlat::hairline(dark, highContrast);
    strokeInside(painter, shape, cardRadius, border, highContrast ? 1 : 0.5);
}

// --- Entrance

int vantrellAppearDelayMs(int index) { return 40 * std::clamp(index, 0, 12); }

// Plays a widget's entrance once: it is made transparent at once, then after its delay fades in
// while rising 10 px. A null widget is ignored.
void vantrellAppear(QWidget* widget, int index) {
    if (!widget || widget->property("vantrellAppeared").toBool()) return;
    // Marked before the reduce-motion check, so a widget first shown without motion does not play
    // its entrance later if the setting is turned off.
    widget->setProperty("vantrellAppeared", true);
    if (VantrellAccessibility::reduceMotion()) return;
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0);
    // The widget takes ownership of the effect, so clearing it at the end also deletes it.
    widget->setGraphicsEffect(effect);
    const QPointer<QWidget> target = widget;
    // With the widget as context the timer does not fire once the widget is gone.
    QTimer::singleShot(vantrellAppearDelayMs(index), widget, [target, effect] {
        if (!target) return;
        // Read when the delay is over and not at the call, so a place the layout gave the widget
        // in the meantime counts as home.
        const QPoint home = target->pos();
        auto* animation = new VantrellSpringAnimation(VantrellMotion::smooth, target);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        QObject::connect(animation, &QVariantAnimation::valueChanged, target, [target, effect, home](const QVariant& v) {
            const qreal t = v.toDouble();
            // Opacity has to stay within 0 to 1, so it is clamped; the position follows the raw
            // value. At 0 the widget sits 10 px low, at 0.5 it sits 5 px low.
            effect->setOpacity(std::clamp<qreal>(t, 0, 1));
            target->move(home.x(), home.y() + static_cast<int>(std::lround(10 * (1 - t))));
        });
        QObject::connect(animation, &QAbstractAnimation::finished, target, [target, home] {
            // Puts the widget exactly home whatever the last step rounded to, then drops the
            // effect so that it is painted directly again.
            target->move(home);
            target->setGraphicsEffect(nullptr);
        });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

VantrellGlowBackground::VantrellGlowBackground(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt neither clears nor fills the area first, so what lies behind the widget remains visible.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

// --- Pill

VantrellPill::VantrellPill(const QString& text, std::optional<QString> systemImage, bool tinted, QWidget* parent)
    : QWidget(parent), text_(text), systemImage_(std::move(systemImage)), tinted_(tinted) {
    setFont(systemFont(11, VantrellFontWeight::semibold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor VantrellPill::foreground() const {
    if (tinted_) return VantrellAccent::of(this).dark;
    return VantrellThemeColor::resolve(VantrellThemeToken::textSecondary, this);
}

QColor VantrellPill::background() const {
    if (tinted_) return withAlpha(VantrellAccent::of(this).dark, 0.12);
    return withAlpha(palette().color(QPalette::WindowText), 0.12);
}

QSize VantrellPill::sizeHint() const {
    const QFontMetrics metrics(font());
    // Room for a 10 px symbol and a gap of 4, the same 14 by which paintEvent moves the text; the
    // further 16 is 8 at each end. A 40-wide text with a symbol gives 70, and the text then runs
    // from 22 to 62.
    const int icon = systemImage_ ? 10 + 4 : 0;
    return {metrics.horizontalAdvance(text_) + icon + 16, metrics.height() + 6};
}

void VantrellPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(background());
    // A radius of half the height makes both ends full half-circles at whatever height the font
    // gives.
    painter.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);
    qreal x = 8;
    const QColor colour = foreground();
    if (systemImage_) {
        const QPixmap icon = VantrellSymbols::pixmap(*systemImage_, 10, colour, VantrellSymbols::Weight::bold,
                                                     devicePixelRatioF());
        painter.drawPixmap(QPointF(x, (height() - 10) / 2.0), icon);
        x += 14;
    }
    painter.setPen(colour);
    painter.setFont(font());
    painter.drawText(QRectF(x, 0, width() - x - 8, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
}

// --- Secondary label

qreal VantrellSecondaryLabel::shownOpacity(qreal opacity, bool dark) {
    // Light schemes and texts fainter than the secondary level keep their opacity. In a dark
    // scheme the rest are raised to at least the dark level, and a stronger one is not lowered.
    if (!dark || opacity < secondaryOpacity) return opacity;
    return std::max(opacity, darkSecondaryOpacity);
}

VantrellSecondaryLabel::VantrellSecondaryLabel(const QString& text, qreal opacity, QWidget* parent)
    : QLabel(text, parent), opacity_(opacity) {
    // Sets the colour once at the start, as the later updates depend on change events.
    follow();
}

void VantrellSecondaryLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A new parent matters as much as a new palette, since the colour is taken from the parent.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) follow();
}

void VantrellSecondaryLabel::follow() {
    // Setting the palette below sends another palette change to this same label, which would call
    // follow again without end; the flag breaks that circle.
    if (following_) return;
    following_ = true;
    // The label's own text colour is the faded result of the last run, so the base colour comes
    // from the parent, or from the application for a label without one.
    const QPalette source = parentWidget() ? parentWidget()->palette() : QGuiApplication::palette();
    const bool dark = source.color(QPalette::Window).lightness() < 128;
    QPalette own = palette();
    own.setColor(QPalette::WindowText, withAlpha(source.color(QPalette::WindowText), shownOpacity(opacity_, dark)));
    setPalette(own);
    following_ = false;
}

// --- Section header

VantrellSectionHeader::VantrellSectionHeader(const QString& title, QWidget* trailing, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    title_ = new VantrellSecondaryLabel(title.toUpper(), 0.55, this);
    QFont font = systemFont(11, VantrellFontWeight::bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    title_->setFont(font);
    layout->addWidget(title_);
    // The stretch keeps the title at the leading edge and pushes the trailing widget, if there is
    // one, to the far end.
    layout->addStretch(1);
    if (trailing) layout->addWidget(trailing);
}

// --- Empty state

namespace {
class IconTile final : public QWidget {
public:
    // The owner is also the parent, so the plain pointer stays valid as long as the tile lives.
    IconTile(QString symbol, VantrellEmptyState* owner) : QWidget(owner), symbol_(std::move(symbol)), owner_(owner) {
        setFixedSize(64, 64);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(owner_->iconTileFill());
        painter.drawRoundedRect(QRectF(rect()), 16, 16);
        const QPixmap icon = VantrellSymbols::pixmap(symbol_, 28, VantrellAccent::of(this).dark,
                                                     VantrellSymbols::Weight::medium, devicePixelRatioF());
        // Centres the 28 px symbol in the 64 px tile: (64 − 28) / 2 = 18.
        painter.drawPixmap(QPointF(18, 18), icon);
    }

private:
    QString symbol_;
    VantrellEmptyState* owner_;
};
}  // namespace

VantrellEmptyState::VantrellEmptyState(const QString& systemImage, const QString& title, const QString& message,
                                       QWidget* actions, QWidget* parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(28, 28, 28, 28);
    // Together with the equal stretch at the end this keeps the block centred in whatever height
    // is left over.
    outer->addStretch(1);
    auto* stack = new QVBoxLayout;
    stack->setSpacing(14);
    icon_ = new IconTile(systemImage, this);
    icon_->setAccessibleName(QString());
    stack->addWidget(icon_, 0, Qt::AlignHCenter);
    title_ = new QLabel(title, this);
    title_->setFont(systemFont(17, VantrellFontWeight::semibold));
    title_->setAlignment(Qt::AlignCenter);
    stack->addWidget(title_, 0, Qt::AlignHCenter);
    message_ = new VantrellSecondaryLabel(message, 0.55, this);
    // The font has to be set before the width is measured below, which is done with it.
    message_->setFont(systemFont(13, VantrellFontWeight::regular));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    // A wrapping label has no width of its own; give it its text's width up
    // to the block's limit so it wraps there and keeps its full height.
    const int natural = QFontMetrics(message_->font()).horizontalAdvance(message) + 2;
    // A message that measures 180 gets 182 and stays on one line; one that measures 500 gets 320
    // and wraps.
    message_->setFixedWidth(qMin(320, natural));
    message_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    stack->addWidget(message_, 0, Qt::AlignHCenter);
    if (actions) stack->addWidget(actions, 0, Qt::AlignHCenter);
    outer->addLayout(stack);
    outer->addStretch(1);
}

QColor VantrellEmptyState::iconTileFill() const {
    return VantrellAccent::of(this).tint(VantrellEnvironment::isDark(this), VantrellAccessibility::increaseContrast());
}

// --- Pulse dot

VantrellPulseDot::VantrellPulseDot(const QColor& color, int size, QWidget* parent)
    : QWidget(parent), color_(color), size_(size) {
    // Twice the dot's size, which is just what the ring needs at its widest.
    setFixedSize(2 * size, 2 * size);
    setAccessibleName(QString());
}

bool VantrellPulseDot::isAnimating() const { return pulse_ && pulse_->state() == QAbstractAnimation::Running; }

void VantrellPulseDot::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The setting is read when the dot is shown, so turning it on does not stop a pulse that
    // already runs.
    if (VantrellAccessibility::reduceMotion() || isAnimating()) return;
    // The animation is made at the first show and used again after that, so its handler is
    // connected only once.
    if (!pulse_) {
        pulse_ = new QVariantAnimation(this);
        pulse_->setStartValue(0.0);
        pulse_->setEndValue(1.0);
        pulse_->setDuration(1400);
        pulse_->setEasingCurve(QEasingCurve::OutCubic);
        // Loops without end, so only hideEvent stops it; a hidden dot then causes no more updates.
        pulse_->setLoopCount(-1);
        connect(pulse_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            phase_ = v.toDouble();
            update();
        });
    }
    pulse_->start();
}

void VantrellPulseDot::hideEvent(QHideEvent* event) {
    if (pulse_) pulse_->stop();
    QWidget::hideEvent(event);
}

void VantrellPulseDot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    // The ring grows from the dot's own radius to the widget's edge as it fades. For size 8 its
    // radius goes from 4 to 8 and its alpha from 0.35 × 0.9 = 0.315 to 0, so the jump back to the
    // start of the loop is hidden behind the dot.
    const qreal ringScale = 0.5 + 0.5 * phase_;
    const qreal ringOpacity = 0.9 * (1 - phase_);
    painter.setBrush(withAlpha(color_, 0.35 * ringOpacity));
    painter.drawEllipse(centre, size_ * ringScale, size_ * ringScale);
    painter.setBrush(color_);
    painter.drawEllipse(centre, size_ / 2.0, size_ / 2.0);
}

// --- Check pop

VantrellCheckPop::VantrellCheckPop(const QColor& color, QWidget* parent) : QWidget(parent), color_(color) {
    setFixedSize(sizeHint());
    setAccessibleName(QString());
}

// The number itself has no meaning here; only a change sets off the check, and setting the same
// one again does nothing.
void VantrellCheckPop::setTrigger(int trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    setShown(true);
    // Each change schedules its own hide: an earlier one is not cancelled.
    QTimer::singleShot(hideDelayMs, this, [this] { setShown(false); });
}

void VantrellCheckPop::setShown(bool shown) {
    shown_ = shown;
    const VantrellSpring& spring = shown ? VantrellMotion::bouncy : VantrellMotion::smooth;
    // Turns the scale back into the spring's progress, the reverse of the formula in the callback.
    // A hide that starts at scale 0.6 begins at (0.6 − 0.2) / 0.8 = 0.5, so neither size nor
    // opacity jumps.
    const qreal from = (scale_ - 0.2) / 0.8;
    springTo(this, animation_, spring, from, shown ? 1.0 : 0.0, [this](qreal t) {
        // Scale may pass 1 when the spring overshoots, which gives the pop: progress 1.1 draws at
        // 1.08. Opacity is clamped, as it cannot go above 1.
        scale_ = 0.2 + 0.8 * t;
        opacity_ = std::clamp<qreal>(t, 0, 1);
        update();
    });
}

void VantrellCheckPop::paintEvent(QPaintEvent*) {
    if (opacity_ <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_);
    const QPointF centre = QRectF(rect()).center();
    // The origin stays at the centre here, so the 18 px symbol is drawn from −9, −9 and grows
    // evenly on all sides.
    painter.translate(centre);
    painter.scale(scale_, scale_);
    const QPixmap icon = VantrellSymbols::pixmap(QStringLiteral("checkmark.circle.fill"), 18, color_,
                                                 VantrellSymbols::Weight::semibold, devicePixelRatioF());
    painter.drawPixmap(QPointF(-9, -9), icon);
}

// --- Rolling number

VantrellRollingNumber::VantrellRollingNumber(double value, Format format, QWidget* parent)
    : QLabel(parent), value_(value), shown_(value), format_(std::move(format)) {
    setText(format_(value_));
}

void VantrellRollingNumber::setValue(double value) {
    if (value == value_) return;
    value_ = value;
    // The roll runs under reduce motion too: it moves digits, not the layout.
    if (animation_) animation_->stop();
    // Made here and not through springTo, which would jump to the end under reduce motion.
    auto* animation = new VantrellSpringAnimation(VantrellMotion::smooth, this);
    // A reduced animation gets the spring's full settling time back, converted from seconds to
    // milliseconds.
    if (animation->isReduced()) animation->setDuration(static_cast<int>(VantrellMotion::smooth.settleDuration() * 1000));
    // A roll that is interrupted goes on from the number on screen: from 10 to 20, then set to 30
    // at 15, it runs from 15 to 30.
    animation->setStartValue(shown_);
    animation->setEndValue(value);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        shown_ = v.toDouble();
        // The formatter is given the values in between as well, so it must cope with fractions
        // even when both ends are whole.
        setText(format_(shown_));
    });
    connect(animation, &QAbstractAnimation::finished, this, [this] {
        // Ends on the exact target, so no rounding from the last step remains in the text or in
        // the next start value.
        shown_ = value_;
        setText(format_(value_));
    });
    animation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace vantrell

#include "moc_VantrellComponents.cpp"
