#pragma once
// The Mock JSON tool's screen: a JSON Schema or a sample document typed on
// one side becomes mock documents on the other as the user types, the same
// seed giving the same documents until Generate (Ctrl+R) draws a new one.
// The screen computes nothing itself: it lays out the chrome over the tool's
// PackToolState and JSONPackMockState and keeps the state's output following
// both through the JSON pack live helper, whose superseded runs stop through
// their token.

#include <QWidget>

#include "Tinkerdesk/Chrome/PackFields.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/JSONPack/JSONPackLive.h"
#include "Tinkerdesk/JSONPack/JSONPackMockState.h"

class QPushButton;

namespace tinkerdesk {

class AdaptiveSplit;
class InputPane;
class ModeTabs;
class OutputPane;
class PackToolState;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

class JSONPackMockView final : public QWidget {
    Q_OBJECT

public:
    using Live = JSONPackLiveModifier<JSONPackMockState::Inputs, JSONPackMockState::Output>;

    JSONPackMockView(PackToolState& io, JSONPackMockState& state, QWidget* parent = nullptr);
    ~JSONPackMockView() override;

    PackToolState& io() const { return io_; }
    JSONPackMockState& state() const { return state_; }
    bool working() const;
    Live& live() const { return *live_; }

    ModeTabs* sourceTabs() const { return sourceTabs_; }
    PackCountField* countField() const { return count_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    PackSeedField* seedField() const { return seed_; }
    PackOptionsMenu* optionsMenu() const { return options_; }
    QPushButton* generateButton() const { return generate_; }
    AdaptiveSplit* split() const { return split_; }
    InputPane* inputPane() const { return inputPane_; }
    OutputPane* outputPane() const { return outputPane_; }
    StatusLine* statusLine() const { return statusLine_; }

public slots:
    void refresh();

private:
    PackToolState& io_;
    JSONPackMockState& state_;
    Live* live_;
    ToolBarRow* toolbar_;
    ModeTabs* sourceTabs_;
    PackCountField* count_;
    WorkingLabel* workingLabel_;
    PackSeedField* seed_;
    PackOptionsMenu* options_;
    QPushButton* generate_;
    AdaptiveSplit* split_;
    InputPane* inputPane_;
    OutputPane* outputPane_;
    StatusLine* statusLine_;
    quint64 shownRevision_ = ~quint64(0);
};

}  // namespace tinkerdesk
