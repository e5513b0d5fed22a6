// The Scripts screen over a model of its own: what starts a run and what a
// run shows, Apply Output, New Script, the one helper a burst of keystrokes
// leaves alive, and the pictures in both themes.

#include "Tinkerdesk/Scripts/ScriptsToolView.h"

#include <QCheckBox>
#include <QListView>
#include <QMenu>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/FileReveal.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/EditorSelectionHub.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Core/ScriptsFolder.h"
#include "Tinkerdesk/Core/UserScriptService.h"
#include "Tinkerdesk/Scripts/ScriptsState.h"
#include "TinkerdeskKit/Scripts/ScriptLibrary.h"
#include "VantrellUI/VantrellHelp.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;

UserScript script(std::string id, std::string name, std::string source, std::string description = {}) {
    UserScript s;
    s.id = std::move(id);
    s.name = std::move(name);
    s.description = std::move(description);
    s.source = std::move(source);
    return s;
}

const UserScript upper = script("up.js", "Upper Case", "function main(s) { s.text = s.text.toUpperCase(); }");
const UserScript reverse = script("rev.js", "Reverse", "function main(s) { s.text = s.text.split('').reverse().join(''); }");

// Helpers started by this process and still there (zombies included):
// the one a run holds, and the one the engine keeps ready for the next.
std::size_t scriptHelpers() {
    // Walks /proc and matches on parent and process name, so the count needs nothing from the
    // screen or the engine. A killed helper still counts until it is reaped, which is why callers
    // poll this with a timeout instead of reading it once.
    std::size_t count = 0;
    const std::string self = std::to_string(getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        // Process directories are named by digits alone; entries such as "self" or "meminfo" are
        // skipped here.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // A process can end between the listing and this read. The line then stays empty, the
        // search for parentheses fails and the entry is passed over.
        std::getline(stat, line);
        // The line reads "pid (name) state parent ...", and the name may itself hold spaces or
        // parentheses. Taking the first '(' and the last ')' bounds it correctly, where splitting
        // on spaces could shift the fields after it.
        const std::size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        // Stepping two past ')' skips the bracket and the space. From "412 (tinkerdesk-scri) S 77"
        // the stream starts at "S", so the second word read is the parent, "77".
        std::istringstream rest(line.substr(close + 2));
        std::string state, parent;
        rest >> state >> parent;
        // Linux keeps 15 characters of a process name in this file, and "tinkerdesk-scri" is
        // exactly 15. A longer prefix would match nothing and the count would stay at zero.
        if (parent == self && line.substr(open + 1, close - open - 1).starts_with("tinkerdesk-scri")) ++count;
    }
    return count;
}

// A model whose scripts folder is a folder of the test's own, with the
// screen made directly (another quiet period where a test needs one).
struct ScriptsFixture {
    // The order of these members matters: the folder's path is built from the environment's
    // directory, and members are destroyed in reverse, so the model goes before the environment it
    // was made from.
    testing::ModelEnvironment environment;
    std::filesystem::path folder = std::filesystem::path(environment.dir.path().toStdString()) / "scripts here";
    OwnedAppModel model;
    std::unique_ptr<ScriptsToolView> screen;

    explicit ScriptsFixture(std::vector<UserScript> scripts = {upper, reverse},
                            std::chrono::milliseconds quiet = scriptsQuietPeriod) {
        std::filesystem::create_directories(folder);
        // The folder setting is stored before the model is made, so a model that reads it while
        // being built already finds the test's folder.
        environment.defaults->setValue(scriptsFolderKey, QString::fromStdString(folder.string()));
        model = environment.makeOwnedModel();
        // The scripts are in the state before the screen exists, and the constructor settles
        // afterwards. A test can therefore read the output of the first run, or its error,
        // straight after making the fixture.
        state().adoptScripts(std::move(scripts));
        screen = std::make_unique<ScriptsToolView>(state(), *model, LiveComputePool::shared(), quiet);
        settleLive();
    }
    ~ScriptsFixture() {
        // The screen goes first, then the shared pool is drained, and only after this body does
        // the model go. Work still queued thus ends while the model's state is alive, and none of
        // it spills into the next test.
        screen.reset();
        LiveComputePool::shared().waitForDone();
    }
    ScriptsState& state() { return stateOf<ScriptsState>(*model, Tool::scripts); }
};

