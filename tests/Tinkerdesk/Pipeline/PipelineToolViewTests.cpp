/*
 * Drives the pipeline screen against a private model and checks what a user would see: cards,
 * menus, the save sheet, the output pane and the stored recipes. Most tests build a Screen, change
 * the pipeline through its step list, its state or real key presses, call settleLive so the
 * background run and its results arrive, and then read the widgets back. View and test share one
 * PipelineState owned by the model, so a change made on either side shows on the other. Runs
 * happen on a shared pool and recipe writes also outlast the call that starts them, so teardown
 * has to wait for both. The last tests reach the screen from outside, through the input registry,
 * the router and the regex tool, and render snapshots.
 */
#include "Tinkerdesk/Pipeline/PipelineToolView.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <fstream>
#include <optional>
#include <string>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Pipeline/PipelineText.h"
#include "Tinkerdesk/Pipeline/StepList.h"
#include "Tinkerdesk/Regex/RegexText.h"
#include "Tinkerdesk/Regex/RegexToolView.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "TinkerdeskKit/Transforms/RecipeStore.h"
#include "TinkerdeskKit/Transforms/TransformID.h"
#include "VantrellUI/VantrellTitles.h"

namespace tinkerdesk {
namespace {

using testing::ModelEnvironment;
using testing::settleLive;

// A screen over a model of the test's own, which also holds the recipes.
struct Screen {
    // Members are destroyed in reverse order, so the environment has to stay first: the model and
    // the view above it must be gone before it goes.
    ModelEnvironment environment;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<PipelineToolView> view;

