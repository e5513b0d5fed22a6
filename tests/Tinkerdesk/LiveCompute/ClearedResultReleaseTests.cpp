// What a state keeps once its input is cleared: a short result assigned
// over a long one must not keep the long one's buffer (a std::string keeps
// its capacity when a short string is moved into it), or every screen that
// once showed a large result holds it for as long as it lives.

#include <gtest/gtest.h>

#include <QString>
#include <QTest>
#include <QThreadPool>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "../../HeapInUse.h"
#include "Tinkerdesk/Base64/Base64State.h"
#include "Tinkerdesk/Escape/EscapeState.h"
#include "Tinkerdesk/HTMLEntities/HTMLState.h"
#include "Tinkerdesk/Hash/HashState.h"
#include "Tinkerdesk/LiveCompute/BackgroundRelease.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/ReleaseTrim.h"

namespace tinkerdesk {
namespace {

constexpr std::size_t largeBytes = std::size_t(2) << 20;

// Each row gives its state a large result, then the empty one, and says
// how many bytes the result's text still has room for.
template <class State>
std::size_t heldAfterClear() {
    State state;
    state.setOutput(TextOutcome{std::string(largeBytes, 'x')});
    state.setOutput(TextOutcome::empty());
    waitForBackgroundReleases();
    return state.output().output.capacity();
}

TEST(ClearedResultRelease, AStateLetsALargeResultGoWhenAnEmptyOneReplacesIt) {
    const struct {
        const char* name;
        std::function<std::size_t()> held;
    } cases[] = {
        {"base64", heldAfterClear<Base64State>},
        {"escape", heldAfterClear<EscapeState>},
        {"html entities", heldAfterClear<HTMLState>},
    };
    for (const auto& c : cases) EXPECT_LT(c.held(), std::size_t(64)) << c.name;
}

TEST(ClearedResultRelease, TheHashStateKeepsNoCopyOfAClearedInput) {
    if (!testing::heapInUse()) GTEST_SKIP() << testing::heapInUseUnknown;
    HashState state;
    waitForBackgroundReleases();
    const std::int64_t before = *testing::heapInUse();
    state.setInput(QString(qsizetype(largeBytes), u'x'));
    state.setInput(QString());
    waitForBackgroundReleases();
    // Neither the input nor a UTF-8 copy of it for the engine stays once
    // it is cleared.
    EXPECT_LT(*testing::heapInUse(), before + std::int64_t(largeBytes / 4));
}

TEST(ClearedResultRelease, ALargeBufferLetGoOnTheReleaseThreadIsNotKeptByTheAllocator) {
#if TINKERDESK_TESTS_HEAP_IN_USE
    // Once a buffer of tens of megabytes has been freed, the allocator's
    // own rule would take buffers of megabytes from an arena and keep them
    // there, freed, until a hand-back: they must go back as they are freed.
    // (Sizes of more than a few megabytes: a smaller buffer may fit a gap
    // that earlier frees left in the arena, and goes back there.)
    const auto heldFree = [] { return std::int64_t(mallinfo2().fordblks); };
    for (const std::size_t earlier : {std::size_t(0), std::size_t(40) << 20}) {
        if (earlier) {
            std::string freed(earlier, 'x');
            ASSERT_EQ(freed[earlier / 2], 'x');
        }
        for (const std::size_t bytes : {std::size_t(12) << 20, std::size_t(24) << 20}) {
            std::string buffer(bytes, 'y');
            ASSERT_EQ(buffer[bytes / 2], 'y');
            waitForBackgroundReleases();
            const std::int64_t before = heldFree();
            releaseOnPool(std::move(buffer));
            waitForBackgroundReleases();
            EXPECT_LT(heldFree(), before + std::int64_t(bytes / 2)) << bytes << " after " << earlier;
        }
    }
#else
    GTEST_SKIP() << testing::heapInUseUnknown;
#endif
}

TEST(ClearedResultRelease, ALargeBlockGoesBackToTheSystemOnceFreedEvenAfterALargerOne) {
#if !TINKERDESK_TESTS_HEAP_IN_USE
    GTEST_SKIP() << testing::heapInUseUnknown;
#else
    ASSERT_TRUE(keepLargeBlocksApart());
    const auto mapped = [] { return mallinfo2().hblkhd; };
    // Left to itself, the allocator takes the larger block's size as its
    // bound once it is freed, and then serves the next large one from an
    // arena, where it stays resident after it is freed.
    void* volatile larger = std::malloc(2 * largeAllocatorBlock);
    ASSERT_NE(larger, nullptr);
    std::free(larger);
    const std::size_t before = mapped();
    void* volatile next = std::malloc(largeAllocatorBlock + largeAllocatorBlock / 2);
    ASSERT_NE(next, nullptr);
    const std::size_t during = mapped();
    std::free(next);
    EXPECT_GE(during, before + largeAllocatorBlock) << "mapped apart";
    EXPECT_EQ(mapped(), before) << "handed back as it is freed";
#endif
}

// Many small blocks freed at once (a parsed table's cells) are merged as
// they are freed, not parked for the next large allocation to merge all at
// once under its arena's lock.
TEST(ClearedResultRelease, SmallBlocksFreedInBulkAreNotParkedForALaterMerge) {
#if !TINKERDESK_TESTS_HEAP_IN_USE
    GTEST_SKIP() << testing::heapInUseUnknown;
#else
    ASSERT_TRUE(keepLargeBlocksApart());
    std::vector<void*> cells(20'000);
    static void* volatile seen;  // kept, so no allocation is left out
    for (void*& cell : cells) seen = cell = std::malloc(24);
    for (void* cell : cells) std::free(cell);
    // Read without allocating: a large allocation would merge them first.
    const struct mallinfo2 after = mallinfo2();
    EXPECT_EQ(after.smblks, 0u);
    EXPECT_EQ(after.fsmblks, 0u);
#endif
}

// A thread of no pool the hand-back knows (the web engine's, a thread of a
// library) never takes part in it: what its arena keeps at its top once a
// few megabytes it read are freed must stay within the trim bound, which the
// allocator itself holds to as the last block is freed.
TEST(ClearedResultRelease, AThreadOfNoPoolKeepsNoMoreThanTheTrimBoundAtItsArenaTop) {
#if !TINKERDESK_TESTS_HEAP_IN_USE
    GTEST_SKIP() << testing::heapInUseUnknown;
#else
    ASSERT_TRUE(keepLargeBlocksApart());
    constexpr std::size_t block = std::size_t(1) << 20;
    constexpr int blocks = 10;
    static_assert(block * blocks < largeAllocatorBlock + largeAllocatorBlock / 2 && block < largeAllocatorBlock,
                  "read from the thread's arena, not mapped apart");
    const auto fromTheSystem = [] { return std::int64_t(mallinfo2().arena); };
    std::int64_t before = 0;
    std::int64_t during = 0;
    std::int64_t after = 0;
    std::thread reader([&] {
        // The thread's arena is made (or taken over) by its first block.
        void* volatile first = std::malloc(64);
        std::free(first);
        before = fromTheSystem();
        std::vector<char*> read(blocks);
        for (char*& part : read) {
            part = static_cast<char*>(std::malloc(block));
            std::memset(part, 'x', block);
        }
        during = fromTheSystem();
        for (char* part : read) std::free(part);
        after = fromTheSystem();
    });
    reader.join();
    ASSERT_GE(during, before + std::int64_t((blocks - 1) * block)) << "taken from an arena";
    EXPECT_LE(after, before + std::int64_t(arenaTopKept) + std::int64_t(block));
#endif
}

// A worker's arena keeps the free space at its top (up to the trim bound);
// the quiet hand-back has each thread of a pool give its own back. Both
// threads of the pool read a large input at once, so that each has an arena
// of its own holding it.
TEST(ClearedResultRelease, EveryThreadOfAPoolHandsBackTheFreeTopOfItsArenaWhenQuiet) {
#if !TINKERDESK_TESTS_HEAP_IN_USE
    GTEST_SKIP() << testing::heapInUseUnknown;
#else
    ASSERT_TRUE(keepLargeBlocksApart());
    constexpr int threads = 2;
    // Well under the bound: with the free space an arena already has at its
    // top, a read near the bound would be given back by the allocator itself
    // as it is freed.
    constexpr std::size_t block = std::size_t(1) << 20;
    constexpr int blocks = 2;
    static_assert(block * blocks <= arenaTopKept / 2, "under the trim bound: kept");
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    pool.setExpiryTimeout(-1);
    handBackArenasOf(pool);
    const auto fromTheSystem = [] { return std::int64_t(mallinfo2().arena); };
    const auto quietHandBack = [&] {
        const int trimsBefore = backgroundTrimCount();
        trimWhenQuiet();
        return QTest::qWaitFor(
            [&] {
                waitForBackgroundReleases();
                return backgroundTrimCount() > trimsBefore;
            },
            10000);
    };
    // A first hand-back starts every thread that takes part, each with an
    // arena of its own, which would otherwise count against the second.
    ASSERT_TRUE(quietHandBack());
    QThreadPool::globalInstance()->waitForDone();
    pool.waitForDone();
    std::latch together(threads);
    for (int t = 0; t < threads; ++t)
        pool.start([&together] {
            together.arrive_and_wait();
            std::vector<char*> read(blocks);
            for (char*& part : read) {
                part = static_cast<char*>(std::malloc(block));
                std::memset(part, 'x', block);
            }
            for (char* part : read) std::free(part);
        });
    pool.waitForDone();
    waitForBackgroundReleases();
    // The GUI thread's arena is handed back as before: not counted here.
    malloc_trim(0);
    const std::int64_t held = fromTheSystem();
    const std::int64_t handedBack = held - std::int64_t(threads * blocks * block) * 3 / 4;
    // A thread the machine does not run in time sits one hand-back out and
    // takes part in the next quiet period's: a few are allowed for.
    for (int quiet = 0; quiet < 4 && fromTheSystem() >= handedBack; ++quiet) {
        ASSERT_TRUE(quietHandBack());
        pool.waitForDone();
    }
    EXPECT_LT(fromTheSystem(), handedBack);

    // The threads' arenas still serve them after.
    std::atomic<int> served{0};
    for (int t = 0; t < threads; ++t)
        pool.start([&served] {
            void* volatile again = std::malloc(block);
            if (again) served.fetch_add(1);
            std::free(again);
        });
    pool.waitForDone();
    EXPECT_EQ(served.load(), threads);
#endif
}

}  // namespace
}  // namespace tinkerdesk
