#pragma once
// The converter's own words: pure functions and constants, no widgets.

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace tinkerdesk::ImageConvertText {

inline const QString paneTitle = QStringLiteral("Images");
inline const QString dropSymbol = QStringLiteral("photo.on.rectangle.angled");
inline const QString dropTitle = QStringLiteral("Drop Images to Convert");
inline const QString dropHint = QStringLiteral("PNG, JPEG, HEIC, TIFF, GIF, BMP and WebP · files or folders");
inline const QString qualityLabel = QStringLiteral("Quality");
inline const QString keepMetadataTitle = QStringLiteral("Keep Metadata");
inline const QString keepMetadataHelp =
    QStringLiteral("Carry EXIF, GPS and IPTC into the converted files (turn off to strip them)");
inline const QString exportTitle = QStringLiteral("Export All…");

// "first of 12 frames" when the source holds two or more images (only the
// first is converted); nothing for one or an unknown count.
std::optional<QString> framesNote(std::optional<int> frameCount);

// The status line's trailing text: "WebP: read only on this computer" when
// WebP is not among the writable type identifiers, else nothing.
std::optional<QString> statusTrailing(const std::vector<std::string>& writableIdentifiers);

}  // namespace tinkerdesk::ImageConvertText
