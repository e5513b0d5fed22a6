/*
 * Turns colour values and contrast figures into the strings, badge levels and label choices that
 * the colour screen shows. Colour arithmetic is left to ColorTool; the functions here add
 * thresholds, rounding and wording, and keep no state between calls. Judgements use the unrounded
 * number, so a printed figure can sit on the other side of a threshold from its verdict.
 */
#include "Tinkerdesk/Color/ColorText.h"

#include <algorithm>
#include <cmath>

#include "TinkerdeskKit/Platform/Numbers.h"

namespace tinkerdesk::ColorText {

namespace {

// Passes the length because a string_view need not end in a null character.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString fixed(double value, int digits) { return QString::fromStdString(Numbers::fixed(value, digits)); }

QString textColourWord(const ColorTool::TextContrast& contrast) {
    return contrast.whiteText ? QStringLiteral("white") : QStringLiteral("black");
}

}  // namespace

// The tests run from the highest threshold down, so the first match is the best level. The ratio
// is not rounded first: 4.496 prints as "4.50:1" but is still "AA Large".
ContrastLevel contrastLevel(double ratio) {
    if (ratio >= 7) return {QStringLiteral("AAA"), Badge::Tint::green};
    if (ratio >= 4.5) return {QStringLiteral("AA"), Badge::Tint::green};
    if (ratio >= 3) return {QStringLiteral("AA Large"), Badge::Tint::orange};
    return {QStringLiteral("Fail"), Badge::Tint::red};
}

// The WCAG formula puts the lighter luminance on top, so the order of the two colours does not
// matter. A luminance of 0.18 gives 1.05 / 0.23, about 4.57, on white and 0.23 / 0.05, 4.6, on
// black.
ReferenceContrast referenceContrast(const RGBAColor& color) {
    const double own = ColorTool::luminance(color);
    const auto ratio = [own](double reference) {
        return (std::max(own, reference) + 0.05) / (std::min(own, reference) + 0.05);
    };
    return {ratio(ColorTool::luminance(RGBAColor(1, 1, 1, 1))), ratio(ColorTool::luminance(RGBAColor(0, 0, 0, 1)))};
}

QString ratioText(double ratio) { return fixed(ratio, 2) + QStringLiteral(":1"); }

QString hexText(const RGBAColor& color) { return QString::fromStdString(ColorTool::format(color, ColorFormat::hex, true)); }

QString statusText(const RGBAColor& color) {
    if (const auto name = ColorTool::cssName(color)) return QStringLiteral("CSS name: ") + qt(*name);
    return hexText(color);
}

std::optional<QString> opacityText(const RGBAColor& color) {
    if (color.a8() == 255) return std::nullopt;
    // NaN is caught first because clamp would pass it through, and converting it to int is
    // undefined. An alpha of 0.125 becomes 12.5 and reads "13% opacity".
    const double alpha = std::isnan(color.alpha) ? 0 : std::clamp(color.alpha, 0.0, 1.0);
    return QString::number(static_cast<int>(std::round(alpha * 100))) + QStringLiteral("% opacity");
}

// Black or white, whichever reads better on the colour: a luminance cut at
// 0.4 put white on mid blues (#3478F6: 4.07:1) where black reads 5.16:1. A
// faint colour shows the light checkerboard through it and keeps black.
bool swatchLabelIsBlack(const RGBAColor& color) {
    // Alpha is tested first: 0.39 gives black whatever the contrast, while 0.4 already leaves it
    // to bestTextContrast.
    return color.alpha < 0.4 || !ColorTool::bestTextContrast(color).whiteText;
}

QString swatchAccessibleLabel(const std::optional<RGBAColor>& color) {
    return color ? QStringLiteral("Colour swatch, ") + hexText(*color) : noColour;
}

QString tailwindInfo(double deltaE) {
    // Distances below 0.05 would print as 0.0 with one decimal, so they are worded as exact.
    if (deltaE < 0.05) return QStringLiteral("Exact match in the Tailwind v3 palette");
    return QStringLiteral("Nearest Tailwind v3 colour, \u0394E ") + fixed(deltaE, 1) +
           QStringLiteral(" (OKLab \u00D7 100; under 2 is hard to tell apart)");
}

QString formatLabel(ColorFormat format) { return qt(rawValue(format)); }

QString presetLabel(ColorCodePreset preset) { return qt(rawValue(preset)); }

std::optional<QString> presetInfo(ColorCodePreset preset) {
    if (preset != ColorCodePreset::cssDisplayP3) return std::nullopt;
    return QStringLiteral(
        "Every sRGB colour is inside Display P3, so this is the same colour \u2014 only written for the wider space.");
}

QString deficiencyName(ColorVisionDeficiency deficiency) { return qt(rawValue(deficiency)); }

QString simulationToolTip(ColorVisionDeficiency deficiency, const RGBAColor& simulated,
                          const ColorTool::TextContrast& contrast) {
    const QString dot = QStringLiteral(" \u00B7 ");
    return qt(summary(deficiency)) + dot + hexText(simulated) + dot + fixed(contrast.ratio, 1) +
           QStringLiteral(":1 with ") + textColourWord(contrast) + QStringLiteral(" text");
}

QString simulationAccessibleLabel(ColorVisionDeficiency deficiency, const RGBAColor& simulated,
                                  const ColorTool::TextContrast& contrast) {
    // The level is judged on the full ratio, so 4.46 reads "4.5 to 1" yet ends in "AA Large". The
    // caller must pass the contrast that belongs to the simulated colour; nothing here checks it.
    return deficiencyName(deficiency) + QStringLiteral(": ") + hexText(simulated) + QStringLiteral(", contrast ") +
           fixed(contrast.ratio, 1) + QStringLiteral(" to 1 with ") + textColourWord(contrast) +
           QStringLiteral(" text, ") + contrastLevel(contrast.ratio).text;
}

}  // namespace tinkerdesk::ColorText
