/*
 * Evaluates filters as paths into a JSON value and uses such paths to read, replace, delete and
 * assign. evalPaths walks the syntax tree and hands an emit callback the path together with the
 * value it leads to. One path vector is shared by the whole walk: components are added before a
 * callback runs and taken off afterwards, so a consumer that keeps a path has to copy it.
 * Assignments gather the paths of their left side before they change anything, except for the
 * plain forms of `.[] |= f`, which go straight through the children. When gathered paths are
 * updated, removals wait until the last update is done, because they shift array positions.
 */
#include "TinkerdeskKit/JQ/JQPaths.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "TinkerdeskKit/JQ/JQBuiltins.h"
#include "TinkerdeskKit/JQ/JQValueOps.h"
#include "TinkerdeskKit/JQ/JQValueSupport.h"
#include "TinkerdeskKit/Platform/Memory.h"

namespace tinkerdesk::JQ {

namespace {

std::string typeText(const JSONValue& value) { return std::string(jqTypeName(value)); }

JQStatus invalidPath(JQContext& context) { return context.raise("Invalid path expression"); }

// Pushes component onto path for the call of body, and pops it again.
template <class Body>
JQStatus withComponent(JQPath& path, JSONValue component, Body&& body) {
    // The pop comes before the status is passed on, so a body that fails or stops also leaves path
    // as it found it. protectPaths and the alternative case depend on this: they swallow an error
    // and the evaluation goes on with the same vector.
    path.push_back(std::move(component));
    const JQStatus status = body();
    path.pop_back();
    return status;
}

// Emits one path for every child of value, the position for arrays and the key for objects. null
// has no children and emits nothing; any other scalar raises an error. The first status that is
// not ok ends the loop.
JQStatus iteratePaths(JQPath& path, const JSONValue& value, JQContext& context, JQPathEmit emit) {
    if (value.isArray()) {
        const JSONValue::ElementSpan elements = value.elements();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            JQ_TRY(withComponent(path, JSONValue::number(static_cast<std::int64_t>(i)),
                                 [&] { return emit(path, elements[i]); }));
        }
        return JQStatus::ok();
    }
    if (value.isObject()) {
        const JSONValue::MemberSpan members = value.members();
        // With duplicate keys a path names the last member of that key, so earlier ones are
        // skipped; otherwise the same path would be emitted twice with different values. The
        // reduced list is built only when duplicates exist.
        if (!hasDuplicateKeys(members)) {
            for (const JSONMember& member : members)
                JQ_TRY(withComponent(path, JSONValue::string(member.key.view()), [&] { return emit(path, member.value); }));
            return JQStatus::ok();
        }
        // These members belong to the temporary list and not to value, which is why their values
        // may be moved out here.
        for (JSONMember& member : uniqueMembersKeepingLast(members))
            JQ_TRY(withComponent(path, JSONValue::string(member.key.view()),
                                 [&] { return emit(path, std::move(member.value)); }));
        return JQStatus::ok();
    }
    if (value.isNull()) return JQStatus::ok();
    return context.raise("Cannot iterate over " + valueDescription(value));
}

// Tries the branches from index `branch` on. The condition is evaluated as an ordinary value, and
// every output of it chooses for itself: `if (true, false) then .a else .b end` emits ["a"] for
// the first output and ["b"] for the second.
JQStatus ifThenPaths(const JQNode& node, std::size_t branch, const JSONValue& value, JQPath& path, const JQEnv* env,
                     JQContext& context, JQPathEmit emit) {
    // All conditions were false. Without an else part the form acts as identity, so the path is
    // emitted unchanged.
    if (branch == node.branches.size()) {
        if (node.c) return evalPaths(*node.c, value, path, env, context, emit);
        return emit(path, value);
    }
    const JQNode::Branch& current = node.branches[branch];
    return eval(*current.condition, value, env, context, [&](JSONValue&& condition) -> JQStatus {
        if (isTruthy(condition)) return evalPaths(*current.then, value, path, env, context, emit);
        return ifThenPaths(node, branch + 1, value, path, env, context, emit);
    });
}

// The protected forms (`?`, try without catch, the left side of `//`):
// signals of the consumer come back marked and are passed on unmarked; a
// catchable error of the operand ends it silently.
JQStatus protectPaths(const JQNode& operand, const JSONValue& value, JQPath& path, const JQEnv* env,
                      JQContext& context, JQPathEmit emit) {
    const JQStatus status = evalPaths(operand, value, path, env, context, [&](JQPath& p, JSONValue&& v) {
        return emit(p, std::move(v)).wrapped();
    });
    if (status.isOK()) return status;
    if (status.isDownstream()) return status.unwrapped();
    if (status.isThrown()) {
        // Paths emitted before the error stand; only the rest of the operand is lost.
        context.takeThrown();
        return JQStatus::ok();
    }
    return status;
}

// A slice component {"start": from, "end": to}.
JSONValue sliceComponent(JSONValue from, JSONValue to) {
    JSONValue::Members members;
    members.reserve(2);
    members.push_back({JSONText("start"), std::move(from)});
    members.push_back({JSONText("end"), std::move(to)});
    return JSONValue::object(std::move(members));
}

JQStatus sliceRange(const JSONValue& component, std::size_t count, JQContext& context, std::size_t& start,
                    std::size_t& end) {
    // An absent bound is treated as null, for which sliceBound gets a fallback: 0 for the start
    // and count for the end.
    const JSONValue* from = lastMember(component, "start");
    const JSONValue* to = lastMember(component, "end");
    JQ_TRY(sliceBound(from ? *from : JSONValue::null(), 0, false, count, context, start));
    JQ_TRY(sliceBound(to ? *to : JSONValue::null(), count, true, count, context, end));
    // Bounds that cross become an empty range at start: 3 and 1 turn into 3 and 3. The callers
    // subtract start from end and build iterator ranges from them, so end must not be the smaller
    // one.
    end = std::max(end, start);
    return JQStatus::ok();
}

// The slot of an existing member or element at path inside value, made
// writable (shared storage on the way is copied); nullptr when some step of
// the path does not lead to an existing member or element.
JSONValue* existingSlot(JSONValue& value, JQPathView path, JQContext& context) {
    // An empty path yields value itself. A nullptr result leaves the contents of value as they
    // were, though storage on the way may already have been unshared; callers then fall back to
    // reading and setting by path, which can create the place or raise the proper error.
    JSONValue* slot = &value;
    for (const JSONValue& component : path) {
        if (component.isString() && slot->isObject()) {
            const JSONValue::MemberSpan members = slot->members();
            std::size_t at = members.size();
            // The search runs from the back so that the last of several equal keys is found, the
            // same member that lastMember and path iteration use.
            for (std::size_t i = members.size(); i-- > 0;) {
                if (keysEqual(members[i].key.view(), component.text())) {
                    at = i;
                    break;
                }
            }
            context.work((members.size() - at) / 4);
            if (at == members.size()) return nullptr;
            slot = &slot->mutableMembers()[at].value;
        } else if (component.isNumber() && slot->isArray()) {
            const std::optional<std::size_t> at = arrayIndex(component.text(), slot->childCount());
            if (!at) return nullptr;
            slot = &slot->mutableElements()[*at];
        } else {
            // Slices end here as well, because a range of elements has no single slot to point to,
            // and so does a null on the way.
            return nullptr;
        }
    }
    return slot;
}

// Walks down the path, creating what is missing, and stores newValue at its end: null with the
// path ["a", 2] and the value 7 becomes {"a": [null, null, 7]}. It does not check nesting, so the
// caller must have made sure that newValue fits below a path of this length. An error may come
// after part of the path was created, so value is no usable result then.
JQStatus setpathUnchecked(JSONValue& value, JQPathView path, JSONValue newValue, JQContext& context) {
    JSONValue* slot = &value;
    for (std::size_t depth = 0; depth < path.size(); ++depth) {
        const JSONValue& component = path[depth];
        switch (component.kind()) {
        case JSONValueKind::string: {
            const std::string_view key = component.text();
            if (slot->isNull()) {
                JSONValue::Members members;
                members.push_back({JSONText(key), JSONValue::null()});
                *slot = JSONValue::object(std::move(members));
                slot = &slot->mutableMembers()[0].value;
                break;
            }
            if (!slot->isObject()) return context.raise("Cannot index " + typeText(*slot) + " with \"" + std::string(key) + "\"");
            JSONValue::Members& members = slot->mutableMembers();
            std::size_t at = members.size();
            for (std::size_t i = members.size(); i-- > 0;) {
                if (keysEqual(members[i].key.view(), key)) {
                    at = i;
                    break;
                }
            }
            context.work((members.size() - at) / 4);
            // The slot is taken after the append, since growing the vector may move its members.
            if (at == members.size()) members.push_back({JSONText(key), JSONValue::null()});
            slot = &members[at].value;
            break;
        }
        case JSONValueKind::number: {
            if (!slot->isArray() && !slot->isNull())
                return context.raise("Cannot update field at number index of " + typeText(*slot));
            if (slot->isNull()) *slot = JSONValue::array();
            const double position = doubleValue(component);
            // This must precede the cast, because converting a NaN, an infinity or a number
            // outside the range of the integer is undefined. Fractions are then rounded down: 1.7
            // means 1, and -0.5 means -1, which counts from the end.
            if (!std::isfinite(position) || std::fabs(position) >= 1e8) return context.raise("Array index too large");
            auto i = static_cast<std::int64_t>(std::floor(position));
            JSONValue::Elements& elements = slot->mutableElements();
            const auto length = static_cast<std::int64_t>(elements.size());
            // In an array of three, -1 becomes 2, while -4 becomes -1 and is refused below.
            if (i < 0) i += length;
            if (i < 0) return context.raise("Out of bounds negative array index");
            if (i >= length) {
                // One step can add at most 10,000,000 elements, counting the padding and the new
                // element: with i - length at 9,999,999 the array grows to length + 10,000,000.
                if (i - length > 9'999'999) return context.raise("Array index too large");
                // Padding is collected memory like any other: a few steps
                // must not be able to fill the machine.
                checkArrayLength(context, static_cast<std::uint64_t>(i) + 1);
                elements.resize(static_cast<std::size_t>(i) + 1);
            }
            slot = &elements[static_cast<std::size_t>(i)];
            break;
        }
        // A slice is copied out, changed by the rest of the path and spliced back, so the array
        // may grow or shrink. Setting {"start": 1, "end": 3} of [1,2,3,4] to ["x"] takes out
        // [2,3], replaces it and leaves [1,"x",4].
        case JSONValueKind::object: {
            if (!slot->isArray() && !slot->isNull())
                return context.raise("Cannot update field at object index of " + typeText(*slot));
            if (slot->isNull()) *slot = JSONValue::array();
            std::size_t start, end;
            JQ_TRY(sliceRange(component, slot->childCount(), context, start, end));
            const JSONValue::ElementSpan current = slot->elements();
            JSONValue part = JSONValue::array(JSONValue::Elements(current.begin() + static_cast<std::ptrdiff_t>(start),
                                                                  current.begin() + static_cast<std::ptrdiff_t>(end)));
            // The recursion uses up the remaining components, which is why this case returns
            // instead of going on with the loop. If the slice was the last component, part simply
            // becomes newValue and must turn out to be an array.
            JQ_TRY(setpathUnchecked(part, path.subspan(depth + 1), std::move(newValue), context));
            if (!part.isArray()) return context.raise("A slice of an array can only be assigned another array");
            const JSONValue::ElementSpan replacement = part.elements();
            checkArrayLength(context, slot->childCount() - (end - start) + replacement.size());
            JSONValue::Elements& elements = slot->mutableElements();
            elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(start),
                           elements.begin() + static_cast<std::ptrdiff_t>(end));
            elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(start), replacement.begin(),
                            replacement.end());
            return JQStatus::ok();
        }
        default:
            return context.raise("Cannot update field at " + typeText(component) + " index of " + typeText(*slot));
        }
    }
    *slot = std::move(newValue);
    return JQStatus::ok();
}

