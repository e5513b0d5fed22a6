/*
 * Drives the random picker's screen the way a user does, through its buttons, its keyboard
 * shortcut and its stored mode, and checks what the widgets, the state model and the settings hold
 * afterwards. The shared fixture gives each test its own settings folder, a fixed clock and a
 * seeded generator, so times can be compared exactly and draws repeat. A draw goes from the screen
 * into the state model, and the result card, status line and history then show what that model
 * holds. Two cases near the end build the screen through the factory and the router instead, to
 * check that it attaches to state kept outside it.
 */
#include "Tinkerdesk/MiscPack/MiscRandomPickerView.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "../ScreenSnapshotSupport.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/MiscPack/MiscPackScreens.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/MiscPack/MiscPackViews.h"
#include "Tinkerdesk/MiscPack/MiscRandomHistory.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

using Mode = MiscRandomMode;

// Member order matters here. The settings path is made from dir, so dir comes first. The screen is
// handed references to defaults and states and a pointer to random, so it stands last and is
// destroyed before them.
struct Picker {
    QTemporaryDir dir;
    // An INI file in the temporary folder keeps a mode stored by one test from reaching the next,
    // and leaves the user's own settings alone.
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
    PackStates states;
    SeededGenerator random{7};
    std::unique_ptr<MiscRandomPickerView> screen;

    Picker() {
        // The clock is set before the screen exists, so a time the screen shows comes from it. It
        // is given in the system zone because the status line is expected to read 09:30:05 on a
        // machine in whatever zone.
        ui().setClock([] { return QDateTime(QDate(2026, 3, 1), QTime(9, 30, 5), QTimeZone::systemTimeZone()); });
        screen = std::make_unique<MiscRandomPickerView>(io(), ui(), defaults, &random);
    }
    PackToolState& io() { return states.state(Tool::randomPicker); }
    MiscRandomState& ui() { return miscPackModel<MiscRandomState>(Tool::randomPicker, states); }
    // Sends Ctrl+Return to the dice field, so the draw passes through the shortcut rather than
    // straight through run(). The test that uses it shows the screen first.
    void pressRun() { QTest::keyClick(screen->diceField(), Qt::Key_Return, Qt::ControlModifier); }
};

TEST(MiscRandomPickerView, AFreshScreenRollsTwoSixSidedDice) {
    Picker f;
    EXPECT_EQ(f.screen->mode(), Mode::dice);
    EXPECT_EQ(f.screen->diceField()->text(), QStringLiteral("2d6"));
    EXPECT_EQ(f.screen->actionButton()->text(), QStringLiteral("Roll"));
    EXPECT_EQ(f.screen->actionButton()->toolTip(), QStringLiteral("Roll (Ctrl+Return)"));
    EXPECT_FALSE(f.screen->showsResultCard());
    EXPECT_EQ(f.screen->emptyState()->title(), QStringLiteral("Roll dice like 2d6+3 or 4d6kh3"));
    EXPECT_TRUE(f.screen->historyHeader()->isHidden());
    EXPECT_EQ(f.screen->statusLine()->values().trailing, QString::fromUtf8("getrandom \u00B7 Ctrl+Return Roll"));
    // The ok part is an optional, so this checks that no summary is set before the first draw, not
    // that its text is empty.
    EXPECT_FALSE(f.screen->statusLine()->values().ok);

    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    f.pressRun();
    // An ASSERT, because the lines below dereference current().
    ASSERT_TRUE(f.ui().current());
    EXPECT_EQ(f.screen->resultHeader()->detail(), QStringLiteral("2d6"));
    EXPECT_TRUE(f.screen->showsResultCard());
    // Two dice give at least 1 + 1 = 2 and at most 6 + 6 = 12, which is the range the detail must
    // end with.
    EXPECT_TRUE(f.screen->detailView()->text().endsWith(QString::fromUtf8("  (range 2\u201312)")));
    EXPECT_EQ(f.screen->valueView()->text(), f.ui().current()->value);
    EXPECT_EQ(f.screen->resultCopy()->copyText(), f.ui().current()->value);
    EXPECT_EQ(f.screen->statusLine()->values().ok, QString::fromUtf8("2d6 \u00B7 09:30:05"));
    EXPECT_EQ(f.screen->historyHeader()->detail(), QStringLiteral("last 1"));
}

