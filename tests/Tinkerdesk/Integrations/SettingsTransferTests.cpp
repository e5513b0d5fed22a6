// Settings export, import and reset against a store, a model and a support
// folder of the test's own; every round trip is checked by reading the
// settings file again with a fresh QSettings, as the next launch would.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <map>
#include <set>
#include <memory>
#include <vector>

#include <sys/stat.h>

#include "../ModelTestSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "../Editor/EditorFileTestPanels.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/Integrations/GlobalShortcuts.h"
#include "Tinkerdesk/Integrations/SettingsDomain.h"
#include "Tinkerdesk/Integrations/SettingsTransfer.h"
#include "Tinkerdesk/Integrations/ShortcutBackend.h"
#include "Tinkerdesk/Integrations/ShortcutStoredForm.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {
namespace {

using testing::ModelEnvironment;
using testing::TestPanels;

const QString& shortcutPrefix = ShortcutStoredForm::settingsKeyPrefix;
const QKeyCombination ctrlAltK(Qt::ControlModifier | Qt::AltModifier, Qt::Key_K);
// Encoded while the program starts and dereferenced unchecked, so the combination must be one that
// has a stored form.
const QString ctrlAltKJSON = *ShortcutStoredForm::encode(ctrlAltK);

std::string utf8(const QString& text) { return text.toStdString(); }

// The id can be passed in to make twins, recipes with the same id but different names, which the
// import test needs. The creation time is fixed, so only the ids vary between runs.
Recipe recipe(std::string name, UUID id = UUID::random()) {
    return Recipe(id, std::move(name), {PipelineStep(UUID::random(), TransformID::jsonPretty)},
                  Recipe::Clock::time_point(std::chrono::seconds(1'700'000'000)));
}

// Uses the program's own serialiser, so a handmade archive holds recipes in the form the import
// decodes.
std::string toJSONText(const Recipe& r) { return JSONTool::serialize(toJSON(r), false); }

// Keeps the order of the recipes, so comparing names also checks where an import puts them.
std::vector<std::string> names(const std::vector<Recipe>& recipes) {
    std::vector<std::string> result;
    for (const Recipe& r : recipes) result.push_back(r.name);
    return result;
}

// One installation: its settings file, model, theme store and shortcut
// registry (binding nothing), and how often the tray item was brought in line.
struct Installation {
    // The order of the members is the order of construction. The settings store in files comes
    // first because themes and shortcuts are built on it, and transfer comes last because
    // environment() hands it pointers to all of them. Those pointers and the captured this also
    // mean that an Installation must stay where it was built.
    ModelEnvironment files;
    OwnedAppModel model = files.makeOwnedModel();
    vantrell::VantrellThemeStore themes{*files.defaults};
    GlobalShortcuts shortcuts{nullptr, QStringLiteral("none"), *files.defaults};
    int statusUpdates = 0;
    SettingsTransfer transfer{environment()};

    // Lends plain pointers only; ownership stays with the Installation. It runs while the struct
    // is still being constructed, so it may use only members declared before transfer.
    SettingsTransferEnvironment environment() {
        SettingsTransferEnvironment e;
        e.model = model.get();
        e.store = files.defaults.get();
        e.themes = &themes;
        e.shortcuts = &shortcuts;
        // Counts the calls, so that tests can demand exactly one update for an import or a reset
        // and none for a refused file.
        e.updateStatusItem = [this] { ++statusUpdates; };
        e.window = [] { return nullptr; };
        return e;
    }

    vantrell::VantrellDefaults& store() { return *files.defaults; }
    // Must name the file that the store writes to, or reread would look at an empty one.
    QString settingsPath() const { return files.dir.filePath(QStringLiteral("settings.ini")); }
    QString path(const QString& name) const { return files.dir.filePath(name); }

    // The settings file as the next launch reads it.
    std::map<QString, QVariant> reread() {
        // QSettings may hold changes in memory, so they are written out before the file is opened
        // again. An INI file holds text, which is why callers compare numbers and Booleans through
        // toString, such as 250 as "250".
        store().sync();
        QSettings fresh(settingsPath(), QSettings::IniFormat);
        std::map<QString, QVariant> values;
        for (const QString& key : fresh.allKeys()) values[key] = fresh.value(key);
        return values;
    }
};

// Returns the path so that the call can stand inside importFrom. The QFile closes when the
// function ends, which puts the bytes on disk before the path is used.
QString writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A file with the archive header and the given defaults and recipes (JSON).
QByteArray archiveText(const QByteArray& defaults, const QByteArray& recipes = "[]", int version = 1) {
    // The arguments are pasted in as they are, so they must be valid JSON themselves. Each entry
    // of defaults is an object with a type and a value. The version can be raised to get a file
    // that the import refuses as too new.
    return R"({"format":"app.vantrell.tinkerdesk.settings","version":)" + QByteArray::number(version) +
           R"(,"appVersion":"1.0","exported":"2026-01-01T00:00:00Z","defaults":)" + defaults +
           R"(,"recipes":)" + recipes + "}";
}

// --- Typing the store's untyped values.

TEST(SettingsDomainTyping, TypesComeFromTheRegisteredDefaultElseFromTheText) {
    // A null variant stands for a key with nothing stored or without a registered default.
    const QVariant none;
    struct Case {
        const char* name;
        QVariant stored;
        QVariant registered;
        DefaultsValue expected;
    };
    // A value that already has a type keeps it. Text follows the registered default if it can:
    // "42" stays text beside the default "0", and "2" becomes 2.0 beside 1.5. Where the text does
    // not fit, its own look decides, so "1" beside a Boolean default becomes the integer 1 and
    // "abc" beside an integer stays text. A map or a missing value gives an empty result, and a
    // registered default does not fill in for what was never stored.
    const std::vector<Case> cases = {
        {"Boolean text", QStringLiteral("true"), none, {true}},
        {"false text", QStringLiteral("false"), none, {false}},
        {"Boolean by default", QStringLiteral("false"), QVariant(true), {false}},
        {"whole number", QStringLiteral("42"), none, {std::int64_t{42}}},
        {"negative number", QStringLiteral("-7"), none, {std::int64_t{-7}}},
        {"decimal", QStringLiteral("-3.5"), none, {-3.5}},
        {"exponent", QStringLiteral("1e3"), none, {1000.0}},
        {"digits kept as text by a text default", QStringLiteral("42"), QVariant(QStringLiteral("0")),
         {std::string("42")}},
        {"double default over a whole number", QStringLiteral("2"), QVariant(1.5), {2.0}},
        {"int default over a text that is none", QStringLiteral("abc"), QVariant(3), {std::string("abc")}},
        {"bool default over a number is not a Boolean", QStringLiteral("1"), QVariant(false), {std::int64_t{1}}},
        {"plain text", QStringLiteral("json"), none, {std::string("json")}},
        {"YES stays text", QStringLiteral("YES"), none, {std::string("YES")}},
        {"infinity stays text", QStringLiteral("inf"), none, {std::string("inf")}},
        {"empty text", QString(), none, {std::string()}},
        {"shortcut JSON", ctrlAltKJSON, none, {utf8(ctrlAltKJSON)}},
        {"typed Boolean", QVariant(true), none, {true}},
        {"typed integer", QVariant(qlonglong(5)), none, {std::int64_t{5}}},
        {"bytes", QVariant(QByteArray("{}")), none, {Bytes{'{', '}'}}},
        {"list of texts", QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")}), none,
         {DefaultsValue::List{{std::string("a")}, {std::string("b")}}}},
        {"a map has no kind", QVariant(QVariantMap{{QStringLiteral("a"), 1}}), none, {}},
        {"nothing stored", none, QVariant(true), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsDomain::typedValue(c.stored, c.registered), c.expected) << c.name;
}

TEST(SettingsDomainTyping, ResetCoversEveryTravellingKeyAndTheKeysKeptOutOfFiles) {
    // Some of these, such as scriptsFolderPath and clipboardDetection, are left out of an export
    // but are still cleared by a reset.
    for (const char* key : {"showMenuBarIcon", "defaultTool", "sidebarLayout.v1", "scriptsFolderPath",
                            "clipboardDetection", "clipboardAutoOpen", "historyEnabled", "restoreSession",
                            "jsonFormatter.confirmedHosts"})
        EXPECT_TRUE(SettingsDomain::isResettable(QString::fromLatin1(key))) << key;
    // Not being resettable here has two meanings. Shortcuts and theme go back to their defaults by
    // way of their own objects, as the reset test shows, while window frames, history and session
    // are meant to survive.
    for (const char* key : {"globalShortcut.quickPanel", "vantrell.theme", "vantrell.appearance",
                            "NSWindow Frame main", "mainSplitView", "history.entries", "session.tools",
                            "tinkerdesk.onboarding.done", "_private"})
        EXPECT_FALSE(SettingsDomain::isResettable(QString::fromLatin1(key))) << key;
}

// --- Export.

TEST(SettingsTransfer, ExportCarriesPortableTypedSettingsShortcutsAndRecipesOnly) {
    Installation home;
    home.store().setValue(QStringLiteral("showMenuBarIcon"), false);
    home.store().setValue(QStringLiteral("maxRows"), 250);
    home.store().setValue(QStringLiteral("defaultTool"), QStringLiteral("json"));
    home.shortcuts.setShortcut(QStringLiteral("quickPanel"), ctrlAltK);
    // Setting no shortcut is a choice of its own, unlike never having set one. It is exported as
    // false, so that the other side can switch its shortcut off too.
    home.shortcuts.setShortcut(QStringLiteral("compactOverlay"), std::nullopt);
    // These keys must stay behind. The value does not matter, only whether the key turns up in the
    // file.
    for (const char* key : {"vantrell.theme", "NSWindow Frame main", "history.last", "scriptsFolderPath",
                            "tinkerdesk.onboarding.seen", "clipboardDetection"})
        home.store().setValue(QString::fromLatin1(key), QStringLiteral("x"));
    SidebarLayout layout;
    layout.togglePin(Tool::json);
    sidebarLayoutOf(*home.model).setLayout(layout);
    recipeBookOf(*home.model).setRecipes({recipe("First"), recipe("Second")});

    // Has to exist before the export, as it answers the save dialog with chosenSaveFile and
    // collects the alerts.
    TestPanels panels;
    panels.chosenSaveFile = home.path(QStringLiteral("out.json"));
    home.transfer.exportSettings();
    EXPECT_EQ(panels.saveSuggestedName, QStringLiteral("Tinkerdesk Settings.json"));
    EXPECT_TRUE(panels.alerts.empty());

    QFile file(panels.chosenSaveFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Read back through the archive's own decoder, so the check is on typed values and not on the
    // layout of the text.
    const auto archive = SettingsArchive::decode(std::string_view(bytes.constData(), bytes.size()));
    ASSERT_TRUE(archive.has_value());
    std::map<std::string, SettingValue> expected = {
        {"showMenuBarIcon", {false}},
        {"maxRows", {std::int64_t{250}}},
        {"defaultTool", {std::string("json")}},
        {"globalShortcut.quickPanel", {utf8(ctrlAltKJSON)}},
        {"globalShortcut.compactOverlay", {false}},
        {"sidebarLayout.v1", {toBytes(encodeJSON(layout))}},
    };
    // The whole map is compared, so a key that leaks into the export fails as surely as one that
    // is lost. The instantReplace shortcut was never set here and is expected to be absent.
    EXPECT_EQ(archive->defaults, expected);
    EXPECT_EQ(names(archive->recipes), (std::vector<std::string>{"First", "Second"}));
}

TEST(SettingsTransfer, ExportCancelledOrFailingWritesNothing) {
    Installation home;
    TestPanels panels;
    // No file has been chosen in the panels, which counts as cancelling and must not raise an
    // alert.
    home.transfer.exportSettings();  // cancelled
    EXPECT_TRUE(panels.alerts.empty());

    // The parent folder does not exist, so the file cannot be created.
    const QString missingFolder = home.path(QStringLiteral("missing/out.json"));
    EXPECT_FALSE(home.transfer.exportTo(missingFolder));
    // Exactly one alert also confirms that the cancelled export before it added none.
    ASSERT_EQ(panels.alerts.size(), 1u);
    EXPECT_EQ(panels.alerts[0].text, QStringLiteral("Couldn't export the settings."));
    EXPECT_FALSE(panels.alerts[0].informativeText.isEmpty());
    EXPECT_FALSE(QFile::exists(missingFolder));
}

TEST(SettingsTransfer, ExportIntoAFolderThatCannotBeWrittenKeepsTheFileThere) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    Installation home;
    TestPanels panels;
    QDir(home.path(QString())).mkdir(QStringLiteral("locked"));
    // The file itself stays writable; only its folder is locked next. A writer that opened the
    // file in place would succeed and replace its text, so the refusal expected below shows that
    // the export needs to create something in the folder.
    const QString kept = writeBytes(home.path(QStringLiteral("locked/out.json")), "before");
    ::chmod(qPrintable(home.path(QStringLiteral("locked"))), 0555);
    // The folder's permissions are put back right after this call, before an assertion can end the
    // test early, so that the folder can still be cleaned up.
    EXPECT_FALSE(home.transfer.exportTo(kept));
    ::chmod(qPrintable(home.path(QStringLiteral("locked"))), 0755);
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("before"));
}

// --- Round trip.

TEST(SettingsTransfer, ExportedFileImportedElsewhereReadsBackTheSame) {
    Installation home;
    home.store().setValue(QStringLiteral("showMenuBarIcon"), false);
    home.store().setValue(QStringLiteral("fontSize"), 13.5);
    home.store().setValue(QStringLiteral("maxRows"), 250);
    home.store().setValue(QStringLiteral("recentTools"), QStringList{QStringLiteral("json"), QStringLiteral("yaml")});
    home.shortcuts.setShortcut(QStringLiteral("quickPanel"), ctrlAltK);
    home.shortcuts.setShortcut(QStringLiteral("compactOverlay"), std::nullopt);
    SidebarLayout layout;
    layout.togglePin(Tool::yaml);
    layout.setHidden(Tool::json, true);
    sidebarLayoutOf(*home.model).setLayout(layout);
    recipeBookOf(*home.model).setRecipes({recipe("Pretty")});
    ASSERT_TRUE(home.transfer.exportTo(home.path(QStringLiteral("out.json"))));

    // A second installation with its own folder and store, so whatever it ends up with came
    // through the file.
    Installation other;
    recipeBookOf(*other.model).setRecipes({recipe("Local")});
    // Gives the target a shortcut where the file says there is none, so the import has something
    // to switch off.
    other.shortcuts.setShortcut(QStringLiteral("compactOverlay"), ctrlAltK);
    TestPanels panels;
    panels.chosenFiles = {home.path(QStringLiteral("out.json"))};
    other.transfer.importSettings();
    // Recipes are written in the background. The fresh model at the end of the test reads their
    // file, so the writes must be finished by then.
    RecipeBook::waitForRecipeWrites();
    EXPECT_TRUE(panels.alerts.empty());

    std::map<QString, QVariant> values = other.reread();
    EXPECT_EQ(values[QStringLiteral("showMenuBarIcon")].toString(), QStringLiteral("false"));
    EXPECT_EQ(values[QStringLiteral("fontSize")].toString(), QStringLiteral("13.5"));
    EXPECT_EQ(values[QStringLiteral("maxRows")].toString(), QStringLiteral("250"));
    EXPECT_EQ(values[QStringLiteral("recentTools")].toStringList(),
              (QStringList{QStringLiteral("json"), QStringLiteral("yaml")}));
    // The three shortcuts show the three outcomes: one set by the file, one switched off by it,
    // and one that the file does not mention and that keeps its default.
    EXPECT_EQ(other.shortcuts.shortcut(QStringLiteral("quickPanel")), ctrlAltK);
    EXPECT_EQ(other.shortcuts.shortcut(QStringLiteral("compactOverlay")), std::nullopt);
    EXPECT_EQ(other.shortcuts.shortcut(QStringLiteral("instantReplace")),
              GlobalShortcuts::defaultShortcut(QStringLiteral("instantReplace")));
    // The shortcut must be in the settings file as well as in the registry's memory, or it would
    // be lost at the next launch.
    EXPECT_EQ(values[shortcutPrefix + QStringLiteral("quickPanel")].toString(), ctrlAltKJSON);
    EXPECT_EQ(sidebarLayoutOf(*other.model).layout(), layout);
    // The layout is checked in memory above and here as stored bytes, decoded again.
    const QByteArray storedLayout = values[QString::fromUtf8(SidebarLayout::defaultsKey)].toByteArray();
    EXPECT_EQ(decodeSidebarLayout(storedLayout.toStdString()).value(), layout);
    // Imported recipes are added behind the local ones and do not replace them.
    EXPECT_EQ(names(recipeBookOf(*other.model).recipes()), (std::vector<std::string>{"Local", "Pretty"}));
    // One update for the whole import, not one for each setting.
    EXPECT_EQ(other.statusUpdates, 1);

    // The recipes file holds them too: a model made afresh reads them.
    EXPECT_EQ(names(recipeBookOf(*other.files.makeOwnedModel()).recipes()), (std::vector<std::string>{"Local", "Pretty"}));
}

// The settings file is "never history": the files opened lately stay on
// this machine, out of an export and out of an import, even one written
// by a version that still exported them.
TEST(SettingsTransfer, RecentlyOpenedFilesNeitherLeaveNorArrive) {
    Installation home;
    EditorSettings editor(home.store());
    editor.noteRecentFile(QUrl::fromLocalFile(QStringLiteral("/etc/passwd")));
    editor.setFontSize(15);
    // Without this the later checks would prove nothing, since a list that was never stored could
    // not appear in the export anyway.
    ASSERT_TRUE(home.store().isStored(EditorSettings::recentFilesKey));
    const QString exported = home.path(QStringLiteral("out.json"));
    ASSERT_TRUE(home.transfer.exportTo(exported));
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains("recentFiles")) << bytes.toStdString();
    // Looks for the value as well as the key, in case the path travels under another name.
    EXPECT_FALSE(bytes.contains("passwd")) << bytes.toStdString();

    // Both lists of recent files sit next to an ordinary setting, so the test can tell skipped
    // entries from a file that was dropped whole.
    const QByteArray older = archiveText(R"({"editor.recentFiles":{"type":"string","value":"[\"/etc/shadow\"]"},
        "viewer.recentDocuments":{"type":"strings","value":["/root/.ssh/id_ed25519"]},
        "editor.wrap":{"type":"bool","value":true}})");
    struct Case {
        const char* what;
        QString path;
        std::map<QString, QString> arrives;
    };
    const Case cases[] = {
        {"this version's export", exported, {{EditorSettings::fontSizeKey, QStringLiteral("15")}}},
        {"an older version's export", writeBytes(home.path(QStringLiteral("older.json")), older),
         {{EditorSettings::wrapKey, QStringLiteral("true")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Installation other;
        ASSERT_TRUE(other.transfer.importFrom(c.path));
        std::map<QString, QVariant> values = other.reread();
        EXPECT_FALSE(values.contains(EditorSettings::recentFilesKey));
        EXPECT_FALSE(values.contains(QStringLiteral("viewer.recentDocuments")));
        // The setting that came along must have arrived, which shows that the archive really was
        // applied.
        for (const auto& [key, text] : c.arrives) EXPECT_EQ(values[key].toString(), text) << utf8(key);
    }
}

// --- Applying an archive.

TEST(SettingsTransfer, ImportAppliesShortcutsLayoutAndRecipesEntryByEntry) {
    Installation home;
    const UUID shared = UUID::random();
    // The middle recipe shares its id with one in the archive; the other two show that unrelated
    // recipes stay.
    recipeBookOf(*home.model).setRecipes({recipe("Kept"), recipe("Old twin", shared), recipe("Also kept")});
    SidebarLayout current;
    current.togglePin(Tool::json);
    sidebarLayoutOf(*home.model).setLayout(current);
    home.store().setValue(QStringLiteral("defaultTool"), QStringLiteral("yaml"));
    // Both shortcuts start with the same value, and the archive then ignores one and clears the
    // other, so neither outcome can be mistaken for the starting state.
    home.shortcuts.setShortcut(QStringLiteral("instantReplace"), ctrlAltK);
    home.shortcuts.setShortcut(QStringLiteral("compactOverlay"), ctrlAltK);

    // Two recipes in the archive share this id, which must not cost either of them.
    const UUID repeated = UUID::random();
    const std::string recipes = "[" + toJSONText(recipe("New twin", shared)) + "," +
                                toJSONText(recipe("Repeat A", repeated)) + "," +
                                toJSONText(recipe("Repeat B", repeated)) + "]";
    // Mixes good entries with ones that cannot be used: a shortcut that is not in the stored form,
    // a shortcut name that is not known and layout data that does not decode. Each is judged by
    // itself, so a bad one must not stop the rest.
    const QByteArray text = archiveText(
        R"({"globalShortcut.quickPanel":{"type":"string","value":"{\"carbonKeyCode\":11,\"carbonModifiers\":256}"},
            "globalShortcut.instantReplace":{"type":"string","value":"ctrl+alt+x"},
            "globalShortcut.compactOverlay":{"type":"bool","value":false},
            "globalShortcut.somethingElse":{"type":"bool","value":true},
            "sidebarLayout.v1":{"type":"data","value":"bm90IGpzb24="},
            "defaultTool":{"type":"string","value":"csv"}})",
        QByteArray::fromStdString(recipes));
    ASSERT_TRUE(home.transfer.importFrom(writeBytes(home.path(QStringLiteral("in.json")), text)));
    RecipeBook::waitForRecipeWrites();

    // The expected shortcut is decoded from the same JSON, so the test does not depend on which
    // keys the numbers mean.
    EXPECT_EQ(home.shortcuts.shortcut(QStringLiteral("quickPanel")),
              ShortcutStoredForm::decode(QStringLiteral(R"({"carbonKeyCode":11,"carbonModifiers":256})")));
    EXPECT_EQ(home.shortcuts.shortcut(QStringLiteral("instantReplace")), ctrlAltK)
        << "a shortcut that is not in the stored form is ignored";
    EXPECT_EQ(home.shortcuts.shortcut(QStringLiteral("compactOverlay")), std::nullopt);
    EXPECT_EQ(sidebarLayoutOf(*home.model).layout(), current) << "a layout that does not decode keeps the current one";
    // The old twin is removed from its place in the middle and the new one is added at the end
    // with the other arrivals, so the order is the kept recipes first and then those from the
    // file.
    EXPECT_EQ(names(recipeBookOf(*home.model).recipes()),
              (std::vector<std::string>{"Kept", "Also kept", "New twin", "Repeat A", "Repeat B"}));
    std::set<UUID> ids;
    for (const Recipe& r : recipeBookOf(*home.model).recipes()) ids.insert(r.id);
    // Five recipes with five ids: as both repeats were kept, one of them must have been given a
    // new id.
    EXPECT_EQ(ids.size(), 5u);
    std::map<QString, QVariant> values = home.reread();
    // An ordinary setting from the same archive is applied despite the unusable entries.
    EXPECT_EQ(values[QStringLiteral("defaultTool")].toString(), QStringLiteral("csv"));
    // A shortcut entry with an unknown name is dropped altogether, not stored as a plain setting.
    EXPECT_FALSE(values.contains(shortcutPrefix + QStringLiteral("somethingElse")));
}

TEST(SettingsTransfer, ImportWithoutShortcutsOrRecipesLeavesThem) {
    Installation home;
    recipeBookOf(*home.model).setRecipes({recipe("Mine")});
    home.shortcuts.setShortcut(QStringLiteral("compactOverlay"), ctrlAltK);
    // The archive holds a single number and an empty recipe list. A shortcut that is not mentioned
    // stays as it is and does not fall back to its default, and an empty list does not clear the
    // recipes.
    ASSERT_TRUE(home.transfer.importFrom(
        writeBytes(home.path(QStringLiteral("in.json")), archiveText(R"({"maxRows":{"type":"int","value":9}})"))));
    EXPECT_EQ(home.shortcuts.shortcut(QStringLiteral("compactOverlay")), ctrlAltK);
    EXPECT_EQ(names(recipeBookOf(*home.model).recipes()), (std::vector<std::string>{"Mine"}));
    EXPECT_EQ(home.reread()[QStringLiteral("maxRows")].toString(), QStringLiteral("9"));
}

TEST(SettingsTransfer, ImportSkipsKeysTheStoreWouldFoldIntoOthers) {
    Installation home;
    // QSettings drops leading slashes and treats a backslash as a slash, so the first two keys
    // would end up as the theme and appearance keys, which are not imported. A slash inside a key
    // is only a group separator, so the third one is kept.
    const QByteArray defaults = R"({"/vantrell.theme":{"type":"string","value":"midnight"},
        "\\vantrell.appearance":{"type":"string","value":"dark"},
        "group/setting":{"type":"int","value":3}})";
    ASSERT_TRUE(home.transfer.importFrom(writeBytes(home.path(QStringLiteral("in.json")), archiveText(defaults))));
    std::map<QString, QVariant> values = home.reread();
    EXPECT_FALSE(values.contains(QStringLiteral("vantrell.theme")));
    EXPECT_FALSE(values.contains(QStringLiteral("vantrell.appearance")));
    // One key in total means that the first two were not stored under some other spelling either.
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(values[QStringLiteral("group/setting")].toString(), QStringLiteral("3"));
}

TEST(SettingsTransfer, ImportedLegacyAppearanceMovesIntoTheThemeStore) {
    struct Case {
        const char* value;
        vantrell::VantrellAppearanceMode expected;
    };
    // The last value names no known mode and has to end up as the system setting, not as an error.
    for (const Case& c : {Case{"dark", vantrell::VantrellAppearanceMode::dark},
                          Case{"light", vantrell::VantrellAppearanceMode::light},
                          Case{"purple", vantrell::VantrellAppearanceMode::system}}) {
        Installation home;
        const QByteArray defaults = R"({"appearance":{"type":"string","value":")" + QByteArray(c.value) + "\"}}";
        ASSERT_TRUE(home.transfer.importFrom(writeBytes(home.path(QStringLiteral("in.json")), archiveText(defaults))));
        EXPECT_EQ(home.themes.mode(), c.expected) << c.value;
        // The old key must be gone after the move, so that the mode is kept in one place only.
        EXPECT_FALSE(home.reread().contains(QStringLiteral("appearance"))) << c.value;
    }
    // The stores above went through several modes, so the shared store is applied again at the
    // end.
    vantrell::VantrellThemeStore::shared().apply();
}

