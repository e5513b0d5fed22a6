/*
 * Runs JSONPath expressions against short JSON texts and large generated documents, and checks the
 * matches, their order and the flags that say why an evaluation stopped. Most table tests go
 * through expectQueries, which parses each document, passes it to queried and turns the matches
 * into text with describe. Tests of budgets and cancellation mostly call JSONPathTool::evaluate
 * with a query from parsedQuery, because its result also exposes the step count and the reason for
 * stopping. The tests share no mutable state, so they can run in any order.
 */
#include "TinkerdeskKit/JSON/JSONPathTool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "TinkerdeskKit/JSON/JSONPathParser.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "tests/TinkerdeskKit/JSONTestSupport.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

namespace {

// Each match as "path value", the value in compact JSON.
std::vector<std::string> describe(const JSONPathResult& result) {
    // Lines keep the order of the matches and repeat duplicates, so comparing the vectors checks
    // order as well as content. Numbers keep their source spelling: 1e0 comes out as 1e0, not as
    // 1.
    std::vector<std::string> lines;
    for (const JSONPathMatch& match : result.matches) {
        lines.push_back(match.path() + " " + JSONTool::serialize(match.value, false));
    }
    return lines;
}

// Unwraps a query that is expected to parse. ASSERT_TRUE would need a void function, so
// EXPECT_TRUE records the failure and the caller goes on with an empty result.
JSONPathResult queried(const std::string& expression, const JSONValue& root,
                       std::int64_t maxMatches = JSONPathTool::defaultMaxMatches) {
    auto result = JSONPathTool::query(expression, root, maxMatches);
    EXPECT_TRUE(result.has_value()) << expression << ": " << (result ? "" : result.error().description());
    return result ? *result : JSONPathResult{};
}

// Parses outside evaluate, so that one query can be run under several limits. A parse failure is
// recorded and yields a default query.
JSONPathQuery parsedQuery(const std::string& expression) {
    auto query = JSONPathParser::parse(expression);
    EXPECT_TRUE(query.has_value()) << expression;
    return query ? *query : JSONPathQuery{};
}

// One row of a query table. An empty expected list means that the expression is valid but selects
// nothing, since queried records a failure for one that doesn't parse.
struct QueryCase {
    const char* document;
    const char* expression;
    std::vector<std::string> expected;
};

// Rows run under the default match limit and have to fit in it: a cut result would fail the
// truncated check.
void expectQueries(const std::vector<QueryCase>& cases) {
    for (const QueryCase& c : cases) {
        const JSONPathResult result = queried(c.expression, json(c.document));
        EXPECT_EQ(describe(result), c.expected) << c.expression << " on " << c.document;
        EXPECT_FALSE(result.truncated) << c.expression;
        // Ids are positions in the result, not identities of nodes: $[0,0,-1] gives the first
        // element twice, with ids 0 and 1.
        for (std::size_t i = 0; i < result.matches.size(); ++i) EXPECT_EQ(result.matches[i].id, std::int64_t(i));
    }
}

// A wide document of n objects that each hold a small array.
JSONValue wideDocument(int n) {
    // Element i is {"y":[i,[]]}, which makes four nodes: the object, its array, the number and the
    // empty array. With the root that is 4n + 1, so n = 4000 gives 16,001 nodes. No key is "x", so
    // $..x has to walk all of them and finds nothing.
    JSONValue::Elements items;
    for (int i = 0; i < n; ++i) {
        JSONValue::Members members;
        members.push_back({"y", JSONValue::array({JSONValue::number(std::int64_t{i}), JSONValue::array()})});
        items.push_back(JSONValue::object(std::move(members)));
    }
    return JSONValue::array(std::move(items));
}

}  // namespace

