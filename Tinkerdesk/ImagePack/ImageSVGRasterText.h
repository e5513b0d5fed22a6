#pragma once
// The SVG raster screen's words: scales, backgrounds, the output header,
// the status line and the suggested file name.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "TinkerdeskKit/Images/ImageFormat.h"
#include "TinkerdeskKit/Images/ImageSVGRaster.h"

namespace tinkerdesk {

enum class ImageSVGBackground : std::uint8_t { transparent, white, custom };

namespace ImageSVGRasterText {

inline constexpr std::array<double, 6> scales = {0.5, 1, 2, 3, 4, 8};
inline constexpr std::array<ImageSVGBackground, 3> backgrounds = {
    ImageSVGBackground::transparent, ImageSVGBackground::white, ImageSVGBackground::custom};

inline const QString inputTitle = QStringLiteral("SVG");
inline const QString inputAccessibleLabel = QStringLiteral("SVG input");
inline const QString scaleTitle = QStringLiteral("Scale");
inline const QString pixelsUnit = QStringLiteral("px");
inline const QString formatTitle = QStringLiteral("Format");
inline const QString backgroundTitle = QStringLiteral("Background");
inline const QString colorTitle = QStringLiteral("Background Colour");
inline const QString saveSymbol = QStringLiteral("square.and.arrow.down");
inline const QString saveHelp = QStringLiteral("Save…");
inline const QString saveAccessibleLabel = QStringLiteral("Save image");
inline const QString copyImageTitle = QStringLiteral("Copy Image");
inline const QString copyImageSymbol = QStringLiteral("doc.on.doc");
inline const QString copyImageHelp = QStringLiteral("Copy the image (Ctrl+Shift+C)");
inline const QString emptyPlaceholder = QStringLiteral("The rendered image appears here");
inline const QString copiedImage = QStringLiteral("Copied image.");
inline const QString defaultCustomColor = QStringLiteral("#0F172A");

// The raw values "Transparent", "White", "Custom"; nothing for others.
QString rawValue(ImageSVGBackground background);
std::optional<ImageSVGBackground> backgroundFromRawValue(const QString& raw);

// "0.5×", "2×".
QString scaleLabel(double scale);
// "White (JPEG)" for transparent while the output is JPEG.
QString backgroundLabel(ImageSVGBackground background, bool isJPEG);
QString modeTitle(ImageSVGSizeMode mode);
// "Width in pixels".
QString pixelsAccessibleLabel(ImageSVGSizeMode mode);
// "PNG" or "JPEG".
QString outputTitle(bool isJPEG);
// 24 as "24", 24.5 as "24.50".
QString formatSVGLength(double value);
// "480 × 240 · 12 KB" once there is an output.
std::optional<QString> outputDetail(std::optional<ImagePixelSize> size, std::optional<std::int64_t> bytes);
// The action's report, else "SVG 240 × 120 → 480 × 240 px" with
// " · 2 rendering notes" from two notes on, else nothing.
std::optional<QString> statusText(const std::optional<QString>& message, const std::optional<ImageSVGInfo>& info,
                                  std::optional<ImagePixelSize> size, bool failed);
// The first note, shown at the end of the status line.
std::optional<QString> trailingText(const std::optional<ImageSVGInfo>& info);
// "image-480x240.png".
QString saveName(ImagePixelSize size, bool isJPEG);
QString saved(const QString& fileName);

}  // namespace ImageSVGRasterText

}  // namespace tinkerdesk
