/*
 * Drives the hex screen through its controls and its model, and reads back what the widgets show.
 * RoutedScreen brings up a model and the screen the router makes for Tool::hex; text goes in
 * through the model's HexState, and results are read from the panes, the dump section and the swap
 * button. The conversion may still be running when setInput returns, so settleLive or a wait has
 * to come between a change and a check of its result.
 */
#include "Tinkerdesk/Hex/HexToolView.h"

#include <QCheckBox>
#include <QComboBox>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;

TEST(HexToolView, TheRouterShowsItOverTheModelsStateWithItsControls) {
    RoutedScreen<HexToolView> f(Tool::hex);
    ASSERT_NE(f.screen, nullptr);
    f.widget->show();
    // Addresses are compared, not values: a screen with its own HexState could look the same but
    // would not follow the model.
    EXPECT_EQ(&f.screen->state(), &stateOf<HexState>(*f.model, Tool::hex));
    EXPECT_EQ(f.screen->modeTabs()->title(0), QString::fromUtf16(u"Text \u2192 Hex"));
    EXPECT_EQ(f.screen->modeTabs()->title(1), QString::fromUtf16(u"Hex \u2192 Text"));
    ASSERT_EQ(f.screen->formatPicker()->count(), 5);
    EXPECT_EQ(f.screen->formatPicker()->itemText(2), QStringLiteral("C array (0xde, 0xad)"));
    EXPECT_TRUE(f.screen->showDump()) << "a new screen shows the dump";
    EXPECT_TRUE(f.screen->dumpToggle()->isChecked());
    EXPECT_TRUE(f.screen->dumpSection()->isHidden()) << "an empty input has no dump";
    EXPECT_FALSE(f.screen->swapButton()->isEnabled()) << "nothing to convert back";
    EXPECT_EQ(f.screen->swapButton()->toolTip(), QStringLiteral("Convert the output back"));
    EXPECT_EQ(f.screen->inputPane()->name(), QStringLiteral("Text input"));
    EXPECT_EQ(f.screen->outputPane()->name(), QStringLiteral("Hex output"));
    EXPECT_EQ(f.screen->dumpHeader()->title(), QStringLiteral("Hexdump"));
    EXPECT_EQ(f.screen->dumpHeader()->detail(), QString::fromUtf16(u"offset \u00B7 bytes \u00B7 ascii"));
    EXPECT_TRUE(f.screen->dumpCopyButton()->isCompact());
    EXPECT_FALSE(f.screen->dumpCopyButton()->hasShortcut());
    EXPECT_EQ(f.screen->dumpCopyButton()->axName(), QStringLiteral("hexdump"));
    EXPECT_EQ(f.screen->dumpBox()->minimumHeight(), 90);
    EXPECT_EQ(f.screen->dumpBox()->maximumHeight(), 180);
}

TEST(HexToolView, SwappingAfterAnEncodeInEveryLayoutGivesTheTextBack) {
    const QString text = QString::fromUtf8("Hi \u00E9");
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        // A new model and screen for each layout, since the swap at the end leaves the old one in
        // decode mode.
        RoutedScreen<HexToolView> f(Tool::hex);
        f.widget->show();
        // Emitting activated does not move the picker's own current index, so the screen must take
        // the layout from the number it is sent.
        f.screen->formatPicker()->activated(index);  // what choosing a layout sends
        stateOf<HexState>(*f.model, Tool::hex).setInput(text);
        settleLive();
        // Copied before the swap, which makes this text the input and has the output pane show the
        // decoded one.
        const QString hex = f.screen->outputPane()->text();
        ASSERT_FALSE(hex.isEmpty());
        EXPECT_FALSE(f.screen->dumpSection()->isHidden());
        EXPECT_EQ(f.screen->dumpText(), stateOf<HexState>(*f.model, Tool::hex).output().dump);
        EXPECT_EQ(f.screen->dumpCopyButton()->copyText(), stateOf<HexState>(*f.model, Tool::hex).output().dump);
        // Asserted because click does nothing on a disabled button, and the checks below would
        // then fail for a misleading reason.
        ASSERT_TRUE(f.screen->swapButton()->isEnabled());

        f.screen->swapButton()->click();
        settleLive();
        EXPECT_EQ(stateOf<HexState>(*f.model, Tool::hex).mode(), CodecMode::decode);
        EXPECT_EQ(f.screen->modeTabs()->selectedIndex(), 1);
        EXPECT_EQ(stateOf<HexState>(*f.model, Tool::hex).input(), hex);
        EXPECT_EQ(f.screen->outputPane()->text(), text);
        EXPECT_EQ(f.screen->inputPane()->name(), QStringLiteral("Hex input"));
        EXPECT_EQ(f.screen->outputPane()->name(), QStringLiteral("Decoded text"));
        EXPECT_TRUE(f.screen->formatPicker()->isHidden()) << "the layout is for encoding";
        EXPECT_TRUE(f.screen->uppercaseToggle()->isHidden());
        EXPECT_FALSE(f.screen->dumpToggle()->isHidden()) << "the dump switch shows both ways";
        EXPECT_EQ(stateOf<HexState>(*f.model, Tool::hex).format(), allHexFormats[std::size_t(index)]) << "the layout stays";
    }
}

