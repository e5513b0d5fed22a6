// The CSS units screen over a settings store of its own: the converter's
// rows, empty state and samples, the root field, the viewport picker with a
// hand-edited size, the mode switch, the batch runs (what restarts them,
// superseding and clearing through the live task), the router's screen, and
// snapshots in both themes.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "Tinkerdesk/WebPack/WebUnitsView.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

namespace Text = WebUnitsText;

// One shown screen on a model and settings store of its own. Member order carries the lifetimes:
// the model is made from the environment, io refers into the model, and the view, which works on
// both io and the store, comes last so that it is destroyed first.
struct UnitsScreen {
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    PackToolState& io = packStates(*model).state(Tool::cssUnits);
    std::unique_ptr<WebUnitsView> view;

    // The mode is written to the store before the view is made, so the view starts in it instead
    // of switching later. Without an argument nothing is stored and the view picks its own
    // default.
    explicit UnitsScreen(std::optional<bool> batch = std::nullopt) {
        if (batch) environment.defaults->setValue(WebUnitsSettings::batch, *batch);
        view = std::make_unique<WebUnitsView>(io, *environment.defaults);
        view->resize(1000, 700);
        view->show();
        // An ASSERT can't stand in a constructor because it returns. The wait matters since
        // isVisible() is true only when the parents are shown too.
        EXPECT_TRUE(waitUntilShown(view.get()));
    }
    // Call this before checking anything a batch run produces. It turns the event loop until the
    // live task has nothing pending, then delivers what is still posted to the widgets. It stays
    // void because the QTRY macro leaves by a plain return when time runs out.
    void settle() {
        QTRY_VERIFY(!view->task().isPending());
        deliverPostedEvents();
    }
    // Matches the exact text in the top level of the options menu and gives null when there is
    // none, so check it before use. Call refresh() on the menu first if settings have changed.
    QAction* action(const QString& title) const {
        for (QAction* action : view->optionsMenu()->menu()->actions())
            if (action->text() == title) return action;
        return nullptr;
    }
    // A fresh reading at each call, so call it again after each change.
    StatusLineValues status() const { return view->statusLine()->values(); }
};

// One px value to a rule, so the number of rules is also the number of values a run can convert.
// 2000 rules with a two-digit value come to 56,890 characters.
QString largeSheet(int rules, int value) {
    QString sheet;
    for (int i = 0; i < rules; ++i)
        sheet += QStringLiteral(".rule-%1 { margin: %2px; }\n").arg(i).arg(value);
    return sheet;
}

TEST(WebUnitsView, ConvertsOneLengthIntoEveryUnit) {
    UnitsScreen f(false);
    EXPECT_TRUE(f.view->emptyState()->isVisible());
    EXPECT_EQ(f.status().trailing, Text::emptyTrailing);
    EXPECT_EQ(f.view->inputPane()->title(), QStringLiteral("Value"));
    EXPECT_EQ(f.view->conversionsHeader()->detail(), QStringLiteral("root 16px \u00b7 parent 16px \u00b7 1440\u00d7900"));

    // The blanks around the length are ignored. With the default sizes, 1.5 × 16 gives 24px, and
    // 24 / 16 of the parent font gives 150%.
    f.io.setInput(QStringLiteral(" 1.5rem "));
    EXPECT_FALSE(f.view->batch());
    EXPECT_FALSE(f.view->emptyState()->isVisible());
    EXPECT_TRUE(f.view->card()->isVisible());
    ASSERT_EQ(f.view->rows().size(), 13u);
    EXPECT_EQ(f.view->rows()[0]->label(), QStringLiteral("px"));
    EXPECT_EQ(f.view->rows()[0]->value(), QStringLiteral("24px"));
    EXPECT_EQ(f.view->rows()[12]->label(), QStringLiteral("% (of parent font)"));
    EXPECT_EQ(f.view->rows()[12]->value(), QStringLiteral("150%"));
    EXPECT_EQ(f.status().ok, QStringLiteral("1.5rem = 24px"));

    // Precision rounds the rows but not the status line: 1pt is 96 / 72 = 1.3333px, shown as
    // 1.33px in the row and with four decimals in the status.
    f.environment.defaults->setValue(WebUnitsSettings::precision, 2);
    f.io.setInput(QStringLiteral("1pt"));
    EXPECT_EQ(f.view->rows()[0]->value(), QStringLiteral("1.33px"));
    EXPECT_EQ(f.status().ok, QStringLiteral("1pt = 1.3333px"));

    // Text without a leading number takes the card away again and brings back the empty state,
    // with the reason in the status line.
    f.io.setInput(QStringLiteral("abc"));
    EXPECT_TRUE(f.view->emptyState()->isVisible());
    EXPECT_EQ(f.status().errorText, QStringLiteral("\u201Cabc\u201D doesn't start with a number."));
}

TEST(WebUnitsView, TheConversionsComeWithTheConvertModeInTheirTabPlace) {
    // In a window with a field after the screen, as the window's other
    // parts are; the batch mode first.
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    PackToolState& io = packStates(*model).state(Tool::cssUnits);
    // The window owns the view and the field through its layout. It is declared after the model
    // and the environment, so it is gone before either of them.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new WebUnitsView(io, *environment.defaults);
    layout->addWidget(view);
    auto* after = new QLineEdit;
    layout->addWidget(after);
    window.resize(1000, 760);
    window.show();
    ASSERT_TRUE(waitUntilShown(&window));
    // Nothing is stored for the mode here, so this also pins batch as the default.
    EXPECT_TRUE(view->batch());
    // The conversions are built when convert mode is first entered. Until then the header is null
    // and there are no rows, so callers must allow for both.
    EXPECT_EQ(view->conversionsHeader(), nullptr);
    EXPECT_TRUE(view->rows().empty());
    EXPECT_TRUE(view->outputPane()->isVisible());

    view->setBatch(false);
    ASSERT_NE(view->conversionsHeader(), nullptr);
    EXPECT_TRUE(view->conversionsHeader()->isVisible());
    EXPECT_TRUE(view->emptyState()->isVisible());
    EXPECT_FALSE(view->outputPane()->isVisible());
    EXPECT_EQ(view->conversionsHeader()->detail(), QStringLiteral("root 16px \u00b7 parent 16px \u00b7 1440\u00d7900"));
    // Tab reaches the samples from the input, before it leaves the screen.
    const auto links = view->emptyState()->findChildren<SampleLink*>();
    ASSERT_FALSE(links.isEmpty());
    // Widgets built late join the end of the focus chain unless they are placed, which would put
    // them behind the field that follows the screen. The walk finds which of the two Tab meets
    // first.
    QWidget* reached = nullptr;
    // The chain is a ring, so the walk ends back at the input pane even if it meets neither
    // target.
    for (QWidget* w = view->inputPane()->nextInFocusChain(); w != view->inputPane(); w = w->nextInFocusChain()) {
        // Only widgets that take focus by Tab count; other parts of the screen lying between are
        // passed over.
        if ((w->focusPolicy() & Qt::TabFocus) && (w == after || view->emptyState()->isAncestorOf(w))) {
            reached = w;
            break;
        }
    }
    EXPECT_NE(reached, after);
    // Also catches a walk that found nothing: a null pointer differs from the field and would pass
    // the check before this one.
    EXPECT_TRUE(view->emptyState()->isAncestorOf(reached));

    io.setInput(QStringLiteral("2rem"));
    ASSERT_EQ(view->rows().size(), 13u);
    EXPECT_EQ(view->rows()[0]->value(), QStringLiteral("32px"));
    EXPECT_TRUE(view->card()->isVisible());
    // Back in batch mode the built conversions stay, out of sight.
    const PaneHeader* header = view->conversionsHeader();
    view->setBatch(true);
    EXPECT_EQ(view->conversionsHeader(), header);
    EXPECT_FALSE(header->isVisible());
    EXPECT_TRUE(view->outputPane()->isVisible());
    // The switch back to batch mode can start a run on the shared pool, which outlives this test.
    // Its work is finished before the window and the model go.
    LiveComputePool::shared().waitForDone();
}

