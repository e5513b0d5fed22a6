#include "TinkerdeskKit/Text/Myers.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace tinkerdesk {

namespace {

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
    wroteForcedScript_ = writeForcedScript();
    if (!wroteForcedScript_) diffAll();
    orderChangeRuns();
    return ops_;
}

namespace {

// An upper bound on the work of the whole search of two sides at edit
// distance distance, whose pairs of equal elements number pairs. A search at
// distance D meets by step ceil(D / 2), visiting at most d + 1 diagonals a
// direction at step d, and splits into halves at distances ceil(D / 2) and
// floor(D / 2); a half at distance 1 or less needs no search. Along a
// diagonal the frontier only moves forward, so a direction follows each
// equal pair at most once a search, and the searches of one level of splits
// lie in disjoint parts of the grid.
std::int64_t searchWorkBound(std::int64_t distance, std::int64_t pairs) {
    std::int64_t diagonals = 0;
    std::int64_t levels = 0;
    // A level's distances differ by at most one: (value, how many) twice.
    std::int64_t low = distance, lowCount = 1, high = distance, highCount = 0;
    while (std::max(low, high) >= 2) {
        ++levels;
        std::int64_t nextLow = -1, nextLowCount = 0, nextHigh = -1, nextHighCount = 0;
        const auto split = [&](std::int64_t value, std::int64_t count) {
            if (count == 0 || value < 2) return;
            const std::int64_t meet = (value + 1) / 2;
            diagonals += count * (meet + 1) * (meet + 2);
            for (const std::int64_t half : {meet, value / 2}) {
                if (nextLow < 0 || half == nextLow) nextLow = half, nextLowCount += count;
                else nextHigh = half, nextHighCount += count;
            }
        };
        split(low, lowCount);
        split(high, highCount);
        low = nextLow, lowCount = nextLowCount, high = nextHigh, highCount = nextHighCount;
    }
    return diagonals + 2 * pairs * levels;
}

}  // namespace

// When the elements the two sides share (those found on both) come in the
// same order on both, every longest common subsequence matches the k-th
// shared element of one side with the k-th of the other, so the minimal
// script is unique up to the order within change runs, which is fixed
// afterwards. A search that stays within its budget finds a minimal script,
// so where a bound on its work says it must, that script is written out at
// once. (Lines that appear on one side only, around an otherwise unchanged
// text, are the everyday case: edited, inserted and deleted lines.)
bool Myers::writeForcedScript() {
    if (sharedBeforeA_.empty() || !forcedScriptsAllowed_.load(std::memory_order_relaxed)) return false;
    const std::size_t n = a_.size();
    const std::size_t m = b_.size();
    const auto sharedA = [this](std::size_t i) { return sharedBeforeA_[i + 1] != sharedBeforeA_[i]; };
    const auto sharedB = [this](std::size_t j) { return sharedBeforeB_[j + 1] != sharedBeforeB_[j]; };
    const auto shared = static_cast<std::size_t>(sharedBeforeA_[n]);
    if (shared != static_cast<std::size_t>(sharedBeforeB_[m])) return false;
    std::int32_t largest = 0;
    for (std::size_t i = 0, j = 0; i < n; ++i) {
        if (!sharedA(i)) continue;
        while (!sharedB(j)) ++j;  // as many shared on both sides, so one is there
        if (a_[i] != b_[j]) return false;
        largest = std::max(largest, a_[i]);
        ++j;
    }
    // Pairs of equal elements: an element found c times on each side makes
    // c * c of them.
    std::int64_t pairs = 0;
    std::vector<std::int32_t> seen(static_cast<std::size_t>(largest) + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (sharedA(i)) pairs += 2 * std::int64_t{seen[static_cast<std::size_t>(a_[i])]++} + 1;
    }
    const auto distance = static_cast<std::int64_t>(n + m - 2 * shared);
    if (searchWorkBound(distance, pairs) > budget_ - work_) return false;
    for (std::size_t i = 0, j = 0; i < n || j < m;) {
        if (i < n && !sharedA(i)) {
            ops_.push_back(Op::remove), ++i;
        } else if (j < m && !sharedB(j)) {
            ops_.push_back(Op::insert), ++j;
        } else {
            ops_.push_back(Op::equal), ++i, ++j;
        }
    }
    return true;
}

