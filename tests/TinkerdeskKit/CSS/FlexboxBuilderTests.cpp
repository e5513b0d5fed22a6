/*
 * Checks a flexbox model through its whole cycle: writing a layout as CSS or Tailwind classes,
 * parsing CSS back into a layout, and computing item frames from it. A layout is one container
 * plus a list of items, and the tests compare whole layouts wherever they can. Parsing takes an
 * item count that matters when the text has no item rules; otherwise the rules set the number of
 * items. The frame tests pass in content sizes and compare positions worked out by hand, with the
 * default 8 px gap unless a test changes it.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "TinkerdeskKit/CSS/FlexboxBuilder.h"

namespace tinkerdesk {
namespace {

using FlexboxBuilder::Rect;
using FlexboxBuilder::Size;

// The default count of 4 equals the number of items in a default FlexLayout. A successful parse
// gives a marker text that no expected message equals.
std::string parseError(std::string_view text, int itemCount = 4) {
    const auto result = FlexboxBuilder::parse(text, itemCount);
    return result ? "(no error)" : result.error().message;
}

// The layout read from the text; a failure fails the test.
FlexLayout parsed(std::string_view text, int itemCount) {
    auto result = FlexboxBuilder::parse(text, itemCount);
    EXPECT_TRUE(result) << text << ": " << (result ? "" : result.error().message);
    // The layout is moved out of the local result, which saves copying its item list.
    return result ? *std::move(result) : FlexLayout{};
}

// Order and self-alignment default to the neutral values, so most expected items need just the
// three parts of the flex shorthand.
FlexItem item(double grow, double shrink, std::string basis, std::int64_t order = 0,
              FlexAlignSelf align = FlexAlignSelf::autoAlign) {
    return FlexItem{grow, shrink, std::move(basis), order, align};
}

TEST(FlexModel, KeywordTablesAndDefaults) {
    EXPECT_EQ(flexDirectionFromRawValue("row"), FlexDirection::row);
    // Lookup is exact: neither letter case nor surrounding spaces are forgiven, so text has to be
    // normalised before it gets here.
    EXPECT_EQ(flexDirectionFromRawValue("Row"), std::nullopt);
    EXPECT_EQ(flexDirectionFromRawValue(" row"), std::nullopt);
    // The position of entries in the tables is checked as well as their number, so reordering a
    // table breaks these lines.
    EXPECT_EQ(flexAlignContentTable.size(), 8u);
    EXPECT_EQ(flexAlignContentTable.front().value, FlexAlignContent::normal);
    EXPECT_EQ(flexAlignContentTable.back().value, FlexAlignContent::stretch);
    EXPECT_EQ(flexAlignItemsTable.size(), 5u);
    EXPECT_EQ(flexAlignItemsTable.front().value, FlexAlignItems::stretch);
    EXPECT_EQ(rawValue(FlexAlignSelf::autoAlign), "auto");
    EXPECT_TRUE(isColumn(FlexDirection::columnReverse) && isReversed(FlexDirection::columnReverse));
    EXPECT_TRUE(isReversed(FlexDirection::rowReverse) && !isColumn(FlexDirection::rowReverse));
    EXPECT_TRUE(FlexItem{}.isDefault());
    // The basis is compared as text, so "AUTO" is not the default "auto", although layout gives
    // such an item its content width.
    EXPECT_FALSE(item(0, 1, "AUTO").isDefault());
    EXPECT_EQ(FlexLayout{}.items.size(), 4u);
    EXPECT_EQ(FlexContainer{}.rowGap, 8);
    // The model itself accepts 13 items; the limit of 12 shows up when parsing item numbers.
    const FlexLayout thirteen{FlexContainer{}, std::vector<FlexItem>(13)};
    EXPECT_EQ(thirteen.items.size(), 13u);
}

TEST(FlexboxCSS, DefaultLayoutAndItemDeclarations) {
    // align-content is left out while it is normal, and equal row and column gaps collapse into
    // one value. Items are written even when they are default.
    EXPECT_EQ(FlexboxBuilder::css(FlexLayout{}, ".container", ".item-"),
              ".container {\n  display: flex;\n  flex-direction: row;\n  flex-wrap: nowrap;\n"
              "  justify-content: flex-start;\n  align-items: stretch;\n  gap: 8px;\n}\n"
              ".item-1 { flex: 0 1 auto; }\n.item-2 { flex: 0 1 auto; }\n.item-3 { flex: 0 1 auto; }\n"
              ".item-4 { flex: 0 1 auto; }");
    FlexLayout layout{FlexContainer{}, {FlexItem{}, FlexItem{}, item(1.5, 0, "120px", -1, FlexAlignSelf::center)}};
    layout.container.alignContent = FlexAlignContent::spaceAround;
    layout.container.rowGap = 0;
    layout.container.columnGap = 12;
    const std::string css = FlexboxBuilder::css(layout, "#box", "#i");
    // A zero gap is written without a unit, and two different gaps are written row first, then
    // column.
    EXPECT_NE(css.find("  align-content: space-around;\n  gap: 0 12px;\n"), std::string::npos);
    // order and align-self appear here because they differ from the defaults; the default items
    // above carry flex alone.
    EXPECT_NE(css.find("\n#i3 { flex: 1.5 0 120px; order: -1; align-self: center; }"), std::string::npos);
    // With no items the text ends at the container's closing brace, with no newline after it.
    EXPECT_EQ(FlexboxBuilder::css(FlexLayout{FlexContainer{}, {}}, ".c", ".i").back(), '}');
}

TEST(FlexboxTailwind, ClassesAndGaps) {
    FlexContainer c;
    // As in the CSS, a normal align-content produces no class, and equal gaps share one class.
    EXPECT_EQ(FlexboxBuilder::tailwind(c), "flex flex-row flex-nowrap justify-start items-stretch gap-[8px]");
    c.direction = FlexDirection::columnReverse;
    c.wrap = FlexWrap::wrapReverse;
    c.justify = FlexJustify::spaceEvenly;
    c.alignItems = FlexAlignItems::baseline;
    c.alignContent = FlexAlignContent::stretch;
    c.rowGap = 0;
    c.columnGap = 12;
    // Unequal gaps split into gap-y for rows and gap-x for columns, and zero again has no unit.
    EXPECT_EQ(FlexboxBuilder::tailwind(c),
              "flex flex-col-reverse flex-wrap-reverse justify-evenly items-baseline content-stretch gap-y-[0] gap-x-[12px]");
    c.rowGap = c.columnGap = 1.0 / 3;
    // The gap is the last class, so the text after the final space isolates it. One third is
    // written with two decimals.
    EXPECT_EQ(FlexboxBuilder::tailwind(c).substr(FlexboxBuilder::tailwind(c).rfind(' ') + 1), "gap-[0.33px]");
    c.rowGap = c.columnGap = -4;
    EXPECT_NE(FlexboxBuilder::tailwind(c).find("gap-[-4px]"), std::string::npos);
}

TEST(FlexboxPresets, NamesLayoutsAndRoundTrips) {
    const auto& presets = FlexboxBuilder::presets();
    // Stops here if the count is wrong, since the loop and the lines after it index the list
    // directly.
    ASSERT_EQ(presets.size(), 6u);
    const char* names[] = {"Centered", "Navigation Bar", "Sidebar + Content", "Wrapping Cards", "Vertical Stack",
                           "Three Columns"};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(presets[i].name, names[i]);
    EXPECT_EQ(presets[2].layout.items, (std::vector<FlexItem>{item(0, 1, "160px"), item(1, 1, "0%")}));
    EXPECT_EQ(presets[3].layout.items.size(), 6u);
    const std::string sidebar = FlexboxBuilder::css(presets[2].layout, ".container", ".item-");
    // Row gap 8 and column gap 16 differ, so both output forms must show two values in the right
    // order.
    EXPECT_NE(sidebar.find("  gap: 8px 16px;"), std::string::npos);
    EXPECT_NE(FlexboxBuilder::tailwind(presets[2].layout.container).find("gap-y-[8px] gap-x-[16px]"), std::string::npos);
    for (const auto& p : presets) {
        const std::string css = FlexboxBuilder::css(p.layout, ".container", ".item-");
        // The count of 4 is deliberately unlike the presets with 2 or 6 items: equality holds
        // because the numbered item rules decide the length of the list.
        EXPECT_EQ(parsed(css, 4), p.layout) << p.name;
    }
}

TEST(FlexboxParse, ContainerDeclarations) {
    // Declarations without a selector or braces apply to the container. With no item rules, the
    // count argument supplies three default items.
    FlexLayout l = parsed("display: flex; gap: 10px 4px", 3);
    EXPECT_EQ(l.container.rowGap, 10);
    EXPECT_EQ(l.container.columnGap, 4);
    EXPECT_EQ(l.items, std::vector<FlexItem>(3));
    // One gap value sets both axes, and both rem and em count as 16 px.
    EXPECT_EQ(parsed(".c { gap: 1rem }", 1).container.columnGap, 16);
    l = parsed(".c { gap: 1em 2px }", 1);
    EXPECT_EQ(std::pair(l.container.rowGap, l.container.columnGap), std::pair(16.0, 2.0));
    // left reads as flex-start and align-items: normal as stretch, while align-content has a
    // normal value of its own that is kept.
    l = parsed(".c { justify-content: left; align-items: normal; align-content: normal }", 1);
    EXPECT_EQ(l.container.justify, FlexJustify::flexStart);
    EXPECT_EQ(l.container.alignItems, FlexAlignItems::stretch);
    EXPECT_EQ(l.container.alignContent, FlexAlignContent::normal);
    // The shorthand accepts direction and wrap in either order.
    for (const char* flow : {"column wrap", "wrap column"}) {
        l = parsed(std::string(".c { flex-flow: ") + flow + " }", 1);
        EXPECT_EQ(l.container.direction, FlexDirection::column);
        EXPECT_EQ(l.container.wrap, FlexWrap::wrap);
    }
    EXPECT_EQ(parsed(".c { justify-content: center !important; }", 1).container.justify,
              FlexJustify::center);
    // An item property under a container selector leaves the container at its defaults.
    EXPECT_EQ(parsed(".c { flex-grow: 1 }", 2).container, FlexContainer{});
}

TEST(FlexboxParse, ItemNumbering) {
    // The highest item number sets the length, so the result has 3 items and not the 5 passed in.
    // Items 1 and 2 are filled with defaults.
    FlexLayout l = parsed(".item:nth-child(3) { flex: 1 }", 5);
    ASSERT_EQ(l.items.size(), 3u);
    EXPECT_EQ(l.items[2], item(1, 1, "0%"));
    EXPECT_TRUE(l.items[0].isDefault());
    // Item rules without a number are counted in order of appearance, so a repeated .item becomes
    // items 1 and 2. The empty rule for item 5 doesn't lengthen the list.
    l = parsed(".item { order: 2 } .item { order: 3 } .item-5 {}", 4);
    ASSERT_EQ(l.items.size(), 2u);
    EXPECT_EQ(l.items[0].order, 2);
    EXPECT_EQ(l.items[1].order, 3);
    // A selector that looks like an item stays one even when its rule also holds display: flex.
    l = parsed(".menu-item { display: flex; flex-grow: 2 }", 4);
    ASSERT_EQ(l.items.size(), 1u);
    EXPECT_EQ(l.items[0].grow, 2);
    // The number comes from the end of the selector, but nth-child wins when both are present.
    // Digits followed by a letter, as in .item12a, give no number.
    EXPECT_EQ(FlexboxBuilder::itemIndex(".a > .item-7"), 7);
    EXPECT_EQ(FlexboxBuilder::itemIndex("li:nth-child( 2 ) .item-9"), 2);
    EXPECT_EQ(FlexboxBuilder::itemIndex(".item12a"), std::nullopt);
    EXPECT_TRUE(FlexboxBuilder::isItemSelector(".row > *"));
    EXPECT_FALSE(FlexboxBuilder::isItemSelector(".row"));
}

TEST(FlexboxParse, ShorthandAndItemProperties) {
    // A lone number means grow, with shrink 1 and basis 0%. In "1 30%" the unit marks the second
    // value as a basis, so shrink stays 1. Lengths are stored in px, so 2rem becomes 32px and a
    // plain 10 becomes 10px; the content keyword is stored as auto.
    const std::pair<std::string, FlexItem> cases[] = {
        {"flex: 2", item(2, 1, "0%")},          {"flex: 2 3", item(2, 3, "0%")},
        {"flex: 1 30%", item(1, 1, "30%")},      {"flex: 0 0 2rem", item(0, 0, "32px")},
        {"flex: 120px", item(1, 1, "120px")},    {"flex: auto", item(1, 1, "auto")},
        {"flex: none", item(0, 0, "auto")},      {"flex: initial", item(0, 1, "auto")},
        {"flex-basis: content", item(0, 1, "auto")}, {"flex-basis: 10", item(0, 1, "10px")},
        {"align-self: end", item(0, 1, "auto", 0, FlexAlignSelf::flexEnd)},
        {"order: +4", item(0, 1, "auto", 4)},
    };
    for (const auto& [decl, expected] : cases)
        EXPECT_EQ(parsed(".item-1 { " + decl + " }", 1).items.at(0), expected) << decl;
}

TEST(FlexboxParse, Messages) {
    // Messages quote the value in its original letter case. For "flex: -1" the negative number is
    // refused as a grow factor and tried as a basis, which is why the message names flex-basis.
    // Text holding just a comment gets the same message as empty text.
    const std::pair<std::string, std::string> cases[] = {
        {"", "Paste flexbox CSS, e.g. .container { display: flex; gap: 8px; }"},
        {"/* only */", "Paste flexbox CSS, e.g. .container { display: flex; gap: 8px; }"},
        {".c { display: grid }", "No flexbox properties found (display: flex, flex-direction, gap\u2026)."},
        {".c { gap: 8pt }", "gap: \u201C8pt\u201D \u2014 use px or rem."},
        {".c { row-gap: x }", "row-gap: \u201Cx\u201D \u2014 use px or rem."},
        {".c { flex-wrap: Wrap-Around }",
         "flex-wrap: \u201CWrap-Around\u201D isn't supported (nowrap, wrap, wrap-reverse)."},
        {".c { flex-flow: column dense }", "flex-flow: \u201Cdense\u201D isn't a direction or wrap value."},
        {"li:nth-child(0) { flex: 1 }", "Item 0 is out of range (1\u201312)."},
        {".item-13 { flex: 1 }", "Item 13 is out of range (1\u201312)."},
        {".item-1 { flex: a b }", "flex: \u201Ca b\u201D \u2014 the first value must be a number."},
        {".item-1 { flex: 1 a 10px }", "flex: \u201C1 a 10px\u201D \u2014 grow and shrink must be numbers."},
        {".item-1 { flex: 1 1 1 1 }", "flex: \u201C1 1 1 1\u201D has too many values."},
        {".item-1 { flex: -1 }", "flex-basis: \u201C-1\u201D \u2014 use auto, px, rem or %."},
        {".item-1 { flex-basis: -5px }", "flex-basis: \u201C-5px\u201D \u2014 use auto, px, rem or %."},
        {".item-1 { flex-grow: -1 }", "flex-grow: \u201C-1\u201D must be a non-negative number."},
        {".item-1 { order: 1.5 }", "order: \u201C1.5\u201D must be an integer."},
        {".item-1 { align-self: Middle }", "align-self: \u201CMiddle\u201D isn't supported."},
    };
    for (const auto& [css, message] : cases) EXPECT_EQ(parseError(css), message) << css;
    // One byte over the limit. The text is blank, so getting the size message shows that size is
    // checked before emptiness.
    EXPECT_EQ(parseError(std::string(200001, ' ')),
              "Input is 0.2 MB \u2014 paste a single rule or declaration (up to 200 KB).");
}