// A negative index counts from the end, so -1 means 4 here, and an index outside the array selects
// nothing. Slice bounds are clamped instead: [10:0:-2] starts at 4 and stops before 0, giving 4
// and 2, while the end of [:-10:-2] falls before index 0, so 0 is included. A step of zero selects
// nothing. The INT64 extremes guard against overflow: from index 1, a step of INT64_MAX must end
// the slice after one element.
TEST(JSONPathTool, IndexesAndSlices) {
    // Each value is its index plus ten, so a mix-up of index and value shows in the result.
    const char* five = "[10,11,12,13,14]";
    expectQueries({
        {five, "$", {"$ [10,11,12,13,14]"}},
        {five, "$[0]", {"$[0] 10"}},
        {five, "$[-1]", {"$[4] 14"}},
        {five, "$[-5]", {"$[0] 10"}},
        {five, "$[5]", {}},
        {five, "$[-6]", {}},
        {five, "$[0,0,-1]", {"$[0] 10", "$[0] 10", "$[4] 14"}},
        {five, "$[1:4]", {"$[1] 11", "$[2] 12", "$[3] 13"}},
        {five, "$[::2]", {"$[0] 10", "$[2] 12", "$[4] 14"}},
        {five, "$[::-1]", {"$[4] 14", "$[3] 13", "$[2] 12", "$[1] 11", "$[0] 10"}},
        {five, "$[-2:]", {"$[3] 13", "$[4] 14"}},
        {five, "$[3:1]", {}},
        {five, "$[3:1:-1]", {"$[3] 13", "$[2] 12"}},
        {five, "$[10:0:-2]", {"$[4] 14", "$[2] 12"}},
        {five, "$[:-10:-2]", {"$[4] 14", "$[2] 12", "$[0] 10"}},
        {five, "$[-10:2]", {"$[0] 10", "$[1] 11"}},
        {five, "$[-10:-9:-1]", {}},
        {five, "$[::0]", {}},
        {five, "$[1:5:9223372036854775807]", {"$[1] 11"}},
        {five, "$[::-9223372036854775808]", {"$[4] 14"}},
        {five, "$[-9223372036854775808:9223372036854775807]", {"$[0] 10", "$[1] 11", "$[2] 12", "$[3] 13", "$[4] 14"}},
        {"[]", "$[:]", {}},
        {"[]", "$[::-1]", {}},
        {"{\"a\":1}", "$[0]", {}},
        {"{\"a\":1}", "$[:]", {}},
        {"5", "$[*]", {}},
    });
}

// The leading $ may be left out and spaces between segments are ignored, so .a['b'] .c means the
// same as $.a.b.c. A name selector applied to an array selects nothing rather than failing.
TEST(JSONPathTool, NamesAndWildcards) {
    // A name selector takes the first member with its key, so $.a is 1, while wildcards and
    // filters visit all three members. Both members called a get the same path, $['a'].
    const char* duplicated = "{\"a\":1,\"b\":2,\"a\":3}";
    expectQueries({
        {duplicated, "$.a", {"$['a'] 1"}},
        {duplicated, "$.*", {"$['a'] 1", "$['b'] 2", "$['a'] 3"}},
        {duplicated, "$[?@ == @]", {"$['a'] 1", "$['b'] 2", "$['a'] 3"}},
        {duplicated, "$['b','a']", {"$['b'] 2", "$['a'] 1"}},
        {duplicated, "$.c", {}},
        {"[1,2]", "$.a", {}},
        {"[1,[2]]", "$.*", {"$[0] 1", "$[1] [2]"}},
        // Keys match under canonical equivalence; the path keeps the selector's spelling.
        {"{\"e\\u0301\":1}", "$['\xC3\xA9']", {"$['\xC3\xA9'] 1"}},
        {"{\"\xC3\xA9\":1}", "$.e\xCC\x81", {"$['e\xCC\x81'] 1"}},
        {"{\"a\":{\"b\":{\"c\":true}}}", "$.a.b.c", {"$['a']['b']['c'] true"}},
        {"{\"a\":{\"b\":{\"c\":true}}}", ".a['b'] .c", {"$['a']['b']['c'] true"}},
    });
}

// At each visited node the selectors are applied to its children before the walk goes deeper,
// which is why $..[0,1] on [[1,2],[3]] lists $[0] and $[1] before $[0][0]. A matched node is still
// walked, so {"x":{"x":1}} gives both levels. The starting value itself is not a match, so $..* on
// 7 is empty.
TEST(JSONPathTool, Descendants) {
    const char* nested = "{\"x\":1,\"a\":{\"x\":2,\"b\":{\"x\":3}},\"c\":[{\"x\":4}]}";
    expectQueries({
        {nested, "$..x", {"$['x'] 1", "$['a']['x'] 2", "$['a']['b']['x'] 3", "$['c'][0]['x'] 4"}},
        {"{\"x\":{\"x\":1}}", "$..x", {"$['x'] {\"x\":1}", "$['x']['x'] 1"}},
        {"{\"a\":[1,{\"b\":2}]}", "$..*", {"$['a'] [1,{\"b\":2}]", "$['a'][0] 1", "$['a'][1] {\"b\":2}", "$['a'][1]['b'] 2"}},
        {"[[1,2],[3]]", "$..[0]", {"$[0] [1,2]", "$[0][0] 1", "$[1][0] 3"}},
        {"[[1,2],[3]]", "$..[0,1]", {"$[0] [1,2]", "$[1] [3]", "$[0][0] 1", "$[0][1] 2", "$[1][0] 3"}},
        {"{\"a\":{\"b\":1},\"c\":{\"b\":2}}", "$.*..b", {"$['a']['b'] 1", "$['c']['b'] 2"}},
        {"7", "$..*", {}},
        {"{\"a\":{\"k\":1,\"b\":[{\"k\":2}]}}", "$..[?@.k]", {"$['a'] {\"k\":1,\"b\":[{\"k\":2}]}", "$['a']['b'][0] {\"k\":2}"}},
    });
}

