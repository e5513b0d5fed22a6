#pragma once
// One row of the JSON outline: a value of the document with the name under
// which it sits in its parent and its index path from the document root.
// Nodes are built lazily, one child at a time: child(position) makes that
// child alone, children() the whole level, and a node keeps what it built
// for its own lifetime, so only the rows something asked for become nodes.
// A level's rows can also be read without nodes (childValue, childComponent,
// childPath): the outline lays out an array of many thousands that way.
//
// A node never holds formatted text; the rows compute their labels from the
// node's fields. A node can be rebound to the value at its path in a newer
// document (rebind), keeping the children it built that still exist, so an
// edit does not rebuild the rows on screen. GUI thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "TinkerdeskKit/JSON/JSONPathComponent.h"
#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk {

class JSONTreeNode final {
public:
    using Path = std::vector<std::int64_t>;
    using Children = std::vector<std::unique_ptr<JSONTreeNode>>;

    // component: how the parent names the node (nullopt for the root);
    // path: one position per level below the document root; parent: the node
    // whose children this is (nullptr for a root).
    JSONTreeNode(std::optional<JSONPathComponent> component, JSONValue value, Path path,
                 const JSONTreeNode* parent = nullptr);
    JSONTreeNode() = delete;
    JSONTreeNode(const JSONTreeNode&) = delete;
    JSONTreeNode& operator=(const JSONTreeNode&) = delete;
    // Releases a built subtree of any depth without recursing.
    ~JSONTreeNode();

    const std::optional<JSONPathComponent>& component() const { return component_; }
    const JSONValue& value() const { return value_; }
    const Path& path() const { return path_; }
    const JSONTreeNode* parent() const { return parent_; }

    // Whether the value has children, answered without building them.
    std::size_t childCount() const { return value_.childCount(); }
    // The whole level of children has been built.
    bool isBuilt() const { return complete_; }
    // The children, built on first access: object members in stored order,
    // array elements in order; none for scalars.
    const Children& children() const;
    // The child at position (built alone when it was not yet), or nullptr
    // when the position is out of range.
    const JSONTreeNode* child(std::int64_t position) const;
    // The child at position when it has been built, else nullptr.
    const JSONTreeNode* builtChild(std::int64_t position) const;
    // Some child has been built.
    bool hasBuiltChildren() const;

    // A child's value, name and index path, read from this node's value
    // without building the child: nullptr and nullopt out of range (the
    // pointer stays valid while this node's value is unchanged).
    const JSONValue* childValue(std::int64_t position) const;
    std::optional<JSONPathComponent> childComponent(std::int64_t position) const;
    Path childPath(std::int64_t position) const;

    // Walks down path from this node, starting at entry start: for each entry
    // the child at that position, nullptr as soon as one is out of range. An
    // empty rest of the path yields this node.
    const JSONTreeNode* node(const Path& path, std::size_t start = 0) const;

    // Points the node at the value its path names in a newer document, under
    // the name it has there. The built children past the new value's count
    // are dropped; the others stay, still bound to the older document until
    // they are rebound themselves. Returns the value the node held, for the
    // caller to free where it likes (it can be a whole document).
    JSONValue rebind(JSONValue value, std::optional<JSONPathComponent> component);
    // The built children, in position order, for walking what exists.
    template <class Visit>
    void forEachBuiltChild(Visit&& visit) const {
        for (const std::unique_ptr<JSONTreeNode>& child : slots_)
            if (child) visit(static_cast<const JSONTreeNode&>(*child));
    }
    template <class Visit>
    void forEachBuiltChild(Visit&& visit) {
        for (const std::unique_ptr<JSONTreeNode>& child : slots_)
            if (child) visit(*child);
    }

private:
    std::unique_ptr<JSONTreeNode> makeChild(std::size_t position) const;

    std::optional<JSONPathComponent> component_;
    JSONValue value_;
    Path path_;
    const JSONTreeNode* parent_;
    // The built children, by position: empty until the first is asked for,
    // then one slot per child, null where none was built. Only this cache
    // changes on reads; reading children is logically const.
    mutable Children slots_;
    mutable bool complete_ = false;
};

}  // namespace tinkerdesk