// Compares component by component in the order of JSON values. If one path is the beginning of the
// other, the shorter one comes first: ["a"] sorts before ["a", 0]. delpaths needs this to handle
// inner places before the places that contain them.
int comparePaths(JQPathView a, JQPathView b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i)
        if (const int order = compare(a[i], b[i])) return order;
    return (a.size() > b.size()) - (a.size() < b.size());
}

// The path with its array positions written as the non-negative whole
// numbers they stand for in value, as far as the path leads through it.
JQPath resolvedPath(const JSONValue& value, JQPathView path, JQContext& context) {
    // Works on a copy of the path and follows value alongside it. At the first step that cannot be
    // followed, slices included, the walk stops and the remaining components stay as they were
    // given.
    JQPath resolved(path.begin(), path.end());
    const JSONValue* current = &value;
    for (JSONValue& component : resolved) {
        if (current->isArray() && component.isNumber()) {
            const std::size_t count = current->childCount();
            const double position = doubleValue(component);
            // Keeps the cast below within the range of the integer type; a position this large is
            // left as written.
            if (!std::isfinite(position) || std::fabs(position) >= 1e15) break;
            auto i = static_cast<std::int64_t>(std::floor(position));
            if (i < 0) i += static_cast<std::int64_t>(count);
            if (i < 0) break;
            // The position is rewritten before it is compared with the length, so one past the end
            // gets its plain form too: 7.5 in an array of two becomes 7. Nothing lies below it, so
            // the walk then ends.
            component = JSONValue::number(i);
            if (i >= static_cast<std::int64_t>(count)) break;
            current = &current->elements()[static_cast<std::size_t>(i)];
        } else if (current->isObject() && component.isString()) {
            context.work(current->childCount() / 4);
            current = lastMember(*current, component.text());
            if (current == nullptr) break;
        } else {
            break;
        }
    }
    return resolved;
}

