// The property-list converter's forward direction over arbitrary text: XML
// property lists, Base64 of binary ones and OpenStep text all fail with a
// located message or give JSON that the strict parser reads.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/DataPack/PlistJSONConverter.h"
#include "TinkerdeskKit/JSON/JSONParser.h"

using namespace tinkerdesk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DataConversion result = PlistJSONConverter::convert(text, DataDirection::forward, {});
    if (result.error) {
        if (result.error->line < 1 || result.error->column < 1 || !result.output.empty()) std::abort();
        return 0;
    }
    if (!result.output.empty() && !JSONTool::parse(result.output).has_value()) std::abort();
    return 0;
}
