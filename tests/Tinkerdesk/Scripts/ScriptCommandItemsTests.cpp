// Scripts picked in the command bar: their items, the three actions, and
// what a run's result does to the editor it ran on.

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>
#include <vector>

#include "../ModelTestSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/UserScriptService.h"
#include "Tinkerdesk/Chrome/FileReveal.h"
#include "Tinkerdesk/Editor/EditorEditCommands.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Integrations/HUD.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Scripts/ScriptCommandItems.h"
#include "Tinkerdesk/Scripts/ScriptEditorTracker.h"
#include "Tinkerdesk/Scripts/ScriptsState.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellHelp.h"
#include "VantrellUI/VantrellSymbols.h"

namespace tinkerdesk {
namespace {

// Builds scripts in memory and follows them from the command bar to an editor: listed against a
// query, acted on by the modifier held, and their outcome written into a view. The action test
// swaps in its own reveal and opener hooks and takes them out at the end. The fixture tests mostly
// hand finishScriptRun a ready-made outcome together with the text the script was given, so stale
// text, failures and closed editors need no real run. The last test goes the whole way through the
// shared tracker and waits for the script to finish.
UserScript script(std::string id, std::string name, std::string description = {}, std::string source = {}) {
    UserScript made;
    made.id = std::move(id);
    made.name = std::move(name);
    made.description = std::move(description);
    made.source = std::move(source);
    return made;
}

// An empty query keeps all three scripts; the loop compares each item with the script it carries,
// so it pins no order. For "upper" just the front item is pinned: others may follow, but the best
// match has to lead.
TEST(ScriptCommandItems, OneItemPerMatchingScriptBestFirst) {
    const std::vector<UserScript> scripts = {
        script("sort.js", "Sort Lines", "Sorts the lines"),
        script("upper.js", "Upper Case"),
        script("count.js", "Count Words", "Counts words"),
    };
    const std::vector<ScriptCommandItem> all = scriptCommandItems(scripts, QString());
    ASSERT_EQ(all.size(), 3u);
    for (const ScriptCommandItem& item : all) {
        EXPECT_EQ(item.id, QStringLiteral("s.") + QString::fromStdString(item.script.id));
        EXPECT_EQ(item.title, QString::fromStdString(item.script.name));
        EXPECT_EQ(item.symbol, QStringLiteral("scroll"));
        EXPECT_TRUE(vantrell::VantrellSymbols::has(item.symbol));
        // The subtitle falls back to a fixed word when there is no description: "upper.js" shows
        // "Script", "sort.js" shows "Sorts the lines".
        const QString expected = item.script.description.empty() ? QStringLiteral("Script")
                                                                 : QString::fromStdString(item.script.description);
        EXPECT_EQ(item.subtitle, expected);
    }
    const std::vector<ScriptCommandItem> upper = scriptCommandItems(scripts, QStringLiteral("upper"));
    ASSERT_FALSE(upper.empty());
    EXPECT_EQ(upper.front().id, QStringLiteral("s.upper.js"));
    EXPECT_EQ(upper.front().subtitle, QStringLiteral("Script"));
    EXPECT_TRUE(scriptCommandItems(scripts, QStringLiteral("zzzz-no-such")).empty());
}

// Records what would be shown in the file manager.
struct RecordingReveal final : FileReveal::Reveal {
    // Grows with each call and leaves the folder argument out, so a second, unwanted reveal shows
    // up as a larger size.
    QStringList shown;
    void reveal(const QString&, const QStringList& files) override { shown += files; }
};

TEST(ScriptCommandItems, CtrlShowsTheFileAltOpensItAndPlainOpensTheScriptsToolWithoutAnEditor) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    // The expected path is the scripts folder plus the script's id, so the id doubles as the file
    // name.
    const QString file = QString::fromStdString((userScriptsOf(*model).scriptsFolder() / "sort.js").string());
    RecordingReveal reveal;
    FileReveal::setReveal(&reveal);
    std::vector<QUrl> opened;
    vantrell::VantrellWorkspace::setOpener([&](const QUrl& url) { opened.push_back(url); });

