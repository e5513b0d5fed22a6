/*
 * Runs ListCompareTool::compare on small literal texts, on lines already cut and on large
 * generated texts, and checks its four output lists and two counts of distinct items. Most calls
 * take their switches from the options helper or from plain, which has every switch off. The table
 * tests fix how lines are cut, matched and ordered. The later tests use bigList to compare calls
 * with and without a cancellation token, and sorted with unsorted results, so they need no
 * hand-written expectations.
 */
#include "TinkerdeskKit/Text/ListCompareTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace tinkerdesk {
namespace {

using Lines = std::vector<std::string>;

// The four flags fill ListCompareOptions by position, so this order must stay that of the struct's
// fields. They are all bool, so a swap would still compile and quietly test the wrong switch.
ListCompareOptions options(bool caseInsensitive, bool trim, bool ignoreEmpty, bool sort) {
    return ListCompareOptions{caseInsensitive, trim, ignoreEmpty, sort};
}

const ListCompareOptions plain = options(false, false, false, false);

TEST(ListCompareOperation, RawValuesAndTitles) {
    // The rows stand in the order of allListCompareOperations, because the loop pairs the two by
    // index.
    const std::vector<std::tuple<ListCompareOperation, std::string_view, std::string_view>> rows = {
        {ListCompareOperation::onlyA, "onlyA", "Only in A"},
        {ListCompareOperation::onlyB, "onlyB", "Only in B"},
        {ListCompareOperation::both, "both", "In both"},
        {ListCompareOperation::union_, "union", "Union"},
    };
    // A fatal assertion: with differing sizes the loop below could index past the end of
    // allListCompareOperations.
    ASSERT_EQ(allListCompareOperations.size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const auto& [operation, raw, heading] = rows[k];
        EXPECT_EQ(allListCompareOperations[k], operation);
        EXPECT_EQ(rawValue(operation), raw);
        EXPECT_EQ(title(operation), heading);
        EXPECT_EQ(listCompareOperation(raw), operation);
    }
    // Lookup goes by raw value and heeds case: "Union" is the title of union_, whose raw value is
    // "union". Unknown or empty text gives nullopt.
    EXPECT_EQ(listCompareOperation("Union"), std::nullopt);
    EXPECT_EQ(listCompareOperation(""), std::nullopt);
}

TEST(ListCompareResult, EmptyAndItems) {
    // An empty text holds no lines at all, unlike "\n", which holds one empty line.
    EXPECT_EQ(ListCompareTool::compare("", "", plain), ListCompareResult::empty());
    const ListCompareResult& empty = ListCompareResult::empty();
    EXPECT_TRUE(empty.onlyA.empty() && empty.onlyB.empty() && empty.both.empty() && empty.union_.empty());
    EXPECT_EQ(empty.uniqueA, 0);
    // Comparing addresses checks that repeated calls hand out one shared object, not equal copies.
    EXPECT_EQ(&ListCompareResult::empty(), &empty);

    const ListCompareResult r = ListCompareTool::compare("a\nb", "b\nc", plain);
    EXPECT_EQ(r.items(ListCompareOperation::onlyA), Lines{"a"});
    EXPECT_EQ(r.items(ListCompareOperation::onlyB), Lines{"c"});
    EXPECT_EQ(r.items(ListCompareOperation::both), Lines{"b"});
    // The union lists A's items first, then those found only in B. The extra parentheses keep the
    // macro from splitting the braced list at its commas.
    EXPECT_EQ(r.items(ListCompareOperation::union_), (Lines{"a", "b", "c"}));
}

struct SplitCase {
    std::string text;
    Lines lines;
};

// Every line of A, as cut, in order: A against an empty B keeps them all.
TEST(ListCompareTool, CutsTextsIntoLines) {
    // A line end closes a line and opens no further one, so "a\n\n" gives "a" and "" but no third
    // item. Carriage returns cut lines only in a text without a line feed. Since compare also
    // merges repeats, no row can expect the same line twice.
    const std::vector<SplitCase> cases = {
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\n", {"a", ""}},
        {"a\n\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"\r", {""}},
        // With line feeds, a carriage return elsewhere stays, and only one goes at a line's end.
        {"a\rb\nc", {"a\rb", "c"}},
        {"a\r\r\nb", {"a\r", "b"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(ListCompareTool::compare(c.text, "", plain).onlyA, c.lines) << c.text;
}

// uniqueA and uniqueB count the distinct items of each side after skipping and merging, so uniqueA
// equals onlyA plus both in size, and uniqueB equals onlyB plus both. Where the sides spell a
// shared item differently, both and union_ carry A's spelling.
struct CompareCase {
    std::string a;
    std::string b;
    ListCompareOptions options;
    Lines onlyA;
    Lines onlyB;
    Lines both;
    Lines union_;
    std::int64_t uniqueA;
    std::int64_t uniqueB;
};

TEST(ListCompareTool, Compares) {
    // Two of the sorting rows traced: "10" precedes "9" because the character 1 sorts below 9,
    // with no numeric reading. The decomposed e with an acute accent follows "f" because its
    // composed form is U+00E9, above U+0066, although its first raw byte is a plain e, which would
    // put it first.
    const std::vector<CompareCase> cases = {
        // Repeats count once; the first occurrence stays.
        {"x\nx\ny", "x", plain, {"y"}, {}, {"x"}, {"x", "y"}, 2, 1},
        {"Apple", "apple\nPear", options(true, false, false, false), {}, {"Pear"}, {"Apple"}, {"Apple", "Pear"}, 1, 2},
        {"Apple", "apple\nPear", plain, {"Apple"}, {"apple", "Pear"}, {}, {"Apple", "apple", "Pear"}, 1, 2},
        {"b\nB", "", options(true, false, false, false), {"b"}, {}, {}, {"b"}, 1, 0},
        {"\u00C9COLE", "\u00E9cole", options(true, false, false, false), {}, {}, {"\u00C9COLE"}, {"\u00C9COLE"}, 1, 1},
        // Blank lines: skipped without trim only when made of white space alone.
        {"   \n a", "a", options(false, false, true, false), {" a"}, {"a"}, {}, {" a", "a"}, 1, 1},
        {"   \n a", "a", options(false, true, true, false), {}, {}, {"a"}, {"a"}, 1, 1},
        {"a\u00A0", "a", options(false, true, false, false), {}, {}, {"a"}, {"a"}, 1, 1},
        // A space carrying a combining mark is one white-space character.
        {" \u0301a", "a", options(false, true, false, false), {}, {}, {"a"}, {"a"}, 1, 1},
        {" \u0301", "x", options(false, false, true, false), {}, {"x"}, {}, {"x"}, 0, 1},
        // An empty line is an item like any other unless skipped.
        {"a\n\n", "\n", plain, {"a"}, {}, {""}, {"a", ""}, 2, 1},
        {"a\n\n", "\n", options(false, false, true, false), {"a"}, {}, {}, {"a"}, 1, 0},
        // Canonically equivalent items are one; A's spelling shows.
        {"caf\u00E9", "cafe\u0301\ncaf\u00E9", plain, {}, {}, {"caf\u00E9"}, {"caf\u00E9"}, 1, 1},
        // Bytes that are not UTF-8 are compared as bytes.
        {"\xFF", "\xFE", plain, {"\xFF"}, {"\xFE"}, {}, {"\xFF", "\xFE"}, 1, 1},
        // Sorting: scalar order of the composed forms, or of the lower-cased ones.
        {"b\nB\na", "", options(false, false, false, true), {"B", "a", "b"}, {}, {}, {"B", "a", "b"}, 3, 0},
        {"b\nB\na", "", options(true, false, false, true), {"a", "b"}, {}, {}, {"a", "b"}, 2, 0},
        {"9\n10", "", options(false, false, false, true), {"10", "9"}, {}, {}, {"10", "9"}, 2, 0},
        {"f\ne\u0301", "", options(false, false, false, true), {"f", "e\u0301"}, {}, {}, {"f", "e\u0301"}, 2, 0},
        {"z\nc\nm", "y\nm\na", options(false, false, false, true), {"c", "z"}, {"a", "y"}, {"m"},
         {"a", "c", "m", "y", "z"}, 3, 3},
    };
    for (const CompareCase& c : cases) {
        const ListCompareResult r = ListCompareTool::compare(c.a, c.b, c.options);
        const std::string label = c.a + " | " + c.b;
        EXPECT_EQ(r.onlyA, c.onlyA) << label;
        EXPECT_EQ(r.onlyB, c.onlyB) << label;
        EXPECT_EQ(r.both, c.both) << label;
        EXPECT_EQ(r.union_, c.union_) << label;
        EXPECT_EQ(r.uniqueA, c.uniqueA) << label;
        EXPECT_EQ(r.uniqueB, c.uniqueB) << label;
    }
}

TEST(ListCompareTool, ComparesLinesAlreadyCut) {
    // This overload cuts nothing, so the carriage return belongs to the item and matches only
    // because B's line carries it too.
    const std::vector<std::string_view> a = {"one", "two\r"};
    const std::vector<std::string_view> b = {"two\r", "three"};
    const ListCompareResult r = ListCompareTool::compare(a, b, plain);
    EXPECT_EQ(r.both, Lines{"two\r"});
    EXPECT_EQ(r.union_, (Lines{"one", "two\r", "three"}));
}

TEST(ListCompareTool, ArgumentList) {
    // Commas turn into line feeds only when the text has no line feed yet; "a\nb,c" therefore
    // passes unchanged. Spaces after a comma stay, and trimming them is left to compare.
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"a,b", "a\nb"},  {"a,b,,c", "a\nb\n\nc"}, {"x, y", "x\n y"}, {",", "\n"},
        {"a\nb,c", "a\nb,c"}, {"abc", "abc"},      {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ListCompareTool::argumentList(text), expected) << text;

    // As the pipeline's line filters use it: trimmed, blank items skipped.
    const ListCompareResult r =
        ListCompareTool::compare("x\ny\nz", ListCompareTool::argumentList("x, y,"), options(false, true, true, false));
    // "x, y," becomes "x\n y\n"; trimming turns " y" into "y", which leaves only z unmatched.
    EXPECT_EQ(r.onlyA, Lines{"z"});
    EXPECT_EQ(r.both, (Lines{"x", "y"}));
}

TEST(ListCompareOptions, EqualityAndHash) {
    std::unordered_set<ListCompareOptions> seen;
    // Each of the four low bits drives one flag, so the loop builds every combination once. If
    // equality overlooked a field, two combinations could merge and the set would hold fewer than
    // 16.
    for (int bits = 0; bits < 16; ++bits)
        seen.insert(options((bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0));
    EXPECT_EQ(seen.size(), 16u);
    EXPECT_EQ(options(true, false, true, false), options(true, false, true, false));
    EXPECT_NE(options(true, false, true, false), options(true, false, true, true));
}

}  // namespace
}  // namespace tinkerdesk

namespace tinkerdesk {
namespace {

// Lists long enough that the sort runs in merged runs and every loop polls
// more than once; the words repeat and differ in case, so keys collide.
std::string bigList(int count, int seed) {
    std::string text;
    // Unsigned arithmetic wraps at 32 bits, so a given count and seed yield the same text on every
    // run.
    std::uint32_t x = static_cast<std::uint32_t>(seed) * 2654435761U + 1;
    for (int k = 0; k < count; ++k) {
        // The digits and the letter case are drawn from higher bits of x, since the low bits of
        // such a generator repeat after short periods.
        x = x * 1664525U + 1013904223U;
        text += (x >> 28) % 3 == 0 ? "Item-" : "item-";
        text += std::to_string((x >> 8) % 40000);
        // Every seventh line, starting with the first, ends in two spaces and a carriage return,
        // so the trim switch changes which items are equal.
        text += k % 7 == 0 ? "  \r\n" : "\n";
    }
    return text;
}

TEST(ListCompareToolToken, ARunToItsEndEqualsTheCallWithoutAToken) {
    const std::string a = bigList(30000, 1);
    const std::string b = bigList(25000, 2);
    // Nothing cancels this token, so polling it must leave the result untouched.
    CancellationToken token;
    for (const ListCompareOptions& chosen :
         {plain, options(true, true, true, true), options(false, true, false, true), options(true, false, true, false)}) {
        const ListCompareResult expected = ListCompareTool::compare(a, b, chosen);
        EXPECT_EQ(ListCompareTool::compare(a, b, chosen, token), expected);
        EXPECT_EQ(ListCompareTool::compare(a, b, chosen, CancellationToken::never()), expected);
    }
}

TEST(ListCompareToolToken, SortedRunsMergeIntoOneOrder) {
    // Sizes around the run length and its powers of two: an odd last run,
    // a lone run left over in a pass, exact multiples.
    for (const int count : {4095, 4096, 4097, 8192, 12289, 40000}) {
        const std::string a = bigList(count, count);
        const ListCompareResult sorted = ListCompareTool::compare(a, "", options(false, true, true, true));
        // An empty list counts as sorted, so without this check the next one could pass on no
        // data.
        ASSERT_FALSE(sorted.union_.empty()) << count;
        // Plain byte order is the right measure here because the items are ASCII and case is not
        // folded.
        EXPECT_TRUE(std::is_sorted(sorted.union_.begin(), sorted.union_.end())) << count;
        // The same call without sorting supplies the items, and std::sort then gives an
        // independent expected order. The items are distinct, so that order is unique.
        const ListCompareResult unsorted = ListCompareTool::compare(a, "", options(false, true, true, false));
        std::vector<std::string> expected = unsorted.union_;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted.union_, expected) << count;
        // B is empty, so every item is in A only and onlyA must equal the union.
        EXPECT_EQ(sorted.onlyA, expected) << count;
    }
}

TEST(ListCompareToolToken, ACancelledTokenStopsBeforeAnyResult) {
    const std::string a = bigList(50000, 3);
    const std::string b = bigList(50000, 4);
    CancellationToken token;
    // Cancelling before the call means the very first poll already sees it, so the outcome does
    // not depend on timing.
    token.cancel();
    for (const ListCompareOptions& chosen : {plain, options(true, true, true, true)}) {
        const ListCompareResult stopped = ListCompareTool::compare(a, b, chosen, token);
        EXPECT_TRUE(stopped.union_.empty());
        EXPECT_TRUE(stopped.onlyA.empty());
        EXPECT_EQ(stopped.uniqueA, 0);
    }
    // Lists cut already stop the same way.
    const std::vector<std::string_view> lines(20000, "x");
    // Left to finish, this comparison would give a union of one item, "x", so an empty union shows
    // that it stopped.
    EXPECT_TRUE(ListCompareTool::compare(lines, lines, plain, token).union_.empty());
}

}  // namespace
}  // namespace tinkerdesk
