#pragma once
// The placeholder screen's words: presets and font sizes, field names, the
// preview header, the status line and the action reports.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "TinkerdeskKit/Images/ImagePlaceholderImage.h"

namespace tinkerdesk::ImagePlaceholderText {

struct Preset {
    const char* label;
    std::int64_t width;
    std::int64_t height;
};

inline constexpr std::array<Preset, 8> presets = {{
    {"Open Graph", 1200, 630},
    {"Full HD", 1920, 1080},
    {"Square Post", 1080, 1080},
    {"Story", 1080, 1920},
    {"Thumbnail", 400, 300},
    {"Avatar", 256, 256},
    {"Medium Rectangle Ad", 300, 250},
    {"Leaderboard Ad", 728, 90},
}};

inline constexpr std::array<double, 8> fontSizes = {12, 16, 24, 32, 48, 64, 96, 128};

inline const QString widthTitle = QStringLiteral("Width");
inline const QString heightTitle = QStringLiteral("Height");
inline const QString timesSign = QStringLiteral("×");
inline const QString presetsTitle = QStringLiteral("Presets");
inline const QString backgroundTitle = QStringLiteral("Background");
inline const QString backgroundHelp = QStringLiteral("Background colour");
inline const QString textTitle = QStringLiteral("Text");
inline const QString textHelp = QStringLiteral("Text colour");
inline const QString labelHelp = QStringLiteral("Label (empty = the size). Use \\n for a second line.");
inline const QString labelAccessibleLabel = QStringLiteral("Label");
inline const QString fontTitle = QStringLiteral("Font");
inline const QString fontAccessibleLabel = QStringLiteral("Font size");
inline const QString previewTitle = QStringLiteral("Preview");
inline const QString copyDataURITitle = QStringLiteral("Copy Data URI");
inline const QString copyDataURISymbol = QStringLiteral("link");
inline const QString saveSymbol = QStringLiteral("square.and.arrow.down");
inline const QString saveHelp = QStringLiteral("Save…");
inline const QString saveAccessibleLabel = QStringLiteral("Save placeholder image");
inline const QString copyImageTitle = QStringLiteral("Copy Image");
inline const QString copyImageSymbol = QStringLiteral("doc.on.doc");
inline const QString copyImageHelp = QStringLiteral("Copy the image (Ctrl+Shift+C)");
inline const QString noPreview = QStringLiteral("No preview");
inline const QString copiedImage = QStringLiteral("Copied image.");

// "Open Graph — 1200 × 630".
QString presetTitle(const Preset& preset);
// "Auto" for 0, else "24 pt".
QString fontSizeLabel(double size);
// "Width in pixels".
QString fieldAccessibleLabel(const QString& title);
QString formatTitle(ImagePlaceholderFormat format);
// "PNG · 1.2 KB" once there are bytes.
std::optional<QString> previewDetail(ImagePlaceholderFormat format, std::optional<std::int64_t> bytes);
// Nothing while there is an error, else the action's report, else
// "1200 × 630 PNG".
std::optional<QString> statusText(const std::optional<QString>& error, const std::optional<QString>& message,
                                  std::int64_t width, std::int64_t height, ImagePlaceholderFormat format);
// "Copied data URI (4 KB)." for 3000 bytes: the Base64 estimate, bytes × 4 ÷ 3.
QString copiedDataURI(std::int64_t bytes);
// "Saved placeholder-1200x630.png."
QString saved(const QString& fileName);
// The label field's prompt: the size the empty label draws.
QString labelPrompt(std::int64_t width, std::int64_t height);

}  // namespace tinkerdesk::ImagePlaceholderText
