/*
 * Builds the previewer's fonts and colours from the shared theme and accent. The fonts share one
 * monospaced recipe and live in function statics, made at first use, so the references handed out
 * stay valid until the process ends; the colours come back by value.
 */
#include "PreviewExtension/Views/PreviewStyle.h"

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk::PreviewStyle {

namespace {

QFont monoFont(qreal size, vantrell::VantrellFontWeight weight) {
    vantrell::VantrellTypeSpec spec;
    spec.size = size;
    spec.weight = weight;
    spec.design = vantrell::VantrellFontDesign::monospaced;
    // The line height follows the size: 12 points gives 12 times the ratio.
    spec.lineHeight = size * vantrell::VantrellTypeSpec::estimatedNaturalLineHeightRatio;
    return spec.font();
}

}  // namespace

QColor previewAccent() { return vantrell::VantrellAccent::tinkerdesk().dark; }

QColor hairlineColor(const QWidget* context) {
    QColor colour = vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::text, context);
    // Replaces the theme colour's own alpha instead of scaling it, so the line is at 12 % whatever
    // that was.
    colour.setAlphaF(0.12f);
    return colour;
}

QColor pageBackground(const QWidget* context) { return ChromeStyle::textBackground(context); }

QColor secondaryText(const QWidget* context) {
    return vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::textSecondary, context);
}

const QFont& chipFont() {
    static const QFont font = monoFont(10.5, vantrell::VantrellFontWeight::medium);
    return font;
}

const QFont& smallMonoFont() {
    static const QFont font = monoFont(11, vantrell::VantrellFontWeight::regular);
    return font;
}

const QFont& bodyMonoFont() {
    static const QFont font = monoFont(12, vantrell::VantrellFontWeight::regular);
    return font;
}

}  // namespace tinkerdesk::PreviewStyle
