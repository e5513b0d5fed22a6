/*
 * Builds the Pipelines screen and runs its steps in the background whenever the input or the steps
 * change. Edits go into PipelineState, whose changed() leads to stateChanged and, if what a run
 * depends on differs from key_, to start(). The task's result returns through setDisplay, and
 * displayChanged then fills the output pane. Recipe commands copy the recipe book's list, alter
 * the copy, set it back and ask for a save. refresh() brings the bar and the input pane in line
 * with the state and the book, and is called after changes to either.
 */
#include "Tinkerdesk/Pipeline/PipelineToolView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Core/UserScriptService.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Pipeline/PipelineRunWork.h"
#include "Tinkerdesk/Pipeline/PipelineText.h"
#include "Tinkerdesk/Pipeline/StepList.h"
#include "VantrellUI/VantrellTitles.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = PipelineText;
using LiveUTF8::qt;
namespace Type = vantrell::VantrellType;

namespace {

ChromeButton* iconButton(const QString& symbol, const QString& help, const QString& name) {
    auto* button = new ChromeButton(symbol);
    button->setToolTip(help);
    button->setAccessibleName(name);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

}  // namespace

// --- SaveRecipeSheet

SaveRecipeSheet::SaveRecipeSheet(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Text::sheetTitle);
    setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* title = new QLabel(Text::sheetTitle);
    title->setTextFormat(Qt::PlainText);
    Type::apply(title, Type::Style::headline);
    column->addWidget(title);
    name_ = new QLineEdit;
    name_->setPlaceholderText(Text::namePlaceholder);
    name_->setAccessibleName(Text::namePlaceholder);
    name_->setFixedWidth(300);
    connect(name_, &QLineEdit::textChanged, this, &SaveRecipeSheet::refresh);
    column->addWidget(name_);
    auto* hint = new QLabel(Text::sheetHint);
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    Type::apply(hint, Type::Style::footnote);
    HintForeground::apply(hint);
    column->addWidget(hint);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    cancel_ = new QPushButton(Text::cancelTitle);
    // Without auto-default, a focused Cancel does not take the Enter key over from Save, the
    // dialog's default button.
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel_);
    save_ = new QPushButton(Text::saveTitle);
    save_->setDefault(true);
    connect(save_, &QPushButton::clicked, this, [this] {
        const QString name = Text::trimmedName(name_->text());
        if (name.isEmpty()) return;
        // The sheet closes before it announces the name, so confirmSave finds it hidden and does
        // not accept it a second time.
        accept();
        emit saveRequested(name);
    });
    row->addWidget(save_);
    column->addLayout(row);
    refresh();
}

// Reuses the sheet with a new proposal, selected so that typing replaces it. The explicit refresh
// covers a name equal to the one already in the field, for which textChanged is not emitted.
// open() returns at once; the answer comes through saveRequested.
void SaveRecipeSheet::present(const QString& name) {
    name_->setText(name);
    name_->selectAll();
    name_->setFocus();
    refresh();
    open();
}

// Uses the same trimming as the Save button's handler, so a name of spaces and tabs alone leaves
// Save disabled.
void SaveRecipeSheet::refresh() { save_->setEnabled(!Text::trimmedName(name_->text()).isEmpty()); }

// --- PipelineToolView

PipelineToolView::PipelineToolView(PipelineState& state, AppModel& model, QWidget* parent)
    : PipelineToolView(state, model, liveComputeQuietPeriod, parent) {}

