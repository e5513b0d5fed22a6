// The builtins that read, write and enumerate paths (path, paths,
// leaf_paths, getpath, setpath, delpaths, del, pick), the traversals walk
// and recurse, flatten, and the path-mode form of the builtins that may stand
// inside a path expression (path(first(.a, .b)), (.[] | select(. > 1)) |= 0).

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "TinkerdeskKit/JQ/JQBuiltins.h"
#include "TinkerdeskKit/JQ/JQPaths.h"
#include "TinkerdeskKit/JQ/JQValueOps.h"
#include "TinkerdeskKit/JQ/JQValueSupport.h"

namespace tinkerdesk {

namespace {

using JQ::isTruthy;

// How far recurse(f) may follow f below its input.
constexpr int maxRecurseLevels = 10'000;

// Thrown as a C++ exception, not returned as a JQStatus, so it passes straight through the JQ_TRY
// chains and the status checks in this code.
[[noreturn]] void recursedTooDeep() { throw JQAbort("recurse went deeper than 10,000 levels"); }

JQStatus pathMustBeArray(JQContext& context) { return context.raise("Path must be specified as an array"); }

// Copies the components, because path evaluation goes on changing the one JQPath it hands to its
// callbacks.
JSONValue pathArray(JQPathView path) { return JSONValue::array(JSONValue::Elements(path.begin(), path.end())); }

// The views refer to the paths held by list, so list must outlive them and stay unchanged while
// they are in use.
std::vector<JQPathView> views(const JQPathList& list) {
    std::vector<JQPathView> paths;
    paths.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) paths.push_back(list[i]);
    return paths;
}

// The value at path, or null when looking it up raises a catchable error.
JQStatus lenientGetpath(const JSONValue& value, JQPathView path, JQContext& context, JSONValue& out) {
    // Only an error reported through the status becomes null. A JQAbort is an exception and is not
    // caught here.
    const JQStatus status = JQ::getpath(value, path, context, out);
    if (status.isThrown()) {
        // The error has to be taken out of the context as well, since the status returned from
        // here says that all went well.
        context.takeThrown();
        out = JSONValue::null();
        return JQStatus::ok();
    }
    return status;
}

// ---------------------------------------------------------------------------
// Reading, writing and enumerating paths

JQStatus builtinPath(const JQCall& call, JQEmit emit) {
    // Starting from an empty path makes the emitted paths relative to the input.
    JQPath path;
    return JQ::evalPaths(*call.arguments[0], call.input, path, call.env, call.context,
                         [&](JQPath& p, JSONValue&&) { return emit(pathArray(p)); });
}

// paths, paths(f) and leaf_paths: every path below the input, pre-order.
JQStatus builtinPaths(const JQCall& call, JQEmit emit) {
    // One function serves three builtins: the name picks out leaf_paths, and the presence of an
    // argument picks out paths(f).
    const bool leavesOnly = call.name == "leaf_paths";
    const JQNode* filter = call.arguments.empty() ? nullptr : call.arguments[0].get();
    JQPath path;
    return JQ::recursivePaths(call.input, path, call.context, [&](JQPath& p, JSONValue&& value) -> JQStatus {
        // The empty path stands for the input itself, which is not below the input.
        if (p.empty()) return JQStatus::ok();
        if (filter == nullptr) {
            if (leavesOnly && value.isContainer()) return JQStatus::ok();
            return emit(pathArray(p));
        }
        // The path is emitted once per truthy output of f, so paths(true, true) gives each path
        // twice, and an f without output gives none.
        return JQ::eval(*filter, value, call.env, call.context, [&](JSONValue&& condition) -> JQStatus {
            if (!isTruthy(condition)) return JQStatus::ok();
            return emit(pathArray(p));
        });
    });
}

JQStatus builtinGetpath(const JQCall& call, JQEmit emit) {
    return JQ::forEachArgumentCombination(call.arguments, call.input, call.env, call.context,
                                          [&](std::span<const JSONValue> values) -> JQStatus {
                                              if (!values[0].isArray()) return pathMustBeArray(call.context);
                                              JSONValue found;
                                              // A path that does not fit the value gives null
                                              // here, not an error.
                                              JQ_TRY(lenientGetpath(call.input, values[0].elements(), call.context,
                                                                    found));
                                              return emit(std::move(found));
                                          });
}

JQStatus builtinSetpath(const JQCall& call, JQEmit emit) {
    return JQ::forEachArgumentCombination(call.arguments, call.input, call.env, call.context,
                                          [&](std::span<const JSONValue> values) -> JQStatus {
                                              if (!values[0].isArray()) return pathMustBeArray(call.context);
                                              // Each combination of arguments starts from a fresh
                                              // copy of the input: on {}, setpath(["a"]; 1, 2)
                                              // gives {"a":1} and then {"a":2}, with no change
                                              // carried over.
                                              JSONValue result = call.input;
                                              JQ_TRY(JQ::setpath(result, values[0].elements(), values[1],
                                                                 call.context));
                                              return emit(std::move(result));
                                          });
}

// Takes all paths in one call, because they all refer to the unchanged input. Deleting indexes 0
// and 1 of [1,2,3] one after the other would give [2], since the first deletion moves the rest
// down; together they leave [3].
JQStatus deleteAll(const JQCall& call, std::span<const JQPathView> paths, JQEmit emit) {
    JSONValue result = call.input;
    JQ_TRY(JQ::delpaths(result, paths, call.context));
    return emit(std::move(result));
}

JQStatus builtinDelpaths(const JQCall& call, JQEmit emit) {
    return JQ::forEachArgumentCombination(
        call.arguments, call.input, call.env, call.context, [&](std::span<const JSONValue> values) -> JQStatus {
            if (!values[0].isArray()) return call.context.raise("Paths must be specified as an array");
            std::vector<JQPathView> paths;
            paths.reserve(values[0].childCount());
            for (const JSONValue& path : values[0].elements()) {
                if (!path.isArray()) return pathMustBeArray(call.context);
                // The views point into values[0], which stays alive for the whole callback,
                // deleteAll included.
                paths.push_back(path.elements());
            }
            return deleteAll(call, paths, emit);
        });
}

JQStatus builtinDel(const JQCall& call, JQEmit emit) {
    JQPathList paths;
    // Every path is gathered before anything is deleted, so the path expression is evaluated
    // against the original input only.
    JQ_TRY(JQ::collectPaths(*call.arguments[0], call.input, call.env, call.context, paths));
    return deleteAll(call, views(paths), emit);
}

JQStatus builtinPick(const JQCall& call, JQEmit emit) {
    JQPathList paths;
    JQ_TRY(JQ::collectPaths(*call.arguments[0], call.input, call.env, call.context, paths));
    JSONValue result;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        JSONValue found;
        // Reads from the input, never from the partly built result. This is the strict getpath: a
        // lookup error ends pick instead of putting null in the result.
        JQ_TRY(JQ::getpath(call.input, paths[i], call.context, found));
        // Paths are written in the order in which the expression yields them, so when two overlap
        // the later one is written over the earlier.
        JQ_TRY(JQ::setpath(result, paths[i], std::move(found), call.context));
    }
    return emit(std::move(result));
}

