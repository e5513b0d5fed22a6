/*
 * Runs a parsed jq filter by walking its nodes and pushing each output into a consumer callback,
 * so that a generator is a nested call and no list of results is built unless the filter asks for
 * one. eval counts the step, claims the right to reuse the input, and hands over to evalNode,
 * which evaluates operands through eval again with consumers that do the rest of the work.
 * Evaluation and consumers run on one call stack, so scopes, partial objects and string pieces can
 * live in local variables until the innermost emit returns. Statuses that are not ok unwind
 * through the same calls, with the error value waiting in the shared context. Filters made of
 * single-output nodes take a shorter route, evalDirect, which writes its one value to a variable
 * instead of calling a consumer.
 */
#include "TinkerdeskKit/JQ/JQEvaluator.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TinkerdeskKit/JQ/JQBuiltins.h"
#include "TinkerdeskKit/JQ/JQPaths.h"
#include "TinkerdeskKit/JQ/JQValueOps.h"
#include "TinkerdeskKit/JQ/JQValueSupport.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

// Builds the scopes of destructuring patterns.
struct JQBinder {
    // Counts one slot per variable occurrence, nested patterns included, because bind adds one
    // scope node for each: `[$a, {b: $c}]` gives 2, and so would `[$a, $a]`. The count must not be
    // lower than what bind adds, since start sizes the node storage with it.
    static std::size_t variableCount(const JQPattern& pattern) noexcept {
        switch (pattern.kind) {
        case JQPattern::Kind::variable: return 1;
        case JQPattern::Kind::array: {
            std::size_t n = 0;
            for (const JQPatternPtr& element : pattern.elements) n += variableCount(*element);
            return n;
        }
        case JQPattern::Kind::object: {
            std::size_t n = 0;
            for (const JQPattern::ObjectEntry& entry : pattern.entries) n += variableCount(*entry.pattern);
            return n;
        }
        }
        return 0;
    }

    static void start(const JQPattern& pattern, const JQEnv* env, JQBindings& bindings) {
        bindings.nodes_.clear();
        // Scope nodes point at each other and head_ points at the newest one, so the vector must
        // not reallocate while bind fills it. Reserving the full count up front keeps those
        // addresses fixed. Clearing first also means that a scope taken from these bindings
        // earlier is no longer valid.
        bindings.nodes_.reserve(variableCount(pattern));
        bindings.head_ = env;
    }

    // Walks the pattern depth first and chains one scope node per variable in front of head_, so a
    // name bound twice has its later node nearer the head. An error part-way leaves the nodes
    // added so far in bindings; callers return the status without using the scope.
    static JQStatus bind(const JQPattern& pattern, const JSONValue& value, const JSONValue& input, JQContext& context,
                         JQBindings& bindings) {
        switch (pattern.kind) {
        case JQPattern::Kind::variable:
            bindings.nodes_.push_back(JQEnv{pattern.name, value, bindings.head_});
            bindings.head_ = &bindings.nodes_.back();
            return JQStatus::ok();
        case JQPattern::Kind::array: {
            // null is let through like an array. The loop below runs over the pattern, not the
            // value: surplus elements are ignored and missing ones bind null, so `[1] as [$a, $b]`
            // gives $a = 1 and $b = null.
            if (!value.isArray() && !value.isNull())
                return context.raise("Cannot index " + std::string(jqTypeName(value)) + " with number");
            const JSONValue::ElementSpan elements = value.elements();
            for (std::size_t i = 0; i < pattern.elements.size(); ++i) {
                const JSONValue element = i < elements.size() ? elements[i] : JSONValue::null();
                JQ_TRY(bind(*pattern.elements[i], element, input, context, bindings));
            }
            return JQStatus::ok();
        }
        case JQPattern::Kind::object:
            for (const JQPattern::ObjectEntry& entry : pattern.entries) {
                std::optional<JSONValue> key;
                // The key expression reads the input of the whole binding construct, not the value
                // being taken apart. It runs in the scope built so far, so a key can use variables
                // bound earlier in the same pattern. Its first output is the one used.
                JQ_TRY(JQ::firstOutput(*entry.key, input, bindings.head_, context, key));
                // A key expression without outputs skips the entry, and the variables below it get
                // no node. A later lookup of such a name then goes on to the enclosing scope.
                if (!key) continue;
                if (!key->isString())
                    return context.raise("Cannot index object with " + std::string(jqTypeName(*key)));
                // An absent member, or a null value, is not an error: the default-constructed
                // member is bound instead. Any other value that is not an object raises.
                JSONValue member;
                if (value.isObject()) {
                    const JSONValue* found = JQ::lastMember(value, key->text());
                    if (found != nullptr) member = *found;
                } else if (!value.isNull()) {
                    return context.raise("Cannot index " + std::string(jqTypeName(value)) + " with \"" +
                                         std::string(key->text()) + "\"");
                }
                JQ_TRY(bind(*entry.pattern, member, input, context, bindings));
            }
            return JQStatus::ok();
        }
        return JQStatus::ok();
    }
};

