#pragma once
// The settings store seen as the archive's domain, and an archive applied
// back to it. Qt Core and the kit only (no widgets), so that the import can
// be exercised anywhere, the fuzz build included.
//
// The store's INI file keeps no types: a stored Boolean reads back as the
// text "true", a number as its digits. A key's type therefore comes from the
// default registered for it where there is one, else from what the text
// looks like.

#include <QKeyCombination>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <filesystem>
#include <optional>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Search/SidebarLayout.h"
#include "TinkerdeskKit/Transforms/Recipe.h"
#include "TinkerdeskKit/Transforms/SettingsArchive.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk::SettingsDomain {

// The typed value of a stored setting. registered is the default registered
// for the key (invalid when none): its type wins when the stored text reads
// as that type. Otherwise: "true"/"false" are Booleans, whole numbers that
// fit in 64 bits integers, other finite decimals doubles, anything else text;
// lists of texts and byte arrays keep their kinds; everything else is of no
// kind the archive knows.
DefaultsValue typedValue(const QVariant& stored, const QVariant& registered);

// The value to hand the store for an archive's setting.
QVariant storedValue(const SettingValue& value);

// Every stored key with its typed value (launch arguments and registered
// defaults are not stored, so they do not count).
DefaultsDomain read(const vantrell::VantrellDefaults& store);

// Where an imported archive lands besides the settings store: the global
// shortcuts, the sidebar layout and the saved recipes. The application's
// target is the shared model and the shortcut registry; the fuzz build has
// its own.
class ImportTarget {
public:
    virtual ~ImportTarget() = default;
    virtual vantrell::VantrellDefaults& store() = 0;
    // Through the shortcut registry, so the shortcut is bound at once;
    // nothing removes it.
    virtual void setShortcut(const QString& name, const std::optional<QKeyCombination>& combination) = 0;
    virtual void setLayout(SidebarLayout layout) = 0;  // and save it
    virtual std::vector<Recipe> recipes() const = 0;
    virtual void setRecipes(std::vector<Recipe> recipes) = 0;  // and save them
};

// The names of the three global shortcuts, in the order they are applied.
const QStringList& globalShortcutNames();

// The import once the archive has been read: cannot fail as a whole; an
// entry that does not apply is skipped on its own.
//  - every setting goes to the store, except the shortcut keys (under
//    ShortcutStoredForm::settingsKeyPrefix) and the sidebar layout;
//  - each named shortcut: text in the stored form sets it, false removes
//    it, anything else (other text, true, no entry) leaves it;
//  - a layout that decodes replaces the current one;
//  - recipes, when the archive has any, are merged into the saved ones.
void apply(const SettingsArchive& archive, ImportTarget& target);

// Removes every stored key that could travel in an archive, and the keys
// that are kept out of archives only so a file cannot change them (the
// scripts folder, clipboard detection, …), except the shortcut keys, which
// the registry resets itself. Window frames, history, session state and the
// toolkit's own keys stay.
void resetPortable(vantrell::VantrellDefaults& store);

// Whether reset removes the key (see resetPortable).
bool isResettable(const QString& key);

// The archive in a file: regular files only, refused above the archive's
// limit before anything is decoded (at most one byte more is read, so a
// device or a growing file cannot hold the window).
Expected<SettingsArchive, SettingsArchive::ImportError> readArchive(const std::filesystem::path& path);

}  // namespace tinkerdesk::SettingsDomain