PipelineToolView::PipelineToolView(PipelineState& state, AppModel& model, std::chrono::milliseconds quietPeriod,
                                   QWidget* parent)
    : QWidget(parent), state_(state), model_(model), recipes_(recipeBookOf(model)), userScripts_(userScriptsOf(model)),
      task_(new LiveComputeTask(LiveComputePool::shared(), quietPeriod, this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildRecipeBar());
    screen->addContent(buildSplit(), 1);

    // Connected after both builders have run, because the slots use the widgets they create.
    connect(&state_, &PipelineState::changed, this, &PipelineToolView::stateChanged);
    connect(&state_, &PipelineState::displayChanged, this, &PipelineToolView::showDisplay);
    // A change of the flag touches these two widgets alone and leaves the rest of the screen as it
    // is.
    connect(&state_, &PipelineState::runningChanged, this, [this] {
        working_->setVisible(state_.isRunning());
        arrow_->setActive(state_.isRunning());
    });
    connect(&recipes_, &RecipeBook::recipesChanged, this, &PipelineToolView::refresh);
    connect(&recipes_, &RecipeBook::recipesSaved, this, [this] { pendingSaves_ = std::max(0, pendingSaves_ - 1); });
    connect(&recipes_, &RecipeBook::recipesSaveFailed, this, &PipelineToolView::saveFailed);
    // Shows the display the state already holds, perhaps from an earlier view, until the run
    // started next delivers its own.
    showDisplay();
    start();
}

ToolBarRow* PipelineToolView::buildRecipeBar() {
    auto* bar = new ToolBarRow;
    recipeButton_ = new ChromeMenuButton;
    recipeButton_->setLeadingSymbol(Text::recipeSymbol);
    recipeButton_->setFont(Type::font(Type::Style::subheadline));
    recipeMenu_ = new QMenu(recipeButton_);
    // The menu is filled anew each time it opens, so changes to the recipe list need no menu
    // update in between.
    connect(recipeMenu_, &QMenu::aboutToShow, this, &PipelineToolView::fillRecipeMenu);
    recipeButton_->setMenu(recipeMenu_);
    bar->addLeading(recipeButton_);
    edited_ = new QLabel(Text::editedText);
    edited_->setTextFormat(Qt::PlainText);
    Type::apply(edited_, Type::Style::subheadline);
    bar->addLeading(edited_);

    working_ = new WorkingLabel;
    bar->addTrailing(working_);
    save_ = makeTitledChromeButton(QStringLiteral("square.and.arrow.down"), Text::saveTitle, {}, [this] { save(); });
    bar->addTrailing(save_);
    saveAs_ = makeTitledChromeButton(QStringLiteral("plus.square.on.square"), Text::saveAsTitle, {}, [this] { saveAs(); });
    bar->addTrailing(saveAs_);
    // The tooltip is empty here because it names the selected recipe; refresh() sets it.
    delete_ = iconButton(QStringLiteral("trash"), QString(), Text::deleteAccessibleName);
    connect(delete_, &QAbstractButton::clicked, this, [this] {
        // The recipe is looked up at the click, not when the button is built, since both the
        // selection and the list change in between.
        if (const Recipe* recipe = selectedRecipe()) deleteRecipe(recipe->id);
    });
    bar->addTrailing(delete_);
    link_ = iconButton(QStringLiteral("link"), Text::linkHelp, Text::linkAccessibleName);
    connect(link_, &QAbstractButton::clicked, this, [this] {
        if (const Recipe* recipe = selectedRecipe()) copyLink(recipe->id);
    });
    bar->addTrailing(link_);
    return bar;
}

AdaptiveSplit* PipelineToolView::buildSplit() {
    steps_ = new StepList(state_);
    QWidget* flow = buildFlow();
    split_ = new AdaptiveSplit(sideBySideWidth);
    split_->addPane(steps_, AdaptivePanePosition::first, 300, 160);
    split_->addPane(flow, AdaptivePanePosition::last, 280, 262);
    return split_;
}