// A bare query in a filter tests for existence, not truth: null, 0 and an empty array count as
// present. Numbers are ordered against numbers and strings against strings. For true and null, <
// finds nothing, while <= still holds when both sides are equal, as in null <= null.
TEST(JSONPathTool, Filters) {
    // The fourth item has neither price nor cost, so both operands are nothing, and nothing equals
    // nothing: @.price == @.cost keeps it. The string "3" is not converted to a number, so it does
    // not pass @.price < 10.
    const char* priced = "[{\"price\":5,\"cost\":5},{\"price\":15},{\"price\":\"3\"},{\"name\":\"x\"},{\"price\":8,\"cost\":9}]";
    // 1, 1.0, 1e0 and 10e-1 are four spellings of one value and compare equal; the string "1" does
    // not.
    const char* numbers = "[{\"n\":1},{\"n\":1.0},{\"n\":1e0},{\"n\":\"1\"},{\"n\":2},{\"n\":10e-1}]";
    // The order is not alphabetical: "B" (0x42) comes before "b" (0x62), and the accented letter
    // after both. Equality still takes the composed letter and e plus a combining accent as the
    // same string.
    const char* strings = "[{\"s\":\"a\"},{\"s\":\"b\"},{\"s\":\"B\"},{\"s\":\"ab\"},{\"s\":1},{\"s\":\"\xC3\xA9\"}]";
    // One value of each JSON kind, to show that kinds don't mix: != 1 holds for all five others,
    // while <= 1 and >= 1 hold for the number alone.
    const char* kinds = "[1,\"1\",true,null,[1],{\"a\":1}]";
    // The four combinations of a and b being present, so the rows read as truth tables for &&, ||
    // and !.
    const char* flags = "[{\"a\":1,\"b\":2},{\"a\":1},{\"b\":2},{}]";
    expectQueries({
        {priced, "$[?@.price < 10]", {"$[0] {\"price\":5,\"cost\":5}", "$[4] {\"price\":8,\"cost\":9}"}},
        {priced, "$[?@.price == @.cost]", {"$[0] {\"price\":5,\"cost\":5}", "$[3] {\"name\":\"x\"}"}},
        {priced, "$[?@.price >= 8].price", {"$[1]['price'] 15", "$[4]['price'] 8"}},
        {numbers, "$[?@.n == 1].n", {"$[0]['n'] 1", "$[1]['n'] 1.0", "$[2]['n'] 1e0", "$[5]['n'] 10e-1"}},
        {numbers, "$[?@.n > 1.5].n", {"$[4]['n'] 2"}},
        {strings, "$[?@.s < 'b'].s", {"$[0]['s'] \"a\"", "$[2]['s'] \"B\"", "$[3]['s'] \"ab\""}},
        {strings, "$[?@.s > 'b'].s", {"$[5]['s'] \"\xC3\xA9\""}},
        {strings, "$[?@.s <= 'b'].s", {"$[0]['s'] \"a\"", "$[1]['s'] \"b\"", "$[2]['s'] \"B\"", "$[3]['s'] \"ab\""}},
        {strings, "$[?@.s == 'e\xCC\x81'].s", {"$[5]['s'] \"\xC3\xA9\""}},
        {"[{\"tags\":null},{\"tags\":[]},{\"x\":1},5]", "$[?@.tags]", {"$[0] {\"tags\":null}", "$[1] {\"tags\":[]}"}},
        {kinds, "$[?@ == 1]", {"$[0] 1"}},
        {kinds, "$[?@ == '1']", {"$[1] \"1\""}},
        {kinds, "$[?@ == true]", {"$[2] true"}},
        {kinds, "$[?@ == null]", {"$[3] null"}},
        {kinds, "$[?@ != 1]", {"$[1] \"1\"", "$[2] true", "$[3] null", "$[4] [1]", "$[5] {\"a\":1}"}},
        {kinds, "$[?@ <= 1]", {"$[0] 1"}},
        {kinds, "$[?@ >= 1]", {"$[0] 1"}},
        {kinds, "$[?@ < true]", {}},
        {kinds, "$[?@ <= null]", {"$[3] null"}},
        {kinds, "$[?@ > @]", {}},
        {flags, "$[?@.a && @.b]", {"$[0] {\"a\":1,\"b\":2}"}},
        {flags, "$[?@.a || @.b]", {"$[0] {\"a\":1,\"b\":2}", "$[1] {\"a\":1}", "$[2] {\"b\":2}"}},
        {flags, "$[?!@.a]", {"$[2] {\"b\":2}", "$[3] {}"}},
        {flags, "$[?!(@.a && @.b)]", {"$[1] {\"a\":1}", "$[2] {\"b\":2}", "$[3] {}"}},
        {flags, "$[?@.a == 1 && !@.b]", {"$[1] {\"a\":1}"}},
        {"{\"a\":{\"k\":1},\"b\":{\"k\":2}}", "$[?@.k > 1]", {"$['b'] {\"k\":2}"}},
        {"[{\"items\":[1,2]},{\"items\":[3]}]", "$[?@.items[?@ > 2]]", {"$[1] {\"items\":[3]}"}},
        // An absolute sub-query looks at the whole document.
        {"{\"limit\":2,\"v\":[1,2,3]}", "$.v[?@ < $.limit]", {"$['v'][0] 1"}},
        {"{\"flag\":0,\"v\":1}", "$[?$.flag]", {"$['flag'] 0", "$['v'] 1"}},
        {"{\"v\":1}", "$[?$.flag]", {}},
        // A query operand that selects several nodes, like one that selects none, is nothing.
        {"[{\"a\":[1,1]}]", "$[?@.a.* == 1]", {}},
        {"[{\"a\":[1,1]}]", "$[?@.a.* == @.missing]", {"$[0] {\"a\":[1,1]}"}},
        {"[{\"a\":[1]}]", "$[?@.a.* == 1]", {"$[0] {\"a\":[1]}"}},
        {"[{\"a\":[]}]", "$[?@.a.* != 1]", {"$[0] {\"a\":[]}"}},
    });
}