TEST(MiscRandomPickerView, APresetReplacesTheNotationAndRolls) {
    Picker f;
    // Index 5 is the d20 preset. No separate run follows: the click has to store the notation,
    // update the field and draw at once.
    f.screen->presetButtons()[5]->click();
    EXPECT_EQ(f.ui().dice(), QStringLiteral("1d20"));
    EXPECT_EQ(f.screen->diceField()->text(), QStringLiteral("1d20"));
    ASSERT_TRUE(f.ui().current());
    EXPECT_EQ(f.ui().current()->label, QStringLiteral("1d20"));
    EXPECT_EQ(f.screen->presetButtons()[5]->toolTip(), QStringLiteral("Roll one d20"));
}

TEST(MiscRandomPickerView, SwitchingModeShowsTheNewEmptyStateKeepsTheResultAndDropsTheError) {
    Picker f;
    f.screen->run();
    // The notation is refused, so the second run leaves an error beside the 2d6 result of the
    // first. Both are needed to see which of the two a mode change drops.
    f.ui().setDice(QStringLiteral("2d6 3"));
    f.screen->run();
    ASSERT_TRUE(f.ui().error());
    EXPECT_EQ(f.screen->statusLine()->content().kind, StatusLineContent::Kind::error);
    f.screen->setMode(Mode::coins);
    EXPECT_EQ(f.defaults.value(MiscPackKeys::randomPickerMode).toString(), QStringLiteral("Coins"));
    EXPECT_FALSE(f.ui().error());
    // The kept result came from dice, so under Coins the card gives way to the empty state, while
    // the header and the status line still name 2d6.
    EXPECT_FALSE(f.screen->showsResultCard());
    EXPECT_EQ(f.screen->emptyAction()->text(), QStringLiteral("Flip"));
    EXPECT_EQ(f.screen->resultHeader()->detail(), QStringLiteral("2d6"));
    EXPECT_EQ(f.screen->statusLine()->values().trailing, QString::fromUtf8("getrandom \u00B7 Ctrl+Return Flip"));
    EXPECT_TRUE(f.screen->statusLine()->values().ok->startsWith(QStringLiteral("2d6")));
    // The empty state's button draws.
    f.screen->emptyAction()->click();
    EXPECT_EQ(f.ui().current()->label, QStringLiteral("1 coin"));
    EXPECT_TRUE(f.screen->showsResultCard());
}

TEST(MiscRandomPickerView, ModesShowTheirOwnControls) {
    Picker f;
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    // Each row gives a mode, whether the items pane shows in it, and that pane's title. The empty
    // titles are not compared, since the pane is hidden in those modes.
    const struct {
        Mode mode;
        bool items;
        const char* paneTitle;
    } cases[] = {{Mode::dice, false, ""},
                 {Mode::coins, false, ""},
                 {Mode::numbers, false, ""},
                 {Mode::list, true, "Items"},
                 {Mode::teams, true, "Names"}};
    for (const auto& c : cases) {
        f.screen->setMode(c.mode);
        // isVisible() is true just when the whole chain of parents is shown, which is why the
        // screen is shown before the loop. The number printed on failure is the mode's enum value.
        EXPECT_TRUE(f.screen->controls(c.mode)->isVisible()) << static_cast<int>(c.mode);
        EXPECT_EQ(f.screen->itemsPane()->isVisible(), c.items) << static_cast<int>(c.mode);
        if (c.items) {
            EXPECT_EQ(f.screen->itemsPane()->title(), QString::fromUtf8(c.paneTitle));
        }
    }
    // With decimals the places stepper stands where "Unique" was.
    f.screen->setMode(Mode::numbers);
    EXPECT_TRUE(f.screen->numbersUniqueToggle()->isVisible());
    EXPECT_FALSE(f.screen->placesStepper()->isVisible());
    f.screen->decimalsToggle()->click();
    EXPECT_TRUE(f.ui().decimals());
    EXPECT_FALSE(f.screen->numbersUniqueToggle()->isVisible());
    EXPECT_TRUE(f.screen->placesStepper()->isVisible());
    EXPECT_EQ(f.screen->coinsStepper()->accessibleName(), QStringLiteral("Coins"));
    EXPECT_EQ(f.screen->countStepper()->text(), QStringLiteral("Count: 1"));
}

