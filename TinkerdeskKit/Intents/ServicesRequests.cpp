/*
 * Turns a selection into a plain result value for the caller to act on, keeping no state between
 * calls. transformInPlace checks emptiness and size before it converts, so refused text costs no
 * conversion work. inspect ranks the text and hands the detections to planInspect, which moves
 * them into the plan.
 */
#include "TinkerdeskKit/Intents/ServicesRequests.h"

#include "TinkerdeskKit/Detection/ToolDetector.h"

namespace tinkerdesk::ServicesRequests {

std::optional<std::string_view> selectionError(std::string_view text) noexcept {
    if (text.empty()) return noTextMessage;
    return std::nullopt;
}

InPlaceResult transformInPlace(std::string_view text, Instant now, const TimeZone& zone) {
    if (const auto error = selectionError(text)) return {std::nullopt, std::string(*error), false};
    // A selection of exactly 2,000,000 bytes still runs; one byte more is refused.
    if (text.size() > inPlaceLimit) return {std::nullopt, std::string(tooLargeMessage), false};
    std::optional<InstantResult> result = InstantTransform::run(text, now, zone);
    if (!result) return {std::nullopt, std::string(notRecognisedMessage), true};
    return {std::move(result), {}, false};
}

InspectPlan planInspect(std::vector<Detection> ranked) {
    InspectPlan plan;
    if (ranked.empty()) return plan;
    plan.best = std::move(ranked.front());
    // The front element is already moved from, so copying starts at index 1; a fourth detection
    // would be dropped.
    for (std::size_t index = 1; index < ranked.size() && plan.others.size() < 2; ++index)
        plan.others.push_back(std::move(ranked[index]));
    if (!plan.others.empty()) {
        const Detection& second = plan.others.front();
        if (const auto kind = legacy(second.kind)) plan.suggestion = ClipboardSuggestion{*kind, second.tool, second.text};
    }
    return plan;
}

InspectPlan inspect(std::string_view text, Instant now) {
    return planInspect(ToolDetector::rank(text, now, inspectRankLimit));
}

}  // namespace tinkerdesk::ServicesRequests
