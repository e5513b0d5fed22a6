// The box shadow screen over its builder model and tool text: the default
// shadow's three code tabs, the layer operations through the buttons and the
// context menu with the eight-layer limit, the editor's bindings through the
// slider fields, the selection clamp after text edits, parse errors, the
// radius setting, the router, and snapshots.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "../ScreenSnapshotSupport.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebBuilderModel.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "Tinkerdesk/WebPack/WebShadowCard.h"
#include "Tinkerdesk/WebPack/WebShadowLayerList.h"
#include "Tinkerdesk/WebPack/WebShadowView.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// Drives a real shadow screen built on a tool text, a layer model and a throwaway settings file,
// then checks how the three stay in step. Edits go in through buttons, context menus, typed
// fields, presets or raw text, and the tests read back the model, the CSS text, the code tabs, the
// status line and the selection. Each test builds its own instance, so no settings or layers carry
// over between tests. Model, text or settings a test wants in place at start must be set before
// open(), which builds the view and waits for its first text.
struct Screen {
    // Declared first so the folder outlives the settings object that keeps its file there;
    // QTemporaryDir removes the folder when it is destroyed.
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
    PackToolState pack;
    WebBuilderModel<BoxShadow> builder{BoxShadow::defaultShadow()};
    // Declared last and therefore destroyed first, while the tool state, model and settings it was
    // built from still exist. It is null until open().
    std::unique_ptr<WebShadowView> view;

    void open() {
        view = std::make_unique<WebShadowView>(pack, builder, defaults);
        view->resize(900, 760);
        testing::showWithFirstFrameParts(view.get());
        // The generated text and the code tabs may arrive after the first frame, so the event loop
        // runs until both exist, for at most five seconds. The tests dereference codeTabs()
        // without a null check and rely on this wait.
        QTest::qWaitFor([this] { return !pack.input().isEmpty() && view->codeTabs(); }, 5000);
    }
    StatusLineValues status() const { return view->status()->line()->values(); }
    std::size_t layers() const { return builder.model().layers.size(); }
    // Imitates a user typing and committing a value. The C locale fixes how the number is read
    // whatever machine runs the test, and editingFinished is emitted by hand because
    // QLineEdit::setText doesn't emit it.
    void type(WebSliderRow* row, const QString& text) {
        row->field()->setLocale(QLocale::c());
        row->field()->setText(text);
        emit row->field()->editingFinished();
    }
    QString text(int alternative) const { return view->codeTabs()->alternatives()[std::size_t(alternative)].code; }
    // Returns the enabled flags in menu order with the divider left out: Duplicate, Move Up, Move
    // Down, Delete. The menu is made without a parent, so the unique_ptr has to delete it. Indexes
    // here differ from menu->actions(), where the divider takes a place of its own.
    std::vector<bool> menuStates(int row) {
        std::unique_ptr<QMenu> menu(view->layerList()->makeContextMenu(row, nullptr));
        std::vector<bool> states;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) states.push_back(a->isEnabled());
        return states;
    }
};

// Gives layer i a y offset of i, so a test can tell which layer ended up where after a move or
// delete. The blur is 2 throughout.
BoxShadow layersOf(int count) {
    BoxShadow s;
    for (int i = 0; i < count; ++i) {
        BoxShadowLayer l;
        l.y = i;
        l.blur = 2;
        s.layers.push_back(l);
    }
    return s;
}

