/*
 * Turns the raster tool's values into the words on its screen. The functions keep no state, and
 * those that depend on a finished render return nothing until their input is there. Notes from the
 * inspection are split between two of them: trailingText() shows the first, statusText() counts
 * them from two on.
 */
#include "Tinkerdesk/ImagePack/ImageSVGRasterText.h"

#include <cmath>

#include "TinkerdeskKit/Images/ImageBytes.h"

namespace tinkerdesk::ImageSVGRasterText {

namespace {

// Passes the length along because a string_view need not end in a null character.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QString rawValue(ImageSVGBackground background) {
    switch (background) {
        case ImageSVGBackground::transparent: return QStringLiteral("Transparent");
        case ImageSVGBackground::white: return QStringLiteral("White");
        case ImageSVGBackground::custom: return QStringLiteral("Custom");
    }
    return {};
}

// Searches by rawValue(), so the two directions can't drift apart. The match is exact: "White" is
// found, "white" is not. A new background must also join the backgrounds array to be found.
std::optional<ImageSVGBackground> backgroundFromRawValue(const QString& raw) {
    for (ImageSVGBackground background : backgrounds)
        if (rawValue(background) == raw) return background;
    return std::nullopt;
}

// One half needs its own case, since llround(0.5) is 1 and would read "1×". Other scales are shown
// as the nearest whole number.
QString scaleLabel(double scale) {
    if (scale == 0.5) return QStringLiteral("0.5×");
    return QString::number(static_cast<qint64>(std::llround(scale))) + QStringLiteral("×");
}

QString backgroundLabel(ImageSVGBackground background, bool isJPEG) {
    if (background == ImageSVGBackground::transparent && isJPEG) return QStringLiteral("White (JPEG)");
    return rawValue(background);
}

QString modeTitle(ImageSVGSizeMode mode) { return qt(ImageSVGSizeModes::title(mode)); }

QString pixelsAccessibleLabel(ImageSVGSizeMode mode) { return modeTitle(mode) + QStringLiteral(" in pixels"); }

QString outputTitle(bool isJPEG) {
    return qt(ImageFileFormats::title(isJPEG ? ImageFileFormat::jpeg : ImageFileFormat::png));
}

QString formatSVGLength(double value) {
    // The finite and size checks come before the cast, which is undefined for a double outside the
    // integer's range. Thus 24.0 gives "24", and 24.5 or a value from 1e15 up takes the
    // two-decimal form.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::asprintf("%.2f", value);
}

std::optional<QString> outputDetail(std::optional<ImagePixelSize> size, std::optional<std::int64_t> bytes) {
    if (!size || !bytes) return std::nullopt;
    return QString::number(size->width) + QStringLiteral(" × ") + QString::number(size->height) + QStringLiteral(" · ") +
           qt(ImageBytes::label(*bytes));
}

std::optional<QString> statusText(const std::optional<QString>& message, const std::optional<ImageSVGInfo>& info,
                                  std::optional<ImagePixelSize> size, bool failed) {
    // A message wins over everything, even after a failed render; the size summary needs both info
    // and size.
    if (message) return message;
    if (!info || !size || failed) return std::nullopt;
    QString text = QStringLiteral("SVG ") + formatSVGLength(info->width) + QStringLiteral(" × ") +
                   formatSVGLength(info->height) + QStringLiteral(" → ") + QString::number(size->width) +
                   QStringLiteral(" × ") + QString::number(size->height) + QStringLiteral(" px");
    // A single note gets no count here because trailingText() already shows its full text.
    if (info->warnings.size() >= 2)
        text += QStringLiteral(" · ") + QString::number(info->warnings.size()) + QStringLiteral(" rendering notes");
    return text;
}

std::optional<QString> trailingText(const std::optional<ImageSVGInfo>& info) {
    // The empty check has to come first, as front() on an empty list is undefined.
    if (!info || info->warnings.empty()) return std::nullopt;
    return qt(info->warnings.front());
}

QString saveName(ImagePixelSize size, bool isJPEG) {
    return QStringLiteral("image-") + QString::number(size.width) + QLatin1Char('x') + QString::number(size.height) +
           QLatin1Char('.') + qt(ImageFileFormats::fileExtension(isJPEG ? ImageFileFormat::jpeg : ImageFileFormat::png));
}

QString saved(const QString& fileName) { return QStringLiteral("Saved ") + fileName + QLatin1Char('.'); }

}  // namespace tinkerdesk::ImageSVGRasterText
