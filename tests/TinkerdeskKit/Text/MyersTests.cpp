#include "TinkerdeskKit/Text/Myers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace tinkerdesk {
namespace {

using Ids = std::vector<std::int32_t>;

// "=" equal, "-" remove, "+" insert.
std::string script(const std::vector<Myers::Op>& ops) {
    std::string out;
    for (const Myers::Op op : ops) out += op == Myers::Op::equal ? '=' : op == Myers::Op::remove ? '-' : '+';
    return out;
}

// Checks that the script walks both sequences exactly once, pairs only equal
// elements and lists removals before insertions in every change run; returns
// the number of equal pairs.
std::size_t checkedWalk(const Ids& a, const Ids& b, const std::vector<Myers::Op>& ops) {
    std::size_t i = 0, j = 0, equal = 0;
    bool insertedInRun = false;
    for (const Myers::Op op : ops) {
        switch (op) {
            case Myers::Op::equal:
                EXPECT_LT(i, a.size());
                EXPECT_LT(j, b.size());
                if (i >= a.size() || j >= b.size()) return equal;
                EXPECT_EQ(a[i], b[j]);
                ++i, ++j, ++equal;
                insertedInRun = false;
                break;
            case Myers::Op::remove:
                EXPECT_FALSE(insertedInRun) << "an insertion came before a removal in one run";
                ++i;
                break;
            case Myers::Op::insert:
                insertedInRun = true;
                ++j;
                break;
        }
    }
    EXPECT_EQ(i, a.size());
    EXPECT_EQ(j, b.size());
    return equal;
}

std::size_t longestCommonSubsequence(const Ids& a, const Ids& b) {
    std::vector<std::size_t> row(b.size() + 1, 0), next(b.size() + 1, 0);
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;)
            row[j] = a[i] == b[j] ? next[j + 1] + 1 : std::max(next[j], row[j + 1]);
        std::swap(row, next);
    }
    return next[0];
}

// The search in its first, plainly written form: the frontier step chosen by
// a comparison, both bounds tested on every snake step, the other side's
// cell read through a window check. Faster loops must find the very same
// middle snakes, so they must give the same script and count the same work.
// It has no budget and no shortcut for ranges with nothing in common (that
// one replaces exactly what a search would).
class ReferenceSearch {
public:
    ReferenceSearch(const Ids& a, const Ids& b) : a_(a), b_(b) {}

    std::vector<Myers::Op> run() {
        compare(0, static_cast<int>(a_.size()), 0, static_cast<int>(b_.size()));
        // Every change run with its removals first, as Myers lists them.
        for (std::size_t i = 0; i < ops_.size();) {
            std::size_t end = i;
            while (end < ops_.size() && ops_[end] != Myers::Op::equal) ++end;
            std::stable_partition(ops_.begin() + static_cast<std::ptrdiff_t>(i), ops_.begin() + static_cast<std::ptrdiff_t>(end),
                                  [](Myers::Op op) { return op == Myers::Op::remove; });
            i = end == i ? i + 1 : end;
        }
        return ops_;
    }

    std::int64_t work() const { return work_; }

private:
    void compare(int aStart, int aEnd, int bStart, int bEnd) {
        int prefix = 0, suffix = 0;
        while (aStart + prefix < aEnd && bStart + prefix < bEnd && at(a_, aStart + prefix) == at(b_, bStart + prefix)) ++prefix;
        aStart += prefix, bStart += prefix;
        while (aEnd - suffix > aStart && bEnd - suffix > bStart && at(a_, aEnd - suffix - 1) == at(b_, bEnd - suffix - 1)) ++suffix;
        aEnd -= suffix, bEnd -= suffix;
        ops_.insert(ops_.end(), static_cast<std::size_t>(prefix), Myers::Op::equal);
        int x = 0, y = 0;
        if (aStart < aEnd && bStart < bEnd && middleSnake(aStart, aEnd, bStart, bEnd, x, y)) {
            compare(aStart, x, bStart, y);
            compare(x, aEnd, y, bEnd);
        } else {
            ops_.insert(ops_.end(), static_cast<std::size_t>(aEnd - aStart), Myers::Op::remove);
            ops_.insert(ops_.end(), static_cast<std::size_t>(bEnd - bStart), Myers::Op::insert);
        }
        ops_.insert(ops_.end(), static_cast<std::size_t>(suffix), Myers::Op::equal);
    }

