#pragma once
// The operations the jq evaluator applies to values: truthiness, indexing,
// slicing, iteration, unary minus, the arithmetic operators and the
// comparisons, and the reading and writing of number texts. Catchable
// failures come back as a thrown status (the message waits in the context);
// the growth caps of the run throw JQAbort.
//
// The order of values is jqCompare of JQValueSupport.h; the comparisons here
// go through it. The number texts of computed results follow JQ::numberValue
// there.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JQ/JQContext.h"
#include "TinkerdeskKit/JQ/JQEvaluator.h"
#include "TinkerdeskKit/JQ/JQIntegers.h"
#include "TinkerdeskKit/JQ/JQNode.h"
#include "TinkerdeskKit/JQ/JQValueSupport.h"
#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk::JQ {

// false and null are falsy; everything else (0, "", [], {}) is truthy.
inline bool isTruthy(const JSONValue& value) noexcept {
    if (value.isNull()) return false;
    if (value.isBool()) return *value.boolValue();
    return true;
}

// Numbers: JQ::doubleValue(text) and JQ::numberValue(double) of
// JQValueSupport.h read and write number texts; type names are jqTypeName.

// The double of a number value (the C-locale reading of its text, with a
// fast path for plain integers); 0 for every other kind.
double doubleValue(const JSONValue& number);

// Plain integers: JQ::plainInteger and JQ::integerArithmetic of JQIntegers.h.

// ---------------------------------------------------------------------------
// Size caps

// Throws JQAbort "A string grew too large" when bytes > maxStringBytes.
void checkStringBytes(const JQContext& context, std::uint64_t bytes);
// Throws JQAbort "An array grew too large" when count > maxCollected.
void checkArrayLength(const JQContext& context, std::uint64_t count);

// Appends the compact JSON text of value (what the JSON writer gives),
// reporting the work to the run so that writing a huge value meets the
// deadline.
void appendCompactJSON(std::string& out, const JSONValue& value, JQContext& context);

// ---------------------------------------------------------------------------
// Indexing, slicing, iteration

// value[key]: an object by a string, an array by a number, a slice by an
// object with "start"/"end", sub-array positions by an array; null gives null.
JQStatus index(const JSONValue& value, const JSONValue& key, JQContext& context, JSONValue& out);
// Whether two object keys are the same key (canonically equivalent texts).
bool keysEqual(std::string_view a, std::string_view b);
// The value of the last member with key, or nullptr.
const JSONValue* lastMember(const JSONValue& object, std::string_view key) noexcept;

// The array position a number text stands for (floor; negative counts from
// the end), or nothing when out of range.
std::optional<std::size_t> arrayIndex(std::string_view numberText, std::size_t count) noexcept;
std::optional<std::size_t> arrayIndex(double position, std::size_t count) noexcept;

// One slice bound resolved against count: null gives fallback; a number is
// floored (or ceiled with roundUp), counted from the end when negative and
// clamped to 0…count. Anything else is the catchable bound message.
JQStatus sliceBound(const JSONValue& bound, std::size_t fallback, bool roundUp, std::size_t count,
                    JQContext& context, std::size_t& out);
// An array's elements or a string's scalars between two bounds; null gives null.
JQStatus slice(const JSONValue& value, const JSONValue& from, const JSONValue& to, JQContext& context,
               JSONValue& out);
// Start positions where sub occurs in array (overlaps count); none for an
// empty or longer sub. Each element comparison counts a step.
std::vector<std::size_t> subarrayIndices(JSONValue::ElementSpan sub, JSONValue::ElementSpan array, JQContext& context);

// Each member value (duplicate keys collapsed, last value kept) or element;
// anything else is "Cannot iterate over <description>". A consumer's status
// ends the iteration and passes on.
JQStatus iterate(const JSONValue& value, JQContext& context, JQEmit emit);
// The member values of an object with duplicate keys collapsed, in order.
std::vector<JSONValue> memberValues(const JSONValue& object);
// Whether an object holds some key twice (then readers collapse it).
bool hasDuplicateKeys(JSONValue::MemberSpan members);

// ---------------------------------------------------------------------------
// Operators

// Unary minus, keeping the digits as written (-1.50 from 1.50).
JQStatus negate(const JSONValue& value, JQContext& context, JSONValue& out);

// l op r for the five arithmetic operators and the six comparisons.
JQStatus binary(JQBinaryOp op, const JSONValue& left, const JSONValue& right, JQContext& context, JSONValue& out);
// The same, consuming left so that a uniquely held string or array can grow
// in place (reduce and += loops stay linear).
JQStatus binary(JQBinaryOp op, JSONValue&& left, const JSONValue& right, JQContext& context, JSONValue& out);

}  // namespace tinkerdesk::JQ
