#pragma once
// The JSON Flatten tool's screen: nested JSON typed on one side becomes an
// object of path keys on the other, or the other way round, as the user
// types. The screen computes nothing itself: it lays out the chrome over
// the tool's PackToolState and JSONPackFlattenState and keeps the state's
// output following both through the JSON pack live helper.

#include <QWidget>

#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/JSONPack/JSONPackFlattenState.h"
#include "Tinkerdesk/JSONPack/JSONPackTwoPaneView.h"

class QComboBox;

namespace tinkerdesk {

class ChromeButton;
class ModeTabs;

class JSONPackFlattenView final : public JSONPackTwoPaneViewOf<JSONPackFlattenState> {
    Q_OBJECT

public:
    JSONPackFlattenView(PackToolState& io, JSONPackFlattenState& state, QWidget* parent = nullptr);
    ~JSONPackFlattenView() override;

    // The swap button's action.
    void swap();

    ModeTabs* modeTabs() const { return modeTabs_; }
    QComboBox* arraysPicker() const { return arrays_; }
    ChromeButton* swapButton() const { return swap_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor; the panes
    // bring the status line.
    void buildToolbar();
    void buildPanes();

    ModeTabs* modeTabs_;
    QComboBox* arrays_;
    ChromeButton* swap_;
};

}  // namespace tinkerdesk
