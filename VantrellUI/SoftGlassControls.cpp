/*
 * Draws the capsule button, icon button, keycap hint, text field and input dock, and decides their
 * colours, fills and shadows. The style methods are pure functions of mode, state and contrast.
 * SoftButtonMotion turns a button's hover and press events into progress values and emits
 * changed(). The buttons answer by repainting, blending the style's fixed states by that progress,
 * and the capsule also updates its layer effect first. The dock arranges a field above a row of
 * accessories on a surface whose recipe follows the environment.
 */
#include "VantrellUI/SoftGlassControls.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "VantrellUI/SoftGlassLayer.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace vantrell {

namespace {

// Replaces the alpha of its own copy, so the caller's colour is untouched. The clamp keeps a
// computed alpha inside the range QColor accepts.
QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(static_cast<float>(std::clamp<qreal>(alpha, 0, 1)));
    return color;
}

// Blends component by component, alpha included, after converting both ends to RGB so that other
// colour specs can be mixed too. Clamping t matters because a spring can carry progress past its
// end: at t = 1.08 the result is b, not a colour beyond it.
QColor mix(const QColor& a, const QColor& b, qreal t) {
    t = std::clamp<qreal>(t, 0, 1);
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    return QColor::fromRgbF(x.redF() + (y.redF() - x.redF()) * t, x.greenF() + (y.greenF() - x.greenF()) * t,
                            x.blueF() + (y.blueF() - x.blueF()) * t, x.alphaF() + (y.alphaF() - x.alphaF()) * t);
}

// The framework's brightness adjustment: each component raised by the amount.
QColor brightened(const QColor& color, qreal amount) {
    // Alpha is carried over unchanged and a component near the top saturates: 0.97 raised by 0.05
    // gives 1, not 1.02.
    const QColor c = color.toRgb();
    auto up = [amount](float v) { return std::clamp<qreal>(v + amount, 0, 1); };
    return QColor::fromRgbF(up(c.redF()), up(c.greenF()), up(c.blueF()), c.alphaF());
}

}  // namespace

// --- Styles

SoftCapsuleButtonStyle::Metrics SoftCapsuleButtonStyle::metrics(Size size) {
    // The third value is the fixed button height. The font size goes into setFont() and the
    // padding is counted once on each side by sizeHint() and paintEvent(), so a change here moves
    // both layout and drawing.
    switch (size) {
    case Size::small: return {12, 10, SoftGlass::Size::capsuleSmall};
    case Size::regular: return {13, 12, SoftGlass::Size::capsuleRegular};
    case Size::large: return {13.5, 16, SoftGlass::Size::capsuleLarge};
    }
    return {13, 12, SoftGlass::Size::capsuleRegular};
}

VantrellFontWeight SoftCapsuleButtonStyle::weight() const {
    return prominence == Prominence::secondary ? VantrellFontWeight::regular : VantrellFontWeight::medium;
}

// Only the secondary style reacts to hover here, its ink going from 0.55 to 0.75 opacity. Primary
// text in dark mode uses inkLight, the same palette entry that fills the button in light mode, so
// text and fill swap roles between modes.
QColor SoftCapsuleButtonStyle::foreground(bool dark, bool hovered) const {
    switch (prominence) {
    case Prominence::primary: return dark ? colorFromHex(SoftGlass::Palette::inkLight) : QColor(Qt::white);
    case Prominence::accent: return SoftRGBA::white(0.95).color();
    case Prominence::secondary:
        return (dark ? SoftRGBA::white(hovered ? 0.75 : 0.55) : SoftRGBA::black(hovered ? 0.75 : 0.55)).color();
    }
    return Qt::black;
}

