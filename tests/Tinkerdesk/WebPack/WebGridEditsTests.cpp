// The grid builder's painting, geometry, hit tests, chip list and the rules
// of the track fields, track lists and new-area names, as operations on a
// layout, with the mend that keeps areas when their matrix and the tracks
// differ in shape.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tinkerdesk/WebPack/WebGridEdits.h"
#include "TinkerdeskKit/CSS/CSSGridBuilder.h"

namespace tinkerdesk {
namespace {

using Matrix = std::vector<std::vector<std::string>>;
using WebGridEdits::Cell;

// Checks the grid builder's editing rules as functions on CSSGridLayout values, without a widget.
// paint returns a changed layout, or nothing when the stroke has no effect; normalizedForCounts
// fits the area matrix to the number of tracks. Hit tests and overlays work on the pixel geometry
// that geometry() derives from a layout. threeByThree has equal tracks, no areas and the same gap
// both ways, so results can be worked out by hand: a width of 300 without gaps gives columns of
// 100.
CSSGridLayout threeByThree(double gap = 0) {
    CSSGridLayout g;
    g.columns = {"1fr", "1fr", "1fr"};
    g.rows = {"1fr", "1fr", "1fr"};
    g.columnGap = gap;
    g.rowGap = gap;
    return g;
}

// An unknown name is recorded as a failure, and the default layout is returned so that the caller
// still has something to work on.
const CSSGridLayout& preset(const std::string& name) {
    for (const auto& p : CSSGridBuilder::presets())
        if (p.name == name) return p.layout;
    ADD_FAILURE() << "no preset " << name;
    return CSSGridLayout::defaultLayout();
}

TEST(WebGridEdits, GeometryOfThreeEqualColumns) {
    const auto g = WebGridEdits::geometry(threeByThree(), 300, 300);
    EXPECT_EQ(g.widths, (std::vector<double>{100, 100, 100}));
    EXPECT_EQ(g.xs, (std::vector<double>{0, 100, 200}));
    // Each offset is the one before plus that track's size and the gap: 0, then 0 + 10 + 5 = 15,
    // then 15 + 20 + 5 = 40.
    EXPECT_EQ(WebGridEdits::offsets({10, 20, 30}, 5), (std::vector<double>{0, 15, 40}));
    EXPECT_TRUE(WebGridEdits::offsets({}, 5).empty());
}

TEST(WebGridEdits, HitTestsSkipGapsAndOutside) {
    // 3 columns of 80 in 260 with gaps of 10: 0–80, 90–170, 180–260.
    const auto g = WebGridEdits::geometry(threeByThree(10), 260, 260);
    // Both edges belong to a track: 80 is still in the first column and 90 already in the second,
    // while 85 is in the gap. The last case has a good x, but its y of 175 falls in the row gap
    // from 170 to 180.
    const struct {
        double x, y;
        std::optional<Cell> cell;
    } cases[] = {
        {0, 0, Cell{0, 0}},      {80, 0, Cell{0, 0}},     {85, 0, std::nullopt},   {90, 95, Cell{1, 1}},
        {259, 259, Cell{2, 2}},  {261, 10, std::nullopt}, {-1, 10, std::nullopt},  {10, 175, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WebGridEdits::cellAt(g, c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST(WebGridEdits, StrokesWriteTheBrushOnceAndEmptyAreasWhenNothingIsNamed) {
    CSSGridLayout g = threeByThree();
    // A cell is given as row, then column, both from 0. The layout had no matrix, so one of the
    // full size is made, with "." for the unnamed cells.
    auto painted = WebGridEdits::paint(g, {1, 2}, "hero");
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->areas, (Matrix{{".", ".", "."}, {".", ".", "hero"}, {".", ".", "."}}));
    // The same cell again changes nothing, so nothing is rewritten.
    EXPECT_FALSE(WebGridEdits::paint(*painted, {1, 2}, "hero"));
    // Erasing the last named cell leaves no matrix at all.
    auto erased = WebGridEdits::paint(*painted, {1, 2}, ".");
    ASSERT_TRUE(erased);
    EXPECT_TRUE(erased->areas.empty());
    // Cells outside the tracks and auto-fill templates paint nothing.
    EXPECT_FALSE(WebGridEdits::paint(g, {3, 0}, "hero"));
    // Indexes below 0 are refused just like row 3 of three rows.
    EXPECT_FALSE(WebGridEdits::paint(g, {0, -1}, "hero"));
    // With auto-fill the browser picks the number of columns from the width, so there is no fixed
    // set of cells to paint on.
    g.autoColumns = "repeat(auto-fill, minmax(160px, 1fr))";
    EXPECT_FALSE(WebGridEdits::paint(g, {0, 0}, "hero"));
}

TEST(WebGridEdits, LShapedAreaIsOutlinedAsNotARectangle) {
    CSSGridLayout g = CSSGridLayout::defaultLayout();
    // The L shape below depends on "main" filling the last two cells of this row, so the default
    // layout is checked first.
    ASSERT_EQ(g.areas[1], (std::vector<std::string>{"sidebar", "main", "main"}));
    // "main" into the footer row under the sidebar-side cell: an L.
    auto painted = WebGridEdits::paint(g, {2, 2}, "main");
    ASSERT_TRUE(painted);
    const auto b = WebGridEdits::bounds(painted->areas, "main");
    ASSERT_TRUE(b);
    // The box spans indexes 1 to 2 both ways, which is 2 × 2 = 4 cells, but just 3 hold the name.
    // That difference is what makes it not a rectangle.
    EXPECT_EQ(*b, (WebGridEdits::Bounds{1, 2, 1, 2, 3}));
    EXPECT_FALSE(b->isRectangle());
    const auto overlays = WebGridEdits::overlays(*painted, WebGridEdits::geometry(*painted, 300, 300));
    // The broken area still gets an overlay, and so does the footer, which kept two of its cells.
    ASSERT_EQ(overlays.size(), 4u);
    EXPECT_TRUE(overlays[0].isRectangle);   // header
    EXPECT_FALSE(overlays[2].isRectangle);  // main
    EXPECT_EQ(overlays[2].name, "main");
    // Colours follow the order in which names first appear: header 0, sidebar 1, main 2.
    EXPECT_EQ(overlays[2].paletteIndex, 2);
    EXPECT_EQ(CSSGridBuilder::validateAreas(painted->areas), std::optional<std::string>("Area “main” isn't a rectangle."));
}

TEST(WebGridEdits, OverlaysSkipNamesPastTheTracks) {
    CSSGridLayout g = threeByThree();
    // The name "b" stands in a fourth column while there are three tracks, so it has no place to
    // be drawn and gets no overlay.
    g.areas = {{"a", "a", "a", "b"}, {".", ".", ".", "."}, {".", ".", ".", "."}};
    const auto overlays = WebGridEdits::overlays(g, WebGridEdits::geometry(g, 300, 300));
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0].name, "a");
    EXPECT_DOUBLE_EQ(overlays[0].width, 300);
}

// Over "Photo Mosaic" (four columns, three rows) a pasted three-row
// auto-fill grid whose areas are three cells wide keeps both counts, so
// nothing fits the areas to the tracks; once the template gives way to the
// explicit columns a stroke must keep the pasted areas, not wipe them.
TEST(WebGridEdits, PaintingAfterExplicitColumnsKeepsPastedAreas) {
    CSSGridLayout model = preset("Photo Mosaic");
    ASSERT_EQ(model.columns.size(), 4u);
    ASSERT_EQ(model.rows.size(), 3u);
    const auto pasted = CSSGridBuilder::parse(
        ".grid {\n  display: grid;\n  grid-template-columns: repeat(auto-fill, minmax(160px, 1fr));\n"
        "  grid-template-rows: auto 1fr auto;\n"
        "  grid-template-areas:\n    \"top top top\"\n    \"left mid mid\"\n    \"foot foot foot\";\n}\n");
    ASSERT_TRUE(pasted.has_value()) << pasted.error().message;
    model = *pasted;
    // This is the mismatch the stroke has to cope with: four column tracks against area rows that
    // are three names wide.
    ASSERT_EQ(model.columns.size(), 4u);
    ASSERT_EQ(model.areas[0].size(), 3u);
    // As long as the auto-fill template is set, paint refuses each stroke.
    model.autoColumns.reset();  // "Use Explicit Columns"

    // Column 3 exists as a track but not yet in the matrix. Each row is first widened with "." to
    // four cells, then "foot" is written into the last row.
    const auto painted = WebGridEdits::paint(model, {2, 3}, "foot");
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->areas, (Matrix{{"top", "top", "top", "."},
                                      {"left", "mid", "mid", "."},
                                      {"foot", "foot", "foot", "foot"}}));
}

TEST(WebGridEdits, CountChangesFitTheAreas) {
    CSSGridLayout g = CSSGridLayout::defaultLayout();
    g.columns = WebGridEdits::removingTrack(g.columns);
    // Two columns are left, so each row loses its third name: "sidebar main main" becomes "sidebar
    // main".
    g = WebGridEdits::normalizedForCounts(g);
    EXPECT_EQ(g.areas, (Matrix{{"header", "header"}, {"sidebar", "main"}, {"footer", "footer"}}));
    g.rows = WebGridEdits::addingTrack(g.rows, "auto");
    // The added fourth row gets "." in both cells, so no existing area grows by itself.
    g = WebGridEdits::normalizedForCounts(g);
    ASSERT_EQ(g.areas.size(), 4u);
    EXPECT_EQ(g.areas[3], (std::vector<std::string>{".", "."}));
    CSSGridLayout empty = threeByThree();
    empty.rows.push_back("auto");
    // An empty matrix means that no areas are named. It stays empty when a track is added, rather
    // than turning into rows of dots.
    EXPECT_TRUE(WebGridEdits::normalizedForCounts(empty).areas.empty());
}

TEST(WebGridEdits, TrackListsStayBetweenOneAndTwentyFourTracks) {
    using Tracks = std::vector<std::string>;
    // A new track copies the last one, 200px. The second argument counts just when the list is
    // empty, as in the next line.
    EXPECT_EQ(WebGridEdits::addingTrack({"1fr", "200px"}, "1fr"), (Tracks{"1fr", "200px", "200px"}));
    EXPECT_EQ(WebGridEdits::addingTrack({}, "auto"), (Tracks{"auto"}));
    const Tracks full(24, "1fr");
    EXPECT_FALSE(WebGridEdits::canAddTrack(full));
    // Adding to a full list gives it back with its 24 tracks.
    EXPECT_EQ(WebGridEdits::addingTrack(full, "1fr").size(), 24u);
    EXPECT_TRUE(WebGridEdits::canAddTrack(Tracks(23, "1fr")));
    EXPECT_FALSE(WebGridEdits::canRemoveTrack({"auto"}));
    // The last track can't be removed, so a grid keeps at least one row and one column.
    EXPECT_EQ(WebGridEdits::removingTrack({"auto"}), (Tracks{"auto"}));
    EXPECT_EQ(WebGridEdits::removingTrack({"1fr", "2fr"}), (Tracks{"1fr"}));
    const Tracks five = WebGridEdits::settingAll(Tracks(5, "1fr"), "minmax(120px, 1fr)");
    EXPECT_EQ(five, Tracks(5, "minmax(120px, 1fr)"));
    // A run of equal tracks is written in the short repeat() form.
    EXPECT_EQ(CSSGridBuilder::templateText(five), "repeat(5, minmax(120px, 1fr))");
}

TEST(WebGridEdits, TrackFieldCommits) {
    // Spaces around the text are trimmed, but the letters keep their case, as CSS units and
    // function names ignore it. A space between number and unit, as in "12 px", isn't valid CSS,
    // so nothing is committed.
    const struct {
        const char* text;
        std::optional<std::string> track;
    } cases[] = {
        {"MinMax(100px, 1FR)", "MinMax(100px, 1FR)"},
        {"  200px\t", "200px"},
        {"auto", "auto"},
        {"12 px", std::nullopt},
        {"1 fr", std::nullopt},
        {"", std::nullopt},
        {"banana", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WebGridEdits::committedTrack(c.text), c.track) << c.text;
        // The yes-or-no check must agree with the commit, or the field would accept text that it
        // then drops.
        EXPECT_EQ(WebGridEdits::isTrackText(c.text), c.track.has_value()) << c.text;
    }
}

TEST(WebGridEdits, NewAreaNames) {
    // Names are trimmed before they are judged, so "   " counts as empty. A leading digit and an
    // underscore are refused, "." passes because it is the brush for erasing, and the limit is 32
    // characters.
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"hero", true},  {"  nav  ", true}, {"-side", true}, {".", true},
        {"2col", false}, {"a_b", false},    {"", false},     {"   ", false},
        {std::string(32, 'a'), true},       {std::string(33, 'a'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(WebGridEdits::isValidNewName(c.text), c.valid) << c.text;
    EXPECT_EQ(WebGridEdits::trimmed("  nav  "), "nav");
}

TEST(WebGridEdits, ChipsAndTheirColours) {
    const std::vector<std::string> names = CSSGridLayout::defaultLayout().areaNames();
    using Chips = std::vector<std::string>;
    EXPECT_EQ(WebGridEdits::chips(names, "header"), (Chips{"header", "sidebar", "main", "footer", "."}));
    // A brush that isn't in the layout yet gets a chip after the existing names, and "." stays
    // last. A known name or "." as the brush adds no second chip.
    EXPECT_EQ(WebGridEdits::chips(names, "hero"), (Chips{"header", "sidebar", "main", "footer", "hero", "."}));
    EXPECT_EQ(WebGridEdits::chips(names, "."), (Chips{"header", "sidebar", "main", "footer", "."}));
    // "hero" isn't among the four names, so it takes the next index, 4; "main" in the line below
    // keeps its own 2.
    EXPECT_EQ(WebGridEdits::chipPaletteIndex(names, "hero", "hero"), 4);  // green
    EXPECT_EQ(WebGridEdits::chipPaletteIndex(names, "hero", "main"), 2);
    std::vector<std::string> thirteen;
    for (int i = 0; i < 13; ++i) thirteen.push_back("n" + std::to_string(i));
    // The palette starts again from the beginning, so the thirteenth name, at index 12, shares the
    // first colour. A name that isn't in the list gives −1, not a colour.
    EXPECT_EQ(WebGridEdits::paletteIndex(thirteen, "n12"), 0);
    EXPECT_EQ(WebGridEdits::paletteIndex(thirteen, "missing"), -1);
}

TEST(WebGridEdits, PresetBrushes) {
    EXPECT_EQ(WebGridEdits::presetBrush(preset("Responsive Cards")), "a");
    EXPECT_EQ(WebGridEdits::presetBrush(preset("12 Columns")), "a");
    EXPECT_EQ(WebGridEdits::presetBrush(preset("Photo Mosaic")), "hero");
}

}  // namespace
}  // namespace tinkerdesk
