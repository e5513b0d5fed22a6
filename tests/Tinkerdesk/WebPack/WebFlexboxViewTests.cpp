// The flexbox builder screen over its builder model and tool text: the
// fresh screen, the item stepper and the selection clamp, align-content's
// enabling, an item edit and Reset, presets, pasted CSS (more items, no
// items, an out-of-range item), the stored code tab, undo after a preset,
// the router, and snapshots.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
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
#include "Tinkerdesk/WebPack/WebBasisField.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebBuilderModel.h"
#include "Tinkerdesk/WebPack/WebFlexPreview.h"
#include "Tinkerdesk/WebPack/WebFlexboxView.h"
#include "Tinkerdesk/WebPack/WebKeywordPicker.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "TinkerdeskKit/CSS/FlexboxBuilder.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/SoftSegmentedControl.h"

namespace tinkerdesk {
namespace {

// Drives the flexbox screen through its widgets and reads the outcome from the builder model, the
// tool text in pack and the status line. Edits flow both ways: a control changes the model, which
// rewrites the CSS text, and pasted CSS is parsed into the model and shown by the controls. The
// tests that use Screen call open() before they touch the view; the router test builds its screen
// from a ToolScreenContext instead. error() turns a missing error text into an empty string.
struct Screen : testing::WebBuilderScreen<FlexLayout, WebFlexboxView> {
    Screen() : WebBuilderScreen(FlexLayout{}) {}

