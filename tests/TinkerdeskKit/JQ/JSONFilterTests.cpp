/*
 * Runs JSONPath and jq filters over small documents and pins the text, value tree, counts and
 * errors that come back, then does the same for the list of saved filters. A filter travels as a
 * request of kind, expression and output options through JSONFilter::apply, which returns one
 * JSONFilterOutcome for success and failure alike. Printed text and value are checked apart,
 * because output options shape the text but not the value. Saved filters are plain lists: adding
 * and removing return a new list, and only save and load touch a store, here a map in memory.
 */
#include "TinkerdeskKit/JQ/JSONFilter.h"

#include <gtest/gtest.h>

#include <map>

#include "../JSONTestSupport.h"
#include "TinkerdeskKit/JQ/SavedJSONFilters.h"
#include "TinkerdeskKit/JSON/JSONPathTool.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

using namespace tinkerdesk;
using test::json;

namespace {

JSONFilterRequest request(JSONFilterKind kind, std::string expression, JQOutputOptions output = {}) {
    return {kind, std::move(expression), output};
}

// Limits come last and default to the live ones, so a test that needs a small cap copies
// JQLimits::live, lowers one field and passes the copy.
JSONFilterOutcome applyJQ(std::string expression, std::string_view document, JQOutputOptions output = {},
                          const JQLimits& limits = JQLimits::live) {
    return JSONFilter::apply(request(JSONFilterKind::jq, std::move(expression), output), json(document), limits);
}

JSONFilterOutcome applyPath(std::string expression, std::string_view document, JQOutputOptions output = {},
                            const JQLimits& limits = JQLimits::live) {
    return JSONFilter::apply(request(JSONFilterKind::jsonPath, std::move(expression), output), json(document), limits);
}

// Call sites pass bare booleans, so the order matters: raw, compact, indent, sortKeys, join.
// Swapping two of them still compiles and quietly tests something else.
JQOutputOptions options(bool raw, bool compact, JSONIndent indent, bool sortKeys, bool join) {
    JQOutputOptions o;
    o.raw = raw;
    o.compact = compact;
    o.indent = indent;
    o.sortKeys = sortKeys;
    o.join = join;
    return o;
}

// A missing value prints as none, which is not JSON text, so it can't be confused with a value
// that is present and null.
std::string compact(const std::optional<JSONValue>& value) {
    return value ? JSONTool::serialize(*value, false) : std::string("none");
}

SavedJSONFilter jqFilter(std::string expression) { return {JSONFilterKind::jq, std::move(expression)}; }
SavedJSONFilter pathFilter(std::string expression) { return {JSONFilterKind::jsonPath, std::move(expression)}; }

// Keeps the texts in a public map, so a test can read exactly what was saved and can also plant
// damaged data under a key.
class MemoryStore final : public SavedJSONFilterStore {
public:
    std::optional<std::string> text(std::string_view key) const override {
        // The map compares std::string keys without a transparent comparator, so the view has to
        // be copied into a string for the lookup.
        const auto found = texts.find(std::string(key));
        // An absent key is nullopt rather than an empty text, which keeps "never saved" apart from
        // "saved as nothing".
        if (found == texts.end()) return std::nullopt;
        return found->second;
    }
    void setText(std::string_view key, std::string_view text) override { texts[std::string(key)] = text; }

    std::map<std::string, std::string> texts;
};

}  // namespace

TEST(JSONFilterKind, RawValuesAndPlaceholders) {
    EXPECT_EQ(allJSONFilterKinds[0], JSONFilterKind::jsonPath);
    EXPECT_EQ(allJSONFilterKinds[1], JSONFilterKind::jq);
    EXPECT_EQ(rawValue(JSONFilterKind::jsonPath), "JSONPath");
    EXPECT_EQ(rawValue(JSONFilterKind::jq), "jq");
    EXPECT_EQ(placeholder(JSONFilterKind::jsonPath), "$.items[*].name");
    EXPECT_EQ(placeholder(JSONFilterKind::jq), ".items[] | .name");
    EXPECT_EQ(jsonFilterKind("JSONPath"), JSONFilterKind::jsonPath);
    EXPECT_EQ(jsonFilterKind("jq"), JSONFilterKind::jq);
    // The lookup is exact: different case, an empty name or one trailing space gives no kind at
    // all.
    for (const char* other : {"jsonpath", "JQ", "", "jq "}) EXPECT_EQ(jsonFilterKind(other), std::nullopt) << other;
}

