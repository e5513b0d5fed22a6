/*
 * Shows one duration as a headline and a card of rows, with a picker for how plain numbers are
 * read. The constructor builds the widgets once, and render refills them from a fresh outcome. The
 * unit is not cached in the view: the picker writes it to the defaults, the watch on that key
 * calls refresh, and render reads it back.
 */
#include "Tinkerdesk/MiscPack/MiscDurationView.h"

#include <QComboBox>

#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/MiscPack/MiscPackViews.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace Text = MiscPackText;
namespace Words = MiscPackText::Duration;

MiscDurationView::MiscDurationView(PackToolState& state, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : MiscSingleValueScreen(state, {Words::prompt, Words::axLabel, 240},
                            {Words::emptySymbol, Words::emptyTitle, Words::samples}, parent),
      defaults_(defaults) {
    picker_ = PackScreenParts::makePicker(Words::pickerTitle, Words::pickerHelp);
    picker_->setAccessibleName(Words::pickerAxLabel);
    for (DurationNumberUnit unit : allDurationNumberUnits) picker_->addItem(Text::durationUnitLabel(unit));
    // activated fires only when the user picks an item, so the select call in render does not
    // write the setting again.
    connect(picker_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allDurationNumberUnits.size()))
            setNumbersAs(allDurationNumberUnits[static_cast<std::size_t>(index)]);
    });
    toolBar()->addTrailing(makeTitledPicker(Words::pickerTitle, picker_));

    headline_ = new MiscHeadline(Words::headlineAxName);
    addResult(headline_);
    card_ = new MiscCard(Words::cardTitle);
    // Empty forms are enough here, since the labels, code flags and info texts are fixed; the
    // values arrive in render.
    for (const Text::Row& row : Text::durationRows({})) {
        auto* view = new DataRow(row.label, QString(), DataRow::Layout::inlined(Words::labelWidth), row.code, row.info);
        card_->addRow(view);
        rows_.push_back(view);
    }
    addResult(card_);

    MiscPackSettings::watch(defaults_, {MiscPackKeys::durationNumbersAs}, this, [this] { refresh(); });
    refresh();
}

DurationNumberUnit MiscDurationView::numbersAs() const {
    return MiscPackSettings::readEnum(defaults_, MiscPackKeys::durationNumbersAs, allDurationNumberUnits,
                                      DurationNumberUnit::milliseconds);
}

void MiscDurationView::setNumbersAs(DurationNumberUnit unit) {
    MiscPackSettings::writeEnum(defaults_, MiscPackKeys::durationNumbersAs, unit);
}

MiscSingleValueScreen::Body MiscDurationView::render(const QString& input) {
    const DurationNumberUnit unit = numbersAs();
    // The enum value serves as the picker index, so allDurationNumberUnits must list the units in
    // value order starting at 0.
    PackScreenParts::select(picker_, static_cast<int>(unit));
    outcome_ = Text::durationOutcome(input, unit);
    // Set for every kind, so an emptied input also replaces the status left by the previous one.
    setStatus(Text::durationStatus(outcome_));
    switch (outcome_.kind) {
    case Text::DurationOutcome::Kind::none: return Body::empty;
    case Text::DurationOutcome::Kind::failure: showFailure(outcome_.message); return Body::failure;
    case Text::DurationOutcome::Kind::parsed: break;
    }
    headline_->setValue(Text::qt(outcome_.forms.iso8601), Text::qt(outcome_.forms.words));
    const std::vector<Text::Row> rows = Text::durationRows(outcome_.forms);
    // Row i here matches widget i because both lists come from durationRows; the double bound
    // keeps the loop inside the shorter one.
    for (std::size_t i = 0; i < rows.size() && i < rows_.size(); ++i) rows_[i]->setValue(rows[i].value);
    return Body::result;
}

}  // namespace tinkerdesk

#include "moc_MiscDurationView.cpp"
