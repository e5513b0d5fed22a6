#pragma once
// The lines screen: one operation over the lines of a text, the input's
// statistics, and Apply to Input to chain operations, over the model's
// LinesState.

#include <QWidget>

#include "Tinkerdesk/Lines/LinesState.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

class QCheckBox;
class QComboBox;

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class InputPane;
class OutputPane;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

class LinesToolView final : public QWidget {
    Q_OBJECT

public:
    explicit LinesToolView(LinesState& state, QWidget* parent = nullptr);
    ~LinesToolView() override;

    LinesState& state() const { return state_; }
    bool working() const { return compute_->working(); }
    QComboBox* operationPicker() const { return operation_; }
    QCheckBox* caseSensitiveToggle() const { return caseSensitive_; }
    ChromeButton* reshuffleButton() const { return reshuffle_; }
    ChromeButton* applyButton() const { return apply_; }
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

    LinesState& state_;
    QComboBox* operation_;
    QCheckBox* caseSensitive_;
    ChromeButton* reshuffle_;
    WorkingLabel* workingLabel_;
    ChromeButton* apply_;
    InputPane* input_;
    OutputPane* output_;
    StatusLine* status_;
    LiveCompute<LinesState>* compute_;
};

}  // namespace tinkerdesk