// Whatever is not listed counts as addition. applyToPaths must therefore deal with set and
// alternative before it asks, and evalAssignment sends update elsewhere.
JQBinaryOp arithmeticOf(JQAssignOp op) noexcept {
    switch (op) {
    case JQAssignOp::subtract: return JQBinaryOp::subtract;
    case JQAssignOp::multiply: return JQBinaryOp::multiply;
    case JQAssignOp::divide: return JQBinaryOp::divide;
    case JQAssignOp::modulo: return JQBinaryOp::modulo;
    default: return JQBinaryOp::add;
    }
}

// Lets applyToPaths check the nesting of the right side once, for the deepest place, instead of
// once per path. An empty list gives 0.
std::size_t longestPath(const JQPathList& paths) {
    std::size_t longest = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) longest = std::max(longest, paths[i].size());
    return longest;
}

// Runs the update on one path after another, each time on the current state of result, so a place
// named twice is updated twice: `(.a, .a) |= . + 1` turns {"a": 1} into {"a": 3}. An update
// without output puts its path on the deletion list, whose views point into paths.
JQStatus updateAssignment(const JQNode& node, const JQPathList& paths, JSONValue result, const JQEnv* env,
                          JQContext& context, JQEmit emit) {
    const JQNode& update = *node.b;
    const bool oneOutput = producesOneOutput(update);
    std::vector<JQPathView> deletions;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const JQPathView path = paths[i];
        if (oneOutput) {
            // Take the old value out of its place, so that the update may
            // change it in place; it is always replaced by the one output.
            if (JSONValue* slot = existingSlot(result, path, context)) {
                JSONValue old = std::move(*slot);
                // Compared with the output's address below to tell a container that is still the
                // old one from a new one; the nesting check is made for a new one.
                const void* oldStorage = old.storageAddress();
                std::optional<JSONValue> output;
                // Allows the evaluation that follows to take old over instead of copying it, so
                // old must not be relied on after that call.
                context.stealable = &old;
                JQ_TRY(eval(update, old, env, context, [&](JSONValue&& value) {
                    output = std::move(value);
                    return JQStatus::ok();
                }));
                if (!output) {
                    deletions.push_back(path);
                    continue;
                }
                if (output->isContainer() && output->storageAddress() != oldStorage)
                    context.checkNesting(*output, static_cast<int>(path.size()));
                *slot = std::move(*output);
                continue;
            }
        }
        // Reached when the place does not exist yet or the update may give several outputs. The
        // old value is copied, null standing for a missing place, and only the first output
        // counts: `.a |= (1, 2)` stores 1.
        JSONValue old;
        JQ_TRY(getpath(result, path, context, old));
        std::optional<JSONValue> output;
        JQ_TRY(firstOutput(update, old, env, context, output));
        if (!output) {
            deletions.push_back(path);
            continue;
        }
        if (output->isContainer()) context.checkNesting(*output, static_cast<int>(path.size()));
        JQ_TRY(setpathUnchecked(result, path, std::move(*output), context));
    }
    // Removing places during the loop would make later paths point at the wrong elements. For
    // `(.[0], .[1]) |= empty` on [1,2,3] both paths are removed together and [3] remains; removing
    // 0 at once would make path 1 hit the 3.
    if (!deletions.empty()) JQ_TRY(delpaths(result, deletions, context));
    return emit(std::move(result));
}

