/*
 * Checks a JSON document used as a tree: reaching nodes, labelling rows, writing paths and
 * searching. A node is addressed in two ways, by an index path of child positions from the root or
 * by a JSONPath of keys and indexes. The two are not fully interchangeable, because positions tell
 * duplicate keys apart and keys do not. Search reports its hits as index paths, which value() and
 * components() can then resolve. Several tests use arrays nested 100000 deep, where a walk that
 * recursed once per level could exhaust the call stack.
 */
#include "TinkerdeskKit/JSON/JSONTree.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "tests/TinkerdeskKit/JSONTestSupport.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

namespace {

JSONPathComponent K(std::string key) { return JSONPathComponent::key(std::move(key)); }
// The index is signed because a negative one counts from the end when a path is resolved.
JSONPathComponent I(std::int64_t index) { return JSONPathComponent::index(index); }

// An array nested depth levels deep around a string "leaf".
JSONValue deepArrays(int depth) {
    JSONValue v = JSONValue::string("leaf");
    // Every level holds one element, so the result has depth + 1 nodes and the leaf's index path
    // is depth zeros. The braces copy v on each pass, so building 100000 levels stays quick only
    // while copying a JSONValue does not clone the whole tree.
    for (int i = 0; i < depth; ++i) v = JSONValue::array({v});
    return v;
}

}  // namespace

// --- Raw values

TEST(JSONTreeKinds, RawValuesRoundTripThroughTheTable) {
    const std::pair<JSONValueKind, const char*> cases[] = {
        {JSONValueKind::object, "object"}, {JSONValueKind::array, "array"},     {JSONValueKind::string, "string"},
        {JSONValueKind::number, "number"}, {JSONValueKind::boolean, "boolean"}, {JSONValueKind::null, "null"},
    };
    for (const auto& [kind, raw] : cases) {
        EXPECT_EQ(rawValue(kind), raw);
        EXPECT_EQ(jsonValueKind(raw), kind);
    }
    // Lookup is exact: another letter case, a short form or an empty string gives nullopt, not a
    // nearest match.
    for (const char* other : {"Object", "bool", "", "nil"}) EXPECT_EQ(jsonValueKind(other), std::nullopt) << other;
    EXPECT_EQ(json("true").kind(), JSONValueKind::boolean);
}

TEST(JSONTreeNotations, RawValuesExamplesAndOrder) {
    const std::tuple<JSONPathNotation, const char*, const char*> cases[] = {
        {JSONPathNotation::normalized, "JSONPath", "$['store']['book'][0]"},
        {JSONPathNotation::dot, "Dot", "$.store.book[0]"},
        {JSONPathNotation::javascript, "JavaScript", "json.store.book[0]"},
        {JSONPathNotation::jq, "jq", ".store.book[0]"},
    };
    // Steps through allJSONPathNotations alongside the table, so the rows must stay in the order
    // of that array.
    std::size_t i = 0;
    for (const auto& [notation, raw, sample] : cases) {
        EXPECT_EQ(allJSONPathNotations[i++], notation);
        EXPECT_EQ(rawValue(notation), raw);
        EXPECT_EQ(example(notation), sample);
        EXPECT_EQ(jsonPathNotation(raw), notation);
    }
    for (const char* other : {"jsonpath", "JQ", "dot", ""}) EXPECT_EQ(jsonPathNotation(other), std::nullopt) << other;
}

// --- Navigation

TEST(JSONTreeNavigation, ChildAtPosition) {
    const JSONValue array = json(R"([10, "x"])");
    // The repeated key is deliberate: positions count members, not distinct keys, so position 2 is
    // the second "a" with the value 3.
    const JSONValue object = json(R"({"a": 1, "b": [2], "a": 3})");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(array.child(1), (std::pair{I(1), JSONValue::string("x")}));
    EXPECT_EQ(object.child(2), (std::pair{K("a"), JSONValue::number("3")}));
    EXPECT_EQ(object.child(1)->second, json("[2]"));
    // A negative position is simply out of range here; counting from the end belongs to the index
    // components of a JSONPath.
    for (std::int64_t bad : {-1, 3, 100}) EXPECT_EQ(object.child(bad), std::nullopt) << bad;
    EXPECT_EQ(array.child(2), std::nullopt);
    EXPECT_EQ(JSONValue::string("abc").child(0), std::nullopt);
    EXPECT_EQ(JSONValue::null().child(0), std::nullopt);
}

