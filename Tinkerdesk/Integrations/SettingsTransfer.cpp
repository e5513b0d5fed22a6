/*
 * Moves settings, shortcuts, layout and recipes between the running program and one archive file,
 * and puts settings back to their defaults. exportSettings and importSettings only ask for a path;
 * exportTo and importFrom do the work and return false once an alert was shown. An import goes
 * through EnvironmentTarget, which hands the parts of the archive to their owners: the store, the
 * shortcut registry, the sidebar layout and the recipe book. Import and reset both end by applying
 * the theme and then updating the tray item, so these follow the values just written.
 */
#include "Tinkerdesk/Integrations/SettingsTransfer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <chrono>
#include <string>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "Tinkerdesk/Foundation/DefaultSettings.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Integrations/GlobalShortcuts.h"
#include "Tinkerdesk/Integrations/StatusItemController.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {

namespace {

QString qstring(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void showAlert(std::string_view message, const QString& description) {
    EditorFileCommands::presentPanel({qstring(message), description});
}

// The archive lands in the environment's store, model and registry.
class EnvironmentTarget final : public SettingsDomain::ImportTarget {
public:
    explicit EnvironmentTarget(const SettingsTransferEnvironment& environment) : environment_(environment) {}

    vantrell::VantrellDefaults& store() override { return *environment_.store; }
    void setShortcut(const QString& name, const std::optional<QKeyCombination>& combination) override {
        environment_.shortcuts->setShortcut(name, combination);
    }
    void setLayout(SidebarLayout layout) override { sidebarLayoutOf(*environment_.model).setLayout(std::move(layout)); }
    std::vector<Recipe> recipes() const override { return recipeBookOf(*environment_.model).recipes(); }
    // The book takes the list first: saveRecipes is given no list, so it can only save what the
    // book then holds.
    void setRecipes(std::vector<Recipe> recipes) override {
        RecipeBook& book = recipeBookOf(*environment_.model);
        book.setRecipes(std::move(recipes));
        book.saveRecipes();
    }

private:
    // Borrowed, not copied: the target must not outlive the environment. importFrom keeps it on
    // the stack for one import.
    const SettingsTransferEnvironment& environment_;
};

}  // namespace

SettingsTransfer& SettingsTransfer::shared() {
    // Built on the first call and kept from then on. No window function is set, so the panels
    // belong to the front window, and the tray controller is fetched only when updateStatusItem
    // runs, not while this is being built.
    static SettingsTransfer transfer([] {
        SettingsTransferEnvironment environment;
        environment.model = &sharedAppModel();
        environment.store = &vantrell::VantrellDefaults::standard();
        environment.themes = &vantrell::VantrellThemeStore::shared();
        environment.shortcuts = &GlobalShortcuts::shared();
        environment.updateStatusItem = [] { StatusItemController::shared().update(); };
        return environment;
    }());
    return transfer;
}

// The environment's four pointers are borrowed and used without a null check, so whoever builds a
// transfer sets them and keeps the objects alive; the two functions may be left empty.
SettingsTransfer::SettingsTransfer(SettingsTransferEnvironment environment) : environment_(std::move(environment)) {}

QWidget* SettingsTransfer::window() const {
    if (environment_.window) return environment_.window();
    return EditorFileCommands::frontWindow();
}

void SettingsTransfer::exportSettings() {
    EditorFileCommands::panels().chooseSaveLocation(window(), qstring(SettingsArchive::offeredFileName),
                                                    SettingsTransferText::fileTypeFilter,
                                                    [this](const QString& path) { exportTo(path); });
}

bool SettingsTransfer::exportTo(const QString& path) {
    QString version = QCoreApplication::applicationVersion();
    const QByteArray versionBytes = version.toUtf8();
    const SettingsArchive archive = SettingsArchive::make(
        SettingsDomain::read(*environment_.store), recipeBookOf(*environment_.model).recipes(),
        std::string(versionBytes.constData(), static_cast<std::size_t>(versionBytes.size())),
        SettingsArchive::Clock::now());
    // Encoding comes before the file is opened, so a failure here leaves the disk untouched.
    const Expected<std::string, SettingsArchive::EncodingError> text = archive.encoded();
    if (!text) {
        showAlert(SettingsArchive::exportFailedMessage, qstring(text.error().message));
        return false;
    }
    // Written beside the destination and moved over it, so a failure leaves
    // whatever was there before.
    QSaveFile file(path);
    // The order matters: commit runs only after a complete write, so a short write, say 100 of 300
    // bytes on a full disk, never replaces the old file.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text->data(), static_cast<qint64>(text->size())) != static_cast<qint64>(text->size()) ||
        !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        showAlert(SettingsArchive::exportFailedMessage, reason);
        return false;
    }
    return true;
}

void SettingsTransfer::importSettings() {
    EditorFileCommands::panels().chooseFiles(window(), false, {SettingsTransferText::fileTypeFilter},
                                             SettingsTransferText::importPrompt, QString(),
                                             [this](const QStringList& paths) {
                                                 if (!paths.isEmpty()) importFrom(paths.front());
                                             });
}

bool SettingsTransfer::importFrom(const QString& path) {
    const QByteArray encodedPath = QFile::encodeName(path);
    Expected<SettingsArchive, SettingsArchive::ImportError> archive =
        SettingsDomain::readArchive(std::filesystem::path(encodedPath.toStdString()));
    // A refused file ends here, before anything was changed. Past this point the import returns
    // true, as apply skips entries that do not fit instead of failing.
    if (!archive) {
        showAlert(SettingsArchive::importFailedMessage, qstring(archive.error().message));
        return false;
    }
    EnvironmentTarget target(environment_);
    SettingsDomain::apply(*archive, target);
    // An archive from an older version may still carry the appearance under
    // its first key: it wins over the theme store's, as the file is newer.
    migrateLegacyAppearance(true, *environment_.store, *environment_.themes);
    environment_.themes->apply();
    if (environment_.updateStatusItem) environment_.updateStatusItem();
    return true;
}

void SettingsTransfer::resetAllSettings() {
    // The store is cleared first, so nothing the later steps write is removed again. The shortcut
    // keys are left alone by this call, which is why the loop below goes through the registry.
    SettingsDomain::resetPortable(*environment_.store);
    for (const QString& name : globalShortcutNames()) environment_.shortcuts->resetToDefault(name);
    sidebarLayoutOf(*environment_.model).setLayout(SidebarLayout::defaultLayout());
    environment_.themes->setThemeID(vantrell::VantrellTheme::defaultID);
    environment_.themes->setMode(vantrell::VantrellAppearanceMode::system);
    environment_.themes->apply();
    if (environment_.updateStatusItem) environment_.updateStatusItem();
}

}  // namespace tinkerdesk
