// JSON → YAML → JSON over arbitrary JSON: the YAML the writer makes reads
// back as the same value (numbers compare in YAML's number form, where "1E5"
// reads as "1e5"), unless the value nests deeper than block YAML allows.
//
// Input: one byte for the indent width, then the JSON text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/YAML/YAMLTool.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

int depth(const JSONValue& value) {
    int deepest = 0;
    for (const JSONValue& element : value.elements()) deepest = std::max(deepest, depth(element));
    for (const JSONMember& member : value.members()) deepest = std::max(deepest, depth(member.value));
    return 1 + deepest;
}

bool same(const JSONValue& a, const JSONValue& b) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
    case JSONValueKind::number: return YAMLTool::numberText(a.text()).value_or("") == b.text();
    case JSONValueKind::string: return a.text() == b.text();
    case JSONValueKind::boolean: return a.boolValue() == b.boolValue();
    case JSONValueKind::null: return true;
    case JSONValueKind::array: {
        if (a.elements().size() != b.elements().size()) return false;
        for (std::size_t i = 0; i < a.elements().size(); ++i)
            if (!same(a.elements()[i], b.elements()[i])) return false;
        return true;
    }
    case JSONValueKind::object: {
        if (a.members().size() != b.members().size()) return false;
        for (std::size_t i = 0; i < a.members().size(); ++i)
            if (a.members()[i].key.view() != b.members()[i].key.view() ||
                !same(a.members()[i].value, b.members()[i].value))
                return false;
        return true;
    }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 16384) return 0;
    const int width = 1 + data[0] % 8;
    const auto value = JSONParser::parse(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (!value) return 0;
    // Duplicate keys are JSON's, not YAML's: a reader refuses them.
    const std::string yaml = YAMLTool::emitYAML(*value, width);
    const auto back = YAMLTool::parse(yaml);
    if (!back) {
        const std::string& message = back.error().message;
        check((message == "Nesting too deep" && depth(*value) > 32) || message.rfind("Duplicate key", 0) == 0);
        return 0;
    }
    check(same(*value, *back));
    return 0;
}