// ---------------------------------------------------------------------------
// Traversal

// Children first: the value is rebuilt from the walks of its children, then
// given to f. level counts the containers above value, which keeps the
// recursion within the depth a value may have.
JQStatus walk(const JQCall& call, const JSONValue& value, int level, JQEmit emit) {
    JQContext& context = call.context;
    context.tick();
    // Checked before going down a level, so the C++ stack use of walk itself has a fixed bound.
    if (level >= jqMaxBuiltDepth) throw JQAbort(jqNestingMessage());
    const JQNode& f = *call.arguments[0];
    if (value.isArray()) {
        JSONValue::Elements outputs;
        outputs.reserve(value.childCount());
        for (const JSONValue& element : value.elements()) {
            // An array takes every output of an element's walk: none drops the element, several
            // add elements. With f as (., .), the input [1] becomes [1,1] before f is applied to
            // it, and that array is then emitted twice.
            JQ_TRY(walk(call, element, level + 1, [&](JSONValue&& output) {
                // f may return something deeper than it was given, so the depth is checked again,
                // with 1 for the array that will hold the output.
                context.checkNesting(output, 1);
                outputs.push_back(std::move(output));
                return JQStatus::ok();
            }));
        }
        return JQ::eval(f, JSONValue::array(std::move(outputs)), call.env, context, emit);
    }
    if (value.isObject()) {
        const JSONValue::MemberSpan stored = value.members();
        JSONValue::Members unique;
        if (JQ::hasDuplicateKeys(stored)) unique = uniqueMembersKeepingLast(stored);
        // unique is filled only when there are duplicate keys, and then has at least one member,
        // so empty means that the stored members can be used without a copy. The span may point
        // into unique, which must therefore outlive the loop.
        const JSONValue::MemberSpan members = unique.empty() ? stored : JSONValue::MemberSpan(unique);
        JSONValue::Members kept;
        kept.reserve(members.size());
        for (const JSONMember& member : members) {
            // A member keeps the first output of its walk only.
            std::optional<JSONValue> first;
            // A fresh id for each member keeps this stop apart from those of nested walks and of
            // callers further out.
            const std::int64_t id = context.nextStopID();
            const JQStatus status = walk(call, member.value, level + 1, [&](JSONValue&& output) {
                first = std::move(output);
                // Stopping here also means that f is not run on for further outputs, nor for an
                // error that would come after the first one.
                return JQStatus::stop(id);
            });
            // Our own stop is the normal end. Errors and the stops of outer callers have to travel
            // on.
            if (!status.isOK() && !status.isStop(id)) return status;
            // A member whose walk yields nothing is left out of the object.
            if (!first) continue;
            context.checkNesting(*first, 1);
            kept.push_back({member.key, std::move(*first)});
        }
        return JQ::eval(f, JSONValue::object(std::move(kept)), call.env, context, emit);
    }
    return JQ::eval(f, value, call.env, context, emit);
}