TEST(JSONFilterRequest, EmptinessAndEquality) {
    EXPECT_TRUE(request(JSONFilterKind::jq, "").isEmpty());
    // The last two bytes are the UTF-8 form of the no-break space, so emptiness covers more than
    // ASCII white space.
    EXPECT_TRUE(request(JSONFilterKind::jq, " \n\t\r\n\xC2\xA0").isEmpty());
    EXPECT_FALSE(request(JSONFilterKind::jq, " . ").isEmpty());

    const JSONFilterRequest base = request(JSONFilterKind::jq, ".a");
    EXPECT_EQ(base, request(JSONFilterKind::jq, ".a"));
    EXPECT_NE(base, request(JSONFilterKind::jsonPath, ".a"));
    // Equality compares the expression as typed. The trailing space makes a different request,
    // although running either one would trim it away.
    EXPECT_NE(base, request(JSONFilterKind::jq, ".a "));
    JQOutputOptions raw;
    raw.raw = true;
    EXPECT_NE(base, request(JSONFilterKind::jq, ".a", raw));
}

TEST(JSONFilterOutcome, NodeCountFollowsTheValue) {
    // Containers count as nodes too: the outer array, the 1, the inner array and the 2 make 4. The
    // result count of 1 passed beside it plays no part.
    EXPECT_EQ(JSONFilterOutcome("", json("[1,[2]]"), 1, false, std::nullopt).nodeCount, 4);
    EXPECT_EQ(JSONFilterOutcome("", std::nullopt, 0, false, "x").nodeCount, 0);
}

