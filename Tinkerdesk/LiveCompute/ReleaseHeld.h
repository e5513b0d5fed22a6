#pragma once
// Letting go of what an input or a result held once it is replaced: a
// large buffer off the GUI thread, a small one at once, and never kept
// under the value that replaces it.

#include <cstddef>
#include <type_traits>
#include <utility>

#include "Tinkerdesk/LiveCompute/BackgroundRelease.h"

namespace tinkerdesk {

// From this many bytes a free goes to the release thread; below, freeing
// costs less than the hand-over.
inline constexpr std::size_t largeReleaseBytes = std::size_t(1) << 20;

// Frees value, which holds about `bytes`, through releaseOnPool when that
// is at least largeReleaseBytes, else here.
template <class T>
void releaseIfLarge(T&& value, std::size_t bytes) {
    if (bytes >= largeReleaseBytes) {
        releaseOnPool(std::forward<T>(value));
    } else {
        const std::decay_t<T> dropped(std::forward<T>(value));
    }
}

// Puts value in held and frees what held had through releaseOnPool.
// Moved out rather than assigned over: a short std::string assigned over a
// long one keeps the long one's buffer, so a cleared input's result would
// stay allocated for as long as its state lives.
template <class T>
void replaceHeld(T& held, T value) {
    releaseOnPool(std::exchange(held, std::move(value)));
}

}  // namespace tinkerdesk