JQStatus builtinWalk(const JQCall& call, JQEmit emit) { return walk(call, call.input, 0, emit); }

// `..`
const JQNode& recurseAllNode() {
    // Built once, on first use, and then shared by all calls as a constant.
    static const JQNode node = [] {
        JQNode n;
        n.kind = JQNode::Kind::recurseAll;
        return n;
    }();
    return node;
}

JQStatus builtinRecurseAll(const JQCall& call, JQEmit emit) {
    // Evaluating the node of `..` makes recurse without arguments and `..` take the same route.
    return JQ::eval(recurseAllNode(), call.input, call.env, call.context, emit);
}

// recurse(f) and recurse(f; cond): the input, then depth first every value
// that f leads to, each emitted before the values derived from it; with a
// condition, a value whose condition fails is neither emitted nor followed.
//
// Following f by recursion would put a few evaluation frames per level on
// the stack, and ten thousand levels of a filter of any size do not fit in
// it; so the walk keeps its own stack with the outputs of each application
// of f, gathered before the first of them is followed.
JQStatus builtinRecurse(const JQCall& call, JQEmit emit) {
    const JQNode& f = *call.arguments[0];
    const JQNode* condition = call.arguments.size() == 2 ? call.arguments[1].get() : nullptr;
    struct Level {
        std::vector<JSONValue> values;
        std::size_t next = 0;
    };
    std::vector<Level> levels;
    // Runs f to its end before any output is used, so an error from a late output of f comes
    // before the earlier outputs of that application are emitted.
    const auto follow = [&](const JSONValue& value) -> JQStatus {
        Level level;
        JQ_TRY(JQ::eval(f, value, call.env, call.context, [&](JSONValue&& next) {
            level.values.push_back(std::move(next));
            return JQStatus::ok();
        }));
        // An application of f without outputs adds no level; the main loop then simply goes on
        // with the next sibling.
        if (!level.values.empty()) levels.push_back(std::move(level));
        return JQStatus::ok();
    };
    // The input is emitted and followed without a test of the condition: on 5, recurse(. + 1; . <
    // 3) still emits 5, and then stops at 6.
    JQ_TRY(emit(call.input));
    JQ_TRY(follow(call.input));
    // For recurse(.[]?) on [1,[2]], the first level holds 1 and [2]. 1 is emitted and leads
    // nowhere; [2] is emitted and pushes a level with 2; then both levels are popped.
    while (!levels.empty()) {
        Level& top = levels.back();
        // A used-up level stays until the loop comes back to it, so while a value is handled the
        // number of levels equals the applications of f between it and the input.
        if (top.next == top.values.size()) {
            levels.pop_back();
            continue;
        }
        // Taken before levels can grow and move top.
        const std::size_t depth = levels.size();
        // Each value is visited once, so it can be moved out of its level.
        const JSONValue value = std::move(top.values[top.next++]);
        if (condition != nullptr) {
            std::optional<JSONValue> holds;
            // Only the first output of the condition counts, and no output at all counts as false.
            JQ_TRY(JQ::firstOutput(*condition, value, call.env, call.context, holds));
            if (!holds || !isTruthy(*holds)) continue;
        }
        // Tested after the condition, so a chain that the condition ends just past the limit is no
        // error: on 0, recurse(. + 1; . <= 10000) emits 10000 at depth 10,000, and 10001 is
        // dropped before this test.
        if (depth > maxRecurseLevels) recursedTooDeep();
        JQ_TRY(emit(value));
        JQ_TRY(follow(value));
    }
    return JQStatus::ok();
}

