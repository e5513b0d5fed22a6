#pragma once
// Panes stacked in one column whose least heights add up to more than a
// small window leaves: the body fills the room while that is enough (no
// bar, as if there were no scroll) and, below its least height, scrolls as
// a whole instead of drawing its panes over each other.

#include <functional>

class QScrollArea;
class QWidget;

namespace tinkerdesk {

class AdaptiveSplit;

// The scroll, owning body.
QScrollArea* scrollWhenShort(QWidget* body);

// A split in such a scroll: stacked, it keeps `least` (its panes' least
// heights together) and the scroll takes up what the room lacks; side by
// side it asks for nothing more.
void keepLeastHeightWhenStacked(AdaptiveSplit* split, int least);
// The same for panes whose least heights change after they are built: asked
// again as they change.
void keepLeastHeightWhenStacked(AdaptiveSplit* split, std::function<int()> least);

}  // namespace tinkerdesk
