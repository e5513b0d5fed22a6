#include "Tinkerdesk/JSONFormatter/JSONTreeNode.h"

#include <string>
#include <utility>

namespace tinkerdesk {

JSONTreeNode::JSONTreeNode(std::optional<JSONPathComponent> component, JSONValue value, Path path,
                           const JSONTreeNode* parent)
    : component_(std::move(component)), value_(std::move(value)), path_(std::move(path)), parent_(parent) {}

JSONTreeNode::~JSONTreeNode() {
    if (!built_) return;
    // A fully expanded deep document would otherwise be torn down one stack
    // frame per level. Detach every built level into one list first, so each
    // node is destroyed with no children of its own.
    std::vector<std::unique_ptr<JSONTreeNode>> pending = std::move(*built_);
    built_.reset();
    while (!pending.empty()) {
        std::unique_ptr<JSONTreeNode> node = std::move(pending.back());
        pending.pop_back();
        if (node && node->built_) {
            for (std::unique_ptr<JSONTreeNode>& child : *node->built_) pending.push_back(std::move(child));
            node->built_.reset();
        }
    }
}

JSONTreeNode::Path JSONTreeNode::childPathTo(std::size_t position) const {
    // One allocation per child: a copy and an append would make two, for
    // every row of an array of many thousands that the outline lays out
    // after each keystroke.
    Path path;
    path.reserve(path_.size() + 1);
    path.assign(path_.begin(), path_.end());
    path.push_back(static_cast<std::int64_t>(position));
    return path;
}

const JSONTreeNode::Children& JSONTreeNode::children() const {
    if (built_) return *built_;
    Children list;
    if (value_.isObject()) {
        const JSONValue::MemberSpan members = value_.members();
        list.reserve(members.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            Path childPath = childPathTo(i);
            list.push_back(std::make_unique<JSONTreeNode>(JSONPathComponent::key(members[i].key.str()),
                                                          members[i].value, std::move(childPath), this));
        }
    } else if (value_.isArray()) {
        const JSONValue::ElementSpan elements = value_.elements();
        list.reserve(elements.size());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            Path childPath = childPathTo(i);
            list.push_back(std::make_unique<JSONTreeNode>(JSONPathComponent::index(static_cast<std::int64_t>(i)),
                                                          elements[i], std::move(childPath), this));
        }
    }
    built_ = std::move(list);
    return *built_;
}

const JSONTreeNode* JSONTreeNode::child(std::int64_t position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= childCount()) return nullptr;
    return children()[static_cast<std::size_t>(position)].get();
}

const JSONTreeNode* JSONTreeNode::node(const Path& path, std::size_t start) const {
    const JSONTreeNode* current = this;
    for (std::size_t i = start; i < path.size() && current; ++i) current = current->child(path[i]);
    return current;
}

}  // namespace tinkerdesk
