/*
 * Lays out the JSON Schema generator's toolbar and panes and repaints them from the tool's state.
 * The tabs and toggles are bound to the state through pairs of getter and setter lambdas, so a
 * user's choice goes into JSONPackSchemaState rather than into the view. The live helper runs the
 * state's static compute, and refresh() then reads the outcome and the options back out. The
 * toolbar and panes have to be built before the helper starts, since refresh() uses their widgets.
 */
#include "Tinkerdesk/JSONPack/JSONPackSchemaView.h"

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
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

namespace Text = JSONPackSchemaText;

JSONPackSchemaView::JSONPackSchemaView(PackToolState& io, JSONPackSchemaState& state, QWidget* parent)
    : JSONPackTwoPaneViewOf(io, state, parent) {
    buildToolbar();
    buildPanes();

    // Comes last because draftTabs_ has no initial value in the class: a refresh before
    // buildToolbar() has run would follow an indeterminate pointer.
    startLive(this, &JSONPackSchemaState::compute);
}

JSONPackSchemaView::~JSONPackSchemaView() = default;

void JSONPackSchemaView::buildToolbar() {
    std::vector<std::pair<JSONSchemaDraft, QString>> drafts;
    for (JSONSchemaDraft draft : allJSONSchemaDrafts) drafts.emplace_back(draft, Text::draftLabel(draft));
    draftTabs_ = new ModeTabs(std::move(drafts),
                              ModeBinding<JSONSchemaDraft>{[this] { return state_.draft(); },
                                                           [this](const JSONSchemaDraft& draft) { state_.setDraft(draft); }});
    draftTabs_->setAccessibleName(Text::draftAccessibleLabel);
    draftTabs_->setToolTip(Text::draftHelp);
    toolbar_->addLeading(draftTabs_);
    addWorkingLabel();
    addOptionsMenu(Text::optionsHelp);
    options_->addToggle(Text::formatsTitle, [this] { return state_.formats(); }, [this](bool on) { state_.setFormats(on); });
    options_->addToggle(Text::enumsTitle, [this] { return state_.enums(); }, [this](bool on) { state_.setEnums(on); });
    options_->addToggle(Text::requiredTitle, [this] { return state_.required(); },
                        [this](bool on) { state_.setRequired(on); });
    options_->addToggle(Text::strictTitle, [this] { return state_.strict(); }, [this](bool on) { state_.setStrict(on); });
    options_->addSeparator();
    options_->addToggle(Text::arrayAsSamplesTitle, [this] { return state_.arrayAsSamples(); },
                        [this](bool on) { state_.setArrayAsSamples(on); });
}

void JSONPackSchemaView::buildPanes() {
    addPanes({Text::inputTitle, Text::inputAccessibleLabel, SyntaxLanguage::json},
             {Text::outputTitle, Text::outputAccessibleLabel, SyntaxLanguage::json}, Tool::jsonSchema);
}

void JSONPackSchemaView::refresh() {
    const auto& output = state_.output();
    draftTabs_->refresh();
    showRun(Text::changedCount(state_));
    // Passed as a callable, so the text is built when showOutput asks for it. The captured
    // reference points into state_, not at a local copy.
    showOutput([&output] { return Text::outputText(output); });
    statusLine_->setValues(Text::statusValues(state_, locale()));
}

}  // namespace tinkerdesk

#include "moc_JSONPackSchemaView.cpp"
