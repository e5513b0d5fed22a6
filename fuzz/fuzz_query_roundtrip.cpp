// JSON → query → JSON over arbitrary JSON: the writer accepts every object
// and array; its text reads back without error under the same options, with
// one parameter per written pair that has a name.
//
// Input: one option byte (bit 0 dot nesting, bits 1-2 the array format,
// bit 3 form encoding, bit 4 encoded brackets), then the JSON text.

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
    auto parsed = JSONParser::parse(text);
    if (!parsed) return 0;
    JSONQueryOptions options;
    options.nesting = allQueryNestings[data[0] & 1];
    options.arrays = allQueryArrayFormats[(data[0] >> 1) & 3];
    options.encoding = allQueryEncodings[(data[0] >> 3) & 1];
    options.encodeBrackets = (data[0] & 16) != 0;
    const DataConversion written = JSONQueryConverter::convert(text, DataDirection::forward, options);
    fuzzcheck::checkShape(written, text);
    check(written.error.has_value() == !parsed->isContainer());
    if (written.error || written.output.empty()) return 0;
    const DataConversion back = JSONQueryConverter::convert(written.output, DataDirection::reverse, options);
    if (back.error) {
        // Names nested past the reader's limit are the one refusal.
        check(back.error->message == "Nesting is deeper than 200 levels");
        return 0;
    }
    check(JSONParser(back.output, JSONParseOptions::strict, 1000).parseDocument().has_value());
    std::size_t named = 0;
    for (const auto& [name, value] : JSONQueryConverter::pairs(*parsed, options)) named += name.empty() ? 0 : 1;
    check(back.summary == dataPackCount(static_cast<std::int64_t>(named), "parameter"));
    return 0;
}
