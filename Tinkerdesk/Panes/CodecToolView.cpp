/*
 * Updates a codec screen's shared controls from its state, and needs parts_ filled by start()
 * first.
 */
#include "Tinkerdesk/Panes/CodecToolView.h"

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"

namespace tinkerdesk {

CodecToolView::CodecToolView(QWidget* parent) : QWidget(parent) {}

CodecToolView::~CodecToolView() = default;

void CodecToolView::refresh() {
    parts_.modeTabs->refresh();
    parts_.workingLabel->setVisible(isWorking());
    if (parts_.swap) parts_.swap->setEnabled(canSwap());
    // Runs before the input pane's refresh, so an editor update there already carries any title
    // set here.
    showState();
    parts_.input->refresh();
}

}  // namespace tinkerdesk

#include "moc_CodecToolView.cpp"
