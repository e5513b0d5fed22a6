#pragma once
// Pieces the benchmarks share: the seeded generator their inputs are built
// from, reading an input file named by an environment variable, and a heap
// counter for "peak_x_input" figures.
//
// The heap counter works by replacing the global allocation functions. A
// replacement may be defined once per program, so only a benchmark that
// reports peak heap asks for it, by defining TINKERDESK_BENCH_COUNT_HEAP
// before including this header (each benchmark is a program of its own).
// Sizes come from malloc_usable_size, so new and delete agree without a
// header and the count is what the heap really hands out. Counting costs
// time on every allocation, so it is on only while a HeapWatch lives.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

namespace tinkerdesk::BenchSupport {

// A linear congruential step: the same inputs on every machine and run.
inline std::uint32_t nextRandom(std::uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// The whole file named by the environment variable, or empty when it is unset.
inline std::string readFile(const char* variable) {
    const char* path = std::getenv(variable);
    if (!path) return {};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::atomic<std::int64_t> liveBytes{0};
inline std::atomic<std::int64_t> peakBytes{0};
inline std::atomic<bool> counting{false};

inline void noteAllocated(void* p) noexcept {
    if (!counting.load(std::memory_order_relaxed)) return;
    const auto size = static_cast<std::int64_t>(malloc_usable_size(p));
    const std::int64_t now = liveBytes.fetch_add(size, std::memory_order_relaxed) + size;
    std::int64_t peak = peakBytes.load(std::memory_order_relaxed);
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

inline void noteFreed(void* p) noexcept {
    if (!counting.load(std::memory_order_relaxed) || p == nullptr) return;
    liveBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
}

inline void* allocate(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    noteAllocated(p);
    return p;
}

inline void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    void* p = nullptr;
    const auto align = std::max<std::size_t>(static_cast<std::size_t>(alignment), sizeof(void*));
    if (posix_memalign(&p, align, size == 0 ? 1 : size) != 0) throw std::bad_alloc();
    noteAllocated(p);
    return p;
}

inline void release(void* p) noexcept {
    noteFreed(p);
    std::free(p);
}

// Counts the heap while it lives; the peak is relative to what was live when
// counting began, so the input (allocated before) is added by the caller.
class HeapWatch {
public:
    HeapWatch() {
        liveBytes.store(0);
        peakBytes.store(0);
        counting.store(true);
    }
    ~HeapWatch() { counting.store(false); }
    HeapWatch(const HeapWatch&) = delete;
    HeapWatch& operator=(const HeapWatch&) = delete;
    static double peak() { return static_cast<double>(peakBytes.load()); }
};

// The most heap live at once, the input included, as a multiple of the input.
inline double peakTimesInput(double peak, std::size_t inputBytes) {
    const auto input = static_cast<double>(inputBytes);
    return (peak + input) / input;
}

inline void reportPeak(benchmark::State& state, double peak, std::size_t inputBytes) {
    state.counters["input_MB"] = static_cast<double>(inputBytes) / 1e6;
    state.counters["peak_x_input"] = peakTimesInput(peak, inputBytes);
}

}  // namespace tinkerdesk::BenchSupport

#ifdef TINKERDESK_BENCH_COUNT_HEAP
void* operator new(std::size_t size) { return tinkerdesk::BenchSupport::allocate(size); }
void* operator new[](std::size_t size) { return tinkerdesk::BenchSupport::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return tinkerdesk::BenchSupport::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return tinkerdesk::BenchSupport::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return tinkerdesk::BenchSupport::allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return tinkerdesk::BenchSupport::allocateAligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return tinkerdesk::BenchSupport::allocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return tinkerdesk::BenchSupport::allocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { tinkerdesk::BenchSupport::release(p); }
void operator delete[](void* p) noexcept { tinkerdesk::BenchSupport::release(p); }
void operator delete(void* p, std::size_t) noexcept { tinkerdesk::BenchSupport::release(p); }
void operator delete[](void* p, std::size_t) noexcept { tinkerdesk::BenchSupport::release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { tinkerdesk::BenchSupport::release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { tinkerdesk::BenchSupport::release(p); }
void operator delete(void* p, std::align_val_t) noexcept { tinkerdesk::BenchSupport::release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { tinkerdesk::BenchSupport::release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { tinkerdesk::BenchSupport::release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { tinkerdesk::BenchSupport::release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    tinkerdesk::BenchSupport::release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    tinkerdesk::BenchSupport::release(p);
}
#endif
