#include "Tinkerdesk/ImagePack/ImagePaletteState.h"

#include <algorithm>

#include "Tinkerdesk/ImagePack/ImagePaletteText.h"

namespace tinkerdesk {

ImagePaletteState::ImagePaletteState(QObject* parent) : QObject(parent), batch_(false) {}

void ImagePaletteState::setCount(int count) {
    count = std::clamp(count, ImagePalette::minCount, ImagePalette::maxCount);
    if (count == count_) return;
    count_ = count;
    emit changed();
}

ImagePaletteState::Key ImagePaletteState::key() const {
    const ImageBatchItem* item = batch_.selectedItem();
    return Key{item ? std::optional<QUuid>(item->id) : std::nullopt, count_};
}

std::optional<QString> ImagePaletteState::statusText() const { return ImagePaletteText::statusText(copied_, colors_); }

void ImagePaletteState::setCopied(std::optional<QString> copied) {
    if (copied == copied_) return;
    copied_ = std::move(copied);
    emit changed();
}

void ImagePaletteState::setWorking(bool working) {
    if (working == working_) return;
    working_ = working;
    emit changed();
}

void ImagePaletteState::clearResult() {
    colors_.clear();
    preview_.reset();
    error_.reset();
    working_ = false;
    emit changed();
}

void ImagePaletteState::applyResult(Expected<ImagePaletteResult, ImagePackError> result) {
    working_ = false;
    if (result) {
        colors_ = std::move(result->colors);
        preview_ = std::move(result->preview);
        error_.reset();
    } else {
        // The preview of the last good run stays beside the error.
        colors_.clear();
        error_ = QString::fromStdString(result.error().message);
    }
    emit changed();
}

Expected<ImagePaletteResult, ImagePackError> computePalette(const ImageBatchInput& input, int count,
                                                            const CancellationToken& token) {
    auto source = input.imageSource();
    if (!source) return Unexpected(source.error());
    ImagePaletteResult result;
    if (auto preview = ImagePackCodec::makeThumbnail(*source, ImagePaletteState::previewPixels))
        result.preview = ImagePackCGImage{std::move(*preview)};
    if (token.isCancelled()) return Unexpected(ImagePackError(std::string(ImagePalette::cancelledMessage)));
    const std::optional<QImage> sample = ImagePackCodec::makeThumbnail(*source, ImagePaletteState::samplePixels);
    if (!sample || sample->isNull()) return Unexpected(ImagePackError("The image couldn't be decoded."));
    const int width = sample->width();
    const int height = sample->height();
    auto pixels = ImagePackCodec::rgbaPixels(*sample, width, height, false);
    if (!pixels) return Unexpected(pixels.error());
    auto colors = ImagePalette::extract(*pixels, width, height, count, true, ImagePaletteState::iterations, &token);
    if (!colors) return Unexpected(colors.error());
    result.colors = std::move(*colors);
    return result;
}

}  // namespace tinkerdesk