    // The prepare step runs before the model is made, because the model reads the recipe file from
    // the support folder as it starts. Files planted later would not be seen by it.
    explicit Screen(std::function<void(ModelEnvironment&)> prepare = {}) {
        if (prepare) prepare(environment);
        model = environment.makeModel();
        view = std::make_unique<PipelineToolView>(stateOf<PipelineState>(*model, Tool::pipeline), *model);
        settleLive();
    }
    // The view goes first so that it starts no more runs, then the pool and the recipe writes are
    // drained. Both waits come before the members are destroyed, so no work left over from this
    // test meets a model or folder that has gone.
    ~Screen() {
        view.reset();
        LiveComputePool::shared().waitForDone();
        AppModel::waitForRecipeWrites();
    }
    PipelineState& state() { return stateOf<PipelineState>(*model, Tool::pipeline); }
    // Returned by value, so a list taken before an edit stays as it was and can be compared with
    // one taken afterwards.
    std::vector<StepCard*> cards() const { return view->stepList()->cards(); }
    // A part not made yet (a field no transform of its card took) is not shown.
    bool shown(const QWidget* widget) const { return widget && !widget->isHidden(); }
};

void writeFile(const std::filesystem::path& path, const std::string& text) {
    // Binary mode keeps line ends as given on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

TEST(PipelineToolView, TheFirstLaunchShowsTheExampleUneditedWithThreeTimedCards) {
    Screen f;
    EXPECT_EQ(f.view->recipeButton()->text(), QStringLiteral("Base64 → JSON → ids"));
    EXPECT_FALSE(f.view->isEdited());
    EXPECT_FALSE(f.shown(f.view->editedLabel()));
    EXPECT_FALSE(f.view->saveButton()->isEnabled());
    EXPECT_TRUE(f.view->saveAsButton()->isEnabled());
    EXPECT_TRUE(f.shown(f.view->deleteButton()));
    EXPECT_TRUE(f.shown(f.view->linkButton()));
    EXPECT_EQ(f.view->deleteButton()->toolTip(), QStringLiteral("Delete recipe “Base64 → JSON → ids”"));
    // The last step's result in full: four lines, the ids 7 and 9 in a JSON array. The third
    // card's preview further down shows the same result cut short.
    EXPECT_EQ(f.view->outputPane()->text(), QStringLiteral("[\n  7,\n  9\n]"));
    EXPECT_EQ(f.view->outputPane()->error(), std::nullopt);
    EXPECT_FALSE(f.state().isRunning());
    EXPECT_FALSE(f.shown(f.view->workingLabel()));

    const auto cards = f.cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(f.view->stepList()->header()->detail(), QStringLiteral("3"));
    EXPECT_FALSE(f.shown(f.view->stepList()->emptyHint()));
    // Arrows join a card to the one before it, so the first card has none.
    EXPECT_FALSE(f.shown(f.view->stepList()->arrowAbove(cards[0])));
    EXPECT_TRUE(f.shown(f.view->stepList()->arrowAbove(cards[1])));
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->numberKeycap()->label(), QString::number(i + 1));
        EXPECT_TRUE(cards[i]->outcomeLabel()->text().startsWith(QStringLiteral("✓ ")));
        EXPECT_TRUE(cards[i]->outcomeLabel()->text().endsWith(QStringLiteral(" ms")));
        EXPECT_TRUE(f.shown(cards[i]->preview()));
    }
    // The ends of the list limit the moves: the first card cannot go up and the last cannot go
    // down.
    EXPECT_FALSE(cards[0]->upButton()->isEnabled());
    EXPECT_TRUE(cards[2]->upButton()->isEnabled());
    EXPECT_FALSE(cards[2]->downButton()->isEnabled());
    EXPECT_EQ(cards[2]->removeButton()->accessibleName(), QStringLiteral("Remove step 3"));
    EXPECT_EQ(cards[2]->accessibleName(), QStringLiteral("Step 3: JSONPath Query · $..id"));
    EXPECT_TRUE(f.shown(cards[2]->argumentField()));
    EXPECT_EQ(cards[2]->argumentField()->text(), QStringLiteral("$..id"));
    EXPECT_EQ(cards[2]->argumentField()->placeholderText(), QStringLiteral("Expression"));
    EXPECT_FALSE(f.shown(cards[0]->argumentField()));
    // The preview holds the first three of the output's four lines, so the closing bracket is
    // missing here while the output pane has it.
    EXPECT_EQ(cards[2]->preview()->text(), QStringLiteral("[\n  7,\n  9"));
    // No transform of the sample takes a second argument, nor Base64 one.
    EXPECT_EQ(cards[0]->argumentField(), nullptr);
    for (StepCard* card : cards) EXPECT_EQ(card->argument2Field(), nullptr);
}

// A card's fields are made by the first transform that takes them, between
// its header and its preview in order, and edit the step.
TEST(PipelineToolView, ArgumentFieldsComeWithTheFirstTransformThatTakesThem) {
    Screen f;
    // The window has to be shown here, since the test uses isVisible, focus and key presses, which
    // depend on it.
    f.view->show();
    StepCard* card = f.cards()[0];
    ASSERT_EQ(card->argumentField(), nullptr);
    const UUID id = f.state().steps()[0].id;
    f.view->stepList()->replaceTransform(id, TransformID::jq);
    settleLive();
    // Changing the transform keeps the step's id, and the card goes with the id, so the pointer
    // taken before the change still names the card on screen.
    ASSERT_EQ(f.cards()[0], card);
    ASSERT_NE(card->argumentField(), nullptr);
    ASSERT_NE(card->argument2Field(), nullptr);
    EXPECT_TRUE(card->argumentField()->isVisible());
    EXPECT_TRUE(card->argument2Field()->isVisible());
    // Replacing a transform also fills in the new one's default argument, which for jq is “.[]”.
    EXPECT_EQ(card->argumentField()->text(), QStringLiteral(".[]"));
    EXPECT_EQ(card->argumentField()->placeholderText(), PipelineText::argumentPlaceholder(TransformID::jq).value_or(QString()));
    EXPECT_EQ(card->argument2Field()->placeholderText(), PipelineText::argument2Placeholder(TransformID::jq).value_or(QString()));
    // Fields made late must still land in their place in the column. Appending them to the layout
    // would put them below the preview and fail these comparisons.
    const QLayout* column = card->layout();
    EXPECT_LT(column->indexOf(card->argumentField()), column->indexOf(card->argument2Field()));
    EXPECT_LT(column->indexOf(card->argument2Field()), column->indexOf(card->preview()));
    // In the Tab order right after the card's own buttons, before the next card.
    EXPECT_EQ(card->removeButton()->nextInFocusChain(), card->argumentField());
    EXPECT_EQ(card->argumentField()->nextInFocusChain(), card->argument2Field());
    card->argument2Field()->setFocus();
    QTest::keyClicks(card->argument2Field(), QStringLiteral("-r"));
    // Typing in the second field must leave the first argument alone: the step ends with “.[]” and
    // “-r”. The step is read without settling, so the edit has to reach it with each key.
    EXPECT_EQ(f.state().steps()[0].argument, ".[]");
    EXPECT_EQ(f.state().steps()[0].argument2, "-r");

    // A field that the new transform doesn't take is hidden, not deleted. The pointer therefore
    // stays valid while the step is upper, and the same field comes back when it is jq again.
    QLineEdit* kept = card->argumentField();
    f.view->stepList()->replaceTransform(id, TransformID::upper);
    settleLive();
    EXPECT_FALSE(kept->isVisible());
    EXPECT_FALSE(card->argument2Field()->isVisible());
    f.view->stepList()->replaceTransform(id, TransformID::jq);
    settleLive();
    EXPECT_EQ(card->argumentField(), kept);
    EXPECT_TRUE(kept->isVisible());
}

TEST(PipelineToolView, ExamplesSavedAtAnEarlierLaunchStillReadAsUnedited) {
    Screen f([](ModelEnvironment& environment) {
        std::filesystem::create_directories(environment.supportFolder());
        // A failed ASSERT here leaves just this lambda, not the test, so the test goes on to check
        // for itself that the recipes came from the file.
        ASSERT_TRUE(RecipeStore::save(Recipe::examples(), RecipeStore::location(environment.supportFolder())));
    });
    // Without this the test could pass on the built-in examples, which look the same on screen as
    // the saved ones.
    ASSERT_TRUE(f.model->recipesLoadedFromFile());
    EXPECT_EQ(f.view->recipeButton()->text(), QStringLiteral("Base64 → JSON → ids"));
    EXPECT_FALSE(f.view->isEdited());
}

TEST(PipelineToolView, EditingSavingAndLoadingAgain) {
    Screen f;
    StepList* list = f.view->stepList();
    // One argument changed: edited, and Save writes back only the steps.
    list->setArguments(f.cards()[2]->id(), QStringLiteral("$..name"), QString());
    settleLive();
    EXPECT_TRUE(f.shown(f.view->editedLabel()));
    EXPECT_TRUE(f.view->saveButton()->isEnabled());
    EXPECT_EQ(f.view->outputPane()->text(), QStringLiteral("[\n  \"Ada\",\n  \"Linus\"\n]"));
    // A copy, because save changes the recipe in the model's list. The reference taken after the
    // save then shows what was overwritten: the steps, but not the id, name or creation time.
    const Recipe before = f.model->recipes().front();
    f.view->save();
    const Recipe& after = f.model->recipes().front();
    EXPECT_EQ(after.id, before.id);
    EXPECT_EQ(after.name, before.name);
    EXPECT_EQ(after.created, before.created);
    EXPECT_EQ(after.steps[2].argument, "$..name");
    EXPECT_EQ(f.view->sheet(), nullptr) << "a saved recipe is overwritten without the sheet";
    EXPECT_FALSE(f.shown(f.view->editedLabel()));

    // Loading the recipe again after edits discards them.
    list->removeStep(f.cards()[0]->id());
    EXPECT_TRUE(f.view->isEdited());
    // The menu is filled by hand here because it is never opened.
    f.view->fillRecipeMenu();
    const QList<QAction*> actions = f.view->recipeMenu()->actions();
    ASSERT_EQ(actions.size(), 5);  // three recipes, a divider, New Empty Pipeline
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Base64 → JSON → ids"));
    EXPECT_TRUE(actions[3]->isSeparator());
    EXPECT_EQ(actions[4]->text(), QStringLiteral("New Empty Pipeline"));
    // Reloading gives back three steps although one was just removed. They are the steps saved
    // above, so the third still reads “$..name”.
    actions[0]->trigger();
    EXPECT_EQ(f.state().steps().size(), 3u);
    EXPECT_FALSE(f.view->isEdited());

    // A new empty pipeline keeps the input and turns both saves off.
    const QString input = f.state().input();
    actions[4]->trigger();
    settleLive();
    EXPECT_EQ(f.state().input(), input);
    EXPECT_EQ(f.view->recipeButton()->text(), QStringLiteral("Unsaved Pipeline"));
    // No recipe and no steps counts as unedited. With steps left over and no recipe the mark does
    // show, as the deletion test checks.
    EXPECT_FALSE(f.shown(f.view->editedLabel()));
    EXPECT_FALSE(f.view->saveButton()->isEnabled());
    EXPECT_FALSE(f.view->saveAsButton()->isEnabled());
    EXPECT_FALSE(f.shown(f.view->deleteButton()));
    EXPECT_FALSE(f.shown(f.view->linkButton()));
    EXPECT_TRUE(f.shown(list->emptyHint()));
    EXPECT_EQ(list->header()->detail(), QStringLiteral("0"));
    // No steps: the input is the output at once, and nothing ran.
    EXPECT_EQ(f.view->outputPane()->text(), input);
    EXPECT_FALSE(f.state().isRunning());
}

TEST(PipelineToolView, SaveAsStoresUniqueTrimmedNamesAndPointsAtTheCopy) {
    Screen f;
    f.view->show();
    const UUID original = f.model->recipes().front().id;
    // The pipeline is unedited here, and Save As still opens the sheet: it depends on there being
    // steps, not on there being changes.
    f.view->saveAs();
    SaveRecipeSheet* sheet = f.view->sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->nameField()->text(), QStringLiteral("Base64 → JSON → ids copy"));

