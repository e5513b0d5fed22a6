#pragma once
// The Roman numeral screen: a numeral shows its number and a number its
// numeral, with the part-by-part breakdown, a swap that puts the result in
// the input, and the engine's suggestion for a malformed numeral as a
// one-click fix. No settings.

#include <vector>

#include "Tinkerdesk/MiscPack/MiscRomanText.h"
#include "Tinkerdesk/MiscPack/MiscSingleValueScreen.h"

namespace tinkerdesk {

class ChromeButton;
class DataRow;
class MiscCard;
class MiscHeadline;

class MiscRomanView final : public MiscSingleValueScreen {
    Q_OBJECT

public:
    explicit MiscRomanView(PackToolState& state, QWidget* parent = nullptr);

    const MiscPackText::RomanOutcome& outcome() const { return outcome_; }
    ChromeButton* swapButton() const { return swap_; }
    MiscHeadline* headline() const { return headline_; }
    MiscCard* breakdownCard() const { return card_; }
    const std::vector<DataRow*>& rows() const { return rows_; }

    // What the swap button does; nothing unless converted.
    void swap();

protected:
    Body render(const QString& input) override;

private:
    ChromeButton* swap_;
    MiscHeadline* headline_;
    MiscCard* card_;
    std::vector<DataRow*> rows_;
    MiscPackText::RomanOutcome outcome_;
};

}  // namespace tinkerdesk