    bool middleSnake(int aStart, int aEnd, int bStart, int bEnd, int& splitX, int& splitY) {
        const int n = aEnd - aStart, m = bEnd - bStart;
        const int maxD = (n + m + 1) / 2, offset = maxD, length = 2 * maxD + 2;
        std::vector<int> fwd(static_cast<std::size_t>(length), -1), rev(static_cast<std::size_t>(length), -1);
        const auto cell = [](std::vector<int>& frontier, int i) -> int& { return frontier[static_cast<std::size_t>(i)]; };
        const auto same = [&](int x, int y) { return at(a_, aStart + x) == at(b_, bStart + y); };
        cell(fwd, offset + 1) = cell(rev, offset + 1) = 0;
        const int delta = n - m;
        const bool front = (delta & 1) != 0;
        int k1start = 0, k1end = 0, k2start = 0, k2end = 0;
        const auto reached = [&](std::vector<int>& frontier, int d, int j) {
            return (j - offset > d + 1 || offset - j > d + 1) ? -1 : cell(frontier, j);
        };
        for (int d = 0; d < maxD; ++d) {
            if (d > 0) cell(fwd, offset - d - 1) = cell(fwd, offset + d + 1) = cell(rev, offset - d - 1) = cell(rev, offset + d + 1) = -1;
            for (int k1 = -d + k1start; k1 <= d - k1end; k1 += 2) {
                const int i = offset + k1;
                int x1 = (k1 == -d || (k1 != d && cell(fwd, i - 1) < cell(fwd, i + 1))) ? cell(fwd, i + 1) : cell(fwd, i - 1) + 1;
                int y1 = x1 - k1;
                ++work_;
                if (x1 >= 0 && y1 >= 0) {
                    const int start = x1;
                    while (x1 < n && y1 < m && same(x1, y1)) ++x1, ++y1;
                    work_ += x1 - start;
                }
                cell(fwd, i) = x1;
                if (x1 > n) {
                    k1end += 2;
                } else if (y1 > m) {
                    k1start += 2;
                } else if (front) {
                    const int j = offset + delta - k1;
                    if (j >= 0 && j < length) {
                        const int x2 = reached(rev, d, j);
                        if (x2 != -1 && x1 >= n - x2) return splitX = aStart + x1, splitY = bStart + y1, true;
                    }
                }
            }
            for (int k2 = -d + k2start; k2 <= d - k2end; k2 += 2) {
                const int i = offset + k2;
                int x2 = (k2 == -d || (k2 != d && cell(rev, i - 1) < cell(rev, i + 1))) ? cell(rev, i + 1) : cell(rev, i - 1) + 1;
                int y2 = x2 - k2;
                ++work_;
                if (x2 >= 0 && y2 >= 0) {
                    const int start = x2;
                    while (x2 < n && y2 < m && same(n - x2 - 1, m - y2 - 1)) ++x2, ++y2;
                    work_ += x2 - start;
                }
                cell(rev, i) = x2;
                if (x2 > n) {
                    k2end += 2;
                } else if (y2 > m) {
                    k2start += 2;
                } else if (!front) {
                    const int j = offset + delta - k2;
                    if (j >= 0 && j < length) {
                        const int x1 = reached(fwd, d, j);
                        if (x1 != -1 && x1 >= n - x2) return splitX = aStart + x1, splitY = bStart + offset + x1 - j, true;
                    }
                }
            }
        }
        return false;
    }

    static std::int32_t at(const Ids& side, int i) { return side[static_cast<std::size_t>(i)]; }

    const Ids& a_;
    const Ids& b_;
    std::vector<Myers::Op> ops_;
    std::int64_t work_ = 0;
};

struct RunCase {
    Ids a;
    Ids b;
    std::string ops;
};