TEST(ScriptsToolView, TheRouterShowsItOverTheModelsState) {
    RoutedScreen<ScriptsToolView> f(Tool::scripts);
    ASSERT_NE(f.screen, nullptr);
    // Compares addresses, not contents: the routed screen must work on the model's own state
    // object, since a copy would miss the scripts adopted next.
    EXPECT_EQ(&f.screen->state(), &stateOf<ScriptsState>(*f.model, Tool::scripts));
    // Here the scripts arrive after the screen was made, the reverse of the fixture's order, so
    // the screen has to notice the change, pick the first script and run it unasked.
    stateOf<ScriptsState>(*f.model, Tool::scripts).adoptScripts({upper});
    settleLive();
    EXPECT_EQ(f.screen->outputPane()->text(), QStringLiteral("HELLO, TINKERDESK!"));
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("Upper Case"));
    EXPECT_EQ(f.screen->inputPane()->title(), QStringLiteral("Input"));
    EXPECT_EQ(f.screen->inputPane()->name(), QStringLiteral("Script input"));
    EXPECT_EQ(f.screen->outputPane()->name(), QStringLiteral("Script output"));
    EXPECT_EQ(f.screen->listHeader()->detail(), QStringLiteral("1"));
    EXPECT_FALSE(stateOf<ScriptsState>(*f.model, Tool::scripts).isRunning());
}

TEST(ScriptsToolView, AnEmptyListDisablesRunAndAsksForAReloadWhenShown) {
    ScriptsFixture f(std::vector<UserScript>{});
    EXPECT_FALSE(f.screen->runButton()->isEnabled());
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("Output"));
    EXPECT_EQ(f.screen->listHeader()->detail(), QStringLiteral("0"));
    EXPECT_EQ(f.screen->runsStarted(), 0);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the screen is shown and the folder is read.
    std::ofstream(f.folder / "up.js") << upper.source;
    f.screen->show();
    UserScriptService::waitForScriptLoads();
    // Waiting for the load is not enough on its own: the result still has to reach the state
    // through the event loop, which QTRY_COMPARE keeps turning.
    QTRY_COMPARE(f.state().scripts().size(), std::size_t{1});
    settleLive();
    EXPECT_TRUE(f.screen->runButton()->isEnabled());
    EXPECT_EQ(f.screen->listModel()->rowCount(), 1);
    EXPECT_EQ(f.state().output(), QStringLiteral("HELLO, TINKERDESK!"));
}

// What starts a run, counted: with "Live" off nothing runs until Run is
// pressed; after that, picking another script runs it at once.
TEST(ScriptsToolView, LiveOffRunsOnlyOnceRunWasPressed) {
    ScriptsFixture f;
    EXPECT_EQ(f.screen->runsStarted(), 1) << "Live is on at first";
    f.screen->liveToggle()->click();
    EXPECT_FALSE(f.screen->autoRun());
    // Later checks are relative to this count, so they measure what each action adds whatever ran
    // before.
    const int before = f.screen->runsStarted();
    f.state().setInput(QStringLiteral("changed"));
    f.state().setSelectedID("rev.js");
    // With the new input and the other script, this makes three changes that could each start a
    // run. The count has to stay put through all of them.
    f.screen->setSelections({{0, 3}});
    settleLive();
    EXPECT_EQ(f.screen->runsStarted(), before) << "nothing asked for a run";
    EXPECT_EQ(f.state().output(), QStringLiteral("HELLO, TINKERDESK!")) << "the output stays";

    f.screen->runButton()->click();
    settleLive();
    EXPECT_EQ(f.screen->runsStarted(), before + 1);
    // Only the range {0, 3} goes through Reverse: "cha" becomes "ahc" and "nged" is kept. The
    // selection was made while nothing ran, so Run has to read the current one.
    EXPECT_EQ(f.state().output(), QStringLiteral("ahcnged")) << "Run uses the selections too";
    EXPECT_EQ(f.state().input(), QStringLiteral("changed"));
    f.state().setSelectedID("up.js");
    settleLive();
    EXPECT_EQ(f.screen->runsStarted(), before + 2);
    f.state().setInput(QStringLiteral("typed"));
    settleLive();
    EXPECT_EQ(f.screen->runsStarted(), before + 2) << "typing still runs nothing";
    // Turning "Live" back on runs once without waiting for an edit, and so catches up with the
    // text typed meanwhile: "typ" is upper-cased and "ed" stays.
    f.screen->liveToggle()->click();
    settleLive();
    EXPECT_EQ(f.screen->runsStarted(), before + 3);
    EXPECT_EQ(f.state().output(), QStringLiteral("TYPed")) << "the selection still holds";
}