// Builds the content sizes handed to layout, one per item, with a shared height of 40 by default.
std::vector<Size> widths(std::initializer_list<double> ws, double height = 40) {
    std::vector<Size> out;
    for (double w : ws) out.push_back({w, height});
    return out;
}

std::vector<double> xs(const std::vector<Rect>& frames) {
    std::vector<double> out;
    for (const auto& f : frames) out.push_back(f.x);
    return out;
}

// ASSERT_EQ leaves just this helper, which is enough to keep the loop in range; the calling test
// carries on. The tolerance is there for expected values in thirds.
void expectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
}

TEST(FlexboxLayout, JustifyGrowAndShrink) {
    FlexLayout l;
    l.container.justify = FlexJustify::spaceBetween;
    // Items take 200 and three gaps 24, leaving 76 of 300. Each space gains 76/3, so positions
    // step by 50 + 8 + 76/3 = 250/3.
    expectNear(xs(FlexboxBuilder::layout(l, 300, 100, widths({50, 50, 50, 50}))), {0, 250.0 / 3, 500.0 / 3, 250});
    l.items[0].grow = 1;
    const auto frames = FlexboxBuilder::layout(l, 300, 100, widths({50, 50, 50, 50}));
    // The growing item takes all 76 left over and becomes 126 wide, so the next starts at 126 + 8
    // = 134 and justify has nothing to share.
    expectNear(xs(frames), {0, 134, 192, 250});
    EXPECT_EQ(frames[0].width, 126);

    // Bases are 120, 200 (half of 400) and 160, together 480 and so 80 too much. Shrinking is
    // weighted by shrink times basis: the first loses 80 × 120/480 = 20 and ends at 100. The
    // content widths of 10 play no part.
    FlexLayout shrink{FlexContainer{}, {item(0, 1, "120px"), item(0, 1, "50%"), item(0, 1, "10rem")}};
    shrink.container.rowGap = shrink.container.columnGap = 0;
    const auto shrunk = FlexboxBuilder::layout(shrink, 400, 100, widths({10, 10, 10}));
    expectNear({shrunk[0].width, shrunk[1].width, shrunk[2].width}, {100, 500.0 / 3, 400.0 / 3});
}

