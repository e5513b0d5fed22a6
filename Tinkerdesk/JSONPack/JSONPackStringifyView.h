#pragma once
// The JSON Stringify tool's screen: JSON typed on one side becomes a string
// literal for source code on the other, or a literal is unwrapped back into
// the JSON inside, as the user types. The screen computes nothing itself:
// it lays out the chrome over the tool's PackToolState and
// JSONPackStringifyState and keeps the state's output following both
// through the JSON pack live helper.

#include <QWidget>

#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/JSONPack/JSONPackStringifyState.h"
#include "Tinkerdesk/JSONPack/JSONPackTwoPaneView.h"

class QComboBox;

namespace tinkerdesk {

class ChromeButton;
class ModeTabs;

class JSONPackStringifyView final : public JSONPackTwoPaneViewOf<JSONPackStringifyState> {
    Q_OBJECT

public:
    JSONPackStringifyView(PackToolState& io, JSONPackStringifyState& state, QWidget* parent = nullptr);
    ~JSONPackStringifyView() override;

    // The swap button's action.
    void swap();

    ModeTabs* modeTabs() const { return modeTabs_; }
    QComboBox* quotePicker() const { return quote_; }
    ChromeButton* swapButton() const { return swap_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor; the panes
    // bring the status line.
    void buildToolbar();
    void buildPanes();

    ModeTabs* modeTabs_;
    QComboBox* quote_;
    ChromeButton* swap_;
};

}  // namespace tinkerdesk
