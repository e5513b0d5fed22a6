#pragma once
// Advice to the operating system about large buffers.

#include <cstddef>
#include <memory>
#include <new>
#include <thread>

namespace tinkerdesk::Memory {

// Faulting in a fresh buffer of many megabytes one small page at a time costs
// about as much as filling it; asks for large pages over the whole 2 MiB pages
// inside [data, data + size). Only advice: where the system declines, or the
// buffer is under 16 MiB, nothing changes.
void adviseLargePages(void* data, std::size_t size) noexcept;

// Maps in the whole pages inside [data, data + size) of a buffer about to be
// written, in one call instead of one fault per page (a quarter less time
// for fresh memory). Only advice: under 64 KiB, or where the system
// declines, the pages fault in as they are written.
void prefault(void* data, std::size_t size) noexcept;

// Maps in the pages of a fresh buffer of 16 MiB or more on a thread of its
// own while the caller writes it front to back, so the system's clearing of
// each new page (and its wait for a free large page on a busy machine) runs
// beside the writing instead of before it. Only pages are mapped in: what
// the caller has written stays. The thread is joined when the returned
// handle goes; smaller buffers, and machines of one core, get no thread.
std::jthread prefaultBeside(void* data, std::size_t size);

// Some processors copy out of the page cache into an address off a 64-byte
// line at a fraction of their speed (a quarter, on one tested), and an
// allocation is only 16-byte aligned. Buffers that files are read through
// are put on a line; a read into memory already given starts with the bytes
// up to the next line, so the long reads after it land on one.
inline constexpr std::size_t cacheLine = 64;

struct LineBufferFree {
    void operator()(std::byte* buffer) const noexcept { ::operator delete[](buffer, std::align_val_t{cacheLine}); }
};
using LineBuffer = std::unique_ptr<std::byte[], LineBufferFree>;

// `size` bytes, not cleared, starting on a line; throws std::bad_alloc.
LineBuffer lineBuffer(std::size_t size);

// How much of a read of `want` bytes into `destination` to ask for first:
// the bytes up to the next line when it is off one, else all of them.
std::size_t readLengthToLine(const void* destination, std::size_t want) noexcept;

}  // namespace tinkerdesk::Memory
