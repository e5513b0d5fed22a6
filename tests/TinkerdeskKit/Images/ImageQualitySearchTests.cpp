/*
 * Checks the search for the highest encoder quality whose output fits a byte target, and the
 * advice text about the outcome. A fake encoder with output proportional to quality makes each
 * midpoint and byte count predictable. The search tries the top quality, then the bottom, then
 * bisects until a narrow interval, a spent encode budget or a cancelled token ends it.
 */
#include "TinkerdeskKit/Images/ImageQualitySearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tinkerdesk {
namespace {

// An encoder whose output grows with quality: 1000 bytes per 0.001 of quality.
struct RecordingEncoder {
    std::vector<double> tried;
    // The lambda captures this, so the encoder must outlive the callback. Rounding keeps a product
    // that falls just under a whole number from losing a byte.
    ImageQualitySearch::Encode callback() {
        return [this](double q) -> Expected<std::int64_t, ImagePackError> {
            tried.push_back(q);
            return static_cast<std::int64_t>(std::llround(q * 1'000'000));
        };
    }
};

TEST(ImageQualitySearch, BisectsToTheHighestFittingQuality) {
    RecordingEncoder encoder;
    // Fits only below 0.3.
    const auto result = ImageQualitySearch::search(299'999, 0.05, 1, 0.02, 10, nullptr, encoder.callback()).value();
    ASSERT_GE(encoder.tried.size(), 6u);
    const std::vector<double> firstSix(encoder.tried.begin(), encoder.tried.begin() + 6);
    // Quality 1 is too large and 0.05 fits. The midpoint 0.525 is too large, (0.05 + 0.525) / 2 =
    // 0.2875 is rounded to 0.288 and fits, then 0.407 and 0.348 are too large and pull the upper
    // bound down.
    EXPECT_EQ(firstSix, (std::vector<double>{1, 0.05, 0.525, 0.288, 0.407, 0.348}));
    EXPECT_LE(encoder.tried.size(), 10u);
    EXPECT_TRUE(result.metTarget);
    EXPECT_EQ(result.encodes, static_cast<std::int64_t>(encoder.tried.size()));
    EXPECT_LT(result.quality, 0.3);
    EXPECT_GT(result.quality, 0.28);
    EXPECT_EQ(result.bytes, std::llround(result.quality * 1'000'000));
}

TEST(ImageQualitySearch, ShortCuts) {
    using R = ImageQualitySearch::Result;
    struct Case {
        std::int64_t target;
        double minQ, maxQ, precision;
        std::int64_t budget;
        R expected;
    };
    // A fitting top quality costs one encode, and otherwise the bottom costs a second. In the
    // fourth row 0.105 gives 105,000 bytes, over the target, and the gap of 0.005 is already below
    // the precision of 0.01, so 0.1 is the answer.
    const Case cases[] = {
        {1'000'000, 0.1, 0.9, 0.01, 10, {0.9, 900'000, true, 1}},   // fits at the top
        {50'000, 0.1, 0.9, 0.01, 10, {0.1, 100'000, false, 2}},     // nothing fits
        {500'000, 0.1, 0.9, 0.01, 2, {0.1, 100'000, true, 2}},      // no budget for bisection
        {102'000, 0.1, 0.105, 0.01, 10, {0.1, 100'000, true, 2}},   // interval already narrow
        {499'999, 0.1, 0.9, 0.0001, 4, {0.1, 100'000, true, 4}},    // budget ends a fine search
    };
    for (const Case& c : cases) {
        RecordingEncoder encoder;
        const auto result = ImageQualitySearch::search(c.target, c.minQ, c.maxQ, c.precision, c.budget, nullptr,
                                                       encoder.callback());
        ASSERT_TRUE(result.has_value());
        if (c.budget == 4) {
            EXPECT_EQ(result->encodes, 4);
            EXPECT_DOUBLE_EQ(result->quality, 0.3);  // 0.5 too large, then 0.3 fits
            continue;
        }
        EXPECT_EQ(*result, c.expected) << c.target;
    }
}