    // A blank name cannot be saved, by the button or by Return.
    sheet->nameField()->setText(QStringLiteral("  \t "));
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    QTest::keyClick(sheet->nameField(), Qt::Key_Return);
    // Three is the number of example recipes, so nothing was added, and the sheet stays open for
    // another try.
    EXPECT_EQ(f.model->recipes().size(), 3u);
    EXPECT_TRUE(sheet->isVisible());

    // The spaces around the name are cut before it is stored: “  Ids  ” becomes “Ids”.
    sheet->nameField()->setText(QStringLiteral("  Ids  "));
    QTest::keyClick(sheet->nameField(), Qt::Key_Return);
    EXPECT_FALSE(sheet->isVisible());
    ASSERT_EQ(f.model->recipes().size(), 4u);
    EXPECT_EQ(f.model->recipes().back().name, "Ids");
    // After Save As the pipeline belongs to the copy, so a later Save would overwrite the copy.
    // The original keeps its place at the front of the list.
    EXPECT_EQ(f.state().recipeID(), f.model->recipes().back().id);
    EXPECT_EQ(f.model->recipes().front().id, original);
    EXPECT_EQ(f.view->recipeButton()->text(), QStringLiteral("Ids"));

    // Unsaved steps: Save opens the sheet with "My Recipe"; twice gives " 2".
    f.view->newEmptyPipeline();
    // An empty pipeline has both saves turned off, so a step is needed before Save can open the
    // sheet.
    f.view->stepList()->addStep(TransformID::upper);
    for (const char* expected : {"My Recipe", "My Recipe 2"}) {
        // The first pass leaves the pipeline pointing at the recipe it stored. Clearing the id
        // makes Save open the sheet again instead of overwriting that recipe.
        f.state().setRecipeID(std::nullopt);
        f.view->save();
        ASSERT_TRUE(sheet->isVisible());
        // The field suggests “My Recipe” both times. The number is added when the recipe is
        // stored, so the second pass suggests “My Recipe” and stores “My Recipe 2”. The sheet
        // pointer from the start of the test is used throughout, so the view must keep reusing one
        // sheet.
        EXPECT_EQ(sheet->nameField()->text(), QStringLiteral("My Recipe"));
        sheet->saveButton()->click();
        EXPECT_EQ(f.model->recipes().back().name, expected);
    }