QWidget* PipelineToolView::buildFlow() {
    auto* flow = new QWidget;
    auto* flowColumn = new QVBoxLayout(flow);
    flowColumn->setContentsMargins(0, 0, 0, 0);
    flowColumn->setSpacing(0);
    InputPaneOptions inputOptions;
    inputOptions.axLabel = Text::inputAccessibleName;
    inputOptions.tool = Tool::pipeline;
    // The pane reads and writes the state's input through this binding. Typed text therefore takes
    // the same way as any other edit: setInput, changed(), stateChanged.
    input_ = new InputPane(Text::inputTitle,
                           TextBinding{[this] { return state_.input(); },
                                       [this](const QString& text) { state_.setInput(text); }},
                           std::move(inputOptions));
    // The panes take their share of the split's room (at least 120 each
    // while the split has it); the column never asks for more than it.
    flowColumn->addWidget(input_, 1);
    arrow_ = new DataFlowArrow(false, true);
    arrow_->setFixedHeight(22);
    flowColumn->addWidget(arrow_, 0, Qt::AlignHCenter);
    OutputPaneOptions outputOptions;
    outputOptions.axLabel = Text::outputAccessibleName;
    outputOptions.primary = true;
    outputOptions.tool = Tool::pipeline;
    output_ = new OutputPane(Text::outputTitle, std::move(outputOptions));
    flowColumn->addWidget(output_, 1);
    return flow;
}

// The state can outlive this view. task_ is a child object, deleted after this body has finished,
// so it can still be asked here.
PipelineToolView::~PipelineToolView() {
    // A run that can no longer deliver must not leave the flag on.
    if (task_->isPending()) state_.setRunning(false);
}

// The pointer goes into the recipe book's list. Look it up again for each use and do not keep it
// across setRecipes.
const Recipe* PipelineToolView::selectedRecipe() const {
    return Text::selectedRecipe(recipes_.recipes(), state_.recipeID());
}

bool PipelineToolView::isEdited() const { return Text::isEdited(selectedRecipe(), state_.steps()); }

// Starts a run for the current inputs, whatever ran before; callers decide whether one is needed.
// key_ is recorded at the start and not on delivery, so a signal that arrives meanwhile with the
// same inputs does not start the run again.
void PipelineToolView::start() {
    PipelineState::Inputs snapshot = state_.inputs();
    key_ = snapshot;
    if (snapshot.steps.empty()) {
        // An earlier run may still be under way; without the cancel its result could replace the
        // pass-through display set next.
        task_->cancel();
        state_.setDisplay(PipelineRunWork::passThrough(snapshot.input));
        state_.setRunning(false);
        return;
    }
    state_.setRunning(true);
    // Has to be measured before the snapshot is moved into the closure below.
    const std::size_t size = LiveUTF8::sizeMeasure(snapshot.input);
    // Resolved here: no pool thread reads the settings store.
    std::filesystem::path folder = userScripts_.scriptsFolder();
    // The work closure owns its snapshot and folder and does not use this view, so edits made
    // during the run cannot reach it. The delivery closure is the one that touches the state.
    task_->run(
        size,
        [snapshot = std::move(snapshot), folder = std::move(folder)](const CancellationToken& token) {
            // The runner keeps a reference to the token, so it is made inside the run that the
            // token belongs to and must not be kept beyond it.
            const ScriptStepRunner scripts = PipelineRunWork::scriptRunner(folder, token);
            return PipelineRunWork::run(snapshot, scripts, std::chrono::system_clock::now(), token);
        },
        [this](std::shared_ptr<const PipelineDisplay> display) {
            // The display is set before the flag is cleared, so the finished output is in place
            // when the working label goes.
            state_.setDisplay(std::move(display));
            state_.setRunning(false);
        });
}

// changed() also fires when only the recipe id changes, as after saving under a new name. The
// inputs then still equal key_, and the bar is refreshed without a run.
void PipelineToolView::stateChanged() {
    // Compares field by field with the state, which spares the copy of the text and steps that
    // inputs() would make.
    if (key_ && key_->input == state_.input() && key_->steps == state_.steps()) {
        refresh();
        return;
    }
    // A kept screen that is hidden runs when it is shown again.
    if (hidden_) {
        refresh();
        return;
    }
    start();
    refresh();
}

void PipelineToolView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. They do not count as hiding or showing the screen.
    if (event->spontaneous() || !hidden_) return;
    hidden_ = false;
    // Catches up on edits made while hidden. If the inputs are back to what was last run, the
    // display still fits and no run starts.
    if (!key_ || !(*key_ == state_.inputs())) start();
}

void PipelineToolView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) hidden_ = true;
}

