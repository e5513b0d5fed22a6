#pragma once
// The text diff screen: two named panes over the comparison, shown as one
// unified list or two aligned columns, with the options menu, the change
// counter and its steps (Alt+Up, Alt+Down), swapping and copying the unified
// diff (Ctrl+Shift+C), over the model's DiffState.

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "Tinkerdesk/Diff/DiffState.h"
#include "Tinkerdesk/Diff/DiffText.h"
#include "Tinkerdesk/LiveCompute/CancellableCompute.h"

class QLineEdit;
class QMenu;
class QSplitter;
class QStackedWidget;

namespace tinkerdesk {

class ChromeButton;
class ChromeMenuButton;
class DiffRowsView;
class EmptyHint;
class InputPane;
class ModeTabs;
class PaneHeader;
class PaneIconButton;
class StatusLine;
class ToolBarRow;
class ToolIconButton;
class WorkingLabel;

// The rename control of a pane header: a pencil that opens a popup field
// editing the pane's name as it is typed.
class PaneNameButton final : public QWidget {
    Q_OBJECT

public:
    static constexpr int fieldWidth = 224;

    PaneNameButton(std::function<QString()> get, std::function<void(const QString&)> set, QString fallback,
                   QWidget* parent = nullptr);

    PaneIconButton* button() const { return button_; }
    // Opens the field below the button; Return or a click elsewhere closes it.
    void edit();
    QLineEdit* field() const { return field_; }

private:
    std::function<QString()> get_;
    std::function<void(const QString&)> set_;
    QString fallback_;
    PaneIconButton* button_;
    QFrame* popup_;
    QLineEdit* field_;
};

class DiffToolView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int copiedMs = 1200;
    static constexpr int halfMinimumHeight = 136;
    static constexpr int paneMinimumWidth = 200;

    explicit DiffToolView(DiffState& state, QWidget* parent = nullptr);
    ~DiffToolView() override;

    DiffState& state() const { return state_; }
    bool working() const { return compute_->working(); }
    std::optional<int> currentChange() const { return currentChange_; }
    bool copiedDiff() const { return copiedDiff_; }

    void stepChange(int step);
    void copyUnifiedDiff();
    void swapSides();

    ModeTabs* layoutTabs() const { return layoutTabs_; }
    ChromeMenuButton* optionsMenu() const { return options_; }
    ToolIconButton* swapButton() const { return swap_; }
    ChromeButton* copyButton() const { return copy_; }
    InputPane* leftPane() const { return leftPane_; }
    InputPane* rightPane() const { return rightPane_; }
    PaneNameButton* leftName() const { return leftName_; }
    PaneHeader* differencesHeader() const { return header_; }
    QWidget* navigation() const { return navigation_; }
    ToolIconButton* previousButton() const { return previous_; }
    ToolIconButton* nextButton() const { return next_; }
    QStackedWidget* resultStack() const { return stack_; }
    // The hint shown in the result area, if one is.
    EmptyHint* resultHint() const;
    DiffRowsView* unifiedView() const { return unified_; }
    DiffRowsView* sideBySideView() const { return sideBySide_; }
    StatusLine* statusLine() const { return status_; }
    QSplitter* verticalSplit() const { return vertical_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    QSplitter* buildTextsOverResult();
    QSplitter* buildTexts();
    QWidget* buildResult();
    StatusLine* buildStatusLine();

    void showOutput();
    void scrollToCurrentChange();
    void rebuildOptionsMenu();
    EmptyHint* hintFor(DiffText::ResultContent content) const;

    DiffState& state_;
    std::optional<int> currentChange_;
    bool copiedDiff_ = false;
    std::vector<DiffHunk> shownHunks_;
    std::shared_ptr<const DiffResult> shown_;
    // The result list last shown, to tell a switch of layout.
    QWidget* shownList_ = nullptr;
    ModeTabs* layoutTabs_;
    WorkingLabel* workingLabel_;
    ChromeMenuButton* options_;
    QMenu* optionsMenu_;
    ToolIconButton* swap_;
    ChromeButton* copy_;
    QSplitter* vertical_;
    InputPane* leftPane_;
    InputPane* rightPane_;
    PaneNameButton* leftName_;
    PaneNameButton* rightName_;
    PaneHeader* header_;
    QWidget* navigation_;
    ToolIconButton* previous_;
    ToolIconButton* next_;
    QStackedWidget* stack_;
    std::vector<std::pair<DiffText::ResultContent, EmptyHint*>> hints_;
    QWidget* blank_;
    DiffRowsView* unified_;
    DiffRowsView* sideBySide_;
    StatusLine* status_;
    CancellableCompute<DiffState>* compute_;
};

}  // namespace tinkerdesk
