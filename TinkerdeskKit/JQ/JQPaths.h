#pragma once
// Path mode and the operations that read and rewrite values by path.
//
// A path is a list of components: a string for an object key, a number for
// an array index, or an object {"start": …, "end": …} for a slice. Path mode
// evaluates an expression and yields, for each place it denotes, the path
// and the value found there.
//
// The path handed to a path-mode consumer is a shared buffer: a consumer may
// push components to extend it for what it calls next, but must pop them
// again before it returns (also when it returns a signal). A consumer that
// keeps a path copies it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "TinkerdeskKit/JQ/JQContext.h"
#include "TinkerdeskKit/JQ/JQEvaluator.h"
#include "TinkerdeskKit/JQ/JQNode.h"
#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk {

using JQPath = std::vector<JSONValue>;
using JQPathView = std::span<const JSONValue>;
// A consumer of (path, value) pairs.
using JQPathEmit = JQFunctionRef<JQStatus(JQPath& path, JSONValue value)>;

// Many paths in one flat buffer: one allocation for all of them, however many.
class JQPathList {
public:
    std::size_t size() const noexcept { return ends_.size(); }
    bool empty() const noexcept { return ends_.empty(); }
    JQPathView operator[](std::size_t i) const noexcept {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return JQPathView(components_.data() + begin, ends_[i] - begin);
    }
    void push(JQPathView path) {
        components_.insert(components_.end(), path.begin(), path.end());
        ends_.push_back(components_.size());
    }
    void clear() noexcept {
        components_.clear();
        ends_.clear();
    }

private:
    std::vector<JSONValue> components_;
    std::vector<std::size_t> ends_;
};

namespace JQ {

// The (path, value) pairs of node evaluated in path mode from value at path.
JQStatus evalPaths(const JQNode& node, const JSONValue& value, JQPath& path, const JQEnv* env, JQContext& context,
                   JQPathEmit emit);

// All paths of node in path mode on input from the empty path, in order,
// capped at maxCollected (JQAbort "Too many paths (over …)").
JQStatus collectPaths(const JQNode& node, const JSONValue& input, const JQEnv* env, JQContext& context,
                      JQPathList& out);

// Appends path to list unless it already holds limit paths; then throws
// JQAbort "Too many paths (over <limit>)".
void appendPath(JQPathList& list, JQPathView path, std::int64_t limit);

// The pairs of `..` in path mode: value and everything inside it, depth first,
// containers before their contents, with its own stack.
JQStatus recursivePaths(const JSONValue& value, JQPath& path, JQContext& context, JQPathEmit emit);

// The value at path: components applied in turn with JQ::index, null as soon
// as the current value is null.
JQStatus getpath(const JSONValue& value, JQPathView path, JQContext& context, JSONValue& out);

// Puts newValue at path inside value (in place, copying shared storage on
// the way down), creating containers where the path leads through null.
JQStatus setpath(JSONValue& value, JQPathView path, JSONValue newValue, JQContext& context);

// Removes the place at path from value, in place.
JQStatus deletePath(JSONValue& value, JQPathView path, JQContext& context);

// A value-mode assignment node (=, |=, +=, …) on input. inputIsOwned: the
// caller gives up input, which may then be changed in place.
JQStatus evalAssignment(const JQNode& node, const JSONValue& input, bool inputIsOwned, const JQEnv* env,
                        JQContext& context, JQEmit emit);

// Removes every place of paths from value, in place. Each addressed place is
// removed once: negative indices are resolved against the value as given,
// repeated paths count once, and later positions go first.
JQStatus delpaths(JSONValue& value, std::span<const JQPathView> paths, JQContext& context);

}  // namespace JQ

}  // namespace tinkerdesk