TEST(MiscRandomPickerView, AForeignStoredModeReadsAsDice) {
    Picker f;
    // Written to the store behind the screen's back. An unknown name has to read as dice, on the
    // tab row as well as in mode().
    f.defaults.setValue(MiscPackKeys::randomPickerMode, QStringLiteral("Sideways"));
    EXPECT_EQ(f.screen->mode(), Mode::dice);
    EXPECT_EQ(f.screen->modeTabs()->selectedIndex(), 0);
    // A known name written the same way moves the tabs with no call to setMode(): Teams is the
    // fifth mode, so index 4.
    f.defaults.setValue(MiscPackKeys::randomPickerMode, QStringLiteral("Teams"));
    EXPECT_EQ(f.screen->modeTabs()->selectedIndex(), 4);
}

TEST(MiscRandomPickerView, HistoryCapsAtTwentyAndClearKeepsTheResult) {
    Picker f;
    f.screen->setMode(Mode::coins);
    // One draw more than the history holds: 21 runs leave 20 rows, and the header counts the rows
    // kept, not the draws made.
    for (int i = 0; i < 21; ++i) f.screen->run();
    EXPECT_EQ(f.screen->historyModel()->rowCount(), 20);
    EXPECT_EQ(f.screen->historyHeader()->detail(), QStringLiteral("last 20"));
    // Row 0 is the newest draw and carries the current mark; the row below it must have lost the
    // mark when the newer draw came in.
    EXPECT_TRUE(f.screen->historyModel()->index(0).data(MiscRandomRoles::current).toBool());
    EXPECT_FALSE(f.screen->historyModel()->index(1).data(MiscRandomRoles::current).toBool());
    f.screen->clearButton()->click();
    EXPECT_TRUE(f.screen->historyHeader()->isHidden());
    EXPECT_TRUE(f.screen->historyList()->isHidden());
    EXPECT_TRUE(f.screen->showsResultCard());
    EXPECT_FALSE(f.screen->resultCopy()->copyText().isEmpty());
    EXPECT_TRUE(f.screen->statusLine()->values().ok);
}

TEST(MiscRandomPickerView, AHistoryRowShowsItsLinesJoinedAndCopiesThemWhole) {
    Picker f;
    // Four names split into two teams give two lines, hence the single line break expected in the
    // value below.
    f.io().setInput(QStringLiteral("ann\nbob\ncid\ndee"));
    f.screen->setMode(Mode::teams);
    f.screen->run();
    const QModelIndex row = f.screen->historyModel()->index(0);
    const QString value = row.data(MiscRandomRoles::value).toString();
    EXPECT_EQ(value.count(QLatin1Char('\n')), 1);
    EXPECT_EQ(row.data(Qt::DisplayRole).toString(), QString(value).replace(QLatin1Char('\n'), QString::fromUtf8(" \u00B7 ")));
    EXPECT_EQ(row.data(Qt::ToolTipRole).toString(), value);

    f.screen->resize(900, 600);
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    testing::showWithFirstFrameParts(f.screen.get());
    QListView* list = f.screen->historyList();
    const QRect rect = list->visualRect(row);
    ASSERT_TRUE(rect.isValid());
    QSignalSpy copied(f.screen->historyDelegate(), &MiscRandomHistoryDelegate::copied);
    // visualRect() is in the viewport's coordinates, so the click goes to the viewport and not to
    // the list. The copy area is worked out from the row's rectangle by the delegate's own
    // copyRect(), so the test follows a changed layout.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, MiscRandomHistoryDelegate::copyRect(rect).center());
    ASSERT_EQ(copied.count(), 1);
    // What is copied is the value with its line break, not the one-line form with dots that the
    // row displays.
    EXPECT_EQ(copied.front().front().toString(), value);
}

TEST(MiscRandomPickerView, AMegabyteListDrawsAndKeepsItsText) {
    Picker f;
    QString list;
    // Numbered lines are added until the text reaches a million characters. Each line differs, so
    // a draw of three distinct items has plenty to choose from.
    for (int i = 0; list.size() < 1'000'000; ++i) list += QStringLiteral("item number %1\n").arg(i);
    f.io().setInput(list);
    f.screen->setMode(Mode::list);
    f.ui().setPickCount(3);
    f.screen->run();
    ASSERT_FALSE(f.ui().error());
    // Just the start of the label is compared, as the total after it depends on how many lines the
    // loop needed.
    EXPECT_TRUE(f.ui().current()->label.startsWith(QStringLiteral("3 of ")));
    EXPECT_EQ(f.io().input(), list);
}

