#include "Tinkerdesk/Chrome/FirstFitStack.h"

#include <gtest/gtest.h>

#include <vector>

#include "../../EventLoopWaits.h"

namespace tinkerdesk {
namespace {

// An arrangement whose ideal width and height are given.
class Sized final : public QWidget {
public:
    Sized(int width, int height) : hint_(width, height) {}
    QSize sizeHint() const override { return hint_; }
    QSize minimumSizeHint() const override { return {hint_.width() / 2, hint_.height()}; }

private:
    QSize hint_;
};

TEST(FirstFitStack, ShowsTheFirstArrangementThatFitsAndTheLastWhenNoneDoes) {
    FirstFitStack stack;
    std::vector<int> switches;
    stack.setOnSwitch([&](int index) { switches.push_back(index); });
    auto* wide = new Sized(600, 40);
    auto* middle = new Sized(400, 80);
    auto* narrow = new Sized(250, 160);
    stack.addArrangement(wide);
    stack.addArrangement(middle);
    stack.addArrangement(narrow);

    struct Case {
        int width;
        int index;
    };
    const std::vector<Case> cases = {{800, 0}, {600, 0}, {599, 1}, {400, 1}, {399, 2}, {250, 2}, {100, 2}};
    for (const Case& c : cases) EXPECT_EQ(stack.indexForWidth(c.width), c.index) << c.width;
    EXPECT_EQ(stack.heightForWidth(500), 80);
    EXPECT_EQ(stack.heightForWidth(700), 40);

    stack.resize(500, 80);
    stack.show();
    ASSERT_TRUE(waitUntilShown(&stack));
    EXPECT_EQ(stack.currentIndex(), 1);
    EXPECT_TRUE(middle->isVisible());
    EXPECT_FALSE(wide->isVisible());
    EXPECT_EQ(middle->geometry(), stack.rect());

    stack.resize(300, 160);
    EXPECT_EQ(stack.currentIndex(), 2);
    EXPECT_TRUE(narrow->isVisible());
    EXPECT_FALSE(middle->isVisible());
    // The arrangements are kept, not rebuilt.
    EXPECT_EQ(stack.arrangementAt(1), middle);
    EXPECT_EQ(switches.back(), 2);
    // The narrowest arrangement's minimum is the stack's.
    EXPECT_EQ(stack.minimumSizeHint().width(), 125);
}

}  // namespace
}  // namespace tinkerdesk
