/*
 * Exercises JSONTreeNode by turning short JSON texts into root nodes and comparing the components,
 * index paths, parents and values that come back. Children are addressed by position, so the path
 * {2, 4} means the fifth child of the third child. Several tests separate counting or reading
 * children, building a single child and building a whole level, and check which of these leaves
 * nodes behind. The later ones rebind a root to new values, walk paths from a start offset, and
 * build and release a very deep chain.
 */
#include "Tinkerdesk/JSONFormatter/JSONTreeNode.h"

#include <gtest/gtest.h>

#include <string>

#include "JSONTreePaneTestSupport.h"

namespace tinkerdesk {
namespace {

using treetests::parsedJSON;

// The returned node is constructed directly in the caller's variable, so its address is already
// final when children are built and parent() can be compared with &root.
JSONTreeNode rootOf(std::string_view text) { return JSONTreeNode(std::nullopt, parsedJSON(text), {}); }

TEST(JSONTreeNode, ObjectMembersKeepDocumentOrderAndDuplicates) {
    const JSONTreeNode root = rootOf(R"({"z":1,"a":[true],"z":null})");
    const auto& children = root.children();
    ASSERT_EQ(children.size(), 3u);
    const char* keys[] = {"z", "a", "z"};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(children[i]->component().has_value());
        EXPECT_EQ(*children[i]->component(), JSONPathComponent::key(keys[i]));
        // Paths hold positions rather than keys, which keeps the two "z" members apart as {0} and
        // {2}.
        EXPECT_EQ(children[i]->path(), (JSONTreeNode::Path{static_cast<std::int64_t>(i)}));
        EXPECT_EQ(children[i]->parent(), &root);
    }
    // The second "z" keeps its own null instead of sharing or replacing the 1 of the first.
    EXPECT_TRUE(children[2]->value().isNull());
}

TEST(JSONTreeNode, ArrayElementsAreNamedByIndexAndNestedPathsExtendTheParents) {
    const JSONTreeNode root = rootOf(R"([10, 20, {"a":0,"b":1,"c":2,"d":3,"e":{"x":1}}])");
    const auto& children = root.children();
    ASSERT_EQ(children.size(), 3u);
    for (std::int64_t i = 0; i < 3; ++i) {
        EXPECT_EQ(*children[static_cast<std::size_t>(i)]->component(), JSONPathComponent::index(i));
        EXPECT_EQ(children[static_cast<std::size_t>(i)]->path(), (JSONTreeNode::Path{i}));
    }
    // The third element is the object, and its fifth member is "e".
    const JSONTreeNode* member = root.node({2, 4});
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->path(), (JSONTreeNode::Path{2, 4}));
    EXPECT_EQ(*member->component(), JSONPathComponent::key("e"));
    // node() goes through the same child objects that children() hands out, so the pointers match.
    EXPECT_EQ(member->parent(), children[2].get());
}

TEST(JSONTreeNode, ScalarsAndEmptyContainersHaveNoChildren) {
    for (const char* text : {"1", "\"s\"", "true", "null", "{}", "[]"}) {
        const JSONTreeNode root = rootOf(text);
        EXPECT_EQ(root.childCount(), 0u) << text;
        EXPECT_TRUE(root.children().empty()) << text;
        EXPECT_EQ(root.child(0), nullptr) << text;
        EXPECT_FALSE(root.component().has_value());
        EXPECT_TRUE(root.path().empty());
    }
}

TEST(JSONTreeNode, ChildrenAreBuiltOnceOnFirstRequest) {
    const JSONTreeNode root = rootOf(R"({"a":{"b":1},"c":[1,2]})");
    EXPECT_FALSE(root.isBuilt());
    EXPECT_EQ(root.childCount(), 2u);  // counted without building
    EXPECT_FALSE(root.isBuilt());
    const JSONTreeNode* first = root.children()[0].get();
    EXPECT_TRUE(root.isBuilt());
    // Building a level is not recursive: "a" exists as a node now, but its own member "b" does
    // not.
    EXPECT_FALSE(first->isBuilt());
    EXPECT_EQ(root.children()[0].get(), first);
    EXPECT_EQ(root.child(0), first);
}

