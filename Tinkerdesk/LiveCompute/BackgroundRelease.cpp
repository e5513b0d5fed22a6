#include "Tinkerdesk/LiveCompute/BackgroundRelease.h"

#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "Tinkerdesk/LiveCompute/ReleaseTrim.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <atomic>

namespace tinkerdesk {

namespace {


// One thread: deletions only free memory. Its destruction at exit waits for
// the last ones.
struct ReleasePool {
    QThreadPool pool;
    ReleasePool() { pool.setMaxThreadCount(1); }
};

QThreadPool& releasePool() {
    static ReleasePool held;
    return held.pool;
}

std::atomic<int>& pendingReleases() {
    static std::atomic<int> pending{0};
    return pending;
}

std::atomic<int>& trims() {
    static std::atomic<int> count{0};
    return count;
}

// On the GUI thread, armed by every hand-over: a second after the last one,
// once the deletions have run, the trim goes to the release thread, so the
// GUI thread neither waits for it nor trims while it is busy with input. The
// release thread only counts down, and never calls back into the GUI thread,
// whose objects may already be gone when the last deletion ends at exit.
void armTrim() {
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(releaseTrimQuietPeriod);
        QObject::connect(timer, &QTimer::timeout, [] {
            if (pendingReleases().load() != 0) {
                timer->start();
                return;
            }
            releasePool().start([] {
#if defined(__GLIBC__)
                malloc_trim(0);
#endif
                trims().fetch_add(1);
            });
        });
    }
    timer->start();
}

}  // namespace

void releaseInBackground(std::function<void()> deletion) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        deletion();
        return;
    }
    pendingReleases().fetch_add(1);
    releasePool().start([deletion = std::move(deletion)]() mutable {
        deletion();
        deletion = nullptr;
        pendingReleases().fetch_sub(1);
    });
    armTrim();
}

void trimWhenQuiet() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) armTrim();
}

int backgroundTrimCount() { return trims().load(); }

bool keepLargeBlocksApart() {
#if defined(__GLIBC__)
    // A fixed bound also stops the allocator's rule for the top of the
    // heap, which would then give back everything past 128 KB on every
    // free, to fault it in again at the next key: it keeps up to twice the
    // bound, as that rule would. And with blocks of megabytes out of the
    // arenas, the hand-back never walks them under the GUI thread's arena
    // lock (which stopped its next allocation for a second and more after a
    // large clear). The number of arenas is left alone: with fewer arenas
    // than threads, pool threads share the GUI thread's, and a worker
    // freeing a parsed table's million small blocks held its next paste
    // for 200 ms and more. Small freed blocks are not parked in the fast
    // bins either: a worker freeing a table's million cells left them all
    // there, and the next large allocation in that arena merged them under
    // its lock, for over a second when the arena was the GUI thread's (the
    // per-thread cache still takes the common small frees; the CSV and JSON
    // engines' benches ran as fast or faster without them).
    return mallopt(M_MMAP_THRESHOLD, static_cast<int>(largeAllocatorBlock)) == 1 &&
           mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * largeAllocatorBlock)) == 1 &&
           mallopt(M_MXFAST, 0) == 1;
#else
    return false;
#endif
}

static_assert(largeAllocatorBlock >= largeReleaseBytes);

namespace {
// Every program that hands buffers to the release thread (the previewer,
// the tests, the benches) runs under the same rule as the application,
// whose main sets it before anything else.
[[maybe_unused]] const bool largeBlocksApartFromTheStart = keepLargeBlocksApart();
}  // namespace

void waitForBackgroundReleases() { releasePool().waitForDone(); }

}  // namespace tinkerdesk
