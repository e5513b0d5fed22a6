#pragma once
// The colour screen's words and the few judgements it makes itself: the
// status texts, the WCAG level of a contrast ratio, the two reference
// contrasts of the formats card, the swatch's label colour, the Tailwind
// hint and the simulation rows' texts. Pure functions over engine values, so
// they are tested in tables without widgets. Numbers are written with a full
// stop in every locale.

#include <QString>

#include <array>
#include <optional>

#include "Tinkerdesk/Chrome/Badge.h"
#include "TinkerdeskKit/Color/ColorTool.h"
#include "TinkerdeskKit/Color/RGBAColor.h"

namespace tinkerdesk::ColorText {

// A contrast ratio's WCAG level as a badge shows it.
struct ContrastLevel {
    QString text;
    Badge::Tint tint;
    friend bool operator==(const ContrastLevel&, const ContrastLevel&) = default;
};

// At least 7 "AAA", at least 4.5 "AA" (both green), at least 3 "AA Large"
// (orange), anything else, a ratio that is not a number too, "Fail" (red).
ContrastLevel contrastLevel(double ratio);

// The colour's contrast against opaque white and opaque black; its alpha
// plays no part.
struct ReferenceContrast {
    double onWhite = 1;
    double onBlack = 1;
};
ReferenceContrast referenceContrast(const RGBAColor& color);

// "4.52:1"
QString ratioText(double ratio);
// The hex text with upper-case digits, whatever the user's setting.
QString hexText(const RGBAColor& color);

// The status line: "CSS name: rebeccapurple", else the hex text.
QString statusText(const RGBAColor& color);
// "50% opacity" when the 8-bit alpha is not 255; the percentage rounds
// halves away from zero.
std::optional<QString> opacityText(const RGBAColor& color);

// Black labels on light or translucent colours (luminance above 0.4 or
// alpha below 0.4), white on the rest.
bool swatchLabelIsBlack(const RGBAColor& color);
// "Colour swatch, #3478F6", or "No colour".
QString swatchAccessibleLabel(const std::optional<RGBAColor>& color);

// The Tailwind row's info for a match's distance.
QString tailwindInfo(double deltaE);

QString formatLabel(ColorFormat format);
QString presetLabel(ColorCodePreset preset);
// Only the display-p3 snippet explains itself.
std::optional<QString> presetInfo(ColorCodePreset preset);
QString deficiencyName(ColorVisionDeficiency deficiency);

// "No red cones · #8A8A00 · 7.2:1 with black text"
QString simulationToolTip(ColorVisionDeficiency deficiency, const RGBAColor& simulated,
                          const ColorTool::TextContrast& contrast);
// "Protanopia: #8A8A00, contrast 7.2 to 1 with black text, AAA"
QString simulationAccessibleLabel(ColorVisionDeficiency deficiency, const RGBAColor& simulated,
                                  const ColorTool::TextContrast& contrast);

inline const QString inputPlaceholder = QStringLiteral("#3478F6, rgb(), hsl(), oklch() or a CSS name");
inline const QString inputHelp =
    QStringLiteral("Hex, rgb(), hsl(), hsb(), oklch(), oklab(), color(display-p3 \u2026) or a CSS colour name");
inline const QString inputAccessibleLabel = QStringLiteral("Colour input");
inline const QString pickTitle = QStringLiteral("Pick");
inline const QString pickHelp = QStringLiteral("Pick a colour, including from the screen");
inline const QString pickAccessibleLabel = QStringLiteral("Pick colour");
inline const QString pasteTitle = QStringLiteral("Paste");
inline const QString pasteSymbol = QStringLiteral("doc.on.clipboard");
inline const QString pasteAccessibleLabel = QStringLiteral("Paste colour");
inline const QString panelAccessibleLabel = QStringLiteral("Show formats or code");
inline const QString uppercaseTitle = QStringLiteral("Uppercase");
inline const QString uppercaseHelp = QStringLiteral("Uppercase hex digits");
inline const QString emptySymbol = QStringLiteral("paintpalette");
inline const QString emptyTitle = QStringLiteral("Enter or pick a colour");
inline const QString unknownTitle = QStringLiteral("Unknown colour");
inline const std::array<QString, 3> samples = {QStringLiteral("#3B81FD"), QStringLiteral("oklch(70% 0.15 150)"),
                                               QStringLiteral("rebeccapurple")};
inline const QString noColour = QStringLiteral("No colour");
inline const QString simulateTitle = QStringLiteral("Simulate");
inline const QString contrastHelp = QStringLiteral("WCAG contrast ratio");
inline const QString onWhite = QStringLiteral("on white");
inline const QString onBlack = QStringLiteral("on black");
inline const QString tailwindLabel = QStringLiteral("Tailwind");
inline const QString sampleText = QStringLiteral("Aa");

}  // namespace tinkerdesk::ColorText
