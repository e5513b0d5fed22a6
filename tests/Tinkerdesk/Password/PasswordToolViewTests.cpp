/*
 * Runs the password screen as the router builds it, with real key, mouse and accessibility input.
 * Changes are made from both ends: some tests operate the form and read the state, others assign
 * options to the state and read the form, list, meter, tabs and status line. The state is the one
 * source of both, so the strings in the list must equal its output after each change. The copy
 * tests follow the text to the system clipboard and require it to be marked as concealed on every
 * path tried.
 */
#include "Tinkerdesk/Password/PasswordToolView.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>

#include <string>

#include "../../EventLoopWaits.h"
#include "../SmallestWindow.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Password/EntropyMeter.h"
#include "Tinkerdesk/Password/GeneratedStringList.h"
#include "Tinkerdesk/Password/PasswordOptionsForm.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;

// Asked for again at each check instead of being kept, because the clipboard owns the data and
// every copy may replace the object.
const QMimeData* clipboardData() { return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard); }

// The routed screen, shown, with its options form built.
struct PasswordScreen : RoutedScreen<PasswordToolView> {
    // The size is set before showing, so the first layout already has it. Showing also matters to
    // the tests: isVisible() is true only when the widget's parents are shown too.
    PasswordScreen() : RoutedScreen<PasswordToolView>(Tool::password) {
        widget->resize(900, 560);
        testing::showWithFirstFrameParts(widget.get());
    }
    // The state the model holds for this tool, the same one the screen displays; assigning options
    // to it therefore updates the widgets.
    PasswordState& state() const { return stateOf<PasswordState>(*model, Tool::password); }
    PasswordOptionsForm* form() const { return screen->optionsForm(); }
    int rows() const { return screen->list()->stringModel()->rowCount(); }
};

TEST(PasswordToolView, OpensOnTheStatesStringsWithTheMeterAndStatus) {
    PasswordScreen f;
    // An assertion instead of an expectation, since the lines below go through this pointer. The
    // other tests do the same with the form.
    ASSERT_NE(f.screen, nullptr) << "the router makes the screen, not a placeholder";
    ASSERT_NE(f.form(), nullptr);
    EXPECT_EQ(f.screen->list()->stringModel()->strings(), f.state().output());
    EXPECT_EQ(f.rows(), 5);
    EXPECT_EQ(f.screen->header()->title(), QStringLiteral("Generated"));
    EXPECT_EQ(f.screen->header()->detail(), QStringLiteral("5"));
    EXPECT_EQ(f.screen->meter()->strengthLabel()->text(), QStringLiteral("Excellent"));
    EXPECT_EQ(f.screen->meter()->bitsLabel()->text(), QStringLiteral("129 bits of entropy"));
    EXPECT_EQ(f.screen->meter()->accessibleName(), QStringLiteral("Excellent, 129 bits of entropy"));
    EXPECT_EQ(f.screen->statusLine()->values().ok, QStringLiteral("Generated locally \u00B7 never saved to history"));
    EXPECT_EQ(f.screen->modeTabs()->selectedIndex(), 0);
    EXPECT_EQ(f.screen->regenerateButton()->toolTip(), QStringLiteral("Generate again (Ctrl+R)"));
    EXPECT_TRUE(f.form()->lengthSlider()->isVisible());
    EXPECT_FALSE(f.form()->alphabetRow()->isVisible());
}

// The options keep the form's width wherever the results have their least
// beside it; at the smallest window they narrow instead of running under the
// results.
TEST(PasswordToolView, TheOptionsNarrowOnlyWhereTheResultsWouldNotFit) {
    PasswordScreen f;
    ASSERT_NE(f.form(), nullptr);
    for (const QSize size : {QSize(900, 560), QSize(640, 560), testing::smallestDetail}) {
        f.widget->setFixedSize(size);
        // Qt posts layout requests instead of handling them at once, so the geometry is read only
        // after they are delivered.
        deliverPostedEvents();
        const std::string where = std::to_string(size.width());
        const QRect options = f.screen->optionsColumn()->geometry();
        // The meter's parent stands for the whole results column.
        const QRect results = f.screen->meter()->parentWidget()->geometry();
        EXPECT_LT(options.right(), results.left()) << where;
        EXPECT_GE(options.width(), PasswordToolView::leastOptionsWidth) << where;
        // A form wider than its column would be cut off or need sideways scrolling.
        EXPECT_EQ(f.form()->size().width(), options.width()) << where;
        if (size.width() >= 640) {
            EXPECT_EQ(options.width(), PasswordOptionsForm::width) << where;
        }
    }
}

