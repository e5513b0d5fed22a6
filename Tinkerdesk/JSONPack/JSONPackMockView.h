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
#include "Tinkerdesk/JSONPack/JSONPackMockState.h"
#include "Tinkerdesk/JSONPack/JSONPackTwoPaneView.h"

class QPushButton;

namespace tinkerdesk {

class ModeTabs;

class JSONPackMockView final : public JSONPackTwoPaneViewOf<JSONPackMockState> {
    Q_OBJECT

public:
    JSONPackMockView(PackToolState& io, JSONPackMockState& state, QWidget* parent = nullptr);
    ~JSONPackMockView() override;

    ModeTabs* sourceTabs() const { return sourceTabs_; }
    PackCountField* countField() const { return count_; }
    PackSeedField* seedField() const { return seed_; }
    QPushButton* generateButton() const { return generate_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor; the panes
    // bring the status line.
    void buildToolbar();
    void buildPanes();

    ModeTabs* sourceTabs_;
    PackCountField* count_;
    PackSeedField* seed_;
    QPushButton* generate_;
};

}  // namespace tinkerdesk
