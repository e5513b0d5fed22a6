// The builtins of types, lengths, keys and entries, and the generators,
// reductions and control builtins.

#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TinkerdeskKit/JQ/JQBuiltins.h"
#include "TinkerdeskKit/JQ/JQKeyIndex.h"
#include "TinkerdeskKit/JQ/JQPaths.h"
#include "TinkerdeskKit/JQ/JQValueOps.h"
#include "TinkerdeskKit/JQ/JQValueSupport.h"
#include "TinkerdeskKit/Platform/Memory.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

using JQ::isTruthy;

// Returns an owning std::string so that the error messages below can join it to other text with +.
std::string typeText(const JSONValue& value) { return std::string(jqTypeName(value)); }

// Does no bounds check. Callers pass an index below the smallest arity their function is
// registered with at the end, so a change of arity there has to be matched in the function.
const JQNode& argument(const JQCall& call, std::size_t i) { return *call.arguments[i]; }

// ---------------------------------------------------------------------------
// Types, lengths, keys and entries

JQStatus builtinEmpty(const JQCall&, JQEmit) { return JQStatus::ok(); }

JQStatus builtinNot(const JQCall& call, JQEmit emit) { return emit(JSONValue::boolean(!isTruthy(call.input))); }

// Objects can hold a key more than once, and the length counts it once: {"a":1,"a":2} gives 1. The
// reduced member list is built just for objects that do repeat a key.
std::size_t distinctKeyCount(JSONValue::MemberSpan members) {
    if (!JQ::hasDuplicateKeys(members)) return members.size();
    return uniqueMembersKeepingLast(members).size();
}

// Emits exactly one number for each kind but boolean, which breaks out of the switch to the error
// at the end.
JQStatus builtinLength(const JQCall& call, JQEmit emit) {
    const JSONValue& input = call.input;
    switch (input.kind()) {
    case JSONValueKind::object:
        return emit(JSONValue::number(static_cast<std::int64_t>(distinctKeyCount(input.members()))));
    case JSONValueKind::array: return emit(JSONValue::number(static_cast<std::int64_t>(input.childCount())));
    case JSONValueKind::string: {
        // Strings hold well-formed UTF-8: every scalar has exactly one lead byte.
        std::int64_t scalars = 0;
        // Continuation bytes have the form 10xxxxxx and are skipped. For "é", stored as C3 A9, C3
        // & C0 is C0 and adds 1, while A9 & C0 is 80 and adds 0, so the length is 1.
        for (const unsigned char c : input.text()) scalars += (c & 0xC0) != 0x80;
        return emit(JSONValue::number(scalars));
    }
    // The length of a number is its absolute value, so -3 gives 3. It passes through double, so
    // the result has double precision.
    case JSONValueKind::number: return emit(JQ::numberValue(std::fabs(JQ::doubleValue(input))));
    case JSONValueKind::null: return emit(JSONValue::number(std::int64_t{0}));
    case JSONValueKind::boolean: break;
    }
    return call.context.raise(valueDescription(input) + " has no length");
}

// Counts bytes, where length counts scalars: "é" gives 2 here and 1 there. A failed expectString
// returns before text is read.
JQStatus builtinUTF8ByteLength(const JQCall& call, JQEmit emit) {
    std::string_view text;
    JQ_TRY(JQ::expectString(call.input, "only strings have UTF-8 byte length", call.context, text));
    return emit(JSONValue::number(static_cast<std::int64_t>(text.size())));
}

// Work is charged at one unit per four strings, rounded down, so a list of up to three charges 0.
JSONValue stringArray(const std::vector<std::string>& texts, JQContext& context) {
    JSONValue::Elements elements;
    elements.reserve(texts.size());
    context.work(texts.size() / 4);
    for (const std::string& text : texts) elements.push_back(JSONValue::string(text));
    return JSONValue::array(std::move(elements));
}

// The keys of an array are its positions: three elements give [0,1,2], and an empty array gives
// [].
JSONValue indexArray(std::size_t count) {
    JSONValue::Elements elements;
    elements.reserve(count);
    for (std::size_t i = 0; i < count; ++i) elements.push_back(JSONValue::number(static_cast<std::int64_t>(i)));
    return JSONValue::array(std::move(elements));
}

// Serves both keys and keys_unsorted and tells them apart by the called name. The choice matters
// for objects alone, since array positions come out ascending either way.
JQStatus builtinKeys(const JQCall& call, JQEmit emit) {
    const JSONValue& input = call.input;
    if (input.isObject()) {
        const bool sorted = call.name == "keys";
        return emit(stringArray(sorted ? JQ::sortedUniqueKeys(input.members()) : JQ::uniqueKeys(input.members()),
                                call.context));
    }
    if (input.isArray()) return emit(indexArray(input.childCount()));
    return call.context.raise(valueDescription(input) + " has no keys");
}

// Null yields no output at all, not a null output, so it drops out of the stream.
JQStatus builtinValues(const JQCall& call, JQEmit emit) {
    if (call.input.isNull()) return JQStatus::ok();
    return emit(call.input);
}

