/*
 * Drives the escape screen as the router opens it, from both ends: through its picker, tabs and
 * swap button, and through the model's EscapeState, which the screen shares. A change to the state
 * starts a run whose result reaches the panes later, so tests call settleLive() or wait on
 * working() before reading the output. Between change and result the screen still shows the older
 * text, and the second test examines that gap.
 */
#include "Tinkerdesk/Escape/EscapeToolView.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;

// Serves twice: as the output of quoting and, after the swap, as the input. The apostrophe closes
// the quote, stands escaped on its own, and a new quote opens.
const QString shellQuoted = QString::fromUtf8(R"('it'\''s here')");

TEST(EscapeToolView, TheRouterShowsItOverTheModelsStateAndSwapsShellQuoting) {
    RoutedScreen<EscapeToolView> f(Tool::escape);
    ASSERT_NE(f.screen, nullptr);
    // Addresses are compared because the screen must use the model's own state; with a copy, the
    // setInput() calls below would never reach it.
    EXPECT_EQ(&f.screen->state(), &stateOf<EscapeState>(*f.model, Tool::escape));
    EXPECT_FALSE(f.screen->swapButton()->isEnabled()) << "nothing to convert back";
    // The indexes 1 and 3 used below depend on the order of these eight entries.
    ASSERT_EQ(f.screen->stylePicker()->count(), 8);
    // Titled on screen, as the other screens' pickers are: a label beside it
    // that names it and hands it the focus.
    const QList<QLabel*> titles = f.screen->findChildren<QLabel*>();
    // One label has to meet all three conditions. isVisibleTo() asks whether it would show once
    // the screen does, so the window need not be open.
    EXPECT_TRUE(std::any_of(titles.begin(), titles.end(), [&](const QLabel* label) {
        return label->text() == QStringLiteral("Style") && label->buddy() == f.screen->stylePicker() &&
               label->isVisibleTo(f.screen);
    })) << "a visible \"Style\" title for the picker";
    EXPECT_EQ(f.screen->stylePicker()->itemText(1), QString::fromUtf16(u"Unicode \\uXXXX"));
    EXPECT_EQ(f.screen->modeTabs()->title(0), QStringLiteral("Escape"));
    EXPECT_EQ(f.screen->modeTabs()->title(1), QStringLiteral("Unescape"));
    EXPECT_EQ(f.screen->statusLine()->values().trailing, EscapeText::styleHelp(EscapeStyle::backslash))
        << "the help shows with an empty input";

    // Emitted by hand because QComboBox sends activated only for a user's choice;
    // setCurrentIndex() would change the entry without it.
    f.screen->stylePicker()->activated(3);  // what choosing "Shell single-quoted" sends
    EXPECT_EQ(stateOf<EscapeState>(*f.model, Tool::escape).style(), EscapeStyle::shell);
    stateOf<EscapeState>(*f.model, Tool::escape).setInput(QStringLiteral("it's here"));
    settleLive();
    EXPECT_EQ(f.screen->outputPane()->text(), shellQuoted);
    EXPECT_EQ(f.screen->inputPane()->title(), QStringLiteral("Text"));
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("Escaped"));
    EXPECT_EQ(f.screen->statusLine()->values().trailing, EscapeText::styleHelp(EscapeStyle::shell));
    // An ASSERT, since click() does nothing on a disabled button and the checks after it would
    // then fail for a misleading reason.
    ASSERT_TRUE(f.screen->swapButton()->isEnabled());

    f.screen->swapButton()->click();
    // The swap changed input and mode, so the output has to be computed again before it can be
    // read.
    settleLive();
    EXPECT_EQ(f.screen->modeTabs()->selectedIndex(), 1) << "the tabs show Unescape";
    EXPECT_EQ(stateOf<EscapeState>(*f.model, Tool::escape).style(), EscapeStyle::shell) << "the style stays";
    EXPECT_EQ(stateOf<EscapeState>(*f.model, Tool::escape).input(), shellQuoted);
    EXPECT_EQ(f.screen->outputPane()->text(), QStringLiteral("it's here"));
    EXPECT_EQ(f.screen->inputPane()->title(), QStringLiteral("Escaped"));
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("Text"));

    // A malformed quote: no text, the engine's message, nothing to swap.
    stateOf<EscapeState>(*f.model, Tool::escape).setInput(QStringLiteral("'never closed"));
    settleLive();
    EXPECT_TRUE(f.screen->outputPane()->text().isEmpty());
    EXPECT_EQ(f.screen->statusLine()->content().text, QStringLiteral("Unterminated single quote"));
    EXPECT_FALSE(f.screen->swapButton()->isEnabled());
}

TEST(EscapeToolView, ALargeInputShowsWorkingAndCannotBeSwappedUntilItsResultArrives) {
    RoutedScreen<EscapeToolView> f(Tool::escape);
    // A small first run leaves a finished result on screen, so there is an older output that must
    // not be swapped later.
    stateOf<EscapeState>(*f.model, Tool::escape).setInput(QStringLiteral("a\tb"));
    settleLive();
    ASSERT_TRUE(f.screen->swapButton()->isEnabled());
    // isHidden() reads the label's own flag and so does not depend on the window being shown.
    EXPECT_TRUE(f.screen->workingLabel()->isHidden());

    // No settling follows, so the next checks see the screen while the run is still pending.
    stateOf<EscapeState>(*f.model, Tool::escape).setInput(QString(40'000, QLatin1Char('\t')));
    EXPECT_TRUE(f.screen->working());
    EXPECT_FALSE(f.screen->workingLabel()->isHidden());
    EXPECT_FALSE(f.screen->swapButton()->isEnabled()) << "the output shown is the older input's";
    f.screen->swapButton()->click();
    // The click on the disabled button was ignored; had it swapped, the mode would be decode.
    EXPECT_EQ(stateOf<EscapeState>(*f.model, Tool::escape).mode(), CodecMode::encode);

    QTRY_VERIFY_WITH_TIMEOUT(!f.screen->working(), 10000);
    EXPECT_TRUE(f.screen->workingLabel()->isHidden());
    // Each tab becomes the two characters \t, so 40,000 tabs give 80,000 bytes.
    EXPECT_EQ(stateOf<EscapeState>(*f.model, Tool::escape).output().output.size(), 80'000u);
    EXPECT_TRUE(f.screen->swapButton()->isEnabled());
}

TEST(EscapeToolView, SnapshotsInShellStyle) {
    RoutedScreen<EscapeToolView> f(Tool::escape);
    stateOf<EscapeState>(*f.model, Tool::escape).setStyle(EscapeStyle::shell);
    // The sample mixes double quotes, a real line break, a non-ASCII letter and three apostrophes,
    // each of which the shell style has to write as '\''.
    stateOf<EscapeState>(*f.model, Tool::escape).setInput(QStringLiteral("echo 'Hello, world!' > it's a \"test\".txt\ngrep -n \"caf\u00E9\" *.log"));
    testing::snapshotBoth(f.widget.get(), QStringLiteral("escape-shell"));
}

}  // namespace
}  // namespace tinkerdesk
