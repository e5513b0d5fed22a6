#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

#include <thread>

#include <gtest/gtest.h>

#include <string>

#include "tests/TinkerdeskKit/JSONTestSupport.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

TEST(JSONValue, DuplicateKeysAreKeptAndLookupFindsTheFirst) {
    JSONValue v = obj({{"a", num("1")}, {"a", num("2")}});
    ASSERT_EQ(v.childCount(), 2u);
    ASSERT_NE(v.find("a"), nullptr);
    EXPECT_EQ(*v.find("a"), num("1"));
    JSONValue sorted = v.sortedKeys();
    ASSERT_EQ(sorted.members().size(), 2u);
    EXPECT_EQ(sorted.members()[0].value, num("1"));
    EXPECT_EQ(sorted.members()[1].value, num("2"));
}

TEST(JSONValue, SortedKeysSortsEveryDepthAndKeepsArrayOrder) {
    JSONValue v = obj({{"b", obj({{"d", num("1")}, {"c", num("2")}})},
                       {"a", arr({obj({{"z", num("1")}, {"y", num("2")}})})}});
    JSONValue expected = obj({{"a", arr({obj({{"y", num("2")}, {"z", num("1")}})})},
                              {"b", obj({{"c", num("2")}, {"d", num("1")}})}});
    EXPECT_EQ(v.sortedKeys(), expected);
    EXPECT_FALSE(v == expected);  // member order matters
    // The original is untouched by sorting a copy that shares its storage.
    EXPECT_EQ(v.members()[0].key, "b");
}

TEST(JSONValue, KeysSortInScalarOrderOfTheirComposedForms) {
    JSONValue v = obj({{"B", num("1")}, {"a", num("2")}, {"_", num("3")}, {"1", num("4")},
                       {"e\xCC\x81", num("5")}, {"f", num("6")}});
    std::vector<std::string> keys;
    const JSONValue sorted = v.sortedKeys();
    for (const auto& m : sorted.members()) keys.push_back(m.key.str());
    // "e" + combining acute composes to U+00E9, which sorts after "f".
    EXPECT_EQ(keys, (std::vector<std::string>{"1", "B", "_", "a", "f", "e\xCC\x81"}));
}

TEST(JSONValue, EqualityComparesKindsTextsAndCanonicalEquivalence) {
    EXPECT_FALSE(num("1.0") == num("1"));
    EXPECT_FALSE(num("1") == str("1"));
    EXPECT_FALSE(JSONValue::boolean(true) == num("1"));
    EXPECT_EQ(JSONValue::null(), JSONValue());
    EXPECT_EQ(str("\xC3\xA9"), str("e\xCC\x81"));
    EXPECT_EQ(obj({{"\xC3\xA9", num("1")}}), obj({{"e\xCC\x81", num("1")}}));
    EXPECT_FALSE(obj({{"a", num("1")}, {"a", num("1")}}) == obj({{"a", num("1")}}));
    ASSERT_NE(obj({{"\xC3\xA9", num("1")}}).find("e\xCC\x81"), nullptr);
}

TEST(JSONValue, LookupAnswersOnlyOnObjects) {
    EXPECT_EQ(arr({num("1")}).find("a"), nullptr);
    EXPECT_EQ(str("a").find("a"), nullptr);
    EXPECT_EQ(JSONValue().find(""), nullptr);
    JSONValue v = obj({{"", num("7")}});
    ASSERT_NE(v.find(""), nullptr);
    EXPECT_EQ(*v.find(""), num("7"));
}

