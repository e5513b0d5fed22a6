#pragma once
// Seeded shuffles of a text: its lines, its words, a sample of its lines, or
// the letters inside its words. The same text and options always give the
// same result; every draw comes from one SplitMix64 generator per call.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"

namespace tinkerdesk {

enum class ShuffleMode : std::uint8_t { lines, words, sample, scramble };

inline constexpr std::array<EnumRow<ShuffleMode>, 4> shuffleModeTable{{
    {ShuffleMode::lines, "Lines"},
    {ShuffleMode::words, "Words"},
    {ShuffleMode::sample, "Sample"},
    {ShuffleMode::scramble, "Scramble"},
}};
inline constexpr std::string_view rawValue(ShuffleMode v) noexcept { return enumRawValue(shuffleModeTable, v); }
inline constexpr std::optional<ShuffleMode> shuffleModeFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(shuffleModeTable, t);
}

struct ShuffleOptions {
    ShuffleMode mode = ShuffleMode::lines;
    std::int64_t count = 5;   // sample size, clamped to 0 … number of lines
    std::uint64_t seed = 1;   // starting state of the generator
    bool dropEmpty = true;    // blank lines are removed before shuffling or sampling
    bool keepEnds = true;     // scramble keeps each word's first and last character
    bool keepOrder = false;   // a sample keeps the input's order

    // The keys mode, count, seed, dropEmpty, keepEnds, keepOrder, in order.
    JSONValue toJSON() const;
    // Nothing unless all six keys are present with values of their types.
    static std::optional<ShuffleOptions> fromJSON(const JSONValue& value);

    friend bool operator==(const ShuffleOptions&, const ShuffleOptions&) = default;
};

namespace Shuffle {

std::string apply(std::string_view text, const ShuffleOptions& options);

// A uniform number in 0 … bound − 1 (bound ≥ 1): the high half of the
// 128-bit product of an output and the bound, rejecting low halves below
// (2^64 − bound) mod bound. Every output taken advances the generator.
std::uint64_t below(std::uint64_t bound, TextPackSeededRandom& generator) noexcept;

// Exchanges, front to back, each position p with p + below(m − p); m − 1 draws.
template <class T>
void shuffleList(std::vector<T>& items, TextPackSeededRandom& generator) {
    if (items.size() < 2) return;
    for (std::size_t p = 0; p + 1 < items.size(); ++p) {
        const std::size_t r = static_cast<std::size_t>(below(items.size() - p, generator));
        if (r != 0) std::swap(items[p], items[p + r]);
    }
}

}  // namespace Shuffle

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::ShuffleOptions> {
    std::size_t operator()(const tinkerdesk::ShuffleOptions& o) const noexcept;
};
