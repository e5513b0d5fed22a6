/*
 * Exercises the type generator's screen on top of the model's JSONTypesState, in both directions:
 * changes to the state must show in the tabs, pickers and output pane, and typing or picking in
 * the widgets must reach the state. Output is produced by a live compute, so a test waits for it
 * to settle before it reads the pane, while state values and the count of runs can be read at
 * once. The remaining tests cover errors shown in place of output, the label for longer work, and
 * pictures of both languages.
 */
#include "Tinkerdesk/JSONTypes/JSONTypesToolView.h"

#include <QComboBox>
#include <QLineEdit>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;

TEST(JSONTypesToolView, TheRouterShowsItOverTheModelsStateAndRegeneratesOnEveryOption) {
    RoutedScreen<JSONTypesToolView> f(Tool::jsonTypes);
    ASSERT_NE(f.screen, nullptr);
    JSONTypesToolView& screen = *f.screen;
    JSONTypesState& state = stateOf<JSONTypesState>(*f.model, Tool::jsonTypes);
    EXPECT_EQ(&screen.state(), &state);
    EXPECT_EQ(screen.modeTabs()->selectedIndex(), 0);
    EXPECT_EQ(screen.rootField()->text(), QStringLiteral("Root"));
    EXPECT_EQ(screen.rootField()->placeholderText(), QStringLiteral("Root"));
    // Both pickers exist from the start and the language decides which is hidden. isHidden() reads
    // the widget's own flag, so it gives the right answer although the window is not shown.
    EXPECT_FALSE(screen.propertiesPicker()->isHidden());
    EXPECT_EQ(screen.propertiesPicker()->currentText(), QStringLiteral("let"));
    EXPECT_TRUE(screen.declarationPicker()->isHidden());
    EXPECT_EQ(screen.inputPane()->title(), QStringLiteral("JSON Sample"));
    EXPECT_EQ(screen.outputPane()->title(), QStringLiteral("Swift"));
    EXPECT_TRUE(screen.outputPane()->text().isEmpty());

    state.setInput(QStringLiteral("{\"id\": 7}"));
    settleLive();
    EXPECT_TRUE(screen.outputPane()->text().contains(QStringLiteral("struct Root"))) << screen.outputPane()->text().toStdString();

    // Typing the root name regenerates on each keystroke; cleared, the root is "Root".
    screen.rootField()->clear();
    // Sends a press and release for each letter, so the field's own editing signals carry the name
    // to the state as they would for a user.
    QTest::keyClicks(screen.rootField(), QStringLiteral("Item"));
    EXPECT_EQ(state.rootName(), QStringLiteral("Item"));
    settleLive();
    EXPECT_TRUE(screen.outputPane()->text().contains(QStringLiteral("struct Item")));
    // Select all and delete, again by keys. The state then holds an empty name, yet the output
    // must fall back to struct Root.
    QTest::keyClick(screen.rootField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(screen.rootField(), Qt::Key_Backspace);
    EXPECT_TRUE(state.rootName().isEmpty());
    settleLive();
    EXPECT_TRUE(screen.outputPane()->text().contains(QStringLiteral("struct Root")));

    // The TypeScript option regenerates even while Swift is shown.
    const quint64 runs = screen.compute().task().generation();
    state.setTSStyle(TSDeclarationStyle::typeAlias);
    // Compared without a wait: the run has to be started by the setter itself, and exactly once,
    // even though the Swift output will look no different.
    EXPECT_EQ(screen.compute().task().generation(), runs + 1);

    state.setLanguage(TypeLanguage::typeScript);
    settleLive();
    EXPECT_EQ(screen.outputPane()->title(), QStringLiteral("TypeScript"));
    EXPECT_TRUE(screen.propertiesPicker()->isHidden());
    EXPECT_FALSE(screen.declarationPicker()->isHidden());
    // The picker was hidden when the style was set, so this shows that it follows the state even
    // then.
    EXPECT_EQ(screen.declarationPicker()->currentText(), QStringLiteral("type"));
    EXPECT_TRUE(screen.outputPane()->text().contains(QStringLiteral("export type Root = {")));
    // Choosing an index from code does not emit activated, which Qt keeps for the user's own
    // choice, so the signal is emitted by hand. Index 0 is the interface style.
    emit screen.declarationPicker()->activated(0);
    settleLive();
    EXPECT_EQ(state.tsStyle(), TSDeclarationStyle::interface);
    EXPECT_TRUE(screen.outputPane()->text().contains(QStringLiteral("export interface Root {")));
}

TEST(JSONTypesToolView, BrokenJSONShowsItsLocatedErrorInTheOutputPaneUntilFixed) {
    RoutedScreen<JSONTypesToolView> f(Tool::jsonTypes);
    JSONTypesToolView& screen = *f.screen;
    stateOf<JSONTypesState>(*f.model, Tool::jsonTypes).setInput(QStringLiteral("{\"a\": [1, 2}"));
    settleLive();
    ASSERT_TRUE(screen.outputPane()->error());
    // Counting from 1, column 12 is the closing brace, met where the array still needs a comma or
    // its bracket.
    EXPECT_TRUE(screen.outputPane()->error()->startsWith(QStringLiteral("Line 1, column 12: ")))
        << screen.outputPane()->error()->toStdString();
    // An error must clear the declarations, or the pane could show types that belong to an earlier
    // sample.
    EXPECT_TRUE(screen.outputPane()->text().isEmpty());

    stateOf<JSONTypesState>(*f.model, Tool::jsonTypes).setInput(QStringLiteral("{\"a\": [1, 2]}"));
    settleLive();
    EXPECT_FALSE(screen.outputPane()->error());
    EXPECT_TRUE(screen.outputPane()->text().contains(QStringLiteral("let a: [Int]")));

    // The bracket and two million digits come to 2,000,001 bytes. The array is also left open, so
    // getting the size message rather than a syntax error shows that the size is checked first.
    stateOf<JSONTypesState>(*f.model, Tool::jsonTypes).setInput(QStringLiteral("[") + QString(2'000'000, QLatin1Char('1')));
    QTRY_VERIFY(!screen.working());
    EXPECT_EQ(screen.outputPane()->error(), QStringLiteral("Input is 2.0 MB \u2014 the limit for live conversion is 2 MB."));
}

TEST(JSONTypesToolView, ALongSampleShowsWorkingUntilItsDeclarationsArrive) {
    RoutedScreen<JSONTypesToolView> f(Tool::jsonTypes);
    JSONTypesToolView& screen = *f.screen;
    // 4,000 repeats of nine characters give about 36 KB, far below the size limit but long enough
    // for the working label to appear. The last object is added apart so that no comma is left
    // before the bracket.
    QString sample = QStringLiteral("[") + QStringLiteral("{\"n\": 1},").repeated(4'000) + QStringLiteral("{\"n\": 2}]");
    stateOf<JSONTypesState>(*f.model, Tool::jsonTypes).setInput(sample);
    // Nothing has processed events since the write, so the work must be marked as pending straight
    // away and not when it first reports back.
    EXPECT_TRUE(screen.working());
    EXPECT_FALSE(screen.workingLabel()->isHidden());
    QTRY_VERIFY(!screen.working());
    EXPECT_TRUE(screen.workingLabel()->isHidden());
    EXPECT_TRUE(screen.outputPane()->text().contains(QStringLiteral("let n: Int")));
}

// The text is checked after snapshotBoth with no wait of its own, so these expectations rely on
// the output having arrived by the time the pictures are taken.
TEST(JSONTypesToolView, Snapshots) {
    RoutedScreen<JSONTypesToolView> f(Tool::jsonTypes);
    loadSample(*f.model, Tool::jsonTypes);
    testing::snapshotBoth(f.widget.get(), QStringLiteral("json-types-swift"));
    EXPECT_TRUE(f.screen->outputPane()->text().contains(QStringLiteral("struct Root")));
    stateOf<JSONTypesState>(*f.model, Tool::jsonTypes).setLanguage(TypeLanguage::typeScript);
    testing::snapshotBoth(f.widget.get(), QStringLiteral("json-types-typescript"));
    EXPECT_TRUE(f.screen->outputPane()->text().contains(QStringLiteral("export interface Root")));
}

}  // namespace
}  // namespace tinkerdesk