// An object with duplicate keys can differ from itself. In {"a":1,"a":2} the second member, 2, is
// compared with the first a, which is 1, so $[?@ == $[0]] drops even $[0].
TEST(JSONPathTool, StructuredEquality) {
    // b equals a although its numbers are spelled differently and its members come in another
    // order. c lacks a member, d has its array elements swapped and e has another key, so each of
    // these differs from a for one reason.
    const char* doc =
        "{\"a\":[1,{\"x\":1,\"y\":2}],\"b\":[1.0,{\"y\":2,\"x\":1e0}],\"c\":[1,{\"x\":1}],\"d\":[{\"x\":1,\"y\":2},1],"
        "\"e\":[1,{\"x\":1,\"z\":2}]}";
    expectQueries({
        {doc, "$[?@ == $.b]", {"$['a'] [1,{\"x\":1,\"y\":2}]", "$['b'] [1.0,{\"y\":2,\"x\":1e0}]"}},
        {doc, "$[?@ != $.a]", {"$['c'] [1,{\"x\":1}]", "$['d'] [{\"x\":1,\"y\":2},1]", "$['e'] [1,{\"x\":1,\"z\":2}]"}},
        // Members are looked up by key: the first member with that key answers.
        {"[{\"a\":1,\"a\":2},{\"a\":1,\"b\":2}]", "$[?@ == $[0]]", {}},
        {"[{\"a\":1,\"b\":2},{\"b\":2,\"a\":1}]", "$[?@ == $[0]]", {"$[0] {\"a\":1,\"b\":2}", "$[1] {\"b\":2,\"a\":1}"}},
    });
}

// The truncated flag means that something was left out, not that the limit was reached: five
// matches under a limit of five are complete. Zero and negative limits give an empty result that
// is marked truncated.
TEST(JSONPathTool, MaxMatchesCutsTheResult) {
    const JSONValue five = json("[1,2,3,4,5]");
    const JSONPathResult two = queried("$[*]", five, 2);
    EXPECT_EQ(describe(two), (std::vector<std::string>{"$[0] 1", "$[1] 2"}));
    EXPECT_EQ(two.matches[1].id, 1);
    EXPECT_TRUE(two.truncated);
    const JSONPathResult all = queried("$[*]", five, 5);
    EXPECT_EQ(all.matches.size(), 5u);
    EXPECT_FALSE(all.truncated);
    const JSONPathResult none = queried("$[*]", five, 0);
    EXPECT_TRUE(none.matches.empty());
    EXPECT_TRUE(none.truncated);
    EXPECT_TRUE(queried("$[*]", five, -3).truncated);
}