JQStatus builtinFlatten(const JQCall& call, JQEmit emit) {
    // Requires an array input, which both callers below check first. It keeps its own stack, so
    // deeply nested arrays take no C++ stack.
    const auto flatten = [&](double depth) -> JQStatus {
        struct Level {
            // The spans point into the storage of the input, so array elements are not copied on
            // the way down.
            JSONValue::ElementSpan elements;
            std::size_t next;
            double depth;
        };
        JSONValue::Elements flat;
        std::vector<Level> levels;
        levels.push_back({call.input.elements(), 0, depth});
        while (!levels.empty()) {
            Level& current = levels.back();
            if (current.next == current.elements.size()) {
                levels.pop_back();
                continue;
            }
            call.context.work(1);
            const JSONValue& element = current.elements[current.next++];
            // depth is how many more levels may be opened. It may be a fraction: 1.5 opens two
            // levels, as 0.5 is still above zero and -0.5 is not. With 0 the elements are copied
            // as they stand.
            if (element.isArray() && current.depth > 0) {
                // Taken before push_back, which may move the levels and leave current dangling.
                // element refers to the input, not to levels, and stays valid.
                const double below = current.depth - 1;
                levels.push_back({element.elements(), 0, below});
            } else {
                flat.push_back(element);
            }
        }
        return emit(JSONValue::array(std::move(flat)));
    };
    JSONValue::ElementSpan elements;
    if (call.arguments.empty()) {
        JQ_TRY(JQ::expectArray(call.input, "flattened", call.context, elements));
        // Infinity minus one is still infinity, so the depth never runs out.
        return flatten(std::numeric_limits<double>::infinity());
    }
    return JQ::forEachArgumentCombination(call.arguments, call.input, call.env, call.context,
                                          [&](std::span<const JSONValue> values) -> JQStatus {
                                              // Only the type check matters here; flatten reads
                                              // the elements from call.input itself.
                                              JQ_TRY(JQ::expectArray(call.input, "flattened", call.context, elements));
                                              double depth;
                                              JQ_TRY(JQ::expectNumber(values[0], "flatten depth must not be a non-number",
                                                                      call.context, depth));
                                              if (depth < 0) return call.context.raise("flatten depth must not be negative");
                                              return flatten(depth);
                                          });
}

// ---------------------------------------------------------------------------
// Path mode

JQStatus pathEmpty(const JQPathCall&, JQPathEmit) { return JQStatus::ok(); }

// Hands over to the ordinary builtin of the same name, which serves error and error(f) alike, and
// returns its status. No path is emitted, and any outputs are dropped.
JQStatus pathError(const JQPathCall& call, JQPathEmit) {
    return JQ::callBuiltin(call.name, call.arguments, call.value, call.env, call.context,
                           [](JSONValue&&) { return JQStatus::ok(); });
}

// Registered for debug, which does not change where a path leads. An argument, as in debug(f), is
// not evaluated here.
JQStatus pathUnchanged(const JQPathCall& call, JQPathEmit emit) { return emit(call.path, call.value); }

JQStatus pathSelect(const JQPathCall& call, JQPathEmit emit) {
    // The condition is evaluated as a plain value, not as a path, and the current path is emitted
    // once for each truthy output.
    return JQ::eval(*call.arguments[0], call.value, call.env, call.context, [&](JSONValue&& condition) -> JQStatus {
        if (!isTruthy(condition)) return JQStatus::ok();
        return emit(call.path, call.value);
    });
}

JQStatus pathTypeSelector(const JQPathCall& call, JQPathEmit emit) {
    // One function serves all the type selectors, from values to scalars; call.name tells which
    // test to apply.
    if (!JQ::typeMatches(call.name, call.value)) return JQStatus::ok();
    return emit(call.path, call.value);
}

