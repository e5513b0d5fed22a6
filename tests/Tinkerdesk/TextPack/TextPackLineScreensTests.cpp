// The word and line screens through the router, and in light and dark with
// their tools' samples (set the snapshot folder, see VantrellSnapshot, to
// keep the pictures for review).

#include <gtest/gtest.h>

#include <QAction>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QCheckBox>
#include <QFrame>
#include <QComboBox>
#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "../../EventLoopWaits.h"
#include "../FieldRoom.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "TextPackScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/TextPack/LineFilterToolView.h"
#include "Tinkerdesk/TextPack/LinePrefixToolView.h"
#include "Tinkerdesk/TextPack/SplitJoinToolView.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "Tinkerdesk/TextPack/TextPackLineSettings.h"
#include "Tinkerdesk/TextPack/TextWrapToolView.h"
#include "Tinkerdesk/TextPack/WhitespaceToolView.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "VantrellUI/VantrellSnapshot.h"

namespace tinkerdesk {
namespace {

// Every setting the routed screens below may change. RoutedScreen hands the list to its base to be
// put back to defaults, and the first test checks that a fresh screen has stored none of them. A
// setting that a test writes but that is not listed here could reach the next test.
const QString lineScreenKeys[] = {
    TextPackKeys::textWrapMode,   TextPackKeys::textWrapWidth,  TextPackKeys::textWrapPrefix,
    TextPackKeys::textWrapIndent, TextPackKeys::textWrapReflow, TextPackKeys::textWrapBreakLongWords,
    TextPackKeys::textWrapStripPrefix, TextPackKeys::lineFilterMode, TextPackKeys::lineFilterKeep,
    TextPackKeys::lineFilterMatch, TextPackKeys::lineFilterQuery, TextPackKeys::lineFilterCaseSensitive,
    TextPackKeys::lineFilterAnyOf, TextPackKeys::lineFilterDuplicateScope, TextPackOptions::linePrefixKey,
    TextPackKeys::splitJoinMode, TextPackKeys::splitJoinDelimiter, TextPackKeys::splitJoinCustom,
    TextPackKeys::splitJoinTrim, TextPackKeys::splitJoinDropEmpty, TextPackKeys::splitJoinQuote,
    TextPackKeys::splitJoinKeepParagraphs, TextPackKeys::splitJoinBreakPoint, TextPackKeys::splitJoinEveryWords,
    TextPackKeys::whitespaceFixes, TextPackKeys::whitespaceTabWidth, TextPackKeys::whitespaceShowChecklist,
};

// A screen of one tool built by the router over a model of its own, with
// the screens' settings back at their defaults.
template <class View>
struct RoutedScreen : testing::RoutedTextPackScreen<View> {
    // The array is copied into the key list the base expects, so the reset covers exactly the keys
    // above whichever tool is opened.
    explicit RoutedScreen(Tool tool)
        : testing::RoutedTextPackScreen<View>(tool, {std::begin(lineScreenKeys), std::end(lineScreenKeys)}) {}
    // What the output pane shows now. Input and option changes are computed on a pool, so call it
    // after type() or settle(), or it may still give the text of the run before.
    QString output() const { return this->view->outputPane()->text(); }
};

// One screen is walked through its states in order, and each step starts from the text and
// settings the one before it left. The swap, for example, needs the two lines wrapped at 40
// columns.
TEST(TextPackLineScreens, TextWrapWrapsPicksACommonWidthAndSwapsToUnwrap) {
    RoutedScreen<TextWrapToolView> s(Tool::textWrap);
    ASSERT_NE(s.view, nullptr);
    // A fresh screen: wrap mode at 72, nothing to swap, no status.
    EXPECT_EQ(s.view->modeTabs()->selectedIndex(), 0);
    EXPECT_EQ(s.view->columnField()->value(), 72);
    EXPECT_EQ(s.view->optionsMenu()->text(), QStringLiteral("Options"));
    EXPECT_FALSE(s.view->swapButton()->isEnabled());
    EXPECT_FALSE(s.status().ok);
    for (const QString& key : lineScreenKeys) EXPECT_FALSE(s.view->defaults().isStored(key)) << key.toStdString();

    const QString words = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu");
    // The twelve words hold 55 letters and 11 spaces, 66 columns in all. That fits in 72, so the
    // output equals the input and the status gives 66 as the longest line.
    s.type(words);
    EXPECT_EQ(s.output(), words);
    EXPECT_EQ(s.status().ok, QStringLiteral("1 lines \u00B7 longest 66 columns"));

    // "40 Columns" from the menu shows in the field and rewraps.
    QAction* forty = s.view->commonWidthsMenu()->menu()->actions().at(0);
    EXPECT_EQ(forty->text(), QStringLiteral("40 Columns"));
    forty->trigger();
    s.settle();
    EXPECT_EQ(s.view->columnField()->value(), 40);
    const QString wrapped = s.output();
    // Seven words up to "eta" take 33 letters and 6 spaces, 39 columns. Adding " theta" would make
    // 45, over 40, so the second line starts there.
    EXPECT_EQ(countLines(wrapped), 2);
    EXPECT_EQ(s.status().ok, QStringLiteral("2 lines \u00B7 longest 39 columns"));
    EXPECT_EQ(s.view->outputPane()->title(), QStringLiteral("Wrapped"));

    // Two options off their defaults in the badge; unwrap mode counts its own.
    TextPackOptions::write(s.view->defaults(), TextPackKeys::textWrapReflow, false);
    // Written to the store and not through a widget, so this also checks that the open screen
    // follows its settings. The number is spelled as a 64-bit integer to fix the type that write()
    // is given.
    TextPackOptions::write(s.view->defaults(), TextPackKeys::textWrapIndent, std::int64_t{4});
    s.settle();
    // The width is 40 here and not its default 72, yet the badge counts two: reflow and indent.
    // The column has a field of its own on the screen and is left out of the count.
    EXPECT_EQ(s.view->optionsMenu()->text(), QStringLiteral("Options (2)"));
    TextPackOptions::write(s.view->defaults(), TextPackKeys::textWrapIndent, std::int64_t{0});
    TextPackOptions::write(s.view->defaults(), TextPackKeys::textWrapReflow, true);
    s.settle();
    // With both options back, the output must be the two wrapped lines again, because the swap
    // below feeds exactly this text back in. An assertion stops the test here, as the later checks
    // would mean nothing.
    ASSERT_EQ(s.output(), wrapped);

    // Swap: the wrapped text becomes the input and is joined again.
    ASSERT_TRUE(s.view->swapButton()->isEnabled());
    s.view->swapButton()->click();
    s.settle();
    EXPECT_EQ(s.view->options().mode, TextWrapMode::unwrap);
    EXPECT_EQ(s.view->io().input(), wrapped);
    // Joining the two lines puts a single space where the break was, which restores the original
    // 66 columns.
    EXPECT_EQ(s.output(), words);
    EXPECT_EQ(s.view->outputPane()->title(), QStringLiteral("Unwrapped"));
    EXPECT_EQ(s.view->optionsMenu()->text(), QStringLiteral("Options"));
    // isVisibleTo asks whether the field would show if the screen itself were shown, so the check
    // tests the mode's layout and not whether a window is open.
    EXPECT_FALSE(s.view->columnField()->isVisibleTo(s.view));
    EXPECT_EQ(s.view->prefixField()->placeholderText(), QStringLiteral("Prefix to strip"));

    // A word wider than the column is said so in wrap mode.
    TextPackOptions::write(s.view->defaults(), TextPackKeys::textWrapMode, rawValue(TextWrapMode::wrap));
    TextPackOptions::write(s.view->defaults(), TextPackKeys::textWrapWidth, std::int64_t{8});
    s.type(QStringLiteral("a incomprehensibilities b"));
    // The long word has 21 letters and the column is 8. It is kept whole on a line of its own,
    // between "a" and "b", which gives three lines, and the status names the width that was
    // exceeded.
    EXPECT_EQ(s.status().ok, QStringLiteral("3 lines \u00B7 longest 21 (a word is wider than 8)"));
    s.type(QString());
    // Emptying the input takes the status away altogether, where a count of zero lines might be
    // expected, and leaves nothing to swap.
    EXPECT_FALSE(s.status().ok);
    EXPECT_FALSE(s.view->swapButton()->isEnabled());
}

// A field's prompt shows whole, whatever width the screen asked for it.
template <class View>
void expectEveryPromptWhole(Tool tool, const std::function<void(vantrell::VantrellDefaults&)>& set = {}) {
    // The settings are written after the screen is built, so the prompts measured are those of a
    // live screen that has changed mode, once settle() has let it catch up.
    RoutedScreen<View> s(tool);
    if (set) set(s.view->defaults());
    s.settle();
    // findChildren also returns fields that the current mode hides, so those are measured too.
    // Without the assertion below, a screen with no such field would pass with nothing checked.
    const auto fields = s.view->template findChildren<TextPackField*>();
    ASSERT_FALSE(fields.isEmpty()) << rawValue(tool);
    // The prompt's width in the field's own font must not exceed the room left for text inside the
    // field. That room is smaller than field->width(), which is printed only to help read a
    // failure.
    for (const TextPackField* field : fields)
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->placeholderText()), testing::lineEditTextRoom(field))
            << rawValue(tool) << ": " << field->placeholderText().toStdString() << " in " << field->width();
}

