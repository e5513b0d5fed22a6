// The scripts folder section in its three states, its choices and their
// reloads, and its pictures in both themes.

#include "Tinkerdesk/Scripts/ScriptsFolderSettingsSection.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <fstream>

#include "../ModelEnvironment.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/FileReveal.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ScriptsFolder.h"
#include "Tinkerdesk/Core/UserScriptService.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "Tinkerdesk/Scripts/ScriptsState.h"
#include "TinkerdeskKit/Scripts/ScriptLibrary.h"

namespace tinkerdesk {
namespace {

namespace Text = ScriptsFolderText;

// Drives a real section object over a test environment and checks what its row shows, what it
// stores and which scripts load afterwards. The fixture relies on declaration order: base path and
// model are made from the environment, then the section from the defaults, the support folder and
// the model's script service, and destruction runs backwards, so the section goes first. Tests
// either write the stored folder key directly or click the section's buttons, then read back
// through its accessors, the defaults or the scripts state. After a click that reloads, they wait
// for the loads and then poll the state.
struct SectionFixture {
    testing::ModelEnvironment environment;
    std::filesystem::path base = environment.dir.path().toStdString();
    OwnedAppModel model = environment.makeOwnedModel();
    std::unique_ptr<ScriptsFolderSettingsSection> section;