TEST(WebShadowView, TheDefaultShadowInThreeFormats) {
    Screen s;
    s.open();
    EXPECT_EQ(s.pack.input(),
              QStringLiteral("box-shadow:\n  0 1px 3px rgba(0, 0, 0, 0.1),\n  0 8px 24px -4px rgba(0, 0, 0, 0.12);"));
    // The class form can't hold spaces, so underscores join the lengths and the blanks inside
    // rgba() are dropped.
    EXPECT_EQ(s.text(0), QStringLiteral("shadow-[0_1px_3px_rgba(0,0,0,0.1),0_8px_24px_-4px_rgba(0,0,0,0.12)]"));
    // The SwiftUI radius is half the CSS blur: 3px gives 1.5 and 24px gives 12. The second layer's
    // -4px spread has no counterpart in this output.
    EXPECT_EQ(s.text(1), QStringLiteral(".shadow(color: Color(red: 0, green: 0, blue: 0, opacity: 0.1), radius: 1.5, "
                                        "x: 0, y: 1)\n.shadow(color: Color(red: 0, green: 0, blue: 0, opacity: 0.12), "
                                        "radius: 12, x: 0, y: 8)"));
    EXPECT_EQ(s.status().ok, QStringLiteral("2 layers"));
    EXPECT_EQ(s.status().trailing, QStringLiteral("first layer paints on top"));
    EXPECT_TRUE(s.view->editorSection()->isVisible());
    EXPECT_EQ(s.view->editorSection()->header()->title(), QStringLiteral("Layer 1"));
    EXPECT_EQ(s.view->layerList()->layerModel()->rowCount(), 2);
    EXPECT_EQ(s.view->layerList()->layerModel()->index(1).data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("Layer 2: 0 8px 24px -4px rgba(0, 0, 0, 0.12)"));
    // The list's selection follows the screen's, and moving the list's
    // current row (the arrow keys) selects that layer.
    WebShadowLayerList* list = s.view->layerList();
    EXPECT_TRUE(list->selectionModel()->isSelected(list->layerModel()->index(0)));
    // Goes through the list itself, not select(), to prove the path from the list to the screen;
    // select(0) below proves the opposite direction.
    list->setCurrentIndex(list->layerModel()->index(1));
    EXPECT_EQ(s.view->selected(), 1);
    EXPECT_EQ(s.view->editorSection()->header()->title(), QStringLiteral("Layer 2"));
    // 24 is the second layer's blur, so the editor's fields were reloaded along with its title.
    EXPECT_EQ(s.view->blurRow()->field()->text(), QStringLiteral("24"));
    s.view->select(0);
    EXPECT_TRUE(list->selectionModel()->isSelected(list->layerModel()->index(0)));
    EXPECT_FALSE(list->selectionModel()->isSelected(list->layerModel()->index(1)));
    ASSERT_NE(s.view->lightCard(), nullptr);
    EXPECT_EQ(s.view->lightCard()->shadow(), BoxShadow::defaultShadow());
    // Nothing was stored in this fresh settings file, so 12 is the default radius.
    EXPECT_EQ(s.view->darkCard()->radius(), 12);
}

TEST(WebShadowView, TheEightLayerLimitHoldsForTheControlsOnly) {
    Screen s;
    s.builder.setModel(layersOf(7));
    s.open();
    EXPECT_TRUE(s.view->addButton()->isEnabled());
    // Seven layers is the last count that can still grow. The new layer goes to the end and
    // becomes selected, hence index 7 below.
    s.view->addButton()->click();
    EXPECT_EQ(s.layers(), 8u);
    EXPECT_EQ(s.view->selected(), 7);
    EXPECT_FALSE(s.view->addButton()->isEnabled());
    EXPECT_FALSE(s.view->duplicateButton()->isEnabled());
    // At eight layers Duplicate is off by the limit, and Move Down is off because row 7 is the
    // last one.
    EXPECT_EQ(s.menuStates(7), (std::vector<bool>{false, true, false, true}));
    // click() on a disabled button does nothing, so the count must stay at eight.
    s.view->duplicateButton()->click();
    EXPECT_EQ(s.layers(), 8u);
    // Deleting the selected last layer, index 7, moves the selection to the new last one, index 6,
    // and frees a place for Add and Duplicate.
    s.view->deleteButton()->click();
    EXPECT_EQ(s.layers(), 7u);
    EXPECT_EQ(s.view->selected(), 6);
    EXPECT_TRUE(s.view->addButton()->isEnabled());
    EXPECT_TRUE(s.view->duplicateButton()->isEnabled());

    // Ten layers from text are listed in full, edited and reordered, not extended.
    s.pack.setInput(QString::fromStdString(BoxShadowBuilder::css(layersOf(10))));
    ASSERT_EQ(s.layers(), 10u);
    EXPECT_EQ(s.view->layerList()->layerModel()->rowCount(), 10);
    EXPECT_EQ(s.status().ok, QStringLiteral("10 layers"));
    EXPECT_FALSE(s.view->addButton()->isEnabled());
    EXPECT_EQ(s.menuStates(0), (std::vector<bool>{false, false, true, true}));
    // The second argument is the step, here one place down. The selection follows the moved layer,
    // whose y of 0 identifies it at index 1.
    s.view->moveLayer(0, 1);
    EXPECT_EQ(s.view->selected(), 1);
    EXPECT_EQ(s.builder.model().layers[1].y, 0);
    // Two deletions bring ten layers down to eight, which is still the limit, so Add stays off.
    // The third leaves seven and turns it on again.
    s.view->deleteLayer(9);
    s.view->deleteLayer(8);
    EXPECT_FALSE(s.view->addButton()->isEnabled());
    s.view->deleteLayer(0);
    EXPECT_TRUE(s.view->addButton()->isEnabled());
}

