#pragma once
// Whether a text should stay out of history, session restore and other
// places that would store or show it again: the inputs of tools whose work
// is secrets, and any text holding something shaped like a credential.
// Answers with the reasons, so a caller can both decide and tell the user.
//
// The patterns are compiled once per process and shared read-only; every
// operation may be called from any thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk::SensitivityDetector {

// The tools whose every input is sensitive, in a fixed order.
std::span<const Tool> sensitiveTools() noexcept;
bool isSensitiveTool(Tool tool) noexcept;

struct Pattern {
    std::string_view reason;
    std::string_view expression;
};
// The fifteen credential patterns in order, as written.
std::span<const Pattern> patterns() noexcept;
// How many of them compiled (all of them, unless the engine changed).
std::size_t compiledPatternCount();

// Only this many characters from the start are examined.
inline constexpr std::size_t examinedCharacters = 256'000;
// The backtracking work each pattern's search may do, in the engine's
// units of 10,000 saved states (RegexRunLimits::workBudget). Some patterns
// backtrack quadratically over long runs of their classes; this lets them
// through 256,000 characters in runs of 128 (lines of lowercase hex beside
// a URL) and ends a worse search after about 80 ms of a current desktop
// processor.
inline constexpr std::int32_t searchWorkBudget = 1000;

// The tool's reason ("<title> inputs") first when the tool is sensitive,
// then each matching pattern's reason once, in list order. A pattern whose
// search runs out of its work budget counts as matched: a text that was
// not fully examined is never taken for safe. The answer depends on the
// text alone.
std::vector<std::string> reasons(std::string_view text, std::optional<Tool> tool = std::nullopt);
bool isSensitive(std::string_view text, std::optional<Tool> tool = std::nullopt);

}  // namespace tinkerdesk::SensitivityDetector
