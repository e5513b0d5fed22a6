/*
 * Builds a two-pane split in two steps, the split first and then its panes, input first and output
 * last, so that make() and callers using the steps themselves get the same result.
 */
#include "Tinkerdesk/Chrome/IOSplit.h"

namespace tinkerdesk::IOSplit {

AdaptiveSplit* make(QWidget* input, QWidget* output, QWidget* parent) {
    AdaptiveSplit* split = makeSplit(parent);
    addPanes(split, input, output);
    return split;
}

AdaptiveSplit* makeSplit(QWidget* parent) { return new AdaptiveSplit(sideBySideWidth, parent); }

void addPanes(AdaptiveSplit* split, QWidget* input, QWidget* output) {
    split->addPane(input, AdaptivePanePosition::first, paneMinimumWidth, paneMinimumHeight);
    split->addPane(output, AdaptivePanePosition::last, paneMinimumWidth, paneMinimumHeight);
}

}  // namespace tinkerdesk::IOSplit
