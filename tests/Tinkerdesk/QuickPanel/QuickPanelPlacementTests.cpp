#include <gtest/gtest.h>

#include "Tinkerdesk/QuickPanel/QuickPanelController.h"

namespace tinkerdesk {
namespace {

TEST(QuickPanelPlacement, CentresAThirdDownTheAvailableArea) {
    struct Case {
        const char* what;
        QRect available;
        QSize panel;
        QPoint expected;
    };
    const Case cases[] = {
        // 1440 × 900 with a 25-point top bar: the centre at 25 + 875 / 3.
        {"primary with a top bar", {0, 25, 1440, 875}, {676, 300}, {382, 167}},
        // A secondary display to the right, lower down.
        {"secondary to the right", {1440, 200, 1920, 1080}, {676, 300}, {2062, 410}},
        // A display to the left has negative coordinates.
        {"secondary to the left", {-1280, 0, 1280, 1024}, {600, 200}, {-940, 241}},
        // Halves round away from zero: 1001 / 2 − 600 / 2 = 200.5.
        {"halves", {0, 0, 1001, 900}, {600, 301}, {201, 150}},
        // So short that the centre rule would put the bottom past the area
        // (the panel is over 4/3 of its height): the bottom sits on the
        // area's bottom, the top above the area.
        {"short display", {0, 0, 1024, 360}, {620, 500}, {202, -140}},
        {"short display lower down", {0, 100, 800, 200}, {620, 300}, {90, 0}},
        // Wider than the area: x is not clamped.
        {"wider than the area", {0, 0, 400, 900}, {620, 300}, {-110, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QuickPanelPlacement::topLeft(c.available, c.panel), c.expected);
    }
}

}  // namespace
}  // namespace tinkerdesk