TEST(TextPackLineScreens, EveryFieldShowsItsPromptWhole) {
    // The mode changes the prompt, as with "Prefix to strip" in unwrap mode, so each mode needs
    // its own pass. The other tools are measured with their default settings.
    for (const TextWrapMode mode : {TextWrapMode::wrap, TextWrapMode::unwrap})
        expectEveryPromptWhole<TextWrapToolView>(Tool::textWrap, [mode](vantrell::VantrellDefaults& defaults) {
            TextPackOptions::write(defaults, TextPackKeys::textWrapMode, rawValue(mode));
        });
    expectEveryPromptWhole<LineFilterToolView>(Tool::lineFilter);
    expectEveryPromptWhole<LinePrefixToolView>(Tool::linePrefix);
    expectEveryPromptWhole<SplitJoinToolView>(Tool::splitJoin);
}

// Two views over one store but with separate tool states, so what passes between them can only be
// settings. The store lies in a temporary folder declared first, which is therefore removed last,
// after the views and the store are gone.
TEST(TextPackLineScreens, TwoTextWrapScreensShareTheirSettings) {
    QTemporaryDir folder;
    vantrell::VantrellDefaults defaults(
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    PackToolState first;
    PackToolState second;
    TextWrapToolView one(first, defaults);
    TextWrapToolView two(second, defaults);
    // The change is made in one view's spin box and read from the other with no wait in between:
    // settings travel at once, and only the computing of output is deferred.
    one.columnField()->spinBox()->setValue(100);
    EXPECT_EQ(two.columnField()->value(), 100);
    // A value stored from outside shows at once, a bad one as the default.
    defaults.setValue(TextPackKeys::textWrapMode, QStringLiteral("Unwrap"));
    EXPECT_EQ(two.modeTabs()->selectedIndex(), 1);
    // "Rewrap" names no mode, so the tabs fall back to the first one, wrap, and do not stay on the
    // unwrap tab chosen just before.
    defaults.setValue(TextPackKeys::textWrapMode, QStringLiteral("Rewrap"));
    EXPECT_EQ(one.modeTabs()->selectedIndex(), 0);
    // A width below the field's range is used as stored.
    defaults.setValue(TextPackKeys::textWrapWidth, 3);
    EXPECT_EQ(one.options().width, 3);
    // The setting changes may have started runs on the shared pool. They are waited for here,
    // while the views and states on the stack still exist.
    LiveComputePool::shared().waitForDone();
}

// Follows one text through filtering, clearing, applying and the duplicate words mode. The order
// matters: the lines come back after Escape and are then the input for the "Remove" step.
TEST(TextPackLineScreens, LineFilterFiltersClearsWithEscapeAndRemovesDuplicateWords) {
    RoutedScreen<LineFilterToolView> s(Tool::lineFilter);
    ASSERT_NE(s.view, nullptr);
    const QString lines = QStringLiteral("apple pie\nbanana\n\ncherry pie");
    s.type(lines);
    EXPECT_EQ(s.output(), lines);
    // With no query nothing is filtered, so all four lines stay and the status asks for text,
    // although a result is shown.
    EXPECT_EQ(s.status().ok, QStringLiteral("Type text to filter by"));
    EXPECT_EQ(s.view->outputPane()->title(), QStringLiteral("Kept"));

    QTest::keyClicks(s.view->queryField(), QStringLiteral("pie"));
    s.settle();
    EXPECT_EQ(s.output(), QStringLiteral("apple pie\ncherry pie"));
    // "pie" is in the first and last lines. "banana" and the empty line are dropped, and the empty
    // one counts as a removed line.
    EXPECT_EQ(s.status().ok, QStringLiteral("2 kept \u00B7 2 removed"));
    EXPECT_EQ(s.status().trailing, QStringLiteral("Esc in the field clears the filter"));
    EXPECT_TRUE(s.view->applyButton()->isEnabled());
    QTest::keyClick(s.view->queryField(), Qt::Key_Escape);
    s.settle();
    EXPECT_TRUE(s.view->settings().options.query.empty());
    EXPECT_EQ(s.output(), lines);
    // The hint about Esc goes together with the query, since there is no filter left to clear.
    EXPECT_FALSE(s.status().trailing);

    // "Remove" with "Empty": the field and "a,b" go, blank lines are dropped.
    TextPackOptions::write(s.view->defaults(), TextPackKeys::lineFilterKeep, false);
    // Emitting activated stands in for the user picking an entry. The enum value is passed as the
    // index, so the test relies on the picker listing its entries in the order of the enum.
    s.view->matchPicker()->activated(static_cast<int>(LineFilterMatch::empty));
    s.settle();
    EXPECT_EQ(s.view->settings().options.match, LineFilterMatch::empty);
    EXPECT_FALSE(s.view->queryField()->isVisibleTo(s.view));
    EXPECT_FALSE(s.view->anyOfToggle()->isVisibleTo(s.view));
    EXPECT_EQ(s.view->outputPane()->title(), QStringLiteral("Remaining"));
    // One of the four lines is empty, so three are kept and one is removed.
    EXPECT_EQ(s.status().ok, QStringLiteral("3 kept \u00B7 1 removed"));
    // Applying makes the output the new input. The check after settle() reads the input itself, to
    // see that the blank line is gone from there and not just from the result.
    s.view->applyButton()->click();
    s.settle();
    EXPECT_EQ(s.view->io().input(), QStringLiteral("apple pie\nbanana\ncherry pie"));

    // Duplicate words: only "Aa" stays of the filter's controls.
    TextPackOptions::write(s.view->defaults(), TextPackKeys::lineFilterMode, rawValue(LineFilterToolMode::duplicates));
    s.type(QStringLiteral("the the cat Cat"));
    EXPECT_EQ(s.view->modeTabs()->selectedIndex(), 1);
    EXPECT_FALSE(s.view->keepTabs()->isVisibleTo(s.view));
    EXPECT_FALSE(s.view->matchPicker()->isVisibleTo(s.view));
    EXPECT_TRUE(s.view->scopePicker()->isVisibleTo(s.view));
    EXPECT_TRUE(s.view->caseToggle()->isVisibleTo(s.view));
    EXPECT_EQ(s.view->outputPane()->title(), QStringLiteral("Output"));
    // Case is ignored at first, so the second "the" and "Cat" both go. Once the toggle is clicked
    // "Cat" differs from "cat", one removal is left, and the status turns to the singular "word".
    EXPECT_EQ(s.output(), QStringLiteral("the cat"));
    EXPECT_EQ(s.status().ok, QStringLiteral("2 duplicate words removed"));
    s.view->caseToggle()->click();
    s.settle();
    EXPECT_EQ(s.output(), QStringLiteral("the cat Cat"));
    EXPECT_EQ(s.status().ok, QStringLiteral("1 duplicate word removed"));
}

// "Apply to Input" is off while the output is the input. The run compares
// them on the pool and the screen takes its answer for the input it read: a
// pasted document's unfiltered output was compared with it on the GUI
// thread at every refresh. An input changed since is compared again.
TEST(TextPackLineScreens, ApplyIsOffWhileTheRunFoundTheOutputToBeTheInput) {
    RoutedScreen<LineFilterToolView> s(Tool::lineFilter);
    ASSERT_NE(s.view, nullptr);
    const QString lines = QStringLiteral("apple pie\nbanana");
    s.type(lines);
    EXPECT_EQ(s.output(), lines);
    EXPECT_FALSE(s.view->applyButton()->isEnabled());
    QTest::keyClicks(s.view->queryField(), QStringLiteral("pie"));
    s.settle();
    EXPECT_TRUE(s.view->applyButton()->isEnabled());

    // The revision ties a comparison to the input it was made for. It is read after the query has
    // settled, so it is the one the finished run must carry.
    const quint64 now = s.view->io().inputRevision();
    // The run kept only "apple pie" of the two lines, so it reports a difference for this
    // revision. The extra parentheses keep the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(s.view->result().compared, (TextPackInputComparison{now, false}));
    // Each row gives an output, a comparison as revision and "same" flag, and whether Apply should
    // be off. The input is still the two lines. The first two rows contradict their own text on
    // purpose: the flag wins when its revision is current. With an older or absent revision the
    // texts themselves decide, and an empty output turns Apply off whatever the flag says.
    const struct {
        const char* name;
        QString output;
        TextPackInputComparison compared;
        bool off;
    } cases[] = {
        {"found the same for this input", QStringLiteral("other"), {now, true}, true},
        {"found different for this input", lines, {now, false}, false},
        {"compared with an older input", lines, {now - 1, false}, true},
        {"not compared", QStringLiteral("other"), {std::nullopt, false}, false},
        {"empty", QString(), {now, false}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(s.view->applyDisabled(c.output, c.compared), c.off) << c.name;
}

// Looks only at the menu's own entries, not inside submenus, and returns the first with exactly
// this title. The result is null when none matches and the callers trigger it directly, so titles
// must be given as the menu shows them.
QAction* menuAction(QMenu* menu, const QString& title) {
    for (QAction* action : menu->actions())
        if (action->text() == title) return action;
    return nullptr;
}

TEST(TextPackLineScreens, LinePrefixDecoratesNumbersAndResetsItsOptions) {
    RoutedScreen<LinePrefixToolView> s(Tool::linePrefix);
    ASSERT_NE(s.view, nullptr);
    EXPECT_FALSE(s.status().ok);
    EXPECT_EQ(s.status().trailing, QStringLiteral("\\t inserts a tab"));
    s.type(QStringLiteral("a\nb\nc"));
    // By default each line is put in double quotes and followed by a comma, except the last, so
    // the output reads as a list.
    EXPECT_EQ(s.output(), QStringLiteral("\"a\",\n\"b\",\n\"c\""));
    EXPECT_EQ(s.status().ok, QStringLiteral("3 lines"));
    EXPECT_FALSE(s.view->numberingButton()->isVisibleTo(s.view));

    // A typed \t stays two characters in the field and is a tab in the output.
    QTest::keyClicks(s.view->prefixField(), QStringLiteral("\\t"));
    s.settle();
    EXPECT_EQ(s.view->prefixField()->text(), QStringLiteral("\\t"));
    EXPECT_EQ(s.output(), QStringLiteral("\t\"a\",\n\t\"b\",\n\t\"c\""));

    // Numbering: the button names the first two numbers, its popover edits them.
    s.view->numberToggle()->click();
    s.settle();
    ASSERT_TRUE(s.view->numberingButton()->isVisibleTo(s.view));
    EXPECT_EQ(s.view->numberingButton()->title(), QStringLiteral("1, 2\u2026"));
    // Opens the popover in the way the button does for a user, so that its fields can be changed
    // while it is up.
    s.view->toggleNumbering();
    EXPECT_TRUE(s.view->numberingPopover()->isVisible());
    s.view->startField()->spinBox()->setValue(10);
    s.view->stepField()->spinBox()->setValue(-5);
    s.settle();
    EXPECT_EQ(s.view->numberingButton()->title(), QStringLiteral("10, 5\u2026"));
    // Starting at 10 with a step of -5, the three lines get 10, 5 and 0. The number comes first,
    // before the typed prefix, which is why the tab stands between "10. " and the quote.
    EXPECT_EQ(s.output(), QStringLiteral("10. \t\"a\",\n5. \t\"b\",\n0. \t\"c\""));
    // Numbering off hides the button and its popover; the numbers stay stored.
    s.view->numberToggle()->click();
    s.settle();
    EXPECT_FALSE(s.view->numberingPopover()->isVisible());
    // Turning numbering off leaves the start at 10, so turning it on again would carry on with the
    // same numbers.
    EXPECT_EQ(s.view->options().start, 10);

    QMenu* menu = s.view->optionsMenu()->menu();
    menuAction(menu, QStringLiteral("Skip Empty Lines"))->trigger();
    menuAction(menu, QStringLiteral("Trim Lines First"))->trigger();
    s.settle();
    // The prefix, start and step are off their defaults here too, but the badge counts just the
    // two entries ticked in the menu.
    EXPECT_EQ(s.view->optionsMenu()->text(), QStringLiteral("Options (2)"));
    menuAction(menu, QStringLiteral("Reset Options"))->trigger();
    s.settle();
    EXPECT_EQ(s.view->optionsMenu()->text(), QStringLiteral("Options"));
    // The reset reaches further than the badge: it also clears the typed prefix and the stored
    // start and step, so the options equal a freshly constructed set.
    EXPECT_EQ(s.view->options(), LinePrefixOptions{});
    EXPECT_EQ(s.view->prefixField()->text(), QString());
    EXPECT_EQ(s.view->suffixField()->text(), QStringLiteral(","));
    EXPECT_EQ(s.output(), QStringLiteral("\"a\",\n\"b\",\n\"c\""));

    // A damaged record reads as the defaults; the next change writes it whole.
    s.view->defaults().setValue(TextPackOptions::linePrefixKey, QStringLiteral("not json"));
    s.settle();
    EXPECT_EQ(s.view->options(), LinePrefixOptions{});
    // All options of this tool sit in one stored record under a single key. The click must replace
    // the unreadable text with a full record in which only numbering differs from the defaults.
    s.view->numberToggle()->click();
    s.settle();
    LinePrefixOptions numbered;
    numbered.number = true;
    EXPECT_EQ(s.view->options(), numbered);
}

TEST(TextPackLineScreens, SplitJoinSplitsSwapsToJoinAndSharesTheTypedText) {
    RoutedScreen<SplitJoinToolView> s(Tool::splitJoin);
    ASSERT_NE(s.view, nullptr);
    s.type(QStringLiteral("a, b,,c"));
    // Cutting at the commas gives "a", " b", an empty piece and "c". By default the space is
    // trimmed and the empty piece is dropped, which leaves three items.
    EXPECT_EQ(s.output(), QStringLiteral("a\nb\nc"));
    EXPECT_EQ(s.view->outputPane()->title(), QStringLiteral("Items"));
    EXPECT_EQ(s.status().ok, QStringLiteral("3 items"));

    ASSERT_TRUE(s.view->swapButton()->isEnabled());
    s.view->swapButton()->click();
    s.settle();
    EXPECT_EQ(s.view->options().mode, SplitJoinMode::join);
    EXPECT_EQ(s.view->io().input(), QStringLiteral("a\nb\nc"));
    // The join uses the same comma the split did, but the dropped piece and the space do not come
    // back: "a, b,,c" returns as "a,b,c".
    EXPECT_EQ(s.output(), QStringLiteral("a,b,c"));
    EXPECT_EQ(s.status().ok, QStringLiteral("3 lines joined"));

    // Double quotes in join mode count in the badge of both modes.
    QMenu* menu = s.view->optionsMenu()->menu();
    menuAction(menu, QStringLiteral("\"Double\""))->trigger();
    s.settle();
    EXPECT_EQ(s.output(), QStringLiteral("\"a\",\"b\",\"c\""));
    EXPECT_EQ(s.view->optionsMenu()->text(), QStringLiteral("Options (1)"));
    TextPackOptions::write(s.view->defaults(), TextPackKeys::splitJoinMode, rawValue(SplitJoinMode::split));
    s.settle();
    EXPECT_EQ(s.view->optionsMenu()->text(), QStringLiteral("Options (1)"));

    // "Custom" with nothing typed says so; the "After" field is the same text.
    s.view->delimiterPicker()->activated(static_cast<int>(SplitJoinDelimiter::custom));
    s.settle();
    EXPECT_TRUE(s.view->customField()->isVisibleTo(s.view));
    // A missing delimiter is reported as an error text and not in the ok part of the status, where
    // the item counts appear.
    EXPECT_EQ(s.status().errorText, QStringLiteral("Type a delimiter to split on"));
    TextPackOptions::write(s.view->defaults(), TextPackKeys::splitJoinMode, rawValue(SplitJoinMode::addBreaks));
    s.view->breakPicker()->activated(static_cast<int>(SplitJoinBreakPoint::text));
    s.settle();
    ASSERT_TRUE(s.view->afterField()->isVisibleTo(s.view));
    EXPECT_FALSE(s.view->swapButton()->isVisibleTo(s.view));
    // The add-breaks mode has no options menu and the accessor returns null, so code that reads
    // the badge or menu must first know which mode is on.
    EXPECT_EQ(s.view->optionsMenu(), nullptr);
    QTest::keyClicks(s.view->afterField(), QStringLiteral(","));
    s.settle();
    EXPECT_EQ(s.view->options().custom, ",");
    EXPECT_EQ(s.view->customField()->text(), QStringLiteral(","));
    EXPECT_EQ(s.view->outputPane()->title(), QStringLiteral("Output"));

    // A stored regex split keeps its delimiter in join mode, where the picker
    // does not list it and the swap stays off.
    TextPackOptions::write(s.view->defaults(), TextPackKeys::splitJoinDelimiter, rawValue(SplitJoinDelimiter::regex));
    TextPackOptions::write(s.view->defaults(), TextPackKeys::splitJoinMode, rawValue(SplitJoinMode::join));
    s.settle();
    EXPECT_EQ(s.view->options().delimiter, SplitJoinDelimiter::regex);
    // An index of -1 is a combo box with nothing selected. The stored regex choice is kept in the
    // options all the same, so going back to split mode can still use it.
    EXPECT_EQ(s.view->delimiterPicker()->currentIndex(), -1);
    EXPECT_FALSE(s.view->swapButton()->isEnabled());
    s.type(QString());
    // With no input the status is wholly blank: count, hint and error are all absent.
    EXPECT_EQ(s.status(), StatusLineValues{});
}

TEST(TextPackLineScreens, WhitespaceTicksCountsCoversAndPresets) {
    RoutedScreen<WhitespaceToolView> s(Tool::whitespace);
    ASSERT_NE(s.view, nullptr);
    EXPECT_EQ(s.view->selectionLabel()->text(), QStringLiteral("6 of 12 clean-ups on"));
    EXPECT_FALSE(s.view->tabWidthPicker()->isVisibleTo(s.view));
    EXPECT_EQ(s.status(), StatusLineValues{});
    ASSERT_NE(s.view->fixBox(WhitespaceFix::lineEndings), nullptr);
    EXPECT_TRUE(s.view->fixBox(WhitespaceFix::lineEndings)->isChecked());
    // Without input there is nothing to count, so the ticked row shows no number yet.
    EXPECT_FALSE(s.view->fixCount(WhitespaceFix::lineEndings)->isVisibleTo(s.view));

    s.type(QStringLiteral("a  \r\nb\r\n"));
    // The two spaces after "a" are removed and both \r\n endings become \n. The count beside the
    // line endings row is therefore 2, one for each line.
    EXPECT_EQ(s.output(), QStringLiteral("a\nb\n"));
    EXPECT_EQ(s.view->fixCount(WhitespaceFix::lineEndings)->text(), QStringLiteral("2"));
    EXPECT_TRUE(s.view->applyButton()->isEnabled());

    // Ticking both tab conversions shows the width and dims the covered one.
    s.view->fixBox(WhitespaceFix::tabsToSpaces)->click();
    s.view->fixBox(WhitespaceFix::spacesToTabs)->click();
    s.settle();
    // The two conversions add to the six that are on by default. A covered clean-up still counts
    // as on, as only its look and its count change.
    EXPECT_EQ(s.view->selectionLabel()->text(), QStringLiteral("8 of 12 clean-ups on"));
    ASSERT_TRUE(s.view->tabWidthPicker()->isVisibleTo(s.view));
    EXPECT_EQ(s.view->tabWidthPicker()->currentText(), QStringLiteral("4 Spaces"));
    // The dimming is an opacity effect set on the whole row, so the row is asked for its effect; a
    // row without one would give null here.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(s.view->fixRow(WhitespaceFix::spacesToTabs)->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_DOUBLE_EQ(effect->opacity(), 0.5);
    EXPECT_EQ(s.view->fixCount(WhitespaceFix::spacesToTabs)->text(), QStringLiteral("\u2014"));
    EXPECT_TRUE(s.view->fixBox(WhitespaceFix::spacesToTabs)->toolTip().endsWith(
        QStringLiteral(" (covered by another clean-up)")));

    QMenu* presets = s.view->presetsMenu()->menu();
    menuAction(presets, QStringLiteral("None"))->trigger();
    s.settle();
    EXPECT_EQ(s.view->selectionLabel()->text(), QStringLiteral("0 of 12 clean-ups on"));
    // The input still has its spaces and \r\n endings. "Already clean" here means that no ticked
    // clean-up changed anything, so the output equals the input and Apply is off.
    EXPECT_EQ(s.status().ok, QStringLiteral("Already clean"));
    EXPECT_FALSE(s.view->applyButton()->isEnabled());
    menuAction(presets, QStringLiteral("Everything"))->trigger();
    s.settle();
    EXPECT_EQ(s.view->selectionLabel()->text(), QStringLiteral("12 of 12 clean-ups on"));
    menuAction(presets, QStringLiteral("Defaults"))->trigger();
    s.settle();
    // The preset leaves "-" in the store and does not remove the key. The label below shows that
    // this value reads as the default six.
    EXPECT_EQ(s.view->defaults().value(TextPackKeys::whitespaceFixes).toString(), QStringLiteral("-"));
    EXPECT_EQ(s.view->selectionLabel()->text(), QStringLiteral("6 of 12 clean-ups on"));
}

// A settings store of its own for each snapshot, so no picture depends on another's options. The
// folder must be declared before the defaults: their initializer asks it for a path, and in
// reverse order of destruction the settings close before the folder is deleted.
struct Store {
    QTemporaryDir folder;
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("options.ini")), QSettings::IniFormat));
};

