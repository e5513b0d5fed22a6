#include "Tinkerdesk/JSONPack/JSONPackMockView.h"

#include <QPushButton>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackFields.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PackScreenParts.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/JSONPack/JSONPackLive.h"
#include "Tinkerdesk/PackStates.h"

namespace tinkerdesk {

namespace Text = JSONPackMockText;

JSONPackMockView::JSONPackMockView(PackToolState& io, JSONPackMockState& state, QWidget* parent)
    : QWidget(parent), io_(io), state_(state) {
    auto* screen = PackScreenParts::makeScreen(this);

    // 1. The toolbar.
    toolbar_ = new ToolBarRow;
    std::vector<std::pair<JSONMockSource, QString>> sources;
    for (JSONMockSource source : allJSONMockSources) sources.emplace_back(source, Text::sourceLabel(source));
    sourceTabs_ = new ModeTabs(std::move(sources),
                               ModeBinding<JSONMockSource>{[this] { return state_.source(); },
                                                           [this](const JSONMockSource& s) { state_.setSource(s); }});
    sourceTabs_->setAccessibleName(Text::sourceAccessibleLabel);
    sourceTabs_->setToolTip(Text::sourceHelp);
    toolbar_->addLeading(sourceTabs_);
    count_ = new PackCountField(
        Text::countTitle, [this] { return static_cast<qint64>(state_.count()); },
        [this](qint64 count) { state_.setCount(count); }, JSONPackMockState::minCount, JSONPackMockState::maxCount);
    toolbar_->addLeading(count_);
    workingLabel_ = new WorkingLabel;
    toolbar_->addTrailing(workingLabel_);
    seed_ = new PackSeedField([this] { return state_.seed(); }, [this](std::uint64_t seed) { state_.setSeed(seed); });
    toolbar_->addTrailing(seed_);
    options_ = new PackOptionsMenu(Text::optionsHelp);
    options_->addToggle(Text::includeOptionalTitle, [this] { return state_.includeOptional(); },
                        [this](bool on) { state_.setIncludeOptional(on); });
    options_->addToggle(Text::ndjsonTitle, [this] { return state_.ndjson(); }, [this](bool on) { state_.setNDJSON(on); });
    toolbar_->addTrailing(options_);
    generate_ = PackScreenParts::makeGenerateButton(Text::generateTitle, Text::generateHelp, this);
    connect(generate_, &QPushButton::clicked, this, [this] { state_.generate(); });
    toolbar_->addTrailing(generate_);
    screen->addContent(toolbar_);

    // 2. The panes.
    inputPane_ = PackScreenParts::makeInputPane(Text::inputTitle, PackScreenParts::mainText(io_),
                                                Text::inputAccessibleLabel, SyntaxLanguage::json, Tool::jsonMock);
    outputPane_ = PackScreenParts::makeOutputPane(Text::outputTitle, Text::outputAccessibleLabel,
                                                  SyntaxLanguage::json, Tool::jsonMock);
    split_ = IOSplit::make(inputPane_, outputPane_);
    screen->addContent(split_, 1);

    // 3. The status line.
    statusLine_ = new StatusLine;
    screen->addContent(statusLine_);

    live_ = JSONPackLive::makeTextLive(
        this, io_, state_,
        [](const JSONPackMockState::Inputs& inputs, const CancellationToken& token) {
            return JSONPackMockState::compute(inputs, token);
        },
        &JSONPackMockState::setOutput);
    connect(&io_, &PackToolState::changed, inputPane_, &InputPane::refresh);
    refresh();
}

JSONPackMockView::~JSONPackMockView() = default;

bool JSONPackMockView::working() const { return live_->working(); }

void JSONPackMockView::refresh() {
    const auto& output = state_.output();
    sourceTabs_->refresh();
    count_->refresh();
    seed_->refresh();
    PackScreenParts::showToolbarState(workingLabel_, live_->working(), options_, Text::changedCount(state_));
    inputPane_->setError(JSONPackScreenSupport::locatedError(output));
    if (shownRevision_ != state_.outputRevision()) {
        shownRevision_ = state_.outputRevision();
        outputPane_->setText(Text::outputText(output));
    }
    statusLine_->setValues(Text::statusValues(state_, locale()));
}

}  // namespace tinkerdesk
