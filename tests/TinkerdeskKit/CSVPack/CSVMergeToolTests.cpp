/*
 * Checks the two ways of combining tables: append stacks any number of named tables under a shared
 * header, and join pairs the rows of two tables by key columns. Small CSV texts are parsed into
 * tables, merged, and compared by header, exact row order and the matched and unmatched counts.
 * The counts mean different things in the two operations: append reports tables in matched, join
 * reports left rows. Join can fail with an error, so its results are unwrapped first, while append
 * returns its result directly.
 */
#include "TinkerdeskKit/CSVPack/CSVMergeTool.h"

#include <gtest/gtest.h>

#include "TinkerdeskKit/CSVPack/CSVPackParser.h"
#include "TinkerdeskKit/Catalog/CSVPackSamples.h"

namespace tinkerdesk {
namespace {

using Names = std::vector<std::string>;
using Rows = std::vector<CSVPackTable::Row>;
using Kind = CSVJoinKind;

// A failed parse is recorded as a test failure, but the caller still gets a default table and runs
// on, so later mismatches in the same test may only be a consequence of it.
CSVPackTable parsed(std::string_view text, bool hasHeader = true) {
    auto table = CSVPackParser::parse(text, CSVPackParseOptions(CSVDelimiter::auto_, hasHeader));
    EXPECT_TRUE(table.has_value()) << text;
    return table ? *table : CSVPackTable();
}

// For joins that are expected to succeed. An error is recorded with its message and replaced by a
// default result; tests that expect an error, or need another token, call the tool directly.
CSVMergeResult join(const CSVPackTable& left, const CSVPackTable& right, const CSVJoinOptions& options) {
    auto result = CSVMergeTool::join(left, right, options, CancellationToken::never());
    EXPECT_TRUE(result.has_value()) << (result ? "" : result.error().message);
    return result ? *result : CSVMergeResult();
}

// Joins on one column a side with case folding, trimming and first-match-only all off, so a test
// using it sees the effect of the join kind alone.
CSVJoinOptions on(Kind kind, std::int64_t leftKey = 0, std::int64_t rightKey = 0) {
    return CSVJoinOptions(kind, {leftKey}, {rightKey}, false, false, false);
}

TEST(CSVMergeTool, JoinKindRawValues) {
    const std::string_view raw[] = {"Inner", "Left", "Right", "Full"};
    // The raw texts are paired with allCSVJoinKinds by index, so the two orders must agree. Each
    // is checked in both directions.
    for (std::size_t k = 0; k < allCSVJoinKinds.size(); ++k) {
        EXPECT_EQ(rawValue(allCSVJoinKinds[k]), raw[k]);
        EXPECT_EQ(csvJoinKind(raw[k]), allCSVJoinKinds[k]);
    }
    EXPECT_EQ(csvJoinKind("inner"), std::nullopt);
}

TEST(CSVMergeTool, AppendStacksUnderTheUnionOfColumns) {
    const CSVPackTable a = parsed("id,name\n1,Ann\n2,Bo");
    const CSVPackTable b = parsed("name,email\nCy,cy@example.com");
    const CSVMergeResult result =
        CSVMergeTool::append({{"a.csv", a}, {"b.csv", b}}, std::nullopt, CancellationToken::never());
    // Columns appear in the order they are first met: id and name from the first table, then email
    // from the second. Cells are placed by name and not by position, so "Cy" lands in the second
    // column, and columns a table lacks are left blank.
    EXPECT_EQ(result.table.header, (Names{"id", "name", "email"}));
    EXPECT_EQ(result.table.rows, (Rows{{"1", "Ann", ""}, {"2", "Bo", ""}, {"", "Cy", "cy@example.com"}}));
    EXPECT_TRUE(result.table.hasHeader);
    // Two tables contributed, although three rows came out.
    EXPECT_EQ(result.matched, 2);
    EXPECT_EQ(result.unmatchedLeft, 0);
    EXPECT_EQ(result.unmatchedRight, 0);
}

TEST(CSVMergeTool, AppendSourceColumn) {
    const CSVPackTable a = parsed("source,x\ns1,1");
    const CSVPackTable b = parsed("x\n2");
    // The source column goes first and holds the name each table was passed with. In the first
    // case the optional holds a value, so the column is still added, under the name "source", and
    // the input's own column of that name moves to "source_2". In the second case nothing clashes
    // and the input's name stays as it is.
    const std::pair<std::optional<std::string>, Names> cases[] = {
        {std::string(), {"source", "source_2", "x"}},
        {std::string("file"), {"file", "source", "x"}},
    };
    for (const auto& [column, header] : cases) {
        const CSVMergeResult result =
            CSVMergeTool::append({{"a.csv", a}, {"b.csv", b}}, column, CancellationToken::never());
        EXPECT_EQ(result.table.header, header);
        EXPECT_EQ(result.table.rows, (Rows{{"a.csv", "s1", "1"}, {"b.csv", "", "2"}}));
    }
}

TEST(CSVMergeTool, AppendNamesAreCanonicalButCaseSensitive) {
    const CSVPackTable a(Names{"caf\u00E9", "Name"}, Rows{{"1", "a"}});
    const CSVPackTable b(Names{"cafe\u0301", "name"}, Rows{{"2", "b"}});
    const CSVMergeResult result =
        CSVMergeTool::append({{"a", a}, {"b", b}}, std::nullopt, CancellationToken::never());
    // The two accented spellings share one column, which keeps the spelling of the first table,
    // while "Name" and "name" stay two columns.
    EXPECT_EQ(result.table.header, (Names{"caf\u00E9", "Name", "name"}));
    EXPECT_EQ(result.table.rows, (Rows{{"1", "a", ""}, {"2", "", "b"}}));
}

TEST(CSVMergeTool, AppendSkipsTablesWithoutColumns) {
    const CSVPackTable a = parsed("1,2\n3,4", false);
    const CSVMergeResult one =
        CSVMergeTool::append({{"a", a}, {"b", CSVPackTable::empty()}}, std::nullopt, CancellationToken::never());
    // The table without columns is not counted.
    EXPECT_EQ(one.matched, 1);
    EXPECT_EQ(one.table.rowCount(), 2);
    EXPECT_FALSE(one.table.hasHeader);  // no table had a header and no source column was asked for

    EXPECT_EQ(CSVMergeTool::append({{"b", CSVPackTable::empty()}}, std::nullopt, CancellationToken::never()),
              CSVMergeResult::empty());
    // Asking for a source column does not by itself make a table: with no inputs the result is
    // still empty.
    EXPECT_EQ(CSVMergeTool::append({}, std::string("file"), CancellationToken::never()), CSVMergeResult::empty());
}

TEST(CSVMergeTool, JoinKindsOnTheSamples) {
    const CSVPackTable orders = parsed(CSVPackSamples::orders());
    const CSVPackTable customers = parsed(CSVPackSamples::customers());
    const Names header{"order_id", "customer_id", "amount", "date", "name", "city"};
    // Expected rows hold the left cells first and then the right cells without the right key
    // column, since the left key already carries that value.
    const Rows matched{{"1001", "C01", "120.50", "2026-03-01", "Sam Rivera", "Lisbon"},
                       {"1002", "C02", "75.00", "2026-03-02", "Kim Lee", "Seoul"},
                       {"1003", "C01", "42.25", "2026-03-05", "Sam Rivera", "Lisbon"}};
    // This order has no customer, so its right-hand cells are blank.
    const CSVPackTable::Row c04{"1004", "C04", "310.00", "2026-03-07", "", ""};
    const CSVPackTable::Row c03{"1005", "C03", "18.99", "2026-03-09", "Noah Patel", "Leeds"};
    // This customer has no order. The row shows the key under customer_id, and the other left
    // columns are blank.
    const CSVPackTable::Row c05{"", "C05", "", "", "Maya Chen", "Toronto"};

    struct Case {
        Kind kind;
        Rows rows;
    };
    // Rows follow the left table, so the unmatched C04 stands between matched rows, in the place
    // it has among the orders. Unmatched right rows come after all the left ones.
    const Case cases[] = {
        {Kind::inner, {matched[0], matched[1], matched[2], c03}},
        {Kind::left, {matched[0], matched[1], matched[2], c04, c03}},
        {Kind::right, {matched[0], matched[1], matched[2], c03, c05}},
        {Kind::full, {matched[0], matched[1], matched[2], c04, c03, c05}},
    };
    for (const Case& c : cases) {
        // The key is the second column of the orders and the first of the customers.
        const CSVMergeResult result = join(orders, customers, on(c.kind, 1, 0));
        EXPECT_EQ(result.table.header, header) << rawValue(c.kind);
        EXPECT_EQ(result.table.rows, c.rows) << rawValue(c.kind);
        // The counts describe the pairing and not the output, so they are the same for each kind,
        // even where the unmatched rows are left out.
        EXPECT_EQ(result.matched, 4);
        EXPECT_EQ(result.unmatchedLeft, 1);
        EXPECT_EQ(result.unmatchedRight, 1);
        EXPECT_TRUE(result.table.hasHeader);
        EXPECT_EQ(result.table.raggedRows, 0);
    }
}

TEST(CSVMergeTool, JoinWithoutUsableKeysFails) {
    const CSVPackTable t = parsed("a,b\n1,2");
    // The table has two columns, so valid indexes are 0 and 1. Indexes outside that range do not
    // count, and one side without a usable key is enough to fail: in the last case 5 and -3 both
    // drop out on the left, whatever the right offers.
    const std::pair<std::vector<std::int64_t>, std::vector<std::int64_t>> cases[] = {
        {{0}, {}}, {{}, {0}}, {{}, {}}, {{-1}, {0}}, {{0}, {2}}, {{5, -3}, {0, 1}},
    };
    for (const auto& [leftKeys, rightKeys] : cases) {
        const auto result = CSVMergeTool::join(t, t, CSVJoinOptions(Kind::inner, leftKeys, rightKeys, false, false, false),
                                               CancellationToken::never());
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().message, "Choose a key column in both tables");
    }
}

TEST(CSVMergeTool, JoinWithEmptyOrRowlessTables) {
    const CSVPackTable right = parsed("k,v\n1,x\n2,y");
    // A table without columns gives the empty result before the keys matter, so index 0 is no
    // error here, and even a full join does not pass the other table's rows through.
    EXPECT_EQ(join(CSVPackTable::empty(), right, on(Kind::full)), CSVMergeResult::empty());
    EXPECT_EQ(join(right, CSVPackTable::empty(), on(Kind::full)), CSVMergeResult::empty());

    // A header without rows is still a table with columns, so this join runs and each right row
    // comes out as unmatched.
    const CSVMergeResult rowless = join(parsed("k,name"), right, on(Kind::right));
    EXPECT_EQ(rowless.table.header, (Names{"k", "name", "v"}));
    EXPECT_EQ(rowless.table.rows, (Rows{{"1", "", "x"}, {"2", "", "y"}}));
    EXPECT_EQ(rowless.unmatchedRight, 2);
    EXPECT_EQ(rowless.matched, 0);
}

TEST(CSVMergeTool, BlankKeysNeverMatch) {
    const CSVPackTable left = parsed("k,a\n,l1\n1,l2");
    const CSVPackTable right = parsed("k,b\n,r1\n1,r2");
    const CSVMergeResult leftJoin = join(left, right, on(Kind::left));
    EXPECT_EQ(leftJoin.table.rows, (Rows{{"", "l1", ""}, {"1", "l2", "r2"}}));
    EXPECT_EQ(leftJoin.unmatchedLeft, 1);
    // The right row with the blank key is counted as unmatched even though a left join does not
    // write it.
    EXPECT_EQ(leftJoin.unmatchedRight, 1);
    const CSVMergeResult fullJoin = join(left, right, on(Kind::full));
    EXPECT_EQ(fullJoin.table.rows, (Rows{{"", "l1", ""}, {"1", "l2", "r2"}, {"", "", "r1"}}));

    // A key with an empty and a non-empty text is an ordinary key.
    const CSVPackTable l2 = parsed("a,b,x\n,1,l");
    const CSVPackTable r2 = parsed("a,b,y\n,1,r");
    const CSVMergeResult partly = join(l2, r2, CSVJoinOptions(Kind::inner, {0, 1}, {0, 1}, false, false, false));
    EXPECT_EQ(partly.table.rows, (Rows{{"", "1", "l", "r"}}));
}

TEST(CSVMergeTool, KeyFolding) {
    const CSVPackTable left(Names{"k"}, Rows{{"ABC"}, {" abc "}, {"\u00C9t\u00E9"}});
    const CSVPackTable right(Names{"k", "v"}, Rows{{"abc", "1"}, {"e\u0301te\u0301", "2"}});
    struct Case {
        bool ignoreCase;
        bool trim;
        Rows rows;
    };
    // The expected rows show the left cells as they were given: folding decides only whether keys
    // match. With trimming alone, " abc " finds "abc" but "ABC" does not.
    const Case cases[] = {
        {false, false, {}},
        {true, false, {{"ABC", "1"}, {"\u00C9t\u00E9", "2"}}},
        {false, true, {{" abc ", "1"}}},
        {true, true, {{"ABC", "1"}, {" abc ", "1"}, {"\u00C9t\u00E9", "2"}}},
    };
    for (const Case& c : cases) {
        const CSVMergeResult result =
            join(left, right, CSVJoinOptions(Kind::inner, {0}, {0}, c.ignoreCase, c.trim, false));
        EXPECT_EQ(result.table.rows, c.rows) << c.ignoreCase << c.trim;
    }
    // Canonically equivalent keys match without folding.
    const CSVPackTable composed(Names{"k"}, Rows{{"\u00E9"}});
    const CSVPackTable decomposed(Names{"k", "v"}, Rows{{"e\u0301", "x"}});
    EXPECT_EQ(join(composed, decomposed, on(Kind::inner)).table.rows, (Rows{{"\u00E9", "x"}}));
}

TEST(CSVMergeTool, SeveralPartnersAndFirstMatchOnly) {
    const CSVPackTable left = parsed("k,a\n1,x");
    const CSVPackTable right = parsed("k,b\n1,p\n2,q\n1,r\n1,s");
    const CSVMergeResult all = join(left, right, on(Kind::full));
    // One left row is written once for each partner, in the order of the right table, and the
    // unmatched "q" follows.
    EXPECT_EQ(all.table.rows, (Rows{{"1", "x", "p"}, {"1", "x", "r"}, {"1", "x", "s"}, {"2", "", "q"}}));
    // Counts left rows with a partner, so three partners still give 1.
    EXPECT_EQ(all.matched, 1);
    EXPECT_EQ(all.unmatchedRight, 1);

    const CSVMergeResult first = join(left, right, CSVJoinOptions(Kind::full, {0}, {0}, false, false, true));
    EXPECT_EQ(first.table.rows, (Rows{{"1", "x", "p"}, {"2", "", "q"}}));
    EXPECT_EQ(first.matched, 1);
    // The partners "r" and "s" are not written, but they do have a match, so only "q" counts as
    // unmatched and a full join does not add them at the end.
    EXPECT_EQ(first.unmatchedRight, 1);
}

TEST(CSVMergeTool, UnmatchedRightRowsFillTheLeftKeyColumns) {
    const CSVPackTable left = parsed("name,id,x\nAnn,1,a");
    const CSVPackTable right = parsed("y,ID,name\nb,2,Bo\nc,1,Cy");
    const CSVMergeResult result = join(left, right, on(Kind::full, 1, 1));
    // The right key column "ID" is dropped in favour of the left "id". The right "name" is not a
    // key and clashes with a left column, so it is kept as "name_2".
    EXPECT_EQ(result.table.header, (Names{"name", "id", "x", "y", "name_2"}));
    EXPECT_EQ(result.table.rows, (Rows{{"Ann", "1", "a", "c", "Cy"}, {"", "2", "", "b", "Bo"}}));

    // Raw key cells, even when the match folded them.
    const CSVPackTable l2 = parsed("k\nA");
    const CSVPackTable r2(Names{"k"}, Rows{{" b "}});
    // "A" and " b " differ after folding too, so the right row is unmatched, and its key is copied
    // with the spaces it had.
    EXPECT_EQ(join(l2, r2, CSVJoinOptions(Kind::right, {0}, {0}, true, true, false)).table.rows, (Rows{{" b "}}));
}

TEST(CSVMergeTool, CancelledRunsGiveTheEmptyResult) {
    CancellationToken token;
    token.cancel();
    const CSVPackTable t = parsed("k,v\n1,2");
    const auto joined = CSVMergeTool::join(t, t, on(Kind::inner), token);
    // Cancelling is not an error: the join reports success with an empty result, so a caller has
    // to look at the token to tell the two apart.
    ASSERT_TRUE(joined.has_value());
    EXPECT_EQ(*joined, CSVMergeResult::empty());
    EXPECT_EQ(CSVMergeTool::append({{"a", t}}, std::nullopt, token), CSVMergeResult::empty());
}

TEST(CSVMergeTool, SuggestedKeys) {
    using Keys = std::pair<std::int64_t, std::int64_t>;
    EXPECT_EQ(CSVMergeTool::suggestedKeys(parsed(CSVPackSamples::orders()), parsed(CSVPackSamples::customers())),
              (Keys{1, 0}));
    struct Case {
        Names left;
        Names right;
        Keys keys;
    };
    // A pair of zeros is also the answer when no names agree or a side has no columns, so it does
    // not prove that the first columns belong together.
    const Case cases[] = {
        {{"a", "Key"}, {"key", "b"}, {1, 0}},
        {{"x", "id"}, {"ID", "id"}, {1, 0}},     // the first right name that lower-cases alike wins
        {{"a", "b"}, {"c", "d"}, {0, 0}},        // nothing in common
        {{"id "}, {"x", "id"}, {0, 0}},          // names are not trimmed
        {{"q", "\u00C9TAT"}, {"z", "e\u0301tat"}, {1, 1}},  // canonical after lower-casing
        {{}, {"a"}, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CSVMergeTool::suggestedKeys(CSVPackTable(c.left, {}), CSVPackTable(c.right, {})), c.keys)
            << c.left.size();
    }
}

}  // namespace
}  // namespace tinkerdesk
