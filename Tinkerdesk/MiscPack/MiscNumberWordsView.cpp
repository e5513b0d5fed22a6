/*
 * Shows one number in several written forms, with the settings store as the only home of the
 * currency and the British "and". A control writes its setting to the store, the watch on the two
 * keys calls refresh(), and render() reads both settings back, brings the controls into line and
 * fills the widgets. The setters therefore update no widget themselves. The form rows are built
 * once in the constructor and afterwards only receive new values.
 */
#include "Tinkerdesk/MiscPack/MiscNumberWordsView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/MiscPack/MiscPackViews.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace Text = MiscPackText;
namespace Words = MiscPackText::NumberWordsWords;

namespace {
// Index of the "Ordinal" entry in numberWordsRows; the two must change together, or render() would
// toggle the info of another row.
constexpr std::size_t ordinalRow = 1;
}

MiscNumberWordsView::MiscNumberWordsView(PackToolState& state, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : MiscSingleValueScreen(state, {Words::prompt, Words::axLabel, 200},
                            {Words::emptySymbol, Words::emptyTitle, Words::samples}, parent),
      defaults_(defaults) {
    picker_ = PackScreenParts::makePicker(Words::currencyTitle, Words::currencyTitle);
    for (NumberWordsCurrency currency : allNumberWordsCurrencies) picker_->addItem(Text::currencyItem(currency));
    // activated fires only when the user picks an item, so a selection made in code does not write
    // the setting again. The range test guards the array access.
    connect(picker_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allNumberWordsCurrencies.size()))
            setCurrency(allNumberWordsCurrencies[static_cast<std::size_t>(index)]);
    });
    toolBar()->addTrailing(makeTitledPicker(Words::currencyTitle, picker_));
    british_ = new QCheckBox(Words::britishTitle);
    british_->setToolTip(Words::britishHelp);
    // Unlike activated, toggled also fires when code changes the box, which is why render() blocks
    // signals around setChecked.
    connect(british_, &QCheckBox::toggled, this, [this](bool on) { setBritishAnd(on); });
    toolBar()->addTrailing(british_);

    headline_ = new MiscHeadline(Words::headlineAxName);
    addResult(headline_);
    card_ = new MiscCard(Words::cardTitle);
    NumberWordsResult fractional;  // a number with no ordinal: every row that can carry info is made with it
    for (const Text::Row& row : Text::numberWordsRows(fractional)) {
        auto* view = new DataRow(row.label, QString(), DataRow::Layout::inlined(Words::labelWidth), row.code, row.info);
        card_->addRow(view);
        rows_.push_back(view);
    }
    addResult(card_);

    MiscPackSettings::watch(defaults_, {MiscPackKeys::numberWordsCurrency, MiscPackKeys::numberWordsBritishAnd},
                            this, [this] { refresh(); });
    // Has to come last, since render() uses the picker, the check box, the headline and the rows
    // without null tests.
    refresh();
}

// Read from the store on each call and not cached, so a change made in another window is seen at
// the next render.
NumberWordsCurrency MiscNumberWordsView::currency() const {
    return MiscPackSettings::readEnum(defaults_, MiscPackKeys::numberWordsCurrency, allNumberWordsCurrencies,
                                      NumberWordsCurrency::usd);
}

void MiscNumberWordsView::setCurrency(NumberWordsCurrency currency) {
    MiscPackSettings::writeEnum(defaults_, MiscPackKeys::numberWordsCurrency, currency);
}

bool MiscNumberWordsView::britishAnd() const {
    return MiscPackSettings::readBool(defaults_, MiscPackKeys::numberWordsBritishAnd, false);
}

void MiscNumberWordsView::setBritishAnd(bool on) {
    MiscPackSettings::writeBool(defaults_, MiscPackKeys::numberWordsBritishAnd, on);
}

MiscSingleValueScreen::Body MiscNumberWordsView::render(const QString& input) {
    const NumberWordsCurrency chosen = currency();
    const bool british = britishAnd();
    // The enumerator's number serves as the picker index. This holds only while the enumerators
    // count up from 0 in the order of allNumberWordsCurrencies, the order in which the items were
    // added.
    PackScreenParts::select(picker_, static_cast<int>(chosen));
    if (british_->isChecked() != british) {
        // Without the blocker, setChecked would emit toggled and write the setting back to the
        // store in the middle of a render.
        const QSignalBlocker blocker(british_);
        british_->setChecked(british);
    }
    // Kept before the switch returns, so outcome() matches the latest input for the empty and
    // failure bodies too.
    outcome_ = Text::numberWordsOutcome(input, chosen, british);
    setStatus(Text::numberWordsStatus(outcome_));
    switch (outcome_.kind) {
    case Text::NumberWordsOutcome::Kind::none: return Body::empty;
    case Text::NumberWordsOutcome::Kind::failure: showFailure(outcome_.message); return Body::failure;
    case Text::NumberWordsOutcome::Kind::spelled: break;
    }
    // Only a spelled outcome gets here; the other bodies leave the old headline and row values in
    // their widgets.
    headline_->setValue(Text::qt(outcome_.result.cardinal));
    const std::vector<Text::Row> rows = Text::numberWordsRows(outcome_.result);
    for (std::size_t i = 0; i < rows.size() && i < rows_.size(); ++i) rows_[i]->setValue(rows[i].value);
    // The constructor made this row with info, so there is a view to toggle: 1234.56 shows it and
    // 21 hides it.
    if (QLabel* info = rows_[ordinalRow]->infoView()) info->setVisible(rows[ordinalRow].info.has_value());
    return Body::result;
}

}  // namespace tinkerdesk

#include "moc_MiscNumberWordsView.cpp"
