/*
 * Builds outline nodes on demand from a JSON value and keeps them in slots_, one slot per child
 * position. child() fills a single slot and children() the missing rest, both through makeChild(),
 * which reads name, value and path with the same functions that serve callers without a node.
 * Built nodes are held by pointer, so resizing slots_ does not move them. rebind() swaps in a
 * newer value and fits the slots to its child count, while the destructor takes subtrees apart in
 * a loop.
 */
#include "Tinkerdesk/JSONFormatter/JSONTreeNode.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace tinkerdesk {

JSONTreeNode::JSONTreeNode(std::optional<JSONPathComponent> component, JSONValue value, Path path,
                           const JSONTreeNode* parent)
    : component_(std::move(component)), value_(std::move(value)), path_(std::move(path)), parent_(parent) {}

JSONTreeNode::~JSONTreeNode() {
    if (slots_.empty()) return;
    // A fully expanded deep document would otherwise be torn down one stack
    // frame per level. Detach every built level into one list first, so each
    // node is destroyed with no children of its own.
    std::vector<std::unique_ptr<JSONTreeNode>> pending = std::move(slots_);
    slots_.clear();
    while (!pending.empty()) {
        std::unique_ptr<JSONTreeNode> node = std::move(pending.back());
        pending.pop_back();
        // The children move to the list before node goes out of scope, so its own destructor finds
        // no slots and returns at once.
        if (node && !node->slots_.empty()) {
            for (std::unique_ptr<JSONTreeNode>& child : node->slots_)
                if (child) pending.push_back(std::move(child));
            node->slots_.clear();
        }
    }
}

JSONTreeNode::Path JSONTreeNode::childPath(std::int64_t position) const {
    // One allocation per child: a copy and an append would make two.
    Path path;
    path.reserve(path_.size() + 1);
    path.assign(path_.begin(), path_.end());
    // The position is not checked here: {2,0} with 5 gives {2,0,5} whether or not that child
    // exists.
    path.push_back(position);
    return path;
}

const JSONValue* JSONTreeNode::childValue(std::int64_t position) const {
    if (position < 0) return nullptr;
    const auto at = static_cast<std::size_t>(position);
    if (value_.isObject()) {
        const JSONValue::MemberSpan members = value_.members();
        return at < members.size() ? &members[at].value : nullptr;
    }
    if (value_.isArray()) {
        const JSONValue::ElementSpan elements = value_.elements();
        return at < elements.size() ? &elements[at] : nullptr;
    }
    return nullptr;
}

std::optional<JSONPathComponent> JSONTreeNode::childComponent(std::int64_t position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= childCount()) return std::nullopt;
    const auto at = static_cast<std::size_t>(position);
    if (value_.isObject()) return JSONPathComponent::key(value_.members()[at].key.str());
    // Scalars have no children and left at the range check, so what is not an object here is an
    // array.
    return JSONPathComponent::index(position);
}

// position must be below childCount(), as both callers ensure: the result of childValue() is
// dereferenced without a test. The child gets its own JSONValue and a plain pointer back to this
// node, which owns it.
std::unique_ptr<JSONTreeNode> JSONTreeNode::makeChild(std::size_t position) const {
    const auto at = static_cast<std::int64_t>(position);
    return std::make_unique<JSONTreeNode>(childComponent(at), *childValue(at), childPath(at), this);
}

const JSONTreeNode::Children& JSONTreeNode::children() const {
    if (complete_) return slots_;
    const std::size_t count = childCount();
    slots_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Nodes that child() made earlier are kept, so pointers already handed out stay valid.
        if (!slots_[i]) slots_[i] = makeChild(i);
    }
    complete_ = true;
    return slots_;
}

const JSONTreeNode* JSONTreeNode::child(std::int64_t position) const {
    const std::size_t count = childCount();
    if (position < 0 || static_cast<std::size_t>(position) >= count) return nullptr;
    const auto at = static_cast<std::size_t>(position);
    // The slots are made with the first child asked for and follow the
    // value's count from then on (rebind keeps them in step).
    if (slots_.size() != count) slots_.resize(count);
    // complete_ is not set here, even when this fills the last empty slot; isBuilt() reports a
    // level finished by children().
    if (!slots_[at]) slots_[at] = makeChild(at);
    return slots_[at].get();
}

const JSONTreeNode* JSONTreeNode::builtChild(std::int64_t position) const {
    // Checked against the slots and not childCount(), since there are no slots before the first
    // child is built.
    if (position < 0 || static_cast<std::size_t>(position) >= slots_.size()) return nullptr;
    return slots_[static_cast<std::size_t>(position)].get();
}

bool JSONTreeNode::hasBuiltChildren() const {
    // Having slots is not enough: if only child 4 of 5 was built and rebind() cuts the level to 3,
    // three empty slots remain.
    return std::any_of(slots_.begin(), slots_.end(),
                       [](const std::unique_ptr<JSONTreeNode>& child) { return child != nullptr; });
}

const JSONTreeNode* JSONTreeNode::node(const Path& path, std::size_t start) const {
    const JSONTreeNode* current = this;
    // Builds the nodes it passes through, but not their siblings. From a node at {2}, the path
    // {2,0,5} is walked with start 1; a start at or past the end yields this node.
    for (std::size_t i = start; i < path.size() && current; ++i) current = current->child(path[i]);
    return current;
}

JSONValue JSONTreeNode::rebind(JSONValue value, std::optional<JSONPathComponent> component) {
    // path_ and parent_ stay as they are, so the new value has to be the one at this same path.
    JSONValue previous = std::exchange(value_, std::move(value));
    component_ = std::move(component);
    const std::size_t count = value_.childCount();
    if (!slots_.empty()) {
        // Going from 5 children to 3 moves slots 3 and 4 out and destroys them at the end of this
        // block; pointers to those nodes end here. A complete level stays complete, as the kept
        // slots are all filled.
        if (count < slots_.size()) {
            // Dropped children go through the destructor's flat walk.
            Children dropped(std::make_move_iterator(slots_.begin() + static_cast<std::ptrdiff_t>(count)),
                             std::make_move_iterator(slots_.end()));
            slots_.resize(count);
        } else if (count > slots_.size()) {
            slots_.resize(count);
            // The added slots are null, so children() has to run its loop again to fill them.
            complete_ = false;
        }
    }
    if (count == 0) {
        slots_.clear();
        complete_ = false;
    }
    return previous;
}

}  // namespace tinkerdesk
