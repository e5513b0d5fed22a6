/*
 * Declares a widget that ties one model to its controls, its result pages and a cancellable
 * computation. The accessors hand out the inner widgets without giving up ownership, and the
 * pointers have their values only once the constructor has run.
 */
#pragma once
// The CIDR screen: the block (or the pasted blocks) beside its figures, its
// equal parts or its summary, recomputed as the user types.

#include <QWidget>

#include <vector>

#include "Tinkerdesk/LiveCompute/CancellableCompute.h"
#include "Tinkerdesk/SecurityPack/SecurityCIDRModel.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QShortcut;
class QSpinBox;
class QStackedWidget;

namespace tinkerdesk {

class AdaptiveSplit;
class DataRow;
class InputPane;
class ModeTabs;
class OutputPane;
class QuietEmptyState;
class ResultCard;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

class SecurityCIDRView final : public QWidget {
    Q_OBJECT

public:
    explicit SecurityCIDRView(SecurityCIDRModel& state, QWidget* parent = nullptr);
    ~SecurityCIDRView() override;

    SecurityCIDRModel& state() const { return state_; }
    // Reads through compute_, which the constructor sets near its end, so it can't be called while
    // the screen is still being built.
    bool working() const { return compute_->working(); }
    const LiveComputeTask* computeHelper() const { return &compute_->task(); }

    ModeTabs* modeTabs() const { return modeTabs_; }
    QLineEdit* probeField() const { return probe_; }
    QSpinBox* partsField() const { return parts_; }
    InputPane* inputPane() const { return input_; }
    OutputPane* outputPane() const { return output_; }
    ResultCard* figuresCard() const { return card_; }
    const std::vector<DataRow*>& figureRows() const { return rows_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildPanes();
    QWidget* buildFiguresPage();
    StatusLine* buildStatusLine();

    // Shows the model's latest output; refresh() covers the mode and the settings instead.
    void showOutput();

    // Held by reference, so the model must outlive the screen.
    SecurityCIDRModel& state_;
    ModeTabs* modeTabs_;
    QLineEdit* probe_;
    QWidget* partsGroup_;
    QSpinBox* parts_;
    WorkingLabel* workingLabel_;
    InputPane* input_;
    // Holds two pages: figuresPage_ for Calculate, output_ for Split and Summarise.
    QStackedWidget* results_;
    QWidget* figuresPage_;
    QScrollArea* figuresScroll_;
    ResultCard* card_;
    // In the order of the model's rows, which are matched to it by index.
    std::vector<DataRow*> rows_;
    QuietEmptyState* empty_;
    OutputPane* output_;
    QShortcut* copyFigure_;
    StatusLine* status_;
    CancellableCompute<SecurityCIDRModel>* compute_ = nullptr;
};

}  // namespace tinkerdesk
