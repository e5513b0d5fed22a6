#pragma once
// The Morse screen: text as Morse code or NATO code words and such code back
// into text; "Auto" decides the direction from what the start of the input
// looks like.

#include "Tinkerdesk/TextPack/TextPackScreen.h"
#include "Tinkerdesk/TextPack/TextPackScreenText.h"

class QComboBox;

namespace tinkerdesk {

class ModeTabs;

class MorseToolView final : public TextPackScreen {
    Q_OBJECT

public:
    explicit MorseToolView(PackToolState& io, QWidget* parent = nullptr);
    MorseToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    const MorseOutcome& result() const { return result_; }
    MorseSettings settings() const { return MorseSettings::read(defaults()); }
    bool decoding() const { return MorseScreenText::resolvesToDecode(settings(), io().input()); }
    void swap();

    ModeTabs* alphabetTabs() const { return alphabet_; }
    ModeTabs* directionTabs() const { return direction_; }
    QComboBox* symbolsPicker() const { return symbols_; }
    ChromeButton* swapButton() const { return swap_; }

public slots:
    void refresh() override;

private:
    MorseOutcome result_;
    ModeTabs* alphabet_;
    ModeTabs* direction_;
    QComboBox* symbols_;
    ChromeButton* swap_;
};

}  // namespace tinkerdesk