TEST(FlexboxLayout, JustifyAndAlignContentTables) {
    // Two items of 50 in 300 leave 200. space-around gives each item 100, half on either side, so
    // they start at 50 and 200; space-evenly makes three spaces of 200/3.
    const std::pair<FlexJustify, std::vector<double>> justify[] = {
        {FlexJustify::flexStart, {0, 50}},        {FlexJustify::flexEnd, {200, 250}},
        {FlexJustify::center, {100, 150}},        {FlexJustify::spaceBetween, {0, 250}},
        {FlexJustify::spaceAround, {50, 200}},    {FlexJustify::spaceEvenly, {200.0 / 3, 550.0 / 3}},
    };
    for (const auto& [value, expected] : justify) {
        FlexLayout l{FlexContainer{}, std::vector<FlexItem>(2)};
        // Without this the default gap would use up 8 of the free space and shift the expected
        // positions.
        l.container.columnGap = 0;
        l.container.justify = value;
        expectNear(xs(FlexboxBuilder::layout(l, 300, 100, widths({50, 50}))), expected);
    }
    // Two lines of 40 in a 200-high box leave 120 to share out.
    const std::pair<FlexAlignContent, std::vector<double>> content[] = {
        {FlexAlignContent::flexStart, {0, 40}},   {FlexAlignContent::flexEnd, {120, 160}},
        {FlexAlignContent::center, {60, 100}},    {FlexAlignContent::spaceBetween, {0, 160}},
        {FlexAlignContent::spaceAround, {30, 130}}, {FlexAlignContent::spaceEvenly, {40, 120}},
        {FlexAlignContent::stretch, {0, 100}},    {FlexAlignContent::normal, {0, 100}},
    };
    for (const auto& [value, expected] : content) {
        FlexLayout l{FlexContainer{}, std::vector<FlexItem>(2)};
        l.container.rowGap = 0;
        l.container.wrap = FlexWrap::wrap;
        l.container.alignContent = value;
        // Pins items to the top of their line, so an item's y is the line's y.
        l.container.alignItems = FlexAlignItems::flexStart;
        // The box is as wide as a single item, which forces the second onto its own line.
        const auto frames = FlexboxBuilder::layout(l, 50, 200, widths({50, 50}));
        expectNear({frames[0].y, frames[1].y}, expected);
    }
}

