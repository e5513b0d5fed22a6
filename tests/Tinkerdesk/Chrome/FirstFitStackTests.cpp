/*
 * Checks a stack that holds several arrangements of the same content and shows the first, in the
 * order added, whose ideal width fits the width it has. The widgets used here report ideal widths
 * fixed by the test, so the widths at which the stack switches do not depend on fonts. One test
 * adds finished widgets; the others add builder functions and count their runs, to pin down which
 * questions and sizes cause an arrangement to be built. Wider arrangements must be added before
 * narrower ones, since a narrow one placed first would fit everywhere and hide the rest.
 */
#include "Tinkerdesk/Chrome/FirstFitStack.h"

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QLabel>

#include <array>
#include <vector>

#include "../../EventLoopWaits.h"

namespace tinkerdesk {
namespace {

// An arrangement whose ideal width and height are given.
class Sized final : public QWidget {
public:
    Sized(int width, int height) : hint_(width, height) {}
    QSize sizeHint() const override { return hint_; }
    // Half the ideal width, so that the minimum and the ideal cannot be mistaken for each other:
    // the 250 wide arrangement gives the 125 expected of the stack below.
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
    // Each switch is tried on both sides. An exact fit counts, so 600 still gives index 0 while
    // 599 gives 1, and 399 falls to 2. At 100 not even the 250 wide one fits, and the last is used
    // all the same.
    const std::vector<Case> cases = {{800, 0}, {600, 0}, {599, 1}, {400, 1}, {399, 2}, {250, 2}, {100, 2}};
    for (const Case& c : cases) EXPECT_EQ(stack.indexForWidth(c.width), c.index) << c.width;
    // The height is that of the arrangement the asked width would choose, whatever is shown now:
    // 500 lies between 400 and 600, so the middle one answers with 80.
    EXPECT_EQ(stack.heightForWidth(500), 80);
    EXPECT_EQ(stack.heightForWidth(700), 40);

    stack.resize(500, 80);
    stack.show();
    ASSERT_TRUE(waitUntilShown(&stack));
    EXPECT_EQ(stack.currentIndex(), 1);
    EXPECT_TRUE(middle->isVisible());
    EXPECT_FALSE(wide->isVisible());
    EXPECT_EQ(middle->geometry(), stack.rect());

