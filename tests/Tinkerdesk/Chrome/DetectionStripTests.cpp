// The clipboard detection strip offscreen: the chips' arithmetic, their
// order, shortcuts and texts, the two actions, the pill giving way in a
// narrow window, chip identity across list changes, the contrast variants,
// the strip in the main window, and light and dark snapshots.

#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/DetectionStrip.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ThemeBackground.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/Sidebar.h"
#include "Tinkerdesk/Shell/ToolDetailView.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {
namespace {

// The length is passed explicitly because a string_view need not end in a null byte. Without it,
// fromUtf8 would read on to the next null.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The three sample confidences sit where truncating and rounding disagree. 0.979 gives 97, not 98,
// while 0.57 and 0.29 give 56 and 28, because in binary floating point their products with 100
// land just under 57 and 29.
Detection jsonGuess() {
    return {DetectionKind::json, Tool::json, 0.979, "Starts with { and parses as JSON", "{\"a\": 1}"};
}
Detection jwtGuess() { return {DetectionKind::jwt, Tool::jwt, 0.57, "Three base64url parts joined by dots", "a.b.c"}; }
Detection base64Guess() { return {DetectionKind::base64, Tool::base64, 0.29, "Only base64 characters", "YWJj"}; }

// Delivers a made-up enter or leave event straight to the widget, so hover state changes without
// moving a real cursor. sendEvent runs the handler before it returns, which is why the events can
// live on the stack.
void hover(QWidget* widget, bool inside) {
    if (inside) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
}

// The leading colons are needed: inside this namespace a plain testing names tinkerdesk::testing,
// which holds the snapshot helpers, and not GoogleTest.
class DetectionStripTest : public ::testing::Test {
protected:
    // The standard defaults are shared by the whole process, so an override left behind would
    // change the borders and fills that later tests measure. TearDown also runs after a failed
    // ASSERT has ended a test early.
    void TearDown() override {
        vantrell::VantrellDefaults::standard().remove(vantrell::VantrellAccessibility::increaseContrastKey);
        vantrell::VantrellDefaults::standard().remove(vantrell::VantrellAccessibility::reduceMotionKey);
    }

    // The callbacks capture this and write to the fixture's members. Each test holds the strip in
    // a local variable, so it is destroyed before the fixture they point to.
    std::unique_ptr<DetectionStrip> makeStrip() {
        return std::make_unique<DetectionStrip>(
            [this](const Detection& detection) { opened.push_back(detection); }, [this] { ++dismissals; });
    }

    // Grows by one per opening, in call order, so back() is the latest one and the size shows
    // whether an action fired exactly once.
    std::vector<Detection> opened;
    int dismissals = 0;
};

TEST(DetectionChips, PercentTruncatesAndTheMeterLightsSegmentsByThreshold) {
    struct Case {
        double confidence;
        int percent;
        int lit;
    };
    // The lit count is not a plain fifth of the confidence. 0.29 * 5 is 1.45, yet two segments
    // light; 0.05 * 5 is 0.25, yet none does, so neither rounding to nearest nor rounding up fits.
    // The pair 0.85 and 0.9 places the step from four segments to five.
    for (const Case& c : {Case{0.979, 97, 5}, Case{0.99, 99, 5}, Case{0.29, 28, 2}, Case{0.57, 56, 3},
                          Case{1.0, 100, 5}, Case{0.0, 0, 0}, Case{0.9, 90, 5}, Case{0.85, 85, 4}, Case{0.5, 50, 3},
                          Case{0.05, 5, 0}}) {
        // The confidence is streamed into the message so that a failure names its row in the
        // table.
        EXPECT_EQ(DetectionChips::percent(c.confidence), c.percent) << c.confidence;
        EXPECT_EQ(DetectionChips::litSegments(c.confidence), c.lit) << c.confidence;
    }
}

TEST(DetectionChips, ShortcutsAreCtrlAltAndTheRanksDigitUpToNine) {
    EXPECT_EQ(DetectionChips::shortcut(1), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_1));
    EXPECT_EQ(DetectionChips::shortcut(9), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_9));
    // Ranks outside 1 to 9 have no single digit key, so they must yield an empty sequence instead
    // of a wrong key.
    EXPECT_TRUE(DetectionChips::shortcut(0).isEmpty());
    EXPECT_TRUE(DetectionChips::shortcut(10).isEmpty());
    // The tooltip repeats the truncated percentage, 97 for 0.979, so it has to agree with
    // percent().
    EXPECT_EQ(DetectionChips::toolTip(jsonGuess(), 1),
              QStringLiteral("Starts with { and parses as JSON \u2014 97% confident (Ctrl+Alt+1)"));
    EXPECT_EQ(DetectionChips::toolTip(base64Guess(), 3),
              QStringLiteral("Only base64 characters \u2014 28% confident (Ctrl+Alt+3)"));
    // The accessible name carries the tool's title and the reason only; the percentage and the
    // shortcut stay in the tooltip.
    EXPECT_EQ(DetectionChips::accessibleName(jwtGuess()),
              QStringLiteral("Open ") + qt(title(Tool::jwt)) + QStringLiteral(". Three base64url parts joined by dots"));
}

