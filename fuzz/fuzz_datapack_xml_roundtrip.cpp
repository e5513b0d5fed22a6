// JSON → XML → JSON over arbitrary JSON: the XML the writer makes is always
// read back by our own reader (no attribute twice on one element, every name
// well formed, text escaped), or the writer refuses with a located message.
// Values do not compare equal: the XML convention keeps no types and turns
// one-element arrays into single values.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/DataPack/XMLJSONConverter.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 65536) return 0;
    XMLJSONOptions options;
    options.pretty = data[0] & 1;
    options.indent = (data[0] & 2) ? JSONIndent::tab : JSONIndent::twoSpaces;
    if (data[0] & 4) options.rootName = " my root ";
    const std::string_view json(reinterpret_cast<const char*>(data + 1), size - 1);
    const DataConversion xml = XMLJSONConverter::convert(json, DataDirection::reverse, options);
    if (xml.error) {
        check(xml.output.empty());
        return 0;
    }
    if (xml.output.empty()) return 0;
    const DataConversion back = XMLJSONConverter::convert(xml.output, DataDirection::forward, options);
    // Deeper than the JSON mapping allows is the one refusal left.
    check(!back.error || back.error->message == "Nesting is deeper than 200 levels");
    return 0;
}
