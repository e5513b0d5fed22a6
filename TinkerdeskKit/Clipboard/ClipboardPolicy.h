#pragma once
// The small pure policies the application applies to the detector's ranked
// list for clipboard text: the user's setting, whether one detection is sure
// enough to open its tool unasked, the three words of a confidence, and the
// per-tool view the sidebar and home screen mark tools with.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Detection/Detection.h"

namespace tinkerdesk {

enum class ClipboardDetectionMode : std::uint8_t { off, suggest, autoOpen };

std::span<const ClipboardDetectionMode> allClipboardDetectionModes() noexcept;
std::string_view rawValue(ClipboardDetectionMode mode) noexcept;  // also its identity
std::optional<ClipboardDetectionMode> clipboardDetectionModeFromRawValue(std::string_view text) noexcept;
std::string_view title(ClipboardDetectionMode mode) noexcept;
bool detectionEnabled(ClipboardDetectionMode mode) noexcept;
bool opensAutomatically(ClipboardDetectionMode mode) noexcept;
// The mode the two stored flags stand for: off whenever detection is off.
ClipboardDetectionMode resolveClipboardDetectionMode(bool detectionEnabled, bool autoOpen) noexcept;

namespace AutoOpenPolicy {

inline constexpr double minimumConfidence = 0.9;
inline constexpr double minimumMargin = 0.3;
// Differences such as 0.95 − 0.65 fall a hair short of 0.3 in binary.
inline constexpr double marginTolerance = 1e-9;

// The kinds that never open by themselves: a number or a date could be many things.
bool isAmbiguous(DetectionKind kind) noexcept;
std::span<const DetectionKind> ambiguousKinds() noexcept;

// The detection to open unasked, from a list ranked strongest first; only
// the first two entries are read.
std::optional<Detection> winner(std::span<const Detection> ranked);

}  // namespace AutoOpenPolicy

enum class MatchStrength : std::uint8_t { possible = 0, likely = 1, strong = 2 };

std::optional<MatchStrength> matchStrengthFromRawValue(int value) noexcept;
// Not a number grades possible.
MatchStrength matchStrength(double confidence) noexcept;
std::string_view label(MatchStrength strength) noexcept;

namespace ClipboardMatches {

// The first (with a ranked list, strongest) detection of each tool.
std::map<Tool, Detection> byTool(std::span<const Detection> detections);
// The tool's title, and with a match ", matches clipboard (<strength>: <kind>)".
std::string accessibilityLabel(Tool tool, const std::optional<Detection>& match);

}  // namespace ClipboardMatches

}  // namespace tinkerdesk