TEST_F(DetectionStripTest, ShowsThePillAndOneChipPerGuessInRankOrder) {
    auto strip = makeStrip();
    // 1400 pixels is wide enough for the pill and three chips together, which the showsPill()
    // check below relies on.
    strip->resize(1400, strip->sizeHint().height());
    strip->setDetections({jsonGuess(), jwtGuess(), base64Guess()});
    strip->show();

    ASSERT_EQ(strip->chips().size(), 3u);
    EXPECT_TRUE(strip->showsPill());
    EXPECT_EQ(strip->pill()->label(), qt(label(DetectionKind::json)));
    EXPECT_EQ(strip->pill()->accessibleName(), QStringLiteral("Detected as ") + qt(label(DetectionKind::json)));
    const std::vector<Tool> tools{Tool::json, Tool::jwt, Tool::base64};
    for (int i = 0; i < 3; ++i) {
        DetectionChip* chip = strip->chips()[static_cast<std::size_t>(i)];
        EXPECT_EQ(chip->rank(), i + 1);
        EXPECT_EQ(chip->detection().tool, tools[static_cast<std::size_t>(i)]);
        EXPECT_EQ(chip->titleText(), qt(title(tools[static_cast<std::size_t>(i)])));
        EXPECT_EQ(chip->keycap()->label(), QStringLiteral("Ctrl+Alt+%1").arg(i + 1));
        EXPECT_EQ(chip->toolTip(), DetectionChips::toolTip(chip->detection(), i + 1));
        EXPECT_EQ(chip->accessibleName(), DetectionChips::accessibleName(chip->detection()));
        // Chips sit left to right by rank, after the pill.
        if (i > 0) {
            EXPECT_GT(chip->x(), strip->chips()[static_cast<std::size_t>(i - 1)]->x());
        }
    }
    EXPECT_GT(strip->chips()[0]->x(), strip->pill()->x());
    EXPECT_EQ(strip->chips()[0]->meter()->litCount(), 5);
    EXPECT_EQ(strip->chips()[2]->meter()->litCount(), 2);
    // Only the best guess has the accent edge; no colour depends on the confidence.
    EXPECT_EQ(strip->chips()[0]->borderColor().rgb(), ChromeStyle::accent().rgb());
    // Here whole colours are compared, alpha included, whereas the accent check uses rgb(), which
    // ignores alpha. The second and third chips differ in confidence, 0.57 against 0.29, and must
    // still look the same.
    EXPECT_NE(strip->chips()[1]->borderColor(), strip->chips()[0]->borderColor());
    EXPECT_EQ(strip->chips()[1]->borderColor(), strip->chips()[2]->borderColor());
    EXPECT_EQ(strip->chips()[1]->fill(false), strip->chips()[2]->fill(false));
}

