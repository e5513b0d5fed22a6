#pragma once
// The Fake Data tool's screen: the user picks a dataset, ticks its fields and
// sets rows, seed and format; the records appear as JSON, CSV, SQL or NDJSON
// as any choice changes. The field list and the output pane are made after
// the screen's first frame, so switching to the tool stays fast. The screen
// computes nothing itself: it lays out the chrome over JSONPackFakeDataState
// and keeps the state's output following it through the JSON pack live
// helper.

#include <QWidget>

#include <vector>

#include "Tinkerdesk/Chrome/PackFields.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/JSONPack/JSONPackFakeDataState.h"
#include "Tinkerdesk/JSONPack/JSONPackLive.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tinkerdesk {

class AdaptiveSplit;
class FirstFrameDeferred;
class ModeTabs;
class OutputPane;
class PaneHeader;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

class JSONPackFakeDataView final : public QWidget {
    Q_OBJECT

public:
    using Live = JSONPackLiveModifier<JSONPackFakeDataState::Inputs, JSONPackFakeDataState::Output>;

    static constexpr double sideBySideWidth = 520;
    static constexpr int outputHeaderHeight = 20;

    explicit JSONPackFakeDataView(JSONPackFakeDataState& state, QWidget* parent = nullptr);
    ~JSONPackFakeDataView() override;

    JSONPackFakeDataState& state() const { return state_; }
    bool working() const;
    Live& live() const { return *live_; }

    QComboBox* datasetPicker() const { return dataset_; }
    PackCountField* rowsField() const { return rows_; }
    ModeTabs* formatTabs() const { return formats_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    PackSeedField* seedField() const { return seed_; }
    PackOptionsMenu* optionsMenu() const { return options_; }
    QAction* useTableNameAction() const { return useTableName_; }
    QPushButton* generateButton() const { return generate_; }
    AdaptiveSplit* split() const { return split_; }
    PaneHeader* fieldsHeader() const { return fieldsHeader_; }
    QPushButton* allButton() const { return all_; }
    QPushButton* defaultsButton() const { return defaults_; }
    FirstFrameDeferred* deferredFields() const { return deferredFields_; }
    FirstFrameDeferred* deferredOutput() const { return deferredOutput_; }
    // Null until the first frame has been drawn.
    OutputPane* outputPane() const { return outputPane_; }
    const std::vector<QCheckBox*>& fieldToggles() const { return toggles_; }
    QWidget* tableSection() const { return tableSection_; }
    QLineEdit* tableField() const { return tableField_; }
    StatusLine* statusLine() const { return statusLine_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildSplit();
    StatusLine* buildStatusLine();

    QWidget* makeFieldList(QWidget* parent);
    void rebuildFieldRows();

    JSONPackFakeDataState& state_;
    Live* live_;
    ToolBarRow* toolbar_;
    QComboBox* dataset_;
    PackCountField* rows_;
    ModeTabs* formats_;
    WorkingLabel* workingLabel_;
    PackSeedField* seed_;
    PackOptionsMenu* options_;
    QAction* useTableName_;
    QPushButton* generate_;
    AdaptiveSplit* split_;
    PaneHeader* fieldsHeader_;
    QPushButton* all_;
    QPushButton* defaults_;
    FirstFrameDeferred* deferredFields_;
    FirstFrameDeferred* deferredOutput_;
    OutputPane* outputPane_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    std::vector<QCheckBox*> toggles_;
    std::vector<QWidget*> rowWidgets_;
    std::optional<FakeDataDataset> rowsFor_;
    std::optional<bool> rowsCamelCase_;
    QWidget* tableSection_ = nullptr;
    QLineEdit* tableField_ = nullptr;
    StatusLine* statusLine_;
};

}  // namespace tinkerdesk
