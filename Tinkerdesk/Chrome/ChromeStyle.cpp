/*
 * Resolves the chrome's colours and fonts and paints its two shared panel shapes. Colour functions
 * taking a bool look a theme token up for light or dark; those taking a widget resolve it in that
 * widget's own context. The panel painters and setEditorTextColors() build on the widget forms,
 * syntaxColor() on the bool form. Colours are worked out again on each call, while the four fonts
 * are built once and then shared by reference.
 */
#include "Tinkerdesk/Chrome/ChromeStyle.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QWidget>


#include "VantrellUI/SoftGlassTokens.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk::ChromeStyle {

using vantrell::VantrellThemeToken;
namespace Theme = vantrell::VantrellThemeColor;
namespace Palette = vantrell::SoftGlass::Palette;

QColor accent() { return vantrell::VantrellAccent::tinkerdesk().dark; }

// Contrast is a parameter here, so a caller can ask for either form whatever the user has set; the
// one-argument overload passes the current setting.
QColor hairline(bool dark, bool increaseContrast) {
    if (increaseContrast) {
        QColor text = Theme::color(VantrellThemeToken::text, dark);
        text.setAlphaF(0.38f);
        return text;
    }
    const QColor fallback = dark ? QColor::fromRgbF(1, 1, 1, 0.12f) : QColor::fromRgbF(0, 0, 0, 0.12f);
    return Theme::color(VantrellThemeToken::separator, dark, fallback);
}

QColor hairline(bool dark) { return hairline(dark, vantrell::VantrellAccessibility::increaseContrast()); }

QColor windowBackground(bool dark) { return Theme::color(VantrellThemeToken::background, dark); }

// Without a themed colour these are the desktop's own text background and
// text colour for the appearance asked for.
QColor textBackground(bool dark) { return Theme::color(VantrellThemeToken::surface, dark); }

QColor textColor(bool dark) { return Theme::color(VantrellThemeToken::text, dark); }

QColor accentColor(bool dark) { return Theme::color(VantrellThemeToken::accent, dark, accent()); }

QColor systemRed(bool dark) { return QColor(dark ? Palette::redDark : Palette::redLight); }
QColor systemGreen(bool dark) { return QColor(dark ? Palette::greenDark : Palette::greenLight); }
QColor systemOrange(bool dark) { return QColor(dark ? Palette::orangeDark : Palette::orangeLight); }

QColor themed(vantrell::VantrellThemeToken token, const QWidget* widget, qreal opacity) {
    QColor color = Theme::resolve(token, widget);
    // Scales the alpha the token already has instead of replacing it: a colour at 0.5 asked for at
    // opacity 0.5 comes out at 0.25. An opacity of 1 or more leaves the colour as resolved.
    if (opacity < 1) color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

bool isRestyle(const QEvent* event) {
    return event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange ||
           event->type() == QEvent::ParentChange;
}

void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    // setPalette() sends a PaletteChange, which isRestyle() accepts. A widget that calls this from
    // its restyle handler would set off the next round itself; stopping when both roles already
    // match ends that loop.
    if (palette.color(QPalette::WindowText) == color && palette.color(QPalette::Text) == color) return;
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

void setEditorTextColors(QWidget* editor) {
    QPalette palette = editor->palette();
    const QColor text = textColor(editor);
    // The same guard as in setTextColor(): without it, an editor recoloured on a palette change
    // would keep triggering itself.
    if (palette.color(QPalette::Text) == text && palette.color(QPalette::Base) == QColor(Qt::transparent)) return;
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, Qt::transparent);
    editor->setPalette(palette);
}