TEST_F(DetectionStripTest, ChipsAndShortcutsOpenTheirDetectionAndDismissRunsOnlyDismiss) {
    auto strip = makeStrip();
    strip->resize(1400, strip->sizeHint().height());
    strip->setDetections({jsonGuess(), jwtGuess(), base64Guess()});
    strip->show();

    // The press lands two pixels from the chip's corner, not at its centre, so the chip must react
    // near its edge as well.
    QTest::mouseClick(strip->chips()[1], Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.back(), jwtGuess());

    // An action exists for each of the nine ranks however many chips are shown. With three
    // detections, ranks 1 to 3 are enabled and 4 to 9 disabled, so a spare shortcut does nothing.
    for (int rank = 1; rank <= 9; ++rank) {
        ASSERT_NE(strip->shortcutAction(rank), nullptr);
        EXPECT_EQ(strip->shortcutAction(rank)->shortcut(), DetectionChips::shortcut(rank));
        EXPECT_EQ(strip->shortcutAction(rank)->isEnabled(), rank <= 3) << rank;
    }
    // trigger() runs the action directly, with no key press or window focus involved. The key
    // route is checked separately below.
    strip->shortcutAction(3)->trigger();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened.back(), base64Guess());

    // The real key press reaches the chip through the window's shortcuts.
    strip->activateWindow();
    // Qt matches window shortcuts only in the active window, so the key press must wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(strip.get()));
    QTest::keyClick(strip.get(), Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened.back(), jsonGuess());

    strip->dismissButton()->click();
    EXPECT_EQ(dismissals, 1);
    // Still three: dismissing must not also report a detection as opened.
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(strip->dismissButton()->toolTip(), QStringLiteral("Dismiss"));
    EXPECT_EQ(strip->dismissButton()->accessibleName(), QStringLiteral("Dismiss clipboard suggestions"));
    EXPECT_TRUE(strip->dismissButton()->shortcut().isEmpty());
}

TEST_F(DetectionStripTest, ANarrowStripDropsThePillAndKeepsTheChipsAndShortcuts) {
    auto strip = makeStrip();
    strip->setDetections({jsonGuess(), jwtGuess(), base64Guess()});
    // This time the detections are set before the width, so the pill has to give way on the resize
    // itself and not only when the list changes.
    strip->resize(420, strip->sizeHint().height());
    strip->show();
    EXPECT_FALSE(strip->showsPill());
    EXPECT_EQ(strip->chips().size(), 3u);
    strip->shortcutAction(2)->trigger();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.back(), jwtGuess());

    // Widening alone brings the pill back, with no new call to setDetections.
    strip->resize(1400, strip->height());
    EXPECT_TRUE(strip->showsPill());
}

TEST_F(DetectionStripTest, ScrolledChipsStayInsideTheirAreaAcrossAnAppearanceChange) {
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    // The strip is created without a parent; adding it to the layout hands it to host, which
    // deletes it. The callbacks are empty because this test only looks at pixels.
    auto* strip = new DetectionStrip([](const Detection&) {}, [] {});
    strip->setDetections({jsonGuess(), jwtGuess()});
    layout->addWidget(strip);
    host.setFixedSize(560, 52);
    host.show();
    ASSERT_TRUE(waitUntilShown(&host));
    for (bool dark : {true, false}) {
        // The palette is set on the host and reaches the strip by inheritance. Going through dark
        // and then light ensures that at least one pass is a real change of appearance.
        host.setPalette(vantrell::VantrellThemeStore::qtPalette(vantrell::VantrellTheme::system(), dark));
        // Work queued by the palette change has to finish before the grab, or the image could
        // still show the earlier colours.
        deliverPostedEvents();
        const QImage image = host.grab().toImage();
        // The midpoint between the area's right edge and the button's left edge: with 500 and 520
        // it is 510. Both values must be in the same coordinates, so the area and the button need
        // the same parent.
        const auto* area = strip->findChild<QScrollArea*>();
        // Between the chips' area and the dismiss button lies the strip's own background.
        const int gap = (area->geometry().right() + strip->dismissButton()->x()) / 2;
        EXPECT_LT(area->geometry().right(), strip->dismissButton()->x()) << dark;
        // The pixel two in from the left edge serves as the background reference. A chip painted
        // beyond its area would make the gap differ from it. Widget coordinates index the image
        // directly, which holds at a device pixel ratio of 1.
        EXPECT_EQ(image.pixel(gap, image.height() / 2), image.pixel(2, image.height() / 2)) << dark;
    }
}

