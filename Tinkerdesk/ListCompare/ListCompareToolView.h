#pragma once
// The list compare screen: List A and List B beside the chosen result
// (only in A, only in B, in both, union) with its count on each tab, the
// comparison options and swapping, over the model's ListCompareState.

#include <QWidget>

#include "Tinkerdesk/LiveCompute/CancellableCompute.h"
#include "Tinkerdesk/ListCompare/ListCompareState.h"

class QMenu;

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeMenuButton;
class EmptyHint;
class InputPane;
class ModeTabs;
class OutputPane;
class StatusLine;
class ToolBarRow;
class ToolIconButton;
class WorkingLabel;

class ListCompareToolView final : public QWidget {
    Q_OBJECT

public:
    static constexpr double sideBySideWidth = 600;
    static constexpr int hintTopInset = 24;

    explicit ListCompareToolView(ListCompareState& state, QWidget* parent = nullptr);

    ListCompareState& state() const { return state_; }
    bool working() const { return compute_->working(); }

    ModeTabs* resultTabs() const { return tabs_; }
    ChromeMenuButton* optionsMenu() const { return options_; }
    QMenu* optionsMenuContent() const { return menu_; }
    ToolIconButton* swapButton() const { return swap_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    InputPane* listAPane() const { return listA_; }
    InputPane* listBPane() const { return listB_; }
    OutputPane* outputPane() const { return output_; }
    // The hint shown over the output pane, if one is.
    EmptyHint* shownHint() const;
    StatusLine* statusLine() const { return status_; }
    AdaptiveSplit* split() const { return split_; }

public slots:
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildSplit();
    StatusLine* buildStatusLine();

    void placeHint();

    ListCompareState& state_;
    ModeTabs* tabs_;
    WorkingLabel* workingLabel_;
    ChromeMenuButton* options_;
    QMenu* menu_;
    QAction* toggles_[4];
    ToolIconButton* swap_;
    InputPane* listA_;
    InputPane* listB_;
    OutputPane* output_;
    EmptyHint* pasteHint_;
    EmptyHint* noItemsHint_;
    AdaptiveSplit* split_;
    StatusLine* status_;
    QString shownText_;
    bool textShown_ = false;
    CancellableCompute<ListCompareState>* compute_;
};

}  // namespace tinkerdesk
