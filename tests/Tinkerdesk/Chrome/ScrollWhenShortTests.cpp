// A stacked split in a scroll keeps its panes' least heights: from the state
// it is first laid out in (a split that starts stacked reports no change),
// following a change of the panes' least heights (an editor that arrives
// after the first frame), and asking for nothing side by side.

#include <gtest/gtest.h>

#include <QWidget>

#include <string>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ScrollWhenShort.h"

namespace tinkerdesk {
namespace {

TEST(KeepLeastHeightWhenStacked, HoldsThePanesLeastFromTheStartAndAsItChanges) {
    constexpr double sideBySide = 500;
    const struct {
        int width;
        bool asked;  // the least given as a function of the panes, else fixed
        int first, later;
    } cases[] = {
        {300, false, 100, 100},
        {300, true, 100, 140},
        {800, true, 0, 0},
    };
    for (const auto& c : cases) {
        QWidget host;
        host.resize(c.width, 400);
        // Made inside a narrow parent: stacked before it is ever laid out.
        auto* split = new AdaptiveSplit(sideBySide, &host);
        auto* first = new QWidget;
        auto* last = new QWidget;
        for (QWidget* pane : {first, last}) pane->setMinimumHeight(50);
        split->addPane(first, AdaptivePanePosition::first, 0, 0);
        split->addPane(last, AdaptivePanePosition::last, 0, 0);
        if (c.asked)
            keepLeastHeightWhenStacked(split, [first, last] { return first->minimumHeight() + last->minimumHeight(); });
        else
            keepLeastHeightWhenStacked(split, 100);
        split->setGeometry(0, 0, c.width, 400);
        host.show();
        ASSERT_TRUE(waitUntilShown(&host));
        deliverPostedEvents();
        const std::string where = std::to_string(c.width) + (c.asked ? " asked" : " fixed");
        EXPECT_EQ(split->minimumHeight(), c.first) << where;
        first->setMinimumHeight(90);
        deliverPostedEvents();
        EXPECT_EQ(split->minimumHeight(), c.later) << where;
    }
}

}  // namespace
}  // namespace tinkerdesk