namespace JQ {

namespace {

JQStatus evalNode(const JQNode& node, const JSONValue& input, bool owned, const JQEnv* env, JQContext& context,
                  JQEmit emit);

// The text an interpolated value contributes to a string.
JQStatus interpolationText(const std::optional<std::string>& format, const JSONValue& value, JQContext& context,
                           std::string& out) {
    // With a format, the value goes through formatValue, strings included, and that can raise.
    // Without one, strings go in as they are and other values as compact JSON: `"n=\("x")"` gives
    // n=x, without inner quotes.
    if (format) return formatValue(*format, value, context, out);
    if (value.isString()) {
        out.assign(value.text());
    } else {
        out.clear();
        appendCompactJSON(out, value, context);
    }
    return JQStatus::ok();
}

// Strings are built from their last part to their first, so the last
// interpolation is the outermost loop. pieces holds what is built so far, in
// reverse; bytes is its length.
JQStatus buildString(const JQNode& node, std::size_t partsLeft, std::vector<std::string>& pieces, std::size_t bytes,
                     const JSONValue& input, const JQEnv* env, JQContext& context, JQEmit emit) {
    if (partsLeft == 0) {
        std::string text;
        text.reserve(bytes);
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) text += *piece;
        return emit(JSONValue::string(text));
    }
    const JQStringPart& part = node.parts[partsLeft - 1];
    if (part.kind == JQStringPart::Kind::text) {
        // pieces is shared by every combination of outputs, so each level takes its own piece out
        // again whatever status comes back. The text part is popped here, an interpolated one in
        // its consumer below.
        pieces.push_back(part.text);
        const JQStatus status = buildString(node, partsLeft - 1, pieces, bytes + part.text.size(), input, env, context, emit);
        pieces.pop_back();
        return status;
    }
    return eval(*part.interpolation, input, env, context, [&](JSONValue&& value) -> JQStatus {
        std::string text;
        JQ_TRY(interpolationText(node.format, value, context, text));
        // Checked before the piece is stored, with everything to its right already in bytes, so a
        // string that grows over several interpolations is measured at each of them and not just
        // at the end.
        checkStringBytes(context, std::uint64_t{text.size()} + bytes);
        // The size has to be read before the move on the next line, because a moved-from string
        // has no dependable length.
        const std::size_t added = text.size();
        pieces.push_back(std::move(text));
        const JQStatus status = buildString(node, partsLeft - 1, pieces, bytes + added, input, env, context, emit);
        pieces.pop_back();
        return status;
    });
}

// Object construction: entry by entry, the first entry the outermost loop.
// members is the object built so far; each combination of outputs is added,
// emitted once complete, and taken back out again.
JQStatus buildObject(const JQNode& node, std::size_t entry, JSONValue::Members& members, const JSONValue& input,
                     const JQEnv* env, JQContext& context, JQEmit emit) {
    // members is passed as an lvalue and stays intact, because the levels above go on to use it
    // for the next combination.
    if (entry == node.entries.size()) return emit(JSONValue::object(members));
    const JQNode::ObjectEntry& current = node.entries[entry];
    const auto withKey = [&](const JSONValue& key) -> JQStatus {
        if (!key.isString()) return context.raise("Object keys must be strings, not " + valueDescription(key));
        return eval(*current.value, input, env, context, [&](JSONValue&& value) -> JQStatus {
            context.checkNesting(value, 1);
            const std::string_view name = key.text();
            std::size_t at = members.size();
            // A repeated key replaces the earlier value in its old position: `{a: 1, b: 2, a: 3}`
            // ends as a = 3, b = 2. Since repeats never add a second member, at most one match
            // exists. The scan is linear, so the total cost grows with the square of the number of
            // distinct keys.
            for (std::size_t i = members.size(); i-- > 0;) {
                if (keysEqual(members[i].key.view(), name)) {
                    at = i;
                    break;
                }
            }
            if (at == members.size()) {
                members.push_back(JSONMember{JSONText(name), std::move(value)});
                const JQStatus status = buildObject(node, entry + 1, members, input, env, context, emit);
                members.pop_back();
                return status;
            }
            // The old value comes back after the rest of the object has been emitted, because an
            // outer loop may still need it. In `{a: 1, a: (2,3)}` the second entry emits {a: 2},
            // puts 1 back, emits {a: 3} and puts 1 back again.
            JSONValue previous = std::exchange(members[at].value, std::move(value));
            const JQStatus status = buildObject(node, entry + 1, members, input, env, context, emit);
            members[at].value = std::move(previous);
            return status;
        });
    };
    // A literal key is used in place without a consumer call. The tick stands for the step that
    // eval would have counted, so the step total does not depend on this shortcut.
    if (current.key->kind == JQNode::Kind::literal) {
        context.tick();
        return withKey(current.key->value);
    }
    // Keys loop outside values: `{("a","b"): (1,2)}` gives a = 1, a = 2, b = 1, b = 2 as four
    // objects.
    return eval(*current.key, input, env, context, [&](JSONValue&& key) { return withKey(key); });
}

// Each call handles one condition and recurses for the next `elif`. The choice is made again for
// every output of the condition, so `if (true,false) then 1 else 2 end` emits 1 and then 2. When
// no branch matches and there is no `else`, the input itself is the output.
JQStatus evalIfThen(const JQNode& node, std::size_t branch, const JSONValue& input, bool owned, const JQEnv* env,
                    JQContext& context, JQEmit emit) {
    if (branch == node.branches.size()) {
        if (node.c) return evalNode(*node.c, input, owned, env, context, emit);
        return emit(input);
    }
    const JQNode::Branch& current = node.branches[branch];
    // The branch may take over the input only when the condition cannot ask
    // for it a second time.
    const bool passOwned = owned && producesOneOutput(*current.condition);
    return eval(*current.condition, input, env, context, [&](JSONValue&& condition) -> JQStatus {
        if (isTruthy(condition)) return evalNode(*current.then, input, passOwned, env, context, emit);
        // Ownership can only be lost along the chain, not regained: once a condition might yield
        // several outputs, the later branches also run without the right to reuse the input.
        return evalIfThen(node, branch + 1, input, passOwned, env, context, emit);
    });
}

// Runs body on every output of a protected operand (try, `?`, `//`): errors
// raised by the consumer come back marked and are passed on unmarked; a
// catchable error of the operand itself ends it and is handed to onThrown.
template <class Run, class OnThrown>
JQStatus protect(Run&& run, OnThrown&& onThrown) {
    const JQStatus status = run();
    if (status.isOK()) return status;
    // Each construct takes off exactly the one mark its own wrapper added. With two nested `try`,
    // an error from the outermost consumer reaches the inner one with depth 2, leaves it with 1
    // and leaves the outer one with 0, so neither handles it, but a `try` further out can. Stops
    // raised by the operand itself fall through to the last return.
    if (status.isDownstream()) return status.unwrapped();
    if (status.isThrown()) return onThrown();
    return status;
}

// node.b gives the initial states, node.a the items and node.c the update. Every initial state
// runs a complete reduction over all items: `reduce (1,2,3) as $x (0; . + $x)` goes 0, 1, 3, 6 and
// emits just the 6.
JQStatus evalReduce(const JQNode& node, const JSONValue& input, const JQEnv* env, JQContext& context, JQEmit emit) {
    const JQPattern& pattern = *node.pattern;
    return eval(*node.b, input, env, context, [&](JSONValue&& initial) -> JQStatus {
        JSONValue state = std::move(initial);
        const JQStatus status = eval(*node.a, input, env, context, [&](JSONValue&& item) -> JQStatus {
            // The last output of the update wins. An update without outputs leaves next
            // default-constructed, and that becomes the state, whereas evalForeach keeps the old
            // one.
            JSONValue next;
            const auto update = [&](const JQEnv* scope) {
                // This has to come directly before the eval that may use it, and after bind, since
                // every eval call clears the permission, including those for pattern keys. The
                // update may empty state while running, which is why its outputs are collected in
                // next and moved into state once it is done.
                context.stealable = &state;
                return eval(*node.c, state, scope, context, [&](JSONValue&& output) {
                    next = std::move(output);
                    return JQStatus::ok();
                });
            };
            // A plain variable needs one scope node, which lives on the stack here and spares the
            // vector in JQBindings.
            if (pattern.kind == JQPattern::Kind::variable) {
                const JQEnv scope{pattern.name, std::move(item), env};
                JQ_TRY(update(&scope));
            } else {
                JQBindings bindings;
                JQ_TRY(bind(pattern, item, input, env, context, bindings));
                JQ_TRY(update(bindings.scope()));
            }
            state = std::move(next);
            return JQStatus::ok();
        });
        JQ_TRY(status);
        // Emitting happens after the item loop has ended, so a stop or an error from the consumer
        // does not pass through the source generator.
        return emit(std::move(state));
    });
}

// Same operand roles as evalReduce, plus an optional extraction node.d. `foreach (1,2,3) as $x (0;
// . + $x)` emits 1, 3 and 6. If the update yields several outputs for one item, each is emitted
// and the last is the state for the next item.
JQStatus evalForeach(const JQNode& node, const JSONValue& input, const JQEnv* env, JQContext& context, JQEmit emit) {
    const JQPattern& pattern = *node.pattern;
    return eval(*node.b, input, env, context, [&](JSONValue&& initial) -> JQStatus {
        JSONValue state = std::move(initial);
        return eval(*node.a, input, env, context, [&](JSONValue&& item) -> JQStatus {
            const auto update = [&](const JQEnv* scope) {
                // The update reads the state it started from while its
                // outputs replace the state; without outputs the state stays.
                const JSONValue current = state;
                return eval(*node.c, current, scope, context, [&](JSONValue&& output) -> JQStatus {
                    state = std::move(output);
                    // The state is lent to the extraction without permission to take it over,
                    // because the next item starts from it.
                    if (node.d) return eval(*node.d, state, scope, context, emit);
                    return emit(state);
                });
            };
            if (pattern.kind == JQPattern::Kind::variable) {
                const JQEnv scope{pattern.name, std::move(item), env};
                return update(&scope);
            }
            JQBindings bindings;
            JQ_TRY(bind(pattern, item, input, env, context, bindings));
            return update(bindings.scope());
        });
    });
}

// Uses its own stack instead of recursion, so deep input does not consume call stack. Children are
// pushed in reverse to come off in document order: `[1,[2]]` gives [1,[2]], 1, [2], 2.
JQStatus evalRecurseAll(const JSONValue& input, JQContext& context, JQEmit emit) {
    std::vector<JSONValue> stack;
    stack.push_back(input);
    while (!stack.empty()) {
        JSONValue value = std::move(stack.back());
        stack.pop_back();
        context.tick();
        if (value.isArray()) {
            const JSONValue::ElementSpan elements = value.elements();
            for (std::size_t i = elements.size(); i-- > 0;) stack.push_back(elements[i]);
        } else if (value.isObject()) {
            std::vector<JSONValue> values = memberValues(value);
            for (std::size_t i = values.size(); i-- > 0;) stack.push_back(std::move(values[i]));
        }
        // The value is moved out here, so its children must already be on the stack.
        JQ_TRY(emit(std::move(value)));
    }
    return JQStatus::ok();
}

// The value of a variable that no binding in scope holds.
JSONValue unboundVariable(const JQNode& node) {
    // These two names reach this point only when no binding of the same name is in scope, since
    // callers look there first. $ENV is an empty object, so nothing of the process environment
    // shows up in a filter.
    if (node.name == "ENV") return JSONValue::object();
    if (node.name == "__loc__") {
        JSONValue::Members location;
        location.push_back({JSONText("file"), JSONValue::string("<filter>")});
        location.push_back({JSONText("line"), JSONValue::number(std::int64_t{1})});
        return JSONValue::object(std::move(location));
    }
    // Being a JQAbort, this ends the run; a `try` or `?` around the variable does not catch it.
    throw JQAbort("$" + MessageQuote::excerpt(node.name) + " is not defined");
}

JQStatus evalVariable(const JQNode& node, const JQEnv* env, JQEmit emit) {
    if (const JSONValue* value = JQEnv::lookup(env, node.name)) return emit(*value);
    return emit(unboundVariable(node));
}

// The value of a node that is a literal or `.`, without evaluating it (the
// step is still counted); nullptr for any other node.
const JSONValue* immediate(const JQNode& node, const JSONValue& input, JQContext& context) {
    // The pointer returned refers to the node or to the input and is valid as long as they are.
    // Callers use it to avoid a copy and a consumer call.
    if (node.kind == JQNode::Kind::literal) {
        context.tick();
        return &node.value;
    }
    if (node.kind == JQNode::Kind::identity) {
        context.tick();
        return &input;
    }
    return nullptr;
}

// The key reads the same input as the target expression, and keys are the outer loop:
// `([10,20],[30,40])[0,1]` gives 10, 30, 20, 40.
JQStatus evalIndex(const JQNode& node, const JSONValue& input, const JQEnv* env, JQContext& context, JQEmit emit) {
    const auto withKey = [&](const JSONValue& key) -> JQStatus {
        const auto withTarget = [&](const JSONValue& target) -> JQStatus {
            JSONValue out;
            JQ_TRY(index(target, key, context, out));
            return emit(std::move(out));
        };
        if (const JSONValue* target = immediate(*node.a, input, context)) return withTarget(*target);
        return eval(*node.a, input, env, context, [&](JSONValue&& target) { return withTarget(target); });
    };
    if (const JSONValue* key = immediate(*node.b, input, context)) return withKey(*key);
    return eval(*node.b, input, env, context, [&](JSONValue&& key) { return withKey(key); });
}

// An absent bound is passed to slice as null. The upper bound is the outermost loop, then the
// lower one, then the target, so `.[(0,1):(3,4)]` takes 0:3, 1:3, 0:4, 1:4.
JQStatus evalSlice(const JQNode& node, const JSONValue& input, const JQEnv* env, JQContext& context, JQEmit emit) {
    const auto bound = [&](const JQNodePtr& bound, auto&& body) -> JQStatus {
        if (!bound) return body(JSONValue::null());
        return eval(*bound, input, env, context, [&](JSONValue&& value) { return body(std::move(value)); });
    };
    return bound(node.c, [&](JSONValue&& to) -> JQStatus {
        return bound(node.b, [&](JSONValue&& from) -> JQStatus {
            return eval(*node.a, input, env, context, [&](JSONValue&& target) -> JQStatus {
                JSONValue out;
                JQ_TRY(slice(target, from, to, context, out));
                return emit(std::move(out));
            });
        });
    });
}

JQStatus evalBinary(const JQNode& node, const JSONValue& input, bool owned, const JQEnv* env, JQContext& context,
                    JQEmit emit) {
    const JQBinaryOp op = node.binaryOp;
    // The right operand is the outer loop: `(1,2) + (10,20)` gives 11, 12, 21, 22. lastUse says
    // that nothing will read input after this operation.
    const auto withRight = [&](const JSONValue& right, bool lastUse) -> JQStatus {
        // A left side of `.` may take over an input that nobody needs after.
        if (node.a->kind == JQNode::Kind::identity) {
            context.tick();
            JSONValue out;
            if (lastUse) {
                // Casting const away relies on the owner having offered a non-const object of its
                // own, such as the state in evalReduce or the intermediate value of a pipe.
                // Anything declared const must not be offered through stealable.
                JQ_TRY(binary(op, std::move(const_cast<JSONValue&>(input)), right, context, out));
            } else {
                JQ_TRY(binary(op, input, right, context, out));
            }
            return emit(std::move(out));
        }
        return eval(*node.a, input, env, context, [&](JSONValue&& left) -> JQStatus {
            JSONValue out;
            JQ_TRY(binary(op, std::move(left), right, context, out));
            return emit(std::move(out));
        });
    };
    // In `. + .` both operands are the same object, so moving the left one out would change the
    // right one as well. Comparing addresses rules that case out.
    if (const JSONValue* right = immediate(*node.b, input, context)) return withRight(*right, owned && right != &input);
    const bool lastUse = owned && producesOneOutput(*node.b);
    if (lastUse) {
        // Evaluate the right side to its one output before the left side may
        // take over the input it reads.
        std::optional<JSONValue> right;
        JQ_TRY(eval(*node.b, input, env, context, [&](JSONValue&& value) {
            right = std::move(value);
            return JQStatus::ok();
        }));
        if (!right) return JQStatus::ok();
        return withRight(*right, true);
    }
    // The right side may yield again after the left side has been used, so the input must survive
    // each round and cannot be taken over.
    return eval(*node.b, input, env, context, [&](JSONValue&& right) { return withRight(right, false); });
}

// Builtins whose outputs are never deeper than what they were given (they
// select, reorder, shorten or look up values, or rebuild through constructs
// that check their own nesting), so their outputs need no nesting check.
bool keepsNesting(std::string_view name) {
    static const std::set<std::string_view> names = {
        "add",     "del",    "delpaths", "first",  "flatten", "from_entries", "getpath", "last",    "limit",
        "map_values", "max", "max_by",   "min",    "min_by",  "nth",          "pick",    "recurse", "reverse",
        "select",  "setpath", "sort",    "sort_by", "unique", "unique_by",    "walk",    "with_entries",
    };
    return names.contains(name);
}

JQStatus evalCall(const JQNode& node, const JSONValue& input, const JQEnv* env, JQContext& context, JQEmit emit) {
    // Arguments go to the builtin as unevaluated nodes, together with the scope they are to run
    // in.
    return callBuiltin(node.name, node.arguments, input, env, context, [&](JSONValue&& value) -> JQStatus {
        // What builtins build counts against the nesting cap like any other
        // constructed value; a value passed through untouched does not.
        if (value.isContainer() && !value.sharesStorageWith(input) && !keepsNesting(node.name))
            context.checkNesting(value);
        return emit(std::move(value));
    });
}

// The operand of a direct node as a pointer to its value: to the input or a
// literal without a copy, else to the operand's value computed into storage.
JQStatus directOperand(const JQNode& node, const JSONValue& input, bool owned, const JQEnv* env, JQContext& context,
                       JSONValue& storage, const JSONValue*& out) {
    if (node.kind == JQNode::Kind::identity || node.kind == JQNode::Kind::literal) {
        context.tick();
        out = node.kind == JQNode::Kind::identity ? &input : &node.value;
        return JQStatus::ok();
    }
    JQ_TRY(evalDirect(node, input, owned, env, context, storage));
    out = &storage;
    return JQStatus::ok();
}

// Expects that eval, or evalDirect for its fallback, has already counted the step. owned means
// that nobody reads input after this node, so a case may move it out, but only at its last use; a
// case that evaluates several operands on it must not pass the right to an earlier one.
JQStatus evalNode(const JQNode& node, const JSONValue& input, bool owned, const JQEnv* env, JQContext& context,
                  JQEmit emit) {
    switch (node.kind) {
    case JQNode::Kind::identity:
        if (owned) return emit(std::move(const_cast<JSONValue&>(input)));
        return emit(input);
    case JQNode::Kind::literal: return emit(node.value);
    case JQNode::Kind::string: {
        std::vector<std::string> pieces;
        return buildString(node, node.parts.size(), pieces, 0, input, env, context, emit);
    }
    case JQNode::Kind::format: {
        std::string text;
        JQ_TRY(formatValue(node.name, input, context, text));
        return emit(JSONValue::string(text));
    }
    case JQNode::Kind::index: return evalIndex(node, input, env, context, emit);
    case JQNode::Kind::slice: return evalSlice(node, input, env, context, emit);
    case JQNode::Kind::iterate:
        if (const JSONValue* operand = immediate(*node.a, input, context)) return iterate(*operand, context, emit);
        return eval(*node.a, input, env, context, [&](JSONValue&& value) { return iterate(value, context, emit); });
    case JQNode::Kind::optional:
        return protect(
            [&] {
                // wrapped() marks what the consumer returns, so that protect can tell it from an
                // error of the operand. Values emitted before an error stand: `(1, error("x"),
                // 2)?` emits 1 and then ends without reaching the 2.
                return eval(*node.a, input, env, context, [&](JSONValue&& value) { return emit(std::move(value)).wrapped(); });
            },
            [&] {
                context.takeThrown();
                return JQStatus::ok();
            });
    case JQNode::Kind::tryCatch:
        return protect(
            [&] {
                return eval(*node.a, input, env, context, [&](JSONValue&& value) { return emit(std::move(value)).wrapped(); });
            },
            [&]() -> JQStatus {
                // The value is taken out before the handler runs, because the handler may raise an
                // error of its own and overwrite it. The handler emits without the wrapper:
                // whatever it or its consumer raises goes outward and is not caught by this `try`.
                JSONValue thrown = context.takeThrown();
                if (!node.b) return JQStatus::ok();
                return eval(*node.b, thrown, env, context, emit);
            });
    case JQNode::Kind::array: {
        if (!node.a) return emit(JSONValue::array());
        JSONValue::Elements elements;
        const std::int64_t limit = context.limits.maxCollected;
        JQ_TRY(eval(*node.a, input, env, context, [&](JSONValue&& value) {
            // The extra level is the array being built: an element 9,999 levels deep is accepted,
            // one of 10,000 would make 10,001 and ends the run.
            context.checkNesting(value, 1);
            appendValue(elements, std::move(value), limit);
            return JQStatus::ok();
        }));
        return emit(JSONValue::array(std::move(elements)));
    }
    case JQNode::Kind::object: {
        JSONValue::Members members;
        members.reserve(node.entries.size());
        return buildObject(node, 0, members, input, env, context, emit);
    }
    case JQNode::Kind::negate:
        return eval(*node.a, input, env, context, [&](JSONValue&& value) -> JQStatus {
            JSONValue out;
            JQ_TRY(negate(value, context, out));
            return emit(std::move(out));
        });
    case JQNode::Kind::pipe:
        // The right side works on the left side's outputs and never sees this input, so the left
        // side is its last reader and can inherit the permission.
        if (owned) context.stealable = &input;
        if (isDirect(*node.b)) {
            // `… | .name`: the right side's one output without a consumer per value.
            const JQDirectPlan plan(*node.b);
            return eval(*node.a, input, env, context, [&](JSONValue&& value) -> JQStatus {
                JSONValue out;
                JQ_TRY(evalDirect(plan, value, true, env, context, out));
                return emit(std::move(out));
            });
        }
        return eval(*node.a, input, env, context, [&](JSONValue&& value) {
            // The offer holds for the next eval call alone, which is the one for the right side
            // with this very value.
            context.stealable = &value;
            return eval(*node.b, value, env, context, emit);
        });
    case JQNode::Kind::comma:
        // Any status that is not ok from the left side skips the right side. Both sides read the
        // same input, and neither is offered it.
        JQ_TRY(eval(*node.a, input, env, context, emit));
        return eval(*node.b, input, env, context, emit);
    case JQNode::Kind::binary: return evalBinary(node, input, owned, env, context, emit);
    case JQNode::Kind::andOp:
        // The right side runs only for truthy left outputs and is evaluated anew for each:
        // `(true,false) and (true,false)` gives true, false, false.
        return eval(*node.a, input, env, context, [&](JSONValue&& left) -> JQStatus {
            if (!isTruthy(left)) return emit(JSONValue::boolean(false));
            return eval(*node.b, input, env, context,
                        [&](JSONValue&& right) { return emit(JSONValue::boolean(isTruthy(right))); });
        });
    case JQNode::Kind::orOp:
        return eval(*node.a, input, env, context, [&](JSONValue&& left) -> JQStatus {
            if (isTruthy(left)) return emit(JSONValue::boolean(true));
            return eval(*node.b, input, env, context,
                        [&](JSONValue&& right) { return emit(JSONValue::boolean(isTruthy(right))); });
        });
    // Falsy outputs of the left side are dropped, and an error there ends it quietly. The right
    // side runs only if nothing truthy came: `(null,1,false,2) // 9` gives 1, 2, while
    // `(null,false) // 9` gives 9. After one truthy output, a later error on the left does not
    // bring in the right side.
    case JQNode::Kind::alternative: {
        bool found = false;
        JQ_TRY(protect(
            [&] {
                return eval(*node.a, input, env, context, [&](JSONValue&& value) -> JQStatus {
                    if (!isTruthy(value)) return JQStatus::ok();
                    found = true;
                    return emit(std::move(value)).wrapped();
                });
            },
            [&] {
                context.takeThrown();
                return JQStatus::ok();
            }));
        if (found) return JQStatus::ok();
        return eval(*node.b, input, env, context, emit);
    }
    case JQNode::Kind::assign: return evalAssignment(node, input, owned, env, context, emit);
    case JQNode::Kind::ifThen: return evalIfThen(node, 0, input, owned, env, context, emit);
    // The body runs once per output of node.a, on the original input and not on the bound value.
    // The scope is a local of the consumer, which works because everything that reads it runs
    // before the consumer returns.
    case JQNode::Kind::bind: {
        const JQPattern& pattern = *node.pattern;
        return eval(*node.a, input, env, context, [&](JSONValue&& value) -> JQStatus {
            if (pattern.kind == JQPattern::Kind::variable) {
                const JQEnv scope{pattern.name, std::move(value), env};
                return eval(*node.b, input, &scope, context, emit);
            }
            JQBindings bindings;
            JQ_TRY(bind(pattern, value, input, env, context, bindings));
            return eval(*node.b, input, bindings.scope(), context, emit);
        });
    }
    case JQNode::Kind::reduce: return evalReduce(node, input, env, context, emit);
    case JQNode::Kind::foreach: return evalForeach(node, input, env, context, emit);
    case JQNode::Kind::variable: return evalVariable(node, env, emit);
    case JQNode::Kind::call: return evalCall(node, input, env, context, emit);
    case JQNode::Kind::recurseAll: return evalRecurseAll(input, context, emit);
    }
    return JQStatus::ok();
}

}  // namespace

