/*
 * Checks a tool that picks, orders and renames table columns through a list of specs. A spec holds
 * a column index, the header name, the output name and whether the column is ticked. Default specs
 * mirror the table, reconcile carries the user's choices over to a table that was parsed again,
 * and apply builds the output from the ticked specs. reconcile goes by header name rather than
 * trusting the index, which is what most of its cases probe.
 */
#include <gtest/gtest.h>

#include "TinkerdeskKit/CSVPack/CSVColumnsTool.h"

namespace tinkerdesk {
namespace {

using Names = std::vector<std::string>;
using Rows = std::vector<CSVPackTable::Row>;
using Specs = std::vector<CSVColumnsSpec>;

TEST(CSVColumnsTool, DefaultSpecs) {
    EXPECT_TRUE(CSVColumnsTool::defaultSpecs(CSVPackTable::empty()).empty());
    const CSVPackTable table(Names{"a", "b"}, Rows{});
    EXPECT_EQ(CSVColumnsTool::defaultSpecs(table), (Specs{{0, "a", "a", true}, {1, "b", "b", true}}));
    // With no earlier choices, reconciling is the same as starting from the defaults.
    EXPECT_EQ(CSVColumnsTool::reconcile({}, table), CSVColumnsTool::defaultSpecs(table));
    EXPECT_EQ(CSVColumnsSpec(3, "x").name, "x");
}

TEST(CSVColumnsTool, IsDefaultAgreesWithComparingToTheDefaults) {
    const CSVPackTable table(Names{"a", "b"}, Rows{});
    const struct {
        Specs specs;
        bool isDefault;
    } cases[] = {
        {{{0, "a", "a", true}, {1, "b", "b", true}}, true},
        {{{0, "a", "a", true}}, false},                             // a column short
        {{{1, "b", "b", true}, {0, "a", "a", true}}, false},        // moved
        {{{0, "a", "a", false}, {1, "b", "b", true}}, false},       // left out
        {{{0, "a", "A", true}, {1, "b", "b", true}}, false},        // renamed
        {{{0, "a", "a", true}, {1, "c", "c", true}}, false},        // another header
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CSVColumnsTool::isDefault(c.specs, table), c.isDefault) << c.specs.size();
        // Ties the check to a full comparison with the defaults, so the two can't drift apart if
        // either changes.
        EXPECT_EQ(CSVColumnsTool::isDefault(c.specs, table), c.specs == CSVColumnsTool::defaultSpecs(table));
    }
    EXPECT_TRUE(CSVColumnsTool::isDefault({}, CSVPackTable::empty()));
}

TEST(CSVColumnsTool, ReconcileKeepsChoicesOfColumnsStillThere) {
    const Specs specs{{0, "a", "A!", true}, {1, "b", "b", true}, {2, "c", "c", false}};
    const CSVPackTable reparsed(Names{"d", "c", "a"}, Rows{});
    // Columns still present keep their place in the list, name and tick, but take their new index:
    // a moves from 0 to 2. b is gone and is dropped, and the new d is appended, ticked.
    EXPECT_EQ(CSVColumnsTool::reconcile(specs, reparsed),
              (Specs{{2, "a", "A!", true}, {1, "c", "c", false}, {0, "d", "d", true}}));

    // A repeated spec leaves the list; the first one wins.
    const Specs twice{{0, "a", "first", true}, {0, "a", "second", false}};
    EXPECT_EQ(CSVColumnsTool::reconcile(twice, CSVPackTable(Names{"a"}, Rows{})), (Specs{{0, "a", "first", true}}));
}

TEST(CSVColumnsTool, ReconcileTakesEachNameOnceAtItsFirstColumn) {
    // The description is attached to failures through SCOPED_TRACE.
    struct Case {
        const char* what;
        Names header;
        Specs specs;
        Specs expected;
    };
    const std::string composed = "caf\u00E9";     // é as one code point
    const std::string decomposed = "cafe\u0301";  // e and a combining acute
    // When a header name repeats, its first column stands for it, so a spec at index 2 moves to 0.
    // An index outside the header is harmless as long as the name is found. An edited header name
    // counts as a removed column plus a new one, so c2x starts from the defaults.
    const std::vector<Case> cases = {
        {"a repeated header name is one column", Names{"a", "b", "a"}, {}, Specs{{0, "a", "a", true}, {1, "b", "b", true}}},
        {"a spec at a repeat moves to the first column", Names{"a", "b", "a"}, Specs{{2, "a", "x", false}},
         Specs{{0, "a", "x", false}, {1, "b", "b", true}}},
        {"a spec whose column moved follows its name", Names{"b", "a"},
         Specs{{0, "a", "A", true}, {1, "b", "b", false}}, Specs{{1, "a", "A", true}, {0, "b", "b", false}}},
        {"canonically equal names match", Names{decomposed}, Specs{{0, composed, "Caf\u00E9", false}},
         Specs{{0, composed, "Caf\u00E9", false}}},
        {"a spec past the header looks its name up", Names{"a"}, Specs{{7, "a", "k", true}}, Specs{{0, "a", "k", true}}},
        {"the last name edited", Names{"c0", "c1", "c2x"},
         Specs{{0, "c0", "c0", true}, {1, "c1", "c1", true}, {2, "c2", "c2", true}},
         Specs{{0, "c0", "c0", true}, {1, "c1", "c1", true}, {2, "c2x", "c2x", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CSVColumnsTool::reconcile(c.specs, CSVPackTable(c.header, Rows{})), c.expected);
    }
}

TEST(CSVColumnsTool, Apply) {
    const CSVPackTable table(Names{"a", "b", "c"}, Rows{{"1", "2", "3"}, {"4", "5", "6"}}, true, ';');
    // A blank name falls back to the header name, the unticked b is left out and index 9 is
    // skipped as out of range. Unlike in reconcile, a column may appear twice, so the first row
    // becomes 3, 1, 3. Spaces around a non-blank name are kept.
    const CSVPackTable output = CSVColumnsTool::apply(
        table, Specs{{2, "c", "C", true}, {0, "a", "  ", true}, {1, "b", "b", false}, {9, "z", "z", true},
                     {2, "c", " c ", true}});
    EXPECT_EQ(output.header, (Names{"C", "a", " c "}));
    EXPECT_EQ(output.rows, (Rows{{"3", "1", "3"}, {"6", "4", "6"}}));
    // The delimiter is carried over from the source table.
    EXPECT_EQ(output.delimiter, ';');
    EXPECT_TRUE(output.hasHeader);
}

TEST(CSVColumnsTool, RenameGivesAHeaderLine) {
    // The source has no header line. Renaming a ticked column gives the output one, since the new
    // name would otherwise be lost.
    const CSVPackTable table(Names{"column1", "column2"}, Rows{{"1", "2"}}, false);
    const std::tuple<Specs, bool> cases[] = {
        {{{0, "column1", "id", true}}, true},
        {{{0, "column1", "   ", true}}, false},   // blank name: no rename
        {{{0, "column1", "column1", true}}, false},
        {{{1, "column2", "x", false}, {0, "column1", "column1", true}}, false},  // unticked renames do not count
    };
    for (const auto& [specs, hasHeader] : cases) EXPECT_EQ(CSVColumnsTool::apply(table, specs).hasHeader, hasHeader);
}

TEST(CSVColumnsTool, NothingTicked) {
    const CSVPackTable table(Names{"a"}, Rows{{"1"}, {"2"}, {"3"}});
    const CSVPackTable output = CSVColumnsTool::apply(table, Specs{{0, "a", "a", false}});
    EXPECT_TRUE(output.isEmpty());
    // The row count survives as three rows without cells, so isEmpty() being true doesn't mean
    // there are no rows.
    EXPECT_EQ(output.rows, (Rows{{}, {}, {}}));
}

}  // namespace
}  // namespace tinkerdesk
