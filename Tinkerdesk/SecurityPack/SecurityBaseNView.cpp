/*
 * Builds the encode/decode screen and keeps its widgets in step with the model. User actions go
 * one way, from a widget's signal to a model setter; the model's changed signal and the live
 * helper's workingChanged then lead back to refresh(), which rereads the whole state. Because
 * refresh() also writes to the widgets, each control needs a signal that ignores such writes, a
 * blocker, or a setter that accepts the same value quietly.
 */
#include "Tinkerdesk/SecurityPack/SecurityBaseNView.h"

#include <QCheckBox>
#include <QComboBox>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/SecurityPack/SecurityBaseNText.h"
#include "Tinkerdesk/SecurityPack/SecurityPackViews.h"

namespace tinkerdesk {

namespace {

namespace Text = SecurityBaseNText;

// The order is the picker's: an entry's index here is its row in the combo box, and refresh()
// counts on text being 0 and hex 1.
constexpr std::array<SecurityBaseNBytes, 2> allBytes = {SecurityBaseNBytes::text, SecurityBaseNBytes::hex};

}  // namespace

SecurityBaseNView::SecurityBaseNView(SecurityBaseNModel& state, QWidget* parent) : QWidget(parent), state_(state) {
    ToolScreen* screen = PackScreenParts::makeScreen(this);

    screen->addContent(buildToolbar());
    screen->addContent(buildPanes(), 1);
    screen->addContent(buildStatusLine());

    // The helper and the connections come after the widgets, since refresh() uses the tabs,
    // pickers, panes and status line without checking that they exist.
    live_ = liveCompute(state_, this);
    connect(&state_, &SecurityBaseNModel::changed, this, &SecurityBaseNView::refresh);
    connect(live_, &LiveComputeBase::workingChanged, this, &SecurityBaseNView::refresh);
    connect(&state_.base(), &PackToolState::changed, inputPane_, &InputPane::refresh);
    // Signals report only later changes, so the state the model already holds is shown by this
    // first call.
    refresh();
}

SecurityBaseNView::~SecurityBaseNView() = default;

ToolBarRow* SecurityBaseNView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    // The tab's value is the decode flag itself: false is Encode, true is Decode.
    modeTabs_ = new ModeTabs(std::vector<std::pair<bool, QString>>{{false, Text::encodeTitle}, {true, Text::decodeTitle}},
                             ModeBinding<bool>{[this] { return state_.decode(); },
                                               [this](const bool& decode) { state_.setDecode(decode); }});
    modeTabs_->setAccessibleName(Text::directionLabel);
    toolbar->addLeading(modeTabs_);

    encoding_ = PackScreenParts::makePicker(Text::encodingTitle, Text::encodingHelp);
    // Rows are added in table order, so a combo index can be used directly as an index into
    // encodingNames, both in the handler below and in refresh().
    for (const auto& row : SecurityBaseNModel::encodingNames) encoding_->addItem(LiveUTF8::qt(row.rawValue));
    // QComboBox emits activated only for a choice by the user, so a selection made by refresh()
    // does not come back as a new setting.
    connect(encoding_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(SecurityBaseNModel::encodingNames.size()))
            state_.setEncoding(SecurityBaseNModel::encodingNames[static_cast<std::size_t>(index)].value);
    });
    toolbar->addLeading(encoding_);

    bytes_ = PackScreenParts::makePicker(Text::bytesTitle, Text::bytesHelp);
    for (SecurityBaseNBytes bytes : allBytes) bytes_->addItem(Text::bytesLabel(bytes));
    connect(bytes_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allBytes.size())) state_.setBytes(allBytes[static_cast<std::size_t>(index)]);
    });
    toolbar->addLeading(bytes_);

    padding_ = new QCheckBox(Text::paddingTitle);
    padding_->setToolTip(Text::paddingHelp);
    // Unlike activated, toggled also fires when code changes the box; refresh() therefore blocks
    // the signal around setChecked().
    connect(padding_, &QCheckBox::toggled, this, [this](bool on) { state_.setPadding(on); });
    toolbar->addLeading(padding_);

    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    swap_ = new SecuritySwapButton([this] { state_.swap(); });
    toolbar->addTrailing(swap_);
    return toolbar;
}

AdaptiveSplit* SecurityBaseNView::buildPanes() {
    inputPane_ = PackScreenParts::makeInputPane(Text::inputTitle(state_), PackScreenParts::mainText(state_.base()),
                                                Text::inputTitle(state_), SyntaxLanguage::plain, Tool::baseN);
    outputPane_ = PackScreenParts::makeOutputPane(Text::outputTitle(state_), Text::outputTitle(state_),
                                                  SyntaxLanguage::plain, Tool::baseN);
    return IOSplit::make(inputPane_, outputPane_);
}

StatusLine* SecurityBaseNView::buildStatusLine() {
    statusLine_ = new StatusLine;
    return statusLine_;
}

// Safe to repeat at any time: it derives everything from the model and the helper, and only the
// output text is compared with what was shown before.
void SecurityBaseNView::refresh() {
    const SecurityBaseNResult& result = state_.output();
    const bool working = live_ && live_->working();
    modeTabs_->refresh();
    // Finds the row by value rather than by casting the enum, so the table's order need not follow
    // the enum's.
    for (std::size_t i = 0; i < SecurityBaseNModel::encodingNames.size(); ++i)
        if (SecurityBaseNModel::encodingNames[i].value == state_.encoding()) PackScreenParts::select(encoding_, static_cast<int>(i));
    PackScreenParts::select(bytes_, state_.bytes() == SecurityBaseNBytes::hex ? 1 : 0);
    {
        const QSignalBlocker blocker(padding_);
        padding_->setChecked(state_.padding());
    }
    // Hiding the box leaves the model's padding choice alone, so it is back unchanged when Base32
    // encoding is chosen again.
    padding_->setVisible(Text::paddingShown(state_.encoding(), state_.decode()));
    workingLabel_->setVisible(working);
    swap_->setDisabledState(Text::swapDisabled(result, working));

    inputPane_->setTitle(Text::inputTitle(state_), Text::inputTitle(state_));
    outputPane_->setTitle(Text::outputTitle(state_), Text::outputTitle(state_));
    // Refreshes also come for option and working changes, so the pane's text is set only when the
    // output differs. outputShown_ lets the first call through even for an empty output, which
    // would otherwise equal the empty shownOutput_.
    if (!outputShown_ || result.output != shownOutput_) {
        // Moved out, not assigned over: the empty output of a cleared
        // input would keep the long one's buffer for the screen's life.
        std::string previous = std::exchange(shownOutput_, result.output);
        releaseIfLarge(std::move(previous), previous.capacity());
        outputShown_ = true;
        outputPane_->setText(LiveUTF8::qt(result.output), result.output.size());
    }

    // A fresh set of values each time, so a success or error text from the previous result cannot
    // linger.
    StatusLineValues values;
    values.ok = Text::successText(result, state_.decode());
    values.errorText = Text::errorText(result);
    values.trailing = Text::trailingText(result);
    statusLine_->setValues(std::move(values));
}

}  // namespace tinkerdesk

#include "moc_SecurityBaseNView.cpp"
