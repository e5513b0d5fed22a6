/*
 * Holds the placeholder's settings and turns them into a picture with its output bytes. Each field
 * setter copies the current spec, changes its part and goes through setSpec, which compares,
 * stores and emits changed. The render function is separate from that object: it works on the spec
 * and format it is given, touches no shared state here, and returns either a preview with data or
 * just an error.
 */
#include "Tinkerdesk/ImagePack/ImagePlaceholderState.h"

#include <utility>

namespace tinkerdesk {

ImagePlaceholderState::ImagePlaceholderState(QObject* parent) : QObject(parent) {}

// Storing an equal spec is silent, so a control that writes back the value it was just given can't
// start a loop of changed signals.
void ImagePlaceholderState::setSpec(ImagePlaceholderSpec spec) {
    if (spec == spec_) return;
    spec_ = std::move(spec);
    emit changed();
}

void ImagePlaceholderState::setWidth(std::int64_t width) {
    // The edit is made on a copy because setSpec compares against spec_. Changing spec_ directly
    // would make the two equal and lose the signal.
    ImagePlaceholderSpec spec = spec_;
    spec.width = width;
    setSpec(std::move(spec));
}

void ImagePlaceholderState::setHeight(std::int64_t height) {
    ImagePlaceholderSpec spec = spec_;
    spec.height = height;
    setSpec(std::move(spec));
}

void ImagePlaceholderState::setBackground(std::string background) {
    ImagePlaceholderSpec spec = spec_;
    spec.background = std::move(background);
    setSpec(std::move(spec));
}

void ImagePlaceholderState::setForeground(std::string foreground) {
    ImagePlaceholderSpec spec = spec_;
    spec.foreground = std::move(foreground);
    setSpec(std::move(spec));
}

void ImagePlaceholderState::setLabel(std::string label) {
    ImagePlaceholderSpec spec = spec_;
    spec.label = std::move(label);
    setSpec(std::move(spec));
}

void ImagePlaceholderState::setFontSize(double fontSize) {
    ImagePlaceholderSpec spec = spec_;
    spec.fontSize = fontSize;
    setSpec(std::move(spec));
}

// Both sides change in one step and emit changed at most once. Calling setWidth and then setHeight
// to go from 1200 × 630 to 800 × 600 would announce 800 × 630 in between.
void ImagePlaceholderState::applyPreset(std::int64_t width, std::int64_t height) {
    ImagePlaceholderSpec spec = spec_;
    spec.width = width;
    spec.height = height;
    setSpec(std::move(spec));
}

void ImagePlaceholderState::setFormat(ImagePlaceholderFormat format) {
    if (format == format_) return;
    format_ = format;
    emit changed();
}

namespace ImagePlaceholderRender {

namespace {

// Leaves preview and data unset, so a failure never carries a partial picture.
ImagePlaceholderResult failure(const ImagePackError& error) {
    ImagePlaceholderResult result;
    result.error = QString::fromStdString(error.message);
    return result;
}

QColor qColor(const RGBAColor& color) { return QColor::fromRgbF(color.red, color.green, color.blue, color.alpha); }

}  // namespace

// The layout feeds the bitmap, and the bitmap feeds the PNG and JPEG encoders. The bitmap is also
// drawn for SVG, as the preview, so a drawing failure ends an SVG render too.
ImagePlaceholderResult render(const ImagePlaceholderSpec& spec, ImagePlaceholderFormat format) {
    auto layout = ImagePlaceholder::layout(spec);
    if (!layout) return failure(layout.error());
    auto preview = ImagePackCodec::renderPlaceholder(*layout);
    if (!preview) return failure(preview.error());
    ImagePlaceholderResult result;
    switch (format) {
        case ImagePlaceholderFormat::png: {
            // An opaque placeholder is written without an alpha channel: a
            // quarter fewer bytes through the compressor, the same pixels.
            const QImage opaque = layout->background.alpha >= 1 && preview->hasAlphaChannel()
                                      ? preview->convertToFormat(QImage::Format_RGB32)
                                      : *preview;
            auto data = ImagePackCodec::encodeImage(opaque, ImageFileFormat::png, std::nullopt, {});
            if (!data) return failure(data.error());
            result.data = std::move(*data);
            break;
        }
        case ImagePlaceholderFormat::jpeg: {
            // A translucent background flattens onto its own colour, not white.
            auto data = ImagePackCodec::encodeImage(*preview, ImageFileFormat::jpeg, 0.9, {}, qColor(layout->background));
            if (!data) return failure(data.error());
            result.data = std::move(*data);
            break;
        }
        case ImagePlaceholderFormat::svg: {
            // The SVG text is made from the spec, not from the bitmap, so it stays a vector
            // picture; its characters are copied as bytes.
            auto text = ImagePlaceholder::svg(spec);
            if (!text) return failure(text.error());
            result.data = Bytes(text->begin(), text->end());
            break;
        }
    }
    // Moved out last, because the PNG and JPEG branches still read the bitmap.
    result.preview = ImagePackCGImage{std::move(*preview)};
    return result;
}

}  // namespace ImagePlaceholderRender

}  // namespace tinkerdesk

#include "moc_ImagePlaceholderState.cpp"
