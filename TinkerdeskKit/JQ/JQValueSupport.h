#pragma once
// Operations on JSON values where jq semantics differ from plain JSON handling.

#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk {

// Each key once, at the position of its first appearance, carrying its last
// value: a:1, b:2, a:3 becomes a:3, b:2. Keys compare under canonical equivalence.
JSONValue::Members uniqueMembersKeepingLast(JSONValue::MemberSpan members);

}  // namespace tinkerdesk
