/*
 * Checks the wording, ordering and bookkeeping of the reports that describe what a JSON repair
 * changed. A report holds a list of single repairs, limited in length, and a count for each kind,
 * which goes on growing after the list is full. The texts are built from the counts, and absorb
 * merges the list and counts of another pass into a report.
 */
#include "TinkerdeskKit/JSON/JSONRepair.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

using namespace tinkerdesk;

namespace {

using K = JSONRepairKind;

// Leaves the repairs list empty, which shows that summary, detail and totals are worked out from
// the counts alone.
JSONRepairReport reportWith(JSONRepairCounts counts) {
    JSONRepairReport report;
    report.counts = std::move(counts);
    return report;
}

// Every count but 1 takes the plural, zero included, and large numbers get no digit grouping. A
// single stringWrapped reads "a string-wrapped document" rather than "1 ...", so code must not
// expect a leading digit.
TEST(JSONRepairKind, CountedTextsUseTheNounAndItsPlural) {
    struct Case {
        K kind;
        std::int64_t count;
        std::string text;
    };
    const std::vector<Case> cases = {
        {K::comment, 0, "0 comments"},
        {K::comment, 1, "1 comment"},
        {K::trailingComma, 12345, "12345 trailing commas"},
        {K::singleQuotes, 3, "3 single-quoted strings"},
        {K::unquotedKey, 1, "1 unquoted key"},
        {K::foreignLiteral, 2, "2 Python/JavaScript literals"},
        {K::nonFiniteNumber, 1, "1 NaN/Infinity value"},
        {K::smartQuotes, 2, "2 smart-quoted strings"},
        {K::controlCharacter, 4, "4 raw control characters"},
        {K::stringWrapped, 1, "a string-wrapped document"},
        {K::stringWrapped, 2, "2 string-wrapped documents"},
        {K::stringWrapped, 0, "0 string-wrapped documents"},
    };
    for (const Case& c : cases) EXPECT_EQ(counted(c.kind, c.count), c.text);
}

// Raw values are matched exactly, including case: "Comment" is not a kind, and neither is the
// empty string. A new kind has to be added to allJSONRepairKinds with a title of its own, and the
// size checked here raised.
TEST(JSONRepairKind, RawValuesRoundTripAndTitlesAreDistinct) {
    ASSERT_EQ(allJSONRepairKinds.size(), 9u);
    std::unordered_set<std::string_view> titles;
    for (const K kind : allJSONRepairKinds) {
        EXPECT_EQ(jsonRepairKind(rawValue(kind)), kind);
        EXPECT_TRUE(titles.insert(title(kind)).second);
    }
    EXPECT_EQ(rawValue(K::trailingComma), "trailingComma");
    EXPECT_EQ(title(K::singleQuotes), "Single quotes \u2192 double quotes");
    EXPECT_EQ(title(K::stringWrapped), "Document unwrapped from a string");
    EXPECT_EQ(jsonRepairKind("Comment"), std::nullopt);
    EXPECT_EQ(jsonRepairKind(""), std::nullopt);
}

// An issue is a kind, not an occurrence: 3 comments and 1 trailing comma make 2 issues with a
// total of 4. Detail lists the larger counts first.
TEST(JSONRepairReport, SummaryCountsKindsAndDetailListsThemLargestFirst) {
    struct Case {
        JSONRepairCounts counts;
        std::string summary;
        std::string detail;
        std::int64_t total;
    };
    const std::vector<Case> cases = {
        {{}, "Repaired 0 issues", "", 0},
        {{{K::comment, 1}}, "Repaired 1 issue", "1 comment", 1},
        {{{K::comment, 3}, {K::trailingComma, 1}}, "Repaired 2 issues", "3 comments and 1 trailing comma", 4},
        {{{K::comment, 2}, {K::trailingComma, 2}}, "Repaired 2 issues", "2 comments and 2 trailing commas", 4},
        {{{K::singleQuotes, 3}, {K::comment, 2}, {K::trailingComma, 1}},
         "Repaired 3 issues",
         "3 single-quoted strings, 2 comments and 1 trailing comma",
         6},
        {{{K::stringWrapped, 1}, {K::unquotedKey, 1}, {K::controlCharacter, 5}},
         "Repaired 3 issues",
         "5 raw control characters, 1 unquoted key and a string-wrapped document",
         7},
    };
    for (const Case& c : cases) {
        const JSONRepairReport report = reportWith(c.counts);
        EXPECT_EQ(report.summary(), c.summary);
        EXPECT_EQ(report.detail(), c.detail);
        EXPECT_EQ(report.total(), c.total);
        EXPECT_EQ(report.issueCount(), static_cast<std::int64_t>(c.counts.size()));
        EXPECT_EQ(report.isEmpty(), c.counts.empty());
    }
    // The two kinds with a count of 2 come out with comment first although smartQuotes is given
    // first, so ties do not follow the order of insertion.
    const auto kinds = reportWith({{K::smartQuotes, 2}, {K::comment, 2}, {K::nonFiniteNumber, 7}}).kinds();
    EXPECT_EQ(kinds, (std::vector<std::pair<K, std::int64_t>>{
                         {K::nonFiniteNumber, 7}, {K::comment, 2}, {K::smartQuotes, 2}}));
}

TEST(JSONRepairReport, NoneIsEmpty) {
    const JSONRepairReport& none = JSONRepairReport::none();
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(none.repairs.empty());
    EXPECT_EQ(none.total(), 0);
    EXPECT_TRUE(none.kinds().empty());
    EXPECT_EQ(none.detail(), "");
    // Comparing addresses shows that none returns one shared object and not a new report for each
    // call.
    EXPECT_EQ(&none, &JSONRepairReport::none());
}

// Absorbed repairs lose their own positions and all get the one passed in, here 2 and 3, while
// their ids continue after the existing list as 1 and 2. Counts are added from the map, not from
// the list: trailingComma rises by 7 although one such repair is listed.
TEST(JSONRepairReport, AbsorbRelocatesRenumbersAndAddsCounts) {
    JSONRepairReport report;
    report.repairs = {{K::comment, 1, 1, "// a", 0}};
    report.counts = {{K::comment, 1}};
    report.absorb({{K::comment, 4, 9, "// b", 0}, {K::trailingComma, 5, 2, ",]", 1}},
                  {{K::comment, 1}, {K::trailingComma, 7}}, 2, 3);
    EXPECT_EQ(report.repairs, (std::vector<JSONRepair>{{K::comment, 1, 1, "// a", 0},
                                                        {K::comment, 2, 3, "// b", 1},
                                                        {K::trailingComma, 2, 3, ",]", 2}}));
    EXPECT_EQ(report.counts, (JSONRepairCounts{{K::comment, 2}, {K::trailingComma, 7}}));
}

// One place is left, so "// x" gets id 999 and "// y" is dropped, yet the comment count still
// rises by 2. Once the list is full, the next call changes only the counts.
TEST(JSONRepairReport, AbsorbIntoAFullListAddsOnlyCounts) {
    JSONRepairReport report;
    for (std::int64_t k = 0; k < 999; ++k) report.repairs.push_back({K::trailingComma, 1, k + 1, ",]", k});
    report.counts = {{K::trailingComma, 999}};
    report.absorb({{K::comment, 1, 1, "// x", 0}, {K::comment, 1, 1, "// y", 1}}, {{K::comment, 2}}, 3, 4);
    ASSERT_EQ(report.repairs.size(), JSONRepairReport::maxListed);
    EXPECT_EQ(report.repairs.back(), (JSONRepair{K::comment, 3, 4, "// x", 999}));
    report.absorb({{K::singleQuotes, 1, 1, "'z'", 0}}, {{K::singleQuotes, 1}}, 1, 1);
    EXPECT_EQ(report.repairs.size(), JSONRepairReport::maxListed);
    EXPECT_EQ(report.counts, (JSONRepairCounts{{K::comment, 2}, {K::trailingComma, 999}, {K::singleQuotes, 1}}));
}

// Equal repairs must hash alike or the set could keep a twice. The id is part of equality, so b
// stays a separate entry and the set ends with two.
TEST(JSONRepair, EqualRepairsHashEqually) {
    const JSONRepair a{K::comment, 2, 3, "// x", 4};
    JSONRepair b = a;
    EXPECT_EQ(std::hash<JSONRepair>{}(a), std::hash<JSONRepair>{}(b));
    b.id = 5;
    EXPECT_NE(a, b);
    std::unordered_set<JSONRepair> set{a, b, a};
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace
