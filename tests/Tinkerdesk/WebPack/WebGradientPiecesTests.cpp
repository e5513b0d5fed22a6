// The gradient builder's drawn pieces and words: the stop bar's geometry,
// clicks, drags and accessible handles; the swatch's radii and, by pixel
// probes, the direction of its linear and conic fills; the stop edits; the
// status words.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

#include "Tinkerdesk/WebPack/WebGradientEdits.h"
#include "Tinkerdesk/WebPack/WebGradientStopBar.h"
#include "Tinkerdesk/WebPack/WebGradientSwatch.h"
#include "Tinkerdesk/WebPack/WebGradientText.h"

namespace tinkerdesk {
namespace {

namespace Bar = WebStopBarGeometry;
namespace Edit = WebGradientEdits;

// Checks the gradient builder's pieces from plain arithmetic up to painted pixels. Geometry and
// stop edits are called as functions on a CSSGradient, while the bar and the swatch are real
// widgets that get mouse events or are rendered into an image. The edit functions change the
// gradient they are given and return the new selection or whether the stop exists; the bar instead
// sends an edited gradient and a selection in its edited signal. hex splits a 0xRRGGBB number into
// its bytes, so 0x3B82F6 gives 59, 130, 246.
RGBAColor hex(int rgb) { return RGBAColor::fromBytes((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255); }

// Fields other than the stops come from the default gradient. The stops keep the order given,
// which need not be the order of their positions; several tests depend on that difference.
CSSGradient withStops(std::vector<CSSGradientStop> stops) {
    CSSGradient g = CSSGradient::defaultGradient();
    g.stops = std::move(stops);
    return g;
}

std::vector<double> positions(const CSSGradient& g) {
    std::vector<double> out;
    for (const auto& s : g.stops) out.push_back(s.position);
    return out;
}

TEST(WebStopBarGeometry, WidthTrackAndHandles) {
    // 12 points are set aside, 6 at each end, so that a handle centred on 0 or 100 percent has
    // room: 212 − 12 = 200.
    EXPECT_EQ(Bar::usableWidth(212), 200);
    // 5 − 12 would be negative, and a width that isn't a number can't be used either; both become
    // 1, so later divisions by the width stay valid.
    EXPECT_EQ(Bar::usableWidth(5), 1);
    EXPECT_EQ(Bar::usableWidth(std::nan("")), 1);
    EXPECT_EQ(Bar::track(200), QRectF(6, 0, 200, 20));
    // A centre lies at 6 + percent × width / 100, so 50 percent of 200 is 106. Its y of 30 is
    // below the track, which ends at 20.
    EXPECT_EQ(Bar::handleCentre(0, 200), QPointF(6, 30));
    EXPECT_EQ(Bar::handleCentre(50, 200), QPointF(106, 30));
    // Positions read from text outside 0…100 draw at the ends.
    EXPECT_EQ(Bar::handleCentre(250, 200), QPointF(206, 30));
    EXPECT_EQ(Bar::handleCentre(-1e308, 200), QPointF(6, 30));
}

TEST(WebStopBarGeometry, ClickAndDragPercents) {
    struct Case {
        // Percents are rounded with halves going up, then kept within 0 to 100. For x = 101 and a
        // width of 200 the click is 50.5, so 51, and the drag is (101 − 6) / 2 = 47.5, so 48.
        double x, click, drag;
    };
    // x is the same number read in the track's space (click) and the bar's
    // space (drag, 6 points to the left of the track's).
    for (const Case c : {Case{0, 0, 0}, Case{-20, 0, 0}, Case{200, 100, 97}, Case{400, 100, 100},
                         Case{101, 51, 48}, Case{99, 50, 47}, Case{std::nan(""), 0, 0}})
        {
            EXPECT_EQ(Bar::clickPercent(c.x, 200), c.click) << c.x;
            EXPECT_EQ(Bar::dragPercent(c.x, 200), c.drag) << c.x;
        }
    EXPECT_EQ(Bar::dragPercent(206, 200), 100);
    EXPECT_EQ(Bar::dragPercent(6, 200), 0);
}

TEST(WebStopBarGeometry, HitTestPrefersTheLaterHandle) {
    // On a width of 200 these stops have their centres at x = 106, 110 and 206.
    const CSSGradient g = withStops({{hex(0xFF0000), 50}, {hex(0x00FF00), 52}, {hex(0x0000FF), 100}});
    EXPECT_EQ(Bar::handleAt(g, 0, 200, {106, 30}), 1);  // both circles hold it; stop 2 is drawn above
    // The point is 6 from the first centre and 10 from the second. The later handle wins where
    // both are hit, so the answer 0 shows that a handle reaches less than 10 points.
    EXPECT_EQ(Bar::handleAt(g, 0, 200, {100, 30}), 0);
    // 7 points below the centre at (206, 30) is still a hit.
    EXPECT_EQ(Bar::handleAt(g, 0, 200, {206, 37}), 2);
    EXPECT_EQ(Bar::handleAt(g, 0, 200, {150, 30}), -1);
    EXPECT_EQ(Bar::handleAt(g, 0, 200, {106, 10}), -1);  // the track is not a handle
}

TEST(WebStopBarGeometry, ManyStopsAreDrawnUpToTheCapAndTheSelectedAlways) {
    EXPECT_EQ(Bar::drawnHandles(3, 1), (std::vector<int>{0, 1, 2}));
    const auto many = Bar::drawnHandles(20'000, 19'999);
    // The selected stop lies past the cap, so it is added after the capped ones: one handle more
    // than maxHandles, and the last in the list.
    ASSERT_EQ(many.size(), std::size_t(Bar::maxHandles) + 1);
    EXPECT_EQ(many.back(), 19'999);
    // Stop 3 is already among the first maxHandles, so no extra handle is needed.
    EXPECT_EQ(Bar::drawnHandles(20'000, 3).size(), std::size_t(Bar::maxHandles));
}

TEST(WebGradientEdits, AddingSamplesTheColourAndAppendsLast) {
    CSSGradient g = CSSGradient::defaultGradient();
    // The new stop goes to the end of the list although 50 lies between the others, so existing
    // indexes stay valid and the new one is 2.
    const int selected = Edit::addStop(g, 50);
    EXPECT_EQ(selected, 2);
    ASSERT_EQ(g.stops.size(), 3u);
    EXPECT_EQ(g.stops[2].position, 50);
    // Halfway between the two red bytes: (59 + 139 + 1) / 2 = 99 in whole numbers, where the + 1
    // rounds a half up. The blue byte is 0xF6 at the midpoint.
    EXPECT_EQ(g.stops[2].color.r8(), (0x3B + 0x8B + 1) / 2);
    EXPECT_EQ(g.stops[2].color.b8(), 0xF6);
    // Repetition plays no part in the sampled colour.
    CSSGradient r = withStops({{hex(0x000000), 0}, {hex(0xFFFFFF), 20}});
    r.repeating = true;
    // 60 lies past the last stop at 20, so the sample is that stop's white.
    EXPECT_EQ(Edit::sampleColor(r, 60).r8(), 255);
    EXPECT_EQ(Edit::wholePercent(-3), 0);
    EXPECT_EQ(Edit::wholePercent(100.4), 100);
    EXPECT_EQ(Edit::wholePercent(12.5), 13);
}

TEST(WebGradientEdits, RemovingKeepsTwoAndMovesTheSelection) {
    const CSSGradient three = withStops({{hex(0xFF0000), 0}, {hex(0x00FF00), 50}, {hex(0x0000FF), 100}});
    CSSGradient g = three;
    // The selection stays at index 0, which is now the stop that used to be second.
    EXPECT_EQ(Edit::removeStop(g, 0), 0);
    EXPECT_EQ(positions(g), (std::vector<double>{50, 100}));
    EXPECT_EQ(Edit::removeStop(g, 1), 1);  // two stops: nothing removed
    EXPECT_EQ(g.stops.size(), 2u);
    g = three;
    // Removing the last stop leaves index 2 without a stop, so the selection steps back to 1.
    EXPECT_EQ(Edit::removeStop(g, 2), 1);
    EXPECT_EQ(positions(g), (std::vector<double>{0, 50}));
    g = three;
    // An index with no stop comes back as it was, and the gradient is left alone.
    EXPECT_EQ(Edit::removeStop(g, 7), 7);
    EXPECT_EQ(g.stops.size(), 3u);
}

TEST(WebGradientEdits, ReverseAndDistribute) {
    CSSGradient g = withStops({{hex(0xAAAAAA), 0}, {hex(0xCCCCCC), 100}, {hex(0xBBBBBB), 30}});
    // Each position p becomes 100 − p, then the stops are sorted: 0, 100, 30 turn into 100, 0, 70
    // and end as 0, 70, 100, each colour moving with its stop.
    Edit::reverseStops(g);
    EXPECT_EQ(positions(g), (std::vector<double>{0, 70, 100}));
    EXPECT_EQ(g.stops[0].color, hex(0xCCCCCC));
    EXPECT_EQ(g.stops[1].color, hex(0xBBBBBB));
    EXPECT_EQ(g.stops[2].color, hex(0xAAAAAA));

    CSSGradient four = withStops({{hex(1), 90}, {hex(2), 5}, {hex(3), 50}, {hex(4), 10}});
    // The stops are put in order of position first (5, 10, 50, 90), then spaced evenly and
    // rounded: 0, 33.3, 66.7, 100 become 0, 33, 67, 100. Colour 4 stood at 10, so it is now
    // second.
    Edit::distributeStops(four);
    EXPECT_EQ(positions(four), (std::vector<double>{0, 33, 67, 100}));
    EXPECT_EQ(four.stops[1].color, hex(4));
    CSSGradient two = withStops({{hex(1), 40}, {hex(2), 45}});
    Edit::distributeStops(two);
    EXPECT_EQ(positions(two), (std::vector<double>{0, 100}));
}

TEST(WebGradientEdits, DragNudgeAndPositionEdits) {
    CSSGradient g = withStops({{hex(1), 99.5}, {hex(2), 40.25}, {hex(3), -5}});
    // 99.5 + 1 would be 100.5, so the nudge stops at 100.
    EXPECT_TRUE(Edit::nudgeStop(g, 0, 1));
    EXPECT_EQ(g.stops[0].position, 100);
    // True means that the stop exists, not that it moved: it was at 100 already.
    EXPECT_TRUE(Edit::nudgeStop(g, 0, 1));
    EXPECT_EQ(g.stops[0].position, 100);
    EXPECT_TRUE(Edit::nudgeStop(g, 1, -1));
    EXPECT_EQ(g.stops[1].position, 39.25);  // no rounding
    // −5 + 1 is −4, still below the range, so the stop lands on 0.
    EXPECT_TRUE(Edit::nudgeStop(g, 2, 1));
    EXPECT_EQ(g.stops[2].position, 0);
    EXPECT_FALSE(Edit::nudgeStop(g, 3, 1));
    // A drag rounds to whole percents, 12.5 to 13, unlike a nudge or a typed position such as 33.3
    // below, which keep their fraction.
    EXPECT_TRUE(Edit::dragStop(g, 1, 12.5));
    EXPECT_EQ(g.stops[1].position, 13);
    EXPECT_TRUE(Edit::dragStop(g, 1, 180));
    EXPECT_EQ(g.stops[1].position, 100);
    EXPECT_TRUE(Edit::setStopPosition(g, 1, std::nan("")));
    EXPECT_EQ(g.stops[1].position, 0);
    EXPECT_TRUE(Edit::setStopPosition(g, 1, 33.3));
    EXPECT_EQ(g.stops[1].position, 33.3);
    EXPECT_FALSE(Edit::setStopColor(g, -1, hex(5)));
    EXPECT_EQ(Edit::clampSelection(5, 3), 2);
    EXPECT_EQ(Edit::clampSelection(1, 3), 1);
    // Without stops the selection is 0, not −1, so a caller has to check for an empty list itself.
    EXPECT_EQ(Edit::clampSelection(4, 0), 0);
}

TEST(WebGradientStopBar, ClickAddsDragMovesAndHandlesAreAdjustable) {
    WebGradientStopBar bar;
    // 212 wide gives the 200 usable points of the geometry tests: the track runs from x = 6 to 206
    // and y = 0 to 20, with handle centres at y = 30.
    bar.resize(212, 40);
    CSSGradient g = CSSGradient::defaultGradient();
    bar.setGradient(g, 0);
    bar.show();
    QSignalSpy edited(&bar, &WebGradientStopBar::edited);

    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(6, 10));  // the very left of the track
    ASSERT_EQ(edited.size(), 1);
    CSSGradient added = edited[0][0].value<CSSGradient>();
    EXPECT_EQ(edited[0][1].toInt(), 2);
    ASSERT_EQ(added.stops.size(), 3u);
    EXPECT_EQ(added.stops[2].position, 0);

    // Press the first handle and drag it past the second: it keeps its place.
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(6, 30));
    // Built by hand so that the event reports the left button as held, with no button as its
    // cause, as Qt does for moves during a drag. x = 300 is past the track's end at 206, so the
    // stop goes to 100.
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 30), QPointF(300, 30), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &move);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(300, 30));
    // Takes the last signal, as a drag may send several. The result has two stops, not three: the
    // click above sent its added stop out in the signal, but the bar keeps the gradient it was
    // given until setGradient is called.
    const CSSGradient dragged = edited.last()[0].value<CSSGradient>();
    EXPECT_EQ(edited.last()[1].toInt(), 0);
    EXPECT_EQ(positions(dragged), (std::vector<double>{100, 100}));

