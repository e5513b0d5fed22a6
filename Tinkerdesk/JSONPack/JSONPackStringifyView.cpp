#include "Tinkerdesk/JSONPack/JSONPackStringifyView.h"

#include <QComboBox>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/JSONPack/JSONPackLive.h"
#include "Tinkerdesk/PackStates.h"

namespace tinkerdesk {

namespace Text = JSONPackStringifyText;
using Mode = JSONPackStringifyState::Mode;

JSONPackStringifyView::JSONPackStringifyView(PackToolState& io, JSONPackStringifyState& state, QWidget* parent)
    : QWidget(parent), io_(io), state_(state) {
    auto* screen = PackScreenParts::makeScreen(this);

    // 1. The toolbar.
    toolbar_ = new ToolBarRow;
    modeTabs_ = PackScreenParts::makeModeTabs(state_, Text::directionLabel);
    toolbar_->addLeading(modeTabs_);

    quote_ = PackScreenParts::makePicker(Text::quotesTitle, Text::quotesHelp);
    for (JSONStringifyQuote quote : allJSONStringifyQuotes) quote_->addItem(Text::quoteLabel(quote));
    connect(quote_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allJSONStringifyQuotes.size()))
            state_.setQuote(allJSONStringifyQuotes[static_cast<std::size_t>(index)]);
    });
    toolbar_->addLeading(quote_);

    workingLabel_ = new WorkingLabel;
    toolbar_->addTrailing(workingLabel_);
    options_ = new PackOptionsMenu(Text::optionsHelp);
    options_->addToggle(Text::minifyTitle, [this] { return state_.minify(); }, [this](bool on) { state_.setMinify(on); });
    options_->addToggle(Text::asciiOnlyTitle, [this] { return state_.asciiOnly(); },
                        [this](bool on) { state_.setAsciiOnly(on); });
    toolbar_->addTrailing(options_);
    swap_ = makePackSwapButton([this] { swap(); });
    toolbar_->addTrailing(swap_);
    screen->addContent(toolbar_);

    // 2. The panes.
    inputPane_ = PackScreenParts::makeInputPane(Text::inputTitle(state_.mode()), PackScreenParts::mainText(io_),
                                                Text::inputAccessibleLabel(state_.mode()),
                                                state_.mode() == Mode::stringify ? SyntaxLanguage::json
                                                                                     : SyntaxLanguage::plain,
                                                    Tool::jsonStringify);
    outputPane_ = PackScreenParts::makeOutputPane(Text::outputTitle(state_.mode()),
                                                  Text::outputAccessibleLabel(state_.mode()), SyntaxLanguage::plain,
                                                  Tool::jsonStringify);
    split_ = IOSplit::make(inputPane_, outputPane_);
    screen->addContent(split_, 1);

    // 3. The status line.
    statusLine_ = new StatusLine;
    screen->addContent(statusLine_);

    live_ = JSONPackLive::makeTextLive(this, io_, state_, &JSONPackStringifyState::compute,
                                       &JSONPackStringifyState::setOutput);
    connect(&io_, &PackToolState::changed, inputPane_, &InputPane::refresh);
    refresh();
}

JSONPackStringifyView::~JSONPackStringifyView() = default;

bool JSONPackStringifyView::working() const { return live_->working(); }

void JSONPackStringifyView::swap() { state_.swap(io_); }

void JSONPackStringifyView::refresh() {
    const Mode mode = state_.mode();
    const bool stringify = mode == Mode::stringify;
    const auto& output = state_.output();
    modeTabs_->refresh();
    quote_->setVisible(stringify);
    PackScreenParts::select(quote_, static_cast<int>(state_.quote()));
    workingLabel_->setVisible(live_->working());
    options_->setVisible(stringify);
    options_->setChanged(Text::changedCount(state_));
    options_->refresh();
    swap_->setEnabled(!Text::swapDisabled(state_, live_->working()));

    inputPane_->setError(JSONPackScreenSupport::locatedError(output));
    inputPane_->setTitle(Text::inputTitle(mode), Text::inputAccessibleLabel(mode));
    inputPane_->setLanguage(stringify ? SyntaxLanguage::json : SyntaxLanguage::plain);
    outputPane_->setTitle(Text::outputTitle(mode), Text::outputAccessibleLabel(mode));
    outputPane_->setLanguage(Text::outputIsJSON(state_) ? SyntaxLanguage::json : SyntaxLanguage::plain);
    outputPane_->setText(Text::outputText(output));
    statusLine_->setValues(Text::statusValues(state_));
}

}  // namespace tinkerdesk