JQStatus eval(const JQNode& node, const JSONValue& input, const JQEnv* env, JQContext& context, JQEmit emit) {
    context.tick();
    // Permission is matched by address and cleared at once, whether it matched or not. Left
    // standing, it could be taken by a later node that reads the same object while someone still
    // needs it.
    const bool owned = context.stealable == &input;
    context.stealable = nullptr;
    return evalNode(node, input, owned, env, context, emit);
}

JQStatus bind(const JQPattern& pattern, const JSONValue& value, const JSONValue& input, const JQEnv* env,
              JQContext& context, JQBindings& bindings) {
    // start must come first: it reserves the node storage and sets the scope that the first
    // pattern variable links to.
    JQBinder::start(pattern, env, bindings);
    return JQBinder::bind(pattern, value, input, context, bindings);
}

JQStatus firstOutput(const JQNode& node, const JSONValue& input, const JQEnv* env, JQContext& context,
                     std::optional<JSONValue>& out) {
    // An empty out after an ok status means that the node had no output, so a value from an
    // earlier use must not remain.
    out.reset();
    const std::int64_t id = context.nextStopID();
    const JQStatus status = eval(node, input, env, context, [&](JSONValue&& value) {
        out = std::move(value);
        return JQStatus::stop(id);
    });
    // The fresh identifier separates this stop from those of enclosing constructs, which are
    // passed on. Any protected expression inside the node has taken its mark off by now, so the
    // stop arrives with depth 0, as isStop requires.
    if (status.isOK() || status.isStop(id)) return JQStatus::ok();
    return status;
}

