#pragma once
// The data size screen, a single-value screen: one size typed in, read as
// bytes with the unit cards (decimal, binary and bit units, side by side
// when they fit, else stacked) and the transfer calculator over the two
// stored texts, all computed again on the GUI thread on every change.
// Widgets are made once; a change rewrites their texts.

#include <QWidget>

#include <array>
#include <vector>

#include "Tinkerdesk/MiscPack/MiscDataSizeText.h"
#include "Tinkerdesk/MiscPack/MiscPackViews.h"
#include "Tinkerdesk/MiscPack/MiscSingleValueScreen.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class DataRow;
class FirstFitStack;

class MiscDataSizeView final : public MiscSingleValueScreen {
    Q_OBJECT

public:
    MiscDataSizeView(PackToolState& state, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    const MiscDataSizeOutcome& outcome() const { return outcome_; }

    MiscHeadline* headline() const { return headline_; }
    FirstFitStack* unitCards() const { return unitCards_; }
    // SI, IEC and Bits.
    MiscCard* unitCard(int index) const { return cards_.at(static_cast<std::size_t>(index)); }
    const std::vector<DataRow*>& unitRows(int index) const { return rows_.at(static_cast<std::size_t>(index)); }
    MiscCard* transferCard() const { return transfer_; }
    MiscLabeledField* bandwidthField() const { return bandwidth_; }
    MiscLabeledField* durationField() const { return duration_; }
    DataRow* takesRow() const { return takes_; }
    DataRow* needsRow() const { return needs_; }

protected:
    Body render(const QString& input) override;

private:
    void showUnitRows(int card, const std::vector<DataSizeRow>& rows);

    vantrell::VantrellDefaults& defaults_;
    MiscDataSizeOutcome outcome_;

    MiscHeadline* headline_ = nullptr;
    FirstFitStack* unitCards_ = nullptr;
    std::array<MiscCard*, 3> cards_{};
    std::array<std::vector<DataRow*>, 3> rows_;
    MiscCard* transfer_ = nullptr;
    MiscLabeledField* bandwidth_ = nullptr;
    MiscLabeledField* duration_ = nullptr;
    DataRow* takes_ = nullptr;
    DataRow* needs_ = nullptr;
};

}  // namespace tinkerdesk