TEST(WebUnitsView, SampleLinksReplaceTheInput) {
    UnitsScreen f(false);
    const auto links = f.view->emptyState()->findChildren<SampleLink*>();
    ASSERT_EQ(links.size(), 3);
    QStringList titles;
    for (SampleLink* link : links) titles << link->text();
    EXPECT_EQ(titles, Text::sampleTitles);
    // The third sample is 50vw, half of the default 1440 viewport width, hence 720px. A click
    // writes to the same input as typing does and leaves convert mode on.
    links[2]->click();
    EXPECT_EQ(f.io.input(), QStringLiteral("50vw"));
    EXPECT_FALSE(f.view->batch());
    EXPECT_EQ(f.view->rows()[0]->value(), QStringLiteral("720px"));
}

// The field stores at each keystroke, without Enter, as long as its text is a number. Zero is a
// number, so it is stored and it is the conversion that refuses it; text that doesn't parse leaves
// the last stored root in force.
TEST(WebUnitsView, RootFieldStoresWhatItParsesAndZeroShowsTheLibraryMessage) {
    UnitsScreen f(false);
    f.io.setInput(QStringLiteral("24px"));
    EXPECT_EQ(f.view->rootField()->text(), QStringLiteral("16"));
    f.view->rootField()->setFocus();
    // With the text selected, the first key replaces 16 instead of adding to it.
    f.view->rootField()->selectAll();
    QTest::keyClicks(f.view->rootField(), QStringLiteral("0"));
    EXPECT_EQ(f.view->root(), 0);
    EXPECT_EQ(f.status().errorText, QStringLiteral("Root font size must be greater than 0."));
    EXPECT_TRUE(f.view->emptyState()->isVisible());
    QTest::keyClicks(f.view->rootField(), QStringLiteral("x"));  // "0x" does not parse: nothing stored
    EXPECT_EQ(f.view->root(), 0);
    f.view->rootField()->selectAll();
    // The two keys arrive one by one, so the root passes through 2 on its way to 20. The rem row
    // then reads 24 / 20 = 1.2.
    QTest::keyClicks(f.view->rootField(), QStringLiteral("20"));
    EXPECT_EQ(f.view->root(), 20);
    EXPECT_EQ(f.view->rows()[1]->value(), QStringLiteral("1.2rem"));
}

TEST(WebUnitsView, HandEditedSizesThatAreNotFiniteReachTheLibrary) {
    UnitsScreen f(false);
    f.io.setInput(QStringLiteral("24px"));
    // A store edited by hand can hold the size as text. "inf" is read as a number, not replaced by
    // the default, and ends in the same message as zero.
    f.environment.defaults->setValue(WebUnitsSettings::root, QStringLiteral("inf"));
    EXPECT_EQ(f.status().errorText, QStringLiteral("Root font size must be greater than 0."));
    f.environment.defaults->setValue(WebUnitsSettings::root, 16);
    f.environment.defaults->setValue(WebUnitsSettings::viewportWidth, QStringLiteral("nan"));
    // The optional must hold a text before the next check reaches into it.
    ASSERT_TRUE(f.status().errorText);
    EXPECT_TRUE(f.status().errorText->endsWith(QStringLiteral("must be greater than 0.")));
    // A width that is not finite is shown as a dash in the header, while the height beside it is
    // shown as usual.
    EXPECT_TRUE(f.view->conversionsHeader()->detail()->endsWith(QStringLiteral("\u2014\u00d7900")));
    // Text of another form still reads as the default.
    f.environment.defaults->setValue(WebUnitsSettings::viewportWidth, QStringLiteral("wide"));
    EXPECT_FALSE(f.status().errorText);
    EXPECT_EQ(f.view->viewportWidth(), 1440);

    f.environment.defaults->setValue(WebUnitsSettings::batch, true);
    f.environment.defaults->setValue(WebUnitsSettings::root, QStringLiteral("nan"));
    f.io.setInput(QStringLiteral("a { margin: 24px }"));
    f.settle();
    const quint64 runs = f.view->runs();
    // NaN is unequal to itself, so a key compared by plain number equality would look changed at
    // each update and start the run again without end to it. The count stays the same only if two
    // NaN roots are treated as equal.
    f.view->setSkipMedia(true);  // the same value: the key, NaN root and all, is unchanged
    EXPECT_EQ(f.view->runs(), runs);
    EXPECT_EQ(f.status().errorText, QStringLiteral("Root font size must be greater than 0."));
}

