#pragma once
// The input beside its output, for tools with one input: an adaptive split
// that lays the two panes side by side from 500 pixels on and stacks them
// below that, each pane at least 240 wide and 120 high.

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"

namespace tinkerdesk {

namespace IOSplit {

inline constexpr double sideBySideWidth = 500;
inline constexpr double paneMinimumWidth = 240;
inline constexpr double paneMinimumHeight = 120;

// The split of the two views, in this order; it takes them as its panes.
AdaptiveSplit* make(QWidget* input, QWidget* output, QWidget* parent = nullptr);

// The same in two steps, for views made with the split as their parent: a
// view made apart and placed afterwards has its palette and font resolved
// again, and every widget under it told so.
AdaptiveSplit* makeSplit(QWidget* parent);
void addPanes(AdaptiveSplit* split, QWidget* input, QWidget* output);

}  // namespace IOSplit

}  // namespace tinkerdesk
