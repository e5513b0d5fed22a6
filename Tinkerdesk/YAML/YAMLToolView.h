#pragma once
// The YAML ↔ JSON screen: converts YAML to JSON or back as the user types,
// with the output's indentation, and feeds the output back in with Swap,
// over the model's YAMLState. The screen owns its conversion run, keyed by
// the state's snapshot and started every time it is shown.

#include <QString>
#include <QWidget>

#include <optional>

#include "Tinkerdesk/Chrome/ShownCompute.h"
#include "Tinkerdesk/YAML/YAMLState.h"

class QComboBox;

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class InputPane;
class ModeTabs;
class OutputPane;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

class YAMLToolView final : public QWidget {
    Q_OBJECT

public:
    // A run's result with what the screen shows of it, made on the pool:
    // an output of megabytes takes milliseconds to convert for the pane and
    // to count its lines.
    struct Result {
        TextOutcome outcome;
        QString text;
        int lines = 0;
    };
    using Compute = ShownCompute<YAMLState::Inputs, Result>;
    static Result convert(const YAMLState::Inputs& inputs);

    explicit YAMLToolView(YAMLState& state, QWidget* parent = nullptr);
    ~YAMLToolView() override;

    YAMLState& state() const { return state_; }
    bool working() const { return compute_->working(); }
    const Compute& compute() const { return *compute_; }
    ModeTabs* modeTabs() const { return modeTabs_; }
    // The "Indent" picker of JSON output and of YAML output; one is shown.
    QComboBox* jsonIndentPicker() const { return jsonIndent_; }
    QComboBox* yamlIndentPicker() const { return yamlIndent_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    ChromeButton* swapButton() const { return swap_; }
    InputPane* inputPane() const { return input_; }
    OutputPane* outputPane() const { return output_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildPanes();
    StatusLine* buildStatusLine();

    void showOutcome();

    YAMLState& state_;
    ModeTabs* modeTabs_;
    QComboBox* jsonIndent_;
    QComboBox* yamlIndent_;
    WorkingLabel* workingLabel_;
    ChromeButton* swap_;
    InputPane* input_;
    OutputPane* output_;
    StatusLine* status_;
    Compute* compute_;
    // The delivered result's text and line count while its outcome goes
    // into the state, so that showOutcome need not make them again.
    std::optional<Result> delivered_;
};

}  // namespace tinkerdesk