TEST(JSONValue, DoubleValueFollowsStrtodRules) {
    EXPECT_EQ(num("-0.5e2").doubleValue(), -50.0);
    EXPECT_EQ(num(" 1").doubleValue(), std::nullopt);
    EXPECT_EQ(str("3").doubleValue(), std::nullopt);
    EXPECT_EQ(num("1E400").doubleValue(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(num("1x").doubleValue(), std::nullopt);
}

TEST(JSONValue, TextsLongerThanTheInlineStorageRoundTrip) {
    std::string longText(1000, 'x');
    JSONValue v = str(longText);
    JSONValue copy = v;
    EXPECT_EQ(copy.stringValue(), longText);
    JSONText key(longText);
    JSONText keyCopy = key;
    EXPECT_EQ(keyCopy.view(), longText);
    EXPECT_EQ(str("exactly14bytes").stringValue(), "exactly14bytes");
    EXPECT_EQ(str("fifteen bytes!!").stringValue(), "fifteen bytes!!");
}

TEST(JSONValue, CopiesAreIndependentAfterMutation) {
    JSONValue a = arr({num("1"), arr({num("2")})});
    JSONValue b = a;
    EXPECT_TRUE(a.sharesStorageWith(b));
    b.mutableElements().push_back(num("3"));
    EXPECT_EQ(a.childCount(), 2u);
    EXPECT_EQ(b.childCount(), 3u);
    b.mutableElements()[1].mutableElements()[0] = str("changed");
    EXPECT_EQ(a.elements()[1].elements()[0], num("2"));
}

TEST(JSONValue, NodeCountCountsValuesNotKeys) {
    EXPECT_EQ(JSONValue().nodeCount(), 1u);
    EXPECT_EQ(obj({{"a", arr({num("1"), num("2")})}}).nodeCount(), 4u);
}

TEST(JSONValue, DeepTreesAreDestroyedAndComparedWithoutRecursion) {
    JSONValue deep = arr({});
    for (int i = 0; i < 1'000'000; ++i) deep = arr({std::move(deep)});
    JSONValue other = deep;
    EXPECT_EQ(deep, other);
    EXPECT_EQ(deep.sortedKeys().nodeCount(), 1'000'001u);
    // Going out of scope must not overflow the stack.
}

TEST(JSONValueArena, ParsedValuesOutliveTheirDocumentAndEditByCopy) {
    std::optional<JSONValue> kept;
    {
        auto parsed = JSONTool::parse(R"({"list":[1,"a string longer than fourteen bytes",{"k":true}],"n":null})");
        ASSERT_TRUE(parsed.has_value());
        JSONValue document = *parsed;
        kept = *document.find("list");
        // Editing a parsed container copies it out of the arena; the document is untouched.
        JSONValue edited = document;
        edited.mutableMembers().push_back({"added", JSONValue::number("2")});
        edited.mutableMembers()[0].value.mutableElements().pop_back();
        EXPECT_EQ(document.childCount(), 2u);
        EXPECT_EQ(document.find("list")->childCount(), 3u);
        EXPECT_EQ(edited.childCount(), 3u);
        EXPECT_EQ(edited.find("list")->childCount(), 2u);
    }
    // The document is gone; the part kept still reads, and is released last.
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->elements()[1].stringValue(), "a string longer than fourteen bytes");
    EXPECT_EQ(kept->elements()[2].find("k")->boolValue(), true);
}

TEST(JSONValueArena, NodesMayBeReleasedOnOtherThreads) {
    std::string text = "[";
    for (int i = 0; i < 20000; ++i) text += (i ? ",{\"name\":\"item number " : "{\"name\":\"item number ") + std::to_string(i) + "\"}";
    text += "]";
    auto parsed = JSONTool::parse(text);
    ASSERT_TRUE(parsed.has_value());
    std::vector<JSONValue> parts(parsed->elements().begin(), parsed->elements().end());
    parsed = JSONValue();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&parts, t] {
            for (std::size_t i = static_cast<std::size_t>(t); i < parts.size(); i += 4) parts[i] = JSONValue();
        });
    }
    for (auto& thread : threads) thread.join();
    for (const JSONValue& part : parts) EXPECT_TRUE(part.isNull());
    // The blocks freed elsewhere leave this thread's next document whole.
    auto again = JSONTool::parse(text);
    ASSERT_TRUE(again.has_value());
    ASSERT_EQ(again->elements().size(), 20000u);
    for (std::size_t i = 0; i < again->elements().size(); i += 997)
        EXPECT_EQ(again->elements()[i].find("name")->stringValue(), "item number " + std::to_string(i));
}

// A freed document's blocks are reused by the next document parsed on the
// same thread: values that still hold parts of the first (a long string, a
// member with a long key, a subtree) must keep it alive and unchanged while
// the next documents are built and freed around them.
TEST(JSONValueArena, KeptPartsSurviveTheReuseOfFreedDocuments) {
    const auto document = [](char letter) {
        std::string text = "[";
        for (int i = 0; i < 20000; ++i) {
            if (i) text += ',';
            text += R"({"a key longer than fourteen bytes":")" + std::string(40, letter) + R"(","list":[1,2,3]})";
        }
        return text + "]";
    };
    std::optional<JSONValue> keptString;
    std::optional<JSONMember> keptMember;
    std::optional<JSONValue> keptList;
    {
        auto first = JSONTool::parse(document('x'));
        ASSERT_TRUE(first.has_value());
        const JSONValue& record = first->elements()[7];
        keptString = record.members()[0].value;
        keptMember = record.members()[0];
        keptList = record.members()[1].value;
    }
    for (const char letter : {'y', 'z'}) {
        auto next = JSONTool::parse(document(letter));
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(next->elements()[7].members()[0].value.stringValue(), std::string(40, letter));
        EXPECT_EQ(keptString->stringValue(), std::string(40, 'x'));
    }
    EXPECT_EQ(keptMember->key, "a key longer than fourteen bytes");
    EXPECT_EQ(keptMember->value, *keptString);
    EXPECT_EQ(keptList->childCount(), 3u);
    EXPECT_EQ(keptList->elements()[2].numberText(), "3");
}

// Fresh arena blocks are mapped in a stretch at a time ahead of the nodes
// carved from them. A document of many megabytes of nodes, every record
// different, crosses many stretches and blocks: written back it must be its
// own text exactly, whether its blocks are fresh or reused from the document
// before.
TEST(JSONValueArena, LargeDocumentsRoundTripOnFreshAndReusedBlocks) {
    std::string text = "[";
    for (int i = 0; i < 60000; ++i) {
        if (i) text += ',';
        const std::string id = std::to_string(i);
        text += R"({"id":)" + id + R"(,"email":"user)" + id + R"(@example.com","tags":["a)" + id +
                R"(","b"],"nested":{"k":")" + std::string(static_cast<std::size_t>(i % 37), 'q') + R"("}})";
    }
    text += "]";
    for (const bool fresh : {true, false}) {
        SCOPED_TRACE(fresh ? "fresh blocks" : "reused blocks");
        if (fresh) JSONArena::emptyThreadCache();
        auto parsed = JSONTool::parse(text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(JSONTool::serialize(*parsed, false), text);
    }
}
