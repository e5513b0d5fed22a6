// The flatten and stringify screens over their states: what the toolbar
// offers in each direction, the panes' titles, marks and texts, the status
// line, the swap as one run, the router's case and snapshots in light and
// dark.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>

#include "../../EventLoopWaits.h"
#include "../ScreenSnapshotSupport.h"
#include "JSONPackScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/JSONPack/JSONPackFlattenView.h"
#include "Tinkerdesk/JSONPack/JSONPackStringifyView.h"
#include "Tinkerdesk/Shell/ToolRouter.h"

namespace tinkerdesk {
namespace {

using FlattenFixture = PackScreenFixture<JSONPackFlattenView, JSONPackFlattenState>;
using StringifyFixture = PackScreenFixture<JSONPackStringifyView, JSONPackStringifyState>;

TEST(JSONPackFlattenView, AFreshScreenShowsItsDefaults) {
    FlattenFixture f(Tool::jsonFlatten);
    f.view->show();
    EXPECT_EQ(f.view->modeTabs()->selectedIndex(), 0);
    EXPECT_EQ(f.view->modeTabs()->title(1), QStringLiteral("Unflatten"));
    EXPECT_EQ(f.view->arraysPicker()->currentText(), QStringLiteral("a[0].b"));
    EXPECT_EQ(f.view->optionsMenu()->changed(), 0);
    EXPECT_EQ(f.view->statusLine()->values().trailing,
              QStringLiteral("keys with the separator or [ ] are written as [\"key\"]"));
    // Nothing has been typed, so there is no result to swap.
    EXPECT_FALSE(f.view->swapButton()->isEnabled());
    EXPECT_EQ(f.view->inputPane()->title(), QStringLiteral("Nested JSON"));
    EXPECT_EQ(f.view->outputPane()->title(), QStringLiteral("Flat"));
}

TEST(JSONPackFlattenView, ALargeResultShowsAsItsRunMadeItAndNeverAfterANewerText) {
    FlattenFixture f(Tool::jsonFlatten);
    f.view->show();
    // Makes an object of 3000 members such as "k0":{"v":[1,2]}, about 59,000 bytes in all and 6000
    // entries once flattened.
    std::string nested = "{";
    for (int i = 0; i < 3000; ++i) nested += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":{\"v\":[1,2]}";
    nested += "}";
    // The expected text comes from calling the engine directly. The options have to equal the
    // screen's defaults, or the two texts would differ for the wrong reason.
    const auto flat = JSONFlattenTool::flatten(nested, JSONFlattenOptions{".", JSONFlattenArrayStyle::brackets, true});
    ASSERT_TRUE(flat.has_value());
    // Passes the large text with its result, followed by a newer small text with its own.
    expectLargeResultAsMadeAndNoStaleOne(f, QString::fromStdString(nested), QString::fromStdString(flat->output),
                                         QStringLiteral("{\"a\":{\"b\":1}}"), QStringLiteral("{\n  \"a.b\": 1\n}"));
}

TEST(JSONPackFlattenView, FlattensAsTheUserTypesAndSwapsBackInOneRun) {
    FlattenFixture f(Tool::jsonFlatten);
    f.view->show();
    f.type(QStringLiteral(R"({"a":{"b":[1,2]},"c":true})"));
    EXPECT_EQ(f.view->outputPane()->text(), QStringLiteral("{\n  \"a.b[0]\": 1,\n  \"a.b[1]\": 2,\n  \"c\": true\n}"));
    // The three leaves are a.b[0], a.b[1] and c. The deepest path has three steps: a, b and the
    // index.
    EXPECT_EQ(f.view->statusLine()->values().ok, QStringLiteral("3 keys \u00B7 depth 3"));
    ASSERT_TRUE(f.view->swapButton()->isEnabled());

    // Read before the click, because the number of runs so far depends on the typing above.
    const quint64 runs = f.view->live().runs();
    f.view->swapButton()->click();
    f.settle();
    EXPECT_EQ(f.view->live().runs(), runs + 1);  // mode and text together: one run
    EXPECT_EQ(f.state.mode(), JSONPackFlattenState::Mode::unflatten);
    EXPECT_EQ(f.view->inputPane()->title(), QStringLiteral("Flat JSON"));
    EXPECT_EQ(f.view->outputPane()->title(), QStringLiteral("Nested"));
    // The flat text turns back into the same data that was typed, in the indented form.
    EXPECT_EQ(f.view->outputPane()->text(),
              QStringLiteral("{\n  \"a\": {\n    \"b\": [\n      1,\n      2\n    ]\n  },\n  \"c\": true\n}"));
    EXPECT_EQ(f.view->statusLine()->values().trailing, QStringLiteral("[n] and digit segments become array indices"));
}

TEST(JSONPackFlattenView, ErrorsAreMarkedOnlyWhenTheyHaveAPlace) {
    FlattenFixture f(Tool::jsonFlatten);
    f.view->show();
    f.type(QStringLiteral("{\n  \"a\": [1,\n}"));
    ASSERT_TRUE(f.view->inputPane()->error().has_value());
    EXPECT_EQ(f.view->inputPane()->error()->line, 3);
    EXPECT_TRUE(f.view->statusLine()->values().error.has_value());
    // A failed run leaves the output pane empty, and with no result the swap is off.
    EXPECT_EQ(f.view->outputPane()->text(), QString());
    EXPECT_FALSE(f.view->swapButton()->isEnabled());

    f.state.setMode(JSONPackFlattenState::Mode::unflatten);
    // This parses as JSON but is not an object of paths, so the message appears in the status line
    // and the input pane has no mark.
    f.type(QStringLiteral("[1, 2]"));
    EXPECT_EQ(f.view->inputPane()->error(), std::nullopt);
    ASSERT_TRUE(f.view->statusLine()->values().errorText.has_value());
    EXPECT_TRUE(f.view->statusLine()->values().errorText->startsWith(QStringLiteral("Unflatten needs an object")));

    // Blank text is neither a success nor a failure, so the earlier message has to go away as
    // well.
    f.type(QStringLiteral("  \n "));
    EXPECT_EQ(f.view->statusLine()->values().errorText, std::nullopt);
    EXPECT_EQ(f.view->statusLine()->values().ok, std::nullopt);
    EXPECT_FALSE(f.view->swapButton()->isEnabled());
}

TEST(JSONPackFlattenView, TheOptionsMenuCountsAndWritesTheOptions) {
    FlattenFixture f(Tool::jsonFlatten);
    // The entries are listed as text with their check marks, so the defaults can be read without
    // opening the menu.
    const QStringList entries = f.view->optionsMenu()->entries();
    EXPECT_TRUE(entries.contains(QStringLiteral("[x] Dot  .")));
    EXPECT_TRUE(entries.contains(QStringLiteral("[x] Keep Empty Objects and Arrays")));
    // The state is written directly here. The menu follows through the state's signal, with no
    // refresh call from the test.
    f.state.setSeparator(QStringLiteral("_"));
    EXPECT_EQ(f.view->optionsMenu()->changed(), 1);
    f.view->arraysPicker()->setCurrentIndex(1);
    // QComboBox emits activated for a choice made by the user and not for setCurrentIndex(), so
    // the test sends it by hand.
    emit f.view->arraysPicker()->activated(1);
    f.state.setKeepEmpty(false);
    EXPECT_EQ(f.state.arrayStyle(), JSONFlattenArrayStyle::dots);
    // Separator, array style and keep-empty now all differ from their defaults.
    EXPECT_EQ(f.view->optionsMenu()->changed(), 3);
}

TEST(JSONPackFlattenView, TheStateOutlivesTheScreen) {
    // The model owns the states and is declared outside the block, so it outlives the first
    // screen.
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    {
        // The screen exists before the state is edited, so the edits below reach it as they would
        // during use.
        std::unique_ptr<QWidget> screen(jsonPackView(Tool::jsonFlatten, packStates(*model)));
        packStates(*model).custom<JSONPackFlattenState>(Tool::jsonFlatten).setSeparator(QStringLiteral("/"));
        packStates(*model).state(Tool::jsonFlatten).setInput(QStringLiteral(R"({"a":{"b":1}})"));
        auto* flatten = qobject_cast<JSONPackFlattenView*>(screen.get());
        ASSERT_NE(flatten, nullptr);
        // Lets the change signals lead to a run first. Otherwise the wait below could see nothing
        // pending and end too early.
        QCoreApplication::processEvents();
        QTRY_VERIFY(!flatten->live().task().isPending());
    }
    // Work left over from the first screen has to finish before a second one is built on the same
    // state.
    LiveComputePool::shared().waitForDone();
    ToolScreenContext context;
    context.states = model.get();
    std::unique_ptr<QWidget> again(ToolRouter::makeToolScreen(Tool::jsonFlatten, context));
    auto* flatten = qobject_cast<JSONPackFlattenView*>(again.get());
    ASSERT_NE(flatten, nullptr);
    // Comparing addresses shows that the router's screen uses the kept object and not an equal
    // copy.
    EXPECT_EQ(&flatten->state(), &packStates(*model).custom<JSONPackFlattenState>(Tool::jsonFlatten));
    EXPECT_EQ(flatten->optionsMenu()->changed(), 1);
    // The event loop does not turn between making the second screen and this check, so the earlier
    // result has to be there at once.
    EXPECT_EQ(flatten->outputPane()->text(), QStringLiteral("{\n  \"a/b\": 1\n}"));
    // The screen refers to states inside the model, so it is destroyed first. The pool is drained
    // before the model goes.
    again.reset();
    LiveComputePool::shared().waitForDone();
}

TEST(JSONPackStringifyView, ParseHidesTheStringifyControls) {
    StringifyFixture f(Tool::jsonStringify);
    // In Qt a child counts as visible only when its window is shown, so the visibility checks need
    // this call.
    f.view->show();
    EXPECT_TRUE(f.view->quotePicker()->isVisible());
    EXPECT_TRUE(f.view->optionsMenu()->isVisible());
    EXPECT_EQ(f.view->statusLine()->values().trailing, std::nullopt);
    // Changing the state alone has to hide the controls and set the hint. No tab is clicked.
    f.state.setMode(JSONPackStringifyState::Mode::parse);
    EXPECT_FALSE(f.view->quotePicker()->isVisible());
    EXPECT_FALSE(f.view->optionsMenu()->isVisible());
    EXPECT_EQ(f.view->statusLine()->values().trailing,
              QStringLiteral("unwraps double-encoded strings and const x = '\u2026' snippets"));
    EXPECT_EQ(f.view->inputPane()->title(), QStringLiteral("String Literal"));
}

TEST(JSONPackStringifyView, StringifyThenSwapShowsTheJSONFormatted) {
    StringifyFixture f(Tool::jsonStringify);
    f.view->show();
    f.type(QStringLiteral("{\"name\": \"Ada\"}"));
    EXPECT_EQ(f.view->outputPane()->text(), QStringLiteral(R"("{\"name\":\"Ada\"}")"));
    // The compact object has 14 characters. Four escaped quotes add 4 and the outer quotes add 2,
    // which makes 20.
    EXPECT_EQ(f.view->statusLine()->values().ok, QStringLiteral("20 bytes literal"));
    f.view->swapButton()->click();
    f.settle();
    EXPECT_EQ(f.state.mode(), JSONPackStringifyState::Mode::parse);
    EXPECT_EQ(f.view->outputPane()->text(), QStringLiteral("{\n  \"name\": \"Ada\"\n}"));
    // The swapped text is one string literal around the object, hence one layer.
    EXPECT_EQ(f.view->statusLine()->values().ok, QStringLiteral("Unwrapped 1 string layer"));

    // The literal decodes well, but its content is not JSON. It is reported as a success, and
    // still the swap stays off.
    f.type(QStringLiteral(R"("just words")"));
    EXPECT_EQ(f.view->statusLine()->values().ok, QStringLiteral("Decoded string \u2014 it isn't JSON, shown as text"));
    EXPECT_FALSE(f.view->swapButton()->isEnabled());
}

TEST(JSONPackFlattenView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(960, 560);
    // A failed ASSERT inside this lambda leaves the lambda alone, so the second screen is still
    // tried after the first one fails.
    const auto snap = [&](QWidget* view, const QString& name) {
        view->setFixedSize(size);
        view->show();
        ASSERT_TRUE(waitUntilShown(view));
        tinkerdesk::testing::renderBothChecked(view, size, name, folder);
        // The images are read back from the files, so the checks below cover what was written to
        // disk.
        const QImage light(folder + QLatin1Char('/') + name + QStringLiteral("-light.png"));
        const QImage dark(folder + QLatin1Char('/') + name + QStringLiteral("-dark.png"));
        ASSERT_FALSE(light.isNull());
        ASSERT_FALSE(dark.isNull());
        // The point lies 4 pixels from the left edge at half height. It has to be brighter than
        // middle grey in the light image and darker in the dark one, which would catch a theme
        // that was not applied.
        EXPECT_GT(qGray(light.pixel(4, size.height() / 2)), 128);
        EXPECT_LT(qGray(dark.pixel(4, size.height() / 2)), 128);
    };
    {
        FlattenFixture f(Tool::jsonFlatten);
        // The sample mixes nested objects, an array and an empty array, which stays visible
        // because empty containers are kept by default.
        f.type(QStringLiteral(
            "{\n  \"user\": {\n    \"name\": \"Ada\",\n    \"roles\": [\"admin\", \"dev\"],\n    \"address\": "
            "{\"city\": \"London\", \"zip\": \"N1\"}\n  },\n  \"active\": true,\n  \"tags\": []\n}"));
        snap(f.view.get(), QStringLiteral("json-pack-flatten"));
    }
    {
        StringifyFixture f(Tool::jsonStringify);
        f.state.setMode(JSONPackStringifyState::Mode::parse);
        // A string literal that holds another string literal, which in turn holds the object, so
        // parsing has two layers to remove.
        f.type(QStringLiteral(R"("\"{\\\"id\\\":7,\\\"tags\\\":[\\\"a\\\",\\\"b\\\"]}\"")"));
        snap(f.view.get(), QStringLiteral("json-pack-stringify-parse"));
    }
}

}  // namespace
}  // namespace tinkerdesk