    bar.setGradient(withStops({{hex(1), 99.5}, {hex(0x3B82F6), 40.25}}), 1);
    QAccessibleInterface* handle = bar.handleInterface(1);
    ASSERT_NE(handle, nullptr);
    // Spoken stop numbers count from 1, while the handle index counts from 0.
    EXPECT_EQ(handle->text(QAccessible::Name), QStringLiteral("Stop 2, #3B82F6"));
    EXPECT_EQ(handle->text(QAccessible::Value), QStringLiteral("40.25 percent"));
    EXPECT_TRUE(handle->state().selected);
    QAccessibleInterface* barInterface = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_EQ(barInterface->childCount(), 2);
    EXPECT_EQ(barInterface->indexOfChild(handle), 1);
    // The accessible increase obeys the same limit as a nudge: 99.5 + 1 ends at 100.
    bar.handleInterface(0)->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(edited.last()[0].value<CSSGradient>().stops[0].position, 100);
    QSignalSpy chose(&bar, &WebGradientStopBar::selectionChosen);
    // Pressing a handle through accessibility asks for a selection, which has a signal of its own,
    // separate from edited.
    bar.handleInterface(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(chose.size(), 1);
    EXPECT_EQ(chose[0][0].toInt(), 0);

    // A handle whose stop is gone exposes nothing.
    bar.setGradient(withStops({{hex(1), 0}, {hex(2), 100}}), 0);
    bar.setGradient(withStops({{hex(1), 0}, {hex(2), 100}, {hex(3), 50}}), 0);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&bar)->childCount(), 3);
}

