#pragma once
// A settings store and a support folder of a test's own, so that models made
// in one test never see another test's settings or files. A test that wants
// only the store, or a model it holds without the class (makeOwnedModel()),
// includes this; one that needs the model's class includes
// AppModelTestSupport.h, which brings the model's header.

#include <QSettings>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Core/UserScriptService.h"
#include "Tinkerdesk/Core/SettingsStore.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
class AppModel;
}

namespace tinkerdesk::testing {

// A model's script load installs the samples in its support folder, and its
// recipe book writes its file there, each on a queue of its own: a test's
// support folder goes only once both have ended, or a queue writes into a
// folder made anew, left behind.
inline void waitForSupportFolderWrites() {
    UserScriptService::waitForScriptLoads();
    RecipeBook::waitForRecipeWrites();
}

struct ModelEnvironment {
    ~ModelEnvironment() { waitForSupportFolderWrites(); }

    QTemporaryDir dir;
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));

    std::filesystem::path supportFolder() const { return std::filesystem::path(dir.filePath(QStringLiteral("support")).toStdString()); }
    AppModelEnvironment environment() const { return {defaults.get(), supportFolder()}; }
    // A template only so that the model's class is needed where one is made.
    template <class Model = AppModel>
    std::unique_ptr<Model> makeModel() const {
        return std::make_unique<Model>(environment());
    }
    // The same for a test that does not see the model's class.
    OwnedAppModel makeOwnedModel() const { return makeAppModel(environment()); }
};

}  // namespace tinkerdesk::testing
