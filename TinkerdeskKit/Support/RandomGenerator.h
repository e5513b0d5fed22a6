#pragma once
// Randomness for the generators. Every entry point that draws takes a
// RandomNumberGenerator, so the same code runs on the system's secure source
// in the application and on a seeded generator in tests and seeded tools.

#include <cstdint>

namespace tinkerdesk {

// A source of uniformly distributed 64-bit values.
class RandomNumberGenerator {
public:
    virtual ~RandomNumberGenerator() = default;
    virtual std::uint64_t next() = 0;
};

// The kernel's cryptographically secure source (getrandom). Values are
// fetched in small batches; a generator object belongs to one thread.
class SystemRandomGenerator final : public RandomNumberGenerator {
public:
    std::uint64_t next() override;

private:
    std::uint64_t pool_[32] = {};
    unsigned available_ = 0;
};

// One SplitMix64 step: advances the state and returns the next value.
constexpr std::uint64_t splitMix64(std::uint64_t& state) noexcept {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// SplitMix64: reproducible output for a seed. Not for secrets.
class SeededGenerator final : public RandomNumberGenerator {
public:
    explicit SeededGenerator(std::uint64_t seed) noexcept : state(seed) {}

    std::uint64_t next() noexcept override { return splitMix64(state); }

    std::uint64_t state;
};

namespace RandomPick {

// A uniform index in 0 ..< bound (bound ≥ 1): 64-bit draws below
// 2^64 mod bound are discarded, so no index is favoured.
inline std::int64_t index(std::int64_t bound, RandomNumberGenerator& generator) {
    const auto n = static_cast<std::uint64_t>(bound < 1 ? 1 : bound);
    const std::uint64_t threshold = (0 - n) % n;  // 2^64 mod n
    for (;;) {
        const std::uint64_t value = generator.next();
        if (value >= threshold) return static_cast<std::int64_t>(value % n);
    }
}

// A uniform integer in the closed range lower ... upper (lower ≤ upper).
inline std::int64_t inRange(std::int64_t lower, std::int64_t upper, RandomNumberGenerator& generator) {
    if (upper <= lower) return lower;
    const std::uint64_t span = static_cast<std::uint64_t>(upper) - static_cast<std::uint64_t>(lower);
    if (span == UINT64_MAX) return static_cast<std::int64_t>(generator.next());
    const std::uint64_t n = span + 1;
    const std::uint64_t threshold = (0 - n) % n;
    for (;;) {
        const std::uint64_t value = generator.next();
        if (value >= threshold)
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(lower) + value % n);
    }
}

}  // namespace RandomPick

}  // namespace tinkerdesk