// `.[] |= f` on an array: the paths are the positions 0 … n-1, so they are
// walked directly instead of being gathered first.
JQStatus updateEveryElement(const JQNode& node, JSONValue result, bool owned, const JQEnv* env, JQContext& context,
                            JQEmit emit) {
    const std::size_t count = result.childCount();
    const std::int64_t limit = context.limits.maxCollected;
    // No path list is built here, but the number of places is held to the limit that appendPath
    // enforces, with the same message.
    if (static_cast<std::int64_t>(count) > limit) throw JQAbort(tooManyPathsMessage(limit));
    if (count == 0) return emit(std::move(result));
    const JQNode& update = *node.b;
    const bool oneOutput = producesOneOutput(update);
    const bool direct = isDirect(update);
    const JQDirectPlan plan(update);
    if (!owned) {
        // The caller keeps the array: build the new one from the first
        // outputs instead of copying the old one and overwriting it.
        JSONValue::Elements outputs;
        // At most one output is stored per element, so the vector never outgrows this reservation.
        // The memory advised on the next line is thus the memory that gets filled, and references
        // into it stay valid.
        outputs.reserve(count);
        Memory::adviseLargePages(outputs.data(), count * sizeof(JSONValue));
        if (direct) {
            for (const JSONValue& element : result.elements()) {
                // Computed straight into its place (an error ends the whole update).
                JQ_TRY(evalDirect(plan, element, false, env, context, outputs.emplace_back()));
                const JSONValue& output = outputs.back();
                // An output that shares the element's storage nests no deeper than the element
                // did. The 1 accounts for the array around the output.
                if (output.isContainer() && !output.sharesStorageWith(element)) context.checkNesting(output, 1);
            }
            return emit(JSONValue::array(std::move(outputs)));
        }
        for (const JSONValue& element : result.elements()) {
            const std::size_t before = outputs.size();
            if (oneOutput) {
                JQ_TRY(eval(update, element, env, context, [&](JSONValue&& value) {
                    // Only the first output is taken, even if the callback should be called again.
                    if (outputs.size() == before) outputs.push_back(std::move(value));
                    return JQStatus::ok();
                }));
            } else {
                std::optional<JSONValue> output;
                JQ_TRY(firstOutput(update, element, env, context, output));
                if (output) outputs.push_back(std::move(*output));
            }
            // No output drops the element, and the array closes up: `.[] |= select(. != 2)` turns
            // [1,2,3] into [1,3].
            if (outputs.size() == before) continue;
            const JSONValue& output = outputs.back();
            if (output.isContainer() && !output.sharesStorageWith(element)) context.checkNesting(output, 1);
        }
        return emit(JSONValue::array(std::move(outputs)));
    }
    JSONValue::Elements& elements = result.mutableElements();
    std::vector<bool> kept;
    bool anyDropped = false;
    for (std::size_t i = 0; i < count; ++i) {
        JSONValue old = std::move(elements[i]);
        const void* oldStorage = old.storageAddress();
        std::optional<JSONValue> output;
        if (direct) {
            JQ_TRY(evalDirect(plan, old, true, env, context, output.emplace()));
        } else if (oneOutput) {
            context.stealable = &old;
            JQ_TRY(eval(update, old, env, context, [&](JSONValue&& value) {
                output = std::move(value);
                return JQStatus::ok();
            }));
        } else {
            JQ_TRY(firstOutput(update, old, env, context, output));
        }
        if (!output) {
            // The flags are created at the first drop with everything marked as kept, which is
            // right for the elements already done as well as for those to come. Updates that drop
            // nothing never allocate them.
            if (!anyDropped) kept.assign(count, true);
            anyDropped = true;
            kept[i] = false;
            elements[i] = std::move(old);
            continue;
        }
        if (output->isContainer() && output->storageAddress() != oldStorage) context.checkNesting(*output, 1);
        elements[i] = std::move(*output);
    }
    if (anyDropped) {
        // Closes the gaps in one pass that keeps the order, after all updates are done, so index i
        // names the same element throughout the loop above. With the flags true, false, true,
        // element 2 moves to place 1 and the size becomes 2.
        std::size_t to = 0;
        for (std::size_t from = 0; from < count; ++from)
            if (kept[from]) elements[to++] = std::move(elements[from]);
        elements.resize(to);
    }
    return emit(std::move(result));
}