TEST(JSONTreeNavigation, IndexPathsLeadToValuesAndComponents) {
    const JSONValue doc = json(R"({"a": 1, "b": [true, {"c": null}], "a": "second"})");
    struct Case {
        std::vector<std::int64_t> indexPath;
        std::optional<JSONValue> value;
        std::optional<JSONPath> components;
    };
    // The empty path is the root itself and gives an empty JSONPath, not nullopt. For {1, 1, 0},
    // position 1 is the member b, position 1 in its array is the object and position 0 is c. Its
    // null is a found value, distinct from the nullopt of a failed path. One bad step fails the
    // whole path.
    const Case cases[] = {
        {{}, doc, JSONPath{}},
        {{0}, JSONValue::number("1"), JSONPath{K("a")}},
        {{2}, JSONValue::string("second"), JSONPath{K("a")}},  // the second member keyed a
        {{1, 0}, JSONValue::boolean(true), JSONPath{K("b"), I(0)}},
        {{1, 1, 0}, JSONValue::null(), JSONPath{K("b"), I(1), K("c")}},
        {{3}, std::nullopt, std::nullopt},
        {{-1}, std::nullopt, std::nullopt},
        {{0, 0}, std::nullopt, std::nullopt},  // a position on a number
        {{1, 5}, std::nullopt, std::nullopt},
    };
    // Both lookups run on the same path, so they must agree on which paths exist.
    for (const Case& c : cases) {
        EXPECT_EQ(doc.value(c.indexPath), c.value) << ::testing::PrintToString(c.indexPath);
        EXPECT_EQ(doc.components(c.indexPath), c.components) << ::testing::PrintToString(c.indexPath);
    }
}

TEST(JSONTreeNavigation, ComponentPathsResolveToIndexPaths) {
    const JSONValue doc = json(R"({"list": [1, 2, 3], "a": {"x": 0}, "b": 2, "a": 9, "caf\u00e9": 1})");
    struct Case {
        JSONPath components;
        std::optional<std::vector<std::int64_t>> indexPath;
    };
    // With three elements, -1 resolves to 3 - 1 = 2 and -3 to 0, while -4 falls before the start
    // and fails. The result holds plain positions, never the negative index. Since a key finds its
    // first member, the second "a" at position 3 cannot be reached by components.
    const Case cases[] = {
        {{}, std::vector<std::int64_t>{}},
        {{K("list"), I(-1)}, std::vector<std::int64_t>{0, 2}},
        {{K("list"), I(-3)}, std::vector<std::int64_t>{0, 0}},
        {{K("list"), I(-4)}, std::nullopt},
        {{K("list"), I(3)}, std::nullopt},
        {{K("a")}, std::vector<std::int64_t>{1}},  // the first member of that key
        {{K("a"), K("x")}, std::vector<std::int64_t>{1, 0}},
        {{K("cafe\u0301")}, std::vector<std::int64_t>{4}},  // canonically equivalent key
        {{K("A")}, std::nullopt},
        {{I(0)}, std::nullopt},            // an index on an object
        {{K("list"), K("0")}, std::nullopt},  // a key on an array
        {{K("b"), I(0)}, std::nullopt},    // a step into a scalar
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc.indexPath(c.components), c.indexPath) << format(JSONPathNotation::normalized, c.components);
}

TEST(JSONTreeNavigation, NodeCountCountsValuesNotKeys) {
    // Containers count as nodes too. {"a": [1, 2]} has the object, the array and two numbers,
    // which makes 4. [[], {}, [[0]]] has the outer array, its three children, the inner [0] and
    // the 0, which makes 6.
    const std::pair<const char*, std::size_t> cases[] = {
        {"null", 1}, {"true", 1}, {R"("s")", 1}, {"[]", 1}, {R"({"a": [1, 2]})", 4}, {R"([[], {}, [[0]]])", 6},
    };
    for (const auto& [text, count] : cases) EXPECT_EQ(json(text).nodeCount(), count) << text;
    EXPECT_EQ(deepArrays(100000).nodeCount(), 100001u);
}

// --- Row texts

TEST(JSONTreeFormatting, KeyAndTypeLabels) {
    // No component stands for the root. Keys come back unquoted and unescaped, so an empty key
    // gives an empty label.
    EXPECT_EQ(JSONTreeFormatting::keyLabel(std::nullopt), "$");
    EXPECT_EQ(JSONTreeFormatting::keyLabel(K("first \"name\"")), "first \"name\"");
    EXPECT_EQ(JSONTreeFormatting::keyLabel(K("")), "");
    EXPECT_EQ(JSONTreeFormatting::keyLabel(I(0)), "[0]");
    EXPECT_EQ(JSONTreeFormatting::keyLabel(I(12)), "[12]");

    // The object count includes duplicate members: a, a and b give 3.
    const std::pair<const char*, const char*> types[] = {
        {R"({"a":1,"a":2,"b":3})", "Object \u00B7 3"}, {"[]", "Array \u00B7 0"}, {R"("x")", "String"},
        {"1.5e3", "Number"}, {"false", "Boolean"}, {"null", "Null"},
    };
    for (const auto& [text, label] : types) EXPECT_EQ(JSONTreeFormatting::typeLabel(json(text)), label) << text;
}

