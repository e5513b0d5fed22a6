#pragma once
// The palette screen's words: the count stepper, the pane titles and
// details, the empty panel, the status line and the names of saved files.

#include <QString>

#include <optional>
#include <vector>

#include "TinkerdeskKit/Images/ImagePalette.h"

namespace tinkerdesk::ImagePaletteText {

inline const QString imageTitle = QStringLiteral("Image");
inline const QString dropSymbol = QStringLiteral("eyedropper");
inline const QString dropTitle = QStringLiteral("Drop an Image");
inline const QString dropHint = QStringLiteral("Finds its dominant colours with their share of the picture");
inline const QString noPreview = QStringLiteral("No preview");
inline const QString paletteTitle = QStringLiteral("Palette");
inline const QString emptySymbol = QStringLiteral("swatchpalette");
inline const QString countAccessibleLabel = QStringLiteral("Number of colours");
inline const QString exportTitle = QStringLiteral("Export");
inline const QString colorListTitle = QStringLiteral("Apple Colour List (.clr)…");
inline const QString copyCSSName = QStringLiteral("palette as CSS variables");
inline const QString copyCSSHelp = QStringLiteral("Copy as CSS variables (Ctrl+Shift+C)");
inline const QString copyHint = QStringLiteral("click a value to copy it");
inline const QString cssName = QStringLiteral("palette");

// "6 Colours", the stepper's label.
QString countLabel(int count);
// "6 colours" while there are colours.
std::optional<QString> paneDetail(std::size_t colors);
// The empty panel's title.
QString emptyTitle(bool hasItems, bool working);
// "CSS Variables…" and the others, in menu order.
QString exportItemTitle(ImagePaletteFormat format);

// "Copied rgb(1, 2, 3)", else "6 colours · top #1A2B3C 42%", else nothing.
std::optional<QString> statusText(const std::optional<QString>& copied, const std::vector<ImagePaletteColor>& colors);
// The status line's error: the run's error, else the batch's message while
// the batch is empty.
std::optional<QString> errorText(const std::optional<QString>& error, bool hasItems,
                                 const std::optional<QString>& batchMessage);
std::optional<QString> trailingText(std::size_t colors);

// "#1A2B3C, 42%", one row spoken as a whole.
QString rowAccessibleLabel(const ImagePaletteColor& color);
// "Copy rgb(26, 43, 60)".
QString copyValueHelp(const QString& value);

// The stem of the image's name, "image" without one.
QString baseName(const std::optional<QString>& itemName);
// "sunset-palette.gpl".
QString textFileName(const QString& base, ImagePaletteFormat format);
// "IMG_0042.clr".
QString colorListFileName(const QString& base);
// "1 #1A2B3C": the colour list's key for the colour at a 1-based position.
QString colorListKey(int position, const ImagePaletteColor& color);

}  // namespace tinkerdesk::ImagePaletteText