// `.[] |= f` on an object whose keys are all distinct: member i is the place
// of the i-th path, so the members are updated where they are instead of
// being looked up by key once per path.
JQStatus updateEveryMember(const JQNode& node, JSONValue result, const JQEnv* env, JQContext& context, JQEmit emit) {
    // The caller has to rule out duplicate keys, since each member is updated here by position. If
    // the caller keeps its object, result is a copy of it and mutableMembers gives that copy
    // storage of its own.
    const std::size_t count = result.childCount();
    const std::int64_t limit = context.limits.maxCollected;
    if (static_cast<std::int64_t>(count) > limit) throw JQAbort(tooManyPathsMessage(limit));
    if (count == 0) return emit(std::move(result));
    const JQNode& update = *node.b;
    const bool oneOutput = producesOneOutput(update);
    JSONValue::Members& members = result.mutableMembers();
    std::vector<bool> kept;
    bool anyDropped = false;
    for (std::size_t i = 0; i < count; ++i) {
        context.tick();
        JSONValue old = std::move(members[i].value);
        const void* oldStorage = old.storageAddress();
        std::optional<JSONValue> output;
        if (oneOutput) {
            context.stealable = &old;
            JQ_TRY(eval(update, old, env, context, [&](JSONValue&& value) {
                output = std::move(value);
                return JQStatus::ok();
            }));
        } else {
            JQ_TRY(firstOutput(update, old, env, context, output));
        }
        // The member has lost its value to old, but its flag removes it after the loop, so nothing
        // needs to be put back.
        if (!output) {
            if (!anyDropped) kept.assign(count, true);
            anyDropped = true;
            kept[i] = false;
            continue;
        }
        if (output->isContainer() && output->storageAddress() != oldStorage) context.checkNesting(*output, 1);
        members[i].value = std::move(*output);
    }
    if (anyDropped) {
        std::size_t to = 0;
        for (std::size_t from = 0; from < count; ++from)
            if (kept[from]) members[to++] = std::move(members[from]);
        members.resize(to);
    }
    return emit(std::move(result));
}

// Applies one value of the right side to all paths and emits the finished result once. right is
// the same for every path, while the old value is read from result as changed so far.
JQStatus applyToPaths(JQAssignOp op, const JQPathList& paths, const JSONValue& right, JSONValue result,
                      JQContext& context, JQEmit emit) {
    context.checkNesting(right, static_cast<int>(longestPath(paths)));
    for (std::size_t i = 0; i < paths.size(); ++i) {
        context.tick();
        const JQPathView path = paths[i];
        if (op == JQAssignOp::set) {
            JQ_TRY(setpathUnchecked(result, path, right, context));
            continue;
        }
        const auto combine = [&](JSONValue&& old, JSONValue& out) -> JQStatus {
            if (op == JQAssignOp::alternative) {
                // Only null and false give way to the right side: with `.a //= 5`, false becomes 5
                // but 0 stays 0.
                out = isTruthy(old) ? std::move(old) : right;
                return JQStatus::ok();
            }
            return binary(arithmeticOf(op), std::move(old), right, context, out);
        };
        // Combining never nests deeper than the two sides, so only the
        // right side needed checking.
        if (JSONValue* slot = existingSlot(result, path, context)) {
            // The result is built in a variable of its own because combine moves the old value out
            // of the slot that is to receive it.
            JSONValue combined;
            JQ_TRY(combine(std::move(*slot), combined));
            *slot = std::move(combined);
            continue;
        }
        // A missing place counts as null and is created afterwards: `.n += 5` on {} computes null
        // + 5 and gives {"n": 5}. Paths with a slice take this route too.
        JSONValue old;
        JQ_TRY(getpath(result, path, context, old));
        JSONValue combined;
        JQ_TRY(combine(std::move(old), combined));
        JQ_TRY(setpathUnchecked(result, path, std::move(combined), context));
    }
    return emit(std::move(result));
}

}  // namespace

