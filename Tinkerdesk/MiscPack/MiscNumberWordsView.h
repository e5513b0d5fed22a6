#pragma once
// The number words screen: one number spelled out as a cardinal, an
// ordinal, an amount in the chosen currency and a cheque line, with its
// digits grouped. The currency and the British "and" are stored settings.

#include <vector>

#include "Tinkerdesk/MiscPack/MiscNumberWordsText.h"
#include "Tinkerdesk/MiscPack/MiscSingleValueScreen.h"

class QCheckBox;
class QComboBox;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class DataRow;
class MiscCard;
class MiscHeadline;

class MiscNumberWordsView final : public MiscSingleValueScreen {
    Q_OBJECT

public:
    MiscNumberWordsView(PackToolState& state, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    NumberWordsCurrency currency() const;
    void setCurrency(NumberWordsCurrency currency);
    bool britishAnd() const;
    void setBritishAnd(bool on);

    const MiscPackText::NumberWordsOutcome& outcome() const { return outcome_; }
    QComboBox* currencyPicker() const { return picker_; }
    QCheckBox* britishToggle() const { return british_; }
    MiscHeadline* headline() const { return headline_; }
    MiscCard* formsCard() const { return card_; }
    const std::vector<DataRow*>& rows() const { return rows_; }

protected:
    Body render(const QString& input) override;

private:
    vantrell::VantrellDefaults& defaults_;
    QComboBox* picker_;
    QCheckBox* british_;
    MiscHeadline* headline_;
    MiscCard* card_;
    std::vector<DataRow*> rows_;
    MiscPackText::NumberWordsOutcome outcome_;
};

}  // namespace tinkerdesk