void Myers::appendReplacement(int oldCount, int newCount) {
    ops_.insert(ops_.end(), static_cast<std::size_t>(oldCount), Op::remove);
    ops_.insert(ops_.end(), static_cast<std::size_t>(newCount), Op::insert);
}

void Myers::countSharedElements() {
    sharedBeforeA_.clear();
    sharedBeforeB_.clear();
    if (a_.size() + b_.size() < static_cast<std::size_t>(tableFloor)) return;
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
    if (sharedBeforeA_.empty() || (aEnd - aStart) + (bEnd - bStart) < tableFloor) return false;
    const auto at = [](const std::vector<std::int32_t>& before, int i) { return before[static_cast<std::size_t>(i)]; };
    return at(sharedBeforeA_, aEnd) == at(sharedBeforeA_, aStart) || at(sharedBeforeB_, bEnd) == at(sharedBeforeB_, bStart);
}

// Whether the search of the range is sure to run out of budget before its
// frontiers meet, so that searching it would end, as this does, with the
// range replaced whole and the result approximate. Every element of one side
// that the other side lacks must be removed or inserted, so the range's edit
// distance is at least the count of such elements, apart. A search meets no
// earlier than at edit distance d with 2d >= apart, and no diagonal of
// either direction leaves the grid while 2d + |n - m| < apart (a diagonal
// that leaves at step d reaches an edge at a distance that caps the edit
// distance at 2d - 2 + |n - m|); until then each direction visits d + 1
// diagonals at step d, so steps 0 to j - 1 cost at least j (j + 1). When
// that passes the budget first, the search gives up at step j or sooner.
// The work is then counted as just past the budget, the least a search that
// gives up has done, so every later range is replaced whole as it would
// have been.
bool Myers::runsOutOfBudget(int aStart, int aEnd, int bStart, int bEnd) {
    if (sharedBeforeA_.empty() || !budgetForecastAllowed()) return false;
    const auto at = [](const std::vector<std::int32_t>& before, int i) { return before[static_cast<std::size_t>(i)]; };
    const std::int64_t n = aEnd - aStart;
    const std::int64_t m = bEnd - bStart;
    const std::int64_t apart = (n - (at(sharedBeforeA_, aEnd) - at(sharedBeforeA_, aStart))) +
                               (m - (at(sharedBeforeB_, bEnd) - at(sharedBeforeB_, bStart)));
    const std::int64_t left = budget_ - work_;  // not negative: checked before
    // The fewest steps j whose least work j (j + 1) is past what is left.
    auto steps = static_cast<std::int64_t>(std::sqrt(static_cast<double>(left)));
    while (steps > 0 && (steps - 1) * steps > left) --steps;
    while (steps * (steps + 1) <= left) ++steps;
    const std::int64_t maxD = (n + m + 1) / 2;
    if (2 * steps + std::abs(n - m) >= apart || steps >= maxD) return false;
    work_ = budget_ + 1;
    return true;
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
        } else if (work_ > budget_ || cancelled() || runsOutOfBudget(aStart, aEnd, bStart, bEnd)) {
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

namespace {

// One direction's pass at edit distance d: its frontier, the other
// direction's, and the range's sides (a and b start at the range).
struct Pass {
    int* cells;
    const int* other;
    const std::int32_t* a;
    const std::int32_t* b;
    int n;
    int m;
    int offset;
    int delta;
    int d;
};

struct Meeting {
    int x;
    int y;
};

// One diagonal k of a pass; true when the search meets there (point in met).
// The forward direction walks from the top-left, the backward one from the
// bottom-right; meets tells whether this direction's frontier is the one that
// can meet the other in this pass.
template <bool forward, bool meets>
inline bool step(const Pass& p, int k, int& kStart, int& kEnd, std::int64_t& work, Meeting& met) {
    const int i = p.offset + k;
    int x = std::max(p.cells[i - 1] + 1, p.cells[i + 1]);
    int y = x - k;
    const int limit = std::min(p.n - x, p.m - y);
    if (limit > 0 && x >= 0 && y >= 0) {
        // Inside the grid: the snake ends on it, so no trim applies.
        const int run = forward ? matchedRun(p.a + x, p.b + y, limit)
                                : matchedRunBackward(p.a + p.n - x, p.b + p.m - y, limit);
        x += run;
        y += run;
        work += run;
        p.cells[i] = x;
    } else {
        p.cells[i] = x;
        if (x > p.n) {
            kEnd += 2;
            return false;
        }
        if (y > p.m) {
            kStart += 2;
            return false;
        }
    }
    if constexpr (meets) {
        if (std::abs(p.delta - k) <= p.d + 1) {
            const int theirs = p.other[p.offset + p.delta - k];
            if (forward ? x >= p.n - theirs : theirs >= p.n - x) {
                met = forward ? Meeting{x, y} : Meeting{theirs, theirs - p.delta + k};
                return true;
            }
        }
    }
    return false;
}

// The diagonals of one pass, one at a time. Each diagonal visited counts one
// unit of work, added for the whole pass once it ends (or up to the diagonal
// where the search meets).
template <bool forward, bool meets>
bool plainPass(const Pass& p, int& kStart, int& kEnd, std::int64_t& work, Meeting& met) {
    const int first = -p.d + kStart;
    int k = first;
    for (; k <= p.d - kEnd; k += 2) {
        if (step<forward, meets>(p, k, kStart, kEnd, work, met)) {
            work += (k - first) / 2 + 1;
            return true;
        }
    }
    work += (k - first) / 2;
    return false;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define TINKERDESK_MYERS_WIDE 1

__attribute__((target("avx2"))) inline __m256i load(const int* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// Lanes 0, 2, 4, 6 of low, then those of high.
__attribute__((target("avx2"))) inline __m256i evens(__m256i low, __m256i high) {
    const __m256 picked = _mm256_shuffle_ps(_mm256_castsi256_ps(low), _mm256_castsi256_ps(high), _MM_SHUFFLE(2, 0, 2, 0));
    return _mm256_permute4x64_epi64(_mm256_castps_si256(picked), _MM_SHUFFLE(3, 1, 2, 0));
}

// Lanes 1, 3, 5, 7 of low, then those of high.
__attribute__((target("avx2"))) inline __m256i odds(__m256i low, __m256i high) {
    const __m256 picked = _mm256_shuffle_ps(_mm256_castsi256_ps(low), _mm256_castsi256_ps(high), _MM_SHUFFLE(3, 1, 3, 1));
    return _mm256_permute4x64_epi64(_mm256_castps_si256(picked), _MM_SHUFFLE(3, 1, 2, 0));
}

__attribute__((target("avx2"))) inline bool all(__m256i mask) {
    return _mm256_movemask_ps(_mm256_castsi256_ps(mask)) == 0xFF;
}

__attribute__((target("avx2"))) inline unsigned lanes(__m256i mask) {
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(mask)));
}

// Eight diagonals k, k + 2, ..., k + 14 at once, for a block lying wholly
// inside the grid with no meeting in it: the usual case of a long search,
// where the frontier is far from the edges and most snakes end at once.
// The eight next points, the bounds and the meeting test are found in
// vectors, the snakes lane by lane. A block
// that touches an edge, or where the search meets, is left untouched
// (false) for the plain steps, which then do exactly what they always do:
// the cells of a pass are never read within that pass (they hold the other
// parity of diagonal), so stepping the block again from the start is sound.
template <bool forward, bool meets>
__attribute__((target("avx2"))) inline bool wideBlock(const Pass& p, int k, std::int64_t& work) {
    int* const cells = p.cells + p.offset + k;
    // Cells k + 1, k + 3, ..., k + 15 (the upper neighbours) are every other
    // cell of two loads; the left ones are the same shifted by one lane, with
    // cell k - 1 in front. (Loading the left ones at k - 1 read the last cell
    // the block before had just stored, a load the processor cannot forward
    // from that store, and it stalled every block.)
    const __m256i up = odds(load(cells), load(cells + 8));
    const __m256i left = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(up, _mm256_setr_epi32(0, 0, 1, 2, 3, 4, 5, 6)),
                                            _mm256_set1_epi32(cells[-1]), 1);
    const __m256i ks = _mm256_add_epi32(_mm256_set1_epi32(k), _mm256_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14));
    const __m256i one = _mm256_set1_epi32(1);
    __m256i x = _mm256_max_epi32(_mm256_add_epi32(left, one), up);
    const __m256i y = _mm256_sub_epi32(x, ks);
    const __m256i n = _mm256_set1_epi32(p.n);
    const __m256i m = _mm256_set1_epi32(p.m);
    const __m256i minusOne = _mm256_set1_epi32(-1);
    const __m256i inside = _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi32(n, x), _mm256_cmpgt_epi32(m, y)),
                                            _mm256_and_si256(_mm256_cmpgt_epi32(x, minusOne), _mm256_cmpgt_epi32(y, minusOne)));
    if (!all(inside)) return false;

    // The first pair of each snake, compared lane by lane without a branch
    // (gathers of the eight pairs measured slower than these plain loads);
    // then only the snakes that go on are followed, most end at once.
    alignas(32) int xs[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(xs), x);
    unsigned going = 0;
    for (int lane = 0; lane < 8; ++lane) {
        const int laneX = xs[lane];
        const int laneY = laneX - (k + 2 * lane);
        const bool same = forward ? p.a[laneX] == p.b[laneY] : p.a[p.n - 1 - laneX] == p.b[p.m - 1 - laneY];
        going |= static_cast<unsigned>(same) << lane;
    }
    std::int64_t runs = 0;
    for (; going != 0; going &= going - 1) {
        const int lane = __builtin_ctz(going);
        const int laneX = xs[lane];
        const int laneY = laneX - (k + 2 * lane);
        const int limit = std::min(p.n - laneX, p.m - laneY) - 1;
        const int run = 1 + (forward ? matchedRun(p.a + laneX + 1, p.b + laneY + 1, limit)
                                     : matchedRunBackward(p.a + p.n - laneX - 1, p.b + p.m - laneY - 1, limit));
        xs[lane] = laneX + run;
        runs += run;
    }
    x = _mm256_load_si256(reinterpret_cast<const __m256i*>(xs));

    if constexpr (meets) {
        // The other side's cell of diagonal delta - k, read only within the
        // window of d + 1 around the middle, as the plain step reads it.
        const __m256i apart = _mm256_sub_epi32(_mm256_set1_epi32(p.delta), ks);
        const __m256i window = _mm256_cmpgt_epi32(_mm256_set1_epi32(p.d + 2), _mm256_abs_epi32(apart));
        const unsigned inWindow = lanes(window);
        if (inWindow == 0xFF) {
            // Cells delta - k - 14, ..., delta - k of the other side, every
            // other one, in the lanes' order (falling diagonals).
            const int* const theirCells = p.other + p.offset + p.delta - k;
            const __m256i rising = evens(load(theirCells - 14), load(theirCells - 6));
            const __m256i theirs = _mm256_permutevar8x32_epi32(rising, _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
            // Forward: x >= n - theirs; backward: theirs >= n - x.
            const __m256i fallsShort = forward ? _mm256_cmpgt_epi32(_mm256_sub_epi32(n, theirs), x)
                                           : _mm256_cmpgt_epi32(_mm256_sub_epi32(n, x), theirs);
            if (!all(fallsShort)) return false;
        } else if (inWindow != 0) {
            return false;
        }
    }

    // Each reached x back in its cell, every other cell kept as it was.
    const __m256i low = _mm256_unpacklo_epi32(x, up);
    const __m256i high = _mm256_unpackhi_epi32(x, up);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(cells), _mm256_permute2x128_si256(low, high, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(cells + 8), _mm256_permute2x128_si256(low, high, 0x31));
    work += runs;
    return true;
}

