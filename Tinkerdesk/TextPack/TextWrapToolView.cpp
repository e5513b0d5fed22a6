/*
 * Builds the screen that hard-wraps text to a column or joins wrapped lines again. The saved
 * settings are the one source of the options: controls write to them, and options() reads them
 * back for the run's key and for refresh(). A finished run lands in result_, from which refresh()
 * fills the output pane and status line. swap() sends the output back as input under the opposite
 * mode.
 */
#include "Tinkerdesk/TextPack/TextWrapToolView.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"

namespace tinkerdesk {

namespace Text = TextWrapScreenText;
using TextPackOptions::write;

// Uses the application's standard settings, while the other constructor accepts any store.
TextWrapToolView::TextWrapToolView(PackToolState& io, QWidget* parent)
    : TextWrapToolView(io, vantrell::VantrellDefaults::standard(), parent) {}

// refresh() at the end touches the controls, panes and status line without null checks, so
// whatever it uses has to be created before that call.
TextWrapToolView::TextWrapToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : TextPackScreen(Tool::textWrap, io, defaults, parent) {
    // Tabs follow the table's order and show its raw texts.
    std::vector<std::pair<TextWrapMode, QString>> modes;
    for (const auto& row : textWrapModeTable) modes.emplace_back(row.value, textPackQt(row.rawValue));
    modeTabs_ = new ModeTabs(std::move(modes), ModeBinding<TextWrapMode>{[this] { return options().mode; },
                                                                         [this](const TextWrapMode& mode) {
                                                                             // The this-> is needed here and in the lambdas
                                                                             // below: plain "defaults" would name the
                                                                             // constructor's parameter, which they do not
                                                                             // capture.
                                                                             write(this->defaults(), TextPackKeys::textWrapMode,
                                                                                   rawValue(mode));
                                                                         }});
    modeTabs_->setAccessibleName(Text::modeLabel);
    toolbar()->addLeading(modeTabs_);

    column_ = new TextPackNumberField(Text::columnTitle, Text::columnMinimum, Text::columnMaximum, 44);
    connect(column_, &TextPackNumberField::valueChanged, this,
            [this](int value) { write(this->defaults(), TextPackKeys::textWrapWidth, std::int64_t{value}); });
    toolbar()->addLeading(column_);
    // The menu writes the same key as the number field and does not touch the field itself, which
    // takes the new width from the settings in refresh().
    widths_ = new ChromeMenuButton;
    widths_->setToolTip(Text::commonWidthsLabel);
    widths_->setAccessibleName(Text::commonWidthsLabel);
    auto* widthsMenu = new QMenu(widths_);
    for (int width : Text::commonWidths) {
        QAction* action = widthsMenu->addAction(Text::commonWidthTitle(width));
        // The width is captured by value because the loop variable is gone by the time the action
        // is triggered.
        connect(action, &QAction::triggered, this,
                [this, width] { write(this->defaults(), TextPackKeys::textWrapWidth, std::int64_t{width}); });
    }
    widths_->setMenu(widthsMenu);
    toolbar()->addLeading(widths_);

    // The wrap mode's texts only fill the field at first; refresh() sets those of the current
    // mode.
    prefix_ = new TextPackField(Text::prefixPlaceholder(TextWrapMode::wrap), 112, Text::prefixHelp(TextWrapMode::wrap));
    // textEdited fires for the user's typing but not for setText(), so refresh() can fill the
    // field without writing the setting again.
    connect(prefix_, &QLineEdit::textEdited, this,
            [this](const QString& text) { write(this->defaults(), TextPackKeys::textWrapPrefix, text); });
    toolbar()->addLeading(prefix_);

    // Each mode has its own menu; refresh() shows the current mode's.
    wrapOptions_ = new PackOptionsMenu(QStringLiteral("Options"));
    wrapOptions_->addToggle(Text::reflowTitle, [this] { return options().reflow; },
                            [this](bool on) { write(this->defaults(), TextPackKeys::textWrapReflow, on); });
    wrapOptions_->addToggle(Text::breakLongWordsTitle, [this] { return options().breakLongWords; },
                            [this](bool on) { write(this->defaults(), TextPackKeys::textWrapBreakLongWords, on); });
    wrapOptions_->addPicker(Text::indentTitle, Text::indentChoices(),
                            [this] { return static_cast<int>(options().indent); },
                            [this](int spaces) { write(this->defaults(), TextPackKeys::textWrapIndent, std::int64_t{spaces}); });
    toolbar()->addTrailing(wrapOptions_);
    unwrapOptions_ = new PackOptionsMenu(QStringLiteral("Options"));
    unwrapOptions_->addToggle(Text::stripPrefixTitle, [this] { return options().stripPrefix; },
                              [this](bool on) { write(this->defaults(), TextPackKeys::textWrapStripPrefix, on); });
    toolbar()->addTrailing(unwrapOptions_);

    swap_ = makeTextPackSwapButton([this] { swap(); });
    toolbar()->addTrailing(swap_);

    const TextWrapMode mode = options().mode;
    addPanes(Text::inputTitle, Text::inputLabel, Text::outputTitle(mode), Text::outputLabel(mode));
    addStatusLine();
    // The run's lambda captures nothing and works from the key alone, so it does not reach into
    // the widget. It ignores the token, so a started call goes on to its end. The last lambda
    // moves the outcome into result_.
    makeCompute<TextWrapOptions, TextWrapOutcome>(
        [this] { return options(); },
        [](const TextPackKey<TextWrapOptions>& key, const CancellationToken&) { return Text::compute(key); },
        [this](TextWrapOutcome outcome) { replaceHeld(result_, std::move(outcome)); });
    refresh();
}

void TextWrapToolView::swap() {
    // A copy, so the text survives even if result_ is replaced during the calls below.
    const QString output = result_.outcome.output;
    // While a run is under way the output may belong to an earlier text or mode. refresh()
    // disables the button under the same conditions, and the test here also covers a direct call.
    if (output.isEmpty() || working()) return;
    // The mode goes first, so the text arrives when the mode meant for it is already saved.
    write(defaults(), TextPackKeys::textWrapMode, rawValue(Text::swappedMode(options().mode)));
    replaceInput(output);
}

// Brings the controls in line with the settings and the latest result, reading the options once so
// that they all show the same state.
void TextWrapToolView::refresh() {
    const TextWrapOptions o = options();
    const bool inputEmpty = io().input().isEmpty();
    const bool wrap = o.mode == TextWrapMode::wrap;
    modeTabs_->refresh();
    column_->setVisible(wrap);
    // A saved width may lie outside the field's range. It is clamped as a 64-bit number before the
    // cast, so a huge value cannot wrap round. Only the field shows the clamped width; o keeps the
    // saved one.
    column_->setValue(static_cast<int>(std::clamp<std::int64_t>(o.width, Text::columnMinimum, Text::columnMaximum)));
    widths_->setVisible(wrap);
    const QString prefix = QString::fromStdString(o.prefix);
    // setText() moves the cursor to the end, so an unchanged text is left alone; otherwise typing
    // in the middle of the prefix would lose its place.
    if (prefix_->text() != prefix) prefix_->setText(prefix);
    prefix_->setPlaceholderText(Text::prefixPlaceholder(o.mode));
    prefix_->setToolTip(Text::prefixHelp(o.mode));
    workingLabel()->setVisible(working());
    // The two menus take turns, so one of them is shown in either mode.
    wrapOptions_->setVisible(wrap);
    unwrapOptions_->setVisible(!wrap);
    optionsMenu()->setChanged(Text::changedCount(o));
    optionsMenu()->refresh();
    swap_->setEnabled(!result_.outcome.output.isEmpty() && !working());
    outputPane()->setTitle(Text::outputTitle(o.mode), Text::outputLabel(o.mode));
    // Hard-wrapped lines show as they are; joined paragraphs wrap softly.
    if (CodeEditor* editor = outputPane()->codeEditor()) editor->setWrap(!wrap);
    outputPane()->setText(result_.outcome.output);
    statusLine()->setValues(Text::statusValues(inputEmpty, o, result_, locale()));
}

}  // namespace tinkerdesk

#include "moc_TextWrapToolView.cpp"
