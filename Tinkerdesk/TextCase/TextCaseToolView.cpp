/*
 * Draws the text case state as ten rows, a converted block or an error message, and passes edits
 * back to that state. The constructor builds the input and the rows, attaches the live computation
 * and then draws once by hand. After that, outputChanged refills the texts through showOutput,
 * while changed and workingChanged lead to refresh, which picks the visible parts and sets the
 * status lines. The parts for a block and for an error are created on first use, so their pointers
 * stay null until then and the drawing code tests them.
 */
#include "Tinkerdesk/TextCase/TextCaseToolView.h"

#include <QComboBox>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = TextCaseText;
using LiveUTF8::qt;

TextCaseToolView::TextCaseToolView(TextCaseState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    screen_ = new ToolScreen(this);
    outer->addWidget(screen_);

    screen_->addContent(buildInput());
    screen_->addContent(buildOneLine(), 1);

    // Has to be set before the refresh below, which reads compute_->working() without a null test.
    compute_ = liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &TextCaseToolView::refresh);
    connect(&state_, &TextCaseState::outputChanged, this, &TextCaseToolView::showOutput);
    connect(&state_, &TextCaseState::changed, this, &TextCaseToolView::refresh);
    // The connections report later changes only, so what the state already holds is drawn here.
    showOutput();
    refresh();
}

TextCaseToolView::~TextCaseToolView() = default;

InputPane* TextCaseToolView::buildInput() {
    InputPaneOptions inputOptions;
    inputOptions.axLabel = Text::inputAccessibleLabel;
    inputOptions.tool = Tool::textCase;
    // The pane is given a getter and a setter instead of a text of its own, so the state remains
    // the owner of the input.
    input_ = new InputPane(Text::inputTitle,
                           TextBinding{[this] { return state_.input(); },
                                       [this](const QString& text) { state_.setInput(text); }},
                           std::move(inputOptions));
    input_->setMinimumHeight(inputMinimumHeight);
    return input_;
}

// One line: a card of the ten styles, then the hint.
QScrollArea* TextCaseToolView::buildOneLine() {
    rowsScroll_ = new QScrollArea;
    rowsScroll_->setAccessibleName(QStringLiteral("Cases"));
    // Lets the content follow the width of the viewport; otherwise it would keep the size of its
    // own hint.
    rowsScroll_->setWidgetResizable(true);
    rowsScroll_->setFrameShape(QFrame::NoFrame);
    rowsScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* rowsContent = new QWidget;
    auto* rowsLayout = new QVBoxLayout(rowsContent);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(8);
    card_ = new ResultCard;
    // The index i ties a style to its row here and to output.rows in showOutput, so both lists
    // must keep the same order. rows_ has ten slots and is indexed unchecked: an eleventh style
    // needs a larger array.
    for (std::size_t i = 0; i < allTextCases.size(); ++i) {
        rows_[i] = new DataRow(qt(rawValue(allTextCases[i])), QString(), DataRow::Layout::inlined(labelWidth), true);
        card_->addWidget(rows_[i]);
    }
    rowsLayout->addWidget(card_);
    rowsStatus_ = new StatusLine;
    rowsLayout->addWidget(rowsStatus_);
    // Takes the spare height, so the card and the hint stay together at the top.
    rowsLayout->addStretch(1);
    rowsScroll_->setWidget(rowsContent);
    return rowsScroll_;
}

// buildBlock sets the pane, the picker and the status together, so this one pointer tells whether
// all three exist.
OutputPane* TextCaseToolView::blockPane() {
    if (!blockPane_) buildBlock();
    return blockPane_;
}

QComboBox* TextCaseToolView::stylePicker() {
    blockPane();
    return picker_;
}

StatusLine* TextCaseToolView::blockStatus() {
    blockPane();
    return blockStatus_;
}

StatusLine* TextCaseToolView::errorStatus() {
    if (!errorStatus_) buildTooLarge();
    return errorStatus_;
}

