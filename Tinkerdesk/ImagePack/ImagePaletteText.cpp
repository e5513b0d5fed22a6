/*
 * Builds the palette screen's strings from plain values, with no state of its own, so the same
 * input gives the same text. Functions that may have nothing to show return an empty optional,
 * which lets the caller leave that part out. File names are made in two steps: baseName reduces
 * the image's name to a stem, then textFileName or colorListFileName adds the ending.
 */
#include "Tinkerdesk/ImagePack/ImagePaletteText.h"

#include "TinkerdeskKit/Images/ImageResize.h"

namespace tinkerdesk::ImagePaletteText {

namespace {

// Passes the length along because a string_view need not end in a null byte.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QString countLabel(int count) { return QString::number(count) + QStringLiteral(" Colours"); }

std::optional<QString> paneDetail(std::size_t colors) {
    if (colors == 0) return std::nullopt;
    return QString::number(colors) + QStringLiteral(" colours");
}

QString emptyTitle(bool hasItems, bool working) {
    if (!hasItems) return QStringLiteral("Colours appear here");
    return working ? QStringLiteral("Extracting…") : QStringLiteral("No colours");
}

QString exportItemTitle(ImagePaletteFormat format) {
    return qt(ImagePaletteFormats::title(format)) + QStringLiteral("…");
}

// A copied value takes precedence over the palette summary. The emptiness check has to come before
// front(), which is undefined on an empty vector; "top" is simply the first colour, so the text
// relies on the palette's order.
std::optional<QString> statusText(const std::optional<QString>& copied, const std::vector<ImagePaletteColor>& colors) {
    if (copied) return QStringLiteral("Copied ") + *copied;
    if (colors.empty()) return std::nullopt;
    const ImagePaletteColor& top = colors.front();
    return QString::number(colors.size()) + QStringLiteral(" colours · top ") + qt(top.hex()) + QLatin1Char(' ') +
           qt(top.percentLabel());
}

std::optional<QString> errorText(const std::optional<QString>& error, bool hasItems,
                                 const std::optional<QString>& batchMessage) {
    if (error) return error;
    if (!hasItems) return batchMessage;
    return std::nullopt;
}

std::optional<QString> trailingText(std::size_t colors) {
    if (colors == 0) return std::nullopt;
    return copyHint;
}

QString rowAccessibleLabel(const ImagePaletteColor& color) {
    return qt(color.hex()) + QStringLiteral(", ") + qt(color.percentLabel());
}

QString copyValueHelp(const QString& value) { return QStringLiteral("Copy ") + value; }

QString baseName(const std::optional<QString>& itemName) {
    // The UTF-8 bytes need a named local: the view passed to stem points into them.
    const QByteArray name = itemName.value_or(QStringLiteral("image")).toUtf8();
    return qt(ImageNaming::stem(std::string_view(name.constData(), static_cast<std::size_t>(name.size()))));
}

QString textFileName(const QString& base, ImagePaletteFormat format) {
    return base + QStringLiteral("-palette.") + qt(ImagePaletteFormats::rawValue(format));
}

QString colorListFileName(const QString& base) { return base + QStringLiteral(".clr"); }

QString colorListKey(int position, const ImagePaletteColor& color) {
    return QString::number(position) + QLatin1Char(' ') + qt(color.hex());
}

}  // namespace tinkerdesk::ImagePaletteText
