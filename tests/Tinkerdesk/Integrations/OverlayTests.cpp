/*
 * Checks the compact overlay from its plain helpers up to its window: where it is placed, which
 * rows the picker offers, which steps a choice turns into, and then the live view and its
 * controller. The view tests build an Overlay, change its state or widgets, call settleLive so
 * that the live computation catches up, and only then read output, error and header details. The
 * controller tests drive show and toggle instead. The compute pool is shared by the whole process,
 * so fixtures and controller tests wait for it before the objects they built go away.
 */
#include "Tinkerdesk/Integrations/CompactOverlayView.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStandardItemModel>

#include <algorithm>
#include <set>

#include "../ScreenSnapshotSupport.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Integrations/OverlayController.h"
#include "Tinkerdesk/Integrations/OverlayState.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/ToolInputRegistry.h"

namespace tinkerdesk {
namespace {

using testing::settleLive;

// The recipe and its steps get random ids, so two calls with the same arguments give different
// recipes. Tests keep the returned value and compare against its id or steps. The time is the
// clock's epoch and so the same in every run.
Recipe makeRecipe(const std::string& name, std::vector<TransformID> transforms) {
    std::vector<PipelineStep> steps;
    for (const TransformID transform : transforms) steps.emplace_back(UUID::random(), transform);
    return Recipe(UUID::random(), name, std::move(steps), Recipe::Clock::time_point{});
}

TEST(OverlayPlacement, SitsTwentyFourInsideTheTopRightOfTheAvailableArea) {
    struct Case {
        QRect available;
        QSize window;
        QPoint expected;
    };
    // The x position is the area's left edge plus its width, less the window's width, less 24; y
    // is the top edge plus 24. For the second monitor that is 1920 + 2560 - 360 - 24 = 4096, and
    // for the monitor on the left -1280 + 1280 - 300 - 24 = -324. The narrow area gives 320 - 360
    // - 24 = -64, which shows that x is not clamped to the area.
    const Case cases[] = {
        {{0, 0, 1440, 900}, {360, 420}, {1056, 24}},
        // A top panel takes 27 rows; a second monitor to the right.
        {{0, 27, 1920, 1053}, {360, 420}, {1536, 51}},
        {{1920, 0, 2560, 1440}, {360, 420}, {4096, 24}},
        // A monitor left of the primary one has negative coordinates.
        {{-1280, 0, 1280, 1024}, {300, 320}, {-324, 24}},
        // A window wider than the area still keeps its top edge inside.
        {{0, 0, 320, 480}, {360, 420}, {-64, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.available.x() << "," << c.available.y());
        EXPECT_EQ(OverlayController::placement(c.available, c.window), c.expected);
    }
}

TEST(OverlayPicker, GroupsHeadTheirTransformsWithoutScriptThenRecipes) {
    const std::vector<OverlayPickerRow> plain = overlayPickerRows({});
    std::vector<QString> headings;
    std::set<TransformID> offered;
    // A row without a choice is a heading; the others carry what they would run. The dereference
    // of the choice relies on this, as a list made without recipes holds transforms only.
    for (const OverlayPickerRow& row : plain) {
        if (!row.choice) headings.push_back(row.title);
        else offered.insert(row.choice->transform);
    }
    std::vector<QString> groups;
    for (const std::string_view group : transformGroups()) groups.push_back(QString::fromUtf8(group.data(), qsizetype(group.size())));
    // Compared as ordered lists, so a group that is missing, repeated or out of order fails.
    EXPECT_EQ(headings, groups);
    EXPECT_FALSE(offered.contains(TransformID::script));
    // The set counts distinct transforms. With script known to be absent, a count of one less than
    // the total means that the rest are offered.
    EXPECT_EQ(offered.size(), transformCount - 1);
    ASSERT_FALSE(plain.front().choice.has_value());

    const std::vector<Recipe> recipes = {makeRecipe("Tidy", {TransformID::trimLines}), makeRecipe("", {})};
    const std::vector<OverlayPickerRow> withRecipes = overlayPickerRows(recipes);
    // Two recipes add three rows: their heading and one row each. The second has neither a name
    // nor steps and is listed all the same.
    ASSERT_EQ(withRecipes.size(), plain.size() + 3);
    EXPECT_EQ(withRecipes[plain.size()], (OverlayPickerRow{"Recipes", std::nullopt}));
    EXPECT_EQ(withRecipes[plain.size() + 1],
              (OverlayPickerRow{QStringLiteral("\u26D3 Tidy"), OverlayChoice::ofRecipe(recipes[0].id)}));
    // Without a name only the mark and its space remain as the title.
    EXPECT_EQ(withRecipes[plain.size() + 2].title, QStringLiteral("\u26D3 "));
}

TEST(OverlayRunSteps, ChoiceAndArgumentMakeTheSteps) {
    const Recipe tidy = makeRecipe("Tidy", {TransformID::trimLines, TransformID::sortLines});
    const std::vector<Recipe> recipes = {tidy};
    const auto given = OverlayRun::steps(OverlayChoice::ofTransform(TransformID::prefixLines), "> ", recipes);
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].argument, "> ");
    // An empty field is no argument: the transform's default applies.
    const auto empty = OverlayRun::steps(OverlayChoice::ofTransform(TransformID::prefixLines), "", recipes);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].argument, defaultArgument(TransformID::prefixLines));
    // A recipe brings its own steps, and the typed argument has no influence on them.
    EXPECT_EQ(OverlayRun::steps(OverlayChoice::ofRecipe(tidy.id), "ignored", recipes), tidy.steps);
    // An id that is in no recipe gives an empty list of steps, not a failure. The view then hands
    // the input through, as the recipe test below relies on.
    EXPECT_TRUE(OverlayRun::steps(OverlayChoice::ofRecipe(UUID::random()), "", recipes).empty());
}