// Primary and accent ignore the pressed flag, so their press feedback comes from scale or opacity.
// Secondary takes a fill role in which pressed wins over hover, and it is the only one that uses
// increasedContrast. The tint matters to accent alone.
QColor SoftCapsuleButtonStyle::background(bool dark, bool hovered, bool pressed, bool increasedContrast,
                                          const QColor& tint) const {
    switch (prominence) {
    case Prominence::primary:
        if (dark) return colorFromHex(hovered ? SoftGlass::Palette::inkHoverDark : SoftGlass::Palette::inkDark);
        return colorFromHex(hovered ? SoftGlass::Palette::inkHoverLight : SoftGlass::Palette::inkLight);
    case Prominence::accent: return brightened(tint, hovered ? 0.05 : 0);
    case Prominence::secondary: {
        const SoftFillRole role = pressed ? SoftFillRole::pressed : hovered ? SoftFillRole::hover : SoftFillRole::rest;
        return SoftGlass::fill(role, dark, increasedContrast).color();
    }
    }
    return Qt::transparent;
}

// Secondary casts no shadow, which makes applyLayer() drop the underlay instead of reserving a
// margin for it.
SoftShadow SoftCapsuleButtonStyle::shadow(bool dark) const {
    switch (prominence) {
    case Prominence::primary: return {{dark ? 0.30 : 0.12, 1.5, 1}, {dark ? 0.30 : 0.10, 6, 5}};
    case Prominence::accent: return {{dark ? 0.30 : 0.10, 1.5, 1}, {dark ? 0.30 : 0.08, 6, 5}};
    case Prominence::secondary: return SoftShadow::none();
    }
    return SoftShadow::none();
}

// The outline exists only for a secondary button under increased contrast, where its faint fill
// alone would mark the shape weakly. Everything else gets nullopt and paintEvent() draws no edge.
std::optional<SoftHairline> SoftCapsuleButtonStyle::edge(bool dark, bool increasedContrast) const {
    if (prominence != Prominence::secondary || !increasedContrast) return std::nullopt;
    return SoftHairline{1, dark ? SoftRGBA::white(0.28) : SoftRGBA::black(0.22), std::nullopt};
}

qreal SoftCapsuleButtonStyle::scale(bool pressed, bool reduceMotion) {
    return pressed ? SoftGlass::pressScale(reduceMotion) : 1;
}

// Disabled is tested first, so it wins over pressed. A press dims the button only when motion is
// reduced; otherwise the opacity stays at 1 and the scale carries the feedback.
qreal SoftCapsuleButtonStyle::opacity(bool enabled, bool pressed, bool reduceMotion) {
    if (!enabled) return 0.45;
    if (pressed && reduceMotion) return 0.8;
    return 1;
}

// The order is the priority: pressed, then hover, then the optional resting fill. With
// showsRestingFill off, an idle button has no role at all, which currentFill() counts as zero
// opacity.
std::optional<SoftFillRole> SoftIconButtonStyle::fillRole(bool pressed, bool hovered) const {
    if (pressed) return SoftFillRole::pressed;
    if (hovered) return SoftFillRole::hover;
    if (showsRestingFill) return SoftFillRole::rest;
    return std::nullopt;
}

// This shape serves both painting and hit testing, so the clickable area matches what is drawn.
// Without a corner radius it is a circle fitted to the rectangle.
SoftShape SoftIconButtonStyle::shape(const QRectF& rect) const {
    if (cornerRadius) return SoftShape::roundedRect(rect, *cornerRadius);
    return SoftShape::circleIn(rect);
}

QColor SoftIconButtonStyle::foreground(bool dark, bool active, bool increasedContrast) {
    const double opacity = active ? 0.88 : increasedContrast ? 0.75 : 0.55;
    return (dark ? SoftRGBA::white(opacity) : SoftRGBA::black(opacity)).color();
}

// An accent set in the widget's environment palette takes precedence; the accent of VantrellAccent
// is used only when there is none.
QColor softTint(const QWidget* widget) {
    if (const auto accent = VantrellEnvironment::palette(widget).accent) return colorFromHex(*accent);
    return VantrellAccent::of(widget).solid();
}

// --- Keycap

SoftKeycap::SoftKeycap(const QString& symbol, QWidget* parent) : QWidget(parent), symbol_(symbol) {
    setFont(keycapFont());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The key hint is decoration: a button is announced by its label alone.
    setAccessibleName(QString());
}

QFont SoftKeycap::keycapFont() { return SoftGlass::font(SoftGlass::Typography::keycap); }

