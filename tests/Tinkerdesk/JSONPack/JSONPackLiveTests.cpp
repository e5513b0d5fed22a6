// The JSON pack's live computation: the outcome and its compute shape, the
// revisions that key a snapshot, the live helper's timing and coalescing
// rules, and the factory's registry rules.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "Tinkerdesk/JSONPack/JSONPackLive.h"
#include "Tinkerdesk/JSONPack/JSONPackScreens.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {
namespace {

using namespace std::chrono_literals;

TEST(JSONPackOutcome, EqualityAndTheComputeShape) {
    using Outcome = JSONPackOutcome<int>;
    EXPECT_TRUE(Outcome{}.isEmpty());
    EXPECT_EQ(Outcome{}, Outcome{});
    EXPECT_NE((Outcome{1, std::nullopt}), Outcome{});
    // The two errors differ in the column only, so equality has to include the position and not
    // just the message.
    const Outcome first{std::nullopt, JSONPackError("a", 1, 2)};
    const Outcome second{std::nullopt, JSONPackError("a", 1, 3)};
    EXPECT_NE(first, second);

    // Counts the engine's calls, which is how the test can tell that a blank text never reaches
    // it.
    int calls = 0;
    const auto engine = [&calls](std::string_view text) -> Expected<int, JSONPackError> {
        ++calls;
        // The engine can fail in two ways, by returning an error and by throwing, and both have to
        // end up as an error in the outcome.
        if (text.starts_with("bad")) return Unexpected(JSONPackError("Broken", 2, 5));
        if (text.starts_with("throw")) throw std::runtime_error("Out of luck");
        return static_cast<int>(text.size());
    };
    EXPECT_TRUE(JSONPackLive::outcome(QStringLiteral("  \n\t\r\n "), engine).isEmpty());
    EXPECT_EQ(calls, 0);
    // The engine sees the untrimmed text.
    EXPECT_EQ(JSONPackLive::outcome(QStringLiteral(" ab \n"), engine), (Outcome{5, std::nullopt}));
    EXPECT_EQ(JSONPackLive::outcome(QStringLiteral("bad"), engine), (Outcome{std::nullopt, JSONPackError("Broken", 2, 5)}));
    // An exception doesn't leave outcome(): its what() text becomes the message, and line and
    // column are 0 because it carries no position.
    EXPECT_EQ(JSONPackLive::outcome(QStringLiteral("throw"), engine),
              (Outcome{std::nullopt, JSONPackError("Out of luck", 0, 0)}));
}

TEST(PackToolState, RevisionsCountChangesOfEachText) {
    // The input goes from empty to "a" and then to "b", which makes two changes. The secondary
    // text has a counter of its own.
    PackToolState state;
    state.setInput(QStringLiteral("a"));
    state.setInput(QStringLiteral("a"));  // no change
    state.setInput(QStringLiteral("b"));
    state.setSecondary(QStringLiteral("c"));
    EXPECT_EQ(state.inputRevision(), 2u);
    EXPECT_EQ(state.secondaryRevision(), 1u);
}

// ---------------------------------------------------------------------------
// The live helper

// A screen's own options, with a change signal.
class TestOptions final : public QObject {
    Q_OBJECT

public:
    int mode() const { return mode_; }
    // An equal value returns before the signal, so listeners aren't woken for nothing.
    void setMode(int mode) {
        if (mode_ == mode) return;
        mode_ = mode;
        emit changed();
    }
    // View state that is no part of the inputs.
    void touch() { emit changed(); }

signals:
    void changed();

private:
    int mode_ = 0;
};

// The snapshot of everything a result depends on. Its equality decides whether a run is needed, so
// an option that affects the result has to be a member here.
struct Inputs {
    JSONPackText input;
    int mode = 0;
    friend bool operator==(const Inputs&, const Inputs&) = default;
};

struct LiveFixture {
    PackToolState io;
    TestOptions options;
    // Atomic because the engine closure counts on a pool thread while the test reads it from its
    // own.
    std::atomic<int> calls{0};
    std::optional<QString> applied;
    int applies = 0;
    std::unique_ptr<JSONPackLiveModifier<Inputs, QString>> live;

