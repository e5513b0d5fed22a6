/*
 * Builds the fixed fonts and accent of the previews and derives their other colours from a
 * widget's palette. The fonts come from one monospaced builder and, like the accent, live in
 * function-local statics, so callers may hold on to the references. The palette colours are worked
 * out afresh at each call and are right only for the widget's palette at that moment.
 */
#include "PreviewExtension/Summary/PreviewStyle.h"

#include <QPalette>
#include <QWidget>

#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk::PreviewStyle {

namespace {

using vantrell::VantrellFontDesign;
using vantrell::VantrellFontWeight;
using vantrell::VantrellTypeSpec;

QFont monospaced(qreal size, VantrellFontWeight weight) {
    VantrellTypeSpec spec;
    spec.size = size;
    spec.weight = weight;
    spec.design = VantrellFontDesign::monospaced;
    spec.lineHeight = size * VantrellTypeSpec::estimatedNaturalLineHeightRatio;
    return spec.font();
}

}  // namespace

const QColor& previewAccent() {
    static const QColor accent = vantrell::VantrellAccent::tinkerdesk().dark;
    return accent;
}

const QFont& chipFont() {
    static const QFont font = monospaced(10.5, VantrellFontWeight::medium);
    return font;
}

const QFont& smallMonoFont() {
    static const QFont font = monospaced(11, VantrellFontWeight::regular);
    return font;
}

const QFont& bodyMonoFont() {
    static const QFont font = monospaced(12, VantrellFontWeight::regular);
    return font;
}

QColor primary(const QWidget* widget, qreal opacity) {
    QColor color = widget->palette().color(QPalette::WindowText);
    // The opacity multiplies the alpha the palette colour already has: a text colour at alpha 0.8
    // asked for at 0.5 comes out at 0.4.
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

QColor hairlineColor(const QWidget* widget) { return primary(widget, 0.12); }

QColor pageBackground(const QWidget* widget) { return widget->palette().color(QPalette::Base); }

}  // namespace tinkerdesk::PreviewStyle
