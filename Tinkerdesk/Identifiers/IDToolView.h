#pragma once
// The identifier tool's screen: the decode pane beside the generate pane.
// It decodes the shared decode text whenever that or the epoch changes,
// regenerates the window's identifiers whenever a generator input or option
// changes (keeping the count within 1...1000 first), and wires the generate
// pane's Decode button to the decode field. Both run on the GUI thread: the
// decoder reads at most 128 characters and the screen at most 1000 IDs.

#include <QWidget>

#include "Tinkerdesk/Identifiers/IDText.h"

namespace vantrell {
class VantrellDefaults;
}

class QBoxLayout;

namespace tinkerdesk {

class IDDecodePane;
class IDGeneratePane;
class IDState;
class IDToolOptions;

class IDToolView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int paneSpacing = 16;
    static constexpr int paneMinimumWidth = 280;

    // defaults: the store of "ids.showConversions"; nullptr for the standard one.
    IDToolView(IDState& state, IDToolOptions& extras, vantrell::VantrellDefaults* defaults = nullptr,
               QWidget* parent = nullptr);

    IDState& state() const { return state_; }
    IDToolOptions& extras() const { return extras_; }
    IDDecodePane* decodePane() const { return decode_; }
    IDGeneratePane* generatePane() const { return generate_; }

    // IDState::generate with the shared options.
    void regenerate();

protected:
    // Puts the panes side by side while both fit at their minimum, one
    // above the other when they do not (the narrowest window).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void decodeAgain();
    void generatorInputsChanged();

    IDState& state_;
    IDToolOptions& extras_;
    ZoneIDTimeZone zone_;
    IDDecodePane* decode_;
    IDGeneratePane* generate_;
    QWidget* row_;
    QBoxLayout* panes_;
};

}  // namespace tinkerdesk
