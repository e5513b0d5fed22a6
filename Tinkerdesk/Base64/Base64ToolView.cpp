/*
 * Builds the Base64 screen on the shared codec view and keeps its widgets in step with the state.
 * User actions reach state_ through the checkbox and swap callbacks; showState and showOutput
 * carry the state back to the widgets, with the titles following the mode.
 */
#include "Tinkerdesk/Base64/Base64ToolView.h"

#include <QCheckBox>

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"

namespace tinkerdesk {

namespace Text = Base64Text;
using LiveUTF8::qt;

Base64ToolView::Base64ToolView(Base64State& state, QWidget* parent) : CodecToolViewOf(state, parent) {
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
    // This comes last because the setup is moved away and must not be read afterwards.
    start(std::move(setup));
}

Base64ToolView::~Base64ToolView() = default;

void Base64ToolView::showOutput() {
    const std::string& text = state_.output().output;
    // The size is passed separately since the widget text is UTF-16: "é" is 2 bytes in the result
    // but 1 unit in the QString.
    parts_.output->setText(qt(text), text.size());
}

bool Base64ToolView::canSwap() const { return Text::swapEnabled(state_.output(), working()); }

void Base64ToolView::showState() {
    const CodecMode mode = state_.mode();
    // Hidden while decoding, which reads both alphabets; the setting stays
    // for the next encode.
    urlSafe_->setVisible(Text::showsURLSafeToggle(mode));
    if (urlSafe_->isChecked() != state_.urlSafe()) {
        // setChecked emits toggled, which would call setURLSafe; the blocker keeps a value just
        // read from the state from being written back to it.
        const QSignalBlocker quiet(urlSafe_);
        urlSafe_->setChecked(state_.urlSafe());
    }

    parts_.input->setTitle(Text::inputTitle(mode), Text::inputAccessibleLabel(mode));
    parts_.output->setTitle(Text::outputTitle(mode), Text::outputAccessibleLabel(mode));
    parts_.status->setValues(Text::statusValues(state_.output()));
}

}  // namespace tinkerdesk

#include "moc_Base64ToolView.cpp"
