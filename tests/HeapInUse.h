#pragma once
// The bytes the allocator has handed out, for tests that check what letting
// go of a value frees. Only glibc's allocator says (mallinfo2, from 2.33),
// and not under AddressSanitizer, whose allocator it does not see.

#include <cstdint>
#include <functional>
#include <future>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
#define TINKERDESK_TESTS_HEAP_IN_USE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TINKERDESK_TESTS_HEAP_IN_USE 0
#endif
#endif
#if !defined(TINKERDESK_TESTS_HEAP_IN_USE)
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
#include <malloc.h>
#define TINKERDESK_TESTS_HEAP_IN_USE 1
#else
#define TINKERDESK_TESTS_HEAP_IN_USE 0
#endif
#endif

#include "Tinkerdesk/LiveCompute/BackgroundRelease.h"

namespace tinkerdesk::testing {

inline constexpr const char* heapInUseUnknown = "the allocator does not say what it has handed out";

// Nothing where the allocator cannot say.
inline std::optional<std::int64_t> heapInUse() {
#if TINKERDESK_TESTS_HEAP_IN_USE
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#else
    return std::nullopt;
#endif
}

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
