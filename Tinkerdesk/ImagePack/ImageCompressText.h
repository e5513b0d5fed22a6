#pragma once
// The image compressor's words: the options menu title, the per-image notes,
// the target hint and failure, the comparison's captions and its accessible
// value. Pure functions, no widgets.

#include <QString>

#include <cstdint>

#include "TinkerdeskKit/Images/ImageFormat.h"

namespace tinkerdesk::ImageCompressText {

inline const QString screenTitle = QStringLiteral("Image Compressor");
inline const QString qualityTab = QStringLiteral("Quality");
inline const QString targetTab = QStringLiteral("Target Size");
inline const QString splitTab = QStringLiteral("Split");
inline const QString sideBySideTab = QStringLiteral("Side by Side");

inline const QString qualityLabel = QStringLiteral("Quality");
inline const QString targetPlaceholder = QStringLiteral("200 KB");
inline const QString targetAccessibleName = QStringLiteral("Target file size");
inline const QString targetHelp = QStringLiteral("Largest file size per image, e.g. 200 KB or 1.5 MB");
inline const QString targetHint = QStringLiteral("Enter a target size such as 200 KB or 1.5 MB.");

inline const QString optionsHelp = QStringLiteral("Output format and metadata (stripping metadata saves a few KB too)");
inline const QString formatLabel = QStringLiteral("Format");
inline const QString sameAsOriginal = QStringLiteral("Same as Original");
inline const QString keepMetadata = QStringLiteral("Keep Metadata");
inline const QString exportAll = QStringLiteral("Export All\u2026");

inline const QString listTitle = QStringLiteral("Images");
inline const QString dropSymbol = QStringLiteral("arrow.down.right.and.arrow.up.left");
inline const QString dropTitle = QStringLiteral("Drop Images to Compress");
inline const QString dropHint =
    QStringLiteral("JPEG, HEIC and WebP shrink by quality \u00B7 PNG is lossless, so savings are modest");

inline const QString compareTitle = QStringLiteral("Compare");
inline const QString exportSymbol = QStringLiteral("square.and.arrow.down");
inline const QString exportHelp = QStringLiteral("Export\u2026");
inline const QString exportAccessibleName = QStringLiteral("Export selected image");
inline const QString original = QStringLiteral("Original");
inline const QString compressed = QStringLiteral("Compressed");
inline const QString noPreview = QStringLiteral("No preview");
inline const QString working = QStringLiteral("Working\u2026");
inline const QString splitAccessibleName = QStringLiteral("Split compare");

inline const QString keptOriginal = QStringLiteral("original kept (already smaller)");
inline const QString lossless = QStringLiteral("lossless");

// "Options", or "Options (2)" with two options changed from their defaults.
QString optionsTitle(int changedOptions);
// 1 for a chosen format, plus 1 with metadata kept.
int changedOptionCount(bool formatChosen, bool keepMetadata);

// The quality as a whole percent, halves away from zero: 0.125 gives 13.
int wholePercent(double quality);
// "quality 75%" for lossy formats, "lossless" for the others.
QString qualityNote(double quality, ImageFileFormat format);
// "can't reach 200 KB — smallest at 5%".
QString cantReachNote(std::int64_t targetBytes);
// Target mode with a lossless output: "PNG is lossless: pick JPEG, HEIC or
// WebP in Options to reach a target size." (" or WebP" only where WebP is
// written).
QString losslessTargetError(ImageFileFormat format, bool canWriteWebP);

// "Original preview".
QString previewAccessibleName(const QString& title);
// The split's accessible value: the whole percent shown as original, the
// fraction dropped: "50 percent original".
QString splitAccessibleValue(double split);

}  // namespace tinkerdesk::ImageCompressText