// Expects path to lead to value and emits each place that node names from there, as the extended
// path with its value. The value travels along, so no step has to look it up from the root. When a
// status is returned, path is back at its length on entry. Subexpressions that merely choose a
// place, such as keys, bounds and conditions, go through eval instead.
JQStatus evalPaths(const JQNode& node, const JSONValue& value, JQPath& path, const JQEnv* env, JQContext& context,
                   JQPathEmit emit) {
    context.tick();
    // Withdraws any leave to take a value over. Path evaluation may read value several times, as
    // the comma case does for its two sides.
    context.stealable = nullptr;
    switch (node.kind) {
    case JQNode::Kind::identity: return emit(path, value);
    case JQNode::Kind::literal: {
        // null is the only literal accepted. It emits an empty path of its own, not the one that
        // led here.
        if (!node.value.isNull()) return invalidPath(context);
        JQPath root;
        return emit(root, JSONValue::null());
    }
    case JQNode::Kind::index: {
        // The key is evaluated on the input of the whole expression, not on the target, and its
        // outputs form the outer loop: `(.x, .y)["a", "b"]` emits x.a, y.a, x.b, y.b.
        const auto withKey = [&](const JSONValue& key) -> JQStatus {
            return evalPaths(*node.a, value, path, env, context, [&](JQPath& p, JSONValue&& v) -> JQStatus {
                JSONValue out;
                JQ_TRY(index(v, key, context, out));
                return withComponent(p, key, [&] { return emit(p, std::move(out)); });
            });
        };
        if (node.b->kind == JQNode::Kind::literal) {
            // A literal key skips eval but is still counted as a step.
            context.tick();
            return withKey(node.b->value);
        }
        return eval(*node.b, value, env, context, [&](JSONValue&& key) { return withKey(key); });
    }
    case JQNode::Kind::slice: {
        const auto bound = [&](const JQNodePtr& bound, auto&& body) -> JQStatus {
            if (!bound) return body(JSONValue::null());
            return eval(*bound, value, env, context, [&](JSONValue&& v) { return body(std::move(v)); });
        };
        // The end bound is the outermost loop, then the start, then the target: `.[(0,1):(2,3)]`
        // emits 0:2, 1:2, 0:3, 1:3.
        return bound(node.c, [&](JSONValue&& to) -> JQStatus {
            return bound(node.b, [&](JSONValue&& from) -> JQStatus {
                return evalPaths(*node.a, value, path, env, context, [&](JQPath& p, JSONValue&& v) -> JQStatus {
                    JSONValue out;
                    JQ_TRY(slice(v, from, to, context, out));
                    // The bounds go into the path as given, with null for an absent one, and are
                    // matched to the length of an array only when the path is used.
                    return withComponent(p, sliceComponent(from, to), [&] { return emit(p, std::move(out)); });
                });
            });
        });
    }
    case JQNode::Kind::iterate:
        return evalPaths(*node.a, value, path, env, context,
                         [&](JQPath& p, JSONValue&& v) { return iteratePaths(p, v, context, emit); });
    case JQNode::Kind::optional: return protectPaths(*node.a, value, path, env, context, emit);
    case JQNode::Kind::tryCatch:
        if (node.b) return invalidPath(context);
        return protectPaths(*node.a, value, path, env, context, emit);
    case JQNode::Kind::pipe:
        // The right side extends the same path vector that the left side has just extended, so the
        // emitted path runs through both.
        return evalPaths(*node.a, value, path, env, context,
                         [&](JQPath& p, JSONValue&& v) { return evalPaths(*node.b, v, p, env, context, emit); });
    case JQNode::Kind::comma:
        JQ_TRY(evalPaths(*node.a, value, path, env, context, emit));
        return evalPaths(*node.b, value, path, env, context, emit);
    case JQNode::Kind::alternative: {
        // Records whether any left output was neither null nor false. The right side runs only if
        // there was none, even when the left side ended in an error: `.a // .b` on {"a": null,
        // "b": 1} emits ["b"].
        bool found = false;
        const JQStatus status = evalPaths(*node.a, value, path, env, context, [&](JQPath& p, JSONValue&& v) -> JQStatus {
            if (!isTruthy(v)) return JQStatus::ok();
            found = true;
            return emit(p, std::move(v)).wrapped();
        });
        if (!status.isOK()) {
            if (status.isDownstream()) return status.unwrapped();
            if (!status.isThrown()) return status;
            context.takeThrown();
        }
        if (found) return JQStatus::ok();
        return evalPaths(*node.b, value, path, env, context, emit);
    }
    case JQNode::Kind::ifThen: return ifThenPaths(node, 0, value, path, env, context, emit);
    case JQNode::Kind::bind: {
        const JQPattern& pattern = *node.pattern;
        // The source is evaluated as a plain value, while the body's paths start from the original
        // value: `"a" as $k | .[$k]` emits ["a"].
        return eval(*node.a, value, env, context, [&](JSONValue&& bound) -> JQStatus {
            if (pattern.kind == JQPattern::Kind::variable) {
                // The scope lives on the stack and links to the outer one, so it is valid only
                // during the nested call.
                const JQEnv scope{pattern.name, std::move(bound), env};
                return evalPaths(*node.b, value, path, &scope, context, emit);
            }
            JQBindings bindings;
            JQ_TRY(bind(pattern, bound, value, env, context, bindings));
            return evalPaths(*node.b, value, path, bindings.scope(), context, emit);
        });
    }
    case JQNode::Kind::call: return callPathBuiltin(node.name, node.arguments, value, path, env, context, emit);
    case JQNode::Kind::recurseAll: return recursivePaths(value, path, context, emit);
    // The remaining kinds compute new values, which have no place in the input.
    default: return invalidPath(context);
    }
}

// The limit is tested before the push, so the list never exceeds it. The abort is an exception and
// not a status, so the protected forms above do not swallow it.
void appendPath(JQPathList& list, JQPathView path, std::int64_t limit) {
    if (static_cast<std::int64_t>(list.size()) >= limit) throw JQAbort(tooManyPathsMessage(limit));
    list.push(path);
}

