#pragma once
// The regular expressions of the detector's rules, compiled once per process
// and searched under the detector's deadline: a pattern that does not compile
// stays absent, and a search that runs out of time is no evidence, so a rule
// on hostile text gives up instead of stalling the clipboard strip.
//
// Internal to the detector (ToolDetector and the files it is split into).

#include <cstddef>
#include <optional>
#include <string_view>

#include "TinkerdeskKit/Platform/Regex.h"

namespace tinkerdesk::ToolDetector {

enum class PatternID : std::size_t {
    escape, bcrypt, toon, query, sectionHeader, keyValue, typedValue, gradient, timingFunction, boxShadow,
    ipv4Block, ipv6Block, dotenvLine, count
};

// The compiled pattern, absent when it did not compile.
const std::optional<Regex>& pattern(PatternID id);

// Whether one search under the deadline found a match; a missing pattern or a
// search that could not finish answers false.
bool matches(PatternID id, std::string_view subject);

}  // namespace tinkerdesk::ToolDetector
