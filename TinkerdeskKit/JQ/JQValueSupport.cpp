#include "TinkerdeskKit/JQ/JQValueSupport.h"

#include <string>
#include <unordered_map>

#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

JSONValue::Members uniqueMembersKeepingLast(JSONValue::MemberSpan members) {
    JSONValue::Members out;
    out.reserve(members.size());
    std::unordered_map<std::string, std::size_t> position;
    position.reserve(members.size());
    for (const JSONMember& member : members) {
        auto [it, inserted] = position.try_emplace(Unicode::nfc(member.key.view()), out.size());
        if (inserted) out.push_back(member);
        else out[it->second].value = member.value;
    }
    return out;
}

}  // namespace tinkerdesk
