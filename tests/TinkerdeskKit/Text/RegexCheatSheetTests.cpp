/*
 * Checks the cheat sheet first as data and then through the edit that an entry's insertion works
 * out for a text and its selection. The catalogue test fixes titles, order and counts, so adding
 * an entry means updating both its section's count and the total. Pattern entries are also
 * compiled with RegexTool, which ties the sheet to the syntax the runner accepts.
 */
#include "TinkerdeskKit/Text/RegexCheatSheet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TinkerdeskKit/Text/RegexTool.h"

namespace tinkerdesk::RegexCheatSheet {
namespace {

// Gives the first match in section order, which matters for a display text found in two sections.
// A miss is recorded without stopping the test, and the static empty entry keeps the returned
// reference valid.
const Entry& entry(std::string_view display) {
    for (const Section& section : sections()) {
        for (const Entry& e : section.entries) {
            if (e.display == display) return e;
        }
    }
    ADD_FAILURE() << "no entry " << display;
    static const Entry none{};
    return none;
}

TEST(RegexCheatSheet, SectionsAndEntries) {
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"Character classes", 11}, {"Anchors", 6}, {"Quantifiers", 9},  {"Groups", 7},
        {"Lookaround", 4},         {"Escapes", 5}, {"Inline flags", 4}, {"Replacement template", 6},
    };
    ASSERT_EQ(sections().size(), expected.size());
    std::size_t total = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Section& section = sections()[i];
        EXPECT_EQ(section.title, expected[i].first);
        EXPECT_EQ(section.entries.size(), expected[i].second) << section.title;
        total += section.entries.size();
        // Starts afresh for each section, because ids need to be unique only within one.
        std::set<std::string> ids;
        for (const Entry& e : section.entries) {
            EXPECT_TRUE(ids.insert(e.id()).second) << e.id();
            const Target target = section.title == "Replacement template" ? Target::replacementTemplate : Target::pattern;
            EXPECT_EQ(e.target, target) << e.display;
            // The placeholder is selected after insertion, so it has to occur in the text that
            // goes before the selection.
            if (e.placeholder) {
                EXPECT_NE(e.before.find(*e.placeholder), std::string::npos) << e.display;
            }
        }
    }
    EXPECT_EQ(total, 52u);
    // Equal addresses show that both calls return the same object, so references handed out by
    // entry stay usable.
    EXPECT_EQ(&sections(), &sections());
    EXPECT_EQ(entry("\\w").summary, "Word character [A-Za-z0-9_]");
    EXPECT_EQ(entry("(?<name>\u2026)").id(), "(?<name>\u2026)Named group");
    EXPECT_EQ(entry("a|b").before, "|");
    EXPECT_EQ(entry("a|b").after, "");
    EXPECT_EQ(entry("\\Q\u2026\\E").after, "\\E");
    EXPECT_EQ(entry("\\$").summary, "Literal $");
    // The "\n" entries of two sections share their id.
    EXPECT_EQ(sections()[5].entries[2].id(), sections()[7].entries[3].id());
}

TEST(RegexCheatSheet, PatternEntriesCompile) {
    // Every pattern token that needs nothing before it is valid syntax for the
    // runner (back-references need their groups, quantifiers an operand).
    for (const Section& section : sections()) {
        if (section.title == "Replacement template" || section.title == "Quantifiers") continue;
        for (const Entry& e : section.entries) {
            if (e.display == "\\1" || e.display == "\\k<name>") continue;
            // Selecting the single x makes wrapping entries enclose it, so groups compile with
            // content inside.
            const std::string inserted = e.insertion("x", {0, 1}).replacement;
            EXPECT_TRUE(RegexTool::compile(inserted, {}).has_value()) << inserted;
        }
    }
}

struct InsertionCase {
    std::string display;
    std::string text;
    TextRange selection;
    Insertion expected;
};

// Ranges are start and length; an expected result lists the range to replace, the new text and the
// selection afterwards. Wrapping at 1 gives "(abc)", five units long, so the caret lands at 6.
// With nothing selected it goes between the parentheses, and a placeholder is selected instead,
// like name at {3, 4}.
TEST(RegexCheatSheet, Insertion) {
    const std::vector<InsertionCase> cases = {
        {"(\u2026)", "xabcx", {1, 3}, {{1, 3}, "(abc)", {6, 0}}},
        {"(\u2026)", "", {0, 0}, {{0, 0}, "()", {1, 0}}},
        {"(?<name>\u2026)", "abc", {0, 3}, {{0, 3}, "(?<name>abc)", {3, 4}}},
        {"{n,m}", "abcdef", {5, 0}, {{5, 0}, "{n,m}", {6, 3}}},
        {"\\d", "", {0, 0}, {{0, 0}, "\\d", {2, 0}}},
        {"\\d", "abc", {0, 3}, {{0, 3}, "\\dabc", {5, 0}}},
        {"\\Q\u2026\\E", "a.b", {0, 3}, {{0, 3}, "\\Qa.b\\E", {7, 0}}},
        {"\\Q\u2026\\E", "", {0, 0}, {{0, 0}, "\\Q\\E", {2, 0}}},
        {"${name}", "x", {1, 0}, {{1, 0}, "${name}", {3, 4}}},
        // Out-of-range selections are clamped first.
        {"(\u2026)", "abc", {2, 10}, {{2, 1}, "(c)", {5, 0}}},
        {"(\u2026)", "abc", {-4, -2}, {{0, 0}, "()", {1, 0}}},
        {"(\u2026)", "abc", {9, 1}, {{3, 0}, "()", {4, 0}}},
        // Positions count UTF-16 units.
        {"(\u2026)", "\xF0\x9F\x98\x80" "b", {0, 2}, {{0, 2}, "(\xF0\x9F\x98\x80)", {4, 0}}},
    };
    for (const InsertionCase& c : cases) {
        EXPECT_EQ(entry(c.display).insertion(c.text, c.selection), c.expected) << c.display << " in " << c.text;
    }
}

}  // namespace
}  // namespace tinkerdesk::RegexCheatSheet
