/*
 * Checks the shared controls of the web builder screens, first the arithmetic and wording behind
 * them, then the widgets. The widgets are bound to a value through a getter and a setter, here
 * mostly lambdas over local variables, so a test can see at once what a control wrote. A plain
 * local sends no signal, so after changing one directly a test has to call refresh before the
 * widget follows. The undo test instead joins a pack state, a model, a sync and the code tabs, so
 * that an edit travels from the editor to the model and back.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSlider>

#include <cmath>
#include <limits>

#include "Tinkerdesk/Chrome/Checkerboard.h"
#include "Tinkerdesk/Chrome/ColorWell.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebBuilderSync.h"
#include "Tinkerdesk/WebPack/WebPackText.h"
#include "TinkerdeskKit/CSS/CubicBezierEasing.h"

namespace tinkerdesk {
namespace {

TEST(WebBuilderControlsTests, SliderWritesSnapHalfAwayFromZero) {
    struct Case {
        double value;
        double step;
        double stored;
    };
    // Halves go away from zero: 2.5 becomes 3, where rounding to even would give 2, and -2.5
    // becomes -3. With step 0.05, 0.125 is 2.5 steps, so 3 steps or 0.15 is stored. A step of zero
    // or less leaves the value as it is.
    const Case cases[] = {
        {2.5, 1, 3},      {-2.5, 1, -3},    {1.25, 0.5, 1.5}, {-1.25, 0.5, -1.5}, {0.123, 0, 0.123},
        {0.7, -1, 0.7},   {0.124, 0.01, 0.12}, {0.125, 0.05, 0.15}, {7, 0.05, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " step " << c.step);
        // Multiples of steps such as 0.05 are not exact in binary, so the results are compared
        // with a tolerance.
        EXPECT_NEAR(WebSlider::snapped(c.value, c.step), c.stored, 1e-12);
    }
}

TEST(WebBuilderControlsTests, SliderScaleHoldsOnlyTheDisplayToTheRange) {
    // The slider counts in whole steps: -1 / 0.01 gives -100, 2 / 0.01 gives 200, and 1.56 sits at
    // 156.
    const WebSlider::Scale y = WebSlider::scale(-1, 2, 0.01);
    EXPECT_EQ(y.minimum, -100);
    EXPECT_EQ(y.maximum, 200);
    EXPECT_EQ(y.position(1.56), 156);
    // Dividing this by the step goes beyond the range of a double, so it has to be limited before
    // it becomes an int.
    EXPECT_EQ(y.position(1e308), 200);
    EXPECT_EQ(y.position(-5), -100);
    // NaN fails ordinary comparisons and so can slip through a plain clamp; it is shown at the
    // minimum.
    EXPECT_EQ(y.position(std::numeric_limits<double>::quiet_NaN()), -100);
    // Without a step the range is cut into 1000 positions, so position 500 of 0 to 2 is 1.
    const WebSlider::Scale free = WebSlider::scale(0, 2, 0);
    EXPECT_EQ(free.maximum, 1000);
    EXPECT_DOUBLE_EQ(free.value(500), 1);
}

TEST(WebBuilderControlsTests, SliderRowStoresTypedNumbersUnclampedAndSlidesSnapped) {
    double value = 0.5;
    WebSliderRow row(QStringLiteral("y1"), {[&] { return value; }, [&](const double& v) { value = v; }}, -1, 2, 0.01,
                     QString(), 24);
    // The field reads and writes in its locale; fixing it keeps "5.5" and "0.37" independent of
    // the machine's settings.
    row.field()->setLocale(QLocale::c());
    EXPECT_EQ(row.unitLabel(), nullptr);  // no unit column for an empty unit
    EXPECT_EQ(row.field()->accessibleName(), QStringLiteral("y1 value"));
    row.field()->setText(QStringLiteral("5.5"));
    // setText does not emit editingFinished, so the test sends it, as leaving the field would.
    emit row.field()->editingFinished();
    EXPECT_DOUBLE_EQ(value, 5.5);
    // The stored 5.5 lies above the range's end of 2; only the handle is held there.
    EXPECT_EQ(row.slider()->value(), row.slider()->maximum());
    // Position 37 times the step 0.01 gives 0.37, which is stored and also written into the field.
    row.slider()->setValue(37);
    EXPECT_NEAR(value, 0.37, 1e-12);
    EXPECT_EQ(row.field()->text(), QStringLiteral("0.37"));
    // Text that is not a number leaves the stored value alone.
    row.field()->setText(QStringLiteral("abc"));
    emit row.field()->editingFinished();
    EXPECT_NEAR(value, 0.37, 1e-12);

    // This row is made only for its unit label; its setter discards what it is given.
    WebSliderRow seconds(QStringLiteral("Duration"), {[&] { return value; }, [&](const double&) {}}, 0.1, 3, 0.05,
                         QStringLiteral("s"), 64);
    ASSERT_NE(seconds.unitLabel(), nullptr);
    EXPECT_EQ(seconds.unitLabel()->text(), QStringLiteral("s"));
}

TEST(WebBuilderControlsTests, FieldTextUsesTheLocaleWithUpToThreeDecimals) {
    struct Case {
        double value;
        QLocale::Language language;
        QLocale::Territory territory;
        QString text;
    };
    const Case cases[] = {
        {0.25, QLocale::C, QLocale::AnyTerritory, QStringLiteral("0.25")},
        {1, QLocale::C, QLocale::AnyTerritory, QStringLiteral("1")},
        {0.12345, QLocale::C, QLocale::AnyTerritory, QStringLiteral("0.123")},
        {-0.5, QLocale::C, QLocale::AnyTerritory, QStringLiteral("-0.5")},
        {1.25, QLocale::German, QLocale::Germany, QStringLiteral("1,25")},
    };
    for (const Case& c : cases) {
        const QLocale locale(c.language, c.territory);
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(WebSlider::fieldText(c.value, locale), c.text);
        // Reading back gives the value as displayed: 0.12345 shows as 0.123, and round(123.45) /
        // 1000 is 0.123 too. The digits beyond the third are lost on the way through the field.
        EXPECT_NEAR(*WebSlider::fieldValue(c.text, locale), std::round(c.value * 1000) / 1000, 1e-12);
    }
    EXPECT_EQ(WebSlider::fieldValue(QStringLiteral("x"), QLocale::c()), std::nullopt);
    // Infinity is refused just as a word is, so typing it yields no value to store.
    EXPECT_EQ(WebSlider::fieldValue(QStringLiteral("inf"), QLocale::c()), std::nullopt);
}

TEST(WebBuilderControlsTests, StatusShowsTheErrorInPlaceOfTheScreensTrailingText) {
    // An error displaces both other texts: the good status is dropped, and the hint gives way to
    // the note that the last valid text is kept.
    const StatusLineValues failed =
        webBuilderStatusValues(QStringLiteral("Bad."), QStringLiteral("Stays within 0…1"), QStringLiteral("hint"));
    EXPECT_EQ(failed.errorText, QStringLiteral("Bad."));
    EXPECT_EQ(failed.ok, std::nullopt);
    EXPECT_EQ(failed.trailing, WebPackText::keepsLastValidText());
    const StatusLineValues fine =
        webBuilderStatusValues(std::nullopt, QStringLiteral("Stays within 0…1"), QStringLiteral("hint"));
    EXPECT_EQ(fine.ok, QStringLiteral("Stays within 0…1"));
    EXPECT_EQ(fine.errorText, std::nullopt);
    EXPECT_EQ(fine.trailing, QStringLiteral("hint"));
}

TEST(WebBuilderControlsTests, WordsOfTheFrame) {
    // The spoken value has at most two decimals, one fewer than the field, and a half goes up:
    // 0.125 gives 0.13. No zeros are added, so 0.6 stays 0.6.
    EXPECT_EQ(WebPackText::sliderAccessibleValue(0.125, QString()), QStringLiteral("0.13"));
    EXPECT_EQ(WebPackText::sliderAccessibleValue(0.6, QStringLiteral("s")), QStringLiteral("0.6 s"));
    EXPECT_EQ(WebPackText::codePaneName(QStringLiteral("CSS")), QStringLiteral("CSS code"));
}

TEST(WebBuilderControlsTests, CodeTabsShowAnAlternativeOnlyForASelectionInRange) {
    struct Case {
        int selection;
        int count;
        bool alternative;
    };
    // Selection 0 is the screen's own code and the alternatives count from 1, so with four of them
    // 4 is the last valid choice. Negative or too large selections fall back to the own code.
    const Case cases[] = {{0, 4, false}, {1, 4, true}, {4, 4, true}, {5, 4, false}, {-1, 4, false}, {1, 0, false}};
    for (const Case& c : cases) EXPECT_EQ(WebCode::showsAlternative(c.selection, c.count), c.alternative);

    QString text = QStringLiteral("a");
    int selection = 2;
    WebCodeTabs tabs({[&] { return text; }, [&](const QString& t) { text = t; }}, QStringLiteral("CSS"),
                     SyntaxLanguage::css, {QStringLiteral("SwiftUI"), QStringLiteral("Tailwind")},
                     {[&] { return selection; }, [&](const int& s) { selection = s; }});
    tabs.setAlternatives({{QStringLiteral("SwiftUI"), QStringLiteral("one"), SyntaxLanguage::swift},
                          {QStringLiteral("Tailwind"), QStringLiteral("two"), SyntaxLanguage::plain}});
    EXPECT_TRUE(tabs.showsAlternative());
    // Selection 2 is the second alternative, at index 1 of the list, because the own code takes
    // the first tab.
    EXPECT_EQ(tabs.outputPane()->text(), QStringLiteral("two"));
    EXPECT_EQ(tabs.tabs()->count(), 3);
    // A selection out of range, such as one kept from a longer list, must not index past the two
    // alternatives.
    selection = 9;
    tabs.refresh();
    EXPECT_FALSE(tabs.showsAlternative());

    // With no alternatives there is nothing to choose between, so no tab bar is made and selection
    // 3 is ignored.
    WebCodeTabs plain({[&] { return text; }, [&](const QString& t) { text = t; }}, QStringLiteral("HTML"),
                      SyntaxLanguage::html, {}, {[] { return 3; }, [](const int&) {}});
    EXPECT_EQ(plain.tabs(), nullptr);
    EXPECT_FALSE(plain.showsAlternative());
}

// The read-only pane is made when an alternative is first chosen, and shows
// the alternative chosen, not the first one it was made for.
TEST(WebBuilderControlsTests, CodeTabsMakeTheAlternativePaneWhenFirstChosen) {
    QString text = QStringLiteral("a");
    int selection = 0;
    WebCodeTabs tabs({[&] { return text; }, [&](const QString& t) { text = t; }}, QStringLiteral("CSS"),
                     SyntaxLanguage::css, {QStringLiteral("SwiftUI"), QStringLiteral("Tailwind")},
                     {[&] { return selection; }, [&](const int& s) { selection = s; }});
    tabs.setAlternatives({{QStringLiteral("SwiftUI"), QStringLiteral("one"), SyntaxLanguage::swift},
                          {QStringLiteral("Tailwind"), QStringLiteral("two"), SyntaxLanguage::plain}});
    // Handing over the alternatives is not enough to make the pane; it takes a selection that
    // shows one.
    EXPECT_FALSE(tabs.hasOutputPane());
    EXPECT_FALSE(tabs.inputPane()->isHidden());
    selection = 2;
    tabs.refresh();
    ASSERT_TRUE(tabs.hasOutputPane());
    EXPECT_FALSE(tabs.outputPane()->isHidden());
    EXPECT_TRUE(tabs.inputPane()->isHidden());
    EXPECT_EQ(tabs.outputPane()->title(), QStringLiteral("Tailwind"));
    EXPECT_EQ(tabs.outputPane()->text(), QStringLiteral("two"));
    // The output pane sits directly after the input pane, so it takes the same place in the layout
    // when the other is hidden.
    EXPECT_EQ(tabs.layout()->indexOf(tabs.outputPane()), tabs.layout()->indexOf(tabs.inputPane()) + 1);
    selection = 0;
    tabs.refresh();
    // Once made, the pane is kept and only hidden.
    EXPECT_TRUE(tabs.outputPane()->isHidden());
    EXPECT_FALSE(tabs.inputPane()->isHidden());

    WebCodeTabs own({[&] { return text; }, [&](const QString& t) { text = t; }}, QStringLiteral("HTML"),
                    SyntaxLanguage::html, {}, {[] { return 0; }, [](const int&) {}});
    own.refresh();
    EXPECT_FALSE(own.hasOutputPane()) << "a screen with no alternatives never makes it";
}

TEST(WebBuilderControlsTests, ARegeneratedTextIsOneUndoableEdit) {
    PackToolState pack;
    WebBuilderModel<CubicBezierCurve> builder(CubicBezierCurve::ease);
    WebBuilderSync<CubicBezierCurve> sync(pack, builder, CubicBezierEasing::parse, CubicBezierEasing::css, false);
    WebCodeTabs tabs({[&] { return pack.input(); }, [&](const QString& t) { pack.setInput(t); }},
                     QStringLiteral("CSS"), SyntaxLanguage::css, {}, {[] { return 0; }, [](const int&) {}});
    // Connected before the sync fills the blank text, so that the editor receives this first text
    // as well.
    QObject::connect(&pack, &PackToolState::changed, &tabs, &WebCodeTabs::refresh);
    sync.appeared();
    // Right after a tool switch elsewhere in the run the editor waits a frame.
    if (auto* deferred = tabs.inputPane()->deferredEditor()) deferred->makeReady();
    CodeEditor* editor = tabs.inputPane()->codeEditor();
    ASSERT_NE(editor, nullptr);
    pack.setInput(QStringLiteral("ease-in"));
    ASSERT_EQ(builder.model(), CubicBezierCurve::easeIn);
    // The sync writes the new model out as text, replacing "ease-in" in the pack and, through
    // refresh, in the editor.
    builder.setModel(CubicBezierCurve::linear);  // a control moved
    ASSERT_EQ(pack.input(), QStringLiteral("cubic-bezier(0, 0, 1, 1)"));
    // One undo has to restore the whole earlier text. It goes through the tabs' setter into the
    // pack, where the sync reads it back into the model.
    editor->textView()->undo();
    EXPECT_EQ(pack.input(), QStringLiteral("ease-in"));
    EXPECT_EQ(builder.model(), CubicBezierCurve::easeIn);
}

TEST(WebBuilderControlsTests, ColorWellStoresConvertedPicksOnly) {
    RGBAColor stored(0.2, 0.4, 0.6, 1);
    int writes = 0;
    WebColorWell well(QStringLiteral("Stop colour"),
                      {[&] { return stored; },
                       [&](const RGBAColor& c) {
                           stored = c;
                           ++writes;
                       }},
                      true);
    // The bound red of 0.2 is 0.2 * 255 = 51 in QColor's 8-bit reading.
    EXPECT_EQ(well.well()->color().red(), 51);
    well.pick(QColor());  // cannot be converted: the bound colour stays
    EXPECT_EQ(writes, 0);
    well.pick(QColor::fromRgbF(1, 0.5f, 0, 0.25f));
    EXPECT_EQ(writes, 1);
    EXPECT_DOUBLE_EQ(stored.red, 1);
    // In 16 bits 0.5 is stored as 32768 / 65535, about 0.500008, so an exact comparison would
    // fail.
    EXPECT_NEAR(stored.green, 0.5, 1e-4);  // 16 bits a channel
    EXPECT_NEAR(stored.alpha, 0.25, 1e-4);
    // A wide-gamut pick comes back clamped to sRGB's 0…1.
    well.pick(QColor::fromRgbF(1.4f, -0.2f, 0.5f));
    EXPECT_DOUBLE_EQ(stored.red, 1);
    EXPECT_DOUBLE_EQ(stored.green, 0);
}

TEST(WebBuilderControlsTests, CheckerboardDrawsPartlyVisibleSquaresAtTheEdges) {
    // 20 wide with 8-point squares: three columns, the third cut off.
    const QList<QRectF> tiles = Checkerboard::tiles(QSizeF(20, 8), 8);
    ASSERT_FALSE(tiles.isEmpty());
    EXPECT_EQ(tiles.front(), QRectF(0, 0, 8, 8));
    // The third column starts at 16 and would end at 24, past the width of 20; the tile keeps its
    // full size and is left for the drawing to cut.
    EXPECT_TRUE(tiles.contains(QRectF(16, 0, 8, 8)));
    // Only the squares of one colour are listed, so the second square of the first row is absent.
    EXPECT_FALSE(tiles.contains(QRectF(8, 0, 8, 8)));
}

TEST(WebBuilderControlsTests, StageDefaultsToTheThemedSurfaceAt65Percent) {
    WebPreviewStage stage(false, std::nullopt, nullptr);
    EXPECT_NEAR(stage.backgroundColor().alphaF(), 0.65, 0.01);
    // A background that is set replaces the default entirely, so the red stays opaque and is not
    // thinned to 65 percent.
    stage.setBackground(QColor(Qt::red));
    EXPECT_EQ(stage.backgroundColor(), QColor(Qt::red));
    EXPECT_FALSE(stage.hasCheckerboard());
    EXPECT_TRUE(WebPreviewStage(true, std::nullopt, nullptr).hasCheckerboard());
}

}  // namespace
}  // namespace tinkerdesk