TEST(FlexboxLayout, WrappingOrderAndReversal) {
    FlexLayout l{FlexContainer{}, std::vector<FlexItem>(3)};
    l.container.wrap = FlexWrap::wrap;
    // 3 × 92 + 2 × 8 = 292 fills the line exactly.
    auto frames = FlexboxBuilder::layout(l, 292, 200, widths({92, 92, 92}));
    EXPECT_EQ(frames[2].y, 0);
    // One pixel less and the third item wraps, so a line breaks when its content is wider than the
    // box, not when it equals it.
    frames = FlexboxBuilder::layout(l, 291, 200, widths({92, 92, 92}));
    EXPECT_GT(frames[2].y, 0);
    EXPECT_EQ(frames[2].x, 0);

    // Items with equal order keep their source order, so the visual sequence is second, third,
    // first. Frames come back in source order, hence x values of 50, 0 and 20.
    FlexLayout ordered{FlexContainer{}, {item(0, 1, "auto", 2), item(0, 1, "auto", 1), item(0, 1, "auto", 1)}};
    ordered.container.columnGap = 0;
    expectNear(xs(FlexboxBuilder::layout(ordered, 300, 50, widths({10, 20, 30}))), {50, 0, 20});

    FlexLayout reversed{FlexContainer{}, std::vector<FlexItem>(2)};
    // flex-start now packs against the right edge: the first item spans 90 to 100 and the 70 px of
    // free space lie on the left.
    reversed.container.direction = FlexDirection::rowReverse;
    reversed.container.columnGap = 0;
    frames = FlexboxBuilder::layout(reversed, 100, 50, widths({10, 20}));
    EXPECT_EQ(frames[0].x + frames[0].width, 100);  // first in order at the far end
    EXPECT_EQ(frames[1].x, 70);                     // last in order starts at the free space

    FlexLayout two{FlexContainer{}, std::vector<FlexItem>(2)};
    two.container.wrap = FlexWrap::wrapReverse;
    two.container.alignContent = FlexAlignContent::flexStart;
    frames = FlexboxBuilder::layout(two, 60, 200, widths({50, 50}));
    EXPECT_EQ(frames[1].y, 0);   // the second line is placed first
    EXPECT_EQ(frames[0].y, 48);  // 40 high line + 8 gap

    FlexLayout reverseWrap{FlexContainer{}, std::vector<FlexItem>(3)};
    reverseWrap.container.direction = FlexDirection::rowReverse;
    reverseWrap.container.wrap = FlexWrap::wrap;
    reverseWrap.container.alignContent = FlexAlignContent::flexStart;
    frames = FlexboxBuilder::layout(reverseWrap, 108, 200, widths({50, 50, 50}));
    EXPECT_EQ(frames[2].y, 0);
    EXPECT_EQ(frames[1].y, 0);
    EXPECT_EQ(frames[0].y, 48);
}