TEST(ScriptsToolView, ARunOnSelectionsTitlesTheOutputAndShowsTheMessages) {
    const UserScript noting = script("note.js", "Note", "function main(s) { s.postInfo('saw ' + s.text); s.text = '[' + s.text + ']'; }");
    ScriptsFixture f({noting});
    f.state().setInput(QStringLiteral("one two three"));
    // A range is a start and a length, not a start and an end: {0, 3} is "one", and in the later
    // set {4, 3} is "two" and {8, 5} is "three".
    f.screen->setSelections({{0, 3}});
    settleLive();
    EXPECT_EQ(f.state().output(), QStringLiteral("[one] two three"));
    EXPECT_EQ(f.screen->outputPane()->title(), QString::fromUtf8("Note \u00B7 1 selection"));
    // The result's selection covers the replacement, not the original: "one" has 3 characters,
    // "[one]" has 5, so {0, 3} comes back as {0, 5}.
    EXPECT_EQ(f.screen->resultSelections(), (std::vector<ScriptTextRange>{{0, 5}}));
    EXPECT_EQ(f.screen->statusLine()->values().ok, QStringLiteral("saw one"));

    // Three selections through the engine: the count and every message.
    f.screen->setSelections({{0, 3}, {4, 3}, {8, 5}});
    settleLive();
    EXPECT_EQ(f.screen->outputPane()->title(), QString::fromUtf8("Note \u00B7 3 selections"));
    EXPECT_EQ(f.screen->statusLine()->values().ok, QString::fromUtf8("saw one \u00B7 saw two \u00B7 saw three"));
    EXPECT_EQ(f.screen->statusLine()->accessibleName(),
              QString::fromUtf8("Script message: saw one \u00B7 saw two \u00B7 saw three"));

    // With no selection the script gets the whole text, and the count disappears from the title.
    f.screen->setSelections({});
    settleLive();
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("Note"));
}

// Every failure shows the engine's words in the output pane, empties the
// output and clears what the last success reported.
TEST(ScriptsToolView, FailuresShowTheEnginesMessage) {
    const UserScript noting = script("note.js", "Note", "function main(s) { s.postInfo('ok'); }");
    struct Case {
        const char* what;
        std::string source;
        // Looked for inside the error, not compared with it. An empty string means that any error
        // will do.
        std::string message;
    } cases[] = {
        {"throws", "function main(s) { throw new Error('nope'); }", "nope"},
        {"loops", "function main(s) { for (;;) {} }", "Timed out after 2 s (the script ran too long)"},
        {"no main", "var x = 1;", ""},
    };
    for (const Case& c : cases) {
        // The good script comes first and runs in the fixture, so there is a message on the screen
        // for the failure to clear. Without it the check for empty infos below would pass on a
        // screen that never cleared anything.
        ScriptsFixture f({noting, script("bad.js", "Bad", c.source)});
        EXPECT_EQ(f.screen->infos(), std::vector<QString>{QStringLiteral("ok")}) << c.what;
        f.state().setSelectedID("bad.js");
        settleLive();
        ASSERT_TRUE(f.state().error()) << c.what;
        if (!c.message.empty()) {
            EXPECT_NE(f.state().error()->indexOf(QString::fromStdString(c.message)), -1)
                << c.what << ": " << f.state().error()->toStdString();
        }
        EXPECT_EQ(f.state().output(), QString()) << c.what;
        EXPECT_EQ(f.screen->outputPane()->error(), f.state().error()) << c.what;
        EXPECT_TRUE(f.screen->infos().empty()) << c.what;
        EXPECT_EQ(f.screen->statusLine()->values().trailing, ScriptsText::hint) << c.what;
        EXPECT_FALSE(f.screen->applyOutputButton()->isEnabled()) << c.what;
        EXPECT_FALSE(f.state().isRunning()) << c.what;
    }
}

