/*
 * Checks the onboarding shell, which shows one page at a time with navigation buttons, page dots
 * and key actions. The shell reads and writes the page number through two closures, here over a
 * plain integer, and clamps what it reads. Buttons, keys and direct calls all end in a page
 * change, a finish or a dismissal. A page change builds the new page and animates it, sliding or
 * only fading when motion is reduced. The last test covers the colours and sizes that icons and
 * separators take from a theme.
 */
#include "VantrellUI/VantrellOnboardingShell.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace vantrell {
namespace {

using Action = VantrellOnboardingPager::Action;
using Key = VantrellOnboardingPager::Key;
using Direction = VantrellOnboardingPager::Direction;

// Forces the motion setting through the argument layer of the shared defaults, which wins over
// stored values, so the outcome does not hang on the user's settings. The destructor clears all
// arguments, so a nested instance would end the outer one's effect early.
struct ReduceMotion {
    explicit ReduceMotion(bool on) {
        VantrellDefaults::standard().setArguments({QStringLiteral("-") + VantrellAccessibility::reduceMotionKey,
                                                   on ? QStringLiteral("YES") : QStringLiteral("NO")});
    }
    ~ReduceMotion() { VantrellDefaults::standard().setArguments({}); }
};

// A shell over a plain integer, counting what it calls.
struct Harness {
    int page = 0;
    int finished = 0;
    int dismissed = 0;
    std::vector<std::pair<QString, bool>> styled;
    std::unique_ptr<VantrellOnboardingShell> shell;

    // The closures below keep the address of this object, so a harness must not be moved or copied
    // once made.
    Harness(int count, int start, bool withDismiss, bool continuePrimary = true,
            VantrellOnboardingTheme theme = VantrellOnboardingTheme::system()) {
        // Set before the shell is built, because the shell reads the page through the closure to
        // choose what to show first.
        page = start;
        // Replaces any styler in the given theme, and does so before construction because the
        // first styling calls happen there.
        theme.styleButton = [this](QPushButton& button, bool primary) { styled.emplace_back(button.text(), primary); };
        // Left empty when there is no dismissal, in which case Escape finishes instead.
        std::function<void()> dismiss;
        if (withDismiss) dismiss = [this] { ++dismissed; };
        shell = std::make_unique<VantrellOnboardingShell>(
            VantrellOnboardingPageBinding{[this] { return page; }, [this](int p) { page = p; }}, count,
            QStringLiteral("Start"), continuePrimary, [this] { ++finished; }, dismiss,
            [](int p) {
                auto* label = new QLabel(QStringLiteral("page %1").arg(p));
                // The name lets shown() tell which page is current without comparing pointers.
                label->setObjectName(QStringLiteral("page%1").arg(p));
                return label;
            },
            theme);
        shell->resize(640, 480);
    }

    QString shown() const { return shell->currentPage() ? shell->currentPage()->objectName() : QString(); }
    void settle() const {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shell->isTransitioning(); }, 3000));
    }
};

TEST(VantrellOnboardingShell, OnePageFinishesOnReturnAndDismissesOnEscape) {
    Harness h(1, 0, true);
    // The shell is not on screen here, so isVisible would be false for every button; isVisibleTo
    // tells whether a button would appear along with the shell.
    EXPECT_FALSE(h.shell->backButton()->isVisibleTo(h.shell.get()));
    EXPECT_FALSE(h.shell->continueButton()->isVisibleTo(h.shell.get()));
    EXPECT_TRUE(h.shell->finishButton()->isVisibleTo(h.shell.get()));
    // A single page has no neighbours, so both arrow actions are switched off rather than left to
    // do nothing.
    EXPECT_FALSE(h.shell->keyAction(Key::leftArrow)->isEnabled());
    EXPECT_FALSE(h.shell->keyAction(Key::rightArrow)->isEnabled());

    h.shell->keyAction(Key::returnKey)->trigger();
    EXPECT_EQ(h.finished, 1);
    h.shell->keyAction(Key::escape)->trigger();
    EXPECT_EQ(h.dismissed, 1);
    EXPECT_EQ(h.finished, 1);
    EXPECT_EQ(h.page, 0);
}

TEST(VantrellOnboardingShell, StaleBindingIsClampedAndBackMovesFromIt) {
    ReduceMotion motion(true);
    Harness h(3, 9, false);
    EXPECT_EQ(h.shown(), QStringLiteral("page2"));
    EXPECT_TRUE(h.shell->finishButton()->isVisibleTo(h.shell.get()));
    EXPECT_EQ(h.shell->pageDots()->accessibleName(), QStringLiteral("Page 3 of 3"));
    // Back counts from the page on display: the stale 9 was clamped to 2, so 1 is written, not 8.
    h.shell->backButton()->click();
    EXPECT_EQ(h.page, 1);
    EXPECT_EQ(h.shown(), QStringLiteral("page1"));
    EXPECT_TRUE(h.shell->continueButton()->isVisibleTo(h.shell.get()));
    EXPECT_EQ(h.shell->pageDots()->accessibleName(), QStringLiteral("Page 2 of 3"));
    h.settle();

    // Escape on the last page without a dismiss finishes exactly once.
    h.shell->perform(Action::next);
    h.shell->keyAction(Key::escape)->trigger();
    EXPECT_EQ(h.finished, 1);
}