// A tool without a sample gives an empty string, which snapshot() then rejects with its assertion,
// so no empty screen is pictured.
QString sampleOf(Tool tool) {
    const auto found = sample(tool);
    return found ? QString::fromStdString(found->input) : QString();
}

// Builds one screen over a fresh store and state, waits for its result, renders it light and dark,
// and checks both pictures. The options hook writes settings before the view exists; the after
// hook acts on the view once a result is shown. Without an input the tool's own sample is used.
template <class View>
void snapshot(Tool tool, const QString& name, const std::function<void(vantrell::VantrellDefaults&)>& options = {},
              std::optional<QString> input = std::nullopt, const std::function<void(View&)>& after = {}) {
    SCOPED_TRACE(name.toStdString());
    const QString folder = testing::snapshotFolder();
    Store store;
    if (options) options(*store.defaults);
    PackToolState io;
    io.setInput(input.value_or(sampleOf(tool)));
    ASSERT_FALSE(io.input().isEmpty());
    View view(io, *store.defaults);
    // The locale is fixed so that numbers are written alike in the pictures whatever the machine's
    // settings.
    view.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const QSize size(960, 560);
    view.setFixedSize(size);
    view.show();
    QTRY_VERIFY(!view.computeHelper()->isPending());
    QCoreApplication::processEvents();
    if (after) after(view);
    // The hook may have changed something that starts another run, so the wait is made again
    // before rendering, this time with a limit of five seconds.
    ASSERT_TRUE(waitUntilShown(&view) && QTest::qWaitFor([&] { return !view.computeHelper()->isPending(); }, 5000));
    tinkerdesk::testing::renderBothChecked(&view, size, name, folder);
    // The pictures are read back from disk under the name given, so a failed write shows up as a
    // null image. Names must differ between snapshots, or a later one would overwrite an earlier
    // one.
    const QImage light(folder + QLatin1Char('/') + name + QStringLiteral("-light.png"));
    const QImage dark(folder + QLatin1Char('/') + name + QStringLiteral("-dark.png"));
    ASSERT_FALSE(light.isNull());
    ASSERT_FALSE(dark.isNull());
    // One pixel near the left edge at half height, (4, 280), stands for the background. It must be
    // lighter than mid grey in one picture and darker in the other, which catches a theme that was
    // not applied.
    EXPECT_GT(qGray(light.pixel(4, size.height() / 2)), 128);
    EXPECT_LT(qGray(dark.pixel(4, size.height() / 2)), 128);
    // Ends any remaining run while the view, the state and the store are still alive.
    LiveComputePool::shared().waitForDone();
}

