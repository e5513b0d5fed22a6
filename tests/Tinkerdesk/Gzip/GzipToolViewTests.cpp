/*
 * Drives the gzip screen as the router builds it over a real model: the tests change the model's
 * state or its controls, let the live computation finish, and read the result from the panes, tabs
 * and status line. Results arrive after the input is set, so each check of an output has to come
 * after settling or waiting. The last test records how both modes look.
 */
#include "Tinkerdesk/Gzip/GzipToolView.h"

#include <QComboBox>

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

TEST(GzipToolView, TheRouterShowsItOverTheModelsStateAndSwapsBothWays) {
    RoutedScreen<GzipToolView> f(Tool::gzip);
    ASSERT_NE(f.screen, nullptr);
    f.widget->show();
    // Compares addresses: the screen must work on the model's own state object, so that input set
    // through the model reaches it.
    EXPECT_EQ(&f.screen->state(), &stateOf<GzipState>(*f.model, Tool::gzip));
    EXPECT_FALSE(f.screen->swapButton()->isEnabled()) << "nothing to convert back";
    EXPECT_FALSE(f.screen->statusLine()->values().ok);
    EXPECT_FALSE(f.screen->statusLine()->values().errorText);
    EXPECT_EQ(f.screen->statusLine()->values().trailing, GzipText::caption(CodecMode::encode));
    EXPECT_EQ(f.screen->modeTabs()->title(0), QStringLiteral("Compress"));
    EXPECT_EQ(f.screen->modeTabs()->title(1), QStringLiteral("Decompress"));
    ASSERT_EQ(f.screen->formatPicker()->count(), 3);
    EXPECT_EQ(f.screen->formatPicker()->itemText(2), QStringLiteral("Raw DEFLATE"));

    const QString text = QStringLiteral("compress me, compress me, compress me");
    // Emitting the signal does not move the combo box's own index. The indexes of 1 checked at the
    // end of this test therefore have to be set by the screen's code.
    f.screen->encodingPicker()->activated(1);  // what choosing "Hex" sends
    f.screen->formatPicker()->activated(1);    // "zlib"
    stateOf<GzipState>(*f.model, Tool::gzip).setInput(text);
    settleLive();
    const QString packed = f.screen->outputPane()->text();
    // A zlib stream with the usual 32 KB window starts with the byte 0x78. Seeing it as the digits
    // 78 shows that both choices took effect, since in Base64 the text would start with the letter
    // e.
    EXPECT_TRUE(packed.startsWith(QStringLiteral("78"))) << "zlib in hex: " << packed.toStdString();
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("Hex"));
    EXPECT_EQ(f.screen->statusLine()->values().ok, QString::fromStdString(stateOf<GzipState>(*f.model, Tool::gzip).output().summary));
    ASSERT_TRUE(f.screen->swapButton()->isEnabled());

    // Clicking a disabled button does nothing, which is why the line before asserts that it is
    // enabled.
    f.screen->swapButton()->click();
    settleLive();
    EXPECT_EQ(f.screen->modeTabs()->selectedIndex(), 1) << "the tabs show Decompress";
    EXPECT_TRUE(f.screen->formatPicker()->isHidden());
    EXPECT_TRUE(f.screen->encodingPicker()->isHidden());
    EXPECT_EQ(f.screen->inputPane()->title(), QStringLiteral("Base64 / Hex"));
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("Text"));
    EXPECT_EQ(stateOf<GzipState>(*f.model, Tool::gzip).input(), packed);
    EXPECT_EQ(f.screen->outputPane()->text(), text);
    // The format named here comes from the packed data, as the pickers are hidden in this mode.
    EXPECT_TRUE(f.screen->statusLine()->values().ok->startsWith(QString::fromUtf16(u"zlib \u00B7 ")));
    EXPECT_EQ(f.screen->statusLine()->values().trailing, QString::fromUtf16(u"gzip, zlib or raw DEFLATE \u00B7 capped at 64 MB"));

    f.screen->swapButton()->click();
    settleLive();
    EXPECT_EQ(stateOf<GzipState>(*f.model, Tool::gzip).mode(), CodecMode::encode);
    EXPECT_EQ(stateOf<GzipState>(*f.model, Tool::gzip).input(), text);
    EXPECT_FALSE(f.screen->formatPicker()->isHidden()) << "the pickers come back with their values";
    EXPECT_EQ(f.screen->formatPicker()->currentIndex(), 1);
    EXPECT_EQ(f.screen->encodingPicker()->currentIndex(), 1);
    // The same text with the same options must give the same packed text again, so the round trip
    // has lost neither.
    EXPECT_EQ(f.screen->outputPane()->text(), packed);
}

// With a failed result the output pane is empty, so there is nothing that a swap could move to the
// input.
TEST(GzipToolView, AFailedDecompressionShowsTheMessageAndCannotSwap) {
    RoutedScreen<GzipToolView> f(Tool::gzip);
    stateOf<GzipState>(*f.model, Tool::gzip).setMode(CodecMode::decode);
    stateOf<GzipState>(*f.model, Tool::gzip).setInput(QStringLiteral("this is not compressed!"));
    settleLive();
    EXPECT_TRUE(f.screen->outputPane()->text().isEmpty());
    EXPECT_EQ(f.screen->statusLine()->content().text, QStringLiteral("Paste Base64 or hex encoded gzip/zlib data"));
    EXPECT_FALSE(f.screen->statusLine()->values().ok);
    EXPECT_FALSE(f.screen->swapButton()->isEnabled());
}

TEST(GzipToolView, ALargeInputShowsWorkingBeforeItsResult) {
    RoutedScreen<GzipToolView> f(Tool::gzip);
    stateOf<GzipState>(*f.model, Tool::gzip).setInput(QString(40'000, QLatin1Char('z')));
    // Read before the event loop has run again, so a result computed at once inside setInput would
    // fail here. While the work runs, the swap button stays off.
    EXPECT_TRUE(f.screen->working());
    EXPECT_FALSE(f.screen->workingLabel()->isHidden());
    EXPECT_FALSE(f.screen->swapButton()->isEnabled());
    // Keeps processing events until the result is in, for at most ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!f.screen->working(), 10000);
    EXPECT_TRUE(f.screen->workingLabel()->isHidden());
    EXPECT_TRUE(f.screen->swapButton()->isEnabled());
    EXPECT_TRUE(f.screen->statusLine()->values().ok->startsWith(QString::fromUtf16(u"40 KB \u2192 ")));
}

TEST(GzipToolView, SnapshotsInBothModes) {
    RoutedScreen<GzipToolView> f(Tool::gzip);
    const QString text = QStringLiteral(
        "{\"tool\": \"gzip\", \"items\": [\"alpha\", \"beta\", \"gamma\", \"alpha\", \"beta\", \"gamma\"],\n"
        " \"note\": \"Repeated text compresses well; a short text can grow.\"}\n");
    stateOf<GzipState>(*f.model, Tool::gzip).setInput(text.repeated(6));
    testing::snapshotBoth(f.widget.get(), QStringLiteral("gzip-compress"));
    // The output must be there before the click, or the button would still be disabled and the
    // second snapshot would show the compress mode again.
    settleLive();
    f.screen->swapButton()->click();
    testing::snapshotBoth(f.widget.get(), QStringLiteral("gzip-decompress"));
}

}  // namespace
}  // namespace tinkerdesk