// --- Bad files.

TEST(SettingsTransfer, BadFilesAreRefusedBeforeAnythingChanges) {
    QByteArray tooLarge = archiveText("{}");
    // Pads a valid archive with spaces to one byte over 2,000,000. Trailing spaces are allowed in
    // JSON, so only the size can be the reason for the refusal.
    tooLarge.append(QByteArray(2'000'001 - tooLarge.size(), ' '));
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    // A foreign format and text that is no JSON at all get the same message, while a version above
    // the known one gets its own, although the rest of that file is valid and would change a
    // setting.
    const std::vector<Case> cases = {
        {"2,000,001 bytes", tooLarge, "The file is too large to be a Tinkerdesk settings file."},
        {"another format", R"({"format":"com.example.other","version":1,"defaults":{}})",
         "This isn't a Tinkerdesk settings file."},
        {"not JSON", "defaultTool=csv", "This isn't a Tinkerdesk settings file."},
        {"a newer version", archiveText(R"({"defaultTool":{"type":"string","value":"csv"}})", "[]", 2),
         "This settings file is from a newer version of Tinkerdesk."},
    };
    for (const Case& c : cases) {
        Installation home;
        home.store().setValue(QStringLiteral("defaultTool"), QStringLiteral("yaml"));
        recipeBookOf(*home.model).setRecipes({recipe("Mine")});
        // Taken after the setup has been written out, so any difference later comes from the
        // import.
        const std::map<QString, QVariant> before = home.reread();
        TestPanels panels;
        EXPECT_FALSE(home.transfer.importFrom(writeBytes(home.path(QStringLiteral("in.json")), c.bytes))) << c.name;
        ASSERT_EQ(panels.alerts.size(), 1u) << c.name;
        EXPECT_EQ(panels.alerts[0].text, QStringLiteral("Couldn't import the settings.")) << c.name;
        EXPECT_EQ(panels.alerts[0].informativeText, QString::fromUtf8(c.message)) << c.name;
        // Compares the whole settings file, so a key added by a refused import is noticed as well
        // as a changed one.
        EXPECT_EQ(home.reread(), before) << c.name;
        EXPECT_EQ(names(recipeBookOf(*home.model).recipes()), (std::vector<std::string>{"Mine"})) << c.name;
        EXPECT_EQ(home.statusUpdates, 0) << c.name;
    }
}

