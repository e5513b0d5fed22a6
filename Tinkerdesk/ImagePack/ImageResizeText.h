#pragma once
// The resizer's own words: pure functions and constants, no widgets.

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Images/ImageFormat.h"
#include "TinkerdeskKit/Images/ImageResize.h"

namespace tinkerdesk {

struct ImagePackEncoded;

namespace ImageResizeText {

inline const QString paneTitle = QStringLiteral("Images");
inline const QString dropSymbol = QStringLiteral("arrow.up.left.and.arrow.down.right");
inline const QString dropTitle = QStringLiteral("Drop Images to Resize");
inline const QString dropHint = QStringLiteral("Width, height, percent, fit or fill a box, or make an @1x/@2x/@3x set");
inline const QString widthLabel = QStringLiteral("Width");
inline const QString heightLabel = QStringLiteral("Height");
inline const QString percentLabel = QStringLiteral("Percent");
inline const QString pixelUnit = QStringLiteral("px");
inline const QString percentUnit = QStringLiteral("%");
inline const QString boxSign = QStringLiteral("×");
inline const QString sourceScaleTitle = QStringLiteral("Source Is");
inline const QString sourceScaleHelp =
    QStringLiteral("The scale your originals were made at; smaller scales are generated from it");
inline const QString optionsHelp = QStringLiteral("Upscaling, output format and quality for JPEG/HEIC");
inline const QString allowUpscaling = QStringLiteral("Allow Upscaling");
inline const QString formatTitle = QStringLiteral("Format");
inline const QString sameAsOriginal = QStringLiteral("Same as Original");
inline const QString qualityTitle = QStringLiteral("Quality");
inline const QString exportTitle = QStringLiteral("Export All…");

// The mode tabs, in case order.
std::vector<std::pair<ImageResizeMode, QString>> modeTabs();
// The "Source Is" choices, in offering order: "@3x" (3), then "@2x" (2).
std::vector<std::pair<std::int64_t, QString>> sourceScales();
// The quality choices, best first.
inline constexpr std::array<double, 6> qualities = {1.0, 0.95, 0.9, 0.8, 0.7, 0.6};
// A quality as its whole percent, truncated: "95%".
QString qualityChoiceTitle(double quality);

// "Width in pixels".
QString pixelFieldAccessibleName(const QString& label);

// The default file-name pattern of a mode.
QString defaultPattern(ImageResizeMode mode);

// How many options differ from "never upscale, same format": the upscaling
// switch and a chosen format (the quality does not count).
int optionsCount(const ImageResizeOptions& options, const std::optional<ImageFileFormat>& format);
// "Options", or "Options (N)" with that count.
QString optionsTitle(const ImageResizeOptions& options, const std::optional<ImageFileFormat>& format);

// The status line's trailing text for the options.
std::optional<QString> modeNote(const ImageResizeOptions& options);

// An item's note: "→ 1280 × 960" for one output, "100 / 200 / 300 px" for several.
std::optional<QString> outputsNote(const std::vector<ImagePackEncoded>& outputs);

}  // namespace ImageResizeText

}  // namespace tinkerdesk
