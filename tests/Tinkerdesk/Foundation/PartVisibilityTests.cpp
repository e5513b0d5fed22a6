#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Foundation/PartVisibility.h"

namespace tinkerdesk {
namespace {

// A window with one part holding a label in a layout: whether the part's
// layout has placed the label tells whether the part was laid out.
struct Window {
    QWidget window;
    QWidget* part = new QWidget(&window);
    QLabel* label = new QLabel(QStringLiteral("label"));
    Window() {
        window.resize(300, 200);
        (new QVBoxLayout(&window))->addWidget(part);
        (new QVBoxLayout(part))->addWidget(label);
    }
    bool laidOut() const { return label->testAttribute(Qt::WA_Resized) || label->testAttribute(Qt::WA_Moved); }
};

TEST(PartVisibility, APartShownBeforeItsWindowIsLaidOutOnlyWithTheWindow) {
    struct Case {
        const char* name;
        bool hiddenFirst;  // hidden by hand before it is shown
        bool windowShownFirst;
        bool laidOutAtOnce;  // before the window shows
    };
    const Case cases[] = {
        {"fresh part, window not shown", false, false, false},
        {"part hidden by hand, window not shown", true, false, true},
        {"fresh part, window shown", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        if (c.hiddenFirst) w.part->hide();
        if (c.windowShownFirst) {
            w.window.show();
            ASSERT_TRUE(waitUntilShown(&w.window));
            w.part->hide();
        }
        PartVisibility::setShown(w.part, true);
        if (c.windowShownFirst)
            EXPECT_TRUE(w.part->isVisible());
        else
            EXPECT_EQ(w.laidOut(), c.laidOutAtOnce);
        w.window.show();
        ASSERT_TRUE(waitUntilShown(&w.window));
        EXPECT_TRUE(w.part->isVisible());
        EXPECT_TRUE(w.label->isVisible());
        EXPECT_TRUE(w.laidOut());
    }
}

TEST(PartVisibility, APartHiddenStaysHiddenWhenItsWindowShows) {
    for (const bool fresh : {true, false}) {
        Window w;
        if (!fresh) PartVisibility::setShown(w.part, true);
        PartVisibility::setShown(w.part, false);
        w.window.show();
        ASSERT_TRUE(waitUntilShown(&w.window));
        EXPECT_FALSE(w.part->isVisible()) << fresh;
        EXPECT_TRUE(w.part->isHidden()) << fresh;
    }
}

}  // namespace
}  // namespace tinkerdesk