// Scripts that flood the screen: ten thousand messages all reach the
// status line; an output past 10 MB is the engine's error, not a result.
TEST(ScriptsToolView, FloodsOfMessagesAndOutputsPastTheCap) {
    // The second script returns 10,000,001 characters of one byte each, one more than ten million.
    // It also hands its result back with return, where the other scripts here set s.text.
    ScriptsFixture f({script("infos.js", "Infos", "function main(s) { for (let i = 0; i < 10000; i++) s.postInfo(String(i)); }"),
                      script("big.js", "Big", "function main(s) { return 'x'.repeat(10000001); }")});
    EXPECT_EQ(f.screen->infos().size(), 10000u);
    ASSERT_TRUE(f.screen->statusLine()->values().ok);
    // Checks the start of the joined text, which also shows that the messages keep the order in
    // which they were posted.
    EXPECT_TRUE(f.screen->statusLine()->values().ok->startsWith(QString::fromUtf8("0 \u00B7 1 \u00B7 2")));
    f.state().setSelectedID("big.js");
    settleLive();
    EXPECT_EQ(f.state().error(), std::optional<QString>(QStringLiteral("Output is larger than 10 MB")));
    EXPECT_TRUE(f.state().output().isEmpty());
    EXPECT_TRUE(f.screen->infos().empty());
}

// Exactly 32,000 bytes run at once; one more waits for the quiet period,
// here longer than the test, so it has not run.
TEST(ScriptsToolView, LargeInputsWaitForQuiet) {
    ScriptsFixture f({upper}, std::chrono::minutes(10));
    // 'a' takes one byte in UTF-8, so the character count here is also the byte count and the
    // limit is hit exactly.
    f.state().setInput(QString(32000, QLatin1Char('a')));
    settleLive();
    EXPECT_EQ(f.state().output(), QString(32000, QLatin1Char('A')));
    f.state().setInput(QString(32001, QLatin1Char('b')));
    settleLive();
    EXPECT_EQ(f.state().output(), QString(32000, QLatin1Char('A'))) << "still waiting";
    // Waiting for the quiet period already counts as running, although no helper has been started
    // for the new text. The old output stays on show meanwhile.
    EXPECT_TRUE(f.state().isRunning());
}

// The fixture of an endless script with "Live" on: twenty keystrokes in a
// burst leave one running helper (and the spare) after each, since every
// superseded run's helper is killed instead of left to its time limit.
TEST(ScriptsToolView, ABurstOfKeystrokesOverAnEndlessScriptKeepsOneHelper) {
    ScriptsFixture f({script("loop.js", "Loop", "function main(s) { for (;;) {} }")});
    f.screen->show();
    testing::showWithFirstFrameParts(f.screen.get());
    EditorTextView* editor = f.screen->inputPane()->editor();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    for (int key = 0; key < 20; ++key) {
        QTest::keyClick(editor, Qt::Key_X);
        // The initial text holds no 'x', so the count equals the keys pressed. It is read without
        // waiting: a keystroke reaches the state before keyClick returns.
        EXPECT_EQ(f.state().input().count(QLatin1Char('x')), key + 1);
        // Well inside the 2 s a superseded helper would otherwise live on.
        QTRY_VERIFY_WITH_TIMEOUT(scriptHelpers() <= 2, 1000);
    }
    EXPECT_TRUE(f.state().isRunning());
    // Destroying the screen must kill the run it still holds, leaving at most the spare. The
    // fixture's destructor resets the pointer again, which does nothing on an empty one.
    f.screen.reset();
    QTRY_VERIFY_WITH_TIMEOUT(scriptHelpers() <= 1, 1000);
}

