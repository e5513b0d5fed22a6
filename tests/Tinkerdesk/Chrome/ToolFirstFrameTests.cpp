/*
 * Tests the parts that keep a tool's first frame cheap: a host shows a placeholder, and a probe
 * inside it reports that a frame was drawn, after which the host builds its real content.
 * FirstFrameDeferred does this for regions, and FirstFrameEditor does it for an editor shortly
 * after a tool switch. Both take a builder and a context holding the switches, the last switch
 * time and a clock, so tests can fix the time without waiting for it. Later tests treat both hosts
 * alike and check the handover itself: layout size, pointer crossings and accessibility.
 */
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <vector>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// Clock readings are in nanoseconds, so this factor turns the milliseconds in the cases into
// readings.
constexpr std::uint64_t ms = 1'000'000;

// Both closures capture plain values, so time stands still for the host under test. With the
// defaults the last switch is 0, which counts as no switch yet.
FirstFrameContext context(FirstFrameSwitches switches, std::uint64_t lastSwitch = 0, std::uint64_t now = 0) {
    return FirstFrameContext{switches, [lastSwitch] { return lastSwitch; }, [now] { return now; }};
}

// In order: defer regions, defer editors, and use a queued hop in place of a drawn frame.
const FirstFrameSwitches deferring{true, true, false};
const FirstFrameSwitches eager{false, false, false};
const FirstFrameSwitches queued{true, true, true};

// A region whose builder counts its calls and makes a labelled content.
struct Counted {
    int builds = 0;
    QWidget* built = nullptr;
    // The closure keeps a pointer to this object, so a Counted must stay in place until the host
    // can no longer build. Tests declare it before the window or host for that reason.
    DeferredBuilder builder() {
        return [this](QWidget* parent) {
            ++builds;
            built = new QLabel(QStringLiteral("content"), parent);
            return built;
        };
    }
};

TEST(FirstFrameSwitches, AreReadFromTheStoreAndTheSnapshotMode) {
    struct Case {
        const char* name;
        QStringList arguments;
        bool snapshot;
        FirstFrameSwitches expected;
    };
    const std::vector<Case> cases = {
        {"nothing set", {}, false, {true, true, false}},
        {"eager screens", {"-TinkerdeskEagerToolScreens", "YES"}, false, {false, false, false}},
        {"snapshot mode", {}, true, {false, false, false}},
        {"eager editors only", {"-TinkerdeskEagerEditors", "YES"}, false, {true, false, false}},
        {"main-queue deferral", {"-TinkerdeskMainQueueDeferral", "YES"}, false, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // Settings go to a file in a temporary folder, so values stored by the user or by another
        // case cannot change the result.
        vantrell::VantrellDefaults defaults(
            std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat));
        // Arguments come as a dash-prefixed key followed by its value, in the way a command line
        // would override the store.
        defaults.setArguments(c.arguments);
        EXPECT_EQ(FirstFrameSwitches::read(defaults, c.snapshot), c.expected);
    }
}

TEST(FirstFrameSwitches, AToolSwitchIsRecentForLessThan150Milliseconds) {
    struct Case {
        std::uint64_t lastSwitch;
        std::uint64_t now;
        bool recent;
    };
    // The limit is exclusive: 149 ms after the switch is recent, 150 ms is not.
    const std::vector<Case> cases = {
        {0, 100 * ms, false},              // no switch yet
        {1000 * ms, 1000 * ms, true},
        {1000 * ms, 1149 * ms, true},
        {1000 * ms, 1150 * ms, false},
        {1000 * ms, 999 * ms, false},  // a reading before the switch wraps around
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lastSwitch << " → " << c.now);
        EXPECT_EQ(isRecentToolSwitch(c.lastSwitch, c.now), c.recent);
    }
}

TEST(DeferredWell, IsPaddedByTheHeaderHeightAndFourOnlyForAPositiveHeight) {
    // A height of 0.5 gives 4.5, which becomes 5, so a fractional padding is rounded up here. Zero
    // and negative heights give no padding at all, not the bare 4.
    for (auto [height, padding] : std::vector<std::pair<qreal, int>>{{0, 0}, {-3, 0}, {20, 24}, {0.5, 5}}) {
        SCOPED_TRACE(height);
        EXPECT_EQ(DeferredWell(height).topPadding(), padding);
    }
}