// Scales the alpha the colour already has, so the hint stays fainter than its label in every
// state. A resting secondary label at 0.55 gives a keycap at about 0.55 * 0.55 = 0.30. The capsule
// button calls this too, since it draws its keycap itself.
QColor SoftKeycap::color(const QColor& foreground) { return withAlpha(foreground, foreground.alphaF() * 0.55); }

// Rounded up, because truncating a fractional text width could cut the last glyph.
QSize SoftKeycap::sizeHint() const {
    const QFontMetricsF metrics(font());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(symbol_))),
            static_cast<int>(std::ceil(metrics.height()))};
}

void SoftKeycap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(color(palette().color(QPalette::WindowText)));
    painter.setFont(font());
    painter.drawText(QRectF(rect()), Qt::AlignCenter, symbol_);
}

// --- Button motion

SoftButtonMotion::SoftButtonMotion(QAbstractButton* button) : QObject(button), button_(button) {
    // Parented to the button, so it is destroyed with it. The event filter observes hover and
    // enabled changes without the button classes having to override their event handlers, while
    // presses arrive through the button's own signals.
    button->setAttribute(Qt::WA_Hover);
    button->installEventFilter(this);
    connect(button, &QAbstractButton::pressed, this, [this] { animatePress(true); });
    connect(button, &QAbstractButton::released, this, [this] { animatePress(false); });
}

bool SoftButtonMotion::eventFilter(QObject* watched, QEvent* event) {
    if (watched == button_) {
        switch (event->type()) {
        // Entering a disabled button does not count as hovering.
        case QEvent::Enter: setHovering(button_->isEnabled()); break;
        case QEvent::Leave: setHovering(false); break;
        // A button disabled under the pointer must lose its hover look, and one enabled again
        // there gets no new Enter event, so the pointer position is asked for directly.
        case QEvent::EnabledChange:
            if (!button_->isEnabled())
                setHovering(false);
            else
                setHovering(button_->underMouse());
            break;
        default: break;
        }
    }
    // The filter only observes: returning false lets the button still handle the event itself.
    return false;
}

void SoftButtonMotion::setHovering(bool hovering) {
    // Repeated reports of the same state must not restart a running animation.
    if (hovering == hovering_) return;
    hovering_ = hovering;
    if (hoverAnimation_) hoverAnimation_->stop();
    QVariantAnimation* animation =
        SoftGlass::animation(SoftMotionCurve::easeOut(SoftGlass::Motion::pressDuration), this);
    const qreal target = hovering ? 1 : 0;
    // Starting from the current value lets a reversal continue smoothly: if the pointer leaves at
    // 0.6, the fade runs from 0.6 to 0 instead of jumping to 1 first.
    animation->setStartValue(hover_);
    animation->setEndValue(target);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        hover_ = v.toDouble();
        emit changed();
    });
    // Stores the exact target at the end, whatever the last interpolated value was. An animation
    // stopped midway by a newer one does not emit finished, so it cannot overwrite the newer one's
    // progress.
    connect(animation, &QAbstractAnimation::finished, this, [this, target] {
        hover_ = target;
        emit changed();
    });
    hoverAnimation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Drives press_ towards 1 on press and 0 on release, always from its current value, so a quick
// click reverses partway. Unlike hover it has no equality check, so each signal starts a fresh
// animation.
void SoftButtonMotion::animatePress(bool pressed) {
    if (pressAnimation_) pressAnimation_->stop();
    // Read again at each press and release, so a changed system setting takes effect at the next
    // one. The buttons read it through reduced() and so use the same setting for scale and opacity
    // as the curve does.
    reduced_ = VantrellAccessibility::reduceMotion();
    // Pressing eases out quickly; letting go springs back.
    const SoftMotionCurve curve = SoftGlass::curve(pressed ? SoftMotionRole::press : SoftMotionRole::hover, reduced_);
    QVariantAnimation* animation = SoftGlass::animation(curve, this);
    const qreal target = pressed ? 1 : 0;
    animation->setStartValue(press_);
    animation->setEndValue(target);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        press_ = v.toDouble();
        emit changed();
    });
    connect(animation, &QAbstractAnimation::finished, this, [this, target] {
        press_ = target;
        emit changed();
    });
    pressAnimation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// --- Capsule button