TEST(VantrellOnboardingShell, PagesSlideInFromTheSideTheyComeFrom) {
    ReduceMotion motion(false);
    Harness h(3, 1, false);
    h.shell->perform(Action::back);
    EXPECT_EQ(h.shell->direction(), Direction::backward);
    EXPECT_TRUE(h.shell->isTransitioning());
    // Read before the event loop turns, while the animation is still at its starting offset.
    EXPECT_DOUBLE_EQ(h.shell->pageOffset(), -24);
    h.settle();
    EXPECT_EQ(h.shell->pageOffset(), 0);
    // The effect exists only for the transition and has to be gone once the page rests.
    EXPECT_EQ(h.shell->currentPage()->graphicsEffect(), nullptr);
    // Only the current page is left.
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.shell->findChildren<QLabel*>().size() == 1; }, 1000));

    h.shell->perform(Action::next);
    EXPECT_EQ(h.shell->direction(), Direction::forward);
    EXPECT_DOUBLE_EQ(h.shell->pageOffset(), 24);
    // A change during a change settles the first at once.
    h.shell->perform(Action::next);
    EXPECT_EQ(h.shown(), QStringLiteral("page2"));
    h.settle();
    EXPECT_EQ(h.page, 2);
}

TEST(VantrellOnboardingShell, ReducedMotionOnlyFades) {
    ReduceMotion motion(true);
    Harness h(3, 0, false);
    h.shell->perform(Action::next);
    // The transition still runs with an offset of 0, which leaves only the fade.
    EXPECT_TRUE(h.shell->isTransitioning());
    EXPECT_EQ(h.shell->pageOffset(), 0);
    h.settle();
    EXPECT_EQ(h.shown(), QStringLiteral("page1"));
}

TEST(VantrellOnboardingShell, EmphasisGoesToTheStylerNotTheDefaultButton) {
    Harness h(3, 0, false, false);
    EXPECT_TRUE(h.shell->continueButton()->isDefault());
    // All three buttons are styled during construction, and the finish button is primary whatever
    // is asked of Continue.
    const std::vector<std::pair<QString, bool>> first{{"Back", false}, {"Continue", false}, {"Start", true}};
    EXPECT_EQ(h.styled, first);
    h.styled.clear();
    h.shell->setContinueIsPrimary(false);
    // Setting the value it already has restyles nothing; the real change below restyles all three
    // buttons.
    EXPECT_TRUE(h.styled.empty());
    h.shell->setContinueIsPrimary(true);
    EXPECT_EQ(h.styled, (std::vector<std::pair<QString, bool>>{{"Back", false}, {"Continue", true}, {"Start", true}}));

    // Return is the continue button's: the next page, even while not emphasised.
    h.shell->keyAction(Key::returnKey)->trigger();
    EXPECT_EQ(h.page, 1);
}

TEST(VantrellOnboardingShell, KeysPageTheActiveWindow) {
    ReduceMotion motion(true);
    Harness h(3, 0, false);
    h.shell->show();
    h.shell->activateWindow();
    // The keys are bound to the active window, so pressing them earlier could go unnoticed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(h.shell.get()));
    QTest::keyClick(h.shell.get(), Qt::Key_Left);
    EXPECT_EQ(h.page, 0);
    QTest::keyClick(h.shell.get(), Qt::Key_Right);
    EXPECT_EQ(h.page, 1);
    QTest::keyClick(h.shell.get(), Qt::Key_Return);
    EXPECT_EQ(h.page, 2);
    // Return on the last page finishes and leaves the page at 2, which is why Left then gives 1.
    QTest::keyClick(h.shell.get(), Qt::Key_Return);
    EXPECT_EQ(h.finished, 1);
    QTest::keyClick(h.shell.get(), Qt::Key_Left);
    EXPECT_EQ(h.page, 1);
    // Without a dismissal, Escape finishes from any page, here from page 1, so the count goes from
    // 1 to 2.
    QTest::keyClick(h.shell.get(), Qt::Key_Escape);
    EXPECT_EQ(h.finished, 2);
}

TEST(VantrellOnboardingShell, DefaultThemeDrawsInTheAccentWithoutTiles) {
    // Declared first so that it outlives the icons and separators below: they are its children but
    // live on the stack, and it would otherwise delete them.
    QWidget host;
    // A palette set here makes the expected colours independent of the desktop's own.
    host.setPalette(VantrellThemeStore::qtPalette(VantrellTheme::system(), false));
    const VantrellOnboardingTheme plain = VantrellOnboardingTheme::system();
    const QColor accent = VantrellThemeColor::resolve(VantrellThemeToken::accent, &host);
    OnboardingIcon icon(QStringLiteral("bolt"), 15, 28, plain, &host);
    EXPECT_EQ(plain.iconColor(&icon), accent);
    EXPECT_EQ(plain.currentDotColor(&icon), accent);
    const QColor window = host.palette().color(QPalette::Window);
    // This pixel near the left edge is clear of the symbol, so without a tile the host's window
    // colour shows; the tiled icon below is red at the same spot.
    EXPECT_EQ(icon.grab().toImage().pixelColor(1, 14), window);

    OnboardingSeparator divider(plain, &host);
    EXPECT_EQ(divider.height(), 1);
    EXPECT_EQ(divider.color(), VantrellThemeColor::resolve(VantrellThemeToken::separator, &host));

    // Values set in the theme replace the defaults: the line becomes 2 high instead of 1 and takes
    // the given colour, not the separator token.
    VantrellOnboardingTheme tiled;
    tiled.iconTile = QColor(Qt::red);
    tiled.separator = QColor(Qt::blue);
    tiled.hairline = 2;
    OnboardingIcon onTile(QStringLiteral("bolt"), 15, 28, tiled, &host);
    EXPECT_EQ(onTile.grab().toImage().pixelColor(1, 14), QColor(Qt::red));
    OnboardingSeparator line(tiled, &host);
    EXPECT_EQ(line.height(), 2);
    EXPECT_EQ(line.color(), QColor(Qt::blue));
}

}  // namespace
}  // namespace vantrell