TEST(WebShadowView, ContextMenuDuplicatesBelowAndMoves) {
    Screen s;
    s.open();
    // With two layers, the first row can't move up and the second can't move down; everything else
    // is enabled.
    EXPECT_EQ(s.menuStates(0), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(s.menuStates(1), (std::vector<bool>{true, true, false, true}));
    std::unique_ptr<QMenu> menu(s.view->layerList()->makeContextMenu(0, nullptr));
    menu->actions()[0]->trigger();  // Duplicate
    ASSERT_EQ(s.layers(), 3u);
    EXPECT_EQ(s.view->selected(), 1);
    EXPECT_EQ(s.builder.model().layers[1], s.builder.model().layers[0]);
    const auto* model = s.view->layerList()->layerModel();
    EXPECT_EQ(model->index(1).data().toString(), model->index(0).data().toString());
    // Row 2 now holds the default shadow's second layer, pushed down by the copy. Moving it up
    // puts it between the two equal layers.
    menu.reset(s.view->layerList()->makeContextMenu(2, nullptr));
    menu->actions()[1]->trigger();  // Move Up
    EXPECT_EQ(s.view->selected(), 1);
    EXPECT_EQ(s.builder.model().layers[1], BoxShadow::defaultShadow().layers[1]);
    menu.reset(s.view->layerList()->makeContextMenu(1, nullptr));
    // Index 4, not 3, because the divider counts as an action here. Removing row 1 leaves the
    // original first layer and its copy.
    menu->actions()[4]->trigger();  // Delete (after the divider)
    EXPECT_EQ(s.layers(), 2u);
    EXPECT_TRUE(s.pack.input().contains(QStringLiteral("0 1px 3px")));
}

TEST(WebShadowView, DeletingTheOnlyLayerShowsTheEmptyCaption) {
    Screen s;
    // Text set before the screen opens wins over the model's default shadow: one layer is found
    // below, not two.
    s.pack.setInput(QStringLiteral("0 2px 4px red"));
    s.open();
    ASSERT_EQ(s.layers(), 1u);
    s.view->deleteButton()->click();
    EXPECT_EQ(s.layers(), 0u);
    // With no layers the selection rests at 0, which isn't a valid index then, so the editor has
    // to be hidden.
    EXPECT_EQ(s.view->selected(), 0);
    EXPECT_FALSE(s.view->editorSection()->isVisible());
    EXPECT_TRUE(s.view->emptyCaption()->isVisible());
    EXPECT_FALSE(s.view->layerList()->isVisible());
    EXPECT_EQ(s.view->emptyCaption()->text(), QStringLiteral("No layers — Add Layer or pick a preset."));
    EXPECT_EQ(s.status().ok, QStringLiteral("No shadow"));
    EXPECT_EQ(s.pack.input(), QStringLiteral("box-shadow: none;"));
    EXPECT_EQ(s.text(0), QStringLiteral("shadow-[none]"));
    EXPECT_EQ(s.text(1), QStringLiteral("// SwiftUI .shadow can't draw inset shadows"));
    // Adding from the empty state must bring the editor back and write the new layer's values over
    // "none".
    s.view->addButton()->click();
    EXPECT_EQ(s.pack.input(), QStringLiteral("box-shadow: 0 4px 12px rgba(0, 0, 0, 0.15);"));
    EXPECT_TRUE(s.view->editorSection()->isVisible());
}

TEST(WebShadowView, TypedFieldValuesFollowTheBindingRules) {
    Screen s;
    s.open();
    // Pairs a row's accessor with the layer member it should write, through member pointers, so a
    // single loop covers sliders of different fields. Opacity has no such member because it lives
    // in the colour's alpha.
    const struct {
        WebSliderRow* (WebShadowView::*row)() const;
        const char* typed;
        double BoxShadowLayer::* field;  // null: alpha
        double stored;
        const char* shown;
    } cases[] = {
        {&WebShadowView::blurRow, "-5", &BoxShadowLayer::blur, 0, "0"},
        {&WebShadowView::xRow, "80", &BoxShadowLayer::x, 80, "80"},
        {&WebShadowView::blurRow, "150", &BoxShadowLayer::blur, 150, "150"},
        {&WebShadowView::opacityRow, "150", nullptr, 1, "100"},
        {&WebShadowView::opacityRow, "37", nullptr, 0.37, "37"},
        {&WebShadowView::spreadRow, "-60", &BoxShadowLayer::spread, -60, "-60"},
    };
    // The cases run in order on one screen and pile up on layer 0. For instance, blur is first
    // clamped from -5 to 0 and later set to 150.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The raw pointer is needed because unique_ptr has no ->* operator.
        WebSliderRow* row = (s.view.get()->*c.row)();
        s.type(row, QString::fromLatin1(c.typed));
        const BoxShadowLayer& l = s.builder.model().layers[0];
        EXPECT_DOUBLE_EQ(c.field ? l.*c.field : l.color.alpha, c.stored);
        // The field must show the stored value, not the typed one: 150 percent is stored as alpha
        // 1 and shown as 100.
        EXPECT_EQ(row->field()->text(), QString::fromLatin1(c.shown));
    }
    // The second layer is untouched.
    EXPECT_EQ(s.builder.model().layers[1], BoxShadow::defaultShadow().layers[1]);
    // setChecked() emits toggled but not clicked, so a binding attached to clicked would miss this
    // change.
    s.view->insetToggle()->setChecked(true);
    EXPECT_TRUE(s.builder.model().layers[0].inset);
    EXPECT_TRUE(s.pack.input().contains(QStringLiteral("inset")));
}

