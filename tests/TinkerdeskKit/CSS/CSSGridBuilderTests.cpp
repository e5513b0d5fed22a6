/*
 * Checks CSSGridBuilder in both directions, layouts written as CSS and pasted CSS read into a
 * CSSGridLayout, and then the pixel sizes it gives to tracks. The readers return an Expected, so
 * cases go through valueOf for a success or errorOf for a failure. Messages are compared word for
 * word, so rewording one in the builder means changing it here. The presets join the two halves,
 * since their CSS has to parse back to an equal layout.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TinkerdeskKit/CSS/CSSGridBuilder.h"

namespace tinkerdesk {
namespace {

using Strings = std::vector<std::string>;

template <class T>
std::string errorOf(const Expected<T, WebPackError>& result) {
    return result ? "(no error)" : result.error().message;
}

std::string parseError(std::string_view text) { return errorOf(CSSGridBuilder::parse(text)); }

// The value of a reader's result; a failure fails the test.
template <class T>
T valueOf(Expected<T, WebPackError> result) {
    // EXPECT_TRUE records the failure but lets the test run on, so the next line needs its
    // fallback: a failed result has no value to move out, and T{} stands in for it.
    EXPECT_TRUE(result) << errorOf(result);
    return result ? *std::move(result) : T{};
}

// normalizeAreas fits the areas to the track counts. A fourth column pads "sidebar main main" with
// ".", and dropping one of three rows cuts the areas to two. Empty areas stay empty instead of
// being filled with dots.
TEST(CSSGridModel, NamesAndNormalisation) {
    CSSGridLayout g = CSSGridLayout::defaultLayout();
    EXPECT_TRUE(g.hasAreas());
    EXPECT_EQ(g.areaNames(), (Strings{"header", "sidebar", "main", "footer"}));
    g.columns.push_back("1fr");
    g.normalizeAreas();
    EXPECT_EQ(g.areas[1], (Strings{"sidebar", "main", "main", "."}));
    g.rows.pop_back();
    g.normalizeAreas();
    EXPECT_EQ(g.areas.size(), 2u);
    CSSGridLayout empty{{"1fr"}, {"auto"}, 0, 0, {}, std::nullopt};
    empty.normalizeAreas();
    EXPECT_TRUE(empty.areas.empty());
    EXPECT_EQ(CSSGridBuilder::presets()[5].layout.areaNames(), (Strings{"hero", "a", "b", "c", "d", "e"}));
}

// Equal tracks fold into repeat() from two up, so a single "auto" stays bare. In the area rows
// names are padded to the longest one: "main" gets three extra spaces to match "sidebar".
TEST(CSSGridWriters, TemplateAndDefaultCSS) {
    EXPECT_EQ(CSSGridBuilder::templateText({"1fr", "2fr"}), "1fr 2fr");
    EXPECT_EQ(CSSGridBuilder::templateText({"1fr", "1fr"}), "repeat(2, 1fr)");
    EXPECT_EQ(CSSGridBuilder::templateText({"auto"}), "auto");
    EXPECT_EQ(CSSGridBuilder::templateText({}), "");
    EXPECT_EQ(CSSGridBuilder::css(CSSGridLayout::defaultLayout(), ".grid"),
              ".grid {\n  display: grid;\n  grid-template-columns: repeat(3, 1fr);\n  grid-template-rows: auto 1fr auto;\n"
              "  gap: 16px;\n  grid-template-areas:\n    \"header  header  header\"\n    \"sidebar main    main\"\n"
              "    \"footer  footer  footer\";\n}\n.header { grid-area: header; }\n.sidebar { grid-area: sidebar; }\n"
              ".main { grid-area: main; }\n.footer { grid-area: footer; }");
}

TEST(CSSGridWriters, GapsEmptyAreasAndAutoColumns) {
    CSSGridLayout g{{}, {"auto"}, 0, 0, {{".", "."}}, std::nullopt};
    EXPECT_EQ(CSSGridBuilder::css(g, ".g"),
              ".g {\n  display: grid;\n  grid-template-columns: ;\n  grid-template-rows: auto;\n  gap: 0;\n}");
    // The row gap is written before the column gap, and two equal gaps print once. Numbers are
    // rounded, so 16.004 gives 16px while 12.5 keeps its decimal.
    g.rowGap = 8;
    g.columnGap = 12.5;
    EXPECT_NE(CSSGridBuilder::css(g, ".g").find("  gap: 8px 12.5px;"), std::string::npos);
    g.rowGap = g.columnGap = 16.004;
    EXPECT_NE(CSSGridBuilder::css(g, ".g").find("  gap: 16px;"), std::string::npos);
    // This preset carries autoColumns, whose text is written in place of the four stored columns.
    // Areas are then left out as well, although "a" is a named cell.
    const CSSGridLayout cards = CSSGridBuilder::presets()[3].layout;
    CSSGridLayout named = cards;
    named.areas = {{"a"}};
    EXPECT_EQ(CSSGridBuilder::css(named, ".g"),
              ".g {\n  display: grid;\n  grid-template-columns: repeat(auto-fill, minmax(160px, 1fr));\n"
              "  grid-template-rows: auto;\n  gap: 16px;\n}");
}

TEST(CSSGridPresets, NamesAndRoundTrips) {
    const char* names[] = {"Holy Grail", "Dashboard", "Blog Post", "Responsive Cards", "12 Columns", "Photo Mosaic"};
    const auto& presets = CSSGridBuilder::presets();
    // This has to be fatal, because the loop below indexes names, which has six entries.
    ASSERT_EQ(presets.size(), 6u);
    for (std::size_t i = 0; i < presets.size(); ++i) {
        EXPECT_EQ(presets[i].name, names[i]);
        EXPECT_EQ(valueOf(CSSGridBuilder::parse(CSSGridBuilder::css(presets[i].layout, ".grid"))), presets[i].layout)
            << names[i];
    }
    EXPECT_EQ(presets[3].layout.columns, Strings(4, "minmax(160px, 1fr)"));
}

TEST(CSSGridTracks, ExpansionAndTrackSizes) {
    // Line names in brackets are dropped, nested repeat() calls multiply (2 × 2 gives four 5px
    // tracks), and spaces inside parentheses don't split a track. Letter case is kept.
    const std::pair<std::string, Strings> cases[] = {
        {"repeat(3, 1fr) 200px", {"1fr", "1fr", "1fr", "200px"}},
        {"[full-start] 1fr [full-end]", {"1fr"}},
        {"repeat( 3 , 1fr)", {"1fr", "1fr", "1fr"}},
        {"1FR minmax(10px, minmax(0, 1fr)) fit-content(40%)", {"1FR", "minmax(10px, minmax(0, 1fr))", "fit-content(40%)"}},
        {"repeat(2, repeat(2, 5px))", Strings(4, "5px")},
    };
    for (const auto& [value, tracks] : cases)
        EXPECT_EQ(valueOf(CSSGridBuilder::tracks(value, "columns")), tracks) << value;
    // The limit of 24 tracks is inclusive: 12 × 2 = 24 passes, 5 × 5 = 25 fails.
    EXPECT_EQ(valueOf(CSSGridBuilder::tracks("repeat(12, 1fr 1fr)", "columns")).size(), 24u);
    EXPECT_EQ(errorOf(CSSGridBuilder::tracks("[a]", "rows")), "Empty rows template.");
    EXPECT_EQ(errorOf(CSSGridBuilder::tracks("repeat(5, 1fr 1fr 1fr 1fr 1fr)", "rows")), "More than 24 rows.");
    for (const char* bad : {"-1fr", "10vw", "repeat(2, 1fr)", "minmax(1fr)", "fit-content(auto)"})
        EXPECT_FALSE(CSSGridBuilder::isTrack(bad)) << bad;
    // The parentheses balance but go 5000 deep: isTrack has to answer false, not recurse until the
    // stack runs out. One minmax() inside another is accepted above, so shallow nesting must stay
    // valid.
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "minmax(0, ";
    deep += "1fr" + std::string(5000, ')');
    EXPECT_FALSE(CSSGridBuilder::isTrack(deep));
    for (const char* good : {"auto", "min-content", "0fr", "-5%", "2rem", "12", "minmax(auto, 50%)"})
        EXPECT_TRUE(CSSGridBuilder::isTrack(good)) << good;
}

TEST(CSSGridParse, DeclarationsAndDefaults) {
    // "display: grid" alone is enough to count as a grid. What is missing falls back to one 1fr
    // column, one auto row, no gaps and no areas.
    CSSGridLayout g = valueOf(CSSGridBuilder::parse("display: grid"));
    EXPECT_EQ(g, (CSSGridLayout{{"1fr"}, {"auto"}, 0, 0, {}, std::nullopt}));
    g = valueOf(CSSGridBuilder::parse(".g { display: inline-grid; gap: 8px 1rem }"));
    EXPECT_EQ(std::pair(g.rowGap, g.columnGap), std::pair(8.0, 16.0));
    g = valueOf(CSSGridBuilder::parse("grid-template-areas: \"a a\" \"b c\""));
    EXPECT_EQ(g.columns, (Strings{"1fr", "1fr"}));
    EXPECT_EQ(g.rows, (Strings{"auto", "auto"}));
    EXPECT_EQ(valueOf(CSSGridBuilder::areas("\"... a\"")), (std::vector<Strings>{{".", "a"}}));
    EXPECT_EQ(errorOf(CSSGridBuilder::areas("'a' 'b")), "Unclosed string in grid-template-areas.");
    // The areas are two wide while the columns become four. That is no mismatch for an auto-fill
    // template, though plain tracks with a differing count are refused.
    g = valueOf(CSSGridBuilder::parse(
        "grid-template-columns: repeat(auto-fill, minmax(160px, 1fr)); grid-template-areas: 'a b' 'c d'"));
    EXPECT_EQ(g.columns, Strings(4, "minmax(160px, 1fr)"));
    EXPECT_EQ(g.autoColumns, "repeat(auto-fill, minmax(160px, 1fr))");
    g = valueOf(
        CSSGridBuilder::parse("grid-template-columns: repeat(auto-fit, 1fr); grid-template-columns: 2fr;"));
    EXPECT_EQ(g.columns, Strings{"2fr"});
    EXPECT_TRUE(g.autoColumns.has_value());
    g = valueOf(CSSGridBuilder::parse("display: grid; row-gap: 4px; grid-column-gap: 2em"));
    EXPECT_EQ(std::pair(g.rowGap, g.columnGap), std::pair(4.0, 32.0));
}

// The table also pins which complaint wins. repeat(25, 1fr) fails on the count itself, repeat(13,
// 1fr 1fr) on its 26 tracks. auto-fill is understood for columns; in rows it is just a bad count.
// In "a b" over "b b", the three b cells span a 2 × 2 box that also holds a, so b is no rectangle.
TEST(CSSGridParse, Messages) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "Paste grid CSS, e.g. grid-template-columns: repeat(3, 1fr);"},
        {"color: red", "No grid properties found (display: grid, grid-template-columns\u2026)."},
        {"display: grid; gap: 10%", "gap: \u201C10%\u201D \u2014 use px or rem."},
        {"display: grid; grid-gap: ", "gap: \u201C\u201D \u2014 use px or rem."},
        {"display: grid; column-gap: x", "column-gap: \u201Cx\u201D \u2014 use px or rem."},
        {"grid-template-columns: repeat(auto-fill)", "repeat(auto-fill, \u2026) needs a track size."},
        {"grid-template-columns: auto-fit", "Unsupported auto-fill template \u201Cauto-fit\u201D."},
        {"grid-template-columns: [a] [b]", "Empty columns template."},
        {"grid-template-rows: repeat(2, 1fr", "Unclosed repeat() in rows."},
        {"grid-template-columns: repeat(x, 1fr)", "repeat() needs a count and a track list (\u201Crepeat(x, 1fr)\u201D)."},
        {"grid-template-columns: repeat(0, 1fr)", "repeat(0, \u2026) \u2014 use 1 to 24."},
        {"grid-template-columns: repeat(25, 1fr)", "repeat(25, \u2026) \u2014 use 1 to 24."},
        {"grid-template-columns: repeat(13, 1fr 1fr)", "More than 24 columns."},
        {"grid-template-rows: repeat(auto-fill, 100px)",
         "repeat() needs a count and a track list (\u201Crepeat(auto-fill, 100px)\u201D)."},
        {"grid-template-columns: 10vw",
         "\u201C10vw\u201D isn't a track size (px, %, fr, auto, minmax(), fit-content())."},
        {"grid-template-areas: \"a b", "Unclosed string in grid-template-areas."},
        {"grid-template-areas: \"  \"", "Empty row in grid-template-areas."},
        {"grid-template-areas: none", "grid-template-areas needs quoted rows, e.g. \"header header\"."},
        {"grid-template-areas: \"a b\" \"c\"", "Every row of grid-template-areas needs the same number of cells."},
        {"grid-template-columns: 1fr; grid-template-areas: \"a b\"",
         "grid-template-areas has 2 columns but grid-template-columns has 1."},
        {"grid-template-rows: auto; grid-template-areas: \"a\" \"b\"",
         "grid-template-areas has 2 rows but grid-template-rows has 1."},
        {"grid-template-areas: \"a b\" \"b b\"", "Area \u201Cb\u201D isn't a rectangle."},
        {"grid-template-areas: \"1a\"", "\u201C1a\u201D isn't a valid area name."},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(parseError(text), message) << text;
    // 25 cells are one over the limit. The closing quote is added below, so that the text can't
    // fail as an unclosed string instead.
    std::string row = "\"";
    for (int i = 0; i < 25; ++i) row += "a ";
    EXPECT_EQ(parseError("grid-template-areas: " + row + "\""), "Too many area cells (max 24 per side).");
    // Each level repeats once, so the result would be a single track and the limits of 24 don't
    // come into play. The nesting depth alone has to bring the error.
    std::string tower = "grid-template-columns: ";
    for (int i = 0; i < 5000; ++i) tower += "repeat(1, ";
    tower += "1fr" + std::string(5000, ')');
    EXPECT_NE(parseError(tower).find("repeat() needs a count"), std::string::npos);
}

// Gaps and fixed tracks come off first and fr tracks share the rest: 1000 − 20 − 200 = 780 gives
// 260 and 520. An auto track takes autoSize plus a share like 1fr: 500 − 20 − 40 = 440, so 40 +
// 220 and 220. Percentages are of the space without gaps, 50% of 400. fit-content(50px) caps an
// autoSize of 80. With no space left fr falls to 0, while a minmax() minimum still holds.
TEST(CSSGridSizes, PreviewTrackSizing) {
    struct Case {
        Strings tracks;
        double available, gap, autoSize;
        std::vector<double> sizes;
    };
    const Case cases[] = {
        {{"200px", "1fr", "2fr"}, 1000, 10, 0, {200, 260, 520}},
        {{"minmax(100px, 300px)", "1fr"}, 1000, 0, 0, {300, 700}},
        {{"auto", "1fr"}, 500, 20, 40, {260, 220}},
        {{"50%", "50%"}, 410, 10, 0, {200, 200}},
        {{"fit-content(50px)", "1fr"}, 1000, 0, 80, {50, 950}},
        {{"100px", "1fr", "auto"}, 10, 20, 30, {100, 0, 30}},
        {{"minmax(200px, 1fr)"}, 100, 0, 0, {200}},
        {{"minmax(1fr)", "-1fr"}, 100, 0, 0, {0, 0}},
        {{}, 100, 0, 0, {}},
    };
    for (const auto& c : cases) {
        const auto sizes = CSSGridBuilder::sizes(c.tracks, c.available, c.gap, c.autoSize);
        ASSERT_EQ(sizes.size(), c.sizes.size());
        for (std::size_t i = 0; i < sizes.size(); ++i) EXPECT_NEAR(sizes[i], c.sizes[i], 1e-9) << i;
    }
}

}  // namespace
}  // namespace tinkerdesk
