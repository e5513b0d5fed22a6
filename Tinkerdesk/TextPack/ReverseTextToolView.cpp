/*
 * Shows the input reversed in the stored mode and lets the result replace the input. A tab click
 * writes the mode to the defaults store, the compute step reads it from there, and its outcome
 * lands in result_. refresh() then redraws the controls, output pane and status line from the
 * store and result_, so it can run only once the constructor has built them.
 */
#include "Tinkerdesk/TextPack/ReverseTextToolView.h"

#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"

namespace tinkerdesk {

namespace Text = ReverseTextScreenText;

ReverseTextToolView::ReverseTextToolView(PackToolState& io, QWidget* parent)
    : ReverseTextToolView(io, vantrell::VantrellDefaults::standard(), parent) {}

ReverseTextToolView::ReverseTextToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : TextPackScreen(Tool::reverseText, io, defaults, parent) {
    std::vector<std::pair<ReverseTextMode, QString>> modes;
    for (const auto& row : reverseTextModeTable) modes.emplace_back(row.value, Text::title(row.value));
    modeTabs_ = new ModeTabs(std::move(modes),
                             ModeBinding<ReverseTextMode>{
                                 [this] { return ReverseTextSettings::read(this->defaults()).mode; },
                                 [this](const ReverseTextMode& mode) {
                                     TextPackOptions::write(this->defaults(), TextPackKeys::reverseMode, rawValue(mode));
                                 }});
    modeTabs_->setAccessibleName(Text::modeLabel);
    toolbar()->addLeading(modeTabs_);
    // The lambda reads result_ when the button is clicked, not when it is built, so it hands over
    // the latest stored outcome.
    apply_ = makeTextPackApplyButton([this] { replaceInput(result_.output); });
    toolbar()->addTrailing(apply_);

    const ReverseTextMode mode = ReverseTextSettings::read(this->defaults()).mode;
    addPanes(Text::inputTitle, Text::inputLabel, Text::title(mode), Text::outputLabel);
    addStatusLine();
    // The mode is the whole option part of the key. The last lambda moves the outcome into result_
    // and draws nothing itself; showing it is left to refresh().
    makeCompute<ReverseTextMode, TextPackOutcome>(
        [this] { return ReverseTextSettings::read(this->defaults()).mode; },
        [](const TextPackKey<ReverseTextMode>& key, const CancellationToken&) { return Text::compute(key); },
        [this](TextPackOutcome outcome) { result_ = std::move(outcome); });
    refresh();
}

void ReverseTextToolView::refresh() {
    const ReverseTextMode mode = ReverseTextSettings::read(defaults()).mode;
    const bool inputEmpty = io().input().isEmpty();
    modeTabs_->refresh();
    // The tooltip describes the current mode, so it is set again on each refresh and not once in
    // the constructor.
    modeTabs_->setToolTip(Text::description(mode));
    workingLabel()->setVisible(working());
    // The check gets the output, the input and the working state together, because whether
    // applying makes sense depends on how they compare and not on the output alone.
    apply_->setEnabled(!TextPackControlsText::applyDisabled(result_.output, io().input(), working()));
    outputPane()->setTitle(Text::title(mode), Text::outputLabel);
    outputPane()->setText(result_.output);
    statusLine()->setValues(Text::statusValues(inputEmpty, mode, result_));
}

}  // namespace tinkerdesk

#include "moc_ReverseTextToolView.cpp"
