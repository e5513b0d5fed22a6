#pragma once
// The Pipelines screen: the recipe bar (choose, save, save as, delete, copy
// as a link), the Steps pane beside the input and output panes, and the live
// run. The working pipeline is the window model's PipelineState; the saved
// recipes are the shared model's, so two windows never keep diverging lists.
//
// The screen owns its run: every change of the input or the steps, and each
// time the screen is shown again, runs the steps on the computation pool
// (after the quiet period for an input above the wait threshold). A newer
// change cancels the run under way, which stops before its next step; only
// the newest run is shown. The widgets are made once and updated in refresh().

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <optional>

#include "Tinkerdesk/Pipeline/PipelineState.h"
#include "TinkerdeskKit/Transforms/Recipe.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace tinkerdesk {

class AdaptiveSplit;
class AppModel;
class ChromeButton;
class ChromeMenuButton;
class DataFlowArrow;
class InputPane;
class LiveComputeTask;
class OutputPane;
class RecipeBook;
class StepList;
class ToolBarRow;
class UserScriptService;
class WorkingLabel;

// The Save Recipe sheet: a name field and Cancel / Save, window-modal.
class SaveRecipeSheet final : public QDialog {
    Q_OBJECT

public:
    explicit SaveRecipeSheet(QWidget* parent = nullptr);

    // Shows the sheet with the proposed name selected.
    void present(const QString& name);
    QLineEdit* nameField() const { return name_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

signals:
    // Save (or Return) with a name that is not blank.
    void saveRequested(const QString& name);

private:
    void refresh();

    QLineEdit* name_;
    QPushButton* cancel_;
    QPushButton* save_;
};

class PipelineToolView final : public QWidget {
    Q_OBJECT

public:
    static constexpr double sideBySideWidth = 600;

    // model owns the recipes (the shared model in the application) and says
    // where the scripts folder is.
    PipelineToolView(PipelineState& state, AppModel& model, QWidget* parent = nullptr);
    // With another quiet period for large inputs (benchmarks).
    PipelineToolView(PipelineState& state, AppModel& model, std::chrono::milliseconds quietPeriod,
                     QWidget* parent = nullptr);
    ~PipelineToolView() override;

    PipelineState& state() const { return state_; }
    AppModel& model() const { return model_; }
    const LiveComputeTask& task() const { return *task_; }

    // Derived from the model's recipes and the working steps.
    const Recipe* selectedRecipe() const;
    bool isEdited() const;

    // The bar's operations.
    void load(const Recipe& recipe);
    void newEmptyPipeline();
    void save();
    void saveAs();
    // Stores the working steps under the name, made unique, as a new recipe.
    void confirmSave(const QString& name);
    void deleteRecipe(const UUID& id);
    // True when the link reached the clipboard.
    bool copyLink(const UUID& id);

    ChromeMenuButton* recipeButton() const { return recipeButton_; }
    QMenu* recipeMenu() const { return recipeMenu_; }
    // Fills the recipe menu from the model's recipes (as it opens).
    void fillRecipeMenu();
    QLabel* editedLabel() const { return edited_; }
    WorkingLabel* workingLabel() const { return working_; }
    ChromeButton* saveButton() const { return save_; }
    ChromeButton* saveAsButton() const { return saveAs_; }
    ChromeButton* deleteButton() const { return delete_; }
    ChromeButton* linkButton() const { return link_; }
    StepList* stepList() const { return steps_; }
    InputPane* inputPane() const { return input_; }
    DataFlowArrow* arrow() const { return arrow_; }
    OutputPane* outputPane() const { return output_; }
    AdaptiveSplit* split() const { return split_; }
    // The Save Recipe sheet while it is open.
    SaveRecipeSheet* sheet() const { return sheet_.data(); }
    // The alert of a failed recipe save while it is shown.
    QMessageBox* saveFailedAlert() const { return alert_.data(); }

public slots:
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildRecipeBar();
    // The steps beside the input, the arrow and the output.
    AdaptiveSplit* buildSplit();
    QWidget* buildFlow();

    void start();
    void stateChanged();
    void showDisplay();
    void saveRecipes();
    void saveFailed(const QString& message);
    void recolor();

    PipelineState& state_;
    AppModel& model_;
    RecipeBook& recipes_;             // the model's
    UserScriptService& userScripts_;  // the model's
    LiveComputeTask* task_;
    std::optional<PipelineState::Inputs> key_;
    bool hidden_ = false;
    // Saves this screen asked for whose outcome has not come back.
    int pendingSaves_ = 0;

    ChromeMenuButton* recipeButton_;
    QMenu* recipeMenu_;
    QLabel* edited_;
    WorkingLabel* working_;
    ChromeButton* save_;
    ChromeButton* saveAs_;
    ChromeButton* delete_;
    ChromeButton* link_;
    StepList* steps_;
    InputPane* input_;
    DataFlowArrow* arrow_;
    OutputPane* output_;
    AdaptiveSplit* split_;
    QPointer<SaveRecipeSheet> sheet_;
    QPointer<QMessageBox> alert_;
};

}  // namespace tinkerdesk
