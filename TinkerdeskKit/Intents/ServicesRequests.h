#pragma once
// The two text services other programs call on a selection: inspect (open
// the text in the tool that fits it best) and transform in place (replace
// the selection by its instant conversion). Here is what each decides, as
// pure functions; the application carries the decision out on its windows.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Clipboard/ClipboardSuggestion.h"
#include "TinkerdeskKit/Detection/Detection.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Quick/InstantTransform.h"

namespace tinkerdesk::ServicesRequests {

using Instant = std::chrono::system_clock::time_point;

inline constexpr std::string_view noTextMessage = "No text was selected.";
inline constexpr std::string_view tooLargeMessage = "The selection is too large to transform in place.";
inline constexpr std::string_view notRecognisedMessage = "Tinkerdesk didn't recognise the selection.";
// The failure display of a selection nothing converts.
inline constexpr std::string_view notRecognisedTitle = "Nothing to transform";
inline constexpr std::string_view notRecognisedDetail = "Try Inspect with Tinkerdesk";

// The largest selection, in UTF-8 bytes, transformed in place.
inline constexpr std::size_t inPlaceLimit = 2'000'000;
// How many detections inspect ranks.
inline constexpr std::ptrdiff_t inspectRankLimit = 3;

// noTextMessage for an empty selection (a selection of spaces is text).
std::optional<std::string_view> selectionError(std::string_view text) noexcept;

struct InPlaceResult {
    // The replacement (its output) with what it was detected as and its
    // title, or nothing on failure.
    std::optional<InstantResult> conversion;
    std::string message;                // the failure's sentence; empty on success
    // Only "nothing recognised" beeps and shows the failure display.
    bool signalsFailure = false;

    friend bool operator==(const InPlaceResult&, const InPlaceResult&) = default;
};

// The replacement of the selection, or why there is none.
InPlaceResult transformInPlace(std::string_view text, Instant now, const TimeZone& zone);

struct InspectPlan {
    // The best detection, whose tool is filled; nothing: open the string
    // inspector with the text.
    std::optional<Detection> best;
    // The runners-up, best first (at most two).
    std::vector<Detection> others;
    // From the runner-up when its kind has an older suggestion kind.
    std::optional<ClipboardSuggestion> suggestion;

    friend bool operator==(const InspectPlan&, const InspectPlan&) = default;
};

// What inspecting does with the ranked detections (best first).
InspectPlan planInspect(std::vector<Detection> ranked);
// The text ranked (at most inspectRankLimit detections) and planned.
InspectPlan inspect(std::string_view text, Instant now);

}  // namespace tinkerdesk::ServicesRequests