TEST(WebUnitsView, ViewportPickerStoresAndShowsNoneForAHandEditedSize) {
    UnitsScreen f(false);
    // The entries are read after a refresh; "[x]" marks the checked one, here the default size.
    f.view->optionsMenu()->refresh();
    EXPECT_TRUE(f.view->optionsMenu()->entries().contains(QStringLiteral("[x] 1440 \u00d7 900")));
    QAction* small = f.action(QStringLiteral("375 \u00d7 812"));
    ASSERT_NE(small, nullptr);
    // One choice stores both width and height, and the header follows at once.
    small->trigger();
    EXPECT_EQ(f.view->viewportWidth(), 375);
    EXPECT_EQ(f.view->viewportHeight(), 812);
    EXPECT_TRUE(f.view->conversionsHeader()->detail()->endsWith(QStringLiteral("375\u00d7812")));

    // 1000 beside the stored height of 812 is none of the choices, and neither is a parent of 15.
    // The menu then checks nothing, so it never shows a size that isn't in use.
    f.environment.defaults->setValue(WebUnitsSettings::viewportWidth, 1000);
    f.environment.defaults->setValue(WebUnitsSettings::parent, 15);
    f.view->optionsMenu()->refresh();
    for (const QString& choice : Text::viewportChoices) {
        QAction* action = f.action(Text::viewportChoiceLabel(choice));
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->isChecked()) << choice.toStdString();
    }
    for (double parent : Text::parentChoices) EXPECT_FALSE(f.action(Text::parentChoiceLabel(parent))->isChecked());
    // 1e300 is finite but far too large to write out, so the header shows the dash for it as well.
    f.environment.defaults->setValue(WebUnitsSettings::viewportWidth, 1e300);
    EXPECT_TRUE(f.view->conversionsHeader()->detail()->endsWith(QStringLiteral("\u2014\u00d7812")));
}

// The mode follows the text when it is replaced as a whole, and stays when a character is added to
// it. Otherwise the screen would change under the hands of someone typing.
TEST(WebUnitsView, PastesSwitchModesAndKeystrokesDoNot) {
    UnitsScreen f(false);
    f.io.setInput(QStringLiteral("24px"));
    f.io.setInput(QStringLiteral("a { margin: 24px }"));
    EXPECT_TRUE(f.view->batch());
    EXPECT_EQ(f.view->inputPane()->title(), QStringLiteral("CSS"));
    EXPECT_EQ(f.view->modeTabs()->selectedIndex(), 1);
    f.io.setInput(QStringLiteral("24px"));
    EXPECT_FALSE(f.view->batch());
    // One character more than the text before it, so this counts as typing and convert mode stays.
    f.io.setInput(QStringLiteral("24px:"));
    EXPECT_FALSE(f.view->batch());
    // The input is emptied first because a text entering an empty input does choose the mode, even
    // when it is a single character: "2" reads as a length and turns batch off.
    f.io.setInput(QString());
    f.environment.defaults->setValue(WebUnitsSettings::batch, true);
    f.io.setInput(QStringLiteral("2"));
    EXPECT_FALSE(f.view->batch());
}

