// A settings file imported into a store kept in memory and a plain model:
// whatever the bytes, the import either refuses them or applies them without
// crashing, writes only keys that may travel (never a shortcut key nor the
// layout key), hands the registry only the three shortcut names, and leaves
// the recipes with distinct ids.

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string_view>

#include "Tinkerdesk/Integrations/SettingsDomain.h"
#include "Tinkerdesk/Integrations/ShortcutStoredForm.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;

// A settings format that reads nothing and writes nowhere.
bool readNothing(QIODevice&, QSettings::SettingsMap&) { return true; }
bool writeNowhere(QIODevice&, const QSettings::SettingsMap&) { return true; }

class MemoryTarget final : public SettingsDomain::ImportTarget {
public:
    explicit MemoryTarget(vantrell::VantrellDefaults& store) : store_(store) {}

    vantrell::VantrellDefaults& store() override { return store_; }
    void setShortcut(const QString& name, const std::optional<QKeyCombination>&) override {
        if (!SettingsDomain::globalShortcutNames().contains(name)) std::abort();
    }
    void setLayout(SidebarLayout layout) override { layout_ = std::move(layout); }
    std::vector<Recipe> recipes() const override { return recipes_; }
    void setRecipes(std::vector<Recipe> recipes) override { recipes_ = std::move(recipes); }

    std::vector<Recipe> recipes_;
    SidebarLayout layout_;

private:
    vantrell::VantrellDefaults& store_;
};

QSettings::Format memoryFormat() {
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("memory"), readNothing, writeNowhere);
    return format;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_settings_import";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Expected<SettingsArchive, SettingsArchive::ImportError> archive = SettingsArchive::decode(bytes);
    if (!archive) return 0;

    vantrell::VantrellDefaults store(std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.memory")), memoryFormat()));
    store.setValue(QStringLiteral("NSWindow Frame main"), QStringLiteral("kept"));
    MemoryTarget target(store);
    target.recipes_ = Recipe::examples();
    SettingsDomain::apply(*archive, target);

    const QString layoutKey = QString::fromUtf8(SidebarLayout::defaultsKey);
    for (const QString& key : store.storedKeys()) {
        if (key == QLatin1String("NSWindow Frame main")) continue;
        if (key.startsWith(ShortcutStoredForm::settingsKeyPrefix) || key == layoutKey) std::abort();
        if (!SettingsArchive::isPortable(key.toStdString())) std::abort();
        // What was written reads back with a kind the archive knows.
        if (SettingsDomain::typedValue(store.storedValue(key), QVariant()).value.index() == 0) std::abort();
    }
    std::set<UUID> ids;
    for (const Recipe& recipe : target.recipes_)
        if (!ids.insert(recipe.id).second) std::abort();
    return 0;
}