TEST(FirstFrameDeferred, ShowsThePlaceholderInTheFirstFrameAndTheContentAfterIt) {
    Counted region;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* well = new DeferredWell(20);
    auto* deferred = new FirstFrameDeferred(region.builder(), well, context(deferring));
    layout->addWidget(deferred);
    // Nothing may be built before the window is shown; the well passed in serves as the
    // placeholder and the probe is waiting.
    EXPECT_FALSE(deferred->isReady());
    EXPECT_EQ(region.builds, 0);
    EXPECT_EQ(deferred->placeholder(), well);
    ASSERT_NE(deferred->probe(), nullptr);
    EXPECT_FALSE(deferred->probe()->hasFired());

    QSignalSpy ready(deferred, &FirstFrameDeferred::ready);
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return deferred->isReady(); }, 1000));
    EXPECT_EQ(region.builds, 1);
    // The signal must come once although both a drawn frame and the probe's fallback timer could
    // lead to it.
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(deferred->content(), region.built);
    EXPECT_TRUE(region.built->isVisible());
    EXPECT_EQ(deferred->placeholder(), nullptr);
    EXPECT_TRUE(insideDeferredContent(region.built));
    // The placeholder and its probe go.
    EXPECT_TRUE(QTest::qWaitFor([&] { return deferred->findChildren<FrameDrawnSignal*>().isEmpty(); }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return deferred->findChildren<DeferredWell*>().isEmpty(); }, 1000));
}

TEST(FirstFrameDeferred, WithDeferralOffBuildsAtOnceWithoutAProbe) {
    Counted region;
    // The placeholder passed in is not kept: with the content built in the constructor there is
    // nothing for it to stand in for.
    FirstFrameDeferred deferred(region.builder(), new DeferredWell(20), context(eager));
    EXPECT_TRUE(deferred.isReady());
    EXPECT_EQ(region.builds, 1);
    EXPECT_EQ(deferred.probe(), nullptr);
    EXPECT_EQ(deferred.placeholder(), nullptr);
    EXPECT_TRUE(deferred.findChildren<FrameDrawnSignal*>().isEmpty());
}

TEST(FirstFrameDeferred, WithMainQueueDeferralComesOneQueuedHopAfterItIsShown) {
    Counted region;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The third switch replaces the probe, so drawing plays no part: showing the host is what
    // starts the hop.
    auto* deferred = new FirstFrameDeferred(region.builder(), new DeferredWell(0), context(queued));
    layout->addWidget(deferred);
    EXPECT_EQ(deferred->probe(), nullptr);
    EXPECT_TRUE(deferred->findChildren<FrameDrawnSignal*>().isEmpty());
    window.show();
    // Showing must not build synchronously. The content arrives with the first turn of the event
    // loop, and a single processEvents is enough.
    EXPECT_FALSE(deferred->isReady());
    QCoreApplication::processEvents();
    EXPECT_TRUE(deferred->isReady());
    EXPECT_EQ(region.builds, 1);
}

TEST(FrameDrawnSignal, AProbeOutsideAWindowNeverFiresAndAnUndrawnOneFallsBackAfter250Milliseconds) {
    int runs = 0;
    QWidget detached;
    // Its parent is never shown, so neither a paint nor the fallback timer may start.
    auto* lonely = new FrameDrawnSignal([&] { ++runs; }, &detached);
    processEventsFor(300);  // past the 250 ms fallback
    EXPECT_FALSE(lonely->hasFired());
    EXPECT_FALSE(lonely->isFallbackScheduled());
    EXPECT_EQ(runs, 0);

    // A window that never paints (its updates are off) still gets the action.
    QWidget window;
    // With updates off no paint can fire the probe, which leaves the fallback as the way for the
    // action to run.
    window.setUpdatesEnabled(false);
    auto* probe = new FrameDrawnSignal([&] { ++runs; }, &window);
    QElapsedTimer clock;
    // Started before show(), so the measured time covers the whole fallback delay that showing
    // begins.
    clock.start();
    window.show();
    EXPECT_TRUE(probe->isFallbackScheduled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, 1000));
    // Ten milliseconds of slack allow for a timer that fires slightly early.
    EXPECT_GE(clock.elapsed(), frameDrawnFallbackMs - 10);
    // Once only, whatever happens later.
    window.setUpdatesEnabled(true);
    window.hide();
    window.show();
    // Hiding, showing and painting again are the events that could otherwise start the probe a
    // second time.
    probe->repaint();
    processEventsFor(20);  // time for a second run to arrive
    EXPECT_EQ(runs, 1);
}

