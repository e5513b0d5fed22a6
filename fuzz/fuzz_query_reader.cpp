// The query string reader over arbitrary bytes under every nesting and array
// format: never crash; output is JSON; the only failure on text that is not
// JSON is the nesting limit.
//
// Input: one option byte (bit 0 dot nesting, bits 1-2 the array format,
// bit 3 type inference), then the text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "DataPackFuzz.h"
#include "TinkerdeskKit/DataPack/JSONQueryConverter.h"

using namespace tinkerdesk;
using fuzzcheck::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 16384) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    JSONQueryOptions options;
    options.nesting = allQueryNestings[data[0] & 1];
    options.arrays = allQueryArrayFormats[(data[0] >> 1) & 3];
    options.inferTypes = (data[0] & 8) != 0;
    const DataConversion c = JSONQueryConverter::convert(text, DataDirection::reverse, options);
    fuzzcheck::checkShape(c, text);
    if (c.error) {
        check(c.error->line == 1 && c.error->column == 1);
        check(c.error->message == "Nesting is deeper than 200 levels" || DataPackDetect::startsLikeJSON(text));
        return 0;
    }
    if (c.output.empty()) return 0;
    // Percent-decoding replaces malformed UTF-8, so the output is always JSON.
    check(JSONParser(c.output, JSONParseOptions::strict, 1000).parseDocument().has_value());
    return 0;
}
