// Where user scripts live: the configured folder only while it is a real
// directory, the default folder otherwise, the loads that fill the scripts
// state from it, and the home folder shortened to "~" in shown paths.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ScriptsFolder.h"
#include "Tinkerdesk/Core/UserScriptService.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "Tinkerdesk/WindowScope.h"
#include "Tinkerdesk/Scripts/ScriptsState.h"
#include "TinkerdeskKit/Scripts/ScriptEngine.h"
#include "TinkerdeskKit/Scripts/ScriptLibrary.h"

namespace tinkerdesk {
namespace {

using testing::ModelEnvironment;

// Checks which folder counts as the scripts folder and what a load from it leaves in the scripts
// state. This helper writes one script with a header, creating the folder first; the name goes
// into the JSON as it is, so it must not hold quotes or backslashes. The loading tests store a
// folder under the key, call reloadScripts, wait for the loads and then poll the state, because
// the polling macros also run the event loop through which a finished load can still arrive. The
// last tests use the state and the input registry without any load.
void writeScript(const std::filesystem::path& folder, const std::string& file, const std::string& name) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / file) << "/**\n  { \"api\": 1, \"name\": \"" << name
                                 << "\", \"description\": \"\", \"tags\": \"\" }\n**/\nfunction main(s) {}\n";
}

// Keeps the order of the list, so comparing two results checks the order as well as the members.
std::vector<std::string> ids(const ScriptsState& state) {
    std::vector<std::string> out;
    for (const UserScript& script : state.scripts()) out.push_back(script.id);
    return out;
}

// Every kind of stored value against the folder in effect.
TEST(ScriptsFolderRule, TheConfiguredFolderCountsOnlyAsAnExistingDirectory) {
    ModelEnvironment env;
    const std::filesystem::path base = env.dir.path().toStdString();
    const std::filesystem::path folder = base / "mine";
    std::filesystem::create_directories(folder);
    std::ofstream(base / "file.js") << "x";
    const std::filesystem::path fallback = env.supportFolder() / "scripts";
    struct Case {
        const char* what;
        // The outer optional separates an absent key from a stored value, and the variant lets a
        // case store something that is no text at all, such as the number 42.
        std::optional<QVariant> stored;
        // No value means that the stored setting does not count, and the checks below then expect
        // the fallback folder.
        std::optional<std::filesystem::path> configured;
    } cases[] = {
        {"missing", std::nullopt, std::nullopt},
        {"empty", QVariant(QString()), std::nullopt},
        {"a folder", QVariant(QString::fromStdString(folder.string())), folder},
        {"a file", QVariant(QString::fromStdString((base / "file.js").string())), std::nullopt},
        {"gone", QVariant(QString::fromStdString((base / "gone").string())), std::nullopt},
        {"not expanded", QVariant(QStringLiteral("~/surely-not-a-folder-here")), std::nullopt},
        {"not a text", QVariant(42), std::nullopt},
    };
    for (const Case& c : cases) {
        // Clears what the case before stored, so that a case without a value really runs with the
        // key absent.
        env.defaults->remove(scriptsFolderKey);
        if (c.stored) env.defaults->setValue(scriptsFolderKey, *c.stored);
        EXPECT_EQ(configuredScriptsFolder(*env.defaults), c.configured) << c.what;
        EXPECT_EQ(effectiveScriptsFolder(*env.defaults, env.supportFolder()), c.configured.value_or(fallback)) << c.what;
        // A new model for each case, made after the key is set, so the service's answer cannot
        // come from an earlier case.
        auto model = env.makeOwnedModel();
        // The service has to agree with the free function above; otherwise scripts could load from
        // one folder while another is shown.
        EXPECT_EQ(userScriptsOf(*model).scriptsFolder(), c.configured.value_or(fallback)) << c.what;
    }
    UserScript script;
    script.id = "My Script.js";
    // The file was never written, so the URL is built from the folder and the id alone. The space
    // in the name has to survive the way into the URL and back to a local path.
    EXPECT_EQ(userScriptFileURL(script, folder).toLocalFile(), QString::fromStdString((folder / "My Script.js").string()));
}

