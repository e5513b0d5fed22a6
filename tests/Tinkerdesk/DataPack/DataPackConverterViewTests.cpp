// The data converter screen offscreen: every converter through the router
// with its sample, the empty state, the plist buttons, the swap, the
// watcher as the user pastes and types, a kept screen shown again, and
// snapshots in light and dark.

#include <gtest/gtest.h>

#include <QMenu>

#include <memory>
#include <string>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/DataPack/DataPackConverterView.h"
#include "Tinkerdesk/DataPack/DataPackInlineOptions.h"
#include "Tinkerdesk/DataPack/DataPackModel.h"
#include "Tinkerdesk/DataPack/DataPackOptionsMenu.h"
#include "Tinkerdesk/DataPack/DataPackText.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {
namespace {

using Routed = testing::RoutedScreen<DataPackConverterView>;

// Two objects stand behind a converter: this model holds direction, settings and output, while the
// input text lives in packStates(...).state(tool). Tests set text on the latter and read the
// result here after settleLive().
DataPackModel& modelOf(Routed& routed, Tool tool) { return packStates(*routed.model).custom<DataPackModel>(tool); }

TEST(DataPackConverterView, EveryConverterReplacesItsPlaceholderAndConvertsItsSample) {
    // Each tool gets a fresh Routed and so starts without input. That is why the empty state shows
    // and Swap is off before the sample is loaded: there is no output to convert back.
    for (Tool tool : DataPackConverter::tools) {
        SCOPED_TRACE(std::string(rawValue(tool)));
        Routed routed(tool);
        ASSERT_NE(routed.screen, nullptr);
        DataPackConverterView& view = *routed.screen;
        EXPECT_EQ(view.tool(), tool);
        EXPECT_FALSE(view.emptyState()->isHidden());
        EXPECT_FALSE(view.swapButton()->isEnabled());

        loadSample(*routed.model, tool);
        testing::settleLive();
        const DataConversion& output = modelOf(routed, tool).output();
        // gtest evaluates the streamed part only when the check fails, so the error is
        // dereferenced only when there is one.
        EXPECT_FALSE(output.error) << output.error->message;
        EXPECT_FALSE(output.output.empty());
        EXPECT_EQ(view.outputPane()->text(), QString::fromStdString(output.output));
        EXPECT_TRUE(view.emptyState()->isHidden());
        EXPECT_TRUE(view.swapButton()->isEnabled());
        EXPECT_EQ(view.statusLine()->values(), DataPackText::statusValues(output));
    }
}

TEST(DataPackConverterView, AnEmptyConverterSaysWhatAppearsThere) {
    Routed routed(Tool::plistJson);
    DataPackConverterView& view = *routed.screen;
    EXPECT_EQ(view.emptyState()->title(), QStringLiteral("Plist → JSON appears here"));
    EXPECT_EQ(view.emptyState()->symbol(), QStringLiteral("list.bullet.rectangle"));
    EXPECT_EQ(view.statusLine()->values(), StatusLineValues{});
    EXPECT_EQ(view.inputPane()->name(), QStringLiteral("Plist input"));
    EXPECT_EQ(view.outputPane()->name(), QStringLiteral("JSON output"));
    // No settleLive() follows: the titles have to change with the direction at once, without a
    // conversion. In reverse the title reads JSON → Plist, while the swap tip names the way back,
    // Plist → JSON.
    modelOf(routed, Tool::plistJson).setDirection(DataDirection::reverse);
    EXPECT_EQ(view.emptyState()->title(), QStringLiteral("JSON → Plist appears here"));
    EXPECT_EQ(view.swapButton()->toolTip(), QStringLiteral("Convert the output back (Plist → JSON)"));
}

TEST(DataPackConverterView, ThePlistButtonsFollowTheDirectionAndTheOutputForm) {
    Routed routed(Tool::plistJson);
    DataPackConverterView& view = *routed.screen;
    DataPackModel& model = modelOf(routed, Tool::plistJson);
    ASSERT_NE(view.openPlistButton(), nullptr);
    EXPECT_FALSE(view.openPlistButton()->isHidden());
    EXPECT_TRUE(view.saveBinaryButton()->isHidden());
    EXPECT_EQ(view.openPlistButton()->toolTip(), QStringLiteral("Open an XML or binary .plist file"));

    // The open button belongs to plist input, so it shows in the forward direction. Saving binary
    // needs both the reverse direction and the binary output form, so turning the direction alone
    // brings up neither button.
    model.setDirection(DataDirection::reverse);
    EXPECT_TRUE(view.openPlistButton()->isHidden());
    EXPECT_TRUE(view.saveBinaryButton()->isHidden());

    DataPackSettings settings = model.settings();
    settings.plist.output = PlistOutputFormat::binaryBase64;
    model.setSettings(settings);
    EXPECT_FALSE(view.saveBinaryButton()->isHidden());
    // Shown and enabled are separate: direction and output form show the button, but without input
    // there is nothing to save until a result arrives.
    EXPECT_FALSE(view.saveBinaryButton()->isEnabled());
    EXPECT_EQ(view.outputPane()->title(), QStringLiteral("Binary Plist (Base64)"));
    packStates(*routed.model).state(Tool::plistJson).setInput(QStringLiteral(R"({"name": "Ada", "age": 36})"));
    testing::settleLive();
    EXPECT_TRUE(view.saveBinaryButton()->isEnabled());
    EXPECT_TRUE(view.outputPane()->text().startsWith(QStringLiteral("YnBsaXN0MD"))) << view.outputPane()->text().toStdString();

    // Other converters have no file button.
    Routed xml(Tool::xmlJson);
    // Null, not hidden: this converter has neither button, so code that handles several converters
    // has to check the pointers before using them.
    EXPECT_EQ(xml.screen->openPlistButton(), nullptr);
    EXPECT_EQ(xml.screen->saveBinaryButton(), nullptr);
}

TEST(DataPackConverterView, AMarkdownTableOffersOneAlignmentPerColumnOfItsResult) {
    Routed routed(Tool::markdownTable);
    DataPackOptionsMenu& button = *routed.screen->optionsMenu();
    // Emits the signal that opening the menu would send, so that entries filled in at that moment
    // are there without a popup. The search is repeated on each call because the entries depend on
    // the current result.
    const auto alignmentMenu = [&]() -> QMenu* {
        emit button.menu()->aboutToShow();
        for (QAction* action : button.menu()->actions())
            if (action->text() == QStringLiteral("Column Alignment")) return action->menu();
        return nullptr;
    };
    EXPECT_EQ(alignmentMenu(), nullptr);  // no result, no columns

    packStates(*routed.model).state(Tool::markdownTable).setInput(QStringLiteral("name,qty\napple,3"));
    testing::settleLive();
    QMenu* columns = alignmentMenu();
    ASSERT_NE(columns, nullptr);
    QStringList titles;
    for (QAction* action : columns->actions()) titles << action->text();
    // The header row name,qty gives one entry per column, in order. The empty title is an entry
    // without text between the columns and the reset.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("name"), QStringLiteral("qty"), QString(), QStringLiteral("Reset All Columns")}));
}

// Pastes and keystrokes both arrive here through setInput, so they can be told apart only by how
// the text changed: replacing XML with JSON turns the direction, one added character does not.
// Each step starts from the text and direction the one before left, so their order matters.
TEST(DataPackConverterView, PastesTurnTheDirectionKeystrokesDoNotAndSwapConvertsBack) {
    Routed routed(Tool::xmlJson);
    DataPackConverterView& view = *routed.screen;
    DataPackModel& model = modelOf(routed, Tool::xmlJson);
    PackToolState& pack = packStates(*routed.model).state(Tool::xmlJson);

    pack.setInput(QStringLiteral("<user><name>Ada</name></user>"));
    testing::settleLive();
    EXPECT_EQ(model.direction(), DataDirection::forward);
    const QString json = view.outputPane()->text();
    ASSERT_FALSE(json.isEmpty());

    // Pasting JSON over it reads JSON.
    pack.setInput(json);
    testing::settleLive();
    EXPECT_EQ(model.direction(), DataDirection::reverse);
    EXPECT_EQ(view.directionTabs()->selectedIndex(), 1);
    EXPECT_NE(view.outputPane()->text().indexOf(QStringLiteral("<name>Ada</name>")), -1);

    // A keystroke never turns it back, even one that breaks the JSON.
    pack.setInput(json + QLatin1Char('<'));
    testing::settleLive();
    EXPECT_EQ(model.direction(), DataDirection::reverse);
    ASSERT_TRUE(model.output().error);
    // The error concerns what was typed, so it shows on the input pane, and without a result Swap
    // goes off.
    EXPECT_EQ(view.inputPane()->error(), model.output().error);
    EXPECT_FALSE(view.swapButton()->isEnabled());

    // Swap: the XML output goes back in and converts forward.
    pack.setInput(json);
    testing::settleLive();
    // Kept before the click, because the swap moves this text to the input and the next conversion
    // replaces the output.
    const QString xml = view.outputPane()->text();
    EXPECT_EQ(view.swapButton()->toolTip(), QStringLiteral("Convert the output back (XML → JSON)"));
    view.swapButton()->click();
    testing::settleLive();
    EXPECT_EQ(pack.input(), xml);
    EXPECT_EQ(model.direction(), DataDirection::forward);
    // The flag has to be down again once the swap has settled, or it would carry over to the next
    // input.
    EXPECT_FALSE(model.skipDetection());
    EXPECT_NE(view.outputPane()->text().indexOf(QStringLiteral("\"Ada\"")), -1);
}

TEST(DataPackConverterView, AKeptScreenFollowsNothingWhileHiddenAndConvertsAgainWhenShown) {
    Routed routed(Tool::xmlJson);
    DataPackConverterView& view = *routed.screen;
    DataPackModel& model = modelOf(routed, Tool::xmlJson);
    PackToolState& pack = packStates(*routed.model).state(Tool::xmlJson);
    view.resize(900, 560);
    view.show();
    ASSERT_TRUE(waitUntilShown(&view));
    pack.setInput(QStringLiteral("<a>1</a>"));
    testing::settleLive();
    // Counted while the screen is visible and settled, so the equality below proves that the
    // hidden screen did not convert at all.
    const quint64 runs = view.conversion().runs();

    view.hide();
    // Written elsewhere while hidden (history, a link): not examined.
    pack.setInput(QStringLiteral(R"({"b": 2})"));
    testing::settleLive();
    EXPECT_EQ(view.conversion().runs(), runs);
    EXPECT_EQ(model.direction(), DataDirection::forward);

    view.show();
    testing::settleLive();
    // Exactly one more run: showing the screen catches up with the current text once. The
    // direction stays forward, since text that arrived while hidden is not treated as a paste, so
    // {"b": 2} is read as XML and fails.
    EXPECT_EQ(view.conversion().runs(), runs + 1);
    EXPECT_EQ(model.direction(), DataDirection::forward);
    EXPECT_TRUE(model.output().error);  // JSON read as XML, as the user left it
}

TEST(DataPackConverterView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(960, 560);
    // The size is fixed first so that the widget matches the image, and settling comes after
    // showing, so that the pictures hold the finished conversion.
    const auto snap = [&](QWidget* view, const QString& name) {
        view->setFixedSize(size);
        testing::showWithFirstFrameParts(view);
        testing::settleLive();
        testing::renderBothThemes(view, size, name, folder);
    };
    {
        Routed routed(Tool::xmlJson);
        loadSample(*routed.model, Tool::xmlJson);
        DataPackModel& model = modelOf(routed, Tool::xmlJson);
        DataPackSettings settings = model.settings();
        settings.xml.stripNamespaces = true;
        settings.xml.inferTypes = true;
        model.setSettings(settings);
        testing::settleLive();
        // The 2 matches the two options switched on above, stripNamespaces and inferTypes.
        EXPECT_EQ(routed.screen->optionsMenu()->text(), QStringLiteral("Options (2)"));
        EXPECT_FALSE(routed.screen->inlineOptions()->isHidden());
        snap(routed.widget.get(), QStringLiteral("data-pack-xml-json"));
    }
    {
        Routed routed(Tool::plistJson);
        DataPackModel& model = modelOf(routed, Tool::plistJson);
        DataPackSettings settings = model.settings();
        settings.plist.output = PlistOutputFormat::binaryBase64;
        model.setSettings(settings);
        // Reversed before the JSON arrives, so the text is read as JSON from the start and the
        // picture does not depend on detection.
        model.setDirection(DataDirection::reverse);
        packStates(*routed.model).state(Tool::plistJson).setInput(
            QStringLiteral("{\n  \"CFBundleName\": \"Tinkerdesk\",\n  \"CFBundleVersion\": \"1.0\",\n  \"LSUIElement\": true\n}"));
        testing::settleLive();
        ASSERT_FALSE(routed.screen->saveBinaryButton()->isHidden());
        snap(routed.widget.get(), QStringLiteral("data-pack-plist-reverse-binary"));
    }
    {
        Routed routed(Tool::tomlJson);
        // No input is set, so this pictures the empty state; the check after it makes sure that
        // showing and settling did not remove it.
        snap(routed.widget.get(), QStringLiteral("data-pack-empty"));
        EXPECT_FALSE(routed.screen->emptyState()->isHidden());
    }
}

}  // namespace
}  // namespace tinkerdesk
