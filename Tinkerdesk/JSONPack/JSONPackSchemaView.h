#pragma once
// The JSON Schema Generator tool's screen: sample documents typed on one side
// (one document, NDJSON, or documents between --- lines) become a JSON Schema
// on the other as the user types. The screen computes nothing itself: it
// lays out the chrome over the tool's PackToolState and JSONPackSchemaState
// and keeps the state's output following both through the JSON pack live
// helper.

#include <QWidget>

#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/JSONPack/JSONPackSchemaState.h"
#include "Tinkerdesk/JSONPack/JSONPackTwoPaneView.h"

namespace tinkerdesk {

class ModeTabs;

class JSONPackSchemaView final : public JSONPackTwoPaneViewOf<JSONPackSchemaState> {
    Q_OBJECT

public:
    JSONPackSchemaView(PackToolState& io, JSONPackSchemaState& state, QWidget* parent = nullptr);
    ~JSONPackSchemaView() override;

    ModeTabs* draftTabs() const { return draftTabs_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor; the panes
    // bring the status line.
    void buildToolbar();
    void buildPanes();

    ModeTabs* draftTabs_;
};

}  // namespace tinkerdesk