TEST(JSONFilterOutcome, Summary) {
    struct Case {
        JSONFilterKind kind;
        std::int64_t count;
        bool truncated;
        const char* text;
    };
    // The noun follows the number alone, so a truncated count of 1 reads "1+ result" in the
    // singular. The plus sign goes straight after the grouped digits.
    const Case cases[] = {
        {JSONFilterKind::jq, 1, false, "1 result"},
        {JSONFilterKind::jq, 0, false, "0 results"},
        {JSONFilterKind::jq, 2, false, "2 results"},
        {JSONFilterKind::jq, 10'000, true, "10,000+ results"},
        {JSONFilterKind::jq, 1, true, "1+ result"},
        {JSONFilterKind::jsonPath, 1, false, "1 match"},
        {JSONFilterKind::jsonPath, 25, false, "25 matches"},
        {JSONFilterKind::jsonPath, 0, false, "0 matches"},
        {JSONFilterKind::jsonPath, 1'234'567, true, "1,234,567+ matches"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JSONFilterOutcome("", std::nullopt, c.count, c.truncated, std::nullopt).summary(c.kind), c.text);
    // The locale changes only the grouping mark: 10,000 becomes 10.000 for German, while the words
    // stay English.
    EXPECT_EQ(JSONFilterOutcome("", std::nullopt, 10'000, true, std::nullopt).summary(JSONFilterKind::jq, "de_DE"),
              "10.000+ results");
}

TEST(JSONFilter, JQResultsAndTheirValue) {
    struct Case {
        const char* filter;
        const char* document;
        const char* output;
        const char* value;
        std::int64_t count;
        std::int64_t nodeCount;
    };
    // The count is the number of results, while the node count measures the value shown. For .[]
    // over [1,{"a":2},3] there are 3 results, but 5 nodes: the array, 1, the object, 2 and 3.
    // Member names add nothing. The 1.50 case also shows that a number keeps the digits it was
    // written with.
    const Case cases[] = {
        // No output: an empty array to show.
        {"empty", "{}", "", "[]", 0, 1},
        // One object or array is shown as itself.
        {".a", R"j({"a":{"b":1}})j", "{\n  \"b\": 1\n}", R"j({"b":1})j", 1, 2},
        {".l", R"j({"l":[1,2]})j", "[\n  1,\n  2\n]", "[1,2]", 1, 3},
        // A scalar, or several values, as the array of them.
        {".s", R"j({"s":"x"})j", "\"x\"", R"j(["x"])j", 1, 2},
        {".n", R"j({"n":1.50})j", "1.50", "[1.50]", 1, 2},
        {".[]", R"j([1,{"a":2},3])j", "1\n{\n  \"a\": 2\n}\n3", R"j([1,{"a":2},3])j", 3, 5},
        // Surrounding white space and line breaks are not part of the filter.
        {"  \n .a\t\n", R"j({"a":[0]})j", "[\n  0\n]", "[0]", 1, 2},
    };
    for (const Case& c : cases) {
        const JSONFilterOutcome outcome = applyJQ(c.filter, c.document);
        EXPECT_EQ(outcome.error, std::nullopt) << c.filter;
        EXPECT_EQ(outcome.output, c.output) << c.filter;
        EXPECT_EQ(compact(outcome.value), c.value) << c.filter;
        EXPECT_EQ(outcome.count, c.count) << c.filter;
        EXPECT_FALSE(outcome.truncated) << c.filter;
        EXPECT_EQ(outcome.nodeCount, c.nodeCount) << c.filter;
    }
    EXPECT_EQ(applyJQ("empty", "{}").summary(JSONFilterKind::jq), "0 results");
}

TEST(JSONFilter, JQOutputOptionsApply) {
    // b comes before a on purpose, so that sorted keys give a visibly different text.
    const char* document = R"j({"b":[1,2],"a":"x"})j";
    // Raw strips the quotes from the string result x; the array is not a string and prints as
    // usual.
    EXPECT_EQ(applyJQ(".a, .b", document, options(true, false, JSONIndent::twoSpaces, false, false)).output,
              "x\n[\n  1,\n  2\n]");
    // With join, no line break separates the results, so x is followed directly by the array.
    EXPECT_EQ(applyJQ(".a, .b", document, options(true, true, JSONIndent::twoSpaces, false, true)).output, "x[1,2]");
    EXPECT_EQ(applyJQ(".", document, options(false, false, JSONIndent::tab, true, false)).output,
              "{\n\t\"a\": \"x\",\n\t\"b\": [\n\t\t1,\n\t\t2\n\t]\n}");
    // The value for the tree keeps the document's order.
    EXPECT_EQ(compact(applyJQ(".", document, options(false, false, JSONIndent::tab, true, false)).value), document);
}

TEST(JSONFilter, JQResultLimitTruncates) {
    JQLimits limits = JQLimits::live;
    limits.maxResults = 3;
    // Five results meet a cap of three: the text, the value and the count all stop at the third,
    // and the flag records that more existed.
    const JSONFilterOutcome few = applyJQ(".[]", "[1,2,3,4,5]", {}, limits);
    EXPECT_EQ(few.output, "1\n2\n3");
    EXPECT_EQ(compact(few.value), "[1,2,3]");
    EXPECT_EQ(few.count, 3);
    EXPECT_TRUE(few.truncated);
    EXPECT_EQ(few.summary(JSONFilterKind::jq), "3+ results");

    std::string many = "[0";
    // The array starts with one zero and gains 10,000 more, which makes 10,001 results, one past
    // the live cap. That is the smallest input that must set the truncated flag.
    for (int k = 1; k <= 10'000; ++k) many += ",0";
    many += "]";
    const JSONFilterOutcome live = applyJQ(".[]", many);
    EXPECT_EQ(live.count, 10'000);
    EXPECT_TRUE(live.truncated);
    EXPECT_EQ(live.summary(JSONFilterKind::jq), "10,000+ results");
}

TEST(JSONFilter, JQFailuresBecomeOutcomes) {
    // Positions count from 1 in the trimmed filter. ".a |" has four characters, so its unexpected
    // end is at 5, and the padded copy reports the same place. The last filter parses and fails
    // only when run against an object, so its message has no position.
    const std::pair<const char*, const char*> cases[] = {
        {".a |", "Unexpected end of the filter (at position 5)"},
        {"  .a |  ", "Unexpected end of the filter (at position 5)"},
        {"foo(1)", "foo/1 isn't a known function (at position 1)"},
        {".[0]", "Cannot index object with number"},
    };
    for (const auto& [filter, message] : cases) {
        const JSONFilterOutcome outcome = applyJQ(filter, R"j({"a":1})j");
        // Comparing the whole outcome also proves that a failure leaves no text, no value, a count
        // of 0 and no truncated flag.
        EXPECT_EQ(outcome, JSONFilterOutcome("", std::nullopt, 0, false, std::string(message))) << filter;
    }
}

TEST(JSONFilter, JQRunIsCancelledThroughTheToken) {
    CancellationToken token;
    // Cancelling before the run starts keeps the test free of threads and timing.
    token.cancel();
    std::string many = "[0";
    // Counting from 1 gives 5,000 elements in all. Each is turned into a pair before length is
    // taken, so the run has plenty of steps at which to notice the token.
    for (int k = 1; k < 5'000; ++k) many += ",0";
    many += "]";
    const JSONFilterOutcome outcome =
        JSONFilter::apply(request(JSONFilterKind::jq, "[.[] | [., .]] | length"), json(many), JQLimits::live, &token);
    EXPECT_EQ(outcome.error, "Cancelled");
    EXPECT_EQ(outcome.value, std::nullopt);
}

TEST(JSONFilter, JSONPathMatches) {
    struct Case {
        const char* expression;
        JQOutputOptions output;
        const char* text;
        const char* value;
    };
    const char* document = R"j({"o":{"b":1,"a":"x"},"n":7,"s":"y"})j";
    // Matches are gathered in one array, which is what the value holds. Raw printing writes them
    // out one by one instead. The ['s','n'] case follows the order of the selector rather than of
    // the document, where n comes first, hence y7. No match is a success with an empty array.
    const Case cases[] = {
        // One scalar match is still an array, unless printed raw.
        {"$.n", {}, "[\n  7\n]", "[7]"},
        {"$.s", options(true, false, JSONIndent::twoSpaces, false, false), "y", "[\"y\"]"},
        {"$['s','n']", options(true, false, JSONIndent::twoSpaces, false, true), "y7", R"j(["y",7])j"},
        // Sorted keys in the text only.
        {"$.o", options(false, true, JSONIndent::twoSpaces, true, false), R"j([{"a":"x","b":1}])j",
         R"j([{"b":1,"a":"x"}])j"},
        // join does nothing without raw.
        {"$.o", options(false, true, JSONIndent::twoSpaces, false, true), R"j([{"b":1,"a":"x"}])j",
         R"j([{"b":1,"a":"x"}])j"},
        {"$.o", options(false, false, JSONIndent::fourSpaces, false, false),
         "[\n    {\n        \"b\": 1,\n        \"a\": \"x\"\n    }\n]", R"j([{"b":1,"a":"x"}])j"},
        {"  $.missing \n", {}, "[]", "[]"},
    };
    for (const Case& c : cases) {
        const JSONFilterOutcome outcome = applyPath(c.expression, document, c.output);
        EXPECT_EQ(outcome.error, std::nullopt) << c.expression;
        EXPECT_EQ(outcome.output, c.text) << c.expression;
        EXPECT_EQ(compact(outcome.value), c.value) << c.expression;
        EXPECT_EQ(outcome.nodeCount, static_cast<std::int64_t>(outcome.value->nodeCount())) << c.expression;
        // The value is the array of matches, so its direct children are the matches themselves and
        // their number must equal the count.
        EXPECT_EQ(outcome.count, static_cast<std::int64_t>(outcome.value->childCount())) << c.expression;
    }
}

TEST(JSONFilter, JSONPathLimitAndErrors) {
    JQLimits limits = JQLimits::live;
    limits.maxResults = 2;
    const JSONFilterOutcome capped = applyPath("$[*]", "[1,2,3,4,5]", {}, limits);
    EXPECT_EQ(compact(capped.value), "[1,2]");
    EXPECT_EQ(capped.count, 2);
    EXPECT_TRUE(capped.truncated);
    EXPECT_EQ(capped.summary(JSONFilterKind::jsonPath), "2+ matches");

    // The JSONPath parser's own error, with its position.
    const auto expected = JSONPathTool::query("$[", json("{}"));
    ASSERT_FALSE(expected.has_value());
    EXPECT_EQ(applyPath(" $[ ", "{}"), JSONFilterOutcome("", std::nullopt, 0, false, expected.error().description()));
    // Guards the comparison above, which would also hold if both messages had lost their position.
    EXPECT_NE(expected.error().description().find(" (at position "), std::string::npos);
}

TEST(SavedJSONFilters, IdentityAndEquality) {
    // The id joins kind and expression with the control character 0x1F. A hex escape in C++ takes
    // in as many hex digits as follow, so the literal works because the next character is a dot;
    // an expression starting with a letter such as a would need a split literal.
    EXPECT_EQ(jqFilter(".a").id(), "jq\x1F.a");
    EXPECT_EQ(pathFilter("$.a").id(), "JSONPath\x1F$.a");
    EXPECT_EQ(jqFilter(".a"), jqFilter(".a"));
    EXPECT_NE(jqFilter(".a"), pathFilter(".a"));
    EXPECT_NE(jqFilter(".a"), jqFilter(".a "));
    // Equal filters have to hash alike, or hashed containers would hold the same filter twice.
    EXPECT_EQ(std::hash<SavedJSONFilter>{}(jqFilter(".a")), std::hash<SavedJSONFilter>{}(jqFilter(".a")));
}

TEST(SavedJSONFilters, Adding) {
    const std::vector<SavedJSONFilter> list = {jqFilter(".b"), pathFilter("$.a"), jqFilter(".a")};
    // Trimmed, and moved to the front instead of repeated.
    EXPECT_EQ(SavedJSONFilters::adding(jqFilter("  .a\n"), list),
              (std::vector<SavedJSONFilter>{jqFilter(".a"), jqFilter(".b"), pathFilter("$.a")}));
    // The same text in the other language is another filter.
    EXPECT_EQ(SavedJSONFilters::adding(pathFilter(".b"), list).size(), 4u);
    // A blank filter adds nothing and leaves the order as it was.
    EXPECT_EQ(SavedJSONFilters::adding(jqFilter(" \n\t"), list), list);

    std::vector<SavedJSONFilter> full;
    // Every new filter goes to the front, so after the loop .f29 is first, .f0 is last and the
    // list has exactly reached its limit of 30.
    for (int k = 0; k < 30; ++k) full = SavedJSONFilters::adding(jqFilter(".f" + std::to_string(k)), full);
    ASSERT_EQ(full.size(), 30u);
    const std::vector<SavedJSONFilter> more = SavedJSONFilters::adding(jqFilter(".new"), full);
    ASSERT_EQ(more.size(), 30u);
    EXPECT_EQ(more.front(), jqFilter(".new"));
    EXPECT_EQ(more.back(), jqFilter(".f1"));  // .f0, the oldest, dropped out
}

TEST(SavedJSONFilters, Removing) {
    const std::vector<SavedJSONFilter> list = {jqFilter(".a"), pathFilter(".a"), jqFilter(".b"), jqFilter(".a")};
    // Both copies of the jq filter go, the JSONPath filter with the same text stays, and the rest
    // keep their order.
    EXPECT_EQ(SavedJSONFilters::removing(jqFilter(".a"), list),
              (std::vector<SavedJSONFilter>{pathFilter(".a"), jqFilter(".b")}));
    // No trimming when removing.
    EXPECT_EQ(SavedJSONFilters::removing(jqFilter(" .a"), list), list);
}

TEST(SavedJSONFilters, EncodeAndDecode) {
    // The expressions contain quotes, a backslash and a non-ASCII letter, to show that the first
    // two are escaped and the letter is written as its own UTF-8 bytes.
    const std::vector<SavedJSONFilter> list = {jqFilter(".a | \"\\(.b)\""), pathFilter("$['x y']"), jqFilter("\xC3\xA9")};
    const std::string data = SavedJSONFilters::encode(list);
    // Raw literals don't process escapes, so the last entry, with its \xC3\xA9 bytes, sits in an
    // ordinary literal joined to the first.
    EXPECT_EQ(data, R"j([{"kind":"jq","expression":".a | \"\\(.b)\""},{"kind":"JSONPath","expression":"$['x y']"},)j"
                    "{\"kind\":\"jq\",\"expression\":\"\xC3\xA9\"}]");
    EXPECT_EQ(SavedJSONFilters::decode(data), list);
    EXPECT_EQ(SavedJSONFilters::encode({}), "[]");

    // Members in any order; others ignored.
    EXPECT_EQ(SavedJSONFilters::decode(R"j([{"expression":".x","extra":[1],"kind":"jq"}])j"),
              (std::vector<SavedJSONFilter>{jqFilter(".x")}));

    // One bad entry spoils the list: the third text starts with a valid filter, yet nothing of it
    // is kept. Kind names must match exactly, both members must be there, and both must be
    // strings.
    const char* unreadable[] = {
        "not json",
        R"j({"kind":"jq","expression":"."})j",
        R"j([{"kind":"jq","expression":"."},{"kind":"JQ","expression":"."}])j",
        R"j([{"kind":"jsonpath","expression":"$"}])j",
        R"j([{"kind":"jq"}])j",
        R"j([{"expression":"."}])j",
        R"j([{"kind":"jq","expression":1}])j",
        R"j([{"kind":1,"expression":"."}])j",
        R"j([1])j",
    };
    for (const char* data : unreadable) EXPECT_TRUE(SavedJSONFilters::decode(std::string(data)).empty()) << data;
    EXPECT_TRUE(SavedJSONFilters::decode(std::nullopt).empty());
    EXPECT_TRUE(SavedJSONFilters::decode(std::string("[]")).empty());

    std::vector<SavedJSONFilter> forty;
    for (int k = 0; k < 40; ++k) forty.push_back(jqFilter(".f" + std::to_string(k)));
    const std::vector<SavedJSONFilter> decoded = SavedJSONFilters::decode(SavedJSONFilters::encode(forty));
    // The limit holds for stored data as well. Of 40 filters the first 30 survive, .f0 to .f29,
    // which is the end where adding puts the newest.
    EXPECT_EQ(decoded, std::vector<SavedJSONFilter>(forty.begin(), forty.begin() + 30));
}

TEST(SavedJSONFilters, StoredUnderTheFormattersKey) {
    MemoryStore store;
    EXPECT_TRUE(SavedJSONFilters::load(store).empty());
    const std::vector<SavedJSONFilter> list = SavedJSONFilters::adding(pathFilter("$.a"), {jqFilter(".a")});
    SavedJSONFilters::save(list, store);
    // The key and the text are spelled out because they are the stored format: changing either
    // would leave lists that were saved earlier unread.
    EXPECT_EQ(store.texts.at("jsonFormatter.savedFilters"),
              R"j([{"kind":"JSONPath","expression":"$.a"},{"kind":"jq","expression":".a"}])j");
    EXPECT_EQ(SavedJSONFilters::load(store), list);
    // Unreadable data reads as no list; the next save overwrites it.
    store.texts["jsonFormatter.savedFilters"] = "[{";
    EXPECT_TRUE(SavedJSONFilters::load(store).empty());
}
