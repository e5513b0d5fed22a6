// Mode tabs over a state's value (order, verbatim titles, size, clicks,
// keys, outside changes) and the data-flow arrow's geometry and its rules
// for dots and chevron; light and dark snapshots of both.

#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "VantrellUI/SoftSegmentedControl.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// The values are in the order in which directions() lists them, so encode, decode and inspect are
// segments 0, 1 and 2 there.
enum class Direction { encode, decode, inspect };

// The smallest state with a mode: a value and changed().
class CodecState final : public QObject {
    Q_OBJECT

public:
    Direction mode() const { return mode_; }
    // Emits changed() even when the value stays the same, so a listener that answered by setting
    // the mode again would go round without end.
    void setMode(Direction mode) {
        mode_ = mode;
        emit changed();
    }

signals:
    void changed();

private:
    // Starts on the second option, not the first, so tabs that ignored the bound value and
    // selected segment 0 would be noticed.
    Direction mode_ = Direction::decode;
};

std::vector<std::pair<Direction, QString>> directions() {
    return {{Direction::encode, QStringLiteral("Encode")},
            {Direction::decode, QStringLiteral("Decode")},
            {Direction::inspect, QStringLiteral("Inspect")}};
}

// Both functions hold the state by reference, so it must outlive the tabs. The tests declare the
// state first, which destroys it last.
ModeBinding<Direction> bind(CodecState& state) {
    return {[&state] { return state.mode(); }, [&state](const Direction& mode) { state.setMode(mode); }};
}

TEST(ModeTabs, ShowsTheOptionsInOrderVerbatimWithTheBoundValueSelected) {
    CodecState state;
    ModeTabs tabs({{Direction::encode, QStringLiteral("encode")}, {Direction::decode, QStringLiteral("Décoder…")}},
                  bind(state));
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.title(0), QStringLiteral("encode"));
    EXPECT_EQ(tabs.title(1), QStringLiteral("Décoder…"));
    EXPECT_EQ(tabs.selectedIndex(), 1);
    EXPECT_TRUE(tabs.control()->segment(1)->isChecked());
    EXPECT_EQ(tabs.control()->accessibleName(), QStringLiteral("Mode"));
    // It takes the width its titles need, never the row's.
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    layout->addWidget(&tabs);
    row.resize(900, 60);
    row.show();
    // In a row 900 wide the tabs still have exactly their hinted size.
    EXPECT_EQ(tabs.size(), tabs.sizeHint());
    EXPECT_LT(tabs.width(), 400);
    layout->removeWidget(&tabs);
    // The layout made the row the parent of the tabs, which live on the stack. The row is declared
    // later and destroyed first, and would delete them as its child, so they are taken back here.
    tabs.setParent(nullptr);
}

TEST(ModeTabs, ClickingAndArrowKeysWriteThroughTheBinding) {
    CodecState state;
    ModeTabs tabs(directions(), bind(state));
    // Closes the loop: a choice goes through the binding into the state, whose changed() then
    // calls refresh(). The tabs therefore receive refresh() while a click is still being handled.
    QObject::connect(&state, &CodecState::changed, &tabs, &ModeTabs::refresh);
    QSignalSpy chosen(&tabs, &ModeTabs::chosen);
    tabs.show();

    tabs.control()->segment(0)->click();
    EXPECT_EQ(state.mode(), Direction::encode);
    EXPECT_EQ(tabs.selectedIndex(), 0);
    ASSERT_EQ(chosen.count(), 1);

    QAbstractButton* first = tabs.control()->segment(0);
    // The key goes straight to the named segment, so the test does not depend on which widget has
    // the focus.
    QTest::keyClick(first, Qt::Key_Right);
    EXPECT_EQ(state.mode(), Direction::decode);
    QTest::keyClick(tabs.control()->segment(1), Qt::Key_Right);
    EXPECT_EQ(state.mode(), Direction::inspect);
    // Past the last segment nothing changes.
    QTest::keyClick(tabs.control()->segment(2), Qt::Key_Right);
    EXPECT_EQ(state.mode(), Direction::inspect);
    QTest::keyClick(tabs.control()->segment(2), Qt::Key_Left);
    EXPECT_EQ(state.mode(), Direction::decode);
    // One click, two moves to the right and one to the left make 4; the key pressed past the last
    // segment counts for nothing.
    EXPECT_EQ(chosen.count(), 4);
}