// True when the whole tree below consists of kinds that yield one value or fail, which is what
// lets evalDirect do without consumers. `.a + 1` can qualify; a pipe, a call or a comma anywhere
// in it rules it out.
bool isDirect(const JQNode& node) noexcept {
    switch (node.kind) {
    case JQNode::Kind::identity:
    case JQNode::Kind::literal:
    case JQNode::Kind::variable: return true;
    case JQNode::Kind::index:
    case JQNode::Kind::binary:
    case JQNode::Kind::andOp:
    case JQNode::Kind::orOp: return isDirect(*node.a) && isDirect(*node.b);
    default: return false;
    }
}

// Mirrors evalNode for the direct kinds, with the same order of operands and
// the same steps: eval's step for the node itself, and for indexing and the
// operators a step for each operand that is `.` or a literal.
JQStatus evalDirect(const JQNode& node, const JSONValue& input, bool owned, const JQEnv* env, JQContext& context,
                    JSONValue& out) {
    context.tick();
    switch (node.kind) {
    case JQNode::Kind::identity:
        if (owned) out = std::move(const_cast<JSONValue&>(input));
        else out = input;
        return JQStatus::ok();
    case JQNode::Kind::literal: out = node.value; return JQStatus::ok();
    case JQNode::Kind::variable:
        if (const JSONValue* value = JQEnv::lookup(env, node.name)) out = *value;
        else out = unboundVariable(node);
        return JQStatus::ok();
    case JQNode::Kind::index: {
        JSONValue keyStorage;
        JSONValue targetStorage;
        const JSONValue* key;
        const JSONValue* target;
        // Key before target, as in evalIndex, so that when both would fail the same error is
        // reported. Neither operand may take over the input, as the other may read it too.
        JQ_TRY(directOperand(*node.b, input, false, env, context, keyStorage, key));
        JQ_TRY(directOperand(*node.a, input, false, env, context, targetStorage, target));
        return index(*target, *key, context, out);
    }
    case JQNode::Kind::binary: {
        JSONValue rightStorage;
        const JSONValue* right;
        // The right side is evaluated first; a left side of `.` may then
        // take over an input that nobody needs after.
        JQ_TRY(directOperand(*node.b, input, false, env, context, rightStorage, right));
        if (node.a->kind == JQNode::Kind::identity) {
            context.tick();
            // Tried first, and without consuming the input; when it returns false the general
            // operator does the work from the unchanged operands.
            if (integerArithmetic(node.binaryOp, input, *right, out)) return JQStatus::ok();
            // The address test again covers `. + .`, where the right operand is the input itself.
            if (owned && right != &input) return binary(node.binaryOp, std::move(const_cast<JSONValue&>(input)), *right, context, out);
            return binary(node.binaryOp, input, *right, context, out);
        }
        JSONValue left;
        JQ_TRY(evalDirect(*node.a, input, false, env, context, left));
        if (integerArithmetic(node.binaryOp, left, *right, out)) return JQStatus::ok();
        return binary(node.binaryOp, std::move(left), *right, context, out);
    }
    case JQNode::Kind::andOp:
    case JQNode::Kind::orOp: {
        const bool isAnd = node.kind == JQNode::Kind::andOp;
        JSONValue left;
        JQ_TRY(evalDirect(*node.a, input, false, env, context, left));
        // One test covers both operators: `and` stops at a falsy left side with false, `or` at a
        // truthy one with true. In all other cases the result is the truth of the right side.
        if (isTruthy(left) != isAnd) {
            out = JSONValue::boolean(!isAnd);
            return JQStatus::ok();
        }
        JSONValue right;
        JQ_TRY(evalDirect(*node.b, input, false, env, context, right));
        out = JSONValue::boolean(isTruthy(right));
        return JQStatus::ok();
    }
    default: break;
    }
    // Not a direct node (callers ask isDirect first): its first output, if any.
    const std::int64_t id = context.nextStopID();
    // Calls evalNode and not eval, because the step was counted above and owned is already
    // decided. Without any output, out keeps what the caller had in it.
    const JQStatus status = evalNode(node, input, owned, env, context, [&](JSONValue&& output) {
        out = std::move(output);
        return JQStatus::stop(id);
    });
    if (status.isOK() || status.isStop(id)) return JQStatus::ok();
    return status;
}

