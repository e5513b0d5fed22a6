/*
 * Holds the compressor's options and turns them into batch runs. The setters store an option and
 * announce it with changed(), which also passes on the batch's own changes; key() sums up what a
 * run depends on, so that a listener can tell when to call startRun(). That call freezes the
 * options into a RunSettings copy and hands the batch a function that runs compressItem for an
 * image. compressItem is static and works only from its arguments, so it shares no state with the
 * GUI thread's object.
 */
#include "Tinkerdesk/ImagePack/ImageCompressState.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Tinkerdesk/ImagePack/ImageCompressText.h"
#include "Tinkerdesk/ImagePack/ImageOutputFormat.h"
#include "Tinkerdesk/ImagePack/ImagePackMetadata.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/Images/ImageBytes.h"
#include "TinkerdeskKit/Images/ImageQualitySearch.h"
#include "TinkerdeskKit/Images/ImageResize.h"

namespace tinkerdesk {

namespace {

// The formats whose metadata the layer rewrites without touching the
// encoded pixels; HEIC has no such rewrite.
bool rewritesLosslessly(ImageFileFormat format) {
    return format == ImageFileFormat::jpeg || format == ImageFileFormat::png || format == ImageFileFormat::tiff ||
           format == ImageFileFormat::webp;
}

// The original's bytes as they may leave the computer: with metadata kept,
// unchanged; without, its EXIF, IPTC and XMP stripped in place (orientation
// and colour profile stay). Nothing when the original can't be shipped
// without its metadata, so the caller keeps the re-encoded output.
std::optional<Bytes> shippableOriginal(const ImageSource& source, bool keepMetadata) {
    // Without the bytes in memory there is nothing to ship, and the caller stays with its
    // re-encoded output.
    if (!source.bytes) return std::nullopt;
    if (keepMetadata) return *source.bytes;
    const ImageMetadataStripPlan plan =
        ImageMetadataStrip::plan(ImageMetadataStripMode::all, ImagePackMetadata::readImageProperties(source),
                                 ImagePackMetadata::readXMPTags(source));
    // Tested before the format: an original with nothing to strip can go out unchanged even as
    // HEIC, which the next line would refuse.
    if (plan.isNoOp()) return *source.bytes;
    if (!rewritesLosslessly(source.format)) return std::nullopt;
    auto stripped = ImagePackMetadata::writeStrippedCopy(source, plan, ImageMetadataStripMode::all);
    // A failed strip must not fall back to the untouched bytes, as they still carry the metadata
    // the user asked to remove.
    if (!stripped) return std::nullopt;
    return std::move(*stripped);
}

}  // namespace

ImageCompressState::ImageCompressState(QObject* parent)
    : QObject(parent), batch_(new ImageBatchState(true, this)) {
    connect(batch_, &ImageBatchState::changed, this, &ImageCompressState::changed);
}

ImageCompressState::ImageCompressState(LiveComputePool& pool, std::chrono::milliseconds wait, QObject* parent)
    : QObject(parent), batch_(new ImageBatchState(true, pool, wait, this)) {
    connect(batch_, &ImageBatchState::changed, this, &ImageCompressState::changed);
}

void ImageCompressState::setMode(Mode mode) {
    if (!StateFields::assign(mode_, mode)) return;
    emit changed();
}

void ImageCompressState::setQuality(double quality) {
    // std::clamp lets NaN through, so non-finite values are turned away first. The clamp comes
    // before the assignment, so the stored value is always in range: 0.01 is stored as 0.05 and
    // 1.4 as 1.0.
    if (!std::isfinite(quality)) return;
    quality = std::clamp(quality, minQuality, maxQuality);
    if (!StateFields::assign(quality_, quality)) return;
    emit changed();
}

void ImageCompressState::setTarget(const QString& target) {
    // Keeps the text as typed, even when it doesn't parse; targetBytes() reads it afresh on each
    // call.
    if (!StateFields::assign(target_, target)) return;
    emit changed();
}

void ImageCompressState::setFormat(std::optional<ImageFileFormat> format) {
    if (!StateFields::assign(format_, format)) return;
    emit changed();
}

void ImageCompressState::setKeepMetadata(bool keep) {
    if (!StateFields::assign(keepMetadata_, keep)) return;
    emit changed();
}

void ImageCompressState::setCompare(Compare compare) {
    if (!StateFields::assign(compare_, compare)) return;
    // Sends the same signal as the other options, but key() leaves the comparison out, so a
    // listener that compares keys sees no reason for a new run.
    emit changed();
}

std::optional<std::int64_t> ImageCompressState::targetBytes() const {
    return ImageBytes::parse(target_.toStdString());
}

bool ImageCompressState::showsTargetHint() const { return mode_ == Mode::target && !targetBytes(); }

int ImageCompressState::changedOptionCount() const {
    return ImageCompressText::changedOptionCount(format_.has_value(), keepMetadata_);
}

ImageCompressState::Key ImageCompressState::key() const {
    // Holds every option whatever the mode, and the target as text, not bytes. A changed quality
    // therefore gives a new key in target mode too, and so does retyping "200 KB" as "0200 KB".
    return {batch_->revision(), mode_, quality_, target_, format_, keepMetadata_, pattern_};
}

ImageCompressState::RunSettings ImageCompressState::runSettings() const {
    return {mode_, quality_, targetBytes(), format_, keepMetadata_, pattern_};
}

ImageBatchRun* ImageCompressState::startRun() {
    if (showsTargetHint()) return nullptr;
    // The settings are copied into the function here, so setters called during the run don't
    // affect images still waiting.
    return batch_->process([settings = runSettings()](const ImageBatchInput& input, int index,
                                                      const CancellationToken& token) {
        return compressItem(input, index, token, settings);
    });
}

Expected<ImageBatchResult, ImagePackError> ImageCompressState::compressItem(const ImageBatchInput& input, int index,
                                                                            const CancellationToken& token,
                                                                            const RunSettings& settings,
                                                                            int* encodes) {
    auto source = input.imageSource();
    if (!source) return Unexpected(source.error());
    const ImageFileFormat format = imageOutputFormat(settings.format, input.format);
    auto image = ImagePackCodec::decodeOrientedImage(*source);
    if (!image) return Unexpected(image.error());
    const ImageCarriedMetadata properties = ImagePackCodec::imageCarryProperties(*source, settings.keepMetadata);
    // Measured on the decoded, oriented image, so the size given to the file name and the result
    // is the upright one.
    const ImagePixelSize size{image->width(), image->height()};
    const std::string fileName = ImageNaming::fileName(settings.pattern.toStdString(), input.name.toStdString(), size,
                                                       index, "", format);

    int encoded = 0;
    const auto encodeAt = [&](double quality) {
        // Counts before encoding, so failed attempts are included, and writes through at once, so
        // the caller has the count even when this function returns an error.
        ++encoded;
        if (encodes) *encodes = encoded;
        return ImagePackCodec::encodeImage(*image, format, quality, properties);
    };
    Bytes data;
    QString note;
    if (settings.mode == Mode::quality) {
        auto once = encodeAt(settings.quality);
        if (!once) return Unexpected(once.error());
        data = std::move(*once);
        note = ImageCompressText::qualityNote(settings.quality, format);
    } else {
        // A lossless format has no quality to trade for size, so the image fails with advice
        // instead of being searched.
        if (!ImageFileFormats::isLossy(format))
            return Unexpected(ImagePackError(
                ImageCompressText::losslessTargetError(format, isWritableFormat(ImageFileFormat::webp)).toStdString()));
        // startRun() already refuses a target that doesn't parse; this covers direct callers of
        // this public function.
        if (!settings.targetBytes) return Unexpected(ImagePackError(ImageCompressText::targetHint.toStdString()));
        // One search's encodes, so the chosen quality is not encoded twice.
        std::map<double, Bytes> cache;
        // The search sees only sizes; the encoded bytes stay in the cache, one entry per distinct
        // quality, until this branch ends.
        const auto encode = [&](double quality) -> Expected<std::int64_t, ImagePackError> {
            auto bytes = encodeAt(quality);
            if (!bytes) return Unexpected(bytes.error());
            const auto count = static_cast<std::int64_t>(bytes->size());
            cache[quality] = std::move(*bytes);
            return count;
        };
        auto found = ImageQualitySearch::search(*settings.targetBytes, minQuality, maxQuality, searchPrecision,
                                                maxEncodes, &token, encode);
        if (!found) return Unexpected(found.error());
        // Looked up by the exact double, which matches when the search returns a quality it has
        // tried. Otherwise one more encode is made, outside the limit passed to the search but
        // still counted.
        if (auto hit = cache.find(found->quality); hit != cache.end()) {
            data = std::move(hit->second);
        } else {
            auto again = encodeAt(found->quality);
            if (!again) return Unexpected(again.error());
            data = std::move(*again);
        }
        // A missed target is not an error: the image still gets its output, and the note says that
        // the size wasn't reached.
        note = found->metTarget ? ImageCompressText::qualityNote(found->quality, format)
                                : ImageCompressText::cantReachNote(*settings.targetBytes);
    }

    // Judged against what was actually read, which is what would be shipped.
    const auto before = source->bytes ? static_cast<std::int64_t>(source->bytes->size()) : input.bytes;
    // An input of unknown format never counts as the same format.
    const bool sameFormat = input.format && *input.format == format;
    if (ImageCompressAdvice::keepOriginal(before, static_cast<std::int64_t>(data.size()), sameFormat)) {
        // When the original can't be shipped, data and note both stay those of the re-encode. When
        // it can, only these two change; the name, size and format computed above still go into
        // the result.
        if (auto original = shippableOriginal(*source, settings.keepMetadata)) {
            data = std::move(*original);
            note = ImageCompressText::keptOriginal;
        }
    }

    ImageBatchResult result;
    result.outputs.push_back(ImagePackEncoded{fileName, std::move(data), size, format});
    result.note = note;
    return result;
}

}  // namespace tinkerdesk

#include "moc_ImageCompressState.cpp"
