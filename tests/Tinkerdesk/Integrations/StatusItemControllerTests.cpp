/*
 * Runs StatusItemController against a tray double and recording callbacks, so menu, clicks, icon
 * and visibility are tested without a real tray. Most tests set the Fixture's state, call
 * makeMenu, update or refreshUpdateBadge or send a click, then look at the menu, the tray double
 * or the recorded calls. A menu shows the state at the moment it was built, so the order of these
 * steps matters. The icon test needs no Fixture: it paints the icon on several panel colours and
 * measures the contrast.
 */
#include "Tinkerdesk/Integrations/StatusItemController.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QMenu>
#include <QSignalSpy>

#include <string>
#include <vector>

#include "../LayoutCheck.h"
#include "../ModelEnvironment.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Integrations/ActionMenuItem.h"
#include "Tinkerdesk/Integrations/TraySeam.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// Names count from 1, so makeRecipes(2) gives "Recipe 1" and "Recipe 2". Ids are random, so two
// calls give different recipes with the same names. The time is the clock's epoch, the same on
// each run.
std::vector<Recipe> makeRecipes(int count) {
    std::vector<Recipe> recipes;
    for (int index = 0; index < count; ++index)
        recipes.emplace_back(UUID::random(), "Recipe " + std::to_string(index + 1),
                             std::vector<PipelineStep>{PipelineStep(UUID::random(), TransformID::base64Encode)},
                             Recipe::Clock::time_point{});
    return recipes;
}

// A controller over the tray double whose actions record what they were
// asked to do.
struct Fixture {
    // Declared before the controller, which is handed the defaults in here: members are destroyed
    // in reverse order, so the defaults outlive it.
    testing::ModelEnvironment environment;
    // Not owned. It points at the seam that the constructor moves into the controller, so it must
    // not be used once the controller is gone.
    TrayDouble* tray = nullptr;
    std::unique_ptr<StatusItemController> controller;
    // One entry for each callback that records, in the order they ran. Comparing the whole list
    // therefore also shows that no other recorded action ran and that none ran twice.
    std::vector<std::string> calls;
    std::vector<Recipe> recipes;
    // This, recipes, canCheck and updateTitle are read when a callback is asked, not when the
    // controller is made, so a test may change them after construction.
    bool previous = false;
    bool canCheck = true;
    // Empty while no update is waiting.
    std::optional<QString> updateTitle;

    explicit Fixture(bool trayAvailable = true) {
        auto seam = std::make_unique<TrayDouble>(trayAvailable);
        // Must come before the move below, which leaves seam null.
        tray = seam.get();
        StatusMenuActions actions;
        // The callbacks capture this, so a Fixture has to stay where it was made; moved elsewhere,
        // they would still use the old object.
        actions.instantReplace = [this] { calls.push_back("replace"); };
        actions.hasPreviousClipboard = [this] { return previous; };
        actions.restorePrevious = [this] { calls.push_back("restore"); };
        actions.showQuickPanel = [this] { calls.push_back("panel"); };
        actions.toggleOverlay = [this] { calls.push_back("overlay"); };
        // Hands out a copy, so a test can edit its own list without changing what the controller
        // was given earlier.
        actions.recipes = [this] { return recipes; };
        actions.runRecipe = [this](const Recipe& recipe) { calls.push_back("recipe " + recipe.name); };
        actions.openMainWindow = [this] { calls.push_back("open"); };
        actions.canCheckForUpdates = [this] { return canCheck; };
        actions.checkForUpdates = [this] { calls.push_back("updates"); };
        actions.quit = [this] { calls.push_back("quit"); };
        actions.updateMenuTitle = [this] { return updateTitle; };
        controller = std::make_unique<StatusItemController>(std::move(seam), std::move(actions), *environment.defaults);
    }

