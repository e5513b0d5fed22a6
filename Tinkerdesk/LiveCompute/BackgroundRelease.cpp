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
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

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

struct ArenaPools {
    std::mutex mutex;
    std::vector<QPointer<QThreadPool>> pools;
};

ArenaPools& arenaPools() {
    static ArenaPools held;
    return held;
}

// Each thread of an idle pool hands back its own arena's top. A thread takes
// one hand-back and then waits for the others (briefly: a pool that cannot
// start them all goes on without), so that no thread takes two while
// another takes none. tryStart leaves a pool that is busy again alone; its
// threads take part in the next quiet period's hand-back.
void handBackOnEveryThread(QThreadPool& pool) {
    if (pool.activeThreadCount() > 0) return;
    struct Gathering {
        std::mutex mutex;
        std::condition_variable arrived;
        int expected = 0;
        int count = 0;
    };
    const int threads = pool.maxThreadCount();
    auto gathering = std::make_shared<Gathering>();
    gathering->expected = threads;
    for (int i = 0; i < threads; ++i) {
        const bool started = pool.tryStart([gathering] {
            handBackThreadArenaTop();
            std::unique_lock lock(gathering->mutex);
            ++gathering->count;
            gathering->arrived.notify_all();
            gathering->arrived.wait_for(lock, std::chrono::milliseconds(200),
                                        [&] { return gathering->count >= gathering->expected; });
        });
        if (!started) {
            const std::lock_guard lock(gathering->mutex);
            gathering->expected = i;
            gathering->arrived.notify_all();
            break;
        }
    }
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
            handBackArenasOf(*QThreadPool::globalInstance());
            std::vector<QPointer<QThreadPool>> pools;
            {
                const std::lock_guard lock(arenaPools().mutex);
                pools = arenaPools().pools;
            }
            for (const QPointer<QThreadPool>& pool : pools)
                if (pool) handBackOnEveryThread(*pool);
            releasePool().start([] {
                handBackThreadArenaTop();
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

void handBackArenasOf(QThreadPool& pool) {
    const std::lock_guard lock(arenaPools().mutex);
    std::vector<QPointer<QThreadPool>>& pools = arenaPools().pools;
    for (const QPointer<QThreadPool>& known : pools)
        if (known == &pool) return;
    pools.emplace_back(&pool);
}

bool handBackThreadArenaTop() {
#if defined(__GLIBC__)
    // An arena gives its top back only from a free that leaves the top
    // larger than the trim bound, and then all of it but the pad. So blocks
    // together larger than the bound are taken, below the mapping bound so
    // that they come from this thread's arena (from its top, or past it:
    // the arena grows), and freed in the order taken: the last one joins the
    // others and the top into one free top over the bound, which the
    // allocator gives back. It writes only the blocks' headers.
    constexpr std::size_t block = largeAllocatorBlock / 2;
    constexpr int count = int(arenaTopKept / block) + 1;
    static_assert(block * count > arenaTopKept);
    void* volatile blocks[count] = {};
    for (int i = 0; i < count; ++i) blocks[i] = std::malloc(block);
    for (int i = 0; i < count; ++i) std::free(blocks[i]);
    return true;
#else
    return false;
#endif
}

bool keepLargeBlocksApart() {
#if defined(__GLIBC__)
    // A fixed bound also stops the allocator's rule for the top of the
    // heap, which would then give back everything past 128 KB on every
    // free, to fault it in again at the next key. It keeps arenaTopKept at
    // an arena's top, not the twice the mapping bound that rule would: every
    // arena of a thread outside the hand-back held that much for good. And
    // with blocks of megabytes out of the arenas, the hand-back never walks
    // them under the GUI thread's arena lock (which stopped its next allocation for a second and more after a
    // large clear). The number of arenas is left alone: with fewer arenas
    // than threads, pool threads share the GUI thread's, and a worker
    // freeing a parsed table's million small blocks held its next paste
    // for 200 ms and more. Small freed blocks are not parked in the fast
    // bins either: a worker freeing a table's million cells left them all
    // there, and the next large allocation in that arena merged them under
    // its lock, for over a second when the arena was the GUI thread's (the
    // per-thread cache still takes the common small frees; the CSV and JSON
    // engines' benches ran as fast or faster without them). A bound of 32
    // or 64 bytes does not make a tool switch cheaper either: each of its
    // allocations of a kilobyte and more merges what the fast bins hold,
    // which costs what they saved (a switch spent as many instructions in
    // the allocator with them as without), while a table's cells freed in
    // bulk would again be left for the GUI thread's next such allocation
    // to merge.
    return mallopt(M_MMAP_THRESHOLD, static_cast<int>(largeAllocatorBlock)) == 1 &&
           mallopt(M_TRIM_THRESHOLD, static_cast<int>(arenaTopKept)) == 1 &&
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
