/*
 * Runs the dedupe tool over small literal tables and compares the groups found, the counts and the
 * output table. Rows whose key cells agree under the chosen folding form a group, one row of it is
 * kept, and the output option then picks which rows reach the result. Row numbers in the groups
 * are zero-based positions in the input, so reordering the rows of a table changes the expected
 * groups.
 */
#include <gtest/gtest.h>

#include "TinkerdeskKit/CSVPack/CSVDedupeTool.h"

namespace tinkerdesk {
namespace {

using Names = std::vector<std::string>;
using Rows = std::vector<CSVPackTable::Row>;
using Keep = CSVDedupeOptions::Keep;
using Output = CSVDedupeOptions::Output;

// Passes a token that is never cancelled, so an empty result here comes from the input and not
// from a stop; the cancellation check calls the tool directly instead.
CSVDedupeResult run(const CSVPackTable& table, CSVDedupeOptions options) {
    return CSVDedupeTool::run(table, options, CancellationToken::never());
}

// The expected counts rest on these exact spellings: row 2 differs from row 0 in case and by a
// trailing space, row 3 differs from row 1 in case alone, and row 4 repeats row 0.
const CSVPackTable stores(Names{"store", "city"}, Rows{
                                                      {"North Store", "Oslo"},
                                                      {"south", "Bergen"},
                                                      {"north store ", "Oslo"},
                                                      {"South", "Bergen"},
                                                      {"North Store", "Oslo"},
                                                  });

TEST(CSVDedupeTool, EnumerationsAndRawValues) {
    EXPECT_EQ(rawValue(Keep::first), "Keep First");
    EXPECT_EQ(rawValue(Keep::last), "Keep Last");
    EXPECT_EQ(csvDedupeKeep("Keep Last"), Keep::last);
    // The lookup wants the full raw text; a shortened, lower-case form gives no value.
    EXPECT_EQ(csvDedupeKeep("last"), std::nullopt);
    // The order must match allCSVDedupeOutputs, since the loop pairs the two by index.
    const std::string_view outputs[] = {"Unique", "Removed", "Duplicates"};
    for (std::size_t k = 0; k < allCSVDedupeOutputs.size(); ++k)
        EXPECT_EQ(csvDedupeOutput(outputs[k]), allCSVDedupeOutputs[k]);
}

TEST(CSVDedupeTool, FoldedKeysShareAGroupShownInTheFirstRowsForm) {
    const CSVDedupeResult result = run(stores, CSVDedupeOptions({0}, true, true, Keep::first, Output::unique));
    ASSERT_EQ(result.groups.size(), 2u);
    EXPECT_EQ(result.groups[0], (CSVDedupeGroup{{"North Store"}, {0, 2, 4}, 0}));
    EXPECT_EQ(result.groups[1], (CSVDedupeGroup{{"south"}, {1, 3}, 1}));
    EXPECT_EQ(result.groups[1].id(), 1);
    // A group adds its size less the one row kept: (3 - 1) + (2 - 1) = 3.
    EXPECT_EQ(result.duplicateRows, 3);
    EXPECT_EQ(result.inputRows, 5);
    EXPECT_EQ(result.table.rows, (Rows{{"North Store", "Oslo"}, {"south", "Bergen"}}));
}

TEST(CSVDedupeTool, OptionsDecideWhatCountsAsEqual) {
    const std::tuple<bool, bool, std::int64_t> cases[] = {
        {false, false, 1},  // only rows 0 and 4 match exactly
        {true, false, 2},   // south/South join; the trailing space still separates
        {false, true, 1},
        {true, true, 3},
    };
    // With trimming alone, row 2 becomes "north store", which still differs in case from row 0, so
    // only rows 0 and 4 join and the count stays at 1.
    for (const auto& [ignoreCase, trim, duplicates] : cases)
        EXPECT_EQ(run(stores, CSVDedupeOptions({0}, ignoreCase, trim, Keep::first, Output::unique)).duplicateRows,
                  duplicates)
            << ignoreCase << trim;
}

TEST(CSVDedupeTool, KeepAndOutput) {
    const CSVPackTable table(Names{"k", "n"}, Rows{{"a", "1"}, {"b", "2"}, {"a", "3"}, {"a", "4"}, {"c", "5"}});
    const std::tuple<Keep, Output, Rows> cases[] = {
        {Keep::first, Output::unique, {{"a", "1"}, {"b", "2"}, {"c", "5"}}},
        {Keep::last, Output::unique, {{"b", "2"}, {"a", "4"}, {"c", "5"}}},
        {Keep::first, Output::removed, {{"a", "3"}, {"a", "4"}}},
        {Keep::last, Output::removed, {{"a", "1"}, {"a", "3"}}},
        {Keep::first, Output::duplicates, {{"a", "1"}, {"a", "3"}, {"a", "4"}}},
    };
    // Key "a" sits in rows 0, 2 and 3. Removed lists the rows of the group that were not kept,
    // while duplicates lists the kept one too. Rows stay in input order, so keeping the last "a"
    // puts it after "b".
    for (const auto& [keep, output, rows] : cases) {
        const CSVDedupeResult result = run(table, CSVDedupeOptions({0}, false, false, keep, output));
        EXPECT_EQ(result.table.rows, rows);
        // "b" and "c" occur once, and a key with a single row makes no group.
        ASSERT_EQ(result.groups.size(), 1u);
        EXPECT_EQ(result.groups[0].kept, keep == Keep::first ? 0 : 3);
        EXPECT_EQ(result.duplicateRows, 2);
    }
}

TEST(CSVDedupeTool, KeyColumns) {
    const CSVPackTable table(Names{"a", "b"}, Rows{{"1", "x"}, {"1", "y"}, {"1", "x"}});
    // No usable key columns: the whole row is the key.
    for (const std::vector<std::int64_t>& keys : {std::vector<std::int64_t>{}, {-1, 5}}) {
        const CSVDedupeResult result = run(table, CSVDedupeOptions(keys, false, false, Keep::first, Output::unique));
        EXPECT_EQ(result.duplicateRows, 1);
        EXPECT_EQ(result.groups[0].key, (Names{"1", "x"}));
    }
    // Column 7 does not exist and is dropped, but the repeated 0 stays, so the key holds the same
    // cell twice. Column "b" plays no part, which makes all three rows equal.
    const CSVDedupeResult twice = run(table, CSVDedupeOptions({0, 7, 0}, false, false, Keep::first, Output::unique));
    EXPECT_EQ(twice.groups[0].key, (Names{"1", "1"}));
    EXPECT_EQ(twice.duplicateRows, 2);
}

TEST(CSVDedupeTool, CellBoundariesAndEquivalence) {
    // Keys made of several cells do not run into one another.
    const CSVPackTable split(Names{"a", "b"}, Rows{{"ab", "c"}, {"a", "bc"}});
    EXPECT_TRUE(run(split, CSVDedupeOptions()).groups.empty());
    // Precomposed and decomposed letters are the same key; blanks are ordinary keys.
    const CSVPackTable accents(Names{"a"}, Rows{{"caf\xC3\xA9"}, {"cafe\xCC\x81"}, {""}, {""}});
    // The two spellings make one group and the two blank cells the other.
    EXPECT_EQ(run(accents, CSVDedupeOptions()).groups.size(), 2u);
    // A no-break space at the end is not trimmed.
    const CSVPackTable nbsp(Names{"a"}, Rows{{"x\xC2\xA0"}, {"x"}});
    EXPECT_TRUE(run(nbsp, CSVDedupeOptions({}, false, true, Keep::first, Output::unique)).groups.empty());
    // Non-ASCII keys are folded with full case mapping.
    const CSVPackTable upper(Names{"a"}, Rows{{"\xC3\x89T\xC3\x89"}, {"\xC3\xA9t\xC3\xA9"}});
    EXPECT_EQ(run(upper, CSVDedupeOptions({}, true, false, Keep::first, Output::unique)).duplicateRows, 1);
}

TEST(CSVDedupeTool, EmptyInputsAndCancellation) {
    EXPECT_EQ(run(CSVPackTable::empty(), CSVDedupeOptions()), CSVDedupeResult::empty());
    const CSVPackTable headerOnly(Names{"a", "b"}, Rows{}, false, ';');
    const CSVDedupeResult result = run(headerOnly, CSVDedupeOptions());
    // With no rows to drop, the header, the header flag and the delimiter come through unchanged.
    EXPECT_EQ(result.table, headerOnly);
    EXPECT_TRUE(result.groups.empty());
    EXPECT_EQ(result.inputRows, 0);

    CancellationToken token;
    token.cancel();
    // Rows 0 and 4 are identical in this table, so an uncancelled run would not be empty.
    EXPECT_EQ(CSVDedupeTool::run(stores, CSVDedupeOptions(), token), CSVDedupeResult::empty());
}

TEST(CSVDedupeTool, OutputTableKeepsTheInputsShape) {
    CSVPackTable table(Names{"a"}, Rows{{"1"}, {"1"}}, false, '\t', 3);
    const CSVDedupeResult result = run(table, CSVDedupeOptions());
    EXPECT_FALSE(result.table.hasHeader);
    EXPECT_EQ(result.table.delimiter, '\t');
    // The ragged count of 3 given to the input is not carried over to the result.
    EXPECT_EQ(result.table.raggedRows, 0);
}

}  // namespace
}  // namespace tinkerdesk
