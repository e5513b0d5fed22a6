/*
 * Keeps the palette tool's results and computes a palette from an image. computePalette works on
 * its arguments alone and touches no state object, which lets it run on a worker; its result is
 * then given to applyResult on the GUI thread. The setters emit changed() just when a value
 * differs, while clearResult and applyResult emit on each call.
 */
#include "Tinkerdesk/ImagePack/ImagePaletteState.h"

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/ImagePack/ImagePaletteText.h"

namespace tinkerdesk {

ImagePaletteState::ImagePaletteState(QObject* parent) : QObject(parent), batch_(false) {}

void ImagePaletteState::setCount(int count) {
    // Clamped before the comparison, so asking for 20 while at 16 emits nothing.
    count = std::clamp(count, ImagePalette::minCount, ImagePalette::maxCount);
    if (count == count_) return;
    count_ = count;
    emit changed();
}

// With no selection the id is empty but the count still takes part, so two such keys differ when
// their counts do.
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
    // Written directly instead of through setWorking, so listeners get one signal after all fields
    // are reset. The count and the copied text stay.
    working_ = false;
    emit changed();
}

void ImagePaletteState::applyResult(Expected<ImagePaletteResult, ImagePackError> result) {
    working_ = false;
    if (result) {
        colors_ = std::move(result->colors);
        // A successful run without a preview replaces the old one with nothing, so the picture
        // never belongs to an earlier image than the colours.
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
    // The decode above doesn't get the token, so a cancel during it takes effect here.
    // Cancellation comes back as an ordinary error; passed to applyResult, it would clear the
    // colours.
    if (token.isCancelled()) return Unexpected(ImagePackError(std::string(ImagePalette::cancelledMessage)));
    // The sampling image comes from the preview when there is one: a second
    // decode of a 12-megapixel photo would cost as much as the first.
    std::optional<QImage> sample;
    if (result.preview && !result.preview->image.isNull()) {
        const QImage& preview = result.preview->image;
        const int longer = std::max(preview.width(), preview.height());
        if (longer <= ImagePaletteState::samplePixels) {
            sample = preview;
        } else {
            // An 800 × 600 preview gives a factor of 0.32 and a 256 × 192 sample. The lower bound
            // of 1 matters for thin strips: 800 × 1 would otherwise round to a height of 0.
            const double factor = double(ImagePaletteState::samplePixels) / longer;
            sample = ImagePackCodec::scaledHighQuality(preview, std::max(1, int(std::lround(preview.width() * factor))),
                                                       std::max(1, int(std::lround(preview.height() * factor))));
        }
    } else {
        sample = ImagePackCodec::makeThumbnail(*source, ImagePaletteState::samplePixels);
    }
    if (!sample || sample->isNull()) return Unexpected(ImagePackError("The image couldn't be decoded."));
    const int width = sample->width();
    const int height = sample->height();
    auto pixels = ImagePackCodec::rgbaPixels(*sample, width, height, false);
    if (!pixels) return Unexpected(pixels.error());
    // Width and height must be those the pixel buffer was made with. The token goes in as well, so
    // the clustering can be cancelled.
    auto colors = ImagePalette::extract(*pixels, width, height, count, true, ImagePaletteState::iterations, &token);
    if (!colors) return Unexpected(colors.error());
    result.colors = std::move(*colors);
    return result;
}

}  // namespace tinkerdesk

#include "moc_ImagePaletteState.cpp"
