#pragma once
// The CSV tool's screen: CSV to a JSON array and JSON back to CSV, live,
// with the parsed rows in a grid under the text result. It is a view over
// the model's CSVState: every control writes a field of the state, and
// everything it shows is read from it.

#include <QWidget>

#include <memory>

#include "Tinkerdesk/CSV/CSVState.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

class QCheckBox;
class QComboBox;

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class DataTableView;
class FirstFrameDeferred;
class InputPane;
class ModeTabs;
class OutputPane;
class PaneHeader;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

class CSVToolView final : public QWidget {
    Q_OBJECT

public:
    // Input and result side by side from this width on.
    static constexpr double sideBySideWidth = 540;

    explicit CSVToolView(CSVState& state, QWidget* parent = nullptr);
    ~CSVToolView() override;

    CSVState& state() const { return state_; }
    bool working() const { return compute_->working(); }
    ModeTabs* modeTabs() const { return modeTabs_; }
    QComboBox* delimiterPicker() const { return delimiter_; }
    QCheckBox* headerRowToggle() const { return hasHeader_; }
    QCheckBox* inferTypesToggle() const { return inferTypes_; }
    QCheckBox* flattenToggle() const { return flatten_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    ChromeButton* swapButton() const { return swap_; }
    AdaptiveSplit* split() const { return split_; }
    InputPane* inputPane() const { return input_; }
    OutputPane* outputPane() const { return output_; }
    PaneHeader* tableHeader() const { return tableHeader_; }
    FirstFrameDeferred* deferredTable() const { return deferredTable_; }
    // The grid, once its first frame has passed; nullptr before.
    DataTableView* tableView() const { return table_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildSplit();
    StatusLine* buildStatusLine();

    void showOutput();
    void showTable();
    void fillDelimiterPicker(CSVDirection direction);

    CSVState& state_;
    ModeTabs* modeTabs_;
    QComboBox* delimiter_;
    // The direction whose delimiters the picker lists.
    std::optional<CSVDirection> pickerDirection_;
    QCheckBox* hasHeader_;
    QCheckBox* inferTypes_;
    QCheckBox* flatten_;
    WorkingLabel* workingLabel_;
    ChromeButton* swap_;
    AdaptiveSplit* split_;
    InputPane* input_;
    OutputPane* output_;
    PaneHeader* tableHeader_;
    FirstFrameDeferred* deferredTable_;
    DataTableView* table_ = nullptr;
    // The table the grid shows; a new result brings a new one.
    std::shared_ptr<const DataTable> shownTable_;
    StatusLine* status_;
    LiveCompute<CSVState>* compute_ = nullptr;
};

}  // namespace tinkerdesk
