#pragma once
// Operations on JSON values where jq semantics differ from plain JSON handling:
// the one total order of values and its equality, sorting, duplicate keys,
// object merging, number text read as a double and a computed double written
// back as number text, the nesting depth of a result and the short value
// description of error messages. All are pure and never fail.
//
// Key identity: two keys are the same key when canonically equivalent (NFC);
// keys sort by code point.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk {

// The total order: null < false < true < numbers < strings < arrays < objects.
// Numbers compare by value (1, 1.0 and 1e0 are equal; unreadable text counts
// as 0), strings by code point, arrays element by element with a prefix
// first, objects by their sorted distinct keys and then by the last value of
// each key in that order. Gives -1, 0 or 1. Recurses once per nesting level.
int jqCompare(const JSONValue& a, const JSONValue& b);
// jqCompare gives 0: numbers equal by value, objects regardless of member
// order, a repeated key counting with its last value only.
bool jqEqual(const JSONValue& a, const JSONValue& b);
// Ascending by jqCompare; equal values keep their input order.
JSONValue::Elements jqSorted(JSONValue::Elements values);
// Code point order, a proper prefix first (the order of the UTF-8 bytes).
int jqCompareStrings(std::string_view a, std::string_view b) noexcept;

// The distinct keys (first appearance wins), sorted by jqCompareStrings.
std::vector<std::string> jqSortedKeys(JSONValue::MemberSpan members);
// The distinct keys in order of first appearance.
std::vector<std::string> jqKeysInOrder(JSONValue::MemberSpan members);

// Each key once, at the position of its first appearance, carrying its last
// value: a:1, b:2, a:3 becomes a:3, b:2.
JSONValue::Members uniqueMembersKeepingLast(JSONValue::MemberSpan members);

// Sets the value of the last member with key in place, or appends the member.
void jqSetMember(JSONValue::Members& members, std::string_view key, JSONValue value);

// Object addition (deep false) and multiplication (deep true): both sides'
// duplicates collapsed, then every right member replaces the left value of its
// key in place or is appended; deep merges two objects under one key instead
// of replacing.
JSONValue jqMergeObjects(JSONValue::MemberSpan left, JSONValue::MemberSpan right, bool deep);

// A number's text as a double in the C locale; 0 for empty text, text that
// starts with white space and text not consumed entirely.
double jqNumberValue(std::string_view text);
// A computed double as a number: NaN is null; infinities are the largest
// finite double; whole values below 1e17 in magnitude are integer digits
// ("3", and "0" for -0.0); anything else is the shortest text that reads back,
// plain from 0.0001 in magnitude ("0.5"), else with an exponent of at least
// two digits ("1e-05", "1e+17").
JSONValue jqNumber(double value);
// 1 for a scalar and for an empty container, otherwise 1 plus the deepest
// child. Iterative: values of any depth are measured without recursion.
int jqDepth(const JSONValue& value);

// "object", "array", "string", "number", "boolean" or "null".
std::string_view jqTypeName(const JSONValue& value) noexcept;
// The type name, a space and in parentheses the compact JSON text cut after
// 11 characters with "…": number (42), object ({"a":1,"b":…).
std::string jqTypePreview(const JSONValue& value);

// The names the evaluator calls these by.
inline std::string valueDescription(const JSONValue& value) { return jqTypePreview(value); }

namespace JQ {
inline int compare(const JSONValue& a, const JSONValue& b) { return jqCompare(a, b); }
inline JSONValue::Elements sortedValues(JSONValue::Elements values) { return jqSorted(std::move(values)); }
inline std::vector<std::string> uniqueKeys(JSONValue::MemberSpan members) { return jqKeysInOrder(members); }
inline std::vector<std::string> sortedUniqueKeys(JSONValue::MemberSpan members) { return jqSortedKeys(members); }
inline void upsertMember(JSONValue::Members& members, std::string_view key, JSONValue value) {
    jqSetMember(members, key, std::move(value));
}
inline JSONValue merge(JSONValue::MemberSpan left, JSONValue::MemberSpan right, bool deep) {
    return jqMergeObjects(left, right, deep);
}
inline double doubleValue(std::string_view numberText) { return jqNumberValue(numberText); }
inline JSONValue numberValue(double value) { return jqNumber(value); }
}  // namespace JQ

}  // namespace tinkerdesk
