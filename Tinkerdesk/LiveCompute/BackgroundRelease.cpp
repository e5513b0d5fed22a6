#include "Tinkerdesk/LiveCompute/BackgroundRelease.h"

#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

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

#if defined(__GLIBC__)
// Every buffer from this size up is a mapping of its own, whatever was
// freed before. By default the allocator raises that bound to the largest
// buffer freed so far (up to 32 MB), after which buffers of megabytes come
// from the GUI thread's arena: freed on the release thread, they stay in
// its free lists, and the hand-back then walks and returns them while
// holding the arena's lock, which stops the GUI thread's next allocation
// for as long (a second and more after a large clear). A mapping is
// returned as it is freed, under no arena's lock. Not lower: a fresh
// mapping is faulted in page by page, and the copies a keystroke makes of
// a text of a megabyte or two would pay for that on every key. Fixing the
// bound also stops the allocator's rule for the top of the heap, which it
// would then give back past 128 KB on every free, to fault it in again at
// the next key: it keeps up to twice the bound, as that rule would.
constexpr std::size_t mappedBufferBytes = std::size_t(8) << 20;
static_assert(mappedBufferBytes >= largeReleaseBytes);
[[maybe_unused]] const bool largeBuffersMapped = mallopt(M_MMAP_THRESHOLD, int(mappedBufferBytes)) == 1 &&
                                                 mallopt(M_TRIM_THRESHOLD, int(2 * mappedBufferBytes)) == 1;
#endif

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

int backgroundTrimCount() { return trims().load(); }

void waitForBackgroundReleases() { releasePool().waitForDone(); }

}  // namespace tinkerdesk