TEST(FlexboxLayout, CrossAlignment) {
    FlexLayout l{FlexContainer{}, std::vector<FlexItem>(1)};
    auto frames = FlexboxBuilder::layout(l, 300, 200, widths({50}));
    // A container that doesn't wrap has one line as high as the box, so the stretched item grows
    // from 40 to 200.
    EXPECT_EQ(frames[0], (Rect{0, 0, 50, 200}));
    l.container.alignItems = FlexAlignItems::center;
    // Centred in the box: (200 - 40) / 2 = 80.
    EXPECT_EQ(FlexboxBuilder::layout(l, 300, 200, widths({50}))[0].y, 80);
    // The item's own alignment overrides the container's center, and a lone baseline item sits at
    // the top.
    l.items[0].alignSelf = FlexAlignSelf::baseline;
    EXPECT_EQ(FlexboxBuilder::layout(l, 300, 200, widths({50}))[0].y, 0);
    // Hands alignment back to the container, without which the stretch set next would not reach
    // the item.
    l.items[0].alignSelf = FlexAlignSelf::autoAlign;
    l.container.alignItems = FlexAlignItems::stretch;
    l.container.wrap = FlexWrap::wrap;
    // A wrapping container with normal align-content stretches its one line to 200, and the item
    // follows.
    EXPECT_EQ(FlexboxBuilder::layout(l, 300, 200, widths({50}))[0].height, 200);
    l.container.alignContent = FlexAlignContent::flexStart;
    // flex-start leaves the line at its content height of 40, so stretching within it changes
    // nothing.
    EXPECT_EQ(FlexboxBuilder::layout(l, 300, 200, widths({50}))[0].height, 40);

    FlexLayout column{FlexContainer{}, std::vector<FlexItem>(2)};
    column.container.direction = FlexDirection::column;
    column.container.alignItems = FlexAlignItems::flexEnd;
    frames = FlexboxBuilder::layout(column, 100, 300, widths({30, 30}, 20));
    // In a column the main axis is y: the second item starts at 20 + 8 = 28. flex-end moves it
    // across to x = 100 - 30 = 70.
    EXPECT_EQ(frames[1], (Rect{70, 28, 30, 20}));
}

TEST(FlexboxLayout, BasisFallbacksAndCounts) {
    // An unreadable basis falls back to the content width, as auto does in any letter case, while
    // a negative length becomes 0 instead of falling back. Grow and shrink are 0 so that the
    // widths show the basis alone.
    FlexLayout l{FlexContainer{}, {item(0, 0, "abc"), item(0, 0, "AUTO"), item(0, 0, "-20px")}};
    const auto frames = FlexboxBuilder::layout(l, 1000, 50, widths({30, 40, 50}));
    EXPECT_EQ(frames[0].width, 30);
    EXPECT_EQ(frames[1].width, 40);
    EXPECT_EQ(frames[2].width, 0);
    // Three items but one size give one frame, so callers must not index the result by the number
    // of items.
    EXPECT_EQ(FlexboxBuilder::layout(l, 100, 100, widths({10})).size(), 1u);
    EXPECT_TRUE(FlexboxBuilder::layout(l, 100, 100, {}).empty());
}

}  // namespace
}  // namespace tinkerdesk
