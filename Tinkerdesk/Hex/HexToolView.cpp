#include "Tinkerdesk/Hex/HexToolView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/CodeEditor.h"

namespace tinkerdesk {

namespace Text = HexText;

namespace {

void setChecked(QCheckBox* box, bool on) {
    if (box->isChecked() == on) return;
    const QSignalBlocker quiet(box);
    box->setChecked(on);
}

}  // namespace

HexToolView::HexToolView(HexState& state, QWidget* parent) : QWidget(parent), state_(state) {
    formatPicker_ = PackScreenParts::makePicker(Text::formatPickerTitle, Text::formatPickerTitle);
    for (HexFormat format : allHexFormats) formatPicker_->addItem(Text::formatLabel(format));
    connect(formatPicker_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allHexFormats.size()))
            state_.setFormat(allHexFormats[static_cast<std::size_t>(index)]);
    });
    uppercase_ = new QCheckBox(Text::uppercaseTitle);
    connect(uppercase_, &QCheckBox::toggled, this, [this](bool on) { state_.setUppercase(on); });
    dumpToggle_ = new QCheckBox(Text::hexdumpTitle);
    dumpToggle_->setChecked(showDump_);
    connect(dumpToggle_, &QCheckBox::toggled, this, [this](bool on) {
        // Only the section's visibility: the dump comes with every run.
        showDump_ = on;
        refresh();
    });

    CodecScreenSetup setup = codecScreenSetup(Tool::hex, state_);
    setup.modeTitles = {Text::modeTitle(CodecMode::encode), Text::modeTitle(CodecMode::decode)};
    setup.modeLabel = Text::modeLabel;
    setup.options = {formatPicker_, uppercase_, dumpToggle_};
    setup.swap = [this] {
        // A result still computing is for an older input.
        if (Text::swapEnabled(state_.output(), compute_->working())) state_.swap();
    };
    setup.inputTitle = Text::inputTitle(state_.mode());
    setup.inputAccessibleLabel = Text::inputAccessibleLabel(state_.mode());
    setup.outputTitle = Text::outputTitle(state_.mode());
    setup.outputAccessibleLabel = Text::outputAccessibleLabel(state_.mode());
    setup.placePanes = [this](QWidget* panes) { return placeDump(panes); };
    setup.statusLine = false;
    parts_ = buildCodecScreen(this, std::move(setup));

    compute_ = liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &HexToolView::refresh);
    connect(&state_, &HexState::outputChanged, this, &HexToolView::showOutput);
    connect(&state_, &HexState::changed, this, &HexToolView::refresh);
    showOutput();
    refresh();
}

HexToolView::~HexToolView() = default;

QWidget* HexToolView::placeDump(QWidget* panes) {
    auto* whole = new QWidget;
    auto* column = new QVBoxLayout(whole);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ToolScreen::spacing);
    column->addWidget(panes, 1);

    dumpSection_ = new QWidget;
    auto* section = new QVBoxLayout(dumpSection_);
    section->setContentsMargins(0, 0, 0, 0);
    section->setSpacing(4);
    dumpHeader_ = new PaneHeader(Text::hexdumpTitle, Text::dumpDetail);
    dumpCopy_ = new CopyButton(QString(), true, Text::dumpCopyName, false);
    dumpHeader_->addTrailing(dumpCopy_);
    section->addWidget(dumpHeader_);

    dumpDeferred_ = new FirstFrameEditor([this](QWidget* parent) {
        CodeEditorConfig config;
        config.isEditable = false;
        config.fontSize = Text::dumpFontSize;
        config.axLabel = Text::dumpAccessibleLabel;
        config.language = SyntaxLanguage::plain;
        config.isPrimaryOutput = false;
        config.editorTool = Tool::hex;
        // 64 KB of dump is 300 KB of text: drawn as far as it is visible.
        config.outputView = true;
        return new CodeEditor(TextBinding{[this] { return dumpText_; }, [](const QString&) {}}, config, parent);
    });
    dumpBox_ = new EditorBox(dumpDeferred_);
    dumpBox_->setAccessibleName(Text::dumpAccessibleLabel);
    dumpBox_->setMinimumHeight(Text::dumpMinimumHeight);
    dumpBox_->setMaximumHeight(Text::dumpMaximumHeight);
    section->addWidget(dumpBox_);
    column->addWidget(dumpSection_);

    const auto adopt = [this](QWidget* content) {
        dumpEditor_ = qobject_cast<CodeEditor*>(content);
        if (dumpEditor_) dumpEditor_->refresh();
    };
    connect(dumpDeferred_, &FirstFrameEditor::ready, this, adopt);
    if (dumpDeferred_->isReady()) adopt(dumpDeferred_->content());
    return whole;
}

void HexToolView::showOutput() {
    const HexOutput& output = state_.output();
    parts_.output->setText(output.text, output.textBytes);
    if (dumpText_ != output.dump) {
        dumpText_ = output.dump;
        dumpCopy_->setCopyText(dumpText_);
        if (dumpEditor_) dumpEditor_->refresh();
    }
}

void HexToolView::refresh() {
    const CodecMode mode = state_.mode();
    const HexOutput& output = state_.output();
    parts_.modeTabs->refresh();
    // Hidden while decoding, the layout and case keep their values for the
    // next encoding.
    const bool encoding = Text::showsEncodingOptions(mode);
    formatPicker_->setVisible(encoding);
    uppercase_->setVisible(encoding);
    PackScreenParts::select(formatPicker_, static_cast<int>(state_.format()));
    setChecked(uppercase_, state_.uppercase());
    setChecked(dumpToggle_, showDump_);
    parts_.workingLabel->setVisible(compute_->working());
    parts_.swap->setEnabled(Text::swapEnabled(output, compute_->working()));
    parts_.input->setTitle(Text::inputTitle(mode), Text::inputAccessibleLabel(mode));
    parts_.input->refresh();
    parts_.output->setTitle(Text::outputTitle(mode), Text::outputAccessibleLabel(mode));
    parts_.output->setError(output.error ? std::optional<QString>(QString::fromStdString(*output.error)) : std::nullopt);
    dumpSection_->setVisible(Text::showsDump(output, showDump_));
}

}  // namespace tinkerdesk

#include "moc_HexToolView.cpp"