TEST(ScriptsToolView, ApplyOutputIsOneUndoableEditOfTheInputEditor) {
    ScriptsFixture f({upper});
    EXPECT_TRUE(f.screen->applyOutputButton()->isEnabled());
    // The screen has to be shown for this path: the edit goes through the input pane's editor, and
    // that is what puts it on the undo stack.
    testing::showWithFirstFrameParts(f.screen.get());
    EditorTextView* editor = f.screen->inputPane()->editor();
    ASSERT_NE(editor, nullptr);
    f.screen->applyOutputButton()->click();
    EXPECT_EQ(f.state().input(), QStringLiteral("HELLO, TINKERDESK!"));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("HELLO, TINKERDESK!"));
    // The undo step is named after the script that produced the output.
    EXPECT_EQ(EditorSelectionHub::shared().undoTitle(editor), QStringLiteral("Undo Upper Case"));
    settleLive();
    EXPECT_FALSE(f.screen->applyOutputButton()->isEnabled()) << "the output is the input now";
    editor->undo();
    // Undo acts on the editor, and the state's input may follow a little later, hence the polling
    // compare. One undo must bring back the whole initial text.
    QTRY_COMPARE(f.state().input(), ScriptsState::initialInput);
}

// Without an input editor showing the state's text (another window's, or
// none yet), the state's input is replaced directly.
TEST(ScriptsToolView, ApplyOutputWithoutItsEditorReplacesTheInput) {
    ScriptsFixture f({upper});
    // The precondition of this test: a screen that was never shown. If it were visible, the click
    // could take the editor's path instead.
    ASSERT_FALSE(f.screen->isVisible());
    f.screen->applyOutputButton()->click();
    EXPECT_EQ(f.state().input(), QStringLiteral("HELLO, TINKERDESK!"));
}

TEST(ScriptsToolView, NewScriptsTakeTheNextNumberAndOpen) {
    ScriptsFixture f(std::vector<UserScript>{});
    // Takes the unnumbered name on disk, so the two clicks have to arrive at 2 and then 3.
    std::ofstream(f.folder / "My Script.js") << "function main(s) {}";
    QList<QUrl> opened;
    vantrell::VantrellWorkspace::setOpener([&opened](const QUrl& url) { opened.push_back(url); });
    f.screen->newScriptButton()->click();
    f.screen->newScriptButton()->click();
    // The opener holds a reference to the local list, so it is removed as soon as the clicks are
    // done and before an assertion can leave the test.
    vantrell::VantrellWorkspace::setOpener({});
    for (const char* name : {"My Script 2", "My Script 3"}) {
        std::ifstream file(f.folder / (std::string(name) + ".js"));
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, ScriptsText::scriptTemplate(name)) << name;
    }
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].toLocalFile(), QString::fromStdString((f.folder / "My Script 3.js").string()));
    UserScriptService::waitForScriptLoads();
    // Three scripts: the file written by hand and the two created by the button.
    QTRY_COMPARE(f.state().scripts().size(), std::size_t{3});
    std::vector<std::string> names;
    for (const UserScript& s : f.state().scripts()) names.push_back(s.name);
    EXPECT_NE(std::find(names.begin(), names.end(), "My Script 3"), names.end());
}

class RecordingReveal final : public FileReveal::Reveal {
public:
    // Appends, so a second call would show up as an extra file in the comparison.
    void reveal(const QString&, const QStringList& files) override { shown += files; }
    QStringList shown;
};

TEST(ScriptsToolView, TheFolderButtonAndTheRowMenuOpenTheFiles) {
    ScriptsFixture f;
    EXPECT_EQ(f.screen->openFolderButton()->toolTip(), QString::fromStdString(f.folder.string()));
    QList<QUrl> opened;
    vantrell::VantrellWorkspace::setOpener([&opened](const QUrl& url) { opened.push_back(url); });
    RecordingReveal reveal;
    FileReveal::setReveal(&reveal);
    f.screen->openFolderButton()->click();
    QMenu* menu = f.screen->rowMenu(f.screen->listModel()->index(1, 0));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Edit in Default Editor"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Show in File Manager"));
    menu->actions()[0]->trigger();
    menu->actions()[1]->trigger();
    // The caller owns the menu that rowMenu returns.
    delete menu;
    FileReveal::setReveal(nullptr);
    vantrell::VantrellWorkspace::setOpener({});
    const QString file = QString::fromStdString((f.folder / "rev.js").string());
    EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(f.folder.string())), QUrl::fromLocalFile(file)}));
    EXPECT_EQ(reveal.shown, QStringList{file});
    // An invalid index, as from a click below the last row, gives no menu at all.
    EXPECT_EQ(f.screen->rowMenu(QModelIndex()), nullptr);
}