// The expected values fit a floor of 200,000 nodes with 20 nodes per requested match above it:
// 1000 matches would need 20,000, raised to the floor, and 20,000 matches give 400,000. Budgets
// stop at INT64_MAX instead of overflowing, and a negative match limit counts as zero.
TEST(JSONPathTool, Budgets) {
    EXPECT_EQ(JSONPathTool::nodeBudget(1000), 200000);
    EXPECT_EQ(JSONPathTool::nodeBudget(20000), 400000);
    EXPECT_EQ(JSONPathTool::nodeBudget(-1), 200000);
    EXPECT_EQ(JSONPathTool::nodeBudget(INT64_MAX), INT64_MAX);
    EXPECT_EQ(JSONPathTool::stepBudget(1000), 200000 * JSONPathTool::stepsPerBudgetNode);
    EXPECT_EQ(JSONPathTool::stepBudget(INT64_MAX), INT64_MAX);
    const JSONPathLimits limits = JSONPathLimits::forMaxMatches(-5);
    EXPECT_EQ(limits.maxMatches, 0);
    EXPECT_EQ(limits.nodeBudget, 200000);
}

// Only going above the budget stops the query: four nodes under a budget of four run to the end,
// four under three do not. In the $..* row the root adds 3 nodes, $[0] brings the list to 5, which
// still fits, and $[1] brings it to 7, where the walk stops. The overshoot is kept, not trimmed
// back to the budget.
TEST(JSONPathTool, NodeBudgetStopsWithTheListBuiltSoFar) {
    struct Case {
        const char* document;
        const char* expression;
        std::int64_t nodeBudget;
        std::vector<std::string> expected;
        bool truncated;
    };
    // In the two sub-query rows @.* yields three nodes. With a budget of 2 it stops there, and the
    // unfinished list counts as existing, so $[0] is kept. With 3 it goes on to .zzz, finds
    // nothing and drops $[0].
    const std::vector<Case> cases = {
        // The first segment overflows: its output is the result, though it is not the last.
        {"[[1],[2],[3],[4]]", "$[*][0]", 3, {"$[0] [1]", "$[1] [2]", "$[2] [3]", "$[3] [4]"}, true},
        {"[[1],[2],[3],[4]]", "$[*][0]", 4, {"$[0][0] 1", "$[1][0] 2", "$[2][0] 3", "$[3][0] 4"}, false},
        // A descendant walk checks after every visited node.
        {"[[1,2],[3,4],[5,6]]", "$..*", 5,
         {"$[0] [1,2]", "$[1] [3,4]", "$[2] [5,6]", "$[0][0] 1", "$[0][1] 2", "$[1][0] 3", "$[1][1] 4"}, true},
        // A sub-query over its node budget answers with what it has, untruncated.
        {"[[1,2,3]]", "$[?@.*.zzz]", 2, {"$[0] [1,2,3]"}, false},
        {"[[1,2,3]]", "$[?@.*.zzz]", 3, {}, false},
    };
    for (const Case& c : cases) {
        // The match and step limits are far above what these small documents need, so only the
        // node budget can act.
        const JSONPathLimits limits{1000, c.nodeBudget, JSONPathTool::stepBudget(1000)};
        const JSONPathEvaluation evaluation =
            JSONPathTool::evaluate(parsedQuery(c.expression), json(c.document), limits);
        EXPECT_EQ(describe(evaluation.result), c.expected) << c.expression << " budget " << c.nodeBudget;
        EXPECT_EQ(evaluation.result.truncated, c.truncated) << c.expression << " budget " << c.nodeBudget;
        EXPECT_FALSE(evaluation.outOfSteps);
    }
}

// The root's children are listed before the walk goes deeper, so the first 1000 matches are the
// array's own elements and the last one is $[999].
TEST(JSONPathTool, DescendantWildcardOverLargeDocumentIsBounded) {
    const JSONValue big = wideDocument(100000);  // 400,001 nodes
    const JSONPathResult result = queried("$..*", big, 1000);
    EXPECT_TRUE(result.truncated);
    EXPECT_EQ(result.matches.size(), 1000u);
    EXPECT_EQ(result.matches[999].path(), "$[999]");
}

