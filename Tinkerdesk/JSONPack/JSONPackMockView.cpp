/*
 * Builds the mock screen's toolbar and panes over the shared two-pane base and connects them to
 * the state. The controls hold no option values of their own: they read through getter lambdas and
 * write through the state's setters. A live run computes an outcome from a snapshot of the inputs,
 * and refresh() then brings the controls, the output pane and the status line into step with the
 * state.
 */
#include "Tinkerdesk/JSONPack/JSONPackMockView.h"

#include <QPushButton>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackFields.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/JSONPack/JSONPackLive.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {

namespace Text = JSONPackMockText;

JSONPackMockView::JSONPackMockView(PackToolState& io, JSONPackMockState& state, QWidget* parent)
    : JSONPackTwoPaneViewOf(io, state, parent) {
    buildToolbar();
    buildPanes();

    // Started last, because the toolbar and pane pointers that refresh() follows have no value
    // until both build methods have run. The lambda captures nothing, so a run depends only on its
    // inputs and token and cannot pick up an option changed halfway through.
    startLive(this, [](const JSONPackMockState::Inputs& inputs, const CancellationToken& token) {
        return JSONPackMockState::compute(inputs, token);
    });
}

JSONPackMockView::~JSONPackMockView() = default;

void JSONPackMockView::buildToolbar() {
    std::vector<std::pair<JSONMockSource, QString>> sources;
    for (JSONMockSource source : allJSONMockSources) sources.emplace_back(source, Text::sourceLabel(source));
    sourceTabs_ = new ModeTabs(std::move(sources),
                               ModeBinding<JSONMockSource>{[this] { return state_.source(); },
                                                           [this](const JSONMockSource& s) { state_.setSource(s); }});
    sourceTabs_->setAccessibleName(Text::sourceAccessibleLabel);
    sourceTabs_->setToolTip(Text::sourceHelp);
    toolbar_->addLeading(sourceTabs_);
    // The range is handed to the field here, from minCount to maxCount; setCount itself does not
    // clamp, so another caller must keep to the range.
    count_ = new PackCountField(
        Text::countTitle, [this] { return static_cast<qint64>(state_.count()); },
        [this](qint64 count) { state_.setCount(count); }, JSONPackMockState::minCount, JSONPackMockState::maxCount);
    toolbar_->addLeading(count_);
    addWorkingLabel();
    seed_ = new PackSeedField([this] { return state_.seed(); }, [this](std::uint64_t seed) { state_.setSeed(seed); });
    toolbar_->addTrailing(seed_);
    // Has to come before the toggles, which are added through options_.
    addOptionsMenu(Text::optionsHelp);
    options_->addToggle(Text::includeOptionalTitle, [this] { return state_.includeOptional(); },
                        [this](bool on) { state_.setIncludeOptional(on); });
    options_->addToggle(Text::ndjsonTitle, [this] { return state_.ndjson(); }, [this](bool on) { state_.setNDJSON(on); });
    generate_ = PackScreenParts::makeGenerateButton(Text::generateTitle, Text::generateHelp, this);
    // A click only changes the seed; no document is generated in this handler.
    connect(generate_, &QPushButton::clicked, this, [this] { state_.generate(); });
    toolbar_->addTrailing(generate_);
}

void JSONPackMockView::buildPanes() {
    addPanes({Text::inputTitle, Text::inputAccessibleLabel, SyntaxLanguage::json},
             {Text::outputTitle, Text::outputAccessibleLabel, SyntaxLanguage::json}, Tool::jsonMock);
}

void JSONPackMockView::refresh() {
    const auto& output = state_.output();
    sourceTabs_->refresh();
    count_->refresh();
    seed_->refresh();
    showRun(Text::changedCount(state_));
    // Passed as a callable instead of finished text, so the conversion to QString can be left out
    // when the result has not changed. The status line, in contrast, is put together anew on each
    // refresh.
    showOutput([&output] { return Text::outputText(output); });
    statusLine_->setValues(Text::statusValues(state_, locale()));
}

}  // namespace tinkerdesk

#include "moc_JSONPackMockView.cpp"
