#pragma once
// "What is this text?": a fixed sequence of recognition rules, each adding a
// few detections with a fixed confidence and a one-line reason, then the
// pack candidates, ranked best first with one suggestion per tool.
//
// Pure: no state, no input/output, no locks; any thread may call it. It
// runs on text nobody chose (every clipboard change, often every keystroke),
// so every costly rule has its own size bound and every pattern search runs
// under a short deadline; a search that runs out yields nothing.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Catalog/Detection.h"

namespace tinkerdesk::ToolDetector {

using Instant = std::chrono::system_clock::time_point;

// Inputs of more UTF-8 bytes than this are not examined.
inline constexpr std::size_t maxLength = 1'000'000;

// How long one pattern search may take before its rule gives up.
inline constexpr std::chrono::milliseconds patternDeadline{20};

// Best first, at most limit long (empty for a limit of 0 or less).
std::vector<Detection> rank(std::string_view text, Instant now, std::ptrdiff_t limit);

bool looksLikeSQL(std::string_view text);

// A suggestion of the pack rules; the detector supplies the text.
struct PackCandidate {
    DetectionKind kind = DetectionKind::json;
    Tool tool = Tool::json;
    double confidence = 0;
    std::string reason;
    friend bool operator==(const PackCandidate&, const PackCandidate&) = default;
};

// The pack rules in order, on a trimmed text and what rank derived from it.
std::vector<PackCandidate> packCandidates(std::string_view text, std::string_view lower, bool singleLine,
                                          bool noWhitespace);

std::optional<std::string> cidrReason(std::string_view text);
std::optional<std::string> dotenvReason(std::string_view text);
std::optional<std::size_t> jsonLinesCount(std::string_view text);

}  // namespace tinkerdesk::ToolDetector
