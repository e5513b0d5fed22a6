#pragma once
// The JSON Schema Generator tool's screen: sample documents typed on one side
// (one document, NDJSON, or documents between --- lines) become a JSON Schema
// on the other as the user types. The screen computes nothing itself: it
// lays out the chrome over the tool's PackToolState and JSONPackSchemaState
// and keeps the state's output following both through the JSON pack live
// helper.

#include <QWidget>

#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/JSONPack/JSONPackLive.h"
#include "Tinkerdesk/JSONPack/JSONPackSchemaState.h"

namespace tinkerdesk {

class AdaptiveSplit;
class InputPane;
class ModeTabs;
class OutputPane;
class PackToolState;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

class JSONPackSchemaView final : public QWidget {
    Q_OBJECT

public:
    using Live = JSONPackLiveModifier<JSONPackSchemaState::Inputs, JSONPackSchemaState::Output>;

    JSONPackSchemaView(PackToolState& io, JSONPackSchemaState& state, QWidget* parent = nullptr);
    ~JSONPackSchemaView() override;

    PackToolState& io() const { return io_; }
    JSONPackSchemaState& state() const { return state_; }
    bool working() const;
    Live& live() const { return *live_; }

    ModeTabs* draftTabs() const { return draftTabs_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    PackOptionsMenu* optionsMenu() const { return options_; }
    AdaptiveSplit* split() const { return split_; }
    InputPane* inputPane() const { return inputPane_; }
    OutputPane* outputPane() const { return outputPane_; }
    StatusLine* statusLine() const { return statusLine_; }

public slots:
    void refresh();

private:
    PackToolState& io_;
    JSONPackSchemaState& state_;
    Live* live_;
    ToolBarRow* toolbar_;
    ModeTabs* draftTabs_;
    WorkingLabel* workingLabel_;
    PackOptionsMenu* options_;
    AdaptiveSplit* split_;
    InputPane* inputPane_;
    OutputPane* outputPane_;
    StatusLine* statusLine_;
    quint64 shownRevision_ = ~quint64(0);
};

}  // namespace tinkerdesk