// Recognises `. + 5`, `. - 5`, `5 + .` and `5 - .` and converts the constant once, for use on many
// values. With any other shape, or a constant that plainInteger refuses, integerStep is not set.
JQDirectPlan::JQDirectPlan(const JQNode& node) noexcept : node(node) {
    if (node.kind != JQNode::Kind::binary) return;
    if (node.binaryOp != JQBinaryOp::add && node.binaryOp != JQBinaryOp::subtract) return;
    const JQNode& a = *node.a;
    const JQNode& b = *node.b;
    const JQNode* constant = nullptr;
    if (a.kind == JQNode::Kind::identity && b.kind == JQNode::Kind::literal) constant = &b;
    else if (a.kind == JQNode::Kind::literal && b.kind == JQNode::Kind::identity) constant = &a;
    if (constant == nullptr || !plainInteger(constant->value, literal)) return;
    integerStep = true;
    subtract = node.binaryOp == JQBinaryOp::subtract;
    // The order matters for subtraction: for an input of 3, `10 - .` is 7 and `. - 10` is -7.
    literalFirst = constant == &a;
}

// Answers whether a node yields at most one output, and says false when unsure. A needless false
// costs a copy; a wrong true would let an operator or a branch empty an input that a further
// output still needs. New node kinds therefore belong in the default until proved otherwise.
bool producesOneOutput(const JQNode& node) noexcept {
    switch (node.kind) {
    case JQNode::Kind::identity:
    case JQNode::Kind::literal:
    case JQNode::Kind::variable:
    case JQNode::Kind::format:
    // An array constructor gathers all outputs of its content into one value, so its content need
    // not be examined.
    case JQNode::Kind::array: return true;
    case JQNode::Kind::string:
        for (const JQStringPart& part : node.parts)
            if (part.kind == JQStringPart::Kind::interpolation && !producesOneOutput(*part.interpolation)) return false;
        return true;
    case JQNode::Kind::object:
        for (const JQNode::ObjectEntry& entry : node.entries)
            if (!producesOneOutput(*entry.key) || !producesOneOutput(*entry.value)) return false;
        return true;
    case JQNode::Kind::index:
    case JQNode::Kind::pipe:
    case JQNode::Kind::binary:
    case JQNode::Kind::andOp:
    case JQNode::Kind::orOp: return producesOneOutput(*node.a) && producesOneOutput(*node.b);
    case JQNode::Kind::slice:
        return producesOneOutput(*node.a) && (!node.b || producesOneOutput(*node.b)) &&
               (!node.c || producesOneOutput(*node.c));
    case JQNode::Kind::negate: return producesOneOutput(*node.a);
    default: return false;
    }
}

void appendValue(std::vector<JSONValue>& list, JSONValue value, std::int64_t limit) {
    // Tested before adding, so the list never exceeds limit: with a limit of 3 the fourth value
    // ends the run. As a JQAbort it cannot be caught by the filter.
    if (static_cast<std::int64_t>(list.size()) >= limit) throw JQAbort(tooManyValuesMessage(limit));
    list.push_back(std::move(value));
}

std::string tooManyValuesMessage(std::int64_t limit) { return "Too many values (over " + Numbers::grouped(limit) + ")"; }

std::string tooManyPathsMessage(std::int64_t limit) { return "Too many paths (over " + Numbers::grouped(limit) + ")"; }

// Turns the value of an uncaught error into text for display. A string is the message itself; any
// other value is written as JSON, passed through excerpt and labelled, so that it cannot be
// mistaken for a message.
std::string thrownMessage(const JSONValue& value) {
    if (value.isString()) return std::string(value.text());
    std::string text;
    JSONTool::write(value, text, false, "  ");
    return MessageQuote::excerpt(text) + " (not a string)";
}

int depth(const JSONValue& value) { return jqDepth(value); }

}  // namespace JQ

}  // namespace tinkerdesk