    // The stack is visible by now, so the resize takes effect at once and the switch is checked
    // without another wait.
    stack.resize(300, 160);
    EXPECT_EQ(stack.currentIndex(), 2);
    EXPECT_TRUE(narrow->isVisible());
    EXPECT_FALSE(middle->isVisible());
    // The arrangements are kept, not rebuilt.
    EXPECT_EQ(stack.arrangementAt(1), middle);
    // Only the latest call is checked; how many came before it is left open.
    EXPECT_EQ(switches.back(), 2);
    // The narrowest arrangement's minimum is the stack's.
    EXPECT_EQ(stack.minimumSizeHint().width(), 125);
}

// The same three cards, in the arrangement given: each lays out labels of its
// own, as a screen's arrangements hold rows of their own.
class Cards final : public QWidget {
public:
    Cards(QBoxLayout::Direction direction, int idealWidth) : idealWidth_(idealWidth) {
        auto* layout = new QBoxLayout(direction, this);
        // The layout is installed on this widget, so addWidget makes the labels its children. That
        // gives them an owner and lets texts() find them.
        for (const char* text : {"one", "two", "three"}) layout->addWidget(new QLabel(QString::fromLatin1(text)));
    }
    // The width is the given one, but the height comes from the layout, so a row and a column of
    // the same cards differ in height.
    QSize sizeHint() const override { return {idealWidth_, QWidget::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {idealWidth_ / 2, QWidget::minimumSizeHint().height()}; }

    QStringList texts() const {
        QStringList texts;
        for (const QLabel* label : findChildren<QLabel*>()) texts << label->text();
        return texts;
    }

private:
    int idealWidth_;
};

TEST(FirstFitStack, BuildsAnArrangementOnlyWhenAWidthFirstAsksForIt) {
    FirstFitStack stack;
    std::array<int, 3> builds{};
    const std::array<std::pair<QBoxLayout::Direction, int>, 3> shapes = {
        {{QBoxLayout::LeftToRight, 600}, {QBoxLayout::LeftToRight, 400}, {QBoxLayout::TopToBottom, 250}}};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const auto [direction, width] = shapes[i];
        // The counter is captured by reference, so the test sees each run. The index, direction
        // and width are captured by value, because the builder runs after this turn of the loop
        // has ended.
        FirstFitStack::Builder build = [&builds, i, direction, width] {
            ++builds[i];
            return new Cards(direction, width);
        };
        // The narrowest one's minimum is told without building it.
        if (i + 1 == shapes.size())
            stack.addArrangement(std::move(build), [width] { return width / 2; });
        else
            stack.addArrangement(std::move(build));
    }
    // Nothing is built before the stack is measured or shown.
    EXPECT_EQ(builds, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(stack.currentIndex(), 0);

    stack.resize(800, 120);
    stack.show();
    ASSERT_TRUE(waitUntilShown(&stack));
    EXPECT_EQ(stack.currentIndex(), 0);
    // 125 is the 250 / 2 told by the function added with the last builder. The counts that follow
    // show that asking for it built neither of the narrower two.
    EXPECT_EQ(stack.minimumSizeHint().width(), 125);
    EXPECT_EQ(builds, (std::array<int, 3>{1, 0, 0}));

    // Each width builds what it shows, once, with the same cards; going back
    // shows the arrangement already built.
    struct Step {
        int width;
        int index;
        std::array<int, 3> builds;
    };
    // 500 is below 600, so the second is built; 300 is below 400, so the third is. 700 and 450
    // return to arrangements that exist, and the counts stay at 1 each.
    const std::vector<Step> steps = {
        {500, 1, {1, 1, 0}}, {300, 2, {1, 1, 1}}, {700, 0, {1, 1, 1}}, {450, 1, {1, 1, 1}}};
    for (const Step& step : steps) {
        stack.resize(step.width, 120);
        EXPECT_EQ(stack.currentIndex(), step.index) << step.width;
        EXPECT_EQ(builds, step.builds) << step.width;
        // The cast holds because every builder in this test returns Cards.
        auto* shown = static_cast<Cards*>(stack.currentArrangement());
        EXPECT_TRUE(shown->isVisible()) << step.width;
        EXPECT_EQ(shown->geometry(), stack.rect()) << step.width;
        EXPECT_EQ(shown->texts(), (QStringList{"one", "two", "three"})) << step.width;
        // Asking isBuilt first limits the check to arrangements that exist: at 500 the third is
        // skipped, since it has not been built yet.
        for (int other = 0; other < stack.count(); ++other)
            if (other != step.index && stack.isBuilt(other)) {
                EXPECT_FALSE(stack.arrangementAt(other)->isVisible()) << step.width << " " << other;
            }
    }
}

TEST(FirstFitStack, ANewWidgetsDefaultWidthBuildsNothingNarrow) {
    // A child widget starts 100 wide: narrower than every arrangement, but
    // not a width any layout asked for.
    QWidget parent;
    auto* stack = new FirstFitStack(&parent);
    std::array<int, 2> builds{};
    stack->addArrangement([&builds] {
        ++builds[0];
        return new Cards(QBoxLayout::LeftToRight, 300);
    });
    stack->addArrangement(
        [&builds] {
            ++builds[1];
            return new Cards(QBoxLayout::TopToBottom, 150);
        },
        [] { return 75; });
    // The ideal size is the first arrangement's, so asking for it builds that one. The minimum
    // comes from the function given with the second, which is why the counts end at 1 and 0.
    EXPECT_EQ(stack->sizeHint().width(), 300);
    EXPECT_EQ(stack->minimumSizeHint().width(), 75);
    EXPECT_EQ(builds, (std::array<int, 2>{1, 0}));
    EXPECT_EQ(stack->currentIndex(), 0);
}

}  // namespace
}  // namespace tinkerdesk