JQStatus pathRecurseAll(const JQPathCall& call, JQPathEmit emit) {
    // Passing call.path makes the walk extend the current path, so the results are still counted
    // from the root and not from this value.
    return JQ::recursivePaths(call.value, call.path, call.context, emit);
}

// recurse(f) in path mode: the current path, then depth first every path
// of f from it, with its own stack for the reason given at builtinRecurse.
JQStatus pathRecurse(const JQPathCall& call, JQPathEmit emit) {
    const JQNode& f = *call.arguments[0];
    struct Level {
        // Parallel lists: the path at an index leads to the value at the same index, so both must
        // be filled together.
        JQPathList paths;
        std::vector<JSONValue> values;
        std::size_t next = 0;
    };
    std::vector<Level> levels;
    const auto follow = [&](const JSONValue& value, JQPath& path) -> JQStatus {
        Level level;
        JQ_TRY(JQ::evalPaths(f, value, path, call.env, call.context, [&](JQPath& p, JSONValue&& next) {
            // The path is stored at once, as p goes on changing while evalPaths looks for the next
            // output.
            level.paths.push(p);
            level.values.push_back(std::move(next));
            return JQStatus::ok();
        }));
        if (!level.values.empty()) levels.push_back(std::move(level));
        return JQStatus::ok();
    };
    JQ_TRY(emit(call.path, call.value));
    JQ_TRY(follow(call.value, call.path));
    // A path of its own for the loop, so call.path is left alone while stored paths are loaded one
    // after another.
    JQPath path;
    while (!levels.empty()) {
        Level& top = levels.back();
        if (top.next == top.values.size()) {
            levels.pop_back();
            continue;
        }
        // Here the number of levels is again the number of applications of f that led to the value
        // about to be taken.
        if (levels.size() > maxRecurseLevels) recursedTooDeep();
        const JQPathView at = top.paths[top.next];
        // The copy is needed: evalPaths extends the path it is given, and a push onto levels may
        // move the list that the view refers to.
        path.assign(at.begin(), at.end());
        // Advances next, so the path for this index has to be read before this line.
        const JSONValue value = std::move(top.values[top.next++]);
        JQ_TRY(emit(path, value));
        JQ_TRY(follow(value, path));
    }
    return JQStatus::ok();
}

// first and last: the current path extended by 0 or -1.
JQStatus pathEnd(const JQPathCall& call, JQPathEmit emit) {
    // The -1 stays in the path as it is: from the path ["a"], last emits ["a",-1].
    const JSONValue key = JSONValue::number(std::int64_t{call.name == "first" ? 0 : -1});
    JSONValue found;
    JQ_TRY(JQ::index(call.value, key, call.context, found));
    call.path.push_back(key);
    const JQStatus status = emit(call.path, std::move(found));
    // The path is shared with the caller, so the key comes off again whatever emit returned, an
    // error or a stop included.
    call.path.pop_back();
    return status;
}

// The first count paths of f (count already whole).
JQStatus firstPaths(const JQPathCall& call, const JQNode& f, double count, JQPathEmit emit) {
    // Returns before f is evaluated at all, so limit(0; f) cannot fail because of f.
    if (count < 1) return JQStatus::ok();
    JQContext& context = call.context;
    const std::int64_t id = context.nextStopID();
    double taken = 0;
    const JQStatus status =
        JQ::evalPaths(f, call.value, call.path, call.env, context, [&](JQPath& p, JSONValue&& value) -> JQStatus {
            // A status from the receiver goes first: if it raises or stops, that is passed on and
            // our own stop is not used.
            JQ_TRY(emit(p, std::move(value)));
            // Stops right after the last wanted path is emitted, so f is not run for one more
            // output, which could raise an error or never come.
            if (++taken >= count) return JQStatus::stop(id);
            return JQStatus::ok();
        });
    if (status.isStop(id)) return JQStatus::ok();
    return status;
}

JQStatus pathFirstOf(const JQPathCall& call, JQPathEmit emit) { return firstPaths(call, *call.arguments[0], 1, emit); }

