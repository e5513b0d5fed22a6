/*
 * Drives the onboarding view through its model, its shell's buttons and its Escape action, then
 * reads the widgets back by object name, text and size. The row provider decides which permission
 * rows appear, and the optional content members decide which extra widgets do. Tests that turn
 * pages create a NoMotion first, because they read the current page straight after the change. The
 * last test renders the listed snapshot views to image files and checks their size and variety of
 * colour.
 */
#include "VantrellUI/VantrellOnboardingView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <map>

#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellAppIdentity.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellOnboardingCatalog.h"
#include "VantrellUI/VantrellOnboardingShell.h"
#include "VantrellUI/VantrellSnapshot.h"

namespace vantrell {
namespace {

using State = VantrellOnboardingPermissionState;
using Key = VantrellOnboardingPager::Key;

// Page changes are instant, so each test sees the new page at once.
struct NoMotion {
    // The flag goes into the shared defaults, so it holds for every reader of them until the
    // destructor runs. Declared first in a test, the object is destroyed last and covers the
    // view's whole life.
    NoMotion() {
        VantrellDefaults::standard().setArguments(
            {QStringLiteral("-") + VantrellAccessibility::reduceMotionKey, QStringLiteral("YES")});
    }
    // Puts in an empty list, not the list that was there before, so two of these must not overlap:
    // the first to end would switch motion back on for the other.
    ~NoMotion() { VantrellDefaults::standard().setArguments({}); }
};

// Without a tip the member stays at its default, and the permissions page is then expected to hold
// no "tip" widget.
VantrellOnboardingContent content(bool withTip) {
    VantrellOnboardingContent c;
    c.appName = QStringLiteral("Tinkerdesk");
    c.tagline = QStringLiteral("Tools.");
    c.highlights = {{QStringLiteral("bolt"), QStringLiteral("Fast.")}, {QStringLiteral("lock"), QStringLiteral("Private.")}};
    c.permissionsIntro = QStringLiteral("Some features ask first.");
    if (withTip) c.tip = QStringLiteral("Change these later.");
    return c;
}

// These tests never show the view, so isVisible() would be false for every button.
// isVisibleTo(page) asks instead whether the button would appear once the page did.
QList<QPushButton*> visibleButtons(QWidget* page) {
    QList<QPushButton*> shown;
    for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->isVisibleTo(page)) shown << b;
    return shown;
}

// Searches nested widgets and counts hidden labels too, so a match proves that the label exists,
// not that it can be seen.
QStringList texts(QWidget* page) {
    QStringList all;
    for (QLabel* l : page->findChildren<QLabel*>()) all << l->text();
    return all;
}

TEST(VantrellOnboardingView, PendingRowTakesTheEmphasisUntilGranted) {
    NoMotion still;
    State camera = State::notYet;
    int pressed = 0;
    // The rows are built anew on each call and read `camera` by reference, so a refresh picks up
    // its current value. The captured variables are declared before the model and so outlive it.
    VantrellOnboardingModel model([&] {
        return std::vector<VantrellOnboardingPermission>{
            {QStringLiteral("camera"), QStringLiteral("Camera"), QStringLiteral("Reads QR codes."), QStringLiteral("photo"),
             camera, QStringLiteral("Allow"), [&](VantrellOnboardingModel& m) {
                 ++pressed;
                 // The state must change before refresh(), or the rows would be rebuilt with the
                 // camera still at notYet.
                 camera = State::granted;
                 m.refresh();
             }},
            {QStringLiteral("files"), QStringLiteral("Files"), QStringLiteral("Opens what you drop."), QStringLiteral("folder"),
             State::notYet, std::nullopt, {}},
        };
    });
    std::map<QString, bool> emphasis;
    VantrellOnboardingTheme theme;
    // Keeps the latest emphasis given to each button text. at() below throws for a text that was
    // never styled, which fails the test as well.
    theme.styleButton = [&](QPushButton& button, bool primary) { emphasis[button.text()] = primary; };
    int finished = 0;
    VantrellOnboardingView view(model, content(true), [&] { ++finished; }, theme);
    EXPECT_EQ(view.size(), QSize(640, 480));
    // The camera is already pending here, but on page 0 that does not take the emphasis from
    // Continue.
    EXPECT_TRUE(view.continueIsPrimary());

    model.setPage(1);
    QWidget* page = view.shell()->currentPage();
    ASSERT_EQ(page->objectName(), QStringLiteral("permissionsPage"));
    EXPECT_FALSE(view.continueIsPrimary());
    EXPECT_FALSE(emphasis.at(QStringLiteral("Continue")));
    // The row without an action title shows only its label.
    QList<QPushButton*> rowButtons = visibleButtons(page);
    ASSERT_EQ(rowButtons.size(), 1);
    EXPECT_EQ(rowButtons[0]->text(), QStringLiteral("Allow"));
    EXPECT_EQ(rowButtons[0]->toolTip(), QStringLiteral("Allow for Camera"));
    EXPECT_TRUE(emphasis.at(QStringLiteral("Allow")));
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("tip")));

    rowButtons[0]->click();
    EXPECT_EQ(pressed, 1);
    // Files is still at notYet, yet Continue is primary again: a pending row without an action
    // title does not hold the emphasis.
    EXPECT_TRUE(view.continueIsPrimary());
    EXPECT_TRUE(emphasis.at(QStringLiteral("Continue")));
    EXPECT_TRUE(visibleButtons(page).isEmpty());

    // Triggers the action directly, so no key event or focus is needed. The model is on page 1, so
    // finishing does not depend on reaching the closing page.
    view.shell()->keyAction(Key::escape)->trigger();
    EXPECT_EQ(finished, 1);
}

