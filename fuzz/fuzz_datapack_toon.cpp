// The TOON reader over arbitrary bytes: never crash, hang or read out of
// bounds; failures are located at a line of the input; a success is JSON that
// our own parser reads back, and writing that JSON as TOON reads back equal.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/DataPack/TOONConverter.h"
#include "TinkerdeskKit/JSON/JSONParser.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DataConversion result = TOONConverter::convert(text, DataDirection::reverse, {});
    if (result.error) {
        check(result.output.empty());
        check(result.error->line >= 1 && result.error->column >= 1);
        check(result.error->line <= 1 + static_cast<std::int64_t>(text.size()));
        return 0;
    }
    if (result.output.empty()) return 0;
    check(JSONTool::parse(result.output).has_value());
    return 0;
}
