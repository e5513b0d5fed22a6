/*
 * Checks the merging of JSON documents as a fold from left to right, where each later document is
 * laid over the result so far and overwritten values are reported as conflicts. Most cases go
 * through mergeAll, which parses the texts, merges them and brings the output into compact form
 * for comparison. Others call merge with ready values or with two texts, or call mergeValue
 * directly. Conflict ids run on through the whole fold, and the conflict list is capped while the
 * total stays exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/JSONPack/JSONMergeTool.h"
#include "tests/TinkerdeskKit/JSONTestSupport.h"

namespace tinkerdesk {
namespace {

using test::compact;
using test::json;
using S = JSONMergeArrayStrategy;

// After the array strategy come two switches: null members delete keys, and the output has its
// keys sorted.
const JSONMergeOptions defaults{S::replace, false, false};

struct Merged {
    std::string value;  // compact
    std::vector<JSONMergeConflict> conflicts;
    // Can exceed conflicts.size(), because the list stops growing at its cap.
    std::int64_t total = 0;
};

Merged mergeAll(std::vector<const char*> texts, const JSONMergeOptions& options = defaults) {
    std::vector<JSONValue> documents;
    for (const char* t : texts) documents.push_back(json(t));
    const JSONMergeResult r = JSONMergeTool::merge(documents, options);
    // The merge writes indented text; reading it back and writing it compactly leaves key order
    // and number spelling as they were, so 1.0 can still be told from 1.
    return {compact(json(r.output)), r.conflicts, r.conflictTotal};
}

// The document number counts from 1 and names the document that did the overwriting, so the lowest
// number in a conflict is 2. Ids count from 0.
JSONMergeConflict conflict(std::int64_t id, std::string path, std::int64_t document, std::string oldValue,
                           std::string newValue) {
    return {id, std::move(path), document, std::move(oldValue), std::move(newValue)};
}

TEST(JSONMergeToolTests, StrategyRawValues) {
    const std::vector<std::string_view> names = {"Replace", "Concatenate", "Merge by Index", "Unique"};
    // The strategies must be listed in the same order as these names, since both are read by the
    // same index.
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(rawValue(allJSONMergeArrayStrategies[i]), names[i]);
        EXPECT_EQ(jsonMergeArrayStrategy(names[i]), allJSONMergeArrayStrategies[i]);
    }
    EXPECT_EQ(jsonMergeArrayStrategy("replace"), std::nullopt);
}

TEST(JSONMergeToolTests, ObjectsMergeKeyByKey) {
    // Objects at the same key are merged member by member, and new keys go to the end. Nothing is
    // overwritten here, so there is no conflict.
    const Merged nested = mergeAll({R"({"a":1,"b":{"x":1}})", R"({"b":{"y":2},"c":3})"});
    EXPECT_EQ(nested.value, R"({"a":1,"b":{"x":1,"y":2},"c":3})");
    EXPECT_TRUE(nested.conflicts.empty());

    const Merged replaced = mergeAll({R"({"a":1})", R"({"a":2})"});
    EXPECT_EQ(replaced.value, R"({"a":2})");
    EXPECT_EQ(replaced.conflicts, (std::vector{conflict(0, "/a", 2, "1", "2")}));

    // 1 and 1.0 are equal as numbers, so this is no conflict, yet the later spelling still ends up
    // in the output.
    const Merged sameNumber = mergeAll({R"({"n":1})", R"({"n":1.0})"});
    EXPECT_EQ(sameNumber.value, R"({"n":1.0})");
    EXPECT_TRUE(sameNumber.conflicts.empty());

    const Merged scalars = mergeAll({"1", "2"});
    ASSERT_EQ(scalars.conflicts.size(), 1u);
    // The root has an empty path, which displayPath turns into a visible slash.
    EXPECT_EQ(scalars.conflicts[0].path, "");
    EXPECT_EQ(scalars.conflicts[0].displayPath(), "/");

    // Paths escape keys as JSON Pointer does: ~ becomes ~0 and / becomes ~1. Otherwise the key a/b
    // would read as b inside a.
    const Merged escaped = mergeAll({R"({"a/b":1,"m~n":1})", R"({"a/b":2,"m~n":2})"});
    EXPECT_EQ(escaped.conflicts[0].path, "/a~1b");
    EXPECT_EQ(escaped.conflicts[1].path, "/m~0n");

    // Values of different kinds are never combined or converted. The later one replaces the
    // earlier one whole, as a single conflict, and the text "1" differs from the number 1.
    for (const auto& [earlier, later] : std::vector<std::pair<const char*, const char*>>{
             {R"({"k":{"x":1}})", R"({"k":[1]})"}, {R"({"k":"1"})", R"({"k":1})"}}) {
        const Merged kinds = mergeAll({earlier, later});
        EXPECT_EQ(kinds.value, later);
        EXPECT_EQ(kinds.total, 1) << earlier;
    }
}

TEST(JSONMergeToolTests, NullsSetOrDelete) {
    // The null for a removes an existing key and is reported. The null for z finds nothing to
    // remove, so it leaves no key and no conflict.
    const Merged deleting = mergeAll({R"({"a":1,"b":2})", R"({"a":null,"z":null})"}, {S::replace, true, false});
    EXPECT_EQ(deleting.value, R"({"b":2})");
    EXPECT_EQ(deleting.conflicts, (std::vector{conflict(0, "/a", 2, "1", "(removed)")}));

    // With deletion off, null is an ordinary value: it overwrites a and is added as z.
    const Merged setting = mergeAll({R"({"a":1,"b":2})", R"({"a":null,"z":null})"});
    EXPECT_EQ(setting.value, R"({"a":null,"b":2,"z":null})");
    EXPECT_EQ(setting.conflicts, (std::vector{conflict(0, "/a", 2, "1", "null")}));

    // Deleted and set again in the same object: the key moves to the end.
    EXPECT_EQ(mergeAll({R"({"a":1,"b":2})", R"({"a":null,"a":3})"}, {S::replace, true, false}).value,
              R"({"b":2,"a":3})");
    // Only object members delete.
    const Merged element = mergeAll({"[1,2]", "[null]"}, {S::byIndex, true, false});
    EXPECT_EQ(element.value, "[null,2]");
    EXPECT_EQ(element.conflicts, (std::vector{conflict(0, "/0", 2, "1", "null")}));
    // The root is not a member either, so a null document replaces the whole result instead of
    // deleting it.
    EXPECT_EQ(mergeAll({R"({"a":1})", "null"}, {S::replace, true, false}).value, "null");
    EXPECT_EQ(mergeAll({"null", "null"}, {S::replace, true, false}).total, 0);
}

TEST(JSONMergeToolTests, ArrayStrategies) {
    // The paths show how deep a strategy looks: replace reports the whole array at its own path,
    // while by index reports the element, such as /0, or the member inside it, such as /0/a.
    // Elements past the end of the earlier array are added without a conflict.
    struct Case {
        S strategy;
        std::vector<const char*> documents;
        const char* value;
        std::vector<std::string> conflictPaths;
    };
    // Unique keeps the first of equal elements, even within one document. In the three-document
    // case, [1,1,2] shrinks to 1,2, the next 2 is dropped, and {"b":2,"a":1.0} equals the object
    // already there despite its member order and number spelling.
    const std::vector<Case> cases = {
        {S::replace, {"[1,2,3]", "[9]"}, "[9]", {""}},
        {S::replace, {"[1,2]", "[1.0,2]"}, "[1.0,2]", {}},
        {S::concat, {"[1,2,3]", "[9]"}, "[1,2,3,9]", {}},
        {S::byIndex, {"[1,2,3]", "[9]"}, "[9,2,3]", {"/0"}},
        {S::byIndex, {"[1]", "[1,2,3]"}, "[1,2,3]", {}},
        {S::byIndex, {R"([{"a":1},{"b":[1]}])", R"([{"a":2},{"b":[7,5]}])"}, R"([{"a":2},{"b":[7,5]}])", {"/0/a", "/1/b/0"}},
        {S::unique, {"[1,2,3]", "[9]"}, "[1,2,3,9]", {}},
        {S::unique, {"[1,1,2]", R"([2,{"a":1,"b":2}])", R"([{"b":2,"a":1.0}])"}, R"([1,2,{"a":1,"b":2}])", {}},
        {S::unique, {R"(["1",1])", "[1.00]"}, R"(["1",1])", {}},
    };
    for (const Case& c : cases) {
        const Merged m = mergeAll(c.documents, {c.strategy, false, false});
        EXPECT_EQ(m.value, c.value) << rawValue(c.strategy) << " " << c.documents[0];
        std::vector<std::string> paths;
        for (const JSONMergeConflict& conflict : m.conflicts) paths.push_back(conflict.path);
        EXPECT_EQ(paths, c.conflictPaths) << rawValue(c.strategy) << " " << c.documents[0];
    }
}

TEST(JSONMergeToolTests, ConflictsSpanTheFoldAndAreCapped) {
    const Merged three = mergeAll({R"({"a":1,"b":1})", R"({"a":2})", R"({"b":3,"a":4})"});
    EXPECT_EQ(three.value, R"({"a":4,"b":3})");
    // Within a document, conflicts follow the order of its own members, so /b comes before /a for
    // document 3. The old value of the last one is 2, left by document 2, not the 1 of the first.
    EXPECT_EQ(three.conflicts, (std::vector{conflict(0, "/a", 2, "1", "2"), conflict(1, "/b", 3, "1", "3"),
                                            conflict(2, "/a", 3, "2", "4")}));

    JSONValue::Members left, right;
    // Every key has a different number on each side, i against i + 1, which gives exactly 1500
    // conflicts.
    for (int i = 0; i < 1'500; ++i) {
        left.push_back({"k" + std::to_string(i), JSONValue::number(std::int64_t{i})});
        right.push_back({"k" + std::to_string(i), JSONValue::number(std::int64_t{i + 1})});
    }
    const JSONMergeResult big =
        JSONMergeTool::merge({JSONValue::object(std::move(left)), JSONValue::object(std::move(right))}, defaults);
    ASSERT_EQ(big.conflicts.size(), 1000u);
    EXPECT_EQ(big.conflicts.front().id, 0);
    EXPECT_EQ(big.conflicts.back().id, 999);
    EXPECT_EQ(big.conflicts.back().path, "/k999");
    EXPECT_EQ(big.conflictTotal, 1500);

    const std::string longText(100, 'x');
    // The joined string is a temporary, but it lives until the end of this full expression, so the
    // pointer stays valid during the call.
    const Merged previews = mergeAll({("\"" + longText + "\"").c_str(), "[1]"});
    // A long preview is cut after 60 characters, here the opening quote and 59 letters, and then
    // gets an ellipsis. The closing quote is lost.
    EXPECT_EQ(previews.conflicts[0].oldValue, "\"" + longText.substr(0, 59) + "\u2026");
}

TEST(JSONMergeToolTests, FoldEdgesAndSorting) {
    const JSONMergeResult none = JSONMergeTool::merge(std::vector<JSONValue>{}, defaults);
    EXPECT_EQ(none.output, "null");
    EXPECT_EQ(none.documentCount, 0);

    // Sorting applies even when there is only one document and nothing to merge.
    const JSONMergeResult one = JSONMergeTool::merge({json(R"({"b":1,"a":2})")}, {S::replace, false, true});
    EXPECT_EQ(one.output, "{\n  \"a\": 2,\n  \"b\": 1\n}");
    EXPECT_EQ(one.documentCount, 1);

    const JSONMergeResult sorted = JSONMergeTool::merge(
        {json(R"({"b":1,"a":{"d":1}})"), json(R"({"a":{"c":2},"A":[{"z":1,"y":2}]})")}, {S::replace, false, true});
    // Sorting reaches nested objects and those inside arrays, and puts capital A before small a.
    EXPECT_EQ(compact(json(sorted.output)), R"({"A":[{"y":2,"z":1}],"a":{"c":2,"d":1},"b":1})");
    EXPECT_EQ(sorted.output.substr(0, 9), "{\n  \"A\": ");

    // Deep documents are merged without deep recursion.
    JSONValue a = JSONValue::number("1"), b = JSONValue::number("2");
    // Built from the inside out: each step wraps the value in one more object, so the numbers 1
    // and 2 end up 50,000 levels down.
    for (int i = 0; i < 50'000; ++i) {
        a = JSONValue::object({{"k", a}});
        b = JSONValue::object({{"k", b}});
    }
    std::vector<JSONMergeConflict> conflicts;
    std::int64_t total = 0;
    const JSONValue deep = JSONMergeTool::mergeValue(a, b, "", 2, defaults, conflicts, total);
    EXPECT_EQ(total, 1);
    // Each level adds the two characters /k to the path.
    EXPECT_EQ(conflicts.at(0).path.size(), 50'000u * 2);
    EXPECT_EQ(deep, b);
}

TEST(JSONMergeToolTests, MergeTexts) {
    const std::string second = "Add a second document: paste it in Overlay, or separate documents with a --- line";
    // At least two documents are needed in total. A blank overlay adds none, and the base holds
    // only one.
    EXPECT_EQ(JSONMergeTool::merge("{\"a\": 1}", "", defaults).error(), JSONPackError(second));
    EXPECT_EQ(JSONMergeTool::merge("{\"a\": 1}", "   ", defaults).error(), JSONPackError(second));

    // The base alone may supply both documents through a --- line, so the empty overlay is
    // accepted here.
    auto sections = JSONMergeTool::merge("{\"a\": 1}\n---\n{\"a\": 2}", "", defaults);
    ASSERT_TRUE(sections.has_value()) << sections.error();
    EXPECT_EQ(sections->documentCount, 2);
    EXPECT_EQ(sections->conflictTotal, 1);

    // Both texts are read leniently and may hold several documents: one from the base and two from
    // the overlay make three.
    auto both = JSONMergeTool::merge("{a: 1}", "{b: 2}\n{c: 3}", defaults);
    ASSERT_TRUE(both.has_value()) << both.error();
    EXPECT_EQ(both->output, "{\n  \"a\": 1,\n  \"b\": 2,\n  \"c\": 3\n}");
    EXPECT_EQ(both->documentCount, 3);

    // The base is labelled as soon as there is any overlay text.
    auto badBase = JSONMergeTool::merge("{a: }", " ", defaults);
    ASSERT_FALSE(badBase.has_value());
    EXPECT_EQ(badBase.error().message.rfind("Base \u2014 ", 0), 0u) << badBase.error();
    EXPECT_TRUE(badBase.error().isLocated());
    // With an empty overlay there is only one text the error could mean, so it carries no label.
    auto unlabelled = JSONMergeTool::merge("{a: }", "", defaults);
    EXPECT_EQ(unlabelled.error().message.find("Base"), std::string::npos);
    auto badOverlay = JSONMergeTool::merge("{}", "\n[1,", defaults);
    EXPECT_EQ(badOverlay.error().message.rfind("Overlay \u2014 ", 0), 0u) << badOverlay.error();
    EXPECT_EQ(JSONMergeTool::merge(" ", "{}", defaults).error(), JSONPackError("Base is empty"));
}

}  // namespace
}  // namespace tinkerdesk