    // Escape closes the sheet and changes nothing.
    f.view->saveAs();
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_FALSE(sheet->isVisible());
    // Three examples, “Ids” and the two from the loop make six; the cancelled sheet added none.
    EXPECT_EQ(f.model->recipes().size(), 6u);
}

TEST(PipelineToolView, DeletingKeepsTheStepsAndTheLinkReachesTheClipboard) {
    Screen f;
    std::vector<Recipe> recipes = f.model->recipes();
    // Takes the first example's steps under an id of its own, so deleting it must find it by id
    // and leave the example with the same steps in place.
    recipes.emplace_back(UUID::random(), "My Recipe", recipes.front().steps, Recipe::Clock::now());
    f.model->setRecipes(recipes);
    f.view->load(f.model->recipes().back());
    // A known text goes in first, so the check below cannot pass on something an earlier test left
    // on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    EXPECT_TRUE(f.view->copyLink(f.model->recipes().back().id));
    // The link carries the recipe's name, not its id, percent-encoded: the space becomes %20.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("tinkerdesk://recipe/My%20Recipe"));

    f.view->deleteRecipe(f.model->recipes().back().id);
    EXPECT_EQ(f.model->recipes().size(), 3u);
    EXPECT_EQ(f.state().steps().size(), 3u);
    EXPECT_EQ(f.view->recipeButton()->text(), QStringLiteral("Unsaved Pipeline"));
    // Steps that belong to no recipe count as edited, since nothing stored matches them any more.
    EXPECT_TRUE(f.shown(f.view->editedLabel()));
    EXPECT_FALSE(f.shown(f.view->deleteButton()));
    // The recipe is gone, so Save has nothing to overwrite and asks for a name instead.
    f.view->save();
    ASSERT_NE(f.view->sheet(), nullptr);
    EXPECT_EQ(f.view->sheet()->nameField()->text(), QStringLiteral("My Recipe"));
}

TEST(PipelineToolView, AFailedSaveIsReportedAndTheListStaysAsTheUserLeftIt) {
    Screen f([](ModelEnvironment& environment) {
        // The support folder's place is taken by a file: nothing can be written.
        writeFile(environment.supportFolder(), "not a folder");
    });
    f.view->show();
    f.view->saveAs();
    f.view->sheet()->nameField()->setText(QStringLiteral("Kept"));
    f.view->sheet()->saveButton()->click();
    // The failure is reported after the click has returned, so the alert is waited for with events
    // running.
    QTRY_VERIFY(f.view->saveFailedAlert() != nullptr);
    QMessageBox* alert = f.view->saveFailedAlert();
    EXPECT_EQ(alert->text(), QStringLiteral("Couldn't save the recipes."));
    EXPECT_FALSE(alert->informativeText().isEmpty());
    EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    // The failed write does not undo the change in memory: the new recipe stays in the list and
    // the pipeline still points at it.
    EXPECT_EQ(f.model->recipes().back().name, "Kept");
    EXPECT_EQ(f.view->recipeButton()->text(), QStringLiteral("Kept"));
    alert->close();
}