TEST(JSONTreeNode, ChildrenAreReadWithoutNodesAndBuiltOneAtATime) {
    const JSONTreeNode root = rootOf(R"({"a":[1],"b":"x","c":{}})");
    ASSERT_NE(root.childValue(1), nullptr);
    EXPECT_EQ(root.childValue(1)->stringValue(), "x");
    EXPECT_EQ(root.childComponent(2), JSONPathComponent::key("c"));
    EXPECT_EQ(root.childPath(2), (JSONTreeNode::Path{2}));
    // These two positions sit just outside the valid range 0 to 2.
    for (const std::int64_t outside : {-1, 3}) {
        EXPECT_EQ(root.childValue(outside), nullptr) << outside;
        EXPECT_FALSE(root.childComponent(outside).has_value()) << outside;
        EXPECT_EQ(root.builtChild(outside), nullptr) << outside;
    }
    // Reading the value, component and path of a child has created no node so far.
    EXPECT_FALSE(root.hasBuiltChildren());
    const JSONTreeNode* second = root.child(1);
    EXPECT_TRUE(root.hasBuiltChildren());
    EXPECT_EQ(root.builtChild(1), second);
    EXPECT_EQ(root.builtChild(0), nullptr);
    // One of three children exists, so hasBuiltChildren() is true while isBuilt() waits for the
    // whole level.
    EXPECT_FALSE(root.isBuilt());
    // Building the whole level keeps the child built before.
    EXPECT_EQ(root.children()[1].get(), second);
    EXPECT_TRUE(root.isBuilt());
    const JSONTreeNode array = rootOf("[7,8]");
    EXPECT_EQ(array.childComponent(1), JSONPathComponent::index(1));
}

TEST(JSONTreeNode, RebindKeepsTheChildrenThatStillExistAndDropsTheRest) {
    JSONTreeNode root = rootOf(R"([[1],[2],[3]])");
    const JSONTreeNode* first = root.child(0);
    root.child(2);
    // Positions 0 and 2 are built at this point. The new array has one element, so only position 0
    // survives, and the replaced value is returned.
    const JSONValue previous = root.rebind(parsedJSON(R"([[9,9]])"), JSONPathComponent::key("k"));
    EXPECT_EQ(previous.childCount(), 3u);
    EXPECT_EQ(root.childCount(), 1u);
    EXPECT_EQ(root.component(), JSONPathComponent::key("k"));
    EXPECT_EQ(root.builtChild(0), first);  // kept, still bound to the old value until rebound itself
    // The kept child still counts the single element of [1], although the new element [9,9] has
    // two.
    EXPECT_EQ(first->childCount(), 1u);
    EXPECT_EQ(root.builtChild(2), nullptr);
    EXPECT_EQ(root.child(2), nullptr);

    // Growing leaves the new positions unbuilt; a scalar has no slots.
    root.rebind(parsedJSON("[[1],2,3,4]"), std::nullopt);
    EXPECT_EQ(root.builtChild(0), first);
    EXPECT_EQ(root.builtChild(3), nullptr);
    // One of the four positions is built, so the level as a whole is not.
    EXPECT_FALSE(root.isBuilt());
    EXPECT_EQ(root.child(3)->value().numberText(), "4");
    root.rebind(parsedJSON("5"), std::nullopt);
    EXPECT_FALSE(root.hasBuiltChildren());
    EXPECT_EQ(root.child(0), nullptr);
}

TEST(JSONTreeNode, NodeAtWalksPathsAndRejectsPositionsOutOfRange) {
    const JSONTreeNode root = rootOf(R"({"a":[1,[2,3]],"b":"x"})");
    struct Case {
        JSONTreeNode::Path path;
        // Number of leading path entries to skip. With {9, 1} and start 1 the walk uses only the 1
        // and reaches "b"; the 9 is not checked against the two members.
        std::size_t start;
        bool found;
        JSONTreeNode::Path expected;
    };
    const Case cases[] = {
        {{}, 0, true, {}},
        {{0, 1, 1}, 0, true, {0, 1, 1}},
        {{1}, 0, true, {1}},
        {{2}, 0, false, {}},      // equal to the number of children
        {{-1}, 0, false, {}},     // negative
        {{1, 0}, 0, false, {}},   // into a string
        {{0, 1, 1}, 3, true, {}}, // start at the end yields the node itself
        {{9, 1}, 1, true, {1}},   // the rest of a path
    };
    for (const Case& c : cases) {
        const JSONTreeNode* found = root.node(c.path, c.start);
        ASSERT_EQ(found != nullptr, c.found) << ::testing::PrintToString(c.path);
        if (found) {
            EXPECT_EQ(found->path(), c.expected);
        }
    }
    EXPECT_EQ(root.node({}), &root);
}

TEST(JSONTreeNode, DeepDocumentsAreWalkedBuiltAndReleased) {
    // Deeper than the parser allows: built directly, as filters can.
    constexpr int depth = 3000;
    JSONValue value = JSONValue::number(7);
    // Each pass puts the previous value at position 1, behind a "pad" string, so choosing position
    // 1 three thousand times leads to the 7.
    for (int i = 0; i < depth; ++i) value = JSONValue::array(JSONValue::Elements{JSONValue::string("pad"), value});
    // The parentheses matter: they give 3000 entries of 1, while braces would give the two-entry
    // path {3000, 1}.
    JSONTreeNode::Path path(depth, 1);
    {
        const JSONTreeNode root(std::nullopt, value, {});
        const JSONTreeNode* leaf = root.node(path);
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(leaf->value().numberText(), "7");
        EXPECT_EQ(leaf->path().size(), static_cast<std::size_t>(depth));
    }  // the fully built chain is released here
    SUCCEED();
}

}  // namespace
}  // namespace tinkerdesk