TEST(JSONPathTool, OneStepBudgetCoversEverySubQuery) {
    // Each of the ~8,000 candidates would walk the whole document again: 64
    // million visits if every sub-query had a budget of its own.
    const JSONValue big = wideDocument(4000);
    // The document has no key x, so the filter's $..x cannot succeed and each candidate costs a
    // full walk.
    const JSONPathQuery query = parsedQuery("$..[?($..x)]");

    // At one step a node, 50,000 steps pay for about three walks over the 16,001 nodes, far fewer
    // than the candidates ask for.
    const JSONPathLimits small{1000, JSONPathTool::nodeBudget(1000), 50000};
    const JSONPathEvaluation bounded = JSONPathTool::evaluate(query, big, small);
    EXPECT_TRUE(bounded.outOfSteps);
    EXPECT_TRUE(bounded.result.truncated);
    EXPECT_TRUE(bounded.result.matches.empty());
    // The allowance of 8 lets the count pass the limit slightly before evaluation stops, but
    // leaves no room for another walk.
    EXPECT_LE(bounded.steps, small.stepBudget + 8);

    const JSONPathEvaluation standard = JSONPathTool::evaluate(query, big, JSONPathLimits::forMaxMatches(1000));
    EXPECT_TRUE(standard.outOfSteps);
    EXPECT_TRUE(standard.result.truncated);
    EXPECT_LE(standard.steps, JSONPathTool::stepBudget(1000) + 8);

    // The same budget holds when the sub-query matches: the filter keeps what
    // it tested before the steps ran out, in order.
    JSONValue withX = big;
    // The only x comes last, so a sub-query has to reach the end of the document to find it. The
    // first candidate must still be settled within the budget.
    withX.mutableElements().push_back(json("{\"x\":1}"));
    const JSONPathEvaluation matching = JSONPathTool::evaluate(query, withX, small);
    EXPECT_TRUE(matching.outOfSteps);
    EXPECT_TRUE(matching.result.truncated);
    ASSERT_FALSE(matching.result.matches.empty());
    EXPECT_EQ(matching.result.matches[0].path(), "$[0]");
    EXPECT_LE(matching.steps, small.stepBudget + 8);

}

// Member k has k others in front of it, so finding all 3,000 keys by scanning from the front takes
// 4,501,500 key tests. They have to be charged as steps, or a single comparison could run far past
// the budget unnoticed.
TEST(JSONPathTool, WideObjectComparisonsCountAsWork) {
    // Comparing a 3,000-member object with itself looks members up by key.
    std::string text = "[{";
    for (int i = 0; i < 3000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}]";
    const JSONValue doc = json(text);
    const JSONPathLimits limits{1000, JSONPathTool::nodeBudget(1000), 100000};
    const JSONPathEvaluation evaluation = JSONPathTool::evaluate(parsedQuery("$[?@ == $[0]]"), doc, limits);
    EXPECT_TRUE(evaluation.outOfSteps);
    // The allowance is the member count of the object, the most that one lookup can scan.
    EXPECT_LE(evaluation.steps, limits.stepBudget + 3000);
    const JSONPathEvaluation enough =
        JSONPathTool::evaluate(parsedQuery("$[?@ == $[0]]"), doc, JSONPathLimits::forMaxMatches(1000));
    EXPECT_FALSE(enough.outOfSteps);
    EXPECT_EQ(enough.result.matches.size(), 1u);
}

// A token that is already cancelled stops the work at the first step at the latest. Cancelling is
// not an error: query still returns a value and run still returns a result, so callers have to
// read the truncated flag to know that the list is incomplete.
TEST(JSONPathTool, CancelledTokenStopsEvaluation) {
    const JSONValue big = wideDocument(2000);
    CancellationToken token;
    token.cancel();
    const JSONPathEvaluation evaluation =
        JSONPathTool::evaluate(parsedQuery("$..*"), big, JSONPathLimits::forMaxMatches(1000), token);
    EXPECT_TRUE(evaluation.cancelled);
    EXPECT_TRUE(evaluation.result.truncated);
    EXPECT_TRUE(evaluation.result.matches.empty());
    EXPECT_LE(evaluation.steps, 1);

    const auto viaQuery = JSONPathTool::query("$..[?($..x)]", big, 1000, token);
    ASSERT_TRUE(viaQuery.has_value());
    EXPECT_TRUE(viaQuery->truncated);

    // The document is tiny, so only the token can explain the truncation.
    const JSONPathOutcome outcome = JSONPathTool::run("$..*", "[[1],[2]]", 1000, 2000000, token);
    ASSERT_NE(outcome.result(), nullptr);
    EXPECT_TRUE(outcome.result()->truncated);
}

