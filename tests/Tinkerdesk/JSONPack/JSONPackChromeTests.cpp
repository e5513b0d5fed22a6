// The JSON pack chrome: the outcome and its compute shape, the live helper's
// timing and coalescing rules, the words of the shared controls, the count
// clamp, the seed reader, the options menu, the issue list with its rows and
// context menu, and the factory's registry rules.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/JSONPack/JSONPackChrome.h"
#include "Tinkerdesk/JSONPack/JSONPackScreens.h"
#include "Tinkerdesk/PackStates.h"
#include "Tinkerdesk/Pasteboard.h"
#include "VantrellUI/VantrellSnapshot.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {
namespace {

using namespace std::chrono_literals;
using namespace JSONPackChromeText;

// Passing a fixed locale keeps the comma-grouped expectations the same on a machine set to another
// language.
const QLocale english(QLocale::English, QLocale::UnitedStates);

TEST(JSONPackChromeText, OptionsTitleCountsChangedOptions) {
    // Zero gives the bare word. From one up, the number follows in parentheses.
    const std::pair<int, const char*> cases[] = {{0, "Options"}, {1, "Options (1)"}, {2, "Options (2)"},
                                                 {12, "Options (12)"}};
    for (const auto& [changed, title] : cases) EXPECT_EQ(optionsTitle(changed), QString::fromUtf8(title)) << changed;
}

TEST(JSONPackChromeText, CountsAreGroupedAndSeedsArePlain) {
    EXPECT_EQ(count(1234567, english), QStringLiteral("1,234,567"));
    EXPECT_EQ(count(999, english), QStringLiteral("999"));
    // The same number comes out with dots here, so the separators must come from the locale passed
    // in and not from a fixed comma.
    EXPECT_EQ(count(1234567, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("1.234.567"));
    EXPECT_EQ(plainNumber(1234567), QStringLiteral("1234567"));
    // This is 2^64 - 1, the largest unsigned 64-bit value. Passing it through a signed 64-bit
    // number on the way would turn it into -1.
    EXPECT_EQ(seedText(18446744073709551615ULL), QStringLiteral("18446744073709551615"));
}

TEST(JSONPackChromeText, SeedsReadAnyUnsigned64BitValueInASCIIDigits) {
    // The optional keeps a refused text apart from the valid seed 0. Spaces around the digits are
    // dropped, while signs, grouping marks and exponents make the whole text unreadable, so
    // "1,000" gives no seed rather than 1 or 1000.
    const struct {
        const char* text;
        std::optional<std::uint64_t> seed;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {" 42 ", 42},
        {"18446744073709551615", 18446744073709551615ULL},
        {"18446744073709551616", std::nullopt},  // one past the range
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"1,000", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {"\xD9\xA1\xD9\xA2", std::nullopt},  // Arabic-Indic digits
    };
    for (const auto& c : cases) EXPECT_EQ(parseSeed(QString::fromUtf8(c.text)), c.seed) << c.text;
}

TEST(JSONPackChromeText, CountsReadTheLocalesDigitsAndClamp) {
    // Counts are read more loosely than seeds: grouping and a minus sign are accepted, and a
    // number too large for 64 bits becomes INT64_MAX instead of nothing. Reading does not apply
    // the field's bounds, so "-3" stays -3 until clamped() sees it.
    const struct {
        const char* text;
        std::optional<qint64> value;
    } cases[] = {{"5000", 5000}, {"5,000", 5000}, {"0", 0},        {"-3", -3},
                 {"", std::nullopt}, {"abc", std::nullopt}, {"99999999999999999999999", INT64_MAX}};
    for (const auto& c : cases) EXPECT_EQ(parseCount(QString::fromUtf8(c.text), english), c.value) << c.text;
    // 5000 is cut to the upper bound and 0 is raised to the lower one. Both bounds are themselves
    // allowed values.
    EXPECT_EQ(clamped(5000, 1, 1000), 1000);
    EXPECT_EQ(clamped(0, 1, 1000), 1);
    EXPECT_EQ(clamped(500, 1, 1000), 500);
}

TEST(JSONPackOutcome, EqualityAndTheComputeShape) {
    using Outcome = JSONPackOutcome<int>;
    // A default outcome holds neither a value nor an error, and that is what counts as empty. It
    // is the result for blank text, as opposed to a failure.
    EXPECT_TRUE(Outcome{}.isEmpty());
    EXPECT_EQ(Outcome{}, Outcome{});
    EXPECT_NE((Outcome{1, std::nullopt}), Outcome{});
    const Outcome first{std::nullopt, JSONPackError("a", 1, 2)};
    const Outcome second{std::nullopt, JSONPackError("a", 1, 3)};
    // The two errors differ in the last number alone, 2 against 3, so equality has to compare the
    // position as well as the message.
    EXPECT_NE(first, second);

    // The counter tells whether the engine was entered at all, which the blank-text check below
    // relies on.
    int calls = 0;
    const auto engine = [&calls](std::string_view text) -> Expected<int, JSONPackError> {
        ++calls;
        // The engine can fail in two ways. A returned error must come through with its own
        // position, 2 and 5, while a thrown exception must be caught and turned into an error with
        // its message at 0, 0.
        if (text.starts_with("bad")) return Unexpected(JSONPackError("Broken", 2, 5));
        if (text.starts_with("throw")) throw std::runtime_error("Out of luck");
        // The length shows which text arrived: " ab \n" is 5 bytes long, where a trimmed "ab"
        // would give 2.
        return static_cast<int>(text.size());
    };
    // Text of white space alone must not reach the engine, so the outcome is empty and the counter
    // stays at 0.
    EXPECT_TRUE(JSONPackLive::outcome(QStringLiteral("  \n\t\r\n "), engine).isEmpty());
    EXPECT_EQ(calls, 0);
    // The engine sees the untrimmed text.
    EXPECT_EQ(JSONPackLive::outcome(QStringLiteral(" ab \n"), engine), (Outcome{5, std::nullopt}));
    EXPECT_EQ(JSONPackLive::outcome(QStringLiteral("bad"), engine), (Outcome{std::nullopt, JSONPackError("Broken", 2, 5)}));
    EXPECT_EQ(JSONPackLive::outcome(QStringLiteral("throw"), engine),
              (Outcome{std::nullopt, JSONPackError("Out of luck", 0, 0)}));
}

TEST(PackToolState, RevisionsCountChangesOfEachText) {
    PackToolState state;
    state.setInput(QStringLiteral("a"));
    state.setInput(QStringLiteral("a"));  // no change
    state.setInput(QStringLiteral("b"));
    state.setSecondary(QStringLiteral("c"));
    // Three calls give two changes, from empty to "a" and from "a" to "b". Setting the secondary
    // text moves its own counter and leaves this one alone.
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
    // An equal mode returns before the signal, so setMode(0) on a new object is silent. touch() is
    // the way to get a signal without a change.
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

// The snapshot the helper takes when a source signals a change. It holds all that the computation
// reads, so the compute function has no need to look at the live state from another thread.
struct Inputs {
    JSONPackText input;
    int mode = 0;
    // Equality decides whether a signal leads to a run. A new text or mode makes the snapshots
    // differ, while touch() leaves them equal.
    friend bool operator==(const Inputs&, const Inputs&) = default;
};

// Wires a helper to a text state and an options object. A change in either leads to a snapshot,
// the compute function turns it into a short string, and the apply function stores that string.
// The counters show how often the last two steps ran.
struct LiveFixture {
    PackToolState io;
    TestOptions options;
    // The compute function may run on a thread of the shared pool while the test reads this
    // counter, so it has to be atomic.
    std::atomic<int> calls{0};
    std::optional<QString> applied;
    int applies = 0;
    std::unique_ptr<JSONPackLiveModifier<Inputs, QString>> live;

    // The quiet period is how long a large input waits before it runs. Tests pass minutes to hold
    // such a run back, or a few milliseconds to let it finish soon.
    explicit LiveFixture(std::chrono::milliseconds quiet = liveComputeQuietPeriod) {
        live = std::make_unique<JSONPackLiveModifier<Inputs, QString>>(
            [this] { return Inputs{{io.inputRevision(), io.input()}, options.mode()}; },
            [](const Inputs& inputs) { return JSONPackLive::bytes(inputs.input.text); },
            [this](const Inputs& inputs) {
                ++calls;
                // The result carries the mode and at most eight characters of the text, so one
                // comparison shows which snapshot was used: 40000 times "z" in mode 0 gives
                // "0:zzzzzzzz".
                return QString::number(inputs.mode) + QLatin1Char(':') + inputs.input.text.left(8);
            },
            [this](QString value) {
                applied = std::move(value);
                ++applies;
            },
            LiveComputePool::shared(), quiet, nullptr);
        // Both sources feed the same helper, so changes to the text and to the options can be
        // taken together in one snapshot.
        live->follow(&io, &PackToolState::changed);
        live->follow(&options, &TestOptions::changed);
    }
    ~LiveFixture() {
        // The order matters. The helper goes first so that it starts no more work, then the pool
        // is drained, because a computation still running writes to the calls member through the
        // captured pointer. The members may be destroyed after that.
        live.reset();
        LiveComputePool::shared().waitForDone();
    }
    // The wait turns the event loop, which the helper needs to start runs and to deliver results.
    // A plain sleep would leave it pending.
    void settle() { QTRY_VERIFY(!live->isPending()); }
};

TEST(JSONPackLiveModifier, ASwapIsOneStepAndOneRun) {
    LiveFixture f;
    f.settle();
    ASSERT_EQ(f.calls, 1);  // the first run, when the screen is made
    // A swap sets the mode, then the text, in one turn of the event loop.
    f.options.setMode(1);
    f.io.setInput(QStringLiteral("{}"));
    f.settle();
    // One call for the first run and one for the swap. A run started between the two setters would
    // make this 3 and would have converted the old text in the new mode.
    EXPECT_EQ(f.calls, 2);
    EXPECT_EQ(f.live->runs(), 2u);
    EXPECT_EQ(f.applied, QStringLiteral("1:{}"));
}

TEST(JSONPackLiveModifier, OnlyAChangedSnapshotRunsTheEngine) {
    LiveFixture f;
    f.settle();
    // Three ways to change nothing: a bare signal, a mode equal to the current one, and an empty
    // text over an empty text.
    f.options.touch();
    f.options.setMode(0);
    f.io.setInput(QString());
    // Gives a check that is already queued its turn. Without this the counts could be read before
    // an unwanted run had started.
    QCoreApplication::processEvents();
    f.settle();
    EXPECT_EQ(f.calls, 1);
    EXPECT_EQ(f.applies, 1);
}

TEST(JSONPackLiveModifier, TheWorkingFlagFollowsTheSizeRule) {
    LiveFixture f(10min);  // a large run waits until the test lets it
    f.settle();
    // One ASCII letter is one byte, so the length of the string is also the size that the helper
    // measures.
    f.io.setInput(QString(32000, QLatin1Char('a')));
    // Calling check() directly takes the snapshot now, so the flag can be read before the event
    // loop turns.
    f.live->check();
    EXPECT_FALSE(f.live->working());  // exactly 32000 bytes: at once, no flag
    f.settle();
    f.io.setInput(QString(32001, QLatin1Char('a')));
    f.live->check();
    EXPECT_TRUE(f.live->working());
    // With a quiet period of ten minutes the run is certain to be still waiting here. The fixture
    // is then torn down in that state, so destroying the helper must also drop a waiting run.
    EXPECT_TRUE(f.live->task().isPending());
}

TEST(JSONPackLiveModifier, EditsOfALargeInputRunOnceForTheLast) {
    LiveFixture f(30ms);
    f.settle();
    // The first run has already been counted, so the checks below measure the difference.
    const int before = f.calls;
    // Each text is 40000 bytes, above the limit of 32000, and takes the place of the one still
    // waiting. The loop does not turn the event loop, so "x" and "y" are replaced before their
    // quiet period can end.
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
    // Five bytes are far below the limit, so this run does not wait and has to clear the flag set
    // by the large one.
    f.io.setInput(QStringLiteral("small"));
    f.live->check();
    EXPECT_FALSE(f.live->working());
    // If the large run were still waiting, it would stay pending for ten minutes and this wait
    // would time out.
    f.settle();
    EXPECT_EQ(f.applied, QStringLiteral("0:small"));
    EXPECT_EQ(f.calls, 2);  // the large run never called the engine
}

TEST(JSONPackLiveModifier, ASupersededRunsTokenIsCancelled) {
    // These locals are declared outside the inner block because the helper and its compute
    // function hold references to them. They have to outlive both.
    PackToolState io;
    std::atomic<bool> sawCancel{false};
    std::atomic<bool> started{false};
    std::optional<int> applied;
    {
        JSONPackLiveModifier<Inputs, int> live(
            [&io] { return Inputs{{io.inputRevision(), io.input()}, 0}; },
            [](const Inputs& inputs) { return JSONPackLive::bytes(inputs.input.text); },
            [&](const Inputs& inputs, const CancellationToken& token) {
                // The empty text of the first run and the later "fast" both take this way out, so
                // "slow" alone stays in the loop.
                if (inputs.input.text != QStringLiteral("slow")) return 1;
                started = true;
                // The time limit keeps a pool thread from spinning forever if the token is never
                // cancelled. In that case sawCancel stays false and the last check fails.
                const auto end = std::chrono::steady_clock::now() + 10s;
                while (!token.isCancelled() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
                sawCancel = token.isCancelled();
                return 2;
            },
            [&](int value) { applied = value; }, nullptr);
        live.follow(&io, &PackToolState::changed);
        io.setInput(QStringLiteral("slow"));
        live.check();
        // The slow computation must be inside its loop before it is replaced. Replaced earlier, it
        // might never start, and there would be no token to observe.
        QTRY_VERIFY(started);
        io.setInput(QStringLiteral("fast"));
        live.check();
        QTRY_VERIFY(!live.isPending());
        // The slow run still returns 2 after it is cancelled, but a superseded result must not be
        // applied.
        EXPECT_EQ(applied, 1);
        // The helper no longer counts the slow run as pending, yet that run may still be about to
        // store sawCancel. Draining the pool makes the store happen before the check below and
        // before the locals go away.
        LiveComputePool::shared().waitForDone();
    }
    EXPECT_TRUE(sawCancel);
}

// ---------------------------------------------------------------------------
// Controls

TEST(JSONPackCountField, TypedValuesClampOnEachChange) {
    qint64 value = 10;
    JSONPackCountField field(QStringLiteral("Rows"), [&] { return value; }, [&](qint64 v) { value = v; }, 1, 1000);
    field.setLocale(english);
    field.refresh();
    // The rows build on each other. Typing "5000" passes through 5, 50 and 500 and is cut to 1000
    // at the fourth digit, which also rewrites the text. "abc" cannot be read, so the value stays
    // at the 250 of the row before and the typed text is left as it is.
    const struct {
        const char* typed;
        qint64 value;
        const char* shown;
    } cases[] = {{"5000", 1000, "1,000"}, {"0", 1, "1"}, {"250", 250, "250"}, {"abc", 250, "abc"}};
    for (const auto& c : cases) {
        field.field()->clear();
        QTest::keyClicks(field.field(), QString::fromUtf8(c.typed));
        EXPECT_EQ(value, c.value) << c.typed;
        EXPECT_EQ(field.field()->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    // The value is changed behind the field's back, so refresh() is needed to bring the text and
    // the buttons up to date.
    value = 1000;
    field.refresh();
    // A step past the upper bound changes nothing, and the up button is disabled at that point.
    field.step(1);
    EXPECT_EQ(value, 1000);
    EXPECT_FALSE(field.upButton()->isEnabled());
    field.step(-1);
    EXPECT_EQ(value, 999);
    EXPECT_EQ(field.field()->text(), QStringLiteral("999"));
    EXPECT_EQ(field.field()->accessibleName(), QStringLiteral("Rows"));
}

TEST(JSONPackSeedField, ShowsPlainDigitsAndReadsAnySeed) {
    std::uint64_t seed = 18446744073709551615ULL;
    JSONPackSeedField field([&] { return seed; }, [&](std::uint64_t s) { seed = s; });
    // German groups digits with dots, so a seed shown without them proves that the field ignores
    // its locale.
    field.setLocale(QLocale(QLocale::German, QLocale::Germany));
    field.refresh();
    EXPECT_EQ(field.field()->text(), QStringLiteral("18446744073709551615"));
    EXPECT_EQ(field.field()->width(), JSONPackSeedField::fieldWidth);

    field.field()->clear();
    QTest::keyClicks(field.field(), QStringLiteral("12x"));
    EXPECT_EQ(seed, 12u);  // "12" read, "12x" ignored
    // The new seed cannot be known beforehand, so fifty clicks check its range, 1 to 999,999,999,
    // and that the text follows the stored value.
    for (int k = 0; k < 50; ++k) {
        field.newSeedButton()->click();
        EXPECT_GE(seed, 1u);
        EXPECT_LE(seed, 999'999'999u);
        EXPECT_EQ(field.field()->text(), seedText(seed));
    }
    // The button may carry its words as an accessible name or, where that is empty, as a tool tip.
    // Either one satisfies the check.
    EXPECT_EQ(field.newSeedButton()->accessibleName().isEmpty() ? field.newSeedButton()->toolTip()
                                                                 : field.newSeedButton()->accessibleName(),
              QStringLiteral("New Seed"));
}

TEST(JSONPackOptionsMenu, TogglesAndPickersFollowTheirValues) {
    bool pretty = false;
    int arrays = 0;
    JSONPackOptionsMenu menu(QStringLiteral("Flatten options"));
    // The menu holds no values of its own: it reads through the first function and writes through
    // the second.
    menu.addToggle(QStringLiteral("Pretty"), [&] { return pretty; }, [&](bool on) { pretty = on; });
    menu.addPicker(QStringLiteral("Arrays"), {{QStringLiteral("Replace"), 0}, {QStringLiteral("Concat"), 1}},
                   [&] { return arrays; }, [&](int v) { arrays = v; });
    EXPECT_EQ(menu.text(), QStringLiteral("Options"));
    EXPECT_EQ(menu.toolTip(), QStringLiteral("Flatten options"));
    EXPECT_EQ(menu.leadingSymbol(), QStringLiteral("slider.horizontal.3"));
    // The picker's heading takes a place among the actions: the toggle is 0, the heading 1,
    // "Replace" 2 and "Concat" 3.
    menu.menu()->actions().at(3)->trigger();  // "Concat"
    EXPECT_EQ(arrays, 1);
    // Nothing signals this direct write, so the check mark is not expected to follow until
    // refresh() reads the value again.
    pretty = true;
    menu.refresh();
    EXPECT_EQ(menu.entries(), (QStringList{QStringLiteral("[x] Pretty"), QStringLiteral("-- Arrays"),
                                           QStringLiteral("[ ] Replace"), QStringLiteral("[x] Concat")}));
    // The number in the title is handed in by the caller, separately from the toggles and pickers.
    menu.setChanged(2);
    EXPECT_EQ(menu.text(), QStringLiteral("Options (2)"));
}

TEST(JSONPackSwapButton, TitleSymbolAndHelp) {
    int swaps = 0;
    // The button is made without a parent, so the caller has to own it.
    std::unique_ptr<ChromeButton> swap(makeJSONPackSwapButton([&] { ++swaps; }));
    EXPECT_EQ(swap->title(), QStringLiteral("Swap"));
    EXPECT_EQ(swap->symbol(), QStringLiteral("arrow.left.arrow.right"));
    EXPECT_EQ(swap->toolTip(), QStringLiteral("Use the output as input and convert the other way"));
    swap->click();
    // The second click must not reach the callback, which leaves the count at 1.
    swap->setEnabled(false);
    swap->click();
    EXPECT_EQ(swaps, 1);
}

TEST(JSONPackIssueList, RowsSpeakCopyAndReveal) {
    JSONPackIssueList list(QStringLiteral("Issues"));
    list.setDetail(QStringLiteral("2"));
    // One row has no detail and the other has one, so both shapes of a row pass through the model.
    list.setItems({{QStringLiteral("/items/0/name"), QStringLiteral("Expected string"), std::nullopt},
                   {QStringLiteral("Line 3"), QStringLiteral("Unexpected end"), QStringLiteral("col 7")}});
    list.resize(480, 240);
    QSignalSpy activated(&list, &JSONPackIssueList::rowActivated);

    const QModelIndex first = list.model()->index(0);
    // The spoken text joins location and message, since a screen reader takes the row as one item.
    EXPECT_EQ(first.data(Qt::AccessibleTextRole).toString(), QStringLiteral("/items/0/name: Expected string"));
    EXPECT_EQ(first.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Reveals it in the input"));
    EXPECT_EQ(first.data(Qt::ToolTipRole).toString(), QStringLiteral("Expected string"));
    EXPECT_EQ(list.header()->title(), QStringLiteral("Issues"));

    // The menu is built without being opened, so its actions can be triggered directly. It has no
    // parent here, and the pointer owns it.
    std::unique_ptr<QMenu> menu(list.contextMenu(first, nullptr));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Copy Message"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Copy Path"));
    // The path is copied before the message, so the second read also shows that a copy replaces
    // what was there.
    menu->actions()[1]->trigger();
    EXPECT_EQ(Pasteboard::readString(), QStringLiteral("/items/0/name"));
    menu->actions()[0]->trigger();
    EXPECT_EQ(Pasteboard::readString(), QStringLiteral("Expected string"));

    // The list has to be shown and its events handled before the view can tell where a row lies.
    // The click below depends on that rectangle.
    list.show();
    QApplication::processEvents();
    const QRect second = list.view()->visualRect(list.model()->index(1));
    QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(activated.size(), 1);
    // The signal carries the row number, 1 for the second row.
    EXPECT_EQ(activated[0][0].toInt(), 1);

    list.model()->setSelectedRow(1);
    EXPECT_TRUE(list.model()->index(1).data(JSONPackIssueRoles::selected).toBool());
    // New items drop the selection, because an old row number could point at an unrelated issue or
    // past the end of the list.
    list.setItems({});
    EXPECT_EQ(list.model()->selectedRow(), std::nullopt);
}

TEST(JSONPackIssueList, SnapshotInLightAndDark) {
    QTemporaryDir temporary;
    // Images go to the requested folder when there is one. Otherwise they go to a temporary one
    // that is removed when the test ends.
    const QString folder = vantrell::VantrellSnapshot::requestedDirectory().value_or(temporary.path());
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* options = new JSONPackOptionsMenu(QStringLiteral("Validation options"));
    options->setChanged(1);
    column->addWidget(options);
    auto* list = new JSONPackIssueList(QStringLiteral("Issues"));
    list->setDetail(QStringLiteral("3"));
    list->setCopyText(QStringLiteral("x"));
    // The rows cover a short one, one whose path and message are both too long for their space,
    // and one with a detail.
    list->setItems({{QStringLiteral("/items/0/name"), QStringLiteral("Expected string, got number"), std::nullopt},
                    {QStringLiteral("/items/12/address/location/coordinates/latitude"),
                     QStringLiteral("Must be at most 90, and this message is long enough to need a second line of text "
                                    "in the row, and a third that is cut"),
                     std::nullopt},
                    {QStringLiteral("Line 7"), QStringLiteral("Unexpected end of input"), QStringLiteral("col 12")}});
    list->model()->setSelectedRow(1);
    column->addWidget(list, 1);
    const QSize size(520, 260);
    host.setFixedSize(size);
    tinkerdesk::testing::renderBothChecked(&host, size, QStringLiteral("jsonpack-issue-list"), folder);
}

TEST(JSONPackIssueDelegate, LocationsTakeTheirWidthWithinBounds) {
    const QFontMetrics metrics(vantrell::VantrellType::font(vantrell::VantrellType::Style::monoSmall));
    // A single slash needs less than the lower bound, so the column keeps its least width of 64.
    // The deep path below needs more than the upper bound and gets 220.
    EXPECT_EQ(JSONPackIssueDelegate::locationWidth(QStringLiteral("/"), metrics), 64);
    const QString deep = QStringLiteral("/a/very/deep/path/into/the/document/that/keeps/going/and/going/0/name");
    EXPECT_EQ(JSONPackIssueDelegate::locationWidth(deep, metrics), 220);
    // The cut is made in the middle, which keeps both the root and the last key readable.
    const QString shown = JSONPackIssueDelegate::shownLocation(deep, metrics);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/a/")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("name")));
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
}

// Row heights are told from character widths where the text is plain; they
// must always be the heights the shaped layout gives, near the wrap point
// above all.
TEST(JSONPackIssueDelegate, RowHeightsAreTheLaidOutOnes) {
    QStandardItemModel model;
    const QStringList words = {QStringLiteral("Expected"), QStringLiteral("a"), QStringLiteral("value"),
                               QStringLiteral("at"), QStringLiteral("WWWW"), QStringLiteral("iiii"),
                               QStringLiteral("end-of-input")};
    QString message;
    for (int i = 0; i < 40; ++i) {
        // Seven words and a step of 5 have no common factor, so all seven appear before any
        // repeats: Expected, iiii, at, a, end-of-input, WWWW, value. Each turn adds one word,
        // which gives many different wrap points.
        message += (i ? QStringLiteral(" ") : QString()) + words[(i * 5) % words.size()];
        // Plain text, and text with a letter that is not ASCII (always shaped).
        for (const QString& text : {message, message + QStringLiteral(" \u00e9t\u00e9")}) {
            for (const QVariant& detail : {QVariant(), QVariant(QStringLiteral("col 12"))}) {
                auto* item = new QStandardItem;
                item->setData(QStringLiteral("/items/%1/name").arg(i * 37), JSONPackIssueRoles::location);
                item->setData(text, JSONPackIssueRoles::message);
                // A missing detail is left unset, not stored as empty text. The width sum below
                // tells the two apart by isValid().
                if (detail.isValid()) item->setData(detail, JSONPackIssueRoles::detail);
                model.appendRow(item);
            }
        }
    }
    JSONPackIssueDelegate delegate;
    const QFontMetrics locationMetrics(vantrell::VantrellType::font(vantrell::VantrellType::Style::monoSmall));
    const QFontMetrics messageMetrics(vantrell::VantrellType::font(vantrell::VantrellType::Style::callout));
    // 240 widths, 180 to 897, against 160 rows. The small step makes lines wrap at many different
    // words.
    for (int width = 180; width < 900; width += 3) {
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, width, 20);
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            // The message gets what remains after the padding on both sides, a fixed 12, the
            // location column and the two gaps around that column. This sum has to match the
            // delegate's own layout.
            int messageWidth = width - 2 * JSONPackIssueDelegate::horizontalPadding - 12 -
                               JSONPackIssueDelegate::spacing -
                               JSONPackIssueDelegate::locationWidth(index.data(JSONPackIssueRoles::location).toString(),
                                                                    locationMetrics) -
                               JSONPackIssueDelegate::spacing;
            const QVariant detail = index.data(JSONPackIssueRoles::detail);
            // A detail takes its own text width and one more gap, so the same message may need
            // more lines when a detail is present.
            if (detail.isValid())
                messageWidth -= JSONPackIssueDelegate::spacing + locationMetrics.horizontalAdvance(detail.toString());
            const int lines =
                JSONPackIssueDelegate::messageLineCount(index.data(JSONPackIssueRoles::message).toString(), messageWidth);
            // The tallest part sets the row height: the lines of the message, the one line of the
            // location, or 12. The padding is added above and below.
            const int expected = std::max({messageMetrics.lineSpacing() * lines, locationMetrics.height(), 12}) +
                                 2 * JSONPackIssueDelegate::verticalPadding;
            // Stops at the first mismatch, since one wrong rule could otherwise report thousands
            // of rows.
            ASSERT_EQ(delegate.sizeHint(option, index).height(), expected) << "width " << width << ", row " << row;
        }
    }
}

TEST(JSONPackChrome, CtrlRGenerates) {
    QWidget screen;
    auto* field = new QLineEdit(&screen);
    int runs = 0;
    // The shortcut belongs to the screen, yet it has to fire while a text field inside the screen
    // has the focus.
    makeJSONPackGenerateShortcut(&screen, [&] { ++runs; });
    screen.show();
    // Qt matches a window's shortcuts against the active window, so the screen is made active
    // before the key is sent.
    QApplication::setActiveWindow(&screen);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
}

TEST(JSONPackChrome, EverySymbolIsInTheKitsTable) {
    for (const QString& symbol : {optionsSymbol, swapSymbol, newSeedSymbol, issueSymbol, QStringLiteral("chevron.up"),
                                  QStringLiteral("chevron.down")})
        EXPECT_TRUE(vantrell::VantrellSymbols::has(symbol)) << symbol.toStdString();
}

// ---------------------------------------------------------------------------
// Factory

TEST(JSONPackScreens, DeclinesOtherToolsAndLeavesTheRegistryAlone) {
    PackStates states;
    for (const Tool tool : {Tool::json, Tool::csvColumns, Tool::jsonPatch, Tool::wordCounter}) {
        EXPECT_FALSE(isJSONPackScreenTool(tool));
        // A null result tells the caller that the tool is not handled here.
        EXPECT_EQ(jsonPackView(tool, states), nullptr);
    }
    // Asking about a foreign tool must not create a state as a side effect, neither a custom one
    // nor the tool's text state.
    EXPECT_EQ(states.customCount(), 0u);
    EXPECT_EQ(states.existingState(Tool::json), nullptr);
    for (const Tool tool : {Tool::jsonFlatten, Tool::jsonMerge, Tool::jsonSchema, Tool::jsonSchemaValidate,
                            Tool::jsonStringify, Tool::jsonMock, Tool::jsonLines, Tool::fakeData})
        EXPECT_TRUE(isJSONPackScreenTool(tool));
}

TEST(JSONPackScreens, StatesSitUnderTheToolAndClassKey) {
    PackStates states;
    TestOptions& made = jsonPackState<TestOptions>(Tool::jsonFlatten, states);
    made.setMode(3);
    // The second call finds the object made by the first, so a reference to it stays good while
    // the registry lives.
    EXPECT_EQ(&jsonPackState<TestOptions>(Tool::jsonFlatten, states), &made);
    // The tool is part of the key: the same class under another tool is a separate object.
    EXPECT_NE(&jsonPackState<TestOptions>(Tool::jsonMerge, states), &made);
    // The namespace is dropped from the class name, and the tool's name and a dot go in front.
    EXPECT_EQ(PackStates::customKey(Tool::jsonFlatten, "tinkerdesk::JSONPackFlattenState"),
              QStringLiteral("jsonFlatten.JSONPackFlattenState"));
}

}  // namespace
}  // namespace tinkerdesk

#include "JSONPackChromeTests.moc"