    // Dividers become "---", so an expected list can fix their place too. Other titles go through
    // shown, which turns "&&" back into "&": Qt takes a single "&" as the mark of an access key
    // and needs two to show one.
    static std::vector<QString> titles(const QMenu& menu) {
        std::vector<QString> titles;
        for (const QAction* action : menu.actions())
            titles.push_back(action->isSeparator() ? QStringLiteral("---") : shown(action->text()));
        return titles;
    }
    // The text a menu shows for an item's title.
    static QString shown(QString title) { return title.replace(QStringLiteral("&&"), QStringLiteral("&")); }
    // Compares the title as shown, so recipe items must be given with their two leading spaces.
    // Returns null if no item matches, which tests use to check that an item is absent.
    static QAction* item(const QMenu& menu, const QString& title) {
        for (QAction* action : menu.actions())
            if (shown(action->text()) == title) return action;
        return nullptr;
    }
};

TEST(StatusItemMenu, ListsTheItemsForRecipesAndPreviousClipboard) {
    // The parts found in each of the menus below. Restore Previous Clipboard goes between head and
    // middle, and the recipes with their divider and heading between middle and tail.
    const std::vector<QString> head = {"Detect & Replace Clipboard"};
    const std::vector<QString> middle = {"Quick Panel…", "Compact Overlay"};
    const std::vector<QString> tail = {"---", "Open Tinkerdesk", "Check for Updates…", "Quit Tinkerdesk"};
    struct Case {
        int recipes;
        bool previous;
    };
    for (const Case c : {Case{0, false}, Case{0, true}, Case{1, false}, Case{15, true}}) {
        SCOPED_TRACE(::testing::Message() << c.recipes << " recipes, previous " << c.previous);
        Fixture f;
        f.recipes = makeRecipes(c.recipes);
        f.previous = c.previous;
        std::vector<QString> expected = head;
        if (c.previous) expected.push_back("Restore Previous Clipboard");
        expected.insert(expected.end(), middle.begin(), middle.end());
        if (c.recipes > 0) {
            expected.push_back("---");
            expected.push_back("Run Recipe on Clipboard");
            // The menu lists at most twelve recipes. With 15, min(15, 12) ends the list at "Recipe
            // 12", and a thirteenth item would fail the comparison.
            for (int index = 0; index < std::min(c.recipes, 12); ++index)
                expected.push_back(QStringLiteral("  Recipe %1").arg(index + 1));
        }
        expected.insert(expected.end(), tail.begin(), tail.end());
        const std::unique_ptr<QMenu> menu = f.controller->makeMenu();
        EXPECT_EQ(Fixture::titles(*menu), expected);
        if (c.recipes > 0) {
            // The heading is a disabled plain QAction. The failed cast tells it from the items
            // that run something, which the loop below requires to be ActionMenuItem.
            QAction* heading = Fixture::item(*menu, "Run Recipe on Clipboard");
            EXPECT_FALSE(heading->isEnabled());
            EXPECT_EQ(dynamic_cast<ActionMenuItem*>(heading), nullptr);
        }
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || action->text() == "Run Recipe on Clipboard") continue;
            EXPECT_NE(dynamic_cast<ActionMenuItem*>(action), nullptr) << action->text().toStdString();
            EXPECT_TRUE(action->shortcut().isEmpty());
        }
    }
}

TEST(StatusItemMenu, EachItemRunsItsAction) {
    Fixture f;
    f.recipes = makeRecipes(2);
    f.previous = true;
    // Both optional groups are in the menu here, so each title can be found. "Recipe 2" is used
    // since an item that wrongly ran the first recipe would go unseen with "Recipe 1".
    const std::vector<std::pair<QString, std::string>> rows = {
        {"Detect & Replace Clipboard", "replace"}, {"Restore Previous Clipboard", "restore"},
        {"Quick Panel…", "panel"},                 {"Compact Overlay", "overlay"},
        {"  Recipe 2", "recipe Recipe 2"},         {"Open Tinkerdesk", "open"},
        {"Check for Updates…", "updates"},         {"Quit Tinkerdesk", "quit"},
    };
    for (const auto& [title, call] : rows) {
        SCOPED_TRACE(title.toStdString());
        const std::unique_ptr<QMenu> menu = f.controller->makeMenu();
        // Without this, the calls of earlier rows would still be in the list and the comparison
        // with a single entry would fail from the second row on.
        f.calls.clear();
        Fixture::item(*menu, title)->trigger();
        EXPECT_EQ(f.calls, std::vector<std::string>{call});
    }
}