TEST(JSONTreeFormatting, PreviewsCutToCharacters) {
    struct Case {
        const char* json;
        std::int64_t maxLength;
        const char* preview;
        const char* plain;
    };
    // The limit counts characters of a string's content, before escaping and without the quotes or
    // the ellipsis. For a"b cut at 2, the a and the quote are kept, the quote prints as \", and
    // the closing quote is left off to show the cut. Numbers are cut as well, but true and null
    // stay whole even at 1. Containers are cut in their compact text, where {"name":"x is exactly
    // 10 characters, and both functions give the same result for them.
    const Case cases[] = {
        {R"("abcdef")", 3, "\"abc\u2026", "abc\u2026"},
        {R"("abcdef")", 6, "\"abcdef\"", "abcdef"},
        {R"("abcdef")", 0, "\"\u2026", "\u2026"},
        {R"("")", 0, "\"\"", ""},
        {R"("a\nb")", 10, "\"a\\nb\"", "a\nb"},
        {R"("a\"b")", 2, "\"a\\\"\u2026", "a\"\u2026"},
        // Characters, not bytes or scalars: e + combining acute is one.
        {"\"e\u0301e\u0301e\u0301\"", 2, "\"e\u0301e\u0301\u2026", "e\u0301e\u0301\u2026"},
        {"123456", 3, "123\u2026", "123\u2026"},
        {"-1.5E+10", 8, "-1.5E+10", "-1.5E+10"},
        {"true", 1, "true", "true"},
        {"null", 1, "null", "null"},
        {R"({"name":"x","list":[1,2,3]})", 10, "{\"name\":\"x\u2026", "{\"name\":\"x\u2026"},
        {R"([1, 2])", 200, "[1,2]", "[1,2]"},
    };
    for (const Case& c : cases) {
        const JSONValue value = json(c.json);
        EXPECT_EQ(JSONTreeFormatting::valuePreview(value, c.maxLength), c.preview) << c.json << " " << c.maxLength;
        EXPECT_EQ(JSONTreeFormatting::plainValue(value, c.maxLength), c.plain) << c.json << " " << c.maxLength;
    }
    EXPECT_EQ(JSONTreeFormatting::previewLength, 200);
}

TEST(JSONTreeFormatting, PreviewOfAHugeArrayStaysShort) {
    JSONValue::Elements many(200000, JSONValue::string("some text"));
    const std::string preview = JSONTreeFormatting::valuePreview(JSONValue::array(std::move(many)), 200);
    // The bracket, the eleven characters of the quoted text and the comma make 13.
    EXPECT_EQ(preview.substr(0, 13), "[\"some text\",");
    // The ellipsis takes three bytes in UTF-8, and size() counts bytes, hence the 3.
    EXPECT_EQ(preview.substr(preview.size() - 3), "\u2026");
    EXPECT_LT(preview.size(), 300u);
}