TEST(MiscRandomPickerView, AMegabyteOfDiceNotationRollsAndShowsOnlyTheHeadOfItsDetail) {
    Picker f;
    QString notation;
    while (notation.size() < 1'000'000) notation += QStringLiteral("+1");
    // The loop stops at exactly 1,000,000 characters, two for each +1, and the die in front makes
    // 1,000,003. The result is one long valid sum: 1d6+1+1 and so on.
    notation = QStringLiteral("1d6") + notation;
    f.ui().setDice(notation);
    f.screen->run();
    ASSERT_FALSE(f.ui().error()) << f.ui().error()->toStdString();
    // The whole detail is kept; the card shows its head and the one-line
    // places a head of the label.
    EXPECT_GT(f.ui().detail().size(), 1'000'000);
    // Up to 10,000 characters of the detail and one more for the ellipsis that marks the cut.
    EXPECT_LE(f.screen->detailView()->text().size(), 10'001);
    EXPECT_TRUE(f.screen->detailView()->text().endsWith(QString::fromUtf8("\u2026")));
    EXPECT_LE(f.screen->resultHeader()->detail()->size(), 2000);
    // The cut is for display: the state keeps the label at full length, equal to the notation
    // typed.
    EXPECT_EQ(f.ui().current()->label, notation);
}

TEST(MiscRandomPickerView, SnapshotsOfTeamsWithHistory) {
    const QString folder = testing::snapshotFolder();
    Picker f;
    f.ui().setDice(QStringLiteral("4d6kh3+2"));
    f.screen->run();
    f.screen->setMode(Mode::coins);
    f.ui().setCoins(5);
    f.screen->run();
    f.screen->setMode(Mode::teams);
    f.io().setInput(QStringLiteral("Ada\nGrace\nLinus\nMargaret\nKen\nBarbara\nDennis"));
    f.ui().setTeamCount(3);
    f.screen->run();
    // The same screen is drawn wide and then narrow. The width picks the file name, so 960 saves
    // under the plain name and 540 under the stacked one, and neither image replaces the other.
    for (const QSize size : {QSize(960, 620), QSize(540, 860)}) {
        f.screen->setFixedSize(size);
        f.screen->show();
        ASSERT_TRUE(waitUntilShown(f.screen.get()));
        testing::showWithFirstFrameParts(f.screen.get());
        const QString name = size.width() > 600 ? QStringLiteral("misc-random-teams")
                                                : QStringLiteral("misc-random-teams-stacked");
        testing::renderBothChecked(f.screen.get(), size, name, folder);
    }
}

TEST(MiscRandomPickerView, TheFactoryKeepsTheStateAcrossScreens) {
    Picker f;
    f.screen->run();
    // A copy, so the comparison further down is against the values as they were before the second
    // screen was made.
    const MiscRandomHistoryItem first = *f.ui().current();
    // The second screen shares states and defaults with the fixture's screen, which is still
    // alive. It has drawn nothing itself, so the header and the one history row it shows come from
    // the shared state.
    std::unique_ptr<QWidget> again(makeMiscPackScreen(Tool::randomPicker, f.states, f.defaults));
    auto* screen = qobject_cast<MiscRandomPickerView*>(again.get());
    ASSERT_NE(screen, nullptr);
    // The state is filed under a key made from the tool and the class name. Comparing with a fixed
    // string makes a rename of the class show up here, since className() would change with it.
    EXPECT_EQ(PackStates::customKey(Tool::randomPicker, MiscRandomState::staticMetaObject.className()),
              QStringLiteral("randomPicker.MiscRandomState"));
    EXPECT_EQ(*f.ui().current(), first);
    EXPECT_EQ(screen->resultHeader()->detail(), QStringLiteral("2d6"));
    EXPECT_EQ(screen->historyModel()->rowCount(), 1);
}

TEST(MiscRandomPickerView, TheRouterBuildsTheScreen) {
    // standard() is shared by the whole process, so a mode stored there earlier is removed before
    // the routed screen is built.
    vantrell::VantrellDefaults::standard().remove(MiscPackKeys::randomPickerMode);
    testing::RoutedScreen<MiscRandomPickerView> routed(Tool::randomPicker);
    ASSERT_NE(routed.screen, nullptr);
    routed.widget->resize(900, 560);
    testing::showWithFirstFrameParts(routed.widget.get());
    routed.screen->run();
    EXPECT_TRUE(routed.screen->showsResultCard());
}

}  // namespace
}  // namespace tinkerdesk