TEST(PipelineToolView, ASecondStepThatFailsEmptiesTheOutputAndStopsTheRun) {
    Screen f;
    // Upper case works on any text, so step 1 succeeds and passes on “NOT BASE64 AT ALL!”. The “!”
    // is outside the Base64 alphabet, so step 2 fails, and step 3 has no input to run on.
    f.state().setInput(QStringLiteral("not base64 at all!"));
    f.state().setSteps({PipelineStep(UUID::random(), TransformID::upper),
                        PipelineStep(UUID::random(), TransformID::base64Decode),
                        PipelineStep(UUID::random(), TransformID::lower)});
    settleLive();
    const auto cards = f.cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(f.view->outputPane()->text(), QString());
    ASSERT_TRUE(f.view->outputPane()->error());
    // Steps are counted from 1 in messages, so the step at index 1 is named “Step 2”.
    EXPECT_TRUE(f.view->outputPane()->error()->startsWith(QStringLiteral("Step 2: ")));
    EXPECT_FALSE(cards[0]->isFailed());
    EXPECT_TRUE(cards[1]->isFailed());
    EXPECT_EQ(cards[1]->outcomeLabel()->text(), QStringLiteral("✗ failed"));
    EXPECT_TRUE(cards[1]->preview()->isFailed());
    // A step that was never reached shows neither an outcome nor a preview, which sets it apart
    // from one that failed.
    EXPECT_FALSE(f.shown(cards[2]->outcomeLabel()));
    EXPECT_FALSE(f.shown(cards[2]->preview()));
}

TEST(PipelineToolView, CardsAreMadeOncePerStepAndKeepTheirField) {
    Screen f;
    f.view->show();
    StepList* list = f.view->stepList();
    const auto before = f.cards();
    // Typing into an argument: the same card, the same field, focus and caret kept.
    QLineEdit* field = before[2]->argumentField();
    field->setFocus();
    // The caret sits after “$.” in “$..id”. Typing “x” there gives “$.x.id” and moves the caret to
    // 3. If the finished run set the field's text again, the caret would jump to the end.
    field->setCursorPosition(2);
    QTest::keyClicks(field, QStringLiteral("x"));
    EXPECT_EQ(f.state().steps()[2].argument, "$.x.id");
    settleLive();
    EXPECT_EQ(f.cards(), before);
    EXPECT_EQ(field->cursorPosition(), 3);
    EXPECT_TRUE(field->hasFocus());

    // A move reorders the same cards; the middle up swaps it with the first.
    list->moveStep(1, -1);
    const auto moved = f.cards();
    EXPECT_EQ(moved[0], before[1]);
    EXPECT_EQ(moved[1], before[0]);
    EXPECT_EQ(moved[0]->numberKeycap()->label(), QStringLiteral("1"));
    EXPECT_FALSE(moved[0]->upButton()->isEnabled());

    // Switching jq to jq again resets both arguments.
    list->addStep(TransformID::jq);
    const UUID jq = f.state().steps().back().id;
    list->setArguments(jq, QStringLiteral(".a"), QStringLiteral("-r"));
    // Choosing the transform that the step already has is not skipped. The arguments “.a” and “-r”
    // go back to the defaults, “.[]” and nothing.
    list->replaceTransform(jq, TransformID::jq);
    EXPECT_EQ(f.state().steps().back().argument, ".[]");
    EXPECT_EQ(f.state().steps().back().argument2, "");
    // Edits through a card whose step is gone are dropped.
    list->removeStep(jq);
    list->setArguments(jq, QStringLiteral("x"), QString());
    list->replaceTransform(jq, TransformID::upper);
    // Three steps, one added and one removed. The two late edits name an id that no step has, so
    // they neither change a step nor bring one back.
    EXPECT_EQ(f.state().steps().size(), 3u);
    settleLive();
    EXPECT_EQ(f.cards().size(), 3u);
}

