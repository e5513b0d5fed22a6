/*
 * Checks how a tool bar breaks its controls into lines, sizes itself and places them, first as
 * plain geometry on a Cache and then on a real row of widgets. A cache comes from item sizes plus
 * the optional index of a zero-size marker that separates the leading group from the trailing one.
 * The frames helper first asks for a size at a given width, then places into exactly that
 * rectangle, so sizing and placing are tested as a pair. The last test drives the same rules
 * through ToolBarRow, in whole pixels.
 */
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

namespace tinkerdesk {
namespace {

using namespace ToolBarFlow;

// Expected numbers below are worked out from these gaps: 8 between neighbours on a line, 4 between
// lines.
constexpr double spacing = 8;
constexpr double rowSpacing = 4;

Growth rigid(int) { return {}; }

std::map<int, QRectF> frames(Cache& cache, double width, const std::function<Growth(int)>& growth = rigid) {
    const QSizeF size = sizeThatFits(cache, width, spacing, rowSpacing);
    std::map<int, QRectF> result;
    // Keyed by the item's index in the cache, so a test looks a control up by its original
    // position whatever order place returns.
    for (const auto& p : place(cache, QRectF(QPointF(0, 0), size), spacing, rowSpacing, growth)) result[p.index] = p.frame;
    return result;
}

// Leading 100 × 22 and 80 × 22, the marker, trailing 60 × 22.
Cache workedExample() { return makeCache({{100, 22}, {80, 22}, {0, 0}, {60, 22}}, 2); }

TEST(ToolBarFlow, WorkedExampleOnOneLine) {
    Cache cache = workedExample();
    // 100 + 8 + 80 for the leading group, then 8 + 60: the marker adds neither width nor a second
    // gap.
    EXPECT_EQ(totalWidth(cache, spacing), 256);
    EXPECT_EQ(sizeThatFits(cache, 300.0, spacing, rowSpacing), QSizeF(300, 22));
    auto f = frames(cache, 300);
    EXPECT_EQ(f[0], QRectF(0, 0, 100, 22));
    EXPECT_EQ(f[1], QRectF(108, 0, 80, 22));
    // The trailing group ends at the right edge: 300 - 60 = 240.
    EXPECT_EQ(f[3], QRectF(240, 0, 60, 22));
    EXPECT_EQ(f[2].size(), QSizeF(0, 0));
}

TEST(ToolBarFlow, WorkedExampleWrapped) {
    Cache cache = workedExample();
    // The leading pair needs 100 + 8 + 80 = 188, more than 150, so it splits, and the trailing
    // item gets a line of its own.
    const auto lines = breakLines(cache, 150, spacing);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].items, std::vector<int>{0});
    EXPECT_EQ(lines[1].items, std::vector<int>{1});
    EXPECT_EQ(lines[2].items, std::vector<int>{3});
    EXPECT_FALSE(lines[2].leading);
    // Three lines of 22 and two row gaps of 4 make 74; line tops are therefore 0, 26 and 52.
    EXPECT_EQ(sizeThatFits(cache, 150.0, spacing, rowSpacing), QSizeF(150, 74));
    auto f = frames(cache, 150);
    EXPECT_EQ(f[0].topLeft(), QPointF(0, 0));
    EXPECT_EQ(f[1].topLeft(), QPointF(0, 26));
    EXPECT_EQ(f[3].topLeft(), QPointF(90, 52));
}

