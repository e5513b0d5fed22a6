/*
 * Holds the settings of a batch resize and turns them into work for a pool. The setters change a
 * field and emit changed, key() gathers what a run depends on, and work() wraps a copy of the
 * settings in a function that calls resizeItem for an image. resizeItem decodes the image, plans
 * its targets, has renderTarget draw each one and encodes the canvases. Both of these are static
 * and read no member, so edits made meanwhile do not reach them.
 */
#include "Tinkerdesk/ImagePack/ImageResizeState.h"

#include <algorithm>
#include <cmath>

#include <QColorSpace>
#include <QPainter>

#include "Tinkerdesk/ImagePack/ImageOutputFormat.h"
#include "Tinkerdesk/ImagePack/ImageResizeText.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

// Height, percent and source scale are filled in although the first mode is width: setMode changes
// nothing but the mode among the options, so a later mode starts from the values already here.
ImageResizeOptions ImageResizeState::initialOptions() {
    ImageResizeOptions options;
    options.mode = ImageResizeMode::width;
    options.width = 1280;
    options.height = 720;
    options.percent = 50.0;
    options.allowUpscale = false;
    options.sourceScale = 3;
    return options;
}

// pattern_ is built from options_.mode, which works because options_ is declared before it in the
// class. Members are initialised in declaration order, whatever this list says.
ImageResizeState::ImageResizeState(QObject* parent)
    : QObject(parent), batch_(true), pattern_(ImageResizeText::defaultPattern(options_.mode)) {}

ImageResizeState::ImageResizeState(LiveComputePool& pool, std::chrono::milliseconds wait, QObject* parent)
    : QObject(parent), batch_(true, pool, wait), pattern_(ImageResizeText::defaultPattern(options_.mode)) {}

void ImageResizeState::setOptions(const ImageResizeOptions& options) {
    ImageResizeOptions next = options;
    // The mode is put back before the comparison, so options that differ in nothing but the mode
    // count as unchanged and emit nothing.
    next.mode = options_.mode;
    if (next == options_) return;
    options_ = next;
    emit changed();
}

void ImageResizeState::setMode(ImageResizeMode mode) {
    if (options_.mode == mode) return;
    // Has to be asked before the mode changes, because defaultPattern() reads the current mode.
    // Going from width to the scale set turns "{name}-{w}x{h}" into "{name}{scale}", while an
    // edited "{name}-small" stays. The signal comes after both fields are set, so no listener sees
    // the new mode with the old default.
    const bool followsDefault = pattern_ == defaultPattern();
    options_.mode = mode;
    if (followsDefault) pattern_ = defaultPattern();
    emit changed();
}

void ImageResizeState::setFormat(std::optional<ImageFileFormat> format) {
    if (!StateFields::assign(format_, format)) return;
    emit changed();
}

void ImageResizeState::setQuality(double quality) {
    if (std::isnan(quality) || quality_ == quality) return;
    quality_ = quality;
    emit changed();
}

void ImageResizeState::setPattern(const QString& pattern) {
    if (!StateFields::assign(pattern_, pattern)) return;
    emit changed();
}

QString ImageResizeState::defaultPattern() const { return ImageResizeText::defaultPattern(options_.mode); }

// The fields are filled by position, so their order must follow the declaration of Key; the same
// holds for RunSettings below.
ImageResizeState::Key ImageResizeState::key() const { return {batch_.revision(), options_, format_, quality_, pattern_}; }

ImageResizeState::RunSettings ImageResizeState::runSettings() const { return {options_, format_, quality_, pattern_}; }

ImageBatchWork ImageResizeState::work() const {
    // The settings are copied when the function is made, and this is not captured, so the function
    // does not depend on the state object living on.
    return [settings = runSettings()](const ImageBatchInput& input, int index, const CancellationToken& token) {
        return resizeItem(input, index, token, settings);
    };
}

