#pragma once
// The JSON Stringify tool's screen: JSON typed on one side becomes a string
// literal for source code on the other, or a literal is unwrapped back into
// the JSON inside, as the user types. The screen computes nothing itself:
// it lays out the chrome over the tool's PackToolState and
// JSONPackStringifyState and keeps the state's output following both
// through the JSON pack live helper.

#include <QWidget>

#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/JSONPack/JSONPackLive.h"
#include "Tinkerdesk/JSONPack/JSONPackStringifyState.h"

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

class JSONPackStringifyView final : public QWidget {
    Q_OBJECT

public:
    using Live = JSONPackLiveModifier<JSONPackStringifyState::Inputs, JSONPackStringifyState::Output>;

    JSONPackStringifyView(PackToolState& io, JSONPackStringifyState& state, QWidget* parent = nullptr);
    ~JSONPackStringifyView() override;

    PackToolState& io() const { return io_; }
    JSONPackStringifyState& state() const { return state_; }
    bool working() const;
    Live& live() const { return *live_; }
    // The swap button's action.
    void swap();

    ModeTabs* modeTabs() const { return modeTabs_; }
    QComboBox* quotePicker() const { return quote_; }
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
    JSONPackStringifyState& state_;
    Live* live_;
    ToolBarRow* toolbar_;
    ModeTabs* modeTabs_;
    QComboBox* quote_;
    WorkingLabel* workingLabel_;
    PackOptionsMenu* options_;
    ChromeButton* swap_;
    AdaptiveSplit* split_;
    InputPane* inputPane_;
    OutputPane* outputPane_;
    StatusLine* statusLine_;
};

}  // namespace tinkerdesk
