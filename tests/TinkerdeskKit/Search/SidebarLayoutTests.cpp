#include "TinkerdeskKit/Search/SidebarLayout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using namespace std::chrono_literals;
using Tools = std::vector<Tool>;

// 2001-01-01 00:00:00 UTC, the origin of stored dates.
const SidebarClock::time_point reference{std::chrono::seconds{978307200}};
const SidebarClock::time_point now = reference + std::chrono::seconds{800'000'000};

Tools catalogueTools(ToolCategory category) {
    const auto span = tools(category);
    return {span.begin(), span.end()};
}

// A layout whose `category` shows exactly its first four tools, and those four.
std::pair<SidebarLayout, Tools> fourRows(ToolCategory category) {
    const Tools all = catalogueTools(category);
    SidebarLayout layout;
    for (std::size_t i = 4; i < all.size(); ++i) layout.setHidden(all[i], true);
    return {layout, Tools(all.begin(), all.begin() + 4)};
}

TEST(SidebarLayoutTests, DefaultShowsTheCatalogue) {
    const SidebarLayout layout = SidebarLayout::defaultLayout();
    EXPECT_TRUE(layout.showFrequentlyUsed);
    Tools expected;
    for (const ToolCategory category : allToolCategories()) {
        EXPECT_EQ(layout.tools(category), catalogueTools(category)) << rawValue(category);
        const Tools part = catalogueTools(category);
        expected.insert(expected.end(), part.begin(), part.end());
    }
    EXPECT_EQ(layout.visibleTools(), expected);
    EXPECT_EQ(expected.size(), toolCount);
}

TEST(SidebarLayoutTests, PinningAndHiding) {
    SidebarLayout layout;
    layout.togglePin(Tool::yaml);
    layout.togglePin(Tool::json);
    EXPECT_EQ(layout.pinned, (Tools{Tool::yaml, Tool::json}));
    EXPECT_TRUE(layout.isPinned(Tool::json));
    layout.togglePin(Tool::yaml);
    EXPECT_EQ(layout.pinned, (Tools{Tool::json}));

    layout.setHidden(Tool::json, true);
    EXPECT_TRUE(layout.pinned.empty());
    EXPECT_TRUE(layout.hidden.contains(Tool::json));
    const ToolCategory category = tinkerdesk::category(Tool::json);
    const Tools shown = layout.tools(category);
    EXPECT_EQ(std::find(shown.begin(), shown.end(), Tool::json), shown.end());

    layout.setHidden(Tool::json, false);
    EXPECT_FALSE(layout.isPinned(Tool::json));
    EXPECT_EQ(layout.tools(category), catalogueTools(category));

    // Hidden tools may still be pinned by a toggle.
    layout.setHidden(Tool::hash, true);
    layout.togglePin(Tool::hash);
    EXPECT_TRUE(layout.isPinned(Tool::hash));
}

