// The painted grid preview and the Areas section as widgets: strokes from
// points, the accessible cells, the red outline of an area that is not a
// rectangle (probed in the rendered picture), and the chips' brush state.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/WebPack/WebGridAreaControls.h"
#include "Tinkerdesk/WebPack/WebGridEdits.h"
#include "Tinkerdesk/WebPack/WebGridPreview.h"

namespace tinkerdesk {
namespace {

// Drives the painted grid preview and the area chips with real widgets, calling their methods
// directly or clicking a button instead of running a whole screen. This helper supplies three by
// three equal tracks and assigns no areas, so a test adds its own area matrix where it needs one.
// A preview takes its grid and brush first; strokes, accessible cells and rendered pixels are then
// read back from it. The chips work the other way round: refresh pushes names, brush and problem
// in, and a signal carries a new choice out.
CSSGridLayout plainGrid() {
    CSSGridLayout g;
    g.columns = {"1fr", "1fr", "1fr"};
    g.rows = {"1fr", "1fr", "1fr"};
    return g;
}

TEST(WebGridPreview, PointsPaintTheirCellOnce) {
    WebGridPreview preview;
    preview.resize(300, 300);
    preview.setGridLayout(plainGrid());
    // The brush is the name a stroke writes into a cell, so it is set before the first paintAt.
    preview.setBrush("hero");
    QSignalSpy painted(&preview, &WebGridPreview::painted);
    // At 300 by 300 with three equal tracks, the point (150, 150) falls in the middle cell, row 1,
    // column 1.
    EXPECT_TRUE(preview.paintAt({150, 150}));
    EXPECT_FALSE(preview.paintAt({160, 140}));  // the same cell
    EXPECT_FALSE(preview.paintAt({350, 10}));   // past the grid
    ASSERT_EQ(painted.count(), 1);
    // No areas were assigned, so the stroke itself must have built a matrix large enough to hold
    // row 1, column 1.
    EXPECT_EQ(preview.gridLayout().areas[1][1], "hero");
}

TEST(WebGridPreview, CellsAreAccessibleChildren) {
    WebGridPreview preview;
    preview.resize(300, 300);
    CSSGridLayout g = plainGrid();
    g.areas = {{"a", "a", "."}, {".", ".", "."}, {".", ".", "."}};
    preview.setGridLayout(g);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&preview);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Grid preview, 3 columns by 3 rows, areas: a"));
    ASSERT_EQ(face->childCount(), 9);
    // Children run row by row from zero while the spoken names count from one. Child 5 is row 5 /
    // 3 = 1 and column 5 % 3 = 2, read as "Row 2, column 3".
    EXPECT_EQ(face->child(1)->text(QAccessible::Name), QStringLiteral("Row 1, column 2: a"));
    EXPECT_EQ(face->child(5)->text(QAccessible::Name), QStringLiteral("Row 2, column 3: empty"));
    EXPECT_EQ(face->indexOfChild(face->child(5)), 5);
    // Nine cells take indexes 0 to 8, so 9 is the first index past the end and has to give null.
    EXPECT_EQ(face->child(9), nullptr);
}

TEST(WebGridPreview, AnAreaThatIsNoRectangleIsOutlinedInRed) {
    WebGridPreview preview;
    preview.resize(300, 300);
    CSSGridLayout g = plainGrid();
    // The area "a" spans a two by two box but fills only three of its cells; the gap at row 0,
    // column 1 makes it no rectangle.
    g.areas = {{"a", ".", "."}, {"a", "a", "."}, {".", ".", "."}};
    preview.setGridLayout(g);
    QImage picture(preview.size(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    preview.render(&picture);
    // The outline's left edge, halfway down the overlay's bounds (0…200).
    const QColor edge = picture.pixelColor(1, 100);
    EXPECT_GT(edge.red(), 200);
    // The white background would pass the red check too, since its red is 255. The low green is
    // what proves that an outline was drawn there.
    EXPECT_LT(edge.green(), 120);
    // A rectangle gets its own colour at 0.7, not red.
    g.areas = {{"a", "a", "."}, {"a", "a", "."}, {".", ".", "."}};
    preview.setGridLayout(g);
    // The picture still holds the red outline, so it is wiped before the second render is probed.
    picture.fill(Qt::white);
    preview.render(&picture);
    const QColor blueEdge = picture.pixelColor(0, 100);
    // White has equal blue and red, so the strict comparison fails on bare background as well as
    // on a red edge.
    EXPECT_GT(blueEdge.blue(), blueEdge.red());
}

TEST(WebGridAreaControls, ChipsFollowTheBrushAndNewNames) {
    WebGridAreaControls areas;
    areas.resize(280, 200);
    const std::vector<std::string> names = {"header", "main"};
    areas.refresh(names, "main", std::nullopt);
    auto chips = areas.chips()->visibleChips();
    // Two names give two chips, and the eraser comes last as the third.
    ASSERT_EQ(chips.size(), 3u);
    EXPECT_FALSE(chips[0]->isBrush());
    EXPECT_TRUE(chips[1]->isBrush());
    EXPECT_EQ(chips[2]->accessibleName(), QStringLiteral("Eraser"));
    EXPECT_EQ(chips[1]->accessibleName(), QStringLiteral("Area brush main"));
    EXPECT_TRUE(areas.problemLabel()->isHidden());

    QSignalSpy chosen(&areas, &WebGridAreaControls::brushChosen);
    chips[2]->click();
    ASSERT_EQ(chosen.count(), 1);
    areas.newAreaField()->setText(QStringLiteral("a_b"));
    EXPECT_FALSE(areas.addButton()->isEnabled());
    // Called directly, the commit doesn't pass through the disabled button, so it has to refuse
    // "a_b" itself; the signal count stays at 1.
    areas.commitNewArea();
    EXPECT_EQ(chosen.count(), 1);
    areas.newAreaField()->setText(QStringLiteral(" nav "));
    areas.commitNewArea();
    ASSERT_EQ(chosen.count(), 2);
    // The spaces around the typed name are trimmed before the signal is sent.
    EXPECT_EQ(chosen.at(1).at(0).value<std::string>(), "nav");

    // The brush "nav" isn't among the names, yet it gets a chip of its own: header, main, nav and
    // the eraser make four.
    areas.refresh(names, "nav", QStringLiteral("Area “a” isn't a rectangle."));
    EXPECT_EQ(areas.chips()->visibleChips().size(), 4u);
    EXPECT_FALSE(areas.problemLabel()->isHidden());
}

}  // namespace
}  // namespace tinkerdesk