// One function serves all the selectors registered in the loop at the end. The called name is
// itself the test handed to typeMatches, and a value that doesn't match yields no output.
JQStatus builtinTypeSelector(const JQCall& call, JQEmit emit) {
    if (!JQ::typeMatches(call.name, call.input)) return JQStatus::ok();
    return emit(call.input);
}

JQStatus builtinType(const JQCall& call, JQEmit emit) { return emit(JSONValue::string(jqTypeName(call.input))); }

// Shared by has and in. It sets out on each path that returns ok; an object with a non-string key,
// or an array with a non-number key, raises an error and leaves out as it was.
JQStatus hasKey(const JSONValue& container, const JSONValue& key, JQContext& context, bool& out) {
    if (container.isObject() && key.isString()) {
        const std::string_view name = key.text();
        out = false;
        // Charged for the whole object up front, though the search can end at an early member.
        context.work(container.childCount() / 4);
        for (const JSONMember& member : container.members()) {
            // keysEqual is used instead of == so that lookup follows the same notion of equal keys
            // as the rest of the object code.
            if (JQ::keysEqual(member.key.view(), name)) {
                out = true;
                break;
            }
        }
        return JQStatus::ok();
    }
    if (container.isArray() && key.isNumber()) {
        const double position = JQ::doubleValue(key);
        // The position isn't truncated: with two elements, 1.5 passes because 2 > 1.5, while 2 and
        // -1 fail. NaN fails both comparisons and gives false.
        out = position >= 0 && static_cast<double>(container.childCount()) > position;
        return JQStatus::ok();
    }
    return context.raise("Cannot check whether " + typeText(container) + " has a " + typeText(key) + " key");
}

// An argument can yield several values, so this emits one boolean for each combination handed to
// the lambda. With one argument registered, values[0] is the key.
JQStatus builtinHas(const JQCall& call, JQEmit emit) {
    return JQ::forEachArgumentCombination(call.arguments, call.input, call.env, call.context,
                                          [&](std::span<const JSONValue> values) -> JQStatus {
                                              // Can stay uninitialised because hasKey sets it
                                              // whenever it returns ok, and JQ_TRY leaves the
                                              // lambda otherwise.
                                              bool present;
                                              JQ_TRY(hasKey(call.input, values[0], call.context, present));
                                              return emit(JSONValue::boolean(present));
                                          });
}

// The mirror of has: the input is the key and the argument yields the container, hence the swapped
// operands to hasKey.
JQStatus builtinIn(const JQCall& call, JQEmit emit) {
    return JQ::forEachArgumentCombination(call.arguments, call.input, call.env, call.context,
                                          [&](std::span<const JSONValue> values) -> JQStatus {
                                              bool present;
                                              JQ_TRY(hasKey(values[0], call.input, call.context, present));
                                              return emit(JSONValue::boolean(present));
                                          });
}

// Shared by to_entries and with_entries. Gives an array with one {"key":…,"value":…} object per
// distinct key; out is assigned at the very end, so a raised error leaves it untouched.
JQStatus toEntries(const JSONValue& input, JQContext& context, JSONValue& out) {
    if (!input.isObject()) return context.raise(valueDescription(input) + " has no keys");
    const JSONValue::MemberSpan members = input.members();
    const auto entry = [](std::string_view key, JSONValue value) {
        JSONValue::Members record;
        record.reserve(2);
        record.push_back({JSONText("key"), JSONValue::string(key)});
        record.push_back({JSONText("value"), std::move(value)});
        return JSONValue::object(std::move(record));
    };
    JSONValue::Elements entries;
    entries.reserve(members.size());
    // Without repeated keys the members belong to the input, so each value is copied. Otherwise
    // uniqueMembersKeepingLast returns a list of its own, which lives until the loop ends and
    // whose values can be moved out.
    if (!JQ::hasDuplicateKeys(members)) {
        for (const JSONMember& member : members) {
            context.work(1);
            entries.push_back(entry(member.key.view(), member.value));
        }
    } else {
        for (JSONMember& member : uniqueMembersKeepingLast(members)) {
            context.work(1);
            entries.push_back(entry(member.key.view(), std::move(member.value)));
        }
    }
    out = JSONValue::array(std::move(entries));
    return JQStatus::ok();
}

JQStatus builtinToEntries(const JQCall& call, JQEmit emit) {
    JSONValue entries;
    JQ_TRY(toEntries(call.input, call.context, entries));
    return emit(std::move(entries));
}