TEST(FrameDrawnSignal, ADrawnProbeRunsItsActionLaterAndADestroyedOneRunsNothing) {
    int runs = 0;
    QWidget window;
    window.resize(50, 50);
    auto* probe = new FrameDrawnSignal([&] { ++runs; }, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // repaint() paints before it returns, so the probe's state can be checked without a turn of
    // the event loop.
    probe->repaint();
    EXPECT_TRUE(probe->hasFired());
    // Not inside the paint pass.
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, 500));

    QWidget second;
    auto* gone = new FrameDrawnSignal([&] { ++runs; }, &second);
    second.show();
    gone->repaint();
    // Deleted before the event loop runs again, so an action already queued by a paint, or a
    // pending fallback, has to be dropped with the probe.
    delete gone;
    processEventsFor(300);  // past the 250 ms fallback
    // Still the one run from the first probe. The wait was longer than the fallback, so both ways
    // of running late are covered.
    EXPECT_EQ(runs, 1);
}

TEST(FirstFrameEditor, IsDeferredOnlyWithin150MillisecondsOfASwitchWhenEditorDeferralIsOn) {
    struct Case {
        const char* name;
        FirstFrameSwitches switches;
        std::uint64_t lastSwitch;
        std::uint64_t now;
        bool deferred;
    };
    // Deferral needs both the editor switch and a recent tool switch; the cases take away one of
    // them at a time. With a last switch of 0, a clock reading of 5 ms is not recent.
    const std::vector<Case> cases = {
        {"149 ms after a switch", deferring, 1000 * ms, 1149 * ms, true},
        {"150 ms after a switch", deferring, 1000 * ms, 1150 * ms, false},
        {"before any switch", deferring, 0, 5 * ms, false},
        {"eager editors", {true, false, false}, 1000 * ms, 1001 * ms, false},
        {"eager screens", eager, 1000 * ms, 1001 * ms, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counted editor;
        FirstFrameEditor view(editor.builder(), context(c.switches, c.lastSwitch, c.now));
        // The three results move together: a deferred editor is not ready, has built nothing and
        // has a probe, while an immediate one is the opposite in each respect.
        EXPECT_EQ(view.isReady(), !c.deferred);
        EXPECT_EQ(editor.builds, c.deferred ? 0 : 1);
        EXPECT_EQ(view.probe() != nullptr, c.deferred);
    }
}

TEST(FirstFrameEditor, InsideReadyDeferredContentIsNeverDeferredAgain) {
    // One millisecond after a switch with deferral on: an editor outside ready content would be
    // deferred in this context.
    const FirstFrameContext recent = context(deferring, 1000 * ms, 1001 * ms);
    Counted editor;
    FirstFrameEditor* inner = nullptr;
    // Made by the region's builder: inside deferred content from the start.
    FirstFrameDeferred region(
        [&](QWidget* parent) {
            // The parent handed to the builder already lies inside the region's content, so the
            // editor can recognise this in its own constructor.
            inner = new FirstFrameEditor(editor.builder(), recent, parent);
            return inner;
        },
        nullptr, context(eager));
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->isReady());
    EXPECT_EQ(editor.builds, 1);

    // Made elsewhere, then placed inside it: ready before its first frame.
    Counted later;
    auto* moved = new FirstFrameEditor(later.builder(), recent);
    // Without a parent it is deferred, which shows that the move on the next line, and not the
    // context, makes it ready.
    EXPECT_FALSE(moved->isReady());
    // Reparenting builds at once, with no event loop turn, so no placeholder frame appears inside
    // content that is already there.
    moved->setParent(region.content());
    EXPECT_TRUE(moved->isReady());
    EXPECT_EQ(later.builds, 1);
}

TEST(FirstFrameEditor, ADeferredEditorArrivesAfterTheFirstFrameAndAnnouncesItself) {
    Counted editor;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new FirstFrameEditor(editor.builder(), context(deferring, 1000 * ms, 1010 * ms));
    layout->addWidget(view);
    QSignalSpy ready(view, &FirstFrameEditor::ready);
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isReady(); }, 1000));
    ASSERT_EQ(ready.count(), 1);
    // The signal carries the widget the builder returned, so a listener can use the editor without
    // asking the host for it.
    EXPECT_EQ(ready.at(0).at(0).value<QWidget*>(), editor.built);
    EXPECT_EQ(editor.builds, 1);
}