TEST(HexToolView, TheDumpSwitchHidesTheSectionWithoutARun) {
    RoutedScreen<HexToolView> f(Tool::hex);
    f.widget->show();
    stateOf<HexState>(*f.model, Tool::hex).setInput(QStringLiteral("Hi"));
    settleLive();
    ASSERT_FALSE(f.screen->dumpSection()->isHidden());
    // A copy rather than a reference, which would compare the state's output with itself below.
    const HexOutput before = stateOf<HexState>(*f.model, Tool::hex).output();
    f.screen->dumpToggle()->click();
    EXPECT_FALSE(f.screen->showDump());
    EXPECT_TRUE(f.screen->dumpSection()->isHidden());
    // Gives a run, had the switch started one, time to finish before the outputs are compared.
    settleLive();
    EXPECT_EQ(stateOf<HexState>(*f.model, Tool::hex).output(), before) << "the dump is still computed";
    f.screen->dumpToggle()->click();
    // No settling in between: the section comes back from the output already stored.
    EXPECT_FALSE(f.screen->dumpSection()->isHidden());
}

TEST(HexToolView, DecodingErrorsShowInTheOutputPaneAndHideTheDump) {
    const struct {
        const char* input;
        QString message;
    } cases[] = {
        {"abc", QStringLiteral("Odd number of hex digits")},
        {"12 zz", QString::fromUtf16(u"Not a hex digit: \u201Cz\u201D at position 4")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        RoutedScreen<HexToolView> f(Tool::hex);
        f.widget->show();
        stateOf<HexState>(*f.model, Tool::hex).setMode(CodecMode::decode);
        stateOf<HexState>(*f.model, Tool::hex).setInput(QString::fromUtf8(c.input));
        settleLive();
        EXPECT_EQ(f.screen->outputPane()->error(), c.message);
        EXPECT_TRUE(f.screen->outputPane()->text().isEmpty());
        // The dump switch is on in a new screen, so it is the failed output that hides the
        // section.
        EXPECT_TRUE(f.screen->dumpSection()->isHidden());
        EXPECT_FALSE(f.screen->swapButton()->isEnabled());
    }
}

TEST(HexToolView, TooLargeAnInputShowsTheSizeMessage) {
    RoutedScreen<HexToolView> f(Tool::hex);
    stateOf<HexState>(*f.model, Tool::hex).setInput(QString(2'000'001, QLatin1Char('a')));
    // Read straight after setInput, with no events handled between, so the screen has to mark
    // itself as working within that call.
    EXPECT_TRUE(f.screen->working());
    EXPECT_FALSE(f.screen->workingLabel()->isHidden());
    EXPECT_FALSE(f.screen->swapButton()->isEnabled()) << "disabled while working";
    // Polls while handling events for up to ten seconds, and leaves the test if the screen is
    // still working then.
    QTRY_VERIFY_WITH_TIMEOUT(!f.screen->working(), 10000);
    settleLive();
    ASSERT_TRUE(f.screen->outputPane()->error());
    EXPECT_EQ(f.screen->outputPane()->error()->toStdString(),
              *ToolLimits::tooLargeMessage(std::string(2'000'001, 'a'), ToolLimits::liveInputBytes));
    EXPECT_TRUE(f.screen->dumpSection()->isHidden());
}

TEST(HexToolView, SnapshotsWithTheDump) {
    RoutedScreen<HexToolView> f(Tool::hex);
    // 95 UTF-8 bytes, so six rows of up to 16, with line breaks and the two-byte é and è among
    // them to show how the ASCII column treats such bytes.
    stateOf<HexState>(*f.model, Tool::hex).setInput(QStringLiteral("Hello, Tinkerdesk! \u00E9\u00E8 {\"bytes\": [0, 255]}\n"
                                           "Every byte of this text, as offset, hex and ASCII.\n"));
    testing::snapshotBoth(f.widget.get(), QStringLiteral("hex-encode"));
    ASSERT_NE(f.screen->dumpEditor(), nullptr);
    EXPECT_FALSE(f.screen->dumpEditor()->config().isEditable);
    EXPECT_EQ(f.screen->dumpEditor()->config().fontSize, 12);
    EXPECT_EQ(f.screen->dumpEditor()->config().axLabel, QStringLiteral("Hexdump"));
    // The click has an effect only if the first output has arrived and enabled the button;
    // otherwise the second picture would still show encoding.
    f.screen->swapButton()->click();
    testing::snapshotBoth(f.widget.get(), QStringLiteral("hex-decode"));
}

}  // namespace
}  // namespace tinkerdesk
