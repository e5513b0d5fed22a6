// The Data pack's XML reader and the XML → JSON mapping over arbitrary bytes:
// never crash, hang or read out of bounds; every failure is located inside
// the input; a success is JSON that our own parser reads back, and the same
// JSON as mapping the reader's element tree gives.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/DataPack/XMLJSONConverter.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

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
    if (result.output.empty()) return 0;
    // The conversion maps the document in one pass; the tree must agree.
    const auto root = XMLJSONConverter::parseDocument(text);
    std::int64_t count = 0;
    std::string rootName;
    const JSONValue onePass = XMLJSONConverter::documentValue(text, options, nullptr, count, rootName);
    std::int64_t treeCount = 0;
    const JSONValue fromTree = XMLJSONConverter::jsonValue(*root, options, 0, treeCount);
    check(JSONTool::serialize(onePass, false) == JSONTool::serialize(fromTree, false));
    check(count == treeCount && rootName == root->name);
    return 0;
}