// Content built after the first frame is laid out only at the room its
// placeholder kept: never first at a new child's size (its text measured at
// 100 pixels) and then again at its own. A deferred region and a deferred editor alike, each with a layout of
// its own, as an editor has.
TEST(FirstFrameParts, LateContentIsLaidOutOnlyAtTheRoomItFills) {
    // Notes the size of each geometry pass, then lets the base class lay out as usual, so a
    // short-lived wrong size is caught even if a later pass corrects it.
    struct RecordingColumn final : QVBoxLayout {
        using QVBoxLayout::QVBoxLayout;
        std::vector<QSize> sizes;
        void setGeometry(const QRect& rect) override {
            sizes.push_back(rect.size());
            QVBoxLayout::setGeometry(rect);
        }
    };
    using MakeHost = std::function<QWidget*(DeferredBuilder)>;
    // Wrapping both constructors in one function type lets the same checks run on either host. The
    // editor's context is 10 ms after a switch, since it would not be deferred otherwise.
    const std::vector<std::pair<const char*, MakeHost>> hosts = {
        {"region", [](DeferredBuilder build) { return new FirstFrameDeferred(std::move(build), nullptr, context(deferring)); }},
        {"editor",
         [](DeferredBuilder build) {
             return new FirstFrameEditor(std::move(build), context(deferring, 1000 * ms, 1010 * ms));
         }},
    };
    for (const auto& [name, makeHost] : hosts) {
        SCOPED_TRACE(name);
        RecordingColumn* column = nullptr;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // Margins are zero here and in the content's column, so the column should receive exactly
        // the window's 300 × 200.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(makeHost([&](QWidget* parent) {
            auto* content = new QWidget(parent);
            column = new RecordingColumn(content);
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(new QLabel(QStringLiteral("content"), content));
            return content;
        }));
        window.resize(300, 200);
        window.show();
        // A set pointer shows merely that the builder has begun its work; the two calls below
        // deliver the posted layout requests before the sizes are judged.
        ASSERT_TRUE(QTest::qWaitFor([&] { return column != nullptr; }, 1000));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Without this check the loop below would pass on an empty list.
        ASSERT_FALSE(column->sizes.empty());
        for (const QSize& size : column->sizes) EXPECT_EQ(size, QSize(300, 200));
    }
}

// Enter and leave events a widget is told of, in order.
struct Crossings final : QObject {
    // One letter per event in order of arrival, so an expected string checks order and count
    // together.
    QString seen;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Enter) seen += QLatin1Char('E');
        if (event->type() == QEvent::Leave) seen += QLatin1Char('L');
        // The filter just listens: returning false passes the event on to the widget.
        return false;
    }
};