TEST(JSONTreeFormatting, SpokenLabels) {
    // One character over the preview limit, paired in the table with a string of exactly 200 that
    // must stay uncut.
    const std::string long201(201, 'x');
    struct Case {
        std::optional<JSONPathComponent> component;
        JSONValue value;
        std::int64_t level;
        std::string label;
    };
    // The level is spoken as the caller passes it and is not worked out from the component. Counts
    // use the singular for exactly 1, so "1 item" but "0 items". An empty string is read as
    // "empty", a null has no value after its kind, and a number keeps its spelling, as in -2.50.
    const Case cases[] = {
        {K("color"), JSONValue::string("red"), 2, "key color, string, red, level 2"},
        {std::nullopt, json(R"({"a":1,"b":2,"c":3})"), 0, "root, object, 3 keys, level 0"},
        {K("note"), JSONValue::string(""), 1, "key note, string, empty, level 1"},
        {I(4), json("[1]"), 3, "item 4, array, 1 item, level 3"},
        {I(0), json("[]"), 1, "item 0, array, 0 items, level 1"},
        {K("o"), json(R"({"k":0})"), 1, "key o, object, 1 key, level 1"},
        {K("n"), json("-2.50"), 1, "key n, number, -2.50, level 1"},
        {K("b"), json("false"), 1, "key b, boolean, false, level 1"},
        {K("z"), JSONValue::null(), 1, "key z, null, level 1"},
        {K("t"), JSONValue::string(std::string(200, 'x')), 1, "key t, string, " + std::string(200, 'x') + ", level 1"},
        {K("t"), JSONValue::string(long201), 1, "key t, string, " + std::string(200, 'x') + "\u2026, level 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JSONTreeFormatting::accessibilityLabel(c.component, c.value, c.level), c.label);
}

// --- Path notations

TEST(JSONTreeNotations, FormatsPathsInEachNotation) {
    struct Case {
        JSONPath path;
        const char* normalized;
        const char* dot;
        const char* javascript;
        const char* jq;
    };
    // Dot, JavaScript and jq write a key bare when it looks like a plain identifier, as store and
    // _id2 do. An empty key, a leading digit, a hyphen, a dollar sign, a space or an accented
    // letter forces the quoted form. In jq the root is a lone dot, so a path that starts with an
    // index reads .[0], while later indexes attach without a dot.
    const Case cases[] = {
        {{}, "$", "$", "json", "."},
        {{K("store"), K("book"), I(0), K("first name")}, "$['store']['book'][0]['first name']",
         "$.store.book[0]['first name']", "json.store.book[0][\"first name\"]", ".store.book[0].\"first name\""},
        {{K("")}, "$['']", "$['']", "json[\"\"]", ".\"\""},
        {{K("_id2")}, "$['_id2']", "$._id2", "json._id2", "._id2"},
        {{K("2nd")}, "$['2nd']", "$['2nd']", "json[\"2nd\"]", ".\"2nd\""},
        {{K("a-b")}, "$['a-b']", "$['a-b']", "json[\"a-b\"]", ".\"a-b\""},
        {{K("$ref")}, "$['$ref']", "$['$ref']", "json[\"$ref\"]", ".\"$ref\""},
        {{K("\u00e9")}, "$['\u00e9']", "$['\u00e9']", "json[\"\u00e9\"]", ".\"\u00e9\""},
        {{I(0), K("id")}, "$[0]['id']", "$[0].id", "json[0].id", ".[0].id"},
        {{K("items"), I(0)}, "$['items'][0]", "$.items[0]", "json.items[0]", ".items[0]"},
        {{I(1), I(-2)}, "$[1][-2]", "$[1][-2]", "json[1][-2]", ".[1][-2]"},
        // Escapes: normalized and dot use the normalized-path escapes, the
        // other two the JSON string literal.
        {{K("it's\\\n\t\x01")}, "$['it\\'s\\\\\\n\\t\\u0001']", "$['it\\'s\\\\\\n\\t\\u0001']",
         "json[\"it's\\\\\\n\\t\\u0001\"]", ".\"it's\\\\\\n\\t\\u0001\""},
        {{K("say \"hi\"")}, "$['say \"hi\"']", "$['say \"hi\"']", "json[\"say \\\"hi\\\"\"]", ".\"say \\\"hi\\\"\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format(JSONPathNotation::normalized, c.path), c.normalized);
        EXPECT_EQ(format(JSONPathNotation::dot, c.path), c.dot);
        EXPECT_EQ(format(JSONPathNotation::javascript, c.path), c.javascript);
        EXPECT_EQ(format(JSONPathNotation::jq, c.path), c.jq);
    }
}

// --- Search

namespace {

using Hits = std::vector<JSONTreeHit>;

// The two flags say whether the key and the value matched, in that order.
JSONTreeHit keyHit(std::vector<std::int64_t> path) { return {std::move(path), true, false}; }
JSONTreeHit valueHit(std::vector<std::int64_t> path) { return {std::move(path), false, true}; }
JSONTreeHit bothHit(std::vector<std::int64_t> path) { return {std::move(path), true, true}; }

}  // namespace

TEST(JSONTreeSearch, FindsKeysAndValuesInDocumentOrder) {
    struct Case {
        const char* query;
        const char* json;
        Hits hits;
    };
    // Query and text are both folded, so case and accents differ freely in either direction and ß
    // matches ss. Blanks around the query are dropped. In the NAME row, {1, 0, 0} goes through
    // list and its first object to Nickname, whose key and value both match, yet it yields one hit
    // with both flags set. Numbers are searched as written, which is how "e+" finds 1e+5.
    const Case cases[] = {
        {"1", R"({"a": 1, "b": [10]})", {valueHit({0}), valueHit({1, 0})}},
        {"  NAME\n", R"({"name": "x", "list": [{"Nickname": "the name"}]})", {keyHit({0}), bothHit({1, 0, 0})}},
        {"cafe", R"({"place": "Caf\u00e9", "caf\u00c9s": 2})", {valueHit({0}), keyHit({1})}},
        {"CAF\u00c9", R"(["cafe", "cafe\u0301"])", {valueHit({0}), valueHit({1})}},
        {"true", R"({"ok": true, "untrue": false, "s": "True story", "n": null})",
         {valueHit({0}), keyHit({1}), valueHit({2})}},
        {"null", R"([null, {"nullable": 0}, "null", [null]])",
         {valueHit({0}), keyHit({1, 0}), valueHit({2}), valueHit({3, 0})}},
        {"e+", R"([1e+5, "e", 2])", {valueHit({0})}},
        // Containers match by key only, and the root never matches.
        {"a", R"({"a": {"b": []}, "c": ["a"]})", {keyHit({0}), valueHit({1, 0})}},
        {"x", R"("x")", {}},
        {"ss", R"(["stra\u00dfe"])", {valueHit({0})}},
        {"zzz", R"({"a": [1, 2, {"b": "c"}]})", {}},
    };
    for (const Case& c : cases) {
        const JSONTreeSearchResult result = JSONTreeSearch::search(c.query, json(c.json));
        EXPECT_EQ(result.hits, c.hits) << c.query << " in " << c.json;
        EXPECT_FALSE(result.truncated) << c.query;
    }
}

TEST(JSONTreeSearch, BlankQueriesFindNothing) {
    // Holds a blank key, a blank value and an empty value, so a blank query that was not rejected
    // would find something.
    const JSONValue doc = json(R"({" ": " ", "a": ""})");
    // The last query shows that Unicode spaces, a no-break space and an em space, count as blank
    // too.
    for (const char* query : {"", "   ", "\n\t", "\u00A0\u2003"}) {
        EXPECT_EQ(JSONTreeSearch::search(query, doc), JSONTreeSearchResult{}) << query;
    }
}

TEST(JSONTreeSearch, StopsAtTheFirstHitBeyondTheLimit) {
    const JSONValue three = json(R"(["x", "x", {"x": 0}])");
    const JSONValue two = json(R"(["x", "y", "x"])");
    struct Case {
        const JSONValue* doc;
        std::int64_t maxHits;
        std::size_t hits;
        bool truncated;
    };
    // truncated means that one more hit exists, not that the limit was reached: two holds exactly
    // 2 hits, so a limit of 2 leaves it false, while three has a third hit in the key x. A limit
    // of 0 returns nothing but still reports truncation, and -1 behaves like 0.
    const Case cases[] = {
        {&three, 2, 2, true}, {&two, 2, 2, false}, {&three, 0, 0, true},
        {&three, 3, 3, false}, {&three, -1, 0, true},
    };
    for (const Case& c : cases) {
        const JSONTreeSearchResult result = JSONTreeSearch::search("x", *c.doc, c.maxHits);
        EXPECT_EQ(result.hits.size(), c.hits) << c.maxHits;
        EXPECT_EQ(result.truncated, c.truncated) << c.maxHits;
    }
    // The hits kept are the first ones in document order.
    EXPECT_EQ(JSONTreeSearch::search("x", three, 2).hits, (Hits{valueHit({0}), valueHit({1})}));
    EXPECT_EQ(JSONTreeSearch::defaultMaxHits, 10000);
}

TEST(JSONTreeSearch, HandlesDeepDocuments) {
    const JSONTreeSearchResult result = JSONTreeSearch::search("LEAF", deepArrays(100000));
    // ASSERT stops the test here, because hits[0] on an empty list would be undefined.
    ASSERT_EQ(result.hits.size(), 1u);
    // The parentheses matter: they make 100000 zeros, where braces would make the two elements
    // 100000 and 0.
    EXPECT_EQ(result.hits[0].indexPath, std::vector<std::int64_t>(100000, 0));
}

TEST(JSONTreeSearch, HitsHashOverAllFields) {
    // The last entry repeats the first, so five entries leave four. The same path with other
    // flags, or the same positions in another order, stays distinct.
    const std::unordered_set<JSONTreeHit> hits = {keyHit({0, 1}), valueHit({0, 1}), bothHit({0, 1}), keyHit({1, 0}),
                                                  keyHit({0, 1})};
    EXPECT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits.count(valueHit({0, 1})), 1u);
}
