/*
 * Compares parallelStableSort with std::stable_sort on the same input, item for item. Each item
 * carries its input position, which the comparator ignores but the equality check sees, so a tie
 * put out of order fails although the keys are sorted. Random keys cover several sizes and shares
 * of ties, and long ordered and reversed runs cover merging.
 */
#include "TinkerdeskKit/Support/ParallelStableSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace tinkerdesk {
namespace {

// (key, input position): sorting by the key alone shows whether equal keys
// kept their input order, whatever the threads and cuts did.
using Item = std::pair<int, int>;

TEST(ParallelStableSort, AgreesWithStableSortForAnySizeSplitAndShareOfTies) {
    std::mt19937 random(11);
    const auto byKey = [](const Item& a, const Item& b) { return a.first < b.first; };
    for (const int size : {0, 1, 2, 7, 100, 1001, 40'000}) {
        for (const int keys : {1, 3, 1000, 1'000'000}) {
            for (const std::size_t perThread : {1, 10, 5000}) {
                std::vector<Item> items(static_cast<std::size_t>(size));
                for (int i = 0; i < size; ++i) items[static_cast<std::size_t>(i)] = {static_cast<int>(random() % keys), i};
                std::vector<Item> expected = items;
                std::stable_sort(expected.begin(), expected.end(), byKey);
                parallelStableSort(items, byKey, perThread);
                ASSERT_EQ(items, expected) << size << " items, " << keys << " keys, " << perThread << " a thread";
            }
        }
    }
}

TEST(ParallelStableSort, SortedAndReversedRunsMergeInOrder) {
    const auto less = [](const Item& a, const Item& b) { return a.first < b.first; };
    for (const bool reversed : {false, true}) {
        std::vector<Item> items;
        // Dividing by 3 gives ties in groups of three. Reversed, positions 0, 1, 2 get key 10000
        // and 3, 4, 5 get 9999, so turning the whole list round would sort the keys but break the
        // order within the groups.
        for (int i = 0; i < 10'000; ++i) items.push_back({reversed ? 10'000 - i / 3 : i / 3, i});
        std::vector<Item> expected = items;
        std::stable_sort(expected.begin(), expected.end(), less);
        parallelStableSort(items, less, 100);
        EXPECT_EQ(items, expected) << reversed;
    }
}

}  // namespace
}  // namespace tinkerdesk
