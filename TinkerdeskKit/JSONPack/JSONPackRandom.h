#pragma once
// The deterministic random source of the JSON pack's generators (fake data,
// mock JSON, key-name hints): SplitMix64 from a 64-bit seed, so a seed shown
// on a screen reproduces a generated document exactly on every machine.
//
// Every draw is a contract: how many generator steps it consumes and how it
// reduces a step's output to its range are fixed (plain remainders, no
// re-drawing), because generators interleave draws and one step more or less
// shifts every later value.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>

#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace tinkerdesk {

struct JSONPackRandom {
    std::uint64_t state = 0;

    // The state is the seed itself, unmixed; 0 is a valid seed.
    constexpr explicit JSONPackRandom(std::uint64_t seed) noexcept : state(seed) {}

    // One SplitMix64 step.
    constexpr std::uint64_t next() noexcept { return splitMix64(state); }

    // A new seed, uniform over 1 ... 999,999,999, from the system's random
    // source (never from a seeded generator).
    static std::uint64_t freshSeed();

    // Draws. Steps consumed are given in brackets.

    // [0 when lo >= hi, else 1] lo + z mod (hi - lo + 1), hi inclusive; lo
    // itself, without a step, when lo >= hi. hi - lo must fit in 64 bits.
    constexpr std::int64_t integer(std::int64_t lo, std::int64_t hi) noexcept {
        if (lo >= hi) return lo;
        const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + next() % span);
    }
    // [1] The top 53 bits as a fraction in [0, 1).
    constexpr double unit() noexcept { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // [1] unit() < probability.
    constexpr bool chance(double probability) noexcept { return unit() < probability; }
    // [1] lo + (hi - lo) × unit().
    constexpr double real(double lo, double hi) noexcept { return lo + (hi - lo) * unit(); }
    // [1] items[z mod count]; items must not be empty.
    template <class Items>
    constexpr decltype(auto) pick(const Items& items) noexcept {
        return std::data(items)[next() % static_cast<std::uint64_t>(std::size(items))];
    }
    template <class T>
    constexpr T pick(std::initializer_list<T> items) noexcept {
        return items.begin()[next() % static_cast<std::uint64_t>(items.size())];
    }
    // [count] Lower-case hexadecimal digits, each from z AND 15.
    std::string hex(std::int64_t count);
    // [count] Decimal digits, each z mod 10.
    std::string digits(std::int64_t count);
    // [count] ASCII letters, each the (z mod 26)th of the alphabet.
    std::string letters(std::int64_t count, bool uppercase);
    // [33] A lower-case version-4, variant-1 UUID laid out 8-4-4-4-12.
    std::string uuid();
    // [2, or 3 when from < to] "YYYY-MM-DD" with the year integer(from, to),
    // the month (z mod 12) + 1 and the day (z mod 28) + 1, so every date is
    // valid. from must not exceed to.
    std::string dateText(std::int64_t from, std::int64_t to);

    // The standard uniform random bit generator interface, for code that
    // wants one; the pack's own generators use the draws above.
    using result_type = std::uint64_t;
    static constexpr result_type min() noexcept { return 0; }
    static constexpr result_type max() noexcept { return std::numeric_limits<result_type>::max(); }
    constexpr result_type operator()() noexcept { return next(); }

    friend constexpr bool operator==(const JSONPackRandom&, const JSONPackRandom&) = default;
};

}  // namespace tinkerdesk