TEST(Myers, ExactScripts) {
    const std::vector<RunCase> cases = {
        {{}, {}, ""},
        {{1, 2, 3}, {1, 2, 3}, "==="},
        {{}, {1, 2}, "++"},
        {{1, 2}, {}, "--"},
        {{1, 2, 3}, {1, 4, 3}, "=-+="},
        {{1, 2, 3}, {4, 5, 6}, "---+++"},
        {{1, 2, 3, 4}, {2, 3}, "-==-"},
        {{2, 3}, {1, 2, 3, 4}, "+==+"},
        {{1, 2, 9, 3, 4}, {1, 5, 9, 6, 4}, "=-+=-+="},
    };
    for (const RunCase& c : cases) {
        Myers myers(c.a, c.b, 1'000'000, [] { return false; });
        EXPECT_EQ(script(myers.run()), c.ops) << c.ops;
        EXPECT_FALSE(myers.approximate()) << c.ops;
        checkedWalk(c.a, c.b, myers.ops());
    }
}

// The middle [2, 9, 3] against [5, 9, 6] is searched at work 0, 0, 2 and 6,
// splits at work 13, and its two halves are searched at work 13 and 15; the
// whole run costs 17. A check sees the budget exceeded only when work is
// strictly above it.
TEST(Myers, BudgetTurnsLaterMiddlesIntoWholeReplacements) {
    struct BudgetCase {
        std::int64_t budget;
        std::string ops;
        bool approximate;
    };
    const std::vector<BudgetCase> cases = {
        {1'000'000, "=-+=-+=", false},
        {15, "=-+=-+=", false},
        {14, "=-+=-+=", true},  // the second half is replaced whole, which is the same script
        {6, "=-+=-+=", true},
        {5, "=---+++=", true},
        {0, "=---+++=", true},
        {-1, "=---+++=", true},
    };
    const Ids a = {1, 2, 9, 3, 4};
    const Ids b = {1, 5, 9, 6, 4};
    for (const BudgetCase& c : cases) {
        Myers myers(a, b, c.budget, nullptr);
        EXPECT_EQ(script(myers.run()), c.ops) << "budget " << c.budget;
        EXPECT_EQ(myers.approximate(), c.approximate) << "budget " << c.budget;
    }
    Myers unbounded(a, b, 1'000'000, nullptr);
    unbounded.run();
    EXPECT_EQ(unbounded.work(), 17);
}

TEST(Myers, CancellationReplacesTheFirstMiddleWhole) {
    int polls = 0;
    Myers myers({1, 2, 9, 3, 4}, {1, 5, 9, 6, 4}, 1'000'000, [&polls] {
        ++polls;
        return true;
    });
    EXPECT_EQ(script(myers.run()), "=---+++=");
    EXPECT_TRUE(myers.approximate());
    EXPECT_EQ(polls, 1);

    // Nothing to split, nothing to poll.
    Myers same({1, 2, 3}, {1, 2, 3}, 1'000'000, [] { return true; });
    EXPECT_EQ(script(same.run()), "===");
    EXPECT_FALSE(same.approximate());
}

TEST(Myers, FindsALongestCommonSubsequence) {
    SeededGenerator random(20240607);
    for (int round = 0; round < 1500; ++round) {
        const auto length = static_cast<std::size_t>(RandomPick::index(40, random));
        const auto alphabet = static_cast<std::int32_t>(1 + RandomPick::index(6, random));
        Ids a(length);
        for (auto& x : a) x = static_cast<std::int32_t>(RandomPick::index(static_cast<std::uint64_t>(alphabet), random));
        // The new side is an edited copy half the time, independent otherwise.
        Ids b;
        if (round % 2 == 0) {
            for (const std::int32_t x : a) {
                const auto roll = RandomPick::index(8, random);
                if (roll == 0) continue;
                if (roll == 1) b.push_back(static_cast<std::int32_t>(RandomPick::index(static_cast<std::uint64_t>(alphabet), random)));
                b.push_back(x);
            }
        } else {
            b.resize(static_cast<std::size_t>(RandomPick::index(40, random)));
            for (auto& x : b) x = static_cast<std::int32_t>(RandomPick::index(static_cast<std::uint64_t>(alphabet), random));
        }
        Myers myers(a, b, 1'000'000, nullptr);
        myers.run();
        ASSERT_FALSE(myers.approximate());
        ASSERT_EQ(checkedWalk(a, b, myers.ops()), longestCommonSubsequence(a, b)) << "round " << round;
    }
}