TEST(StatusItemMenu, RecipeItemsKeepTheRecipeOfTheirMenu) {
    Fixture f;
    f.recipes = makeRecipes(1);
    f.recipes.push_back(makeRecipes(1).front());
    f.recipes.back().name = "Trim & Sort";
    // With no previous clipboard, the first three items are 0 to 2, the divider is 3, the heading
    // 4 and the recipes 5 and 6, so this is the second recipe. text() is read directly here, which
    // is why the "&" is doubled.
    EXPECT_EQ(f.controller->makeMenu()->actions().at(6)->text(), "  Trim && Sort");
    const std::unique_ptr<QMenu> menu = f.controller->makeMenu();
    // Renamed after the menu was built. The item must still run the recipe as it was then, so the
    // recorded name is the old one.
    f.recipes.front().name = "Renamed";
    Fixture::item(*menu, "  Recipe 1")->trigger();
    EXPECT_EQ(f.calls, std::vector<std::string>{"recipe Recipe 1"});
}

TEST(StatusItemMenu, UpdatesItemFollowsTheUpdaterWhenBuilt) {
    for (const bool canCheck : {true, false}) {
        Fixture f;
        f.canCheck = canCheck;
        // The item is in the menu in both cases and just its enabled state changes; if it were
        // left out, item would return null here.
        EXPECT_EQ(Fixture::item(*f.controller->makeMenu(), "Check for Updates…")->isEnabled(), canCheck);
    }
}

// The tray shows the icon on a panel of the desktop's colour, dark or light
// whatever the application's theme: the square of the symbol shows its edge
// on either, and the braces show on the square, with an update waiting as
// without one; the waiting update's mark shows on the square and on the
// panel.
TEST(StatusItemIcon, TheSquareAndItsBracesShowOnADarkPanelAsOnALightOne) {
    for (const bool updatePending : {false, true}) {
        const QIcon icon = StatusItemController::trayIcon(updatePending);
        for (const int side : {16, 22, 32}) {
            for (const QColor panel : {QColor(Qt::white), QColor(0xEF, 0xEF, 0xF0), QColor(0x2B, 0x2B, 0x2D),
                                       QColor(0x30, 0x30, 0x30), QColor(Qt::black)}) {
                SCOPED_TRACE(std::string(updatePending ? "update waiting, " : "") + std::to_string(side) + " px on " +
                             panel.name().toStdString());
                // An opaque format, so the icon is blended onto the panel and each pixel read back
                // is the colour a user would see. A new QImage holds undefined pixels, hence the
                // fill before painting.
                QImage shown(side, side, QImage::Format_RGB32);
                shown.fill(panel);
                {
                    QPainter painter(&shown);
                    painter.drawPixmap(0, 0, icon.pixmap(QSize(side, side)));
                }
                // The strongest pixel of a band at the middle of each edge, as
                // deep as the rim and a little of the square, against the panel.
                const auto edge = [&](QRect band) {
                    // Two equal colours have a contrast ratio of 1, the lowest there is, so the
                    // search starts there.
                    double best = 1;
                    // QRect's bottom() and right() are the last row and column inside it, so the
                    // loops include them.
                    for (int y = band.top(); y <= band.bottom(); ++y)
                        for (int x = band.left(); x <= band.right(); ++x)
                            best = std::max(best, testing::contrastRatio(shown.pixelColor(x, y), panel));
                    return best;
                };
                const int middle = side / 2;
                // Gives 3 pixels at sizes 16 and 22 and 5 at 32. At 16 the top band is then
                // columns 7 to 9 and rows 0 to 2, and the bottom band rows 13 to 15.
                const int depth = side / 8 + 1;
                EXPECT_GE(edge(QRect(middle - 1, 0, 3, depth)), 3.0) << "top";
                EXPECT_GE(edge(QRect(middle - 1, side - depth, 3, depth)), 3.0) << "bottom";
                EXPECT_GE(edge(QRect(0, middle - 1, depth, 3)), 3.0) << "left";
                EXPECT_GE(edge(QRect(side - depth, middle - 1, depth, 3)), 3.0) << "right";
                // Inside the rim, the square's fill; the braces on it at 3:1.
                const QColor fill = shown.pixelColor(middle, side / 5);
                double braces = 1;
                // Searches the left half of the square, at size 16 columns 2 to 7 and rows 4 to
                // 11, and keeps the pixel that differs most from the fill.
                for (int y = side / 4; y < side - side / 4; ++y)
                    for (int x = side / 6; x < side / 2; ++x)
                        braces = std::max(braces, testing::contrastRatio(shown.pixelColor(x, y), fill));
                EXPECT_GE(braces, 3.0);
                // The edge bands have met 3:1 by their strongest pixel, which the rim alone could
                // supply. This lower bound on the fill itself is what rules out a square that lets
                // the panel show through.
                EXPECT_GE(testing::contrastRatio(fill, panel), 1.5) << "the square is filled, not an outline alone";
                if (!updatePending) continue;
                // The mark's middle stands out from the square it sits on, and
                // the mark, its edge or its middle, from the panel.
                const QRect mark = StatusItemController::updateMarkRect(side).toAlignedRect();
                EXPECT_GE(testing::contrastRatio(shown.pixelColor(mark.center()), fill), 3.0)
                    << "the mark on the square";
                // edge takes any rectangle, so here it searches the whole mark. toAlignedRect has
                // rounded that rectangle outwards, so pixels the mark covers in part are included.
                EXPECT_GE(edge(mark), 3.0) << "the mark on the panel";
            }
        }
    }
}

