#include "Tinkerdesk/Base64/Base64ToolView.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/TextPack/TextPackControls.h"

namespace tinkerdesk {

namespace Text = Base64Text;
using LiveUTF8::qt;

Base64ToolView::Base64ToolView(Base64State& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    // 1. The toolbar.
    auto* toolbar = new ToolBarRow;
    std::vector<std::pair<CodecMode, QString>> modes;
    for (CodecMode mode : allCodecModes) modes.emplace_back(mode, qt(rawValue(mode)));
    modeTabs_ = new ModeTabs(std::move(modes), ModeBinding<CodecMode>{[this] { return state_.mode(); },
                                                                       [this](const CodecMode& mode) { state_.setMode(mode); }});
    modeTabs_->setAccessibleName(Text::modeLabel);
    toolbar->addLeading(modeTabs_);

    urlSafe_ = new QCheckBox(Text::urlSafeTitle);
    urlSafe_->setToolTip(Text::urlSafeHelp);
    connect(urlSafe_, &QCheckBox::toggled, this, [this](bool on) { state_.setURLSafe(on); });
    toolbar->addLeading(urlSafe_);

    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    swap_ = makeTextPackSwapButton([this] { state_.swap(); });
    toolbar->addTrailing(swap_);
    screen->addContent(toolbar);

    // 2. The panes.
    InputPaneOptions inputOptions;
    inputOptions.axLabel = Text::inputAccessibleLabel(state_.mode());
    inputOptions.tool = Tool::base64;
    input_ = new InputPane(Text::inputTitle(state_.mode()),
                           TextBinding{[this] { return state_.input(); },
                                       [this](const QString& text) { state_.setInput(text); }},
                           std::move(inputOptions));
    OutputPaneOptions outputOptions;
    outputOptions.axLabel = Text::outputAccessibleLabel(state_.mode());
    outputOptions.primary = true;
    outputOptions.tool = Tool::base64;
    output_ = new OutputPane(Text::outputTitle(state_.mode()), std::move(outputOptions));
    screen->addContent(IOSplit::make(input_, output_), 1);

    // 3. The status line: the result's size, or why there is none.
    status_ = new StatusLine;
    screen->addContent(status_);

    compute_ = liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &Base64ToolView::refresh);
    connect(&state_, &Base64State::outputChanged, this, &Base64ToolView::showOutput);
    connect(&state_, &Base64State::changed, this, &Base64ToolView::refresh);
    showOutput();
    refresh();
}

Base64ToolView::~Base64ToolView() = default;

void Base64ToolView::showOutput() {
    const std::string& text = state_.output().output;
    output_->setText(qt(text), text.size());
}

void Base64ToolView::refresh() {
    const CodecMode mode = state_.mode();
    modeTabs_->refresh();
    // Hidden while decoding, which reads both alphabets; the setting stays
    // for the next encode.
    urlSafe_->setVisible(Text::showsURLSafeToggle(mode));
    if (urlSafe_->isChecked() != state_.urlSafe()) {
        const QSignalBlocker quiet(urlSafe_);
        urlSafe_->setChecked(state_.urlSafe());
    }
    workingLabel_->setVisible(compute_->working());
    swap_->setEnabled(Text::swapEnabled(state_.output(), compute_->working()));

    input_->setTitle(Text::inputTitle(mode), Text::inputAccessibleLabel(mode));
    input_->refresh();
    output_->setTitle(Text::outputTitle(mode), Text::outputAccessibleLabel(mode));
    status_->setValues(Text::statusValues(state_.output()));
}

}  // namespace tinkerdesk
