#pragma once
// The words of the image pack's shared views: the quality label, the format
// picker's help, the naming button and its example, the list pane's detail,
// a file row's detail and size, the batch action bar and the summary the
// batch screens show after a run. Pure functions over values.

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "TinkerdeskKit/Images/ImageFormat.h"

namespace tinkerdesk {

struct ImageBatchItem;
class ImageBatchState;

namespace ImagePackText {

// --- Quality slider
// quality × 100 rounded half away from zero: 0.125 is 13.
int qualityPercent(double quality);
// "Quality 82%".
QString qualityLabel(const QString& label, double quality);
// "82 percent".
QString qualityAccessibleValue(double quality);

// --- Format picker
inline const QString formatTitle = QStringLiteral("Format");
inline const QString sameAsOriginal = QStringLiteral("Same as Original");
// "Output format", or the note that WebP is read but not written when the
// formats this computer writes lack it.
QString formatHelp(const std::vector<ImageFileFormat>& writable);
QString formatName(ImageFileFormat format);

// --- Naming button
inline const QString namingHelp = QStringLiteral("Output file names");
inline const QString namingPatternTitle = QStringLiteral("File Name Pattern");
inline const QString namingTokensHelp = QStringLiteral(
    "Tokens: {name} {w} {h} {n} {scale} {format}. The extension is added for you; existing files are never "
    "overwritten.");
inline const QString namingReset = QStringLiteral("Reset");
// "Naming", or "Naming (Custom)" once the pattern differs from the default.
QString namingLabel(const QString& pattern, const QString& defaultPattern);
// "Example: " and the pattern's file name for photo.heic, 1280 × 960, the
// first image, no scale suffix, as JPEG.
QString namingExample(const QString& pattern);

// --- Options menus
// "Options" while no option differs from its default, else "Options (2)".
QString optionsTitle(int changedOptions);

// --- Sizes
QString bytesLabel(std::int64_t bytes);
QString bytesChange(std::int64_t before, std::int64_t after);
// "1280 × 960".
QString pixelSize(ImagePixelSize size);

// --- List pane and header
// Nothing for an empty batch; "3 · 1.2 MB" for several images; the selected
// image's size for a single-image batch.
std::optional<QString> listDetail(bool allowsMultiple, std::size_t count, std::int64_t totalBytes,
                                  std::optional<std::int64_t> selectedBytes);
std::optional<QString> listDetail(const ImageBatchState& batch);
// "Add Images… (Ctrl+O)" on batch tools, "Open Image… (Ctrl+O)" on the others.
QString addHelp(bool allowsMultiple);
QString addAccessibleName(bool allowsMultiple);
inline const QString pasteHelp = QStringLiteral("Paste Image");
inline const QString pasteAccessibleName = QStringLiteral("Paste image");
inline const QString clearHelp = QStringLiteral("Clear");
inline const QString clearAccessibleName = QStringLiteral("Clear all images");

// --- Drop zone
inline const QString openButton = QStringLiteral("Open…");
inline const QString chooseFolderButton = QStringLiteral("Choose Folder…");
inline const QString pasteButton = QStringLiteral("Paste Image");
inline const QString droppedName = QStringLiteral("Dropped Image");
// "title. hint".
QString dropZoneAccessibleName(const QString& title, const QString& hint);

// --- File list
inline const QString listAccessibleName = QStringLiteral("Images");
inline const QString exportItem = QStringLiteral("Export…");
inline const QString showInFileManager = QStringLiteral("Show in File Manager");
inline const QString removeItem = QStringLiteral("Remove");
inline const QString processing = QStringLiteral("Processing");
// Size, format title, note, and the error only when the image has no size,
// joined by " · ".
QString rowDetail(const ImageBatchItem& item);
// Without output: the input size. With output: the size change for one
// output, "480 KB → 4 files" for several, the input size for none.
QString rowSizeText(const ImageBatchItem& item, bool showsOutput);
// "Error: " and the error.
QString rowErrorAccessibleName(const QString& error);
// The row read as one element: name, detail, status and size.
QString rowAccessibleName(const ImageBatchItem& item, bool showsOutput);

// --- Batch actions
inline const QString cancel = QStringLiteral("Cancel");
inline const QString exportAllTitle = QStringLiteral("Export All…");
inline const QString exportAllHelp = QStringLiteral("Save every output to a folder (Ctrl+Shift+E)");
// "2/5".
QString progressText(int done, int total);
// "Processing 2 of 5".
QString progressAccessibleName(int done, int total);

// What a batch screen shows after a run: a status text or an error, never
// both.
struct Summary {
    std::optional<QString> text;
    std::optional<QString> error;
    friend bool operator==(const Summary&, const Summary&) = default;
};
Summary summaryText(const std::vector<ImageBatchItem>& items, const std::optional<QString>& message);
Summary summaryText(const ImageBatchState& batch);

}  // namespace ImagePackText

}  // namespace tinkerdesk