    QString error() const { return view->status()->line()->values().errorText.value_or(QString()); }
    QString itemTitle() const { return view->itemSection()->header()->title(); }
};

TEST(WebFlexboxView, AFreshScreenShowsFourDefaultBoxesAndTheirCSS) {
    Screen s;
    s.open();
    EXPECT_EQ(s.view->itemCountStepper()->text(), QStringLiteral("4 Items"));
    ASSERT_NE(s.view->preview(), nullptr);
    int boxes = 0;
    // isVisibleTo asks whether a box would show if the preview did, so the count doesn't need the
    // window on screen. Each true adds 1, and the loop runs over all the slots up to maxItems, so
    // a stray fifth box would make the sum 5.
    for (int i = 0; i < FlexLayout::maxItems; ++i) boxes += s.view->preview()->box(i)->isVisibleTo(s.view->preview());
    EXPECT_EQ(boxes, 4);
    EXPECT_EQ(s.itemTitle(), QStringLiteral("Item 1"));
    // Reset has nothing to do while the selected item still holds the default values.
    EXPECT_FALSE(s.view->resetButton()->isEnabled());
    EXPECT_EQ(s.status(), QStringLiteral("row · nowrap · 4 items"));
    EXPECT_EQ(s.view->status()->line()->values().trailing, QStringLiteral("click a box to edit it"));
    EXPECT_TRUE(s.pack.input().contains(QStringLiteral(".container")));
    EXPECT_TRUE(s.pack.input().contains(QStringLiteral(".item-1 { flex: 0 1 auto; }")));
    EXPECT_TRUE(s.pack.input().contains(QStringLiteral(".item-4 { flex: 0 1 auto; }")));
    EXPECT_FALSE(s.pack.input().contains(QStringLiteral(".item-5")));
}

TEST(WebFlexboxView, TheStepperStaysWithinOneToTwelveAndTheSelectionFollows) {
    Screen s;
    s.open();
    QSpinBox* count = s.view->itemCountStepper();
    EXPECT_EQ(count->minimum(), 1);
    EXPECT_EQ(count->maximum(), 12);
    count->setValue(1);
    // The status words keep the plural "items" even for a count of one.
    EXPECT_EQ(s.status(), QStringLiteral("row · nowrap · 1 items"));
    count->setValue(4);
    s.view->selectItem(3);
    EXPECT_EQ(s.itemTitle(), QStringLiteral("Item 4"));
    // The selection was index 3; with two items left it falls back to the last valid index, 1.
    // Titles count from 1, so that is "Item 2".
    count->setValue(2);
    EXPECT_EQ(s.view->selected(), 1);
    EXPECT_EQ(s.itemTitle(), QStringLiteral("Item 2"));
    EXPECT_EQ(s.builder.model().items.size(), 2u);
}

TEST(WebFlexboxView, AlignContentIsOnlyEnabledWhenItemsWrap) {
    Screen s;
    s.open();
    WebKeywordPicker* wrap = s.view->picker(1);
    WebKeywordPicker* alignContent = s.view->picker(4);
    EXPECT_EQ(alignContent->combo()->itemText(0), QStringLiteral("normal"));
    EXPECT_FALSE(alignContent->isEnabled());
    // In CSS align-content has no effect on a single-line flex container, so the picker is off for
    // choice 0, nowrap, and on for both choices that let items wrap.
    for (int i : {1, 2}) {
        emit wrap->chosen(i);
        EXPECT_TRUE(alignContent->isEnabled()) << i;
    }
    emit wrap->chosen(0);
    EXPECT_FALSE(alignContent->isEnabled());
}

TEST(WebFlexboxView, GrowEnablesResetAndResetBringsBackTheDefault) {
    Screen s;
    s.open();
    // A slider step of 1 is a grow of 1, so just the first number of the shorthand changes: "0 1
    // auto" becomes "1 1 auto".
    s.view->growRow()->slider()->setValue(1);
    EXPECT_EQ(s.builder.model().items[0].grow, 1);
    EXPECT_TRUE(s.view->resetButton()->isEnabled());
    EXPECT_TRUE(s.pack.input().contains(QStringLiteral(".item-1 { flex: 1 1 auto; }")));
    s.view->resetButton()->click();
    EXPECT_TRUE(s.pack.input().contains(QStringLiteral(".item-1 { flex: 0 1 auto; }")));
    EXPECT_FALSE(s.view->resetButton()->isEnabled());

    // The basis field edits the selected item and follows the selection.
    s.view->selectItem(2);
    s.view->basisField()->enter(QStringLiteral("25%"), true);
    EXPECT_EQ(s.builder.model().items[2].basis, "25%");
    // Item 2 (index 1) still shows its own "auto", so the 25% went to index 2 and the field
    // reloads when the selection moves.
    s.view->selectItem(1);
    EXPECT_EQ(s.view->basisField()->text(), QStringLiteral("auto"));
}

TEST(WebFlexboxView, APresetSelectsTheFirstItem) {
    Screen s;
    s.open();
    const auto& presets = FlexboxBuilder::presets();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        // Moves the selection off the first item before each preset; left at 0, the check below
        // would pass even if the preset didn't touch the selection.
        s.view->selectItem(2);
        s.view->choosePreset(int(i));
        EXPECT_EQ(s.view->selected(), 0) << presets[i].name;
        EXPECT_EQ(s.itemTitle(), QStringLiteral("Item 1")) << presets[i].name;
        EXPECT_EQ(s.builder.model(), presets[i].layout) << presets[i].name;
    }
}

TEST(WebFlexboxView, PastedCSSSetsTheItemCountOrKeepsItOrIsRefused) {
    Screen s;
    s.open();
    // Naming .item-6 alone is enough for six items; the rules for items 1 to 5 may be absent.
    s.pack.setInput(QStringLiteral(".container { display: flex; }\n.item-6 { flex: 1 1 auto; }"));
    EXPECT_EQ(s.builder.model().items.size(), 6u);
    EXPECT_EQ(s.view->itemCountStepper()->value(), 6);
    // Text without item rules says nothing about the count, so the six items stay while the
    // container's wrap is taken over.
    s.pack.setInput(QStringLiteral(".container { display: flex; flex-wrap: wrap; }"));
    EXPECT_EQ(s.builder.model().items.size(), 6u);
    EXPECT_EQ(s.builder.model().container.wrap, FlexWrap::wrap);

    // A copy taken by value, so it can be compared after the refused paste.
    const FlexLayout before = s.builder.model();
    s.pack.setInput(QStringLiteral(".item-15 { flex: 1; }"));
    EXPECT_EQ(s.error(), QStringLiteral("Item 15 is out of range (1–12)."));
    EXPECT_EQ(s.view->status()->line()->values().trailing, QStringLiteral("controls keep the last valid value"));
    EXPECT_EQ(s.builder.model(), before);
    // The refused text stays as pasted, so it can be corrected in place; it isn't overwritten with
    // CSS from the last valid model.
    EXPECT_EQ(s.pack.input(), QStringLiteral(".item-15 { flex: 1; }"));
}

TEST(WebFlexboxView, TheCodeTabIsStoredAndShownAgain) {
    Screen s;
    s.open();
    WebCodeTabs* tabs = s.view->codeTabs();
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(tabs->tabs(), nullptr);
    EXPECT_FALSE(tabs->showsAlternative());
    tabs->tabs()->control()->segment(1)->click();
    EXPECT_EQ(s.defaults.integer(WebPackSettings::flexboxCodeTab), 1);
    // The second open() runs on the same defaults, so the chosen tab has to come from the stored
    // setting. The tabs are fetched anew from the view rather than through the earlier pointer.
    s.open();
    EXPECT_TRUE(s.view->codeTabs()->showsAlternative());
}

TEST(WebFlexboxView, UndoBringsBackTheTextAPresetReplaced) {
    Screen s;
    s.open();
    const QString before = s.pack.input();
    s.view->choosePreset(1);
    // If the preset gave the same text, the undo check below would prove nothing.
    ASSERT_NE(s.pack.input(), before);
    EditorTextView* editor = s.view->codeTabs()->inputPane()->editor();
    ASSERT_NE(editor, nullptr);
    // One undo is enough: the preset's whole rewrite is a single step in the editor, and the
    // editor's change reaches the pack text.
    editor->undo();
    EXPECT_EQ(s.pack.input(), before);
}

TEST(WebFlexboxView, TheRouterBuildsItOverTheToolsBuilderModel) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::flexbox, context));
    ASSERT_NE(qobject_cast<WebFlexboxView*>(screen.get()), nullptr);
    testing::showWithFirstFrameParts(screen.get());
    // The default CSS may arrive after the screen is shown, so this runs the event loop until the
    // text is there, for at most 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !packStates(*model).state(Tool::flexbox).input().isEmpty(); }, 5000));
    EXPECT_TRUE(packStates(*model).state(Tool::flexbox).input().contains(QStringLiteral(".item-4")));
    EXPECT_EQ(packStates(*model).customKey(Tool::flexbox, "WebBuilderModel<FlexLayout>"),
              QStringLiteral("flexbox.WebBuilderModel<FlexLayout>"));
}

TEST(WebFlexboxView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    Screen s;
    s.open();
    emit s.view->picker(1)->chosen(1);  // wrap
    s.view->itemCountStepper()->setValue(8);
    s.view->selectItem(2);
    // The same size is passed to renderBothChecked below; change both together.
    s.view->setFixedSize(980, 720);
    ASSERT_TRUE(waitUntilShown(s.view.get()));
    testing::renderBothChecked(s.view.get(), QSize(980, 720), QStringLiteral("web-flexbox-wrap"), folder);
}

}  // namespace
}  // namespace tinkerdesk