// A held-back update heads the menu, with a divider under it, even while
// no new check may start, and dots the icon for as long as it waits.
TEST(StatusItemMenu, AWaitingUpdateHeadsTheMenuAndDotsTheIcon) {
    Fixture f;
    f.canCheck = false;
    f.controller->update();
    const QSize size(22, 22);
    // QIcon has no equality operator, so icons are compared as images drawn at one size.
    const QImage plain = StatusItemController::trayIcon(false).pixmap(size).toImage();
    EXPECT_EQ(f.tray->icon().pixmap(size).toImage(), plain);
    EXPECT_EQ(Fixture::titles(*f.controller->makeMenu()).front(), "Detect & Replace Clipboard");

    f.updateTitle = QStringLiteral("Update Available (1.2.0)…");
    // Setting updateTitle is a plain assignment that the controller can't notice. This call makes
    // it ask for the title again and change the icon in the tray.
    f.controller->refreshUpdateBadge();
    const std::unique_ptr<QMenu> menu = f.controller->makeMenu();
    const std::vector<QString> titles = Fixture::titles(*menu);
    ASSERT_GE(titles.size(), 3u);
    EXPECT_EQ(titles[0], "Update Available (1.2.0)…");
    EXPECT_EQ(titles[1], "---");
    EXPECT_EQ(titles[2], "Detect & Replace Clipboard");
    QAction* update = menu->actions().front();
    EXPECT_TRUE(update->isEnabled());
    update->trigger();
    // The waiting update runs the same callback as Check for Updates…, and does so here while
    // canCheck is false.
    EXPECT_EQ(f.calls, std::vector<std::string>{"updates"});
    const QImage badged = f.tray->icon().pixmap(size).toImage();
    EXPECT_NE(badged, plain);
    EXPECT_EQ(badged, StatusItemController::trayIcon(true).pixmap(size).toImage());

    f.updateTitle.reset();
    // The mark has to go as well as come: with the title empty again, the tray is back to the
    // plain icon.
    f.controller->refreshUpdateBadge();
    EXPECT_EQ(f.tray->icon().pixmap(size).toImage(), plain);
}