TEST(SidebarLayoutTests, MovingRowsInsideACategory) {
    const ToolCategory category = ToolCategory::format;
    struct Case {
        SidebarLayout::IndexSet rows;
        int destination;
        std::vector<int> expected;  // old rows in their new places
    };
    const Case cases[] = {
        {{0}, 2, {1, 0, 2, 3}},
        {{0, 2}, 4, {1, 3, 0, 2}},
        {{3}, 0, {3, 0, 1, 2}},
        {{1}, 99, {0, 2, 3, 1}},
        {{1}, -5, {1, 0, 2, 3}},
        {{2, 9}, 1, {0, 2, 1, 3}},
        {{}, 1, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        auto [layout, rows] = fourRows(category);
        layout.move(category, c.rows, c.destination);
        Tools expected;
        for (const int row : c.expected) expected.push_back(rows[static_cast<std::size_t>(row)]);
        EXPECT_EQ(layout.tools(category), expected) << "destination " << c.destination;
        // The arrangement is written even when nothing moved.
        EXPECT_EQ(layout.order, expected);
    }
}

TEST(SidebarLayoutTests, MovingKeepsOtherCategoriesAndHiddenPlaces) {
    SidebarLayout layout;
    const Tools format = catalogueTools(ToolCategory::format);
    const Tools text = catalogueTools(ToolCategory::text);
    ASSERT_GE(format.size(), 3u);
    ASSERT_GE(text.size(), 2u);

    layout.move(ToolCategory::text, {0}, 2);
    const Tools textOrder = layout.tools(ToolCategory::text);
    layout.move(ToolCategory::format, {0}, 2);
    EXPECT_EQ(layout.tools(ToolCategory::text), textOrder);
    // Other categories' saved order comes first, then the moved category's.
    EXPECT_EQ(Tools(layout.order.begin(), layout.order.begin() + static_cast<std::ptrdiff_t>(text.size())),
              textOrder);

    // Hidden and shown again without a rearrangement: back in its place.
    const Tools arranged = layout.tools(ToolCategory::format);
    layout.setHidden(arranged[0], true);
    layout.setHidden(arranged[0], false);
    EXPECT_EQ(layout.tools(ToolCategory::format), arranged);

    // Hidden while another row moves: it comes back after the ordered tools
    // (here every other tool of the category is ordered).
    const Tool dropped = arranged[0];
    layout.setHidden(dropped, true);
    layout.move(ToolCategory::format, {0}, 2);
    Tools expected = layout.tools(ToolCategory::format);
    expected.push_back(dropped);
    layout.setHidden(dropped, false);
    EXPECT_EQ(layout.tools(ToolCategory::format), expected);
}

TEST(SidebarLayoutTests, MovingPinnedRows) {
    SidebarLayout layout;
    for (const Tool tool : {Tool::json, Tool::yaml, Tool::hash, Tool::url}) layout.togglePin(tool);
    const Tools order = layout.order;
    layout.movePinned({0, 2}, 4);
    EXPECT_EQ(layout.pinned, (Tools{Tool::yaml, Tool::url, Tool::json, Tool::hash}));
    layout.movePinned({3}, 0);
    EXPECT_EQ(layout.pinned, (Tools{Tool::hash, Tool::yaml, Tool::url, Tool::json}));
    EXPECT_EQ(layout.order, order);
}

TEST(SidebarLayoutTests, FrequentlyUsed) {
    SidebarLayout layout;
    const auto use = [&](Tool tool, int times, SidebarClock::time_point when) {
        for (int i = 0; i < times; ++i) layout.recordUse(tool, when);
    };
    use(Tool::yaml, 2, now);                  // below the minimum, however recent
    use(Tool::xml, 4, now - 14 * 24h);        // weight 1.0
    use(Tool::sql, 3, now);                   // weight 3.0
    use(Tool::url, 8, now - 7 * 24h);         // weight 4.0
    use(Tool::hash, 4, now);                  // weight 4.0, ties with url; "hash" sorts first
    use(Tool::regex, 3, now + 48h);           // a future use counts as now: 3.0, after "sql"
    use(Tool::json, 50, now);                 // pinned
    use(Tool::jwt, 50, now);                  // hidden
    layout.togglePin(Tool::json);
    layout.setHidden(Tool::jwt, true);

    EXPECT_EQ(layout.usage.at(Tool::xml).count, 4);
    EXPECT_EQ(layout.frequentlyUsed(10, 3, now), (Tools{Tool::hash, Tool::url, Tool::regex, Tool::sql, Tool::xml}));
    EXPECT_EQ(layout.frequentlyUsed(2, 3, now), (Tools{Tool::hash, Tool::url}));
    EXPECT_TRUE(layout.frequentlyUsed(0, 3, now).empty());
    EXPECT_TRUE(layout.frequentlyUsed(-1, 3, now).empty());

    // The last use is the latest recorded, even when it lies before the stored one.
    layout.recordUse(Tool::sql, reference);
    EXPECT_EQ(layout.usage.at(Tool::sql), (ToolUsage{4, reference}));

    // Reset keeps the statistics: formerly pinned and hidden tools now rank.
    layout.reset();
    EXPECT_TRUE(layout.pinned.empty() && layout.hidden.empty() && layout.order.empty());
    const Tools afterReset = layout.frequentlyUsed(2, 3, now);
    EXPECT_EQ(afterReset, (Tools{Tool::json, Tool::jwt}));
}

// Stored values come from a settings file anyone may edit, so the ends of
// their ranges must neither overflow the clock nor the count.
TEST(SidebarLayoutTests, StoredValuesAtTheEndsOfTheirRanges) {
    // Years past the clock's last instant (2262) cannot be held: the usage map
    // is unreadable, like any other unreadable entry makes it.
    for (const char* seconds : {"8.5e9", "-9.5e9", "1e300"}) {
        const std::string text = std::string(R"({"usage":{"json":{"count":3,"lastUsed":)") + seconds + "}}}";
        const auto read = decodeSidebarLayout(text);
        ASSERT_TRUE(read.has_value()) << seconds;
        EXPECT_TRUE(read->usage.empty()) << seconds;
    }

    // A use in 1731 is held and weighs next to nothing now: further from now
    // than the clock's ticks can count, it still ranks below a use a week ago.
    const auto read = decodeSidebarLayout(
        R"({"usage":{"json":{"count":3,"lastUsed":-8.5e9},"xml":{"count":3,"lastUsed":799395200}}})");
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->usage.size(), 2u);
    EXPECT_EQ(read->frequentlyUsed(4, 3, now), (Tools{Tool::xml, Tool::json}));

    // A count at the maximum stays there when one more use is recorded.
    auto full = decodeSidebarLayout(R"({"usage":{"json":{"count":9223372036854775807,"lastUsed":0}}})");
    ASSERT_TRUE(full.has_value());
    full->recordUse(Tool::json, now);
    EXPECT_EQ(full->usage.at(Tool::json), (ToolUsage{std::numeric_limits<std::int64_t>::max(), now}));
}

