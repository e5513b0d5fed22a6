/*
 * Prepares large buffers for fast filling and places read buffers on cache lines. The paging
 * functions shrink the given range to the whole pages inside it, so memory next to the buffer is
 * never touched, and ignore what madvise returns. prefaultBeside runs prefault on a second thread,
 * while lineBuffer and readLengthToLine deal with alignment alone.
 */
#include "TinkerdeskKit/Platform/Memory.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tinkerdesk::Memory {

void adviseLargePages(void* data, std::size_t size) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t largePage = 2 * 1024 * 1024;
    constexpr std::size_t worthIt = 8 * largePage;
    if (size < worthIt) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // The start rounds up and the end rounds down, which the mask can do because the page size is
    // a power of two. A buffer from 3 MiB to 20.5 MiB gives the range from 4 MiB to 20 MiB.
    const std::uintptr_t alignedBegin = (begin + largePage - 1) & ~(largePage - 1);
    const std::uintptr_t alignedEnd = (begin + size) & ~(largePage - 1);
    if (alignedEnd > alignedBegin)
        madvise(reinterpret_cast<void*>(alignedBegin), alignedEnd - alignedBegin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

void prefault(void* data, std::size_t size) noexcept {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr std::size_t page = 4096;
    constexpr std::size_t worthIt = 64 * 1024;
    if (size < worthIt) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t alignedBegin = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t alignedEnd = (begin + size) & ~(page - 1);
    if (alignedEnd > alignedBegin)
        madvise(reinterpret_cast<void*>(alignedBegin), alignedEnd - alignedBegin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)size;
#endif
}

std::jthread prefaultBeside(void* data, std::size_t size) {
    constexpr std::size_t worthIt = std::size_t{16} << 20;  // below, the writing is over before a thread starts
    // hardware_concurrency may return 0 when the count is unknown, and that also means no thread.
    if (size < worthIt || std::thread::hardware_concurrency() < 2) return {};
    try {
        // The thread holds only the bare pointer, so the buffer must outlive the returned handle.
        return std::jthread([data, size] { prefault(data, size); });
    } catch (const std::system_error&) {
        return {};  // no thread to be had: the pages fault in as they are written
    }
}

LineBuffer lineBuffer(std::size_t size) {
    return LineBuffer(static_cast<std::byte*>(::operator new[](size, std::align_val_t{cacheLine})));
}

std::size_t readLengthToLine(const void* destination, std::size_t want) noexcept {
    // At 48 bytes past a line, a read of 1000 bytes starts with 16, and a read of 10 stays 10.
    const std::size_t past = reinterpret_cast<std::uintptr_t>(destination) % cacheLine;
    return past == 0 ? want : std::min(want, cacheLine - past);
}

}  // namespace tinkerdesk::Memory