TEST(PasswordToolView, EveryChangeRegenerates) {
    PasswordScreen f;
    ASSERT_NE(f.form(), nullptr);
    // Created after the screen is built, so the count starts at 0 and includes only the changes
    // made below.
    QSignalSpy changes(&f.state(), &PasswordState::changed);
    QStringList before = f.state().output();

    // Uppercase is on by default, so one click turns it off.
    f.form()->uppercaseToggle()->click();
    EXPECT_FALSE(f.state().options().uppercase);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_NE(f.state().output(), before);
    EXPECT_EQ(f.screen->list()->stringModel()->strings(), f.state().output()) << "the list shows the new strings";

    // Each keystroke of a text field regenerates.
    f.form()->symbolsField()->setFocus();
    // With everything selected the first key replaces the old text. The three keys thus make
    // exactly three changes, and with the click before them the count is 4.
    f.form()->symbolsField()->selectAll();
    QTest::keyClicks(f.form()->symbolsField(), QStringLiteral("#%&"));
    EXPECT_EQ(f.state().options().customSymbols, "#%&");
    EXPECT_EQ(changes.count(), 4);
    EXPECT_EQ(f.form()->symbolsField()->cursorPosition(), 3) << "the caret stays where the user types";

    // The slider cannot show 200 and stops at 128, but that must not flow back into the options:
    // the strings are checked at 200 characters after the slider was read.
    f.form()->lengthStepper()->setValue(200);
    EXPECT_EQ(f.state().options().length, 200);
    EXPECT_EQ(f.form()->lengthSlider()->value(), 128) << "the slider stops at its maximum";
    for (const QString& string : f.state().output()) EXPECT_EQ(string.size(), 200);
    // Within its range the slider does set the length, and the stepper follows.
    f.form()->lengthSlider()->setValue(64);
    EXPECT_EQ(f.state().options().length, 64);
    EXPECT_EQ(f.form()->lengthStepper()->value(), 64);
    f.form()->lengthStepper()->setValue(4);
    EXPECT_EQ(f.form()->lengthSlider()->value(), 8) << "the slider starts at 8";

    // The count field takes any integer; the generator clamps it.
    f.form()->countField()->setFocus();
    f.form()->countField()->selectAll();
    QTest::keyClicks(f.form()->countField(), QStringLiteral("5000"));
    EXPECT_EQ(f.state().options().count, 5000);
    EXPECT_EQ(f.rows(), 1000);
    EXPECT_EQ(f.screen->statusLine()->values().errorText, std::nullopt) << "no shortfall past the limit";
    // Typing may go past the limit, stepping may not: one step up from 5000 lands on 1000 instead
    // of 5001.
    f.form()->countField()->stepBy(1);
    EXPECT_EQ(f.state().options().count, 1000) << "the arrows keep to 1 … 1000";
    f.form()->countField()->selectAll();
    QTest::keyClicks(f.form()->countField(), QStringLiteral("0"));
    EXPECT_EQ(f.state().options().count, 0);
    // The field keeps the typed 0 while the generator still makes its minimum of one string.
    EXPECT_EQ(f.rows(), 1);
}

