#pragma once
// Compressing to a file size: the highest encoder quality whose output still
// fits a target, found by bisection over a caller's encode callback (which
// does the real encoding and reports the byte count), and the one-line note
// the compress screen shows about the result.

#include <cstdint>
#include <functional>

#include "TinkerdeskKit/Images/ImageFormat.h"
#include "TinkerdeskKit/Images/ImagePackError.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

namespace ImageQualitySearch {

struct Result {
    double quality = 0;         // in (0, 1]
    std::int64_t bytes = 0;     // what the callback reported for quality
    bool metTarget = false;     // false only when even minQuality is too large
    std::int64_t encodes = 0;   // callback calls made
    friend bool operator==(const Result&, const Result&) = default;
};

// Encodes at a quality (0 to 1, 1 best) and gives the byte count, or fails.
using Encode = std::function<Expected<std::int64_t, ImagePackError>(double quality)>;

// maxQuality first (one encode when it fits), then minQuality, then
// midpoints rounded to three decimals while the interval exceeds precision
// and the budget lasts. A cancelled search answers with the best fit so far;
// a failing callback ends it with that failure.
Expected<Result, ImagePackError> search(std::int64_t target, double minQuality, double maxQuality, double precision,
                                        std::int64_t maxEncodes, const CancellationToken* token, const Encode& encode);

}  // namespace ImageQualitySearch

namespace ImageCompressAdvice {

// Re-encoding into the same format made nothing smaller: keep the original.
bool keepOriginal(std::int64_t before, std::int64_t after, bool sameFormat) noexcept;

std::string note(ImageFileFormat format, std::int64_t before, std::int64_t after, bool sameFormat);

}  // namespace ImageCompressAdvice

}  // namespace tinkerdesk