TEST_F(DetectionStripTest, AChipThatStaysKeepsItsWidgetAndHoverWhenOthersGo) {
    auto strip = makeStrip();
    strip->resize(1400, 40);
    strip->setDetections({jsonGuess(), jwtGuess(), base64Guess()});
    strip->show();
    // The pointer is kept across the update on purpose. If the strip rebuilt its chips, the
    // comparison below would fail and the hover state would be lost under the user's cursor.
    DetectionChip* jwt = strip->chips()[1];
    hover(jwt, true);
    EXPECT_TRUE(jwt->isHovering());

    // Removing the first guess moves the second from rank 2 to rank 1, so the surviving widget
    // must update its keycap, border and pill text in place.
    strip->setDetections({jwtGuess(), base64Guess()});
    ASSERT_EQ(strip->chips().size(), 2u);
    EXPECT_EQ(strip->chips()[0], jwt);
    EXPECT_EQ(jwt->rank(), 1);
    EXPECT_TRUE(jwt->isHovering());
    EXPECT_EQ(jwt->keycap()->label(), QStringLiteral("Ctrl+Alt+1"));
    // Now the best guess, it takes the accent edge.
    EXPECT_EQ(jwt->borderColor().rgb(), ChromeStyle::accent().rgb());
    EXPECT_EQ(strip->pill()->label(), qt(label(DetectionKind::jwt)));
    hover(jwt, false);
    EXPECT_FALSE(jwt->isHovering());
    // Two chips remain, so the action for rank 3 must be switched off again.
    EXPECT_FALSE(strip->shortcutAction(3)->isEnabled());
}

TEST_F(DetectionStripTest, ShowsAtMostNineChipsAndNothingWithoutDetections) {
    auto strip = makeStrip();
    std::vector<Detection> many;
    // All twelve detections are equal, so matching chips to detections must not merge duplicates:
    // nine separate chips are expected, and the last three entries are dropped.
    for (int i = 0; i < 12; ++i) many.push_back(jsonGuess());
    strip->setDetections(many);
    EXPECT_EQ(strip->chips().size(), 9u);
    EXPECT_EQ(strip->chips().back()->rank(), 9);
    // Going from nine chips to none must also clear the pill and disable every shortcut, leaving
    // nothing that could open a removed detection.
    strip->setDetections({});
    EXPECT_TRUE(strip->chips().empty());
    EXPECT_FALSE(strip->showsPill());
    for (int rank = 1; rank <= 9; ++rank) EXPECT_FALSE(strip->shortcutAction(rank)->isEnabled());
}

TEST_F(DetectionStripTest, IncreasedContrastThickensBordersAndStrengthensTheHoverWash) {
    auto strip = makeStrip();
    strip->setDetections({jsonGuess()});
    DetectionChip* chip = strip->chips()[0];
    DetectionPill* pill = strip->pill();
    EXPECT_DOUBLE_EQ(chip->borderWidth(), 0.5);
    // The tolerance leaves room for alpha kept in 8 bits: 0.12 becomes 31 of 255, which reads back
    // as about 0.1216.
    EXPECT_NEAR(chip->fill(true).alphaF(), 0.12, 0.005);
    EXPECT_DOUBLE_EQ(pill->borderWidth(), 0.5);
    EXPECT_NEAR(pill->borderColor().alphaF(), 0.35, 0.005);
    // Copied by value before the setting changes, to compare with the resting fill afterwards.
    const QColor rest = chip->fill(false);

    // Nothing is rebuilt after this line: the same chip and pill must give the new values as soon
    // as the setting is stored.
    vantrell::VantrellDefaults::standard().setValue(vantrell::VantrellAccessibility::increaseContrastKey, true);
    EXPECT_DOUBLE_EQ(chip->borderWidth(), 1);
    EXPECT_NEAR(chip->fill(true).alphaF(), 0.2, 0.005);
    EXPECT_NE(chip->fill(false), rest);
    EXPECT_DOUBLE_EQ(pill->borderWidth(), 1);
    EXPECT_NEAR(pill->borderColor().alphaF(), 0.7, 0.005);
}

