/*
 * Connects the toolbar and the two panes of the stringify screen to the state object. Each control
 * writes to the state from its handler, and refresh() goes the other way, reading mode, quote,
 * options and output back into the widgets. The toolbar is filled first, then the panes are added,
 * and the live helper starts last, because startLive() ends in a refresh() that uses the widgets
 * made before it.
 */
#include "Tinkerdesk/JSONPack/JSONPackStringifyView.h"

#include <QComboBox>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/JSONPack/JSONPackLive.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {

namespace Text = JSONPackStringifyText;
using Mode = JSONPackStringifyState::Mode;

JSONPackStringifyView::JSONPackStringifyView(PackToolState& io, JSONPackStringifyState& state, QWidget* parent)
    : JSONPackTwoPaneViewOf(io, state, parent) {
    buildToolbar();
    buildPanes();

    startLive(this, &JSONPackStringifyState::compute);
}

JSONPackStringifyView::~JSONPackStringifyView() = default;

void JSONPackStringifyView::buildToolbar() {
    modeTabs_ = PackScreenParts::makeModeTabs(state_, Text::directionLabel);
    toolbar_->addLeading(modeTabs_);

    quote_ = PackScreenParts::makePicker(Text::quotesTitle, Text::quotesHelp);
    for (JSONStringifyQuote quote : allJSONStringifyQuotes) quote_->addItem(Text::quoteLabel(quote));
    // activated is sent for the user's choice and not for a change made by code, so select() in
    // refresh() does not come back here. The index finds the quote because the items were added in
    // the order of allJSONStringifyQuotes.
    connect(quote_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allJSONStringifyQuotes.size()))
            state_.setQuote(allJSONStringifyQuotes[static_cast<std::size_t>(index)]);
    });
    toolbar_->addLeading(quote_);

    addWorkingLabel();
    addOptionsMenu(Text::optionsHelp);
    // The toggle gets a getter rather than a value, so the menu can read the state again whenever
    // showRun() updates it.
    options_->addToggle(Text::minifyTitle, [this] { return state_.minify(); }, [this](bool on) { state_.setMinify(on); });
    options_->addToggle(Text::asciiOnlyTitle, [this] { return state_.asciiOnly(); },
                        [this](bool on) { state_.setAsciiOnly(on); });
    swap_ = makePackSwapButton([this] { swap(); });
    toolbar_->addTrailing(swap_);
}

void JSONPackStringifyView::buildPanes() {
    // These titles and languages are only the starting ones; refresh() sets them again whenever
    // the mode may have changed.
    const Mode mode = state_.mode();
    addPanes({Text::inputTitle(mode), Text::inputAccessibleLabel(mode),
              mode == Mode::stringify ? SyntaxLanguage::json : SyntaxLanguage::plain},
             {Text::outputTitle(mode), Text::outputAccessibleLabel(mode), SyntaxLanguage::plain}, Tool::jsonStringify);
}

// The input text lives in io_ while the mode and the output live in the state, so the exchange
// needs both.
void JSONPackStringifyView::swap() { state_.swap(io_); }

void JSONPackStringifyView::refresh() {
    const Mode mode = state_.mode();
    const bool stringify = mode == Mode::stringify;
    const auto& output = state_.output();
    modeTabs_->refresh();
    quote_->setVisible(stringify);
    // The quote's enum value serves as the item's position, so the enumerators must count from 0
    // in the order of allJSONStringifyQuotes.
    PackScreenParts::select(quote_, static_cast<int>(state_.quote()));
    options_->setVisible(stringify);
    showRun(Text::changedCount(state_));
    swap_->setEnabled(!Text::swapDisabled(state_, live_->working()));

    inputPane_->setTitle(Text::inputTitle(mode), Text::inputAccessibleLabel(mode));
    inputPane_->setLanguage(stringify ? SyntaxLanguage::json : SyntaxLanguage::plain);
    outputPane_->setTitle(Text::outputTitle(mode), Text::outputAccessibleLabel(mode));
    // The output's language follows the result and not the mode alone, so it is asked of the state
    // at each refresh.
    outputPane_->setLanguage(Text::outputIsJSON(state_) ? SyntaxLanguage::json : SyntaxLanguage::plain);
    outputPane_->setText(Text::outputText(output));
    statusLine_->setValues(Text::statusValues(state_));
}

}  // namespace tinkerdesk

#include "moc_JSONPackStringifyView.cpp"
