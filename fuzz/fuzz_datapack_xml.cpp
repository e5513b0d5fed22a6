// The Data pack's XML reader and the XML → JSON mapping over arbitrary bytes:
// never crash, hang or read out of bounds; every failure is located inside
// the input; a success is JSON that our own parser reads back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/DataPack/XMLJSONConverter.h"
#include "TinkerdeskKit/JSON/JSONParser.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 65536) return 0;
    XMLJSONOptions options;
    options.attributeStyle = (data[0] & 1) ? XMLJSONAttributeStyle::grouped : XMLJSONAttributeStyle::prefixed;
    options.stripNamespaces = data[0] & 2;
    options.inferTypes = data[0] & 4;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const DataConversion result = XMLJSONConverter::convert(text, DataDirection::forward, options);
    if (result.error) {
        check(result.output.empty());
        check(result.error->line >= 1 && result.error->column >= 1);
        check(result.error->line <= 1 + static_cast<std::int64_t>(text.size()));
        return 0;
    }
    if (!result.output.empty()) check(JSONTool::parse(result.output).has_value());
    return 0;
}
