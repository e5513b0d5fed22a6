#include "Tinkerdesk/Chrome/IOSplit.h"

namespace tinkerdesk::IOSplit {

AdaptiveSplit* make(QWidget* input, QWidget* output, QWidget* parent) {
    auto* split = new AdaptiveSplit(sideBySideWidth, parent);
    split->addPane(input, AdaptivePanePosition::first, paneMinimumWidth, paneMinimumHeight);
    split->addPane(output, AdaptivePanePosition::last, paneMinimumWidth, paneMinimumHeight);
    return split;
}

}  // namespace tinkerdesk::IOSplit