// Each menu fills itself when it first opens.
// A card's preview wraps its text once a width; what it shows still follows
// each change of the text or the font, as a preview made afresh with them
// shows it.
TEST(StepPreview, ItsLinesFollowTheTextAndTheFont) {
    const QString longLine = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu");
    // The yardstick: a preview that has never wrapped anything, so its lines cannot come from an
    // earlier text, font or width.
    const auto fresh = [](const QString& text, const QFont& font, int width) {
        StepPreview reference;
        reference.setFont(font);
        reference.setText(text, false);
        return reference.shownLines(width);
    };
    StepPreview preview;
    // Going back to 120 after 320 matters: lines remembered for one width must not be handed out
    // for another.
    const int widths[] = {120, 320, 120};
    for (const int width : widths) EXPECT_EQ(preview.shownLines(width), fresh(QString(), preview.font(), width));

    const struct {
        const char* what;
        QString text;
        // Empty means the font stays as the step before left it.
        std::optional<int> pixelSize;
    } steps[] = {
        {"a long line", longLine, std::nullopt},
        {"two short lines", QStringLiteral("one\ntwo"), std::nullopt},
        {"the long line again", longLine, std::nullopt},
        {"a larger font", longLine, 22},
        {"a smaller font", longLine, 9},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.pixelSize) {
            QFont larger = preview.font();
            larger.setPixelSize(*step.pixelSize);
            preview.setFont(larger);
        }
        // Read back after the change, so the fresh preview gets the very font this one now uses.
        const QFont font = preview.font();
        // In the last two steps the text is the same as before and the font alone differs, so a
        // preview that wrapped again just for new text would fail here.
        preview.setText(step.text, false);
        for (const int width : widths) {
            EXPECT_EQ(preview.shownLines(width), fresh(step.text, font, width)) << width;
            // The height is one line spacing per wrapped line plus a margin above and below: three
            // lines take three spacings and two margins.
            EXPECT_EQ(preview.heightForWidth(width),
                      static_cast<int>(fresh(step.text, font, width).size()) * QFontMetrics(preview.font()).lineSpacing() +
                          2 * StepPreview::verticalMargin);
        }
    }
}

// A card's frame put back from the last screen's is the frame drawing it
// makes, the example's and a failed step's red one; a screen built again
// over the same pixels draws no frame.
TEST(PipelineToolView, KeptCardFramesLookAsDrawnOnes) {
    // The list drawn into an image, as the window's backing store is drawn.
    const auto cardsOnScreen = [](PipelineToolView& view) {
        QWidget* list = view.stepList();
        QImage image(list->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels. Without the fill, two drawings could differ where the
        // list paints nothing.
        image.fill(Qt::white);
        list->render(&image);
        return image;
    };
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "a failed step" : "the example");
        Screen f;
        if (failing) {
            f.state().setInput(QStringLiteral("not base64 at all!"));
            f.state().setSteps({PipelineStep(UUID::random(), TransformID::upper),
                                PipelineStep(UUID::random(), TransformID::base64Decode),
                                PipelineStep(UUID::random(), TransformID::lower)});
        }
        f.view->resize(1000, 700);
        f.view->show();
        ASSERT_TRUE(waitUntilShown(f.view.get()));
        settleLive();
        // The switch and the counter belong to the class, not to a card, so they carry over from
        // one screen to the next and from one test to another.
        StepCard::setKeepsFrames(true);
        (void)cardsOnScreen(*f.view);
        // The same screen made again, as a switch back makes it.
        f.view.reset();
        f.view = std::make_unique<PipelineToolView>(f.state(), *f.model);
        f.view->resize(1000, 700);
        f.view->show();
        ASSERT_TRUE(waitUntilShown(f.view.get()));
        settleLive();
        (void)cardsOnScreen(*f.view);
        // Counted after the new screen has been drawn once, so the next drawing should add
        // nothing.
        const int drawn = StepCard::framesDrawn();
        const QImage kept = cardsOnScreen(*f.view);
        EXPECT_EQ(StepCard::framesDrawn(), drawn) << "unchanged frames come from the kept pixels";
        // With keeping turned off the same cards are drawn afresh, which gives the image to
        // compare with. The counter must rise, or the two images would have come from the same
        // kept pixels.
        StepCard::setKeepsFrames(false);
        const QImage straight = cardsOnScreen(*f.view);
        StepCard::setKeepsFrames(true);
        EXPECT_GT(StepCard::framesDrawn(), drawn);
        EXPECT_TRUE(kept == straight);
        // Makes sure that the second pass really compared a failed card's frame and not three
        // ordinary ones.
        if (failing) {
            EXPECT_TRUE(f.cards()[1]->isFailed());
        }
    }
}

TEST(PipelineToolView, TheTransformMenusHoldTheTenGroups) {
    Screen f;
    // The casts give both entries one type, which the braced list in the loop needs.
    for (QMenu* menu : {static_cast<QMenu*>(f.view->stepList()->addStepMenu()),
                        static_cast<QMenu*>(f.view->stepList()->cardMenu())}) {
        EXPECT_TRUE(menu->actions().isEmpty()) << "filled before it opens";
        // Opening is what fills the menu, and popup returns at once where exec would wait for a
        // choice.
        menu->popup(QPoint(0, 0));
        menu->hide();
        const QList<QAction*> groups = menu->actions();
        ASSERT_EQ(groups.size(), 10);
        // Shown as written: an "&" of a title is no mnemonic mark.
        EXPECT_EQ(vantrell::shownTitle(groups.front()->text()), QStringLiteral("JSON & Data"));
        EXPECT_EQ(groups.back()->text(), QStringLiteral("Scripts"));
        int transformsListed = 0;
        for (QAction* group : groups) {
            // In Qt's menu texts “&” marks a mnemonic and “&&” stands for a plain ampersand. A
            // title written properly therefore comes back unchanged when it is turned into its
            // shown form and into a literal title again.
            EXPECT_EQ(group->text(), vantrell::literalTitle(vantrell::shownTitle(group->text())));
            for (QAction* transform : group->menu()->actions()) {
                EXPECT_EQ(transform->text(), vantrell::literalTitle(vantrell::shownTitle(transform->text())));
                ++transformsListed;
            }
        }
        EXPECT_EQ(transformsListed, 94);
    }
    // Choosing in the Add Step menu appends a step of that transform.
    QMenu* hash = f.view->stepList()->addStepMenu()->actions()[2]->menu();
    hash->actions()[0]->trigger();
    EXPECT_EQ(f.state().steps().back().transform, TransformID::md5);
}

