#pragma once
// Freeing large values off the GUI thread. Apart from the live computation
// so that the editor views, which the previewer links without the tools,
// can let a cleared text go the same way.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace tinkerdesk {

// Runs a deletion on a background thread of its own when called on the GUI
// thread, else at once. A parsed document or table of megabytes takes
// milliseconds to free, which would hold up a frame; the one release thread
// keeps the deletions from competing with the computations for the cores.
void releaseInBackground(std::function<void()> deletion);
// Waits until every deletion handed over so far has run (tests).
void waitForBackgroundReleases();
// A second after the last deletion was handed over, once they have all run,
// the memory they freed is handed back to the system, on the release
// thread: a freed table of tens of megabytes otherwise stays in the
// process, in free lists the allocator keeps. Counts the hand-backs (tests).
int backgroundTrimCount();
inline constexpr std::chrono::milliseconds releaseTrimQuietPeriod{1000};

// Sets the allocator up for a process whose inputs can be pastes of tens of
// megabytes: blocks of largeAllocatorBlock and
// more are mapped apart and go back to the system as soon as they are
// freed. Left to itself, glibc raises that bound to the largest block freed
// so far (up to 32 MB); blocks below it then come from the arena of the
// thread that made them, and the free space they leave at an arena's top
// stays resident (malloc_trim hands back only the main arena's top), so
// every worker kept megabytes of each large input it had read. Below 8 MB,
// mapping each block costs the table engines time. False where the
// allocator has no such setting. Every program that links the release
// thread has it applied before main (BackgroundRelease.cpp).
inline constexpr std::size_t largeAllocatorBlock = std::size_t(8) << 20;
// The free space an arena keeps at its top once a block is freed; past it
// the rest goes back to the system at that free. The quiet hand-back reaches
// the arenas of the pools it knows only: the web engine's threads and those
// of the libraries free megabytes in arenas of their own too, and with a
// bound of twice the large block each of them kept up to 16 MB of what it
// had read, for good. The few megabytes kept still spare a worker that
// reads large inputs again and again most of the faults of taking the
// memory back each time.
inline constexpr std::size_t arenaTopKept = std::size_t(4) << 20;
bool keepLargeBlocksApart();

// Frees value through releaseInBackground: the result a keystroke replaces
// can be a parsed document of megabytes.
template <class T>
void releaseOnPool(T&& value) {
    auto held = std::make_shared<std::decay_t<T>>(std::forward<T>(value));
    releaseInBackground([held = std::move(held)]() mutable { held.reset(); });
}

}  // namespace tinkerdesk
