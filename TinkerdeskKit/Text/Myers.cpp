#include "TinkerdeskKit/Text/Myers.h"

#include <algorithm>
#include <cstdlib>

namespace tinkerdesk {

namespace {

// Ranges this small are searched in about the time the test takes, and their
// search keeps the work it has always counted.
constexpr int disjointTestFloor = 64;

// The length of the run of equal pairs a[0] == b[0], a[1] == b[1], ... of at
// most limit pairs.
inline int matchedRun(const std::int32_t* a, const std::int32_t* b, int limit) {
    int run = 0;
    while (run < limit && a[run] == b[run]) ++run;
    return run;
}

// The same walking back from the pairs just before a and b: a[-1] == b[-1],
// a[-2] == b[-2], ...
inline int matchedRunBackward(const std::int32_t* a, const std::int32_t* b, int limit) {
    int run = 0;
    while (run < limit && a[-run - 1] == b[-run - 1]) ++run;
    return run;
}

}  // namespace

Myers::Myers(std::vector<std::int32_t> a, std::vector<std::int32_t> b, std::int64_t budget, CancelCheck isCancelled)
    : a_(std::move(a)), b_(std::move(b)), budget_(budget), isCancelled_(std::move(isCancelled)) {}

const std::vector<Myers::Op>& Myers::run() {
    ops_.clear();
    ops_.reserve(std::max(a_.size(), b_.size()));
    countSharedElements();
    diffAll();
    orderChangeRuns();
    return ops_;
}

void Myers::appendReplacement(int oldCount, int newCount) {
    ops_.insert(ops_.end(), static_cast<std::size_t>(oldCount), Op::remove);
    ops_.insert(ops_.end(), static_cast<std::size_t>(newCount), Op::insert);
}

void Myers::countSharedElements() {
    sharedBeforeA_.clear();
    sharedBeforeB_.clear();
    if (a_.size() + b_.size() < static_cast<std::size_t>(disjointTestFloor)) return;
    std::int32_t largest = -1;
    std::int32_t smallest = 0;
    for (const std::int32_t x : a_) largest = std::max(largest, x), smallest = std::min(smallest, x);
    for (const std::int32_t x : b_) largest = std::max(largest, x), smallest = std::min(smallest, x);
    // Ids are small dense numbers in practice (interned keys); a negative
    // one, or one far past the lengths, is not worth a table: the ranges are
    // then never taken for disjoint and every one is searched.
    if (smallest < 0 || largest < 0 || static_cast<std::size_t>(largest) > 4 * (a_.size() + b_.size()) + 64) return;
    std::vector<std::uint8_t> sides(static_cast<std::size_t>(largest) + 1, 0);
    for (const std::int32_t x : a_) sides[static_cast<std::size_t>(x)] |= 1;
    for (const std::int32_t x : b_) sides[static_cast<std::size_t>(x)] |= 2;
    const auto count = [&sides](const std::vector<std::int32_t>& side, std::vector<std::int32_t>& before) {
        before.resize(side.size() + 1);
        std::int32_t shared = 0;
        before[0] = 0;
        for (std::size_t i = 0; i < side.size(); ++i) {
            shared += sides[static_cast<std::size_t>(side[i])] == 3;
            before[i + 1] = shared;
        }
    };
    count(a_, sharedBeforeA_);
    count(b_, sharedBeforeB_);
}

bool Myers::sharesNothing(int aStart, int aEnd, int bStart, int bEnd) const {
    if (sharedBeforeA_.empty() || (aEnd - aStart) + (bEnd - bStart) < disjointTestFloor) return false;
    const auto at = [](const std::vector<std::int32_t>& before, int i) { return before[static_cast<std::size_t>(i)]; };
    return at(sharedBeforeA_, aEnd) == at(sharedBeforeA_, aStart) || at(sharedBeforeB_, bEnd) == at(sharedBeforeB_, bStart);
}

// The divide-and-conquer over split points, kept on an explicit stack so the
// depth of the split tree never reaches the call stack. A task is either a
// range to compare or a run of equal elements still owed after the two halves
// of a split (the common suffix of that range).
void Myers::diffAll() {
    struct Task {
        int aStart, aEnd, bStart, bEnd;  // aStart < 0: emit aEnd equal ops
    };
    std::vector<Task> stack;
    stack.push_back({0, static_cast<int>(a_.size()), 0, static_cast<int>(b_.size())});

    const std::int32_t* const a = a_.data();
    const std::int32_t* const b = b_.data();

    while (!stack.empty()) {
        const Task task = stack.back();
        stack.pop_back();
        if (task.aStart < 0) {
            ops_.insert(ops_.end(), static_cast<std::size_t>(task.aEnd), Op::equal);
            continue;
        }
        int aStart = task.aStart, aEnd = task.aEnd, bStart = task.bStart, bEnd = task.bEnd;

        int prefix = 0;
        while (aStart + prefix < aEnd && bStart + prefix < bEnd && a[aStart + prefix] == b[bStart + prefix]) ++prefix;
        aStart += prefix;
        bStart += prefix;
        int suffix = 0;
        while (aEnd - suffix > aStart && bEnd - suffix > bStart && a[aEnd - suffix - 1] == b[bEnd - suffix - 1])
            ++suffix;
        aEnd -= suffix;
        bEnd -= suffix;

        ops_.insert(ops_.end(), static_cast<std::size_t>(prefix), Op::equal);

        const int oldCount = aEnd - aStart;
        const int newCount = bEnd - bStart;
        if (oldCount == 0 || newCount == 0 || sharesNothing(aStart, aEnd, bStart, bEnd)) {
            // With nothing in common every script is all changes, and once
            // the change runs are ordered, removals before insertions, they
            // are all this one: the replacement is exact, not a give-up.
            appendReplacement(oldCount, newCount);
        } else if (work_ > budget_ || cancelled()) {
            approximate_ = true;
            appendReplacement(oldCount, newCount);
        } else {
            // A split outside the middle (which the search is not known to
            // produce) would cut nothing sound; it is treated like no split.
            const std::optional<Point> split = middleSnake(aStart, aEnd, bStart, bEnd);
            const bool usable = split && split->x >= aStart && split->x <= aEnd && split->y >= bStart &&
                                split->y <= bEnd && !(split->x == aStart && split->y == bStart) &&
                                !(split->x == aEnd && split->y == bEnd);
            if (usable) {
                stack.push_back({-1, suffix, 0, 0});
                stack.push_back({split->x, aEnd, split->y, bEnd});
                stack.push_back({aStart, split->x, bStart, split->y});
                continue;
            }
            appendReplacement(oldCount, newCount);
        }
        ops_.insert(ops_.end(), static_cast<std::size_t>(suffix), Op::equal);
    }
}

// Searches forward from the top-left and backward from the bottom-right at
// once, one edit distance d at a time, until the two frontiers meet on a
// diagonal. Diagonals whose path has left the grid are trimmed from the ends
// of the k range. Every frontier cell a search can read lies within d + 1 of
// the middle diagonal, so only that window is cleared, one cell per side and
// step, and a cell outside it reads as never reached (-1). The other side's
// cell of a diagonal is only read within that window (which lies inside the
// arrays, as d + 1 <= maxD), and a -1 there never meets: it would need an x
// past the grid, and such a diagonal was trimmed just before.
//
// A diagonal continues from whichever neighbour reaches further: one step
// right from k - 1 or one step down from k + 1. Taken as
// a plain maximum this needs no branch, and at the ends of the range it still
// picks the only neighbour a path can come from: the cell beyond the end was
// just cleared to -1, while the neighbour inside holds a reached x (>= 0).
std::optional<Myers::Point> Myers::middleSnake(int aStart, int aEnd, int bStart, int bEnd) {
    // Which side can meet the other depends only on the parity of the
    // lengths' difference; each gets its own loops, free of the other's test.
    return ((aEnd - aStart) - (bEnd - bStart)) % 2 != 0 ? searchMiddle<true>(aStart, aEnd, bStart, bEnd)
                                                        : searchMiddle<false>(aStart, aEnd, bStart, bEnd);
}

template <bool front>
std::optional<Myers::Point> Myers::searchMiddle(int aStart, int aEnd, int bStart, int bEnd) {
    const int n = aEnd - aStart;
    const int m = bEnd - bStart;
    const int maxD = (n + m + 1) / 2;
    const int offset = maxD;
    const int length = 2 * maxD + 2;
    if (frontierCapacity_ < static_cast<std::size_t>(length)) {
        // Left uninitialised on purpose: a search writes each cell before it
        // reads it, so only the pages of the window it reaches are touched.
        frontierCapacity_ = std::max(a_.size() + b_.size() + 3, static_cast<std::size_t>(length));
        fwd_.reset(new int[frontierCapacity_]);
        rev_.reset(new int[frontierCapacity_]);
    }
    int* const fwd = fwd_.get();
    int* const rev = rev_.get();
    const std::int32_t* const a = a_.data() + aStart;
    const std::int32_t* const b = b_.data() + bStart;

    fwd[offset - 1] = fwd[offset] = rev[offset - 1] = rev[offset] = -1;
    fwd[offset + 1] = 0;
    rev[offset + 1] = 0;

    const int delta = n - m;
    int k1start = 0, k1end = 0, k2start = 0, k2end = 0;

    // Counted in a local, which the compiler can keep in a register while the
    // frontier arrays are written; stored back on every way out.
    std::int64_t work = work_;
    const auto leave = [&](std::optional<Point> point) {
        work_ = work;
        return point;
    };

    for (int d = 0; d < maxD; ++d) {
        if (work > budget_) {
            approximate_ = true;
            return leave(std::nullopt);
        }
        if (d % 32 == 0 && cancelled()) {
            approximate_ = true;
            return leave(std::nullopt);
        }
        if (d > 0) {
            fwd[offset - d - 1] = fwd[offset + d + 1] = -1;
            rev[offset - d - 1] = rev[offset + d + 1] = -1;
        }

        // Each diagonal visited counts one unit of work, added for the whole
        // pass once it ends (or up to the diagonal where the search meets).
        const int first1 = -d + k1start;
        int k1 = first1;
        for (; k1 <= d - k1end; k1 += 2) {
            const int i = offset + k1;
            int x1 = std::max(fwd[i - 1] + 1, fwd[i + 1]);
            int y1 = x1 - k1;
            const int limit1 = std::min(n - x1, m - y1);
            if (limit1 > 0 && x1 >= 0 && y1 >= 0) {
                // Inside the grid: the snake ends on it, so no trim applies.
                const int run = matchedRun(a + x1, b + y1, limit1);
                x1 += run;
                y1 += run;
                work += run;
                fwd[i] = x1;
            } else {
                fwd[i] = x1;
                if (x1 > n) {
                    k1end += 2;
                    continue;
                }
                if (y1 > m) {
                    k1start += 2;
                    continue;
                }
            }
            if constexpr (front) {
                if (std::abs(delta - k1) <= d + 1 && x1 >= n - rev[offset + delta - k1]) {
                    work += (k1 - first1) / 2 + 1;
                    return leave(Point{aStart + x1, bStart + y1});
                }
            }
        }
        work += (k1 - first1) / 2;

        // Each diagonal visited counts one unit of work, added for the whole
        // pass once it ends (or up to the diagonal where the search meets).
        const int first2 = -d + k2start;
        int k2 = first2;
        for (; k2 <= d - k2end; k2 += 2) {
            const int i = offset + k2;
            int x2 = std::max(rev[i - 1] + 1, rev[i + 1]);
            int y2 = x2 - k2;
            const int limit2 = std::min(n - x2, m - y2);
            if (limit2 > 0 && x2 >= 0 && y2 >= 0) {
                // Inside the grid: the snake ends on it, so no trim applies.
                const int run = matchedRunBackward(a + n - x2, b + m - y2, limit2);
                x2 += run;
                y2 += run;
                work += run;
                rev[i] = x2;
            } else {
                rev[i] = x2;
                if (x2 > n) {
                    k2end += 2;
                    continue;
                }
                if (y2 > m) {
                    k2start += 2;
                    continue;
                }
            }
            if constexpr (!front) {
                if (std::abs(delta - k2) <= d + 1) {
                    const int x1 = fwd[offset + delta - k2];
                    if (x1 >= n - x2) {
                        work += (k2 - first2) / 2 + 1;
                        return leave(Point{aStart + x1, bStart + x1 - delta + k2});
                    }
                }
            }
        }
        work += (k2 - first2) / 2;
    }
    return leave(std::nullopt);
}

// Neighbouring sub-problems can leave a change run with insertions ahead of
// removals; a stable partition of each run puts every removal first.
void Myers::orderChangeRuns() {
    std::size_t i = 0;
    const std::size_t count = ops_.size();
    while (i < count) {
        if (ops_[i] == Op::equal) {
            ++i;
            continue;
        }
        std::size_t end = i;
        std::size_t removals = 0;
        while (end < count && ops_[end] != Op::equal) {
            removals += ops_[end] == Op::remove;
            ++end;
        }
        std::fill(ops_.begin() + static_cast<std::ptrdiff_t>(i), ops_.begin() + static_cast<std::ptrdiff_t>(i + removals),
                  Op::remove);
        std::fill(ops_.begin() + static_cast<std::ptrdiff_t>(i + removals), ops_.begin() + static_cast<std::ptrdiff_t>(end),
                  Op::insert);
        i = end;
    }
}

}  // namespace tinkerdesk
