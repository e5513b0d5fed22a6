/*
 * Checks how CSV rows are filtered and sorted, from the operator names up to runs over several
 * hundred thousand rows. The small helpers build a table, run the tool with common defaults and
 * reduce the outcome to the surviving cells of column 0, so a case reads as input, options and
 * expected output. Tests that care about order or ties look at sourceRows instead, which maps each
 * output row to its index in the input. Tests of the regex time limit and of cancellation call
 * CSVSortFilterTool::run directly, because the helper fixes both of those arguments. The large
 * tables are built from arithmetic on the row number, so the expected result can be worked out
 * without the tool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVSortFilterTool.h"

namespace tinkerdesk {
namespace {

using Names = std::vector<std::string>;
using Rows = std::vector<CSVPackTable::Row>;
using O = CSVFilterOperator;
using Conditions = std::vector<CSVFilterCondition>;
using Sorts = std::vector<CSVSortKey>;
// As a condition's column this stands for the whole row instead of one cell.
constexpr std::int64_t any = CSVFilterCondition::anyColumn;

// An empty string still gives a row, holding one blank cell, so blanks can be tested like other
// values.
CSVPackTable oneColumn(const Names& cells) {
    Rows rows;
    for (const std::string& cell : cells) rows.push_back({cell});
    return CSVPackTable(Names{"v"}, rows);
}

// The defaults are match-all, case-insensitive and unsorted. Failures come back as the error
// value, so callers check has_value() before reading the result.
Expected<CSVSortFilterResult, CSVPackError> run(const CSVPackTable& table, Conditions conditions, bool matchAll = true,
                                                bool caseSensitive = false, Sorts sorts = {}) {
    const CSVSortFilterOptions options(std::move(conditions), matchAll, caseSensitive, std::move(sorts));
    return CSVSortFilterTool::run(table, options, CancellationToken::never(), CSVSortFilterTool::screenRegexSeconds);
}

// The cells of column 0 that a run keeps, in output order.
Names kept(const CSVPackTable& table, Conditions conditions, bool matchAll = true, bool caseSensitive = false,
           Sorts sorts = {}) {
    const auto result = run(table, std::move(conditions), matchAll, caseSensitive, std::move(sorts));
    // EXPECT and not ASSERT, since the fatal GoogleTest macros return without a value and so only
    // work in void functions. After a failed run the message is logged and an empty list is
    // returned.
    EXPECT_TRUE(result.has_value()) << (result ? "" : result.error().message);
    Names cells;
    if (result)
        for (const auto& row : result->table.rows) cells.emplace_back(row.empty() ? std::string_view() : row[0]);
    return cells;
}

// The order of the rows is part of the check: entry k must equal allCSVFilterOperators[k]. A new
// operator needs its row at the same position here.
TEST(CSVSortFilterTool, OperatorTable) {
    const std::tuple<O, std::string_view, std::string_view, bool> rows[] = {
        {O::contains, "Contains", "∋", true},
        {O::notContains, "Doesn't Contain", "∌", true},
        {O::equals, "Equals", "=", true},
        {O::notEquals, "Doesn't Equal", "≠", true},
        {O::startsWith, "Starts With", "^", true},
        {O::endsWith, "Ends With", "$", true},
        {O::greater, "Greater Than", ">", true},
        {O::greaterOrEqual, "At Least", "≥", true},
        {O::less, "Less Than", "<", true},
        {O::lessOrEqual, "At Most", "≤", true},
        {O::isEmpty, "Is Empty", "∅", false},
        {O::notEmpty, "Isn't Empty", "≠∅", false},
        {O::regex, "Matches Regex", "~", true},
    };
    // Fatal on a mismatch, because the loop below indexes both sequences with the same k.
    ASSERT_EQ(allCSVFilterOperators.size(), std::size(rows));
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        const auto& [op, raw, sign, needs] = rows[k];
        EXPECT_EQ(allCSVFilterOperators[k], op);
        EXPECT_EQ(rawValue(op), raw);
        EXPECT_EQ(symbol(op), sign);
        EXPECT_EQ(needsValue(op), needs);
        EXPECT_EQ(csvFilterOperator(raw), op);
    }
    // Lookup by raw value is exact: a curly apostrophe in place of the straight one, or a
    // lower-case first letter, finds nothing.
    EXPECT_EQ(csvFilterOperator("Doesn’t Contain"), std::nullopt);
    EXPECT_EQ(csvFilterOperator("contains"), std::nullopt);

    // A single space counts as a value, so values are not trimmed before this test. Operators that
    // need no value are active even with an empty one.
    EXPECT_TRUE(CSVFilterCondition(0, O::contains, " ").isActive());
    EXPECT_FALSE(CSVFilterCondition(0, O::contains, "").isActive());
    EXPECT_TRUE(CSVFilterCondition(0, O::isEmpty, "").isActive());
}

TEST(CSVSortFilterTool, CellTests) {
    // The cells mix several spellings of ten, padded text, a blank and both letter cases, so one
    // column serves all the operators. Expected lists follow this input order.
    const CSVPackTable cells =
        oneColumn({"10", "10.0", "1e1", " 10 ", "9", "x", "", "ABC", " abc ", "abcd", "c", "C", "a"});
    // Equality and ordering compare as numbers when both sides parse, and ignore outer spaces:
    // "1e1" and " 10 " both equal "10". Against the number "9", text such as "x" is neither
    // greater nor less; against the text "b", "10" is compared as text and comes before it. The
    // blank cell fails the ordering operators but passes notEquals. startsWith, endsWith and regex
    // see the raw cell, so " abc " does not start with "ab" and does match "^\s".
    const std::tuple<O, std::string, bool, Names> cases[] = {
        {O::equals, "10", false, {"10", "10.0", "1e1", " 10 "}},
        {O::equals, "abc", false, {"ABC", " abc "}},
        {O::equals, "abc", true, {" abc "}},
        {O::notEquals, "10", false, {"9", "x", "", "ABC", " abc ", "abcd", "c", "C", "a"}},
        {O::greater, "9", false, {"10", "10.0", "1e1", " 10 "}},
        {O::greater, "b", false, {"x", "c", "C"}},
        {O::greater, "b", true, {"x", "c"}},
        {O::lessOrEqual, "9", false, {"9"}},
        {O::less, "b", false, {"10", "10.0", "1e1", " 10 ", "9", "ABC", " abc ", "abcd", "a"}},
        {O::greaterOrEqual, "x", false, {"x"}},
        {O::contains, "bc", false, {"ABC", " abc ", "abcd"}},
        {O::contains, "BC", true, {"ABC"}},
        {O::notContains, "1", false, {"9", "x", "", "ABC", " abc ", "abcd", "c", "C", "a"}},
        {O::startsWith, "ab", false, {"ABC", "abcd"}},
        {O::endsWith, "c", false, {"ABC", "c", "C"}},
        {O::isEmpty, "", false, {""}},
        {O::regex, "^ab", false, {"ABC", "abcd"}},
        {O::regex, "^ab", true, {"abcd"}},
        {O::regex, "^\\s", false, {" 10 ", " abc "}},
    };
    for (const auto& [op, value, caseSensitive, expected] : cases)
        EXPECT_EQ(kept(cells, {{0, op, value}}, true, caseSensitive), expected) << rawValue(op) << " " << value;
}

TEST(CSVSortFilterTool, CanonicallyEquivalentTextsAreEqual) {
    // The accented letter is written once as a single character and once as a plain e followed by
    // a combining accent. Both spellings must match each other, while the unaccented last cell
    // must stay out.
    const CSVPackTable cells = oneColumn({"caf\xC3\xA9", "cafe\xCC\x81", "CAFE\xCC\x81", "cafe"});
    EXPECT_EQ(kept(cells, {{0, O::equals, "caf\xC3\xA9"}}), (Names{"caf\xC3\xA9", "cafe\xCC\x81", "CAFE\xCC\x81"}));
    EXPECT_EQ(kept(cells, {{0, O::contains, "f\xC3\xA9"}}).size(), 3u);
}

TEST(CSVSortFilterTool, AnyColumnConditions) {
    const CSVPackTable table(Names{"a", "b"}, Rows{{"x1", "y"}, {"y", "z"}, {"", "x"}, {"q", "w"}});
    // Negated operators need every cell of the row to pass, positive ones need just one. Row
    // {"x1", "y"} is dropped here because "x1" contains x, although "y" does not.
    EXPECT_EQ(kept(table, {{any, O::notContains, "x"}}), (Names{"y", "q"}));
    EXPECT_EQ(kept(table, {{any, O::contains, "x"}}), (Names{"x1", ""}));
    EXPECT_EQ(kept(table, {{any, O::isEmpty, ""}}), (Names{""}));
    // {"x1", "y"} goes as well: "x1" differs from y, but the second cell equals it.
    EXPECT_EQ(kept(table, {{any, O::notEquals, "y"}}), (Names{"", "q"}));
}

TEST(CSVSortFilterTool, MatchAllOrAnyAndIgnoredConditions) {
    const CSVPackTable table(Names{"n", "s"}, Rows{{"1", "a"}, {"2", "b"}, {"3", "a"}});
    EXPECT_EQ(kept(table, {{0, O::greater, "1"}, {1, O::equals, "a"}}), (Names{"3"}));
    // With matchAll false, one passing condition is enough: row 1 is kept by its "a", row 2 by 2 >
    // 1, and row 3 by both.
    EXPECT_EQ(kept(table, {{0, O::greater, "1"}, {1, O::equals, "a"}}, false), (Names{"1", "2", "3"}));
    EXPECT_EQ(kept(table, {{0, O::equals, "2"}, {1, O::equals, "zzz"}}, false), (Names{"2"}));
    // Inactive conditions and conditions on missing columns neither keep nor drop.
    EXPECT_EQ(kept(table, {{0, O::equals, ""}}, false), (Names{"1", "2", "3"}));
    // The inactive condition must not count as a pass in match-any mode, or rows 1 and 3 would be
    // kept too.
    EXPECT_EQ(kept(table, {{0, O::equals, ""}, {0, O::equals, "2"}}, false), (Names{"2"}));
    // Both indexes lie outside the two columns. Counting them as failures would empty the result
    // under match-all.
    EXPECT_EQ(kept(table, {{5, O::equals, "1"}, {-3, O::equals, "1"}}), (Names{"1", "2", "3"}));
}

TEST(CSVSortFilterTool, InvalidRegularExpressions) {
    const CSVPackTable table = oneColumn({"a"});
    const auto first = run(table, {{0, O::regex, "("}});
    ASSERT_FALSE(first.has_value());
    EXPECT_EQ(first.error().message, "Condition 1: invalid regular expression “(”");
    // The pattern is 101 characters long. The message quotes its first 60, the bracket and 59 p's,
    // and then an ellipsis.
    const auto longPattern = run(table, {{0, O::regex, "(" + std::string(100, 'p')}});
    ASSERT_FALSE(longPattern.has_value());
    EXPECT_EQ(longPattern.error().message, "Condition 1: invalid regular expression “(" + std::string(59, 'p') + "…”");

    // Conditions are numbered from 1 by their place in the full list, ignored ones included. The
    // first is inactive and the second names a missing column, so its broken pattern is passed
    // over and the error names the third.
    const auto third = run(table, {{0, O::contains, ""}, {9, O::regex, "("}, {any, O::regex, "[a"}});
    ASSERT_FALSE(third.has_value());
    EXPECT_EQ(third.error().message, "Condition 3: invalid regular expression “[a”");

    // The same pattern on a column that is not there is skipped without a word.
    EXPECT_TRUE(run(table, {{4, O::regex, "("}}).has_value());
}

TEST(CSVSortFilterTool, RegularExpressionsShareOneDeadline) {
    // Catastrophic backtracking on every row: the run fails instead of hanging.
    Rows rows(50, {std::string(28, 'a') + "!"});
    const CSVPackTable table(Names{"v"}, rows);
    const auto result = CSVSortFilterTool::run(
        table, CSVSortFilterOptions({{0, O::regex, "^(a+)+$"}}, true, false, {}), CancellationToken::never(), 0.05);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, "Regular expression timed out (catastrophic backtracking?)");

    // A deadline already past fails even a quick pattern; without a regular
    // expression the deadline plays no part.
    const CSVPackTable small = oneColumn({"abc"});
    EXPECT_FALSE(CSVSortFilterTool::run(small, CSVSortFilterOptions({{0, O::regex, "b"}}, true, false, {}),
                                        CancellationToken::never(), -1)
                     .has_value());
    EXPECT_TRUE(CSVSortFilterTool::run(small, CSVSortFilterOptions({{0, O::contains, "b"}}, true, false, {}),
                                       CancellationToken::never(), -1)
                    .has_value());
}

TEST(CSVSortFilterTool, SortOrder) {
    // A column sorts as numbers only if its non-blank cells all parse: adding "n/a" turns 1.5, 2,
    // 10 into the text order 1.5, 10, 2. Blanks, including a lone space, come last in both
    // directions. The accented letter sorts after "f", so text order is not that of a dictionary.
    const std::tuple<Names, bool, Names> cases[] = {
        {{"2", "10", "1.5"}, true, {"1.5", "2", "10"}},
        {{"2", "10", "1.5", "n/a"}, true, {"1.5", "10", "2", "n/a"}},
        {{"b", "", "A", "c"}, true, {"A", "b", "c", ""}},
        {{"b", "", "A", "c"}, false, {"c", "b", "A", ""}},
        {{"3", " ", "1", "2"}, false, {"3", "2", "1", " "}},
        {{"é", "e", "f"}, true, {"e", "f", "é"}},
    };
    for (const auto& [cells, ascending, expected] : cases)
        EXPECT_EQ(kept(oneColumn(cells), {}, true, false, {{0, ascending}}), expected);

    // Cells of a number column that do not parse sort with the blanks; ties
    // keep input order.
    const CSVPackTable numbers(Names{"n", "i"}, Rows{{"5", "a"}, {"", "b"}, {"1", "c"}, {"", "d"}, {"5", "e"}});
    const auto result = run(numbers, {}, true, false, {{0, false}});
    ASSERT_TRUE(result.has_value());
    // Descending, the two 5s (rows 0 and 4) come first in input order, then the 1 (row 2), then
    // the blanks (rows 1 and 3).
    EXPECT_EQ(result->sourceRows, (std::vector<std::int64_t>{0, 4, 2, 1, 3}));
}

TEST(CSVSortFilterTool, TwoKeysAndCaseSensitivity) {
    const CSVPackTable table(Names{"g", "n"}, Rows{{"a", "2"}, {"b", "1"}, {"a", "1"}, {"B", "3"}});
    // Ignoring case, "b" and "B" tie on the first key, so the second orders them: row 1 with n =
    // 1, then row 3 with n = 3. The "a" rows follow as 2 and 0. The key on missing column 7 has no
    // effect.
    const auto result = run(table, {}, true, false, {{0, false}, {1, true}, {7, true}});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->sourceRows, (std::vector<std::int64_t>{1, 3, 2, 0}));
    // With case counted, "B" sorts before "a" and "b" after it; the two "a" rows tie and stay in
    // input order.
    const auto sensitive = run(table, {}, true, true, {{0, true}});
    EXPECT_EQ(sensitive->sourceRows, (std::vector<std::int64_t>{3, 0, 2, 1}));
}

TEST(CSVSortFilterTool, TheColumnTypeCountsDroppedRows) {
    // The filter drops "n/a", but the column stays a text column for sorting.
    const CSVPackTable table = oneColumn({"10", "9", "n/a"});
    // Had the type been taken from the surviving rows alone, the order would be 9, 10.
    EXPECT_EQ(kept(table, {{0, O::notEquals, "n/a"}}, true, false, {{0, true}}), (Names{"10", "9"}));
}

TEST(CSVSortFilterTool, LargeResultsAreCopiedWhole) {
    // Enough rows that the copy of the sorted rows is shared out in parts.
    Rows rows;
    // 7919 shares no factor with 300'000, so the first column holds each number from 0 to 299'999
    // exactly once, shuffled. Sorted row k must therefore hold k.
    for (std::int64_t k = 0; k < 300'000; ++k)
        rows.push_back({std::to_string(k * 7919 % 300'000), "r" + std::to_string(k)});
    const CSVPackTable table(Names{"n", "label"}, rows);
    const auto result = run(table, {}, true, false, {{0, true}});
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->table.rowCount(), 300'000);
    for (std::size_t k = 0; k < result->table.rows.size(); ++k) {
        // Comparing the whole row with its source catches a row copied to the wrong place or
        // joined to the wrong index.
        ASSERT_EQ(result->table.rows[k], rows[static_cast<std::size_t>(result->sourceRows[k])]);
        ASSERT_EQ(result->table.rows[k][0], std::to_string(k));
    }
}

TEST(CSVSortFilterTool, LargeTablesScanInRangesAndKeepInputOrder) {
    // Enough rows that the scan and a key's type are shared out in ranges.
    constexpr std::int64_t count = 200'003;
    Rows rows;
    // Two rows in every seven are north, spelled once with a capital and once with a trailing
    // space, so equality has to fold case and trim. The last column runs from 0 to 999.
    for (std::int64_t k = 0; k < count; ++k)
        rows.push_back({std::to_string(k), k % 7 == 3 ? "North" : (k % 7 == 4 ? "north " : "South"),
                        std::to_string(k * 7919 % 1000)});
    const CSVPackTable table(Names{"id", "region", "n"}, rows);
    // The flag is matchAll; the third filter is the one that joins its conditions with "or". The
    // cases in expectedHolds follow this order.
    const std::pair<Conditions, bool> filters[] = {
        {{{1, O::equals, "north"}}, true},
        {{{1, O::equals, "NORTH"}, {2, O::less, "500"}}, true},
        {{{1, O::equals, "north"}, {2, O::greaterOrEqual, "990"}}, false},
        {{{any, O::endsWith, "99"}}, true},
    };
    // Recomputes each filter's answer from the row number alone. The region never ends in 99, so
    // the last case looks only at the id and n.
    const auto expectedHolds = [](std::size_t filter, std::int64_t k) {
        const bool north = k % 7 == 3 || k % 7 == 4;
        const std::int64_t n = k * 7919 % 1000;
        switch (filter) {
            case 0: return north;
            case 1: return north && n < 500;
            case 2: return north || n >= 990;
            default: return std::to_string(k).ends_with("99") || std::to_string(n).ends_with("99");
        }
    };
    for (std::size_t f = 0; f < std::size(filters); ++f) {
        const auto result = run(table, filters[f].first, filters[f].second);
        ASSERT_TRUE(result.has_value());
        std::vector<std::int64_t> expected;
        for (std::int64_t k = 0; k < count; ++k)
            if (expectedHolds(f, k)) expected.push_back(k);
        // The expected indexes ascend, so ranges joined out of order would fail here even with the
        // right rows kept.
        EXPECT_EQ(result->sourceRows, expected) << "filter " << f;
    }

    // Sorted by n, descending; equal values keep input order.
    const auto sorted = run(table, {{1, O::equals, "south"}}, true, false, {{2, false}});
    ASSERT_TRUE(sorted.has_value());
    std::vector<std::int64_t> expected;
    for (std::int64_t k = 0; k < count; ++k)
        if (k % 7 != 3 && k % 7 != 4) expected.push_back(k);
    // Rows whose ids differ by 1000 share the same n. The strict comparison leaves such ties
    // equal, and the stable sort keeps them in id order.
    std::stable_sort(expected.begin(), expected.end(),
                     [](std::int64_t a, std::int64_t b) { return a * 7919 % 1000 > b * 7919 % 1000; });
    EXPECT_EQ(sorted->sourceRows, expected);

    // One text cell in the last rows makes the whole column sort as text.
    Rows numbers;
    for (std::int64_t k = 0; k < count; ++k) numbers.push_back({std::to_string(k % 12)});
    // Without this cell the values "0" to "11" would sort as numbers. It sits in the last row, so
    // a type judged from the earlier rows alone would be wrong.
    numbers.back() = {"x"};
    const auto asText = run(CSVPackTable(Names{"v"}, numbers), {}, true, false, {{0, true}});
    ASSERT_TRUE(asText.has_value());
    // Guards the checks below: an empty result would count as sorted, and back() needs at least
    // one row.
    ASSERT_EQ(asText->table.rowCount(), count);
    // "10" before "2", as text orders them.
    EXPECT_TRUE(std::is_sorted(asText->table.rows.begin(), asText->table.rows.end(),
                               [](const auto& a, const auto& b) { return a[0] < b[0]; }));
    EXPECT_EQ(asText->table.rows.back()[0], "x");
}

TEST(CSVSortFilterTool, ResultShapeEmptyTablesAndCancellation) {
    const CSVPackTable table(Names{"a", "b"}, Rows{{"1", "2"}, {"3", "4"}}, false, ';', 2);
    const auto all = run(table, {});
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->sourceRows, (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(all->inputRows, 2);
    // Comparing with withRows over the same rows checks that the table's other settings carry
    // through as well as its cells.
    EXPECT_EQ(all->table, table.withRows(table.rows));

    // A table with a header but no rows is a valid input: the header survives and no error is
    // raised.
    const CSVPackTable headerOnly(Names{"a"}, Rows{});
    const auto none = run(headerOnly, {{0, O::contains, "x"}});
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->table.header, (Names{"a"}));
    EXPECT_TRUE(none->sourceRows.empty());
    EXPECT_EQ(none->inputRows, 0);

    EXPECT_EQ(*run(CSVPackTable::empty(), {{0, O::contains, "x"}}), CSVSortFilterResult::empty());

    // The token is cancelled before either run starts, so the outcomes do not depend on timing.
    CancellationToken token;
    token.cancel();
    const auto cancelled =
        CSVSortFilterTool::run(table, CSVSortFilterOptions({{0, O::regex, "("}}, true, false, {}), token, 3);
    // Compiling comes first, so an invalid pattern still fails...
    EXPECT_FALSE(cancelled.has_value());
    const auto quiet = CSVSortFilterTool::run(table, CSVSortFilterOptions({}, true, false, {{0, true}}), token, 3);
    // ...while a valid run is never an error once cancelled.
    ASSERT_TRUE(quiet.has_value());
    // Cancellation gives the same value as running on an empty table, so a caller has to consult
    // the token to tell the two apart.
    EXPECT_EQ(*quiet, CSVSortFilterResult::empty());
}

}  // namespace
}  // namespace tinkerdesk
