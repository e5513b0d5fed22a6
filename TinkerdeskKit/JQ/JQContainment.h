#pragma once
// The containment test behind the contains and inside builtins.

#include "TinkerdeskKit/JQ/JQContext.h"
#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk::JQ {

// Whether a contains b: two arrays when every element of b is contained in
// some element of a (order and repeats do not matter); two strings when b
// occurs in a as whole characters, under canonical equivalence; two objects
// when every key of b (its last value) is in a with a value containing b's;
// two other values of one type when equal in the jq order. Values of
// different types raise "<a> and <b> cannot have their containment checked";
// below the top level a value of another type is just not contained.
JQStatus contains(const JSONValue& a, const JSONValue& b, JQContext& context, bool& out);

}  // namespace tinkerdesk::JQ
