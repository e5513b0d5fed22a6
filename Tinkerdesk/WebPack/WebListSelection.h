#pragma once
// The entry a list builder has selected (a flex item, a gradient stop). The
// list can change length under it from outside the controls (typed code,
// undo), so each model change is followed: when the length moved, the
// selection falls back to the last entry left.

#include <algorithm>
#include <cstddef>

namespace tinkerdesk {

struct WebListSelection {
    explicit WebListSelection(std::size_t count) : seenCount(count) {}

    // min(selected, max(count − 1, 0)).
    static int clamp(int selected, int count) { return std::min(selected, std::max(count - 1, 0)); }

    // After a model change, with the list's length now.
    void follow(std::size_t count) {
        if (count == seenCount) return;
        seenCount = count;
        index = clamp(index, int(count));
    }

    int index = 0;
    std::size_t seenCount;
};

}  // namespace tinkerdesk