// Shared by from_entries and with_entries. A later entry with an equal key replaces the value but
// keeps the first one's place: entries a=1, b=2, a=3 give {"a":3,"b":2}.
JQStatus fromEntries(const JSONValue& input, JQContext& context, JSONValue& out) {
    std::vector<JSONValue> entries;
    JQ_TRY(JQ::iterateValues(input, context, entries));
    JSONValue::Members members;
    members.reserve(entries.size());
    // Maps the composed form of a key to its index in members, which spares a search through
    // members for every entry.
    JQ::KeyIndex<std::string> positions(entries.size());
    // The order of both lists is their priority, so moving a name changes which member wins when
    // an entry has several of them.
    static constexpr std::string_view keyNames[] = {"key", "k", "name", "Name", "K", "Key"};
    static constexpr std::string_view valueNames[] = {"value", "v", "Value"};
    for (const JSONValue& entry : entries) {
        context.work(1);
        if (!entry.isObject()) return context.raise("Cannot index " + typeText(entry) + " with \"key\"");
        // The first truthy key source, else the first present one.
        const JSONValue* source = nullptr;
        const JSONValue* firstPresent = nullptr;
        for (const std::string_view name : keyNames) {
            const JSONValue* found = JQ::lastMember(entry, name);
            if (found == nullptr) continue;
            if (firstPresent == nullptr) firstPresent = found;
            if (isTruthy(*found)) {
                source = found;
                break;
            }
        }
        // For example {"key":null,"name":"x"} takes "x", because null isn't truthy. {"key":false}
        // has no truthy source, falls back to the present false and ends up as the key "false".
        if (source == nullptr) source = firstPresent;
        std::string key;
        // An entry with none of the key names isn't an error: {} adds the member "null" with the
        // value null.
        if (source == nullptr) {
            key = "null";
        } else {
            // Scalars are turned into key text; a number uses its text() as it stands, with no
            // trip through double. Arrays and objects can't be keys and raise.
            switch (source->kind()) {
            case JSONValueKind::string:
            case JSONValueKind::number: key = source->text(); break;
            case JSONValueKind::boolean: key = *source->boolValue() ? "true" : "false"; break;
            case JSONValueKind::null: key = "null"; break;
            default: return context.raise("Cannot use " + valueDescription(*source) + " as object key");
            }
        }
        // Starts as null, which remains when no value name is present. Unlike for keys, the first
        // name present wins even if its value is null or false: {"value":null,"v":1} gives null.
        JSONValue value;
        for (const std::string_view name : valueNames) {
            if (const JSONValue* found = JQ::lastMember(entry, name)) {
                value = *found;
                break;
            }
        }
        // Keys are the same key when canonically equivalent, so they are
        // found by their composed form.
        const auto [at, added] = positions.tryEmplace(Unicode::isASCII(key) ? key : Unicode::nfc(key), members.size());
        // The index was given members.size() as the position of a new key, so the push must follow
        // at once and nothing else may be added in between. The member stores the key as it was
        // spelled, not its composed form.
        if (added) {
            members.push_back({JSONText(key), std::move(value)});
        } else {
            members[at].value = std::move(value);
        }
    }
    out = JSONValue::object(std::move(members));
    return JQStatus::ok();
}

JQStatus builtinFromEntries(const JQCall& call, JQEmit emit) {
    JSONValue object;
    JQ_TRY(fromEntries(call.input, call.context, object));
    return emit(std::move(object));
}

// An array passes through unchanged; anything else, null included, becomes an array of one
// element.
JQStatus builtinToArray(const JQCall& call, JQEmit emit) {
    if (call.input.isArray()) return emit(call.input);
    JSONValue::Elements one;
    one.push_back(call.input);
    return emit(JSONValue::array(std::move(one)));
}

// ---------------------------------------------------------------------------
// Generators, reductions and control

JQStatus mapValues(const JQCall& call, const JSONValue& input, JQEmit emit) {
    // An array is read in place; an object's values are collected first.
    std::vector<JSONValue> memberValues;
    // A view of either the input's own elements or memberValues. Both must stay alive and
    // unchanged until the loop below has ended.
    JSONValue::ElementSpan values;
    if (input.isArray()) {
        values = input.elements();
    } else {
        JQ_TRY(JQ::iterateValues(input, call.context, memberValues));
        values = memberValues;
    }
    JSONValue::Elements outputs;
    outputs.reserve(values.size());
    // Has to follow reserve, since that call allocates the storage that the advice covers. The
    // size assumes one output per value; more outputs than that can make the vector move
    // elsewhere.
    Memory::adviseLargePages(outputs.data(), values.size() * sizeof(JSONValue));
    const std::int64_t limit = call.context.limits.maxCollected;
    const JQNode& f = argument(call, 0);
    // A direct filter is evaluated straight into one result slot, with no callback. The plan is
    // built once before the loop, as the filter is the same for every value.
    const bool direct = JQ::isDirect(f);
    const JQ::JQDirectPlan plan(f);
    for (const JSONValue& value : values) {
        if (direct) {
            // The new slot's reference must not outlive this call, because the next emplace_back
            // may move the elements. If the evaluation fails, outputs is dropped with its
            // half-filled slot.
            JQ_TRY(JQ::evalDirect(plan, value, false, call.env, call.context, outputs.emplace_back()));
        } else {
            // A filter that isn't direct may give none, one or many outputs per value, and all are
            // appended in order. So [1,2] | map(., .) gives [1,1,2,2].
            JQ_TRY(JQ::eval(f, value, call.env, call.context, [&](JSONValue&& output) {
                outputs.push_back(std::move(output));
                return JQStatus::ok();
            }));
        }
        // Exceeding the limit is thrown as JQAbort and not returned as a status like the errors
        // raised through the context.
        if (static_cast<std::int64_t>(outputs.size()) > limit) throw JQAbort(JQ::tooManyValuesMessage(limit));
    }
    return emit(JSONValue::array(std::move(outputs)));
}

