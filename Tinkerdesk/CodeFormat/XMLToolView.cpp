/*
 * Joins the mode tabs, the indent picker, the comments checkbox and the input pane to one
 * XMLState. Controls write through the state's setters; the state's changed signal brings refresh,
 * which sets the controls again, and outputChanged brings showOutput, which fills the output pane,
 * the input's error and the status line.
 */
#include "Tinkerdesk/CodeFormat/XMLToolView.h"

#include <QCheckBox>
#include <QComboBox>

#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = CodeFormatText;

XMLToolView::XMLToolView(XMLState& state, QWidget* parent) : CodeFormatView(parent), state_(state) {
    addModeTabs(Text::formatTab, [this] { return state_.minify(); }, [this](bool on) { state_.setMinify(on); });
    indent_ = addPicker<int>(Text::indentTitle, Text::indentChoices, [this](int value) { state_.setIndent(value); });
    keepComments_ = new QCheckBox(Text::keepCommentsTitle);
    keepComments_->setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::subheadline));
    connect(keepComments_, &QCheckBox::toggled, this, [this](bool on) { state_.setKeepComments(on); });
    addLeading(keepComments_);
    addWorkingLabel();

    InputPane* input = makeInputPane(Text::xmlInputTitle, Text::xmlInputLabel,
                                     TextBinding{[this] { return state_.input(); },
                                                 [this](const QString& text) { state_.setInput(text); }},
                                     SyntaxLanguage::xml, Tool::xml);
    outputPane_ = makeOutputPane(Text::xmlOutputTitle(state_.minify()), Text::xmlOutputLabel(state_.minify()),
                                 SyntaxLanguage::xml, Tool::xml);
    addPanes(input, outputPane_);

    // Must be set before the closing refresh, which asks it whether work is running; that call and
    // showOutput also need the panes made above.
    compute_ = liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &XMLToolView::refresh);
    connect(&state_, &XMLState::outputChanged, this, &XMLToolView::showOutput);
    connect(&state_, &XMLState::changed, this, &XMLToolView::refresh);
    showOutput();
    refresh();
}

XMLToolView::~XMLToolView() = default;

void XMLToolView::showOutput() {
    const LocatedOutcome& output = state_.output();
    // Counts the text before conversion, as the QString's length differs from the UTF-8 byte count
    // once there are non-ASCII characters.
    outputPane_->setText(LiveUTF8::qt(output.output), output.output.size());
    inputPane_->setError(output.error);
    statusLine_->setValues(Text::xmlStatus(output));
}

void XMLToolView::refresh() {
    const bool minify = state_.minify();
    modeTabs_->refresh();
    indent_->setVisible(!minify);
    select(indent_, Text::choiceIndex(Text::indentChoices, state_.indent()));
    // The checkbox and the indent picker trade places: comments can be kept or dropped when
    // minifying, indentation is set when formatting.
    keepComments_->setVisible(minify);
    if (keepComments_->isChecked() != state_.keepComments()) {
        // setChecked would emit toggled and send the value straight back to the state. The blocker
        // ends with this block, so later clicks are heard.
        const QSignalBlocker quiet(keepComments_);
        keepComments_->setChecked(state_.keepComments());
    }
    workingLabel_->setVisible(compute_->working());
    inputPane_->refresh();
    outputPane_->setTitle(Text::xmlOutputTitle(minify), Text::xmlOutputLabel(minify));
}

}  // namespace tinkerdesk

#include "moc_XMLToolView.cpp"
