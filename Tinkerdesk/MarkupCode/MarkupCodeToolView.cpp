/*
 * Builds the conversion screen once and keeps it in step with its MarkupCodeState. Edits in the
 * input pane, the tabs and the encoding picker go into the state; its changed signal then runs
 * refresh, which sets every part again from the state. LiveCompute runs the conversion and also
 * triggers refresh when its working flag changes. A counter of results lets refresh skip handing
 * over a text that is already shown.
 */
#include "Tinkerdesk/MarkupCode/MarkupCodeToolView.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = MarkupCodeText;
using Mode = MarkupCodeState::Mode;

// The order must match the enum's numeric values: the picker's items are added in this order and a
// chosen index is looked up here, while refresh turns the encoding into an index by a plain cast.
inline constexpr std::array<SVGCSSEncoding, 2> allSVGCSSEncodings = {SVGCSSEncoding::urlEncoded,
                                                                     SVGCSSEncoding::base64};

MarkupCodeToolView::MarkupCodeToolView(MarkupCodeState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(buildPanes(), 1);
    screen->addContent(buildStatusLine());

    // Has to exist before the first refresh, which asks it whether work is running. The toolbar,
    // panes and status line must be built by then too, as refresh uses them all without a null
    // test.
    compute_ = liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &MarkupCodeToolView::refresh);
    // The state emits outputChanged before changed, so the count has already moved when refresh
    // compares it.
    connect(&state_, &MarkupCodeState::outputChanged, this, [this] { ++outputGeneration_; });
    connect(&state_, &MarkupCodeState::changed, this, &MarkupCodeToolView::refresh);
    refresh();
}

MarkupCodeToolView::~MarkupCodeToolView() = default;

ToolBarRow* MarkupCodeToolView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    std::vector<std::pair<Mode, QString>> modes;
    for (Mode mode : MarkupCodeState::allModes) modes.emplace_back(mode, Text::modeTitle(mode));
    modeTabs_ = new ModeTabs(std::move(modes),
                             ModeBinding<Mode>{[this] { return state_.mode(); }, [this](const Mode& mode) { state_.setMode(mode); }});
    toolbar->addLeading(modeTabs_);

    encodingPicker_ = new QComboBox;
    for (SVGCSSEncoding encoding : allSVGCSSEncodings) encodingPicker_->addItem(Text::encodingTitle(encoding));
    encodingPicker_->setAccessibleName(Text::encodingPickerTitle);
    encodingPicker_->setToolTip(Text::encodingPickerHelp);
    encodingPicker_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    encodingPicker_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    encodingPicker_->setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::subheadline));
    // activated is emitted for a choice by the user and not for setCurrentIndex, so the index set
    // in refresh does not come back here as a new choice.
    connect(encodingPicker_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allSVGCSSEncodings.size()))
            state_.setEncoding(allSVGCSSEncodings[static_cast<std::size_t>(index)]);
    });
    toolbar->addLeading(encodingPicker_);

    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    return toolbar;
}

// Titles, labels and languages start from the state's present mode; refresh sets them again
// whenever the mode may have changed.
AdaptiveSplit* MarkupCodeToolView::buildPanes() {
    InputPaneOptions inputOptions;
    inputOptions.axLabel = Text::inputAccessibleLabel(state_.mode());
    inputOptions.language = Text::inputLanguage(state_.mode());
    inputOptions.tool = Tool::markupToCode;
    input_ = new InputPane(Text::inputTitle(state_.mode()),
                           TextBinding{[this] { return state_.input(); },
                                       [this](const QString& text) { state_.setInput(text); }},
                           std::move(inputOptions));
    OutputPaneOptions outputOptions;
    outputOptions.axLabel = Text::outputAccessibleLabel(state_.mode());
    outputOptions.language = Text::outputLanguage(state_.mode());
    outputOptions.primary = true;
    outputOptions.tool = Tool::markupToCode;
    output_ = new OutputPane(Text::outputTitle(state_.mode()), std::move(outputOptions));
    return IOSplit::make(input_, output_);
}

StatusLine* MarkupCodeToolView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

// Safe to call at any time after construction, as it only reads the state. The text is handed over
// when the result count, mode or encoding differs from what is shown. At the first call the counts
// are 1 and 0, so the text is set; a later switch to Base64 leaves the count alone but changes the
// encoding, so it is set again without a conversion.
void MarkupCodeToolView::refresh() {
    const Mode mode = state_.mode();
    const SVGCSSEncoding encoding = state_.encoding();
    modeTabs_->refresh();
    encodingPicker_->setVisible(Text::showsEncodingPicker(mode));
    const auto index = static_cast<int>(encoding);
    if (encodingPicker_->currentIndex() != index) encodingPicker_->setCurrentIndex(index);
    workingLabel_->setVisible(compute_->working());

    input_->setTitle(Text::inputTitle(mode), Text::inputAccessibleLabel(mode));
    input_->setLanguage(Text::inputLanguage(mode));
    input_->setError(Text::inputError(state_.output(), mode));
    input_->refresh();
    output_->setTitle(Text::outputTitle(mode), Text::outputAccessibleLabel(mode));
    output_->setLanguage(Text::outputLanguage(mode));
    // The encoding only picks which URI is shown: a new text, no new run.
    if (shownGeneration_ != outputGeneration_ || shownMode_ != mode || shownEncoding_ != encoding) {
        shownGeneration_ = outputGeneration_;
        shownMode_ = mode;
        shownEncoding_ = encoding;
        output_->setText(Text::outputText(state_.output(), mode, encoding));
    }
    status_->setValues(Text::statusValues(state_.output(), mode));
}

}  // namespace tinkerdesk

#include "moc_MarkupCodeToolView.cpp"
