/*
 * Narrows a quality interval until its lower end is the best known fit for a byte target, and
 * words the outcome of a compression. search encodes both ends before it bisects, and its
 * callback's failures go straight back to the caller. The advice functions work from byte counts
 * alone, with note asking keepOriginal first.
 */
#include "TinkerdeskKit/Images/ImageQualitySearch.h"

#include <cmath>

#include "TinkerdeskKit/Images/ImageBytes.h"

namespace tinkerdesk {

namespace ImageQualitySearch {

Expected<Result, ImagePackError> search(std::int64_t target, double minQuality, double maxQuality, double precision,
                                        std::int64_t maxEncodes, const CancellationToken* token, const Encode& encode) {
    if (target < 1) return Unexpected(ImagePackError("Enter a target size above 0 bytes."));
    // Written so that a NaN on either end fails as well.
    if (!(minQuality > 0) || !(maxQuality >= minQuality) || !(maxQuality <= 1))
        return Unexpected(ImagePackError("Invalid quality range."));

    // Both end encodes run before the token or maxEncodes is looked at, so even a budget of 1 can
    // cost two encodes.
    const auto atMax = encode(maxQuality);
    if (!atMax) return Unexpected(atMax.error());
    if (*atMax <= target) return Result{maxQuality, *atMax, true, 1};
    const auto atMin = encode(minQuality);
    if (!atMin) return Unexpected(atMin.error());
    if (*atMin > target) return Result{minQuality, *atMin, false, 2};

    // From here on lo fits the target, hi does not, and best is the byte count for lo, so the
    // three must change together. Each exit with a result can then return lo and best as a
    // matching pair. Halving relies on size growing with quality.
    double lo = minQuality, hi = maxQuality;
    std::int64_t best = *atMin;
    std::int64_t n = 2;
    if (!(hi - lo > precision) || maxEncodes < 3) return Result{lo, best, true, n};
    for (;;) {
        if (token != nullptr && token->isCancelled()) return Result{lo, best, true, n};
        // With ends 0.1 and 1, the first midpoint is 0.55; if that fits, the next is 0.775. Should
        // rounding land on an end, the interval stops shrinking and the encode budget ends the
        // loop.
        const double mid = std::round((lo + hi) / 2 * 1000) / 1000;
        const auto bytes = encode(mid);
        if (!bytes) return Unexpected(bytes.error());
        ++n;
        if (*bytes <= target) {
            lo = mid;
            best = *bytes;
        } else {
            hi = mid;
        }
        if (!(hi - lo > precision && n < maxEncodes)) return Result{lo, best, true, n};
    }
}

}  // namespace ImageQualitySearch

namespace ImageCompressAdvice {

// An equal size counts as no gain. After a change of format the new file is kept even when it is
// larger.
bool keepOriginal(std::int64_t before, std::int64_t after, bool sameFormat) noexcept { return sameFormat && after >= before; }

std::string note(ImageFileFormat format, std::int64_t before, std::int64_t after, bool sameFormat) {
    if (keepOriginal(before, after, sameFormat)) return "Already as small as this encoder gets it \u2014 the original is kept.";
    const std::string s = ImageBytes::savingsLabel(before, after);
    switch (format) {
        case ImageFileFormat::png:
            return "PNG is lossless: re-encoding drops metadata and recompresses (" + s +
                   "). For big savings use JPEG, HEIC or WebP.";
        case ImageFileFormat::jpeg:
        case ImageFileFormat::heic:
        case ImageFileFormat::webp:
            return std::string(ImageFileFormats::title(format)) + " is lossy: lower quality trades detail for size (" + s + ").";
        case ImageFileFormat::tiff:
            return "TIFF is lossless: savings come from compression and dropped metadata (" + s + ").";
        default:
            return s;
    }
}

}  // namespace ImageCompressAdvice

}  // namespace tinkerdesk
