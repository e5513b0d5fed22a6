/*
 * Builds the gzip screen on the shared codec screen and keeps it in step with GzipState. The
 * constructor makes the two pickers, fills in a setup with titles, options and the swap action,
 * and passes it to start(). A user's choice goes to the state's setters, and showState() writes
 * the state back into pickers, titles and status line.
 */
#include "Tinkerdesk/Gzip/GzipToolView.h"

#include <QComboBox>

#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"

namespace tinkerdesk {

namespace Text = GzipText;

GzipToolView::GzipToolView(GzipState& state, QWidget* parent) : CodecToolViewOf(state, parent) {
    formatPicker_ = PackScreenParts::makePicker(Text::formatPickerTitle, Text::formatPickerTitle);
    // Items follow the array's order and the handler below maps an index back through the array,
    // but showState() selects by the enumerator's number. The array's order and the enum's values
    // must therefore agree.
    for (CompressionFormat format : allCompressionFormats) formatPicker_->addItem(Text::formatName(format));
    // activated fires for the user's choices only, so selecting an item from showState() does not
    // call the setter again.
    connect(formatPicker_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allCompressionFormats.size()))
            state_.setFormat(allCompressionFormats[static_cast<std::size_t>(index)]);
    });
    encodingPicker_ = PackScreenParts::makePicker(Text::encodingPickerTitle, Text::encodingPickerTitle);
    // The same agreement between array order and enum values holds for the encodings.
    for (BinaryEncoding encoding : allBinaryEncodings) encodingPicker_->addItem(Text::encodingName(encoding));
    connect(encodingPicker_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allBinaryEncodings.size()))
            state_.setEncoding(allBinaryEncodings[static_cast<std::size_t>(index)]);
    });

    CodecScreenSetup setup = codecScreenSetup(Tool::gzip, state_);
    setup.modeTitles = {Text::modeTitle(CodecMode::encode), Text::modeTitle(CodecMode::decode)};
    setup.modeLabel = Text::modeLabel;
    setup.options = {formatPicker_, encodingPicker_};
    setup.swap = [this] {
        // A result still computing is for an older input.
        if (Text::swapEnabled(state_.output(), compute_->working())) state_.swap();
    };
    setup.inputTitle = Text::inputTitle(state_.mode());
    setup.inputAccessibleLabel = Text::inputAccessibleLabel;
    setup.outputTitle = Text::outputTitle(state_.mode(), state_.encoding());
    setup.outputAccessibleLabel = Text::outputAccessibleLabel;
    // Both pickers must exist by now, since showState() uses them without a check.
    start(std::move(setup));
}

GzipToolView::~GzipToolView() = default;

void GzipToolView::showOutput() { parts_.output->setText(state_.output().text, state_.output().textBytes); }

// The same test as in the swap action, so that what is offered and what is carried out agree.
bool GzipToolView::canSwap() const { return Text::swapEnabled(state_.output(), working()); }

void GzipToolView::showState() {
    const CodecMode mode = state_.mode();
    // Hidden while decompressing, the pickers keep their values for the
    // next compression.
    const bool pickers = Text::showsPickers(mode);
    formatPicker_->setVisible(pickers);
    encodingPicker_->setVisible(pickers);
    // Selected even while hidden, so a picker is right when it reappears.
    PackScreenParts::select(formatPicker_, static_cast<int>(state_.format()));
    PackScreenParts::select(encodingPicker_, static_cast<int>(state_.encoding()));
    parts_.input->setTitle(Text::inputTitle(mode), Text::inputAccessibleLabel);
    // While compressing, this title is the encoding's name, so it changes with the encoding and
    // not just with the direction.
    parts_.output->setTitle(Text::outputTitle(mode, state_.encoding()), Text::outputAccessibleLabel);
    parts_.status->setValues(Text::statusValues(state_.output(), mode));
}

}  // namespace tinkerdesk

#include "moc_GzipToolView.cpp"