Expected<QImage, ImagePackError> ImageResizeState::renderTarget(const QImage& image, const ImageResizeTarget& target) {
    const std::int64_t canvasW = target.size.width, canvasH = target.size.height;
    const ImagePackError noMemory("Not enough memory for a " + target.size.description() + " image.");
    const ImageRect& draw = target.drawRect;
    // Written as "not greater than 0" so that a not-a-number size is refused too; it would slip
    // through a test for "0 or less". The sizes are divisors further down.
    if (image.isNull() || !(draw.width > 0) || !(draw.height > 0)) return Unexpected(ImagePackError("Resizing failed."));
    // The part of the canvas the picture covers, and the part of the
    // picture that lands there: only that part is scaled, so a fill's crop
    // never scales pixels that are then thrown away.
    const double left = std::max(0.0, draw.x), top = std::max(0.0, draw.y);
    const double right = std::min(static_cast<double>(canvasW), draw.x + draw.width);
    const double bottom = std::min(static_cast<double>(canvasH), draw.y + draw.height);
    // A picture lying wholly outside the canvas gives an empty canvas, not an error.
    if (!(right > left) || !(bottom > top)) return ImagePackCodec::makeBitmapContext(canvasW, canvasH);
    // Picture pixels per canvas pixel. A 4000 × 3000 picture filling 1000 × 1000 is drawn 1333.33
    // wide from x = -166.67, so perX is 3 and the visible columns run from 166.67 × 3 = 500 up to
    // 1166.67 × 3 = 3500.
    const double perX = image.width() / draw.width, perY = image.height() / draw.height;
    // QRect takes its second corner as inclusive, hence the -1: columns 500 to 3499 are 3000
    // pixels. Rounding can push an edge past the picture, which the intersection cuts back.
    const QRect from = QRect(QPoint(static_cast<int>(std::lround((left - draw.x) * perX)),
                                    static_cast<int>(std::lround((top - draw.y) * perY))),
                             QPoint(static_cast<int>(std::lround((right - draw.x) * perX)) - 1,
                                    static_cast<int>(std::lround((bottom - draw.y) * perY)) - 1))
                           .intersected(image.rect());
    // Both edges of a very thin strip can round to the same pixel, leaving nothing to scale.
    if (from.isEmpty()) return ImagePackCodec::makeBitmapContext(canvasW, canvasH);
    const QRect to(QPoint(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top))),
                   QPoint(static_cast<int>(std::lround(right)) - 1, static_cast<int>(std::lround(bottom)) - 1));
    // When the whole picture is visible the QImage is shared, which copies no pixels.
    const QImage part = from == image.rect() ? image : image.copy(from);
    if (part.isNull()) return Unexpected(noMemory);
    QImage scaled = ImagePackCodec::scaledHighQuality(part, to.width(), to.height());
    if (scaled.isNull()) return Unexpected(noMemory);
    // The scaled part already is the canvas, so the second image and the drawing are spared.
    if (to == QRect(0, 0, static_cast<int>(canvasW), static_cast<int>(canvasH))) return scaled;
    // The picture leaves part of the canvas uncovered (rounding at a fill's
    // edge): draw it onto a transparent canvas of the target's size.
    auto canvas = ImagePackCodec::makeBitmapContext(canvasW, canvasH);
    if (!canvas) return canvas;
    // QPainter converts no colours, so the canvas takes over the picture's colour space; otherwise
    // the same pixel values would stand for other colours.
    if (scaled.colorSpace().isValid()) canvas->setColorSpace(scaled.colorSpace());
    QPainter painter(&*canvas);
    painter.drawImage(to.topLeft(), scaled);
    // The painter must let go of the image before it is moved out by the return.
    painter.end();
    return canvas;
}

Expected<ImageBatchResult, ImagePackError> ImageResizeState::resizeItem(const ImageBatchInput& input, int index,
                                                                        const CancellationToken& token,
                                                                        const RunSettings& settings) {
    auto source = input.imageSource();
    if (!source) return Unexpected(source.error());
    auto image = ImagePackCodec::decodeOrientedImage(*source);
    if (!image) return Unexpected(image.error());
    const ImageFileFormat output = imageOutputFormat(settings.format, input.format);
    // The targets are planned from the decoded, upright size, so a photo stored sideways as 4000 ×
    // 3000 is planned as 3000 × 4000.
    auto targets = ImageResizer::targets({image->width(), image->height()}, settings.options);
    if (!targets) return Unexpected(targets.error());
    // The resizer has no switch to strip: the metadata always travels, upright.
    const ImageCarriedMetadata properties = ImagePackCodec::imageCarryProperties(*source, true);
    const std::string pattern = settings.pattern.toStdString();
    const std::string name = input.name.toStdString();
    ImageBatchResult result;
    for (const ImageResizeTarget& target : *targets) {
        // Cancelling or failing at one target returns an error for the whole image, and the
        // outputs already encoded are dropped with result.
        if (token.isCancelled()) return Unexpected(ImagePackError(ImageBatchText::cancelled.toStdString()));
        auto canvas = renderTarget(*image, target);
        if (!canvas) return Unexpected(canvas.error());
        auto bytes = ImagePackCodec::encodeImage(*canvas, output, settings.quality, properties);
        if (!bytes) return Unexpected(bytes.error());
        result.outputs.push_back({ImageNaming::fileName(pattern, name, target.size, index, target.scaleSuffix(), output),
                                  std::move(*bytes), target.size, output});
    }
    // Made after the loop, since the note is worded from the full list of outputs.
    result.note = ImageResizeText::outputsNote(result.outputs);
    return result;
}

}  // namespace tinkerdesk

#include "moc_ImageResizeState.cpp"
