#pragma once
// Where a large value that is let go of is freed: on the GUI thread, or
// later on the release thread.

#include <cstdint>
#include <functional>
#include <future>
#include <optional>

#include "../HeapInUse.h"
#include "Tinkerdesk/LiveCompute/BackgroundRelease.h"

namespace tinkerdesk::testing {

// What letting go of something frees: at once on the calling (GUI) thread,
// and later, once the release thread has run. The release thread is held
// back meanwhile, so what it frees cannot be counted as freed at once.
// Nothing where the allocator cannot say.
struct Freed {
    std::int64_t atOnce = 0;
    std::int64_t later = 0;
};
inline std::optional<Freed> freedBy(const std::function<void()>& letGo) {
    waitForBackgroundReleases();
    const auto before = heapInUse();
    if (!before) {
        // Where the heap cannot be counted the letting go still happens:
        // what the test checks of the state afterwards holds either way.
        letGo();
        return std::nullopt;
    }
    std::promise<void> go;
    std::shared_future<void> released = go.get_future().share();
    releaseInBackground([released] { released.wait(); });
    letGo();
    const std::int64_t between = *heapInUse();
    go.set_value();
    waitForBackgroundReleases();
    return Freed{*before - between, between - *heapInUse()};
}

}  // namespace tinkerdesk::testing