TEST(StatusItemClicks, AltOrMiddleReplacesAndAPlainClickPopsTheMenuUp) {
    struct Case {
        TraySeam::Click click;
        Qt::KeyboardModifiers modifiers;
        bool replaces;
        int popUps;
    };
    // Alt together with Shift replaces just as Alt alone does, so the modifiers are tested for the
    // Alt bit and not for being equal to it.
    const Case cases[] = {
        {TraySeam::Click::primary, {}, false, 1},
        {TraySeam::Click::primary, Qt::AltModifier, true, 0},
        {TraySeam::Click::primary, Qt::AltModifier | Qt::ShiftModifier, true, 0},
        {TraySeam::Click::middle, {}, true, 0},
        // The tray opens its context menu itself.
        {TraySeam::Click::context, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.click));
        Fixture f;
        f.recipes = makeRecipes(1);
        f.controller->update();
        f.tray->click(c.click, c.modifiers);
        // Checked together with the pop-up count, so a click that replaces the clipboard may not
        // open the menu as well, and a plain click may not replace anything.
        EXPECT_EQ(f.calls, c.replaces ? std::vector<std::string>{"replace"} : std::vector<std::string>{});
        EXPECT_EQ(f.tray->popUpCount(), c.popUps);
    }
}

TEST(StatusItemClicks, TheTrayMenuIsMadeAnewEachTimeItShows) {
    Fixture f;
    f.controller->update();
    // The tray is given the controller's own trayMenu, so the checks below read the very menu that
    // a click fills.
    ASSERT_EQ(f.tray->menu(), f.controller->trayMenu());
    f.tray->click(TraySeam::Click::primary);
    EXPECT_EQ(Fixture::item(*f.tray->menu(), "Restore Previous Clipboard"), nullptr);
    // The state changes without a call to the controller. The next click has to refill the menu by
    // itself for the new items to appear.
    f.previous = true;
    f.recipes = makeRecipes(3);
    f.tray->click(TraySeam::Click::context);
    EXPECT_NE(Fixture::item(*f.tray->menu(), "Restore Previous Clipboard"), nullptr);
    EXPECT_NE(Fixture::item(*f.tray->menu(), "  Recipe 3"), nullptr);
    // A fresh menu gives the right number of items. If the items of the first click were still
    // there beside the new ones, the tray's menu would have more.
    EXPECT_EQ(f.tray->menu()->actions().size(), f.controller->makeMenu()->actions().size());
}

// A tray host that reads the menu over D-Bus gets the protocol's marks for
// Qt's exporter to pass on; the menu popped up here keeps Qt's own.
TEST(StatusItemClicks, TheTrayHostsMenuCarriesItsOwnMarks) {
    for (const bool exported : {false, true}) {
        SCOPED_TRACE(exported ? "exported" : "the X11 tray");
        Fixture f;
        f.tray->setExportsMenu(exported);
        // The name holds both characters that need care: "&" marks an access key for Qt, and "_"
        // does so in the D-Bus menu protocol, where two of them show one.
        f.recipes.emplace_back(UUID::random(), "tidy_up & sort",
                               std::vector<PipelineStep>{PipelineStep(UUID::random(), TransformID::base64Encode)},
                               Recipe::Clock::time_point{});
        f.controller->update();
        // Reads text() without shown, since the marks are what is tested. Dividers are left out,
        // so the heading is 3 and the recipe 4.
        const auto texts = [&] {
            std::vector<QString> texts;
            for (const QAction* action : f.tray->menu()->actions())
                if (!action->isSeparator()) texts.push_back(action->text());
            return texts;
        };
        f.tray->click(TraySeam::Click::context);
        const std::vector<QString> forHost = texts();
        ASSERT_GE(forHost.size(), 5u);
        // For an exporting tray the title starts with "&" as its access key mark and the later "&"
        // stays single. For the other tray "&&" is Qt's way to show one, and no letter is marked.
        EXPECT_EQ(forHost[0], exported ? QStringLiteral("&Detect & Replace Clipboard") : QStringLiteral("Detect && Replace Clipboard"));
        EXPECT_EQ(forHost[4], exported ? QStringLiteral("  &tidy__up & sort") : QStringLiteral("  tidy_up && sort"));
        // The context click has just left the host's marks on the menu. Popping it up must put
        // Qt's own back, so the texts have to be set at each showing and not once.
        f.tray->click(TraySeam::Click::primary);
        const std::vector<QString> poppedUp = texts();
        ASSERT_GE(poppedUp.size(), 5u);
        EXPECT_EQ(poppedUp[0], QStringLiteral("Detect && Replace Clipboard"));
        EXPECT_EQ(poppedUp[4], QStringLiteral("  tidy_up && sort"));
    }
}