JQStatus builtinMap(const JQCall& call, JQEmit emit) { return mapValues(call, call.input, emit); }

// Chains to_entries, map and from_entries without going through the registry. mapValues emits a
// single array, so the lambda runs once and builds one object; entries is a local that outlives
// that call.
JQStatus builtinWithEntries(const JQCall& call, JQEmit emit) {
    JSONValue entries;
    JQ_TRY(toEntries(call.input, call.context, entries));
    return mapValues(call, entries, [&](JSONValue&& mapped) -> JQStatus {
        JSONValue object;
        JQ_TRY(fromEntries(mapped, call.context, object));
        return emit(std::move(object));
    });
}

JQStatus builtinMapValues(const JQCall& call, JQEmit emit) {
    // `.[] |= f`
    static const JQNodePtr everyValue = [] {
        // The path side `.[]` is the same for every call, so it is built once, on first use, and
        // shared afterwards. It must not be modified.
        auto identity = std::make_shared<JQNode>();
        identity->kind = JQNode::Kind::identity;
        auto iterate = std::make_shared<JQNode>();
        iterate->kind = JQNode::Kind::iterate;
        iterate->a = identity;
        return JQNodePtr(iterate);
    }();
    // Made anew for each call because its right side is the caller's filter. It lives on the
    // stack, so evalAssignment must not keep a reference to it after returning.
    JQNode update;
    update.kind = JQNode::Kind::assign;
    update.assignOp = JQAssignOp::update;
    update.a = everyValue;
    update.b = call.arguments[0];
    return JQ::evalAssignment(update, call.input, false, call.env, call.context, emit);
}

// The input is what gets emitted, never the condition's value. A direct condition takes the short
// path with one result and no callback.
JQStatus builtinSelect(const JQCall& call, JQEmit emit) {
    const JQNode& condition = argument(call, 0);
    if (JQ::isDirect(condition)) {
        JSONValue value;
        JQ_TRY(JQ::evalDirect(condition, call.input, false, call.env, call.context, value));
        if (!isTruthy(value)) return JQStatus::ok();
        return emit(call.input);
    }
    // A condition with several outputs is judged once per output, so select(true, true) emits the
    // input twice and select(empty) emits nothing. Inside the lambda, condition is the output and
    // hides the node of the same name.
    return JQ::eval(condition, call.input, call.env, call.context, [&](JSONValue&& condition) -> JQStatus {
        if (!isTruthy(condition)) return JQStatus::ok();
        return emit(call.input);
    });
}

// Sums values with `+` from null. Runs of strings, of arrays and of objects
// are each built up in one place (a buffer, a list of elements, a list of
// members with an index of their keys) rather than copied at every `+`, so
// that adding many values stays linear; the results are those of `+`.
class Sum {
public:
    explicit Sum(JQContext& context) : context_(context) {}

    // Moves between three states: nothing yet, a run being built (first_ or one of the stores) and
    // a finished total_. While a run is open total_ is null, which lets flush assign it without
    // losing anything.
    JQStatus add(JSONValue value) {
        context_.tick();
        // Null adds nothing and doesn't end a run: "a", null, "b" is still one run of strings and
        // gives "ab".
        if (value.isNull()) return JQStatus::ok();
        const JSONValueKind kind = value.kind();
        // A value of another kind closes the run first, so that total_ holds the left operand when
        // JQ::binary below decides what the mixed addition means.
        if (building_ != none && kind != building_) flush();
        if (building_ == none && total_.isNull() &&
            (kind == JSONValueKind::string || kind == JSONValueKind::array || kind == JSONValueKind::object)) {
            // A lone value is the sum as it is (an object keeps its repeated
            // keys); building starts with the second.
            building_ = kind;
            first_ = std::move(value);
            return JQStatus::ok();
        }
        if (building_ == kind) {
            // The second value of a run arrives: the first goes into the store ahead of it, which
            // keeps the operands in order. first_ is null from then on, so this happens once per
            // run.
            if (!first_.isNull()) addContents(std::exchange(first_, JSONValue::null()));
            addContents(value);
            return JQStatus::ok();
        }
        // Reached by a number or boolean that comes first. With 1, 2, 3 the total starts as 1,
        // then goes through JQ::binary to 3 and 6.
        if (total_.isNull()) {
            total_ = std::move(value);
            return JQStatus::ok();
        }
        // The result needs its own variable because total_ has been moved into the call as an
        // operand.
        JSONValue next;
        JQ_TRY(JQ::binary(JQBinaryOp::add, std::move(total_), value, context_, next));
        total_ = std::move(next);
        return JQStatus::ok();
    }