// Content that arrives under the pointer takes it from the placeholder: the
// placeholder is told it was left, the content that it was entered, each
// once, and the host around both is told nothing, so hover and the cursor
// shape follow without a move. A deferred region and a deferred editor alike.
TEST(FirstFrameParts, ContentArrivingUnderThePointerTakesItFromThePlaceholder) {
    using MakeHost = std::function<QWidget*(DeferredBuilder)>;
    const std::vector<std::pair<const char*, MakeHost>> hosts = {
        {"region", [](DeferredBuilder build) { return new FirstFrameDeferred(std::move(build), nullptr, context(deferring)); }},
        {"editor",
         [](DeferredBuilder build) {
             return new FirstFrameEditor(std::move(build), context(deferring, 1000 * ms, 1010 * ms));
         }},
    };
    for (const auto& [name, makeHost] : hosts) {
        SCOPED_TRACE(name);
        // Declared before the window, so it outlives the content it filters.
        Crossings atContent;
        QPointer<QWidget> content;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget* host = makeHost([&](QWidget* parent) {
            content = new QLabel(QStringLiteral("content"), parent);
            content->installEventFilter(&atContent);
            return content.data();
        });
        layout->addWidget(host);
        // The test makes the content itself, once the pointer is there.
        auto* region = qobject_cast<FirstFrameDeferred*>(host);
        auto* editor = qobject_cast<FirstFrameEditor*>(host);
        // A guarded pointer, because the placeholder is destroyed during the test and the last
        // check waits for it to become null.
        QPointer<QWidget> placeholder = region ? region->placeholder() : editor->placeholder();
        ASSERT_TRUE(placeholder);
        // With the probe gone, neither a drawn frame nor its fallback can build the content before
        // the pointer is over the placeholder. The explicit makeReady() below does it instead.
        delete (region ? static_cast<QWidget*>(region->probe()) : editor->probe());
        window.resize(300, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::mouseMove(&window, QPoint(150, 100));
        // The pointer must be known to be over the placeholder first, otherwise there would be no
        // hover to hand over.
        ASSERT_TRUE(QTest::qWaitFor([&] { return placeholder->underMouse(); }, 1000));
        Crossings atPlaceholder;
        Crossings atHost;
        // The filters go on after the pointer has arrived, so the enter events from the mouse move
        // are not counted.
        placeholder->installEventFilter(&atPlaceholder);
        host->installEventFilter(&atHost);

        if (region) region->makeReady();
        else editor->makeReady();
        ASSERT_TRUE(content);
        // No event loop turn lies between makeReady() and these checks, so the handover has to
        // happen within that call.
        EXPECT_EQ(atPlaceholder.seen, QStringLiteral("L"));
        EXPECT_EQ(atContent.seen, QStringLiteral("E"));
        // The pointer never leaves the host's area, so an enter or leave here would be a false
        // crossing.
        EXPECT_EQ(atHost.seen, QString());
        EXPECT_TRUE(content->underMouse());
        EXPECT_TRUE(host->underMouse());
        QTRY_VERIFY(placeholder.isNull());
    }
}

// The objects accessibility was asked to describe while it is on.
struct DescribedObjects {
    // The set outlives a single object of this type, so it is emptied before recording starts
    // again.
    DescribedObjects() {
        asked().clear();
        QAccessible::installFactory(&record);
    }
    // The factory list is global to the process; removing the entry keeps later tests from being
    // recorded.
    ~DescribedObjects() { QAccessible::removeFactory(&record); }
    // Static because the factory is a plain function pointer and has no object through which to
    // reach the set.
    static QSet<const QObject*>& asked() {
        static QSet<const QObject*> objects;
        return objects;
    }
    // Returning null declines the request, so Qt goes on looking for an interface elsewhere and
    // the recorder changes no outcome.
    static QAccessibleInterface* record(const QString&, QObject* object) {
        asked().insert(object);
        return nullptr;
    }
};

// The clear parts a screen builds and that say nothing (the placeholders of
// what comes after the first frame, their probes, a symbol beside its title)
// have no accessible name to set: setting an empty one made an interface
// for each on every screen, with no client asking.
TEST(FirstFrameParts, SilentPartsMakeNoAccessibilityInterface) {
    const struct {
        const char* name;
        // Builds one screen part in the window and returns the widgets inside it that must stay
        // silent. The window owns what is built.
        std::function<std::vector<QWidget*>(QWidget* window)> build;
    } cases[] = {
        {"deferred region",
         [](QWidget* window) -> std::vector<QWidget*> {
             auto* deferred = new FirstFrameDeferred([](QWidget* parent) { return new QWidget(parent); }, nullptr,
                                                     context(deferring), window);
             return {deferred->placeholder(), deferred->probe()};
         }},
        {"deferred editor",
         [](QWidget* window) -> std::vector<QWidget*> {
             auto* editor = new FirstFrameEditor([](QWidget* parent) { return new QWidget(parent); },
                                                 context(deferring, 1000 * ms, 1010 * ms), window);
             return {editor->placeholder(), editor->probe()};
         }},
        {"quiet empty state",
         [](QWidget* window) -> std::vector<QWidget*> {
             auto* state = new QuietEmptyState(QStringLiteral("doc.text"), QStringLiteral("Nothing yet"), window);
             return {state->symbolView()};
         }},
    };
    for (const auto& c : cases) {
        // Installed before anything is built, because an interface requested during construction
        // is what the test is looking for.
        DescribedObjects described;
        QWidget window;
        const std::vector<QWidget*> silent = c.build(&window);
        for (QWidget* part : silent) {
            // Stops before the pointer is used below; a missing part would otherwise crash the
            // message that names its class.
            ASSERT_NE(part, nullptr) << c.name;
            EXPECT_FALSE(DescribedObjects::asked().contains(part)) << c.name << ": " << part->metaObject()->className();
            EXPECT_TRUE(part->accessibleName().isEmpty()) << c.name;
        }
    }
}

TEST(StackedPaneSplit, StacksAtEveryWidth) {
    std::unique_ptr<AdaptiveSplit> split(makeStackedPaneSplit());
    split->addPane(new QLabel(QStringLiteral("a")), AdaptivePanePosition::first, 100, 50);
    split->addPane(new QLabel(QStringLiteral("b")), AdaptivePanePosition::last, 100, 50);
    // Far wider than the two panes ask for, so a split that chose its direction by width would
    // have room to put them side by side.
    split->resize(4000, 300);
    split->show();
    EXPECT_TRUE(split->isStacked());
}

}  // namespace
}  // namespace tinkerdesk