TEST_F(DetectionStripTest, SnapshotsWithThreeChipsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    auto strip = makeStrip();
    strip->setDetections({jsonGuess(), jwtGuess(), base64Guess()});
    const QSize size(1200, strip->sizeHint().height());
    strip->setFixedSize(size);
    const QString name = QStringLiteral("chrome-detection-strip");
    tinkerdesk::testing::renderBothChecked(strip.get(), size, name, folder);
    // Reads back the files just rendered. A missing or unreadable file gives a null image of size
    // 0 by 0, so the size assertions stop the test before any pixel is read.
    const QImage light(folder + QLatin1Char('/') + name + QStringLiteral("-light.png"));
    const QImage dark(folder + QLatin1Char('/') + name + QStringLiteral("-dark.png"));
    ASSERT_EQ(light.size(), size);
    ASSERT_EQ(dark.size(), size);
    // Samples the strip near its top right corner, at x 1140 and y 3, and only asks on which side
    // of mid-grey it falls, so small colour changes do not break the check.
    EXPECT_GT(qGray(light.pixel(size.width() - 60, 3)), 128);
    EXPECT_LT(qGray(dark.pixel(size.width() - 60, 3)), 128);

    // Too narrow for the pill: the chips alone, scrolled sideways.
    auto narrowStrip = makeStrip();
    narrowStrip->setDetections({jsonGuess(), jwtGuess(), base64Guess()});
    const QSize narrow(560, narrowStrip->sizeHint().height());
    narrowStrip->setFixedSize(narrow);
    tinkerdesk::testing::renderBothChecked(narrowStrip.get(), narrow, name + QStringLiteral("-narrow"), folder);
    EXPECT_FALSE(narrowStrip->showsPill());
}

// The main window shows the shared model's detections above the detail and
// applies or dismisses them through the model.
class DetectionStripWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A settings store of its own, emptied first, keeps the window from picking up values left
        // by an earlier run.
        auto settings = std::make_unique<QSettings>(QStringLiteral("Vantrell"), QStringLiteral("DetectionStripTests"));
        settings->clear();
        defaults = std::make_unique<vantrell::VantrellDefaults>(std::move(settings));
        shared = makeAppModel(AppModelEnvironment{});
        MainWindowSetup setup;
        // The setup holds plain pointers, so the fixture keeps ownership, and the model and
        // defaults must outlive the window. The same model fills both the shared and the states
        // role.
        setup.shared = shared.get();
        setup.states = shared.get();
        setup.defaults = defaults.get();
        window = std::make_unique<MainWindow>(setup);
        // The unique_ptr owns the window. If closing it also deleted it, the reset in TearDown
        // would delete it a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
    }
    void TearDown() override {
        window->close();
        // The window goes first, while the model and defaults it points to still exist.
        window.reset();
    }

    // Looks the strip up by object name on each call and gives null if there is none, which is why
    // the first window test asserts on it.
    DetectionStrip* strip() const { return window->findChild<DetectionStrip*>(QStringLiteral("DetectionStrip")); }

    std::unique_ptr<vantrell::VantrellDefaults> defaults;
    OwnedAppModel shared;
    std::unique_ptr<MainWindow> window;
};

TEST_F(DetectionStripWindowTest, PresentOnlyWhileTheModelHasDetections) {
    ASSERT_NE(strip(), nullptr);
    EXPECT_FALSE(strip()->isVisible());
    // The strip must follow the model within this call, since no events are processed before the
    // checks. isVisible() also needs visible ancestors, so it depends on SetUp having shown the
    // window.
    sessionOf(*shared).setDetections({jsonGuess(), jwtGuess()});
    EXPECT_TRUE(strip()->isVisible());
    EXPECT_EQ(strip()->chips().size(), 2u);
    // Above the detail view, across the detail column.
    EXPECT_LT(strip()->y(), window->detail()->y());
    sessionOf(*shared).setDetections({});
    EXPECT_FALSE(strip()->isVisible());
}

