/*
 * Checks the helper that runs a text engine on a pool, and the functions that measure a text and
 * call the engine. EchoScreen plays the screen: its PackToolState announces a change, the helper
 * takes a key of revision, text and option, the engine works on that key, and the outcome comes
 * back to be applied. Small texts run at once, large ones first wait for a quiet period with the
 * working flag up, and a newer key supersedes an older run. Outcomes need the event loop to
 * arrive, so tests wait with eventually or settle before they look.
 */
#include "Tinkerdesk/TextPack/TextPackCompute.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <future>
#include <memory>
#include <vector>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {
namespace {

using namespace std::chrono_literals;

// Turns the event loop until the condition holds or three seconds have passed, and tells whether
// it held. A plain sleep would block this thread and with it the delivery of the results waited
// for.
template <class Condition>
bool eventually(Condition cond) {
    return QTest::qWaitFor(cond, 3000);
}

// Holds an engine call in place for as long as a test needs: the engine waits on opened until the
// test sets open.
struct Gate {
    std::promise<void> open;
    // Initialised from open, so it must stay declared after it.
    std::shared_future<void> opened = open.get_future().share();
};

// A screen in miniature: the tool's text, one option, and an engine that
// upper-cases on request, counting its calls and the texts it saw.
struct EchoScreen {
    using Modifier = TextPackCompute<bool, TextPackOutcome>;

    PackToolState io;
    bool shout = false;
    TextPackOutcome result;
    std::vector<QString> applied;
    // Counts the calls that reached the engine, whereas applied lists the results that reached the
    // screen. It is atomic because pool threads raise it while the test reads it, and the engine
    // holds its own share of it.
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::shared_future<void>> gate;  // when set, the engine waits for it
    // Declared before the helper that uses it, so it is destroyed after it.
    LiveComputePool pool;
    std::unique_ptr<Modifier> modifier;

    EchoScreen() {
        // The callables are, in order, the key snapshot, the size measure, the engine and the
        // apply step. The engine gets its text and option from the key and not from the screen,
        // whose values may have moved on by the time it runs.
        modifier = std::make_unique<Modifier>(
            [this] { return TextPackKey<bool>{io.inputRevision(), io.input(), shout}; },
            [](const TextPackKey<bool>& key) { return textPackSizeMeasure(key.text); },
            [calls = calls, gate = &gate](const TextPackKey<bool>& key, const CancellationToken&) {
                // Counted before the wait below, so a test can tell that a call is inside the
                // engine while it is still held there.
                ++*calls;
                // Looked up at the time of the call, so a gate set after the helper was made still
                // takes effect.
                if (*gate) (*gate)->wait();
                return textPackRun(key.text, [&](std::string_view text) {
                    std::string out(text);
                    // Works byte by byte, which is enough for ASCII letters. The cast to unsigned
                    // char is needed because std::toupper is undefined for negative values, and a
                    // byte of a UTF-8 sequence can be negative in a signed char.
                    if (key.options)
                        for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                    return out;
                });
            },
            [this](TextPackOutcome outcome) {
                // Copied into the history before the next line moves the outcome away.
                applied.push_back(outcome.output);
                result = std::move(outcome);
            },
            pool, liveComputeQuietPeriod, nullptr);
        // From here a change of the state reaches the helper by signal. Tests that call check
        // themselves do so to have the snapshot taken at once, without waiting for the loop.
        modifier->follow(&io, &PackToolState::changed);
    }
    // The helper goes first, so nothing more is applied to this object. Then the pool is drained,
    // before the members that its engine reads are destroyed.
    ~EchoScreen() {
        modifier.reset();
        pool.waitForDone();
    }

