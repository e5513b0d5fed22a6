/*
 * Composes the compressor's wording from plain values, without state or widgets. The notes and the
 * lossless error come from compressItem's work, while the rest serve the options title, previews
 * and split view.
 */
#include "Tinkerdesk/ImagePack/ImageCompressText.h"

#include <algorithm>
#include <cmath>

#include "TinkerdeskKit/Images/ImageBytes.h"

namespace tinkerdesk::ImageCompressText {

QString optionsTitle(int changedOptions) {
    if (changedOptions <= 0) return QStringLiteral("Options");
    return QStringLiteral("Options (%1)").arg(changedOptions);
}

int changedOptionCount(bool formatChosen, bool keepMetadata) { return (formatChosen ? 1 : 0) + (keepMetadata ? 1 : 0); }

int wholePercent(double quality) {
    // Converting NaN or infinity to int is undefined, so they read as 0. Otherwise 0.625 becomes
    // 62.5 and rounds to 63.
    if (!std::isfinite(quality)) return 0;
    return static_cast<int>(std::round(quality * 100.0));
}

QString qualityNote(double quality, ImageFileFormat format) {
    if (!ImageFileFormats::isLossy(format)) return lossless;
    return QStringLiteral("quality %1%").arg(wholePercent(quality));
}

QString cantReachNote(std::int64_t targetBytes) {
    // The 5% is fixed text that matches ImageCompressState::minQuality (0.05); change the two
    // together.
    return QStringLiteral("can't reach %1 \u2014 smallest at 5%").arg(QString::fromStdString(ImageBytes::label(targetBytes)));
}

QString losslessTargetError(ImageFileFormat format, bool canWriteWebP) {
    return QString::fromUtf8(ImageFileFormats::title(format).data(),
                             static_cast<qsizetype>(ImageFileFormats::title(format).size())) +
           QStringLiteral(" is lossless: pick JPEG, HEIC") + (canWriteWebP ? QStringLiteral(" or WebP") : QString()) +
           QStringLiteral(" in Options to reach a target size.");
}

QString previewAccessibleName(const QString& title) { return title + QStringLiteral(" preview"); }

QString splitAccessibleValue(double split) {
    // std::clamp would pass NaN on to the int conversion below.
    if (!std::isfinite(split)) split = 0;
    // A split reached by steps of 0.1 is a hair off its decimal (0.7999…);
    // the tolerance keeps it from reading one percent low.
    const double percent = std::floor(std::clamp(split, 0.0, 1.0) * 100.0 + 1e-6);
    return QStringLiteral("%1 percent original").arg(static_cast<int>(percent));
}

}  // namespace tinkerdesk::ImageCompressText
