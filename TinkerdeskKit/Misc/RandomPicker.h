#pragma once
// The random picker: dice in a small notation ("4d6kh3 + 2", "d20 - 1d4"),
// coins, integers and decimals from a range (optionally without repeats),
// picks from a pasted list and teams dealt from it. Every operation takes the
// random source it draws from, so the screen passes the secure source and
// tests a seeded one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace tinkerdesk {

// The repeatable source offered beside the operations: SplitMix64, the same
// generator the other seeded tools use.
using RandomPickerSeededGenerator = SeededGenerator;

struct RandomDiceTerm {
    std::int64_t count = 1;
    std::int64_t sides = 6;
    std::int64_t sign = 1;
    std::optional<std::int64_t> keep;  // n keeps the n highest, -n the n lowest
    std::vector<std::int64_t> rolls;   // in the order rolled
    std::vector<std::int64_t> kept;    // the dice that count; ascending when keep is set
    std::int64_t subtotal() const noexcept;
    friend bool operator==(const RandomDiceTerm&, const RandomDiceTerm&) = default;
};

struct RandomDiceRoll {
    std::string notation;  // the input, spaces and tabs trimmed
    std::vector<RandomDiceTerm> terms;
    std::int64_t modifier = 0;
    std::int64_t total = 0;
    std::string detail;  // "[6, 2, 5, 3] keep 3, 5, 6 + 2 = 16"
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    friend bool operator==(const RandomDiceRoll&, const RandomDiceRoll&) = default;
};

struct RandomPickerError {
    std::string message;  // shown to the user unchanged
    const std::string& description() const noexcept { return message; }
    friend bool operator==(const RandomPickerError&, const RandomPickerError&) = default;
};

namespace RandomPicker {

inline constexpr std::int64_t maxDice = 1'000;
inline constexpr std::int64_t maxSides = 1'000'000;
inline constexpr std::int64_t maxCount = 10'000;
// All the terms of one roll together: the roll runs on the GUI thread, and a
// pasted megabyte of "1000d1000000+" would otherwise ask for 77 million dice.
inline constexpr std::int64_t maxTotalDice = 100'000;

Expected<RandomDiceRoll, RandomPickerError> roll(std::string_view notation, RandomNumberGenerator& random);
Expected<std::vector<bool>, RandomPickerError> flip(std::int64_t count, RandomNumberGenerator& random);
Expected<std::vector<std::int64_t>, RandomPickerError> integers(std::int64_t min, std::int64_t max, std::int64_t count,
                                                                bool unique, RandomNumberGenerator& random);
// Fixed-point texts with `places` fraction digits (clamped to 0...10).
Expected<std::vector<std::string>, RandomPickerError> decimals(double min, double max, std::int64_t count, int places,
                                                               RandomNumberGenerator& random);
// One item a line, or one comma-separated line; never fails.
std::vector<std::string> items(std::string_view text);
Expected<std::vector<std::string>, RandomPickerError> pick(std::int64_t count, const std::vector<std::string>& items,
                                                           bool unique, RandomNumberGenerator& random);
Expected<std::vector<std::vector<std::string>>, RandomPickerError> teams(std::int64_t teamCount,
                                                                         const std::vector<std::string>& names,
                                                                         RandomNumberGenerator& random);

}  // namespace RandomPicker

}  // namespace tinkerdesk
