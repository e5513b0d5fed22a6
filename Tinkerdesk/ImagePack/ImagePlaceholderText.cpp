/*
 * Supplies the placeholder tool's wording from sizes, formats and byte counts, holding no state.
 * Format names and byte sizes come from shared helpers, so the preview detail, the status line and
 * the copy message agree in style.
 */
#include "Tinkerdesk/ImagePack/ImagePlaceholderText.h"

#include "TinkerdeskKit/Images/ImageBytes.h"
#include "TinkerdeskKit/Images/ImageFormat.h"

namespace tinkerdesk::ImagePlaceholderText {

namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QString presetTitle(const Preset& preset) {
    return QString::fromUtf8(preset.label) + QStringLiteral(" — ") + QString::number(preset.width) +
           QStringLiteral(" × ") + QString::number(preset.height);
}

// Zero or less stands for automatic sizing. The 'g' format drops trailing zeros, so 24.0 reads "24
// pt" and 24.5 reads "24.5 pt".
QString fontSizeLabel(double size) {
    if (size <= 0) return QStringLiteral("Auto");
    return QString::number(size, 'g', 6) + QStringLiteral(" pt");
}

QString fieldAccessibleLabel(const QString& title) { return title + QStringLiteral(" in pixels"); }

QString formatTitle(ImagePlaceholderFormat format) { return qt(ImagePlaceholderFormats::title(format)); }

// No byte count means there is no output to describe; a count of zero would still get a label.
std::optional<QString> previewDetail(ImagePlaceholderFormat format, std::optional<std::int64_t> bytes) {
    if (!bytes) return std::nullopt;
    return formatTitle(format) + QStringLiteral(" · ") + qt(ImageBytes::label(*bytes));
}

std::optional<QString> statusText(const std::optional<QString>& error, const std::optional<QString>& message,
                                  std::int64_t width, std::int64_t height, ImagePlaceholderFormat format) {
    // An error leaves this text empty, even when there is a message. Without either, the size and
    // format are shown.
    if (error) return std::nullopt;
    if (message) return message;
    return QString::number(width) + QStringLiteral(" × ") + QString::number(height) + QLatin1Char(' ') +
           formatTitle(format);
}

QString copiedDataURI(std::int64_t bytes) {
    // Base64 writes 4 characters for every 3 bytes. Multiplying first loses less to whole-number
    // division: 100 bytes gives 400 / 3 = 133, where dividing first would give 132. The figure is
    // an estimate that leaves out padding and the URI's prefix.
    return QStringLiteral("Copied data URI (") + qt(ImageBytes::label(bytes * 4 / 3)) + QStringLiteral(").");
}

QString saved(const QString& fileName) { return QStringLiteral("Saved ") + fileName + QLatin1Char('.'); }

QString labelPrompt(std::int64_t width, std::int64_t height) { return qt(ImagePlaceholder::defaultLabel(width, height)); }

}  // namespace tinkerdesk::ImagePlaceholderText
