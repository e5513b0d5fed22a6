#include "Tinkerdesk/HTMLEntities/HTMLToolView.h"

#include <QComboBox>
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
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = HTMLText;
using LiveUTF8::qt;

HTMLToolView::HTMLToolView(HTMLState& state, QWidget* parent) : QWidget(parent), state_(state) {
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

    encodePicker_ = new QComboBox;
    for (HTMLEncodeMode mode : allHTMLEncodeModes) encodePicker_->addItem(qt(rawValue(mode)));
    encodePicker_->setAccessibleName(Text::encodePickerTitle);
    encodePicker_->setToolTip(Text::encodePickerHelp);
    encodePicker_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    encodePicker_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    encodePicker_->setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::subheadline));
    connect(encodePicker_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allHTMLEncodeModes.size()))
            state_.setEncodeMode(allHTMLEncodeModes[static_cast<std::size_t>(index)]);
    });
    toolbar->addLeading(encodePicker_);

    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    swap_ = makeTextPackSwapButton([this] { state_.swap(); });
    toolbar->addTrailing(swap_);
    screen->addContent(toolbar);

    // 2. The panes.
    InputPaneOptions inputOptions;
    inputOptions.axLabel = Text::inputAccessibleLabel(state_.mode());
    inputOptions.tool = Tool::html;
    input_ = new InputPane(Text::inputTitle(state_.mode()),
                           TextBinding{[this] { return state_.input(); },
                                       [this](const QString& text) { state_.setInput(text); }},
                           std::move(inputOptions));
    OutputPaneOptions outputOptions;
    outputOptions.axLabel = Text::outputAccessibleLabel(state_.mode());
    outputOptions.primary = true;
    outputOptions.tool = Tool::html;
    output_ = new OutputPane(Text::outputTitle(state_.mode()), std::move(outputOptions));
    screen->addContent(IOSplit::make(input_, output_), 1);

    // 3. The status line.
    status_ = new StatusLine;
    screen->addContent(status_);

    compute_ = liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &HTMLToolView::refresh);
    connect(&state_, &HTMLState::outputChanged, this, &HTMLToolView::showOutput);
    connect(&state_, &HTMLState::changed, this, &HTMLToolView::refresh);
    showOutput();
    refresh();
}

HTMLToolView::~HTMLToolView() = default;

void HTMLToolView::showOutput() { output_->setText(qt(state_.output().output)); }

void HTMLToolView::refresh() {
    const CodecMode mode = state_.mode();
    modeTabs_->refresh();
    encodePicker_->setVisible(Text::showsEncodeModePicker(mode));
    const auto index = static_cast<int>(state_.encodeMode());
    if (encodePicker_->currentIndex() != index) encodePicker_->setCurrentIndex(index);
    workingLabel_->setVisible(compute_->working());
    swap_->setEnabled(Text::swapEnabled(state_.output(), compute_->working()));

    input_->setTitle(Text::inputTitle(mode), Text::inputAccessibleLabel(mode));
    input_->setLanguage(Text::inputIsHTML(mode) ? SyntaxLanguage::html : SyntaxLanguage::plain);
    input_->refresh();
    output_->setTitle(Text::outputTitle(mode), Text::outputAccessibleLabel(mode));
    output_->setLanguage(Text::outputIsHTML(mode) ? SyntaxLanguage::html : SyntaxLanguage::plain);
    status_->setValues(Text::statusValues(state_.output()));
}

}  // namespace tinkerdesk