TEST(SidebarLayoutTests, JSONForm) {
    SidebarLayout layout;
    layout.hidden = {Tool::yaml, Tool::base64, Tool::json};
    layout.pinned = {Tool::url, Tool::hash};
    layout.order = {Tool::sql};
    layout.usage[Tool::xml] = ToolUsage{3, reference + 12500ms};
    layout.usage[Tool::csv] = ToolUsage{1, reference - 1s};
    layout.showFrequentlyUsed = false;
    const std::string expected =
        R"({"pinned":["url","hash"],"hidden":["base64","json","yaml"],"order":["sql"],)"
        R"("usage":{"csv":{"count":1,"lastUsed":-1.0},"xml":{"count":3,"lastUsed":12.5}},"showFrequentlyUsed":false})";
    EXPECT_EQ(encodeJSON(layout), expected);
    const auto decoded = decodeSidebarLayout(expected);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, layout);

    // Stored instants with fractions survive a load and a save unchanged.
    for (const char* seconds : {"757382400.1234567", "1e-05", "-331234567.5", "0.000000001", "4102444800.0"}) {
        const std::string text = std::string(R"({"pinned":[],"hidden":[],"order":[],"usage":{"xml":{"count":1,"lastUsed":)") +
                                 seconds + R"(}},"showFrequentlyUsed":true})";
        const auto read = decodeSidebarLayout(text);
        ASSERT_TRUE(read.has_value()) << seconds;
        const std::string written = encodeJSON(*read);
        const auto again = decodeSidebarLayout(written);
        ASSERT_TRUE(again.has_value()) << seconds;
        EXPECT_EQ(*again, *read) << seconds;
        EXPECT_EQ(encodeJSON(*again), written) << seconds;
    }

    EXPECT_EQ(encodeJSON(SidebarLayout()),
              R"({"pinned":[],"hidden":[],"order":[],"usage":{},"showFrequentlyUsed":true})");
}

TEST(SidebarLayoutTests, ReadingIsTolerantMemberByMember) {
    struct Case {
        const char* json;
        SidebarLayout expected;
    };
    SidebarLayout pinnedJSON;
    pinnedJSON.pinned = {Tool::json};
    SidebarLayout orderAndHidden;
    orderAndHidden.order = {Tool::yaml, Tool::json};
    orderAndHidden.hidden = {Tool::hash};
    orderAndHidden.showFrequentlyUsed = false;
    SidebarLayout usage;
    usage.usage[Tool::json] = ToolUsage{2, reference + 10s};
    const Case cases[] = {
        {"{}", SidebarLayout::defaultLayout()},
        {R"({"pinned":["json","nope"]})", pinnedJSON},
        // One element of another kind spoils the list.
        {R"({"pinned":["json",3]})", SidebarLayout()},
        {R"({"pinned":"json","showFrequentlyUsed":"no"})", SidebarLayout()},
        {R"({"order":["yaml","json"],"hidden":["hash","hash"],"showFrequentlyUsed":false,)"
         R"("usage":{"json":{"count":1}}})",
         orderAndHidden},
        {R"({"usage":{"json":{"count":2,"lastUsed":10},"nope":{"count":1,"lastUsed":0}}})", usage},
        {R"({"usage":{"json":{"count":2.0,"lastUsed":1e1}}})", usage},
        {R"({"usage":{"json":{"count":2,"lastUsed":10},"nope":{"count":1}}})", SidebarLayout()},
        {R"({"usage":{"json":{"count":2.5,"lastUsed":10}}})", SidebarLayout()},
        {R"({"usage":[]})", SidebarLayout()},
        {R"({"unknown":1})", SidebarLayout()},
    };
    for (const Case& c : cases) {
        const auto decoded = decodeSidebarLayout(c.json);
        ASSERT_TRUE(decoded.has_value()) << c.json;
        EXPECT_EQ(*decoded, c.expected) << c.json;
    }
    for (const char* refused : {"[]", "null", "\"layout\"", "{", ""})
        EXPECT_FALSE(decodeSidebarLayout(refused).has_value()) << refused;
}

}  // namespace
}  // namespace tinkerdesk