TEST(PipelineToolView, ARecipeNameWithAnAmpersandIsShownAsWritten) {
    Screen f;
    f.view->show();
    f.view->saveAs();
    SaveRecipeSheet* sheet = f.view->sheet();
    ASSERT_NE(sheet, nullptr);
    sheet->nameField()->setText(QStringLiteral("Fish & Chips"));
    sheet->saveButton()->click();
    ASSERT_EQ(f.model->recipes().back().name, "Fish & Chips");
    EXPECT_EQ(vantrell::shownTitle(f.view->recipeButton()->text()), QStringLiteral("Fish & Chips"));
    f.view->fillRecipeMenu();
    const QList<QAction*> actions = f.view->recipeMenu()->actions();
    // Three examples, the new recipe, the divider and New Empty Pipeline. The new recipe follows
    // the examples, at index 3.
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(vantrell::shownTitle(actions[3]->text()), QStringLiteral("Fish & Chips"));
}

TEST(PipelineToolView, ANewerChangeSupersedesTheRunUnderWay) {
    Screen f;
    // Large inputs wait for the quiet period: three quick changes, one run.
    const quint64 runs = f.view->task().generation();
    const QString large(40'000, QLatin1Char('a'));
    f.state().setSteps({PipelineStep(UUID::random(), TransformID::upper)});
    f.state().setInput(large + QLatin1Char('1'));
    f.state().setInput(large + QLatin1Char('2'));
    f.state().setInput(large + QLatin1Char('3'));
    EXPECT_TRUE(f.state().isRunning());
    EXPECT_FALSE(f.view->workingLabel()->isHidden());
    // Each change raises the generation at once, the step change and the three inputs alike, which
    // makes four, even though the earlier runs are superseded.
    EXPECT_EQ(f.view->task().generation(), runs + 4);
    QTRY_VERIFY(!f.state().isRunning());
    settleLive();
    // The closing “3” shows that the result belongs to the last input. A result from an earlier
    // run would end in “1” or “2”.
    EXPECT_EQ(f.view->outputPane()->text(), large.toUpper() + QLatin1Char('3'));
    EXPECT_TRUE(f.view->workingLabel()->isHidden());
}

TEST(PipelineToolView, AScreenThatGoesAwayClearsTheWorkingFlag) {
    // Built without Screen, because here the view must go away while the state it worked on lives
    // on to be looked at.
    ModelEnvironment environment;
    auto model = environment.makeModel();
    PipelineState& pipeline = stateOf<PipelineState>(*model, Tool::pipeline);
    {
        PipelineToolView view(pipeline, *model);
        // The input is large enough for the run to be still pending when the block ends and
        // destroys the view.
        pipeline.setInput(QString(40'000, QLatin1Char('b')));
        EXPECT_TRUE(pipeline.isRunning());
    }
    EXPECT_FALSE(pipeline.isRunning());
    // Work may still be on the pool after the view has gone, so it is waited for before the model
    // and the environment are destroyed.
    LiveComputePool::shared().waitForDone();
}

TEST(PipelineToolView, ScriptStepsNamingNoScriptSayWhere) {
    Screen f;
    f.state().setSteps({PipelineStep(UUID::random(), TransformID::script, std::string("Nope"))});
    settleLive();
    ASSERT_TRUE(f.view->outputPane()->error());
    EXPECT_TRUE(f.view->outputPane()->error()->startsWith(QStringLiteral("Step 1: No script named “Nope” in ")));
}

TEST(PipelineToolView, InputRegistryAndSample) {
    Screen f;
    ToolInputRegistry::write(*f.model, Tool::pipeline, QStringLiteral("text"));
    EXPECT_EQ(f.state().input(), QStringLiteral("text"));
    EXPECT_EQ(ToolInputRegistry::read(*f.model, Tool::pipeline), QStringLiteral("text"));
    // Clears the recipe first, so the sample has to bring back the recipe as well as the input for
    // the checks below to pass.
    f.view->newEmptyPipeline();
    loadSample(*f.model, Tool::pipeline);
    EXPECT_EQ(f.state().input(), PipelineState::sampleInput());
    EXPECT_EQ(f.state().recipeID(), Recipe::examples().front().id);
    settleLive();
    EXPECT_EQ(f.view->outputPane()->text(), QStringLiteral("[\n  7,\n  9\n]"));
}

TEST(PipelineToolView, TheRouterShowsTheScreenOverTheWindowsPipeline) {
    testing::RoutedScreen<PipelineToolView> f(Tool::pipeline);
    ASSERT_NE(f.screen, nullptr);
    // Addresses are compared, so the screen has to work on the window's own state and not on an
    // equal copy of it.
    EXPECT_EQ(&f.screen->state(), &stateOf<PipelineState>(*f.model, Tool::pipeline));
    EXPECT_EQ(&f.screen->model(), &AppModel::shared());
    EXPECT_EQ(f.screen->outputPane()->text(), QStringLiteral("[\n  7,\n  9\n]"));
}

TEST(RegexToolView, InsertIntoPipelineAppendsTheStepAndOpensTheTool) {
    ModelEnvironment environment;
    auto model = environment.makeModel();
    RegexState& regex = stateOf<RegexState>(*model, Tool::regex);
    PipelineState& pipeline = stateOf<PipelineState>(*model, Tool::pipeline);
    std::optional<Tool> selected;
    // The callback just records the tool asked for, so the test can see the switch without a
    // window to switch.
    SelectToolAction select(model.get(), [&](std::optional<Tool> tool) { selected = tool; });
    RegexToolView view(regex, model.get(), select);
    settleLive();
    EXPECT_FALSE(view.pipelineButton()->isHidden());
    EXPECT_TRUE(view.pipelineButton()->isEnabled());

    // Into an empty pipeline: the test string comes along.
    pipeline.setSteps({});
    regex.setCaseInsensitive(true);
    view.insertIntoPipeline();
    ASSERT_EQ(pipeline.steps().size(), 1u);
    EXPECT_EQ(pipeline.input(), regex.subject());
    EXPECT_EQ(pipeline.steps()[0].transform, TransformID::regexExtract);
    // Case-insensitivity is a separate option in the regex tool, but a step has just its argument,
    // so the option travels as an inline “(?i)” in front: “ab” would become “(?i)ab”.
    EXPECT_EQ(pipeline.steps()[0].argument, "(?i)" + regex.pattern().toStdString());
    EXPECT_EQ(selected, Tool::pipeline);

    // Into a pipeline with steps: the input stays.
    pipeline.setInput(QStringLiteral("kept"));
    view.insertIntoPipeline();
    EXPECT_EQ(pipeline.steps().size(), 2u);
    EXPECT_EQ(pipeline.input(), QStringLiteral("kept"));

    regex.setPattern(QString());
    settleLive();
    EXPECT_FALSE(view.pipelineButton()->isEnabled());
    // Called directly, past the disabled button: the method itself must also refuse an empty
    // pattern, so the count stays at two.
    view.insertIntoPipeline();
    EXPECT_EQ(pipeline.steps().size(), 2u);

    // Without a model the button is hidden.
    RegexToolView alone(regex);
    EXPECT_TRUE(alone.pipelineButton()->isHidden());
    LiveComputePool::shared().waitForDone();
}

TEST(PipelineToolView, Snapshots) {
    const QString folder = testing::snapshotFolder();
    const QSize size(1000, 640);
    {
        // Each picture has a block of its own, so one screen and its background work are finished
        // before the next begins.
        Screen f;
        f.view->setFixedSize(size);
        f.view->show();
        settleLive();
        testing::renderBothChecked(f.view.get(), size, QStringLiteral("pipeline-example"), folder);
    }
    {
        Screen f;
        // Cuts the tie to the example, so that the picture shows an unsaved pipeline and not an
        // edited recipe.
        f.state().setRecipeID(std::nullopt);
        f.state().setInput(QStringLiteral("not base64 at all!"));
        f.state().setSteps({PipelineStep(UUID::random(), TransformID::upper),
                            PipelineStep(UUID::random(), TransformID::base64Decode),
                            PipelineStep(UUID::random(), TransformID::lower)});
        f.view->setFixedSize(size);
        f.view->show();
        settleLive();
        testing::renderBothChecked(f.view.get(), size, QStringLiteral("pipeline-failed"), folder);
    }
    {
        Screen f;
        f.view->newEmptyPipeline();
        f.view->setFixedSize(size);
        f.view->show();
        settleLive();
        testing::renderBothChecked(f.view.get(), size, QStringLiteral("pipeline-empty"), folder);
    }
    {
        SaveRecipeSheet sheet;
        sheet.nameField()->setText(QStringLiteral("My Recipe"));
        // expandedTo takes the larger value on each side separately: a hint of 300 × 200 would
        // give 340 × 200.
        const QSize sheetSize = sheet.sizeHint().expandedTo(QSize(340, 160));
        testing::renderBothChecked(&sheet, sheetSize, QStringLiteral("pipeline-save-sheet"), folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