    // Closes an open run, then moves the total out, so it is meant to be called once, after the
    // last add. With no values, or just nulls, the result is null.
    JSONValue result() {
        flush();
        return std::move(total_);
    }

private:
    // Null can stand for no run because add returns on null values before any kind is compared or
    // stored.
    static constexpr JSONValueKind none = JSONValueKind::null;

    // Called for the three kinds that add can start a run with, so the default case is an object.
    void addContents(const JSONValue& value) {
        switch (value.kind()) {
        case JSONValueKind::string: addText(value.text()); break;
        case JSONValueKind::array: addElements(value.elements()); break;
        default: addMembers(value.members()); break;
        }
    }

    // The size is checked before appending, so the buffer never grows past what checkStringBytes
    // accepts. The 64-bit sum keeps the check right where size_t is narrower.
    void addText(std::string_view text) {
        JQ::checkStringBytes(context_, std::uint64_t{buffer_.size()} + text.size());
        context_.work(text.size() / 64);
        buffer_ += text;
    }

    // As with text, the length check comes before the growth. Work is charged per element here,
    // against one unit per 64 bytes there.
    void addElements(JSONValue::ElementSpan more) {
        JQ::checkArrayLength(context_, std::uint64_t{elements_.size()} + more.size());
        context_.work(more.size());
        elements_.insert(elements_.end(), more.begin(), more.end());
    }

    // Each key once, at its first position, with its last value: what
    // repeated object addition gives.
    void addMembers(JSONValue::MemberSpan more) {
        // {"a":1,"b":2} followed by {"a":3} gives {"a":3,"b":2}. The composed key is used for
        // lookup alone; the stored member keeps the spelling first seen.
        for (const JSONMember& member : more) {
            context_.work(1);
            const std::string_view key = member.key.view();
            const auto [at, added] =
                positions_.tryEmplace(Unicode::isASCII(key) ? std::string(key) : Unicode::nfc(key), members_.size());
            if (added) members_.push_back(member);
            else members_[at].value = member.value;
        }
    }

    // Turns the open run into total_ and returns to the state with no run. It does nothing to
    // total_ when no run is open, so result can call it unconditionally.
    void flush() {
        // The run had a single value, which becomes the total as it is. The stores were never
        // touched, so the early return leaves nothing to clear.
        if (!first_.isNull()) {
            total_ = std::exchange(first_, JSONValue::null());
            building_ = none;
            return;
        }
        switch (building_) {
        case JSONValueKind::string:
            total_ = JSONValue::string(buffer_);
            buffer_.clear();
            break;
        case JSONValueKind::array: total_ = JSONValue::array(std::move(elements_)); break;
        case JSONValueKind::object:
            total_ = JSONValue::object(std::move(members_));
            // The positions point into members_, which has just been moved away, so a stale index
            // would direct later keys to members that no longer exist.
            positions_ = JQ::KeyIndex<std::string>();
            break;
        default: break;
        }
        // A moved-from vector is valid but its contents are unspecified; clearing gives both lists
        // a known empty state.
        elements_.clear();
        members_.clear();
        building_ = none;
    }

    JQContext& context_;
    // Null until a run is flushed or a number or boolean arrives.
    JSONValue total_;
    // What is being built while total_ is null; none when nothing is.
    JSONValueKind building_ = none;
    // The first value of the run while it is the only one.
    JSONValue first_;
    // Of the buffer, the elements and the members, one at most is filled at a time, as building_
    // selects.
    std::string buffer_;
    JSONValue::Elements elements_;
    JSONValue::Members members_;
    // Maps composed keys to indexes in members_; the two must be filled and reset together.
    JQ::KeyIndex<std::string> positions_;
};

// Null is answered before iterateValues is asked to iterate it. An empty array also sums to null,
// as nothing is ever added.
JQStatus builtinAdd(const JQCall& call, JQEmit emit) {
    if (call.input.isNull()) return emit(JSONValue::null());
    std::vector<JSONValue> values;
    JQ_TRY(JQ::iterateValues(call.input, call.context, values));
    Sum sum(call.context);
    for (JSONValue& value : values) JQ_TRY(sum.add(std::move(value)));
    return emit(sum.result());
}

// Adds each output as it is generated, with no list of values in between. An error from the filter
// or from an addition ends the evaluation before anything is emitted.
JQStatus builtinAddOf(const JQCall& call, JQEmit emit) {
    Sum sum(call.context);
    JQ_TRY(JQ::eval(argument(call, 0), call.input, call.env, call.context,
                    [&](JSONValue&& value) { return sum.add(std::move(value)); }));
    return emit(sum.result());
}

