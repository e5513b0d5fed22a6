/*
 * Turns onboarding styles into colours and draws the small widgets the pages share. A style wraps
 * a function of the widget, so its colour is worked out anew each time it is resolved. The icon
 * and the separator resolve theirs while painting and need no notice of a change; the label draws
 * from its palette, so it copies the colour there and repeats this when its palette or parent
 * changes.
 */
#include "VantrellUI/VantrellOnboardingTheme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellTheme.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace vantrell {

namespace {
QColor withOpacity(QColor color, qreal opacity) {
    // Scales the alpha the colour already has: an alpha of 0.5 at opacity 0.35 becomes 0.175, and
    // opacity 1 changes nothing.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

VantrellOnboardingStyle schemePair(std::uint32_t light, std::uint32_t dark) {
    // The choice between the two shades is made at each resolve, so one style object serves both
    // schemes and follows a switch.
    return VantrellOnboardingStyle([light, dark](const QWidget* widget) {
        return colorFromHex(VantrellEnvironment::isDark(widget) ? dark : light);
    });
}
}  // namespace

VantrellOnboardingStyle::VantrellOnboardingStyle(const QColor& color)
    : resolver_([color](const QWidget*) { return color; }) {}

VantrellOnboardingStyle VantrellOnboardingStyle::accent() {
    return VantrellOnboardingStyle(
        [](const QWidget* widget) { return VantrellThemeColor::resolve(VantrellThemeToken::accent, widget); });
}

VantrellOnboardingStyle VantrellOnboardingStyle::primary(qreal opacity) {
    return VantrellOnboardingStyle([opacity](const QWidget* widget) {
        return withOpacity(VantrellThemeColor::resolve(VantrellThemeToken::text, widget), opacity);
    });
}

VantrellOnboardingStyle VantrellOnboardingStyle::secondary(qreal opacity) {
    return VantrellOnboardingStyle([opacity](const QWidget* widget) {
        return withOpacity(VantrellThemeColor::resolve(VantrellThemeToken::textSecondary, widget), opacity);
    });
}

VantrellOnboardingStyle VantrellOnboardingStyle::yellow() { return schemePair(0xFFCC00, 0xFFD60A); }
VantrellOnboardingStyle VantrellOnboardingStyle::orange() { return schemePair(0xFF9500, 0xFF9F0A); }
VantrellOnboardingStyle VantrellOnboardingStyle::green() { return schemePair(0x28A745, 0x30D158); }

void VantrellOnboardingTheme::style(QPushButton& button, bool isPrimary) const {
    if (styleButton) styleButton(button, isPrimary);
}

QFont vantrellOnboardingFont(qreal size, bool semibold) {
    VantrellTypeSpec spec;
    spec.size = size;
    // The line height grows in proportion to the size, keeping one ratio for sizes outside the
    // named text styles.
    spec.lineHeight = size * VantrellTypeSpec::estimatedNaturalLineHeightRatio;
    spec.weight = semibold ? VantrellFontWeight::semibold : VantrellFontWeight::regular;
    return spec.font();
}

// --- Label

OnboardingLabel::OnboardingLabel(const QString& text, VantrellOnboardingStyle style, QWidget* parent)
    : QLabel(text, parent), style_(std::move(style)) {
    // Without this, QLabel would guess the format and could render text containing tags as rich
    // text.
    setTextFormat(Qt::PlainText);
    follow();
}

void OnboardingLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A label is often built before its page has a parent, and what the style resolves to may
    // depend on the widget's place, so a new parent counts as a change too.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) follow();
}

void OnboardingLabel::follow() {
    // setPalette() below sends a palette change that comes back through changeEvent(); the flag
    // stops that from recursing.
    if (following_) return;
    following_ = true;
    QPalette own = palette();
    own.setColor(QPalette::WindowText, style_.resolve(this));
    setPalette(own);
    following_ = false;
}

// --- Icon

OnboardingIcon::OnboardingIcon(QString systemImage, int glyphSize, int size, VantrellOnboardingTheme theme,
                               QWidget* parent)
    : QWidget(parent), systemImage_(std::move(systemImage)), glyphSize_(glyphSize), size_(size), theme_(std::move(theme)) {
    setFixedSize(size_, size_);
    setAccessibleName(QString());
}

void OnboardingIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    if (theme_.iconTile) {
        QPainterPath tile;
        tile.addRoundedRect(frame, theme_.iconTileRadius, theme_.iconTileRadius);
        painter.fillPath(tile, theme_.iconTile->resolve(this));
    }
    const QPixmap symbol = VantrellSymbols::pixmap(systemImage_, glyphSize_, theme_.iconColor(this),
                                                   VantrellSymbols::Weight::regular, devicePixelRatioF());
    // Centres the symbol by half its size: a glyph of 17 in a frame of 28 starts at 14 - 8.5 = 5.5
    // on both axes.
    painter.drawPixmap(QPointF(frame.center().x() - glyphSize_ / 2.0, frame.center().y() - glyphSize_ / 2.0), symbol);
}

// --- Separator

OnboardingSeparator::OnboardingSeparator(VantrellOnboardingTheme theme, QWidget* parent)
    : QWidget(parent), theme_(std::move(theme)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
    setAccessibleName(QString());
}

// The hairline counts only when the theme has its own separator. It is rounded to whole pixels and
// never falls below 1, so the line cannot vanish from the layout: 0.4 gives 1, 2.4 gives 2.
QSize OnboardingSeparator::sizeHint() const {
    // A standard divider is one pixel.
    const int height = theme_.separator ? qMax(1, qRound(theme_.hairline)) : 1;
    return {1, height};
}

QColor OnboardingSeparator::color() const {
    if (theme_.separator) return theme_.separator->resolve(this);
    return VantrellThemeColor::resolve(VantrellThemeToken::separator, this);
}

void OnboardingSeparator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Painting uses the hairline unrounded: 0.5 fills the upper half of a widget 1 high.
    const qreal height = theme_.separator ? theme_.hairline : 1;
    painter.fillRect(QRectF(0, 0, width(), height), color());
}

}  // namespace vantrell