TEST(StatusItemUpdate, FollowsTheSettingAndTheTray) {
    struct Case {
        // Empty means the key is never written, which differs from a stored false: a missing
        // setting counts as on.
        std::optional<QVariant> setting;
        bool available;
        bool shown;
        bool reason;
    };
    // The item is hidden by a value that reads as false, so text that is no Boolean leaves it on.
    // With the setting off and no tray, no reason is given, as the item was not asked for.
    const Case cases[] = {
        {std::nullopt, true, true, false},
        {QVariant(true), true, true, false},
        {QVariant(false), true, false, false},
        // Stored as text by the INI format.
        {QVariant(QStringLiteral("false")), true, false, false},
        {QVariant(QStringLiteral("not a Boolean")), true, true, false},
        {std::nullopt, false, false, true},
        {QVariant(false), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting->toString().toStdString() : std::string("missing"));
        Fixture f(c.available);
        if (c.setting) f.environment.defaults->setValue(StatusItemText::settingKey, *c.setting);
        // Attached before the first update, or the signal of the first showing would be missed.
        QSignalSpy shownChanged(f.controller.get(), &StatusItemController::shownChanged);
        f.controller->update();
        // The second call finds nothing to change, so the tray must not be shown again and the
        // signal must not be sent twice: both counts below stay at 1.
        f.controller->update();
        EXPECT_EQ(f.controller->isShown(), c.shown);
        EXPECT_EQ(f.tray->showCount(), c.shown ? 1 : 0);
        EXPECT_EQ(shownChanged.count(), c.shown ? 1 : 0);
        EXPECT_EQ(f.controller->unavailableReason(), c.reason ? StatusItemText::noTray : QString());
        if (c.shown) {
            EXPECT_EQ(f.tray->toolTip(), StatusItemText::toolTip);
            EXPECT_FALSE(f.tray->icon().isNull());
        }
    }
}

TEST(StatusItemUpdate, TurningTheSettingOffAndOnHidesAndShowsAgain) {
    Fixture f;
    QSignalSpy shownChanged(f.controller.get(), &StatusItemController::shownChanged);
    f.controller->update();
    f.environment.defaults->setValue(StatusItemText::settingKey, false);
    f.controller->update();
    EXPECT_FALSE(f.controller->isShown());
    f.environment.defaults->setValue(StatusItemText::settingKey, true);
    f.controller->update();
    EXPECT_TRUE(f.controller->isShown());
    // One signal for each change: shown, hidden, shown again. The check stops the test if there
    // are fewer, before at(1) reads the second one, whose argument is the new state, false.
    ASSERT_EQ(shownChanged.count(), 3);
    EXPECT_EQ(shownChanged.at(1).at(0).toBool(), false);
}

TEST(StatusItemMenu, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    Fixture f;
    // The state is chosen to put many looks into one picture: recipes under their heading, an "&"
    // in a name, the Restore item and, with canCheck false, a disabled item.
    f.recipes = makeRecipes(3);
    f.recipes[1].name = "Trim & Sort";
    f.previous = true;
    f.canCheck = false;
    const std::unique_ptr<QMenu> menu = f.controller->makeMenu();
    // The menu is never popped up, so it has no size from being shown and is asked for the one it
    // would like.
    const QSize size = menu->sizeHint();
    ASSERT_TRUE(vantrell::VantrellSnapshot::renderBoth(menu.get(), size, QStringLiteral("tray-menu"), folder));
    // Loading the picture back shows that the dark one was written under the expected name and can
    // be read as an image; a missing or broken file gives a null QImage.
    EXPECT_FALSE(QImage(folder + QStringLiteral("/tray-menu-dark.png")).isNull());
}

}  // namespace
}  // namespace tinkerdesk
