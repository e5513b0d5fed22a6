/*
 * Runs LiveComputeTask and LiveCompute on a real pool and event loop, checking which runs compute,
 * which deliver and where dropped values are freed. The tests share a pattern: start a run,
 * supersede, cancel or destroy it, wait with eventually for the effect that must come, then settle
 * so that an unwanted delivery would have shown up. Gate lets the test thread decide whether the
 * drop or the finish comes first. EchoState and StoppingState are small tool states for engines
 * without and with a cancellation token; their static members are shared by the tests that use
 * them.
 */
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <QThread>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../../EventLoopWaits.h"

namespace tinkerdesk {
namespace {

using namespace std::chrono_literals;

// Waits until cond holds, running the event loop; false after two seconds.
template <class Condition>
bool eventually(Condition cond) {
    // Events are processed while cond is polled, so a delivery posted to this thread can arrive
    // during the wait; a plain sleep would block the very result being awaited.
    return QTest::qWaitFor(cond, 2000);
}

// Lets queued deliveries that would arrive arrive.
void settle() {
    // Workers first, events second: a computation that ends during the wait may post its delivery,
    // and events handled before that would miss it.
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
}

// An engine call that blocks until released, to hold a run in its compute.
struct Gate {
    // Can be fulfilled once only; a second set_value on the same promise throws, so a Gate serves
    // one release.
    std::promise<void> open;
    // Computations capture a copy of this future, so a worker can still wait on it after the task
    // that started it is gone. It must stay below open, which its initialiser reads.
    std::shared_future<void> opened = open.get_future().share();
};

TEST(LiveComputeTask, SizesUpToTheThresholdRunAtOnceAndLargerOnesWaitTheQuietPeriod) {
    struct Case {
        std::size_t size;
        bool waits;
    };
    // The edge belongs to the fast side: 32000 must not wait and 32001 must. An empty input, size
    // 0, counts as small too.
    const std::vector<Case> cases = {{0, false}, {1, false}, {32000, false}, {32001, true}, {2'000'000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(liveComputeWaits(c.size), c.waits);
        LiveComputeTask task;
        std::atomic<bool> started{false};
        std::atomic<qint64> startedAfterMs{-1};
        QElapsedTimer clock;
        clock.start();
        std::optional<int> delivered;
        // The size is just a number here; the computation reads no input of that length.
        task.run(
            c.size,
            [&] {
                startedAfterMs = clock.elapsed();
                // Set after the time, so a test thread that sees started as true also finds
                // startedAfterMs filled in.
                started = true;
                return 7;
            },
            [&](int value) { delivered = value; });
        if (!c.waits) {
            // Handed to the pool before run() returns.
            EXPECT_TRUE(eventually([&] { return started.load(); }));
            EXPECT_LT(startedAfterMs.load(), 100);
        }
        ASSERT_TRUE(eventually([&] { return delivered.has_value(); }));
        EXPECT_EQ(*delivered, 7);
        // Pending has to end with the delivery, not linger until another run.
        EXPECT_FALSE(task.isPending());
        if (c.waits) {
            // Only a lower bound: a busy machine can delay the start further, and the two-second
            // limit of eventually already caps the delivery.
            EXPECT_GE(startedAfterMs.load(), 145);
        }
    }
}

TEST(LiveComputeTask, ARunWhoseInputChangedEarlierWaitsOnlyTheRestOfTheQuietPeriod) {
    // A long period, so that only a wait cut short can deliver in time.
    LiveComputeTask task(LiveComputePool::shared(), 5s, nullptr);
    const struct {
        const char* what;
        std::chrono::milliseconds ago;
        // Lower bound for the start. With a change 4700 ms ago, 300 ms of the 5 s remain, and
        // asking for 250 leaves some slack; 20 s exceeds the whole period, so nothing remains.
        std::chrono::milliseconds atLeast;
    } cases[] = {
        {"a whole period ago starts at once", 20s, 0ms},
        {"most of a period ago waits the rest", 4700ms, 250ms},
    };
    for (const auto& c : cases) {
        QElapsedTimer clock;
        clock.start();
        std::atomic<qint64> startedAfterMs{-1};
        std::optional<int> delivered;
        // Has to come before run and be repeated for each one, since the moment given holds for
        // the next run only.
        task.quietSince(std::chrono::steady_clock::now() - c.ago);
        task.run(
            40000,
            [&] {
                startedAfterMs = clock.elapsed();
                return 1;
            },
            [&](int value) { delivered = value; });
        ASSERT_TRUE(eventually([&] { return delivered.has_value(); })) << c.what;
        EXPECT_GE(startedAfterMs.load(), c.atLeast.count()) << c.what;
    }
    // Only the next run: the one after waits the whole period again.
    std::atomic<bool> started{false};
    task.run(
        40000,
        [&] {
            started = true;
            return 2;
        },
        [](int) {});
    processEventsFor(300);  // longer than what was left of the earlier period
    EXPECT_FALSE(started.load());
    // The run still has most of its five seconds to wait, and its computation refers to started,
    // which is declared after task and so destroyed before it. Cancelling here ends the run while
    // the flag still exists.
    task.cancel();
    settle();
}

TEST(LiveComputeTask, ARunSupersededDuringItsWaitNeverComputes) {
    LiveComputeTask task;
    std::atomic<int> calls{0};
    std::vector<QString> delivered;
    for (int keystroke = 0; keystroke < 5; ++keystroke) {
        // keystroke is captured by value, so the delivered text names the run that made it. Each
        // new run replaces one that is still waiting, which leaves just number 4 to compute.
        task.run(
            40000,
            [&calls, keystroke] {
                ++calls;
                return QString::number(keystroke);
            },
            [&](QString value) { delivered.push_back(value); });
        processEventsFor(30);  // a typist's pace, faster than the quiet period
    }
    ASSERT_TRUE(eventually([&] { return !delivered.empty(); }));
    // Gives a surplus computation or delivery the chance to appear before the counts are compared.
    settle();
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(delivered, std::vector<QString>{QStringLiteral("4")});

    // Cancelled while waiting: nothing runs and nothing arrives.
    task.run(40000, [&calls] { return QString::number(++calls); }, [&](QString value) { delivered.push_back(value); });
    task.cancel();
    processEventsFor(250);  // past the quiet period the run would have waited
    settle();
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(delivered.size(), 1u);
}

TEST(LiveComputeTask, ASupersededComputationFinishesButOnlyTheNewestPublishes) {
    LiveComputeTask task;
    Gate gate;
    std::atomic<bool> slowFinished{false};
    std::vector<std::string> delivered;
    // Size 10 goes to the pool at once, and the gate keeps this computation from finishing before
    // the second run has replaced it.
    task.run(
        10,
        [opened = gate.opened, &slowFinished] {
            opened.wait();
            slowFinished = true;
            return std::string("old");
        },
        [&](std::string value) { delivered.push_back(value); });
    task.run(10, [] { return std::string("new"); }, [&](std::string value) { delivered.push_back(value); });
    ASSERT_TRUE(eventually([&] { return !delivered.empty(); }));
    // Opened after the new value has arrived, so the old computation ends last. Were its value
    // published as well, "old" would follow "new" in the list.
    gate.open.set_value();
    // Work that takes no token cannot be told to stop, so it runs to its end although its result
    // is no longer wanted.
    ASSERT_TRUE(eventually([&] { return slowFinished.load(); }));
    settle();
    EXPECT_EQ(delivered, std::vector<std::string>{"new"});
}

// Unlike a large run cancelled in its wait, work of size 100 is already with the pool when cancel
// is called, so cancelling can stop the delivery but not the computation.
TEST(LiveComputeTask, ASmallRunCancelledBeforeItStartedStillComputesAndDeliversNothing) {
    LiveComputeTask task;
    std::atomic<bool> computed{false};
    bool delivered = false;
    task.run(
        100,
        [&] {
            computed = true;
            return 1;
        },
        [&](int) { delivered = true; });
    task.cancel();
    // The wait also matters for lifetime: the worker writes to computed by reference, so the test
    // must not return before it has done so.
    EXPECT_TRUE(eventually([&] { return computed.load(); }));
    settle();
    EXPECT_FALSE(delivered);
}

TEST(LiveComputeTask, AnAbsentResultIsDeliveredAndADroppedRunIsNot) {
    LiveComputeTask task;
    std::vector<std::optional<int>> delivered;
    task.run(5, [] { return std::optional<int>(); }, [&](std::optional<int> value) { delivered.push_back(value); });
    ASSERT_TRUE(eventually([&] { return !delivered.empty(); }));
    // One element holding nullopt, not an empty list: the receiver was called, with an absent
    // value.
    EXPECT_EQ(delivered, std::vector<std::optional<int>>{std::nullopt});

    // A cancelled batch is not an empty batch: nothing at all arrives.
    Gate gate;
    std::vector<std::vector<int>> batches;
    task.run(
        5,
        [opened = gate.opened] {
            opened.wait();
            // If this were delivered, batches would hold one empty entry and would itself not be
            // empty, so the final check tells the two cases apart.
            return std::vector<int>{};
        },
        [&](std::vector<int> rows) { batches.push_back(rows); });
    task.cancel();
    gate.open.set_value();
    settle();
    EXPECT_TRUE(batches.empty());
}

TEST(LiveComputeTask, CancellableWorkSeesItsTokenCancelledWhenSuperseded) {
    LiveComputeTask task;
    Gate gate;
    std::atomic<bool> sawCancel{false};
    std::vector<int> delivered;
    task.run(
        10,
        [opened = gate.opened, &sawCancel](const CancellationToken& token) {
            opened.wait();
            // Read once the gate is open, by which time the second run has superseded this one, so
            // the token must already be cancelled.
            sawCancel = token.isCancelled();
            return 1;
        },
        [&](int value) { delivered.push_back(value); });
    // Each run needs its own token: if the cancellation of the first run reached this one, the
    // result would be -1.
    task.run(10, [](const CancellationToken& token) { return token.isCancelled() ? -1 : 2; },
             [&](int value) { delivered.push_back(value); });
    ASSERT_TRUE(eventually([&] { return !delivered.empty(); }));
    gate.open.set_value();
    // Also waits for the held worker, so sawCancel has its final value before it is read.
    settle();
    EXPECT_TRUE(sawCancel.load());
    EXPECT_EQ(delivered, std::vector<int>{2});
}

TEST(LiveComputeTask, ATaskDestroyedWhileItsWorkRunsReceivesNothing) {
    Gate gate;
    std::atomic<bool> finished{false};
    // Shared and captured by value, so the receiver's target stays valid however long the receiver
    // itself is kept after the task is gone.
    auto delivered = std::make_shared<bool>(false);
    {
        // The block ends with the gate still shut, so the task is destroyed before its computation
        // can return. Its destructor must not wait for the worker: the gate opens only after the
        // block, and such a wait would hang.
        LiveComputeTask task;
        task.run(
            10,
            [opened = gate.opened, &finished] {
                opened.wait();
                finished = true;
                return 3;
            },
            [delivered](int) { *delivered = true; });
    }
    gate.open.set_value();
    ASSERT_TRUE(eventually([&] { return finished.load(); }));
    settle();
    EXPECT_FALSE(*delivered);
}

// A result that notes the thread its payload is freed on, as a parsed
// document's tree would be; a moved-from result holds none and notes nothing.
struct FreeLog {
    // Guards threads, since payloads may be freed on a worker while the test thread reads.
    std::mutex mutex;
    std::vector<QThread*> threads;
    // Returns a copy made under the lock, so the caller can examine it while further releases are
    // being noted.
    std::vector<QThread*> taken() {
        std::lock_guard lock(mutex);
        return threads;
    }
};
struct NotedResult {
    std::shared_ptr<FreeLog> log;
    explicit NotedResult(std::shared_ptr<FreeLog> to) : log(std::move(to)) {}
    // Takes the log along and leaves the source without one, so a payload moved through several
    // holders is noted once, by the last of them.
    NotedResult(NotedResult&& other) noexcept : log(std::exchange(other.log, nullptr)) {}
    // A member-wise move assignment would overwrite a held log without noting that release. With
    // the moves declared, copying is ruled out too; a copy would note the same payload twice.
    NotedResult& operator=(NotedResult&&) = delete;
    ~NotedResult() {
        if (!log) return;
        std::lock_guard lock(log->mutex);
        log->threads.push_back(QThread::currentThread());
    }
};

// Whether what the log follows was freed exactly once, and not on the GUI
// thread.
::testing::AssertionResult freedOnceOffTheGUIThread(FreeLog& log) {
    const std::vector<QThread*> threads = log.taken();
    // Zero means the payload is still held, and more than one that it was noted repeatedly. This
    // check must come first, because front() on an empty vector is undefined.
    if (threads.size() != 1) return ::testing::AssertionFailure() << "freed " << threads.size() << " times";
    if (threads.front() == QCoreApplication::instance()->thread())
        return ::testing::AssertionFailure() << "freed on the GUI thread";
    return ::testing::AssertionSuccess();
}

TEST(LiveComputeTask, AValueNobodyTakesIsFreedOffTheGUIThread) {
    // Four ways for a held run to lose its receiver; the two newer-run cases differ in whether the
    // work takes a token.
    enum class Drop { newerRun, newerCancellableRun, cancel, taskDestroyed };
    for (const Drop drop : {Drop::newerRun, Drop::newerCancellableRun, Drop::cancel, Drop::taskDestroyed}) {
        SCOPED_TRACE(static_cast<int>(drop));
        // Two logs keep the values apart: dropped follows the held run's result, taken that of the
        // run replacing it.
        auto dropped = std::make_shared<FreeLog>();
        auto taken = std::make_shared<FreeLog>();
        auto task = std::make_unique<LiveComputeTask>();
        Gate gate;
        std::atomic<bool> finished{false};
        int delivered = 0;
        // The payload is created only after the gate opens, so it comes into being when its
        // receiver has already been given up.
        const auto held = [opened = gate.opened, &finished, dropped] {
            opened.wait();
            finished = true;
            return NotedResult(dropped);
        };
        // The token is ignored in this variant, so a value is still produced after the run was
        // superseded and has to be freed somewhere.
        if (drop == Drop::newerCancellableRun)
            task->run(10, [held](const CancellationToken&) { return held(); }, [&](NotedResult) { ++delivered; });
        else
            task->run(10, held, [&](NotedResult) { ++delivered; });
        switch (drop) {
        case Drop::newerRun:
            task->run(10, [taken] { return NotedResult(taken); }, [&](NotedResult) { ++delivered; });
            break;
        case Drop::newerCancellableRun:
            task->run(10, [taken](const CancellationToken&) { return NotedResult(taken); },
                      [&](NotedResult) { ++delivered; });
            break;
        case Drop::cancel:
            task->cancel();
            break;
        case Drop::taskDestroyed:
            task.reset();
            break;
        }
        const bool replaced = drop == Drop::newerRun || drop == Drop::newerCancellableRun;
        if (replaced) {
            // The newer value reaches its receiver, which frees it where it likes.
            ASSERT_TRUE(eventually([&] { return delivered == 1; }));
        }
        gate.open.set_value();
        ASSERT_TRUE(eventually([&] { return finished.load(); }));
        settle();
        // Comes after settle, since a worker that is just finishing may still hand over a value to
        // be released.
        waitForBackgroundReleases();
        EXPECT_EQ(delivered, replaced ? 1 : 0);
        EXPECT_TRUE(freedOnceOffTheGUIThread(*dropped));
        // When the task is cancelled or destroyed no newer run exists, so this log stays empty.
        EXPECT_EQ(taken->taken().size(), replaced ? 1u : 0u);
    }
}

TEST(LiveComputeTask, TheInputsOfARunDroppedDuringItsWaitAreFreedOffTheGUIThread) {
    // The inputs a waiting run holds are the text a keystroke replaces.
    enum class Drop { newerRun, cancel, taskDestroyed };
    for (const Drop drop : {Drop::newerRun, Drop::cancel, Drop::taskDestroyed}) {
        SCOPED_TRACE(static_cast<int>(drop));
        auto inputs = std::make_shared<FreeLog>();
        auto task = std::make_unique<LiveComputeTask>();
        std::atomic<int> calls{0};
        // The captured NotedResult makes this callable move-only, so run has to move it. The
        // payload is noted when the last holder of the callable is destroyed.
        task->run(40000, [held = NotedResult(inputs), &calls] { return ++calls; }, [](int) {});
        switch (drop) {
        case Drop::newerRun:
            task->run(40000, [] { return 0; }, [](int) {});
            break;
        case Drop::cancel:
            task->cancel();
            break;
        case Drop::taskDestroyed:
            task.reset();
            break;
        }
        waitForBackgroundReleases();
        EXPECT_TRUE(freedOnceOffTheGUIThread(*inputs));
        // Drops the replacement of the newerRun case while it is still waiting. After
        // taskDestroyed the pointer is already null and this does nothing.
        task.reset();
        settle();
        EXPECT_EQ(calls.load(), 0);
    }
}

// A minimal tool state: one text and one option; the engine upper-cases the
// text or repeats it, and counts its calls.
class EchoState final : public QObject {
    Q_OBJECT

public:
    struct Inputs {
        QString text;
        bool shout = false;
        // Compares both fields, so changing either makes a new input, while setting the same
        // values again does not.
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = QString;

    Inputs inputs() const { return {text_, shout_}; }
    // Counts UTF-8 bytes rather than QString units, so "é" counts as 2.
    std::size_t inputSize() const { return static_cast<std::size_t>(text_.toUtf8().size()); }
    const QString& output() const { return output_; }
    // Emits even when the output equals the old one. The same signal announces edits, so a
    // listener that starts runs on it must compare the inputs; otherwise each published result
    // would start another run.
    void setOutput(QString output) {
        output_ = std::move(output);
        emit changed();
    }
    // Emits without comparing, so an unchanged text still reaches the listeners, as the
    // equal-input test needs.
    void setText(const QString& text) {
        text_ = text;
        emit changed();
    }
    void setShout(bool shout) {
        shout_ = shout;
        emit changed();
    }

    // Apart from the counter it uses only its argument, so a worker can run it while the test
    // thread changes the state.
    static QString compute(const Inputs& inputs) {
        ++calls;
        return inputs.shout ? inputs.text.toUpper() : inputs.text;
    }
    // Atomic because compute runs on workers. It is not set back between tests, so a test takes
    // the difference from a value noted beforehand.
    static inline std::atomic<int> calls{0};

signals:
    void changed();

private:
    QString text_;
    bool shout_ = false;
    // Differs from every result the tests expect, so an output no run has written can be told from
    // the result of an empty text.
    QString output_ = QStringLiteral("initial");
};

// The signature of compute decides: without a token a state is a LiveTool, with one a
// CancellableLiveTool, and neither state may satisfy both.
static_assert(LiveTool<EchoState>);
static_assert(!CancellableLiveTool<EchoState>);

TEST(LiveComputeTask, FreedMemoryIsHandedBackOnlyAfterAQuietSecondWithoutReleases) {
    waitForBackgroundReleases();
    // Let a hand-back that earlier tests armed happen first.
    processEventsFor(int(releaseTrimQuietPeriod.count()) + 300);
    waitForBackgroundReleases();
    const int before = backgroundTrimCount();
    // Gives away 1 << 20, or 1,048,576, bytes as a temporary, so no reference to the buffer stays
    // on this thread.
    const auto release = [] { releaseOnPool(std::vector<char>(1 << 20)); };
    release();
    waitForBackgroundReleases();
    processEventsFor(int(releaseTrimQuietPeriod.count()) / 2);
    // A release within the quiet period starts it again.
    release();
    waitForBackgroundReleases();
    // By the end of this wait 1/2 + 3/4 = 1.25 periods have passed since the first release but
    // only 0.75 since the second. A period that was not restarted would have run out by now.
    processEventsFor(int(releaseTrimQuietPeriod.count()) * 3 / 4);
    EXPECT_EQ(backgroundTrimCount(), before) << "no hand-back while releases keep coming";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            waitForBackgroundReleases();
            return backgroundTrimCount() == before + 1;
        },
        5000));
    // Waits out another whole period, in which a second hand-back left over from the first release
    // would show.
    processEventsFor(int(releaseTrimQuietPeriod.count()) + 300);
    waitForBackgroundReleases();
    EXPECT_EQ(backgroundTrimCount(), before + 1) << "one hand-back for the burst";
}

TEST(LiveCompute, FollowsTheInputsAndDrivesTheWorkingFlagByUTF8Bytes) {
    EchoState state;
    state.setText(QStringLiteral("abc"));
    // The text was set before this object existed, so the first run must start from the current
    // inputs and not from a signal.
    LiveCompute<EchoState> live(state);
    // The first run starts when the screen is shown; small inputs are not "working".
    EXPECT_FALSE(live.working());
    ASSERT_TRUE(eventually([&] { return state.output() == QStringLiteral("abc"); }));

    struct Case {
        QString text;
        bool working;
    };
    const std::vector<Case> cases = {
        {QString(32000, QChar(u'a')), false},
        {QString(32001, QChar(u'a')), true},
        // 16,001 two-byte characters are 32,002 bytes.
        {QString(16001, QChar(u'é')), true},
        {QString(16000, QChar(u'é')), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        QSignalSpy working(&live, &LiveComputeBase::workingChanged);
        state.setText(c.text);
        // No event has been processed since the edit, so the flag must change within setText
        // itself, through the changed signal.
        EXPECT_EQ(live.working(), c.working);
        ASSERT_TRUE(eventually([&] { return state.output() == c.text; }));
        EXPECT_FALSE(live.working());
        // A large input switches the flag on and off again, hence 2; a small one must not make it
        // flicker.
        EXPECT_EQ(working.count(), c.working ? 2 : 0);
    }
}

TEST(LiveCompute, AnEqualInputStartsNoRunAndAnEqualOutputIsStillAnnounced) {
    EchoState state;
    state.setText(QStringLiteral("same"));
    LiveCompute<EchoState> live(state);
    ASSERT_TRUE(eventually([&] { return state.output() == QStringLiteral("same"); }));
    // Both setters below emit changed but leave the inputs equal; an unmoved generation is the
    // sign that no run was started.
    const quint64 generation = live.task().generation();
    state.setShout(false);
    state.setText(QStringLiteral("same"));
    EXPECT_EQ(live.task().generation(), generation);

    // "same" shouted is "SAME"; back to not shouting gives "same" again,
    // which equals nothing new yet is assigned and announced.
    state.setShout(true);
    ASSERT_TRUE(eventually([&] { return state.output() == QStringLiteral("SAME"); }));
    QSignalSpy changes(&state, &EchoState::changed);
    // Sets the output in advance to what the next run will compute, so that run assigns an equal
    // value. The signal from this call is then cleared from the spy.
    state.setOutput(QStringLiteral("same"));
    changes.clear();
    state.setShout(false);
    // setShout has already emitted by now, so only a count above this one can come from the output
    // being assigned.
    const int afterInput = changes.count();
    ASSERT_TRUE(eventually([&] { return changes.count() > afterInput; }));
    EXPECT_EQ(state.output(), QStringLiteral("same"));
}

TEST(LiveCompute, ABurstOfEditsToALargeInputComputesOnceForTheLastState) {
    EchoState state;
    LiveCompute<EchoState> live(state);
    // The empty text yields an empty output, which differs from "initial", so this waits for the
    // first run and keeps it out of the count taken next.
    ASSERT_TRUE(eventually([&] { return state.output().isEmpty(); }));
    settle();
    const int before = EchoState::calls;
    const QString large(40000, QChar(u'x'));
    for (int i = 0; i < 5; ++i) {
        state.setText(large + QString::number(i));
        // The flag has to stay up between edits, although each edit drops the run that was
        // waiting.
        EXPECT_TRUE(live.working());
        processEventsFor(20);  // a typist's pace, faster than the quiet period
    }
    ASSERT_TRUE(eventually([&] { return !live.working(); }));
    settle();
    EXPECT_EQ(state.output(), large + QStringLiteral("4"));
    EXPECT_EQ(EchoState::calls - before, 1);

    // A small input clears the flag as soon as its run starts, even while a
    // large run still waits.
    state.setText(large);
    EXPECT_TRUE(live.working());
    state.setText(QStringLiteral("tiny"));
    EXPECT_FALSE(live.working());
    ASSERT_TRUE(eventually([&] { return state.output() == QStringLiteral("tiny"); }));
}

TEST(LiveCompute, AScreenRemovedDuringItsRunPublishesNothing) {
    EchoState state;
    // 40000 bytes keep the run in its wait, so the screen is gone before anything is computed,
    // while the state lives on to show a wrong result.
    state.setText(QString(40000, QChar(u'y')));
    {
        QObject screen;
        // The end of the block destroys screen, and the waiting run must go with it.
        EXPECT_TRUE(liveCompute(state, &screen)->working());
    }
    processEventsFor(250);  // past the quiet period the run would have waited
    settle();
    EXPECT_EQ(state.output(), QStringLiteral("initial"));
}

// The same state with an engine that stops early: it reports whether its
// token was already cancelled when it finished.
class StoppingState final : public QObject {
    Q_OBJECT

public:
    using Inputs = EchoState::Inputs;
    using Output = QString;

    // The second field is fixed, so only the text can make two inputs differ.
    Inputs inputs() const { return {text_, false}; }
    std::size_t inputSize() const { return static_cast<std::size_t>(text_.toUtf8().size()); }
    const QString& output() const { return output_; }
    void setOutput(QString output) {
        output_ = std::move(output);
        emit changed();
    }
    void setText(const QString& text) {
        text_ = text;
        emit changed();
    }

    // Blocks for "slow" alone, and needs gate to be set by then. "stopped" is an ordinary output,
    // so a superseded result that got published would be visible in the state.
    static QString compute(const Inputs& inputs, const CancellationToken& token) {
        if (inputs.text == QStringLiteral("slow")) gate->opened.wait();
        return token.isCancelled() ? QStringLiteral("stopped") : inputs.text;
    }
    // Points to a Gate on the running test's stack: set before the first run starts and cleared
    // after settle, when no worker needs it any more.
    static inline Gate* gate = nullptr;

signals:
    void changed();

private:
    QString text_;
    QString output_;
};

static_assert(CancellableLiveTool<StoppingState>);
static_assert(!LiveTool<StoppingState>);

TEST(LiveCompute, ACancellableEngineIsStoppedWhenItsRunIsSuperseded) {
    Gate gate;
    StoppingState::gate = &gate;
    StoppingState state;
    state.setText(QStringLiteral("slow"));
    // Four bytes are far below the threshold, so the "slow" run goes to the pool here without a
    // quiet period.
    LiveCompute<StoppingState> live(state);
    state.setText(QStringLiteral("fast"));
    ASSERT_TRUE(eventually([&] { return state.output() == QStringLiteral("fast"); }));
    // Opened once "fast" is published, so the late "stopped" would replace it if it were let
    // through.
    gate.open.set_value();
    settle();
    EXPECT_EQ(state.output(), QStringLiteral("fast"));
    StoppingState::gate = nullptr;
}

}  // namespace
}  // namespace tinkerdesk

#include "LiveComputeTests.moc"
