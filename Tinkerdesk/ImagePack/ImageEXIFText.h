#pragma once
// The words of the metadata screen and the tag filter it applies. Pure
// functions over the engine's sections, no widgets.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "TinkerdeskKit/Images/ImageFormat.h"
#include "TinkerdeskKit/Images/ImageMetadata.h"

namespace tinkerdesk::ImageEXIFText {

inline const QString filterPlaceholder = QStringLiteral("Filter Tags");
inline const QString filterAccessible = QStringLiteral("Filter tags");
inline const QString stripMenu = QStringLiteral("Strip & Save");
inline const QString stripTooltip =
    QStringLiteral("Save a copy without GPS / without any metadata; the original is never changed");
inline const QString stripLocation = QStringLiteral("Strip Location…");
inline const QString stripAll = QStringLiteral("Strip All Metadata…");
inline const QString copyAccessible = QStringLiteral("metadata as JSON");
inline const QString copyTooltip = QStringLiteral("Copy all metadata as JSON (Ctrl+Shift+C)");
inline const QString imageTitle = QStringLiteral("Image");
inline const QString dropTitle = QStringLiteral("Drop a Photo");
inline const QString dropHint = QStringLiteral("Shows EXIF, GPS, IPTC and XMP · nothing leaves this computer");
inline const QString noPreview = QStringLiteral("No preview");
inline const QString reveal = QStringLiteral("Show in File Manager");
inline const QString metadataTitle = QStringLiteral("Metadata");
inline const QString saveTooltip = QStringLiteral("Save metadata as JSON");
inline const QString saveAccessible = QStringLiteral("Save JSON…");
inline const QString containsLocation = QStringLiteral("contains location");
inline const QString noLocationToRemove = QStringLiteral("No location data to remove.");
inline const QString noMetadataToRemove = QStringLiteral("No metadata to remove.");

// The rows whose label, key or value holds the trimmed filter, any case;
// sections left empty drop out, nothing is reordered.
std::vector<ImageMetadataSection> filterSections(const std::vector<ImageMetadataSection>& sections,
                                                 const QString& filter);
// "No tags match “x”." with the filter as typed.
QString noMatch(const QString& filter);
QString emptyTitle(bool hasImage);
// "12 tags", nothing without sections.
QString tagsDetail(const std::vector<ImageMetadataSection>& sections);
// The batch's message, else "n tags · no location" or "n tags · 48.85…° N, …".
QString statusSummary(const std::optional<QString>& batchMessage, const std::vector<ImageMetadataSection>& sections,
                      const ImageMetaMap& properties);
// "4032 × 3024 · JPEG · 2.1 MB", leaving out what isn't known.
QString infoLine(const std::optional<ImagePixelSize>& size, const std::optional<ImageFileFormat>& format,
                 std::int64_t bytes);
// "IMG_0042-metadata.json", "image-metadata.json" without an image.
QString jsonFileName(const std::optional<QString>& imageName);

}  // namespace tinkerdesk::ImageEXIFText