TEST(WebShadowView, TextEditsClampTheSelectionAndErrorsKeepTheLayers) {
    Screen s;
    s.builder.setModel(layersOf(4));
    s.open();
    s.view->select(3);
    // Same count: the selection keeps its index.
    s.pack.setInput(QString::fromStdString(BoxShadowBuilder::css(layersOf(4))) + QStringLiteral(" "));
    // The added space makes it a different text with the same four layers, so index 3 is still in
    // range.
    EXPECT_EQ(s.view->selected(), 3);
    // One layer replaces four, so the selection drops from 3 to 0 and the editor title must
    // follow. It also shows that a whole rule is accepted, not just a declaration.
    s.pack.setInput(QStringLiteral(".card { box-shadow: 0 2px 4px red; }"));
    ASSERT_EQ(s.layers(), 1u);
    EXPECT_EQ(s.view->selected(), 0);
    EXPECT_EQ(s.view->editorSection()->header()->title(), QStringLiteral("Layer 1"));

    // For accepted texts the count is what the text describes; for errors it is the two layers
    // left from the text before. In the case with two declarations, the later, prefixed one
    // supplies the layers. Messages number shadows from 1.
    const struct {
        const char* text;
        const char* message;  // null: accepted
        std::size_t layers;
    } cases[] = {
        {"NONE", nullptr, 0},
        {"a { box-shadow: none }", nullptr, 0},
        {"Box-Shadow: 0 2px 4px red !important;", nullptr, 1},
        {"shadow-[0_2px_4px_red]", nullptr, 1},
        {"box-shadow: 1px 1px red; -webkit-box-shadow: 1px 1px red, 2px 2px blue;", nullptr, 2},
        {"0 2px, 1px", "Shadow 2 needs at least an x and a y offset.", 2},
        {"1px 2px 3px 4px 5px", "Shadow 1 has more than four lengths.", 2},
        {"1px 2px red blue", "Shadow 1 has two colours.", 2},
        {"1px 2px -3px", "Shadow 1: blur can't be negative.", 2},
        {"a { color: red }", "No box-shadow declaration found.", 2},
    };
    // Each case starts from this valid two-layer text, which is also put back after it, so an
    // error can't inherit its state from the case before.
    s.pack.setInput(QStringLiteral("1px 1px red, 2px 2px blue"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        s.pack.setInput(QString::fromUtf8(c.text));
        if (c.message) {
            EXPECT_EQ(s.builder.parseError(), QString::fromUtf8(c.message));
            // value_or turns a missing error into an empty string, so the check fails normally
            // instead of reading an empty optional.
            EXPECT_EQ(s.status().errorText.value_or(QString()).contains(QString::fromUtf8(c.message)), true);
            EXPECT_EQ(s.view->layerList()->layerModel()->rowCount(), int(c.layers));
            s.pack.setInput(QStringLiteral("1px 1px red, 2px 2px blue"));
        } else {
            EXPECT_EQ(s.builder.parseError(), std::nullopt);
            EXPECT_EQ(s.layers(), c.layers);
            if (c.layers == 0) {
                EXPECT_EQ(s.status().ok, QStringLiteral("No shadow"));
            }
            s.pack.setInput(QStringLiteral("1px 1px red, 2px 2px blue"));
        }
    }
}

TEST(WebShadowView, PresetsReplaceTheLayersAndSelectTheFirst) {
    Screen s;
    s.builder.setModel(layersOf(5));
    s.open();
    s.view->select(4);
    const auto& presets = BoxShadowBuilder::presets();
    // Menu entries are addressed by position below, so the menu must have one action per preset.
    ASSERT_EQ(presets.size(), 10u);
    const auto actions = s.view->presetsButton()->menu()->actions();
    ASSERT_EQ(actions.size(), 10);
    EXPECT_EQ(actions[2]->text(), QStringLiteral("Elevation 3 · Medium"));
    actions[2]->trigger();
    // Clamping alone would have turned index 4 into 1 for this two-layer preset; 0 shows that a
    // preset resets the selection.
    EXPECT_EQ(s.view->selected(), 0);
    EXPECT_EQ(s.pack.input(),
              QStringLiteral("box-shadow:\n  0 4px 6px -1px rgba(0, 0, 0, 0.1),\n  0 2px 4px -2px rgba(0, 0, 0, 0.1);"));
    s.view->select(1);
    actions[7]->trigger();  // Hard Offset
    EXPECT_EQ(s.view->selected(), 0);
    EXPECT_EQ(s.pack.input(), QStringLiteral("box-shadow: 6px 6px 0 #000000;"));
}

TEST(WebShadowView, TheRadiusSettingChangesOnlyThePreview) {
    Screen s;
    s.open();
    // The text before the change is kept for comparison, since the radius belongs to the preview
    // cards and must not reach the CSS.
    const QString css = s.pack.input();
    s.type(s.view->radiusRow(), QStringLiteral("30"));
    EXPECT_EQ(s.view->radius(), 30);
    EXPECT_EQ(s.view->lightCard()->radius(), 30);
    EXPECT_EQ(s.view->darkCard()->radius(), 30);
    EXPECT_EQ(s.pack.input(), css);
    // Kept in the settings store, and read back by a new screen.
    Screen again;
    // This screen has its own settings file, so the values are written into it directly, and
    // before open() so that the new view finds them.
    again.defaults.setValue(WebPackSettings::boxShadowRadius, 4);
    again.defaults.setValue(WebPackSettings::boxShadowCodeTab, 2);
    again.open();
    EXPECT_EQ(again.view->lightCard()->radius(), 4);
    EXPECT_EQ(again.view->radiusRow()->field()->text(), QStringLiteral("4"));
    EXPECT_TRUE(again.view->codeTabs()->showsAlternative());
}

TEST(WebShadowView, TheRouterBuildsItOverTheToolsBuilderModel) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    // The context holds a plain pointer to the model. The screen is declared after the model and
    // so is destroyed before it.
    ToolScreenContext context;
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::boxShadow, context));
    // Checks the type the router made, as it hands back a plain QWidget.
    ASSERT_NE(qobject_cast<WebShadowView*>(screen.get()), nullptr);
    testing::showWithFirstFrameParts(screen.get());
    QTest::qWaitFor([&] { return !packStates(*model).state(Tool::boxShadow).input().isEmpty(); }, 5000);
    // Reading the text from the model's own state for this tool proves that the screen works on
    // that state and not on a private copy.
    EXPECT_TRUE(packStates(*model).state(Tool::boxShadow).input().startsWith(QStringLiteral("box-shadow:")));
}

TEST(WebShadowView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    BoxShadow pressed;
    for (const auto& p : BoxShadowBuilder::presets())
        if (p.name == "Pressed") pressed = p.shadow;
    // An unknown preset name would leave the shadow empty and quietly turn this case into a second
    // empty one.
    ASSERT_FALSE(pressed.layers.empty());
    const struct {
        BoxShadow shadow;
        const char* name;
    } cases[] = {{BoxShadow::defaultShadow(), "web-shadow-default"},
                 {pressed, "web-shadow-pressed"},
                 {BoxShadow{}, "web-shadow-empty"}};
    for (const auto& c : cases) {
        Screen s;
        s.builder.setModel(c.shadow);
        s.open();
        // Replaces the size set by open(), so that the widget and the requested picture agree on
        // 980 by 760.
        s.view->setFixedSize(980, 760);
        ASSERT_TRUE(waitUntilShown(s.view.get()));
        testing::renderBothChecked(s.view.get(), QSize(980, 760), QString::fromLatin1(c.name), folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
