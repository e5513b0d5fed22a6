/*
 * Decides how far a clipboard detection may go, from doing nothing to marking a tool or opening it
 * unasked. Two stored flags become one mode, AutoOpenPolicy::winner tests whether the leading
 * detection is sure enough, and ClipboardMatches reduces the list to one detection per tool and
 * words it. winner does not look at the mode, so a caller has to combine it with
 * opensAutomatically. No function here changes shared state.
 */
#include "TinkerdeskKit/Clipboard/ClipboardPolicy.h"

#include <algorithm>
#include <cmath>

namespace tinkerdesk {

namespace {

constexpr std::array<ClipboardDetectionMode, 3> modes = {ClipboardDetectionMode::off, ClipboardDetectionMode::suggest,
                                                         ClipboardDetectionMode::autoOpen};

constexpr std::array<DetectionKind, 12> ambiguous = {
    DetectionKind::unixTimestamp, DetectionKind::plainNumber, DetectionKind::hexNumber,   DetectionKind::binaryNumber,
    DetectionKind::permissions,   DetectionKind::dateString,  DetectionKind::romanNumeral, DetectionKind::dataSize,
    DetectionKind::isoDuration,   DetectionKind::semver,      DetectionKind::binaryText,  DetectionKind::morse,
};

}  // namespace

std::span<const ClipboardDetectionMode> allClipboardDetectionModes() noexcept { return modes; }

std::string_view rawValue(ClipboardDetectionMode mode) noexcept {
    switch (mode) {
    case ClipboardDetectionMode::off: return "off";
    case ClipboardDetectionMode::suggest: return "suggest";
    case ClipboardDetectionMode::autoOpen: return "autoOpen";
    }
    // Reached only when mode holds a value outside the enumerators, for instance after a cast.
    return "off";
}

std::optional<ClipboardDetectionMode> clipboardDetectionModeFromRawValue(std::string_view text) noexcept {
    // Goes through rawValue, so reading and writing share one spelling. The match is exact:
    // "autoopen" gives nullopt.
    for (auto mode : modes)
        if (rawValue(mode) == text) return mode;
    return std::nullopt;
}

std::string_view title(ClipboardDetectionMode mode) noexcept {
    switch (mode) {
    case ClipboardDetectionMode::off: return "Off";
    case ClipboardDetectionMode::suggest: return "Suggest Tools";
    case ClipboardDetectionMode::autoOpen: return "Open Automatically When Sure";
    }
    return "Off";
}

bool detectionEnabled(ClipboardDetectionMode mode) noexcept { return mode != ClipboardDetectionMode::off; }
bool opensAutomatically(ClipboardDetectionMode mode) noexcept { return mode == ClipboardDetectionMode::autoOpen; }

ClipboardDetectionMode resolveClipboardDetectionMode(bool enabled, bool autoOpen) noexcept {
    if (!enabled) return ClipboardDetectionMode::off;
    return autoOpen ? ClipboardDetectionMode::autoOpen : ClipboardDetectionMode::suggest;
}

namespace AutoOpenPolicy {

bool isAmbiguous(DetectionKind kind) noexcept {
    return std::find(ambiguous.begin(), ambiguous.end(), kind) != ambiguous.end();
}

std::span<const DetectionKind> ambiguousKinds() noexcept { return ambiguous; }

// A leader at 0.95 opens against a runner-up at 0.65, but not against one at 0.7. The runner-up
// counts even when its kind is ambiguous or its tool is the leader's own.
std::optional<Detection> winner(std::span<const Detection> ranked) {
    if (ranked.empty()) return std::nullopt;
    const Detection& leader = ranked.front();
    // Written so that a NaN confidence fails the test.
    if (!(leader.confidence >= minimumConfidence)) return std::nullopt;
    // An ambiguous leader ends the decision; the second entry is not promoted in its place.
    if (isAmbiguous(leader.kind)) return std::nullopt;
    // A lone detection is measured against 0, so reaching minimumConfidence is enough for it.
    double runnerUp = ranked.size() > 1 ? ranked[1].confidence : 0.0;
    if (!(leader.confidence - runnerUp >= minimumMargin - marginTolerance)) return std::nullopt;
    return leader;
}

}  // namespace AutoOpenPolicy

std::optional<MatchStrength> matchStrengthFromRawValue(int value) noexcept {
    // Must come before the cast: the enum is stored in eight bits, so 256 would wrap to 0 and read
    // as possible.
    if (value < 0 || value > 2) return std::nullopt;
    return static_cast<MatchStrength>(value);
}

MatchStrength matchStrength(double confidence) noexcept {
    // Both bounds are inclusive, and strong begins below minimumConfidence: 0.87 is a strong match
    // yet does not open by itself.
    if (confidence >= 0.85) return MatchStrength::strong;
    if (confidence >= 0.6) return MatchStrength::likely;
    return MatchStrength::possible;
}

std::string_view label(MatchStrength strength) noexcept {
    switch (strength) {
    case MatchStrength::possible: return "possible match";
    case MatchStrength::likely: return "likely match";
    case MatchStrength::strong: return "strong match";
    }
    return "possible match";
}

namespace ClipboardMatches {

std::map<Tool, Detection> byTool(std::span<const Detection> detections) {
    std::map<Tool, Detection> out;
    // try_emplace leaves an existing entry alone, so the input order decides which detection of a
    // tool stays.
    for (const auto& detection : detections) out.try_emplace(detection.tool, detection);
    return out;
}

// The match's own tool is not compared with the tool argument, so the caller must pass the entry
// that belongs to it.
std::string accessibilityLabel(Tool tool, const std::optional<Detection>& match) {
    std::string out(title(tool));
    if (!match) return out;
    out += ", matches clipboard (";
    out += label(matchStrength(match->confidence));
    out += ": ";
    out += label(match->kind);
    out += ")";
    return out;
}

}  // namespace ClipboardMatches

}  // namespace tinkerdesk