TEST(PasswordToolView, ModesShareTheirFields) {
    PasswordScreen f;
    ASSERT_NE(f.form(), nullptr);
    // Digits are switched off in password mode first. The options are copied after the click, so
    // the passphrase mode inherits the change; a fresh PasswordOptions would have lost it.
    f.form()->digitsToggle()->click();
    PasswordOptions options = f.state().options();
    options.mode = PasswordMode::passphrase;
    // Set on the state and not through the tabs, to show that the tabs and the form follow it.
    f.state().setOptions(options);
    EXPECT_TRUE(f.form()->wordsStepper()->isVisible());
    EXPECT_FALSE(f.form()->lengthStepper()->isVisible());
    EXPECT_FALSE(f.form()->addDigitToggle()->isChecked()) << "one field for 0–9 and Add a digit";
    EXPECT_EQ(f.screen->modeTabs()->selectedIndex(), 1);
    EXPECT_EQ(f.screen->list()->copyActionTitle(2), QStringLiteral("Copy string 3"));
}

TEST(PasswordToolView, PresetsFillTheCustomMode) {
    PasswordScreen f;
    ASSERT_NE(f.form(), nullptr);
    // The license key has 25 characters in groups of 5, and its 32-letter alphabet gives 5 bits
    // each, hence the 125 bits read from the meter below.
    f.screen->applyPreset(RandomStringPreset::licenseKey);
    EXPECT_EQ(f.screen->modeTabs()->selectedIndex(), 5) << "the tabs switch to Custom";
    EXPECT_TRUE(f.form()->customLengthStepper()->isVisible());
    EXPECT_EQ(f.form()->customLengthStepper()->value(), 25);
    EXPECT_EQ(f.form()->groupsStepper()->value(), 5);
    EXPECT_EQ(f.form()->groupsStepper()->text(), QStringLiteral("Groups of 5"));
    EXPECT_TRUE(f.form()->groupSeparatorRow()->isVisible());
    EXPECT_EQ(f.form()->groupSeparatorField()->text(), QStringLiteral("-"));
    EXPECT_EQ(f.screen->meter()->accessibleName(), QStringLiteral("Excellent, 125 bits of entropy"));

    // An alphabet preset changes the alphabet only.
    const PasswordOptions before = f.state().options();
    // Action 2 is Hex, the third title in the alphabet table. Length, group size and prefix are
    // compared with the copy taken just before, so they must still be those of the license key.
    f.form()->alphabetPresets()->menu()->actions().at(2)->trigger();
    EXPECT_EQ(f.state().options().customAlphabet, "0123456789abcdef");
    EXPECT_EQ(f.state().options().length, before.length);
    EXPECT_EQ(f.state().options().groupSize, before.groupSize);
    EXPECT_EQ(f.state().options().prefix, before.prefix);

    // Applied on top of the license key, so this preset has to switch grouping off itself. Without
    // groups the separator has no use and its row hides.
    f.screen->applyPreset(RandomStringPreset::apiKey);
    EXPECT_EQ(f.form()->prefixField()->text(), QStringLiteral("api_key_"));
    EXPECT_EQ(f.form()->groupsStepper()->text(), QStringLiteral("Groups: off"));
    EXPECT_FALSE(f.form()->groupSeparatorRow()->isVisible());
    for (const QString& key : f.state().output()) EXPECT_TRUE(key.startsWith(QStringLiteral("api_key_")));
}

TEST(PasswordToolView, ShortfallAndEmptyStates) {
    PasswordScreen f;
    ASSERT_NE(f.form(), nullptr);
    // The default count of 5 meets an alphabet that allows two strings of length 1. That is a
    // shortfall but no reason for the alphabet warning, which needs fewer than two distinct
    // characters.
    PasswordOptions options;
    options.mode = PasswordMode::custom;
    options.customAlphabet = "ab";
    options.length = 1;
    f.state().setOptions(options);
    EXPECT_EQ(f.rows(), 2);
    EXPECT_EQ(f.screen->statusLine()->values().errorText, QStringLiteral("Only 2 different values are possible"));
    EXPECT_FALSE(f.form()->alphabetWarning()->isVisible());

    f.form()->alphabetField()->setFocus();
    f.form()->alphabetField()->selectAll();
    // Typed into the form this time. Repeats and spaces do not count, so one distinct character
    // remains, nothing can be generated, and the empty state takes the place of the list.
    QTest::keyClicks(f.form()->alphabetField(), QStringLiteral("a a a"));
    EXPECT_TRUE(f.form()->alphabetWarning()->isVisible());
    EXPECT_EQ(f.form()->alphabetField()->toolTip(), QStringLiteral("1 different characters"));
    EXPECT_TRUE(f.screen->emptyState()->isVisible());
    EXPECT_FALSE(f.screen->list()->isVisible());
    EXPECT_EQ(f.screen->emptyState()->title(), QStringLiteral("Nothing to generate with these settings"));
    EXPECT_EQ(f.screen->header()->detail(), std::nullopt);
    // With no strings there is nothing to put on the clipboard, so the button is disabled.
    EXPECT_FALSE(f.screen->copyAllButton()->isEnabled());
    EXPECT_EQ(f.screen->meter()->accessibleName(), QStringLiteral("Weak, 0 bits of entropy"));
    EXPECT_EQ(f.screen->statusLine()->values().errorText, std::nullopt) << "nothing generated is no shortfall";
}

