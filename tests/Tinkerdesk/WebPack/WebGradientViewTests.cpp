// The gradient builder screen over its builder model and tool text: the
// stop buttons and the selection, the fallback toggle rewriting the text and
// undo bringing it back, presets (Stripes, Spotlight), a parse that drops
// stops, twenty thousand stops, the router, and snapshots.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QSettings>
#include <QSlider>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "../ScreenSnapshotSupport.h"
#include "../TextToolScreenTestSupport.h"
#include "WebBuilderScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebBuilderModel.h"
#include "Tinkerdesk/WebPack/WebGradientStopBar.h"
#include "Tinkerdesk/WebPack/WebGradientSwatch.h"
#include "Tinkerdesk/WebPack/WebGradientView.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "TinkerdeskKit/CSS/CSSGradientBuilder.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/SoftSegmentedControl.h"

namespace tinkerdesk {
namespace {

// Works the gradient screen through its buttons, tabs, menu action and code editor, and checks
// that the model, the tool text and the controls agree afterwards. A control's edit goes through
// the builder model into the CSS text, and text set in the pack is parsed back into the model and
// the selection. Screen starts from the default gradient, and the tests call open() before they
// use the view. The snapshots put their own model in place before open(), so the screen comes up
// with it.
struct Screen : testing::WebBuilderScreen<CSSGradient, WebGradientView> {
    Screen() : WebBuilderScreen(CSSGradient::defaultGradient()) {}

    // Finds a preset by name, so the tests don't depend on the order of the list. The result is −1
    // if the name isn't there, so the names used below must stay in step with the presets.
    int presetIndex(const std::string& name) const {
        const auto& list = CSSGradientBuilder::presets();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].name == name) return int(i);
        return -1;
    }
};

TEST(WebGradientView, AddingAndRemovingStopsMovesTheSelection) {
    Screen s;
    s.open();
    EXPECT_EQ(s.status(), QStringLiteral("Linear · 2 stops"));
    EXPECT_EQ(s.view->status()->line()->values().trailing, QStringLiteral("drag stops · click the bar to add one"));
    // A gradient needs two stops, so Remove is off until there is a third.
    EXPECT_FALSE(s.view->removeButton()->isEnabled());
    // The new stop is put last in the list, at index 2, and becomes the selected one, although its
    // position of 50 lies midway. The position slider then has to show the new stop.
    s.view->addButton()->click();
    ASSERT_EQ(s.builder.model().stops.size(), 3u);
    EXPECT_EQ(s.view->selected(), 2);
    EXPECT_EQ(s.builder.model().stops[2].position, 50);
    EXPECT_TRUE(s.view->removeButton()->isEnabled());
    EXPECT_EQ(s.view->positionRow()->slider()->value(), 50);
    EXPECT_EQ(s.status(), QStringLiteral("Linear · 3 stops"));
    s.view->removeButton()->click();
    // Index 2 went with its stop, so the selection falls back to the last one left, 1.
    EXPECT_EQ(s.view->selected(), 1);
    EXPECT_EQ(s.builder.model().stops.size(), 2u);

    // The text reads back: a parse with fewer stops clamps the selection.
    s.view->addButton()->click();
    s.view->addButton()->click();
    // Two clicks take the gradient from two stops to four, so the last index is 3. This has to
    // hold for the clamp below to be put to use.
    ASSERT_EQ(s.view->selected(), 3);
    s.pack.setInput(QStringLiteral("background: linear-gradient(90deg, #000000 0%, #ffffff 100%);"));
    // The parsed text has two stops, so selection 3 is cut to 1 and the stop editor still has a
    // stop to show.
    EXPECT_EQ(s.view->selected(), 1);
    EXPECT_TRUE(s.view->stopEditor()->isVisibleTo(s.view.get()));
}

TEST(WebGradientView, TheFallbackToggleRewritesTheTextAndUndoBringsItBack) {
    Screen s;
    s.open();
    const QString plain = s.pack.input();
    ASSERT_FALSE(plain.isEmpty());
    s.view->fallbackAction()->trigger();
    EXPECT_TRUE(s.defaults.boolValue(WebPackSettings::cssGradientFallback));
    // The plain colour comes before the gradient because in CSS a later valid declaration wins: a
    // browser that can't read the gradient keeps the colour.
    EXPECT_TRUE(s.pack.input().startsWith(QStringLiteral("background: #3B82F6;"))) << s.pack.input().toStdString();
    EditorTextView* editor = s.view->codeTabs()->inputPane()->editor();
    ASSERT_NE(editor, nullptr);
    // The toggle's rewrite is one editor step, so a single undo gives exactly the earlier text.
    editor->undo();
    EXPECT_EQ(s.pack.input(), plain);
    // Redo brings the fallback line back, so that the second trigger has something to take out.
    // Without it the text would already equal plain and the last check would prove little.
    editor->redo();
    s.view->fallbackAction()->trigger();
    EXPECT_FALSE(s.defaults.boolValue(WebPackSettings::cssGradientFallback));
    EXPECT_EQ(s.pack.input(), plain);

    // A preset's rewrite is one undoable edit too.
    s.view->choosePreset(s.presetIndex("Sunset"));
    ASSERT_NE(s.pack.input(), plain);
    editor->undo();
    EXPECT_EQ(s.pack.input(), plain);
}