TEST(ToolBarFlow, LineBreaking) {
    struct Case {
        const char* name;
        std::vector<QSizeF> sizes;
        std::optional<int> marker;
        double width;
        std::vector<std::vector<int>> lines;
    };
    // The 100 and 60 wide items need 168 with their gap. Between the groups 167.5 is accepted and
    // 167.4 is not, while two 50 wide items inside one group fit at exactly 108.
    const Case cases[] = {
        {"half a point over still fits on one line", {{100, 22}, {0, 0}, {60, 22}}, 1, 167.5, {{0, 2}}},
        {"more than half a point over wraps", {{100, 22}, {0, 0}, {60, 22}}, 1, 167.4, {{0}, {2}}},
        {"within a group the fit is exact", {{50, 20}, {50, 20}, {50, 20}}, std::nullopt, 108, {{0, 1}, {2}}},
        {"a control wider than the row is alone", {{20, 20}, {300, 20}, {20, 20}}, std::nullopt, 100, {{0}, {1}, {2}}},
        {"hidden controls add no gap", {{100, 22}, {0, 0}, {0, 0}, {60, 22}}, 2, 168, {{0, 3}}},
        {"no trailing group adds no gap", {{100, 22}, {60, 22}, {0, 0}}, 2, 168, {{0, 1}}},
        {"groups never share a line", {{60, 20}, {60, 20}, {0, 0}, {20, 20}}, 2, 140, {{0, 1}, {3}}},
    };
    for (const Case& c : cases) {
        Cache cache = makeCache(c.sizes, c.marker);
        std::vector<std::vector<int>> lines;
        for (const Line& line : breakLines(cache, c.width, spacing)) lines.push_back(line.items);
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(ToolBarFlow, WideRowsGiveSpareWidthToFlexibleControls) {
    // Two controls with a positive priority share 100 spare points.
    Cache cache = makeCache({{50, 20}, {50, 20}, {0, 0}, {42, 20}}, 2);
    // The natural width is 50 + 8 + 50 + 8 + 42 = 158, so 258 leaves 100 spare, split into 50 for
    // each prioritised item.
    auto prioritised = [](int i) { return Growth{i < 2 ? 1 : 0, 0}; };
    auto f = frames(cache, 258, prioritised);
    EXPECT_EQ(f[0], QRectF(0, 0, 100, 20));
    EXPECT_EQ(f[1], QRectF(108, 0, 100, 20));
    EXPECT_EQ(f[3], QRectF(216, 0, 42, 20));

    // Without priorities, a control that can grow takes it all.
    Cache growing = makeCache({{50, 20}, {0, 0}, {50, 20}}, 1);
    // Item 0 may not grow past the 50 it already has, so item 2 takes the whole spare 208 - 108 =
    // 100 and becomes 150 wide.
    auto field = [](int i) { return Growth{0, i == 2 ? 1e9 : 50}; };
    auto g = frames(growing, 208, field);
    EXPECT_EQ(g[2], QRectF(58, 0, 150, 20));
    ASSERT_TRUE(growing.flexible.has_value());
    EXPECT_EQ(*growing.flexible, std::vector<int>{2});

    // Half a point of spare width is not handed out.
    Cache tight = makeCache({{50, 20}, {0, 0}, {50, 20}}, 1);
    auto t = frames(tight, 108.5, field);
    EXPECT_EQ(t[2].width(), 50);
}

TEST(ToolBarFlow, UnspecifiedWidthAsksForEverythingOnOneLine) {
    Cache cache = makeCache({{100, 22}, {80, 30}, {0, 0}, {60, 22}}, 2);
    EXPECT_EQ(sizeThatFits(cache, std::nullopt, spacing, rowSpacing), QSizeF(256, 30));
    // With no items there are no gaps either, so the width is 0 and not a negative gap.
    EXPECT_EQ(sizeThatFits(makeCache({}, std::nullopt), std::nullopt, spacing, rowSpacing), QSizeF(0, 0));
}

TEST(ToolBarFlow, ControlWiderThanTheRowIsNarrowedToIt) {
    Cache cache = makeCache({{300, 20}}, std::nullopt);
    auto f = frames(cache, 120);
    EXPECT_EQ(f[0], QRectF(0, 0, 120, 20));
}

TEST(ToolBarRow, PlacesWidgetsAndKeepsItsMinimumHeight) {
    ToolBarRow row;
    auto* leading = new QPushButton(QStringLiteral("Format"));
    auto* field = new QLineEdit;
    auto* trailing = new QPushButton(QStringLiteral("Copy"));
    row.addLeading(leading);
    row.addLeading(field);
    row.addTrailing(trailing);
    // The height has to be asked for at the same width the row gets, since wrapping makes it
    // depend on the width.
    row.resize(900, row.flowLayout()->heightForWidth(900));
    row.show();
    row.flowLayout()->activate();
    EXPECT_GE(row.height(), ToolBarRow::minimumHeight);
    EXPECT_EQ(leading->x(), 0);
    // QRect::right() is the last pixel inside, x + width - 1, hence 899 in a row 900 wide.
    EXPECT_EQ(trailing->geometry().right(), 899);
    // The field is the control that can grow, so the gaps stay 8 wide.
    EXPECT_EQ(field->x(), leading->width() + 8);
    EXPECT_EQ(field->geometry().right() + 1 + 8, trailing->x());
    // A single line is centred in the minimum height.
    EXPECT_EQ(leading->geometry().center().y(), (ToolBarRow::minimumHeight - 1) / 2);

    // Narrow: the leading group wraps first, the trailing one goes below, right-aligned.
    const int narrow = leading->sizeHint().width() + 4;
    row.resize(narrow, row.flowLayout()->heightForWidth(narrow));
    row.flowLayout()->activate();
    EXPECT_GT(trailing->y(), field->y());
    EXPECT_GT(field->y(), leading->y());
    EXPECT_EQ(trailing->geometry().right(), narrow - 1);
}

}  // namespace
}  // namespace tinkerdesk