// Serves any and all in three forms: over the input's values, over a filter applied to each of
// them, or over a generator with a condition. Each form emits one boolean and ends as soon as a
// value decides.
JQStatus builtinQuantifier(const JQCall& call, JQEmit emit) {
    // `any` decides on the first truthy value, `all` on the first falsy one.
    const bool deciding = call.name == "any";
    // The answer if no value decides, and so the answer for no values: any over [] is false, all
    // over [] is true.
    bool result = !deciding;
    JQContext& context = call.context;
    if (call.arguments.size() == 2) {
        // The id marks the stop as this call's own. A stop with another id was requested by some
        // outer evaluation and has to be passed on like an error.
        const std::int64_t id = context.nextStopID();
        const JQStatus status =
            JQ::eval(argument(call, 0), call.input, call.env, context, [&](JSONValue&& generated) -> JQStatus {
                return JQ::eval(argument(call, 1), generated, call.env, context, [&](JSONValue&& condition) -> JQStatus {
                    if (isTruthy(condition) != deciding) return JQStatus::ok();
                    result = deciding;
                    return JQStatus::stop(id);
                });
            });
        // Our own stop means the answer was found early, so it counts as success. An error raised
        // before the deciding value still reaches the caller.
        if (!status.isOK() && !status.isStop(id)) return status;
        return emit(JSONValue::boolean(result));
    }
    std::vector<JSONValue> values;
    JQ_TRY(JQ::iterateValues(call.input, context, values));
    if (call.arguments.empty()) {
        context.work(values.size() / 4);
        for (const JSONValue& value : values) {
            if (isTruthy(value) == deciding) {
                result = deciding;
                break;
            }
        }
        return emit(JSONValue::boolean(result));
    }
    for (const JSONValue& value : values) {
        const std::int64_t id = context.nextStopID();
        const JQStatus status = JQ::eval(argument(call, 0), value, call.env, context, [&](JSONValue&& output) -> JQStatus {
            if (isTruthy(output) != deciding) return JQStatus::ok();
            result = deciding;
            return JQStatus::stop(id);
        });
        if (!status.isOK() && !status.isStop(id)) return status;
        // The stop ended just the filter's outputs for this one value; the walk over the values
        // needs its own break.
        if (result == deciding) break;
    }
    return emit(JSONValue::boolean(result));
}

// Takes one to three bounds, and emits a full run for each combination of them when the arguments
// yield several values.
JQStatus builtinRange(const JQCall& call, JQEmit emit) {
    JQContext& context = call.context;
    return JQ::forEachArgumentCombination(
        call.arguments, call.input, call.env, context, [&](std::span<const JSONValue> bounds) -> JQStatus {
            // Unused places keep their defaults. The registered arities stop at three, which keeps
            // the index within the array.
            double numbers[3] = {0, 0, 1};
            for (std::size_t i = 0; i < bounds.size(); ++i) {
                if (!bounds[i].isNumber())
                    return context.raise(valueDescription(bounds[i]) + " Range bounds must be numeric");
                numbers[i] = JQ::doubleValue(bounds[i]);
            }
            double start = 0, end, step = 1;
            // A single bound is the end, so range(3) gives 0, 1, 2; with two or more the first is
            // the start.
            if (bounds.size() == 1) {
                end = numbers[0];
            } else {
                start = numbers[0];
                end = numbers[1];
                if (bounds.size() == 3) step = numbers[2];
            }
            // Needed for termination: a zero step satisfies step <= 0 below, so range(5; 0; 0)
            // would emit 5 forever.
            if (step == 0) return JQStatus::ok();
            // The end is exclusive in both directions: range(5; 0; -2) gives 5, 3, 1. x is a
            // running sum, so fractional steps accumulate rounding. A NaN bound or step makes the
            // condition false and gives no outputs.
            for (double x = start; (step > 0 && x < end) || (step <= 0 && x > end); x += step) {
                context.tick();
                JQ_TRY(emit(JQ::numberValue(x)));
            }
            return JQStatus::ok();
        });
}

JQStatus builtinLimit(const JQCall& call, JQEmit emit) {
    JQContext& context = call.context;
    return JQ::eval(argument(call, 0), call.input, call.env, context, [&](JSONValue&& limit) -> JQStatus {
        double count;
        JQ_TRY(JQ::expectNumber(limit, "limit must be a number", context, count));
        // 2.7 becomes 2, while 0.5 becomes 0 and -5 becomes -1, both of which yield nothing. The
        // upper bound of 1e15 lies below 2^53, so counting up by 1 in a double stays exact.
        count = std::trunc(std::clamp(count, -1.0, 1e15));
        // Written as a negated comparison so that NaN, which clamp lets through, is also caught
        // here.
        if (!(count > 0)) return JQStatus::ok();
        const std::int64_t id = context.nextStopID();
        double taken = 0;
        const JQStatus status = JQ::eval(argument(call, 1), call.input, call.env, context, [&](JSONValue&& value) -> JQStatus {
            // Emits first and counts afterwards, so the stop comes with the last wanted value and
            // the generator isn't run for another: limit(1; 1, error) gives 1 and raises nothing.
            JQ_TRY(emit(std::move(value)));
            taken += 1;
            if (taken >= count) return JQStatus::stop(id);
            return JQStatus::ok();
        });
        // Only this call's own stop becomes success. An error, or a stop that came out of emit
        // with another id, is passed on.
        if (status.isStop(id)) return JQStatus::ok();
        return status;
    });
}