// plainPass with the blocks of eight that wideBlock can take.
template <bool forward, bool meets>
__attribute__((target("avx2"))) bool widePass(const Pass& p, int& kStart, int& kEnd, std::int64_t& work,
                                              Meeting& met) {
    const int first = -p.d + kStart;
    int k = first;
    while (k + 14 <= p.d - kEnd) {
        if (wideBlock<forward, meets>(p, k, work)) {
            k += 16;
            continue;
        }
        for (const int blockEnd = k + 16; k < blockEnd && k <= p.d - kEnd; k += 2) {
            if (step<forward, meets>(p, k, kStart, kEnd, work, met)) {
                work += (k - first) / 2 + 1;
                return true;
            }
        }
    }
    for (; k <= p.d - kEnd; k += 2) {
        if (step<forward, meets>(p, k, kStart, kEnd, work, met)) {
            work += (k - first) / 2 + 1;
            return true;
        }
    }
    work += (k - first) / 2;
    return false;
}

bool processorHasWideSteps() noexcept {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#else
bool processorHasWideSteps() noexcept { return false; }
#endif

std::atomic<bool> wideStepsAllowed{true};

}  // namespace

bool Myers::wideStepsAvailable() noexcept { return processorHasWideSteps(); }

void Myers::allowWideSteps(bool allowed) noexcept { wideStepsAllowed.store(allowed, std::memory_order_relaxed); }