// runs() goes up as soon as a run starts, so the counts can be checked without waiting; the output
// and the status need settle() first.
TEST(WebUnitsView, BatchRewritesAndRestartsOnlyForItsKey) {
    UnitsScreen f(true);
    EXPECT_EQ(f.status().trailing, QStringLiteral("1rem = 16px"));
    f.io.setInput(QStringLiteral("a { border: 1px solid; margin: 24px }"));
    f.settle();
    // The 1px border is kept as a hairline and counted as kept; 24 / 16 gives 1.5rem.
    EXPECT_EQ(f.view->outputPane()->text(), QStringLiteral("a { border: 1px solid; margin: 1.5rem }"));
    EXPECT_EQ(f.status().ok, QStringLiteral("1 value converted \u00b7 1 kept in px"));
    EXPECT_EQ(f.status().trailing, Text::untouchedText);

    f.view->setKeepHairlines(false);
    f.settle();
    // With hairlines no longer kept, the border becomes 1 / 16 = 0.0625rem.
    EXPECT_EQ(f.view->outputPane()->text(), QStringLiteral("a { border: 0.0625rem solid; margin: 1.5rem }"));
    EXPECT_EQ(f.status().ok, QStringLiteral("2 values converted \u00b7 0 kept in px"));

    const quint64 runs = f.view->runs();
    // The batch rewrite goes from px to rem and needs the root alone. Parent and viewport are
    // therefore outside the key, and changing them must not start a run.
    f.view->setParentSize(20);
    f.view->chooseViewport(QStringLiteral("768\u00d71024"));
    EXPECT_EQ(f.view->runs(), runs);
    // Precision, the media switch and the root are each part of the key, so each change starts one
    // run.
    f.view->setPrecision(2);
    EXPECT_EQ(f.view->runs(), runs + 1);
    f.view->setSkipMedia(false);
    EXPECT_EQ(f.view->runs(), runs + 2);
    f.view->setRoot(10);
    EXPECT_EQ(f.view->runs(), runs + 3);
    // One wait serves the three runs started above. The output belongs to the last of them: 1 / 10
    // and 24 / 10 with the root at 10.
    f.settle();
    EXPECT_EQ(f.view->outputPane()->text(), QStringLiteral("a { border: 0.1rem solid; margin: 2.4rem }"));

    // Three changes before a single wait again, so the runs for the settings in between must not
    // show through.
    f.io.setInput(QStringLiteral("@media (max-width: 768px) { a { padding: 32px } }"));
    f.view->setRoot(16);
    f.view->setSkipMedia(true);
    f.settle();
    EXPECT_EQ(f.view->outputPane()->text(), QStringLiteral("@media (max-width: 768px) { a { padding: 2rem } }"));
    // The 768px in the media condition is left alone and counted as kept; only the padding, 32 /
    // 16 = 2rem, is converted.
    EXPECT_EQ(f.status().ok, QStringLiteral("1 value converted \u00b7 1 kept in px"));

    f.view->setRoot(0);
    f.settle();
    EXPECT_EQ(f.status().errorText, QStringLiteral("Root font size must be greater than 0."));
    // A failed run clears the output, so the last good text can't be taken for the answer to the
    // new settings.
    EXPECT_TRUE(f.view->outputPane()->text().isEmpty());
}

TEST(WebUnitsView, ConvertModeKeepsTheBatchResultAndSwitchingBackRunsAgain) {
    UnitsScreen f(true);
    f.io.setInput(QStringLiteral("a { margin: 24px }"));
    f.settle();
    ASSERT_TRUE(f.view->result() && f.view->result()->value);
    const quint64 runs = f.view->runs();
    f.view->setBatch(false);
    // Leaving batch mode moves the counter too, but with nothing left pending and the finished
    // result still in place. Don't read runs() as a count of rewrites alone.
    EXPECT_EQ(f.view->runs(), runs + 1);
    EXPECT_FALSE(f.view->task().isPending());
    ASSERT_TRUE(f.view->result() && f.view->result()->value);
    // The kept result is not taken as current on return: the switch starts another run.
    f.view->setBatch(true);
    EXPECT_EQ(f.view->runs(), runs + 2);
    f.settle();
    EXPECT_EQ(f.status().ok, QStringLiteral("1 value converted \u00b7 0 kept in px"));
}