// Random pairs of every shape the search meets: equal, edited, unrelated,
// lopsided, with few or many distinct elements, so that both parities of the
// length difference, trimmed diagonals and meetings in either direction all
// occur. Small pairs (no range large enough for the test of ranges with
// nothing in common) must also cost the same work, so that a budget cuts
// them at the same place.
TEST(Myers, SearchFindsTheSameMiddleSnakesAsItsPlainForm) {
    SeededGenerator random(20261228);
    const auto pick = [&random](std::uint64_t count) { return static_cast<std::int32_t>(RandomPick::index(count, random)); };
    for (int round = 0; round < 3000; ++round) {
        const bool small = round % 2 == 0;
        const auto alphabet = static_cast<std::uint64_t>(1 + pick(round % 3 == 0 ? 40 : 5));
        Ids a(static_cast<std::size_t>(pick(small ? 30 : 400)));
        for (auto& x : a) x = pick(alphabet);
        Ids b;
        if (round % 4 < 2) {
            for (const std::int32_t x : a) {
                const auto roll = pick(10);
                if (roll == 0) continue;
                if (roll <= 2) b.push_back(pick(alphabet));
                if (roll != 1) b.push_back(x);
            }
        } else {
            b.resize(static_cast<std::size_t>(pick(small ? 34 : 400)));
            for (auto& x : b) x = pick(alphabet);
        }
        ReferenceSearch reference(a, b);
        const std::string expected = script(reference.run());
        Myers myers(a, b, 1'000'000'000, nullptr);
        ASSERT_EQ(script(myers.run()), expected) << "round " << round;
        if (a.size() + b.size() < 64) {
            ASSERT_EQ(myers.work(), reference.work()) << "round " << round;
        }
    }
}

// The search steps eight diagonals at a time where the processor allows it
// and falls back to single steps at the grid's edges and where the frontiers
// meet. Pairs long enough for many such blocks, with and without edits near
// the ends, must give the same scripts and the same work both ways.
TEST(Myers, WideAndSingleStepsAgree) {
    if (!Myers::wideStepsAvailable()) GTEST_SKIP() << "the processor has no AVX2, so only single steps run";
    struct Restore {
        ~Restore() { Myers::allowWideSteps(true); }
    } restore;
    SeededGenerator random(20261227);
    const auto pick = [&random](std::uint64_t count) { return static_cast<std::int32_t>(RandomPick::index(count, random)); };
    for (int round = 0; round < 600; ++round) {
        const auto alphabet = static_cast<std::uint64_t>(1 + pick(round % 3 == 0 ? 3 : 2000));
        Ids a(static_cast<std::size_t>(pick(round % 5 == 0 ? 3000 : 300)));
        for (auto& x : a) x = pick(alphabet);
        Ids b;
        for (const std::int32_t x : a) {
            const auto roll = pick(round % 2 == 0 ? 12 : 4);
            if (roll == 0) continue;
            if (roll == 1) b.push_back(pick(alphabet));
            if (roll != 2) b.push_back(x);
        }
        if (round % 7 == 0) b.resize(b.size() / 3);
        Myers::allowWideSteps(false);
        Myers single(a, b, 1'000'000'000, nullptr);
        const std::string expected = script(single.run());
        Myers::allowWideSteps(true);
        Myers wide(a, b, 1'000'000'000, nullptr);
        ASSERT_EQ(script(wide.run()), expected) << "round " << round;
        ASSERT_EQ(wide.work(), single.work()) << "round " << round;
    }
}

// A range sure to run out of budget is replaced at once. On pairs where many
// elements of one side are missing from the other, under budgets from none
// to ample, the script and the approximate flag must be the ones the search
// run to its budget gives, and the work no more than that search's: past the
// budget whenever the result is approximate, else the same.
TEST(Myers, ForeseenBudgetRunOutGivesTheSearchedResult) {
    struct Restore {
        ~Restore() { Myers::allowBudgetForecast(true); }
    } restore;
    SeededGenerator random(20261229);
    const auto pick = [&random](std::uint64_t count) { return static_cast<std::int32_t>(RandomPick::index(count, random)); };
    constexpr std::int64_t budgets[] = {0, 40, 300, 2'000, 20'000, 1'000'000'000};
    int foreseen = 0;
    int exact = 0;
    for (int round = 0; round < 2000; ++round) {
        const auto alphabet = static_cast<std::uint64_t>(1 + pick(round % 3 == 0 ? 2 : 30));
        std::int32_t unique = 1000;
        const auto side = [&](std::size_t length, int missingInTen) {
            Ids ids(length);
            for (auto& x : ids) x = pick(10) < missingInTen ? unique++ : pick(alphabet);
            return ids;
        };
        const Ids a = side(static_cast<std::size_t>(40 + pick(500)), pick(4));
        Ids b = round % 2 == 0 ? side(static_cast<std::size_t>(40 + pick(500)), 1 + pick(8)) : Ids{};
        if (round % 2 != 0) {
            for (const std::int32_t x : a) {
                const auto roll = pick(10);
                if (roll < 4) b.push_back(unique++);
                if (roll != 1) b.push_back(x);
            }
        }
        const std::int64_t budget = budgets[static_cast<std::size_t>(round) % std::size(budgets)];
        Myers::allowBudgetForecast(false);
        Myers searched(a, b, budget, nullptr);
        const std::string expected = script(searched.run());
        Myers::allowBudgetForecast(true);
        Myers myers(a, b, budget, nullptr);
        ASSERT_EQ(script(myers.run()), expected) << "round " << round;
        ASSERT_EQ(myers.approximate(), searched.approximate()) << "round " << round;
        ASSERT_LE(myers.work(), searched.work()) << "round " << round;
        if (myers.approximate()) {
            ASSERT_GT(myers.work(), budget) << "round " << round;
        } else {
            ASSERT_EQ(myers.work(), searched.work()) << "round " << round;
        }
        checkedWalk(a, b, myers.ops());
        foreseen += myers.work() < searched.work();
        exact += !myers.approximate();
    }
    // Both outcomes occur often enough for the comparison to mean something.
    EXPECT_GT(foreseen, 200);
    EXPECT_GT(exact, 200);
}

// Where the elements both sides share come in the same order on both, the
// script is written out without a search when the search is sure to stay
// within its budget. Pairs built that way (a shared sequence with few or many
// distinct elements, and elements of one side only scattered in), and pairs
// just off it (one shared element moved), under budgets from tight to ample,
// must give the script and approximate flag of the search; the lines of one
// side only must be exactly the changes.
TEST(Myers, ForcedScriptsAreTheSearchedOnes) {
    struct Restore {
        ~Restore() { Myers::allowForcedScripts(true); }
    } restore;
    SeededGenerator random(20261230);
    const auto pick = [&random](std::uint64_t count) { return static_cast<std::int32_t>(RandomPick::index(count, random)); };
    constexpr std::int64_t budgets[] = {50, 2'000, 30'000, 1'000'000'000};
    int written = 0;
    int searchedInstead = 0;
    for (int round = 0; round < 1500; ++round) {
        const auto alphabet = static_cast<std::uint64_t>(1 + pick(round % 3 == 0 ? 3 : 1000));
        Ids common(static_cast<std::size_t>(30 + pick(round % 5 == 0 ? 2000 : 300)));
        for (auto& x : common) x = pick(alphabet);
        // Ids stay dense, as interned keys are: elements of one side only
        // follow the alphabet.
        auto unique = static_cast<std::int32_t>(alphabet);
        Ids a, b;
        const auto rate = pick(6);
        for (const std::int32_t x : common) {
            while (pick(10) < rate) a.push_back(unique++);
            while (pick(10) < rate) b.push_back(unique++);
            a.push_back(x);
            b.push_back(x);
        }
        if (round % 4 == 3 && a.size() > 2) std::swap(a[1], a[a.size() - 2]);
        const std::int64_t budget = budgets[static_cast<std::size_t>(round) % std::size(budgets)];
        Myers::allowForcedScripts(false);
        Myers searched(a, b, budget, nullptr);
        const std::string expected = script(searched.run());
        Myers::allowForcedScripts(true);
        Myers myers(a, b, budget, nullptr);
        ASSERT_EQ(script(myers.run()), expected) << "round " << round;
        ASSERT_EQ(myers.approximate(), searched.approximate()) << "round " << round;
        checkedWalk(a, b, myers.ops());
        if (myers.work() == 0 && searched.work() > 0) {
            ++written;
            // No element of one side only is ever kept.
            std::size_t i = 0;
            for (const Myers::Op op : myers.ops()) {
                if (op == Myers::Op::equal) {
                    ASSERT_LT(a[i], static_cast<std::int32_t>(alphabet)) << "round " << round;
                }
                i += op != Myers::Op::insert;
            }
        } else if (round % 4 != 3) {
            ++searchedInstead;
        }
    }
    // Both ways occur often enough for the comparison to mean something.
    EXPECT_GT(written, 100);
    EXPECT_GT(searchedInstead, 100);
}

// Long stretches holding only elements the other side lacks, between a few
// shared ones: those stretches are replaced without a search, which must
// still leave a longest common subsequence.
TEST(Myers, StretchesWithNothingSharedStillGiveALongestCommonSubsequence) {
    SeededGenerator random(20261227);
    for (int round = 0; round < 300; ++round) {
        Ids a, b;
        std::int32_t unique = 100;
        const auto stretch = [&](Ids& side) {
            const auto length = RandomPick::index(120, random);
            for (std::uint64_t k = 0; k < length; ++k) side.push_back(unique++);
        };
        const auto pieces = 1 + RandomPick::index(4, random);
        for (std::uint64_t piece = 0; piece < pieces; ++piece) {
            stretch(a);
            stretch(b);
            const auto shared = static_cast<std::int32_t>(RandomPick::index(5, random));
            a.push_back(shared);
            if (RandomPick::index(3, random) != 0) b.push_back(shared);
        }
        Myers myers(a, b, 1'000'000, nullptr);
        myers.run();
        ASSERT_FALSE(myers.approximate()) << "round " << round;
        ASSERT_EQ(checkedWalk(a, b, myers.ops()), longestCommonSubsequence(a, b)) << "round " << round;
    }
}

// Hostile inputs stay within the budget's reach and still give a valid script.
TEST(Myers, DisjointAndRepetitiveInputsStayWithinTheBudgetAndValid) {
    constexpr std::int32_t count = 20'000;
    constexpr std::int64_t budget = 1'000'000;
    Ids evens(count), odds(count), ones(count, 1), twos(count / 2, 2);
    for (std::int32_t k = 0; k < count; ++k) evens[static_cast<std::size_t>(k)] = 2 * k, odds[static_cast<std::size_t>(k)] = 2 * k + 1;
    // One repeated element against an alternation of it with another one.
    Ids mixed;
    for (std::int32_t k = 0; k < count; ++k) mixed.push_back(k % 2 == 0 ? 1 : 2);

    struct Hostile {
        const Ids* a;
        const Ids* b;
    };
    for (const Hostile h : {Hostile{&evens, &odds}, Hostile{&ones, &twos}, Hostile{&ones, &mixed}}) {
        Myers myers(*h.a, *h.b, budget, nullptr);
        myers.run();
        checkedWalk(*h.a, *h.b, myers.ops());
        // Once over budget the search stops at its next iteration.
        EXPECT_LT(myers.work(), 2 * budget);
    }
    // Sides with nothing in common need no search: the whole replacement is
    // the exact answer.
    Myers disjoint(evens, odds, budget, nullptr);
    EXPECT_EQ(script(disjoint.run()), std::string(count, '-') + std::string(count, '+'));
    EXPECT_FALSE(disjoint.approximate());
    EXPECT_EQ(disjoint.work(), 0);
}

}  // namespace
}  // namespace tinkerdesk
