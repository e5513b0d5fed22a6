/*
 * Runs computes on the shared pool and checks what comes back through the Qt event loop. Callbacks
 * write into locals captured by reference, so a test first waits for a delivery and then looks at
 * them. To prove that something did not arrive, a test drains the pool and then the posted events,
 * in that order, so a late result from a replaced run would show up before the final checks.
 */
#include "Tinkerdesk/MiscPack/MiscTask.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QThread>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "../../EventLoopWaits.h"

namespace tinkerdesk {
namespace {

struct Key {
    std::string text;
    bool flag = false;
    friend bool operator==(const Key&, const Key&) = default;
};

// Keeps processing events while it polls, which is what lets queued results arrive. Gives up after
// 2000 ms and returns false, so callers assert on it.
template <class Condition>
bool eventually(Condition cond) {
    return QTest::qWaitFor(cond, 2000);
}

TEST(RunMiscTask, RaisesWorkingOnlyAbove32000BytesAndLowersItWithTheValue) {
    struct Case {
        std::size_t size;
        bool working;
    };
    // The limit itself still counts as small: 32'000 writes false, 32'001 writes true.
    const std::vector<Case> cases = {{0, false}, {32'000, false}, {32'001, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        LiveComputeTask task;
        std::vector<bool> workingWrites;
        std::optional<std::size_t> into;
        runMiscTask(
            task, Key{std::string(c.size, 'v')}, c.size, [&](bool w) { workingWrites.push_back(w); },
            [&](std::size_t value) {
                // The value lands before working goes down.
                EXPECT_EQ(workingWrites.size(), 1u);
                into = value;
            },
            [](const Key& key) { return key.text.size(); });
        // No event has been processed yet, so this one write was made inside the call, and small
        // sizes write too, with false.
        ASSERT_EQ(workingWrites.size(), 1u);
        EXPECT_EQ(workingWrites.front(), c.working);
        ASSERT_TRUE(eventually([&] { return into.has_value(); }));
        EXPECT_EQ(*into, c.size);
        EXPECT_EQ(workingWrites, (std::vector<bool>{c.working, false}));
    }
}

TEST(RunMiscTask, ASupersededRunWritesNeitherTheValueNorWorking) {
    LiveComputeTask task;
    std::vector<bool> workingWrites;
    std::vector<std::string> delivered;
    auto working = [&](bool w) { workingWrites.push_back(w); };
    auto into = [&](std::string value) { delivered.push_back(value); };
    auto compute = [](const Key& key) { return key.text.substr(0, 3); };
    // Both large: the first is superseded during its wait.
    runMiscTask(task, Key{"old" + std::string(40'000, 'x')}, 40'003, working, into, compute);
    runMiscTask(task, Key{"new" + std::string(40'000, 'x')}, 40'003, working, into, compute);
    ASSERT_TRUE(eventually([&] { return !delivered.empty(); }));
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
    EXPECT_EQ(delivered, std::vector<std::string>{"new"});
    // Both calls raise working at once, but just the surviving run lowers it, hence two trues and
    // one false.
    EXPECT_EQ(workingWrites, (std::vector<bool>{true, true, false}));
}

TEST(RunMiscTask, ACancellableComputeSeesItsTokenWhenSuperseded) {
    LiveComputeTask task;
    std::atomic<bool> started{false};
    std::atomic<bool> sawCancel{false};
    std::optional<int> delivered;
    runMiscTask(
        task, Key{"a"}, 1, {}, [&](int v) { delivered = v; },
        [&](const Key&, const CancellationToken& token) {
            started = true;
            while (!token.isCancelled()) QThread::msleep(1);
            sawCancel = true;
            return 1;
        });
    // Replacing the run only once its compute is looping makes sure that the loop itself has to
    // notice the cancel.
    ASSERT_TRUE(eventually([&] { return started.load(); }));
    runMiscTask(task, Key{"b"}, 1, {}, [&](int v) { delivered = v; },
                [](const Key&, const CancellationToken&) { return 2; });
    ASSERT_TRUE(eventually([&] { return delivered.has_value(); }));
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
    EXPECT_TRUE(sawCancel.load());
    EXPECT_EQ(*delivered, 2);
}

TEST(MiscKeyedRunner, AnEqualKeyStartsNoRunAndAChangedOneDoes) {
    MiscKeyedRunner<Key> runner;
    int computes = 0;
    std::optional<int> into;
    auto request = [&](Key key) {
        return runner.request(
            std::move(key), 1, {}, [&](int v) { into = v; },
            [&computes](const Key& k) {
                ++computes;
                return k.flag ? 2 : 1;
            });
    };
    EXPECT_TRUE(request(Key{"x", false}));
    ASSERT_TRUE(eventually([&] { return into.has_value(); }));
    EXPECT_FALSE(request(Key{"x", false}));
    EXPECT_TRUE(request(Key{"x", true}));
    ASSERT_TRUE(eventually([&] { return into == 2; }));
    // Forgets the last key, so the same key starts a run again. The three computes are the first
    // request, the changed flag and this repeat.
    runner.reset();
    EXPECT_TRUE(request(Key{"x", true}));
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
    EXPECT_EQ(computes, 3);
}

}  // namespace
}  // namespace tinkerdesk