// The common end of first, last and nth with one argument: the input indexed by a key, with the
// treatment of missing positions left to JQ::index.
JQStatus indexBy(const JQCall& call, const JSONValue& key, JQEmit emit) {
    JSONValue out;
    JQ_TRY(JQ::index(call.input, key, call.context, out));
    return emit(std::move(out));
}

JQStatus builtinFirst(const JQCall& call, JQEmit emit) {
    static const JSONValue zero = JSONValue::number(std::int64_t{0});
    return indexBy(call, zero, emit);
}

// Relies on JQ::index to count a negative position from the end.
JQStatus builtinLast(const JQCall& call, JQEmit emit) {
    static const JSONValue minusOne = JSONValue::number(std::int64_t{-1});
    return indexBy(call, minusOne, emit);
}

// A filter without outputs gives no output here, whereas first without arguments leaves an empty
// array to JQ::index.
JQStatus builtinFirstOf(const JQCall& call, JQEmit emit) {
    std::optional<JSONValue> first;
    JQ_TRY(JQ::firstOutput(argument(call, 0), call.input, call.env, call.context, first));
    if (!first) return JQStatus::ok();
    return emit(std::move(*first));
}

// Runs the filter to its end and keeps overwriting the held value, so one value is stored however
// many are generated. If the filter fails, nothing is emitted.
JQStatus builtinLastOf(const JQCall& call, JQEmit emit) {
    std::optional<JSONValue> last;
    JQ_TRY(JQ::eval(argument(call, 0), call.input, call.env, call.context, [&](JSONValue&& value) {
        last = std::move(value);
        return JQStatus::ok();
    }));
    if (!last) return JQStatus::ok();
    return emit(std::move(*last));
}

JQStatus builtinNth(const JQCall& call, JQEmit emit) {
    return JQ::forEachArgumentCombination(call.arguments, call.input, call.env, call.context,
                                          [&](std::span<const JSONValue> values) { return indexBy(call, values[0], emit); });
}

// Evaluates the generator anew for each position that the first argument yields. Too few outputs
// isn't an error: the generator ends normally and nothing is emitted.
JQStatus builtinNthOf(const JQCall& call, JQEmit emit) {
    JQContext& context = call.context;
    return JQ::eval(argument(call, 0), call.input, call.env, context, [&](JSONValue&& n) -> JQStatus {
        double position;
        JQ_TRY(JQ::expectNumber(n, "nth index must be a number", context, position));
        // Truncation precedes the sign test, so -0.5 becomes -0, which isn't below 0, and selects
        // the first output. -1 raises.
        position = std::trunc(position);
        if (position < 0) return context.raise("Out of bounds negative array index");
        const std::int64_t id = context.nextStopID();
        double seen = 0;
        const JQStatus status = JQ::eval(argument(call, 1), call.input, call.env, context, [&](JSONValue&& value) -> JQStatus {
            // Compares the count before this value. For position 2 the values seen at 0 and 1 are
            // skipped, and the third is emitted and stops the generator.
            if (seen++ != position) return JQStatus::ok();
            JQ_TRY(emit(std::move(value)));
            return JQStatus::stop(id);
        });
        if (status.isStop(id)) return JQStatus::ok();
        return status;
    });
}

JQStatus builtinLoop(const JQCall& call, JQEmit emit) {
    // while (cond; update) emits every value before the condition fails;
    // until (cond; update) emits only the value where it first holds.
    const bool isWhile = call.name == "while";
    JQContext& context = call.context;
    JSONValue x = call.input;
    // A plain loop with x as its state, so long runs don't deepen the stack. Starting from 1 with
    // the update . * 3, while(. < 10) emits 1, 3, 9 and until(. >= 10) emits 27.
    for (;;) {
        context.tick();
        std::optional<JSONValue> condition;
        // Just the first output of the condition counts, and the same holds for the update below.
        JQ_TRY(JQ::firstOutput(argument(call, 0), x, call.env, context, condition));
        if (isWhile) {
            if (!condition || !isTruthy(*condition)) return JQStatus::ok();
            // Emits a copy because the update still needs x; until can move it out, as it returns
            // at once.
            JQ_TRY(emit(x));
        } else {
            if (!condition) return JQStatus::ok();
            if (isTruthy(*condition)) return emit(std::move(x));
        }
        std::optional<JSONValue> next;
        JQ_TRY(JQ::firstOutput(argument(call, 1), x, call.env, context, next));
        // An update without output ends the loop quietly: while keeps what it has emitted, until
        // emits nothing.
        if (!next) return JQStatus::ok();
        x = std::move(*next);
    }
}

// Asks for one output at most, so a long or endless generator is settled by its first value. An
// error raised before any output is passed on and not taken as empty.
JQStatus builtinIsEmpty(const JQCall& call, JQEmit emit) {
    std::optional<JSONValue> first;
    JQ_TRY(JQ::firstOutput(argument(call, 0), call.input, call.env, call.context, first));
    return emit(JSONValue::boolean(!first));
}

