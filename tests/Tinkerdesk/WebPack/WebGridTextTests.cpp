// The grid builder's words in tables.

#include <gtest/gtest.h>

#include "Tinkerdesk/WebPack/WebGridText.h"

namespace tinkerdesk {
namespace {

// Checks the grid builder's texts as plain functions: a grid or a few words go in, a finished
// string comes out, and no widget is created. The first and last tests change one grid step by
// step, so each expectation depends on the edits above it. The middle one holds independent cases
// in a table.
TEST(WebGridText, SummaryHintAndProblem) {
    CSSGridLayout g = CSSGridLayout::defaultLayout();
    EXPECT_EQ(WebGridText::summary(g), QStringLiteral("3 × 3 grid · 4 areas"));
    EXPECT_EQ(WebGridText::hint(g), QStringLiteral("drag on the grid to paint areas"));
    EXPECT_FALSE(WebGridText::areaProblem(g));
    // The matrix is now two by two while the tracks stay three by three. The summary takes its
    // size from the tracks and its area count from the matrix, where dots don't count as an area.
    g.areas = {{"a", "."}, {".", "."}};
    EXPECT_EQ(WebGridText::summary(g), QStringLiteral("3 × 3 grid · 1 areas"));
    // The two "a" cells touch only at a corner. Their bounding box has four cells and two of them
    // are empty, so the area is reported as a problem.
    g.areas = {{"a", "."}, {".", "a"}};
    EXPECT_TRUE(WebGridText::areaProblem(g));
    // Dots mark empty cells and are never checked as an area, so a matrix of dots alone has no
    // problem.
    g.areas = {{".", "."}};
    EXPECT_FALSE(WebGridText::areaProblem(g));
    // An auto-fill template takes over the hint. It speaks of 4 columns although the grid's own
    // list still has three.
    g.autoColumns = "repeat(auto-fill, 100px)";
    EXPECT_EQ(WebGridText::hint(g), QStringLiteral("auto-fill: preview shows 4 columns"));
}

TEST(WebGridText, TrackListWords) {
    // The list helpers take the plural title, "Columns" or "Rows", and turn it into the singular
    // where the sentence needs it. Track numbers are already counted from one here, and "." stands
    // for the eraser in the chip texts.
    const struct {
        QString got, want;
    } cases[] = {
        {WebGridText::sectionTitle(QStringLiteral("Columns"), 3), QStringLiteral("Columns · 3")},
        {WebGridText::removeHelp(QStringLiteral("Columns")), QStringLiteral("Remove the last column")},
        {WebGridText::removeAccessibleLabel(QStringLiteral("Rows")), QStringLiteral("Remove row")},
        {WebGridText::addHelp(QStringLiteral("Rows")), QStringLiteral("Add a row")},
        {WebGridText::addAccessibleLabel(QStringLiteral("Columns")), QStringLiteral("Add column")},
        {WebGridText::setAllHelp(QStringLiteral("Columns")), QStringLiteral("Set every column at once")},
        {WebGridText::setAllAccessibleLabel(QStringLiteral("Columns")), QStringLiteral("Set all columns")},
        {WebGridText::setAllTitle("minmax(120px, 1fr)"), QStringLiteral("All minmax(120px, 1fr)")},
        {WebGridText::trackFieldHelp(QStringLiteral("column"), 3, true), QStringLiteral("Column 3")},
        {WebGridText::trackFieldHelp(QStringLiteral("row"), 1, false),
         QStringLiteral("Not a track size — use fr, px, %, auto, minmax() or fit-content()")},
        {WebGridText::trackFieldAccessibleLabel(QStringLiteral("row"), 2), QStringLiteral("Row 2 size")},
        {WebGridText::chipLabel("."), QStringLiteral("Erase")},
        {WebGridText::chipHelp("."), QStringLiteral("Erase cells")},
        {WebGridText::chipHelp("main"), QStringLiteral("Paint “main” on the grid")},
        {WebGridText::chipAccessibleLabel("."), QStringLiteral("Eraser")},
        {WebGridText::chipAccessibleLabel("main"), QStringLiteral("Area brush main")},
    };
    // A failing case prints both strings, which is enough to find its row in the table.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(WebGridText, PreviewAccessibility) {
    CSSGridLayout g = CSSGridLayout::defaultLayout();
    EXPECT_EQ(WebGridText::previewAccessibleLabel(g),
              QStringLiteral("Grid preview, 3 columns by 3 rows, areas: header, sidebar, main, footer"));
    // Row and column are passed from zero and shown from one: (1, 0) becomes "Row 2, column 1".
    EXPECT_EQ(WebGridText::cellAccessibleName(g, 1, 0), QStringLiteral("Row 2, column 1: sidebar"));
    // With no matrix at all, the label says "none" and a cell lookup must answer "empty" instead
    // of reading a row that isn't there.
    g.areas.clear();
    EXPECT_EQ(WebGridText::previewAccessibleLabel(g), QStringLiteral("Grid preview, 3 columns by 3 rows, areas: none"));
    EXPECT_EQ(WebGridText::cellAccessibleName(g, 0, 0), QStringLiteral("Row 1, column 1: empty"));
}

}  // namespace
}  // namespace tinkerdesk
