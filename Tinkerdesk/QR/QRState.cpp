/*
 * Holds a QR code's text, correction level, colours and export size, and turns them into a preview
 * or an export image. A setter emits changed() only when StateFields::assign returns true.
 * inputs() copies what a preview needs into a snapshot, compute() works from that snapshot alone,
 * and setOutput() stores a result and emits outputChanged(). exportImage() bypasses that path and
 * renders the current fields at the export size.
 */
#include "Tinkerdesk/QR/QRState.h"

#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/QR/QRText.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/Platform/ImageLayer/QRCodeImage.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

QRColor QRColor::from(const QColor& color, QRColor fallback) {
    if (!color.isValid()) return fallback;
    const QColor rgb = color.toRgb();
    if (!rgb.isValid()) return fallback;
    return {rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}

QColor QRColor::qColor() const { return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha)); }

void QRState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    // Updated before the signal, so a directly connected slot finds the count for the new text.
    inputBytes_ = LiveUTF8::sizeMeasure(input_);
    emit changed();
}

void QRState::setLevel(QRCorrectionLevel level) {
    if (!StateFields::assign(level_, level)) return;
    emit changed();
}

void QRState::setExportSize(int size) {
    if (!StateFields::assign(exportSize_, size)) return;
    emit changed();
}

void QRState::setForeground(const QColor& color) {
    if (!StateFields::assign(foreground_, color)) return;
    emit changed();
}

void QRState::setBackground(const QColor& color) {
    if (!StateFields::assign(background_, color)) return;
    emit changed();
}

void QRState::setOutput(QROutput output) {
    // Only the newest text's run publishes: its count is the text's.
    if (output.bytes) inputBytes_ = *output.bytes;
    // The move comes last because the byte count above is read from output.
    replaceHeld(output_, std::move(output));
    emit outputChanged();
}

QRState::Inputs QRState::inputs() const {
    // An invalid colour falls back here, to black for the foreground and white for the background.
    return {input_, level_, QRColor::from(foreground_, qrOpaqueBlack), QRColor::from(background_, qrOpaqueWhite)};
}


QImage QRState::renderImage(const QByteArray& message, QRCorrectionLevel level, int targetPixels,
                            const QRColor& foreground, const QRColor& background) {
    const ByteView bytes(reinterpret_cast<const Byte*>(message.constData()), static_cast<std::size_t>(message.size()));
    return QRCodeImage::render(bytes, level, targetPixels, foreground.qColor(), background.qColor());
}

QROutput QRState::compute(const Inputs& inputs) {
    // An empty text gives no image, error or byte count, so setOutput() leaves inputBytes_ as
    // setInput() set it.
    if (inputs.input.isEmpty()) return {};
    const QByteArray utf8 = inputs.input.toUtf8();
    const auto payload = QRCodeTool::payload(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                                             inputs.level);
    // Counts UTF-8 bytes, not characters: "é" gives 2. Failed runs carry the count too.
    const std::size_t bytes = std::size_t(utf8.size());
    if (!payload) return {std::nullopt, LiveUTF8::qt(payload.error().errorDescription()), bytes};
    QImage image = renderImage(utf8, inputs.level, previewPixels, inputs.foreground, inputs.background);
    if (image.isNull()) return {std::nullopt, QRText::renderFailed, bytes};
    return {QRPreviewImage{std::make_shared<const QImage>(std::move(image))}, std::nullopt, bytes};
}

std::optional<QImage> QRState::exportImage() const {
    const QByteArray utf8 = input_.toUtf8();
    // Payload and render failures both end as nullopt; unlike compute(), no error text is passed
    // on.
    if (!QRCodeTool::payload(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), level_))
        return std::nullopt;
    const Inputs snapshot = inputs();
    QImage image = renderImage(utf8, level_, exportSize_, snapshot.foreground, snapshot.background);
    if (image.isNull()) return std::nullopt;
    return image;
}

}  // namespace tinkerdesk

#include "moc_QRState.cpp"
