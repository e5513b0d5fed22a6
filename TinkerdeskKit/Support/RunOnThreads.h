#pragma once
// A few threads over one piece of work each, for the large inputs whose
// steps wait on memory far more than they compute.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace tinkerdesk {

// How many threads a pass over `items` is worth: one for every `perThread`
// items, at most `most` and the machine's count, and at least one.
inline std::size_t threadsFor(std::size_t items, std::size_t perThread, std::size_t most = 4) {
    const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    return std::max<std::size_t>(1, std::min({most, hardware, items / perThread}));
}

// Runs work(0) ... work(count - 1) at once, work(0) on the calling thread,
// and returns when all have ended; the first exception any of them threw is
// thrown again then. When a thread cannot be started, the parts it and the
// later ones would have run run on the calling thread instead: each part
// runs exactly once either way, so no caller needs a fallback of its own.
template <class Work>
void runOnThreads(std::size_t count, const Work& work) {
    std::vector<std::exception_ptr> failures(count);
    const auto guarded = [&](std::size_t t) noexcept {
        try {
            work(t);
        } catch (...) {
            failures[t] = std::current_exception();
        }
    };
    {
        std::vector<std::thread> helpers;
        helpers.reserve(count > 0 ? count - 1 : 0);
        struct Joiner {
            std::vector<std::thread>& threads;
            ~Joiner() {
                for (std::thread& thread : threads) thread.join();
            }
        } joiner{helpers};
        std::size_t started = 1;
        try {
            for (; started < count; ++started) helpers.emplace_back([&guarded, t = started] { guarded(t); });
        } catch (const std::system_error&) {
            // No more threads to be had: this thread does the rest.
        }
        if (count > 0) guarded(0);
        for (std::size_t t = started; t < count; ++t) guarded(t);
    }
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

// work(from, to, part) for `parts` even ranges of [0, count), at once
// through runOnThreads; one part runs on the calling thread alone.
template <class Work>
void forRanges(std::size_t count, std::size_t parts, const Work& work) {
    if (parts <= 1) {
        work(std::size_t{0}, count, std::size_t{0});
        return;
    }
    runOnThreads(parts, [&](std::size_t part) { work(count * part / parts, count * (part + 1) / parts, part); });
}

}  // namespace tinkerdesk
