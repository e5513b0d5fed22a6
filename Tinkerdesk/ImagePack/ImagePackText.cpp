/*
 * Builds the strings the image views show, turning the model's std::string texts into QString and
 * keeping no state between calls. Small formatters feed the larger ones: sizes and format names go
 * into the row detail, and that goes into the row's accessible name. The overloads that take an
 * ImageBatchState just unpack it and forward, so the wording rules can be exercised on plain
 * values.
 */
#include "Tinkerdesk/ImagePack/ImagePackText.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "TinkerdeskKit/Images/ImageBytes.h"
#include "TinkerdeskKit/Images/ImageResize.h"

namespace tinkerdesk::ImagePackText {

namespace {
const QString separator = QStringLiteral(" · ");

// A string_view need not end in a null character, so the length is passed along.
QString fromStd(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

int qualityPercent(double quality) {
    // Converting NaN or an infinity to int is undefined, so these read as 0.
    if (!std::isfinite(quality)) return 0;
    // std::round rounds halves away from zero; the slider's range keeps the
    // product well inside an int.
    return static_cast<int>(std::round(std::clamp(quality, -1e6, 1e6) * 100.0));
}

QString qualityLabel(const QString& label, double quality) {
    return label + QLatin1Char(' ') + QString::number(qualityPercent(quality)) + QLatin1Char('%');
}

QString qualityAccessibleValue(double quality) {
    return QString::number(qualityPercent(quality)) + QStringLiteral(" percent");
}

// An empty list counts as not writing WebP and gives the longer text.
QString formatHelp(const std::vector<ImageFileFormat>& writable) {
    const bool writesWebP = std::find(writable.begin(), writable.end(), ImageFileFormat::webp) != writable.end();
    return writesWebP ? QStringLiteral("Output format")
                      : QStringLiteral("Output format (this computer reads WebP but can't write it)");
}

QString formatName(ImageFileFormat format) { return fromStd(ImageFileFormats::title(format)); }

// The comparison is exact, so a difference in case or a trailing space already counts as custom.
QString namingLabel(const QString& pattern, const QString& defaultPattern) {
    return pattern == defaultPattern ? QStringLiteral("Naming") : QStringLiteral("Naming (Custom)");
}

QString namingExample(const QString& pattern) {
    // The sample goes through the model's own naming code instead of replacing tokens here, so a
    // half-typed pattern shows what that code makes of it.
    const std::string name = ImageNaming::fileName(pattern.toStdString(), "photo.heic", ImagePixelSize{1280, 960}, 1,
                                                   "", ImageFileFormat::jpeg);
    return QStringLiteral("Example: ") + QString::fromStdString(name);
}

QString optionsTitle(int changedOptions) {
    // Zero and negative counts both give the bare title, so "Options (0)" never appears.
    if (changedOptions <= 0) return QStringLiteral("Options");
    return QStringLiteral("Options (") + QString::number(changedOptions) + QLatin1Char(')');
}

QString bytesLabel(std::int64_t bytes) { return QString::fromStdString(ImageBytes::label(bytes)); }

QString bytesChange(std::int64_t before, std::int64_t after) {
    return QString::fromStdString(ImageBytes::change(before, after));
}

QString pixelSize(ImagePixelSize size) { return QString::fromStdString(size.description()); }

// The order of the checks matters: an empty batch shows nothing in either mode, then a multi-image
// batch shows count and total and ignores the selection. A single-image batch with nothing
// selected also gives no value, even if count is above zero.
std::optional<QString> listDetail(bool allowsMultiple, std::size_t count, std::int64_t totalBytes,
                                  std::optional<std::int64_t> selectedBytes) {
    if (count == 0) return std::nullopt;
    if (allowsMultiple) return QString::number(count) + separator + bytesLabel(totalBytes);
    if (!selectedBytes) return std::nullopt;
    return bytesLabel(*selectedBytes);
}

std::optional<QString> listDetail(const ImageBatchState& batch) {
    const ImageBatchItem* selected = batch.selectedItem();
    return listDetail(batch.allowsMultiple(), batch.items().size(), batch.totalBytes(),
                      selected ? std::optional<std::int64_t>(selected->bytes) : std::nullopt);
}

QString addHelp(bool allowsMultiple) {
    return allowsMultiple ? QStringLiteral("Add Images… (Ctrl+O)") : QStringLiteral("Open Image… (Ctrl+O)");
}

QString addAccessibleName(bool allowsMultiple) {
    return allowsMultiple ? QStringLiteral("Add images") : QStringLiteral("Open image");
}

QString dropZoneAccessibleName(const QString& title, const QString& hint) { return title + QStringLiteral(". ") + hint; }

// Unset fields add no part, so no stray separator appears: size and format alone give one " · "
// between them. With nothing set the result is empty, which rowAccessibleName tests for.
QString rowDetail(const ImageBatchItem& item) {
    QStringList parts;
    if (item.size) parts << pixelSize(*item.size);
    if (item.format) parts << formatName(*item.format);
    if (item.note) parts << *item.note;
    if (item.error && !item.size) parts << *item.error;
    return parts.join(separator);
}

// A before-and-after change is given for exactly one output; with several, their number replaces
// the combined size.
QString rowSizeText(const ImageBatchItem& item, bool showsOutput) {
    if (!showsOutput || item.outputs.empty()) return bytesLabel(item.bytes);
    if (item.outputs.size() == 1) return bytesChange(item.bytes, item.outputBytes());
    return bytesLabel(item.bytes) + QStringLiteral(" → ") + QString::number(item.outputs.size()) +
           QStringLiteral(" files");
}

QString rowErrorAccessibleName(const QString& error) { return QStringLiteral("Error: ") + error; }

QString rowAccessibleName(const ImageBatchItem& item, bool showsOutput) {
    QStringList parts{item.name};
    if (const QString detail = rowDetail(item); !detail.isEmpty()) parts << detail;
    // Processing wins over an error, so a row that still carries an error while it is being worked
    // on is read as processing.
    if (item.working) parts << processing;
    else if (item.error) parts << rowErrorAccessibleName(*item.error);
    parts << rowSizeText(item, showsOutput);
    return parts.join(QStringLiteral(", "));
}

QString progressText(int done, int total) { return QString::number(done) + QLatin1Char('/') + QString::number(total); }

QString progressAccessibleName(int done, int total) {
    return QStringLiteral("Processing ") + QString::number(done) + QStringLiteral(" of ") + QString::number(total);
}

// Three outcomes, tested in order: every image failed, nothing was produced, or a status line. For
// images of 100, 200 and 300 KB where the first two give 50 and 100 KB and the third fails without
// output, before is 300 KB and after 150 KB, and the line reads "3 images", the change, then "1
// failed".
Summary summaryText(const std::vector<ImageBatchItem>& items, const std::optional<QString>& message) {
    std::vector<const ImageBatchItem*> failed;
    int outputs = 0;
    std::int64_t before = 0;
    std::int64_t after = 0;
    for (const ImageBatchItem& item : items) {
        if (item.error) failed.push_back(&item);
        outputs += static_cast<int>(item.outputs.size());
        // Images without output are left out of the input total; otherwise a failed file would
        // look like space saved.
        if (!item.outputs.empty()) before += item.bytes;
        after += item.outputBytes();
    }
    // The empty test keeps an empty list from passing as all failed, since 0 equals 0, and guards
    // front(). Just the first image's error is shown, and message is dropped.
    if (!failed.empty() && failed.size() == items.size()) return {std::nullopt, failed.front()->error};
    if (outputs < 1) return {message, std::nullopt};
    QString text = QString::number(items.size()) + (items.size() == 1 ? QStringLiteral(" image") : QStringLiteral(" images"));
    text += separator + bytesChange(before, after);
    if (!failed.empty()) text += separator + QString::number(failed.size()) + QStringLiteral(" failed");
    if (message) text += separator + *message;
    return {text, std::nullopt};
}

Summary summaryText(const ImageBatchState& batch) { return summaryText(batch.items(), batch.message()); }

}  // namespace tinkerdesk::ImagePackText
