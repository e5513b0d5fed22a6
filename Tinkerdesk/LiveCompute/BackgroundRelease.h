#pragma once
// Freeing large values off the GUI thread. Apart from the live computation
// so that the editor views, which the previewer links without the tools,
// can let a cleared text go the same way.

#include <chrono>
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

// Frees value through releaseInBackground: the result a keystroke replaces
// can be a parsed document of megabytes.
template <class T>
void releaseOnPool(T&& value) {
    auto held = std::make_shared<std::decay_t<T>>(std::forward<T>(value));
    releaseInBackground([held = std::move(held)]() mutable { held.reset(); });
}

}  // namespace tinkerdesk
