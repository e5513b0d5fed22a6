#pragma once
// The words of the app icon screen: labels, tooltips, the status line, the
// empty states and the rows of the file list. Pure functions, no widgets.

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "Tinkerdesk/ImagePack/ImagePackCodec.h"

namespace tinkerdesk::ImageAppIconText {

inline const QString favicon = QStringLiteral("Favicon");
inline const QString macOS = QStringLiteral("macOS");
inline const QString iOS = QStringLiteral("iOS");
inline const QString appNamePlaceholder = QStringLiteral("App Name");
inline const QString appNameTooltip = QStringLiteral("Name written into site.webmanifest");
inline const QString appNameAccessible = QStringLiteral("App name");
inline const QString backgroundTitle = QStringLiteral("Background");
inline const QString backgroundAccessible = QStringLiteral("Background colour for opaque icons");
inline const QString backgroundTooltip =
    QStringLiteral("Fills transparency on iOS icons and apple-touch-icon (they must be opaque); also the manifest colour");
inline const QString exportButton = QStringLiteral("Export…");
inline const QString exportTooltip = QStringLiteral("Write the icon sets to a folder (Ctrl+Shift+E)");
inline const QString exportPrompt = QStringLiteral("Export");
inline const QString sourceTitle = QStringLiteral("Source");
inline const QString dropTitle = QStringLiteral("Drop a Square Image");
inline const QString dropHint = QStringLiteral("1024 × 1024 px or larger works best (PNG with transparency is fine)");
inline const QString noPreview = QStringLiteral("No preview");
inline const QString filesTitle = QStringLiteral("Files");
inline const QString revealTooltip = QStringLiteral("Show in File Manager");
inline const QString revealAccessible = QStringLiteral("Show exported icons in File Manager");

// The quiet state of the files pane.
QString emptyTitle(bool hasPicture, bool working);
// "22 files · 1.2 MB"; the batch's message wins; nothing without files.
QString statusText(const std::optional<QString>& batchMessage, const std::vector<ImagePackEncoded>& files);
QString errorText(const std::optional<QString>& error, const std::optional<QString>& itemError);
// "180 px" for pictures, else the extension in capitals ("ICO", "WEBMANIFEST").
QString fileDetail(const ImagePackEncoded& file);
// "logo Icons" for logo.png, "App Icons" without a picture.
QString exportFolderName(const std::optional<QString>& itemName);
// "Exported 22 files to “logo Icons”."
QString exported(qsizetype count, const QString& folderName);
// The files pane header's detail: the count, nothing without files.
QString filesDetail(std::size_t count);

}  // namespace tinkerdesk::ImageAppIconText
