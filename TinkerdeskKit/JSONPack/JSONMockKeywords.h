#pragma once
// Schema keyword lookup shared by the files of the mock generator (the front
// end, the schema walker and the leaves). Not for use outside it.

#include <string_view>

#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk::JSONMockGenerator {

// The first member of a schema object named keyword; nothing for other
// values. Keywords are ASCII without "K", ";" or "`", which no non-ASCII text
// is canonically equivalent to, so comparing bytes finds what the value's own
// key lookup finds, without its per-key normalisation test: every schema
// object is asked for a dozen keywords per generated value.
inline const JSONValue* keyword(const JSONValue& schema, std::string_view keyword) {
    for (const JSONMember& member : schema.members())
        if (member.key.view() == keyword) return &member.value;
    return nullptr;
}

}  // namespace tinkerdesk::JSONMockGenerator