TEST(JSONPathTool, CancellingFromAnotherThreadStopsALongEvaluation) {
    // Without a step limit this query would take minutes; only the token can stop it.
    const JSONValue big = wideDocument(20000);
    const JSONPathQuery query = parsedQuery("$..[?($..x)]");
    // With both budgets at INT64_MAX and no x to match, nothing but the token can end this early,
    // so outOfSteps has to stay false.
    const JSONPathLimits unlimited{1000, INT64_MAX, INT64_MAX};
    CancellationToken token;
    JSONPathEvaluation evaluation;
    std::thread worker([&] { evaluation = JSONPathTool::evaluate(query, big, unlimited, token); });
    // Gives the worker time to get into the walk. The checks don't depend on it, since a token
    // cancelled beforehand stops the evaluation too.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    token.cancel();
    // The join must come before evaluation is read: the worker assigns it through a reference, and
    // joining makes that write visible here.
    worker.join();
    EXPECT_TRUE(evaluation.cancelled);
    EXPECT_TRUE(evaluation.result.truncated);
    EXPECT_FALSE(evaluation.outOfSteps);
}

TEST(JSONPathTool, DeepValuesDoNotUseTheCallStack) {
    // Built in code because run already reports a document error at 101 nested arrays. The loop
    // wraps the empty array 200,000 times, which would overflow the stack of a walk that recursed
    // once per level.
    JSONValue deep = JSONValue::array();
    for (int i = 0; i < 200000; ++i) deep = JSONValue::array({deep});
    const JSONValue pair = JSONValue::array({deep, deep});
    const JSONPathResult all = queried("$..*", pair, 3);
    EXPECT_EQ(all.matches.size(), 3u);
    EXPECT_EQ(all.matches[2].path(), "$[0][0]");
    EXPECT_TRUE(all.truncated);
    // Filter equality walks both deep values without recursion.
    const JSONPathResult equal = queried("$[?@ == $[1]]", pair, 10);
    EXPECT_EQ(equal.matches.size(), 2u);
    // No array has a member zzz, so nothing is selected. The walk passes more than 400,000 nodes
    // and still must not report truncation.
    EXPECT_FALSE(queried("$..[?@.zzz]", pair, 10).truncated);
}

