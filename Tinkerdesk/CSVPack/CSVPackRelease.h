#pragma once
// Where the CSV pack's shared results are freed. A parsed table of a million
// rows is a million allocations or more, and it is freed by whichever holder
// lets go last: the document, a grid model, a result pane or a finished run. When
// that is the GUI thread, freeing it there would hold up a frame for tens of
// milliseconds, so values made by makeCSVPackShared are deleted on a
// background thread instead whenever their last release happens on the GUI
// thread; anywhere else they are deleted at once.

#include <functional>
#include <memory>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace tinkerdesk {

// The pack's names for the tool states' background release.
inline void releaseCSVPackValue(std::function<void()> deletion) { releaseInBackground(std::move(deletion)); }
inline void waitForCSVPackReleases() { waitForBackgroundReleases(); }

// As std::make_shared, with the release above.
template <class T, class... Args>
std::shared_ptr<T> makeCSVPackShared(Args&&... args) {
    return std::shared_ptr<T>(new T(std::forward<Args>(args)...),
                              [](T* held) { releaseCSVPackValue([held] { delete held; }); });
}

}  // namespace tinkerdesk
