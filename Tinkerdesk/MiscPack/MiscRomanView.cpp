/*
 * Shows a Roman numeral conversion in widgets that are built once and refilled on each render.
 * render() stores the outcome, sets the status and the swap button from it, and returns which body
 * the base screen should show. The swap and the suggested fix both write to the shared tool
 * state's input and leave the widgets alone.
 */
#include "Tinkerdesk/MiscPack/MiscRomanView.h"

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/MiscPack/MiscPackViews.h"

namespace tinkerdesk {

namespace Text = MiscPackText;
namespace Words = MiscPackText::Roman;

MiscRomanView::MiscRomanView(PackToolState& state, QWidget* parent)
    : MiscSingleValueScreen(state, {Words::prompt, Words::axLabel, 220},
                            {Words::emptySymbol, Words::emptyTitle, Words::samples}, parent) {
    swap_ = new ChromeButton(Words::swapSymbol);
    swap_->setTitle(Words::swapTitle);
    swap_->setShowsTitle(true);
    swap_->setToolTip(Words::swapHelp);
    swap_->setAccessibleName(Words::swapTitle);
    connect(swap_, &QAbstractButton::clicked, this, &MiscRomanView::swap);
    toolBar()->addTrailing(swap_);

    headline_ = new MiscHeadline(QStringLiteral("Number"));
    addResult(headline_);
    card_ = new MiscCard(Words::cardTitle);
    // The default result serves only for the labels and flags; the values start empty and are set
    // in render().
    for (const Text::Row& row : Text::romanRows({})) {
        auto* view = new DataRow(row.label, QString(), DataRow::Layout::inlined(Words::labelWidth), row.code, row.info);
        card_->addRow(view);
        rows_.push_back(view);
    }
    addResult(card_);
    // Comes last because render() uses the swap button, the headline and the rows, which must all
    // exist by then.
    refresh();
}

void MiscRomanView::swap() {
    // The button is disabled in this case, but swap() is public and can be called without it.
    if (outcome_.kind != Text::RomanOutcome::Kind::converted) return;
    state().setInput(Text::romanSwapped(outcome_.result));
}

MiscSingleValueScreen::Body MiscRomanView::render(const QString& input) {
    // Kept as a member because swap() reads it after render() has returned.
    outcome_ = Text::romanOutcome(input);
    setStatus(Text::romanStatus(outcome_));
    swap_->setEnabled(outcome_.kind == Text::RomanOutcome::Kind::converted);
    switch (outcome_.kind) {
    case Text::RomanOutcome::Kind::none: return Body::empty;
    case Text::RomanOutcome::Kind::failure: {
        // Stays empty without a suggestion, the same case in which romanFixTitle() gives no title,
        // so link and action appear together.
        std::function<void()> fix;
        if (outcome_.error.suggestion) {
            // Captured by value, since the next render replaces outcome_ while the fix may still
            // be held.
            const QString suggestion = Text::qt(*outcome_.error.suggestion);
            fix = [this, suggestion] { state().setInput(suggestion); };
        }
        showFailure(Text::qt(outcome_.error.message), Text::romanFixTitle(outcome_.error), std::move(fix));
        return Body::failure;
    }
    case Text::RomanOutcome::Kind::converted: break;
    }
    const Text::RomanHeadline headline = Text::romanHeadline(outcome_.result);
    headline_->setAxName(headline.axName);
    headline_->setValue(headline.value, headline.caption);
    const std::vector<Text::Row> rows = Text::romanRows(outcome_.result);
    // Matched by position and bounded by both lists; the labels stay as the constructor set them.
    for (std::size_t i = 0; i < rows.size() && i < rows_.size(); ++i) rows_[i]->setValue(rows[i].value);
    return Body::result;
}

}  // namespace tinkerdesk

#include "moc_MiscRomanView.cpp"