TEST(PasswordToolView, EveryCopyIsConcealed) {
    PasswordScreen f;
    ASSERT_NE(f.form(), nullptr);
    PasswordOptions options;
    options.count = 3;
    f.state().setOptions(options);
    GeneratedStringList* list = f.screen->list();
    const QStringList output = f.state().output();
    ASSERT_EQ(output.size(), 3);

    // Copy All: the three strings, one per line.
    ASSERT_TRUE(f.screen->copyAll());
    EXPECT_EQ(clipboardData()->text(), output.join(QLatin1Char('\n')));
    EXPECT_TRUE(Pasteboard::isConcealed(clipboardData()));

    // Ctrl+C on the current row, for the keyboard.
    f.widget->activateWindow();
    list->setFocus();
    list->setCurrentIndex(list->stringModel()->index(2));
    // Qt sends a ShortcutOverride before it looks for a matching shortcut; a widget that accepts
    // it gets the key as an ordinary press. The event starts out ignored, so an accepted one shows
    // that the list claimed Ctrl+C.
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::sendEvent(list, &override);
    EXPECT_TRUE(override.isAccepted()) << "the window's Edit > Copy must not take the key from the list";
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardData()->text(), output.at(2));
    EXPECT_TRUE(Pasteboard::isConcealed(clipboardData())) << "the list's own copy would be in the clear";
    // The list remembers which row was copied last, counted from 0, while the titles count from 1.
    EXPECT_EQ(list->copiedRow(), 2);
    EXPECT_EQ(list->copyActionTitle(2), QStringLiteral("Copy password 3"));
    EXPECT_EQ(list->stringModel()->index(2).data(Qt::AccessibleDescriptionRole), QStringLiteral("Copy password 3"));

    // The row's copy button, under the pointer.
    const QRect row = list->visualRect(list->stringModel()->index(1));
    // Item views receive the mouse on their viewport, and visualRect is in its coordinates. Row 2
    // is still the current one, so the click on row 1 shows that the button copies its own row and
    // not the current one.
    QTest::mouseMove(list->viewport(), row.center());
    EXPECT_EQ(list->hoveredRow(), 1);
    const QPoint button = GeneratedStringRow::copyButtonRect(row).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button);
    EXPECT_EQ(clipboardData()->text(), output.at(1));
    EXPECT_TRUE(Pasteboard::isConcealed(clipboardData()));
}