void paintPopoverPanel(QWidget* popover) {
    QPainter painter(popover);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Half a pixel in, the one-pixel pen is centred on the outermost pixels, so the border is
    // crisp along the straight edges and none of it falls outside the widget.
    path.addRoundedRect(QRectF(popover->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(path, themed(VantrellThemeToken::elevated, popover));
    painter.setPen(QPen(hairline(popover), 1));
    painter.drawPath(path);
}

void paintCapsule(QPainter& painter, const QRectF& bounds, const QWidget* context, const QColor& border) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset is half of capsuleBorderWidth, so the outer edge of the stroke lands exactly on
    // bounds; the two have to change together. Bounds 20 high give a capsule of 19.5 and a radius
    // of 9.75, which makes the ends half circles.
    const QRectF capsule = bounds.adjusted(0.25, 0.25, -0.25, -0.25);
    const qreal radius = capsule.height() / 2;
    QColor material = Theme::resolve(VantrellThemeToken::elevated, context);
    // Replaces whatever alpha the theme's surface has, unlike themed(), which multiplies it.
    material.setAlphaF(static_cast<float>(capsuleMaterialOpacity));
    painter.setPen(Qt::NoPen);
    painter.setBrush(material);
    painter.drawRoundedRect(capsule, radius, radius);
    painter.setPen(QPen(border, capsuleBorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(capsule, radius, radius);
    painter.restore();
}

// The counterpart of hairline(bool, bool) for a widget: scheme and theme are read from it once and
// used for either branch. The 0.38 and 0.12 opacities are repeated here, so both functions have to
// be changed together.
QColor hairline(const QWidget* widget) {
    const bool dark = vantrell::VantrellEnvironment::isDark(widget);
    const QString themeID = vantrell::VantrellEnvironment::themeID(widget);
    if (vantrell::VantrellAccessibility::increaseContrast()) {
        QColor text = Theme::resolve(VantrellThemeToken::text, themeID, dark);
        text.setAlphaF(0.38f);
        return text;
    }
    const QColor fallback = dark ? QColor::fromRgbF(1, 1, 1, 0.12f) : QColor::fromRgbF(0, 0, 0, 0.12f);
    return Theme::resolve(VantrellThemeToken::separator, themeID, dark, fallback);
}

QColor textBackground(const QWidget* widget) { return Theme::resolve(VantrellThemeToken::surface, widget); }
QColor textColor(const QWidget* widget) { return Theme::resolve(VantrellThemeToken::text, widget); }

vantrell::VantrellTypeSpec displayMonoSpec() {
    return {20, vantrell::VantrellFontWeight::medium, vantrell::VantrellFontDesign::monospaced, 25, -0.25, false};
}
vantrell::VantrellTypeSpec largeDisplayMonoSpec() {
    return {26, vantrell::VantrellFontWeight::medium, vantrell::VantrellFontDesign::monospaced, 32, -0.4, false};
}

// Built at the first call and kept until the program ends, so callers may hold the reference. A
// type scale that changes later does not reach a font already built; the same goes for the three
// below.
const QFont& codeFont() {
    static const QFont font = vantrell::VantrellType::font(vantrell::VantrellType::Style::mono);
    return font;
}
const QFont& smallCodeFont() {
    static const QFont font = vantrell::VantrellType::font(vantrell::VantrellType::Style::monoSmall);
    return font;
}
const QFont& displayMonoFont() {
    static const QFont font = displayMonoSpec().font();
    return font;
}
const QFont& largeDisplayMonoFont() {
    static const QFont font = largeDisplayMonoSpec().font();
    return font;
}

QColor syntaxColor(SyntaxKind kind, bool dark) {
    struct Pair {
        float dark[3];
        float light[3];
    };
    auto pick = [dark](const Pair& pair) {
        const float* c = dark ? pair.dark : pair.light;
        return QColor::fromRgbF(c[0], c[1], c[2]);
    };
    static constexpr Pair keyColor{{0.62f, 0.58f, 1.00f}, {0.32f, 0.20f, 0.86f}};
    static constexpr Pair stringColor{{0.55f, 0.85f, 0.60f}, {0.10f, 0.50f, 0.22f}};
    static constexpr Pair numberColor{{1.00f, 0.72f, 0.45f}, {0.75f, 0.36f, 0.00f}};
    static constexpr Pair literalColor{{0.45f, 0.80f, 1.00f}, {0.00f, 0.45f, 0.70f}};
    static constexpr Pair attributeColor{{0.85f, 0.75f, 0.50f}, {0.55f, 0.42f, 0.00f}};
    static constexpr Pair keywordColor{{1.00f, 0.48f, 0.68f}, {0.75f, 0.10f, 0.40f}};
    // Related kinds share a colour, such as key and heading. The pairs above are fixed and ignore
    // the theme; comments, punctuation and the final fallback come from theme tokens and follow
    // it.
    switch (kind) {
    case SyntaxKind::key:
    case SyntaxKind::heading: return pick(keyColor);
    case SyntaxKind::string:
    case SyntaxKind::code: return pick(stringColor);
    case SyntaxKind::number: return pick(numberColor);
    case SyntaxKind::literal:
    case SyntaxKind::variable: return pick(literalColor);
    case SyntaxKind::attribute: return pick(attributeColor);
    case SyntaxKind::keyword:
    case SyntaxKind::tag: return pick(keywordColor);
    case SyntaxKind::comment: return Theme::color(VantrellThemeToken::textSecondary, dark);
    case SyntaxKind::punctuation: return Theme::color(VantrellThemeToken::textTertiary, dark);
    }
    // Reached by a kind that has no case above, which is then drawn as ordinary text.
    return textColor(dark);
}

}  // namespace tinkerdesk::ChromeStyle