// The home counts only where the path ends right after it or goes on with a slash. With the home
// "/home/a", the path "/home/a/scripts" becomes "~/scripts", but "/home/ab/scripts" stays whole,
// since a "b" follows the matching part. A slash at the end of the home makes no difference.
TEST(ScriptsFolderRule, TheHomeFolderBecomesATildeOnlyAsTheLeadingFolder) {
    struct Case {
        const char* path;
        // Given by each case, so the results do not depend on the account that runs the tests.
        const char* home;
        const char* shown;
    } cases[] = {
        {"/home/a/scripts", "/home/a", "~/scripts"},
        {"/home/a", "/home/a", "~"},
        {"/home/a/", "/home/a", "~/"},
        {"/home/ab/scripts", "/home/a", "/home/ab/scripts"},  // a longer name, not the home
        {"/srv/home/a/scripts", "/home/a", "/srv/home/a/scripts"},
        {"/home/a/x/home/a", "/home/a", "~/x/home/a"},  // only the leading one
        {"/home/a/scripts", "/home/a/", "~/scripts"},
        {"/etc/scripts", "/", "/etc/scripts"},  // a home of "/" abbreviates nothing
        {"/etc/scripts", "", "/etc/scripts"},
        {"", "/home/a", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(abbreviatedHomePath(QString::fromUtf8(c.path), QString::fromUtf8(c.home)), QString::fromUtf8(c.shown))
            << c.path << " with home " << c.home;
}

TEST(ScriptsLoading, TheDefaultFolderGetsTheSamplesAConfiguredOneDoesNot) {
    ModelEnvironment env;
    auto model = env.makeOwnedModel();
    ScriptsState& scripts = stateOf<ScriptsState>(*model, Tool::scripts);
    // Making a model loads nothing; the list stays empty until the first reload.
    EXPECT_TRUE(scripts.scripts().empty());
    userScriptsOf(*model).reloadScripts();
    UserScriptService::waitForScriptLoads();
    QTRY_COMPARE(scripts.scripts().size(), ScriptLibrary::samples().size());
    // The load created this folder; nothing in the test did.
    EXPECT_TRUE(std::filesystem::is_directory(env.supportFolder() / "scripts"));
    // Stops the test here if nothing is selected, because the next line dereferences the optional.
    ASSERT_TRUE(scripts.selectedID());
    EXPECT_EQ(*scripts.selectedID(), scripts.scripts().front().id);

    const std::filesystem::path mine = std::filesystem::path(env.dir.path().toStdString()) / "mine";
    // The folder has to exist before the reload. Otherwise the default folder would be used and
    // the samples would stay in the list.
    std::filesystem::create_directories(mine);
    env.defaults->setValue(scriptsFolderKey, QString::fromStdString(mine.string()));
    userScriptsOf(*model).reloadScripts();
    UserScriptService::waitForScriptLoads();
    // The list held the samples a moment ago, so an empty one shows that the new folder was really
    // read.
    QTRY_VERIFY(scripts.scripts().empty());
    EXPECT_TRUE(std::filesystem::is_empty(mine)) << "no samples in the user's own folder";
    // The sample picked before is gone along with the list, and with no first script to take its
    // place the selection becomes empty.
    EXPECT_EQ(scripts.selectedID(), std::nullopt);
}

// A reload keeps the pick while its script is still there, else takes the
// first; a window of its own copies the list and follows the shared one.
TEST(ScriptsLoading, ReloadsKeepTheSelectionWhileItsScriptRemains) {
    ModelEnvironment env;
    const std::filesystem::path mine = std::filesystem::path(env.dir.path().toStdString()) / "mine";
    writeScript(mine, "a.js", "A");
    writeScript(mine, "b.js", "B");
    env.defaults->setValue(scriptsFolderKey, QString::fromStdString(mine.string()));
    auto model = env.makeOwnedModel();
    ScriptsState& scripts = stateOf<ScriptsState>(*model, Tool::scripts);
    userScriptsOf(*model).reloadScripts();
    UserScriptService::waitForScriptLoads();
    QTRY_COMPARE(scripts.scripts().size(), std::size_t{2});
    // Picks the script whose file is deleted further down, so one selection is seen both surviving
    // a reload and losing its script.
    scripts.setSelectedID("b.js");

    WindowNumbers numbers;
    WindowScope window(WindowSeed{UUID::random(), Tool::scripts, true}, *model, numbers);
    ScriptsState& own = stateOf<ScriptsState>(window.states(), Tool::scripts);
    // The window must hold a state object of its own; if both names meant the same object, the
    // comparisons below would check it against itself.
    ASSERT_NE(&own, &scripts);
    EXPECT_EQ(ids(own), ids(scripts));
    EXPECT_EQ(own.selectedID(), std::optional<std::string>("b.js"));
    // Text that differs from the shared state's, to show later that following the list does not
    // overwrite it.
    own.setInput(QStringLiteral("own text"));

    writeScript(mine, "c.js", "C");
    userScriptsOf(*model).reloadScripts();
    UserScriptService::waitForScriptLoads();
    QTRY_COMPARE(scripts.scripts().size(), std::size_t{3});
    EXPECT_EQ(scripts.selectedID(), std::optional<std::string>("b.js"));
    // There is no separate wait for the window: once the shared list has its three scripts, the
    // window's copy has to match already.
    EXPECT_EQ(ids(own), ids(scripts));
    EXPECT_EQ(own.selectedID(), std::optional<std::string>("b.js"));

    std::filesystem::remove(mine / "b.js");
    userScriptsOf(*model).reloadScripts();
    UserScriptService::waitForScriptLoads();
    QTRY_COMPARE(scripts.scripts().size(), std::size_t{2});
    // The picked file is gone, so each state falls back to the first script of its own list.
    EXPECT_EQ(scripts.selectedID(), std::optional<std::string>(scripts.scripts().front().id));
    EXPECT_EQ(own.selectedID(), std::optional<std::string>(own.scripts().front().id));
    EXPECT_EQ(own.input(), QStringLiteral("own text")) << "only the list and the pick follow";
    // The text typed in the window has not leaked back into the shared state either.
    EXPECT_EQ(scripts.input(), ScriptsState::initialInput);
}

// Folders that are not what they seem load as empty or skip what they
// cannot read, and never hang: a FIFO named like a script is not opened.
TEST(ScriptsLoading, BadFoldersLoadWhatTheyCan) {
    ModelEnvironment env;
    const std::filesystem::path base = env.dir.path().toStdString();
    const std::filesystem::path fifoFolder = base / "fifo";
    writeScript(fifoFolder, "ok.js", "OK");
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does. A load that opened x.js would therefore wait forever.
    ASSERT_EQ(mkfifo((fifoFolder / "x.js").c_str(), 0600), 0);
    const std::filesystem::path locked = base / "locked";
    writeScript(locked, "hidden.js", "Hidden");
    // Comes after the script is written, because without any rights on the folder an ordinary user
    // could no longer create a file in it.
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // Root is not held back by permission bits, so when the tests run as root the locked folder
    // loads its script and the expected list differs.
    const bool privileged = geteuid() == 0;
    std::ofstream(base / "plain.js") << "x";

    struct Case {
        const char* what;
        std::filesystem::path folder;
        std::vector<std::string> loaded;
    } cases[] = {
        {"a FIFO named x.js", fifoFolder, {"ok.js"}},
        {"an unreadable folder", locked, privileged ? std::vector<std::string>{"hidden.js"} : std::vector<std::string>{}},
    };
    for (const Case& c : cases) {
        // Looking up the locked folder needs rights on its parent only, so it still counts as an
        // existing directory. The expected result is thus an empty list and not the samples of the
        // default folder.
        env.defaults->setValue(scriptsFolderKey, QString::fromStdString(c.folder.string()));
        auto model = env.makeOwnedModel();
        ScriptsState& scripts = stateOf<ScriptsState>(*model, Tool::scripts);
        // A new state is empty anyway. With this entry in place, an empty result proves that the
        // load finished and replaced the list.
        scripts.setScripts({UserScript{"stale.js", "Stale"}});
        userScriptsOf(*model).reloadScripts();
        UserScriptService::waitForScriptLoads();
        QTRY_COMPARE(ids(scripts), c.loaded);
    }
    // Gives the rights back so that an ordinary user can list and delete the folder's contents
    // again when the base folder is cleaned up.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);

    // A file or a missing folder configured: the default folder is used.
    for (const std::filesystem::path& configured : {base / "plain.js", base / "missing"}) {
        env.defaults->setValue(scriptsFolderKey, QString::fromStdString(configured.string()));
        auto model = env.makeOwnedModel();
        userScriptsOf(*model).reloadScripts();
        UserScriptService::waitForScriptLoads();
        QTRY_COMPARE(stateOf<ScriptsState>(*model, Tool::scripts).scripts().size(), ScriptLibrary::samples().size());
        // Neither reading the setting nor the load may create the missing folder that was
        // configured.
        EXPECT_FALSE(std::filesystem::exists(base / "missing"));
    }
}

// The pipelines' script hook is made over the folder resolved when it is
// made (on the GUI thread), and its token form stops a script once the
// token is cancelled.
TEST(ScriptsLoading, TheScriptHookKeepsItsFolderAndAnswersItsToken) {
    ModelEnvironment env;
    const std::filesystem::path mine = std::filesystem::path(env.dir.path().toStdString()) / "mine";
    std::filesystem::create_directories(mine);
    // Never returns by itself, so the run further down needs the token to end it.
    std::ofstream(mine / "loop.js") << "function main(s) { for (;;) {} }";
    std::ofstream(mine / "up.js") << "function main(s) { return s.text.toUpperCase(); }";
    env.defaults->setValue(scriptsFolderKey, QString::fromStdString(mine.string()));
    auto model = env.makeOwnedModel();
    // Made while the key still points to "mine"; the folder is settled at this moment and not at
    // each call.
    const ScriptStepRunner runner = userScriptsOf(*model).userScriptRunner();
    env.defaults->setValue(scriptsFolderKey, QString());  // changed after the hook was made
    // The hook takes the name without the ".js" ending. Had it read the key again, it would now
    // look in the default folder and not in "mine".
    const auto up = runner("up", "abc");
    ASSERT_TRUE(up) << up.error();
    EXPECT_EQ(*up, "ABC");

    // The second hook below resolves the folder anew, so the key has to point to "mine" again
    // before it is made.
    env.defaults->setValue(scriptsFolderKey, QString::fromStdString(mine.string()));
    CancellationToken token;
    // Cancelled before the hook is even made, so this covers a token that is already cancelled
    // when the script starts.
    token.cancel();
    const auto stopped = userScriptsOf(*model).userScriptRunner(token)("loop", "x");
    ASSERT_FALSE(stopped);
    EXPECT_EQ(stopped.error(), ScriptEngine::cancelledText);
}

TEST(ScriptsState, TheSelectedScriptFallsBackToTheFirst) {
    ScriptsState state;
    EXPECT_EQ(state.selectedScript(), nullptr) << "nothing loaded yet";
    EXPECT_EQ(state.input(), QStringLiteral("Hello, Tinkerdesk!"));
    // An id may be set before its script is loaded. It finds nothing yet, but it is kept and
    // matches as soon as the list arrives.
    state.setSelectedID("b.js");
    EXPECT_EQ(state.selectedScript(), nullptr);
    state.setScripts({UserScript{"a.js", "A"}, UserScript{"b.js", "B"}});
    ASSERT_NE(state.selectedScript(), nullptr);
    EXPECT_EQ(state.selectedScript()->id, "b.js");
    state.setSelectedID("gone.js");
    EXPECT_EQ(state.selectedScript()->id, "a.js");
    state.setSelectedID(std::nullopt);
    EXPECT_EQ(state.selectedScript()->id, "a.js");
}

// The registry reaches the text through the model and the tool alone. Reading gives the state's
// initial text, and writing changes the same state object that the model hands out.
TEST(ScriptsState, TheToolsInputIsTheScriptsText) {
    ModelEnvironment env;
    auto model = env.makeOwnedModel();
    EXPECT_TRUE(ToolInputRegistry::hasInput(Tool::scripts));
    EXPECT_EQ(ToolInputRegistry::read(*model, Tool::scripts), ScriptsState::initialInput);
    ToolInputRegistry::write(*model, Tool::scripts, QStringLiteral("written"));
    EXPECT_EQ(stateOf<ScriptsState>(*model, Tool::scripts).input(), QStringLiteral("written"));
}

}  // namespace
}  // namespace tinkerdesk
