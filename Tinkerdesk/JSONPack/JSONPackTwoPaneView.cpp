/*
 * Builds the frame shared by the two-pane screens and passes updates on to its widgets. The
 * constructor makes just the screen and an empty toolbar; a derived screen then fills the toolbar
 * and calls addPanes(), which stacks toolbar, panes and status line in that order. The pane
 * setters and connectInputRefresh() use pointers that stay null until addPanes() has run, so they
 * must come after it.
 */
#include "Tinkerdesk/JSONPack/JSONPackTwoPaneView.h"

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {

// The toolbar is made without a parent and joins the screen only in addPanes().
JSONPackTwoPaneView::JSONPackTwoPaneView(PackToolState& io, QWidget* parent)
    : QWidget(parent), io_(io), screen_(PackScreenParts::makeScreen(this)), toolbar_(new ToolBarRow) {}

JSONPackTwoPaneView::~JSONPackTwoPaneView() = default;

void JSONPackTwoPaneView::addWorkingLabel() {
    workingLabel_ = new WorkingLabel;
    toolbar_->addTrailing(workingLabel_);
}

PackOptionsMenu* JSONPackTwoPaneView::addOptionsMenu(const QString& help) {
    options_ = new PackOptionsMenu(help);
    toolbar_->addTrailing(options_);
    return options_;
}

void JSONPackTwoPaneView::addPanes(const Pane& input, const Pane& output, Tool tool) {
    screen_->addContent(toolbar_);

    inputPane_ = PackScreenParts::makeInputPane(input.title, PackScreenParts::mainText(io_), input.accessibleLabel,
                                                input.language, tool);
    outputPane_ = PackScreenParts::makeOutputPane(output.title, output.accessibleLabel, output.language, tool);
    split_ = IOSplit::make(inputPane_, outputPane_);
    screen_->addContent(split_, 1);

    statusLine_ = new StatusLine;
    screen_->addContent(statusLine_);
}

// The pane is the receiver, so Qt drops the connection when the pane is destroyed.
void JSONPackTwoPaneView::connectInputRefresh() {
    connect(&io_, &PackToolState::changed, inputPane_, &InputPane::refresh);
}

// The label and the menu are null unless addWorkingLabel() and addOptionsMenu() were called
// before.
void JSONPackTwoPaneView::showToolbarState(bool working, int changed) {
    PackScreenParts::showToolbarState(workingLabel_, working, options_, changed);
}

void JSONPackTwoPaneView::setInputError(std::optional<SourceError> error) { inputPane_->setError(std::move(error)); }

void JSONPackTwoPaneView::setOutputText(const QString& text) { outputPane_->setText(text); }

void JSONPackTwoPaneView::setOutputText(const QString& text, std::size_t utf8Bytes) {
    outputPane_->setText(text, utf8Bytes);
}

}  // namespace tinkerdesk
