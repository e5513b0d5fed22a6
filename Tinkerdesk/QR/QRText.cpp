/*
 * Builds the generator's wording from plain values and keeps no state. Kit strings become QStrings
 * through LiveUTF8, and the longer texts are put together from the shorter ones: the status line
 * from byteCount, the swatch description from colorText.
 */
#include "Tinkerdesk/QR/QRText.h"

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/QR/QRState.h"

namespace tinkerdesk::QRText {

using LiveUTF8::qt;

QString levelTitle(QRCorrectionLevel level) { return qt(title(level)); }

QString sizeItem(int pixels) { return QString::number(pixels) + QStringLiteral(" px"); }

QString byteCount(std::int64_t bytes, QRCorrectionLevel level) {
    return QString::number(bytes) + QStringLiteral(" / ") + QString::number(maxBytes(level)) + QStringLiteral(" bytes");
}

StatusLineValues statusValues(const QString& input, QRCorrectionLevel level, const QROutput& output) {
    return statusValues(input, LiveUTF8::utf8Size(input), level, output);
}

StatusLineValues statusValues(const QString& input, std::size_t bytes, QRCorrectionLevel level, const QROutput& output) {
    StatusLineValues values;
    // An output may still be the one for a text since cleared, so its error is dropped once the
    // text is empty.
    if (!input.isEmpty()) values.errorText = output.error;
    values.trailing = byteCount(static_cast<std::int64_t>(bytes), level);
    return values;
}

QString colorText(const QColor& color) {
    if (!color.isValid()) return QStringLiteral("None");
    const QColor rgb = color.toRgb();
    const QString hex = rgb.name(QColor::HexRgb).toUpper();
    if (rgb.alpha() == 255) return hex;
    // Never "100%" for a colour that is not quite opaque.
    const auto percent = std::min(99, static_cast<int>(std::lround(rgb.alphaF() * 100)));
    // Alpha 128 is 50.2 % and reads 50; alpha 254 is 99.6 %, which would round to 100 and is held
    // at 99.
    return hex + QStringLiteral(", ") + QString::number(percent) + QStringLiteral("% opacity");
}

QString swatchDescription(const QString& label, const QColor& color) {
    return label + QStringLiteral(": ") + colorText(color);
}

QString suggestedFileName(const QString& input) { return qt(QRCodeTool::suggestedFileName(LiveUTF8::utf8(input))); }

}  // namespace tinkerdesk::QRText
