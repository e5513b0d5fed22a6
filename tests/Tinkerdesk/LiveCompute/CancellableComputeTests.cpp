/*
 * Checks how a live computation starts, supersedes, cancels and publishes runs for a tool whose
 * engine polls a cancellation token. A small fake tool stands in for a real one: its engine joins
 * two texts and, for two special left texts, waits at a gate the test controls. Engines run on the
 * shared pool and their results come back through the GUI thread's event queue, so the tests wait
 * with the event loop running. Counters on the fake tool tell how many engines started, stopped
 * early or published.
 */
#include "Tinkerdesk/LiveCompute/CancellableCompute.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QString>
#include <QTest>

#include <atomic>
#include <future>
#include <optional>
#include <vector>

#include "../../EventLoopWaits.h"

namespace tinkerdesk {
namespace {

// Processes events while it polls, for up to three seconds; a plain sleep would leave queued
// results undelivered.
bool eventually(const std::function<bool()>& cond) { return QTest::qWaitFor(cond, 3000); }

// Lets every delivery that would still arrive arrive.
void settle() {
    // The pool is drained first, because a finishing engine posts its result; delivering events
    // before that could miss the last one.
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
}

// A two-text tool like the diff: the size measure is the sum of both texts'
// UTF-8 bytes. Its engine joins the texts; a left text of "hold" makes it wait
// for the gate, polling its token while it waits, and "stubborn" makes it wait
// without looking at the token at all.
class PairState final : public QObject {
    Q_OBJECT

public:
    // Equality by value is what lets a change signal that altered nothing be told from a real
    // edit.
    struct Inputs {
        QString left;
        QString right;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    struct Output {
        QString joined;
        // Set only by a run that gave up on its token, so a test can tell if such a result was
        // ever published.
        bool stoppedEarly = false;
    };

    Inputs inputs() const { return {left_, right_}; }
    std::size_t inputSize() const {
        return static_cast<std::size_t>(left_.toUtf8().size() + right_.toUtf8().size());
    }
    const Output& output() const { return output_; }
    void setOutput(Output output) {
        output_ = std::move(output);
        // The output is stored before the hook runs, and the change signal comes last. That signal
        // is the same one the edits send, so publishing also reaches whoever listens for new
        // inputs.
        ++publishes;
        if (onPublish) onPublish();
        emit changed();
    }
    void setLeft(const QString& text) {
        left_ = text;
        emit changed();
    }
    void setRight(const QString& text) {
        right_ = text;
        emit changed();
    }

    // Static and given its inputs by reference, as it runs on a pool thread and must not touch a
    // state object. The gate has to be set before either special text is used.
    static Output compute(const Inputs& inputs, const CancellationToken& token) {
        ++calls;
        if (inputs.left == QStringLiteral("hold")) {
            // Waits in steps of one millisecond so that the token is looked at between them; a
            // cancelled engine leaves without the gate opening.
            while (gate->wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
                if (token.isCancelled()) {
                    ++stopped;
                    return {QString(), true};
                }
            }
        } else if (inputs.left == QStringLiteral("stubborn")) {
            gate->wait();
            ++finishedStubborn;
        }
        return {inputs.left + QLatin1Char('|') + inputs.right, false};
    }

    static inline std::shared_future<void>* gate = nullptr;
    // Atomic, as engines count on pool threads while the test reads. The counts run on across
    // tests, so each test compares with a value taken beforehand.
    static inline std::atomic<int> calls{0};
    static inline std::atomic<int> stopped{0};
    static inline std::atomic<int> finishedStubborn{0};