SoftCapsuleButton::SoftCapsuleButton(const QString& text, const SoftCapsuleButtonStyle& style, QWidget* parent)
    : QAbstractButton(parent), style_(style), motion_(new SoftButtonMotion(this)) {
    setText(text);
    setFont(SoftGlass::font(SoftCapsuleButtonStyle::metrics(style.size).fontSize, style.weight()));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Tab reaches the button but a click does not focus it, so clicking leaves the keyboard in a
    // text field being typed in.
    setFocusPolicy(Qt::TabFocus);
    // The layer goes first because scale and opacity live in the effect, not in paintEvent();
    // update() then redraws the blended colours.
    connect(motion_, &SoftButtonMotion::changed, this, [this] {
        applyLayer();
        update();
    });
    // Sets the shadow, scale and opacity before any event arrives. It reads motion_, which the
    // initializer list has already created.
    applyLayer();
}

// A new style can change font, width, height and shadow, so the layout is told and the layer
// rebuilt, not just the pixels repainted.
void SoftCapsuleButton::setButtonStyle(const SoftCapsuleButtonStyle& style) {
    style_ = style;
    setFont(SoftGlass::font(SoftCapsuleButtonStyle::metrics(style.size).fontSize, style.weight()));
    updateGeometry();
    applyLayer();
    update();
}

// Blends in two stages: rest towards hover by the hover progress, then that result towards pressed
// by the press progress. The pressed end uses the actual hover state, so a primary button pressed
// under the pointer keeps its hover colour.
QColor SoftCapsuleButton::currentBackground() const {
    const SoftEnvironment env = SoftEnvironment::of(this);
    const QColor tint = softTint(this);
    const qreal hover = motion_->hoverProgress();
    const QColor rest = style_.background(env.dark, false, false, env.increasedContrast, tint);
    const QColor hovered = style_.background(env.dark, true, false, env.increasedContrast, tint);
    const QColor pressed = style_.background(env.dark, motion_->isHovering(), true, env.increasedContrast, tint);
    return mix(mix(rest, hovered, hover), pressed, motion_->pressProgress());
}

QColor SoftCapsuleButton::currentForeground() const {
    const bool dark = VantrellEnvironment::isDark(this);
    return mix(style_.foreground(dark, false), style_.foreground(dark, true), motion_->hoverProgress());
}

// Left unclamped, so a release spring that dips below zero shows as a slight overshoot. With a
// press scale of 0.96, progress 0.5 gives 0.98 and progress -0.1 gives 1.004.
qreal SoftCapsuleButton::displayedScale() const {
    return 1 + (SoftCapsuleButtonStyle::scale(true, motion_->reduced()) - 1) * motion_->pressProgress();
}

// Disabled applies at once, without a fade. Otherwise the dimming follows the press: with reduced
// motion, progress 0.5 gives 1 + (0.8 - 1) * 0.5 = 0.9. The clamp keeps an overshooting spring
// from pushing opacity above 1.
qreal SoftCapsuleButton::displayedOpacity() const {
    if (!isEnabled()) return SoftCapsuleButtonStyle::opacity(false, false, false);
    const qreal dimmed = SoftCapsuleButtonStyle::opacity(true, true, motion_->reduced());
    return 1 + (dimmed - 1) * std::clamp<qreal>(motion_->pressProgress(), 0, 1);
}

// Brings the layer effect in line with style, mode and motion. The shadow callback reads style and
// mode when it paints, but the margin is computed here, so this must run again whenever either
// changes.
void SoftCapsuleButton::applyLayer() {
    SoftLayerEffect* layer = SoftLayerEffect::of(this);
    const SoftShadow s = style_.shadow(VantrellEnvironment::isDark(this));
    if (s.isVisible()) {
        const qreal margin = SoftGlass::shadowMargin(s);
        layer->setUnderlay(
            SoftLayerEffect::Channel::surface,
            [this](QPainter& painter, const QRectF& rect) {
                shadowCache_.paint(painter, SoftShape::capsuleIn(rect),
                                   style_.shadow(VantrellEnvironment::isDark(this)), false);
            },
            QMarginsF(margin, margin, margin, margin));
    } else {
        layer->clearUnderlay(SoftLayerEffect::Channel::surface);
    }
    layer->setScale(SoftLayerEffect::Channel::press, displayedScale());
    layer->setOpacity(SoftLayerEffect::Channel::press, displayedOpacity());
}

void SoftCapsuleButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    // Enabling changes the layer opacity, and a palette change may switch between light and dark
    // and so change the shadow. Neither lives in paintEvent(), so update() alone would leave the
    // layer stale.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) {
        applyLayer();
        update();
    }
}

QSize SoftCapsuleButton::sizeHint() const {
    const auto m = SoftCapsuleButtonStyle::metrics(style_.size);
    const QFontMetricsF metrics(font());
    qreal width = metrics.horizontalAdvance(text()) + 2 * m.horizontalPadding;
    // The 6 is the gap between label and keycap and must match paintEvent(). With a 40 wide label,
    // padding 12 and an 8 wide keycap the width is 40 + 24 + 6 + 8 = 78.
    if (style_.keycap) width += 6 + QFontMetricsF(SoftKeycap::keycapFont()).horizontalAdvance(*style_.keycap);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(m.height)};
}

// Clicks in the corners of the rectangle, outside the rounded ends, do not press the button.
bool SoftCapsuleButton::hitButton(const QPoint& pos) const {
    return SoftShape::capsuleIn(QRectF(rect())).path().contains(QPointF(pos));
}

void SoftCapsuleButton::paintEvent(QPaintEvent*) {
    const SoftEnvironment env = SoftEnvironment::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const SoftShape capsule = SoftShape::capsuleIn(QRectF(rect()));
    SoftGlassPaint::fill(painter, capsule, currentBackground());
    if (const auto edge = style_.edge(env.dark, env.increasedContrast))
        SoftGlassPaint::hairline(painter, capsule, *edge);

    const auto m = SoftCapsuleButtonStyle::metrics(style_.size);
    const QRectF content = QRectF(rect()).adjusted(m.horizontalPadding, 0, -m.horizontalPadding, 0);
    const QColor foreground = currentForeground();
    qreal keycapWidth = 0;
    if (style_.keycap) keycapWidth = 6 + QFontMetricsF(SoftKeycap::keycapFont()).horizontalAdvance(*style_.keycap);
    // Reverses the sum in sizeHint(): a width of 78 with padding 12 leaves 54, and taking off 14
    // for gap and keycap leaves the label its 40.
    const QRectF label = content.adjusted(0, 0, -keycapWidth, 0);
    painter.setFont(font());
    painter.setPen(foreground);
    // The one unit of slack keeps a label that just fits from being elided over a rounding
    // difference. A button squeezed below its size hint shortens the label and leaves the keycap
    // whole.
    const QString shown = QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, label.width() + 1);
    painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, shown);
    if (style_.keycap) {
        painter.setFont(SoftKeycap::keycapFont());
        painter.setPen(SoftKeycap::color(foreground));
        painter.drawText(QRectF(label.right() + 6, 0, keycapWidth - 6, height()), Qt::AlignCenter, *style_.keycap);
    }
}

// --- Icon button

SoftIconButton::SoftIconButton(const QString& symbolName, const SoftIconButtonStyle& style, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbolName), style_(style), motion_(new SoftButtonMotion(this)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    connect(motion_, &SoftButtonMotion::changed, this, qOverload<>(&QWidget::update));
}

void SoftIconButton::setButtonStyle(const SoftIconButtonStyle& style) {
    style_ = style;
    updateGeometry();
    update();
}

QSize SoftIconButton::sizeHint() const {
    const int side = static_cast<int>(std::ceil(style_.diameter));
    return {side, side};
}