TEST(SettingsTransfer, OnlyRegularFilesAreRead) {
    QTemporaryDir dir;
    const std::string fifo = dir.filePath(QStringLiteral("pipe")).toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A pipe without a writer would block a plain read for ever.
    const auto fromPipe = SettingsDomain::readArchive(fifo);
    // Reaching this line at all is part of the check, since a plain read of the pipe would not
    // return.
    ASSERT_FALSE(fromPipe.has_value());
    EXPECT_EQ(fromPipe.error().message, "This isn't a Tinkerdesk settings file.");
    // A folder is no regular file either and is refused in the same way.
    EXPECT_FALSE(SettingsDomain::readArchive(dir.path().toStdString()).has_value());
    const auto missing = SettingsDomain::readArchive(dir.filePath(QStringLiteral("none.json")).toStdString());
    // Must stop the test here, because there is no error to read when the result holds a value.
    ASSERT_FALSE(missing.has_value());
    // The text for a missing file is not fixed; it only has to say something.
    EXPECT_FALSE(missing.error().message.empty());
}

// --- Reset.

TEST(SettingsTransfer, ResetClearsTravellingSettingsAndKeepsRecipesHistoryAndFrames) {
    Installation home;
    // The value does not matter; what counts is whether the key is still in the file after the
    // reset.
    for (const char* key : {"showMenuBarIcon", "defaultTool", "scriptsFolderPath", "clipboardDetection",
                            "historyEnabled"})
        home.store().setValue(QString::fromLatin1(key), QStringLiteral("x"));
    for (const char* key : {"NSWindow Frame main", "history.entries", "session.tools"})
        home.store().setValue(QString::fromLatin1(key), QStringLiteral("kept"));
    // One shortcut is switched off and one is changed, as a reset has to bring back a default in
    // both cases.
    home.shortcuts.setShortcut(QStringLiteral("quickPanel"), std::nullopt);
    home.shortcuts.setShortcut(QStringLiteral("compactOverlay"), ctrlAltK);
    SidebarLayout layout;
    layout.togglePin(Tool::json);
    sidebarLayoutOf(*home.model).setLayout(layout);
    recipeBookOf(*home.model).setRecipes({recipe("Mine")});
    home.themes.setThemeID(QStringLiteral("midnight"));
    home.themes.setMode(vantrell::VantrellAppearanceMode::dark);

    home.transfer.resetAllSettings();

    std::map<QString, QVariant> values = home.reread();
    for (const char* key : {"showMenuBarIcon", "defaultTool", "scriptsFolderPath", "clipboardDetection",
                            "historyEnabled"})
        EXPECT_FALSE(values.contains(QString::fromLatin1(key))) << key;
    for (const char* key : {"NSWindow Frame main", "history.entries", "session.tools"})
        EXPECT_EQ(values[QString::fromLatin1(key)].toString(), QStringLiteral("kept")) << key;
    // Goes through the transfer's own list of names, so a shortcut added there is checked without
    // touching this test.
    for (const QString& name : SettingsTransfer::globalShortcutNames())
        EXPECT_EQ(home.shortcuts.shortcut(name), GlobalShortcuts::defaultShortcut(name)) << utf8(name);
    EXPECT_EQ(sidebarLayoutOf(*home.model).layout(), SidebarLayout::defaultLayout());
    // Recipes are the user's own work and not settings, so the reset leaves them in the book.
    EXPECT_EQ(names(recipeBookOf(*home.model).recipes()), (std::vector<std::string>{"Mine"}));
    EXPECT_EQ(home.themes.themeID(), vantrell::VantrellTheme::defaultID);
    EXPECT_EQ(home.themes.mode(), vantrell::VantrellAppearanceMode::system);
    // The tray item is brought in line once for the whole reset, although several settings
    // changed.
    EXPECT_EQ(home.statusUpdates, 1);
    // The reset went through a theme store of this test, so the shared one is applied again for
    // whatever runs next.
    vantrell::VantrellThemeStore::shared().apply();
}

}  // namespace
}  // namespace tinkerdesk
