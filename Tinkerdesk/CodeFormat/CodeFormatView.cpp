/*
 * Builds the frame shared by the formatter screens. A derived screen first fills the toolbar
 * through the add functions, whose call order is the order in which controls are handed to it,
 * then calls addPanes to put the toolbar, the split panes and the status line into the screen. The
 * tabs, working label, split, input pane and status line are null until the call that adds them.
 * User actions leave through the callbacks given here, and select brings a picker back in line
 * with the state.
 */
#include "Tinkerdesk/CodeFormat/CodeFormatView.h"

#include <QComboBox>

#include <utility>
#include <vector>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"

namespace tinkerdesk {

// The toolbar is constructed with screen_ as its parent, so screen_ must stay declared before
// toolbar_ in the class: members are initialised in declaration order.
CodeFormatView::CodeFormatView(QWidget* parent)
    // The toolbar and what it holds are made in the screen, where they go
    // (the toolbar first, with the panes): a part made apart and placed
    // afterwards has its palette and font resolved again, and every widget
    // under it told so.
    : QWidget(parent), screen_(PackScreenParts::makeScreen(this)), toolbar_(new ToolBarRow(screen_)) {}

CodeFormatView::~CodeFormatView() = default;

void CodeFormatView::addModeTabs(const QString& first, std::function<bool()> minify,
                                 std::function<void(bool)> setMinify) {
    // The paired bool is the value of the minify switch, so the first tab stands for false and
    // "Minify" for true.
    std::vector<std::pair<bool, QString>> tabs = {{false, first}, {true, CodeFormatText::minifyTab}};
    modeTabs_ = new ModeTabs(std::move(tabs),
                             ModeBinding<bool>{std::move(minify), [set = std::move(setMinify)](const bool& on) { set(on); }},
                             toolbar_);
    modeTabs_->setAccessibleName(CodeFormatText::modeLabel);
    toolbar_->addLeading(modeTabs_);
}

QComboBox* CodeFormatView::addPicker(const QString& title) {
    QComboBox* picker = PackScreenParts::makePicker(title, title, toolbar_);
    toolbar_->addLeading(picker);
    return picker;
}

// Items are appended, so an item's index is its position in the order added. The addPicker
// template relies on this to turn the chosen index back into a value of its array.
void CodeFormatView::addChoice(QComboBox* picker, const QString& label) { picker->addItem(label); }

void CodeFormatView::connectPicker(QComboBox* picker, std::function<void(int)> chosen) {
    // QComboBox emits activated only for a user's choice, not when code sets the index, so
    // updating a picker from the state does not write back to it. It also fires when the same item
    // is chosen again; the states' setters ignore such repeats. With this as context, the
    // connection ends with the view.
    connect(picker, &QComboBox::activated, this, [chosen = std::move(chosen)](int index) { chosen(index); });
}

void CodeFormatView::addLeading(QWidget* control) { toolbar_->addLeading(control); }

void CodeFormatView::addWorkingLabel() {
    workingLabel_ = new WorkingLabel(toolbar_);
    toolbar_->addTrailing(workingLabel_);
}

void CodeFormatView::addTrailing(QWidget* control) { toolbar_->addTrailing(control); }

// Call this once the panes exist. It records the input pane but leaves outputPane_ alone, since
// output may be a wrapper with no pane in it yet; the derived screen has to set that pointer
// itself.
void CodeFormatView::addPanes(InputPane* input, QWidget* output) {
    screen_->addContent(toolbar_);
    inputPane_ = input;
    split_ = IOSplit::make(input, output, screen_);
    screen_->addContent(split_, 1);
    statusLine_ = new StatusLine(screen_);
    screen_->addContent(statusLine_);
}

// Only creates the pane; inputPane() does not return it until it has been passed to addPanes.
InputPane* CodeFormatView::makeInputPane(const QString& title, const QString& label, TextBinding text,
                                         SyntaxLanguage language, Tool tool) {
    return PackScreenParts::makeInputPane(title, std::move(text), label, language, tool);
}

OutputPane* CodeFormatView::makeOutputPane(const QString& title, const QString& label, SyntaxLanguage language,
                                           Tool tool) {
    return PackScreenParts::makeOutputPane(title, label, language, tool);
}

void CodeFormatView::select(QComboBox* picker, int index) { PackScreenParts::select(picker, index); }

}  // namespace tinkerdesk

#include "moc_CodeFormatView.cpp"
