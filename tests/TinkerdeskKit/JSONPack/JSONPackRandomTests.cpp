/*
 * Pins a seeded random generator at three levels: the raw 64-bit outputs for fixed seeds, the
 * numbers and text that its drawing methods build from them, and how many raw steps a draw takes
 * from the state. Because the seeds are fixed, a change to the algorithm, the order of draws or
 * the step counts breaks an exact comparison. The later tests check ranges, shapes and copying,
 * where exact values don't matter. No test shares a generator with another, so their order is
 * free.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "TinkerdeskKit/JSONPack/JSONPackRandom.h"

namespace tinkerdesk {
namespace {

TEST(JSONPackRandomTests, SplitMix64Sequences) {
    JSONPackRandom zero(0);
    EXPECT_EQ(zero.next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(zero.next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(zero.next(), 0x06C45D188009454Full);

    JSONPackRandom r(42);
    EXPECT_EQ(r.next(), 0xBDD732262FEB6E95ull);
}

// The seed-42 vectors: each draw starts from a fresh generator.
TEST(JSONPackRandomTests, Seed42Draws) {
    {
        // The five rolls come from one generator, so the list also pins how the state moves on
        // between draws. The first raw output for seed 42 leaves 1 when divided by 6, which agrees
        // with the first roll, 1 + 1 = 2.
        JSONPackRandom r(42);
        std::vector<std::int64_t> rolls;
        for (int i = 0; i < 5; ++i) rolls.push_back(r.integer(1, 6));
        EXPECT_EQ(rolls, (std::vector<std::int64_t>{2, 2, 1, 1, 5}));
    }
    EXPECT_EQ(JSONPackRandom(42).hex(8), "532426d4");
    EXPECT_EQ(JSONPackRandom(42).digits(6), "318402");
    EXPECT_EQ(JSONPackRandom(42).letters(5, true), "JBKQU");
    EXPECT_EQ(JSONPackRandom(42).uuid(), "532426d4-5efe-47c2-9d70-8951015f735e");
    EXPECT_EQ(JSONPackRandom(42).dateText(2000, 2030), "2025-08-15");
    {
        JSONPackRandom r(42);
        // The first raw output for seed 42 begins 0xBDD7; divided by 2^64 that is about 0.74156.
        EXPECT_NEAR(r.unit(), 0.74156, 1e-5);
        EXPECT_NEAR(r.unit(), 0.15991, 1e-5);
    }
}

// How many steps each draw takes: the generators interleave draws, so a step
// too many would shift everything after it.
TEST(JSONPackRandomTests, StepsConsumedPerDraw) {
    struct Case {
        const char* draw;
        int steps;
        void (*run)(JSONPackRandom&);
    };
    // Static, so that the lambdas below can name it without a capture; a capturing lambda would
    // not convert to the plain function pointer in Case.
    static constexpr std::array<int, 3> items = {7, 8, 9};
    // A range with one value, or a reversed one, returns its lower bound without a step. In the
    // same way dateText takes 3 steps over several years but 2 within a single year.
    const std::vector<Case> cases = {
        {"integer(1, 6)", 1, [](JSONPackRandom& r) { r.integer(1, 6); }},
        {"integer(5, 5)", 0, [](JSONPackRandom& r) { EXPECT_EQ(r.integer(5, 5), 5); }},
        {"integer(9, 3)", 0, [](JSONPackRandom& r) { EXPECT_EQ(r.integer(9, 3), 9); }},
        {"unit", 1, [](JSONPackRandom& r) { r.unit(); }},
        {"chance", 1, [](JSONPackRandom& r) { r.chance(0.5); }},
        {"real", 1, [](JSONPackRandom& r) { r.real(1.0, 2.0); }},
        {"pick", 1, [](JSONPackRandom& r) { r.pick(items); }},
        {"pick list", 1, [](JSONPackRandom& r) { r.pick({"a", "b"}); }},
        {"hex(0)", 0, [](JSONPackRandom& r) { EXPECT_EQ(r.hex(0), ""); }},
        {"hex(5)", 5, [](JSONPackRandom& r) { r.hex(5); }},
        {"digits(3)", 3, [](JSONPackRandom& r) { r.digits(3); }},
        {"letters(4)", 4, [](JSONPackRandom& r) { r.letters(4, false); }},
        {"uuid", 33, [](JSONPackRandom& r) { r.uuid(); }},
        {"dateText(2000, 2030)", 3, [](JSONPackRandom& r) { r.dateText(2000, 2030); }},
        {"dateText(2020, 2020)", 2, [](JSONPackRandom& r) { r.dateText(2020, 2020); }},
    };
    for (const Case& c : cases) {
        JSONPackRandom drawn(42);
        c.run(drawn);
        JSONPackRandom stepped(42);
        for (int i = 0; i < c.steps; ++i) stepped.next();
        // SplitMix64 adds a constant to its state per output, so equal states mean equal step
        // counts.
        EXPECT_EQ(drawn.state, stepped.state) << c.draw;
    }
}

TEST(JSONPackRandomTests, RangesAndShapes) {
    JSONPackRandom r(7);
    for (int i = 0; i < 2'000; ++i) {
        const std::int64_t v = r.integer(-3, 3);
        EXPECT_GE(v, -3);
        EXPECT_LE(v, 3);
        const double u = r.unit();
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
        const double d = r.real(10.0, 20.0);
        EXPECT_GE(d, 10.0);
        EXPECT_LT(d, 20.0);
    }
    EXPECT_FALSE(r.chance(0.0));
    EXPECT_TRUE(r.chance(1.0));
    // The full signed range: hi - lo + 1 wraps to 0 only when the span is 2^64,
    // which callers never ask for; the widest allowed span still works.
    const std::int64_t wide = r.integer(0, INT64_MAX);
    // The span here is 2^63, which fits an unsigned 64-bit count but not a signed one.
    EXPECT_GE(wide, 0);

    for (std::uint64_t seed : {1ull, 99ull, 123456789ull}) {
        const std::string id = JSONPackRandom(seed).uuid();
        ASSERT_EQ(id.size(), 36u);
        EXPECT_EQ(id[8], '-');
        EXPECT_EQ(id[13], '-');
        EXPECT_EQ(id[14], '4');
        // Index 19 opens the fourth group, whose first digit carries the variant bits 10, leaving
        // 8, 9, a or b.
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        const std::string date = JSONPackRandom(seed).dateText(1990, 1999);
        EXPECT_EQ(date.substr(0, 3), "199");
        // Days stop at 28, so the date exists in any month.
        EXPECT_LE(std::stoi(date.substr(8, 2)), 28);
    }
    EXPECT_EQ(JSONPackRandom(3).letters(3, false).find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
}

TEST(JSONPackRandomTests, CopiesContinueIndependently) {
    JSONPackRandom a(2024);
    a.next();
    JSONPackRandom b = a;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.next(), b.next());
    // One extra step on the copy must leave the original behind, which shows that they share no
    // state.
    b.next();
    EXPECT_NE(a, b);
}

TEST(JSONPackRandomTests, FreshSeedsStayInRange) {
    for (int i = 0; i < 1'000; ++i) {
        const std::uint64_t seed = JSONPackRandom::freshSeed();
        EXPECT_GE(seed, 1u);
        EXPECT_LE(seed, 999'999'999u);
    }
}

}  // namespace
}  // namespace tinkerdesk