TEST(ImageQualitySearch, CancellationAndFailures) {
    CancellationToken token;
    token.cancel();
    RecordingEncoder encoder;
    // Cancelling is no error: both ends are still encoded, and the token then prevents bisection,
    // so the fitting bottom quality comes back.
    EXPECT_EQ(ImageQualitySearch::search(500'000, 0.1, 0.9, 0.01, 10, &token, encoder.callback()).value(),
              (ImageQualitySearch::Result{0.1, 100'000, true, 2}));

    int calls = 0;
    // 900 bytes miss the target of 500 and 100 bytes fit, so the third call is the first midpoint.
    // Its failure ends the search with the encoder's own error, although a fitting quality is
    // already known.
    const auto failing = [&](double) -> Expected<std::int64_t, ImagePackError> {
        if (++calls == 3) return Unexpected(ImagePackError("Encoder broke."));
        return calls == 1 ? 900 : 100;
    };
    const auto failed = ImageQualitySearch::search(500, 0.1, 0.9, 0.01, 10, nullptr, failing);
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().message, "Encoder broke.");

    // The first row has both a bad target and a bad range, which fixes the order of the checks.
    // NaN needs care because ordered comparisons with it are false, so a plain "too small or too
    // large" test would let it through.
    const std::tuple<std::int64_t, double, double, std::string_view> bad[] = {
        {0, 0, 2, "Enter a target size above 0 bytes."},
        {-1, 0.5, 0.6, "Enter a target size above 0 bytes."},
        {10, 0, 1, "Invalid quality range."},
        {10, 0.5, 1.01, "Invalid quality range."},
        {10, 0.8, 0.5, "Invalid quality range."},
        {10, std::nan(""), 0.5, "Invalid quality range."},
        {10, 0.5, std::nan(""), "Invalid quality range."},
    };
    for (const auto& [target, minQ, maxQ, message] : bad) {
        RecordingEncoder unused;
        const auto result = ImageQualitySearch::search(target, minQ, maxQ, 0.01, 10, nullptr, unused.callback());
        ASSERT_FALSE(result.has_value()) << message;
        EXPECT_EQ(result.error().message, message);
        EXPECT_TRUE(unused.tried.empty());
    }
}

TEST(ImageCompressAdvice, Notes) {
    using F = ImageFileFormat;
    // Equal size counts as no gain, and one byte saved is enough to use the new file.
    EXPECT_TRUE(ImageCompressAdvice::keepOriginal(100, 100, true));
    EXPECT_FALSE(ImageCompressAdvice::keepOriginal(100, 100, false));
    EXPECT_FALSE(ImageCompressAdvice::keepOriginal(100, 99, true));
    // The percentage is the change from before to after: 580 of 1000 is a 42% drop and 1030 is a
    // 3% rise. The flag alone doesn't bring the kept-original text, as the HEIC row sets it but
    // halves the size.
    const std::tuple<F, std::int64_t, std::int64_t, bool, std::string_view> cases[] = {
        {F::png, 1000, 1000, true, "Already as small as this encoder gets it \u2014 the original is kept."},
        {F::png, 1000, 1000, false,
         "PNG is lossless: re-encoding drops metadata and recompresses (\u00B10%). For big savings use JPEG, HEIC or WebP."},
        {F::jpeg, 1000, 580, false, "JPEG is lossy: lower quality trades detail for size (\u221242%)."},
        {F::webp, 1000, 1030, false, "WebP is lossy: lower quality trades detail for size (+3%)."},
        {F::heic, 1000, 500, true, "HEIC is lossy: lower quality trades detail for size (\u221250%)."},
        {F::tiff, 1000, 900, false, "TIFF is lossless: savings come from compression and dropped metadata (\u221210%)."},
        {F::gif, 1000, 900, false, "\u221210%"},
        {F::svg, 1000, 1000, false, "\u00B10%"},
    };
    for (const auto& [format, before, after, same, note] : cases)
        EXPECT_EQ(ImageCompressAdvice::note(format, before, after, same), note);
}

}  // namespace
}  // namespace tinkerdesk
