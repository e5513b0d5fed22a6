#pragma once
// The duration screen: one duration in any notation the engine reads, the
// "plain numbers as" picker (a stored setting), and the span in ten forms
// under an ISO 8601 headline.

#include <vector>

#include "Tinkerdesk/MiscPack/MiscDurationText.h"
#include "Tinkerdesk/MiscPack/MiscSingleValueScreen.h"

class QComboBox;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class DataRow;
class MiscCard;
class MiscHeadline;

class MiscDurationView final : public MiscSingleValueScreen {
    Q_OBJECT

public:
    MiscDurationView(PackToolState& state, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    DurationNumberUnit numbersAs() const;
    void setNumbersAs(DurationNumberUnit unit);

    const MiscPackText::DurationOutcome& outcome() const { return outcome_; }
    QComboBox* numbersPicker() const { return picker_; }
    MiscHeadline* headline() const { return headline_; }
    MiscCard* formsCard() const { return card_; }
    const std::vector<DataRow*>& rows() const { return rows_; }

protected:
    Body render(const QString& input) override;

private:
    vantrell::VantrellDefaults& defaults_;
    QComboBox* picker_;
    MiscHeadline* headline_;
    MiscCard* card_;
    std::vector<DataRow*> rows_;
    MiscPackText::DurationOutcome outcome_;
};

}  // namespace tinkerdesk
