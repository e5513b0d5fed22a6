/*
 * Builds the escape screen and keeps it in step with the EscapeState. User choices go from the
 * picker and the swap action into the state; showState() and showOutput() carry the state back
 * into the widgets. The order of the style list ties the two directions together.
 */
#include "Tinkerdesk/Escape/EscapeToolView.h"

#include <QComboBox>

#include "Tinkerdesk/Chrome/BarControls.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"

namespace tinkerdesk {

namespace Text = EscapeText;

namespace {

// Every style, in the order the picker lists them.
constexpr std::array<EscapeStyle, 8> allStyles = {EscapeStyle::backslash, EscapeStyle::unicode,
                                                  EscapeStyle::jsonString, EscapeStyle::shell,
                                                  EscapeStyle::sql, EscapeStyle::csv,
                                                  EscapeStyle::regex, EscapeStyle::url};

}  // namespace

EscapeToolView::EscapeToolView(EscapeState& state, QWidget* parent) : CodecToolViewOf(state, parent) {
    stylePicker_ = PackScreenParts::makePicker(Text::stylePickerTitle, Text::stylePickerTitle);
    // Rows are added in list order, so a row number is also an index into allStyles.
    for (EscapeStyle style : allStyles) stylePicker_->addItem(Text::styleName(style));
    // activated is sent for a user's choice and not when code changes the row, so showing the
    // state does not set the style again.
    connect(stylePicker_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allStyles.size()))
            state_.setStyle(allStyles[static_cast<std::size_t>(index)]);
    });

    CodecScreenSetup setup = codecScreenSetup(Tool::escape, state_);
    setup.modeTitles = {Text::modeTitle(CodecMode::encode), Text::modeTitle(CodecMode::decode)};
    setup.modeLabel = Text::modeLabel;
    setup.options = {labelledControl(Text::stylePickerTitle, stylePicker_)};
    setup.swap = [this] {
        // A result still computing is for an older input.
        if (Text::swapEnabled(state_.output(), compute_->working())) state_.swap();
    };
    // Titles for the mode at construction; showState() replaces them when the mode is a different
    // one.
    setup.inputTitle = Text::inputTitle(state_.mode());
    setup.inputAccessibleLabel = Text::inputAccessibleLabel;
    setup.outputTitle = Text::outputTitle(state_.mode());
    setup.outputAccessibleLabel = Text::outputAccessibleLabel;
    start(std::move(setup));
}

EscapeToolView::~EscapeToolView() = default;

void EscapeToolView::showOutput() {
    const std::string& text = state_.output().output;
    // The size is that of the UTF-8 std::string, so it counts bytes: "é" adds 2.
    parts_.output->setText(LiveUTF8::qt(text), text.size());
}

bool EscapeToolView::canSwap() const { return Text::swapEnabled(state_.output(), working()); }

void EscapeToolView::showState() {
    const CodecMode mode = state_.mode();
    // The style's numeric value serves as the row, so allStyles has to list the styles in the
    // order of their enumerator values.
    PackScreenParts::select(stylePicker_, static_cast<int>(state_.style()));
    parts_.input->setTitle(Text::inputTitle(mode), Text::inputAccessibleLabel);
    parts_.output->setTitle(Text::outputTitle(mode), Text::outputAccessibleLabel);
    parts_.status->setValues(Text::statusValues(state_.output(), state_.style()));
}

}  // namespace tinkerdesk

#include "moc_EscapeToolView.cpp"