TEST(OverlayChoiceEquality, CaseAndPayloadDecide) {
    const UUID id = UUID::random();
    EXPECT_EQ(OverlayChoice::ofRecipe(id), OverlayChoice::ofRecipe(id));
    EXPECT_NE(OverlayChoice::ofRecipe(id), OverlayChoice::ofRecipe(UUID::random()));
    EXPECT_EQ(OverlayChoice::ofTransform(TransformID::sortLines), OverlayChoice::ofTransform(TransformID::sortLines));
    // Choices of different kinds differ even when the recipe side carries a default-constructed
    // id.
    EXPECT_NE(OverlayChoice::ofTransform(TransformID::jsonPretty), OverlayChoice::ofRecipe(UUID()));
}

// The overlay's window over a state and model of the test's own.
struct Overlay {
    // The order of the members matters: the model comes from the environment, and the view is
    // built last from the state and the model's services.
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    OverlayState state;
    std::unique_ptr<CompactOverlayView> view = std::make_unique<CompactOverlayView>(state, recipeBookOf(*model), userScriptsOf(*model));

    // The view goes first so that it starts no more work. The wait then lets running jobs finish
    // while the state, model and environment still exist.
    ~Overlay() {
        view.reset();
        LiveComputePool::shared().waitForDone();
    }
    // Chooses a row as a user would. QComboBox emits activated only for user interaction, so
    // setCurrentIndex alone would move the selection without that signal, and it is emitted by
    // hand. Rows are found by their text, and the first match wins; without a match the test is
    // marked as failed but goes on.
    void choose(const OverlayChoice& choice) {
        for (int row = 0; row < view->picker()->count(); ++row) {
            if (view->picker()->itemText(row) != titleOf(choice)) continue;
            view->picker()->setCurrentIndex(row);
            emit view->picker()->activated(row);
            return;
        }
        ADD_FAILURE() << "not offered";
    }
    // Has to build the same text as the picker's row, since choose compares the two.
    QString titleOf(const OverlayChoice& choice) const {
        if (choice.kind == OverlayChoice::Kind::transform) {
            // A string_view need not end in a null character, so the conversion passes the length
            // along.
            const std::string_view name = title(choice.transform);
            return QString::fromUtf8(name.data(), qsizetype(name.size()));
        }
        for (const Recipe& recipe : recipeBookOf(*model).recipes())
            if (recipe.id == choice.recipe) return OverlayText::recipeTitle(QString::fromStdString(recipe.name));
        return {};
    }
    // Reads what the output pane displays. That is not the same as the state's output: after an
    // error the pane holds the message while the output is empty.
    QString shownOutput() const { return view->outputEditor()->binding().get(); }
};

TEST(OverlayView, StartsOnFormatJSONWithNothingShown) {
    Overlay o;
    settleLive();
    EXPECT_EQ(o.state.choice(), OverlayChoice::ofTransform(TransformID::jsonPretty));
    EXPECT_EQ(o.view->picker()->currentText(), "Format JSON");
    // The window is never shown in this test, so isVisible would be false for every child.
    // isHidden tells whether the field itself was hidden.
    EXPECT_TRUE(o.view->argumentField()->isHidden());
    EXPECT_EQ(o.view->inHeader()->detail(), std::nullopt);
    EXPECT_EQ(o.view->outHeader()->detail(), std::nullopt);
    EXPECT_TRUE(o.state.output().isEmpty());
    // Headings cannot be chosen.
    const auto* items = qobject_cast<QStandardItemModel*>(o.view->picker()->model());
    EXPECT_FALSE(items->item(0)->isEnabled());
}