// With one argument, asks whether the input is among its outputs; with two, whether any output of
// the first is among those of the second. Emits one boolean in both forms.
JQStatus builtinIN(const JQCall& call, JQEmit emit) {
    JQContext& context = call.context;
    const std::int64_t id = context.nextStopID();
    bool found = false;
    const auto among = [&](const JSONValue& wanted) {
        // back() is the list of candidates in both forms. It is evaluated against the call's
        // input, not against the wanted value, and again for each wanted value.
        return JQ::eval(*call.arguments.back(), call.input, call.env, context, [&](JSONValue&& candidate) -> JQStatus {
                            if (JQ::compare(candidate, wanted) != 0) return JQStatus::ok();
                            found = true;
                            // The id was taken outside both evaluations, so this stop also ends
                            // the outer one over the wanted values.
                            return JQStatus::stop(id);
                        });
    };
    JQStatus status;
    if (call.arguments.size() == 1) {
        status = among(call.input);
    } else {
        status = JQ::eval(argument(call, 0), call.input, call.env, context,
                          [&](JSONValue&& wanted) { return among(wanted); });
    }
    if (!status.isOK() && !status.isStop(id)) return status;
    return emit(JSONValue::boolean(found));
}

// Raises the input itself, so an error can carry any value and not just text.
JQStatus builtinError(const JQCall& call, JQEmit) { return call.context.raise(call.input); }

// Raises the first output of the argument. If there is none, the call yields nothing and raises
// nothing.
JQStatus builtinErrorOf(const JQCall& call, JQEmit) {
    std::optional<JSONValue> message;
    JQ_TRY(JQ::firstOutput(argument(call, 0), call.input, call.env, call.context, message));
    if (!message) return JQStatus::ok();
    return call.context.raise(std::move(*message));
}

// Passes the input through. The one-argument form shares this function, and its argument isn't
// evaluated.
JQStatus builtinDebug(const JQCall& call, JQEmit emit) { return emit(call.input); }

// Emits an empty object whatever the process environment holds.
JQStatus builtinEnv(const JQCall&, JQEmit emit) { return emit(JSONValue::object()); }

}  // namespace

// Name and arity together select the function, so add with no argument and add with one are
// separate entries. Where one function serves several names it reads call.name, so renaming keys,
// any or while here also needs a change in that function.
void registerCoreBuiltins(JQBuiltinRegistry& registry) {
    registry.add("empty", 0, builtinEmpty);
    registry.add("not", 0, builtinNot);
    registry.add("length", 0, builtinLength);
    registry.add("utf8bytelength", 0, builtinUTF8ByteLength);
    registry.add("keys", 0, builtinKeys);
    registry.add("keys_unsorted", 0, builtinKeys);
    registry.add("values", 0, builtinValues);
    // These names reach typeMatches unchanged, so each has to be one that it knows.
    for (const std::string_view selector :
         {"nulls", "booleans", "numbers", "strings", "arrays", "objects", "iterables", "scalars"})
        registry.add(selector, 0, builtinTypeSelector);
    registry.add("type", 0, builtinType);
    registry.add("has", 1, builtinHas);
    registry.add("in", 1, builtinIn);
    registry.add("to_entries", 0, builtinToEntries);
    registry.add("from_entries", 0, builtinFromEntries);
    registry.add("with_entries", 1, builtinWithEntries);
    registry.add("toarray", 0, builtinToArray);

    registry.add("map", 1, builtinMap);
    registry.add("map_values", 1, builtinMapValues);
    registry.add("select", 1, builtinSelect);
    registry.add("add", 0, builtinAdd);
    registry.add("add", 1, builtinAddOf);
    // Registers six entries for one function, which tells the forms apart by the number of
    // arguments.
    for (const std::string_view quantifier : {"any", "all"})
        for (int arity = 0; arity <= 2; ++arity) registry.add(quantifier, arity, builtinQuantifier);
    for (int arity = 1; arity <= 3; ++arity) registry.add("range", arity, builtinRange);
    registry.add("limit", 2, builtinLimit);
    registry.add("first", 0, builtinFirst);
    registry.add("first", 1, builtinFirstOf);
    registry.add("last", 0, builtinLast);
    registry.add("last", 1, builtinLastOf);
    registry.add("nth", 1, builtinNth);
    registry.add("nth", 2, builtinNthOf);
    registry.add("until", 2, builtinLoop);
    registry.add("while", 2, builtinLoop);
    registry.add("isempty", 1, builtinIsEmpty);
    registry.add("IN", 1, builtinIN);
    registry.add("IN", 2, builtinIN);
    registry.add("error", 0, builtinError);
    registry.add("error", 1, builtinErrorOf);
    registry.add("debug", 0, builtinDebug);
    registry.add("debug", 1, builtinDebug);
    registry.add("env", 0, builtinEnv);
}

}  // namespace tinkerdesk