TEST_F(DetectionStripWindowTest, DismissClearsTheDetectionsButKeepsTheClipboardMatches) {
    sessionOf(*shared).setDetections({jsonGuess(), jwtGuess()});
    // Setting detections fills the clipboard matches too. This count is the baseline that shows
    // dismissing empties one list and leaves the other.
    ASSERT_EQ(sessionOf(*shared).clipboardMatches().size(), 2u);
    strip()->dismissButton()->click();
    EXPECT_TRUE(sessionOf(*shared).detections().empty());
    EXPECT_EQ(sessionOf(*shared).clipboardMatches().size(), 2u);
    EXPECT_FALSE(sessionOf(*shared).keepsClipboardMatches());
    EXPECT_FALSE(strip()->isVisible());
}

TEST_F(DetectionStripWindowTest, AChipOpensItsToolWithTheTextAndClearsTheStrip) {
    // The text keeps its own quotation marks, four characters in all, so the check below also
    // shows that the tool receives it unchanged and not unquoted.
    const Detection quoted(DetectionKind::jsonString, Tool::jsonStringify, 0.8, "A quoted JSON string", "\"hi\"");
    sessionOf(*shared).setDetections({jsonGuess(), quoted});
    // The second chip is clicked so that opening the best guess by mistake would be noticed.
    strip()->chips()[1]->click();
    EXPECT_EQ(sessionOf(*shared).selection(), Tool::jsonStringify);
    EXPECT_EQ(ToolInputRegistry::read(*shared, Tool::jsonStringify), std::optional<QString>(QStringLiteral("\"hi\"")));
    EXPECT_TRUE(sessionOf(*shared).detections().empty());
    EXPECT_EQ(sessionOf(*shared).clipboardMatches().size(), 2u);
}

TEST_F(DetectionStripWindowTest, AThemesColoursPaintTheSidebarAndTheDetailColumn) {
    auto& store = vantrell::VantrellThemeStore::shared();
    // The theme store is shared by the process, so the current theme is remembered here and put
    // back at the end.
    const QString saved = store.themeID();
    vantrell::vantrellThemed(window.get());
    QWidget* column = window->findChild<QWidget*>(QStringLiteral("DetailColumn"));
    ASSERT_NE(column, nullptr);
    store.setThemeID(vantrell::VantrellTheme::defaultID);
    store.apply();
    QCoreApplication::processEvents();
    // Under the default theme neither background paints, which makes the colours found after the
    // switch attributable to the new theme.
    EXPECT_FALSE(ThemeBackground::of(window->sidebar(), ThemeBackground::Role::sidebar)->isPainting());
    EXPECT_FALSE(ThemeBackground::of(column, ThemeBackground::Role::window)->isPainting());

    store.setThemeID(QStringLiteral("midnight"));
    store.apply();
    QCoreApplication::processEvents();
    // The expected colours come from the theme's dark palette, the variant that palette(true)
    // selects.
    const auto& midnight = vantrell::VantrellTheme::midnight().palette(true);
    const auto sidebar = ThemeBackground::of(window->sidebar(), ThemeBackground::Role::sidebar)->paintedColor();
    const auto detail = ThemeBackground::of(column, ThemeBackground::Role::window)->paintedColor();
    // Both colours are optional, so this guards the dereferences that follow.
    ASSERT_TRUE(sidebar && detail);
    // The sidebar and the detail column take different palette entries, so each is checked against
    // its own.
    EXPECT_EQ(sidebar->rgb(), vantrell::colorFromHex(*midnight.sidebar).rgb());
    EXPECT_EQ(detail->rgb(), vantrell::colorFromHex(*midnight.background).rgb());

    store.setThemeID(saved);
    store.apply();
}

}  // namespace
}  // namespace tinkerdesk