// Blends opacities instead of colours, since every role is the same white or black ink. A missing
// role counts as 0, so a fill fades in from nothing. With rest 0, hover 0.1, pressed 0.2, full
// hover and half press the result is 0.1 * 0.5 + 0.2 * 0.5 = 0.15.
std::optional<QColor> SoftIconButton::currentFill() const {
    const SoftEnvironment env = SoftEnvironment::of(this);
    auto opacity = [&](std::optional<SoftFillRole> role) {
        return role ? SoftGlass::fillOpacity(*role, env.dark, env.increasedContrast) : 0.0;
    };
    const qreal rest = opacity(style_.fillRole(false, false));
    const qreal hovered = opacity(style_.fillRole(false, true));
    const qreal pressed = opacity(style_.fillRole(true, false));
    const qreal hover = std::clamp<qreal>(motion_->hoverProgress(), 0, 1);
    const qreal press = std::clamp<qreal>(motion_->pressProgress(), 0, 1);
    const qreal value = (rest + (hovered - rest) * hover) * (1 - press) + pressed * press;
    // Nothing to show, so paintEvent() skips the fill.
    if (value <= 0) return std::nullopt;
    return (env.dark ? SoftRGBA::white(value) : SoftRGBA::black(value)).color();
}

QColor SoftIconButton::currentForeground() const {
    const SoftEnvironment env = SoftEnvironment::of(this);
    // Whichever progress is greater decides, so a press from the keyboard strengthens the glyph
    // even when the pointer is elsewhere.
    const qreal active = std::clamp<qreal>(std::max(motion_->hoverProgress(), motion_->pressProgress()), 0, 1);
    return mix(SoftIconButtonStyle::foreground(env.dark, false, env.increasedContrast),
               SoftIconButtonStyle::foreground(env.dark, true, env.increasedContrast), active);
}

qreal SoftIconButton::displayedScale() const {
    return 1 + (SoftIconButtonStyle::scale(true, motion_->reduced()) - 1) * motion_->pressProgress();
}

bool SoftIconButton::hitButton(const QPoint& pos) const {
    return style_.shape(QRectF(rect())).path().contains(QPointF(pos));
}

void SoftIconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(SoftIconButtonStyle::opacity(isEnabled()));
    const QPointF centre = QRectF(rect()).center();
    const qreal scale = displayedScale();
    // Moving the centre to the origin and back makes the scale act about the middle; otherwise the
    // button would shrink towards its top left corner. This button casts no shadow, so it scales
    // in its own painter instead of through a layer effect.
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
    if (const auto fill = currentFill()) SoftGlassPaint::fill(painter, style_.shape(QRectF(rect())), *fill);
    // The icon set's glyphs keep a twelfth of their box clear on each side;
    // a slightly larger box gives the 13 pt glyph of the design.
    constexpr int glyphBox = 16;
    // The colour is part of the pixmap request, so a fade asks for a differently tinted glyph as
    // it proceeds. The device pixel ratio keeps it sharp on dense screens.
    const QPixmap glyph = VantrellSymbols::pixmap(symbol_, glyphBox, currentForeground(),
                                                  VantrellSymbols::Weight::semibold, devicePixelRatioF());
    painter.drawPixmap(QPointF(centre.x() - glyphBox / 2.0, centre.y() - glyphBox / 2.0), glyph);
}

// --- Dock text field

SoftDockTextField::SoftDockTextField(const QString& placeholder, std::function<void()> onSubmit, QWidget* parent)
    : QLineEdit(parent) {
    setFrame(false);
    setPlaceholderText(placeholder);
    setAccessibleName(placeholder);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // An empty callback is not connected, because calling an empty std::function throws.
    if (onSubmit) connect(this, &QLineEdit::returnPressed, this, [onSubmit] { onSubmit(); });
    follow();
}

void SoftDockTextField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // A field may be created without a parent, as the dock does, and gets one only when laid out.
    // Its text colour comes from that parent, so it is worked out again then.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) follow();
}

