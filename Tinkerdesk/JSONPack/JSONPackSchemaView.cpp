#include "Tinkerdesk/JSONPack/JSONPackSchemaView.h"

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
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

namespace Text = JSONPackSchemaText;

JSONPackSchemaView::JSONPackSchemaView(PackToolState& io, JSONPackSchemaState& state, QWidget* parent)
    : QWidget(parent), io_(io), state_(state) {
    auto* screen = PackScreenParts::makeScreen(this);

    // 1. The toolbar.
    toolbar_ = new ToolBarRow;
    std::vector<std::pair<JSONSchemaDraft, QString>> drafts;
    for (JSONSchemaDraft draft : allJSONSchemaDrafts) drafts.emplace_back(draft, Text::draftLabel(draft));
    draftTabs_ = new ModeTabs(std::move(drafts),
                              ModeBinding<JSONSchemaDraft>{[this] { return state_.draft(); },
                                                           [this](const JSONSchemaDraft& draft) { state_.setDraft(draft); }});
    draftTabs_->setAccessibleName(Text::draftAccessibleLabel);
    draftTabs_->setToolTip(Text::draftHelp);
    toolbar_->addLeading(draftTabs_);
    workingLabel_ = new WorkingLabel;
    toolbar_->addTrailing(workingLabel_);
    options_ = new PackOptionsMenu(Text::optionsHelp);
    options_->addToggle(Text::formatsTitle, [this] { return state_.formats(); }, [this](bool on) { state_.setFormats(on); });
    options_->addToggle(Text::enumsTitle, [this] { return state_.enums(); }, [this](bool on) { state_.setEnums(on); });
    options_->addToggle(Text::requiredTitle, [this] { return state_.required(); },
                        [this](bool on) { state_.setRequired(on); });
    options_->addToggle(Text::strictTitle, [this] { return state_.strict(); }, [this](bool on) { state_.setStrict(on); });
    options_->addSeparator();
    options_->addToggle(Text::arrayAsSamplesTitle, [this] { return state_.arrayAsSamples(); },
                        [this](bool on) { state_.setArrayAsSamples(on); });
    toolbar_->addTrailing(options_);
    screen->addContent(toolbar_);

    // 2. The panes.
    inputPane_ = PackScreenParts::makeInputPane(Text::inputTitle, PackScreenParts::mainText(io_),
                                                Text::inputAccessibleLabel, SyntaxLanguage::json, Tool::jsonSchema);
    outputPane_ = PackScreenParts::makeOutputPane(Text::outputTitle, Text::outputAccessibleLabel,
                                                  SyntaxLanguage::json, Tool::jsonSchema);
    split_ = IOSplit::make(inputPane_, outputPane_);
    screen->addContent(split_, 1);

    // 3. The status line.
    statusLine_ = new StatusLine;
    screen->addContent(statusLine_);

    live_ = JSONPackLive::makeTextLive(this, io_, state_, &JSONPackSchemaState::compute,
                                       &JSONPackSchemaState::setOutput);
    connect(&io_, &PackToolState::changed, inputPane_, &InputPane::refresh);
    refresh();
}

JSONPackSchemaView::~JSONPackSchemaView() = default;

bool JSONPackSchemaView::working() const { return live_->working(); }

void JSONPackSchemaView::refresh() {
    const auto& output = state_.output();
    draftTabs_->refresh();
    PackScreenParts::showToolbarState(workingLabel_, live_->working(), options_, Text::changedCount(state_));
    inputPane_->setError(JSONPackScreenSupport::locatedError(output));
    if (shownRevision_ != state_.outputRevision()) {
        shownRevision_ = state_.outputRevision();
        outputPane_->setText(Text::outputText(output));
    }
    statusLine_->setValues(Text::statusValues(state_, locale()));
}

}  // namespace tinkerdesk