// The rows fix the order of the checks. A blank document gives Empty even when the expression is
// malformed, and a document that doesn't parse is reported even when the expression is empty; only
// then is the expression judged. Unicode spaces count as blank on both sides, such as U+3000 in a
// document or U+2003 around an expression. Positions count from 1 in the trimmed expression, so "
// \n $[" still reports position 2.
TEST(JSONPathTool, RunOutcomes) {
    struct Case {
        std::string expression;
        std::string document;
        JSONPathOutcome expected;
    };
    const auto expressionError = [](std::string m) { return JSONPathOutcome{JSONPathOutcome::ExpressionError{std::move(m)}}; };
    const auto documentError = [](std::string m) { return JSONPathOutcome{JSONPathOutcome::DocumentError{std::move(m)}}; };
    const JSONPathOutcome empty{JSONPathOutcome::Empty{}};
    const std::vector<Case> cases = {
        {"$", "", empty},
        {"@@@", " \n\t\r\n", empty},
        {"[", "\xC2\xA0\xE3\x80\x80", empty},
        {"", "{}", expressionError(std::string(JSONPathTool::emptyExpressionMessage))},
        {" \n\xE2\x80\x83", "{}", expressionError(std::string(JSONPathTool::emptyExpressionMessage))},
        {"$[", "{}", expressionError("Unclosed '[' (at position 2)")},
        {" \n $[", "{}", expressionError("Unclosed '[' (at position 2)")},
        {"@.a", "{}", expressionError("A JSONPath expression starts with '$' (at position 1)")},
        {"$.a", "{\"a\":1}", JSONPathOutcome{JSONPathResult{{JSONPathMatch{{JSONPathComponent::key("a")}, JSONValue::number("1"), 0}}, false}}},
        {"\xE2\x80\x83 $.a\n", "{\"a\":1}", JSONPathOutcome{JSONPathResult{{JSONPathMatch{{JSONPathComponent::key("a")}, JSONValue::number("1"), 0}}, false}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JSONPathTool::run(c.expression, c.document, 1000, 2000000), c.expected) << c.expression;
    }

    // Documents that are not JSON: the parser's line, column and message.
    for (const std::string bad : {"[1,]", "{\n  \"a\": tru\n}", "[1] [2]", "\"abc"}) {
        const auto error = JSONTool::parse(bad);
        ASSERT_FALSE(error.has_value()) << bad;
        const std::string expected = "Line " + std::to_string(error.error().line) + ", column " +
                                     std::to_string(error.error().column) + ": " + error.error().message;
        EXPECT_EQ(JSONPathTool::run("$", bad, 1000, 2000000), documentError(expected)) << bad;
        EXPECT_EQ(JSONPathTool::run("", bad, 1000, 2000000), documentError(expected)) << bad;
    }
    // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
    // test.
    EXPECT_EQ(JSONPathTool::run("$", "{\n  \"a\": tru\n}", 1000, 2000000).documentError()->message.rfind("Line 2, column ", 0), 0u);

    // Too large, measured before parsing.
    const std::string large = "[" + std::string(30, ' ') + "1,";
    EXPECT_EQ(JSONPathTool::run("$", large, 1000, 20),
              documentError(*ToolLimits::tooLargeMessage(large, 20)));

    // Deeper than the parser allows.
    const std::string deep = std::string(101, '[') + std::string(101, ']');
    ASSERT_NE(JSONPathTool::run("$", deep, 1000, 2000000).documentError(), nullptr);
}

// The values are written as one array in match order, without their paths. No matches give a plain
// [] even when an indent is asked for.
TEST(JSONPathTool, ValuesJSON) {
    EXPECT_EQ(JSONPathTool::valuesJSON(JSONPathResult{}, JSONIndent::twoSpaces), "[]");
    const JSONPathResult result = queried("$[*]", json("[1,{\"a\":[2]}]"));
    EXPECT_EQ(JSONPathTool::valuesJSON(result, JSONIndent::twoSpaces), "[\n  1,\n  {\n    \"a\": [\n      2\n    ]\n  }\n]");
    EXPECT_EQ(JSONPathTool::valuesJSON(result, JSONIndent::tab), "[\n\t1,\n\t{\n\t\t\"a\": [\n\t\t\t2\n\t\t]\n\t}\n]");
}

TEST(JSONPathTool, NormalizedPath) {
    using C = JSONPathComponent;
    const std::vector<std::pair<std::vector<C>, std::string>> cases = {
        {{}, "$"},
        {{C::key("store"), C::key("book"), C::index(0)}, "$['store']['book'][0]"},
        {{C::key("a'b\\c\nd")}, "$['a\\'b\\\\c\\nd']"},
        {{C::key("\x01")}, "$['\\u0001']"},
        {{C::key("\x1f\x7f")}, "$['\\u001f\x7f']"},
        {{C::key("\b\t\f\r")}, "$['\\b\\t\\f\\r']"},
        {{C::key("\"/\xC3\xA9 \xF0\x9F\x98\x80")}, "$['\"/\xC3\xA9 \xF0\x9F\x98\x80']"},
        {{C::key(""), C::index(12)}, "$[''][12]"},
    };
    for (const auto& [components, text] : cases) EXPECT_EQ(JSONPathTool::normalizedPath(components), text) << text;
}

TEST(JSONPathTool, MatchAccessors) {
    const JSONPathResult root = queried("$", json("[1,2]"));
    ASSERT_EQ(root.matches.size(), 1u);
    EXPECT_TRUE(root.matches[0].components.empty());
    EXPECT_EQ(root.matches[0].path(), "$");
    EXPECT_EQ(root.matches[0].id, 0);
    const JSONPathMatch match{{JSONPathComponent::key("a")}, json("{\"name\":\"x\",\"list\":[1,2,3]}"), 0};
    EXPECT_EQ(match.preview(10), JSONTool::preview(match.value, 10));
    // The id takes part in equality, so the same node at another place in the result is a
    // different match.
    EXPECT_NE(match, (JSONPathMatch{match.components, match.value, 1}));
    EXPECT_NE(match, (JSONPathMatch{{JSONPathComponent::index(0)}, match.value, 0}));
}

TEST(JSONPathTool, ComponentHash) {
    const JSONPathComponentHash hash;
    EXPECT_EQ(hash(JSONPathComponent::key("a")), hash(JSONPathComponent::key("a")));
    // Key "1" and index 1 hold the same digit, so the kind of the component has to go into the
    // hash. Unordered containers would survive a collision here; this check is stricter than they
    // need.
    EXPECT_NE(hash(JSONPathComponent::key("1")), hash(JSONPathComponent::index(1)));
    std::unordered_set<JSONPathComponent, JSONPathComponentHash> set{JSONPathComponent::key("a"),
                                                                    JSONPathComponent::index(0)};
    EXPECT_EQ(set.count(JSONPathComponent::index(0)), 1u);
    EXPECT_EQ(set.count(JSONPathComponent::index(1)), 0u);
}
