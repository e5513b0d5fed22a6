#pragma once
// The JSON table screen: a JSON array of objects shown as a table, with the
// table copied out as CSV or Markdown, over the model's JSONTableState.

#include <QWidget>

#include "Tinkerdesk/JSONTable/JSONTableState.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

class QCheckBox;
class QStackedLayout;

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class DataTableView;
class EditorBox;
class EmptyHint;
class InputPane;
class PaneHeader;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

class JSONTableToolView final : public QWidget {
    Q_OBJECT

public:
    explicit JSONTableToolView(JSONTableState& state, QWidget* parent = nullptr);
    ~JSONTableToolView() override;

    JSONTableState& state() const { return state_; }
    bool working() const { return compute_->working(); }

    QCheckBox* flattenToggle() const { return flatten_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    ChromeButton* copyCSVButton() const { return copyCSV_; }
    ChromeButton* copyMarkdownButton() const { return copyMarkdown_; }
    AdaptiveSplit* split() const { return split_; }
    InputPane* inputPane() const { return input_; }
    PaneHeader* tableHeader() const { return header_; }
    EmptyHint* emptyHint() const { return hint_; }
    // The grid, made with the first table that has columns.
    DataTableView* tableView() const { return table_; }
    StatusLine* statusLine() const { return status_; }

    // What the copy buttons do: the rows shown, as CSV or Markdown, through
    // the pasteboard, concealed when the text looks sensitive. True when
    // there was a table to copy and the copy took.
    bool copyCSV();
    bool copyMarkdown();

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildSplit();
    StatusLine* buildStatusLine();

    void showOutput();
    bool copy(const std::string& text);

    JSONTableState& state_;
    QCheckBox* flatten_;
    WorkingLabel* workingLabel_;
    ChromeButton* copyCSV_;
    ChromeButton* copyMarkdown_;
    AdaptiveSplit* split_;
    InputPane* input_;
    PaneHeader* header_;
    QStackedLayout* stack_;
    EmptyHint* hint_;
    DataTableView* table_ = nullptr;
    StatusLine* status_;
    LiveCompute<JSONTableState>* compute_ = nullptr;
};

}  // namespace tinkerdesk
