#pragma once
// Where the CSV pack's shared results are freed. A parsed table of a million
// rows is millions of allocations, and it is freed by whichever holder lets
// go last: the document, a grid model, a result pane or a finished run. When
// that is the GUI thread, freeing it there would hold up a frame for tens of
// milliseconds, so values made by makeCSVPackShared are deleted on a
// background thread instead whenever their last release happens on the GUI
// thread; anywhere else they are deleted at once.

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <memory>
#include <utility>

#include "Tinkerdesk/ToolStates/LiveCompute.h"

namespace tinkerdesk {

// The pack's names for the tool states' background release.
inline void releaseCSVPackValue(std::function<void()> deletion) { releaseInBackground(std::move(deletion)); }
inline void waitForCSVPackReleases() { waitForBackgroundReleases(); }

// Tables (and results holding one) of at least this many rows, and texts
// of at least this many bytes, hand the memory left free back to the system
// once they are freed.
inline constexpr std::size_t csvPackReturnedRows = 100'000;
inline constexpr std::size_t csvPackReturnedBytes = 8'000'000;

// Whether the value's deletion is followed by handing free memory back. A
// pasted table is millions of small blocks, which stay with the thread arena
// that made them once freed, and are reused only by that arena's threads: a
// paste over a paste took fresh memory for its engine's result while the old
// table's sat free. A large text goes when a newer one is about to be
// parsed, the moment to give back what earlier runs left free.
template <class T>
bool csvPackReturnsMemory(const T& value) {
    if constexpr (requires { value.rows.size(); })
        return value.rows.size() >= csvPackReturnedRows;
    else if constexpr (requires { value.table.rows.size(); })
        return value.table.rows.size() >= csvPackReturnedRows;
    else if constexpr (std::is_same_v<std::remove_cv_t<T>, std::string>)
        return value.size() >= csvPackReturnedBytes;
    else
        return false;
}

// As std::make_shared, with the release above.
template <class T, class... Args>
std::shared_ptr<T> makeCSVPackShared(Args&&... args) {
    return std::shared_ptr<T>(new T(std::forward<Args>(args)...), [](T* held) {
        const bool returns = csvPackReturnsMemory(*held);
        releaseCSVPackValue([held, returns] {
            delete held;
            if (returns) returnFreedMemoryToSystem();
        });
    });
}

}  // namespace tinkerdesk