    const UserScript sort = script("sort.js", "Sort Lines");
    runOrOpenScript(sort, Qt::ControlModifier, *model);
    EXPECT_EQ(reveal.shown, QStringList{file});
    EXPECT_TRUE(opened.empty());
    runOrOpenScript(sort, Qt::AltModifier, *model);
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl::fromLocalFile(file)});
    // Still the one entry from the Ctrl step: Alt opens the file without also revealing it.
    EXPECT_EQ(reveal.shown.size(), 1);

    // No editor was used: the script goes to the Scripts tool.
    ASSERT_EQ(ScriptEditorTracker::shared().targetTextView(), nullptr);
    runOrOpenScript(sort, Qt::NoModifier, *model);
    EXPECT_EQ(sessionOf(*model).selection(), Tool::scripts);
    EXPECT_EQ(stateOf<ScriptsState>(*model, Tool::scripts).selectedID(), std::optional<std::string>("sort.js"));

    // Both hooks refer to locals of this test, one by pointer and one by a capturing lambda, so
    // they are taken out before those locals go; a later call would otherwise reach dead objects.
    FileReveal::setReveal(nullptr);
    vantrell::VantrellWorkspace::setOpener({});
}

// An editor in a shown window, a display of the test's own, and the Edit
// menu's items.
class FinishScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before anything is shown, because the tests read the HUD straight after
        // finishScriptRun and leave no time for an animation.
        vantrell::VantrellDefaults::standard().setValue(vantrell::VantrellAccessibility::reduceMotionKey, true);
        auto* layout = new QVBoxLayout(&window);
        view = new EditorTextView(&window);
        view->setPlainText(QStringLiteral("one two"));
        layout->addWidget(view);
        commands = new EditorEditCommands(&window);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        // Activation arrives from the window system some time after show(), and an editor counts
        // as a script's target only in the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override {
        // The standard defaults outlive the fixture, so the key would otherwise stay set for the
        // tests that follow.
        vantrell::VantrellDefaults::standard().remove(vantrell::VantrellAccessibility::reduceMotionKey);
    }
    // The caller states `changed` itself; it is not worked out from the text, so the two have to
    // be kept in agreement by hand.
    static ScriptOutcome outcome(std::string text, bool changed, std::vector<std::string> infos = {}) {
        ScriptOutcome made;
        made.text = std::move(text);
        made.changed = changed;
        made.infos = std::move(infos);
        return made;
    }
    // Without a card this gives an empty string, so a comparison fails with a message instead of
    // dereferencing null.
    QString hudTitle() const { return hud.card() ? hud.card()->titleLabel()->text() : QString(); }
    QString hudDetail() const { return hud.card() ? hud.card()->detailLabel()->text() : QString(); }
    bool hudShown() const { return hud.panel() && hud.panel()->isVisible(); }

    QWidget window;
    EditorTextView* view = nullptr;
    EditorEditCommands* commands = nullptr;
    HUD hud;
    const UserScript upper = script("upper.js", "Upper Case");
};

TEST_F(FinishScriptRunTest, AChangedTextIsOneEditNamedAfterTheScript) {
    finishScriptRun(view, upper, QStringLiteral("one two"), outcome("ONE two", true), hud);
    EXPECT_EQ(view->toPlainText(), QStringLiteral("ONE two"));
    EXPECT_FALSE(hudShown());
    // The menu title is brought up to date by refresh(), so it comes before the title is read.
    commands->refresh();
    EXPECT_EQ(commands->undoAction()->text(), QStringLiteral("Undo Upper Case"));
    view->undo();
    EXPECT_EQ(view->toPlainText(), QStringLiteral("one two"));
}

