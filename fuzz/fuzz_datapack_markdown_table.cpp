// The Markdown table reader over arbitrary bytes: never crashes or hangs,
// every found row is as wide as the header, and the three targets write.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/DataPack/MarkdownTableConverter.h"
#include "TinkerdeskKit/JSON/JSONParser.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 65536) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (const auto found = MarkdownTableConverter::findTable(text)) {
        check(!found->columns.empty());
        for (const auto& row : found->rows) check(row.size() == found->columns.size());
    }
    MarkdownTableOptions options;
    options.target = allMarkdownTableTargets[data[0] % 3];
    options.inferTypes = data[0] & 4;
    const DataConversion result = MarkdownTableConverter::convert(text, DataDirection::reverse, options);
    if (result.error) {
        check(result.error->message == MarkdownTableConverter::noTableMessage);
        return 0;
    }
    if (options.target == MarkdownTableTarget::json && !result.output.empty())
        check(JSONTool::parse(result.output).has_value());
    return 0;
}