TEST(VantrellOnboardingView, PagesWithoutOptionalContent) {
    NoMotion still;
    VantrellOnboardingModel model(0, std::vector<VantrellOnboardingPermission>{});
    int finished = 0;
    VantrellOnboardingView view(model, content(false), [&] { ++finished; });

    QWidget* welcome = view.shell()->currentPage();
    EXPECT_TRUE(texts(welcome).contains(QStringLiteral("Welcome to Tinkerdesk")));
    EXPECT_TRUE(texts(welcome).contains(QStringLiteral("Private.")));
    const auto icons = welcome->findChildren<VantrellAppIconView*>();
    ASSERT_EQ(icons.size(), 1);
    EXPECT_EQ(icons[0]->size(), QSize(96, 96));

    view.shell()->continueButton()->click();
    QWidget* permissions = view.shell()->currentPage();
    EXPECT_EQ(model.page(), 1);
    EXPECT_TRUE(view.continueIsPrimary());
    auto* card = permissions->findChild<QWidget*>(QStringLiteral("permissionsCard"));
    ASSERT_TRUE(card);
    // With no permissions the card is still made, but stays empty.
    EXPECT_TRUE(card->findChildren<QWidget*>().isEmpty());
    EXPECT_FALSE(permissions->findChild<QWidget*>(QStringLiteral("tip")));

    view.shell()->continueButton()->click();
    QWidget* closing = view.shell()->currentPage();
    EXPECT_EQ(closing->objectName(), QStringLiteral("closingPage"));
    EXPECT_TRUE(closing->findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(view.shell()->finishButton()->text(), QStringLiteral("Start Using Tinkerdesk"));
    view.shell()->finishButton()->click();
    EXPECT_EQ(finished, 1);
}

TEST(VantrellOnboardingView, IllustrationAndAccessoryTakeTheirPlaces) {
    NoMotion still;
    VantrellOnboardingModel model(0, std::vector<VantrellOnboardingPermission>{});
    VantrellOnboardingContent c = content(false);
    // Both factories return a new widget without a parent and keep no pointer to it, so whoever
    // calls them must take it over.
    c.illustration = [] { return new QLabel(QStringLiteral("art")); };
    c.finalPageAccessory = [] { return new QLabel(QStringLiteral("accessory")); };
    VantrellOnboardingView view(model, c, [] {});
    EXPECT_TRUE(view.shell()->currentPage()->findChildren<VantrellAppIconView*>().isEmpty());
    QLabel* art = nullptr;
    for (QLabel* l : view.shell()->currentPage()->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("art")) art = l;
    ASSERT_TRUE(art);
    // The custom widget gets the same 96 by 96 frame as the app icon it replaces.
    EXPECT_EQ(art->size(), QSize(96, 96));
    model.setPage(2);
    EXPECT_TRUE(texts(view.shell()->currentPage()).contains(QStringLiteral("accessory")));
}

// Samples every third pixel both ways, so the result is a lower bound: a 640 by 480 image gives
// 214 * 160 = 34240 samples.
int distinctColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

TEST(VantrellOnboardingView, SnapshotsRenderAtTheirSizes) {
    QTemporaryDir dir;
    const auto views = onboardingSnapshotViews();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(views.empty());
    for (const VantrellSnapshotView& entry : views) {
        std::unique_ptr<QWidget> widget(entry.make());
        ASSERT_TRUE(VantrellSnapshot::renderBoth(widget.get(), entry.size, entry.name, dir.path())) << entry.name.toStdString();
        for (const char* scheme : {"-light.png", "-dark.png"}) {
            const QImage image(dir.filePath(entry.name + QLatin1String(scheme)));
            ASSERT_FALSE(image.isNull()) << entry.name.toStdString() << scheme;
            EXPECT_EQ(image.size(), entry.size) << entry.name.toStdString();
            // A blank page would give one colour, so more than 8 shows that content was drawn.
            EXPECT_GT(distinctColours(image), 8) << entry.name.toStdString() << scheme;
        }
    }
}

}  // namespace
}  // namespace vantrell