TEST(WebUnitsView, LargeRunsShowWorkingAndOnlyTheLastTextPublishes) {
    UnitsScreen f(true);
    f.io.setInput(QStringLiteral("a { margin: 8px }"));
    f.settle();
    const QString first = largeSheet(2000, 16);
    // Guards the checks below, which need a text large enough for the working state to show.
    ASSERT_GT(first.size(), 32000);
    f.io.setInput(first);
    EXPECT_TRUE(f.view->working());
    EXPECT_EQ(f.status().trailing, Text::workingText);
    // The previous output stays while the new run is pending.
    EXPECT_EQ(f.view->outputPane()->text(), QStringLiteral("a { margin: 0.5rem }"));
    const QString second = first + QStringLiteral("b { padding: 32px }\n");
    // Set while the first large run is still pending, so that one is superseded.
    f.io.setInput(second);
    f.settle();
    EXPECT_FALSE(f.view->working());
    ASSERT_TRUE(f.view->result() && f.view->result()->value);
    // The count tells the two texts apart: the first would give 2000, and only the second has the
    // extra rule.
    EXPECT_EQ(f.view->result()->value->converted, 2001);
    EXPECT_TRUE(f.view->outputPane()->text().endsWith(QStringLiteral("b { padding: 2rem }\n")));
}

TEST(WebUnitsView, EmptyingDropsAPendingLargeRunAtOnce) {
    UnitsScreen f(true);
    f.io.setInput(QStringLiteral("a { margin: 8px }"));
    f.settle();
    f.io.setInput(largeSheet(2000, 16));
    // Without a run really pending here, the checks after emptying would pass without showing
    // anything.
    ASSERT_TRUE(f.view->working());
    // No settle() follows: the drop has to be complete when setInput() returns. The result is
    // absent, not an empty success, and the status is that of a screen never used.
    f.io.setInput(QString());
    EXPECT_FALSE(f.view->working());
    EXPECT_FALSE(f.view->task().isPending());
    EXPECT_FALSE(f.view->result().has_value());
    EXPECT_TRUE(f.view->outputPane()->text().isEmpty());
    EXPECT_EQ(f.status().trailing, QStringLiteral("1rem = 16px"));
    EXPECT_FALSE(f.status().ok.has_value());
}

TEST(WebUnitsView, RouterBuildsTheScreen) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    // Only the states are set in the context, which is enough to build this screen. It is declared
    // after the model and so is destroyed before it.
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::cssUnits, context));
    ASSERT_NE(qobject_cast<WebUnitsView*>(screen.get()), nullptr);
}

// Each screen has a block of its own, so the first is gone before the second is made.
TEST(WebUnitsView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(1100, 760);
    {
        UnitsScreen f(false);
        // The size is fixed to the one the picture is rendered at, so the layout is already final.
        f.view->setFixedSize(size);
        f.io.setInput(QStringLiteral("1.5rem"));
        // A conversion of one length has no task to wait for, so posted events are enough; the
        // batch screen below needs settle().
        deliverPostedEvents();
        tinkerdesk::testing::renderBothChecked(f.view.get(), size, QStringLiteral("web-units-convert"), folder);
    }
    {
        UnitsScreen f(true);
        f.view->setFixedSize(size);
        // Shows several cases in one picture: a hairline, two lengths in one value, a zero without
        // unit and a media condition.
        f.io.setInput(QStringLiteral(".card {\n  border: 1px solid #ddd;\n  padding: 24px 32px;\n  margin: 0 0 16px;\n}\n"
                                     "@media (min-width: 768px) {\n  .card { font-size: 18px; }\n}\n"));
        f.settle();
        // Makes sure the picture shows a finished result and not the working state.
        ASSERT_TRUE(f.view->result() && f.view->result()->value);
        tinkerdesk::testing::renderBothChecked(f.view.get(), size, QStringLiteral("web-units-batch"), folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
