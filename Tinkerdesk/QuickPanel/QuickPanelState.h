#pragma once
// The quick panel's state and run logic, without widgets: what is chosen (an
// action or a saved recipe), the letters typed into the panel, the outcome on
// display and the choice it belongs to, and the three things the card can do
// (copy, open in the main window, close). Made fresh for every presentation,
// so nothing carries over from one showing to the next. GUI thread only;
// evaluations run on the pool and come back only while still current.

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Detection/Detection.h"
#include "TinkerdeskKit/Quick/QuickRunner.h"
#include "TinkerdeskKit/Support/UUID.h"
#include "TinkerdeskKit/Search/FuzzyMatcher.h"
#include "TinkerdeskKit/Transforms/Recipe.h"
#include "TinkerdeskKit/Transforms/ScriptStepRunner.h"

namespace tinkerdesk {

// What the controller hands the panel at each presentation.
struct QuickPanelInputs {
    QString clipboard;     // the clipboard text read at show time ("" when none)
    bool concealed = false;  // a password manager marked the text concealed
    QuickEvaluation evaluation = QuickEvaluation::empty();  // auto-detect's outcome at show time
    std::vector<Detection> detections;  // at most 3, strongest first
    std::vector<Recipe> recipes;        // the saved recipes at show time
    std::function<void(const QString& text)> copy;  // copies and hides the panel
    std::function<void(Tool tool, const QString& input, bool detect)> open;  // hides, opens the main window
    std::function<void()> close;                    // hides the panel
    // Runs recipes' script steps (the model's userScriptRunner()); without it
    // script steps fail with their own message.
    ScriptStepRunner scripts;
};

class LiveComputeTask;

class QuickPanelState : public QObject {
    Q_OBJECT
public:
    // An action (autoDetect included) or a saved recipe by its id.
    struct Choice {
        enum class Kind : std::uint8_t { action, recipe };
        Kind kind = Kind::action;
        QuickAction action = QuickAction::autoDetect;
        UUID recipe{};

        static Choice ofAction(QuickAction a) { return {Kind::action, a, UUID{}}; }
        static Choice ofRecipe(const UUID& id) { return {Kind::recipe, QuickAction::autoDetect, id}; }
        bool isAuto() const { return kind == Kind::action && action == QuickAction::autoDetect; }
        friend bool operator==(const Choice& a, const Choice& b) {
            return a.kind == b.kind && (a.kind == Kind::action ? a.action == b.action : a.recipe == b.recipe);
        }
    };

    explicit QuickPanelState(QuickPanelInputs inputs, QObject* parent = nullptr);
    ~QuickPanelState() override;

    const QString& clipboard() const { return inputs_.clipboard; }
    bool isConcealed() const { return inputs_.concealed; }
    const std::vector<Detection>& detections() const { return inputs_.detections; }
    const std::vector<Recipe>& recipes() const { return inputs_.recipes; }
    const QString& preview() const { return preview_; }
    const Choice& choice() const { return choice_; }
    const Choice& evaluatedChoice() const { return evaluatedChoice_; }
    const QuickEvaluation& evaluation() const { return evaluation_; }
    const QString& typeAhead() const { return typeAhead_; }
    // The outcome on display belongs to an earlier choice (its run is under
    // way, or the chosen recipe is gone): a result is dimmed, and not copied.
    bool isStale() const { return !(choice_ == evaluatedChoice_); }
    // Concealed clipboard text is summarised, in the preview and the result,
    // until the user asks to see it.
    bool hidesConcealed() const { return inputs_.concealed && !revealed_; }
    void reveal();

    // The result while it belongs to the current choice.
    std::optional<QuickResult> currentResult() const;
    QString choiceTitle() const;
    QuickAction pickerAction() const;
    void setPickerAction(QuickAction action);
    void chooseRecipe(const UUID& id);

    // Key-down handling for the type-ahead: true when handled, false when the
    // press goes on to the buttons' shortcuts and the window. `text` is what
    // the press produced.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void applyTypeAhead();

    void openInMainWindow();
    void copyResult();
    void close();
    void openDetection(std::size_t index);

    // (Recipe, text) → outcome; any thread.
    static QuickEvaluation runRecipe(const Recipe& recipe, std::string_view text,
                                     const ScriptStepRunner& scripts = {});

    // The run of the current choice (tests wait on it).
    const LiveComputeTask& task() const { return *task_; }

signals:
    void changed();

private:
    void setChoice(const Choice& choice);
    void runChoice();

    QuickPanelInputs inputs_;
    std::string clipboardUTF8_;
    QString preview_;
    Choice choice_;
    Choice evaluatedChoice_;
    QuickEvaluation evaluation_;
    QString typeAhead_;
    bool revealed_ = false;
    std::vector<FuzzyMatcher::Prepared> recipeNames_;
    LiveComputeTask* task_;
};

}  // namespace tinkerdesk