void SoftDockTextField::follow() {
    // setPalette() below sends a PaletteChange back into changeEvent(), which calls this method
    // again. The flag ends that loop at the first nested call.
    if (following_) return;
    following_ = true;
    QPalette own = palette();
    // Typed text takes the surroundings' WindowText, falling back to the field's own palette while
    // it has no parent. The transparent base lets the dock's surface show through.
    const QColor text = (parentWidget() ? parentWidget()->palette() : palette()).color(QPalette::WindowText);
    own.setColor(QPalette::Base, Qt::transparent);
    own.setColor(QPalette::Text, text);
    own.setColor(QPalette::PlaceholderText, VantrellThemeColor::resolve(VantrellThemeToken::textTertiary, this));
    setPalette(own);
    following_ = false;
}

// --- Input dock

namespace SoftGlass {
SoftSurfaceRecipe insetDockRecipe(const SoftEnvironment& env) {
    SoftSurfaceRecipe r;
    // Reduced transparency swaps the translucent white fill for the card colour. The kind must be
    // set before the hairline, which is chosen from it.
    r.kind = env.reduceTransparency ? SoftSurfaceKind::solid : SoftSurfaceKind::material;
    r.fill = env.reduceTransparency ? cardSurface(env.dark).color() : SoftRGBA::white(env.dark ? 0.15 : 0.62).color();
    r.shadow = {{env.dark ? 0.20 : 0.05, 1, 1}, SoftShadowLayer::none()};
    r.hairline = hairline(r.kind, env.dark, env.increasedContrast);
    return r;
}
}  // namespace SoftGlass

SoftInputDock::SoftInputDock(Surface surface, qreal radius, QWidget* field, const std::vector<QWidget*>& leading,
                             const std::vector<QWidget*>& trailing, QWidget* parent)
    : SoftSurface(radius, parent), surface_(surface), field_(field) {
    // build() comes last because it reads field_ and refreshes the surface, which depends on
    // surface_.
    build(leading, trailing);
}

SoftInputDock::SoftInputDock(Surface surface, qreal radius, const QString& placeholder, std::function<void()> onSubmit,
                             const std::vector<QWidget*>& leading, const std::vector<QWidget*>& trailing,
                             QWidget* parent)
    : SoftSurface(radius, parent), surface_(surface), field_(new SoftDockTextField(placeholder, std::move(onSubmit))) {
    build(leading, trailing);
}

void SoftInputDock::build(const std::vector<QWidget*>& leading, const std::vector<QWidget*>& trailing) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    // The field is optional: with null, the dock holds only the accessory row. A given field has
    // its font replaced, and its row's 6 adds to the column's 16, so it starts 22 from the side
    // edges.
    if (field_) {
        field_->setFont(SoftGlass::font(13.5));
        auto* fieldRow = new QHBoxLayout;
        fieldRow->setContentsMargins(6, 0, 6, 0);
        fieldRow->addWidget(field_);
        layout->addLayout(fieldRow);
    }
    row_ = new QHBoxLayout;
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(4);
    // The row is 28 high even when its accessories are smaller.
    row_->addStrut(28);
    for (QWidget* w : leading) row_->addWidget(w, 0, Qt::AlignVCenter);
    // The stretching spacer pushes the trailing widgets to the far edge. Its 8 is a preferred
    // width, not a guaranteed gap, since an expanding spacer may shrink.
    row_->addSpacerItem(new QSpacerItem(8, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (QWidget* w : trailing) row_->addWidget(w, 0, Qt::AlignVCenter);
    layout->addLayout(row_);
    setContent(column);
    // While the SoftSurface constructor runs, a virtual call cannot reach recipe() below, so the
    // surface is refreshed here, once this class's members are set.
    refreshSurface();
}

// A panel dock looks like a free-standing glass panel with this dock's own radius; the other kind
// uses the lighter inset recipe meant to sit on another surface.
SoftSurfaceRecipe SoftInputDock::recipe(const SoftEnvironment& environment) const {
    if (surface_ == Surface::panel)
        return SoftGlass::panelRecipe(
            SoftPanelStyle{radius(), SoftElevation::panel, SoftGlassMaterial::regular, std::nullopt, false},
            environment);
    return SoftGlass::insetDockRecipe(environment);
}

}  // namespace vantrell

#include "moc_SoftGlassControls.cpp"