TEST(PasswordToolView, RowsAreReachedAndCopiedWithoutThePointer) {
    PasswordScreen f;
    PasswordOptions options;
    options.count = 3;
    f.state().setOptions(options);
    GeneratedStringList* list = f.screen->list();
    const QStringList output = f.state().output();
    ASSERT_EQ(output.size(), 3);

    // The list is a Tab stop, and Enter copies its current row, concealed.
    EXPECT_TRUE(list->focusPolicy() & Qt::TabFocus);
    f.widget->activateWindow();
    list->setFocus();
    list->setCurrentIndex(list->stringModel()->index(1));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(clipboardData()->text(), output.at(1));
    EXPECT_TRUE(Pasteboard::isConcealed(clipboardData()));

    // To assistive technologies each row is a list item named by its value,
    // with a "Copy" action and the copy button inside it.
    QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->childCount(), 3);
    // Kept and compared by address below, so the list must hand out the same interface for a row
    // each time it is asked.
    QAccessibleInterface* third = rows->child(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->role(), QAccessible::ListItem);
    EXPECT_EQ(third->text(QAccessible::Name), output.at(2));
    EXPECT_EQ(rows->indexOfChild(third), 2);
    EXPECT_EQ(third->parent(), rows);
    QAccessibleActionInterface* actions = third->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(), QStringList{QStringLiteral("Copy")});
    EXPECT_EQ(actions->localizedActionDescription(QStringLiteral("Copy")), QStringLiteral("Copy password 3"));
    // Row 1 is current at this point, so getting the third string shows that the action belongs to
    // its row and not to the selection.
    actions->doAction(QStringLiteral("Copy"));
    EXPECT_EQ(clipboardData()->text(), output.at(2));
    EXPECT_TRUE(Pasteboard::isConcealed(clipboardData()));

    ASSERT_EQ(third->childCount(), 1);
    QAccessibleInterface* button = third->child(0);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Copy password 3"));
    EXPECT_EQ(button->parent(), third);
    QAccessibleInterface* first = rows->child(0);
    ASSERT_EQ(first->childCount(), 1);
    // The button inside a row leads to the same concealed copy as the row's own action, again
    // without making the row current.
    first->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clipboardData()->text(), output.at(0));
    EXPECT_TRUE(Pasteboard::isConcealed(clipboardData()));

    // The row with the keyboard is the list's focused element.
    list->setCurrentIndex(list->stringModel()->index(2));
    EXPECT_EQ(rows->focusChild(), third);
    EXPECT_TRUE(third->state().focused);

    // In another mode the rows read "string".
    options.mode = PasswordMode::hex;
    f.state().setOptions(options);
    EXPECT_EQ(rows->child(2)->actionInterface()->localizedActionDescription(QStringLiteral("Copy")),
              QStringLiteral("Copy string 3"));
}

TEST(PasswordToolView, CtrlRReplacesEveryStringWithTheSameOptions) {
    PasswordScreen f;
    // A window shortcut fires only in the active window, so the test waits for activation before
    // pressing the key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.widget.get()));
    const QStringList before = f.state().output();
    const QString meter = f.screen->meter()->accessibleName();
    // With the focus on the list, the shortcut also has to get past the list's own key handling.
    f.screen->list()->setFocus();
    QTest::keyClick(f.widget.get(), Qt::Key_R, Qt::ControlModifier);
    const QStringList after = f.state().output();
    ASSERT_EQ(after.size(), before.size());
    // Each new string is looked up among all the old ones, so a list that merely changed its order
    // would fail.
    for (const QString& string : after) EXPECT_FALSE(before.contains(string)) << string.toStdString();
    EXPECT_EQ(f.state().options(), PasswordOptions{});
    // Entropy depends on the options and not on the strings drawn, so the meter must read the
    // same.
    EXPECT_EQ(f.screen->meter()->accessibleName(), meter);
    EXPECT_EQ(f.screen->header()->detail(), QStringLiteral("5"));
}

TEST(PasswordToolView, Snapshots) {
    {
        // Each picture gets a screen of its own, destroyed at the end of its block, so options set
        // for one cannot show up in the next.
        PasswordScreen f;
        testing::snapshotBoth(f.widget.get(), QStringLiteral("password-password"));
    }
    {
        PasswordScreen f;
        PasswordOptions options;
        options.mode = PasswordMode::custom;
        // One distinct character brings up the alphabet warning and the empty state together.
        options.customAlphabet = "a a a";
        f.state().setOptions(options);
        testing::snapshotBoth(f.widget.get(), QStringLiteral("password-custom-warning"));
    }
    {
        PasswordScreen f;
        f.screen->applyPreset(RandomStringPreset::licenseKey);
        testing::snapshotBoth(f.widget.get(), QStringLiteral("password-license-key"));
    }
}

}  // namespace
}  // namespace tinkerdesk