    // Lets the pool finish and then delivers what its runs posted. In the other order, the result
    // of a run still going would be missed.
    void settle() {
        pool.waitForDone();
        deliverPostedEvents();
    }
};

TEST(TextPackComputeModifier, SmallInputsRunAtOnceAndLargeOnesRaiseTheWorkingFlagUntilApplied) {
    EchoScreen screen;
    ASSERT_TRUE(eventually([&] { return !screen.modifier->isPending(); }));
    EXPECT_EQ(screen.applied.size(), 1u);  // the first run starts when the helper is made

    screen.io.setInput(QStringLiteral("abc"));
    screen.modifier->check();
    // Three bytes are far below the size that waits, so the flag does not rise.
    EXPECT_FALSE(screen.modifier->working());
    ASSERT_TRUE(eventually([&] { return screen.result.output == QStringLiteral("abc"); }));

    // Attached after the small run, so the count below covers the large one alone.
    QSignalSpy working(screen.modifier.get(), &LiveComputeBase::workingChanged);
    const QString large(40'000, QLatin1Char('x'));
    screen.io.setInput(large);
    screen.modifier->check();
    EXPECT_TRUE(screen.modifier->working());
    ASSERT_TRUE(eventually([&] { return screen.result.output == large; }));
    EXPECT_FALSE(screen.modifier->working());
    // One signal for the flag going up and one for it coming down.
    EXPECT_EQ(working.count(), 2);
}

TEST(TextPackComputeModifier, KeystrokesIntoALargeInputApplyOnlyTheLastAndKeepWorkingUntilThen) {
    EchoScreen screen;
    screen.settle();
    const int before = screen.calls->load();
    const QString base(100'000, QLatin1Char('a'));
    // Each tail makes a different text and so a new key, which replaces the one still waiting.
    for (const char* tail : {"1", "12", "123"}) {
        screen.io.setInput(base + QLatin1String(tail));
        screen.modifier->check();
        EXPECT_TRUE(screen.modifier->working());
        processEventsFor(10);  // a typist's pace, well inside the quiet period
    }
    ASSERT_TRUE(eventually([&] { return !screen.modifier->isPending(); }));
    screen.settle();
    EXPECT_EQ(screen.applied.back(), base + QStringLiteral("123"));
    EXPECT_EQ(screen.applied.size(), 2u);  // the first run and the last keystroke
    EXPECT_EQ(screen.calls->load() - before, 1);  // superseded waits never reached the engine
    EXPECT_FALSE(screen.modifier->working());
}

TEST(TextPackComputeModifier, AnEqualKeyStartsNoRunAndChangesInOneTurnStartOne) {
    EchoScreen screen;
    screen.settle();
    // Goes up when a run starts, before its result arrives, so it can be compared straight after
    // check.
    const quint64 runs = screen.modifier->runs();
    screen.io.setInput(screen.io.input());  // no change, no new revision
    screen.modifier->check();
    EXPECT_EQ(screen.modifier->runs(), runs);

    // Several announcements in one turn are one snapshot.
    screen.io.setInput(QStringLiteral("a"));
    screen.io.setInput(QStringLiteral("ab"));
    // A plain field announces nothing. Its new value gets into the key through the setInput that
    // follows, or through an explicit check as further down.
    screen.shout = true;
    screen.io.setInput(QStringLiteral("abc"));
    ASSERT_TRUE(eventually([&] { return screen.result.output == QStringLiteral("ABC"); }));
    EXPECT_EQ(screen.modifier->runs(), runs + 1);

    // An option alone changes the key.
    screen.shout = false;
    screen.modifier->check();
    EXPECT_EQ(screen.modifier->runs(), runs + 2);
    ASSERT_TRUE(eventually([&] { return screen.result.output == QStringLiteral("abc"); }));
}

TEST(TextPackComputeModifier, ClearingALargeInputDropsTheWorkingFlagAtOnceAndAppliesTheEmptyResult) {
    EchoScreen screen;
    screen.settle();
    screen.io.setInput(QString(50'000, QLatin1Char('z')));
    screen.modifier->check();
    EXPECT_TRUE(screen.modifier->working());
    // The empty text is small, so its run does not wait. It supersedes the large one, and that
    // lowers the flag before any result has arrived.
    screen.io.setInput(QString());
    screen.modifier->check();
    EXPECT_FALSE(screen.modifier->working());
    ASSERT_TRUE(eventually([&] { return !screen.modifier->isPending(); }));
    screen.settle();
    EXPECT_TRUE(screen.result.isEmpty());
    EXPECT_FALSE(screen.modifier->working());
}

TEST(TextPackComputeModifier, ARunSupersededWhileItsEngineRunsNeverApplies) {
    EchoScreen screen;
    screen.settle();
    Gate gate;
    screen.gate = std::make_shared<std::shared_future<void>>(gate.opened);
    screen.io.setInput(QStringLiteral("old"));
    screen.modifier->check();
    // The run made at construction was call 1, so 2 means that the old text is inside the engine
    // and not merely queued. Superseding it earlier would test a dropped wait instead of a dropped
    // result.
    ASSERT_TRUE(eventually([&] { return screen.calls->load() >= 2; }));  // the engine holds the old text
    screen.gate.reset();
    screen.io.setInput(QStringLiteral("new"));
    screen.modifier->check();
    ASSERT_TRUE(eventually([&] { return screen.result.output == QStringLiteral("new"); }));
    gate.open.set_value();  // the old engine returns after its run was superseded
    screen.settle();
    EXPECT_EQ(screen.result.output, QStringLiteral("new"));
    // The final result alone would not reveal an old text that was applied briefly and then
    // replaced, so the whole history is searched.
    for (const QString& text : screen.applied) EXPECT_NE(text, QStringLiteral("old"));
}

TEST(TextPackComputeModifier, AHelperDestroyedDuringItsRunAppliesNothing) {
    auto screen = std::make_unique<EchoScreen>();
    screen->settle();
    const std::size_t applied = screen->applied.size();
    screen->io.setInput(QString(40'000, QLatin1Char('q')));
    screen->modifier->check();
    // Only the helper goes, while the screen lives on, so a late result would show as one more
    // entry in applied.
    screen->modifier.reset();
    processEventsFor(250);  // past the quiet period the run would have waited
    screen->settle();
    EXPECT_EQ(screen->applied.size(), applied);
}

TEST(TextPackSizeMeasure, CountsUTF8BytesUpToTheThresholdAndUnitsBeyond) {
    struct Case {
        QString text;
        std::size_t measure;
        bool waits;
    };
    // 32,000 is the last measure that runs at once. Units alone cannot decide this: 10,000 units
    // of three bytes each make 30,000 and do not wait, though fewer bytes per unit would allow
    // many more units.
    const std::vector<Case> cases = {
        {QString(), 0, false},
        {QString(32'000, QLatin1Char('a')), 32'000, false},
        {QString(32'001, QLatin1Char('a')), 32'001, true},
        // Two bytes a unit: 16,001 units are 32,002 bytes.
        {QString(16'001, QChar(0x00E9)), 32'002, true},
        {QString(10'000, QChar(0x4E2D)), 30'000, false},
        // A pair is four bytes; a lone surrogate is what Qt writes for it.
        {QString::fromUtf16(u"\U0001F600"), 4, false},
        {QString(QChar(0xD800)), static_cast<std::size_t>(QString(QChar(0xD800)).toUtf8().size()), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        EXPECT_EQ(textPackSizeMeasure(c.text), c.measure);
        EXPECT_EQ(liveComputeWaits(textPackSizeMeasure(c.text)), c.waits);
    }
}

TEST(TextPackRun, PastTheLimitGivesTheSizeMessageWithoutCallingTheEngineAndFailuresBecomeErrors) {
    bool called = false;
    const QString large(TextPackLimits::maxBytes + 1, QLatin1Char('a'));
    // Records its call and returns a text that the outcome must not contain, so an engine run
    // before the limit check shows up in two ways.
    const TextPackOutcome over = textPackRun(large, [&](std::string_view) {
        called = true;
        return std::string("x");
    });
    EXPECT_FALSE(called);
    EXPECT_TRUE(over.output.isEmpty());
    EXPECT_EQ(over.error, QStringLiteral("Input is 64 MB \u2014 the limit for live conversion is 64 MB."));

    const TextPackOutcome fits = textPackRun(QStringLiteral("ab"), [](std::string_view text) { return std::string(text); });
    EXPECT_EQ(fits, (TextPackOutcome{QStringLiteral("ab"), std::nullopt}));

    // An engine may return a plain string, as above, or an Expected. From a failed one the message
    // becomes the outcome's error, and the output stays empty.
    const TextPackOutcome failed = textPackRun(QStringLiteral("x"), [](std::string_view) {
        return Expected<std::string, TextPackError>(Unexpected(TextPackError{"The key needs at least one letter."}));
    });
    EXPECT_EQ(failed, (TextPackOutcome{QString(), QStringLiteral("The key needs at least one letter.")}));

    // Lone surrogates and NULs reach the engine as UTF-8 without harm.
    const TextPackOutcome odd = textPackRun(QString::fromUtf16(u"a\0b", 3) + QChar(0xDC00),
                                            [](std::string_view text) { return std::string(text); });
    // The four units are a, NUL, b and one for the lone surrogate. A text cut off at the NUL would
    // have length 1.
    EXPECT_EQ(odd.output.size(), 4);
}

}  // namespace
}  // namespace tinkerdesk