TEST(OverlayView, TypingRunsTheArgumentTransform) {
    Overlay o;
    o.choose(OverlayChoice::ofTransform(TransformID::prefixLines));
    EXPECT_FALSE(o.view->argumentField()->isHidden());
    EXPECT_EQ(o.view->argumentField()->placeholderText(), "Prefix");
    o.state.setInput("a\nb");
    settleLive();
    // No argument has been typed yet, so the default prefix is put before both lines.
    EXPECT_EQ(o.state.output(), "- a\n- b");
    EXPECT_EQ(o.view->inHeader()->detail(), paneSizeDetail("a\nb"));
    // QLineEdit does not emit textEdited for setText, so the signal of a user's edit is sent
    // separately.
    o.view->argumentField()->setText("> ");
    emit o.view->argumentField()->textEdited("> ");
    settleLive();
    EXPECT_EQ(o.state.output(), "> a\n> b");
    EXPECT_EQ(o.view->copyButton()->copyText(), "> a\n> b");
    // Emptying the field goes back to the default.
    emit o.view->argumentField()->textEdited("");
    // The field still holds "> " at this point. The default comes back because the argument is
    // taken from the signal's text and not read from the widget.
    settleLive();
    EXPECT_EQ(o.state.output(), "- a\n- b");
}

TEST(OverlayView, AFailingStepShowsItsMessageAndEmptyingTheInputClears) {
    Overlay o;
    // The unfinished object fails under the initial Format JSON choice.
    o.state.setInput("{\"open\": ");
    settleLive();
    ASSERT_TRUE(o.state.error().has_value());
    EXPECT_FALSE(o.state.error()->isEmpty());
    EXPECT_TRUE(o.state.output().isEmpty());
    EXPECT_EQ(o.view->outHeader()->detail(), std::optional<QString>("error"));
    // The message takes the place of the output in the pane, but the copy button must not offer it
    // as a result.
    EXPECT_EQ(o.shownOutput(), *o.state.error());
    EXPECT_TRUE(o.view->copyButton()->copyText().isEmpty());

    o.state.setInput("{\"a\":1}");
    settleLive();
    EXPECT_EQ(o.state.error(), std::nullopt);
    EXPECT_EQ(o.view->outHeader()->detail(), std::nullopt);
    EXPECT_TRUE(o.state.output().contains("\"a\""));

    // Empty text is no valid JSON either, yet an empty input counts as nothing to run and so
    // leaves no error.
    o.state.setInput("");
    settleLive();
    EXPECT_TRUE(o.state.output().isEmpty());
    EXPECT_EQ(o.state.error(), std::nullopt);
}

TEST(OverlayView, RecipesJoinThePickerAndRerunWhenChanged) {
    Overlay o;
    // Starts from an empty recipe book, so that plainCount covers only the headings and
    // transforms.
    recipeBookOf(*o.model).setRecipes({});
    const int plainCount = o.view->picker()->count();
    const Recipe tidy = makeRecipe("Tidy", {TransformID::trimLines, TransformID::sortLines});
    recipeBookOf(*o.model).setRecipes({tidy});
    // The picker follows the book at once, without settleLive; the two new rows are the heading
    // and the recipe.
    EXPECT_EQ(o.view->picker()->count(), plainCount + 2);
    EXPECT_EQ(o.view->picker()->itemText(plainCount), "Recipes");
    o.choose(OverlayChoice::ofRecipe(tidy.id));
    o.state.setInput(" b\na ");
    settleLive();
    // Trimming turns " b" and "a " into "b" and "a", and sorting then swaps them.
    EXPECT_EQ(o.state.output(), "a\nb");

    // The same recipe with another step runs again.
    Recipe reversed = tidy;
    // The id stays the same, so the choice still points at this recipe and only its steps differ.
    reversed.steps = {PipelineStep(UUID::random(), TransformID::reverseLines)};
    recipeBookOf(*o.model).setRecipes({reversed});
    settleLive();
    // The lines change places but keep their spaces, which shows that the trimming step is gone.
    EXPECT_EQ(o.state.output(), "a \n b");

    // A recipe that is gone runs no steps: the input comes back.
    recipeBookOf(*o.model).setRecipes({});
    settleLive();
    EXPECT_EQ(o.view->picker()->count(), plainCount);
    EXPECT_EQ(o.state.output(), " b\na ");
    EXPECT_EQ(o.state.error(), std::nullopt);
}

