#pragma once
// The string inspector screen: the text, its counts and one row per
// character (at most 2,000), with copying the text with its invisible
// characters spelled out and removing them, over the model's
// StringInspectorState.

#include <QWidget>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/StringInspector/StringInspectorState.h"

namespace tinkerdesk {

class ChromeButton;
class GraphemeTableView;
class InputPane;
class PaneHeader;
class StatsGrid;
class ToolBarRow;
class WorkingLabel;

class StringInspectorToolView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int inputMinimumHeight = 90;
    static constexpr int inputMaximumHeight = 150;

    explicit StringInspectorToolView(StringInspectorState& state, QWidget* parent = nullptr);

    StringInspectorState& state() const { return state_; }
    bool working() const { return compute_->working(); }

    void copyRevealed();
    void removeInvisibles();

    WorkingLabel* workingLabel() const { return workingLabel_; }
    ChromeButton* copyRevealedButton() const { return copyRevealed_; }
    ChromeButton* removeInvisiblesButton() const { return remove_; }
    InputPane* inputPane() const { return input_; }
    StatsGrid* statsGrid() const { return grid_; }
    PaneHeader* graphemesHeader() const { return header_; }
    GraphemeTableView* table() const { return table_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    InputPane* buildInput();
    StatsGrid* buildCounts();
    QWidget* buildCharacters();

    void showOutput();

    StringInspectorState& state_;
    WorkingLabel* workingLabel_;
    ChromeButton* copyRevealed_;
    ChromeButton* remove_;
    InputPane* input_;
    StatsGrid* grid_;
    PaneHeader* header_;
    GraphemeTableView* table_;
    LiveCompute<StringInspectorState>* compute_;
};

}  // namespace tinkerdesk
