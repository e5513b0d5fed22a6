#pragma once
// One row of the JSON outline: a value of the document with the name under
// which it sits in its parent and its index path from the document root.
// Nodes are built lazily: a node makes its whole level of children the first
// time they are asked for and keeps them for its own lifetime, so only the
// levels the user opens ever become nodes.
//
// A node never holds formatted text; the rows compute their labels from the
// node's fields. The index path, not the node, is what survives a rebuild:
// two nodes for the same path from two document generations are different
// objects. GUI thread only.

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
    // The children have been built.
    bool isBuilt() const { return built_.has_value(); }
    // The children, built on first access: object members in stored order,
    // array elements in order; none for scalars.
    const Children& children() const;
    // The child at position, or nullptr when the position is out of range.
    const JSONTreeNode* child(std::int64_t position) const;

    // Walks down path from this node, starting at entry start: for each entry
    // the child at that position, nullptr as soon as one is out of range. An
    // empty rest of the path yields this node.
    const JSONTreeNode* node(const Path& path, std::size_t start = 0) const;

private:
    Path childPathTo(std::size_t position) const;

    std::optional<JSONPathComponent> component_;
    JSONValue value_;
    Path path_;
    const JSONTreeNode* parent_;
    // Only this cache changes after creation, once, from absent to the full
    // list; reading children is logically const.
    mutable std::optional<Children> built_;
};

}  // namespace tinkerdesk
