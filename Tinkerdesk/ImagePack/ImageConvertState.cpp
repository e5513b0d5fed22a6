/*
 * Holds the converter's options and turns them into work for a batch. Each setter emits changed
 * only when the value really differs; a listener can then compare key() with the last one and
 * start a run with work(). The work carries a copy of the options, so the worker threads read
 * nothing from this object.
 */
#include "Tinkerdesk/ImagePack/ImageConvertState.h"

#include <cmath>

#include "Tinkerdesk/ImagePack/ImageConvertText.h"
#include "Tinkerdesk/ImagePack/ImageOutputFormat.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/Images/ImageResize.h"

namespace tinkerdesk {

ImageConvertState::ImageConvertState(QObject* parent) : QObject(parent), batch_(true) {}

ImageConvertState::ImageConvertState(LiveComputePool& pool, std::chrono::milliseconds wait, QObject* parent)
    : QObject(parent), batch_(true, pool, wait) {}

void ImageConvertState::setFormat(std::optional<ImageFileFormat> format) {
    if (!StateFields::assign(format_, format)) return;
    emit changed();
}

void ImageConvertState::setQuality(double quality) {
    // An equal value returns early, so writing the present quality back emits nothing and cannot
    // set off a signal loop.
    if (std::isnan(quality) || quality_ == quality) return;
    quality_ = quality;
    emit changed();
}

void ImageConvertState::setKeepMetadata(bool keep) {
    if (!StateFields::assign(keepMetadata_, keep)) return;
    emit changed();
}

void ImageConvertState::setPattern(const QString& pattern) {
    if (!StateFields::assign(pattern_, pattern)) return;
    emit changed();
}

bool ImageConvertState::showsQuality() const { return !format_ || ImageFileFormats::isLossy(*format_); }

// The batch revision is part of the key, so a change of revision makes a new key even when every
// option stayed the same. runSettings() leaves it out because converting an image does not depend
// on it.
ImageConvertState::Key ImageConvertState::key() const {
    return {batch_.revision(), format_, quality_, keepMetadata_, pattern_};
}

ImageConvertState::RunSettings ImageConvertState::runSettings() const {
    return {format_, quality_, keepMetadata_, pattern_};
}

// The settings are captured by value and the lambda does not capture this, so it can run after the
// options have changed.
ImageBatchWork ImageConvertState::work() const {
    return [settings = runSettings()](const ImageBatchInput& input, int index, const CancellationToken& token) {
        return convertItem(input, index, token, settings);
    };
}

// The steps run in order: open, decode, collect metadata, encode. A failure to open, decode or
// encode returns that step's error at once, with no partial output.
Expected<ImageBatchResult, ImagePackError> ImageConvertState::convertItem(const ImageBatchInput& input, int index,
                                                                          const CancellationToken& token,
                                                                          const RunSettings& settings) {
    // One image converts in one step, so the token is not consulted.
    (void)token;
    auto source = input.imageSource();
    if (!source) return Unexpected(source.error());
    const ImageFileFormat output = imageOutputFormat(settings.format, input.format);
    auto image = ImagePackCodec::decodeOrientedImage(*source);
    if (!image) return Unexpected(image.error());
    const ImageCarriedMetadata properties = ImagePackCodec::imageCarryProperties(*source, settings.keepMetadata);
    auto bytes = ImagePackCodec::encodeImage(*image, output, settings.quality, properties);
    if (!bytes) return Unexpected(bytes.error());
    // The size comes from the decoded, upright image, so the file name and the output describe the
    // pixels that were encoded.
    const ImagePixelSize size{image->width(), image->height()};
    ImagePackEncoded encoded{
        ImageNaming::fileName(settings.pattern.toStdString(), input.name.toStdString(), size, index, "", output),
        std::move(*bytes), size, output};
    ImageBatchResult result;
    result.outputs.push_back(std::move(encoded));
    // The frames are counted in the source, since the decoded image is a single frame.
    result.note = ImageConvertText::framesNote(ImagePackCodec::frameCount(*source));
    return result;
}

}  // namespace tinkerdesk

#include "moc_ImageConvertState.cpp"
