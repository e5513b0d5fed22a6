#pragma once
// The Punycode screen: domains, e-mail addresses or URLs typed one per line
// beside their converted form, live, and under them the labels of the first
// line with their Unicode and ASCII forms. The screen computes nothing: the
// live helper keeps the model's result following the input and the
// direction, and refresh() shows it.

#include <QAbstractTableModel>
#include <QWidget>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/SecurityPack/SecurityPunycodeModel.h"

class QSplitter;
class QTableView;

namespace tinkerdesk {

class AdaptiveSplit;
class EmptyHint;
class InputPane;
class ModeTabs;
class OutputPane;
class PaneHeader;
class SecuritySwapButton;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

// The labels of the first line, one row each: Unicode, ASCII and status.
class SecurityPunycodeLabelsModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { unicode, ascii, status, columnCount_ };

    using QAbstractTableModel::QAbstractTableModel;

    // The widget whose theme colours the status cells.
    void setContext(const QWidget* context) { context_ = context; }
    // The colours read again, after a change of theme.
    void restyle();
    void setLabels(const std::vector<PunycodeLabel>& labels);
    const std::vector<PunycodeLabel>& labels() const { return labels_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<PunycodeLabel> labels_;
    const QWidget* context_ = nullptr;
};

class SecurityPunycodeView final : public QWidget {
    Q_OBJECT

public:
    explicit SecurityPunycodeView(SecurityPunycodeModel& state, QWidget* parent = nullptr);
    ~SecurityPunycodeView() override;

    SecurityPunycodeModel& state() const { return state_; }
    bool working() const { return live_->working(); }
    const LiveCompute<SecurityPunycodeModel>& live() const { return *live_; }

    ModeTabs* modeTabs() const { return modeTabs_; }
    SecuritySwapButton* swapButton() const { return swap_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    InputPane* inputPane() const { return inputPane_; }
    OutputPane* outputPane() const { return outputPane_; }
    PaneHeader* labelsHeader() const { return labelsHeader_; }
    EmptyHint* labelsHint() const { return labelsHint_; }
    QTableView* labelsTable() const { return labelsTable_; }
    const SecurityPunycodeLabelsModel& labelsModel() const { return *labels_; }
    StatusLine* statusLine() const { return statusLine_; }

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    // The panes above the labels.
    QSplitter* buildSplit();
    AdaptiveSplit* buildPanes();
    QWidget* buildLabelsSection();
    StatusLine* buildStatusLine();

    SecurityPunycodeModel& state_;
    ModeTabs* modeTabs_;
    WorkingLabel* workingLabel_;
    SecuritySwapButton* swap_;
    InputPane* inputPane_;
    OutputPane* outputPane_;
    PaneHeader* labelsHeader_;
    EmptyHint* labelsHint_;
    QTableView* labelsTable_;
    SecurityPunycodeLabelsModel* labels_;
    StatusLine* statusLine_;
    LiveCompute<SecurityPunycodeModel>* live_;
    bool outputShown_ = false;
    std::string shownOutput_;
    bool shownDirection_ = true;
};

}  // namespace tinkerdesk