void PipelineToolView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) recolor();
}

// The label's colour is set explicitly from the current theme, so it has to be worked out again
// when the style changes.
void PipelineToolView::recolor() {
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    ChromeStyle::setTextColor(edited_, ReadableColor::against(ChromeStyle::systemOrange(dark),
                                                              ChromeStyle::windowBackground(dark)));
}

// Text and error exclude each other in the pane: one is cleared before the other is set, so a
// failed run does not leave the previous output beside its message.
void PipelineToolView::showDisplay() {
    const PipelineDisplay& display = state_.display();
    if (const std::optional<QString> error = Text::outputError(display.run)) {
        output_->setText(QString(), 0);
        output_->setError(*error);
    } else {
        output_->setError(std::nullopt);
        output_->setText(display.output, display.outputBytes);
    }
    refresh();
}

// Sets the widgets from the state and the recipe book without starting a run, so it can be called
// at any time after the constructor has built them.
void PipelineToolView::refresh() {
    const Recipe* selected = selectedRecipe();
    const std::vector<PipelineStep>& steps = state_.steps();
    const QString title = Text::recipeMenuTitle(selected);
    // The button holds the title in its literalTitle form, so that form is compared. An unchanged
    // title skips the new layout.
    if (recipeButton_->text() != vantrell::literalTitle(title)) {
        recipeButton_->setText(vantrell::literalTitle(title));
        recipeButton_->setAccessibleName(Text::recipeMenuAccessibleName + QStringLiteral(": ") + title);
        recipeButton_->updateGeometry();
    }
    edited_->setVisible(Text::isEdited(selected, steps));
    working_->setVisible(state_.isRunning());
    arrow_->setActive(state_.isRunning());
    save_->setEnabled(Text::saveEnabled(steps, selected));
    saveAs_->setEnabled(Text::saveAsEnabled(steps));
    delete_->setVisible(selected != nullptr);
    link_->setVisible(selected != nullptr);
    if (selected) delete_->setToolTip(Text::deleteHelp(qt(selected->name)));
    input_->refresh();
    recolor();
}

// clear() also deletes the actions the menu owns, and their connections with them, so reopening
// the menu does not pile up handlers.
void PipelineToolView::fillRecipeMenu() {
    recipeMenu_->clear();
    for (const Recipe& recipe : recipes_.recipes()) {
        QAction* action = recipeMenu_->addAction(vantrell::literalTitle(qt(recipe.name)));
        // The action keeps the id and not a reference, as the list may be replaced before the
        // click. An id no longer found then does nothing.
        const UUID id = recipe.id;
        connect(action, &QAction::triggered, this, [this, id] {
            const Recipe* chosen = Text::selectedRecipe(recipes_.recipes(), id);
            if (chosen) load(*chosen);
        });
    }
    recipeMenu_->addSeparator();
    connect(recipeMenu_->addAction(Text::newEmptyTitle), &QAction::triggered, this, [this] { newEmptyPipeline(); });
}

void PipelineToolView::load(const Recipe& recipe) {
    // Copied first: the recipe may live in the list the state's change reads.
    const UUID id = recipe.id;
    std::vector<PipelineStep> steps = recipe.steps;
    // Two setters can mean two changed() signals. The id alone leaves the inputs equal to key_ and
    // refreshes the bar; the steps then start the one run. If the recipe has the steps already in
    // use, nothing reruns.
    state_.setRecipeID(id);
    state_.setSteps(std::move(steps));
}

// The input text stays. Without steps, start() shows it unchanged as the output.
void PipelineToolView::newEmptyPipeline() {
    state_.setRecipeID(std::nullopt);
    state_.setSteps({});
}