TEST(WebSwatchPaint, RadiiReachTheFarthestCorner) {
    // The centre is at (100, 30) in a 200 × 100 frame, so the farthest corner is 100 across and 70
    // down: √(100² + 70²) ≈ 122.07.
    EXPECT_NEAR(WebSwatchPaint::circleRadius({200, 100}, 50, 30), std::hypot(100.0, 70.0), 1e-9);
    EXPECT_NEAR(WebSwatchPaint::circleRadius({200, 100}, 50, 30), 122.07, 0.01);
    // The ellipse is measured as a fraction of each side. The farther edges are 0.5 and 0.7 away,
    // and the larger one times √2 gives about 0.99.
    EXPECT_NEAR(WebSwatchPaint::ellipseRadiusFraction({200, 100}, 50, 30), 0.7 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(WebSwatchPaint::circleRadius({0, 0}, 0, 0), std::sqrt(2.0), 1e-9);  // at least 1 × 1
    // Squaring an offset of this size would overflow to infinity, which is no use as a radius for
    // painting.
    EXPECT_TRUE(std::isfinite(WebSwatchPaint::circleRadius({10, 10}, 1e308, -1e308)));
}

// Pixels of a swatch painted into an image.
QImage paint(const CSSGradient& g, int w, int h) {
    WebGradientSwatch swatch;
    swatch.resize(w, h);
    swatch.setGradient(g);
    QImage image(w, h, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels; without the fill, spots the swatch doesn't paint
    // would have random colours.
    image.fill(Qt::transparent);
    swatch.render(&image);
    return image;
}

// The bounds are loose enough for a probe near an end of a blend: 3 pixels into a 200-pixel run
// from red to blue is about 251 red and 4 blue. The middle, about 128 of each, counts as neither.
bool reddish(QRgb p) { return qRed(p) > 160 && qGreen(p) < 100 && qBlue(p) < 100; }
bool bluish(QRgb p) { return qBlue(p) > 160 && qRed(p) < 100 && qGreen(p) < 100; }

TEST(WebGradientSwatch, LinearRunsTowardsItsAngle) {
    struct Case {
        double angle;
        QPoint redAt, blueAt;
    };
    // CSS angles point to where the gradient ends: 0 is up, 90 right, 180 down, turning clockwise.
    // Red, the first stop, is therefore expected at the opposite side, 3 pixels in from the edge.
    for (const Case c : {Case{90, {3, 50}, {196, 50}}, Case{270, {196, 50}, {3, 50}}, Case{180, {100, 3}, {100, 96}},
                         Case{0, {100, 96}, {100, 3}}, Case{135, {3, 3}, {196, 96}}}) {
        CSSGradient g = withStops({{hex(0xFF0000), 0}, {hex(0x0000FF), 100}});
        g.angle = c.angle;
        const QImage image = paint(g, 200, 100);
        EXPECT_TRUE(reddish(image.pixel(c.redAt))) << c.angle;
        EXPECT_TRUE(bluish(image.pixel(c.blueAt))) << c.angle;
    }
}

TEST(WebGradientSwatch, ConicStartsAtTheTopAndTurnsClockwise) {
    // Red, green, blue in three hard sectors: from the angle, clockwise.
    CSSGradient g = withStops({{hex(0xFF0000), 0}, {hex(0xFF0000), 33}, {hex(0x00FF00), 34},
                               {hex(0x00FF00), 66}, {hex(0x0000FF), 67}, {hex(0x0000FF), 100}});
    // Each colour change spans 1 percent, or 3.6 degrees: red ends at about 119°, green runs from
    // about 122° to 238°, and blue starts at about 241°. The probes stay clear of those seams.
    g.kind = CSSGradientKind::conic;
    g.angle = 0;
    QImage image = paint(g, 200, 200);
    // Just clockwise of twelve o'clock: red; at four o'clock (120°+): green;
    // at eight o'clock (240°+): blue; just anticlockwise of twelve: blue.
    const auto at = [&](double degrees) {
        // Turns a clockwise angle from twelve o'clock into a pixel 80 from the centre. Image y
        // grows downwards, hence the minus before the cosine: 90° gives (180, 100).
        const double a = degrees * M_PI / 180;
        return image.pixel(QPoint(int(100 + 80 * std::sin(a)), int(100 - 80 * std::cos(a))));
    };
    EXPECT_TRUE(reddish(at(20)));
    EXPECT_TRUE(reddish(at(100)));
    EXPECT_EQ(qGreen(at(150)) > 160 && qRed(at(150)) < 100, true);
    EXPECT_TRUE(bluish(at(300)));
    EXPECT_TRUE(bluish(at(340)));

    g.angle = 90;  // the first colour now starts at three o'clock
    // The probe reads image by reference, so the calls below see this new painting.
    image = paint(g, 200, 200);
    EXPECT_TRUE(reddish(at(110)));
    // 60° lies 330° past the new start at 90°, about 92 percent of the turn, so it is blue.
    EXPECT_TRUE(bluish(at(60)));
}

TEST(WebGradientSwatch, RadialCircleIsRoundAndEllipseFollowsTheFrame) {
    CSSGradient g = withStops({{hex(0xFF0000), 0}, {hex(0xFF0000), 50}, {hex(0x0000FF), 51}, {hex(0x0000FF), 100}});
    g.kind = CSSGradientKind::radial;
    g.shape = CSSGradientShape::circle;
    // Circle on 200 × 100, centred: radius √(100² + 50²) ≈ 111.8, red within 55.
    QImage image = paint(g, 200, 100);
    EXPECT_TRUE(reddish(image.pixel(100 + 50, 50)));
    // The blue begins at 51 percent of 111.8, about 57 pixels, so 62 is beyond it.
    EXPECT_TRUE(bluish(image.pixel(100 + 62, 50)));
    EXPECT_TRUE(bluish(image.pixel(100, 50 + 49)) == false);  // vertically as near: still red
    // Ellipse: fraction 0.5·√2 of each side, so red to about 70 across, 35 down.
    g.shape = CSSGradientShape::ellipse;
    image = paint(g, 200, 100);
    EXPECT_TRUE(reddish(image.pixel(100 + 66, 50)));
    // Down the shorter side red ends at about 35 and blue begins at about 36, so 40 is blue; for
    // the circle, 49 in this direction was still red.
    EXPECT_TRUE(bluish(image.pixel(100, 50 + 40)));
}

TEST(WebGradientSwatch, TwentyThousandStopsPaint) {
    std::vector<CSSGradientStop> stops;
    // Positions climb by 0.005 from 0 to 99.995, far finer than 80 pixels can show, so the test
    // asks for a finished image and not for particular colours.
    for (int i = 0; i < 20'000; ++i) stops.push_back({hex(i % 2 ? 0xFF0000 : 0x0000FF), i / 200.0});
    const QImage image = paint(withStops(stops), 80, 40);
    EXPECT_FALSE(image.isNull());
}

TEST(WebGradientText, Words) {
    CSSGradient g = CSSGradient::defaultGradient();
    EXPECT_EQ(WebGradientText::summary(g), QStringLiteral("Linear · 2 stops"));
    g.kind = CSSGradientKind::conic;
    g.repeating = true;
    // Growing the list adds default-made stops; the summary just counts them.
    g.stops.resize(4);
    EXPECT_EQ(WebGradientText::summary(g), QStringLiteral("Conic (repeating) · 4 stops"));
    EXPECT_EQ(WebGradientText::handleToolTip({hex(0x3B82F6), 40.25}), QStringLiteral("#3B82F6 at 40.25%"));
    // A colour that isn't opaque is written as rgba(), since the six-digit hex form has no place
    // for alpha.
    EXPECT_EQ(WebGradientText::handleAccessibleName(0, {RGBAColor(1, 0, 0, 0.5), 0}),
              QStringLiteral("Stop 1, rgba(255, 0, 0, 0.5)"));
    EXPECT_EQ(WebGradientText::directionToolTip(135), QStringLiteral("135°"));
    EXPECT_EQ(WebGradientText::directionAccessibleName(270), QStringLiteral("Angle 270 degrees"));
    EXPECT_EQ(WebGradientText::kindSectionTitle(CSSGradientKind::radial), QStringLiteral("Shape"));
    EXPECT_EQ(WebGradientText::kindSectionTitle(CSSGradientKind::conic), QStringLiteral("Rotation"));
}

}  // namespace
}  // namespace tinkerdesk