JQStatus pathLimit(const JQPathCall& call, JQPathEmit emit) {
    JQContext& context = call.context;
    std::optional<JSONValue> limit;
    // Only the first output of the limit expression is used; without one, nothing is emitted.
    JQ_TRY(JQ::firstOutput(*call.arguments[0], call.value, call.env, context, limit));
    if (!limit) return JQStatus::ok();
    double count;
    JQ_TRY(JQ::expectNumber(*limit, "limit must be a number", context, count));
    // NaN fails the comparison and takes the upper bound.
    count = count < 1e15 ? std::max(count, -1.0) : 1e15;
    // Fractions are cut off: 2.7 gives two paths, and 0.5 becomes 0 and gives none.
    return firstPaths(call, *call.arguments[1], std::trunc(count), emit);
}

JQStatus pathLastOf(const JQPathCall& call, JQPathEmit emit) {
    std::optional<std::pair<JQPath, JSONValue>> last;
    JQ_TRY(JQ::evalPaths(*call.arguments[0], call.value, call.path, call.env, call.context,
                         [&](JQPath& p, JSONValue&& value) {
                             // Each output replaces the one before, with the path copied because p
                             // is reused. Nothing is emitted until f has ended, so an error late
                             // in f means no output at all.
                             last.emplace(p, std::move(value));
                             return JQStatus::ok();
                         }));
    if (!last) return JQStatus::ok();
    return emit(last->first, std::move(last->second));
}

JQStatus pathGetpath(const JQPathCall& call, JQPathEmit emit) {
    JQContext& context = call.context;
    // Each output of the argument is taken as a path relative to the current one: at ["a"],
    // getpath(["b","c"]) emits ["a","b","c"].
    return JQ::eval(*call.arguments[0], call.value, call.env, context, [&](JSONValue&& relative) -> JQStatus {
        if (!relative.isArray()) return pathMustBeArray(context);
        const JQPathView components = relative.elements();
        JSONValue found;
        // A failed lookup still emits the path, with null as its value, so the path can be used
        // for writing even if it does not fit the value yet.
        JQ_TRY(lenientGetpath(call.value, components, context, found));
        const std::size_t base = call.path.size();
        call.path.insert(call.path.end(), components.begin(), components.end());
        const JQStatus status = emit(call.path, std::move(found));
        // Cuts the shared path back to its earlier length before the next output of the argument
        // is appended.
        call.path.resize(base);
        return status;
    });
}

}  // namespace

// The number in each entry is the argument count, and the functions rely on it: builtinSetpath
// reads values[1], and builtinDel reads arguments[0], without a check.
void registerPathBuiltins(JQBuiltinRegistry& registry) {
    registry.add("path", 1, builtinPath);
    registry.add("paths", 0, builtinPaths);
    registry.add("paths", 1, builtinPaths);
    registry.add("leaf_paths", 0, builtinPaths);
    registry.add("getpath", 1, builtinGetpath);
    registry.add("setpath", 2, builtinSetpath);
    registry.add("delpaths", 1, builtinDelpaths);
    registry.add("del", 1, builtinDel);
    registry.add("pick", 1, builtinPick);
    registry.add("walk", 1, builtinWalk);
    registry.add("recurse", 0, builtinRecurseAll);
    registry.add("recurse", 1, builtinRecurse);
    registry.add("recurse", 2, builtinRecurse);
    registry.add("flatten", 0, builtinFlatten);
    registry.add("flatten", 1, builtinFlatten);

    // Path-mode entries are registered apart from the ordinary ones, so a name such as getpath or
    // recurse appears in both groups with a different function. Those emit a path with its value,
    // not a value alone.
    registry.addPathMode("empty", 0, pathEmpty);
    registry.addPathMode("error", 0, pathError);
    registry.addPathMode("error", 1, pathError);
    registry.addPathMode("select", 1, pathSelect);
    for (const std::string_view selector :
         {"values", "nulls", "booleans", "numbers", "strings", "arrays", "objects", "iterables", "scalars"})
        registry.addPathMode(selector, 0, pathTypeSelector);
    registry.addPathMode("recurse", 0, pathRecurseAll);
    registry.addPathMode("recurse", 1, pathRecurse);
    registry.addPathMode("first", 0, pathEnd);
    registry.addPathMode("last", 0, pathEnd);
    registry.addPathMode("first", 1, pathFirstOf);
    registry.addPathMode("limit", 2, pathLimit);
    registry.addPathMode("last", 1, pathLastOf);
    registry.addPathMode("getpath", 1, pathGetpath);
    registry.addPathMode("debug", 0, pathUnchanged);
    registry.addPathMode("debug", 1, pathUnchanged);
}

}  // namespace tinkerdesk