// With a recipe selected, its steps are overwritten under the same id and name. Without one, the
// sheet asks for a name and confirmSave does the storing.
void PipelineToolView::save() {
    if (state_.steps().empty()) return;
    if (const Recipe* selected = selectedRecipe()) {
        // Only the copy is altered, so selected, which points into the book's list, stays valid
        // throughout the loop. It must not be used after setRecipes.
        std::vector<Recipe> recipes = recipes_.recipes();
        for (Recipe& recipe : recipes) {
            if (recipe.id == selected->id) {
                recipe.steps = state_.steps();
                break;
            }
        }
        recipes_.setRecipes(std::move(recipes));
        saveRecipes();
        return;
    }
    // The sheet is made once, by save() or saveAs(), whichever comes first, and then reused.
    // Connecting it again on each use would store the recipe several times for one click.
    if (!sheet_) {
        sheet_ = new SaveRecipeSheet(this);
        connect(sheet_, &SaveRecipeSheet::saveRequested, this, &PipelineToolView::confirmSave);
    }
    sheet_->present(Text::proposedName);
}

void PipelineToolView::saveAs() {
    if (state_.steps().empty()) return;
    if (!sheet_) {
        sheet_ = new SaveRecipeSheet(this);
        connect(sheet_, &SaveRecipeSheet::saveRequested, this, &PipelineToolView::confirmSave);
    }
    // With a recipe "Logs" selected this proposes "Logs copy"; without one, "My Recipe".
    sheet_->present(Text::saveAsProposal(selectedRecipe()));
}

// Adds a new recipe and leaves the existing ones alone, even if the name is taken: confirming "My
// Recipe" a second time stores "My Recipe 2".
void PipelineToolView::confirmSave(const QString& typed) {
    const QString name = Text::trimmedName(typed);
    if (name.isEmpty()) return;
    std::vector<Recipe> recipes = recipes_.recipes();
    const UUID id = UUID::random();
    recipes.emplace_back(id, Text::uniqueName(name, recipes).toStdString(), state_.steps(), Recipe::Clock::now());
    recipes_.setRecipes(std::move(recipes));
    saveRecipes();
    // Selected only after the list holds the recipe; the other way round, the refresh would find
    // no recipe of that id and show "Unsaved Pipeline".
    state_.setRecipeID(id);
    if (sheet_ && sheet_->isVisible()) sheet_->accept();
}

// Removes the recipe but keeps the working steps, which then count as an unsaved pipeline. The id
// may refer into the list that setRecipes replaces, so it must not be read after that call.
void PipelineToolView::deleteRecipe(const UUID& id) {
    std::vector<Recipe> recipes = recipes_.recipes();
    std::erase_if(recipes, [&](const Recipe& recipe) { return recipe.id == id; });
    recipes_.setRecipes(std::move(recipes));
    saveRecipes();
    state_.setRecipeID(std::nullopt);
    // Needed for itself, because setRecipeID announces nothing when the id is already empty.
    refresh();
}

// Gives false when the recipe is no longer in the list; otherwise the result is that of the copy.
bool PipelineToolView::copyLink(const UUID& id) {
    const Recipe* recipe = Text::selectedRecipe(recipes_.recipes(), id);
    if (!recipe) return false;
    const QString link = Text::recipeLink(*recipe);
    return Pasteboard::copy(link, Pasteboard::isSensitive(link), false);
}

void PipelineToolView::saveRecipes() {
    // Counted before the call, so that a result signalled during the call already finds the save
    // pending.
    ++pendingSaves_;
    recipes_.saveRecipes();
}

void PipelineToolView::saveFailed(const QString& message) {
    // Another window's save is that window's to report.
    if (pendingSaves_ == 0) return;
    --pendingSaves_;
    // While an alert is open, a further failure replaces its message instead of stacking a second
    // box.
    if (alert_) {
        alert_->setInformativeText(message);
        return;
    }
    alert_ = new QMessageBox(QMessageBox::Warning, Text::saveFailedTitle, Text::saveFailedTitle, QMessageBox::Ok, this);
    alert_->setInformativeText(message);
    alert_->setWindowModality(Qt::WindowModal);
    alert_->setAttribute(Qt::WA_DeleteOnClose);
    // open() does not wait for an answer, so the screen goes on handling signals while the alert
    // is up.
    alert_->open();
}

}  // namespace tinkerdesk

#include "moc_PipelineToolView.cpp"
