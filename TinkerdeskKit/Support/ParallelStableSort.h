#pragma once
// A stable sort that splits a large vector over a few threads: each part is
// sorted on its own, then neighbouring parts are merged pairwise, each round
// of merges at once. std::merge takes equal elements from its first range
// first, so equal elements keep their input order as with std::stable_sort.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

#include "TinkerdeskKit/Support/RunOnThreads.h"

namespace tinkerdesk {

// perThread: the elements one thread is worth; most: the threads at most.
template <class T, class Less>
void parallelStableSort(std::vector<T>& items, Less less, std::size_t perThread = 100'000, std::size_t most = 8) {
    const std::size_t parts = threadsFor(items.size(), perThread, most);
    if (parts <= 1) {
        std::stable_sort(items.begin(), items.end(), less);
        return;
    }
    const std::size_t n = items.size();
    std::vector<std::size_t> bounds(parts + 1);
    for (std::size_t p = 0; p <= parts; ++p) bounds[p] = n * p / parts;
    runOnThreads(parts, [&](std::size_t part) {
        std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(bounds[part]),
                         items.begin() + static_cast<std::ptrdiff_t>(bounds[part + 1]), less);
    });
    std::vector<T> other(n);
    std::vector<T>* source = &items;
    std::vector<T>* target = &other;
    // One merge of two sorted runs, [lo, mid) and [mid, hi), into the target.
    // The last rounds hold fewer merges than threads, so each merge is cut
    // into pieces at elements of its left run: the right run's elements that
    // are less than such an element go before it, and the equal ones after,
    // which is the order of one whole stable merge.
    struct Piece {
        std::size_t leftFrom, leftTo, rightFrom, rightTo, out;
    };
    for (std::size_t width = 1; width < parts; width *= 2) {
        const std::size_t merges = (parts + 2 * width - 1) / (2 * width);
        const std::size_t cuts = std::max<std::size_t>(1, parts / merges);
        std::vector<Piece> pieces;
        pieces.reserve(merges * cuts);
        for (std::size_t m = 0; m < merges; ++m) {
            const std::size_t lo = bounds[m * 2 * width];
            const std::size_t mid = bounds[std::min(m * 2 * width + width, parts)];
            const std::size_t hi = bounds[std::min(m * 2 * width + 2 * width, parts)];
            std::size_t leftFrom = lo;
            std::size_t rightFrom = mid;
            for (std::size_t c = 1; c <= cuts; ++c) {
                std::size_t leftTo = mid;
                std::size_t rightTo = hi;
                if (c < cuts && mid > lo) {
                    leftTo = std::max(leftFrom, lo + (mid - lo) * c / cuts);
                    if (leftTo < mid) {
                        const auto at = std::lower_bound(source->begin() + static_cast<std::ptrdiff_t>(rightFrom),
                                                         source->begin() + static_cast<std::ptrdiff_t>(hi),
                                                         (*source)[leftTo], less);
                        rightTo = static_cast<std::size_t>(at - source->begin());
                    }
                }
                pieces.push_back({leftFrom, leftTo, rightFrom, rightTo, leftFrom + rightFrom - mid});
                leftFrom = leftTo;
                rightFrom = rightTo;
                if (leftFrom == mid && rightFrom == hi) break;
            }
        }
        runOnThreads(pieces.size(), [&](std::size_t p) {
            const Piece& piece = pieces[p];
            const auto at = [&](std::size_t i) {
                return std::make_move_iterator(source->begin() + static_cast<std::ptrdiff_t>(i));
            };
            std::merge(at(piece.leftFrom), at(piece.leftTo), at(piece.rightFrom), at(piece.rightTo),
                       target->begin() + static_cast<std::ptrdiff_t>(piece.out), less);
        });
        std::swap(source, target);
    }
    if (source != &items) items.swap(*source);
}

}  // namespace tinkerdesk
