/*
 * Drives the Base64 screen through a routed window and checks that the widgets follow the state
 * object held by the model. Tests change either the state or a widget, let the live compute run
 * with settleLive, then read the panes, the tabs, the status line and the swap button. Output
 * appears only after that settling, while the alphabet toggle reacts to a mode change at once. The
 * last test renders the screen for snapshots.
 */
#include "Tinkerdesk/Base64/Base64ToolView.h"

#include <QCheckBox>

#include "../ScreenSnapshotSupport.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;

TEST(Base64ToolView, TheRouterShowsItOverTheModelsState) {
    RoutedScreen<Base64ToolView> f(Tool::base64);
    ASSERT_NE(f.screen, nullptr);
    // Compares addresses, not values: the screen has to work on the model's own state, or edits
    // made through the model below would never reach it.
    EXPECT_EQ(&f.screen->state(), &stateOf<Base64State>(*f.model, Tool::base64));
    EXPECT_FALSE(f.screen->swapButton()->isEnabled()) << "nothing to convert back";
    EXPECT_FALSE(f.screen->statusLine()->values().ok) << "no size for no output";
    EXPECT_FALSE(f.screen->urlSafeToggle()->isHidden());

    f.screen->urlSafeToggle()->click();
    EXPECT_TRUE(stateOf<Base64State>(*f.model, Tool::base64).urlSafe());
    // The three bytes 68 69 3F split into the sextets 26, 6, 36 and 63, giving a, G, k and the
    // last character. Only 63 differs between the alphabets: "/" in the standard one, "_" in the
    // URL-safe one, so this input proves that the toggle took effect.
    stateOf<Base64State>(*f.model, Tool::base64).setInput(QStringLiteral("hi?"));
    settleLive();
    EXPECT_EQ(f.screen->outputPane()->text(), QStringLiteral("aGk_"));
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("Base64"));
    EXPECT_EQ(f.screen->statusLine()->values().ok, QStringLiteral("4 bytes"));
    ASSERT_TRUE(f.screen->swapButton()->isEnabled());

    // Swap moves the output into the input and flips the mode, so the round trip has to end at the
    // text it began with.
    f.screen->swapButton()->click();
    settleLive();
    EXPECT_EQ(f.screen->modeTabs()->selectedIndex(), 1) << "the tabs show Decode";
    EXPECT_EQ(stateOf<Base64State>(*f.model, Tool::base64).input(), QStringLiteral("aGk_"));
    EXPECT_EQ(f.screen->outputPane()->text(), QStringLiteral("hi?"));
    EXPECT_EQ(f.screen->inputPane()->title(), QStringLiteral("Base64"));
    EXPECT_EQ(f.screen->inputPane()->name(), QStringLiteral("Base64 input"));
    EXPECT_TRUE(f.screen->urlSafeToggle()->isHidden()) << "decoding reads both alphabets";

    // Not Base64: the error goes to the status line, and there is nothing to swap.
    stateOf<Base64State>(*f.model, Tool::base64).setInput(QStringLiteral("not base64!"));
    settleLive();
    EXPECT_TRUE(f.screen->outputPane()->text().isEmpty());
    EXPECT_TRUE(f.screen->statusLine()->values().errorText);
    EXPECT_FALSE(f.screen->outputPane()->error()) << "the pane shows no error of its own";
    EXPECT_FALSE(f.screen->swapButton()->isEnabled());

    // No settling here: the toggle's visibility follows the mode directly, and the setting
    // survived while it was hidden.
    stateOf<Base64State>(*f.model, Tool::base64).setMode(CodecMode::encode);
    EXPECT_FALSE(f.screen->urlSafeToggle()->isHidden());
    EXPECT_TRUE(f.screen->urlSafeToggle()->isChecked()) << "the old setting comes back";
}

TEST(Base64ToolView, SwapIsOffWhileAResultIsUnderWay) {
    RoutedScreen<Base64ToolView> f(Tool::base64);
    stateOf<Base64State>(*f.model, Tool::base64).setInput(QStringLiteral("short"));
    settleLive();
    ASSERT_TRUE(f.screen->swapButton()->isEnabled());
    // An input above the wait threshold waits before it runs: the screen is working.
    stateOf<Base64State>(*f.model, Tool::base64).setInput(QString(int(liveComputeWaitThreshold) + 1, QLatin1Char('a')));
    // Read before any event loop runs, since settling first could let the pending run finish and
    // miss the working state.
    EXPECT_TRUE(f.screen->working());
    EXPECT_FALSE(f.screen->swapButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!f.screen->working(), 5000);
    settleLive();
    EXPECT_TRUE(f.screen->swapButton()->isEnabled());
}

TEST(Base64ToolView, SnapshotURLSafe) {
    RoutedScreen<Base64ToolView> f(Tool::base64);
    stateOf<Base64State>(*f.model, Tool::base64).setURLSafe(true);
    stateOf<Base64State>(*f.model, Tool::base64).setInput(QStringLiteral("Tinkerdesk \u2014 offline tools? <yes> & more: ~/config"));
    const QString folder = testing::snapshotFolder();
    const QSize size(900, 560);
    // The size is fixed before the first show so that layout and rendering agree on the same 900
    // by 560.
    f.widget->setFixedSize(size);
    testing::showWithFirstFrameParts(f.widget.get());
    settleLive();
    testing::renderBothChecked(f.widget.get(), size, QStringLiteral("base64-url-safe"), folder);
}

}  // namespace
}  // namespace tinkerdesk
