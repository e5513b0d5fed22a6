/*
 * Checks seeded draws against a known first value and a twin generator, system draws by range and
 * variety, and the picking of a number by replaying fixed draws, where the result and the draws
 * used can be foretold.
 */
#include "TinkerdeskKit/Support/RandomGenerator.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace tinkerdesk {
namespace {

TEST(RandomGenerator, SeededGeneratorIsSplitMix64) {
    SeededGenerator zero(0);
    EXPECT_EQ(zero.next(), 0xE220A8397B1DCDAFull);
    SeededGenerator a(123), b(123);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.next(), b.next());
}

// A generator that replays fixed values shows which draws are rejected.
class Replay final : public RandomNumberGenerator {
public:
    explicit Replay(std::initializer_list<std::uint64_t> values) : values_(values) {}
    // at() throws when the values run out, so a pick that draws more often than planned fails its
    // test.
    std::uint64_t next() override { return values_.at(at_++); }
    std::size_t used() const { return at_; }

private:
    std::vector<std::uint64_t> values_;
    std::size_t at_ = 0;
};

TEST(RandomGenerator, PickRejectsTheBiasedLowValues) {
    // 2^64 mod 3 = 1: only the value 0 is discarded.
    Replay replay{0, 0, 5};
    EXPECT_EQ(RandomPick::index(3, replay), 2);
    EXPECT_EQ(replay.used(), 3u);
    Replay one{0};
    EXPECT_EQ(RandomPick::index(1, one), 0);
    // Both ends belong to the range, so 6 to 14 has 9 values. UINT64_MAX % 9 is 6, and the pick
    // must be 6 + 6 = 12.
    Replay range{UINT64_MAX};
    EXPECT_EQ(RandomPick::inRange(6, 14, range), 6 + static_cast<std::int64_t>(UINT64_MAX % 9));
}

TEST(RandomGenerator, SystemSourceStaysInRangeAndVaries) {
    SystemRandomGenerator system;
    std::set<std::uint64_t> seen;
    for (int i = 0; i < 100; ++i) seen.insert(system.next());
    EXPECT_GT(seen.size(), 95u);
    for (int i = 0; i < 1000; ++i) {
        const auto value = RandomPick::inRange(-3, 3, system);
        EXPECT_GE(value, -3);
        EXPECT_LE(value, 3);
    }
}

}  // namespace
}  // namespace tinkerdesk
