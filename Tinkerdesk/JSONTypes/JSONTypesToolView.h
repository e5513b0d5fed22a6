#pragma once
// The JSON → types screen: generates Swift or TypeScript declarations from
// a sample JSON value as the user types, with the root type's name and the
// language's declaration option, over the model's JSONTypesState. The
// screen owns its generation run, keyed by the state's snapshot and started
// every time it is shown. Errors show in the output pane; there is no
// status line.

#include <QWidget>

#include "Tinkerdesk/Chrome/ShownCompute.h"
#include "Tinkerdesk/JSONTypes/JSONTypesState.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tinkerdesk {

class AdaptiveSplit;
class InputPane;
class ModeTabs;
class OutputPane;
class ToolBarRow;
class WorkingLabel;

class JSONTypesToolView final : public QWidget {
    Q_OBJECT

public:
    using Compute = ShownCompute<JSONTypesState::Inputs, TextOutcome>;

    explicit JSONTypesToolView(JSONTypesState& state, QWidget* parent = nullptr);
    ~JSONTypesToolView() override;

    JSONTypesState& state() const { return state_; }
    bool working() const { return compute_->working(); }
    const Compute& compute() const { return *compute_; }
    ModeTabs* modeTabs() const { return modeTabs_; }
    QLabel* rootLabel() const { return rootLabel_; }
    QLineEdit* rootField() const { return rootField_; }
    // The Swift "Properties" picker and the TypeScript "Declare as" picker;
    // the current language's is shown.
    QComboBox* propertiesPicker() const { return properties_; }
    QComboBox* declarationPicker() const { return declaration_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    InputPane* inputPane() const { return input_; }
    OutputPane* outputPane() const { return output_; }

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildPanes();

    void showOutcome();
    // The caption's secondary colour, in the current theme.
    void recolor();

    JSONTypesState& state_;
    ModeTabs* modeTabs_;
    QLabel* rootLabel_;
    QLineEdit* rootField_;
    QComboBox* properties_;
    QComboBox* declaration_;
    WorkingLabel* workingLabel_;
    InputPane* input_;
    OutputPane* output_;
    Compute* compute_;
};

}  // namespace tinkerdesk