TEST(WebGradientView, PresetsShowTheirKindsSection) {
    Screen s;
    s.open();
    // Starts from the second stop, so that the selection of 0 after the preset is a real change.
    s.view->select(1);
    s.view->choosePreset(s.presetIndex("Stripes"));
    EXPECT_EQ(s.view->selected(), 0);
    EXPECT_TRUE(s.view->repeatingToggle()->isChecked());
    // Visibility is asked relative to the view, so the answer doesn't depend on the window being
    // on screen.
    EXPECT_TRUE(s.view->kindSection(CSSGradientKind::linear)->isVisibleTo(s.view.get()));
    EXPECT_FALSE(s.view->kindSection(CSSGradientKind::radial)->isVisibleTo(s.view.get()));
    EXPECT_EQ(s.view->angleRow()->slider()->value(), 45);
    EXPECT_TRUE(s.status().contains(QStringLiteral("(repeating)")));

    s.view->choosePreset(s.presetIndex("Spotlight"));
    EXPECT_TRUE(s.view->kindSection(CSSGradientKind::radial)->isVisibleTo(s.view.get()));
    EXPECT_FALSE(s.view->kindSection(CSSGradientKind::linear)->isVisibleTo(s.view.get()));
    EXPECT_EQ(s.view->shapeTabs()->selectedIndex(), 1);
    // The centre rows are looked up by kind, so the slider read here has to be the radial one.
    EXPECT_EQ(s.view->centreYRow(CSSGradientKind::radial)->slider()->value(), 30);

    // A direction button sets the angle.
    s.view->kindTabs()->control()->segment(0)->click();
    // Index 4 stands for 135°, not 4 × 45 = 180°, so a button's index can't be turned into its
    // angle by multiplying.
    s.view->directionButton(4)->click();
    EXPECT_EQ(s.builder.model().angle, 135);
    EXPECT_EQ(s.view->directionButton(4)->accessibleName(), QStringLiteral("Angle 135 degrees"));
}

TEST(WebGradientView, TwentyThousandStopsFromTextDrawClamped) {
    Screen s;
    s.open();
    QString text = QStringLiteral("background: linear-gradient(90deg");
    // Colours alternate and positions run from 0% to 9%, then drop back to 0% for the eleventh
    // stop, so the list is far from sorted. The parser has to keep all 20,000 stops as written.
    for (int i = 0; i < 20'000; ++i)
        text += (i % 2 ? QStringLiteral(", red ") : QStringLiteral(", blue ")) + QString::number(i % 10) +
                QLatin1Char('%');
    text += QStringLiteral(");");
    s.pack.setInput(text);
    // If the parse fails, the message carries the status line's error, which tells more than a
    // wrong count.
    ASSERT_EQ(s.builder.model().stops.size(), 20'000u) << s.view->status()->line()->values().errorText
                                                              .value_or(QString()).toStdString();
    // The one above the cap allows for a selected stop that lies beyond the capped handles.
    EXPECT_LE(s.view->stopBar()->exposedHandles().size(), std::size_t(WebStopBarGeometry::maxHandles) + 1);
    // grab() makes the widget paint itself, so the long stop list really goes through the drawing
    // code.
    EXPECT_FALSE(s.view->stopBar()->grab().isNull());
    ASSERT_NE(s.view->swatch(), nullptr);
    EXPECT_FALSE(s.view->swatch()->grab().isNull());
}

TEST(WebGradientView, TheRouterBuildsItOverTheToolsBuilderModel) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::cssGradient, context));
    ASSERT_NE(qobject_cast<WebGradientView*>(screen.get()), nullptr);
    testing::showWithFirstFrameParts(screen.get());
    // The text may come after the first frame, so the event loop runs until it is there, for at
    // most 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !packStates(*model).state(Tool::cssGradient).input().isEmpty(); }, 5000));
    EXPECT_TRUE(packStates(*model).state(Tool::cssGradient).input().contains(QStringLiteral("linear-gradient(")));
}

TEST(WebGradientView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const auto rgb = [](int v) { return RGBAColor::fromBytes((v >> 16) & 255, (v >> 8) & 255, v & 255); };
    CSSGradient four = CSSGradient::defaultGradient();
    four.angle = 135;
    four.stops = {{rgb(0xF97316), 0}, {rgb(0xEC4899), 35}, {rgb(0x8B5CF6), 70}, {rgb(0x06B6D4), 100}};
    // Copies the four stops, so the linear and conic pictures differ just in kind and angle.
    CSSGradient conic = four;
    conic.kind = CSSGradientKind::conic;
    conic.angle = 0;
    CSSGradient circle = CSSGradient::defaultGradient();
    circle.kind = CSSGradientKind::radial;
    circle.shape = CSSGradientShape::circle;
    circle.centerY = 30;
    const auto& presets = CSSGradientBuilder::presets();
    CSSGradient stripes;
    for (const auto& p : presets)
        if (p.name == "Stripes") stripes = p.gradient;
    // Stops the test if no preset is named "Stripes", instead of taking a picture of a gradient
    // without stops.
    ASSERT_FALSE(stripes.stops.empty());
    const struct {
        CSSGradient gradient;
        const char* name;
    } cases[] = {{four, "web-gradient-linear4"},
                 {conic, "web-gradient-conic"},
                 {circle, "web-gradient-radial-circle"},
                 {stripes, "web-gradient-stripes"}};
    for (const auto& c : cases) {
        // Each case gets its own screen, so no selection or setting carries over from the picture
        // before.
        Screen s;
        // Set before open(), so the screen starts with this gradient and needs no edit to reach
        // it.
        s.builder.setModel(c.gradient);
        s.open();
        // Must match the size given to renderBothChecked.
        s.view->setFixedSize(980, 720);
        ASSERT_TRUE(waitUntilShown(s.view.get()));
        testing::renderBothChecked(s.view.get(), QSize(980, 720), QString::fromLatin1(c.name), folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