    // Tests pass a long quiet period to keep a large run waiting, or a short one to let it run
    // soon.
    explicit LiveFixture(std::chrono::milliseconds quiet = liveComputeQuietPeriod) {
        // The closures are, in order, the snapshot, its size in bytes, the engine and the apply
        // step. Three of them capture this, so the fixture has to stay where it was built.
        live = std::make_unique<JSONPackLiveModifier<Inputs, QString>>(
            [this] { return Inputs{{io.inputRevision(), io.input()}, options.mode()}; },
            [](const Inputs& inputs) { return JSONPackLive::bytes(inputs.input.text); },
            [this](const Inputs& inputs) {
                ++calls;
                // The result holds the mode and the first eight characters, so an applied value
                // tells which snapshot made it: mode 1 with {} gives "1:{}".
                return QString::number(inputs.mode) + QLatin1Char(':') + inputs.input.text.left(8);
            },
            [this](QString value) {
                applied = std::move(value);
                ++applies;
            },
            LiveComputePool::shared(), quiet, nullptr);
        // Both objects are followed, since either can change the snapshot.
        live->follow(&io, &PackToolState::changed);
        live->follow(&options, &TestOptions::changed);
    }
    ~LiveFixture() {
        // The helper goes first so that it starts nothing new. Then the pool is drained, because a
        // run still in progress uses the fixture's members through this.
        live.reset();
        LiveComputePool::shared().waitForDone();
    }
    void settle() { QTRY_VERIFY(!live->isPending()); }
};

TEST(JSONPackLiveModifier, ASwapIsOneStepAndOneRun) {
    LiveFixture f;
    f.settle();
    ASSERT_EQ(f.calls, 1);  // the first run, when the screen is made
    // A swap sets the mode, then the text, in one turn of the event loop.
    f.options.setMode(1);
    // A run for each signal would make three calls in all. Two shows that the helper compared
    // snapshots only after both changes.
    f.io.setInput(QStringLiteral("{}"));
    f.settle();
    EXPECT_EQ(f.calls, 2);
    EXPECT_EQ(f.live->runs(), 2u);
    EXPECT_EQ(f.applied, QStringLiteral("1:{}"));
}

TEST(JSONPackLiveModifier, OnlyAChangedSnapshotRunsTheEngine) {
    LiveFixture f;
    f.settle();
    // Three calls that leave the snapshot as it was: touch signals without a change, the mode is
    // already 0 and the input already empty.
    f.options.touch();
    f.options.setMode(0);
    f.io.setInput(QString());
    // Gives a check queued by the signal its turn. Without it, settle could return before the
    // helper had looked at the snapshot at all.
    QCoreApplication::processEvents();
    f.settle();
    EXPECT_EQ(f.calls, 1);
    EXPECT_EQ(f.applies, 1);
}

TEST(JSONPackLiveModifier, TheWorkingFlagFollowsTheSizeRule) {
    LiveFixture f(10min);  // a large run waits until the test lets it
    f.settle();
    // The letter a takes one byte in UTF-8, so the number of characters is also the size in bytes
    // that the rule compares.
    f.io.setInput(QString(32000, QLatin1Char('a')));
    // check() compares the snapshot right away, so the flag can be read without going through the
    // event loop.
    f.live->check();
    EXPECT_FALSE(f.live->working());  // exactly 32000 bytes: at once, no flag
    f.settle();
    f.io.setInput(QString(32001, QLatin1Char('a')));
    f.live->check();
    EXPECT_TRUE(f.live->working());
    EXPECT_TRUE(f.live->task().isPending());
}

TEST(JSONPackLiveModifier, EditsOfALargeInputRunOnceForTheLast) {
    LiveFixture f(30ms);
    f.settle();
    const int before = f.calls;
    // The loop never returns to the event loop, so the quiet period can't end between two edits
    // and only the text of z gets to run.
    for (const QChar c : {u'x', u'y', u'z'}) {
        f.io.setInput(QString(40000, c));
        f.live->check();
        EXPECT_TRUE(f.live->working());
    }
    f.settle();
    EXPECT_EQ(f.calls, before + 1);
    EXPECT_EQ(f.applied, QStringLiteral("0:zzzzzzzz"));
    EXPECT_FALSE(f.live->working());
}

TEST(JSONPackLiveModifier, ASmallInputSupersedesAWaitingLargeOne) {
    LiveFixture f(10min);
    f.settle();
    f.io.setInput(QString(40000, QLatin1Char('x')));
    f.live->check();
    ASSERT_TRUE(f.live->working());
    // A small text doesn't wait, so settle ends soon although the large run had ten minutes left.
    f.io.setInput(QStringLiteral("small"));
    f.live->check();
    EXPECT_FALSE(f.live->working());
    f.settle();
    EXPECT_EQ(f.applied, QStringLiteral("0:small"));
    EXPECT_EQ(f.calls, 2);  // the large run never called the engine
}

TEST(JSONPackLiveModifier, ASupersededRunsTokenIsCancelled) {
    PackToolState io;
    std::atomic<bool> sawCancel{false};
    std::atomic<bool> started{false};
    std::optional<int> applied;
    {
        JSONPackLiveModifier<Inputs, int> live(
            [&io] { return Inputs{{io.inputRevision(), io.input()}, 0}; },
            [](const Inputs& inputs) { return JSONPackLive::bytes(inputs.input.text); },
            [&](const Inputs& inputs, const CancellationToken& token) {
                if (inputs.input.text != QStringLiteral("slow")) return 1;
                started = true;
                // The limit of ten seconds makes a missing cancellation fail the test instead of
                // hanging it.
                const auto end = std::chrono::steady_clock::now() + 10s;
                while (!token.isCancelled() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
                sawCancel = token.isCancelled();
                return 2;
            },
            [&](int value) { applied = value; }, nullptr);
        live.follow(&io, &PackToolState::changed);
        io.setInput(QStringLiteral("slow"));
        live.check();
        // The slow run has to be inside the engine before it's superseded; one dropped while
        // queued would never look at its token.
        QTRY_VERIFY(started);
        io.setInput(QStringLiteral("fast"));
        live.check();
        QTRY_VERIFY(!live.isPending());
        // The slow run returns 2 even after it's cancelled, and that late value must not be
        // applied.
        EXPECT_EQ(applied, 1);
        // The slow run writes to sawCancel by reference, so it has to finish before the flag is
        // read below and before the locals go.
        LiveComputePool::shared().waitForDone();
    }
    EXPECT_TRUE(sawCancel);
}

// ---------------------------------------------------------------------------
// Factory

TEST(JSONPackScreens, DeclinesOtherToolsAndLeavesTheRegistryAlone) {
    PackStates states;
    for (const Tool tool : {Tool::json, Tool::csvColumns, Tool::jsonPatch, Tool::wordCounter}) {
        EXPECT_FALSE(isJSONPackScreenTool(tool));
        EXPECT_EQ(jsonPackView(tool, states), nullptr);
    }
    // Asking for a tool of another pack must not create a state as a side effect.
    EXPECT_EQ(states.customCount(), 0u);
    EXPECT_EQ(states.existingState(Tool::json), nullptr);
    for (const Tool tool : {Tool::jsonFlatten, Tool::jsonMerge, Tool::jsonSchema, Tool::jsonSchemaValidate,
                            Tool::jsonStringify, Tool::jsonMock, Tool::jsonLines, Tool::fakeData})
        EXPECT_TRUE(isJSONPackScreenTool(tool));
}

TEST(JSONPackScreens, StatesSitUnderTheToolAndClassKey) {
    PackStates states;
    // The state is made on the first request and belongs to the registry, which hands out
    // references to it.
    TestOptions& made = jsonPackState<TestOptions>(Tool::jsonFlatten, states);
    made.setMode(3);
    EXPECT_EQ(&jsonPackState<TestOptions>(Tool::jsonFlatten, states), &made);
    EXPECT_NE(&jsonPackState<TestOptions>(Tool::jsonMerge, states), &made);
    // The key joins the tool's name and the class name without its namespace, so one class can
    // have a separate state under each tool.
    EXPECT_EQ(PackStates::customKey(Tool::jsonFlatten, "tinkerdesk::JSONPackFlattenState"),
              QStringLiteral("jsonFlatten.JSONPackFlattenState"));
}

}  // namespace
}  // namespace tinkerdesk

#include "JSONPackLiveTests.moc"
