#pragma once
// "What is this text?": a fixed sequence of recognition rules, each adding a
// few detections with a fixed confidence and a one-line reason, then the
// pack rules, ranked best first with one suggestion per tool. The rules live
// in DetectorRules and PackRanking, their patterns in DetectorPatterns, the
// SQL, CIDR and .env judgements in DetectorHeuristics.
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

#include "TinkerdeskKit/Detection/Detection.h"

namespace tinkerdesk::ToolDetector {

using Instant = std::chrono::system_clock::time_point;

// Inputs of more UTF-8 bytes than this are not examined.
inline constexpr std::size_t maxLength = 1'000'000;

// How long one pattern search may take before its rule gives up.
inline constexpr std::chrono::milliseconds patternDeadline{20};

// Best first, at most limit long (empty for a limit of 0 or less).
std::vector<Detection> rank(std::string_view text, Instant now, std::ptrdiff_t limit);

// Whether the text is an SQL statement: a leading keyword, its companion
// (SELECT … FROM, INSERT … INTO, …) and a clean tokenisation.
bool looksLikeSQL(std::string_view text);

// The reason for one or more CIDR blocks (one a line), for a .env file, and
// the number of JSON Lines values, or nothing when the text is not one.
std::optional<std::string> cidrReason(std::string_view text);
std::optional<std::string> dotenvReason(std::string_view text);
std::optional<std::size_t> jsonLinesCount(std::string_view text);

}  // namespace tinkerdesk::ToolDetector
