/*
 * Builds the frame of a text pack screen and routes every source of change into the subclass's
 * refresh(). Typed text goes through the input pane's binding into the PackToolState, whose change
 * signal refreshes the pane and then the screen. A toggle writes its option to the defaults store,
 * whose change signal refreshes the screen too, so neither path updates widgets directly. The
 * compute helper handed to adopt() adds two more triggers, for its working state and for applied
 * values.
 */
#include "Tinkerdesk/TextPack/TextPackScreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "Tinkerdesk/TextPack/TextPackOptions.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Type = vantrell::VantrellType;

// A change of any stored option refreshes the screen, whichever key it was. refresh() is pure
// virtual here, so this constructor only connects to it and must not call it.
TextPackScreen::TextPackScreen(Tool tool, PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : QWidget(parent), tool_(tool), io_(io), defaults_(defaults) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    screen_ = new ToolScreen(this);
    outer->addWidget(screen_);
    // The shared parts are made in the widgets they are laid out in: a part
    // made apart and placed afterwards has its palette and font resolved
    // again, and every widget under it told so, at each screen built.
    toolbar_ = new ToolBarRow(screen_);
    screen_->addContent(toolbar_);
    workingLabel_ = new WorkingLabel(toolbar_);
    workingLabel_->hide();
    toolbar_->addTrailing(workingLabel_);
    connect(&defaults_, &vantrell::VantrellDefaults::valueChanged, this, [this] { refresh(); });
}

TextPackScreen::~TextPackScreen() = default;

void TextPackScreen::addContent(QWidget* content) { screen_->addContent(content); }

// The same append as addContent(); the place at the bottom comes only from calling it after the
// panes are added.
void TextPackScreen::addBottomContent(QWidget* content) { screen_->addContent(content); }

void TextPackScreen::makeInputPane(const QString& inputTitle, const QString& inputLabel, QWidget* parent) {
    InputPaneOptions in;
    in.axLabel = inputLabel;
    in.tool = tool_;
    inputPane_ = new InputPane(inputTitle,
                               TextBinding{[this] { return io_.input(); }, [this](const QString& text) { io_.setInput(text); }},
                               std::move(in), parent);
    // Connected before the callers connect the screen itself, and Qt runs slots in connection
    // order, so the pane already shows the new text when refresh() runs.
    connect(&io_, &PackToolState::changed, inputPane_, &InputPane::refresh);
}

void TextPackScreen::addPanes(const QString& inputTitle, const QString& inputLabel, const QString& outputTitle,
                              const QString& outputLabel) {
    split_ = IOSplit::makeSplit(screen_);
    makeInputPane(inputTitle, inputLabel, split_);
    OutputPaneOptions out;
    out.axLabel = outputLabel;
    out.primary = true;
    out.tool = tool_;
    outputPane_ = new OutputPane(outputTitle, std::move(out), split_);
    IOSplit::addPanes(split_, inputPane_, outputPane_);
    screen_->addContent(split_, 1);
    connect(&io_, &PackToolState::changed, this, [this] { refresh(); });
}

// Leaves outputPane_ null, so a screen built this way must not use outputPane() in its refresh().
void TextPackScreen::addInputAndResult(const QString& inputTitle, const QString& inputLabel, QWidget* result,
                                       double sideBySideWidth, double inputMinimumWidth, double resultMinimumWidth,
                                       double minimumHeight) {
    split_ = new AdaptiveSplit(sideBySideWidth, screen_);
    makeInputPane(inputTitle, inputLabel, split_);
    split_->addPane(inputPane_, AdaptivePanePosition::first, inputMinimumWidth, minimumHeight);
    split_->addPane(result, AdaptivePanePosition::last, resultMinimumWidth, minimumHeight);
    screen_->addContent(split_, 1);
    connect(&io_, &PackToolState::changed, this, [this] { refresh(); });
}

void TextPackScreen::addStatusLine() {
    statusLine_ = new StatusLine(screen_);
    screen_->addContent(statusLine_);
}

// The pointer is not owned here: makeCompute() gives the helper this screen as its parent. Until
// this runs, working() is false.
void TextPackScreen::adopt(TextPackComputeBase* helper) {
    compute_ = helper;
    connect(helper, &LiveComputeBase::workingChanged, this, [this] { refresh(); });
    connect(helper, &TextPackComputeBase::applied, this, [this] { refresh(); });
}

// Takes the same setInput() path as typing, so the panes and the helper react as they would to an
// edit.
void TextPackScreen::replaceInput(const QString& text) { io_.setInput(text); }

bool TextPackScreen::applyDisabled(const QString& output, const TextPackInputComparison& compared) const {
    // outputIsInput holds only for the input revision it was computed from. If the run read
    // revision 7 and the input is now at 8, the flag is stale and the texts are compared again;
    // with equal revisions that comparison is saved.
    if (compared.revision != io_.inputRevision())
        return TextPackControlsText::applyDisabled(output, io_.input(), working());
    return working() || output.isEmpty() || compared.outputIsInput;
}

QComboBox* TextPackScreen::makePicker(const QString& title, const QString& help) {
    return PackScreenParts::makePicker(title, help);
}

void TextPackScreen::select(QComboBox* picker, int index) {
    PackScreenParts::select(picker, index);
}

QCheckBox* TextPackScreen::makeToggle(const QString& title, const QString& help, const QString& key) {
    auto* toggle = new QCheckBox(textPackButtonTitle(title));
    toggle->setToolTip(help.isEmpty() ? title : help);
    toggle->setFont(Type::font(Type::Style::subheadline));
    // clicked fires only for the user's action, not for setChecked(), so refresh() can set the box
    // from the store without writing the value back.
    connect(toggle, &QCheckBox::clicked, this, [this, key](bool on) { TextPackOptions::write(defaults_, key, on); });
    return toggle;
}

}  // namespace tinkerdesk

#include "moc_TextPackScreen.cpp"
