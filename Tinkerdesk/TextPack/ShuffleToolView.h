#pragma once
// The shuffle screen: lines or words shuffled, a sample of lines picked, or
// the letters inside words scrambled, from a random seed drawn when the
// screen is made (so typing never reshuffles by itself) or from a fixed
// seed the user types. Reshuffle (Ctrl+R) draws a new random seed.

#include <QFrame>

#include <cstdint>

#include "Tinkerdesk/TextPack/TextPackScreen.h"
#include "Tinkerdesk/TextPack/TextPackScreenText.h"

class QCheckBox;

namespace tinkerdesk {

class ModeTabs;
class TextPackField;
class TextPackNumberField;

class ShuffleToolView final : public TextPackScreen {
    Q_OBJECT

public:
    explicit ShuffleToolView(PackToolState& io, QWidget* parent = nullptr);
    ShuffleToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    const ShuffleOutcome& result() const { return result_; }
    std::uint64_t randomSeed() const { return randomSeed_; }
    ShuffleSettings settings() const { return ShuffleSettings::read(defaults()); }
    // Reshuffle: the fixed seed off and a new random seed.
    void reshuffle();
    // Opens or closes the seed popover.
    void toggleSeedPopover();

    ModeTabs* modeTabs() const { return modeTabs_; }
    TextPackNumberField* pickField() const { return pick_; }
    QCheckBox* keepOrderToggle() const { return keepOrder_; }
    QCheckBox* keepEndsToggle() const { return keepEnds_; }
    ChromeButton* seedButton() const { return seed_; }
    ChromeButton* reshuffleButton() const { return reshuffle_; }
    QFrame* seedPopover() const { return popover_; }
    QCheckBox* useSeedToggle() const { return useSeed_; }
    TextPackField* seedField() const { return seedField_; }

public slots:
    void refresh() override;

private:
    static std::uint64_t drawSeed();

    ShuffleOutcome result_;
    std::uint64_t randomSeed_;
    ModeTabs* modeTabs_;
    TextPackNumberField* pick_;
    QCheckBox* keepOrder_;
    QCheckBox* keepEnds_;
    ChromeButton* seed_;
    ChromeButton* reshuffle_;
    QFrame* popover_;
    QCheckBox* useSeed_;
    TextPackField* seedField_;
};

}  // namespace tinkerdesk