TEST(OverlayView, PasteTakesTheClipboardTextOnly) {
    Overlay o;
    o.state.setInput("kept");
    // With no text on the clipboard, paste must leave the input alone and not empty it.
    QGuiApplication::clipboard()->clear();
    o.view->paste();
    EXPECT_EQ(o.state.input(), "kept");
    QGuiApplication::clipboard()->setText("[1,2]");
    // The pasted text replaces the whole input.
    o.view->paste();
    EXPECT_EQ(o.state.input(), "[1,2]");
}

TEST(OverlayController, PreselectsTheToolsFirstTransformWithoutArgument) {
    struct Case {
        Tool tool;
        std::optional<QString> toolInput;
        OverlayChoice choice;
        QString input;
    };
    const Case cases[] = {
        {Tool::lines, QStringLiteral("b\na"), OverlayChoice::ofTransform(TransformID::sortLines), "b\na"},
        // An empty input is still a text.
        {Tool::lines, QString(""), OverlayChoice::ofTransform(TransformID::sortLines), ""},
        // Its only transform needs an argument: nothing changes.
        {Tool::jsonPath, QStringLiteral("{}"), OverlayChoice::ofTransform(TransformID::jsonPretty), "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        testing::ModelEnvironment environment;
        OwnedAppModel model = environment.makeOwnedModel();
        // Written before show, which is when the controller looks up the tool's text.
        if (c.toolInput) ToolInputRegistry::write(*model, c.tool, *c.toolInput);
        OverlayController controller(*model);
        // A marker that tells a replaced input from an untouched one.
        controller.state().setInput("before");
        controller.show(c.tool);
        EXPECT_EQ(controller.state().choice(), c.choice);
        EXPECT_EQ(controller.state().input(), c.input);
        // The overlay is visible after show, so this toggle hides it. The wait comes while the
        // controller and the model are still alive.
        controller.toggle();
        LiveComputePool::shared().waitForDone();
    }
}

TEST(OverlayController, ToggleHidesAndShowsTheSameWindowAtTheTopRight) {
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    OverlayController controller(*model);
    EXPECT_FALSE(controller.isVisible());
    controller.toggle();
    ASSERT_TRUE(controller.isVisible());
    CompactOverlayView* window = controller.window();
    EXPECT_EQ(window->windowTitle(), "Tinkerdesk Overlay");
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window->frameGeometry().topLeft(),
              OverlayController::placement(available, window->frameGeometry().size()));

    controller.state().setInput("[1]");
    // Moved away from its corner, so that a show that placed it again would be noticed.
    window->move(window->pos() + QPoint(-50, 40));
    const QPoint moved = window->pos();
    controller.show();
    EXPECT_EQ(window->pos(), moved);  // a visible overlay stays put
    controller.toggle();
    EXPECT_FALSE(controller.isVisible());
    controller.toggle();
    // Hiding keeps the window object, and with it the input checked below.
    EXPECT_EQ(controller.window(), window);
    // Coming back from hidden, the window is placed anew; the position it was moved to is not
    // remembered.
    EXPECT_EQ(window->frameGeometry().topLeft(),
              OverlayController::placement(available, window->frameGeometry().size()));
    EXPECT_EQ(controller.state().input(), "[1]");
    controller.toggle();
    LiveComputePool::shared().waitForDone();
}

TEST(OverlayView, SnapshotsWithAnArgumentFieldAndWithAnError) {
    const QString folder = testing::snapshotFolder();
    const QSize size(360, 420);
    for (const bool failing : {false, true}) {
        Overlay o;
        if (failing) {
            o.state.setInput("{\"name\": \"Ada\", ");
        } else {
            o.choose(OverlayChoice::ofTransform(TransformID::prefixLines));
            o.view->argumentField()->setText("> ");
            emit o.view->argumentField()->textEdited("> ");
            o.state.setInput("first line\nsecond line");
        }
        settleLive();
        // Makes sure that the intended state was reached before a picture is taken under its name.
        ASSERT_EQ(o.state.error().has_value(), failing);
        o.view->setFixedSize(size);
        o.view->show();
        ASSERT_TRUE(waitUntilShown(o.view.get()));
        settleLive();
        testing::renderBothChecked(o.view.get(), size,
                                   failing ? QStringLiteral("compact-overlay-error") : QStringLiteral("compact-overlay-argument"),
                                   folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