TEST(ScriptsToolView, PickingARowSelectsItsScript) {
    ScriptsFixture f;
    ASSERT_EQ(f.screen->listModel()->rowCount(), 2);
    EXPECT_EQ(f.screen->list()->currentIndex().row(), 0);
    // This script was made without a description, and its tooltip is the name.
    EXPECT_EQ(f.screen->listModel()->index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Reverse"));
    f.screen->list()->setCurrentIndex(f.screen->listModel()->index(1, 0));
    EXPECT_EQ(f.state().selectedID(), std::optional<std::string>("rev.js"));
    settleLive();
    EXPECT_EQ(f.state().output(), QStringLiteral("!ksedrekniT ,olleH"));
}

// --- Pictures

std::vector<UserScript> sampleScripts() {
    std::vector<UserScript> scripts;
    // The two orders differ: a sample is a pair of file name and text, while parse takes the text
    // first.
    for (const auto& [file, text] : ScriptLibrary::samples()) scripts.push_back(ScriptLibrary::parse(text, file));
    return scripts;
}

void snapshot(ScriptsFixture& f, const QString& name) {
    const QString folder = testing::snapshotFolder();
    // The size is fixed before showing and matches the rendered size. Settling after that lets the
    // last run finish, so the picture holds its result and not a state in between.
    f.screen->setFixedSize(900, 560);
    testing::showWithFirstFrameParts(f.screen.get());
    settleLive();
    testing::renderBothChecked(f.screen.get(), QSize(900, 560), name, folder);
}

TEST(ScriptsToolView, SnapshotWithTheSamplesOneSelectionAndTwoInfos) {
    std::vector<UserScript> scripts = sampleScripts();
    // Placed in front because the first script is the one selected at the start. Its two messages
    // are fixed strings, so the status line does not depend on the input.
    scripts.insert(scripts.begin(),
                   script("tally.js", "Tally Words", "function main(s) { s.postInfo('3 words'); s.postInfo('1 line'); s.text = s.text.toUpperCase(); }",
                          "Counts the words and upper-cases them"));
    ScriptsFixture f(scripts);
    f.state().setInput(QStringLiteral("one two three\nfour five"));
    // Covers the first line exactly: "one two three" has 13 characters, and the line break after
    // it stays outside.
    f.screen->setSelections({{0, 13}});
    snapshot(f, QStringLiteral("scripts-samples"));
    EXPECT_EQ(f.screen->outputPane()->title(), QString::fromUtf8("Tally Words \u00B7 1 selection"));
    EXPECT_EQ(f.screen->statusLine()->values().ok, QString::fromUtf8("3 words \u00B7 1 line"));
}

TEST(ScriptsToolView, SnapshotOfAnEmptyList) {
    ScriptsFixture f(std::vector<UserScript>{});
    snapshot(f, QStringLiteral("scripts-empty"));
    // Showing an empty list asks for a reload. The load is waited for and its posted result
    // delivered first, otherwise the list would be empty just because nothing had arrived yet.
    UserScriptService::waitForScriptLoads();
    deliverPostedEvents();
    EXPECT_TRUE(f.state().scripts().empty()) << "the configured folder is empty";
}

TEST(ScriptsToolView, SnapshotOfAScriptError) {
    ScriptsFixture f({script("bad.js", "Broken", "function main(s) { throw new Error('Unexpected token at line 3'); }",
                             "Always fails")});
    snapshot(f, QStringLiteral("scripts-error"));
    ASSERT_TRUE(f.state().error());
}

}  // namespace
}  // namespace tinkerdesk
