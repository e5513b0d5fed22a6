/*
 * Builds the converter screen over a YAMLState and keeps the two in step. Controls write to the
 * state and do not update each other; its changed() signal prompts the background computation and
 * then refresh(), which sets the controls from the state again. A finished run comes back through
 * setOutcome(), whose outcomeChanged() makes showOutcome() fill the output pane and the status
 * line. The widgets and compute_ must exist before either of these two methods runs.
 */
#include "Tinkerdesk/YAML/YAMLToolView.h"

#include <QComboBox>

#include <utility>
#include <vector>

#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"

namespace tinkerdesk {

namespace Text = YAMLText;
using LiveUTF8::qt;

YAMLToolView::YAMLToolView(YAMLState& state, QWidget* parent) : QWidget(parent), state_(state) {
    ToolScreen* screen = PackScreenParts::makeScreen(this);

    screen->addContent(buildToolbar());
    screen->addContent(buildPanes(), 1);
    screen->addContent(buildStatusLine());

    // Made after the widgets, because delivering a result ends in showOutcome() and refresh(),
    // which use them.
    compute_ = new Compute(this, Compute::Hooks{
                                     [this] { return state_.inputs(); },
                                     [](const YAMLState::Inputs& inputs) { return LiveUTF8::sizeMeasure(inputs.input); },
                                     &YAMLToolView::convert,
                                     [this](Result result) {
                                         // The outcome is taken out before the rest moves into
                                         // delivered_, so from here on the state holds the outcome
                                         // and delivered_ just the prepared text and line count.
                                         TextOutcome outcome = std::move(result.outcome);
                                         delivered_ = std::move(result);
                                         // Calls showOutcome() before it returns, while delivered_
                                         // is set. When the result equals the one shown, no signal
                                         // is sent and the prepared text is dropped unused.
                                         state_.setOutcome(std::move(outcome));
                                         // Cleared at once, or a later outcome set from elsewhere
                                         // would be shown with this run's text and line count.
                                         delivered_.reset();
                                     },
                                 });
    connect(compute_, &LiveComputeBase::workingChanged, this, &YAMLToolView::refresh);
    // Connected before refresh() below: Qt calls slots in the order of connection, so refresh()
    // reads working() after the computation has heard of the change.
    connect(&state_, &YAMLState::changed, compute_, [this] { compute_->inputsChanged(); });
    connect(&state_, &YAMLState::outcomeChanged, this, &YAMLToolView::showOutcome);
    connect(&state_, &YAMLState::changed, this, &YAMLToolView::refresh);
    // The signals report later changes only, so what the state already holds is drawn here once.
    showOutcome();
    refresh();
}

YAMLToolView::~YAMLToolView() = default;

ToolBarRow* YAMLToolView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    std::vector<std::pair<YAMLDirection, QString>> directions;
    for (YAMLDirection direction : allYAMLDirections) directions.emplace_back(direction, Text::directionTitle(direction));
    // The tabs read and write the direction through the state, so a change made elsewhere, as by
    // swap(), reaches them with the next refresh().
    modeTabs_ = new ModeTabs(std::move(directions),
                             ModeBinding<YAMLDirection>{[this] { return state_.direction(); },
                                                        [this](const YAMLDirection& d) { state_.setDirection(d); }});
    modeTabs_->setAccessibleName(Text::directionLabel);
    toolbar->addLeading(modeTabs_);

