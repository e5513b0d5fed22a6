/*
 * Builds the entity screen on top of CodecToolViewOf and keeps its widgets in step with HTMLState.
 * The constructor fills the mode picker, hands a CodecScreenSetup to start(), and passes picks and
 * swaps on to the state. The overrides go the other way: they read the state and write titles,
 * languages, output and status into parts_.
 */
#include "Tinkerdesk/HTMLEntities/HTMLToolView.h"

#include <QComboBox>

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = HTMLText;
using LiveUTF8::qt;

HTMLToolView::HTMLToolView(HTMLState& state, QWidget* parent) : CodecToolViewOf(state, parent) {
    encodePicker_ = new QComboBox;
    for (HTMLEncodeMode mode : allHTMLEncodeModes) encodePicker_->addItem(qt(rawValue(mode)));
    encodePicker_->setAccessibleName(Text::encodePickerTitle);
    encodePicker_->setToolTip(Text::encodePickerHelp);
    encodePicker_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    encodePicker_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    encodePicker_->setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::subheadline));
    // activated fires only when the user picks a row, so the setCurrentIndex() call in showState()
    // does not come back here as a new choice.
    connect(encodePicker_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allHTMLEncodeModes.size()))
            state_.setEncodeMode(allHTMLEncodeModes[static_cast<std::size_t>(index)]);
    });

    CodecScreenSetup setup = codecScreenSetup(Tool::html, state_);
    setup.modeLabel = Text::modeLabel;
    setup.options = {encodePicker_};
    setup.swap = [this] { state_.swap(); };
    setup.inputTitle = Text::inputTitle(state_.mode());
    setup.inputAccessibleLabel = Text::inputAccessibleLabel(state_.mode());
    setup.outputTitle = Text::outputTitle(state_.mode());
    setup.outputAccessibleLabel = Text::outputAccessibleLabel(state_.mode());
    start(std::move(setup));
}

HTMLToolView::~HTMLToolView() = default;

void HTMLToolView::showOutput() { parts_.output->setText(qt(state_.output().output)); }

bool HTMLToolView::canSwap() const { return Text::swapEnabled(state_.output(), working()); }

void HTMLToolView::showState() {
    const CodecMode mode = state_.mode();
    encodePicker_->setVisible(Text::showsEncodeModePicker(mode));
    // The enum value serves as the row number. This holds only while the enumerators count from
    // zero in the order of allHTMLEncodeModes, which filled the picker; a reordering of one alone
    // would show the wrong mode.
    const auto index = static_cast<int>(state_.encodeMode());
    if (encodePicker_->currentIndex() != index) encodePicker_->setCurrentIndex(index);

    // The constructor set these titles for the mode at that time, so they are set again here to
    // follow a change between encoding and decoding.
    parts_.input->setTitle(Text::inputTitle(mode), Text::inputAccessibleLabel(mode));
    parts_.input->setLanguage(Text::inputIsHTML(mode) ? SyntaxLanguage::html : SyntaxLanguage::plain);
    parts_.output->setTitle(Text::outputTitle(mode), Text::outputAccessibleLabel(mode));
    parts_.output->setLanguage(Text::outputIsHTML(mode) ? SyntaxLanguage::html : SyntaxLanguage::plain);
    parts_.status->setValues(Text::statusValues(state_.output()));
}

}  // namespace tinkerdesk

#include "moc_HTMLToolView.cpp"