    SectionFixture() {
        section = std::make_unique<ScriptsFolderSettingsSection>(*environment.defaults, environment.supportFolder(), userScriptsOf(*model));
    }
    // The folder name is spelled out here, so a change of the default location makes the tests
    // fail instead of moving along with it.
    QString defaultPath() const { return QString::fromStdString((environment.supportFolder() / "scripts").string()); }
};

// The three states: nothing chosen, a folder that is there, and one that
// is not (or is a file): what the row shows, Use Default and the note.
TEST(ScriptsFolderSettingsSection, ItsThreeStates) {
    SectionFixture f;
    const std::filesystem::path folder = f.base / "team scripts";
    std::filesystem::create_directories(folder);
    std::ofstream(f.base / "a file") << "x";
    struct Case {
        const char* what;
        // No value means that the key is absent, which is a different case from a key stored with
        // an empty text.
        std::optional<QString> stored;
        QString shown;
        // True for every stored path that is not empty, even a dead one, so a folder that has gone
        // can still be cleared with the button.
        bool useDefault;
        bool missing;
    } cases[] = {
        {"missing", std::nullopt, f.defaultPath(), false, false},
        {"empty", QString(), f.defaultPath(), false, false},
        {"a folder", QString::fromStdString(folder.string()), QString::fromStdString(folder.string()), true, false},
        {"a file", QString::fromStdString((f.base / "a file").string()), f.defaultPath(), true, true},
        {"gone", QString::fromStdString((f.base / "gone").string()), f.defaultPath(), true, true},
    };
    f.section->show();
    for (const Case& c : cases) {
        if (c.stored) {
            // No refresh follows here: the section has to notice a stored value by itself, while
            // the removal below is followed by an explicit one.
            f.environment.defaults->setValue(scriptsFolderKey, *c.stored);
        } else {
            f.environment.defaults->remove(scriptsFolderKey);
            f.section->refresh();
        }
        EXPECT_EQ(f.section->shownPath(), c.shown) << c.what;
        EXPECT_EQ(f.section->pathLabel()->toolTip(), abbreviatedHomePath(c.shown)) << c.what;
        EXPECT_EQ(f.section->isFolderMissing(), c.missing) << c.what;
        // isVisibleTo asks whether the button would show if the section did, so the answer does
        // not depend on the section being on screen.
        EXPECT_EQ(f.section->useDefaultButton()->isVisibleTo(f.section.get()), c.useDefault) << c.what;
        EXPECT_EQ(f.section->warningLabel()->isVisibleTo(f.section.get()), c.missing) << c.what;
        // The note and the warning exclude each other: exactly one of them shows in each case.
        EXPECT_EQ(f.section->noteLabel()->isVisibleTo(f.section.get()), !c.missing) << c.what;
    }
    EXPECT_EQ(f.section->warningLabel()->text(), QString::fromUtf8("Folder not found \u2014 using the default."));
    EXPECT_EQ(f.section->noteLabel()->text(), QStringLiteral("Boop scripts run unchanged."));
    EXPECT_EQ(f.section->noteLabel()->toolTip(), QStringLiteral("Choose a Git-tracked folder to share scripts with your team"));
    EXPECT_EQ(f.section->chooseButton()->text(), QString::fromUtf8("Choose\u2026"));
}

// Choosing stores the clean absolute path and reloads the scripts from it;
// cancelling changes nothing; Use Default stores "" and reloads again.
TEST(ScriptsFolderSettingsSection, ChoicesStoreTheCleanPathAndReload) {
    SectionFixture f;
    const std::filesystem::path folder = f.base / "mine";
    std::filesystem::create_directories(folder / "sub");
    std::ofstream(folder / "one.js") << "function main(s) {}";
    QString started;
    // The chooser below captures this by reference. It starts without a value, so the first click
    // counts as a cancel, and assigning it later changes what the same chooser answers.
    std::optional<QString> answer;
    f.section->setFolderChooser([&](QWidget*, const QString& start) {
        started = start;
        return answer;
    });

    f.section->chooseButton()->click();  // cancelled
    EXPECT_EQ(started, f.defaultPath()) << "the dialog starts in the folder in effect";
    // A cancel must leave the key absent, not stored with an empty text.
    EXPECT_FALSE(f.environment.defaults->isStored(scriptsFolderKey));

    // The path ends in "mine/sub/../." and has to be stored as the plain path of "mine". The "sub"
    // folder was created above so that the unclean path also resolves on disk.
    answer = QString::fromStdString((folder / "sub" / ".." / ".").string());
    f.section->chooseButton()->click();
    EXPECT_EQ(f.section->folderPath(), QString::fromStdString(folder.string()));
    UserScriptService::waitForScriptLoads();
    // The "sub" folder adds nothing to the count, and one.js counts although it has no header
    // comment.
    QTRY_COMPARE(stateOf<ScriptsState>(*f.model, Tool::scripts).scripts().size(), std::size_t{1});
    EXPECT_TRUE(f.section->useDefaultButton()->isVisibleTo(f.section.get()));

    f.section->useDefaultButton()->click();
    EXPECT_EQ(f.environment.defaults->string(scriptsFolderKey), QString());
    UserScriptService::waitForScriptLoads();
    QTRY_COMPARE(stateOf<ScriptsState>(*f.model, Tool::scripts).scripts().size(), ScriptLibrary::samples().size());
}

// Keeps the arguments of each call in place of opening a file manager. Files from several calls
// run together in one list, so a second, unwanted call would also show up in a comparison.
class RecordingReveal final : public FileReveal::Reveal {
public:
    void reveal(const QString& folder, const QStringList& files) override {
        folders << folder;
        shown += files;
    }
    QStringList folders;
    QStringList shown;
};

TEST(ScriptsFolderSettingsSection, ShowInFileManagerShowsTheFolderInEffect) {
    SectionFixture f;
    RecordingReveal reveal;
    FileReveal::setReveal(&reveal);
    f.section->showButton()->click();
    // The recorder is a local of this test, so the shared pointer is cleared before it goes out of
    // scope; a later reveal would otherwise call a dead object.
    FileReveal::setReveal(nullptr);
    // The scripts folder arrives among the files, as the item to be shown, and not as the folder
    // argument.
    EXPECT_EQ(reveal.shown, QStringList{f.defaultPath()});
    EXPECT_FALSE(std::filesystem::exists(f.environment.supportFolder() / "scripts")) << "not created to be shown";
}

TEST(ScriptsFolderSettingsSection, Snapshots) {
    SectionFixture f;
    const std::filesystem::path folder = f.base / "team scripts";
    std::filesystem::create_directories(folder);
    const QString pictures = testing::snapshotFolder();
    const struct {
        const char* name;
        QString stored;
    } states[] = {
        {"scripts-folder-default", QString()},
        {"scripts-folder-chosen", QString::fromStdString(folder.string())},
        {"scripts-folder-missing", QString::fromStdString((f.base / "gone").string())},
    };
    // The same size is handed to the rendering below; the two have to change together.
    f.section->setFixedSize(520, 150);
    for (const auto& state : states) {
        // The default state stores an empty text instead of removing the key, so every state takes
        // the same route and none needs a refresh.
        f.environment.defaults->setValue(scriptsFolderKey, state.stored);
        testing::renderBothChecked(f.section.get(), QSize(520, 150), QString::fromUtf8(state.name), pictures);
    }
}

}  // namespace
}  // namespace tinkerdesk
