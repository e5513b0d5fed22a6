// The model's services of Core/: what a screen handed one of them sees must
// be what the model it came from shows and announces.

#include <gtest/gtest.h>

#include <QObject>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../AppModelTestSupport.h"
#include "Tinkerdesk/CommandBar/CommandBarRun.h"
#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Core/SettingsStore.h"
#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/Core/UserScriptService.h"

namespace tinkerdesk {
namespace {

using testing::ModelEnvironment;

// A change made through a service is announced by the model too, the
// field's own signal first and changed() after it, as when the model's
// setter is used; and the model reads what the service holds.
TEST(ModelServices, AChangeThroughAServiceIsTheModelsChange) {
    struct Case {
        const char* name;
        const char* signal;  // the model's own signal for the field
        std::function<void(AppModel&)> changeThroughService;
        std::function<bool(const AppModel&)> modelShowsIt;
    };
    const std::vector<Case> cases = {
        {"layout", "layoutChanged",
         [](AppModel& model) {
             SidebarLayout layout = model.sidebarLayout().layout();
             layout.togglePin(Tool::regex);
             model.sidebarLayout().setLayout(std::move(layout));
         },
         [](const AppModel& model) { return model.layout().isPinned(Tool::regex); }},
        {"use count", "layoutChanged", [](AppModel& model) { model.sidebarLayout().recordToolUse(Tool::hash); },
         [](const AppModel& model) { return model.layout().usage.count(Tool::hash) == 1; }},
        {"recipes", "recipesChanged",
         [](AppModel& model) { model.recipeBook().setRecipes({Recipe(UUID::random(), "Only one", {}, Recipe::Clock::now())}); },
         [](const AppModel& model) {
             return model.recipes().size() == 1 && model.recipe(QStringLiteral("only ONE")) != nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelEnvironment env;
        auto model = env.makeModel();
        std::vector<std::string> order;
        QObject::connect(model.get(), &AppModel::layoutChanged, [&] { order.push_back("layoutChanged"); });
        QObject::connect(model.get(), &AppModel::recipesChanged, [&] { order.push_back("recipesChanged"); });
        QObject::connect(model.get(), &AppModel::changed, [&] { order.push_back("changed"); });
        c.changeThroughService(*model);
        EXPECT_EQ(order, (std::vector<std::string>{c.signal, "changed"}));
        EXPECT_TRUE(c.modelShowsIt(*model));
    }
}

// The model's saving and its scripts are its services': the same files and
// folders, the same outcome signals.
TEST(ModelServices, TheModelsFilesAreItsServices) {
    ModelEnvironment env;
    auto model = env.makeModel();
    EXPECT_EQ(&model->defaults(), env.defaults.get());
    EXPECT_EQ(&model->settings().defaults(), env.defaults.get());
    EXPECT_EQ(model->settings().supportFolder(), env.supportFolder());
    EXPECT_EQ(model->recipeBook().recipesLocation(), model->recipesLocation());
    EXPECT_EQ(model->userScripts().scriptsFolder(), env.supportFolder() / "scripts");

    QSignalSpy saved(model.get(), &AppModel::recipesSaved);
    model->recipeBook().saveRecipes();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 5000);
    EXPECT_TRUE(model->recipesLoadedFromFile());
}

// A layout store over a settings store keeps the layout there, where the
// next store (and the next model) reads it.
TEST(SidebarLayoutStore, AssignmentsAreStoredWhereTheNextStoreReadsThem) {
    ModelEnvironment env;
    SidebarLayoutStore store(*env.defaults);
    QSignalSpy changes(&store, &SidebarLayoutStore::layoutChanged);
    SidebarLayout layout = store.layout();
    layout.hidden.insert(Tool::lorem);
    store.setLayout(std::move(layout));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(SidebarLayoutStore(*env.defaults).layout().hidden.count(Tool::lorem), 1u);
    EXPECT_EQ(env.makeModel()->layout().hidden.count(Tool::lorem), 1u);
}

// A load lands in the receiver on the GUI thread, unless the object it was
// made for went first.
TEST(UserScriptService, ALoadReachesItsReceiverOnlyWhileItsGuardLives) {
    for (const bool guardGoes : {false, true}) {
        SCOPED_TRACE(guardGoes ? "guard gone" : "guard alive");
        ModelEnvironment env;
        const SettingsStore store(env.environment());
        auto guard = std::make_unique<QObject>();
        std::optional<std::vector<UserScript>> received;
        UserScriptService scripts(store, *guard, [&](std::vector<UserScript> loaded) { received = std::move(loaded); });
        scripts.reloadScripts();
        UserScriptService::waitForScriptLoads();
        if (guardGoes) guard.reset();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(received.has_value(), !guardGoes);
        // The default folder is given its sample scripts first.
        if (received) {
            EXPECT_FALSE(received->empty());
        }
    }
}

// The command bar's window actions go through the navigator it is handed.
TEST(ToolNavigator, TheCommandBarsActionsAskTheNavigator) {
    struct Recorder final : ToolNavigator {
        std::vector<std::string> calls;
        void navigate(Tool tool) override { calls.push_back("navigate " + std::string(rawValue(tool))); }
        void navigateHome() override { calls.push_back("home"); }
        void bringMainWindowToFront() override { calls.push_back("front"); }
        void openNewMainWindow() override { calls.push_back("new window"); }
        void open(Tool tool, const QString& input, bool detect) override {
            calls.push_back("open " + std::string(rawValue(tool)) + " " + input.toStdString() +
                            (detect ? " detecting" : ""));
        }
        void detectAndOpen(const QString&, std::function<void()>) override { calls.push_back("detect"); }
    } navigator;
    const CommandBarWindowActions actions = CommandBarWindowActions::standard(navigator, {}, {});
    actions.openMainWindow();
    actions.navigateHome();
    actions.openWithInput(Tool::base64, QStringLiteral("aGk="));
    EXPECT_EQ(navigator.calls, (std::vector<std::string>{"new window", "home", "open base64 aGk= detecting"}));
}

// The model opens a new main window only once the window shell said how.
TEST(ToolNavigator, TheModelOpensANewWindowThroughTheShellsAction) {
    ModelEnvironment env;
    auto model = env.makeModel();
    ToolNavigator& navigator = model->navigator();
    navigator.openNewMainWindow();  // nothing set yet: nothing happens
    int opened = 0;
    model->setOpenMainWindow([&] { ++opened; });
    navigator.openNewMainWindow();
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace tinkerdesk