TEST(ModeTabs, FollowsAValueChangedElsewhere) {
    CodecState state;
    ModeTabs tabs(directions(), bind(state));
    QObject::connect(&state, &CodecState::changed, &tabs, &ModeTabs::refresh);
    QSignalSpy chosen(&tabs, &ModeTabs::chosen);
    // Set on the state directly, so the tabs can learn of it only through changed() and refresh().
    state.setMode(Direction::inspect);
    EXPECT_TRUE(tabs.control()->segment(2)->isChecked());
    EXPECT_FALSE(tabs.control()->segment(1)->isChecked());
    // Showing the state's value is not a choice of the user's.
    EXPECT_EQ(chosen.count(), 0);
}

// The reduce motion setting lives in defaults shared by the whole process. Removing it in TearDown
// keeps it from reaching later tests, even when a test stops before its own removal.
class DataFlowArrowTest : public ::testing::Test {
protected:
    void TearDown() override {
        vantrell::VantrellDefaults::standard().remove(vantrell::VantrellAccessibility::reduceMotionKey);
    }
};

// Dot i lies at the fractional part of phase + i / 3, times the length, and in the middle of the
// other axis. For a length of 22 at phase 0.8, the second dot is at 0.8 + 0.333 = 1.133, which
// wraps to 0.133 and gives about 2.9.
TEST_F(DataFlowArrowTest, DotsAreAThirdApartAlongTheLineAndWrap) {
    struct Case {
        QSizeF size;
        bool vertical;
        double phase;
        std::array<QPointF, 3> centres;
    };
    const Case cases[] = {
        {{200, 18}, false, 0.5, {QPointF(100, 9), QPointF(200.0 * (1 / 3.0 + 0.5), 9), QPointF(200.0 / 6, 9)}},
        {{200, 18}, false, 0.0, {QPointF(0, 9), QPointF(200.0 / 3, 9), QPointF(400.0 / 3, 9)}},
        {{22, 22}, true, 0.25, {QPointF(11, 5.5), QPointF(11, 22 * 7 / 12.0), QPointF(11, 22 * 11 / 12.0)}},
        {{22, 22}, true, 0.8, {QPointF(11, 22 * 0.8), QPointF(11, 22 * (0.8 + 1 / 3.0 - 1)), QPointF(11, 22 * (0.8 + 2 / 3.0 - 1))}},
    };
    for (const Case& c : cases) {
        const auto centres = DataFlow::dotCentres(c.size, c.vertical, c.phase);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(centres[i].x(), c.centres[i].x(), 1e-9) << i;
            EXPECT_NEAR(centres[i].y(), c.centres[i].y(), 1e-9) << i;
        }
    }
    // The example of a 200 wide arrow at phase 0.5: 100, 166.7 and 33.3.
    const auto half = DataFlow::dotCentres({200, 18}, false, 0.5);
    EXPECT_NEAR(half[1].x(), 166.7, 0.05);
    EXPECT_NEAR(half[2].x(), 33.3, 0.05);
    // One cycle every 0.9 s, the same for every arrow.
    EXPECT_DOUBLE_EQ(DataFlow::phase(0), 0);
    EXPECT_DOUBLE_EQ(DataFlow::phase(450), 0.5);
    // The time is in milliseconds and whole cycles drop out: 900 * 1000 is a thousand of them, and
    // the remaining 225 / 900 is 0.25.
    EXPECT_DOUBLE_EQ(DataFlow::phase(900 * 1000 + 225), 0.25);
}

