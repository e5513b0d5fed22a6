// JSON → TOON → JSON over arbitrary JSON: the TOON the writer makes reads
// back as the same value, up to the writer's documented losses: numbers come
// back in plain decimal form, table rows keep the header's member order,
// an empty root object writes nothing, malformed UTF-8 is left out, a number
// text of 400 bytes or more reads back as a string, and nesting beyond the
// reader's 200 levels is refused.
//
// Input: one byte for the delimiter and indent, then the JSON text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/DataPack/TOONConverter.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/UTF8.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool same(const JSONValue& a, const JSONValue& b) {
    if (a.isNumber()) {
        const std::string written = TOONConverter::canonicalNumber(a.text());
        if (written.size() >= 400) return b.isString() && b.text() == written;
        return b.isNumber() && b.text() == written;
    }
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
    case JSONValueKind::string: return a.text() == b.text();
    case JSONValueKind::boolean: return a.boolValue() == b.boolValue();
    case JSONValueKind::null: return true;
    case JSONValueKind::array:
        if (a.elements().size() != b.elements().size()) return false;
        for (std::size_t i = 0; i < a.elements().size(); ++i)
            if (!same(a.elements()[i], b.elements()[i])) return false;
        return true;
    case JSONValueKind::object:
        // Table rows come back in the header's member order.
        if (a.members().size() != b.members().size()) return false;
        for (const JSONMember& m : a.members()) {
            const JSONMember* match = nullptr;
            for (const JSONMember& n : b.members())
                if (n.key.view() == m.key.view()) match = &n;
            if (!match || !same(m.value, match->value)) return false;
        }
        return true;
    default: return false;
    }
}

bool hasDuplicateKeys(const JSONValue& v) {
    for (const JSONValue& e : v.elements())
        if (hasDuplicateKeys(e)) return true;
    const auto members = v.members();
    for (std::size_t i = 0; i < members.size(); ++i) {
        for (std::size_t j = i + 1; j < members.size(); ++j)
            if (members[i].key.view() == members[j].key.view()) return true;
        if (hasDuplicateKeys(members[i].value)) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 65536) return 0;
    TOONOptions options;
    options.delimiter = allTOONDelimiters[data[0] % 3];
    options.indent = (data[0] & 4) ? 4 : 2;
    const std::string_view json(reinterpret_cast<const char*>(data + 1), size - 1);
    // The reader reads text: malformed UTF-8 comes back replaced.
    if (!Unicode::isValidUTF8(json)) return 0;
    auto parsed = JSONTool::parse(json);
    if (!parsed) return 0;
    const JSONValue& value = *parsed;
    if (hasDuplicateKeys(value)) return 0;  // the reader refuses a key twice in an object
    const std::string toon = TOONConverter::encode(value, options);
    if (value.isObject() && value.members().empty()) {
        check(toon.empty());
        return 0;
    }
    JSONValue back;
    try {
        back = TOONConverter::decode(toon);
    } catch (const SourceError& e) {
        check(e.message == "Nesting is deeper than 200 levels");
        return 0;
    }
    check(same(value, back));
    return 0;
}
