#pragma once
// Linear-space Myers difference of two integer sequences (interned lines or
// tokens), with a work budget that turns an exhaustive search into a fast,
// coarser answer and a cancellation callback polled along the way.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tinkerdesk {

class Myers {
public:
    // One edit step. `remove` takes an element of the old sequence only,
    // `insert` one of the new sequence only.
    enum class Op : std::uint8_t { equal, remove, insert };

    using CancelCheck = std::function<bool()>;

    // One object serves one run: construct, call run() once, read the results.
    Myers(std::vector<std::int32_t> a, std::vector<std::int32_t> b, std::int64_t budget, CancelCheck isCancelled);

    // The edit script. Read in order, advancing an old index on equal and
    // remove and a new index on equal and insert, it walks both sequences
    // from start to end exactly once; within every run of changes all
    // removals come before all insertions.
    const std::vector<Op>& run();

    const std::vector<Op>& ops() const noexcept { return ops_; }
    // The edit script moved out, for a caller done with the search; ops()
    // is empty afterwards.
    std::vector<Op> takeOps() noexcept { return std::move(ops_); }
    // True once the budget ran out or cancellation was seen: some middles
    // were then replaced whole instead of being searched.
    bool approximate() const noexcept { return approximate_; }
    // Diagonals visited plus matched pairs followed, over the whole run.
    std::int64_t work() const noexcept { return work_; }
    // Where the processor has AVX2, a search steps eight diagonals at a time
    // wherever it safely can, with the same results and work as one at a
    // time. Tests turn this off to compare the two; it is on by default.
    static bool wideStepsAvailable() noexcept;
    static void allowWideSteps(bool allowed) noexcept;
    // A range whose search is sure to run out of budget before it meets is
    // replaced at once, with the same script and result as searching it to
    // the budget; work() then counts just past the budget, the least that
    // search would have done. Tests turn this off to compare the two; it is
    // on by default.
    static void allowBudgetForecast(bool allowed) noexcept;
    // Where the elements both sides share come in the same order on both,
    // the minimal script is unique; when the search is sure to stay within
    // its budget it is written out without one, the same script, with no
    // work counted. Tests turn this off to compare; it is on by default.
    static void allowForcedScripts(bool allowed) noexcept;
    // Whether run() wrote a forced script rather than searching.
    bool wroteForcedScript() const noexcept { return wroteForcedScript_; }
    // Sides shorter than this together are searched plainly, every range:
    // no table of shared elements is made, so nothing is replaced, foreseen
    // or written out without a search. (Ranges this small are searched in
    // about the time the test takes, and their search keeps the work it has
    // always counted.)
    static constexpr int tableFloor = 64;

    const std::vector<std::int32_t>& a() const noexcept { return a_; }
    const std::vector<std::int32_t>& b() const noexcept { return b_; }
    std::int64_t budget() const noexcept { return budget_; }

private:
    struct Point {
        int x;
        int y;
    };

    void diffAll();
    std::optional<Point> middleSnake(int aStart, int aEnd, int bStart, int bEnd);
    // The search of middleSnake, where front tells whether the forward
    // frontier is the one that can meet the other (an odd difference of the
    // lengths) or the backward one.
    template <bool front>
    std::optional<Point> searchMiddle(int aStart, int aEnd, int bStart, int bEnd);
    void appendReplacement(int oldCount, int newCount);
    void countSharedElements();
    bool sharesNothing(int aStart, int aEnd, int bStart, int bEnd) const;
    bool runsOutOfBudget(int aStart, int aEnd, int bStart, int bEnd);
    bool writeForcedScript();
    static bool budgetForecastAllowed() noexcept;
    void orderChangeRuns();
    bool cancelled() const { return isCancelled_ && isCancelled_(); }

    std::vector<std::int32_t> a_;
    std::vector<std::int32_t> b_;
    std::int64_t budget_;
    CancelCheck isCancelled_;
    std::int64_t work_ = 0;
    std::vector<Op> ops_;
    bool approximate_ = false;
    bool wroteForcedScript_ = false;

    // For each side, how many of its first i elements also occur somewhere
    // in the other side (i from 0 to its length): a range holding none of
    // them can have nothing in common with any range of the other side.
    std::vector<std::int32_t> sharedBeforeA_;
    std::vector<std::int32_t> sharedBeforeB_;

    // Search frontiers, sized once for the whole problem and reused by every
    // split; each search clears only the window it reaches.
    std::unique_ptr<int[]> fwd_;
    std::unique_ptr<int[]> rev_;
    std::size_t frontierCapacity_ = 0;

    static inline std::atomic<bool> budgetForecastAllowed_{true};
    static inline std::atomic<bool> forcedScriptsAllowed_{true};
};

}  // namespace tinkerdesk