// A block: the converted lines with the style picker, then the status,
// right below the rows (and above the too large message once that exists).
// Made hidden and filled from the current state.
void TextCaseToolView::buildBlock() {
    OutputPaneOptions outputOptions;
    outputOptions.axLabel = Text::outputAccessibleLabel;
    outputOptions.primary = true;
    outputOptions.tool = Tool::textCase;
    blockPane_ = new OutputPane(Text::outputTitle, std::move(outputOptions));
    picker_ = new QComboBox;
    // Items go in the order of allTextCases, so an item's index is also the array index.
    // refreshBlock selects by the enum's numeric value, which therefore has to match that order,
    // starting at 0.
    for (TextCase style : allTextCases) picker_->addItem(qt(rawValue(style)));
    picker_->setAccessibleName(Text::pickerAccessibleLabel);
    picker_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    picker_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    picker_->setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::subheadline));
    // Qt sends activated for a choice by the user, not for setCurrentIndex, so refreshBlock can
    // move the selection without writing to the state again.
    connect(picker_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allTextCases.size()))
            state_.setStyle(allTextCases[static_cast<std::size_t>(index)]);
    });
    blockPane_->addAccessory(picker_);
    blockStatus_ = new StatusLine;
    blockPane_->hide();
    blockStatus_->hide();
    QVBoxLayout* column = screen_->contentLayout();
    // The place is counted from the rows and not from the end, because the error parts may already
    // be there. With the rows at 1, the pane goes in at 2 and its status at 3, and whatever
    // followed moves down.
    const int at = column->indexOf(rowsScroll_) + 1;
    column->insertWidget(at, blockPane_, 1);
    column->insertWidget(at + 1, blockStatus_);
    // showOutput passes over the pane while it does not exist, so a result that arrived earlier is
    // put in now.
    showBlockOutput();
    refreshBlock(compute_ && compute_->working());
}

// Too large: the message, then space, last.
void TextCaseToolView::buildTooLarge() {
    errorStatus_ = new StatusLine;
    errorSpace_ = new QWidget;
    // Expands below the message and holds it at the top once the rows and the block are hidden.
    errorSpace_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    errorStatus_->hide();
    errorSpace_->hide();
    screen_->addContent(errorStatus_);
    screen_->addContent(errorSpace_, 1);
    errorStatus_->setValues(Text::errorStatus(state_.output()));
}

void TextCaseToolView::showOutput() {
    const TextCaseOutput& output = state_.output();
    // A row shows its value's preview and copies the whole value. It may
    // hold the last reference to a pasted megabyte's value: the values it
    // copies no more are let go on the release thread.
    std::vector<QString> previous;
    // Each old copy text is held here before setCopyText replaces it, so the row's own release is
    // not the last one. A QString shares its data, so holding it copies no characters.
    previous.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        previous.push_back(rows_[i]->copyButton()->copyText());
        // A result may have fewer rows than the card, or none; the rows beyond its end are emptied
        // so that no old value can still be copied.
        const TextCaseRow* row = i < output.rows.size() ? &output.rows[i] : nullptr;
        rows_[i]->setValue(row ? row->preview : QString());
        rows_[i]->copyButton()->setCopyText(row ? row->text : QString());
    }
    releaseOnPool(std::move(previous));
    if (blockPane_) showBlockOutput();
}

void TextCaseToolView::showBlockOutput() { blockPane_->setText(qt(state_.output().lines)); }

void TextCaseToolView::refreshBlock(bool working) {
    const auto index = static_cast<int>(state_.style());
    if (picker_->currentIndex() != index) picker_->setCurrentIndex(index);
    blockStatus_->setValues(Text::blockStatus(working));
}

void TextCaseToolView::refresh() {
    const TextCaseOutput& output = state_.output();
    const Text::Layout layout = Text::layout(output);
    const bool working = compute_->working();
    input_->refresh();
    // The 140 pixel cap applies only beside the ten rows. QWIDGETSIZE_MAX is Qt's value for no
    // limit, so in the other layouts the input can grow.
    input_->setMaximumHeight(layout == Text::Layout::rows ? inputMaximumHeight : QWIDGETSIZE_MAX);

    // The getters are called for their side effect: the parts must exist before the visibility is
    // set below, or the first block or error would show nothing.
    if (layout == Text::Layout::block) blockPane();
    if (layout == Text::Layout::error) errorStatus();

    rowsScroll_->setVisible(layout == Text::Layout::rows);
    if (blockPane_) {
        blockPane_->setVisible(layout == Text::Layout::block);
        blockStatus_->setVisible(layout == Text::Layout::block);
        refreshBlock(working);
    }
    if (errorStatus_) {
        errorStatus_->setVisible(layout == Text::Layout::error);
        errorSpace_->setVisible(layout == Text::Layout::error);
        errorStatus_->setValues(Text::errorStatus(output));
    }
    rowsStatus_->setValues(Text::rowsStatus(working));
}

}  // namespace tinkerdesk

#include "moc_TextCaseToolView.cpp"
