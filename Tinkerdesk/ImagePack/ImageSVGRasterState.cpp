/*
 * Holds the options for drawing an SVG as a bitmap and performs one such drawing. Each setter
 * signals changed() only for a new value, so setting the same value twice causes no second round
 * of updates. The render function takes plain values instead of the options object, which lets it
 * run away from the object's thread; effectiveBackground() supplies the colour in the form it
 * expects.
 */
#include "Tinkerdesk/ImagePack/ImageSVGRasterState.h"

#include <utility>

#include "TinkerdeskKit/Color/ColorTool.h"

namespace tinkerdesk {

ImageSVGRasterOptions::ImageSVGRasterOptions(QObject* parent) : QObject(parent) {}

void ImageSVGRasterOptions::setSizeMode(ImageSVGSizeMode mode) {
    if (mode == sizeMode_) return;
    sizeMode_ = mode;
    emit changed();
}

void ImageSVGRasterOptions::setScale(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    emit changed();
}

void ImageSVGRasterOptions::setPixels(std::int64_t pixels) {
    if (pixels == pixels_) return;
    pixels_ = pixels;
    emit changed();
}

void ImageSVGRasterOptions::setFormat(ImagePlaceholderFormat format) {
    if (format == format_) return;
    format_ = format;
    emit changed();
}

void ImageSVGRasterOptions::setBackground(ImageSVGBackground background) {
    if (background == background_) return;
    background_ = background;
    emit changed();
}

void ImageSVGRasterOptions::setCustomColor(const QString& color) {
    if (color == customColor_) return;
    customColor_ = color;
    emit changed();
}

// Text that ColorTool can't parse, for example while a colour is half typed, gives opaque white.
// Nothing is returned only for transparent with a format other than JPEG.
std::optional<RGBAColor> ImageSVGRasterOptions::effectiveBackground() const {
    const RGBAColor white(1, 1, 1, 1);
    switch (background_) {
        case ImageSVGBackground::transparent: return isJPEG() ? std::optional<RGBAColor>(white) : std::nullopt;
        case ImageSVGBackground::white: return white;
        case ImageSVGBackground::custom: {
            auto parsed = ColorTool::parse(customColor_.toStdString());
            return parsed ? *parsed : white;
        }
    }
    return std::nullopt;
}

namespace ImageSVGRasterRender {

// Works in steps that each need the one before: inspect, size, draw, encode. The first failure
// ends it.
ImageSVGRasterResult render(std::string_view markup, ImageSVGSizeMode mode, double scale, std::int64_t pixels,
                            bool isJPEG, std::optional<RGBAColor> background) {
    ImageSVGRasterResult result;
    // Moves the result out, so the caller must return at once and not use result again. Whatever
    // was stored before the failure goes along.
    auto fail = [&result](const ImagePackError& error) {
        result.error = QString::fromStdString(error.message);
        return std::move(result);
    };
    auto info = ImageSVGRaster::inspect(markup);
    if (!info) return fail(info.error());
    // Stored before the size is worked out, so a bad scale or pixel count still reports the SVG's
    // own details beside the error.
    result.info = *info;
    auto size = ImageSVGRaster::outputSize(*info, mode, scale, pixels);
    if (!size) return fail(size.error());
    std::optional<QColor> fill;
    if (background) fill = QColor::fromRgbF(background->red, background->green, background->blue, background->alpha);
    // outputSize keeps each side within 16384, so the sides fit an int.
    auto image = ImagePackCodec::renderSVG(markup, static_cast<int>(size->width), static_cast<int>(size->height), fill);
    if (!image) return fail(image.error());
    auto data = ImagePackCodec::encodeImage(*image, isJPEG ? ImageFileFormat::jpeg : ImageFileFormat::png, 0.92, {});
    if (!data) return fail(data.error());
    // Image, data and size are set together after the last step that can fail; if one is present,
    // all are, and there is no error.
    result.image = ImagePackCGImage{std::move(*image)};
    result.data = std::move(*data);
    result.size = *size;
    return result;
}

}  // namespace ImageSVGRasterRender

}  // namespace tinkerdesk

#include "moc_ImageSVGRasterState.cpp"
