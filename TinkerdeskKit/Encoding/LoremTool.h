#pragma once
// Placeholder text: words, sentences or paragraphs of pseudo-Latin drawn from
// a fixed word list, optionally opening with the classic first sentence.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace tinkerdesk {

enum class LoremUnit : std::uint8_t { paragraphs, sentences, words };

inline constexpr std::array<EnumRow<LoremUnit>, 3> loremUnitTable{{
    {LoremUnit::paragraphs, "Paragraphs"},
    {LoremUnit::sentences, "Sentences"},
    {LoremUnit::words, "Words"},
}};
inline constexpr std::array<LoremUnit, 3> allLoremUnits = {LoremUnit::paragraphs, LoremUnit::sentences,
                                                           LoremUnit::words};

inline constexpr std::string_view rawValue(LoremUnit unit) noexcept { return enumRawValue(loremUnitTable, unit); }
inline constexpr std::optional<LoremUnit> loremUnitFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(loremUnitTable, text);
}

namespace LoremTool {

inline constexpr std::string_view classicOpening = "Lorem ipsum dolor sit amet, consectetur adipiscing elit";
// Counts above this are capped, whatever the unit.
inline constexpr std::int64_t maxCount = 1000;

// The 153 distinct words, in alphabetical order.
const std::vector<std::string_view>& words();

// count units of text (none below 1, at most maxCount), drawn from the
// system's secure random source.
std::string generate(LoremUnit unit, std::int64_t count, bool startWithLorem);
// The same from the caller's generator: a seeded generator repeats its text.
std::string generate(LoremUnit unit, std::int64_t count, bool startWithLorem, RandomNumberGenerator& generator);

}  // namespace LoremTool

}  // namespace tinkerdesk