TEST_F(DataFlowArrowTest, SizesItselfByDirectionAndAnimatesOnlyWhenActiveVisibleAndMotionAllowed) {
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* across = new DataFlowArrow(false, false);
    // The first argument makes the arrow vertical and the second makes it active, so the two
    // arrows start out opposite in both.
    auto* down = new DataFlowArrow(true, true);
    column->addWidget(across);
    column->addWidget(down, 0, Qt::AlignHCenter);
    host.resize(300, 100);
    host.show();
    EXPECT_EQ(across->height(), DataFlow::horizontalHeight);
    // The horizontal arrow stretches with its column, here 300 wide less the layout's margins,
    // while the vertical one keeps its 22 x 22.
    EXPECT_GT(across->width(), 250);
    EXPECT_EQ(down->size(), QSize(22, 22));
    EXPECT_EQ(across->chevronSymbol(), QStringLiteral("chevron.right"));
    EXPECT_EQ(down->chevronSymbol(), QStringLiteral("chevron.down"));

    EXPECT_FALSE(across->isAnimating());
    EXPECT_NE(across->chevronColor(), ChromeStyle::accent());
    EXPECT_TRUE(down->isAnimating());
    EXPECT_EQ(down->chevronColor(), ChromeStyle::accent());

    // Reduce motion stops the dots but keeps the active chevron.
    vantrell::VantrellDefaults::standard().setValue(vantrell::VantrellAccessibility::reduceMotionKey, true);
    // Asked directly after the setting is stored, with no turn of the event loop between, so the
    // arrow must answer by the new value at once.
    EXPECT_FALSE(down->isAnimating());
    EXPECT_EQ(down->chevronColor(), ChromeStyle::accent());
    vantrell::VantrellDefaults::standard().remove(vantrell::VantrellAccessibility::reduceMotionKey);
    EXPECT_TRUE(down->isAnimating());

    down->setActive(false);
    EXPECT_FALSE(down->isAnimating());
    across->setActive(true);
    EXPECT_TRUE(across->isAnimating());
    // The arrow is still active, but hiding its window makes it invisible too, and that alone must
    // stop the animation.
    host.hide();
    EXPECT_FALSE(across->isAnimating());
    // The arrow is decoration: assistive technologies skip it, and clicks pass through to whatever
    // lies beneath.
    EXPECT_TRUE(isHiddenFromAccessibility(across));
    EXPECT_TRUE(across->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(ModeTabs, SnapshotsWithAnArrowInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    CodecState state;
    QWidget view;
    auto* column = new QVBoxLayout(&view);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    // No refresh connection is needed here, as the state keeps its first value, decode,
    // throughout. The view owns the tabs and is destroyed before the state they read.
    column->addWidget(new ModeTabs(directions(), bind(state)), 0, Qt::AlignLeft);
    column->addWidget(new DataFlowArrow(false, false));
    auto* row = new QHBoxLayout;
    row->addWidget(new DataFlowArrow(true, true));
    row->addWidget(new DataFlowArrow(false, true));
    row->addStretch(1);
    column->addLayout(row);
    const QSize size(420, 130);
    // A fixed size keeps the layout from growing or shrinking the view, so both pictures should
    // measure exactly 420 x 130.
    view.setFixedSize(size);
    const QString name = QStringLiteral("chrome-mode-tabs");
    tinkerdesk::testing::renderBothChecked(&view, size, name, folder);
    // Each picture is read back from the folder under the name plus its suffix. A file that is
    // missing or unreadable loads as a null image of size 0 x 0, so the size check catches that as
    // well.
    for (const char* scheme : {"-light.png", "-dark.png"})
        EXPECT_EQ(QImage(folder + QLatin1Char('/') + name + QLatin1String(scheme)).size(), size) << scheme;
}

}  // namespace
}  // namespace tinkerdesk

#include "ModeTabsTests.moc"