void Myers::allowBudgetForecast(bool allowed) noexcept {
    budgetForecastAllowed_.store(allowed, std::memory_order_relaxed);
}

bool Myers::budgetForecastAllowed() noexcept { return budgetForecastAllowed_.load(std::memory_order_relaxed); }

void Myers::allowForcedScripts(bool allowed) noexcept {
    forcedScriptsAllowed_.store(allowed, std::memory_order_relaxed);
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

    fwd[offset - 1] = fwd[offset] = rev[offset - 1] = rev[offset] = -1;
    fwd[offset + 1] = 0;
    rev[offset + 1] = 0;

    const int delta = n - m;
    int k1start = 0, k1end = 0, k2start = 0, k2end = 0;
    Pass forward{fwd, rev, a_.data() + aStart, b_.data() + bStart, n, m, offset, delta, 0};
    Pass backward{rev, fwd, a_.data() + aStart, b_.data() + bStart, n, m, offset, delta, 0};
#ifdef TINKERDESK_MYERS_WIDE
    const bool wide = processorHasWideSteps() && wideStepsAllowed.load(std::memory_order_relaxed);
#endif

    // Counted in a local, which the compiler can keep in a register while the
    // frontier arrays are written; stored back on every way out.
    std::int64_t work = work_;
    const auto leave = [&](std::optional<Point> point) {
        work_ = work;
        return point;
    };

    Meeting met{};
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
        forward.d = backward.d = d;
#ifdef TINKERDESK_MYERS_WIDE
        if (wide) {
            if (widePass<true, front>(forward, k1start, k1end, work, met) ||
                widePass<false, !front>(backward, k2start, k2end, work, met))
                return leave(Point{aStart + met.x, bStart + met.y});
            continue;
        }
#endif
        if (plainPass<true, front>(forward, k1start, k1end, work, met) ||
            plainPass<false, !front>(backward, k2start, k2end, work, met))
            return leave(Point{aStart + met.x, bStart + met.y});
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