// Starts from an empty path and adds to out without clearing it. The values that come with the
// paths are ignored.
JQStatus collectPaths(const JQNode& node, const JSONValue& input, const JQEnv* env, JQContext& context,
                      JQPathList& out) {
    JQPath path;
    const std::int64_t limit = context.limits.maxCollected;
    return evalPaths(node, input, path, env, context, [&](JQPath& p, JSONValue&&) {
        appendPath(out, p, limit);
        return JQStatus::ok();
    });
}

// Emits the value itself and then everything below it, parents before children: [[1],2] gives [],
// [0], [0,0], [1]. An explicit stack replaces recursion, so deeply nested data does not use up the
// call stack.
JQStatus recursivePaths(const JSONValue& value, JQPath& path, JQContext& context, JQPathEmit emit) {
    struct Item {
        JSONValue value;
        JSONValue component;
        std::size_t depth;  // components below the starting path
    };
    const std::size_t base = path.size();
    std::vector<Item> stack;
    stack.push_back({value, JSONValue::null(), 0});
    while (!stack.empty()) {
        Item item = std::move(stack.back());
        stack.pop_back();
        if (item.depth > 0) {
            // The path may still hold components of a deeper item. Cutting it to the parent's
            // length keeps the ancestors, which are the same for this item because parents come
            // first. After [0,0], the item [1] cuts back to the start and adds 1.
            path.resize(base + item.depth - 1);
            path.push_back(std::move(item.component));
        } else {
            path.resize(base);
        }
        context.tick();
        if (item.value.isArray()) {
            const JSONValue::ElementSpan elements = item.value.elements();
            // Children are stacked in reverse so that the first is popped first, and before the
            // emit, which moves the item's value away.
            for (std::size_t i = elements.size(); i-- > 0;)
                stack.push_back({elements[i], JSONValue::number(static_cast<std::int64_t>(i)), item.depth + 1});
        } else if (item.value.isObject()) {
            const JSONValue::MemberSpan members = item.value.members();
            if (!hasDuplicateKeys(members)) {
                for (std::size_t i = members.size(); i-- > 0;)
                    stack.push_back({members[i].value, JSONValue::string(members[i].key.view()), item.depth + 1});
            } else {
                JSONValue::Members unique = uniqueMembersKeepingLast(members);
                for (std::size_t i = unique.size(); i-- > 0;)
                    stack.push_back({std::move(unique[i].value), JSONValue::string(unique[i].key.view()), item.depth + 1});
            }
        }
        const JQStatus status = emit(path, std::move(item.value));
        if (!status.isOK()) {
            path.resize(base);
            return status;
        }
    }
    path.resize(base);
    return JQStatus::ok();
}

// Follows path through value and sets out only on success. Once null is reached the rest of the
// path is not looked at: ["a", "b"] on {} gives null. A component that does not suit its container
// raises an error.
JQStatus getpath(const JSONValue& value, JQPathView path, JQContext& context, JSONValue& out) {
    JSONValue current = value;
    for (const JSONValue& component : path) {
        if (current.isNull()) break;
        JSONValue next;
        JQ_TRY(index(current, component, context, next));
        current = std::move(next);
    }
    out = std::move(current);
    return JQStatus::ok();
}

JQStatus setpath(JSONValue& value, JQPathView path, JSONValue newValue, JQContext& context) {
    // path.size() is the number of levels that will surround newValue. An empty path replaces the
    // whole value and adds none.
    if (!path.empty()) context.checkNesting(newValue, static_cast<int>(path.size()));
    return setpathUnchecked(value, path, std::move(newValue), context);
}

// Removes one place; a place that does not exist is no error. An empty path turns the value into
// null, and a null value stays null.
JQStatus deletePath(JSONValue& value, JQPathView path, JQContext& context) {
    if (path.empty() || value.isNull()) {
        value = JSONValue::null();
        return JQStatus::ok();
    }
    const JSONValue& component = path.front();
    if (path.size() >= 2) {
        JSONValue child;
        JQ_TRY(index(value, component, context, child));
        // Nothing lies below a null, so there is nothing to delete.
        if (child.isNull()) return JQStatus::ok();
        if ((component.isString() && value.isObject()) || (component.isNumber() && value.isArray())) {
            // Delete in place; the copy is let go first so that the place is
            // not shared with it.
            child = JSONValue();
            if (JSONValue* slot = existingSlot(value, path.first(1), context)) return deletePath(*slot, path.subspan(1), context);
            // child was let go above, so it has to be read again for the general way below.
            JQ_TRY(index(value, component, context, child));
        }
        // For the other parents, such as slices, the deletion is done on a copy that is then
        // written back: [{"start": 1, "end": 3}, 0] on [1,2,3,4] takes out [2,3], shortens it to
        // [3] and gives [1,3,4].
        JQ_TRY(deletePath(child, path.subspan(1), context));
        return setpathUnchecked(value, path.first(1), std::move(child), context);
    }
    if (component.isNumber() && value.isArray()) {
        const std::optional<std::size_t> at = arrayIndex(component.text(), value.childCount());
        if (!at) return JQStatus::ok();
        JSONValue::Elements& elements = value.mutableElements();
        elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(*at));
        return JQStatus::ok();
    }
    if (component.isString()) {
        if (!value.isObject())
            return context.raise("Cannot delete field at object index of " + typeText(value) + " (\"" +
                                 std::string(component.text()) + "\")");
        const std::string_view key = component.text();
        const JSONValue::MemberSpan members = value.members();
        context.work(members.size() / 2);
        // Looks for the key first, because asking for writable members would copy shared storage
        // even if nothing is to be removed.
        if (std::none_of(members.begin(), members.end(),
                         [&](const JSONMember& m) { return keysEqual(m.key.view(), key); }))
            return JQStatus::ok();
        JSONValue::Members& editable = value.mutableMembers();
        // All members with the key must go; removing only the last would bring an earlier
        // duplicate to light.
        editable.erase(std::remove_if(editable.begin(), editable.end(),
                                      [&](const JSONMember& m) { return keysEqual(m.key.view(), key); }),
                       editable.end());
        return JQStatus::ok();
    }
    if (component.isObject() && value.isArray()) {
        std::size_t start, end;
        JQ_TRY(sliceRange(component, value.childCount(), context, start, end));
        if (start == end) return JQStatus::ok();
        JSONValue::Elements& elements = value.mutableElements();
        elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(start),
                       elements.begin() + static_cast<std::ptrdiff_t>(end));
        return JQStatus::ok();
    }
    return context.raise("Cannot delete field at " + typeText(component) + " index of " + typeText(value));
}