TEST(TextPackLineSnapshots, EveryLineScreenInLightAndDark) {
    snapshot<TextWrapToolView>(Tool::textWrap, QStringLiteral("textpack-text-wrap"), [](auto& d) {
        TextPackOptions::write(d, TextPackKeys::textWrapWidth, std::int64_t{40});
        TextPackOptions::write(d, TextPackKeys::textWrapPrefix, QStringLiteral("> "));
    });
    // The input is given here because unwrapping needs text that is already wrapped and prefixed.
    // Its bare ">" line marks the break between two paragraphs.
    snapshot<TextWrapToolView>(Tool::textWrap, QStringLiteral("textpack-text-unwrap"), [](auto& d) {
        TextPackOptions::write(d, TextPackKeys::textWrapMode, rawValue(TextWrapMode::unwrap));
    }, QStringLiteral("> Quoted text that was wrapped\n> at a narrow column by a mail\n> program.\n>\n> Second paragraph."));
    snapshot<LineFilterToolView>(Tool::lineFilter, QStringLiteral("textpack-line-filter"), [](auto& d) {
        TextPackOptions::write(d, TextPackKeys::lineFilterQuery, QStringLiteral("e"));
    });
    snapshot<LineFilterToolView>(Tool::lineFilter, QStringLiteral("textpack-line-filter-duplicates"), [](auto& d) {
        TextPackOptions::write(d, TextPackKeys::lineFilterMode, rawValue(LineFilterToolMode::duplicates));
    }, QStringLiteral("This is is a test of the the duplicate word remover.\nIt it works line by line."));
    snapshot<SplitJoinToolView>(Tool::splitJoin, QStringLiteral("textpack-split-join-split"));
    snapshot<SplitJoinToolView>(Tool::splitJoin, QStringLiteral("textpack-split-join-join"), [](auto& d) {
        TextPackOptions::write(d, TextPackKeys::splitJoinMode, rawValue(SplitJoinMode::join));
        TextPackOptions::write(d, TextPackKeys::splitJoinQuote, QStringLiteral("'"));
    }, QStringLiteral("apple\nbanana\ncherry"));
    snapshot<SplitJoinToolView>(Tool::splitJoin, QStringLiteral("textpack-split-join-remove-breaks"), [](auto& d) {
        TextPackOptions::write(d, TextPackKeys::splitJoinMode, rawValue(SplitJoinMode::removeBreaks));
    }, QStringLiteral("A paragraph that was\nbroken over lines.\n\nA second one, also\nbroken."));
    // Twelve words broken after every fourth make three short lines, enough to see the pattern in
    // the picture.
    snapshot<SplitJoinToolView>(Tool::splitJoin, QStringLiteral("textpack-split-join-add-breaks"), [](auto& d) {
        TextPackOptions::write(d, TextPackKeys::splitJoinMode, rawValue(SplitJoinMode::addBreaks));
        TextPackOptions::write(d, TextPackKeys::splitJoinBreakPoint, rawValue(SplitJoinBreakPoint::words));
        TextPackOptions::write(d, TextPackKeys::splitJoinEveryWords, std::int64_t{4});
    }, QStringLiteral("One two three four five six seven eight nine ten eleven twelve."));
    snapshot<WhitespaceToolView>(Tool::whitespace, QStringLiteral("textpack-whitespace-covered"), [](auto& d) {
        TextPackOptions::write(d, TextPackKeys::whitespaceFixes,
                               TextPackOptions::encodeWhitespaceFixes({WhitespaceFix::lineEndings, WhitespaceFix::trimLines,
                                                                       WhitespaceFix::trailing, WhitespaceFix::tabsToSpaces}));
    });
    // The member pointer names the one option to change in the tool's single record, so the
    // picture has numbering on and the rest at its defaults.
    snapshot<LinePrefixToolView>(Tool::linePrefix, QStringLiteral("textpack-line-prefix-numbering"), [](auto& d) {
        TextPackOptions::write(d, TextPackOptions::linePrefixKey,
                               TextPackOptions::withLinePrefixOption(QString(), &LinePrefixOptions::number, true));
    }, std::nullopt, [](LinePrefixToolView& view) {
        view.toggleNumbering();
        EXPECT_TRUE(view.numberingPopover()->isVisible());
        // The popover is a window of its own: it is rendered over the
        // screen where it opened.
        view.numberingPopover()->setParent(&view, Qt::Widget);
        LayoutIntent::markFloats(view.numberingPopover());
        // mapTo turns a point of the button into the view's coordinates, which the popover needs
        // now that it is a child. It goes 4 pixels under the button's lower edge, aligned with its
        // left side.
        view.numberingPopover()->move(view.numberingButton()->mapTo(&view, QPoint(0, view.numberingButton()->height() + 4)));
        // setParent hides a widget even if it was visible, so without this call the popover would
        // be absent from the picture.
        view.numberingPopover()->show();
    });
}

}  // namespace
}  // namespace tinkerdesk