    jsonIndent_ = PackScreenParts::makePicker(Text::indentLabel, QString());
    // Items go in by the order of allJSONIndents, so a row number is also an index into that
    // array; jsonIndentIndex() relies on this for the way back.
    for (JSONIndent indent : allJSONIndents) jsonIndent_->addItem(qt(rawValue(indent)));
    // QComboBox sends activated for a choice by the user and not for an index set by code, so
    // refresh() can select a row without writing to the state.
    connect(jsonIndent_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allJSONIndents.size()))
            state_.setJSONIndent(allJSONIndents[static_cast<std::size_t>(index)]);
    });
    toolbar->addLeading(jsonIndent_);
    yamlIndent_ = PackScreenParts::makePicker(Text::indentLabel, QString());
    for (const auto& choice : Text::yamlIndentChoices) yamlIndent_->addItem(qt(choice.first));
    connect(yamlIndent_, &QComboBox::activated, this, [this](int index) {
        // The row is turned into the number of spaces it stands for: row 1, "4 Spaces", stores 4.
        if (index >= 0 && index < static_cast<int>(Text::yamlIndentChoices.size()))
            state_.setYAMLIndent(Text::yamlIndentChoices[static_cast<std::size_t>(index)].second);
    });
    toolbar->addLeading(yamlIndent_);

    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    swap_ = makeTextPackSwapButton([this] { state_.swap(); });
    toolbar->addTrailing(swap_);
    return toolbar;
}

// Titled and highlighted by direction.
AdaptiveSplit* YAMLToolView::buildPanes() {
    // The labels fit the direction at construction; refresh() replaces them when it flips.
    const YAMLDirection direction = state_.direction();
    input_ = PackScreenParts::makeInputPane(
        Text::inputTitle(direction),
        TextBinding{[this] { return state_.input(); }, [this](const QString& text) { state_.setInput(text); }},
        Text::inputAccessibleLabel(direction), Text::inputLanguage(direction), Tool::yaml);
    output_ = PackScreenParts::makeOutputPane(Text::outputTitle(direction), Text::outputAccessibleLabel(direction),
                                              Text::outputLanguage(direction), Tool::yaml);
    return IOSplit::make(input_, output_);
}

// Errors go here, not to the panes.
StatusLine* YAMLToolView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

// Does the text conversion and the line count along with the YAML work, so that the GUI thread
// does not have to go through a large output again.
YAMLToolView::Result YAMLToolView::convert(const YAMLState::Inputs& inputs) {
    // Text and line count start as placeholders, since both are derived from the output just
    // computed.
    Result result{YAMLState::compute(inputs), {}, 0};
    result.text = qt(result.outcome.output);
    result.lines = Text::lineCount(result.outcome.output);
    return result;
}

void YAMLToolView::showOutcome() {
    const TextOutcome& outcome = state_.outcome();
    if (delivered_) {
        // The size passed along is the output's UTF-8 byte count, not the length of the QString:
        // "é" is 2 bytes but one QChar.
        output_->setText(delivered_->text, outcome.output.size());
        status_->setValues(Text::statusValues(outcome, delivered_->lines));
    } else {
        // Written from elsewhere (a test, a benchmark): made here.
        output_->setText(qt(outcome.output), outcome.output.size());
        status_->setValues(Text::statusValues(outcome));
    }
}

void YAMLToolView::refresh() {
    const YAMLDirection direction = state_.direction();
    const bool working = compute_->working();
    modeTabs_->refresh();
    // Both pickers exist throughout and one is visible; the hidden one keeps its setting for when
    // the direction flips back.
    const bool json = Text::picksJSONIndent(direction);
    jsonIndent_->setVisible(json);
    yamlIndent_->setVisible(!json);
    // Selected anew from the state, which other code can change too; a value the picker does not
    // offer arrives here as -1.
    PackScreenParts::select(jsonIndent_, Text::jsonIndentIndex(state_.jsonIndent()));
    PackScreenParts::select(yamlIndent_, Text::yamlIndentIndex(state_.yamlIndent()));
    workingLabel_->setVisible(working);
    // Depends on the outcome as well as on working, which is why a new outcome must also emit
    // changed().
    swap_->setEnabled(Text::swapEnabled(state_.outcome(), working));

    input_->setTitle(Text::inputTitle(direction), Text::inputAccessibleLabel(direction));
    input_->setLanguage(Text::inputLanguage(direction));
    input_->refresh();
    // Titles and language only: the output's text is left to showOutcome(), so a keystroke in the
    // input does not set it again.
    output_->setTitle(Text::outputTitle(direction), Text::outputAccessibleLabel(direction));
    output_->setLanguage(Text::outputLanguage(direction));
}

}  // namespace tinkerdesk

#include "moc_YAMLToolView.cpp"