    int publishes = 0;
    std::function<void()> onPublish;

signals:
    void changed();

private:
    QString left_;
    QString right_;
    // Differs from anything the engine yields, since even two empty texts give "|"; a state
    // nothing was published to can thus be recognised.
    Output output_{QStringLiteral("initial"), false};
};

static_assert(CancellableLiveTool<PairState>);

// Holds engines at the gate until the test opens it.
struct HeldEngines {
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    HeldEngines() { PairState::gate = &opened; }
    ~HeldEngines() {
        // The gate opens before the pool is drained, or a stubborn engine would block the wait
        // forever. The pointer is cleared last, when no engine can still read it.
        release();
        settle();
        PairState::gate = nullptr;
    }
    void release() {
        // Setting a promise twice throws, and a test may release by hand before the destructor
        // does so again.
        if (!released) open.set_value();
        released = true;
    }
    bool released = false;
};

TEST(CancellableCompute, TheWorkingFlagFollowsTheSumOfBothTextsAndIsClearedAfterTheOutput) {
    struct Case {
        int left;
        int right;
        bool working;
    };
    // 16,000 and 16,001 bytes together are 32,001: above the threshold.
    const std::vector<Case> cases = {{3, 0, false}, {32000, 0, false}, {16000, 16000, false},
                                     {32001, 0, true},  {16000, 16001, true}};
    PairState state;
    QObject screen;
    CancellableCompute<PairState>* live = cancellableCompute(state, &screen);
    ASSERT_TRUE(eventually([&] { return state.output().joined == QStringLiteral("|"); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << " + " << c.right);
        std::optional<bool> workingWhenPublished;
        // Records the flag at the moment of publishing. The optional stays empty if nothing is
        // published, which then differs from both true and false.
        state.onPublish = [&] { workingWhenPublished = live->working(); };
        QSignalSpy working(live, &LiveComputeBase::workingChanged);
        const QString left(c.left, QChar(u'a'));
        const QString right(c.right, QChar(u'b'));
        // Two edits pass through an in-between sum, so the order of the cases matters: 32,000 on
        // the left while 16,000 from an earlier case were still on the right would make 48,000 and
        // raise the flag in a case that expects none.
        state.setLeft(left);
        state.setRight(right);
        EXPECT_EQ(live->working(), c.working);
        ASSERT_TRUE(eventually([&] { return state.output().joined == left + QLatin1Char('|') + right; }));
        // Published first, flag cleared second.
        EXPECT_EQ(workingWhenPublished, c.working);
        EXPECT_FALSE(live->working());
        // One signal when the flag goes up and one when it goes down; the second edit must not
        // announce it again.
        EXPECT_EQ(working.count(), c.working ? 2 : 0);
    }
}

TEST(CancellableCompute, ASupersededEngineSeesItsTokenAndOnlyTheNewestRunPublishes) {
    // Declared first and so destroyed last: the screen and the state are gone when its destructor
    // drains the pool and clears the gate.
    HeldEngines engines;
    PairState state;
    state.setLeft(QStringLiteral("hold"));
    const int stoppedBefore = PairState::stopped;
    QObject screen;
    cancellableCompute(state, &screen);
    state.setLeft(QStringLiteral("next"));
    ASSERT_TRUE(eventually([&] { return state.output().joined == QStringLiteral("next|"); }));
    // The held engine noticed its token without the gate opening.
    ASSERT_TRUE(eventually([&] { return PairState::stopped == stoppedBefore + 1; }));
    settle();
    EXPECT_EQ(state.publishes, 1);
    EXPECT_FALSE(state.output().stoppedEarly);
}

TEST(CancellableCompute, AResultThatArrivesAfterItsRunWasSupersededIsDropped) {
    PairState state;
    state.setLeft(QStringLiteral("first"));
    QObject screen;
    CancellableCompute<PairState>* live = cancellableCompute(state, &screen);
    // The engine finishes on the pool; its value waits in the GUI queue.
    LiveComputePool::shared().waitForDone();
    const int publishes = state.publishes;
    // No event has been processed since the engine finished, so this edit supersedes the run
    // before its queued value can be delivered.
    state.setLeft(QStringLiteral("second"));
    EXPECT_EQ(state.publishes, publishes);
    ASSERT_TRUE(eventually([&] { return state.output().joined == QStringLiteral("second|"); }));
    settle();
    EXPECT_EQ(state.publishes, publishes + 1);
    EXPECT_FALSE(live->working());
}

TEST(CancellableCompute, LeavingTheScreenCancelsTheRunAndWritesNothing) {
    HeldEngines engines;
    const int stoppedBefore = PairState::stopped;
    const int stubbornBefore = PairState::finishedStubborn;
    struct Case {
        QString left;
        bool polls;
    };
    // The order matters: the stubborn case opens the gate for good, and a polling engine started
    // after that would pass straight through instead of stopping on its token.
    for (const Case& c : {Case{QStringLiteral("hold"), true}, Case{QStringLiteral("stubborn"), false}}) {
        SCOPED_TRACE(c.left.toStdString());
        PairState state;
        state.setLeft(c.left);
        const int callsBefore = PairState::calls;
        {
            QObject screen;
            cancellableCompute(state, &screen);
            // The engine must be inside its function before the screen goes; otherwise the run
            // might be cancelled before it ever started.
            ASSERT_TRUE(eventually([&] { return PairState::calls == callsBefore + 1; }));
        }
        if (c.polls) {
            ASSERT_TRUE(eventually([&] { return PairState::stopped == stoppedBefore + 1; }));
        } else {
            // An engine that ignores its token runs to its end; its result
            // is discarded all the same.
            engines.release();
            ASSERT_TRUE(eventually([&] { return PairState::finishedStubborn == stubbornBefore + 1; }));
        }
        settle();
        EXPECT_EQ(state.publishes, 0);
        EXPECT_EQ(state.output().joined, QStringLiteral("initial"));
    }
}

// 40,000 bytes are above the threshold, so each keystroke puts the run off again. After the pause
// a single engine runs, with only the last digit on the right.
TEST(CancellableCompute, TypingIntoALargeInputStartsNoEngineUntilThePauseAndKeepsWorking) {
    PairState state;
    const QString large(40000, QChar(u'x'));
    state.setLeft(large);
    QObject screen;
    CancellableCompute<PairState>* live = cancellableCompute(state, &screen);
    const int callsBefore = PairState::calls;
    for (int keystroke = 0; keystroke < 5; ++keystroke) {
        state.setRight(QString::number(keystroke));
        EXPECT_TRUE(live->working());
        processEventsFor(5);  // far faster than the quiet period, even on a busy machine
    }
    EXPECT_EQ(PairState::calls, callsBefore);
    EXPECT_TRUE(live->working());
    ASSERT_TRUE(eventually([&] { return !live->working(); }));
    settle();
    EXPECT_EQ(PairState::calls, callsBefore + 1);
    EXPECT_EQ(state.output().joined, large + QStringLiteral("|4"));
    EXPECT_EQ(state.publishes, 1);
}

TEST(CancellableCompute, ChangesThatLeaveTheInputsEqualStartNoRun) {
    PairState state;
    state.setLeft(QStringLiteral("same"));
    QObject screen;
    CancellableCompute<PairState>* live = cancellableCompute(state, &screen);
    ASSERT_TRUE(eventually([&] { return state.publishes == 1; }));
    const quint64 generation = live->task().generation();
    // Re-assigning a text, and the published output itself, announce a
    // change without altering the inputs.
    state.setLeft(QStringLiteral("same"));
    // Text that no run could produce: a run started by this signal would replace it with "same|",
    // so its survival shows that none was.
    state.setOutput({QStringLiteral("by hand"), false});
    settle();
    EXPECT_EQ(live->task().generation(), generation);
    EXPECT_EQ(state.output().joined, QStringLiteral("by hand"));
}

}  // namespace
}  // namespace tinkerdesk

#include "CancellableComputeTests.moc"
