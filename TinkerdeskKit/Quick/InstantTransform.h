#pragma once
// The one-shot "do the obvious thing" with a text: detect what it is and
// convert it in the most likely direction (JSON to formatted JSON, a Unix
// timestamp to ISO 8601, Base64 to text, a JWT to its payload…) without
// asking anything. The clipboard's instant replace, the "instant" link action
// and the quick panel's auto-detect all come here.
//
// Pure functions of their arguments; any thread may call them, and nothing
// here throws: a conversion that fails is passed over.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Detection/Detection.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Quick/QuickAction.h"

namespace tinkerdesk {

struct InstantResult {
    Detection detection;  // the detection whose conversion was used
    std::string title;    // "JSON → formatted"
    std::string output;   // the converted text

    friend bool operator==(const InstantResult&, const InstantResult&) = default;
};

namespace InstantTransform {

using Instant = std::chrono::system_clock::time_point;

// Texts of more UTF-8 bytes than this are not examined (the detector's own bound).
inline constexpr std::size_t maxLength = 1'000'000;

// The first of the detector's three best detections whose conversion gives a
// non-empty output that differs from the trimmed text; nothing when none does.
std::optional<InstantResult> run(std::string_view text, Instant now, const TimeZone& timeZone);

// run's conversion as a quick-panel result: the detection's tool, the
// conversion's title and output, and one "Detected" row with the reason.
std::optional<QuickResult> quickResult(std::string_view text, Instant now, const TimeZone& timeZone);

}  // namespace InstantTransform

}  // namespace tinkerdesk
