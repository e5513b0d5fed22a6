/*
 * Tests the cubic-bezier easing tool from its arithmetic up to its finished screen. The geometry
 * and text tests feed tables of values to plain functions, while the view tests mostly go through
 * EasingFixture, which joins pack state, a private settings store and a WebEasingView. There the
 * curve lives in the builder's model: presets, number rows, sliders and handle drags change it and
 * rewrite the tool's input text, and pasted text is parsed back into it. Duration and code tab
 * come from the settings store instead. Drawing and playing finish after the call that starts
 * them, so those tests wait on the event loop.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantAnimation>

#include <cmath>
#include <limits>
#include <memory>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/WebPack/WebBezierEditor.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebEasingPlayer.h"
#include "Tinkerdesk/WebPack/WebEasingText.h"
#include "Tinkerdesk/WebPack/WebEasingView.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "Tinkerdesk/WebPack/WebPackText.h"
#include "VantrellUI/KeptText.h"
#include "VantrellUI/SoftSegmentedControl.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"
#include "../ScreenSnapshotSupport.h"

namespace tinkerdesk {
namespace {

using WebBezier::Geometry;

// The side is the smaller of the width and two thirds of the height, and the space left over is
// split evenly. For 300 × 300 that is min(300, 200) = 200, so originX = (300 − 200) / 2 = 50 and
// originY = (300 − 300) / 2 = 0. For 100 × 600 the width decides: side 100, plot height 150,
// originY = (600 − 150) / 2 = 225.
TEST(WebBezierGeometryTests, PlotIsCentredAndOneAndAHalfTimesAsTall) {
    struct Case {
        QSizeF area;
        double side, originX, originY;
    };
    const Case cases[] = {{{300, 300}, 200, 50, 0}, {{600, 300}, 200, 200, 0}, {{100, 600}, 100, 0, 225},
                          {{0, 300}, 0, 0, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.area.width() << "x" << c.area.height());
        const Geometry g = WebBezier::geometry(c.area);
        EXPECT_DOUBLE_EQ(g.side, c.side);
        EXPECT_DOUBLE_EQ(g.plotHeight, 1.5 * c.side);
        EXPECT_DOUBLE_EQ(g.originX, c.originX);
        EXPECT_DOUBLE_EQ(g.originY, c.originY);
    }
    // Values grow upwards but pixels downwards, so a value v sits at originY + (1.25 − v) × side.
    // Here 0 lies at 250 and 1 at 50, and the first handle of ease, with y1 = 0.1, at 1.15 × 200 =
    // 230.
    const Geometry g = WebBezier::geometry({300, 300});
    EXPECT_EQ(g.start(), QPointF(50, 250));
    EXPECT_EQ(g.end(), QPointF(250, 50));
    EXPECT_EQ(WebBezier::handleCentre(g, CubicBezierCurve::ease, 1), QPointF(100, 230));
    EXPECT_EQ(WebBezier::handleCentre(g, CubicBezierCurve::ease, 2), QPointF(100, 50));
    // Values beyond −0.25 … 1.25 are drawn at the edges, the stored value kept.
    EXPECT_DOUBLE_EQ(g.y(1.6), 0);
    EXPECT_DOUBLE_EQ(g.y(-0.9), 300);
    EXPECT_EQ(g.unitSquare(), QRectF(50, 50, 200, 200));
}

// A drag inverts the drawing formula, then clamps x to 0…1 and y to −1…2. The y range is wider
// than the drawn −0.25…1.25, so a pointer outside the plot can still reach values that are shown
// at its edge.
TEST(WebBezierGeometryTests, DragsClampAndRoundToTwoPlaces) {
    const Geometry g = WebBezier::geometry({300, 300});
    struct Case {
        int handle;
        QPointF location;
        CubicBezierCurve result;
    };
    const CubicBezierCurve e = CubicBezierCurve::ease;
    // The first location gives x = (150 − 50) / 200 = 0.5 and y = 1.25 − 100 / 200 = 0.75. The
    // fourth shows the rounding: 0.9 / 200 = 0.0045 becomes 0, and 1.25 − 1.24 stays 0.01. The
    // other handle's numbers must come through unchanged.
    const Case cases[] = {
        {1, {150, 100}, {0.5, 0.75, e.x2, e.y2}},
        {2, {-500, 900}, {e.x1, e.y1, 0, -1}},
        {2, {900, -900}, {e.x1, e.y1, 1, 2}},
        {1, {50.9, 248}, {0, 0.01, e.x2, e.y2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.location.x() << "," << c.location.y());
        EXPECT_EQ(WebBezier::dragged(e, c.handle, g, c.location), c.result);
    }
    // An empty area gives infinite or undefined ratios, which clamp.
    const Geometry empty = WebBezier::geometry({0, 0});
    // 0 / 0 is not a number and takes the lower bound, while 5 / 0 is infinite and takes the upper
    // one.
    EXPECT_EQ(WebBezier::dragX(empty, 0), 0);
    EXPECT_EQ(WebBezier::dragX(empty, 5), 1);
    EXPECT_EQ(WebBezier::dragY(empty, 0), -1);
    // The axis is flipped, so a location above the origin gives plus infinity and clamps to 2, not
    // −1.
    EXPECT_EQ(WebBezier::dragY(empty, -5), 2);
}

TEST(WebBezierGeometryTests, AdjustmentsAndHitTests) {
    struct Case {
        double value, delta, result;
    };
    // The sum is clamped and then rounded: 1.98 + 0.05 = 2.03 stops at 2, and 0.1 + 0.05, which in
    // binary is slightly more than 0.15, must compare equal to 0.15. Undefined input ends at the
    // lower bound, so it can't spread into the curve.
    const Case cases[] = {{1.98, 0.05, 2}, {-0.97, -0.05, -1}, {0.1, 0.05, 0.15},
                          {std::numeric_limits<double>::quiet_NaN(), 0.05, -1}};
    for (const Case& c : cases) EXPECT_EQ(WebBezier::adjusted(c.value, c.delta), c.result);

    const Geometry g = WebBezier::geometry({300, 300});
    const CubicBezierCurve overlapping{0.5, 0.5, 0.5, 0.5};
    struct Hit {
        CubicBezierCurve curve;
        QPointF at;
        int handle;
    };
    // A handle is still hit 13 pixels from its centre but no longer at 14, and 0 means no handle.
    const Hit hits[] = {
        {CubicBezierCurve::ease, {100, 230}, 1}, {CubicBezierCurve::ease, {113, 230}, 1},
        {CubicBezierCurve::ease, {114, 230}, 0}, {CubicBezierCurve::ease, {100, 50}, 2},
        {overlapping, {150, 150}, 2},  // handle 2 lies on top
    };
    for (const Hit& h : hits) EXPECT_EQ(WebBezier::handleAt(g, h.curve, h.at), h.handle);
}

TEST(WebEasingTextTests, SummaryAndHandleWords) {
    struct Case {
        CubicBezierCurve curve;
        bool overshoots;
    };
    // Only the curve's output counts. Control values of exactly 0 or 1 still stay within, as in
    // the last case, and going below 0 is an overshoot just as going above 1 is.
    const Case cases[] = {{{0.34, 1.56, 0.64, 1}, true}, {{0.36, 0, 0.66, -0.56}, true},
                          {{0.3, 0, 0.8, 0.15}, false},  {{0.12, 0, 0.39, 0}, false},
                          {{0, 1, 1, 0}, false}};
    const QString over = QStringLiteral("Overshoots \u2014 the value leaves 0\u20261 (anticipation / bounce)");
    for (const Case& c : cases)
        EXPECT_EQ(WebEasingText::summary(c.curve), c.overshoots ? over : QStringLiteral("Stays within 0\u20261"));
    EXPECT_EQ(WebEasingText::handleHelp(1, 0.25, 0.1), QStringLiteral("Control point 1: 0.25, 0.1"));
    // Handle words show at most two places, and whole numbers carry no trailing zeros.
    EXPECT_EQ(WebEasingText::handleValue(0.333, 1), QStringLiteral("x 0.33, y 1"));
    EXPECT_EQ(WebEasingText::keywordHelp(QStringLiteral("ease")), QStringLiteral("Same as the CSS keyword \u201Cease\u201D"));
}

TEST(WebEasingTextTests, ControlRowsClampAndRoundToThreePlaces) {
    struct Case {
        int field;
        double typed, stored;
    };
    // Fields 0 to 3 are x1, y1, x2 and y2. The same limits hold as for dragging, but typed numbers
    // keep three places instead of two. Halves round away from zero, so 0.0005 becomes 0.001 and
    // −0.0005 becomes −0.001; an undefined number takes the field's lower bound, 0 for x2.
    const Case cases[] = {{0, 0.12345, 0.123}, {0, 1.5, 1},  {1, -3, -1},  {3, 1e308, 2},
                          {2, std::numeric_limits<double>::quiet_NaN(), 0}, {1, 0.0005, 0.001}, {1, -0.0005, -0.001}};
    for (const Case& c : cases) {
        const CubicBezierCurve next = WebEasing::withField(CubicBezierCurve::ease, c.field, c.typed);
        const double values[] = {next.x1, next.y1, next.x2, next.y2};
        EXPECT_EQ(values[c.field], c.stored) << c.typed;
    }
    // A run lasts a little longer than the curve itself: 600 ms of motion gives 650 ms.
    EXPECT_EQ(WebEasingMotion::runMilliseconds(0.6), 650);
    // The duration is held within 0…3600 seconds, so a huge or negative stored number can't reach
    // the animation as it is.
    EXPECT_EQ(WebEasing::playableDuration(1e300), 3600);
    EXPECT_EQ(WebEasing::playableDuration(-1), 0);
}

// The screen over a fresh pack state and its own settings store, built at
// once (no first-frame deferral).
struct EasingFixture {
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat)};
    PackStates states;
    PackToolState& pack = states.state(Tool::cubicBezier);
    WebBuilderModel<CubicBezierCurve>& builder = webBuilderModel<CubicBezierCurve>(
        Tool::cubicBezier, states, "CubicBezierCurve", [] { return CubicBezierCurve::ease; });
    std::unique_ptr<WebEasingView> view;

    EasingFixture() {
        FirstFrameContext context = FirstFrameContext::standard();
        context.switches.toolScreenDeferral = false;
        view = std::make_unique<WebEasingView>(pack, builder, &defaults, context);
        view->resize(960, 600);
        view->show();
    }
    // Goes through the same choosePreset call by index, after finding the index by name. An
    // unknown name marks the test as failed but doesn't stop it, so the checks after it then run
    // against the earlier curve.
    void chooseNamed(const QString& name) {
        const auto& presets = CubicBezierEasing::presets();
        for (std::size_t i = 0; i < presets.size(); ++i)
            if (QString::fromStdString(presets[i].name) == name) return view->choosePreset(i);
        ADD_FAILURE() << "no preset " << name.toStdString();
    }
    void typeIntoRow(WebSliderRow* row, const QString& text) {
        // The C locale makes "." the decimal separator whatever the machine's settings are.
        row->field()->setLocale(QLocale::c());
        row->field()->setText(text);
        // setText doesn't emit editingFinished, so the signal is sent by hand to make the row take
        // the number.
        emit row->field()->editingFinished();
    }
    // isVisibleTo asks whether the chip would show inside the view, so the answer doesn't depend
    // on the window being on screen. A hidden chip reads as an empty string.
    QString chip() const { return view->keywordChip()->isVisibleTo(view.get()) ? view->keywordChip()->text() : QString(); }
};

TEST(WebEasingViewTests, AFreshToolShowsTheEaseCurve) {
    EasingFixture f;
    EXPECT_EQ(f.pack.input(), QStringLiteral("cubic-bezier(0.25, 0.1, 0.25, 1)"));
    EXPECT_EQ(f.chip(), QStringLiteral("ease"));
    EXPECT_EQ(f.view->status()->line()->values().ok, QStringLiteral("Stays within 0\u20261"));
    EXPECT_EQ(f.view->duration(), 0.6);
    EXPECT_EQ(f.view->codeTab(), 0);
    EXPECT_FALSE(f.view->codeTabs()->showsAlternative());
}

// The code tabs show every title whole in the window's default detail
// column (where the five fit with a little less padding).
TEST(WebEasingViewTests, TheCodeTabsShowTheirTitlesWholeAtTheDefaultSize) {
    EasingFixture f;
    f.view->resize(MainWindow::defaultWidth - 240, 560);
    // Lets layout requests queued by the resize be handled before the segments are measured.
    deliverPostedEvents();
    vantrell::SoftSegmented* control = f.view->codeTabs()->tabs()->control();
    ASSERT_EQ(control->count(), 5);
    for (int i = 0; i < control->count(); ++i) {
        const QAbstractButton* segment = control->segment(i);
        // Text advance can be fractional, so it is rounded up to the whole pixels the label needs.
        const qreal label = std::ceil(vantrell::KeptText::advance(segment->font(), segment->text()));
        // The padding depends on how much room the segment has; it is taken off both sides, and
        // what remains must still hold the label.
        const qreal inset = vantrell::SoftSegmentedLayout::labelPaddingIn(segment->width(), label);
        EXPECT_GE(segment->width() - 2 * inset, label) << segment->text().toStdString();
        EXPECT_LE(segment->geometry().right(), control->width()) << segment->text().toStdString();
    }
}

// Built by hand because EasingFixture switches this deferral off. Showing the view must leave the
// input empty, and only the event loop that QTRY_COMPARE runs lets the frame be drawn and the
// default curve written.
TEST(WebEasingViewTests, UnderDeferralTheFirstDrawnFrameFillsTheText) {
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat));
    PackStates states;
    PackToolState& pack = states.state(Tool::cubicBezier);
    auto& builder = webBuilderModel<CubicBezierCurve>(Tool::cubicBezier, states, "CubicBezierCurve",
                                                      [] { return CubicBezierCurve::ease; });
    FirstFrameContext context = FirstFrameContext::standard();
    context.switches.toolScreenDeferral = true;
    context.switches.mainQueueDeferral = false;
    WebEasingView view(pack, builder, &defaults, context);
    view.resize(960, 600);
    view.show();
    EXPECT_TRUE(pack.input().isEmpty());  // not before the frame is drawn
    QTRY_COMPARE(pack.input(), QStringLiteral("cubic-bezier(0.25, 0.1, 0.25, 1)"));
    // The code tabs are made late as well, so codeTabs() can be null until then.
    QTRY_VERIFY(view.codeTabs() != nullptr);
}

TEST(WebEasingViewTests, PresetsSetTheChipAndTheNote) {
    struct Case {
        const char* preset;
        const char* chip;
        bool overshoots;
    };
    // One fixture serves all cases, so each preset must also clear what the one before it set.
    // "Standard" matches no keyword and has to remove the "ease-in-out" chip, and "Emphasized
    // Accelerate" has to remove the overshoot note left by "Ease In Back".
    const Case cases[] = {
        {"Default (UIView)", "ease", false}, {"Ease In Ease Out (CA)", "ease-in-out", false},
        {"Standard", "", false},             {"Ease Out Back", "", true},
        {"Ease In Back", "", true},          {"Emphasized Accelerate", "", false},
        {"Ease In Sine", "", false},
    };
    EasingFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        f.chooseNamed(QString::fromUtf8(c.preset));
        EXPECT_EQ(f.chip(), QString::fromUtf8(c.chip));
        // The two curves here only stand for the two possible notes; they aren't the preset's own
        // curve.
        EXPECT_EQ(f.view->status()->line()->values().ok,
                  WebEasingText::summary(c.overshoots ? CubicBezierCurve{0, 2, 1, 1} : CubicBezierCurve::ease));
        EXPECT_EQ(f.pack.input(), QString::fromStdString(CubicBezierEasing::css(f.builder.model())));
    }
    // The menu holds four actions besides the presets, so adding a preset keeps this true while
    // adding another kind of entry doesn't.
    EXPECT_EQ(f.view->presetsMenu()->actions().size(), int(CubicBezierEasing::presets().size()) + 4);
}

// Each accepted number must reach both the model and the input text. Values out of range are
// pulled to the nearest limit rather than refused, unlike the same values in pasted text.
TEST(WebEasingViewTests, TypedNumbersAreClampedAndRoundedIntoTheText) {
    EasingFixture f;
    f.typeIntoRow(f.view->controlRow(0), QStringLiteral("0.12345"));
    EXPECT_EQ(f.builder.model().x1, 0.123);
    EXPECT_TRUE(f.pack.input().startsWith(QStringLiteral("cubic-bezier(0.123, ")));
    f.typeIntoRow(f.view->controlRow(0), QStringLiteral("1.5"));
    EXPECT_EQ(f.builder.model().x1, 1);
    f.typeIntoRow(f.view->controlRow(1), QStringLiteral("-3"));
    EXPECT_EQ(f.builder.model().y1, -1);
}

TEST(WebEasingViewTests, PastedTextIsKeptAndABadOneKeepsTheCurve) {
    EasingFixture f;
    f.pack.setInput(QStringLiteral("ease-in"));
    EXPECT_EQ(f.builder.model(), CubicBezierCurve::easeIn);
    EXPECT_EQ(f.chip(), QStringLiteral("ease-in"));
    // Parsing must not write the text back, or a pasted keyword would turn into its cubic-bezier
    // form under the user's hands.
    EXPECT_EQ(f.pack.input(), QStringLiteral("ease-in"));
    // The slider counts in hundredths of the value itself, not from the range's lower end of −1,
    // so 90 means y2 = 0.9. Moving it is an edit of the curve, so now the keyword is replaced by
    // the full form.
    f.view->controlRow(3)->slider()->setValue(90);
    EXPECT_EQ(f.pack.input(), QStringLiteral("cubic-bezier(0.42, 0, 1, 0.9)"));

    // An x of 1.2 is an error and isn't clamped. The model keeps the curve from the slider step,
    // and the status line says both what is wrong and that the last valid text still counts.
    f.pack.setInput(QStringLiteral("cubic-bezier(1.2, 0, 0.5, 1)"));
    EXPECT_EQ(f.builder.model(), (CubicBezierCurve{0.42, 0, 1, 0.9}));
    const StatusLineValues values = f.view->status()->line()->values();
    EXPECT_EQ(values.errorText, QStringLiteral("x1 and x2 must be between 0 and 1 (got 1.2 and 0.5)."));
    EXPECT_EQ(values.trailing, WebPackText::keepsLastValidText());

    // Length decides before content: apart from its 200,001 spaces this text is a valid keyword,
    // yet it is refused and the curve stays.
    f.pack.setInput(QString(200'001, QLatin1Char(' ')) + QStringLiteral("ease"));
    EXPECT_EQ(f.view->status()->line()->values().errorText, WebPackText::tooLargeText());
    EXPECT_EQ(f.builder.model(), (CubicBezierCurve{0.42, 0, 1, 0.9}));
}

TEST(WebEasingViewTests, DurationAndCodeTabSettings) {
    EasingFixture f;
    const QString input = f.pack.input();
    // The view follows the store, so writing the key switches the tab without any call on the
    // view.
    f.defaults.setValue(WebPackSettings::cubicBezierCodeTab, 3);
    EXPECT_TRUE(f.view->codeTabs()->showsAlternative());
    f.view->durationRow()->slider()->setValue(25);  // 25 steps of 0.05
    // Compared with a tolerance because a multiple of 0.05 needn't be exact in binary.
    EXPECT_NEAR(f.view->duration(), 1.25, 1e-12);
    EXPECT_EQ(f.view->codeTabs()->outputPane()->text(),
              QStringLiteral("transition: all 1250ms cubic-bezier(0.25, 0.1, 0.25, 1);"));
    EXPECT_EQ(f.view->codeTabs()->alternatives()[0].code, QStringLiteral(".timingCurve(0.25, 0.1, 0.25, 1, duration: 1.25)"));
    // Duration belongs to the settings and the generated code only, so changing it must leave the
    // tool's text alone.
    EXPECT_EQ(f.pack.input(), input);
    // With five tabs, 5 is the first index past the end. A stored number outside 0…4 shows the
    // primary output, as tab 0 does.
    for (const int stored : {-1, 5, 99}) {
        f.defaults.setValue(WebPackSettings::cubicBezierCodeTab, stored);
        EXPECT_FALSE(f.view->codeTabs()->showsAlternative()) << stored;
    }
}

TEST(WebEasingViewTests, HandlesDragAndStepWithTheKeyboard) {
    EasingFixture f;
    WebBezierEditor* editor = f.view->editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->inset(), 16);
    editor->resize(332, 332);  // a 300 × 300 plot area
    // Locations are in the editor's own coordinates, so the inset comes off first: (166 − 16, 116
    // − 16) = (150, 100), which gives 0.5 and 0.75 in a 300 × 300 plot.
    editor->dragHandle(1, {166, 116});
    EXPECT_EQ(f.builder.model().x1, 0.5);
    EXPECT_EQ(f.builder.model().y1, 0.75);
    EXPECT_EQ(f.pack.input(), QStringLiteral("cubic-bezier(0.5, 0.75, 0.25, 1)"));
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // The event goes straight to the handle, so the test doesn't depend on keyboard focus. One
    // arrow press moves y by 0.05, from 1 to 1.05.
    QCoreApplication::sendEvent(editor->handle(2), &up);
    EXPECT_EQ(f.builder.model().y2, 1.05);
    QAccessibleInterface* handle = QAccessible::queryAccessibleInterface(editor->handle(1));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->text(QAccessible::Name), QStringLiteral("Control point 1"));
    EXPECT_EQ(handle->text(QAccessible::Value), QStringLiteral("x 0.5, y 0.75"));
    ASSERT_NE(handle->actionInterface(), nullptr);
    // The accessibility action takes the same 0.05 step as the arrow key, from 0.75 down to 0.7.
    handle->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(f.builder.model().y1, 0.7);
    // The vertical field is the slider's number too: the platform's bridge
    // passes on a slider's value change only with one.
    QAccessibleValueInterface* value = handle->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toDouble(), 0.7);
    EXPECT_EQ(value->minimumValue().toDouble(), -1.0);
    EXPECT_EQ(value->maximumValue().toDouble(), 2.0);
    // Setting the number moves only y and must leave x1 at 0.5; the 7.0 below is clamped to the
    // stated maximum.
    value->setCurrentValue(1.5);
    EXPECT_EQ(f.builder.model().y1, 1.5);
    EXPECT_EQ(f.builder.model().x1, 0.5);
    value->setCurrentValue(7.0);
    EXPECT_EQ(f.builder.model().y1, 2.0);
}

TEST(WebEasingViewTests, PlayRunsOnceAndPutsTheDotsAtTheEnd) {
    EasingFixture f;
    f.defaults.setValue(WebPackSettings::cubicBezierDuration, 0.1);
    WebEasingPlayer* player = f.view->player();
    player->playButton()->click();
    // The run may start after the click returns, hence the wait. While it lasts the button is
    // disabled, so a second click can't start another run.
    QTRY_VERIFY(player->isRunning());
    EXPECT_EQ(player->playButton()->title(), QStringLiteral("Playing\u2026"));
    EXPECT_FALSE(player->playButton()->isEnabled());
    QTRY_VERIFY(!player->isRunning());
    EXPECT_TRUE(player->isAtEnd());
    EXPECT_EQ(player->curveTrack()->progress(), 1);
    EXPECT_EQ(player->playButton()->title(), QStringLiteral("Play"));
    // The curve dot's easing passes its end for an overshooting curve.
    EXPECT_GT(WebEasingMotion::easing({0.34, 1.56, 0.64, 1}).valueForProgress(0.6), 1);
}

TEST(WebEasingViewTests, UnderReduceMotionTheDotsJumpToTheEnd) {
    auto& standard = vantrell::VantrellDefaults::standard();
    standard.setValue(vantrell::VantrellAccessibility::reduceMotionKey, true);
    // The key sits in the shared standard store, which other tests read too. Removing it in a
    // destructor makes sure it goes even when a failed check leaves the test early.
    struct Restore {
        vantrell::VantrellDefaults& store;
        ~Restore() { store.remove(vantrell::VantrellAccessibility::reduceMotionKey); }
    } restore{standard};
    WebEasingPlayer player;
    player.setDuration(0.1);
    player.play();
    // The dots are at the end, yet the run still counts as running for its time, so the button
    // shows "Playing…" as usual before it resets.
    QTRY_VERIFY(player.isRunning());
    EXPECT_EQ(player.curveTrack()->progress(), 1);  // at once, no animation
    EXPECT_EQ(player.linearTrack()->progress(), 1);
    EXPECT_NE(player.curveAnimation()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(player.playButton()->title(), QStringLiteral("Playing…"));
    QTRY_VERIFY(!player.isRunning());
}

TEST(WebEasingViewTests, TheRouterBuildsTheScreenOnceAndKeepsItsModel) {
    PackStates states;
    std::unique_ptr<QWidget> first(makeWebPackScreen(Tool::cubicBezier, states));
    ASSERT_NE(dynamic_cast<WebEasingView*>(first.get()), nullptr);
    const std::size_t customs = states.customCount();
    // The model belongs to the pack states and not to the view, so this reference stays valid
    // after first is destroyed.
    auto& model = static_cast<WebEasingView*>(first.get())->builder();
    model.setModel(CubicBezierCurve::linear);
    first.reset();
    std::unique_ptr<QWidget> second(ToolRouter::makePackScreen(Tool::cubicBezier, states));
    auto* view = dynamic_cast<WebEasingView*>(second.get());
    ASSERT_NE(view, nullptr);
    // Comparing addresses proves that the second screen took up the same model rather than an
    // equal copy, and the unchanged custom count that no further state was added.
    EXPECT_EQ(&view->builder(), &model);
    EXPECT_EQ(view->builder().model(), CubicBezierCurve::linear);
    EXPECT_EQ(states.customCount(), customs);
}

TEST(WebEasingViewTests, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(960, 600);
    struct Shot {
        const char* name;
        const char* preset;
        const char* text;
    };
    const Shot shots[] = {{"web-easing-ease-out-back", "Ease Out Back", nullptr},
                          {"web-easing-ca", "Ease In Ease Out (CA)", nullptr},
                          {"web-easing-parse-error", nullptr, "cubic-bezier(1.2, 0, 0.5, 1)"}};
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        // A new fixture for each shot keeps one shot's curve or error out of the next picture.
        EasingFixture f;
        if (shot.preset) f.chooseNamed(QString::fromUtf8(shot.preset));
        if (shot.text) f.pack.setInput(QString::fromUtf8(shot.text));
        // The size is fixed before waiting, so the shown view already has the dimensions the
        // snapshot is drawn at.
        f.view->setFixedSize(size);
        ASSERT_TRUE(waitUntilShown(f.view.get()));
        tinkerdesk::testing::renderBothChecked(f.view.get(), size, QString::fromUtf8(shot.name), folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