TEST_F(FinishScriptRunTest, MessagesAloneLeaveTheTextAndShowAsASuccess) {
    finishScriptRun(view, upper, QStringLiteral("one two"), outcome("one two", false, {"2 words", "7 characters"}), hud);
    EXPECT_EQ(view->toPlainText(), QStringLiteral("one two"));
    // setPlainText() in SetUp clears the undo history, so an available step could only have come
    // from this call.
    EXPECT_FALSE(view->document()->isUndoAvailable());
    ASSERT_TRUE(hudShown());
    EXPECT_EQ(hudTitle(), QStringLiteral("Upper Case"));
    EXPECT_EQ(hudDetail(), QStringLiteral("2 words\n7 characters"));
    EXPECT_TRUE(hud.card()->isSuccess());
}

TEST_F(FinishScriptRunTest, AFailureOrATextEditedMeanwhileChangesNothing) {
    struct Case {
        // The text the script was started with. It is compared with what the view holds now: "one"
        // against "one two" means the result is stale and is turned down, although the run itself
        // succeeded.
        QString before;
        Expected<ScriptOutcome, ScriptError> result;
        QString detail;
    };
    const Case cases[] = {
        {QStringLiteral("one two"), Unexpected(ScriptError{"Timed out after 2 s (the script ran too long)"}),
         QStringLiteral("Timed out after 2 s (the script ran too long)")},
        // The user typed while the script ran: what they typed stays.
        {QStringLiteral("one"), outcome("ONE", true), QStringLiteral("The text changed while the script was running")},
    };
    // One HUD serves both cases, so from the second round on its being shown proves little; the
    // detail line tells the messages apart.
    for (const Case& c : cases) {
        finishScriptRun(view, upper, c.before, c.result, hud);
        EXPECT_EQ(view->toPlainText(), QStringLiteral("one two"));
        ASSERT_TRUE(hudShown());
        EXPECT_FALSE(hud.card()->isSuccess());
        EXPECT_EQ(hudTitle(), QStringLiteral("Upper Case"));
        EXPECT_EQ(hudDetail(), c.detail);
    }
}

TEST_F(FinishScriptRunTest, AnEditorClosedOrHiddenMeanwhileTakesNothingAndNothingIsSaid) {
    view->hide();
    // The outcome carries both a changed text and a message, so neither of them may get through to
    // a hidden view.
    finishScriptRun(view, upper, QStringLiteral("one two"), outcome("ONE two", true, {"info"}), hud);
    EXPECT_EQ(view->toPlainText(), QStringLiteral("one two"));
    finishScriptRun(nullptr, upper, QStringLiteral("one two"), Unexpected(ScriptError{"failed"}), hud);
    // Stricter than hudShown() being false, which a hidden panel would satisfy as well: here no
    // panel exists after either call.
    EXPECT_EQ(hud.panel(), nullptr);
}

TEST_F(FinishScriptRunTest, RunsTheScriptOnTheSelectionOfTheEditorUsedLast) {
    // Started before the selection is made, since the tracker follows nothing until then.
    ScriptEditorTracker::shared().start();
    QTextCursor cursor = view->textCursor();
    cursor.setPosition(4);
    // Positions 4 to 7 cover "two". Had the script been given the whole text, the result would be
    // "ONE TWO", not "one TWO".
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    ASSERT_EQ(ScriptEditorTracker::shared().targetTextView(), view);
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    const UserScript run = script("upper.js", "Upper Case", {},
                                  "function main(state) { return state.text.toUpperCase(); }");
    const std::optional<Tool> before = sessionOf(*model).selection();
    runScriptOnFocusedEditor(run, *model);
    // The result is not there when the call returns, so the text is polled for up to ten seconds.
    QTRY_COMPARE_WITH_TIMEOUT(view->toPlainText(), QStringLiteral("one TWO"), 10000);
    // The tool and the script selected in it are untouched, which shows the run went to the editor
    // and not to the Scripts tool.
    EXPECT_EQ(sessionOf(*model).selection(), before);
    EXPECT_EQ(stateOf<ScriptsState>(*model, Tool::scripts).selectedID(), std::nullopt);
    view->undo();
    EXPECT_EQ(view->toPlainText(), QStringLiteral("one two"));
}

}  // namespace
}  // namespace tinkerdesk