JQStatus delpaths(JSONValue& value, std::span<const JQPathView> paths, JQContext& context) {
    // Every path is first made to name its place the one way (positions
    // counted from the front, as whole numbers), so that the same place
    // given twice, or as .[1] and .[-1] of a two-element array, is removed
    // once; then later places go first so that earlier ones stay where they are.
    std::vector<JQPath> resolved;
    resolved.reserve(paths.size());
    for (const JQPathView path : paths) {
        context.tick();
        resolved.push_back(resolvedPath(value, path, context));
    }
    // Descending order also puts a longer path before its own beginning. If [0] were removed
    // before [0, "x"], the second path would reach the element that moved into place 0. The sort
    // brings equal paths together as well, which the removal of duplicates below requires.
    std::stable_sort(resolved.begin(), resolved.end(), [&context](const JQPath& a, const JQPath& b) {
        context.work(1);
        return comparePaths(a, b) > 0;
    });
    resolved.erase(std::unique(resolved.begin(), resolved.end(),
                               [](const JQPath& a, const JQPath& b) { return comparePaths(a, b) == 0; }),
                   resolved.end());
    for (const JQPath& path : resolved) {
        context.tick();
        JQ_TRY(deletePath(value, path, context));
    }
    return JQStatus::ok();
}

// Evaluates an assignment and emits the changed input. With inputIsOwned the caller gives input
// up: it must refer to an object that may be modified, since the const is cast away and the value
// moved out.
JQStatus evalAssignment(const JQNode& node, const JSONValue& input, bool inputIsOwned, const JQEnv* env,
                        JQContext& context, JQEmit emit) {
    if (node.assignOp == JQAssignOp::update && input.isArray() && node.a->kind == JQNode::Kind::iterate &&
        node.a->a->kind == JQNode::Kind::identity) {
        // These two steps stand for the two evalPaths calls, one for the iteration and one for the
        // identity inside it, that the general way would count.
        context.tick();
        context.tick();
        if (inputIsOwned) return updateEveryElement(node, std::move(const_cast<JSONValue&>(input)), true, env, context, emit);
        return updateEveryElement(node, input, false, env, context, emit);
    }
    if (node.assignOp == JQAssignOp::update && input.isObject() && node.a->kind == JQNode::Kind::iterate &&
        node.a->a->kind == JQNode::Kind::identity && !hasDuplicateKeys(input.members())) {
        context.tick();
        context.tick();
        if (inputIsOwned) return updateEveryMember(node, std::move(const_cast<JSONValue&>(input)), env, context, emit);
        return updateEveryMember(node, input, env, context, emit);
    }
    JQPathList paths;
    // All paths are collected while input is still unchanged, so changes made for one path cannot
    // affect which others are found.
    JQ_TRY(collectPaths(*node.a, input, env, context, paths));
    const JQAssignOp op = node.assignOp;
    if (op == JQAssignOp::update) {
        // The update reads only the values at the paths, so the input is
        // not needed any more.
        if (inputIsOwned) return updateAssignment(node, paths, std::move(const_cast<JSONValue&>(input)), env, context, emit);
        return updateAssignment(node, paths, input, env, context, emit);
    }
    // With a single right value the input is needed for one result only and can be moved into it.
    // The right side reads the input too, so it must be finished before the move.
    if (inputIsOwned && producesOneOutput(*node.b)) {
        std::optional<JSONValue> right;
        JQ_TRY(eval(*node.b, input, env, context, [&](JSONValue&& value) {
            right = std::move(value);
            return JQStatus::ok();
        }));
        // A right side without output yields no result at all, not the unchanged input.
        if (!right) return JQStatus::ok();
        return applyToPaths(op, paths, *right, std::move(const_cast<JSONValue&>(input)), context, emit);
    }
    // Each output of the right side starts again from the unchanged input: `.a = (1, 2)` on {}
    // emits {"a": 1} and then {"a": 2}. The right side sees the whole input and not the place, so
    // `.a += .b` on {"a": 1, "b": 2} sets a to 3.
    return eval(*node.b, input, env, context,
                [&](JSONValue&& right) { return applyToPaths(op, paths, right, input, context, emit); });
}

}  // namespace tinkerdesk::JQ
