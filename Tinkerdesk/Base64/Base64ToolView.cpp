#include "Tinkerdesk/Base64/Base64ToolView.h"

#include <QCheckBox>

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"

namespace tinkerdesk {

namespace Text = Base64Text;
using LiveUTF8::qt;

Base64ToolView::Base64ToolView(Base64State& state, QWidget* parent) : QWidget(parent), state_(state) {
    urlSafe_ = new QCheckBox(Text::urlSafeTitle);
    urlSafe_->setToolTip(Text::urlSafeHelp);
    connect(urlSafe_, &QCheckBox::toggled, this, [this](bool on) { state_.setURLSafe(on); });

    CodecScreenSetup setup = codecScreenSetup(Tool::base64, state_);
    setup.modeLabel = Text::modeLabel;
    setup.options = {urlSafe_};
    setup.swap = [this] { state_.swap(); };
    setup.inputTitle = Text::inputTitle(state_.mode());
    setup.inputAccessibleLabel = Text::inputAccessibleLabel(state_.mode());
    setup.outputTitle = Text::outputTitle(state_.mode());
    setup.outputAccessibleLabel = Text::outputAccessibleLabel(state_.mode());
    parts_ = buildCodecScreen(this, std::move(setup));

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
    parts_.output->setText(qt(text), text.size());
}

void Base64ToolView::refresh() {
    const CodecMode mode = state_.mode();
    parts_.modeTabs->refresh();
    // Hidden while decoding, which reads both alphabets; the setting stays
    // for the next encode.
    urlSafe_->setVisible(Text::showsURLSafeToggle(mode));
    if (urlSafe_->isChecked() != state_.urlSafe()) {
        const QSignalBlocker quiet(urlSafe_);
        urlSafe_->setChecked(state_.urlSafe());
    }
    parts_.workingLabel->setVisible(compute_->working());
    parts_.swap->setEnabled(Text::swapEnabled(state_.output(), compute_->working()));

    parts_.input->setTitle(Text::inputTitle(mode), Text::inputAccessibleLabel(mode));
    parts_.input->refresh();
    parts_.output->setTitle(Text::outputTitle(mode), Text::outputAccessibleLabel(mode));
    parts_.status->setValues(Text::statusValues(state_.output()));
}

}  // namespace tinkerdesk
