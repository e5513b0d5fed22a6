#pragma once
// The JSON Flatten tool's screen: nested JSON typed on one side becomes an
// object of path keys on the other, or the other way round, as the user
// types. The screen computes nothing itself: it lays out the chrome over
// the tool's PackToolState and JSONPackFlattenState and keeps the state's
// output following both through the JSON pack live helper.

#include <QWidget>

#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/JSONPack/JSONPackFlattenState.h"
#include "Tinkerdesk/JSONPack/JSONPackLive.h"

class QComboBox;

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class InputPane;
class ModeTabs;
class OutputPane;
class PackToolState;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

class JSONPackFlattenView final : public QWidget {
    Q_OBJECT

public:
    using Live = JSONPackLiveModifier<JSONPackFlattenState::Inputs, JSONPackFlattenState::Output>;

    JSONPackFlattenView(PackToolState& io, JSONPackFlattenState& state, QWidget* parent = nullptr);
    ~JSONPackFlattenView() override;

    PackToolState& io() const { return io_; }
    JSONPackFlattenState& state() const { return state_; }
    bool working() const;
    Live& live() const { return *live_; }
    // The swap button's action.
    void swap();

    ModeTabs* modeTabs() const { return modeTabs_; }
    QComboBox* arraysPicker() const { return arrays_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    PackOptionsMenu* optionsMenu() const { return options_; }
    ChromeButton* swapButton() const { return swap_; }
    AdaptiveSplit* split() const { return split_; }
    InputPane* inputPane() const { return inputPane_; }
    OutputPane* outputPane() const { return outputPane_; }
    StatusLine* statusLine() const { return statusLine_; }

public slots:
    void refresh();

private:
    PackToolState& io_;
    JSONPackFlattenState& state_;
    Live* live_;
    ToolBarRow* toolbar_;
    ModeTabs* modeTabs_;
    QComboBox* arrays_;
    WorkingLabel* workingLabel_;
    PackOptionsMenu* options_;
    ChromeButton* swap_;
    AdaptiveSplit* split_;
    InputPane* inputPane_;
    OutputPane* outputPane_;
    StatusLine* statusLine_;
    // The result revision the output pane shows, so a refresh does not
    // convert a large result again.
    quint64 shownRevision_ = ~quint64(0);
};

}  // namespace tinkerdesk
